// The engine's grid utilities: line and item counts, status-bar details and
// colours, look-ups and the control totals, over the typed lines of the
// host's grids.
#include "vouchers/BarraEstado.h"
#include "vouchers/ClsCmnCptes.h"
#include "vouchers/DatosComprobantes.h"
#include "vouchers/UtilidadesLineas.h"

#include "common/EstadoComun.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/vb/Currency.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

#include <array>

using comprobantes::GrillaComprobante;

namespace {

vb::ErrorProtocol::Handler tratamiento(const char* rutina) {
  return [rutina](const vb::VbError& e) {
    return int(sesion().gDB().TratamientoErrores(e, 18, QString::fromLatin1(rutina)));
  };
}

// The text of a cell of the current row as the grid shows it: the header
// in row 0, a line's value below it.
QString celda(const GrillaComprobante& g, int columna) {
  const int fila = g.Row();
  return vb::Trim(fila == 0 ? g.titulo(columna) : g.tabla().texto(fila - 1, columna));
}

bool repetido(GrillaComprobante& g, const QString& codigo, std::int64_t ignorar, std::int64_t* encontrada) {
  const auto fila = comprobantes::FilaConCodigo(g.tabla(), codigo, ignorar);
  if (fila && encontrada) *encontrada = *fila;
  return fila.has_value();
}

}  // namespace

// ---- line and item counts ------------------------------------------------------

bool ClsCmnCptes::ValidaCantidadLineasCpte(const QString& TC, const QString& Letra, GrillaComprobante* MSFlexGrid1,
                                           GrillaComprobante* MSFlexGrid2, GrillaComprobante* MSFlexGrid3,
                                           std::int64_t& CantLineas, std::int64_t& CantLineasUsadas,
                                           std::int64_t Agragarle, std::int64_t LineasAnteriores) {
  if (esElectronica) {
    CantLineas = 0;
    return true;
  }
  vb::ErrorProtocol e(tratamiento("ValidaCantidadLineasCpte"));
  if (LineasAnteriores != -1 &&
      !e.run([&] { CantLineas = comprobantes::DatosComprobantes(sesion().gDB()).LineasPorHoja(TC, Letra).value_or(0); }))
    return false;
  if (CantLineas == 0) return true;
  CantLineasUsadas = 0;
  for (GrillaComprobante* g : {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3})
    if (g) CantLineasUsadas += comprobantes::LineasConCodigo(g->tabla());
  return comprobantes::LineasCaben(CantLineasUsadas, Agragarle, CantLineas);
}

std::int64_t ClsCmnCptes::CuentaItems(GrillaComprobante* MSFlexGrid1, GrillaComprobante* MSFlexGrid2,
                                      GrillaComprobante* MSFlexGrid3, std::int64_t& CantTareas,
                                      std::int64_t& CantArticulos, std::int64_t& CantOtrosConceptos,
                                      double& TotUnidades) {
  CantTareas = CantArticulos = CantOtrosConceptos = 0;
  TotUnidades = 0;
  if (MSFlexGrid1) CantTareas = comprobantes::LineasConCodigo(MSFlexGrid1->tabla());
  if (MSFlexGrid2) {
    if (auto* articulos = MSFlexGrid2->lineasComo<lineas::LineasArticulos>()) {
      vb::Currency unidades;
      for (int i = 0; i < articulos->cantidad(); ++i) {
        const lineas::LineaArticulo& l = (*articulos)[i];
        if (!l.cuenta()) continue;
        ++CantArticulos;
        unidades = unidades + l.importeDe(lineas::colart::kCantidad);
      }
      TotUnidades = unidades.toDouble();
    } else {
      CantArticulos = comprobantes::LineasConCodigo(MSFlexGrid2->tabla());
    }
  }
  if (MSFlexGrid3) CantOtrosConceptos = comprobantes::LineasConCodigo(MSFlexGrid3->tabla());
  return CantTareas + CantArticulos + CantOtrosConceptos;
}

