#include "vouchers/impresion/GeneraAuxiliarComprobantes.h"

#include "vouchers/impresion/ArmadoImpresion.h"
#include "vouchers/impresion/DatosImpresion.h"
#include "vouchers/impresion/TextosImpresion.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "replication/UnidadDeTrabajo.h"
#include "sales/ResumenIva.h"
#include "voucher_lines/Lineas.h"

#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/qr/CodigoQR.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace impresion {

namespace {

using V = vb::Variant;

const corwprint::Utilidades& util() { return corwprint::Utilidades::instancia(); }

QString txt(const V& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }
bool es(const QString& a, QStringView b) { return vb::EqualsNoCase(vb::Trim(a), b); }
bool esUno(const QString& a, std::initializer_list<QStringView> lista) {
  for (QStringView b : lista)
    if (es(a, b)) return true;
  return false;
}
vb::Currency monto(const V& v) { return util().ValorMonedaDeTexto(v); }
// An amount ready for a print column.
QString fmt(const vb::Currency& c) { return common::FmtMoneda(V(c), V(-1), false, 0); }
QString fmt(const V& v) { return fmt(monto(v)); }
// A number as the statements wrote it: "." before the decimals, none when whole.
QString numeroPlano(const V& v) { return monto(v).toString(); }

// The settings a fill reads once.
struct Ajustes {
  bool entregadoMostrador = false;
  bool ocultarHorasOT = false;
  bool retail = false;
  bool robaIvaProforma = false;
  bool ignoraCerosOC = false;
  bool maderera = false;
  QString separadorHora;
  QString cuit;
  QDate inicioArca;
  QString rutaImagenes;
  // The totals window's settings, for the VAT summary.
  AjustesTotales totales;
  int condIvaEmpresa = 0;
};

bool si(const QString& clave) { return es(Cfg(clave), u"SI"); }

Ajustes leerAjustes(DB_Dll& db) {
  Ajustes a;
  a.totales = DatosTotales(db.gCnn(), QString()).ajustes();
  a.condIvaEmpresa = estadoConfig().gCondIvaEmpresa;
  a.entregadoMostrador = si(QStringLiteral("entregado_mostrador"));
  a.ocultarHorasOT = si(QStringLiteral("NoMostrarImportesEnOT"));
  a.retail = si(QStringLiteral("RETAIL"));
  a.robaIvaProforma = si(QStringLiteral("RobaIvaProforma"));
  a.ignoraCerosOC = si(QStringLiteral("IgnoraImportesCeroEnOC"));
  a.maderera = estadoConfig().gMaderera;
  a.separadorHora = Cfg(QStringLiteral("SeparadorHora"));
  a.cuit = Cfg(QStringLiteral("CUIT"));
  for (QChar c : {u'-', u' ', u'/'}) a.cuit.remove(c);
  QString inicio = vb::Trim(Cfg(QStringLiteral("cfgFechaInicioeFacARCA")));
  if (inicio.isEmpty()) {
    inicio = QStringLiteral("01/12/2024");
    GrabaCfg(QStringLiteral("cfgFechaInicioeFacARCA"), V(inicio), {}, false, QStringLiteral("DATOS"), true, false);
  }
  // Day, month, year, whatever the regional settings.
  a.inicioArca = QDate::fromString(inicio, QStringLiteral("dd/MM/yyyy"));
  if (!a.inicioArca.isValid()) a.inicioArca = QDate::fromString(inicio, QStringLiteral("d/M/yyyy"));
  if (!a.inicioArca.isValid())
    vb::ErrorProtocol::log(QStringLiteral("GeneraFilaQR"),
                           QStringLiteral("cfgFechaInicioeFacARCA no es una fecha dd/mm/aaaa: ") + inicio);
  a.rutaImagenes = vb::Trim(Cfg(QStringLiteral("RutaImagenes")));
  return a;
}

QString modoLogo(DatosImpresion& datos, const ArgumentosImpresion& args) {
  const QString tc = vb::Trim(args.TC);
  QString clave;
  const auto porTipo = [&](const QString& t) {
    if (esUno(t, {u"FC", u"NC", u"ND", u"FCE"})) return QStringLiteral("PrintLogo_FC_NC_ND");
    if (esUno(t, {u"FP", u"NCFP", u"NDFP"})) return QStringLiteral("PrintLogo_Proforma");
    return QString();
  };
  if (es(tc, u"todo")) {
    if (!args.ListaIDs.isEmpty()) clave = porTipo(datos.TipoDeId(args.ListaIDs.first()));
  } else {
    clave = porTipo(tc);
    if (clave.isEmpty()) clave = QStringLiteral("PrintLogo_Otros");
  }
  if (clave.isEmpty() || !es(Cfg(clave), u"SI")) return QStringLiteral("NO");
  return si(QStringLiteral("FORMULARIOS_LOGO_IZQUIERDA")) ? QStringLiteral("IZ") : QStringLiteral("CE");
}

// What the sections of one voucher share.
struct Contexto {
  const Ajustes& ajustes;
  DatosImpresion& datos;
  const ArgumentosImpresion& args;
  const CabeceraComprobante& cab;
  QString tc;  // as the rows carry it
  QString sucursal, numero, letra;
  QString cae;
  bool facturaCredito = false;
  QString moneda;
  QString modoLogo;
  ComprobanteImpreso& salida;
};

FilaImpresion fila(const QString& tipo) {
  FilaImpresion f;
  f.tipo = tipo;
  return f;
}

void insertaSeccion(Contexto& c, const QString& titulo) {
  for (const QString& tipo : TiposBloqueSeccion(c.args.FilasTitulo)) {
    FilaImpresion f = fila(tipo);
    if (tipo == u"M") f.seccion = titulo;
    c.salida.filas << std::move(f);
  }
}

QString horas(const Contexto& c, const V& minutos) {
  // A task without a duration shows zero hours rather than no row.
  const double m = minutos.isNull() || minutos.isEmpty() ? 0.0 : util().ValorDoble(txt(minutos));
  if (vb::EqualsNoCase(c.tc, u"OT") && c.ajustes.ocultarHorasOT) return QString(6, u' ');
  return common::MinutosAHorasTexto(m, c.ajustes.separadorHora);
}

// ---- section 3: tasks ----------------------------------------------------------

// The VAT rate of a task, as its line's rate column carries one: a task
// stores its hour rate with and without VAT, not the rate; rates go by
// half a per cent, which the cents of the hour rates cannot blur. None when
// the task charges nothing.
QString tasaDeTarea(const Tarea& t) {
  const double conIva = monto(t.valorHora).toDouble(), sinIva = monto(t.valorHoraSinIva).toDouble();
  if (sinIva <= 0 || conIva <= 0) return {};
  const double tasa = std::round((conIva / sinIva - 1.0) * 200.0) / 2.0;
  return vb::Currency::fromDouble(std::max(0.0, tasa)).toString();
}

void generaFilasTareas(Contexto& c, const QList<Tarea>& tareas) {
  const QString titulo = esUno(c.tc, {u"PR", u"OT"}) ? QStringLiteral("Detalles de Tareas a Realizar")
                                                     : QStringLiteral("Detalles de Tareas Realizadas");
  if (tareas.isEmpty()) {
    if (c.args.IdTarea.isEmpty()) return;
    // One task asked for that the voucher does not hold: its work diary.
    const QList<Diario> diario =
        c.datos.Diarios(c.cab.tc, c.cab.idComprobante, c.cab.idComplemento, c.args.IdTarea);
    insertaSeccion(c, titulo);
    for (const Diario& d : diario) {
      FilaImpresion f = fila(QStringLiteral("TA"));
      f.col(1) = vb::Trim(d.idTarea);
      f.col(2) = util().NormalizarTexto(vb::Trim(d.observaciones)).isEmpty()
                     ? vb::Trim(d.descripcion)
                     : QStringLiteral("{\\rtf1\\ansi ") + vb::Trim(d.descripcion) + QStringLiteral("\r\n ") +
                           d.observaciones;
      f.col(3) = QStringLiteral(" ");
      f.col(4) = horas(c, d.minutos);
      f.col(5) = f.col(6) = f.col(7) = QStringLiteral("0");
      c.salida.filas << std::move(f);
    }
    return;
  }
  insertaSeccion(c, titulo);
  for (const Tarea& t : tareas) {
    FilaImpresion f = fila(QStringLiteral("TA"));
    f.col(1) = vb::Trim(t.idTarea);
    f.col(2) = vb::Trim(t.descripcion);
    f.col(3) = QStringLiteral(" ");
    f.col(4) = horas(c, t.horas);
    f.col(5) = fmt(t.valorHora);
    f.col(6) = fmt(t.total);
    f.col(7) = fmt(t.valorHoraSinIva);
    if (const QString tasa = tasaDeTarea(t); !tasa.isEmpty()) f.col(17) = tasa;
    c.salida.filas << std::move(f);
    const QString adicional = vb::Trim(t.adicional);
    if (adicional.contains(QStringLiteral("{\\rtf1\\ansi"), Qt::CaseInsensitive) ||
        adicional.contains(QStringLiteral("{\\rtf1\\fbidis"), Qt::CaseInsensitive)) {
      FilaImpresion r = fila(QStringLiteral("TA"));
      QString rtf = t.adicional;
      r.col(1) = vb::Trim(t.idTarea);
      r.col(2) = QuitaAcentosRTF(rtf);
      r.col(3) = QString();
      r.col(4) = r.col(5) = r.col(6) = r.col(7) = QStringLiteral("0");
      c.salida.filas << std::move(r);
    }
  }
}

// The serial numbers, discount, taxes, controller and units of an article
// line, as its row and a supply row of the related order print them.
void columnasDeLinea(FilaImpresion& f, const LineaInsumo& l) {
  f.col(9) = util().NormalizarTexto(QString(l.nroSerie).remove(u'|'));
  f.col(10) = txt(l.porcDto);
  f.col(11) = txt(l.impuestos);
  f.col(12) = V(monto(l.controladoPor)).toString();
  f.col(13) = txt(l.cantidadUd);
  f.col(14) = txt(l.idUnidadBase);
  f.col(15) = txt(l.equivUdBase);
}

// ---- section 4: voucher lines --------------------------------------------------

// The line is stored without VAT and prints with it.
bool sumaIva(const Contexto& c, const LineaInsumo& l) {
  const bool sinIva = monto(l.importe) == monto(l.importeSinIva) && monto(l.alicIva) > vb::Currency();
  if (c.ajustes.robaIvaProforma && esUno(l.tc, {u"FP", u"NCFP", u"NDFP"}) && vb::Trim(c.cab.condicionIva) == u"1" &&
      sinIva)
    return true;
  return esUno(l.tc, {u"FC", u"NC"}) && l.idComprobante.endsWith(u'B', Qt::CaseInsensitive) && sinIva;
}

QString textoDespacho(const Despacho& d) {
  return vb::Trim(util().TextoParaImprimir(txt(d.controladoPor))) + QStringLiteral(" Orig.") + vb::Trim(d.descripcion);
}

void generaFilasInsumos(Contexto& c, const QList<LineaInsumo>& lineas) {
  if (lineas.isEmpty()) return;
  insertaSeccion(c, esUno(c.tc, {u"PR", u"OT"}) ? QStringLiteral("Insumos - Materiales a Utilizar - Productos")
                                                : QStringLiteral("Insumos - Materiales Utilizados - Productos"));
  // Every article's supplier code and every lot's dispatch, each in one read.
  QStringList articulos, lotes;
  QList<QString> pares;
  for (const LineaInsumo& l : lineas) {
    articulos << l.idArticulo;  // as stored: codes are right-aligned
    const QString par = Cuenta_Series_Lotes(l.nroLote, l.nroSerie);
    pares << par;
    if (!vb::Trim(par).isEmpty()) lotes << vb::Trim(par);
  }
  const QHash<QString, QString> proveedor =
      c.ajustes.maderera ? QHash<QString, QString>() : c.datos.CodigosProveedor(articulos);
  const QHash<QString, Despacho> despachos = c.datos.Despachos(lotes);
  // A row for each line and at most one for its dispatch: room made once
  // rather than the rows moved as the list grows.
  c.salida.filas.reserve(c.salida.filas.size() + 2 * lineas.size() + 1);
  QSet<QString> impresos;
  if (c.args.ConservarFilas)
    impresos = c.datos.DespachosImpresos(c.args.Usuario, c.tc,
                                         c.salida.idComprobante, c.salida.idComplemento);

  QString resumen;
  for (qsizetype i = 0; i < lineas.size(); ++i) {
    const LineaInsumo& l = lineas[i];
    FilaImpresion f = fila(QStringLiteral("IN"));
    f.col(1) = vb::Trim(l.idArticulo);
    QString d = vb::Trim(l.descripcion);
    if (c.ajustes.entregadoMostrador && monto(l.entregado) > vb::Currency())
      d += QStringLiteral(" *** ENTREGADO : ") + numeroPlano(l.entregado) + QStringLiteral(" ***");
    f.col(2) = d;
    f.col(3) = txt(l.idUnidad);
    f.col(4) = txt(l.cantidad);
    if (sumaIva(c, l)) {
      const vb::Currency iva = monto(l.alicIva);
      const vb::Currency cien = vb::Currency::fromInt(100);
      const vb::Currency importe = monto(l.importe), sinIva = monto(l.total);
      const vb::Currency unitario = importe + importe * iva / cien;
      const vb::Currency total = sinIva + sinIva * iva / cien;
      f.col(5) = fmt(unitario);
      f.col(6) = fmt(total);
    } else {
      f.col(5) = fmt(l.importe);
      f.col(6) = fmt(l.total);
    }
    f.col(7) = fmt(l.importeSinIva);

    // Lots: the paired lots of the line, completed with their dispatch.
    const QString par = pares[i];
    QString resumenLinea = par;
    QString lote = par;
    if (vb::EqualsNoCase(vb::Trim(c.tc), u"NC"))
      resumenLinea = util().QuitarCaracteres(l.nroLote, QString(QChar(0xFF)), QStringLiteral("|"));
    if (vb::Trim(resumenLinea).size() > 50) resumenLinea = vb::Trim(resumenLinea).left(50);
    const QString claveLote = vb::Trim(par);
    const auto despacho = claveLote.isEmpty() ? despachos.constEnd() : despachos.constFind(claveLote);
    if (!claveLote.isEmpty()) {
      if (despacho != despachos.constEnd()) {
        lote = claveLote;
        const QString ctrl = vb::Trim(txt(despacho->controladoPor));
        if (!ctrl.isEmpty()) lote = vb::Trim(lote) + QStringLiteral(" /") + ctrl;
        if (!vb::Trim(despacho->descripcion).isEmpty())
          lote = vb::Trim(lote) + QStringLiteral("/Orig.") + vb::Trim(util().TextoParaImprimir(despacho->descripcion));
        lote = util().NormalizarTexto(lote);
      }
    } else {
      lote = l.nroLote;
    }
    f.col(8) = util().AlinearIzquierda(vb::Trim(lote), 50);
    resumen += u' ' + vb::Trim(resumenLinea);
    columnasDeLinea(f, l);
    f.cantidadOrigen = monto(l.cantidadOrigen);
    if (c.ajustes.maderera) {
      f.col(16) = txt(l.udPr);
      f.col(17) = numeroPlano(l.importeUd);
    } else {
      f.col(17) = numeroPlano(l.alicIva);
      f.col(16) = util().AlinearIzquierda(vb::Trim(l.descripcion), 50);
      f.pieDePagina = vb::Trim(proveedor.value(vb::Trim(l.idArticulo)));
    }
    c.salida.filas << std::move(f);

    // The dispatch row, found by the lot itself; once per text in the voucher.
    if (despacho != despachos.constEnd()) {
      const QString s = util().NormalizarTexto(claveLote + QStringLiteral(" - ") + textoDespacho(*despacho));
      if (!impresos.contains(s)) {
        impresos.insert(s);
        FilaImpresion x = fila(QStringLiteral("XX"));
        x.seccion = s;
        c.salida.filas << std::move(x);
      }
    }
  }
  resumen = vb::Trim(resumen);
  if (!resumen.isEmpty()) {
    FilaImpresion z = fila(QStringLiteral("ZZ"));
    z.seccion = resumen;
    c.salida.filas << std::move(z);
  }
}

// ---- section 5: supplies of the related order ----------------------------------

void generaFilasInsumosPedido(Contexto& c) {
  if (c.cab.comprobanteOrigen.isNull() || !es(c.cab.tcOrigen, u"NP")) return;
  const QString pedido = txt(c.cab.comprobanteOrigen);
  const QList<LineaInsumo> lineas = c.datos.Insumos(QStringLiteral("NP"), pedido, std::nullopt);
  if (lineas.isEmpty()) return;
  insertaSeccion(c, QStringLiteral("Insumos - Materiales Utilizados - Productos (Sin Preparacion)"));
  const QSet<QString> pendientes = c.datos.PendientesPedido(pedido);
  for (const LineaInsumo& l : lineas) {
    if (!pendientes.contains(vb::Trim(l.idArticulo))) continue;
    FilaImpresion f = fila(QStringLiteral("IN"));
    f.col(1) = vb::Trim(l.idArticulo);
    f.col(2) = vb::Trim(l.descripcion);
    f.col(3) = txt(l.idUnidad);
    f.col(4) = QStringLiteral("0");
    f.col(5) = fmt(l.importe);
    f.col(6) = fmt(l.total);
    f.col(7) = fmt(l.importeSinIva);
    f.col(8) = vb::Trim(util().NormalizarTexto(QString(l.nroLote).remove(u'|')));
    columnasDeLinea(f, l);
    f.cantidadOrigen = monto(l.cantidad);
    c.salida.filas << std::move(f);
  }
}

// ---- section 6: other concepts -------------------------------------------------

void generaFilasOtrosConceptos(Contexto& c, const QList<Observacion>& obs) {
  QList<Observacion> oc;
  for (const Observacion& o : obs)
    if (es(o.tipo, u"OC")) oc << o;
  if (oc.isEmpty()) return;
  insertaSeccion(c, QStringLiteral("Otros Conceptos - Observaciones - Comentarios"));
  const auto importe = [&](const V& v) {
    return monto(v) == vb::Currency() && c.ajustes.ignoraCerosOC ? QString() : fmt(v);
  };
  for (const Observacion& o : oc) {
    FilaImpresion f = fila(QStringLiteral("OC"));
    f.col(1) = QString();
    f.col(2) = vb::Trim(o.texto);
    f.col(3) = f.col(4) = f.col(5) = f.col(8) = QStringLiteral("0");
    f.col(6) = importe(o.idComprobante.endsWith(u'A', Qt::CaseInsensitive) ? o.importeSinIva : o.importe);
    f.col(7) = importe(o.importeSinIva);
    if (!o.fechaViaje.isNull() && !o.fechaViaje.isEmpty()) f.col(12) = txt(o.fechaViaje);
    if (!o.nroViaje.isNull() && !o.nroViaje.isEmpty()) f.col(13) = txt(o.nroViaje);
    c.salida.filas << std::move(f);
  }
}

// ---- the VAT summary -----------------------------------------------------------

// The task's rate as its line carries it: none when it is the default one.
double tasaDeTareaNumero(const Tarea& t) { return vb::Val(tasaDeTarea(t)); }

// The voucher's lines as the totals read them, from the stored rows.
struct LineasTotales {
  lineas::LineasTareas tareas;
  lineas::LineasArticulos articulos;
  lineas::LineasOtrosConceptos otros;
};

void cargarLineasTotales(LineasTotales& g, const QList<Tarea>& tareas, const QList<LineaInsumo>& lineas,
                         const QList<Observacion>& obs) {
  for (const Tarea& t : tareas) {
    const int i = g.tareas.agregar();
    g.tareas.poner(i, lineas::coltar::kCodigo, V(vb::Trim(t.idTarea).isEmpty() ? QStringLiteral("?") : t.idTarea));
    g.tareas.poner(i, lineas::coltar::kCantidad, V(monto(t.horas).toDouble()));
    g.tareas.poner(i, lineas::coltar::kImporteSinIva, V(monto(t.valorHoraSinIva)));
    // A task whose hour rate carries no VAT is untaxed.
    if (monto(t.valorHora) == monto(t.valorHoraSinIva) && monto(t.valorHora) != vb::Currency())
      g.tareas.poner(i, lineas::coltar::kEsExento, V(QStringLiteral("1")));
    else if (const double tasa = tasaDeTareaNumero(t); tasa != 0)
      g.tareas.poner(i, lineas::coltar::kTasaIva, V(tasa));
  }
  for (const LineaInsumo& l : lineas) {
    const int i = g.articulos.agregar();
    g.articulos.poner(i, lineas::colart::kCodigo, V(vb::Trim(l.idArticulo).isEmpty() ? QStringLiteral("?") : l.idArticulo));
    g.articulos.poner(i, lineas::colart::kCantidad, V(monto(l.cantidad).toDouble()));
    g.articulos.poner(i, lineas::colart::kPorcDto, V(monto(l.porcDto).toDouble()));
    // The final unit price: a line stored without VAT is sold with it.
    const vb::Currency sinIva = monto(l.importeSinIva), alic = monto(l.alicIva);
    const vb::Currency final = monto(l.importe) == sinIva && alic > vb::Currency()
                                   ? sinIva + sinIva * alic / vb::Currency::fromInt(100)
                                   : monto(l.importe);
    g.articulos.poner(i, lineas::colart::kImporte, V(final));
    g.articulos.poner(i, lineas::colart::kPrecioSinIva, V(sinIva));
    g.articulos.poner(i, lineas::colart::kTasaIva, V(alic.toDouble()));
    g.articulos.poner(i, lineas::colart::kImpuestos, V(monto(l.impuestos)));
    g.articulos.poner(i, lineas::colart::kItc, V(monto(l.itc)));
    const bool exento = !l.exento.isNull() && !l.exento.isEmpty() && l.exento.toDouble() != 0;
    if (exento) g.articulos.poner(i, lineas::colart::kEsExento, V(true));
  }
  for (const Observacion& o : obs) {
    if (!es(o.tipo, u"OC")) continue;
    const vb::Currency sinIva = monto(o.importeSinIva), conIva = monto(o.importe);
    if (sinIva == vb::Currency()) continue;
    const int i = g.otros.agregar();
    g.otros.poner(i, lineas::coloc::kDetalle, V(vb::Trim(o.texto).isEmpty() ? QStringLiteral("?") : o.texto));
    g.otros.poner(i, lineas::coloc::kImporteSinIva, V(sinIva));
    g.otros.poner(i, lineas::coloc::kImporte, V(conIva));
    // A concept stored without VAT is untaxed; one with VAT carries its rate,
    // by half a per cent as rates go.
    const double tasa = conIva == sinIva ? -1 : std::round((conIva.toDouble() / sinIva.toDouble() - 1.0) * 200.0) / 2.0;
    g.otros.poner(i, lineas::coloc::kIva, V(tasa));
  }
}

// The nets and VAT by rate of the voucher, as the totals window shows them
// for its lines and the discounts its stored net says were taken. The
// voucher keeps its net after the discounts, not the general discount
// itself: the discount is the part of the lines' net the stored net lacks.
ResumenIva resumenIva(const Contexto& c, const QList<Tarea>& tareas, const QList<LineaInsumo>& lineas,
                      const QList<Observacion>& obs) {
  LineasTotales g;
  g.articulos.setMaderera(c.ajustes.maderera);
  cargarLineasTotales(g, tareas, lineas, obs);
  if (g.tareas.cantidad() + g.articulos.cantidad() + g.otros.cantidad() == 0) return {};
  const GrillasTotales grillas{&g.tareas, &g.articulos, &g.otros};
  clsTotales::Opciones o;
  o.CondIVACliente = vb::Trim(c.cab.condicionIva);
  o.Letra = vb::Trim(c.cab.letra).isEmpty() ? c.letra : vb::Trim(c.cab.letra);
  const auto totalizar = [&](double descuento) {
    EdicionComprobante sesion;
    sesion.cabecera.tc = vb::Trim(c.cab.tc);
    sesion.cabecera.letra = o.Letra;
    sesion.cabecera.sucursal = c.sucursal;
    sesion.cabecera.numero = c.numero;
    sesion.cabecera.condicionIVA = o.CondIVACliente;
    sesion.cabecera.unidadNegocio = vb::Trim(c.cab.unegocio);
    return TotalizarResumenIva(sesion, grillas, o, c.ajustes.totales, c.ajustes.condIvaEmpresa, descuento);
  };
  ResumenIva r = totalizar(0);
  const vb::Currency bruto = r.netoGravado + r.netoNoGravado;
  const vb::Currency guardado = monto(c.cab.importeSinIva);
  const vb::Currency centavo = vb::Currency::fromDouble(0.01);
  if (c.cab.importeSinIva.isNull() || bruto <= vb::Currency() || guardado < vb::Currency() ||
      bruto - guardado <= centavo)
    return r;
  // The percentage as the discount box holds it: to hundredths when they
  // give the stored net to the cent.
  const double exacto = (bruto - guardado).toDouble() / bruto.toDouble() * 100.0;
  const double centesimos = std::round(exacto * 100.0) / 100.0;
  const bool alCentavo = std::fabs(bruto.toDouble() * (centesimos - exacto) / 100.0) < 0.005;
  return totalizar(alCentavo ? centesimos : std::round(exacto * 10000.0) / 10000.0);
}

// One row per rate, in the window's order: the rate as a plain number, its
// net and its VAT; the untaxed net as a rate of 0 with no VAT.
void generaFilasIva(Contexto& c, const ResumenIva& r) {
  const auto filaIva = [&](const QString& tasa, const vb::Currency& neto, const vb::Currency& iva) {
    FilaImpresion f = fila(QStringLiteral("IV"));
    f.col(1) = tasa;
    f.col(2) = fmt(neto);
    f.col(3) = fmt(iva);
    c.salida.filas << std::move(f);
  };
  for (const TasaResumenIva& t : r.tasas) filaIva(monto(V(t.tasa)).toString(), t.neto, t.iva);
  if (r.netoNoGravado != vb::Currency()) filaIva(QStringLiteral("0"), r.netoNoGravado, vb::Currency());
}

// ---- section 2: the QR and the logos --------------------------------------------

QString archivoPrograma(const QString& nombre) {
  return BuscaArchivoSinCaso(util().ConBarra(vb::App::Path()) + nombre);
}

void generaFilaQR(Contexto& c) {
  ImagenesComprobante& im = c.salida.imagenes;
  const vb::Date fecha = c.cab.fecha.isNull() || c.cab.fecha.isEmpty() ? vb::Date() : c.cab.fecha.toDate();
  ValoresQR v;
  v.fecha = fecha.toQDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
  v.cuit = c.ajustes.cuit;
  v.ptoVta = static_cast<std::int64_t>(vb::Val(c.sucursal));
  v.tipoCmp = CodigoTipoCpteAfip(c.tc, c.letra, c.facturaCredito);
  v.nroCmp = static_cast<std::int64_t>(vb::Val(c.numero));
  // The amount as printed: rounded to cents.
  v.importe = FmtNroCeros(V(common::RedondeaMoneda(monto(c.cab.importe), V(2))).toString(), 13, 2);
  const QString moneda = vb::Trim(c.moneda);
  v.moneda = moneda.isEmpty() || moneda == u"0" || moneda == u"1" ? QStringLiteral("PES") : QStringLiteral("DOL");
  v.ctz = QStringLiteral("1");
  if (v.moneda == u"DOL") {
    const std::optional<V> cotizacion = c.datos.Cotizacion(moneda, vb::DateSerial(vb::Year(fecha), vb::Month(fecha), vb::Day(fecha)));
    if (cotizacion && !cotizacion->isNull()) v.ctz = FmtNroCeros(V(monto(*cotizacion)).toString(), 13, 6);
  }
  v.tipoDocRec = CodigoTipoDocAfip(c.cab.documentoTipo);
  v.nroDocRec = c.cab.documentoNumero;
  for (QChar ch : {u'-', u' ', u'/'}) v.nroDocRec.remove(ch);
  v.tipoCodAut = QStringLiteral("E");
  v.codAut = c.cae;

  // A QR the agency could not read is worse than none: without a real
  // voucher code, document code or authorisation code there is no QR.
  QString sinQR;
  if (v.tipoCmp == 0)
    sinQR = QStringLiteral("el tipo %1 letra %2 no tiene codigo de comprobante de AFIP").arg(vb::Trim(c.tc), c.letra);
  else if (v.tipoDocRec == 0)
    sinQR = QStringLiteral("el tipo de documento '%1' no tiene codigo de AFIP").arg(c.cab.documentoTipo);
  else if (v.codAut.isEmpty())
    sinQR = QStringLiteral("el comprobante no tiene CAE");
  if (sinQR.isEmpty()) {
    const QString texto = TextoQR(v);
    const qr::ImagenQR imagen = qr::PngDeTexto(texto);
    if (imagen) {
      im.textoQR = texto;
      im.qr = imagen.png;
    } else {
      sinQR = QStringLiteral("no se pudo codificar el QR: ") + imagen.error;
    }
  }
  if (!sinQR.isEmpty())
    vb::ErrorProtocol::log(QStringLiteral("GeneraFilaQR"),
                           QStringLiteral("%1 %2: sin QR, %3").arg(vb::Trim(c.tc), c.salida.idComprobante, sinQR));

  // The agency's logo by the voucher's date.
  const bool arca = c.ajustes.inicioArca.isValid() && c.ajustes.inicioArca <= fecha.toQDateTime().date();
  if (!im.qr.isEmpty())
    CargaArchivoEnCampoPorPartes(im.imagenAfip, archivoPrograma(arca ? QStringLiteral("ARCA.PNG") : QStringLiteral("AFIP.PNG")));

  // The company logo from the picture folder.
  const QString carpeta = c.ajustes.rutaImagenes.isEmpty() ? QString() : util().ConBarra(c.ajustes.rutaImagenes);
  const QString logo = BuscaArchivoSinCaso(RutaAbsoluta(carpeta + QStringLiteral("logo.jpg")));
  if (!logo.isEmpty() && c.modoLogo != u"NO") {
    im.muestraLogo = c.modoLogo;
    QByteArray bytes;
    CargaArchivoEnCampoPorPartes(bytes, logo);
    im.logoEmpresa = bytes;
  } else {
    im.muestraLogo = QStringLiteral("NO");
  }
}

// ---- one voucher --------------------------------------------------------------

ComprobanteImpreso prepararComprobante(const Ajustes& ajustes, DatosImpresion& datos, const ArgumentosImpresion& args,
                                       const CabeceraComprobante& cab, const QString& tcArgumento,
                                       const QString& modo, QHash<QString, QString>& formasDePago) {
  ComprobanteImpreso salida;
  const QString id = vb::Trim(cab.idComprobante);
  Contexto c{ajustes, datos, args, cab, tcArgumento, id.left(4), id.mid(4, 8), id.mid(12, 1), {}, false, {}, modo, salida};
  salida.tc = c.tc;
  salida.idComprobante = c.sucursal + c.numero + c.letra;
  salida.idComplemento = cab.idComplemento;

  if (esUno(c.tc, {u"FC", u"NC", u"ND"})) c.cae = datos.CAE(cab.tc, id);
  static const QList<int> kCredito = {201, 202, 203, 206, 207, 208, 211, 212, 213};
  c.facturaCredito = kCredito.contains(static_cast<int>(vb::Val(cab.codCpteAfip)));
  c.moneda = vb::Trim(cab.moneda).isEmpty() ? QStringLiteral("1") : cab.moneda;
  const QString importe = txt(cab.importe);
  if (util().ValorMoneda(cab.moneda) > vb::Currency::fromInt(1))
    salida.importeEnLetras =
        ImporteEnLetras(importe, 0, datos.NombreMoneda(util().FormatoCodigo(cab.moneda, 4)), QStringLiteral("Centavos"));
  else
    salida.importeEnLetras = ImporteEnLetras(importe, 0, QStringLiteral("Pesos"), QStringLiteral("Centavos"));

  const QList<Observacion> obs = datos.Observaciones(cab.tc, cab.idComprobante, cab.idComplemento);
  std::optional<QString> primeraEN, primeraPP;
  for (const Observacion& o : obs) {
    if (!primeraEN && es(o.tipo, u"EN")) primeraEN = o.texto;
    if (!primeraPP && es(o.tipo, u"PP")) primeraPP = o.texto;
  }
  const bool unaTarea = !args.IdTarea.isEmpty();

  // 1: the header observation.
  if (!unaTarea) {
    FilaImpresion f = fila(QString());
    f.encabezado = primeraEN.value_or(QStringLiteral("."));
    salida.filas << std::move(f);
  }
  // 2: pictures.
  generaFilaQR(c);
  // 3: tasks.
  const QList<Tarea> tareas = datos.Tareas(cab.tc, cab.idComprobante, cab.idComplemento, args.IdTarea);
  generaFilasTareas(c, tareas);
  if (!unaTarea) {
    // 4: lines; 5: the related order's supplies; 6: other concepts.
    const QList<LineaInsumo> lineas = datos.Insumos(cab.tc, cab.idComprobante, cab.idComplemento);
    generaFilasInsumos(c, lineas);
    if (es(c.tc, u"RM") && ajustes.retail) generaFilasInsumosPedido(c);
    generaFilasOtrosConceptos(c, obs);
    // 7: the footer.
    if (primeraPP) {
      FilaImpresion f = fila(QString());
      f.pieDePagina = *primeraPP;
      salida.filas << std::move(f);
    }
    // The VAT summary the forms print, as the totals give it.
    generaFilasIva(c, resumenIva(c, tareas, lineas, obs));
  }
  // 8 to 10: the amount in words, the header text and the payment form on
  // every row of the voucher.
  salida.importeEnLetras = u' ' + salida.importeEnLetras;
  if (!unaTarea) salida.encabezado = primeraEN.value_or(QStringLiteral("."));
  const QString unidad = vb::Trim(cab.unegocio);
  if (!unidad.isEmpty()) {
    if (!formasDePago.contains(unidad))
      formasDePago.insert(unidad, util().AlinearIzquierda(vb::Trim(CfgAux(QStringLiteral("FormaDePago_UN_") + unidad)), 250));
    salida.formaDePago = formasDePago.value(unidad);
  }
  for (FilaImpresion& f : salida.filas) {
    f.importeEnLetras = salida.importeEnLetras;
    if (salida.encabezado) f.encabezado = salida.encabezado;
    if (salida.formaDePago) f.formaDePago = salida.formaDePago;
  }
  return salida;
}

}  // namespace

