#pragma once
// The article master window. It keeps one article of V_MA_ARTICULOS at a time
// with its satellite rows, through data controls bound by column name, three
// tab controls, the command bar, the code-search pop-up and the paged list of
// every article.
//
// Code is split by concern:
//   frmMA_Articulos.cpp            construction, activation, keys, unload
//                                  and the code box's road
//   frmMA_Articulos_Diseno.cpp     the controls and their design values
//   frmMA_Articulos_Tabs.cpp       detail switch, tabs and the article list
//   frmMA_Articulos_Apertura.cpp   load, clearing, settings, price right,
//                                  start parameters, the recordset, currencies
//   frmMA_Articulos_CargaRapida.cpp  "CARGA RAPIDA": quick creation, whose
//                                  article is then loaded here
//   prices/MonedaArticulo.cpp      the currency and the similar articles
//   frmMA_Articulos_Carga/_Grillas/_Codigos.cpp  loading, grids and codes
//   validation/*.cpp               the field validation
//   saving/*.cpp                   saving and deleting an article, and the
//                                  command bar's commands (Comandos.cpp)
//
// Handlers are public and named after their events, so tests may call them
// or drive the widgets. The window's state is public for the same reason.
#include "articles/EdicionArticulo.h"
#include "articles/FilasDetalle.h"
#include "articles/widgets/VentanaArticulo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ControlArray.h"
#include "platform/vb/Currency.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace articulos {
struct FilaInsumo;
struct FilaCategoria;
struct FilaTarea;
class Equivalencias;
class CostosDetalle;
class ConsultasValidacion;
struct PoliticasLeidas;
}  // namespace articulos
class clsTotales;
class QComboBox;
class QFrame;
class QGroupBox;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class FlexGrid;
}

struct CasoValidacion;

class frmMA_Articulos : public VentanaArticulo {
  Q_OBJECT
  // Read by the variants window it opens.
  Q_PROPERTY(bool UsaProcedenciaComoId READ UsaProcedenciaComoId)

 public:
  explicit frmMA_Articulos(QWidget* parent = nullptr);
  ~frmMA_Articulos() override;

  bool UsaProcedenciaComoId() const { return Edicion.ajustes.procedenciaComoId; }

  // ---- controls ----------------------------------------------------------------

  // The bound boxes are 0..74, the flag boxes 0..14.
  QTabWidget* SSTab3 = nullptr;
  ui::ControlArray<QLabel> lblClase;         // 0..7
  ui::ControlArray<QLabel> lblPrecioSinIVA;  // 1..8
  ui::ControlArray<QLabel> LBLMONEDAPESOS;  // 0 price in pesos, 1 exchange rate

  // Picture panel.
  QFrame* PicLogo = nullptr;
  QLabel* imglogo = nullptr;
  QPushButton* CmdVerImagenes = nullptr;
  QPushButton* CmdSubirCarrito = nullptr;
  QPushButton* CmdDescargar = nullptr;
  QPushButton* CmdAbrirImagen = nullptr;
  QPushButton* CmdBuscarImagen = nullptr;
  QPushButton* CmdPegar = nullptr;
  QPushButton* CmdBorrarImagen = nullptr;
  QPushButton* CmdGoogle = nullptr;
  QPushButton* CmdCopiarImagen = nullptr;
  QLabel* lblDescargaImagen = nullptr;

