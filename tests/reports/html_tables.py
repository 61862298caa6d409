#!/usr/bin/python3
"""Reads a report's HTML file with python's own HTML parser and prints what it holds, one item a line,
so that a test compares the parsed document rather than its bytes:

    charset windows-1250          the character set the head declares (the file is decoded with it)
    title "..."                   the title
    style                         a style sheet (its text is the report's constant, not compared)
    text <b>"..."</b>             content outside tables: tags bare, text quoted (JSON), entities decoded
    table k=v ...                 a table with its attributes (sorted), nested tables indented
      tr k=v ...
        td k=v ...: <b>"1:00"</b>  a cell: attributes, then its content as above

A start tag that no report writes (script, iframe, img, a, ...) is reported as "fault" and the exit
status is 1.
"""
import json
import re
import sys
from html.parser import HTMLParser

KNOWN_TAGS = {'html', 'head', 'meta', 'title', 'style', 'body', 'center', 'b', 'big', 'br', 'hr', 'table',
              'tr', 'td', 'font'}


class TableReader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.lines = []
        self.faults = []
        self.depth = 0          # open tables
        self.content = None     # content pieces of the open cell, or of text outside cells
        self.cell_head = None
        self.in_title = False
        self.in_style = False
        self.title = ''

    @staticmethod
    def attributes(attrs):
        return ''.join(' ' + k if v is None else ' %s=%s' % (k, v) for k, v in sorted(attrs))

    def indent(self):
        return '  ' * self.depth

    def flush_text(self):
        if self.cell_head is None and self.content:
            self.lines.append(self.indent() + 'text ' + ''.join(self.content))
        if self.cell_head is None:
            self.content = None

    def flush_cell(self):
        if self.cell_head is not None:
            self.lines.append(self.cell_head + ': ' + ''.join(self.content or []))
            self.cell_head = None
            self.content = None

    def handle_starttag(self, tag, attrs):
        if tag not in KNOWN_TAGS:
            self.faults.append('fault unexpected tag <%s%s>' % (tag, self.attributes(attrs)))
        if tag == 'meta':
            content = dict(attrs).get('content') or ''
            match = re.search(r'charset=([\w-]+)', content)
            self.lines.append('charset ' + (match.group(1) if match else '?'))
        elif tag == 'title':
            self.in_title = True
        elif tag == 'style':
            self.in_style = True
            self.lines.append('style')
        elif tag == 'table':
            self.flush_cell()
            self.flush_text()
            self.lines.append(self.indent() + 'table' + self.attributes(attrs))
            self.depth += 1
        elif tag == 'tr':
            self.flush_cell()
            self.lines.append(self.indent() + 'tr' + self.attributes(attrs))
        elif tag == 'td':
            self.flush_cell()
            self.cell_head = self.indent() + '  td' + self.attributes(attrs)
            self.content = []
        elif tag in ('html', 'head', 'body'):
            pass
        else:
            if self.content is None:
                self.content = []
            self.content.append('<%s%s>' % (tag, self.attributes(attrs)))

    def handle_endtag(self, tag):
        if tag == 'title':
            self.in_title = False
            self.lines.append('title ' + json.dumps(self.title, ensure_ascii=False))
        elif tag == 'style':
            self.in_style = False
        elif tag == 'table':
            self.flush_cell()
            self.depth -= 1
            self.lines.append(self.indent() + 'end table')
        elif tag in ('td', 'tr'):
            self.flush_cell()
        elif tag in ('html', 'head', 'body', 'meta'):
            self.flush_text()
        elif self.content is not None:
            self.content.append('</%s>' % tag)

    def handle_data(self, data):
        if self.in_title:
            self.title += data
            return
        if self.in_style:
            return
        text = re.sub(r'\s+', ' ', data)
        if not text.strip():
            return
        if self.content is None:
            self.content = []
        self.content.append(json.dumps(text, ensure_ascii=False))


def declared_charset(raw):
    match = re.search(rb'charset=([\w-]+)', raw[:2048])
    return match.group(1).decode('ascii') if match else 'windows-1250'


def main():
    raw = open(sys.argv[1], 'rb').read()
    reader = TableReader()
    reader.feed(raw.decode(declared_charset(raw)))
    reader.close()
    reader.flush_cell()
    reader.flush_text()
    for line in reader.lines + reader.faults:
        print(line)
    return 1 if reader.faults else 0


if __name__ == '__main__':
    sys.exit(main())
