#pragma once
#include <QIcon>
#include <QPixmap>
#include <QSize>

// The program's pictures, drawn from its own SVG resources at any size.
QIcon IconaProgramma();
QPixmap ImmagineIcona(const QSize& dimensione);
// The small picture of a playslip.
QPixmap ImmagineScheda(const QSize& dimensione);