  // SSTab2 tab 0: the general frame.
  QGroupBox* FrmGeneral = nullptr;
  QToolBar* ToolbarCodigo = nullptr;
  QPushButton* cmdTalles = nullptr;
  // SSTab2 tab 1: the price frame.
  QGroupBox* FrmPrecios = nullptr;
  QLabel* lblPreciosIva = nullptr;
  QPushButton* CmdCotizar = nullptr;
  QCheckBox* ChkRespetaPorcentaje = nullptr;  // "Precios segun porcentajes sobre costo"
  QCheckBox* ChkIVA0 = nullptr;               // "IVA 0 Consumidor Final"
  QLineEdit* TxtCondicionMayor = nullptr;
  QLineEdit* TxtCondicionClase = nullptr;
  QLineEdit* TxtCondicionMayor1 = nullptr;
  QLineEdit* TxtCondicionClase1 = nullptr;
  QLabel* lblDescuentos = nullptr;  // "Descuentos %."
  QLabel* lblRecargos = nullptr;    // "Recargos    %."
  QLabel* lblUtilidad = nullptr;    // "Utilidad (Mark UP) "
  // SSTab2 tab 2: units, custom attributes, barcodes.
  QGroupBox* FrmCodigosBarra = nullptr;
  // SSTab1 tab 1.
  QPushButton* CmdAbrirURL = nullptr;
  QLabel* lblURL = nullptr;  // "Información del producto en la web"
  // SSTab1 tab 2.
  QTreeWidget* ListView1 = nullptr;
  QToolBar* TbarDocumentos = nullptr;
  // SSTab1 tab 3.
  QPushButton* CmdMarcarCompras = nullptr;
  QPushButton* CmdMarcarVentas = nullptr;
  QGroupBox* FrmNuevaListaCompras = nullptr;
  // SSTab1 tab 4: components and tasks.
  QLabel* lblTareas = nullptr;
  QLabel* lblCosto = nullptr;
  QLabel* LblCostoTitulo = nullptr;
  QLabel* lblAcumPorcentaje = nullptr;
  QPushButton* CmdCopiarInsumos = nullptr;       // "Copiar de..."

  // ---- module state --------------------------------------------------------------

  // The article being edited: mode, the stored article and what was kept of
  // it, the settings, the detail rows, the edit's marks, what waits for the save.
  articulos::EdicionArticulo Edicion;
  QLineEdit* TextoActivo = nullptr;
  // Typing in the tasks grid's hidden editor is mirrored into its cell.
  bool ReflejarTarea = false;
  // The rows of a detail grid (nullptr for any other grid), following the
  // rows the grid added or dropped at its end.
  articulos::FilasDetalle* filasDe(const ui::FlexGrid* g);
  // A value into a detail grid's cell (any other grid: the cell only). The
  // amount columns take the value's amount; a row cost comes with its own.
  void PonCelda(ui::FlexGrid* g, int fila, int columna, const QString& texto,
                std::optional<vb::Currency> importe = std::nullopt);


  // ---- window events (frmMA_Articulos.cpp) -----------------------------------------

  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  // The command dispatcher of the bar (saving/Comandos.cpp).
  void UtilCor1_click(QString& key);
  // The field boxes' key handling: Enter (and the other advance keys)
  // validates the box; the look-up command follows the box's tag.
  void txtFields_KeyDown(int Index, int& KeyCode, int Shift) override;
  // Puts the code into the code box and replays Enter on it, after asking
  // when an edited article would be replaced; false when the user kept it.
  bool CargarCodigo(const QString& codigo) override;
  // Whether the shown article was changed by the user since it was loaded
  // or the window cleared; grids and editors mark their own changes.
  bool HayCambios() const { return Edicion.editado; }
  void MarcarCambio();
  void MarcarSinCambios() { Edicion.editado = false; }

  // ---- tabs, detail and the article list (frmMA_Articulos_Tabs.cpp) ---------------

  void DetalleOn(bool flag);
  // The bar's look-up command follows the box that has the focus (its tag names a look-up).
  void ConsultaSegunCampo(const QLineEdit* box);
  void InicializaDetalle();
  void SSTab1_Click(int PreviousTab);
  void SSTab2_Click(int PreviousTab);
  void CargaTabArti();
  void EDITAR() override;

  // ---- opening and clearing (frmMA_Articulos_Apertura.cpp) ------------------------

  void Inicializa();
  void DatosUsuario();
  // The columns of the table the article is saved to, for typing a new
  // article's values.
  void LeerColumnas(const QString& tablaActiva);
  void CargaMoneda();

  // ---- similar articles (prices/MonedaArticulo.cpp) and quick creation
  // (frmMA_Articulos_CargaRapida.cpp) ----------------------------------------------

  void CmdArtSimilares_Click();
  void CmdBaseMaestra_Click();

  // ---- field validation: the frame, look-ups, the code (validation/CampoValida.cpp) ----

  // Validates the confirmed control by its data field; false (and
  // Edicion.campoInvalido set) when the value was refused.
  bool CampoValida(QLineEdit* Texto);
  bool DatosValidos();
  void ConsultarCampo();
  void VerRelacion();
  void casoIdArticulo(CasoValidacion& v);

