#pragma once
// The look-up: the caller sets the key column (and the columns and multiple
// choice when wanted), calls MostrarConsulta and reads ValorElegido and
// FilaElegida. The rows come from the ProveedorFilas the data layer plugs in;
// the window that shows them is the presenter the window layer installs at
// start-up (platform/corwprint/widgets/VentanaConsulta.h). Without one
// nothing is shown and nothing is chosen.
#include "platform/corwprint/InstanciaGlobal.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;

namespace corwprint {

class ProveedorFilas;
struct ResultadoConsulta;

// How a look-up and a list of texts reach the user.
struct PresentadorConsulta {
  // Shows the rows read (`textoInicial` already typed in the search box) and
  // gives the positions in `filas.filas` of the rows the user chose; none
  // when cancelled.
  std::function<QList<int>(const ResultadoConsulta& filas, const QString& titulo, const QString& textoInicial,
                           bool seleccionMultiple, QObject* propietario)>
      elegirFilas;
  // Shows the texts; the chosen one, empty when none.
  std::function<QString(const QString& titulo, const QStringList& textos, QObject* propietario)> elegirDeLista;
};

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
                       int numero = 0, const QString& textoInicial = {}, QObject* propietario = nullptr);

  // A modal list of texts; the chosen text, empty when none.
  QString ElegirDeLista(const QString& titulo, const QStringList& textos, QObject* propietario = nullptr);

  static void setProveedorFilas(std::shared_ptr<ProveedorFilas> proveedor);
  static std::shared_ptr<ProveedorFilas> proveedorFilas();
  // Set once by the window layer; an empty one shows nothing.
  static void setPresentador(PresentadorConsulta presentador);
};

}  // namespace corwprint