// ---- status bar and colours --------------------------------------------------------

bool ClsCmnCptes::MuestraDetalle(const QString& Detalle, comprobantes::BarraEstado& StatB, std::int32_t Columna) {
  if (Columna < 1 || Columna > StatB.CantidadPaneles()) return false;
  StatB.setTexto(Columna, Detalle);
  return true;
}

bool ClsCmnCptes::MuestraDetalleTareas(GrillaComprobante& MSFlexGrid1, comprobantes::BarraEstado& StatB) {
  return MuestraDetalle(celda(MSFlexGrid1, 0) + QStringLiteral(" - ") + celda(MSFlexGrid1, 1), StatB, 4);
}

bool ClsCmnCptes::MuestraDetalleArticulos(GrillaComprobante& MSFlexGrid2, comprobantes::BarraEstado& StatB,
                                          std::int32_t Columna) {
  const bool mostrado =
      MuestraDetalle(celda(MSFlexGrid2, 0) + QStringLiteral(" - ") + celda(MSFlexGrid2, 1), StatB, Columna);
  for (int p = 1; p <= StatB.CantidadPaneles(); ++p) {
    if (!vb::EqualsNoCase(StatB.Clave(p), QStringLiteral("Stock"))) continue;
    const int fila = MSFlexGrid2.Row();
    double stock = 0;
    if (auto* articulos = MSFlexGrid2.lineasComo<lineas::LineasArticulos>(); articulos && fila >= 1 &&
                                                                              articulos->existe(fila - 1))
      stock = (*articulos)[fila - 1].numeroDe(lineas::colart::kStockDisponible);
    StatB.setTexto(p, QStringLiteral("Stock: ") + vb::Variant(stock).toString());
    break;
  }
  return mostrado;
}

bool ClsCmnCptes::MuestraDetalleOtrosConceptos(GrillaComprobante& MSFlexGrid3, comprobantes::BarraEstado& StatB) {
  return MuestraDetalle(celda(MSFlexGrid3, 0), StatB, 4);
}

void ClsCmnCptes::PintarFila(std::int64_t Fila, GrillaComprobante& MsFlexGrid, long Color) {
  const int columna = MsFlexGrid.Col();
  for (int c = 0; c < MsFlexGrid.Cols(); ++c) {
    MsFlexGrid.setCol(c);
    MsFlexGrid.setRow(int(Fila));
    MsFlexGrid.setCellBackColor(Color);
  }
  MsFlexGrid.setCol(columna);
}

void ClsCmnCptes::PintarColuma(std::int64_t Columna, GrillaComprobante& MsFlexGrid, std::int64_t FilaDesde,
                               std::int64_t FilaHasta, long Color) {
  vb::ErrorProtocol pasos(vb::ErrorProtocol::ignore, QStringLiteral("PintarColuma"));
  const int fila = MsFlexGrid.Row();
  const std::int64_t desde = FilaDesde == -1 ? 0 : FilaDesde;
  const std::int64_t hasta = FilaHasta == -1 ? MsFlexGrid.Rows() - 1 : FilaHasta;
  for (std::int64_t r = desde; r <= hasta; ++r)
    pasos.run([&] {
      MsFlexGrid.setRow(int(r));
      MsFlexGrid.setCol(int(Columna));
      MsFlexGrid.setCellBackColor(Color);
    });
  pasos.run([&] { MsFlexGrid.setRow(fila); });
}

// ---- look-ups ----------------------------------------------------------------------

bool ClsCmnCptes::ExisteEnGrid(GrillaComprobante& MsFlexGrid, const QString& idArt) {
  return comprobantes::FilaConCodigo(MsFlexGrid.tabla(), idArt).has_value();
}

