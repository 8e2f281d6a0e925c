#pragma once
// The supermarket article master: one article of V_MA_ARTICULOS at a time,
// with its related rows, in a window of two tab controls, the side bar, the
// picture panel and the sales price frame below.
//
// A thin view: the statements and rules live in the headless classes of this
// library and of the article core; the window maps controls to them. Code is
// split by concern:
//   FrmMA_ArticulosSuper.cpp          construction, activation, keys, unload,
//                                     keep-values, the side bar, the hooks
//   FrmMA_ArticulosSuper_Diseno.cpp   the controls and their design values
//   FrmMA_ArticulosSuper_Apertura.cpp load, settings, clearing, detail switch,
//                                     the price right, the recordset
//   FrmMA_ArticulosSuper_Carga.cpp    the code box's road and AsignarDatos
//   FrmMA_ArticulosSuper_Tabs.cpp     tabs, the article list, sizes/colours/sex
//   FrmMA_ArticulosSuper_Codigos.cpp  free codes, "DV", quick creation and
//                                     the coefficient boxes
//   FrmMA_ArticulosSuper_Validacion.cpp the boxes' validation through the
//                                     price and field rules, the labels of
//                                     coded boxes, the check before a save
//   FrmMA_ArticulosSuper_Comandos.cpp the side bar's commands and the
//                                     window's side of the save
//
// Handlers are public and named after their events, so tests may call them
// or drive the widgets. What the window edits lives in its session
// (Edicion); the window keeps its controls and their bookkeeping.
#include "articles_super/EdicionArticuloSuper.h"
#include "articles_super/FichaStockSuper.h"
#include "articles_super/FleteSuper.h"
#include "articles_super/GrabacionListasSuper.h"
#include "articles_super/ListasPreciosSuper.h"
#include "articles_super/RegistroArticuloSuper.h"
#include "articles/widgets/VentanaArticulo.h"
#include "platform/ui/ControlArray.h"
#include "platform/vb/Currency.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PanelImagenSuper;
class QComboBox;
class QFrame;
class QGroupBox;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class FlexGrid;
}
namespace articulos_super {
class LecturasPasadaSuper;
struct AjustesPreciosSuper;
struct CajasCamposSuper;
struct CajasPreciosSuper;
class PestanaInsumosSuper;
class GrillaAtributosSuper;
class GrillaVentasSuper;
struct AjustesVentaSuper;
struct ArticuloVentaSuper;
struct ArticuloSuperAGrabar;
struct ClasesVentaSuper;
}  // namespace articulos_super
namespace articulos_super {
struct ArticuloSuperAGrabar;
struct ListaMarcadaSuper;
struct ResultadoGrabacionSuper;
}  // namespace articulos_super

class FrmMA_ArticulosSuper : public VentanaArticulo {
  Q_OBJECT

 public:
  explicit FrmMA_ArticulosSuper(QWidget* parent = nullptr);
  ~FrmMA_ArticulosSuper() override;

  // ---- public fields -------------------------------------------------------------

  bool pLlamadaDesdeCostos = false;

  // ---- controls ---------------------------------------------------------------------

  // The bound boxes are 0..69, the flags 0..11.
  lookup::BusquedaCodigo* BusquedaCodigo2 = nullptr;
  ui::ControlArray<QLabel> lblClase;        // 0, 1: captions of the cost frame
  ui::ControlArray<QLabel> LblDesc1;        // 0..4: information lines of the cost frame
  ui::ControlArray<QLineEdit> TxtAux1;         // 0..6: the freight frame

  // The picture panel (right); its barcode box is the window's txtCodigoBarra.
  // It keeps mImagenModificada and the picture work the save acts on.
  PanelImagenSuper* PanelImagen = nullptr;

