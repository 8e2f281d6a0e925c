#pragma once
// An .xlsx workbook written through libxlsxwriter, in the terms of the
// spreadsheet object model the exports were written for: cells addressed as
// Cells(row, column) counted from 1, number formats as format texts, font
// colours as &H00BBGGRR numbers and fills as the default palette's colour
// indexes. Every write goes to the first sheet.
//
// Rows go out in order (the library's constant-memory mode): once a later
// row has been written an earlier one can no longer change (the write fails),
// so memory stays flat whatever the number of rows. Column widths and
// formats can be set at any time before close().
//
// The workbook is written to a temporary file in the target's folder and
// renamed over the target only when it is complete: an existing file of that
// name survives a failed or abandoned workbook untouched.
#include <QString>
#include <memory>

namespace office {

struct CellStyle {
  QString numberFormat = {};   // empty: General
  bool bold = false;
  long fontColor = -1;         // &H00BBGGRR; -1 automatic
  double fontSize = 0;         // points; 0 the default font's 11
  int interiorColorIndex = 0;  // 1..56 of the default palette; 0 or less: no fill
  int borderLineStyle = 0;     // 1: a continuous thin line on the four sides
  bool operator==(const CellStyle&) const = default;
};

class XlsxWriter {
 public:
  static constexpr double kDefaultWidth = 8.43;
  static constexpr double kMaxWidth = 255;

  // A new workbook that close() writes as `path`, with `sheets` empty sheets
  // named "Hoja1", "Hoja2", ... (at least one). `constantMemory` false keeps
  // every row in memory (rows may then be written in any order).
  explicit XlsxWriter(const QString& path, int sheets = 1, bool constantMemory = true);
  ~XlsxWriter();  // without close(): the temporary file goes, the target stays as it was
  XlsxWriter(const XlsxWriter&) = delete;
  XlsxWriter& operator=(const XlsxWriter&) = delete;

  bool isOpen() const;  // created and not closed yet
  QString path() const;
  QString errorString() const;

  // A handle for the style; equal styles give the same handle. 0 is the
  // default style (General, automatic colour, no fill, no border).
  int style(const CellStyle& s);

  // Each write answers false (and writes nothing) when the cell is outside
  // the sheet, its row is already behind the writer, the text is too long
  // for a cell, or the workbook is not open.
  bool writeNumber(int row, int col, double value, int style = 0);
  bool writeString(int row, int col, const QString& text, int style = 0);
  // The formula with or without its leading "="; `result` is the value
  // shown until the spreadsheet computes it again.
  bool writeFormula(int row, int col, const QString& formula, int style = 0, double result = 0);
  // An empty cell that carries a style (a default style writes nothing).
  bool writeBlank(int row, int col, int style);

  // Column width in characters of the default font (clamped to 0..255; a
  // negative width keeps the default) and the column's style.
  bool setColumnWidth(int col, double width);
  bool setColumnStyle(int col, int style);
  // As the spreadsheet's AutoFit on every column: at close each column that
  // holds cells takes the width of its widest content, replacing the widths
  // set before.
  void autoFitColumns();
  // The width autoFitColumns() would give the column now (kDefaultWidth for
  // a column without cells).
  double fittedWidth(int col) const;

  // Finishes the workbook and puts it in place. False (with errorString())
  // when it could not be written or moved; the target is then untouched.
  bool close();

  // RGB (0xRRGGBB) of a colour index of the default palette; -1 outside 1..56.
  static long paletteRgb(int colorIndex);
  // The column's letters: 1 "A", 26 "Z", 27 "AA", 16384 "XFD".
  static QString columnName(int col);

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace office
