// Loading a stored voucher into the line grids.
#include "ClsCmnCptes.h"

#include "vouchers/ReglasGrillas.h"
#include "vouchers/ReparacionPedidos.h"
#include "voucher_numbering/Numeracion.h"

#include "articles/costos/Stock.h"
#include "common/Formato.h"
#include "config/Cfg.h"
#include "config/EstadoConfig.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"

#include "platform/vb/App.h"

#include <memory>
#include "platform/vb/Strings.h"

#include <cmath>
#include <utility>

using namespace comprobantes;

namespace {

bool si(const char* clave) { return vb::EqualsNoCase(vb::Trim(Cfg(QString::fromLatin1(clave))), u"SI"); }

// The company's VAT condition as the rest of the program reads it.
QString condicionEmpresa() {
  const QString c = vb::Trim(Cfg(QStringLiteral("CONDIVAEMPRESA")));
  return c.isEmpty() ? vb::Trim(Cfg(QStringLiteral("CONDIVA"))) : c;
}

bool programaVentas() {
  for (const char16_t* n : {u"VENTAS", u"VENTASMOSTRADOR", u"PUNTODEVENTA", u"FACTURACIONREMITOS"})
    if (vb::EqualsNoCase(vb::App::EXEName(), QStringView(n))) return true;
  return false;
}

// The lines built apart, handed to the grid's own; the grid hears of them
// once, as lines changed from the first on, not cell by cell.
template <class L>
void volcar(const L& desde, L& hacia) {
  const auto celda = std::exchange(hacia.alCambiarCelda, nullptr);
  const auto lineas = std::exchange(hacia.alCambiarLineas, nullptr);
  hacia.vaciar(desde.cantidad());
  const int columnas = desde.mapa().cantidad();
  for (int i = 0; i < desde.cantidad(); ++i)
    for (int c = 0; c < columnas; ++c) {
      const vb::Variant& v = desde[i].valor(c);
      if (const QString* texto = desde[i].mostrado(c)) hacia.ponerMostrado(i, c, v, *texto);
      else if (!v.isEmpty()) hacia.poner(i, c, v);
    }
  hacia.alCambiarCelda = celda;
  hacia.alCambiarLineas = lineas;
  if (lineas) lineas(0);
}

// A copy of a grid's lines that no grid hears.
template <class L>
L copiaSuelta(const L& lineas) {
  L copia = lineas;
  copia.alCambiarCelda = nullptr;
  copia.alCambiarLineas = nullptr;
  return copia;
}

// The measure cells whose measures do not apply keep their text, drawn
// white; the grid's current cell is left on the last one painted.
void pintarBlancas(GrillaComprobante& g, const std::vector<std::pair<int, int>>& blancas) {
  for (const auto& [linea, c] : blancas) {
    if (linea + 1 >= g.Rows() || c >= g.Cols()) continue;
    g.setCol(c);
    g.setRow(linea + 1);
    g.setCellForeColor(kColorTextoOculto);
  }
}

}  // namespace

ResultadoCarga ClsCmnCptes::AsignarDatosComprobante(ArgumentosCarga& args, GrillaComprobante* MSFlexGrid1,
                                                    GrillaComprobante* MSFlexGrid2, GrillaComprobante* MSFlexGrid3) {
  return AsignarDatosComprobante(args, MSFlexGrid1, MSFlexGrid2, MSFlexGrid3,
                                 [](const std::function<void(DB_Dll&)>& lecturas) { lecturas(sesion().gDB()); });
}