  // SSTab1 tab 0.
  QPushButton* cmdBuscaHuecos = nullptr;
  QPushButton* cmdlibre = nullptr;
  // SSTab2 tab 0.
  QGroupBox* Frame2 = nullptr;
  QGroupBox* FrmTalleColorSexo = nullptr;
  // SSTab2 tab 1.
  QGroupBox* FrmCosto = nullptr;
  QLabel* LblDescuentos = nullptr;
  QLabel* LblRecargos = nullptr;
  QLabel* LblDescFlete = nullptr;
  QLabel* PrecioNeto = nullptr;
  QGroupBox* FrmCompulsa = nullptr;
  QLabel* LblPrecioInsert = nullptr;
  QPlainTextEdit* txtToolsTips = nullptr;
  QPushButton* ImgToolTips = nullptr;
  // SSTab2 tab 2.
  QGroupBox* Frame1 = nullptr;
  // The custom attributes grid (MSFlexGrid5 with its editor txtEdit).
  articulos_super::GrillaAtributosSuper* Atributos = nullptr;
  // SSTab1 tab 1.
  QLabel* LblArt = nullptr;
  // SSTab1 tab 2.
  ui::FlexGrid* MSFlexGrid3 = nullptr;
  QPushButton* cmdexcelprecios = nullptr;
  QLineEdit* TxtDesde = nullptr;
  QPushButton* CmdFicha = nullptr;
  QPushButton* cmdVerComprobante = nullptr;
  QPushButton* cmdExcelfh = nullptr;
  // SSTab1 tab 3.
  QLabel* LblMensajeLista = nullptr;
  QGroupBox* frmNLCFrame = nullptr;
  QPushButton* cmdNuevaListaCompras = nullptr;
  // SSTab1 tab 4: the components (MSFlexGrid2, TxtEdit2) and tasks
  // (MSFlexGrid4, txtEdit3) grids with the tab's boxes and buttons.
  articulos_super::PestanaInsumosSuper* Insumos = nullptr;
  QPushButton* CmdAplicarCostosInsumos = nullptr;
  // The components' cost note of the cost frame.
  QLabel* LblCalculoInsumos = nullptr;
  // SSTab1 tab 5.
  QGroupBox* Frame4 = nullptr;
  // Sales prices (below the tabs).
  QGroupBox* FrmPrecios = nullptr;
  QLabel* lblVentas = nullptr;
  ui::FlexGrid* MSFlexGrid6 = nullptr;
  QLineEdit* txtEditV = nullptr;
  QPushButton* cmdDesagrupar = nullptr;
  QGroupBox* Ocultos = nullptr;

  // ---- window state -------------------------------------------------------------------

  // The article being edited: the settings, the mode, the stored record and
  // what was kept of it, categories, the prices as opened, what the tabs hold
  // and what waits for the save.
  articulos_super::EdicionArticuloSuper Edicion;
  // Focus and control bookkeeping only: code is changing the currency combo;
  // the control the look-up fills; the freight box last entered; the user
  // is in the sales grid.
  bool mCambioMoneda = false;
  QLineEdit* mCampoActual = nullptr;
  int mIndiceAux = 0;
  bool mEnGrillaVentas = false;

  // ---- window events ----------------------------------------------------------------------

  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  // The side bar (FrmMA_ArticulosSuper_Comandos.cpp).
  void UtilCor1_click(const QString& key);

  // ---- set-up and clearing (FrmMA_ArticulosSuper_Apertura.cpp) --------------------------------

  void Inicializa();
  void InicializaDetalle();
  void DetalleOn(bool Off);
  void AbrirRecordset(const QString& TablaActiva);
  void DatosUsuario();
  void CargaMoneda();

  // ---- the code box and the load (FrmMA_ArticulosSuper_Carga.cpp) ------------------------------