QString UsuarioImpresion() {
  const corwprint::InfoSistema& info = corwprint::InfoSistema::instancia();
  return info.NombreEquipo() + u'|' + info.NombreUsuarioWindows();
}

QString ClaveEstacionImpresion() {
  const corwprint::InfoSistema& info = corwprint::InfoSistema::instancia();
  const QString clave = vb::UCase(info.NombreEquipo()) + u'|' + vb::UCase(info.NombreUsuarioWindows());
  return vb::Len(vb::Trim(clave)) > 50 ? vb::Left(clave, 50) : clave;
}

Impresion PreparaImpresion(DB_Dll& db, ArgumentosImpresion& args) {
  Impresion imp;
  imp.usuario = args.Usuario.isEmpty() ? UsuarioImpresion() : args.Usuario;
  imp.claveEstacion = args.ClaveEstacion.isEmpty() ? ClaveEstacionImpresion() : args.ClaveEstacion;
  imp.conservarFilas = args.ConservarFilas;
  ArgumentosImpresion a = args;
  a.Usuario = imp.usuario;

  DatosImpresion datos(db);
  const Ajustes ajustes = leerAjustes(db);
  const QString modo = modoLogo(datos, a);
  args.TC = util().FormatoCodigo(args.TC, 4);
  a.TC = args.TC;

  Seleccion s;
  const bool todos = es(args.TC, u"todo");
  if (!args.ListaIdComprobantes.isEmpty()) {
    s.tc = args.TC;
    s.idComprobantes = args.ListaIdComprobantes;
  } else if (args.ListaIDs.isEmpty()) {
    s.tc = args.TC;
    s.porRango = true;
    s.desde = vb::Trim(args.SucursalDesde + args.NumeroDesde + args.LetraDesde);
    s.hasta = vb::Trim(args.SucursalHasta + args.NumeroHasta + args.LetraHasta);
    s.complementoDesde = static_cast<std::int64_t>(vb::Val(args.ComplementoDesde));
    s.complementoHasta = static_cast<std::int64_t>(vb::Val(args.ComplementoHasta));
    s.soloDesde = s.hasta.isEmpty() && !s.desde.isEmpty();
  } else {
    s.tc = todos ? QString() : args.TC;
    s.ids = args.ListaIDs;
  }
  // With every type, the type of the one voucher listed; with several, each
  // voucher keeps its own.
  if (todos && args.ListaIdComprobantes.isEmpty() && args.ListaIDs.size() == 1)
    args.TC = datos.TipoDeId(args.ListaIDs.first());

  QHash<QString, QString> formasDePago;
  for (const CabeceraComprobante& cab : datos.Comprobantes(s)) {
    const QString tc = todos ? cab.tc : a.TC;
    imp.comprobantes << prepararComprobante(ajustes, datos, a, cab, tc, modo, formasDePago);
  }
  return imp;
}

