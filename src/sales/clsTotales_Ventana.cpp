// The totals window's part of a totalling: the amounts handed to it, the
// modal show, and what an accept hands back.
#include "clsTotales.h"
#include "clsTotales_Acumulados.h"

#include "common/Formato.h"
#include "data/Accesos.h"
#include "data/Sesion.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace {

using accesos::cn;
using vb::Currency;

using totales::red;
using totales::textoTasa;
Currency redTexto(const QString& texto) { return red(accesos::util().ValorMoneda(texto), -1); }
double dtoRedondeado(double dto, int decimales) {
  return accesos::util().ValorDoble(common::FmtMoneda(vb::Variant(dto), decimales));
}

}  // namespace

void clsTotales::leerLibroIvaCompras(Opciones& o, Acumulados& a) {
  // An existing purchase whose lines give nothing: its figures come from
  // the purchase VAT book.
  ado::Recordset rs = valorsql::consulta(
      cn(),
      QStringLiteral("SELECT * FROM libroivacompras WHERE cuenta = ? AND tc = ? AND sucursal = ? AND numero = ? "
                     "AND letra = ?"),
      {vb::Variant(mProveedor), vb::Variant(mTc), vb::Variant(mSucursal), vb::Variant(mNumero), vb::Variant(mLetra)});
  if (!valorsql::hayFila(rs)) return;
  const auto c = [&](const char* n) { return accesos::util().ValorMoneda(valorsql::sinNulo(rs(QString::fromLatin1(n)).Value())); };
  const auto t = [&](const char* n) { return valorsql::sinNulo(rs(QString::fromLatin1(n)).Value()); };
  o.Totalmanual = c("LIVA_TOTAL") != Currency();
  a.netoGravado = c("liva_impnetograv");
  a.netoNoGravado = c("LIVA_ImpNetoNGrav");
  mAlicIVA = t("Liva_AlicIva");
  a.alic1 = float(vb::Val(mAlicIVA));
  mAlicIVA2 = t("Liva_AlicIva2");
  mAlicIVA3 = t("Liva_AlicIva3");
  mAlicIVARec = t("Liva_AlicIvaRec");
  a.iva1 = c("Liva_ImpIva");
  a.iva2 = c("Liva_ImpIva2");
  a.iva3 = c("Liva_ImpIva3");
  a.ivaRec = c("Liva_ImpIvaRec");
  a.impInterno = c("Liva_Exento");
  a.percIB = c("Liva_Ret_IBtos");
  a.percIVA = c("Liva_Ret_Perc");
}

