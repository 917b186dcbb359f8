/*
 * Builds the ON/OFF pair from two checkable push buttons in an exclusive QButtonGroup whose ids
 * equal their indexes, so idClicked carries the index straight out through clic. mostra is the one
 * place that moves the choice: it records it in m_scelta, which scelta() and tag() read, and
 * restyles both buttons.
 */
#include "CoppiaOnOff.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

#include "TranslateForm.h"

CoppiaOnOff::CoppiaOnOff(const QString& nomeArray, const QString& titolo, QWidget* parent)
    : QGroupBox(titolo, parent), m_gruppo(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("frameStatoCond"));
    auto* l = new QHBoxLayout(this);
    const QString testi[2] = {QStringLiteral("ON"), QStringLiteral("OFF")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(testi[i], this);
        b->setObjectName(nomeArray);
        // Both buttons share the object name nomeArray, so this index property is what tells them
        // apart.
        b->setProperty(PROPRIETA_INDICE, i);
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setMinimumWidth(56);
        m_gruppo->addButton(b, i);
        l->addWidget(b);
    }
    m_gruppo->setExclusive(true);
    // the group's click covers the mouse and the keys (space, arrows) alike
    connect(m_gruppo, &QButtonGroup::idClicked, this, &CoppiaOnOff::clic);
    // m_scelta also starts at 1, so the stored choice and the look agree before any load sets
    // them.
    mostra(1);
}

QPushButton* CoppiaOnOff::pulsante(int indice) const
{
    return static_cast<QPushButton*>(m_gruppo->button(indice));
}

void CoppiaOnOff::mostra(int indice)
{
    // Any index other than 0 counts as OFF; for example mostra(5) shows OFF and scelta() then
    // returns 1.
    m_scelta = indice == 0 ? 0 : 1;
    // The unchosen look follows the current palette, read on each call: its button face and its
    // disabled text colour.
    const QColor faccia = palette().color(QPalette::Button);
    const QColor grigio = palette().color(QPalette::Disabled, QPalette::WindowText);
    for (int i = 0; i < 2; ++i) {
        QPushButton* b = pulsante(i);
        const bool scelto = i == m_scelta;
        // Checking here keeps the exclusive group in step even when the call comes from code
        // rather than a click.
        b->setChecked(scelto);
        const QColor sfondo = scelto ? QColor(255, 255, 0) : faccia;
        const QColor testo = scelto ? QColor(0, 0, 0) : grigio;
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid #808080;"
                                        " padding: 3px 10px; font-weight: %3; }"
                                        " QPushButton:focus { border: 1px dotted #000000; }")
                             .arg(sfondo.name(), testo.name(), scelto ? QStringLiteral("bold") : QStringLiteral("normal")));
    }
}