  // Enter (and the other advance keys) in a bound box: the code box loads
  // the article or starts a new one; other boxes move on.
  void txtFields_KeyDown(int Index, int& KeyCode, int Shift) override;
  // Validates the box by its data field (FrmMA_ArticulosSuper_Validacion.cpp):
  // the code case loads; the others ask the price or field rules and take
  // back their boxes. Edicion.hayError tells a refusal, shown with the focus kept.
  void CampoValida(QLineEdit* Texto);
  // The description labels of the coded boxes; a code not found is refused.
  void VerRelacion();
  void Enfocar(const QString& dato);
  void EnfocaProveedor();
  // Every box in index order, the save's last pass, then the mark-up and
  // percentage checks; true when the window may be saved.
  bool DatosValidos();
  // The code into the code box and Enter replayed, after asking when edits
  // would be lost; false when the user kept them.
  bool CargarCodigo(const QString& codigo) override;
  void AsignarDatos();
  // The record's components, tasks, custom attributes and their flags.
  void CargarDetalle();
  // The picture was changed (chosen, pasted or removed) since the load.
  bool ImagenModificada() const;
  // Whether the user changed the shown article since it was loaded or cleared.
  bool HayCambios() const { return Edicion.editado; }
  void MarcarCambio();

  // ---- tabs and the article list (FrmMA_ArticulosSuper_Tabs.cpp) ----------------------------

  void SSTab1_Click(int PreviousTab);
  void SSTab2_Click(int PreviousTab);
  void CargaTabArti();
  void EDITAR() override;
  void CmdUnidadesDeMedida_Click();
  void CmdArtSimilares_Click();
  void ImgToolTips_Click();
  void CargaTalleColorSexo();
  void FrmTalleColorSexo_AlFrente();

  // ---- codes and coefficients (FrmMA_ArticulosSuper_Codigos.cpp) ----------------------------

  void cmdBuscaHuecos_Click();
  void cmdlibre_Click();
  void cmdDV_Click();
  // The free code found (none: the box as it was) into the code box, zero
  // filled by the settings, with the focus.
  void PonerCodigoLibre(std::optional<std::int64_t> libre);
  void CmdBaseMaestra_Click();
  void TxtCoeficiente_GotFocus(int Index);
  void TxtCoeficiente_KeyDown(int Index, int& KeyCode, int Shift);
  void TxtCoeficiente_LostFocus(int Index);
  void txtCoefEAN_GotFocus(int Index);
  void txtCoefEAN_KeyDown(int Index, int& KeyCode, int Shift);
  void txtCoefEAN_LostFocus(int Index);

  // ---- price tab data, price history and currency; the "no disponible" notice ----------------

  // Tells "no disponible" for a command or routine not built yet.
  void NoDisponible(const QString& que);
  void DatosTab1();
  void CmdPreciosHis_Click();
  void CargaMonedaCotizacion();
  void CmbMoneda_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool PuedeCerrar() override;
  // The look-up command follows the box; the typed character, Enter left
  // to the key-down.
  bool TeclaEnCampo(int Index, QKeyEvent& tecla) override;
  void cierraDatos() override;

 private:
  // FrmMA_ArticulosSuper_Diseno.cpp
  void crearControles();
  void crearGeneral(QWidget* pagina);
  void crearDatosGenerales(QWidget* pagina);
  void crearPrecios(QWidget* pagina);
  void crearMasDatos(QWidget* pagina);
  void crearObservaciones(QWidget* pagina);
  void crearDatos(QWidget* pagina);
  void crearListas(QWidget* pagina);
  void crearInsumos(QWidget* pagina);
  void crearOtras(QWidget* pagina);
  void crearPreciosVenta();
  void conectarDetalle();
  void conectarControles();
  QLineEdit* ubicar(int index, QWidget* padre, int left, int top, int width, const char* caption = nullptr,
                    int captionWidth = 0);

