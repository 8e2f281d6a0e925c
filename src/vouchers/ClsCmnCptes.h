#pragma once
// The voucher engine: one per voucher-entry window (the host), which hands
// its line grids, cell editors and status bar to the members one call at a
// time. The engine keeps no grid; between calls it holds the public fields
// below and the settings read once, when it is created.
//
// Members are grouped by concern, one source file each (ClsCmnCptes_*.cpp):
// creation and state, grid layout and editors here; the further members add
// their own group below.
#include "CargaComprobante.h"
#include "DisenoGrillas.h"
#include "EditorCelda.h"
#include "GrillaComprobante.h"

#include "platform/vb/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace comprobantes {
class BarraEstado;
class Pestanias;
}  // namespace comprobantes

class ClsCmnCptes {
 public:
  // Reads PIVA, AsientosXStock, entregado_mostrador and LenDescripcion.
  ClsCmnCptes();

  // Public fields, set by the host or by a load.
  bool DebitoProveedor = false;  // a debit note towards a supplier
  // The longest description a stock row takes. Not limited to 16 bits: a
  // large setting is kept as it is.
  std::int64_t gLenDesc = 100;
  QString NPP_Cliente;  // customer and number of an order invoiced sheet by sheet
  QString NPP_IDCpte;
  bool esElectronica = false;         // no line limit
  bool esCreditoElectronica = false;  // read by the host only

  // The settings as read at creation.
  double tasaIvaGeneral() const { return tasaIvaGeneral_; }
  bool asientosPorStock() const { return asientosPorStock_; }
  bool entregadoMostrador() const { return entregadoMostrador_; }

  // --- Cell editors and columns.
  // Prepares the editor for the column: data field, look-up and longest
  // entry, from a reset. False (and the missing property in `falta`) when
  // the editor lacks one of them; nothing is raised.
  bool TextPropiedades(comprobantes::EditorCelda& texto, std::int32_t& Columna, QString* falta = nullptr);
  // Shows a column at 1000 twips or hides it; a column outside the grid is
  // passed over. The last two arguments are accepted and not used.
  void SetColVisible(comprobantes::GrillaComprobante& grd, std::int32_t ColIndex, bool Visible, int anchoChars = 0,
                     const void* obj = nullptr);

  // --- Grid layout.
  // Lays out the grids given (a null grid is skipped) for voucher type TC:
  // tasks, articles, other concepts, item counts. Widths are measured with
  // `obj`, or with each grid's own font when it is empty. The editor of a
  // task or other-concepts grid being laid out is required (error 91 before
  // anything changes when it is missing); the article editor is optional.
  void InicializaGrids(comprobantes::GrillaComprobante* MSFlexGrid1, comprobantes::GrillaComprobante* MSFlexGrid2,
                       comprobantes::GrillaComprobante* MSFlexGrid3, comprobantes::EditorCelda* txtEdit,
                       comprobantes::EditorCelda* TxtEdit2, comprobantes::EditorCelda* txtEdit3,
                       const comprobantes::Medida& obj, QString& TC,
                       comprobantes::GrillaComprobante* MSFlexGrid4);

  // --- Line and item counts (ClsCmnCptes_Utilidades.cpp). Counts are
  // 64-bit. A grid passed as null counts no lines.
  // Whether the lines of the three grids, and `Agragarle` more, fit a printed
  // sheet of TC and Letra: `CantLineas` is read from the printer set-up
  // unless LineasAnteriores is -1 (0: no limit, true at once);
  // `CantLineasUsadas` receives the lines counted. An electronic voucher has
  // no limit. A failing read goes to the error dialog; leaving gives false.
  bool ValidaCantidadLineasCpte(const QString& TC, const QString& Letra, comprobantes::GrillaComprobante* MSFlexGrid1,
                                comprobantes::GrillaComprobante* MSFlexGrid2,
                                comprobantes::GrillaComprobante* MSFlexGrid3, std::int64_t& CantLineas,
                                std::int64_t& CantLineasUsadas, std::int64_t Agragarle = 0,
                                std::int64_t LineasAnteriores = 0);
  // The lines of the three grids together; each grid's in its out-argument,
  // and the article lines' quantities added up to four decimals.
  std::int64_t CuentaItems(comprobantes::GrillaComprobante* MSFlexGrid1, comprobantes::GrillaComprobante* MSFlexGrid2,
                           comprobantes::GrillaComprobante* MSFlexGrid3, std::int64_t& CantTareas,
                           std::int64_t& CantArticulos, std::int64_t& CantOtrosConceptos, double& TotUnidades);