ResultadoImpresion GrabaImpresion(DB_Dll& db, const Impresion& imp) {
  ResultadoImpresion r;
  DatosImpresion datos(db);
  int filas = 0;
  trabajo::UnidadDeTrabajo unidad(db);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo&) {
    if (!imp.conservarFilas) datos.BorrarFilas(imp.usuario);
    for (const ComprobanteImpreso& c : imp.comprobantes) {
      if (imp.conservarFilas) datos.ActualizarConservadas(imp.usuario, c);
      for (const FilaImpresion& f : c.filas) {
        datos.InsertarFila(imp.usuario, c, f);
        ++filas;
      }
      datos.ReemplazarImagenes(imp.claveEstacion, c);
    }
  });
  if (!hecho) {
    r.mensaje = hecho.error ? hecho.error->Description : hecho.mensaje;
    return r;
  }
  r.hecho = true;
  r.comprobantes = static_cast<int>(imp.comprobantes.size());
  r.filas = filas;
  return r;
}

ResultadoImpresion GeneraAuxiliarComprobantes(DB_Dll& db, ArgumentosImpresion& args) {
  ResultadoImpresion r;
  try {
    const Impresion imp = PreparaImpresion(db, args);
    r = GrabaImpresion(db, imp);
  } catch (const vb::VbError& e) {
    // A read that failed: nothing was written; the caller hears why.
    r.hecho = false;
    r.mensaje = e.Description;
  }
  if (!r && args.AvisarFalla) ui::MsgBox(r.mensaje, ui::vbOKOnly);
  return r;
}

ResultadoImpresion GeneraAuxiliarComprobantes(DB_Dll& db, const QString& TC, const QString& Sucursal,
                                              const QString& Numero, const QString& Letra) {
  ArgumentosImpresion args;
  args.TC = TC;
  args.SucursalDesde = Sucursal;
  args.NumeroDesde = Numero;
  args.LetraDesde = Letra;
  return GeneraAuxiliarComprobantes(db, args);
}

}  // namespace impresion
