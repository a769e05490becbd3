"""Writes a dBASE III table with a memo file, as another program would.

    memowrite.py <table.dbf>

The table has the fields N (N 6.0) and NOTA (M 10); its rows hold the
numbers 1, 2, 3 and the memos "uno\\r\\ndos\\r\\n", none, and "ñandú"
(CP1252). Written byte by byte from the dBASE III layout, with no use of the
program's code.
"""
import struct
import sys

BLOCK = 512


def field(name, kind, length):
    return name.encode('ascii').ljust(11, b'\0') + kind.encode('ascii') + b'\0' * 4 + bytes([length, 0]) + b'\0' * 14


def main(path):
    memos = [b'uno\r\ndos\r\n', None, 'ñandú'.encode('cp1252')]
    dbt = bytearray(BLOCK)
    pointers = []
    for text in memos:
        if text is None:
            pointers.append(b' ' * 10)
            continue
        block = len(dbt) // BLOCK
        data = text + b'\x1a\x1a'
        data += b'\0' * (-len(data) % BLOCK)
        dbt += data
        pointers.append(str(block).rjust(10).encode('ascii'))
    dbt[0:4] = struct.pack('<I', len(dbt) // BLOCK)
    fields = field('N', 'N', 6) + field('NOTA', 'M', 10)
    header_length = 32 + len(fields) + 1
    record_length = 1 + 6 + 10
    header = struct.pack('<BBBBIHH', 0x83, 124, 1, 1, len(memos), header_length, record_length)
    header += b'\0' * 17 + bytes([0x57]) + b'\0' * 2  # language byte: Windows ANSI
    records = b''.join(b' ' + str(i + 1).rjust(6).encode('ascii') + p for i, p in enumerate(pointers))
    with open(path, 'wb') as f:
        f.write(header + fields + b'\r' + records + b'\x1a')
    with open(path[:-4] + '.dbt', 'wb') as f:
        f.write(bytes(dbt))


if __name__ == '__main__':
    main(sys.argv[1])
