#include "DisenoGrillas.h"

#include "config/Cfg.h"

#include "platform/vb/Strings.h"

namespace comprobantes {

namespace {

constexpr int kIzquierda = 1;  // left, centred vertically

// Widths by measure: "nX" and the width of a given text.
struct Anchos {
  const Medida& medida;
  int x(int n) const { return n <= 0 ? 0 : medida(QString(n, u'X')); }
  int de(const char* texto) const { return medida(QString::fromLatin1(texto)); }
};

void columna(GrillaComprobante& g, int c, const QString& titulo, int ancho) {
  g.setTitulo(c, titulo);
  g.setColWidth(c, ancho);
}
void columna(GrillaComprobante& g, int c, const char* titulo, int ancho) {
  columna(g, c, QString::fromLatin1(titulo), ancho);
}
// Hidden columns with their headers, in the order given.
void ocultas(GrillaComprobante& g, std::initializer_list<std::pair<int, const char*>> columnas) {
  for (const auto& [c, titulo] : columnas) columna(g, c, titulo, 0);
}
// Hidden columns without a header.
void vacias(GrillaComprobante& g, std::initializer_list<int> columnas) {
  for (int c : columnas) columna(g, c, QString(), 0);
}
void suma(GrillaComprobante& g, int c, int twips) { g.setColWidth(c, g.ColWidth(c) + twips); }
// The widths of `ocultas` go to `destino`; they are left at 0.
void pasaAnchos(GrillaComprobante& g, int destino, std::initializer_list<int> ocultas) {
  for (int c : ocultas) {
    suma(g, destino, g.ColWidth(c));
    g.setColWidth(c, 0);
  }
}

// Each word with its first letter in capitals, the rest small.
QString palabrasCapitales(const QString& texto) {
  QString s = texto.toLower();
  bool inicio = true;
  for (QChar& ch : s) {
    if (inicio && ch.isLetter()) ch = ch.toUpper();
    inicio = ch.isSpace();
  }
  return s;
}

}  // namespace

ReglasArticulos LeeReglasArticulos(const ReglasGrillas& r, bool entregadoMostrador, bool maderera) {
  ReglasArticulos a;
  a.nombreArticulos = vb::Trim(Cfg(QStringLiteral("NombreArticulos")));
  a.lista = AjusteActivo("V_ListaPreciosPorItemArticulos") && r.esVentas();
  a.equivalentes = AjusteActivo("ConfirmaUDEquiv");
  a.entregaMostrador = (r.es("FC") || r.es("FP") || r.es("RM")) && entregadoMostrador;
  // Compared as stored; the purchase setting trimmed.
  a.dtoVentas = !r.esStock() && AjusteActivo("V_DescuentoPorArticulos") && r.esVentas();
  a.dtoCompras = !r.esStock() && vb::EqualsNoCase(vb::Trim(Cfg(QStringLiteral("ComprasDescuentoPorArticulo"))), u"SI") &&
                 r.esCompras();
  a.combustibles = !r.esStock() && AjusteActivo("TransporteCombustibles");
  a.serieLote = r.es("DVPE");
  a.maderera = r.esVentas() && maderera;
  a.compras = r.esCompras();
  return a;
}

void DisenaTareas(GrillaComprobante& g, const ReglasGrillas& r, const Medida& medida) {
  const Anchos w{medida};
  g.Clear();
  g.setRows(2);
  g.setCols(24);
  columna(g, 0, "Codigo", w.x(7));
  columna(g, 1, "Descripcion", w.x(37));
  g.setColAlignment(1, kIzquierda);
  columna(g, 2, "Cantidad", w.x(7));
  columna(g, 3, "Importe", w.x(11));
  columna(g, 4, "Total", w.x(11));
  if (r.ocultaImportes) pasaAnchos(g, 1, {3, 4});
  if (r.ocultaImportes && r.es("OT")) pasaAnchos(g, 1, {2});
  ocultas(g, {{6, "ImporteSinIVA"}, {7, "AuxObservAdic"}, {5, "AuxEsExento"}, {8, "AuxFechaInicio"},
              {9, "AuxFechaFin"}, {10, "AuxIdTecnico"}, {11, "CodigoOriginal"}, {12, "AuxFechaREALInicio"},
              {13, "AuxFechaREALFin"}, {14, "AuxCuentaContable"}, {15, "Prioridad"}, {16, "Usuario"},
              {23, "AuxTasaIVA"}, {17, "AuxFhPresentacion"}, {18, "AuxFhEmision"}, {19, "AuxNroExp"},
              {20, "AuxFhEntrega"}});
  g.Refresh();
}

void DisenaOtrosConceptos(GrillaComprobante& g, const ReglasGrillas& r, const Medida& medida) {
  const Anchos w{medida};
  g.Clear();
  g.setRows(2);
  g.setCols(7);
  columna(g, 0, "Detalle", w.x(52));
  columna(g, 1, "Importe S/Iva", w.x(8));
  columna(g, 2, "Importe", w.x(8));
  columna(g, 3, "Cuenta", 0);
  g.setColAlignment(0, kIzquierda);
  if (r.ocultaImportes) pasaAnchos(g, 0, {1, 2});
  columna(g, 5, QString(), 0);
  columna(g, 4, QString(), 0);
}

void DisenaItems(GrillaComprobante& g, const Medida& medida) {
  const Anchos w{medida};
  g.Clear();
  g.setRows(5);
  g.setCols(3);
  columna(g, 0, "Descripcion", w.x(50));
  g.setColAlignment(0, kIzquierda);
  columna(g, 1, "Cantidad ITEM'S", w.x(15));
  columna(g, 2, "Cantidad", w.x(10));
}

void DisenaArticulos(GrillaComprobante& g, const ReglasGrillas& r, const ReglasArticulos& a, const Medida& medida) {
  const Anchos w{medida};
  const bool stock = r.esStock();
  // 1
  g.Clear();
  g.setFillStyle(1);
  g.setCellAlignment(0);
  g.setFillStyle(0);
  g.setFontSize(10);
  g.setRows(2);
  g.setCols(120);
  // 2, 3, 4
  const QString nombre = a.nombreArticulos.isEmpty() ? QStringLiteral("Codigo") : a.nombreArticulos;
  columna(g, 0, palabrasCapitales(nombre), w.x(15));
  g.setColAlignment(0, kIzquierda);
  columna(g, 1, "Descripcion", w.x(stock ? 39 : 29));
  g.setColAlignment(1, kIzquierda);
  columna(g, 2, "Lista", 0);
  if (a.lista) {
    suma(g, 0, -w.x(1));
    suma(g, 1, -w.x(3));
    g.setColWidth(2, w.x(4));
  }
  // 5
  columna(g, 5, "UD", w.x(4));
  columna(g, 7, "Imp. Lista", 0);
  columna(g, 13, "% Dto.", 0);
  columna(g, 8, "Cant.", w.x(6));
  g.setColWidth(11, 0);
  g.setColWidth(12, 0);
  if (a.equivalentes) {
    columna(g, 11, "UDEquiv", w.x(7));
    columna(g, 12, "Cant. Equiv", w.x(9));
  }
  // 6, 7, 8
  columna(g, 6, "Dep.", r.deposito ? w.x(4) : 0);
  columna(g, 9, "Entregado", a.entregaMostrador ? w.x(8) : 0);
  columna(g, 17, "Importe", w.x(11));
  // 9
  if (!stock) {
    columna(g, 14, "% Dto.", 0);
    for (bool con : {a.dtoVentas, a.dtoCompras}) {
      if (!con) continue;
      suma(g, 17, -w.x(1));
      suma(g, 18, -w.x(0));
      suma(g, 0, -w.x(1));
      suma(g, 1, -w.x(3));
      g.setColWidth(14, w.x(5));
    }
  } else {
    columna(g, 14, QString(), 0);
  }
  // 10, 11, 12
  columna(g, 18, "Total", 0);
  if (!stock)
    columna(g, 21, "TOTAL", w.x(10));
  else
    columna(g, 21, QString(), 0);
  if (r.ocultaImportes) pasaAnchos(g, 1, {17, 18, 21});
  // 13, 14
  columna(g, 19, "AuxEsExento", 0);
  columna(g, 20, "AuxPrecioSinIVA", 0);
  if (!stock) {
    columna(g, 43, "Impuestos", w.x(10));
    columna(g, 96, "ITC", a.combustibles ? w.x(10) : 0);
  } else {
    columna(g, 96, QString(), 0);
    columna(g, 43, QString(), 0);
  }
  // 15
  ocultas(g, {{22, "AuxPideSerie"}, {23, "AuxPidelote"}, {49, "Auxesperecedero"}, {64, "AuxPideTalle"},
              {97, "AuxPideEquivalencia"}, {71, "Aux_InsumosPorPorcentaje"}, {89, "MotivoStock"},
              {90, "ControladoPor"}});
  // 16, 17
  if (a.serieLote) {
    columna(g, 25, "Nro. Serie", w.de("Nro. de Serie"));
    columna(g, 24, "Nro. Lote", w.de("Nro. de Lote"));
  } else {
    columna(g, 25, "AuxNroSerie", 0);
    columna(g, 24, "AuxNroLote", 0);
  }
  columna(g, 26, "AuxRestoPorAplicar", 0);
  // 18
  if (stock) {
    suma(g, 1, g.ColWidth(17) - 480);
    g.setColWidth(17, 0);
    g.setColWidth(36, 0);
    suma(g, 1, g.ColWidth(18));
    g.setColWidth(18, 0);
    suma(g, 5, w.de("XXXX"));
    suma(g, 8, w.de("XXXXXXX"));
  }
  // 19
  ocultas(g, {{28, "AuxRubroArticulo"}, {27, "AuxTipoArticulo"}, {29, "AuxListaConIVA"}, {30, "AuxPrecioConIVA"},
              {31, "AuxCantidadInsumo"}, {32, "AuxImporteDescuentoArticulo"}, {33, "AuxTipoCoeficiente"},
              {10, "AuxCoeficiente"}, {34, "AuxStockDisponible"}, {35, "AuxStockMinimo"}});
  // 20
  columna(g, 36, "IVA", w.x(10));
  if (stock) {
    columna(g, 36, QString(), 0);
    columna(g, 43, QString(), 0);
  }
  // 21
  ocultas(g, {{37, "AuxCpteOrigen"}, {38, "AuxIdCpteOrigen"}, {119, "AuxCodigoPercepcion"}, {39, "Lote_Origen"},
              {40, "Lote_Aduana"}});
  // 22: empties the headers step 15 gave to 49, 64, 97, 71, 89 and 90.
  vacias(g, {41, 42, 44, 45, 46, 47, 48, 49, 64, 97, 71});
  vacias(g, {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63});
  vacias(g, {64, 97, 71, 89, 90});
  // 23, 24
  columna(g, 66, "Bl/Pq", w.de("XXXXX"));
  columna(g, 100, "Cod.Proveedor", w.de("XXXXXXXXXXX"));
  vacias(g, {65, 67, 68, 69, 72, 73, 70, 75, 74, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85});
  // 25
  if (a.maderera) {
    columna(g, 3, "Espesor", w.de("XXXXXXX"));
    columna(g, 4, "Ancho", w.de("XXXXXXX"));
    columna(g, 10, "Largo", w.de("XXXXXXX"));
    columna(g, 15, "UDP", w.de("XXXX"));
    columna(g, 16, "Importe", w.de("XXXXXXXXX"));
    g.setColWidth(17, 0);
    columna(g, 90, "ML/M2", w.x(10));
  } else {
    for (int c : {3, 4, 15, 16}) g.setColWidth(c, 0);
  }
  // 26
  ocultas(g, {{86, "PideMedidas"}, {87, "LargoAnt"}, {88, ""}, {91, "EnComodato"}, {92, "MKBaseFamilia"},
              {93, "CodError"}, {94, "Moneda"}, {95, "Cotizacion"}, {98, "AuxSecuenciaOrigen"},
              {99, "AuxRedondeoLinea"}, {101, "ColorDefault"}, {102, "SexoDefault"}, {103, ""}, {104, ""},
              {105, ""}, {106, ""}});
  // 27, 28
  const int compras = a.compras ? w.x(10) : 0;
  columna(g, 109, "Precio Proveedor", compras);
  columna(g, 107, "Descuentos", compras);
  columna(g, 108, "Recargos", compras);
  columna(g, 117, "Tot.Imp.Int", compras);
  columna(g, 118, "Tot.Sin Imp.Int", compras);
  vacias(g, {116, 110, 111, 112, 113, 114, 115});
  // 29: no column but the code is wider than the grid shows.
  const int limite = g.Width() - 400;
  for (int c = 1; c < g.Cols(); ++c)
    if (g.ColWidth(c) > limite) g.setColWidth(c, limite);
  if (auto* l = g.lineasComo<lineas::LineasArticulos>()) l->setMaderera(a.maderera);
  g.Refresh();
}

}  // namespace comprobantes
