#pragma once
// Printing of report files: the caller sets destination and printer, hands
// the formulas and calls ImprimirReporte. No report engine is built yet: a
// call keeps what it was given (every call of the run, in order, for the
// tests to read) and tells the user that printing is not available; nothing
// is printed.
#include "InstanciaGlobal.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corwprint {

class ImpresorReportes : public InstanciaGlobal<ImpresorReportes> {
 public:
  // Destination codes.
  static constexpr int DestinoPantalla = 0;
  static constexpr int DestinoImpresora = 1;
  static constexpr int DestinoArchivo = 2;
  static constexpr int DestinoCorreo = 3;

  QString CarpetaAplicacion;
  int DestinoReporte = DestinoPantalla;
  bool OpcionReporte = false;
  int AjusteReporte = 0;
  QString NombreImpresora;
  QString ControladorImpresora;
  QString PuertoImpresora;

  struct Pedido {
    QString reporte;
    QStringList orden;             // the formula or sort list of the call
    QString seleccion;             // record-selection formula
    QString conexion;              // ODBC text
    QList<vb::Variant> opcionales;  // the five optional formula assignments (Empty when left out)
    QStringList subreportes;       // the three subreport names
    QStringList formulas;          // as FormulasReporte left them
    int destino = DestinoPantalla;
    QString impresora, controlador, puerto;  // the printer set when the call was made
  };

  // A text as it goes between the apostrophes of a formula assignment or a
  // selection formula: an apostrophe inside is doubled, so that a value
  // never ends the text early.
  static QString TextoFormula(const QString& valor);

  // The formula assignments for the next reports ("Name = 'value'").
  void FormulasReporte(const QStringList& formulas, int desde = 0);
  // False: nothing was printed or shown.
  bool ImprimirReporte(const QString& reporte, const QStringList& orden, const QString& seleccion,
                       const QString& conexion, const QList<vb::Variant>& opcionales = {},
                       const QString& subreporte1 = {}, const QString& subreporte2 = {},
                       const QString& subreporte3 = {});
  const Pedido& UltimoPedido() const { return ultimo_; }
  // Every call since the object was made or the list was last emptied.
  const QList<Pedido>& Pedidos() const { return pedidos_; }
  void OlvidarPedidos() { pedidos_.clear(); }
  // What the last FormulasReporte handed.
  const QStringList& Formulas() const { return formulas_; }

 private:
  QStringList formulas_;
  Pedido ultimo_;
  QList<Pedido> pedidos_;
};

}  // namespace corwprint
