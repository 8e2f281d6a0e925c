#pragma once
// A voucher-entry window as the engine's tests need one: the four line grids
// (tasks, articles and other concepts on the three tabs, item counts
// below), their cell editors, and a status bar whose panels are labels
// named by their keys. Each grid shows the typed lines its adapter owns.
#include "vouchers/CargaComprobante.h"
#include "vouchers/widgets/EditorTexto.h"
#include "vouchers/widgets/GrillaFlex.h"

#include "platform/ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

class ClsCmnCptes;

class VentanaComprobantePrueba : public QWidget {
 public:
  // The panels' keys, in order (panel 1 first).
  explicit VentanaComprobantePrueba(const QStringList& paneles = {QStringLiteral("Estado"), QStringLiteral("Stock"),
                                                                   QStringLiteral("Items"), QStringLiteral("Detalle"),
                                                                   QStringLiteral("Fecha")});

  QTabWidget* SSTab1;
  ui::FlexGrid* MSFlexGrid1;
  ui::FlexGrid* MSFlexGrid2;
  ui::FlexGrid* MSFlexGrid3;
  ui::FlexGrid* MSFlexGrid4;
  QLineEdit* TxtEdit;
  QLineEdit* TxtEdit2;
  QLineEdit* TxtEdit3;
  QStatusBar* StatusBar1;

  comprobantes::GrillaTareas tareas;
  comprobantes::GrillaArticulos articulos;
  comprobantes::GrillaOtrosConceptos otros;
  comprobantes::GrillaItems items;
  comprobantes::EditorTexto editorTareas;
  comprobantes::EditorTexto editorArticulos;
  comprobantes::EditorTexto editorOtros;

  // Opens a stored voucher as the user does: the load runs under this
  // window's busy scope, its reads as a job; the window shows the outcome's
  // notices or error and hands the outcome back.
  comprobantes::ResultadoCarga abrir(ClsCmnCptes& motor, comprobantes::ArgumentosCarga& args);

  // The label of the panel with that key, or none.
  QLabel* panel(const QString& clave) const;

  // For the pictures of scripts/screenshots: the system's separators, and
  // the SQLite database args[2] opened as the session's. 0, or the exit code
  // once told why (fewer than `minimo` arguments: `uso`).
  static int abrirMuestra(const QStringList& args, int minimo, const QString& uso);
};
