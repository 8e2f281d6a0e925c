#pragma once
// The record-selection formula, report file, copy list and sort list of a
// voucher by its family (the type code), as the report printer reads them:
// {TABLE.FIELD} conditions over the voucher tables and the print rows.
// Values written into a formula between apostrophes have theirs doubled.
#include "printing/ReportesComprobante.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace imprimir {

using NombreReporteFn =
    std::function<QString(const QString& nombre, const QString& conmutador, CopiasReporte& reportes, const QString& id)>;

struct Seleccion {
  QString formula;     // in and out
  QString reporte;     // the report asked for; the report file after
  QStringList orden{QString()};
  CopiasReporte reportes;
  bool reglaPEC = false;  // the "PEC" destination rule applies
  bool porMovimientos = false;  // the voucher is chosen by its stock movements
};

struct DatosSeleccion {
  QString tc, idComprobante, idComplemento;
  bool soloPorTipo = false;
  bool esStock = false;
  QString usuarioImpresion;  // computer "|" user, as the system reports them
  QString claveEstacion;     // upper case, 50 at most
};

void SeleccionPorFamilia(const DatosSeleccion& d, Seleccion& s, const NombreReporteFn& nombreReporte);

// A value as it goes between apostrophes in a report formula.
QString ValorFormula(const QString& valor);

}  // namespace imprimir