  // FrmMA_ArticulosSuper_Apertura.cpp
  void leerOpciones();
  QLineEdit* campo(const QString& dato) const;
  // The boxes by data field, found once the design has made them (the data
  // fields are the design's): campo()'s bound boxes, case folded, the first
  // of each field; the rules' boxes (bound and coefficient boxes) in lower
  // case, with each one's trimmed data field; the boxes of the rules' lists
  // of data fields, in each list's order.
  struct MapasCajas {
    QHash<QString, QLineEdit*> campos;
    int camposContados = -1;
    QHash<QString, QLineEdit*> cajas;
    QHash<const QLineEdit*, QString> datos;
    QHash<const QStringList*, QList<QLineEdit*>> listas;
  };
  mutable MapasCajas mapas_;
  bool confirmaReemplazo();

  // FrmMA_ArticulosSuper_Carga.cpp / _Validacion.cpp
  void validaCodigo(QLineEdit* Texto);
  QLineEdit* cajaValidada(const QString& dato) const;
  articulos_super::CajasPreciosSuper leerCajasPrecios() const;
  void escribirCajasPrecios(const articulos_super::CajasPreciosSuper& c);
  articulos_super::CajasCamposSuper leerCajasCampos() const;
  void escribirCajasCampos(const articulos_super::CajasCamposSuper& c);
  articulos_super::AjustesPreciosSuper ajustesPrecios() const;
  QStringList markUpsReales() const;

  bool activado_ = false;
  bool marcando_ = false;  // code is filling the controls: no edit mark
  bool validando_ = false;  // a validation runs: leaving a box starts none
  // Boxes typed in since their last validation passed: leaving one validates it.
  QSet<QLineEdit*> sinValidar_;
  void validaAlSalir(QLineEdit* box);

  // ---- lists tab, new purchase list, freight frame, history and stock card ----
 public:
  // The lists tab (FrmMA_ArticulosSuper_Listas.cpp). Each view shows typed
  // items (one per price list); a tick changes its item, never its text.
  QPushButton* cmdMarcarV = nullptr;
  QPushButton* cmdDesMarcarV = nullptr;
  QPushButton* cmdMarcarC = nullptr;  // hidden, as the purchase view's pair is
  QPushButton* cmdDesMarcarC = nullptr;
  void InicializaListas(QTreeWidget* Lvw);
  void CargaListasDelArticulo(QTreeWidget* Lvw);
  // The first showing of the tab for the article loads both views.
  void CargaListasDeLaPestana();
  // The item (from 1, in the view's order) whose list code is `codigoLista`
  // (trimmed, case ignored); the article code does not count.
  bool ExisteEnList(QTreeWidget* Lvw, const QString& codigoLista, const QString& codigoArticulo,
                    int& Posicion) const;
  void MarcarListas(QTreeWidget* Lvw, bool Marcar);
  void cmdMarcarV_Click();
  void cmdDesMarcarV_Click();
  void cmdMarcarC_Click();
  void cmdDesMarcarC_Click();
  // A header click sorts the view by that column's texts, the order reversed at each click.
  void Lvw_ColumnClick(QTreeWidget* Lvw, int Columna);
  // A tick the user gives or takes in the sales view saves the article
  // through GRABAR's checks; loading and marking all never save.
  void LvwVentas_ItemCheck(QTreeWidgetItem* Item);
  // Both views' ticks for the save, purchase items first; none while the
  // tab was not loaded for the article.
  std::optional<QList<articulos_super::ListaMarcadaSuper>> ListasMarcadas() const;
  const std::vector<articulos_super::ItemListaSuper>& ItemsLista(const QTreeWidget* Lvw) const;
  // The new purchase list panel.
  QComboBox* cmbNLCMoneda = nullptr;
  QPushButton* cmdAltaNLC = nullptr;
  QPushButton* cmdNLCCancelar = nullptr;
  QLabel* lblMensajeError = nullptr;
  void cmdNuevaListaCompras_Click();
  void cmdAltaNLC_Click();
  void cmdNLCCancelar_Click();
  // Saves the shown article through GRABAR's checks, for a user's tick and
  // for each article of the freight run; true when it was saved. A test may
  // put its own in place.
  std::function<bool()> GrabarDesdePestanas;

