#pragma once
// The spreadsheet export module: the records of a query (ExportarExcelPorRS)
// or the visible columns of a window's grid (ExportarArrayExcel) written to
// a new workbook, which is then saved under a name, or saved where the user
// chooses and shown with the desktop's spreadsheet program (in place of the
// print preview). A value that cannot be read or a cell that cannot be
// written goes to the program's error dialog: retry repeats it, ignore
// leaves the cell empty and goes on, abort ends the export without saving
// (an existing file stays as it was). A workbook that cannot be saved is
// told there too; nothing fails silently.
//
// One export runs at a time: the module keeps one workbook, title and
// header row, and an export asked for while another runs does nothing.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QLabel;
namespace ui {
class FlexGrid;
}

namespace ModExportarExcel {

// A new workbook of cantHojas sheets (0 means 2, written back to the
// caller's variable) for the export in hand, saved by the export as
// `destino`, or, when that is empty, saved where the user chooses and shown.
// False when the user cancelled the choice: there is nothing to write.
bool AbrirExcel(std::int16_t& cantHojas, const QString& destino = {});

// The title lines and header row of the open workbook from the module's
// title and subtitle (the title dated with the server's date "DD/MM"), for
// nColumnas - 1 columns; element 0 of Titulos and Anchos (twips) is not
// used. Records the header row for the data that follow.
void ArmarEncabezado(std::int16_t nColumnas, const QStringList& Titulos, const std::vector<std::int32_t>& Anchos);

// Every record of the query through gDB into a new workbook: the header of
// the field names (fields named exactly "ID" left out), typed cells on
// alternately shaded rows, and bold SUM formulas under the fields named in
// CamposTotaliza (comma-separated, exact names). Progress goes to the notice
// window "Exportando a Excel", which can cancel, or, given PicMsg, to that
// picture. Preview non-zero or no ElNombre: the workbook is saved where the
// user chooses (cancelling ends the export) and shown; else it is saved as
// ElNombre. A query without rows does nothing. cantHojas is accepted and
// not used. `opciones`: those the query is opened with (see
// ExportacionFuente::AbrirConsulta).
void ExportarExcelPorRS(const QString& sql, std::int16_t Preview, const QString& ElTitulo = {},
                        const QString& ElTitulo1 = {}, const QString& ElNombre = {}, QLabel* PicMsg = nullptr,
                        std::int16_t cantHojas = 0, const QString& CamposTotaliza = {}, long opciones = -1);

// The columns of the grid wider than 50 twips (or at the default width),
// captions from row 0 and texts from rows 1 on, into a new workbook saved
// where the user chooses and then shown. A column number (1 = A) of
// ColumnaFecha1..3 gets the format "d/m/yyyy;@"; a negative one none.
void ExportarArrayExcel(ui::FlexGrid& Grilla, std::int16_t Preview, const QString& ElTitulo = {},
                        const QString& ElTitulo1 = {}, std::int16_t ColumnaFecha1 = -1,
                        std::int16_t ColumnaFecha2 = -1, std::int16_t ColumnaFecha3 = -1);

// The column letter of a 0-based index for the SUM formulas: 0 "A" ... 51
// "AZ"; 52 and above an empty text. A negative index raises error 9.
QString LetraColumna(std::int16_t Indice);

}  // namespace ModExportarExcel