  // The field boxes' events (validation/CamposEventos.cpp). A box is
  // validated by Enter, or when it is left for a control that causes
  // validation (every control but the check-digit button and the code-search
  // pop-up); the marker is the property "CausesValidation".
  void txtFields_GotFocus(int Index) override;
  void txtFields_LostFocus(int Index) override;
  // The notes and observations boxes take every character.
  void txtFields_KeyPress(int Index, int& KeyAscii) override;
  void txtFields_Change(int Index);
  void AjustaTitulo();
  void txtFields_Validate(int Index, bool& Cancel);
  void ChkFields_Click(int Index);
  void TxtDiasCaducidad_GotFocus() override;
  void TxtDiasCaducidad_LostFocus() override;
  void EnfocaProveedor();
  // The focus back on a box its validation ran for, unless the user has
  // gone on to another control of the window.
  void VolverFoco(QWidget* caja);
  // Whether leaving box `Index` now, for `destino`, validates it.
  bool ValidaAlSalir(int Index, QWidget* destino, int razon) const;
  // Connects the field events that are not keys or focus (called once).
  void conectarValidacion();

  // A validation is running: focus moves it makes (a message, the focus put
  // back, a box locked) validate nothing.
  int ValidacionesEnCurso = 0;
  // ---- field validation: cost, prices, markups, discounts (validation/Precios.cpp) ----

  // The cost, the eight class prices and their markups again from the taxes,
  // the VAT rate, the supplier's list price with its discounts and the
  // article's price policy (factors, or formulas through
  // AplicaFormulasPolitica).
  void RecalcularPrecios();
  // The policy's cost and class formulas, three passes, then the cost box
  // validated again. The supplier discounts are taken off the cost once.
  void AplicaFormulasPolitica(const QString& politica, vb::Currency importeDescuentos);
  // A price formula over the window's boxes (see Precios_Formula.h).
  vb::Currency EvaluaFormula(const QString& formula);
  // Keeps the sales-class price and the margin box in step (by the field
  // being validated), then the pesos labels.
  void AjustaClaseVenta(CasoValidacion& v);
  // Price 2 is price 1 plus VAT: the one edited sets the other.
  void AjustaClase2ConIVA(CasoValidacion& v);
  void casoCosto(CasoValidacion& v);
  void casoPrecio(CasoValidacion& v);
  void casoUtilidadClase(CasoValidacion& v);
  void casoDescuento(CasoValidacion& v);

  // ---- the price tab (validation/Precios_Pestana.cpp) ----------------------------------

  // The margin box (and its caption) only where it decides the sales price:
  // a sales class configured, no policy, prices not kept as percentages.
  void UtilidadEnabled();
  // The cost, price and markup boxes the article's policy leaves to the user.
  void PoliticaEnabled();
  // Every class price but the supplier's list price rounded to the
  // configured step; a class that cannot be rounded is reported.
  void FormateaPrecios();
  // Price mode: cost plus markup (plus VAT when asked); margin mode: the
  // markup a price gives over the cost.
  vb::Currency CalPorcUtilidad(vb::Currency pBase, vb::Currency pUtilidad, vb::Currency pFinal, bool pCalUtilidad,
                               bool VentaCIVA);
  // A class price (or its markup, desdeUtilidad) was set: the other one and
  // the class's net-of-VAT label follow.
  void CalculaPrecioSinIva(const QString& campo, const QString& valor, bool desdeUtilidad);
  void MuestraPreciosSinIva();
  void ChkRespetaPorcentaje_Click();
  // Shown while the cost comes from the supplier's list price.
  QLabel* lblTipPrecioProv = nullptr;

 private:
  // The validation's error treatment for the price steps: retry, go on, or
  // leave the validation refused.
  std::function<int(const vb::VbError&)> errorValidacion();
  // A price box by data field; raises when the window has none.
  QLineEdit* cajaPrecio(const QString& dato) const;
  vb::Currency valorCaja(const QString& dato) const;
  // The amount rounded to the price decimals into the box.
  void escribePrecio(const QString& dato, vb::Currency valor);
  // The article's VAT rate: its box, else the general rate; 0 when exempt.
  vb::Currency tasaIvaArticulo() const;
  // The reads of the price steps; while DatosValidos checks the boxes, each
  // policy is read once.
  articulos::ConsultasValidacion consultasPrecios();
  std::shared_ptr<articulos::PoliticasLeidas> politicasLeidas_;  // only while DatosValidos runs
  bool exento() const;
  // The supplier's list-price class, 1 to 8; 0 when none is configured.
  int claseListaProveedor() const;
  // The error treatment answered "leave": the case stops.
  bool validacionAbandonada_ = false;

