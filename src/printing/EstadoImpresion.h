#pragma once
// The printing's own globals: the services of other layers it calls without
// including them, set by the program's start (the station key, the report
// engine's connection text, the voucher print fill, the amount in words),
// and the order printer record of the last search.
#include <QString>
#include <functional>

struct EstadoImpresion {
  // Upper-case computer name, "|", upper-case user (50 at most); unset: empty.
  std::function<QString()> ClaveEstacion;
  // The "DSN=..." text of the open database; unset: empty. Its password is
  // never handed on (CadenaParaReportes).
  std::function<QString()> CadenaODBC;
  // Fills the print rows of a voucher that is no receipt (type, branch,
  // number, letter, complement); unset: nothing is filled.
  std::function<void(const QString& tc, const QString& sucursal, const QString& numero, const QString& letra,
                     const QString& complemento)>
      GeneraAuxiliarComprobantes;
  // An amount (as text) in Spanish words with the currency word; unset: empty.
  std::function<QString(const QString& importe, const QString& moneda)> ImporteEnLetras;
};

EstadoImpresion& estadoImpresion();

QString ClaveEstacion();
// The report engine's connection text without its password item.
QString CadenaParaReportes();
