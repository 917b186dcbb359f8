#include "Immagini.h"

#include <QPainter>
#include <QSvgRenderer>

// The resources live in this static library: they must be registered by name.
static void registraRisorse()
{
    static const bool fatto = [] {
        Q_INIT_RESOURCE(Immagini);
        return true;
    }();
    (void)fatto;
}

namespace {
QPixmap disegna(const QString& risorsa, const QSize& dimensione)
{
    registraRisorse();
    QSvgRenderer svg(risorsa);
    if (!svg.isValid() || dimensione.isEmpty())
        return QPixmap();
    // keep the picture's proportions inside the size asked for
    const QSize d = svg.defaultSize().scaled(dimensione, Qt::KeepAspectRatio);
    QPixmap p(d);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    return p;
}
}

QPixmap ImmagineIcona(const QSize& dimensione)
{
    return disegna(QStringLiteral(":/immagini/icona.svg"), dimensione);
}

QPixmap ImmagineScheda(const QSize& dimensione)
{
    return disegna(QStringLiteral(":/immagini/schedina.svg"), dimensione);
}

QIcon IconaProgramma()
{
    QIcon icona;
    for (int lato : {16, 24, 32, 48, 64, 128, 256})
        icona.addPixmap(ImmagineIcona(QSize(lato, lato)));
    return icona;
}