 public:

  // ---- field validation: supplier, accounts, classification, barcodes, VAT, ----------
  // ---- policy, family, description (validation/Clasificacion.cpp) ---------------------

  void casoCuentaProveedor(CasoValidacion& v);
  void casoCuentaContable(CasoValidacion& v);
  void casoTasaIva(CasoValidacion& v);
  void casoDescripcion(CasoValidacion& v);
  void casoPoliticaPrecios(CasoValidacion& v);
  void casoFamilia(CasoValidacion& v);
  void casoUtilidad(CasoValidacion& v);
  void casoCodigoBarra(CasoValidacion& v);
  void casoCodigoArtProveedor(CasoValidacion& v);
  void casoRubro(CasoValidacion& v);
  void casoNLCCuentaProveedor(CasoValidacion& v);
  // The check digit, the article's other barcodes and, during a save, the
  // barcodes of every other article.
  void ControlaCodigoBarra(CasoValidacion& v);

  // ---- field validation: units, coefficients, component and task cells ----------------
  // ---- (validation/Insumos.cpp) --------------------------------------------------------

  void casoInsumoDescripcion(CasoValidacion& v);
  void casoInsumoArticulo(CasoValidacion& v);
  void casoInsumoUnidad(CasoValidacion& v);
  void casoInsumoClase(CasoValidacion& v);
  void casoInsumoCantidad(CasoValidacion& v);
  void casoIdUnidad(CasoValidacion& v);
  void casoTareaArticulo(CasoValidacion& v);
  void casoTareaMinutos(CasoValidacion& v);
  void casoTareaSegundos(CasoValidacion& v);
  void casoUnidadMedida(CasoValidacion& v);
  void casoCoeficiente(CasoValidacion& v);
  void casoCoefEAN(CasoValidacion& v);
  // Equal units carry equal coefficients; the base unit's own is 1.
  void AjustaCoeficientesUnidades();
  // Price the current row of the components or tasks grid and refresh the
  // product's cost; false (message in v) when the row cannot be priced.
  bool CostoFilaInsumo(CasoValidacion& v);
  bool CostoFilaTarea(CasoValidacion& v);
  // While one lives, the cell cases price the rows a load or a copy fills
  // from what it read at once (component articles with their unit
  // equivalences, task costs) instead of one read per row.
  class CostosEnLote {
   public:
    CostosEnLote(frmMA_Articulos& v, const QList<articulos::FilaInsumo>& filas);
    CostosEnLote(frmMA_Articulos& v, const QList<articulos::FilaTarea>& filas);
    ~CostosEnLote();
    CostosEnLote(const CostosEnLote&) = delete;
    CostosEnLote& operator=(const CostosEnLote&) = delete;

   private:
    frmMA_Articulos& v_;
  };
  std::shared_ptr<articulos::CostosDetalle> mCostosLote;  // only while a CostosEnLote lives
  std::shared_ptr<clsTotales> mTotales;                   // created on first use

  // ---- saving: the article row, satellites, transaction (saving/ActualizarDatos.cpp) ----

  // Saves or deletes the shown article by the mode flags, with every row that
  // hangs on it, in one transaction; Edicion.campoInvalido tells a failure.
  void ActualizarDatos();
  // The trimmed code box as stored (digits right-aligned to 25).
  QString CodigoArticuloGuardado() const;
  // After a failed save, its transaction undone: the script runner's box,
  // then a duplicate key the script met, told to the user.
  void AvisaDuplicado();
  // A new article's code found taken (saving/Comandos.cpp): a numbered code
  // gives way to the next free number, any other code is opened to be
  // changed; the message to show.
  QString CodigoTomado();
  void RespetaPorcentajeAlGrabar();
  void AgregaAListaProveedor();
  // saving/FilaArticulo.cpp: conditional prices and a weighed article's
  // barcode into their boxes.
  void PreparaFilaArticulo();
  // What the save writes, by the mode: in draft mode the prices (only when
  // they differ from the stored article, `preciosCambiados`) and the
  // follow-up; in delete mode the code; else the whole article read from the
  // controls. Raises what reading the controls raises.
  articulos::RegistroArticulo RegistroAGrabar(bool& preciosCambiados);
  // Whether a price field of the window differs from the stored article
  // (true when none was loaded).
  bool ComparaPreciosConGuardado() const;
  // The picture box's path as a file: a stored name lies in the picture
  // folder (or under the program folder).
  QString OrigenImagen(const QString& ruta) const;

