#pragma once
// The price-list window, the program's main window. It keeps one price list
// at a time, purchase ('C') or sales ('V') for the whole run: its header, the
// load filters, the paged grid of its rows with the margins of the shown
// page, the per-list comment and decimals, and the command bar.
//
// Code is split by concern:
//   FrmTarifario.cpp            set-up, display states, commands, keys, layout, unload
//   FrmTarifario_Diseno.cpp     the controls and their design values
//   FrmTarifario_Carga.cpp      showing a list's header and loading its rows
//   FrmTarifario_Margenes.cpp   margin arithmetic and the grid's events
//   FrmTarifario_Cabecera.cpp   the header boxes, comment and decimals
//   FrmTarifario_Masivas.cpp    the list's spreadsheet export
//   FrmTarifario_Editor.cpp     the cell editor, its keys and each column's field
//   FrmTarifario_Validacion.cpp checking an entered value before it is stored
//   FrmTarifario_Grabacion.cpp  saving a confirmed cell and showing the row after it
//   FrmTarifario_Filas.cpp      inserting and deleting rows
//   FrmTarifario_Lista.cpp      checking a header as a whole, deleting a list
//   FrmTarifario_Consultas.cpp  the look-up of the field the user is in
//   FrmTarifario_Plantillas.cpp the filter fields and the template bar
//   and, one file each, the formulas, bulk adds, fill-down, the link to the
//   article master and the expert statement.
//
// Handlers are public and named after their events, so tests may call them
// or drive the widgets. The list being edited (Edicion, a widget-free
// EdicionTarifario) is public for the same reason; what else the window
// keeps is the state of its controls.
#include "pricelists/MargenesPagina.h"
#include "pricelists/DatosTarifario.h"
#include "pricelists/EdicionTarifario.h"

#include "platform/ui/ControlArray.h"
#include "platform/ui/Formulario.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CvDbGrid;
class DatosTarifario;
class FrmFiltrosCarga;
struct FilaTarifario;
struct ListaEdicion;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace commandbar {
class UtilCor;
}
namespace filanueva {
struct Articulo;
struct Cabecera;
struct Iva;
}
namespace ui {
class FlexGrid;
}
namespace vb {
class VbError;
}

class FrmTarifario : public ui::Formulario {
  Q_OBJECT
  // The message window's "No volver a mostrar" reaches it by this name.
  Q_PROPERTY(bool Mostrar MEMBER Mostrar)

 public:
  explicit FrmTarifario(QWidget* parent = nullptr);
  ~FrmTarifario() override;

  // ---- form-level state --------------------------------------------------------

  // The list open in the window, its settings and the marks of its edit.
  EdicionTarifario Edicion;
  // While true the class check boxes ask before linking a column to the
  // article master.
  bool Mostrar = false;
  // The box that got the focus last: a member of txtFields or the cell editor.
  QLineEdit* CampoActivo = nullptr;
  // Code is setting ChkActualizaBase: its handler asks and writes nothing.
  bool Cargando = false;

  // ---- controls ---------------------------------------------------------------

