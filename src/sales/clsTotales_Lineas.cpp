// One line of a voucher recomputed as the user changes it: its exemption
// mark, its price as shown by the letter, its discount and its totals. The
// lines are typed: an empty or non-numeric cell is 0, never an error.
#include "clsTotales.h"
#include "clsTotales_Acumulados.h"

#include "config/EstadoConfig.h"
#include "data/Accesos.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace {

using totales::C;
using totales::red;
using vb::Currency;

bool letraConIva(const QString& letra) {
  const QString l = vb::Trim(letra);
  return vb::EqualsNoCase(l, u"B") || vb::EqualsNoCase(l, u"C");
}

}  // namespace

void clsTotales::TotalizaLineaTareas(lineas::LineasTareas& MSFlexGrid1, int Linea, const QString& Letra,
                                     const QString& IDTAREA, bool TotalFinal, bool EsExentoDeIvaServicios) {
  using namespace lineas::coltar;
  const int i = Linea - 1;
  if (!MSFlexGrid1.existe(i)) return;
  const lineas::LineaTarea& t = MSFlexGrid1[i];
  const double tasa = t.tasaIva() != 0 ? t.tasaIva() : ajustes_.gAlicIVA;
  if (!TotalFinal) {
    const Currency precio = t.importeSinIva();
    ado::Recordset rs = valorsql::consulta(accesos::cn(), QStringLiteral("SELECT EXENTO FROM V_TA_TAREAS WHERE IDTAREA = ?"),
                                           {vb::Variant(accesos::util().FormatoCodigo(vb::Trim(IDTAREA), 4))});
    if (!valorsql::hayFila(rs)) {
      // One message for the line, not one per value read of the missing row.
      ui::MsgBox(QStringLiteral("La tarea ") + vb::Trim(IDTAREA) + QStringLiteral(" no existe."), ui::vbExclamation,
                 QStringLiteral("Aviso al Usuario"));
      return;
    }
    const vb::Variant exento = rs(0).Value();
    MSFlexGrid1.poner(i, kImporteSinIva, vb::Variant(precio));
    MSFlexGrid1.poner(i, kEsExento, vb::Variant(!exento.isNull() && exento.toDouble() != 0 ? 1.0 : 0.0));
    const bool gravada = !exento.isNull() && exento.toDouble() == 0;
    const Currency mostrado = vb::EqualsNoCase(vb::Trim(Letra), u"B") && gravada && !EsExentoDeIvaServicios
                                  ? ImporteConIva(precio, tasa)
                                  : precio;
    MSFlexGrid1.ponerImporte(i, kImporte, mostrado, -1);
  }
  MSFlexGrid1.ponerImporte(i, kTotal, C(t.importe().toDouble() * t.minutos() / 60.0), -1);
}

void clsTotales::TotalizaLineaArticulos(lineas::LineasArticulos& MSFlexGrid2, int Linea, QString& Letra,
                                        bool TotalFinal, bool EsExentoDeIvaArticulos, bool Redondear,
                                        const QString& TC, bool RobaIvaProforma) {
  using namespace lineas::colart;
  const int i = Linea - 1;
  if (!MSFlexGrid2.existe(i)) return;
  const lineas::LineaArticulo& a = MSFlexGrid2[i];
  const auto poner = [&](int c, const Currency& v) { MSFlexGrid2.poner(i, c, vb::Variant(v)); };
  const auto formatear = [&](int c, const Currency& v, int n) { MSFlexGrid2.ponerImporte(i, c, v, n); };
  const int decimales = Redondear ? -1 : -3;
  double tasa = a.tasaIva();
  if (tasa == 0) {
    const bool proforma = vb::EqualsNoCase(vb::Trim(TC), u"FP") || vb::EqualsNoCase(vb::Trim(TC), u"NCFP");
    tasa = proforma && !RobaIvaProforma ? 0 : ajustes_.gAlicIVA;
  }
  if (vb::EqualsNoCase(vb::Trim(Letra), u"C") || (!letraConIva(Letra) && ajustes_.PreciosFinales)) Letra = QStringLiteral("B");
  const bool conIva = letraConIva(Letra) && !preciosFinalesNeto();
  // Prices of lines in an equivalent unit keep three decimals.
  const int decimalesPrecio = a.cantidadEquiv() > 1 && !Redondear ? 3 : decimales;

  Currency precio, descuento;
  double cantidad = 0;
  bool exento = false;
  if (!TotalFinal) {
    precio = a.precioSinIva();
    descuento = ImportePorcentajeDto(precio, a.numeroDe(kPorcDto));
    cantidad = a.cantidad();
    exento = a.exento();
    if (!conIva || exento) poner(kImporte, precio);
    else if (EsExentoDeIvaArticulos) formatear(kImporte, precio, decimales);
    else if (a.banderaDe(kListaConIva)) {
      if (a.importeDe(kPrecioConIva) > Currency()) MSFlexGrid2.copiar(i, kPrecioConIva, kImporte);
      else formatear(kImporte, ImporteConIva(precio, tasa), decimales);
    } else poner(kImporte, ImporteConIva(precio, tasa));
    // Without rounding the price keeps the text it has.
    if (!estadoConfig().gMaderera && decimalesPrecio != -3) {
      formatear(kImporte, a.importe(), decimalesPrecio);
      if (!conIva) formatear(kPrecioSinIva, a.precioSinIva(), decimalesPrecio);
    }
  }

  const double descuentoLinea = descuento.toDouble() * cantidad;
  if (conIva && !EsExentoDeIvaArticulos) {
    const Currency dtoConIva = ImporteConIva(C(descuentoLinea), exento ? 0 : tasa);
    poner(kImporteDescuento, dtoConIva);
    poner(kTotal, descuento != Currency() ? C(a.importe().toDouble() * cantidad) - dtoConIva
                                          : C(a.importe().toDouble() * cantidad));
  } else {
    poner(kImporteDescuento, C(descuentoLinea));
    poner(kTotal, C(a.importe().toDouble() * cantidad - descuentoLinea));
    // At the line's rate as fixed above: a blank rate is the company's, not none.
    if (!a.banderaDe(kListaConIva) || descuento > Currency())
      poner(kPrecioConIva, ImporteConIva(precio - descuento, tasa));
  }
  const Currency impuestos = a.importeDe(kImpuestos);
  const Currency itc = a.importeDe(kItc);
  poner(kTotalFinal, red(a.importeDe(kTotal) + C(impuestos.toDouble() * cantidad) + C(itc.toDouble() * cantidad),
                         decimales) +
                         a.importeDe(kRedondeoLinea));
  if (ajustes_.PreciosFinales) formatear(kImporte, a.importe() + impuestos + itc, decimalesPrecio);
  poner(kTotImpInt, impuestos * a.importeDe(kCantidad));
  poner(kTotSinImpInt, a.totalFinal() - a.importeDe(kTotImpInt));
}

void clsTotales::TotalizaLineaOtrosConceptos(lineas::LineasOtrosConceptos& MSFlexGrid3, int Linea, bool TotalFinal,
                                             bool ExentoIva) {
  using namespace lineas::coloc;
  const int i = Linea - 1;
  if (TotalFinal || !MSFlexGrid3.existe(i)) return;
  const Currency importe = MSFlexGrid3[i].importeSinIva();
  MSFlexGrid3.ponerImporte(i, kImporteSinIva, importe, -1);
  const bool sinIva = ExentoIva || MSFlexGrid3[i].numeroDe(kIva) == -1;
  MSFlexGrid3.ponerImporte(i, kImporte, sinIva ? importe : ImporteConIva(importe, ajustes_.gAlicIVA), -1);
}
