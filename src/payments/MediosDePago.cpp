#include "MediosDePago.h"

#include "payments/CuentasBanco.h"

#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace pagos {

namespace {

bool vacio(const QString& s) { return vb::Trim(s).isEmpty(); }
bool esTipo(const CuentaTotales& c, std::initializer_list<const char16_t*> tipos) {
  for (const char16_t* t : tipos)
    if (vb::EqualsNoCase(vb::Trim(c.MedioDePago), t)) return true;
  return false;
}

// Shape A: the account code wins; the optional code otherwise.
std::optional<CuentaTotales> formaA(DatosPagos& d, const QString& opcional, const QString& codigo) {
  if (!codigo.isEmpty()) return d.cuentas().cuentaPorCodigo(codigo);
  if (!vacio(opcional)) return d.cuentas().cuentaPorCodigoOpcional(opcional);
  return std::nullopt;
}
// Shape B: the optional code wins; the account code otherwise.
std::optional<CuentaTotales> formaB(DatosPagos& d, const QString& opcional, const QString& codigo) {
  if (!opcional.isEmpty()) return d.cuentas().cuentaPorCodigoOpcional(opcional);
  if (!vacio(codigo)) return d.cuentas().cuentaPorCodigo(codigo);
  return std::nullopt;
}
// `tal` compares the stored kind with its blanks when the optional code
// found the account.
bool pruebaB(DatosPagos& d, const QString& opcional, QString& codigo, QString& descripcion,
             std::initializer_list<const char16_t*> tipos, bool bancaria = false, bool tal = false) {
  const std::optional<CuentaTotales> c = formaB(d, opcional, codigo);
  if (!c) return false;
  descripcion = c->Descripcion;
  codigo = c->Codigo;
  if (tal && !opcional.isEmpty()) {
    for (const char16_t* t : tipos)
      if (vb::EqualsNoCase(c->MedioDePagoGuardado, t)) return true;
    return false;
  }
  return esTipo(*c, tipos) && (!bancaria || vb::EqualsNoCase(vb::Trim(c->TipoVista), u"BC"));
}

}  // namespace

bool EsMedioDePagoEfectivoORetencion(DatosPagos& d, const QString& codigoOpcional, QString& descripcion,
                                     const QString& codigo) {
  descripcion.clear();
  std::optional<CuentaTotales> c;
  if (!codigo.isEmpty())
    c = d.cuentas().cuentaPorCodigo(codigo);
  else if (!vacio(codigoOpcional)) {
    c = d.cuentas().cuentaPorCodigoOpcional(codigoOpcional);
    if (!c) c = d.cuentas().cuentaPorCodigo(codigoOpcional);
  }
  if (!c) return false;
  descripcion = c->Descripcion;
  return esTipo(*c, {u"EF", u"RI", u"RG", u"RB", u"RO"});
}

bool EsMedioDePagoCheque(DatosPagos& d, const QString& codigoOpcional, QString& descripcion, const QString& codigo) {
  const std::optional<CuentaTotales> c = formaA(d, codigoOpcional, codigo);
  if (!c) return false;
  descripcion = c->Descripcion;
  return esTipo(*c, {u"CH"});
}

bool EsMedioDePagoTarjeta(DatosPagos& d, const QString& codigoOpcional, QString& descripcion, const QString& codigo) {
  const std::optional<CuentaTotales> c = formaA(d, codigoOpcional, codigo);
  if (!c) return false;
  descripcion = c->Descripcion;
  return esTipo(*c, {u"TJ"});
}

bool EsCuentaBancariaCheque(DatosPagos& d, const QString& codigoOpcional, QString& codigo, QString& descripcion) {
  return pruebaB(d, codigoOpcional, codigo, descripcion, {u"CH"}, true);
}

bool EsMedioDePagoDC(DatosPagos& d, const QString& codigoOpcional, QString& codigo, QString& descripcion) {
  return pruebaB(d, codigoOpcional, codigo, descripcion, {u"DC"}, false, true);
}

bool EsMedioDePagoDB(DatosPagos& d, const QString& codigoOpcional, QString& codigo, QString& descripcion) {
  return pruebaB(d, codigoOpcional, codigo, descripcion, {u"DB"}, false, true);
}

CuentasRetenciones ObtieneCuentasRetenciones(DatosPagos& d, bool cobranzas) {
  CuentasRetenciones r;
  const std::optional<FilaCuentasIva>& fila = d.cuentasIva();
  const AjustesPagos& a = d.ajustes();
  if (!fila) {
    r.Descuento = a.CuentaDesCuentosObtenidos;
    return r;
  }
  const auto o = [](const QString& propia, const QString& general) { return propia.isEmpty() ? general : propia; };
  r.RetIVA = o(cobranzas ? fila->CB_RETIVA : fila->PG_RETIVA, fila->CFI_RETPERC);
  r.RetGan = o(cobranzas ? fila->CB_RETGAN : fila->PG_RETGAN, fila->CFI_RETIGAN);
  r.RetIB = o(cobranzas ? fila->CB_RETIB : fila->PG_RETIB, fila->CFI_RETIBTOS);
  r.Descuento = o(cobranzas ? fila->CB_DESCUENTO : fila->PG_DESCUENTO,
                  cobranzas ? a.CuentaDesCuentosOtorgados : a.CuentaDesCuentosObtenidos);
  return r;
}

int DigitosBanco(DatosPagos& d, const QString& titulo, QString* aviso) {
  return bancos::DigitosBanco(d.cuentas(), titulo, aviso);
}

std::optional<ChequeEnCartera> ObtieneChequeEnCartera(DatosPagos& d, const QString& banco, const QString& cheque,
                                                      const vb::Currency& importe) {
  return d.cuentas().chequeEnCartera(banco, vb::Trim(cheque), importe);
}

QString ObtieneBancoDeCuenta(DatosPagos& d, const QString& cuenta, QString* aviso) {
  return bancos::ObtieneBancoDeCuenta(d.cuentas(), cuenta, aviso);
}

QString ObtieneCuentaBanco(DatosPagos& d, const QString& bancoOCuenta, bool diferido, bool esCuenta, QString* aviso) {
  return bancos::ObtieneCuentaBanco(d.cuentas(), bancoOCuenta, diferido, esCuenta, aviso);
}

bool ExisteChequeFirmado(DatosPagos& d, const QString& cuenta, const QString& cheque) {
  return d.cuentas().existeChequeFirmado(cuenta, cheque);
}

bool ValidaNroChequera(DatosPagos& d, const QString& banco, const QString& serie, double numero, bool mostrar,
                       QString* aviso) {
  return bancos::ValidaNroChequera(d.cuentas(), banco, serie, numero, mostrar, aviso);
}

}  // namespace pagos