  commandbar::UtilCor* UtilCor1 = nullptr;
  QWidget* Cuerpo = nullptr;  // everything under the command bar
  QGroupBox* FrmEnc = nullptr;
  // Header, filters, formulas and the expert statement: 0..25.
  ui::ControlArray<QLineEdit> txtFields;
  QLabel* lblIdLista = nullptr;
  QLabel* lblNombre = nullptr;
  QLabel* Label5 = nullptr;  // "Proveedor"
  QLabel* lblProv = nullptr;  // the supplier's name
  QLabel* lblGrupo = nullptr;
  QGroupBox* Frame1 = nullptr;  // "Filtros "
  // The labels of the filter boxes, by the index of their box.
  QHash<int, QLabel*> lblFiltros;
  QPushButton* cmdFiltrar = nullptr;
  QCheckBox* chkSoloOfertas = nullptr;
  QPushButton* cmdSubirLista = nullptr;
  QGroupBox* Frame4 = nullptr;
  QComboBox* CboPlantilla = nullptr;
  QToolBar* TbarPlantilla = nullptr;
  QPlainTextEdit* txtComentarios = nullptr;
  QTabWidget* SSTab1 = nullptr;
  QFrame* FrmDet = nullptr;
  CvDbGrid* CvDbGrid1 = nullptr;
  QCheckBox* chkAmpliar = nullptr;
  QFrame* FrmPie = nullptr;
  QLabel* lblInsertar = nullptr;
  // 0 "Con Filtros", 1 "x Marca", 2 "Todos los Articulos", 3 "Otra Lista",
  // 4 "Aumentar %", 5 "Aplicar Formulas", 6 "x Proveedor", 7 "Fecha de Alta".
  ui::ControlArray<QPushButton> CmdOpcion;
  QPushButton* CmdExcel = nullptr;
  QCheckBox* chkRetorno = nullptr;
  QPushButton* cmdCompletar = nullptr;
  QFrame* PicRegla = nullptr;
  // Tab 1 "Configuración".
  QCheckBox* ChkImportes = nullptr;
  QCheckBox* ChkConIVa = nullptr;
  QPushButton* CmdCosto = nullptr;
  QGroupBox* frmAct = nullptr;
  ui::ControlArray<QCheckBox> chkAct;  // 0 cost, 1..8 price classes
  QCheckBox* ChkActualizaBase = nullptr;
  QGroupBox* Frame2 = nullptr;
  QLabel* lblFormulas = nullptr;
  QHash<int, QLabel*> lblFormulasCampos;
  QFrame* FrmformulasHelp = nullptr;
  QLabel* lblCerrar = nullptr;
  QToolButton* ImgFormulasHelp = nullptr;
  QGroupBox* Frame3 = nullptr;
  QLineEdit* TxtDecimales = nullptr;
  QGroupBox* FrmExt = nullptr;
  QPlainTextEdit* TxtResultado = nullptr;
  QPushButton* CmdGuardar = nullptr;
  QPushButton* CmdEjecutar = nullptr;
  ui::FlexGrid* fgd = nullptr;
  QLabel* lblAct = nullptr;
  QLabel* lblExt = nullptr;
  // Tab 2.
  QLabel* lblOthersLists = nullptr;
  QLabel* Label8 = nullptr;
  QPushButton* CmdBuscarOtras = nullptr;
  ui::FlexGrid* MSHFlexGrid1 = nullptr;

  // ---- set-up, states and commands (FrmTarifario.cpp) --------------------------

  // Runs once, as the window is made.
  void Form_Load() override;
  // Clears the window; `releerAjustes`: the settings read at each clearing
  // are read again (not at the opening, which has just read them).
  void Inicializa(bool releerAjustes = true);
  void DetalleOn(bool Off);
  void VerConfignota();
  void InicializaGrids() {}
  void UtilCor1_click(QString& key);
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_Resize();
  void Form_Unload(int& Cancel) override;
  void SSTab1_Click(int PreviousTab);
  void chkAmpliar_Click();

  // ---- showing and loading a list (FrmTarifario_Carga.cpp) ---------------------

  void AbrirRecordset(const QString& lTablaActiva);
  void AsignarDatos();
  void cmdFiltrar_Click();
  // The grid's query for the list and filters now in the window; the offer
  // setting read when it is not given.
  QString ConsultaLista(std::optional<bool> ofertaPorDescuento = std::nullopt) const;
  QString CondicionFiltros() const;
  // The day a "Fecha Alta" filter names, as dd/mm/yyyy; empty when the text
  // names no day (a time, or no date at all).
  static QString FechaDelFiltro(const QString& texto);

  // ---- margins and grid events (FrmTarifario_Margenes.cpp) ---------------------

