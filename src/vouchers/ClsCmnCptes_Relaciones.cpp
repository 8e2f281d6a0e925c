// The voucher engine's questions about a voucher type or a stored voucher:
// signs, vouchers made from a voucher and quantities still to deliver.
#include "ClsCmnCptes.h"
#include "AyudasMotor.h"
#include "DatosRelaciones.h"
#include "VentanaCargosReales.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <cmath>

using namespace comprobantes;

namespace {

// The VAT-book sign of the codes whose side never depends on the table.
std::int32_t signoFijoLibroIva(const QString& tc, bool debitoProveedor) {
  if (vb::EqualsNoCase(tc, u"ND")) return debitoProveedor ? -1 : 1;
  if (tipoEnLista(tc, {"FCC", "NDC", "LNDC", "FC", "TK", "TKFC", "FP", "FPC"})) return 1;
  return 0;
}

}  // namespace

std::int32_t ClsCmnCptes::ObtieneSignoComprobante(const QString& TC, bool LibroIVA) {
  if (LibroIVA && tipoEnLista(TC, {"NC", "ENC"})) return -1;
  DB_Dll& db = sesion().gDB();
  std::int32_t signo = 0;
  std::optional<TipoComprobante> tipo;
  vb::ErrorProtocol e = protocoloMotor(db, "ObtieneSignoComprobante");
  const QString codigo = codigoTipo(TC);
  // A read that failed is no answer, whatever the user chose in the dialog.
  if (!e.run([&] { tipo = DatosRelaciones(db).Tipo(codigo); }) || e.lastError().Number != 0) return 0;
  if (!tipo) {
    ui::MsgBox(QStringLiteral("El Tipo de Comprobante informado no existe en la tabla de comprobantes"),
               ui::vbCritical, QStringLiteral("Aviso al operador!!!"));
    return 0;
  }
  if (LibroIVA) {
    signo = signoFijoLibroIva(TC, DebitoProveedor);
    if (signo == 0 && tipo->signo.isNull()) {
      if (tipoEnLista(TC, {"NCC", "LNCC", "NCP", "NCCP"}))
        signo = -1;
      else if (vb::EqualsNoCase(tipo->sistema, u"Ventas") && vb::EqualsNoCase(tipo->debeHaber, u"H"))
        signo = -1;
      else if (vb::EqualsNoCase(tipo->sistema, u"Compras") && vb::EqualsNoCase(tipo->debeHaber, u"D"))
        signo = -1;
      else
        signo = 1;
    } else if (signo == 0 && !tipo->signo.isEmpty()) {
      // A whole number, ties to the even neighbour.
      signo = std::int32_t(std::nearbyint(tipo->signo.toDouble()));
    }
  } else if (vb::EqualsNoCase(tipo->es, u"E")) {
    signo = 1;
  } else if (vb::EqualsNoCase(tipo->es, u"S")) {
    signo = -1;
  } else if (tipoEnLista(TC, {"IR", "AJP", "FCC", "NDC", "LNDC", "FPC", "NC", "RMC"})) {
    signo = 1;
  } else if (tipoEnLista(TC, {"VS", "AJN", "FC", "ND", "FP", "NCC", "LNCC", "RM", "TR"})) {
    signo = -1;
  }
  return signo == 0 ? 1 : signo;
}

vb::Currency ClsCmnCptes::ImporteCargosReales(const QString& Cuenta) {
  DB_Dll& db = sesion().gDB();
  vb::Currency saldo;
  vb::ErrorProtocol e = protocoloMotor(db, "ImporteCargosReales");
  e.run([&] { saldo = DatosRelaciones(db).SaldoCargos(vb::Trim(Cuenta)); });
  return saldo;
}

void ClsCmnCptes::ControlDeCargosReales(VentanaCargosReales& FrmCtrlCargosReales, const QString& Cliente,
                                        const QString& Matricula) {
  FrmCtrlCargosReales.setCliente(Cliente);
  FrmCtrlCargosReales.setMatricula(Matricula);
  FrmCtrlCargosReales.MostrarModal();
}

bool ClsCmnCptes::EstaRelacionadoAOtroComprobante(const QString& TC, const QString& SucNroLetra,
                                                  const QString& Complemento, bool TenerEnCuentaAnulados) {
  // The complement column is a number: an empty text stands for 0, other
  // text names no voucher.
  long long complemento = 0;
  if (!vb::Trim(Complemento).isEmpty()) {
    bool ok = false;
    complemento = vb::Trim(Complemento).toLongLong(&ok);
    if (!ok) return false;
  }
  return DatosRelaciones(sesion().gDB())
      .TieneDerivados(codigoTipo(TC), vb::Trim(SucNroLetra), complemento, TenerEnCuentaAnulados);
}

vb::Currency ClsCmnCptes::ObtieneImporteCptesAsociados(const QString& TC, const QString& SucNroLetra) {
  return DatosRelaciones(sesion().gDB()).ImporteDerivados(codigoTipo(TC), vb::Trim(SucNroLetra));
}

double ClsCmnCptes::CantRepartoPend(const QString& TC, const QString& SucNroLetra, const QString& IdArticulo,
                                    double& Aplicado) {
  const DatosRelaciones datos(sesion().gDB());
  // Trailing blanks of the type do not count, as the stored codes have none.
  const QString tc = vb::RTrim(TC);
  const QString id = vb::Trim(SucNroLetra);
  const QString articulo = corwprint::Utilidades::instancia().FormatoCodigo(vb::Trim(IdArticulo), 25);
  const double total = datos.CantidadEnComprobante(tc, id, articulo);
  const double aplicado = datos.CantidadMovida(tc, id, articulo);
  Aplicado = aplicado;
  return std::max(total, aplicado) - aplicado;
}

bool ClsCmnCptes::TieneSPNL(const QString& Tcp, const QString& IdCptep) { return TieneSPNL(sesion().gDB(), Tcp, IdCptep); }

bool ClsCmnCptes::TieneSPNL(DB_Dll& db, const QString& Tcp, const QString& IdCptep) {
  return DatosRelaciones(db).TieneMovimientosDesde(QStringLiteral("SPNL"), Tcp, IdCptep);
}