ResultadoCarga ClsCmnCptes::AsignarDatosComprobante(ArgumentosCarga& args, GrillaComprobante* MSFlexGrid1,
                                                    GrillaComprobante* MSFlexGrid2, GrillaComprobante* MSFlexGrid3,
                                                    const CorrerLecturas& correrLecturas) {
  ResultadoCarga res;
  DB_Dll& db = sesion().gDB();
  try {
    OpcionesCarga op;
    op.tc = args.TC;
    op.sucNroLetra = args.SucNroLetra;
    op.cpteDestino = args.CpteDestino;
    op.compras = args.Compras;
    op.convertirMoneda = args.ConvertirMoneda;
    op.esModificacion = args.esModificacion;
    QString condicion;
    bool ordenaPorCodigo = false;
    {
      // Every setting the load reads, in one statement; the reads below
      // take their values from it. Gone before the job starts: the
      // settings are this thread's.
      const CfgLeidas ajustes(
          {QStringLiteral("PideBultosAPP"), QStringLiteral("NoConvertirBLaKG"), QStringLiteral("FacturaNPPreparadas"),
           QStringLiteral("PreciosFinales"), QStringLiteral("DescargaStockRemitos"),
           QStringLiteral("EntregaParcialRemito"), QStringLiteral("PideDepositoEnCptes"),
           QStringLiteral("ProgramaComprobantes"), QStringLiteral("ProgramaFacturacionRemitos"),
           QStringLiteral("ProgramaFacturacionPedidos"), QStringLiteral("CONDIVAEMPRESA"), QStringLiteral("CONDIVA"),
           QStringLiteral("OrdenaPorCodigo"), QStringLiteral("SeparadorHora")});
      op.pideBultosAPP = si("PideBultosAPP");
      op.noConvertirBLaKG = si("NoConvertirBLaKG");
      op.facturaNPPreparadas = si("FacturaNPPreparadas");
      op.preciosFinales = si("PreciosFinales");
      op.descargaStockRemitos = si("DescargaStockRemitos");
      op.entregaParcialRemito = common::ValorBooleano(Cfg(QStringLiteral("EntregaParcialRemito")), true);
      // Only -98 asks for the sign changed.
      op.negar = args.IdRepartoRM == -98;
      op.pideDeposito = si("PideDepositoEnCptes");
      op.entregadoMostrador = entregadoMostrador_;
      op.tasaIvaGeneral = tasaIvaGeneral_;
      const EstadoConfig& cfg = estadoConfig();
      op.maderera = cfg.gMaderera;
      op.madTiras = cfg.gMadTiras;
      op.unidadKg = cfg.gUnidadMedidaKG;
      op.loteAutomatico = cfg.gAsignaLoteAutomaticoING || cfg.gAsignaLoteAutomaticoINGOP;
      if (programaVentas() && cfg.gRazonSocialPorUnidad) op.unidadNegocio = cfg.gUnidadNegocio;
      if (EsPrograma(QStringLiteral("Comprobantes")))
        op.programa = ProgramaCarga::Comprobantes;
      else if (EsPrograma(QStringLiteral("FacturacionRemitos")))
        op.programa = ProgramaCarga::SoloRemitos;
      else if (EsPrograma(QStringLiteral("FacturacionPedidos")))
        op.programa = ProgramaCarga::FacturaPedidos;
      condicion = condicionEmpresa();
      ordenaPorCodigo = si("OrdenaPorCodigo");
      op.separadorHora = Cfg(QStringLiteral("SeparadorHora"));
    }
    if (pendienteReparto)
      op.pendienteReparto = [this, &args](const QString& articulo, double& aplicado) {
        return pendienteReparto(args.TC, args.SucNroLetra, articulo, aplicado);
      };
    // One reader for the whole load, told the voucher's articles first.
    const auto stock = std::make_shared<articulos::Stock>(db);
    op.precargaEquivalencias = [stock](const DatosLeidos& d) {
      QList<std::pair<QString, QString>> bases;
      for (const QString& k : d.conEquivalencias)
        if (const auto it = d.articulos.constFind(k); it != d.articulos.cend())
          bases.append({it->texto(u"IDARTICULO"), it->texto(u"IDUNIDAD")});
      QList<articulos::Stock::FilaEquivalencia> filas;
      for (const FilaLeida& f : d.equivalencias)
        filas.append({f.texto(u"IDARTICULO"), f.texto(u"IDUNIDAD"), f.texto(u"IDUNIDAD_EQUIV"),
                      valorsql::sinNulo(f[u"COEFICIENTE"])});
      stock->precargarEquivalencias(d.conEquivalencias.values(), bases, filas);
    };
    op.equivalencias = [stock](lineas::LineasArticulos& a, int linea) { stock->CalculaEquivalenciasLinea(a, linea); };

    ClaveCarga clave{args.TC, args.SucNroLetra, args.IdComplemento, args.Compras, args.Proveedor};

    const bool pedidoAFactura =
        vb::EqualsNoCase(args.TC, u"NP") && (vb::EqualsNoCase(args.CpteDestino, u"FC") || vb::EqualsNoCase(args.CpteDestino, u"FP"));
    PedidoLectura pedido;
    pedido.clave = clave;
    pedido.cpteDestino = args.CpteDestino;
    pedido.letraDestino = args.LetraDestino;
    pedido.condicionTareas = args.WhrTareas;
    if (pedidoAFactura) {
      pedido.insumos.soloPorFacturar = op.facturaNPPreparadas;
      pedido.insumos.porCodigo = ordenaPorCodigo;
    } else if (op.facturaNPPreparadas && vb::EqualsNoCase(args.TC, u"NP")) {
      // a prepared order shown as it is: every line in the order of entry
    } else {
      pedido.insumos.porCodigo = ordenaPorCodigo;
      pedido.insumos.condicion = args.WhrInsumos;
    }
    // The reads, on whatever connection the runner gives: the repair pass
    // first, and the voucher's sets only when it was made.
    DatosLeidos d;
    std::optional<ResultadoReparacion> reparacion;
    correrLecturas([&](DB_Dll& conexion) {
      if (RequiereReparacion(clave)) {
        const OpcionesReparacion rep{args.esModificacion, op.preciosFinales, op.facturaNPPreparadas, condicion};
        reparacion = ReparaPedidoSucursal9999(conexion, clave, rep);
        if (!reparacion->hecho) return;
      }
      d = LecturaCarga(conexion).Leer(pedido);
    });
    if (reparacion) {
      res.reparacionCorrida = reparacion->corrida;
      if (!reparacion->hecho) {
        res.errorReparacion = reparacion->error;
        res.error = reparacion->error;
        return res;
      }
    }
    res.limite = d.limite;
    if (!d.cabecera)
      throw vb::VbError(3021, QStringLiteral("No se encontró el comprobante %1 %2").arg(vb::Trim(args.TC), vb::Trim(args.SucNroLetra)),
                        QStringLiteral("AsignarDatosPresupuesto"));
    op.letraCliente = ast::ObtieneLetraComprobante(db, condicion, d.cabecera->texto(u"CONDICIONIVA"));

    lineas::LineasTareas tareas;
    lineas::LineasArticulos articulos;
    lineas::LineasOtrosConceptos otros;
    lineas::LineasTareas* t = MSFlexGrid1 ? MSFlexGrid1->lineasComo<lineas::LineasTareas>() : nullptr;
    lineas::LineasArticulos* a = MSFlexGrid2 ? MSFlexGrid2->lineasComo<lineas::LineasArticulos>() : nullptr;
    lineas::LineasOtrosConceptos* o = MSFlexGrid3 ? MSFlexGrid3->lineasComo<lineas::LineasOtrosConceptos>() : nullptr;
    if (t) tareas = copiaSuelta(*t);
    if (a) articulos = copiaSuelta(*a);
    if (o) otros = copiaSuelta(*o);

    if (t) CargaTareas(d, op, tareas);
    if (a) res.lineas = CargaArticulos(d, op, articulos);
    if (o) CargaOtrosConceptos(d, op, otros);

    // Everything loaded: the grids take the lines, the caller the values
    // the load hands back.
    if (t) volcar(tareas, *t);
    if (a) {
      volcar(articulos, *a);
      for (int i = 0; i < articulos.cantidad(); ++i)
        if (!articulos[i].posicion().isEmpty()) a->ponerPosicion(i, articulos[i].posicion());
      pintarBlancas(*MSFlexGrid2, res.lineas.celdasBlancas);
    }
    if (o) volcar(otros, *o);
    if (a && !d.insumos.empty()) {
      NPP_Cliente = res.lineas.nppCliente;
      NPP_IDCpte = res.lineas.nppIdCpte;
    }
    if (pedidoAFactura && args.LetraDestino.isEmpty()) args.LetraDestino = QStringLiteral("A");
    if (!d.tipoCompras)
      args.IdRepartoRM = static_cast<std::int16_t>(std::nearbyint(vb::Val(d.cabecera->texto(u"IDREPARTO"))));
    res.cabecera = d.cabecera;
    res.cargado = true;
  } catch (const vb::VbError& e) {
    res.error = e;
  }
  return res;
}
