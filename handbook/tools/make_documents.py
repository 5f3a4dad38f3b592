#!/usr/bin/env python3
"""Writes handbook/dati/*.rtf from handbook/texts/*.txt; run by hand after editing a text, never by the build."""
import pathlib
import re
import sys

HANDBOOK = pathlib.Path(__file__).resolve().parent.parent
TEXTS = HANDBOOK / 'texts'
DATI = HANDBOOK / 'dati'

# The views that show these documents are about 255 px wide inside their frame: the tables and the
# hanging indents are measured for that, in twips.
TABLE_WIDTH = 3700
INDENT = 300
LIST_ITEM = r'\fi-%d\li%d\tx%d\sa40 ' % (INDENT, INDENT, INDENT)
# The space between a table cell's border and its text.
CELL_GAP = 60

HEADER = (r'{\rtf1\ansi\ansicpg1257\deff0\deflang1062'
          r'{\fonttbl{\f0\fswiss\fcharset186 Arial;}{\f1\froman\fcharset186 Times New Roman;}'
          r'{\f2\fnil\fcharset2 Symbol;}}' '\r\n'
          r'{\colortbl ;\red0\green0\blue128;\red128\green0\blue0;}' '\r\n'
          r'\viewkind4\uc1')
BODY = r'\plain\f0\fs20\lang1062 '
# Headings, warnings and notes: the paragraph's and the characters' formatting.
MARKED = {'##': (r'\keepn\sb160\sa60', r'\cf1\b\fs22 '), '!': (r'\sb60\sa60', r'\cf2\b '), '>': (r'\sa80', r'\i ')}
EXPLANATION = 'Skaidrojums:'
BORDERS = r'\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10'


def escape(text):
    out = []
    for ch in text:
        if ch in '\\{}':
            out.append('\\' + ch)
        elif 32 <= ord(ch) < 127:
            out.append(ch)
        else:
            try:
                byte = ch.encode('cp1257')
            except UnicodeEncodeError:
                sys.exit(f'not in code page 1257: {ch!r}')
            out.append("\\'%02x" % byte[0])
    return ''.join(out)


INLINE = re.compile(r'\*\*(.+?)\*\*|(?<=[A-Za-z)\]])_(\d+)|\^([0-9]*[+\-])')


def inline(text):
    """**bold**, H_2SO_4 subscripts and Fe^3+ superscripts."""
    out, pos = [], 0
    for m in INLINE.finditer(text):
        out.append(escape(text[pos:m.start()]))
        if m.group(1) is not None:
            out.append(r'\b ' + inline(m.group(1)) + r'\b0 ')
        elif m.group(2) is not None:
            out.append(r'{\sub ' + m.group(2) + '}')
        else:
            out.append(r'{\super ' + escape(m.group(3)) + '}')
        pos = m.end()
    out.append(escape(text[pos:]))
    return ''.join(out)


def plain(text):
    return re.sub(r'\*\*(.+?)\*\*', r'\1', text).replace('^', '').replace('_', '')


def table(rows, first_width):
    lines = []
    edges = [first_width, TABLE_WIDTH]
    for header, cells in rows:
        lines.append(r'\trowd\trgaph%d\trleft0' % CELL_GAP + ''.join(BORDERS + r'\cellx%d' % e for e in edges))
        parts = []
        for cell in cells:
            body = inline(cell)
            if header:
                body = r'\b ' + body + r'\b0 '
            parts.append(r'\pard\intbl' + BODY + body + r'\cell ')
        lines.append(''.join(parts) + r'\row')
    lines.append(r'\pard')
    return lines


def codes(rows, first_width):
    """A long list of codes as paragraphs, the code in bold and the text hanging at `first_width`:
    it reads as the table does, and a view lays out a few hundred paragraphs several times faster
    than a table of as many rows, fast enough to open within a frame."""
    hang = r'\fi-%d\li%d\tx%d\sa40 ' % (first_width, first_width, first_width)
    lines = []
    for header, (code, text) in rows:
        if header:
            lines.append(r'\pard\keepn' + hang + BODY + r'\b ' + inline(code) + r'\tab ' + inline(text) + r'\b0\par')
        else:
            lines.append(r'\pard' + hang + BODY + r'\b ' + inline(code) + r'\b0\tab ' + inline(text) + r'\par')
    lines.append(r'\pard')
    return lines