  // ---- saving: follow-up of a save, variants (saving/Seguimiento.cpp, Variantes.cpp) ----

  // Whether a new article goes into every sales list, asked before the
  // save's transaction opens so that no question waits while it holds
  // locks (not for a stored article or in draft mode).
  void PreguntaListasDeVenta();
  // The size and colour names of a variant code ("PARENT|SEX|SIZE|COLOUR")
  // in the catalogue of TA_CONFIGURACION; "" when it has none.
  static QString obtenerTalle(const QString& codigo);
  static QString obtenerColor(const QString& codigo);

  // ---- saving: side-bar commands (saving/Comandos.cpp) -----------------------------------

  // The cost-change confirmation window (saving/Comandos.cpp), given its
  // caption, the article's currency code and the mode (false: the
  // quotations that use the article, true: the articles built from it). It
  // is shown only when something is affected; true when the user cancelled.
  bool ConfirmarCambioCosto(const QString& titulo, const QString& moneda, bool insumos);

  // ---- loading, grids and codes ----------------------------------------------------

  void AsignarDatos();
  void InicializaGrids();
  void AsignarPersonalizados();
  void CargaTallesColores();
  void BuscaNumeroDisponible();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Edits are asked about unless a caller opened the window.
  bool PuedeCerrar() override;
  // Leaving a bound box validates it when ValidaAlSalir says so.
  void SaleDeCampo(int Index, QEvent* event) override;
  // The key-down, then the typed character.
  bool TeclaEnCampo(int Index, QKeyEvent& tecla) override;

 private:
  // frmMA_Articulos_Diseno.cpp
  void crearControles();
  void ordenDeFoco();
  void disenoBarra();
  void crearPanelImagen();
  void crearDatosGenerales(QWidget* pagina);
  void crearGeneral(QWidget* pagina);
  void crearPrecios(QWidget* pagina);
  void crearMasDatos(QWidget* pagina);
  void crearObservaciones(QWidget* pagina);
  void crearDatos(QWidget* pagina);
  void crearListas(QWidget* pagina);
  void crearInsumos(QWidget* pagina);
  void conectarControles();
  // A bound box of txtFields on `padre`, with its caption (when given) to its left.
  QLineEdit* campo(int index, QWidget* padre, int left, int top, int width, const char* caption = nullptr,
                   int captionWidth = 0);

  // The box of a data field (nullptr when none).
  QLineEdit* campoPorDato(const QString& dato) const;
  // Gives the code-search control its settings and hides it.
  void prepararBusquedaCodigo();

  bool marcando_ = false;     // code is filling the boxes: no edit mark
  int anteriorTab1_ = 0;
  int anteriorTab2_ = 0;

