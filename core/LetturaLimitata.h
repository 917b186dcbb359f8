#pragma once
#include <QByteArray>
#include <QtGlobal>

class QIODevice;

enum class LetturaLimitata { Letta, TroppoGrande, Errore };
// Reads an open device to its end, at most `massimo` bytes. The limit counts
// what is read: a device or a pipe reports no size and may never end.
LetturaLimitata LeggiFinoAlLimite(QIODevice& f, qint64 massimo, QByteArray& dati);

// Tests make the readers of large files run out of memory through this:
// while set, every buffer a reader takes for a whole file, and every output
// a task of the engine begins, fails as an allocation does, with
// std::bad_alloc.
void ImpostaGuastoMemoriaLettura(bool attivo);
// Called by those readers before they take such a buffer, and by the
// engine's tasks.
void ControllaMemoriaLettura();