def convert(source):
    """Returns the RTF text and the plain text a reader should find in it.

    A text has one paragraph a line: "## " a heading, "! " a warning, "> " a note, "- " a bullet,
    "3. " a numbered step, "| a | b" a table row ("|! " a header row) after "@table WIDTH" gives the
    first column's width in twips, or a code and its text after "@codes WIDTH", and "~ " the
    handbook's explanation of the code above it; inside a line **bold**, H_2SO_4 and Fe^3+.
    """
    out, expect = [HEADER], []
    rows, first_width, layout = [], 900, table
    for raw in source.splitlines():
        line = raw.rstrip()
        if line.startswith('|'):
            header = line.startswith('|!')
            cells = [c.strip() for c in line[2 if header else 1:].split('|')]
            if len(cells) != 2:
                sys.exit(f'a table row has two cells: {line}')
            rows.append((header, cells))
            expect.append('\t'.join(plain(c) for c in cells))
            continue
        if rows:
            out += layout(rows, first_width)
            rows = []
        if not line:
            continue
        if line.startswith(('@table ', '@codes ')):
            layout = codes if line.startswith('@codes') else table
            first_width = int(line.split()[1])
        elif (prefix := line.split(' ', 1)[0]) in MARKED:
            text = line[len(prefix) + 1:]
            paragraph, characters = MARKED[prefix]
            out.append(r'\pard' + paragraph + BODY + characters + inline(text) + r'\par')
            expect.append(plain(text))
        elif line.startswith('~ '):
            # Set apart from the quoted statement, under its text, so that no reader takes the
            # handbook's words for the regulation's.
            text = line[2:]
            indent = first_width + (CELL_GAP if layout is table else 0)
            out.append(r'\pard\li%d\sa80' % indent + BODY + r'\cf1\i\b ' + EXPLANATION + r'\b0  '
                       + inline(text) + r'\par')
            expect.append(EXPLANATION + ' ' + plain(text))
        elif line.startswith('- '):
            text = line[2:]
            out.append(r'\pard' + BODY + r"{\pntext\f2\'b7\tab}{\*\pn\pnlvlblt\pnf2\pnindent0{\pntxtb\'b7}}"
                       + LIST_ITEM + inline(text) + r'\par')
            expect.append('\u00b7\t' + plain(text))
        elif m := re.match(r'(\d+)\. (.*)', line):
            number, text = m.groups()
            out.append(r'\pard' + BODY + r'{\pntext\f0 %s.\tab}{\*\pn\pnlvlbody\pnf0\pnindent0\pnstart%s\pndec{\pntxta .}}'
                       % (number, number) + LIST_ITEM + inline(text) + r'\par')
            expect.append(number + '.\t' + plain(text))
        else:
            out.append(r'\pard\sa80' + BODY + inline(line) + r'\par')
            expect.append(plain(line))
    if rows:
        out += layout(rows, first_width)
    out.append('}')
    return '\r\n'.join(out) + '\r\n', expect


def text_of(rtf):
    """A small reading of the RTF written above: the text, with paragraphs and cells as line ends and tabs."""
    depth, skip_at, out, i = 0, None, [], 0
    if rtf.count('{') - rtf.count('\\{') != rtf.count('}') - rtf.count('\\}'):
        sys.exit('unbalanced braces')
    while i < len(rtf):
        ch = rtf[i]
        if ch == '{':
            depth += 1
            if skip_at is None and (rtf.startswith('{\\*', i) or rtf.startswith('{\\fonttbl', i)
                                    or rtf.startswith('{\\colortbl', i)):
                skip_at = depth
            i += 1
        elif ch == '}':
            if skip_at == depth:
                skip_at = None
            depth -= 1
            i += 1
        elif ch == '\\':
            if rtf[i + 1] in '\\{}':
                word, i = rtf[i + 1], i + 2
                if skip_at is None:
                    out.append(word)
                continue
            if rtf[i + 1] == "'":
                if skip_at is None:
                    out.append(bytes([int(rtf[i + 2:i + 4], 16)]).decode('cp1257'))
                i += 4
                continue
            m = re.match(r'\\([a-z]+)(-?\d+)? ?|\\.', rtf[i:])
            i += m.end()
            if skip_at is None:
                out.append({'par': '\n', 'row': '\n', 'cell': '\t', 'tab': '\t'}.get(m.group(1), ''))
        elif ch in '\r\n':
            i += 1
        else:
            if skip_at is None:
                out.append(ch)
            i += 1
    if depth != 0:
        sys.exit('unbalanced braces')
    return ''.join(out)


def main():
    check = '--check' in sys.argv
    for path in sorted(TEXTS.glob('*.txt')):
        rtf, expect = convert(path.read_text(encoding='utf-8'))
        lines = [l.rstrip('\t') for l in text_of(rtf).split('\n') if l]
        if lines != expect:
            for got, want in zip(lines, expect):
                if got != want:
                    sys.exit(f'{path.name}: reads back as {got!r}, written {want!r}')
            sys.exit(f'{path.name}: {len(lines)} lines read back, {len(expect)} written')
        target = DATI / (path.stem + '.rtf')
        data = rtf.encode('ascii')
        if check:
            if not target.exists() or target.read_bytes() != data:
                sys.exit(f'{target.name} is out of date')
        else:
            target.write_bytes(data)
    print('checked' if check else 'written', len(list(TEXTS.glob('*.txt'))), 'documents')


main()
