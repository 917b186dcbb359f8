#!/usr/bin/env python3
# Builds the matrix files the tests read, straight from the record layout
# (run from this folder): the example matrix and damaged copies of it.
import struct, zlib

TAG = b'matricevorv0001'

def testo(s, n):
    b = s.encode('cp1252')
    return b + b' ' * (n - len(b))

def testata(V, K, T, M, F, C, tag=TAG):
    return (struct.pack('<BBBBBi', V, K, T, M, F, C) + testo('75.5%', 10) + testo('Autore', 30)
            + testo('Matrice di prova', 60) + struct.pack('<dd', 45000.5, 45365.0)
            + struct.pack('<h', 0) + tag)

def blocco(colonne, K):
    # position by position, then column by column
    return bytes(col[p] for p in range(K) for col in colonne)

def matrice(V, K, T, M, F, colonne, tag=TAG):
    corpo = testata(V, K, T, M, F, len(colonne), tag) + blocco(colonne, K)
    return corpo + struct.pack('<I', zlib.crc32(corpo))

def scrivi(nome, dati):
    with open(nome, 'wb') as f:
        f.write(dati)

esempio = matrice(4, 3, 2, 3, 0, [(1, 2, 4), (2, 3, 4)])
assert len(esempio) == 152
scrivi('esempio.mvor', esempio)
scrivi('tag_errato.mvor', matrice(4, 3, 2, 3, 0, [(1, 2, 4), (2, 3, 4)], b'matricevorv0002'))
scrivi('crc_errato.mvor', esempio[:-1] + bytes([esempio[-1] ^ 1]))
scrivi('intestazione_corta.mvor', esempio[:100])
# declares two columns, holds one byte less, CRC right for what is there
corto = testata(4, 3, 2, 3, 0, 2) + blocco([(1, 2, 4), (2, 3, 4)], 3)[:-1]
scrivi('blocco_corto.mvor', corto + struct.pack('<I', zlib.crc32(corto)))
scrivi('numero_fuori.mvor', matrice(4, 3, 2, 3, 0, [(1, 2, 5), (2, 3, 4)]))
scrivi('numero_ripetuto.mvor', matrice(4, 3, 2, 3, 0, [(1, 2, 2), (2, 3, 4)]))
scrivi('fisse_troppe.mvor', matrice(4, 3, 2, 3, 3, [(1, 2, 4), (2, 3, 4)]))
print('esempio CRC %08X' % zlib.crc32(esempio[:-4]))