  // The freight frame (FrmMA_ArticulosSuper_Flete.cpp).
  QLabel* lblprovotro = nullptr;
  QLabel* lblnetofactura = nullptr;
  QLabel* lblcalculoflete = nullptr;
  QPushButton* CmdAplicar = nullptr;
  QPushButton* cmdBuscarArts = nullptr;
  QPushButton* cmdverfcc = nullptr;
  QTreeWidget* lvwDetalleCpra = nullptr;
  void TxtAux1_GotFocus(int Index);
  void TxtAux1_KeyDown(int Index, int& KeyCode, int Shift);
  void TxtAux1_KeyPress(int Index, int& KeyAscii);
  void TxtAux1_KeyUp(int Index, int& KeyCode, int Shift);
  void BusquedaCodigo2_CodigoSeleccionado();
  void cmdBuscarArts_Click();
  void cmdverfcc_Click();
  void lvwDetalleCpra_DblClick();
  void CmdAplicar_Click();
  bool AplicandoFlete() const;

  // The stock card and the price history (FrmMA_ArticulosSuper_Historial.cpp).
  void cmdexcelprecios_Click();
  void CmdFicha_Click();
  void cmdExcelfh_Click();
  void cmdVerComprobante_Click();
  // Prints or shows a voucher: type, number, account. Unset: "no disponible".
  static std::function<void(const QString& tipo, const QString& numero, const QString& cuenta)> ImprimirCpteGenerico;

 private:
  void conectarListas();
  void conectarFlete();
  void conectarFicha();
  std::vector<articulos_super::ItemListaSuper>& itemsDe(const QTreeWidget* Lvw);
  void mostrarItemLista(QTreeWidget* Lvw, QTreeWidgetItem* item, const articulos_super::ItemListaSuper& i);
  bool grabarPorPestanas();
  void verComprobante(const QString& tipo, const QString& numero, const QString& cuenta);
  void cargaArticulosFlete(std::vector<articulos_super::ArticuloFleteSuper> articulos);
  QObject* filtroFlete_ = nullptr;

  // ---- the side bar's commands and the save (FrmMA_ArticulosSuper_Comandos.cpp) ----
 public:
  // GRABAR's road without clearing the window: the checks before saving,
  // the cost-change confirmation before and after, the save. True when the
  // article was saved (pAceptar); the window then keeps it, a new article
  // now as a stored one. A refusal or a failed save keeps everything typed
  // and leaves pAceptar False.
  bool GrabarArticulo();
  // The save, or in delete mode alone the deletion (or suspension); true
  // when done. A failure has been told; the window keeps what was typed.
  bool ActualizarDatos();
  // The next code into the code box (NUEVO, GRABAR after a new article).
  void ProponerCodigo();
  // The controls read as the article to save.
  articulos_super::ArticuloSuperAGrabar ArticuloAGrabar() const;

