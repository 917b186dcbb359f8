#pragma once
#include <QByteArrayView>
#include <cstdint>

// The standard CRC-32 (the one of zlib, PNG and Ethernet) that guards the end
// of every matrix file.
class cCRC32 {
public:
    static uint32_t GetByteArrayCrc32(QByteArrayView dati);
};
