#pragma once
// The look-up window: the caller sets the key column (and the columns and
// multiple choice when wanted), calls MostrarConsulta and reads ValorElegido
// and FilaElegida. The rows come from the ProveedorFilas the data layer
// plugs in. Shown through ui::ShowModal: the window is a QDialog named
// "DialogoConsulta" with the search box "txtBuscar" and the table
// "grdConsulta"; accepting takes the selected rows.
#include "platform/corwprint/InstanciaGlobal.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace corwprint {

class ProveedorFilas;

class DialogoConsulta : public InstanciaGlobal<DialogoConsulta> {
 public:
  // Set at start-up; kept for the data layer (reading gives back what was set).
  QString ConnStringConsulta;
  bool OpcionInicio = false;
  QString ArchivoConsultas;

  QString CampoClave;
  QStringList ColumnasConsulta;
  // Values bound in order to the "?" of the next look-up's query; taken (and
  // emptied) by MostrarConsulta, so typed text never becomes part of the SQL.
  QList<vb::Variant> ParametrosConsulta;
  bool SeleccionMultiple = false;

  // After a look-up: the key of the (first) chosen row, empty when none;
  // the first column counts as the key when CampoClave names none of them.
  QString ValorElegido;
  // With multiple choice the keys of the chosen rows; otherwise the chosen
  // row's values of the columns passed to MostrarConsulta, in order (all its
  // columns when none were passed). Empty when nothing was chosen.
  QList<vb::Variant> FilaElegida;

  // Shows the look-up over a SELECT text or a table name; true when a row
  // was chosen. A failure to read the rows is reported to the user.
  bool MostrarConsulta(const QString& origen, const QStringList* columnas = nullptr, const QString& texto1 = {},
                       const QString& texto2 = {}, const QString& texto3 = {}, const QString& texto4 = {},
                       int numero = 0, const QString& textoInicial = {}, QWidget* propietario = nullptr);

  // A modal list of texts ("ElegirDeLista", list "lstElegir"); the chosen
  // text, empty when none.
  QString ElegirDeLista(const QString& titulo, const QStringList& textos, QWidget* propietario = nullptr);

  static void setProveedorFilas(std::shared_ptr<ProveedorFilas> proveedor);
  static std::shared_ptr<ProveedorFilas> proveedorFilas();
};

}  // namespace corwprint