 private:
  bool costoCambiado() const;
  void confirmarCambioCosto(bool insumos);
  void focoEnCodigo();
  void avisarFallo(const articulos_super::ResultadoGrabacionSuper& r);
  void trasGrabar();
  // ---- the price tab (FrmMA_ArticulosSuper_Precios.cpp) ----
 public:
  // The sales price grid (MSFlexGrid6, txtEditV, cmdDesagrupar) over its typed rows.
  articulos_super::GrillaVentasSuper* Ventas = nullptr;
  // The competitor survey and offer panel (FrmCompulsa; LblPrecioInsert above).
  QPushButton* lblOcultarCompulsa = nullptr;
  QLabel* lblNumeroCompulsa = nullptr;
  QLabel* lblFechaCargaCompulsa = nullptr;
  QLabel* lblUsuarioCompulsa = nullptr;
  std::array<QLabel*, 3> lblCompetidor{};
  std::array<QLabel*, 3> lblCompulsa{};
  QLabel* LBLObservacionesCompulsa = nullptr;
  QLabel* lblOfertDesde = nullptr;
  QLabel* lblOfertHasta = nullptr;
  // The grid reloaded: the lists and groups, or with `grupo` that group's
  // lists one by one; each row then follows the cost.
  void CargarListasDeVentas(const QString& grupo);
  // Every row's sales price or real mark-up from the cost box, then rounded;
  // `respetarVenta` keeps the sales prices where the settings say so,
  // `editandoMkReal` when Enter confirms an edit of the real mark-up.
  void CalculaUtilidadGrid(bool respetarVenta = false, bool editandoMkReal = false);
  vb::Currency CalPorcUtilidad(vb::Currency pBase, vb::Currency pUtilidad, vb::Currency pFinal, bool pCalUtilidad,
                               bool VentaCIVA) const;
  int IndiceGrid6(const QString& Titulo) const;
  int ColGrid(const QString& Titulo) const;
  bool ColEdit(int col, int Row) const;
  void TextPropiedadesV(QLineEdit* texto, int Columna);
  void cmdDesagrupar_Click();
  // The cost and price boxes the article's price policy leaves to the user.
  void PoliticaEnabled();
  void MostrarCompulsa();
  void lblOcultarCompulsa_Click();
  void CmdAumentoGlobal_Click();
  // The currency code of the combo's entry (none while hidden or unselected),
  // and the entry of a code (-1 when none carries it).
  std::optional<int> MonedaElegida() const;
  int IndiceMoneda(int codigo) const;
  // The sales grid for the save: its rows and classes, and the writer of its
  // rows unless the grid is hidden or disabled.
  void VentasAGrabar(articulos_super::ArticuloSuperAGrabar& a) const;

 private:
  void conectarPrecios();
  void marcasBorrador();
  articulos_super::ClasesVentaSuper clasesVenta() const;
  articulos_super::AjustesVentaSuper ajustesVenta() const;
  articulos_super::ArticuloVentaSuper articuloVenta() const;

  // ---- field events, grid cells and the look-up (FrmMA_ArticulosSuper_Campos.cpp) ----
 public:
  void txtFields_GotFocus(int Index) override;
  void txtFields_LostFocus(int Index) override;
  void txtFields_Change(int Index);
  // A flag box whose state changed, by the user or by code.
  void ChkFields_Click(int Index);
  void TxtDiasCaducidad_GotFocus() override;
  void TxtDiasCaducidad_LostFocus() override;
  // The look-up of the control that last had the focus (mCampoActual): the
  // chosen code into it, and Enter replayed on a bound box or a detail grid's
  // editor.
  void ConsultarCampo();
  // The sales grid's editor (txtEditV) on the current row of MSFlexGrid6; its
  // data field is the column's title. CampoValida takes this road for it.
  void CampoValidaVenta(QLineEdit* Texto);
  // The boxes a policy leaves editable after a validation changed the
  // policy (PoliticaEnabled, set by the price tab; a test may count it).
  std::function<void()> alCambiarPolitica;

 private:
  void conectarCampos();
  // A component or task cell by its editor's data field; false for another field.
  bool validaCeldaDetalle(QLineEdit* Texto, const QString& dato, QString& mensaje);
  // The code box's refusal: the message, the failure flag, the focus kept.
  void rechazaCodigo(QLineEdit* Texto, const QString& mensaje);
  QString datoValidado(const QLineEdit* box) const;
  const QList<QLineEdit*>& cajasDe(const QStringList& datos) const;
  // While DatosValidos runs: what its pass reads once for every box, and the
  // texts of the rules' boxes, kept from one box's validation to the next (a
  // box whose text changes is read again).
  struct Pasada;
  std::shared_ptr<Pasada> pasada_;
  Pasada* pasadaEnCurso() const;
};
