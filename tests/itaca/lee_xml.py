# Prints an XML file as Python's xml.etree reads it: one line an element,
# its tag, then its attributes as name=value in document order, tab
# separated, in UTF-8. The first line is the file's raw first line.
import sys
import xml.etree.ElementTree as ET

with open(sys.argv[1], 'rb') as f:
    sys.stdout.buffer.write(f.readline().rstrip(b'\r\n') + b'\n')
for elemento in ET.parse(sys.argv[1]).getroot().iter():
    partes = [elemento.tag] + [f'{k}={v}' for k, v in elemento.attrib.items()]
    sys.stdout.buffer.write('\t'.join(partes).encode('utf-8') + b'\n')
