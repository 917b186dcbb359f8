#pragma once
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

// A small HTTP server on 127.0.0.1 for download tests. It runs on the test's
// own thread: the download's local event loop serves it. Paths not given
// answer 404.
class ServerProva : public QObject {
public:
    enum class Modo {
        Normale,         // the status, Content-Length and the whole body
        Blocca,          // reads the request and never answers
        Corto,           // announces the whole body, sends half, closes
        SenzaLunghezza,  // no Content-Length: the body ends when the link closes
    };
    struct Risposta {
        QByteArray corpo;
        int stato = 200;
        Modo modo = Modo::Normale;
    };

    ServerProva();
    ~ServerProva() override;

    bool avvia();
    void ferma();
    // "http://127.0.0.1:port"
    QString base() const;
    // Points RERIVE_SERVER at this server until ferma().
    void usaComeServer();

    // The path as it appears in the request, percent-encoding included; with
    // a query it answers only that query, before the bare path.
    void servi(const QString& percorso, const QByteArray& corpo, int stato = 200, Modo modo = Modo::Normale);
    void rimuovi(const QString& percorso);
    // Every request target received, query included, in order.
    QStringList richieste() const { return m_richieste; }

private:
    void nuovaConnessione();
    void leggiRichiesta(QTcpSocket* s);

    QTcpServer* m_server;
    QHash<QString, Risposta> m_risposte;
    QStringList m_richieste;
    QHash<QTcpSocket*, QByteArray> m_buffer;
    bool m_serverImpostato = false;
};
