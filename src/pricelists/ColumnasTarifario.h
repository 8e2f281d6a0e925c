#pragma once
// The price-list grid's columns by name: column 0 is the row ordinal, the
// query's columns follow from 1, and the row key ID is always the last one
// (23 on a purchase list, which has no offer quantities, 27 on a sales list).
// The one map of the grid: code names its columns through it.
namespace columnas {

constexpr int kArticulo = 1;
constexpr int kArticuloPro = 2;
constexpr int kCodigoBarra = 3;
constexpr int kDescripcion = 4;
constexpr int kPresentacion = 5;
constexpr int kMarca = 6;
constexpr int kUnidad = 7;
constexpr int kRubro = 8;
constexpr int kCosto = 9;
constexpr int kUtilidad = 10;
constexpr int kPrecio1 = 11;  // classes 1 to 8: kPrecio1 + clase - 1
constexpr int kPrecio2 = 12;
constexpr int kPrecio8 = 18;
constexpr int kMoneda = 19;
constexpr int kPolitica = 20;
constexpr int kOfertaDesde = 21;
constexpr int kOfertaHasta = 22;
// The offer quantities and their prices: sales lists only.
constexpr int kCantidadOf2 = 23;
constexpr int kPrecio9 = 24;
constexpr int kCantidadOf3 = 25;
constexpr int kPrecio10 = 26;
constexpr int kClaveCompra = 23;
constexpr int kClaveVenta = 27;

// The grid column of a price class (1 to 8), and the class of a column (0: none).
constexpr int dePrecio(int clase) { return kPrecio1 + clase - 1; }
constexpr int claseDe(int columna) { return columna >= kPrecio1 && columna <= kPrecio8 ? columna - kPrecio1 + 1 : 0; }
// The row key's column, and the last column the cursor walks to, by list type.
constexpr int deClave(bool esCompra) { return esCompra ? kClaveCompra : kClaveVenta; }
constexpr int ultimaEditable(bool esCompra) { return esCompra ? kOfertaHasta : kPrecio10; }

}  // namespace columnas
