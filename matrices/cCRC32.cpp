/*
 * Returns the standard zlib CRC-32 of a byte view, seeded with zero.
 */
#include "cCRC32.h"

#include <zlib.h>

uint32_t cCRC32::GetByteArrayCrc32(QByteArrayView dati)
{
    return static_cast<uint32_t>(
        crc32_z(0L, reinterpret_cast<const Bytef*>(dati.data()), static_cast<z_size_t>(dati.size())));
}
