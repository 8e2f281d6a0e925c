#pragma once
// The paged grid's own workbook export (ExportarExcelPorRsOSCX) and its
// percentage bar (ProgressBar). The grid holds one of these and forwards its
// two public methods to it, handing over the controls the export shows and
// hides and its cancel request:
//
//   ExportacionGrilla exportacion_{{CmdCancel, Pbar, &CancelarCarga}};
//   void CvDbGrid::ExportarExcelPorRsOSCX(...) { exportacion_.ExportarExcelPorRsOSCX(...); }
//
// It is the module's recordset export with the grid's differences: names
// ("ID", "FhUltimoCosto", the sum list) compared without regard to case,
// the title dated with the local date, progress always drawn on PicMsg, and
// the grid's "Cancelar carga..." button as the cancel.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class ExportacionExcel;
class QLabel;
class QWidget;

class ExportacionGrilla {
 public:
  struct Controles {
    QWidget* CmdCancel = nullptr;     // shown while the export runs
    QWidget* Pbar = nullptr;          // hidden while it runs
    bool* CancelarCarga = nullptr;    // cleared at the start; set by CmdCancel
  };

  explicit ExportacionGrilla(Controles controles);
  ~ExportacionGrilla();
  ExportacionGrilla(const ExportacionGrilla&) = delete;
  ExportacionGrilla& operator=(const ExportacionGrilla&) = delete;

  // Every record of the query through gDB into a new workbook (header of the
  // field names, typed and shaded cells, bold SUMs under the columns named
  // in CamposTotaliza), with the progress on PicMsg. Preview or no ElNombre:
  // the workbook is saved where the user chooses (cancelling ends the
  // export) and then shown; else saved as ElNombre. A cancel keeps the
  // rows written so far, writes no sums and leaves " *** CANCELADO *** " on
  // PicMsg. A query without rows does nothing. cantHojas is not used.
  void ExportarExcelPorRsOSCX(const QString& sql, bool Preview, const QString& ElTitulo, const QString& ElTitulo1,
                              const QString& ElNombre, QLabel* PicMsg, int cantHojas,
                              const QString& CamposTotaliza);

  // "mensaje NN%" centred on the picture under a bar of the colour up to
  // the percentage, as DibujaPorcentaje draws it; the text also becomes the
  // picture's accessible name, since the drawing alone says nothing to a
  // screen reader. Raises when it cannot draw.
  static void ProgressBar(QLabel* picture, double Percent, std::int32_t Color, const QString& mensaje);

  // The workbook of an export: saved as `destino`; without one, saved where
  // the user chooses in the save dialog and then shown, so that the user
  // knows where it is. Null when the dialog was cancelled.
  static std::unique_ptr<ExportacionExcel> NuevoLibro(int hojas, const QString& destino);
  // The save dialog of a shown workbook ("Guardar planilla", "Planilla.xlsx"
  // proposed in the default folder); ".xlsx" is added to a name without it.
  // Empty when cancelled.
  static QString ElegirArchivo();

 private:
  bool IniciarExcel(int hojas, const QString& destino);
  bool ArmarEncabezadoExcel(int n, const QStringList& nombres, const std::vector<std::int32_t>& anchos);

  Controles controles_;
  std::unique_ptr<ExportacionExcel> excel_;
  QString titulo_;
  QString subtitulo_;
  double filaEncabezado_ = 1;
  bool enCurso_ = false;
};
