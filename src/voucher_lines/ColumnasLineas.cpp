#include "ColumnasLineas.h"

namespace lineas {

namespace {
constexpr Tipo T = Tipo::Texto;
constexpr Tipo I = Tipo::Importe;
constexpr Tipo N = Tipo::Numero;
constexpr Tipo B = Tipo::Bandera;
constexpr Tipo H = Tipo::Horas;
}  // namespace

const MapaColumnas& mapaTareas() {
  using namespace coltar;
  static const MapaColumnas mapa(kCantidadColumnas,
                                 {{kCodigo, "Codigo", T},
                                  {kDescripcion, "Descripcion", T},
                                  {kCantidad, "Cantidad", H},
                                  {kImporte, "Importe", I},
                                  {kTotal, "Total", I},
                                  {kEsExento, "AuxEsExento", N},
                                  {kImporteSinIva, "ImporteSinIVA", I},
                                  {kObservAdic, "AuxObservAdic", T},
                                  {kFechaInicio, "AuxFechaInicio", T},
                                  {kFechaFin, "AuxFechaFin", T},
                                  {kIdTecnico, "AuxIdTecnico", T},
                                  {kCodigoOriginal, "CodigoOriginal", T},
                                  {kFechaRealInicio, "AuxFechaREALInicio", T},
                                  {kFechaRealFin, "AuxFechaREALFin", T},
                                  {kCuentaContable, "AuxCuentaContable", T},
                                  {kPrioridad, "Prioridad", T},
                                  {kUsuario, "Usuario", T},
                                  {kFhPresentacion, "AuxFhPresentacion", T},
                                  {kFhEmision, "AuxFhEmision", T},
                                  {kNroExp, "AuxNroExp", T},
                                  {kFhEntrega, "AuxFhEntrega", T},
                                  {kTasaIva, "AuxTasaIVA", N}});
  return mapa;
}

const MapaColumnas& mapaArticulos() {
  using namespace colart;
  static const MapaColumnas mapa(
      kCantidadColumnas,
      {{kCodigo, "Codigo", T},
       {kDescripcion, "Descripcion", T},
       {kLista, "Lista", T},
       {kEspesor, "Espesor", N},
       {kAncho, "Ancho", N},
       {kUnidad, "UD", T},
       {kDeposito, "Dep.", T},
       {kImporteLista, "Imp. Lista", I},
       {kCantidad, "Cant.", N},
       {kEntregado, "Entregado", N},
       {kCoeficiente, "AuxCoeficiente", N},
       {kUnidadEquiv, "UDEquiv", T},
       {kCantidadEquiv, "Cant. Equiv", N},
       {kPorcDtoRenglon, "ProcDtoArticuloRenglon", N},
       {kPorcDto, "PorcDtoArticulo", N},
       {kUnidadPrecio, "UDP", T},
       {kImporteUd, "Importe_Ud", I},
       {kImporte, "Importe", I},
       {kTotal, "Total", I},
       {kEsExento, "AuxEsExento", B},
       {kPrecioSinIva, "AuxPrecioSinIVA", I},
       {kTotalFinal, "TotalFinal", I},
       {kPideSerie, "AuxPideSerie", B},
       {kPideLote, "AuxPidelote", B},
       {kNroLote, "AuxNroLote", T},
       {kNroSerie, "AuxNroSerie", T},
       {kRestoPorAplicar, "AuxRestoPorAplicar", N},
       {kTipoArticulo, "AuxTipoArticulo", T},
       {kRubroArticulo, "AuxRubroArticulo", T},
       {kListaConIva, "AuxListaConIVA", B},
       {kPrecioConIva, "AuxPrecioConIVA", I},
       {kCantidadInsumo, "AuxCantidadInsumo", N},
       {kImporteDescuento, "AuxImporteDescuentoArticulo", I},
       {kTipoCoeficiente, "AuxTipoCoeficiente", T},
       {kStockDisponible, "AuxStockDisponible", N},
       {kStockMinimo, "AuxStockMinimo", N},
       {kTasaIva, "IVA", N},
       {kCpteOrigen, "AuxCpteOrigen", T},
       {kIdCpteOrigen, "AuxIdCpteOrigen", T},
       {kLoteOrigen, "Lote_Origen", T},
       {kLoteAduana, "Lote_Aduana", T},
       {kCosto, "Costo", I},
       {kCuentaContable, "CuentaContable", T},
       {kImpuestos, "Impuestos", I},
       {kUnidadBase, "IdUnidadBase", T},
       {kIvaRni, "IVARNI", N},
       {kPerecedero, "Auxesperecedero", B},
       {kDtoLinea1, "DtoLinea1", N},
       {kDtoLinea1 + 1, "DtoLinea2", N},
       {kDtoLinea1 + 2, "DtoLinea3", N},
       {kDto4, "Dto4", N},
       {kDto4 + 1, "Dto5", N},
       {kDto4 + 2, "Dto6", N},
       {kDto4 + 3, "Dto7", N},
       {kDto4 + 4, "Dto8", N},
       {kDto4 + 5, "Dto9", N},
       {kRecargo1, "Rec1", N},
       {kRecargo1 + 1, "Rec2", N},
       {kRecargo1 + 2, "Rec3", N},
       {kDescripcionTipo, "DescripcionTipo", T},
       {kPresentacion, "Presentacion", T},
       {kPideTalle, "AuxPideTalle", B},
       {kCantidadM3, "CANT_M3", N},
       {kCantidadBl, "Bl/Pq", N},
       {kCantidadKg, "CANT_KG", N},
       {kUnidadCargada, "UnidadCargada", T},
       {kInsumosPorPorcentaje, "Aux_InsumosPorPorcentaje", B},
       {kSucNroLetra, "SucNroLetra", T},
       {kCantidadBase, "CantidadBase", N},
       {kCodigoArtProveedor, "CodigoArtProveedor", T},
       {kPesable, "Pesable", B},
       {kCodigoBarra, "CodigoBarra", T},
       {kImporteSinIva, "Importe_S_IVA", I},
       {kPrecioLista, "Precio_Lista", I},
       {kIdInsert, "IdInsert", T},
       {kIdCompulsa, "IdCompulsa", T},
       {kPideMedidas, "PideMedidas", T},
       {kLargoAnt, "LargoAnt", N},
       {kOferta, "Oferta", N},
       {kMotivoStock, "MotivoStock", T},
       {kControladoPor, "ControladoPor", T},
       {kEnComodato, "EnComodato", N},
       {kMkBaseFamilia, "MKBaseFamilia", N},
       {kCodError, "CodError", T},
       {kMoneda, "Moneda", T},
       {kCotizacion, "Cotizacion", I},
       {kItc, "ITC", I},
       {kPideEquivalencia, "AuxPideEquivalencia", B},
       {kSecuenciaOrigen, "AuxSecuenciaOrigen", T},
       {kRedondeoLinea, "AuxRedondeoLinea", I},
       {kCodProveedor, "Cod.Proveedor", T},
       {kColorDefault, "ColorDefault", T},
       {kSexoDefault, "SexoDefault", T},
       {kCantidadOf2, "CantidadOf2", N},
       {kCantidadOf3, "CantidadOf3", N},
       {kDescuentos, "Descuentos", I},
       {kRecargos, "Recargos", I},
       {kPrecioProveedor, "Precio Proveedor", I},
       {kTotImpInt, "Tot.Imp.Int", I},
       {kTotSinImpInt, "Tot.Sin Imp.Int", I},
       {kCodigoPercepcion, "AuxCodigoPercepcion", T}},
      // The second meaning of a column, under its own name.
      {{kPosicion, "Posicion", T}, {kLargo, "Largo", N}, {kMetros, "ML/M2", T}});
  return mapa;
}

const MapaColumnas& mapaOtrosConceptos() {
  using namespace coloc;
  static const MapaColumnas mapa(kCantidadColumnas, {{kDetalle, "Detalle", T},
                                                     {kImporteSinIva, "Importe S/Iva", I},
                                                     {kImporte, "Importe", I},
                                                     {kCuenta, "Cuenta", T},
                                                     {kTipoCuenta, "TipoCuenta", T},
                                                     {kIva, "AuxIva", N}});
  return mapa;
}

const MapaColumnas& mapaItems() {
  using namespace colitems;
  static const MapaColumnas mapa(kCantidadColumnas, {{kDescripcion, "Descripcion", T},
                                                     {kItems, "Cantidad ITEM'S", N},
                                                     {kCantidad, "Cantidad", N}});
  return mapa;
}

}  // namespace lineas
