#pragma once
// A press-and-drag over the given cells of a condition window's cell grid.
#include <QtTest>
#include <initializer_list>

#include "GrigliaCelle.h"

inline void trascina(GrigliaCelle* g, std::initializer_list<int> celle)
{
    QPoint ultimo;
    bool primo = true;
    for (int c : celle) {
        const QPoint p = g->rettangoloCella(c).center();
        if (primo)
            QTest::mousePress(g, Qt::LeftButton, {}, p);
        else
            QTest::mouseMove(g, p);
        primo = false;
        ultimo = p;
    }
    QTest::mouseRelease(g, Qt::LeftButton, {}, ultimo);
}