  vb::Currency CalPorcUtilidad(vb::Currency pBase, vb::Currency pUtilidad, vb::Currency pFinal, bool pCalUtilidad,
                               bool VentaCIVA, bool Exento, double TasaIVA) const;
  // The margin cell of one row, or of every shown row (0), from the row's
  // cost, its sales-class price and the article's VAT data.
  void RecalculaUtilidad(int fila);
  // The VAT data of the article of a grid row (read with the page, or from
  // the master when the row came later). False when the article is unknown
  // or its data is incomplete.
  bool IvaDeFila(int fila, bool& Exento, double& TasaIVA);
  // The VAT data the shown page's rows came with, kept by article in
  // Edicion.ivaPagina the first time a row asks for its article's.
  void ivaDeLaPaginaPorArticulo();
  void CvDbGrid1_PaginaCargada(std::int16_t& PageNumber);
  // Each page's VAT data read with its rows (the view's own join to the
  // article); the grid's companion read for an article put on a row later.
  void ivaDePagina();
  // What the margins of a page are worked out with now.
  MargenesLeidos::Ajustes ajustesMargenes() const;
  void CvDbGrid1_MsFlexGridClick();
  void CvDbGrid1_MsFlexGridEnterCell();
  void CvDbGrid1_MSFlexGridKeyDown(std::int16_t& KeyCode, std::int16_t& Shift);
  void CvDbGrid1_MSFlexGridMouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
  void CvDbGrid1_MSFlexGridRowColChange();
  void CvDbGrid1_txtEditLostFocus();
  void chkRetorno_Click();

  // ---- header boxes, comment and decimals (FrmTarifario_Cabecera.cpp) ----------

  void txtFields_GotFocus(int Index);
  void txtFields_LostFocus(int Index);
  void txtFields_KeyDown(int Index, int& KeyCode, int Shift);
  void txtFields_KeyPress(int Index, int& KeyAscii);
  void txtFields_MouseDown(int Index, int Button, int Shift, float X, float Y);
  void txtFields_Validate(int Index, bool& Cancel);
  void txtComentarios_GotFocus();
  void txtComentarios_LostFocus();
  void txtComentarios_Validate(bool& Cancel);
  void TxtDecimales_LostFocus();

  // ---- bulk operations of the list (FrmTarifario_Masivas.cpp) ------------------

  void chkAct_Click(int Index);
  void ChkActualizaBase_Click();
  void ChkConIVa_Validate(bool& Cancel);
  void CmdCosto_Click();
  void CmdEjecutar_Click();
  void CmdGuardar_Click();
  void CmdOpcion_Click(int Index);
  void cmdCompletar_Click();
  void cmdSubirLista_Click();
  void CmdBuscarOtras_Click();
  void CmdExcel_Click();
  void ImgFormulasHelp_Click();
  void lblCerrar_Click();

  // ---- cell editing, validation, rows, header, look-ups, templates ------------
  // The cell editor with its key order, editability and field properties
  // (FrmTarifario_Editor.cpp), the row search and the save of a cell
  // (FrmTarifario_Grabacion.cpp), field validation
  // (FrmTarifario_Validacion.cpp), checking and deleting a header
  // (FrmTarifario_Lista.cpp), look-ups (FrmTarifario_Consultas.cpp), row keys
  // (FrmTarifario_Filas.cpp) and the template bar (FrmTarifario_Plantillas.cpp).

  void MsflexGridEdt(int KeyAscii);
  bool ColEdit(int Col, int Row);
  void TextPropiedades(QLineEdit* Campo, int Col);
  void EditKeyCode(int KeyCode);
  void BlanqueaFila(int Fila);
  bool ExisteArticuloEnGrid(const QString& IdArticulo);
  void UpdateaCampo();
  void CampoValida(QLineEdit* Campo);
  bool DatosValidos();
  void ActualizarDatos();
  void CmdConsultar();
  void MsflexKey(ui::FlexGrid* Grid, std::int16_t& KeyCode);
  void CvDbGrid1_MsFlexGridDblClick();
  void CvDbGrid1_MSFlexGridKeyPress(std::int16_t& KeyAscii);
  void CvDbGrid1_txtEditGotFocus();
  void CvDbGrid1_txtEditKeyDown(std::int16_t& KeyCode, std::int16_t& Shift);
  void CvDbGrid1_txtEditKeyPress(std::int16_t& KeyAscii);
  void TbarPlantilla_ButtonClick(const QString& Key);
  void CboPlantilla_Click();

