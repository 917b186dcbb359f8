/*
 * Serves canned HTTP replies to local test connections. Each accepted socket gathers bytes in
 * m_buffer until the header block ends. The request target is then recorded and matched against
 * the replies given to servi(), and it is answered as the reply's mode says. A socket's buffer
 * lives from accept until it disconnects or ferma() runs.
 */
#include "ServerProva.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

ServerProva::ServerProva() : m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &ServerProva::nuovaConnessione);
}

ServerProva::~ServerProva() { ferma(); }

// Port 0 lets the system choose a free port, which base() reads back.
bool ServerProva::avvia() { return m_server->listen(QHostAddress::LocalHost, 0); }

void ServerProva::ferma()
{
    m_server->close();
    // Sockets held open by Blocca would otherwise stay connected.
    for (QTcpSocket* s : m_buffer.keys())
        s->abort();
    m_buffer.clear();
    // The variable is cleared only if usaComeServer() set it.
    if (m_serverImpostato)
        qunsetenv("RERIVE_SERVER");
    m_serverImpostato = false;
}

QString ServerProva::base() const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(m_server->serverPort());
}

void ServerProva::usaComeServer()
{
    qputenv("RERIVE_SERVER", base().toUtf8());
    m_serverImpostato = true;
}

void ServerProva::servi(const QString& percorso, const QByteArray& corpo, int stato, Modo modo)
{
    m_risposte.insert(percorso, Risposta{corpo, stato, modo});
}

void ServerProva::rimuovi(const QString& percorso) { m_risposte.remove(percorso); }

void ServerProva::nuovaConnessione()
{
    while (QTcpSocket* s = m_server->nextPendingConnection()) {
        // The socket is parented here, so it is deleted with the server if it never disconnects.
        s->setParent(this);
        m_buffer.insert(s, QByteArray());
        connect(s, &QTcpSocket::readyRead, this, [this, s] { leggiRichiesta(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            m_buffer.remove(s);
            s->deleteLater();
        });
    }
}

void ServerProva::leggiRichiesta(QTcpSocket* s)
{
    QByteArray& buf = m_buffer[s];
    buf += s->readAll();
    // Nothing is answered until the blank line ending the headers has arrived, and a request body
    // is never read.
    if (!buf.contains("\r\n\r\n"))
        return;
    // "GET /a?b=1 HTTP/1.1" splits into three parts, and prima[1] is "/a?b=1".
    const QList<QByteArray> prima = buf.left(buf.indexOf("\r\n")).split(' ');
    buf.clear();
    const QString destinazione = prima.size() >= 2 ? QString::fromLatin1(prima[1]) : QString();
    m_richieste << destinazione;
    const QString percorso = destinazione.section(u'?', 0, 0);

    Risposta r{QByteArrayLiteral("not found"), 404, Modo::Normale};
    // a target given with its query answers before its bare path
    if (auto it = m_risposte.constFind(destinazione); it != m_risposte.constEnd())
        r = *it;
    else if (auto it2 = m_risposte.constFind(percorso); it2 != m_risposte.constEnd())
        r = *it2;
    // No reply is sent, and the socket stays open until the client gives up or ferma() aborts it.
    if (r.modo == Modo::Blocca)
        return;

    QByteArray testa = "HTTP/1.1 " + QByteArray::number(r.stato) + " X\r\nConnection: close\r\n";
    if (r.modo != Modo::SenzaLunghezza)
        testa += "Content-Length: " + QByteArray::number(r.corpo.size()) + "\r\n";
    testa += "Content-Type: application/octet-stream\r\n\r\n";
    s->write(testa);
    // With Corto, a 10-byte body is announced as 10 bytes but only 5 are sent.
    s->write(r.modo == Modo::Corto ? r.corpo.left(r.corpo.size() / 2) : r.corpo);
    s->disconnectFromHost();
}
