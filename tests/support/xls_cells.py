#!/usr/bin/python3
"""What an independent reader (xlrd) sees in an .xls file, as lines of text.

    xls_cells.py WORKBOOK            the workbook, its sheets and every cell that is not empty
    xls_cells.py --stream FILE BYTES  whether FILE's "Workbook" stream holds exactly the bytes of BYTES
    xls_cells.py --records WORKBOOK  every record of the "Workbook" stream as RECORD<TAB>TYPE<TAB>LENGTH
                                     (TYPE in four hex digits), then the date system as xlrd reads it:
                                     DATEMODE<TAB>0 or 1, and DATE<TAB>45356<TAB>the day that serial is

Cell lines are ROW<TAB>COLUMN<TAB>VALUE for text cells and ROW<TAB>COLUMN<TAB>KIND:VALUE for any
other kind; backslash, tab, CR and LF in values are written as \\\\, \\t, \\r and \\n. Besides reading
the cells the script checks what xlrd passes over: no record longer than 8224 bytes, and every
EXTSST entry pointing at the start of its shared string. Anything xlrd logs counts as a fault:
the script then prints it and ends with status 1.
"""
import io
import struct
import sys

import xlrd
from xlrd import compdoc

MAX_RECORD_DATA = 8224
SST, CONTINUE, EXTSST = 0x00FC, 0x003C, 0x00FF
KINDS = {2: "number", 3: "date", 4: "bool", 5: "error", 6: "blank"}


def escaped(text):
    return (text.replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r")
            .replace("\n", "\\n"))


def records(stream):
    position = 0
    while position + 4 <= len(stream):
        kind, length = struct.unpack_from("<HH", stream, position)
        yield position, kind, stream[position + 4:position + 4 + length]
        position += 4 + length


def check_stream(stream, shared_strings):
    faults = []
    record_starts = {}
    bucket_size, buckets = 0, []
    previous = None
    for position, kind, data in records(stream):
        if kind == 0 and not data:
            break  # the padding after the last substream
        if len(data) > MAX_RECORD_DATA:
            faults.append("record 0x%04X at %d carries %d bytes" % (kind, position, len(data)))
        if kind == SST or (kind == CONTINUE and previous in (SST, CONTINUE)):
            record_starts[position] = kind
            previous = kind if kind == SST else CONTINUE
        else:
            previous = kind
        if kind == EXTSST:
            bucket_size = struct.unpack_from("<H", data)[0]
            buckets = [struct.unpack_from("<IH", data, 2 + 8 * i) for i in range((len(data) - 2) // 8)]
    for number, (absolute, offset) in enumerate(buckets):
        record = absolute - offset
        if record not in record_starts:
            faults.append("EXTSST entry %d: %d - %d is no SST record" % (number, absolute, offset))
            continue
        length, flags = struct.unpack_from("<HB", stream, absolute)
        wide = flags & 1
        end = record + 4 + struct.unpack_from("<H", stream, record + 2)[0]
        available = min(length, (end - absolute - 3) // (2 if wide else 1))
        raw = stream[absolute + 3:absolute + 3 + available * (2 if wide else 1)]
        text = raw.decode("utf_16_le", "replace") if wide else raw.decode("latin_1")
        expected = shared_strings[number * bucket_size]
        if not expected.startswith(text) or length != len(expected.encode("utf_16_le")) // 2:
            faults.append("EXTSST entry %d points at %r, not at string %d" % (number, text, number * bucket_size))
    return faults


def dump(path):
    log = io.StringIO()
    # On demand, so that xlrd keeps its shared string table for the EXTSST check.
    book = xlrd.open_workbook(path, logfile=log, ragged_rows=True, on_demand=True)
    shared_strings = list(book._sharedstrings or [])
    with open(path, "rb") as file:
        stream = compdoc.CompDoc(file.read(), logfile=log).get_named_stream("Workbook")
    faults = check_stream(stream, shared_strings)
    lines = ["workbook\tbiff %d\t%s" % (book.biff_version, book.encoding)]
    for sheet in book.sheets():
        lines.append("sheet\t%s\t%d\t%d" % (escaped(sheet.name), sheet.nrows, sheet.ncols))
        for row in range(sheet.nrows):
            for column in range(sheet.row_len(row)):
                cell = sheet.cell(row, column)
                if cell.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                value = escaped(cell.value) if cell.ctype == xlrd.XL_CELL_TEXT else \
                    "%s:%r" % (KINDS.get(cell.ctype, cell.ctype), cell.value)
                lines.append("%d\t%d\t%s" % (row, column, value))
    return lines, faults + [line for line in log.getvalue().splitlines() if line.strip()]


def compare_stream(path, expected_path):
    log = io.StringIO()
    with open(path, "rb") as file:
        stream = compdoc.CompDoc(file.read(), logfile=log).get_named_stream("Workbook")
    with open(expected_path, "rb") as file:
        expected = file.read()
    faults = [line for line in log.getvalue().splitlines() if line.strip()]
    if stream != expected:
        faults.append("the stream holds %d bytes, %d expected" % (len(stream), len(expected)))
    return ["same stream"] if not faults else [], faults


def list_records(path):
    log = io.StringIO()
    book = xlrd.open_workbook(path, logfile=log, on_demand=True)
    with open(path, "rb") as file:
        stream = compdoc.CompDoc(file.read(), logfile=log).get_named_stream("Workbook")
    lines = []
    for _, kind, data in records(stream):
        if kind == 0 and not data:
            break  # the padding after the last substream
        lines.append("record\t%04X\t%d" % (kind, len(data)))
    lines.append("datemode\t%d" % book.datemode)
    day = xlrd.xldate.xldate_as_datetime(45356, book.datemode)
    lines.append("date\t45356\t%s" % day.strftime("%Y-%m-%d"))
    return lines, [line for line in log.getvalue().splitlines() if line.strip()]


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--stream":
        lines, faults = compare_stream(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 3 and sys.argv[1] == "--records":
        lines, faults = list_records(sys.argv[2])
    elif len(sys.argv) == 2:
        lines, faults = dump(sys.argv[1])
    else:
        sys.exit(__doc__)
    out = io.TextIOWrapper(sys.stdout.buffer, encoding="utf-8", newline="\n")
    for line in lines:
        out.write(line + "\n")
    for fault in faults:
        out.write("fault\t" + escaped(fault) + "\n")
    out.flush()
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
