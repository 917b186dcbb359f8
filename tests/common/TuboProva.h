#pragma once
#include <QIODevice>
#include <algorithm>
#include <cstring>

// A pipe: no size, data in pieces of 64 KiB until its end. Unbuffered
// leaves Qt's own read buffer out, so only the reader's memory is counted.
class TuboProva : public QIODevice {
public:
    explicit TuboProva(qint64 n, QIODevice::OpenMode extra = {}) : m_resto(n) { open(QIODevice::ReadOnly | extra); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* dati, qint64 massimo) override
    {
        const qint64 n = std::min({massimo, m_resto, qint64(64 << 10)});
        std::memset(dati, 'x', size_t(n));
        m_resto -= n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_resto;
};
