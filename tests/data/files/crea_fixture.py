#!/usr/bin/env python3
# Builds the small system files the tests compare against, byte by byte,
# straight from the record layout (run from this folder).
import struct

def flag(v): return struct.pack('<h', -1 if v else 0)

def testata(tag, L, pron, ncol, descr, pari, somma_on=True, fisse=(7, 33), v=5):
    b = tag.encode()
    if v >= 3:
        b += struct.pack('<h', L)
    b += struct.pack('<B', len(pron)) + struct.pack('<i', ncol)
    d = descr.encode('cp1252')
    b += struct.pack('<h', len(d)) + d
    p = list(pron) + [0] * (90 - len(pron))
    b += bytes(p)
    b += flag(False) + flag(somma_on) + flag(True)          # PariAttivo, SommaAttivo, FisseAttive
    for e in range(26 if v >= 4 else 11):
        b += flag(e in pari)
    b += struct.pack('<hh', 60, 150)
    b += bytes(1 if n in fisse else 0 for n in range(1, 91))
    b += struct.pack('<B', len(fisse)) + flag(True) + struct.pack('<B', 2)   # nFisse, RidottoAttivo, GaranziaN
    return b

def filtro(ident, numeri, presenze):
    return struct.pack('<i', ident) + bytes(1 if n in numeri else 0 for n in range(1, 91)) \
        + struct.pack('<i', presenze) + flag(True)

def distanza(pos, dmin, dmax):
    b = struct.pack('<i', 32) + struct.pack('<B', len(pos)) + bytes(list(pos) + [0] * (25 - len(pos)))
    b += struct.pack('<B', len(dmin)) + b''.join(flag(d in dmin) for d in range(1, 90))
    b += struct.pack('<B', len(dmax)) + b''.join(flag(d in dmax) for d in range(1, 90))
    return b + flag(True)

PRON = (5, 17, 42)
COL = bytes([5, 17, 42, 42, 5, 17])

piccolo = testata('10eqf000005', 3, PRON, 2, 'Prova €', {1, 2}) + COL
open('piccolo_v5.qsf', 'wb').write(piccolo)

blocco = struct.pack('<i', 12345)
blocco += struct.pack('<i', 8) + struct.pack('<B', 2) + flag(True)
blocco += filtro(1, (5, 17), 0b110) + filtro(1, (42,), 0b10)
blocco += filtro(16, (5, 42), 0b100)
blocco += filtro(64, (17,), 0b1)
blocco += struct.pack('<i', 2) + struct.pack('<i', 0b110) + flag(True)
blocco += distanza((1, 2), (3, 12), (20,))
blocco += struct.pack('<ii', 100, 200)
open('condizioni_v5.qsf', 'wb').write(piccolo + blocco)

# older versions: same system, no description
open('vecchio_v4.qsf', 'wb').write(testata('10eqf000004', 3, PRON, 2, '', {1, 2}, v=4) + COL)
open('vecchio_v3.qsf', 'wb').write(testata('10eqf000003', 3, PRON, 2, '', {1, 10}, v=3) + COL)
COL10 = bytes(range(1, 11)) + bytes(range(81, 91))
open('vecchio_v2.qsf', 'wb').write(testata('10eqf000002', 10, PRON, 2, '', {0, 10}, v=2) + COL10)
