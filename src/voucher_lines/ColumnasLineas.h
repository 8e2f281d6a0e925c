#pragma once
// The columns of the four voucher line grids by name. Every member of the
// voucher engine, the totals, posting, lots and the print fill address a
// line's values through these names; the numbers are those the grids show.
#include "MapaColumnas.h"

namespace lineas {

// Task grid: 24 columns.
namespace coltar {
constexpr int kCantidadColumnas = 24;
constexpr int kCodigo = 0;
constexpr int kDescripcion = 1;
constexpr int kCantidad = 2;  // worked time
constexpr int kImporte = 3;   // hour rate
constexpr int kTotal = 4;
constexpr int kEsExento = 5;  // "1" untaxed
constexpr int kImporteSinIva = 6;
constexpr int kObservAdic = 7;
constexpr int kFechaInicio = 8;
constexpr int kFechaFin = 9;
constexpr int kIdTecnico = 10;
constexpr int kCodigoOriginal = 11;
constexpr int kFechaRealInicio = 12;
constexpr int kFechaRealFin = 13;
constexpr int kCuentaContable = 14;
constexpr int kPrioridad = 15;
constexpr int kUsuario = 16;
constexpr int kFhPresentacion = 17;
constexpr int kFhEmision = 18;
constexpr int kNroExp = 19;
constexpr int kFhEntrega = 20;
constexpr int kTasaIva = 23;
}  // namespace coltar

// Article grid: 120 columns.
namespace colart {
constexpr int kCantidadColumnas = 120;
constexpr int kCodigo = 0;
constexpr int kDescripcion = 1;
constexpr int kLista = 2;
constexpr int kEspesor = 3;
// Column 4 is two values: the width of a lumber-yard line, shown there in
// lumber-yard mode, and the stock position the posting reads. A line keeps
// both; the grid's column 4 shows and takes the one of the layout's mode.
constexpr int kAncho = 4;
constexpr int kPosicion = 4;
constexpr int kUnidad = 5;
constexpr int kDeposito = 6;
constexpr int kImporteLista = 7;
constexpr int kCantidad = 8;
constexpr int kEntregado = 9;
constexpr int kCoeficiente = 10;  // the length in lumber-yard mode
constexpr int kLargo = 10;
constexpr int kUnidadEquiv = 11;
constexpr int kCantidadEquiv = 12;
constexpr int kPorcDtoRenglon = 13;
constexpr int kPorcDto = 14;
constexpr int kUnidadPrecio = 15;
constexpr int kImporteUd = 16;
constexpr int kImporte = 17;
constexpr int kTotal = 18;
constexpr int kEsExento = 19;
constexpr int kPrecioSinIva = 20;
constexpr int kTotalFinal = 21;
constexpr int kPideSerie = 22;
constexpr int kPideLote = 23;
constexpr int kNroLote = 24;
constexpr int kNroSerie = 25;
constexpr int kRestoPorAplicar = 26;
constexpr int kTipoArticulo = 27;
constexpr int kRubroArticulo = 28;
constexpr int kListaConIva = 29;
constexpr int kPrecioConIva = 30;
constexpr int kCantidadInsumo = 31;
constexpr int kImporteDescuento = 32;
constexpr int kTipoCoeficiente = 33;
constexpr int kStockDisponible = 34;
constexpr int kStockMinimo = 35;
constexpr int kTasaIva = 36;
constexpr int kCpteOrigen = 37;
constexpr int kIdCpteOrigen = 38;
constexpr int kLoteOrigen = 39;
constexpr int kLoteAduana = 40;
constexpr int kCosto = 41;
constexpr int kCuentaContable = 42;
constexpr int kImpuestos = 43;
constexpr int kUnidadBase = 44;
constexpr int kIvaRni = 48;
constexpr int kPerecedero = 49;
constexpr int kDtoLinea1 = 50;  // 50 .. 52: the line's own supplier discounts
constexpr int kDto4 = 53;       // 53 .. 58: Dto4 .. Dto9 of the priced row
constexpr int kRecargo1 = 59;   // 59 .. 61: Rec1 .. Rec3 of the priced row
constexpr int kDescripcionTipo = 62;
constexpr int kPresentacion = 63;
constexpr int kPideTalle = 64;
constexpr int kCantidadM3 = 65;
constexpr int kCantidadBl = 66;
constexpr int kCantidadKg = 67;
constexpr int kUnidadCargada = 70;
constexpr int kInsumosPorPorcentaje = 71;
constexpr int kSucNroLetra = 72;
constexpr int kCantidadBase = 77;
constexpr int kCodigoArtProveedor = 78;
constexpr int kPesable = 79;
constexpr int kCodigoBarra = 80;
constexpr int kImporteSinIva = 81;
constexpr int kPrecioLista = 82;
constexpr int kIdInsert = 83;
constexpr int kIdCompulsa = 84;
constexpr int kPideMedidas = 86;
constexpr int kLargoAnt = 87;
constexpr int kOferta = 88;
constexpr int kMotivoStock = 89;
constexpr int kControladoPor = 90;  // linear or square metres in lumber-yard mode
constexpr int kMetros = 90;
constexpr int kEnComodato = 91;
constexpr int kMkBaseFamilia = 92;
constexpr int kCodError = 93;
constexpr int kMoneda = 94;
constexpr int kCotizacion = 95;
constexpr int kItc = 96;
constexpr int kPideEquivalencia = 97;
constexpr int kSecuenciaOrigen = 98;
constexpr int kRedondeoLinea = 99;
constexpr int kCodProveedor = 100;
constexpr int kColorDefault = 101;
constexpr int kSexoDefault = 102;
constexpr int kCantidadOf2 = 104;
constexpr int kCantidadOf3 = 105;
constexpr int kDescuentos = 107;
constexpr int kRecargos = 108;
constexpr int kPrecioProveedor = 109;
constexpr int kTotImpInt = 117;
constexpr int kTotSinImpInt = 118;
constexpr int kCodigoPercepcion = 119;
}  // namespace colart

// Other-concepts grid: 7 columns.
namespace coloc {
constexpr int kCantidadColumnas = 7;
constexpr int kDetalle = 0;
constexpr int kImporteSinIva = 1;
constexpr int kImporte = 2;
constexpr int kCuenta = 3;
constexpr int kTipoCuenta = 4;  // "RB", "RI": perceptions
constexpr int kIva = 6;         // -1 untaxed, else the line's own rate
}  // namespace coloc

// Item-count grid: 3 columns.
namespace colitems {
constexpr int kCantidadColumnas = 3;
constexpr int kDescripcion = 0;
constexpr int kItems = 1;
constexpr int kCantidad = 2;
}  // namespace colitems

const MapaColumnas& mapaTareas();
const MapaColumnas& mapaArticulos();
const MapaColumnas& mapaOtrosConceptos();
const MapaColumnas& mapaItems();

}  // namespace lineas
