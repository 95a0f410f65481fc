#!/usr/bin/python3
"""Reads an .xls workbook with xlrd and prints its cells as JSON.

usage: read_xls.py FILE [ROWS]
With ROWS, only the first and last ROWS rows of each sheet are listed.
Reader warnings go to stderr, so a caller can treat any stderr output as a fault.
"""
import json
import sys

import xlrd

TYPE_NAMES = {
    xlrd.XL_CELL_EMPTY: "empty",
    xlrd.XL_CELL_TEXT: "text",
    xlrd.XL_CELL_NUMBER: "number",
    xlrd.XL_CELL_DATE: "date",
    xlrd.XL_CELL_BOOLEAN: "bool",
    xlrd.XL_CELL_ERROR: "error",
    xlrd.XL_CELL_BLANK: "blank",
}


def describe(book, sheet, r, c):
    cell = sheet.cell(r, c)
    xf = book.xf_list[cell.xf_index] if cell.xf_index is not None else None
    out = {"t": TYPE_NAMES[cell.ctype], "v": cell.value}
    if xf is not None:
        out["f"] = book.format_map[xf.format_key].format_str
        out["b"] = bool(book.font_list[xf.font_index].bold)
    if cell.ctype == xlrd.XL_CELL_DATE:
        y, m, d, hh, mm, ss = xlrd.xldate_as_tuple(cell.value, book.datemode)
        out["d"] = "%04d-%02d-%02d" % (y, m, d)
        if hh or mm or ss:
            out["d"] += "T%02d:%02d:%02d" % (hh, mm, ss)
    return out


def main():
    path = sys.argv[1]
    limit = int(sys.argv[2]) if len(sys.argv) > 2 else None
    book = xlrd.open_workbook(path, formatting_info=True, logfile=sys.stderr)
    result = {"datemode": book.datemode, "sheets": []}
    for sheet in book.sheets():
        rows = range(sheet.nrows)
        if limit is not None and sheet.nrows > 2 * limit:
            rows = list(range(limit)) + list(range(sheet.nrows - limit, sheet.nrows))
        result["sheets"].append({
            "name": sheet.name,
            "nrows": sheet.nrows,
            "ncols": sheet.ncols,
            "rows": {str(r): [describe(book, sheet, r, c) for c in range(sheet.row_len(r))]
                     for r in rows},
        })
    sys.stdout.reconfigure(encoding="utf-8")
    json.dump(result, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
