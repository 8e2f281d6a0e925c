#include "DatosPagos.h"

#include "config/Cfg.h"
#include "data/ValorSql.h"
#include "lookup/Cotizaciones.h"
#include "voucher_numbering/Numeracion.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QStringList>

namespace pagos {

namespace {

QString campo(const ado::Recordset& rs, const char* nombre) {
  return vb::Trim(valorsql::sinNulo(rs(QString::fromLatin1(nombre)).Value()));
}


}  // namespace

const AjustesPagos& DatosPagos::ajustes() {
  if (ajustes_) return *ajustes_;
  const QStringList claves = {QStringLiteral("CuentaDesCuentosOtorgados"), QStringLiteral("CuentaDesCuentosObtenidos"),
                        QStringLiteral("NoIncluirPercepcionEnCoefTJT")};
  const CfgLeidas leidas(claves);
  AjustesPagos a;
  a.CuentaDesCuentosOtorgados = Cfg(QStringLiteral("CuentaDesCuentosOtorgados"));
  a.CuentaDesCuentosObtenidos = Cfg(QStringLiteral("CuentaDesCuentosObtenidos"));
  a.NoIncluirPercepcionEnCoefTJT = vb::EqualsNoCase(vb::Trim(Cfg(QStringLiteral("NoIncluirPercepcionEnCoefTJT"))), u"SI");
  // The chart's levels as the totals window's gateway read them.
  const DigitosPlanCuentas& n = cuentas_.digitosPlan();
  a.DigitosPlan = n.digitos;
  a.DigitosPlanAcum = n.acumulados;
  ajustes_ = a;
  return *ajustes_;
}

const std::optional<FilaCuentasIva>& DatosPagos::cuentasIva() {
  if (cuentasIva_) return *cuentasIva_;
  ado::Recordset rs = valorsql::consulta(
      cn_,
      QStringLiteral("SELECT CB_RETIVA, CB_RETIB, CB_RETGAN, CB_DESCUENTO, PG_RETIVA, PG_RETIB, PG_RETGAN, "
                     "PG_DESCUENTO, CFI_RETPERC, CFI_RETIBTOS, CFI_RETIGAN FROM TA_CUENTASIVA ORDER BY ID"),
      {});
  std::optional<FilaCuentasIva> fila;
  if (valorsql::hayFila(rs))
    fila = FilaCuentasIva{campo(rs, "CB_RETIVA"),   campo(rs, "CB_RETIB"),     campo(rs, "CB_RETGAN"),
                          campo(rs, "CB_DESCUENTO"), campo(rs, "PG_RETIVA"),    campo(rs, "PG_RETIB"),
                          campo(rs, "PG_RETGAN"),    campo(rs, "PG_DESCUENTO"), campo(rs, "CFI_RETPERC"),
                          campo(rs, "CFI_RETIBTOS"), campo(rs, "CFI_RETIGAN")};
  cuentasIva_.emplace(fila);
  return *cuentasIva_;
}

const QList<MonedaPago>& DatosPagos::monedas() {
  if (monedas_) return *monedas_;
  QList<MonedaPago> lista;
  ado::Recordset rs =
      valorsql::consulta(cn_, QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_MONEDAS ORDER BY CODIGO"), {});
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString codigo = valorsql::sinNulo(rs(QStringLiteral("CODIGO")).Value());
    lista << MonedaPago{codigo, static_cast<int>(vb::Val(codigo)), campo(rs, "DESCRIPCION")};
  }
  monedas_ = lista;
  return *monedas_;
}

const QList<Provincia>& DatosPagos::provincias() {
  if (provincias_) return *provincias_;
  QList<Provincia> lista;
  ado::Recordset rs =
      valorsql::consulta(cn_, QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_ESTADOS ORDER BY DESCRIPCION"), {});
  for (; !rs.Eof(); rs.MoveNext()) lista << Provincia{campo(rs, "CODIGO"), campo(rs, "DESCRIPCION")};
  provincias_ = lista;
  return *provincias_;
}

std::optional<vb::Currency> DatosPagos::cotizacion(const QString& moneda, const QString& fecha) {
  const QString clave = vb::Trim(moneda) + u'\x1f' + fecha;
  if (const auto it = cotizaciones_.constFind(clave); it != cotizaciones_.cend()) return *it;
  QString codigo = vb::Trim(moneda), dia = fecha;
  const std::optional<vb::Currency> c = lookup::BuscaCotizacion(codigo, dia);
  cotizaciones_.insert(clave, c);
  return c;
}

void DatosPagos::leerComunes(const QString& fecha) {
  ajustes();
  monedas();
  for (const CuentaTotales& c : cuentas_.mediosDePago())
    if (vb::Val(c.Moneda) > 1) cotizacion(c.Moneda, fecha);
}

}  // namespace pagos