  // ---- loading, grid editing, codes (frmMA_Articulos_Carga/_Grillas/_Codigos.cpp) ----
 public:
  // The custom attribute columns into the grid, with the stored article's
  // values when one is given.
  void AsignarPersonalizados(ui::FlexGrid* grilla, const common::ColumnasTabla& columnas,
                             const articulos::ArticuloLeido* valores);
  void AsignarFoto(const QString& Imagen);
  void ValorEnPesos();
  void CmdPreciosHis_Click();
  void CargarComprobantesRelacionados();
  void TextPropiedades(QLineEdit* texto, int Columna);
  void MsflexGridEdt(ui::FlexGrid* g, QLineEdit* editor, int KeyAscii);
  void MsflexKey(ui::FlexGrid* g, int KeyCode);
  void EditKeyCode(ui::FlexGrid* g, QLineEdit* editor, int KeyCode, int Shift);
  void Editor_KeyPress(QLineEdit* editor, int& KeyAscii);
  void Editor_KeyDown(QLineEdit* editor, int& KeyCode, int Shift);
  void Editor_GotFocus(QLineEdit* editor);
  void TxtEdit2_KeyDown(int& KeyCode, int Shift);
  void txtEdit3_KeyDown(int& KeyCode, int Shift);
  void TxtEdit2_LostFocus();
  void Grilla_GotFocus(ui::FlexGrid* g);
  void Grilla_LeaveCell(ui::FlexGrid* g);
  void Grilla_EnterCell(ui::FlexGrid* g);
  void CalculaCostoConInsumos();
  void SumaPorcentajeInsumos();
  void VerSiProduccion();
  void chkCosto_Click();
  void ChkInsumosPorPorcentaje_Click();
  void ChkProduccion_Click();
  void CmdCopiarInsumos_Click();
  void txtEdit3_Change();
  void cmdBuscaHuecos();
  void ToolbarCodigo_ButtonClick(int index);
  void ConsultaFichaStock();
  void CmdUnidadesDeMedida_Click();
  void cmdTalles_Click();
  void cmdDV_Click();
  void TxtCoeficiente_GotFocus(int Index);
  void TxtCoeficiente_KeyDown(int Index, int& KeyCode, int Shift);
  void TxtCoeficiente_LostFocus(int Index);
  void txtCoefEAN_GotFocus(int Index);
  void txtCoefEAN_KeyDown(int Index, int& KeyCode, int Shift);
  void txtCoefEAN_LostFocus(int Index);
  // Opens the variants window for a stored article (code, description, sides
  // instead of sexes); set by the program that has that window.
  static std::function<void(const QString&, const QString&, bool)> AbrirVariantes;
  // Connects the detail grids, their editors and the coefficient boxes.
  void conectarDetalle();

  // ---- lists, pictures, history, currency (prices/*.cpp) -----------------------------

  // The columns of a list view of the lists tab (LvwCompras or LvwVentas).
  void InicializaListas(QTreeWidget* lvw);
  // Its rows: every purchase (or sales) list, ticked when the article of the
  // code box is in it, with that row's cost, prices and currency.
  void CargaListasDelArticulo(QTreeWidget* lvw);
  // A list just ticked asks for the article's prices on it.
  void ListaPrecios_ItemCheck(QTreeWidget* lvw, QTreeWidgetItem* item);
  // The ticked rows of both views (purchase first) for the save, with the
  // article's VAT for their margins.
  void ListasAGrabar(articulos::RegistroArticulo& r) const;
  void cmdDescargar_Click();
  void CmdImagenes_Click();
  void CmdBuscarImagen_Click();
  void CmdPegar_Click();
  void CmdBorrarImagen_Click();
  // "Subir Carrito" and "Copiar a otros articulos" (frmMA_Articulos_ImagenesWeb.cpp).
  void CmdSubirCarrito_Click();
  void CmdCopiarImagen_Click();
  void CargaMonedaCotizacion();
  void CmbMoneda_Click();
  // Told when another program changed an article's heading, barcode or
  // description; this window has nothing to refresh.
  void NovedadPreciosHis(const QString& articulo) { (void)articulo; }

 private:
  QString codigoCargado() const;
  void asignarMoneda();
  void asignarTalles();
  void asignarImagen();
  void asignarDetalle();
  void cargarInsumos(const QList<articulos::FilaInsumo>& filas);
  void cargarCategorias(const QList<articulos::FilaCategoria>& filas);
  void cargarTareas(const QList<articulos::FilaTarea>& filas);
  void cargarEquivalencias(const articulos::Equivalencias& eq);
  ui::FlexGrid* grillaDe(const QLineEdit* editor) const;
  QLineEdit* editorDe(const ui::FlexGrid* grilla) const;
  // Writes the grid's visible editor into its current cell (a component or
  // task cell validated first); false when nothing was written.
  bool devolverEditor(ui::FlexGrid* g);
  bool lanzarPrograma(const QString& programa, const QString& parametro);
  void coeficienteGotFocus(QLineEdit* caja);
  void coeficienteKeyDown(QLineEdit* caja, int& KeyCode);
  void ponerImagen(const QString& ruta);
  void conectarPrecios();
  QLineEdit* editorValidado_ = nullptr;  // the editor whose text passed its validation
};
