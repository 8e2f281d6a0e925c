#pragma once
// Printing one voucher through the report printer: the accounting entries
// of an accounting type; otherwise the company formulas, the printer set-up
// of its type and letter, the selection formula and report file of its
// family, and one report per copy ("ORIGINAL", "DUPLICADO", "TRIPLICADO");
// order vouchers whose destination is an order printer go to the ticket.
#include "printing/DatosImpresion.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>

class DB_Dll;

namespace imprimir {

// The set-up of a type and letter for this station (or the common row):
// without a row the printer is "" and the copies 0, the lines and
// destination keep the caller's values. A blank `usuario` becomes the
// print user (computer "|" user).
void ObtieneImpresoraComprobante(DatosImpresion& d, const QString& tc, const QString& letra, QString& impresora,
                                 std::int16_t& copias, std::int16_t& lineas, QString& destino, QString& usuario);

// How an invoice was paid (the receipt applied to it), by kind; a kind's
// description is the generic word once two of its accounts differ.
PagosComprobante ObtienePagosComprobante(DatosImpresion& d, const QString& tc, const QString& idComprobante);

// Shows each accounting entry of the voucher on that date.
void ImprimeAsientosComprobante(DB_Dll& db, DatosImpresion& d, const QString& tc, const QString& idComprobante,
                                const QString& fecha, bool centroCosto);

struct OpcionesImpresion {
  QString Reporte;
  QStringList Orden{QString()};
  QString Seleccion;                              // in and out
  QStringList FormulasAdicionales{QString()};
  int CodigoDestino = 0;                          // in and out; -1 takes the set-up's
  bool SoloPorTipo = false;
  QString Fecha;
  QString OpcionImpresion;
  bool EsContable = false;                        // in and out
  bool UnaCopia = false;
};

void ImprimirComprobante(DB_Dll& db, const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                         OpcionesImpresion& o);

// The values the voucher forms' definitions refer to, as this print hands
// them to the report printer: "Usuario", the owner of the print rows, and
// "ClaveEstacion", the station key of their picture rows; the print fill's
// own, so that a form reads the rows the fill wrote.
QHash<QString, QString> ValoresDeLosFormularios();

// The company's address: street and number, "(" postal code ")", town,
// " - " province, " Tel:" telephone; a blank part is left out with its
// marks.
QString DireccionEmpresa(const QString& calle, const QString& numero, const QString& codigoPostal,
                         const QString& localidad, const QString& provincia, const QString& telefono);

// The company formulas and the payment footer (Prm values escaped), as the
// report receives them; exposed for the tests of their wording.
QString PieDePagina(const PagosComprobante& p, const QString& leyenda);

}  // namespace imprimir