void clsTotales::entregarAVentana(Opciones& o, Acumulados& a) {
  const int decimales = vb::EqualsNoCase(vb::Trim(o.Letra), u"B") ? 4 : -1;
  const bool libroCompras = mTotal == Currency() && mEsProveedores && mEsModificacion;
  if (libroCompras) leerLibroIvaCompras(o, a);
  if (o.Totalmanual && ia_TotFinal > 0 && mEsProveedores) {
    a.netoGravado = Currency::fromDouble(ia_TotNetoGravado);
    mAlicIVA = QStringLiteral("21");
    mAlicIVA2 = vb::Variant(10.5).toString();
    a.iva1 = Currency::fromDouble(ia_TotIVA21);
    a.iva2 = Currency::fromDouble(ia_TotIVA105);
  }

  if (!FrmMvVTotales && crearVentana) FrmMvVTotales = crearVentana();
  if (!FrmMvVTotales) {
    // No window to hand the totals to: nothing was accepted.
    Aceptar = false;
    return;
  }
  VentanaTotales& w = *FrmMvVTotales;
  VariablesTotales& v = w.v;
  v.apTC = apTC;
  v.apCpte = apCpte;
  v.pCondicionIVA = o.CondIVACliente;
  v.pIdPercepIVA = o.IdPercIVA;
  v.pIdPercepIB = o.IDPercIB;
  v.pesModificacion = mEsModificacion;
  v.pTotalManual = o.Totalmanual;
  v.pParcial = red(a.parcial, decimales);
  v.pImpuestoInterno = red(a.impInterno, decimales);
  v.pimpuestoITC = red(a.itc, decimales);
  v.pNetoGravado = red(a.netoGravado, decimales);
  v.pNetoGravado1 = red(a.neto1, decimales);
  v.pNetoGravado2 = red(a.neto2, decimales);
  v.pNetoGravado3 = red(a.neto3, decimales);
  v.pNetoNoGravado = red(a.netoNoGravado, decimales);
  if (libroCompras) {
    v.pAlicIVA = mAlicIVA;
    v.pAlicIVA2 = mAlicIVA2;
    v.pAlicIVA3 = mAlicIVA3;
  } else {
    v.pAlicIVA = textoTasa(a.alic1);
    v.pAlicIVA2 = textoTasa(a.alic2);
    v.pAlicIVA3 = textoTasa(a.alic3);
  }
  v.pImporteIVA = red(a.iva1, decimales);
  v.pImporteIVARec = red(a.ivaRec, decimales);
  v.pImporteIVA2 = red(a.iva2, decimales);
  v.pImporteIVA3 = red(a.iva3, decimales);
  v.pImporteFCAnticipo = red(mImporteFCAnticipo, -1);
  v.pDescuento = dtoRedondeado(mDescuento, decimales);
  v.pDescuento1 = dtoRedondeado(mDescuento1, decimales);
  v.pDescuento2 = dtoRedondeado(mDescuento2, decimales);
  v.pDescuento3 = dtoRedondeado(mDescuento3, decimales);
  v.pServiciosSinIVA = red(a.serviciosSinIVA, -1);
  v.pRepuestosSinIVA = red(a.repuestosSinIVA, -1);
  v.pOtrosSinIVA = red(a.otrosSinIVA, -1);
  v.pNoHabilitarMediosDePago = mNoMostrarMediosDePago;
  v.pEsProveedores = mEsProveedores;
  v.pEsFacturaContado = mEsFacturaContado;
  v.pTieneTasaIVADiferencial = a.tasaDiferencial;
  v.pImporteIvaServicios = a.ivaServicios;
  v.pNetoGravadoServicios = a.netoGravadoServicios;
  v.pNetoNOGravadoServicios = a.netoNoGravadoServicios;
  v.pImporteIvaInsumos = a.ivaInsumos;
  v.pNetoGravadoInsumos = a.netoGravadoInsumos;
  v.pNetoNOGravadoInsumos = mNetoNOGravadoInsumos = a.netoNoGravadoInsumos;
  v.pImporteIvaOtrosC = a.ivaOtros;
  v.pNetoGravadoOtrosC = a.netoGravadoOtros;
  v.pNetoNOGravadoOtrosC = a.netoNoGravadoOtros;
  if (mEsProveedores) {
    a.percIB = mPercepcionIBrutos;
    a.percIVA = mPercepcionIVA;
    v.pPercepcionOTRAS = mPercepcionOTRAS;
  }
  v.pTotalCobrarComanda = mTotalCobrarComanda > Currency() ? mTotalCobrarComanda : Currency();
  v.pCotizacion = mCotizacion;
  v.pPercepcionIVA = a.percIVA;
  v.pPercepcionIBrutos = a.percIB;
  if (mEsProveedores && !vb::EqualsNoCase(o.Proveedor, u"NOENVIADO") && !vb::Trim(o.CondicionCpra).isEmpty() &&
      usaMultiplesDescuentosCompras())
    leerCondicionCompra(o);
  v.PorcMDescuento = MPorcMDescuento;

  if (o.MuestraFormTotales) {
    const QString usuario = sesion().gUsuarioLogeado;
    if (!usuario.isEmpty() && !mEsProveedores) {
      ado::Recordset rs = valorsql::consulta(
          cn(), QStringLiteral("SELECT V_Descuentos FROM TA_Usuarios WHERE Nombre = ?"), {vb::Variant(vb::Trim(usuario))});
      if (valorsql::hayFila(rs) && !rs(0).Value().isNull()) w.habilitarDescuentos(rs(0).Value().toDouble() != 0);
    }
    if (mEsProveedores) {
      v.pAlicIVA = vb::Variant(double(a.alic1)).toString();
      w.setTextoAlicIva(v.pAlicIVA);
    }
    if (mOcultarTotales) {
      w.setTabTotalesVisible(false);
      w.CalcularTotales(true, true);
      w.InicializaGrids();
      w.MediosPagoDefault();
      w.setTabTotalesVisible(false);
    }
    v.pTotalCobrarComanda = mTotalCobrarComanda;
    v.pTotal = mTotalCobrarComanda;
    v.YaPaso = true;
    v.TcCtrol = o.TcCtrol;
    v.pTipoCpte = o.TcCtrol;
    v.pModoPedido = mModoPedido;
    v.PEnControladorFiscal = PEnControladorFiscal;
    if (o.TotalizaTarjeta) {
      Aceptar = true;
    } else {
      v.pAcepto = false;
      w.MostrarModal();
      Aceptar = v.pAcepto;
    }
  } else {
    w.ObtieneTotales(false);
    Aceptar = true;
  }

  if (Aceptar) leerVentana(w, decimales);

  if (o.MuestraFormTotales) {
    w.Ocultar();
    // A window holding payments stays for the caller to read them.
    if (!mTienePagos) FrmMvVTotales.reset();
  } else {
    FrmMvVTotales.reset();
  }
}

