#pragma once
// The price grid's HTML-table spreadsheet: the rows the grid shows (the
// current page, every column, the fixed one included) written as an HTML
// page holding one table, in a file with the extension .xls that a
// spreadsheet program opens as a sheet; then the offer to open it.
//
// The price-list window's "Exportar a Excel" button (CmdExcel) calls
// CmdExcel(this, *CvDbGrid1->MsFlexGrid()).
#include <QString>
#include <cstdint>

class QWidget;
namespace ui {
class FlexGrid;
}

class ExportacionHtml {
 public:
  // Asks for the file (save dialog "Buscar Archivos"), writes the grid with
  // the window's caption as the page title, and asks whether to open it
  // with the program the desktop associates with it. Cancelling the dialog
  // ends the command; a file that cannot be written is told in the error
  // dialog (and logged).
  static void CmdExcel(QWidget* ventana, ui::FlexGrid& grilla);

  // Writes the page, line by line in Windows-1252 with CR LF, moving the
  // grid's current cell through every data cell (its cell events run for
  // each). The page says its code page and is well-formed markup (every
  // element closed, texts escaped, characters outside the code page as
  // character references), so that a spreadsheet program reads the cells
  // as written. The file replaces an existing one only once complete: false when
  // it could not be written (why in `causa`, when given), and an existing
  // file is then untouched.
  static bool ExportarGrillaHtml(const QString& ruta, ui::FlexGrid& grilla, const QString& titulo,
                                 QString* causa = nullptr);

  // n non-breaking spaces, as character references.
  static QString EspaciosHtml(std::int16_t n);

  // The path with ".xls" in place of the file name's extension, cut from the
  // first "." of the file name: "lista.final.xls" gives "lista.xls".
  static QString ConExtensionXls(const QString& ruta);
};