bool ClsCmnCptes::TareaRepetida(GrillaComprobante& MSFlexGrid1, const QString& Tarea, std::int64_t FilaIgnorar,
                                std::int64_t* FilaEncontrada) {
  return repetido(MSFlexGrid1, Tarea, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::ArticuloRepetido(GrillaComprobante& MSFlexGrid2, const QString& Articulo, std::int64_t FilaIgnorar,
                                   std::int64_t* FilaEncontrada) {
  return repetido(MSFlexGrid2, Articulo, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::OtrosConceptosRepetidos(GrillaComprobante& MSFlexGrid3, const QString& OtroConcepto,
                                          std::int64_t FilaIgnorar, std::int64_t* FilaEncontrada) {
  return repetido(MSFlexGrid3, OtroConcepto, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::NumeroEsFraccion(const vb::Variant& Numero) { return comprobantes::NumeroEsFraccion(Numero); }

// ---- control totals ----------------------------------------------------------------

void ClsCmnCptes::TotalizadorControl(GrillaComprobante* MSFlexGrid1, GrillaComprobante* MSFlexGrid2,
                                     GrillaComprobante* MSFlexGrid3, GrillaComprobante& MSFlexGrid4,
                                     const comprobantes::Pestanias& SSTab1, bool AbiertoPorRubro, bool AbiertoPorTipo) {
  using comprobantes::Desglose;
  vb::ErrorProtocol e(tratamiento("TotalizadorControl"));
  std::array<comprobantes::PestaniaTotales, 3> pestanias;
  for (int t = 0; t < 3; ++t) pestanias[std::size_t(t)] = {SSTab1.TabVisible(t), SSTab1.TabCaption(t)};
  const Desglose desglose = AbiertoPorRubro  ? Desglose::PorRubro
                            : AbiertoPorTipo ? Desglose::PorTipo
                                             : Desglose::PorArticulo;
  comprobantes::DatosComprobantes datos(sesion().gDB());
  // The catalogue's read is the one step that can fail: retry repeats it,
  // ignore goes on without the descriptions.
  const auto descripciones = [&](Desglose d, const QStringList& claves) {
    QHash<QString, QString> r;
    e.run([&] {
      r = datos.Descripciones(d == Desglose::PorRubro ? comprobantes::Catalogo::Rubros
                                                      : comprobantes::Catalogo::TiposArticulo,
                              claves);
    });
    return r;
  };
  const auto r = comprobantes::TotalesDeControl(
      pestanias, MSFlexGrid1 ? MSFlexGrid1->lineasComo<lineas::LineasTareas>() : nullptr,
      MSFlexGrid2 ? MSFlexGrid2->lineasComo<lineas::LineasArticulos>() : nullptr,
      MSFlexGrid3 ? MSFlexGrid3->lineasComo<lineas::LineasOtrosConceptos>() : nullptr, desglose, descripciones);
  if (e.left()) return;

  auto* items = MSFlexGrid4.lineasComo<lineas::LineasItems>();
  MSFlexGrid4.setRows(2);
  if (items) items->limpiar();
  for (const comprobantes::FilaTotales& f : r.filas) {
    const int fila = MSFlexGrid4.Rows() - 1;
    if (items) {
      items->poner(fila - 1, lineas::colitems::kDescripcion, vb::Variant(f.descripcion));
      items->poner(fila - 1, lineas::colitems::kItems, f.valorItems);
      items->poner(fila - 1, lineas::colitems::kCantidad, f.valorCantidad);
    }
    PintarFila(fila, MSFlexGrid4, comprobantes::ColorDeFila(f.color));
    if (f.color != comprobantes::FilaTotales::Color::Cierre) MSFlexGrid4.setRows(fila + 2);
  }

  // The groups stay readable where the suite's other routines look for them.
  if (!pestanias[1].visible) return;
  std::vector<ClaveTotal>& lista = estadoComun().gListaTextos;
  lista.clear();
  for (const comprobantes::GrupoTotales& g : r.grupos)
    lista.push_back({g.clave, g.total ? vb::Variant(*g.total).toString() : QString()});
}