  // ---- filter fields and templates (FrmTarifario_Plantillas.cpp) --------------

  // Enables (or disables and empties) the code, description and category
  // filters, and "Cargar &Lista".
  void HabilitaFiltros(bool h);
  // One template command: "Aplicar", "Nueva", "Grabar" or "Eliminar" (any
  // case) on the template named in CboPlantilla; other texts do nothing.
  void AplicarPlantilla(const QString& Cual);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // FrmTarifario_Diseno.cpp
  void crearControles();
  void crearCabecera();
  void crearFiltros();
  void crearDetalle(QWidget* pagina);
  void crearConfiguracion(QWidget* pagina);
  void crearOtrasListas(QWidget* pagina);
  void ubicarTextos();
  void conectarControles();
  void disenoBarra();

  // The error protocol of a routine: TratarError with the routine's name.
  static std::function<int(const vb::VbError&)> tratarError(const QString& rutina);
  // The decimals setting of the list now in the code box (CANCELAR, CERRAR,
  // leaving TxtDecimales).
  void grabarDecimalesLista();
  // Per-list setting keys.
  QString claveDecimales() const;
  QString claveComentarios() const;

  bool descargado_ = false;
  // The header box being validated because the focus left it.
  QLineEdit* validandoAlSalir_ = nullptr;

  // ---- cell editor and grid rows (FrmTarifario_Editor.cpp, FrmTarifario_Filas.cpp)
 public:
  void CvDbGrid1_MSFlexGridLeaveCell();
  void CvDbGrid1_MsFlexGridGotFocus();
  // Blanks cells (Fila, Desde) to the row's last; nothing is stored.
  void BlanqueaFila(int Fila, int Desde);

 private:
  // The editor's text into the current cell, and the editor hidden.
  void cerrarEditor();
 public:
  // Text typed for a cell: shown as typed, its value read from it once
  // (FilaTarifario::deEntrada).
  void ponerEntrada(int fila, int columna, const QString& texto);
 private:
  // A key on a locked cell, or Enter on the last editable column: the cursor moves on.
  void avanzarBloqueada();
 public:
  // The grid columns whose values a price policy computes (the cost 9, the
  // classes 11 to 18): those cells cannot be typed. None for an unknown code.
  std::bitset<19> ColumnasDePolitica(const QString& politica);

 private:
  void finDeFila();
  void desplazarSiHaceFalta();
  void EliminaFilas();

  // ---- validating and saving a cell (FrmTarifario_Validacion.cpp, FrmTarifario_Grabacion.cpp)

 public:
  // Saves the value of `txt` (its DataField names the column) for the
  // grid's current row; UpdateaCampo() saves the active box. Everything
  // one cell writes is one transaction; a failure is told and sets Edicion.huboError.
  void UpdateaCampo(QLineEdit* txt);
  // True when a grid row other than Fila holds the article (see the row
  // conditions in the definition); FilaEncontrada then names that row.
  bool ExisteArticuloEnGrid(const QString& Articulo, int Fila, int& FilaEncontrada);
  // The derivation of a confirmed cost, margin or sales price (the current
  // cell, the editor's text): the margin or the sales price that follows,
  // computed with the article's own VAT data, written into its cell and
  // saved. False when nothing was derived.
  bool DerivaMargenYPrecio();

 private:
  // The value of `txt` for the current cell saved, with the margin or
  // sales price that follows when `derivar` (see EdicionFilaTarifario), and
  // the outcome shown; true when a value was derived. With `conEntrada` an
  // empty entry on a row not stored yet has nothing to store.
  bool confirmarValor(QLineEdit* txt, bool derivar, bool conEntrada);
  // The list now in the window as the row's edit needs it.
  ListaEdicion listaEdicion() const;

