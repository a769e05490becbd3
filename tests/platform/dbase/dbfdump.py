"""Prints a .DBF file as dbfread, an independent reader, sees it.

One line per item, its parts separated by tabs:
  header   <version> <records in header> <MDX flag> <language byte> <encoding>
  field    <name> <type> <length> <decimals>
  record   <value> ...
  deleted  <value> ...
A value is its kind and its text: s<text> (UTF-8), i<integer>, f<float>,
b1 or b0, n for an empty value; a memo is m<text>, its backslashes, carriage
returns, line feeds and tabs written as backslash and one of '\\', 'r', 'n',
't'. The encoding is the one dbfread chose from the file's language byte.
"""
import sys

from dbfread import DBF


def token(value):
    if value is None:
        return 'n'
    if isinstance(value, bool):
        return 'b1' if value else 'b0'
    if isinstance(value, int):
        return 'i%d' % value
    if isinstance(value, float):
        return 'f' + repr(value)
    if isinstance(value, str):
        if '\t' in value or '\n' in value:
            raise SystemExit('text with a tab or a line end: %r' % value)
        return 's' + value
    raise SystemExit('unexpected value %r' % (value,))


def memo(value):
    if value is None:
        return 'n'
    return 'm' + value.replace('\\', '\\\\').replace('\r', '\\r').replace('\n', '\\n').replace('\t', '\\t')


def tokens(table, record):
    return [memo(v) if f.type == 'M' else token(v) for f, v in zip(table.fields, record.values())]


def line(*parts):
    print('\t'.join(str(p) for p in parts))


def main(path):
    sys.stdout.reconfigure(encoding='utf-8')
    table = DBF(path, load=True, char_decode_errors='strict')
    h = table.header
    line('header', h.dbversion, h.numrecords, h.mdx_flag, h.language_driver, table.encoding)
    for f in table.fields:
        line('field', f.name, f.type, f.length, f.decimal_count)
    for record in table.records:
        line('record', *tokens(table, record))
    for record in table.deleted:
        line('deleted', *tokens(table, record))


if __name__ == '__main__':
    main(sys.argv[1])
