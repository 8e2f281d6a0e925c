#pragma once
// The price-list grid's columns by number: column 0 is the row ordinal, the
// query's columns follow from 1, and the row key ID is always the last one.
namespace columnas {

constexpr int kArticulo = 1;
constexpr int kArticuloPro = 2;
constexpr int kDescripcion = 4;
constexpr int kUnidad = 7;
constexpr int kRubro = 8;
constexpr int kCosto = 9;
constexpr int kUtilidad = 10;
constexpr int kPrecio1 = 11;
constexpr int kPrecio2 = 12;
constexpr int kMoneda = 19;
constexpr int kPolitica = 20;

}  // namespace columnas