  // ---- price formulas and their help (FrmTarifario_Formulas.cpp) ---------------
 public:
  // A formula over grid row `fila`: its cost and class cells as they stand,
  // its article's VAT rate (the general one when it has none), weight,
  // volume and internal taxes. `formula` comes back without blanks.
  void EvaluarFormula(QString& formula, int fila, vb::Currency& resultado);
  // Applies the nine formulas of the configuration tab to every row of the
  // list without a price policy, in one transaction, and stores the formulas
  // in those rows; the shown page is loaded again.
  void AplicarFormulas();
  void lblCerrar_MouseMove();
  void FrmformulasHelp_MouseMove();
  // The help texts of the panel: 6 variables, 7 operators, 8 example.
  ui::ControlArray<QLabel> Label3;
  // ---- link to the article master, VAT, costs, fill-down, other lists, publishing
 public:
  // The file name of the suite's catalogue-publishing program, which
  // "Publicar Lista" starts from the program folder.
  static QString ProgramaCatalogo();

 private:
  // The list now in the window: its code as stored (width 4), and its
  // statements.
  QString codigoListaVinculo() const;
  DatosTarifario datosLista() const;
  // The indexes of the ticked column boxes, ascending ("" when none).
  QString digitosVinculo() const;
  // The outcome of a write of the whole list; false, with the user told,
  // when it failed (nothing is left changed then).
  bool escribirLista(bool ok, const QString& error);
  // A column box is being put back after a "No": its click does nothing.
  bool revertirVinculo_ = false;
  // The value of ChkActualizaBase its handler saw last (0 or 1).
  int ultimoActualizaBase_ = 0;
  // ---- expert statement of the list (FrmTarifario_SqlExperto.cpp) --------------
 public:
  // True when the statement in the box may run or be saved; otherwise the
  // user was told why and the offending text is selected. `sentencias` gets
  // what may run, one statement per batch.
  bool ValidaInstruccion(QStringList* sentencias = nullptr);
  // The logged-in user is an administrator.
  bool EsAdministradorActual() const;
  // The file that keeps a copy of the last statement run.
  static QString ArchivoInstruccion();

 private:
  // False, after telling the user, for anyone but an administrator.
  bool SoloAdministradores();
  QLineEdit* campoInstruccion() const;
  void mostrarFilasInstruccion(const QStringList& titulos, const QList<QStringList>& filas);
  // ---- adding articles in bulk and the global increase (FrmTarifario_AltaMasiva.cpp)
 public:
  // The load-filter dialog of "Con Filtros": kept with the user's boxes after
  // a cancel, released after an accepted filter.
  QPointer<FrmFiltrosCarga> FiltrosCarga;
  // Adds to the list every article of the source that passes the condition
  // (empty, or beginning with WHERE) and that the list lacks, as a typed
  // article code would add it, in one transaction: a cancel or a failure
  // leaves the list as it was. Origen is "V_MA_ARTICULOS", or "V_TARIFARIO"
  // for the rows of another list. Reports the outcome and shows the list again.
  void AgregarArticulos(const QString& Origen, const QString& Condicion);
  // The path of the global price-increase program, in the program folder.
  static QString ProgramaAumentoGlobal();
  // The values of a grid row; with `conIva` also its article's VAT data.
  FilaTarifario filaTarifario(int fila, bool conIva = false);
  // The header of the list now in the window, as a new list row is built from it.
  filanueva::Cabecera CabeceraNueva() const;
  // How prices reach this list: into its VAT condition, from prices
  // without VAT (the caller sets the source's condition).
  filanueva::Iva IvaParaLista() const;
  // The article master's prices include VAT (MaestroArticuloConIva).
  static bool PreciosMaestroConIva();
  // Holds the list, in the caller's transaction, against another station
  // adding rows to it until that transaction ends; so rows added at the same
  // moment are looked for after the other's are in. False when the list
  // has no header row to hold.
  bool ReservarLista();

 private:
  // The source and condition of a bulk-add tag; false when the click ends.
  bool condicionAlta(const QString& tag, QString& origen, QString& condicion);
  void aumentarPorcentaje();
};