void clsTotales::leerVentana(VentanaTotales& w, int decimales) {
  const VariablesTotales& v = w.v;
  mDescuento = v.pDescuento;
  mDescuento1 = v.pDescuento1;
  mDescuento2 = v.pDescuento2;
  mDescuento3 = v.pDescuento3;
  mNoTrasladarDtoACosto = w.noPasarACosto() != 0;
  scCuotas = v.scCuotas;
  esSolicitudCredito = v.esSolicitudCredito;
  scImporte = v.scImporte;
  mImporteFCAnticipo = red(v.pImporteFCAnticipo, decimales);
  mImporteDescuento = red(v.pImporteDescuento, decimales);
  mImporteDescuento1 = red(v.pImporteDescuento1, decimales);
  mImporteDescuento2 = red(v.pImporteDescuento2, decimales);
  mImporteDescuento3 = red(v.pImporteDescuento3, decimales);
  mSubtotal = red(v.pSubtotal, decimales);
  mAlicIVA = v.pAlicIVA;
  mAlicIVARec = v.pAlicIVARec;
  mAlicIVA2 = v.pAlicIVA2;
  mAlicIVA3 = v.pAlicIVA3;
  mImporteIVA = red(v.pImporteIVA, decimales);
  mImporteIVARec = red(v.pImporteIVARec, decimales);
  mImporteIVA2 = red(v.pImporteIVA2, decimales);
  mImporteIVA3 = red(v.pImporteIVA3, decimales);
  mImporteNetoDelIVA = red(v.pNetoGravado, decimales);
  mImporteNetoDelIVA1 = red(v.pNetoGravado1, decimales);
  mImporteNetoDelIVA2 = red(v.pNetoGravado2, decimales);
  mImporteNetoDelIVA3 = red(v.pNetoGravado3, decimales);
  mNetoGravado1CDto = red(v.pNetoGravado1CDto, decimales);
  mNetoGravado2CDto = red(v.pNetoGravado2CDto, decimales);
  mNetoGravado3CDto = red(v.pNetoGravado3CDto, decimales);
  mCtaPercepcionesOTRAS = v.pCtaPercepcionesOtras;
  mPercepcionIVA = red(v.pPercepcionIVA, decimales);
  mPercepcionOTRAS = red(v.pPercepcionOTRAS, decimales);
  mPercepcionIBrutos = red(red(v.pPercepcionIBrutos, -1), decimales);
  mPercepcionGanancias = red(red(v.pPercepcionGan, -1), decimales);
  mImpuestoInterno = red(v.pImpuestoInterno, decimales);
  mImpuestoITC = red(v.pimpuestoITC, decimales);
  mNetoGravado = red(v.pNetoGravado, decimales);
  mNetoNoGravado = red(v.pNetoNoGravado, decimales);
  mTotal = red(v.pTotal, -1);
  mServiciosSinIVA = red(v.pServiciosSinIVA, -1);
  mRepuestosSinIVA = red(v.pRepuestosSinIVA, -1);
  mOtrosSinIVA = red(v.pOtrosSinIVA, -1);
  mTotalDebitos = redTexto(w.texto(QStringLiteral("TxtTot_Debitos")));
  mTotalCobrado = redTexto(w.texto(QStringLiteral("TxtTot_Cobrado")));
  mTotalCreditos = redTexto(w.texto(QStringLiteral("TxtTot_Creditos")));
  if (w.texto(QStringLiteral("TxtTot_Descuentos")).isEmpty())
    w.setTexto(QStringLiteral("TxtTot_Descuentos"), QStringLiteral("0"));
  mTotalDescuentos = redTexto(w.texto(QStringLiteral("TxtTot_Descuentos")));
  mTotalRetGan = red(v.mTotalRetGan, -1);
  mTotalRetIB = red(v.mTotalRetIB, -1);
  mTotalRetIVA = red(v.mTotalRetIVA, -1);
  mTotalRetOTRAS = red(v.mTotalRetOTRAS, -1);
  mTotalAnticipo = redTexto(w.texto(QStringLiteral("TxtAnticipo")));
  mTienePagos = v.pCargoMediosDePago;
  mImprimirRecibo = v.pImprimirRecibo;
  MPorcMDescuento = v.PorcMDescuento;
  MImpMDescuento = v.ImpMDescuento;
  MpNombreEfectivo = v.MpNombreEfectivo;
  MpNombreTarjeta = v.MpNombreTarjeta;
  PIvaComputable = v.IvaComputable;
}

void clsTotales::leerCondicionCompra(const Opciones& o) {
  ado::Recordset rs = valorsql::consulta(
      cn(), QStringLiteral("SELECT * FROM C_PROVEEDORES_CCOMPRA WHERE IDPROVEEDOR = ? AND IDCOND_CPRA_VTA = ?"),
      QList<vb::Variant>{vb::Variant(o.Proveedor), vb::Variant(accesos::util().FormatoCodigo(o.CondicionCpra, 4))});
  if (!valorsql::hayFila(rs)) return;
  for (int i = 0; i < 5; ++i)
    MPorcMDescuento[std::size_t(i)] =
        accesos::util().ValorMoneda(valorsql::sinNulo(rs(QStringLiteral("PorDto%1").arg(i + 1)).Value())).toDouble();
}