  // --- Status-bar details and colours. A panel the status bar lacks is
  // reported by a false result, never raised.
  bool MuestraDetalle(const QString& Detalle, comprobantes::BarraEstado& StatB, std::int32_t Columna = 4);
  // Code " - " description of the current line in panel 4.
  bool MuestraDetalleTareas(comprobantes::GrillaComprobante& MSFlexGrid1, comprobantes::BarraEstado& StatB);
  // The same in panel `Columna`, and "Stock: " with the line's available
  // stock in the first panel keyed "Stock" (ignoring case), when there is one.
  bool MuestraDetalleArticulos(comprobantes::GrillaComprobante& MSFlexGrid2, comprobantes::BarraEstado& StatB,
                               std::int32_t Columna = 4);
  bool MuestraDetalleOtrosConceptos(comprobantes::GrillaComprobante& MSFlexGrid3, comprobantes::BarraEstado& StatB);
  // Every cell of row `Fila` takes the background colour; the current column
  // stays. A row outside the grid raises the grid's error.
  void PintarFila(std::int64_t Fila, comprobantes::GrillaComprobante& MsFlexGrid, long Color = 65535);
  // The cells of column `Columna` from FilaDesde to FilaHasta (-1: the first
  // row, the header included, and the last) take the colour; the current row
  // stays. Errors are passed over.
  void PintarColuma(std::int64_t Columna, comprobantes::GrillaComprobante& MsFlexGrid, std::int64_t FilaDesde = -1,
                    std::int64_t FilaHasta = -1, long Color = 65535);

  // --- Look-ups through the lines' index of codes (blanks around codes
  // aside, without regard to case). The header row is never a match.
  bool ExisteEnGrid(comprobantes::GrillaComprobante& MsFlexGrid, const QString& idArt);
  // Whether a row other than FilaIgnorar holds the code; FilaEncontrada, when
  // given, receives that row (and keeps its value when there is none).
  bool TareaRepetida(comprobantes::GrillaComprobante& MSFlexGrid1, const QString& Tarea, std::int64_t FilaIgnorar = -1,
                     std::int64_t* FilaEncontrada = nullptr);
  bool ArticuloRepetido(comprobantes::GrillaComprobante& MSFlexGrid2, const QString& Articulo,
                        std::int64_t FilaIgnorar = -1, std::int64_t* FilaEncontrada = nullptr);
  bool OtrosConceptosRepetidos(comprobantes::GrillaComprobante& MSFlexGrid3, const QString& OtroConcepto,
                               std::int64_t FilaIgnorar = -1, std::int64_t* FilaEncontrada = nullptr);
  // Whether the number (or the number a text holds) has a fractional part;
  // any size of number.
  bool NumeroEsFraccion(const vb::Variant& Numero);

  // --- Control totals: the item-count grid rewritten with a row per visible
  // tab, the article quantity broken down by product group or article type
  // (by article code when neither is asked for), coloured. The groups'
  // descriptions are read once per call. The groups and their totals are
  // also left in gListaTextos.
  void TotalizadorControl(comprobantes::GrillaComprobante* MSFlexGrid1, comprobantes::GrillaComprobante* MSFlexGrid2,
                          comprobantes::GrillaComprobante* MSFlexGrid3, comprobantes::GrillaComprobante& MSFlexGrid4,
                          const comprobantes::Pestanias& SSTab1, bool AbiertoPorRubro, bool AbiertoPorTipo);

  // --- Loading a stored voucher into the grids (ClsCmnCptes_Carga.cpp).
  // Headless: reads the voucher in a few statements (a repair pass first
  // for orders of branch 9999), fills copies of the grids' lines and hands
  // them to the grids only when everything was loaded; the outcome says
  // whether it was, and carries the notices the host must show. A grid
  // passed as null is not loaded. `args` receives the destination letter
  // and the header's round; NPP_Cliente and NPP_IDCpte are set.
  comprobantes::ResultadoCarga AsignarDatosComprobante(comprobantes::ArgumentosCarga& args,
                                                       comprobantes::GrillaComprobante* MSFlexGrid1,
                                                       comprobantes::GrillaComprobante* MSFlexGrid2,
                                                       comprobantes::GrillaComprobante* MSFlexGrid3);
  // Where the delivery rounds' pending quantities come from (the posting
  // members give it); a load that needs them without it fails.
  std::function<double(const QString& TC, const QString& SucNroLetra, const QString& IdArticulo, double& Aplicado)>
      pendienteReparto;

 private:
  double tasaIvaGeneral_ = 0;
  bool asientosPorStock_ = false;
  bool entregadoMostrador_ = false;
};
