#pragma once
// The workbook of a spreadsheet export, in place of the spreadsheet
// application the exports once drove: the title lines and the header row,
// the typed cells of a query's records with their shading, the column number
// formats, the SUM row, and at the end the file saved under its name or
// shown with the desktop's spreadsheet program.
//
// Cells are written as the spreadsheet would hold them after the original
// program's writes: amounts and integers as numbers, codes in text-formatted
// cells as texts (zeros kept), dates and times as date serials in their
// column's format. Rows go out in order and memory stays flat (see
// office::XlsxWriter).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class ExportacionAvance;
class ExportacionFuente;
namespace vb {
class ErrorProtocol;
class VbError;
}  // namespace vb

class ExportacionExcel {
 public:
  // Colours and formats of the sheet, as the spreadsheet's object model numbers them.
  static constexpr long kRojo = 255;
  static constexpr long kBlanco = 16777215;
  static constexpr int kRellenoEncabezado = 5;  // blue
  static constexpr int kRellenoGris = 15;       // odd data rows
  static constexpr double kTwipsPorCaracter = 90;
  // The errors an export raises: a cell the workbook refuses (outside the
  // sheet, a text too long for a cell, the workbook not open) and a
  // workbook that cannot be saved.
  static constexpr long kErrorCelda = 1004;
  static constexpr long kErrorArchivo = 75;

  // An exported field: its index in the source's records, name and ADO type.
  struct Campo {
    int indice = 0;
    QString nombre;
    int tipo = 0;
  };
  struct Filas {
    int ultima = 0;  // the last row written (the header row when none)
    bool cancelada = false;  // by the user, or by leaving after an error
    bool abandonada = false;  // left after an error: the workbook is not to be saved
  };

  // A workbook of `hojas` sheets that Terminar() saves as `destino`, and
  // then shows when `mostrar`. When it cannot be created every later write
  // fails (and raises where it says so).
  ExportacionExcel(int hojas, const QString& destino, bool mostrar = false);

  ~ExportacionExcel();
  ExportacionExcel(const ExportacionExcel&) = delete;
  ExportacionExcel& operator=(const ExportacionExcel&) = delete;

  bool Abierto() const;
  QString Ruta() const;  // where Terminar() puts the file

  // The title lines and the header row: the title in B1 and `fecha` in the
  // last header column of that row (each only with a title), the subtitle in
  // column A of the next row (only when not empty), all red, bold, 16
  // points; then the header row: one caption per column in white bold on
  // blue with borders, and each column's width from its twips (a negative
  // width keeps the default). Returns the header row; 0 when a step failed,
  // and the steps after it are not done.
  int Encabezado(const QString& titulo, const QString& fecha, const QString& subtitulo, const QStringList& titulos,
                 const std::vector<std::int32_t>& anchos);

  // The fields of the source that are exported: every field in order except
  // those named "ID" (compared as `nombres` says).
  static std::vector<Campo> CamposExportados(const ExportacionFuente& fuente, Qt::CaseSensitivity nombres);
  // Their header captions (the names) and widths in twips (the defined
  // size, at least 500).
  static void TitulosYAnchos(const ExportacionFuente& fuente, const std::vector<Campo>& campos, QStringList& titulos,
                             std::vector<std::int32_t>& anchos);
  // The file a query export saves to: `ElNombre` when it ends in a save
  // (no preview); there an existing file is replaced only by the complete
  // new workbook. Otherwise none: the workbook is shown, and an existing
  // file of that name is deleted now, as the export always did.
  static QString DestinoDeExportacion(bool preview, const QString& ElNombre);

  // Writes the records from the current one to the last, one row each under
  // the header row, asking `avance` before and after every cell; stops when
  // it answers cancel (the cell in hand is not written). The field
  // "FhUltimoCosto" (compared as `nombres` says) holds dates without time.
  // Reading a value, writing its cell and moving to the next record are
  // steps of `errores`: its handler decides whether a failing one is
  // repeated, passed over or ends the rows (then `abandonada`).
  Filas EscribirRegistros(ExportacionFuente& fuente, const std::vector<Campo>& campos, int filaEncabezado,
                          Qt::CaseSensitivity nombres, ExportacionAvance& avance, vb::ErrorProtocol& errores);

  // The SUM row under rows `primera` to `ultima`: for each name of the
  // comma-separated list (not trimmed) and each field of that name, a bold
  // =SUM formula of its column. Raises kErrorCelda for a formula the sheet
  // cannot hold.
  void EscribirSumas(const std::vector<Campo>& campos, const QString& CamposTotaliza, Qt::CaseSensitivity nombres,
                     int primera, int ultima);

  // The column letter of a 0-based index for the SUM formulas: 0 "A" ... 51
  // "AZ"; 52 and above an empty text. A negative index raises error 9.
  static QString LetraColumna(std::int16_t Indice);

  // A cell of a window's grid: a positive amount as a number (decimal
  // comma read as a point), a day-first date as a date, anything else as
  // its trimmed text; in the column's number format when it has one.
  // Raises kErrorCelda when the cell cannot be written.
  void EscribirTextoGrilla(int fila, int columna, const QString& texto);
  // The number format of a whole column (cells written afterwards take it).
  bool FormatoColumna(int columna, const QString& formato);

  // Finishes the workbook and saves it, and shows it when it is to be
  // shown; when the desktop has no program to open it, a message says where
  // it was saved. False when it could not be written; an existing file of
  // the destination's name is then untouched.
  bool Terminar();
  // Terminar() at the end of an export: when the workbook could not be
  // saved, the error dialog says so (kErrorArchivo, naming the file and the
  // cause) and the answer is false.
  bool TerminarOAvisar();

  // The handler of an export's errors: the program's error dialog (retry,
  // ignore, abort), whose answer is logged.
  static int ErrorDeExportacion(const vb::VbError& err);

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};
