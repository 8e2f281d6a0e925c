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
#include "SentenciaLigada.h"

#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class DB_Dll;
namespace comprobantes {
class BarraEstado;
class Pestanias;
class VentanaCargosReales;
class VentanaConsultaComprobantes;
}  // namespace comprobantes
namespace lineas {
class LineasArticulos;
}  // namespace lineas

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

  // --- Lots, serial numbers and positions of a line (ClsCmnCptes_Lotes.cpp).
  // The pipe lists (vouchers/lotes/ListasPipe.h): the arrays end in one empty
  // element, so that their last index is the number of items. A malformed
  // list is reported once to the error dialog; whatever the answer, the
  // member leaves with what it reached.
  void DescomponeSerieLote(const QString& Serie_Lote, QStringList& arreglo);
  std::int64_t Cantidad_Series_Lotes(const QString& Pipes);
  QString StrSerieLote(const QString& Serie_Lote);
  QString ExtraeSerieLote(const QString& Serie_Lote, std::int64_t QuePosicion);
  std::int64_t Busca_Lotes_Series(const QString& PipeSeriesLotes, const QString& QueSerieLote);
  void DescomponePosicionCantidadLote(const QString& Posicion_Lote, const QString& PIPELotes,
                                      QStringList& ArrPosiciones, QStringList& ArrCantidades, QStringList& ArrLote);
  std::int64_t Cuenta_Series_Lotes(const QString& PipeSeries, const QString& PIPELotes, bool SinConsolidar = false);
  QString ExtraeSerieLoteConValor(QString& Serie, QString& Lote);
  QString InsertaCHR255(const QString& iPipe);

  // The next automatic lot number, as text. Inside a saving unit of work the
  // number is taken (its row written under a unique key, so that two
  // stations never get the same one); outside one it is only proposed.
  QString ObtieneLoteAutomatico();
  QString ObtieneLoteAutomatico(DB_Dll& db);  // through `db` (a job's own connection)
  // The article's stock in the depot in its base unit and, when one is
  // sought, in the equivalent unit (0 otherwise).
  void ObtieneStockxEquiv(const QString& IdDeposito, const QString& IdArticulo, const QString& UdBase,
                          const QString& udEquivBuscada, double& StockUdBase, double& StockEquiv);
  // The stock of one lot (an empty lot: the stock without lot).
  double ObtieneStockLOTE(const QString& IdArticulo, const QString& IdDeposito, const QString& NroLote);
  // The stock filtered by depot, lot, serial number and position ("Ignorar"
  // or blank leaves one out); with lot and serial number both "Ignorar", the
  // stock in a unit (the default depot and the base unit standing in for an
  // "Ignorar" depot or unit, written back).
  double ObtieneStock(const QString& IdArticulo, QString& IdDeposito, const QString& NroLote,
                      const QString& NroSerie, const QString& IdPosicion, QString& IdUnidad);

  // The requests: each opens its dialog over the line's lists and gives the
  // new lists back. Nothing asked (quantity 0), accepted, cancelled (the
  // line keeps its earlier lists), or an unseen pick short of stock (the
  // earlier lists kept, the quantity unchanged).
  enum class ResultadoLotes { SinPedido, Aceptado, Cancelado, StockInsuficiente };
  // Serial numbers, lots or size-colour codes typed for the line.
  ResultadoLotes PideSerieLote(const QString& Articulo, double Cantidad, const QString& SerieAnt,
                               const QString& LoteAnt, QString& SerieNvo, QString& LoteNvo, bool Serie, bool Lote,
                               bool Talle);
  // Picked from the depot's stock (keys and quantities), less what the
  // grid's other lines of the article took; unseen when MostrarForm is false.
  ResultadoLotes PideSerieLote_Salidas(comprobantes::GrillaComprobante& Grilla, const QString& Articulo,
                                       const QString& Descripcion, double& Cantidad, const QString& SeriesLoteAnt,
                                       const QString& CantidadANT, QString& SeriesLoteNvo, QString& CantidadesNvo,
                                       bool Lote, bool Serie, bool Talle, QString& Deposito, bool MostrarForm);
  // The lot lists (column 24) and their parallel lists (column 25) of every
  // line of the article, each joined into one list.
  void CuentaLotesEnGrilla(comprobantes::GrillaComprobante& Grilla, const QString& Articulo, QString& LotesEnGrid,
                           QString& CantidadesEnGrid);
  // The positions (and lots) the line's quantity is taken from.
  ResultadoLotes PidePosicionLote(const QString& Articulo, const QString& IdUnidad, double Cantidad,
                                  const QString& Deposito, const QString& PosicionAnt, const QString& LoteAnt,
                                  QString& PosicionNVO, QString& LoteNvo, bool Posicion, bool Lote);
  // --- Voucher signs, relations and pending quantities
  // (ClsCmnCptes_Relaciones.cpp). Nothing is written.
  // The type's sign, +1 or -1: its VAT-book sign with LibroIVA, else the way
  // it moves stock. 0 when the type is unknown (after telling the user, once)
  // or when a read failed and the error dialog was left.
  std::int32_t ObtieneSignoComprobante(const QString& TC, bool LibroIVA);
  // What is still owed of the charges applied to the account; 0 when a read
  // failed and the error dialog was left.
  vb::Currency ImporteCargosReales(const QString& Cuenta);
  // Fills in the caller's charges dialog and shows it modally.
  void ControlDeCargosReales(comprobantes::VentanaCargosReales& FrmCtrlCargosReales, const QString& Cliente,
                             const QString& Matricula);
  // Whether another voucher was made from this one (cancelled ones counted
  // when asked). A complement that is not a whole number matches none.
  // Errors reach the caller.
  bool EstaRelacionadoAOtroComprobante(const QString& TC, const QString& SucNroLetra, const QString& Complemento,
                                       bool TenerEnCuentaAnulados);
  // The amounts of the non-cancelled vouchers made from this one.
  vb::Currency ObtieneImporteCptesAsociados(const QString& TC, const QString& SucNroLetra);
  // The quantity of the article still to deliver on the voucher, never below
  // 0; `Aplicado` receives what was moved already. Errors reach the caller.
  double CantRepartoPend(const QString& TC, const QString& SucNroLetra, const QString& IdArticulo,
                         double& Aplicado);
  // Whether the production voucher's finished goods were already received
  // (stock rows of type SPNL name it as their origin). Errors reach the caller.
  bool TieneSPNL(const QString& Tcp, const QString& IdCptep);
  bool TieneSPNL(DB_Dll& db, const QString& Tcp, const QString& IdCptep);

  // The action log (ClsCmnCptes_Acciones.cpp): one row of V_MV_CPTEACCIONES
  // for an action on the voucher ('A' creation, else 'M' change with
  // lEsModificacion, else 'B'), stamped with this station's clock, user,
  // computer and program. With GeneraSentencia the INSERT is handed back in
  // SentenciaSQL (replacing its text) for the caller's own transaction and
  // nothing is written; otherwise it runs at once. True when the row was
  // written or handed back. The row holds no entry number: NroAsiento is
  // accepted and not used.
  bool ActualizaBuchon(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento, bool lEsAlta,
                       bool lEsModificacion, bool GeneraSentencia, QString& SentenciaSQL, const QString& NroAsiento,
                       const QString& Cuenta, const QString& ProcesoLote);

  // The accounting entry of a stock movement (ClsCmnCptes_Asiento.cpp),
  // handed back as statements for the caller's unit of work (the entry
  // number, and the "CMV" number of kind 99, are taken inside it). Empty
  // when the engine was created without AsientosXStock, for the types that
  // post no such entry, a reason without account, or no article with a cost
  // account. An entry that is wanted and cannot be made raises with the
  // text the user is to read, so that the movement it goes with falls with
  // it in the caller's unit: a voucher that already has an entry (whole
  // grid), a register type that could not be read. One line on the
  // reason's account for the total, one per cost account on the other side;
  // `EsDebito` receives the reason line's side. SoloRegistro 0 takes the
  // whole grid, n its line n (1 = the first line, which takes the entry's
  // number; later lines keep it and add to the lines already there).
  // `Secuencia` receives the next free sequence. `GrillaDiferencias`: the
  // grid of differences, which keeps the reason given and turns the side
  // over. The notice of a cost of goods without its account goes to
  // `aviso` when given (a caller inside its transaction shows it
  // afterwards), else into a message box. Errors reach the caller.
  long NroAsientoActual = 0;
  QList<comprobantes::SentenciaLigada> GeneraAsientoStock(const lineas::LineasArticulos& Grid, bool GrillaDiferencias,
                                                          QString& eMotivoStock, QString& TC, const QString& Suc,
                                                          QString& Nro, const QString& Letra, const vb::Date& Fecha,
                                                          bool& EsDebito, std::int32_t TipoMov,
                                                          std::int64_t SoloRegistro, std::int64_t& Secuencia,
                                                          QString* aviso = nullptr);
  // The same through `db` (a job's own connection).
  QList<comprobantes::SentenciaLigada> GeneraAsientoStock(DB_Dll& db, const lineas::LineasArticulos& Grid,
                                                          bool GrillaDiferencias, QString& eMotivoStock, QString& TC,
                                                          const QString& Suc, QString& Nro, const QString& Letra,
                                                          const vb::Date& Fecha, bool& EsDebito, std::int32_t TipoMov,
                                                          std::int64_t SoloRegistro, std::int64_t& Secuencia,
                                                          QString* aviso = nullptr);

  // --- Stock posting (ClsCmnCptes_Stock.cpp).
  // The arguments of a posting beside the grid and the voucher key. The
  // codes stay plain codes (bound when written); the caller's structure
  // receives what the posting rewrites.
  struct OpcionesStock {
    QString IdDeposito;         // source; blank: the default; "ELDELGRID": each line's
    QString IdDepositoDestino;  // of a transfer
    // These three come back as the rows took them (codes; from the grid,
    // the last line's); a failed posting leaves them as given.
    QString IdMotivoStock;      // blank: the default; "ELDELGRID": each line's
    QString TcOrigen;           // "ELDELGRID": each line's origin voucher
    QString ComprobanteOrigen;  // "ELDELGRID": each line's origin voucher
    bool EsTransferencia = false;
    QString Cuenta = QStringLiteral("PorDefault");
    // Collecting mode: the statements are handed back in SqlTemp (after what
    // it holds) for the caller's own unit of work, nothing is run.
    bool GeneraSentenciaSQL = false;
    QList<comprobantes::SentenciaLigada> SqlTemp;
    bool HayError = false;
    QString IdTecnico = QStringLiteral("Null");
    QString LoteFijo;  // receives the automatic lot number
    QString Aduana;
    QString LoteOrigen;
    std::int32_t SignoRemota = 0;  // 0: the type's sign; else +1 or -1
    bool MuestraCartel = false;
    QString IdVendedor;
    double SecuenciaFija = 0;
    QString ArtMoneda = QStringLiteral("   1");
    vb::Currency ArtCotizacion = vb::Currency::fromDouble(1);
  };
  // Posts the voucher's article lines to stock: a row per line, lot, serial
  // number or size (both sides of a transfer), the accounting entry and the
  // discharge of the inputs the articles are built from, under a "PE"
  // voucher of its own. Immediate mode writes all of it in one unit of work
  // (its numbers taken inside, run again when another station took one at
  // the same moment): everything or, on an error (told to the user once),
  // nothing and HayError. An entry refused (a voucher posted again) is such
  // an error; collecting mode then hands back no statement of its own.
  void ActualizaStock(lineas::LineasArticulos& MSFlexGrid2, const QString& TC, const QString& SucNroLetra,
                      const QString& IdComplemento, const vb::Date& Fecha, OpcionesStock& op);

  // The voucher query (ClsCmnCptes_Consulta.cpp): lists the stored vouchers
  // of TC (a type or a mode such as "RM/PENDIENTES"), narrowed by Filtro (a
  // condition the calling program writes; none when not given), in a fresh
  // window each call, and hands back the chosen number (for "OC" the ticked
  // ones joined by ","), its complement and its supplier; all empty when the
  // user cancels. The host sets the window's maker; without one nothing is
  // shown and nothing chosen. Errors go to the error dialog.
  std::function<std::unique_ptr<comprobantes::VentanaConsultaComprobantes>()> crearVentanaConsulta;
  void ConsultaComprobante(const QString& TC, QString& respuesta, const std::optional<QString>& Filtro,
                           QString& IdComplemento, QString& Proveedor);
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
  // The same with the reads handed to `correrLecturas` (the host runs them
  // as a job on a connection of its own); the grids are filled here.
  comprobantes::ResultadoCarga AsignarDatosComprobante(comprobantes::ArgumentosCarga& args,
                                                       comprobantes::GrillaComprobante* MSFlexGrid1,
                                                       comprobantes::GrillaComprobante* MSFlexGrid2,
                                                       comprobantes::GrillaComprobante* MSFlexGrid3,
                                                       const comprobantes::CorrerLecturas& correrLecturas);
  // Where the delivery rounds' pending quantities come from: the posting's
  // `CantRepartoPend` unless replaced; a load that needs them without it fails.
  std::function<double(const QString& TC, const QString& SucNroLetra, const QString& IdArticulo, double& Aplicado)>
      pendienteReparto;

 private:
  double tasaIvaGeneral_ = 0;
  bool asientosPorStock_ = false;
  bool entregadoMostrador_ = false;
};
