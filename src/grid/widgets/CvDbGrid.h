#pragma once
// The paged grid control: shows the rows of any query of the shared database
// one page at a time, with a filter bar (page size, search, tools), a command
// bar (navigation, page selector, sort, column chooser, row count), a status
// bar and an in-cell editor that the host places and reads.
//
// Every statement goes through the session's data-access object; the control
// opens no connection of its own and never closes the shared one. A page costs
// one page statement; the rows are counted once per query and search.
//
// Events are signals whose arguments are references: a host connected directly
// (the default within one thread) may change a key code or a page number and
// the control carries on with the changed value.
//
// Lower layers that may not include this header reach the control through the
// names in config/NombresGrilla.h: its class name, its Qt properties PageSize
// and CamposSel, and its inner grid's object name.
#include "grid/ConsultaPaginada.h"
#include "grid/CvDbGrid_Valores.h"
#include "grid/LecturaCompanera.h"

#include <QEvent>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ExportacionGrilla;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace ado {
class Recordset;
}
namespace cvdbgrid {
class AnchosDePagina;
}
namespace ui {
class FlexGrid;
class PropertyBag;
}  // namespace ui
namespace vb {
class ErrorProtocol;
}

class CvDbGrid : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString ConString READ ConString WRITE setConString)
  Q_PROPERTY(QString sql READ sql WRITE setSql)
  Q_PROPERTY(QString PrimaryKey READ PrimaryKey WRITE setPrimaryKey)
  Q_PROPERTY(qint16 Find READ Find WRITE setFind)
  Q_PROPERTY(qint16 Order READ Order WRITE setOrder)
  Q_PROPERTY(qint32 AlignCommandBar READ AlignCommandBar WRITE setAlignCommandBar)
  Q_PROPERTY(qint32 AlignFilterBar READ AlignFilterBar WRITE setAlignFilterBar)
  Q_PROPERTY(qint32 PageSize READ PageSize WRITE setPageSize)
  Q_PROPERTY(bool AnchoColFijo READ AnchoColFijo WRITE setAnchoColFijo)
  Q_PROPERTY(QString CamposSel READ CamposSel WRITE setCamposSel)
  Q_PROPERTY(QString Campos READ Campos WRITE setCampos)
  Q_PROPERTY(QString OrdinalSel READ OrdinalSel WRITE setOrdinalSel)
  Q_PROPERTY(bool Columnas READ Columnas WRITE setColumnas)
  Q_PROPERTY(bool OcultarOrdenar READ OcultarOrdenar WRITE setOcultarOrdenar)
  Q_PROPERTY(QString OrderBy READ OrderBy WRITE setOrderBy)
  Q_PROPERTY(qint16 OrdenSent READ OrdenSent WRITE setOrdenSent)
  Q_PROPERTY(qint32 PaginaActual READ PaginaActual)
  Q_PROPERTY(qint32 UltimaPagina READ UltimaPagina)
  Q_PROPERTY(qint16 FormatDate READ FormatDate WRITE setFormatDate)
  Q_PROPERTY(QString pConnString MEMBER pConnString)
  Q_PROPERTY(bool pColorIntercalado MEMBER pColorIntercalado)
  Q_PROPERTY(QString pOnlyObjectName MEMBER pOnlyObjectName)

 public:
  // One alias of the query: the source expression and the name shown, both bracketed.
  using ParEquivalencia = ConsultaPaginada::ParEquivalencia;

  explicit CvDbGrid(QWidget* parent = nullptr);
  ~CvDbGrid() override;

  // ---- public fields ---------------------------------------------------------

  ui::FlexGrid* MsFlexGrid = nullptr;  // the inner grid (MSFlexGrid1)
  QLineEdit* txtEdit = nullptr;        // the in-cell editor (txtEdit1), placed by the host
  QString pConnString;
  bool pColorIntercalado = false;
  bool pPintaFilaSel = false;
  QString pCamposTotalizar;
  QString gCamposSum;
  QString gOperacion;
  QString gColumnaTotalF;
  QString gLeyendaTot;
  bool gTotalFinal = false;
  std::int32_t gColorTot = 0;
  bool gPintarFila = false;
  QString pOnlyObjectName;

  // ---- properties ----------------------------------------------------------

  // Writing opens the shared connection when it is closed; reading gives pConnString.
  QString ConString() const { return pConnString; }
  void setConString(const QString& texto);
  // The setter keeps the text followed by one blank.
  QString sql() const { return consulta_.sql(); }
  void setSql(const QString& texto);
  QString PrimaryKey() const { return consulta_.PrimaryKey(); }
  void setPrimaryKey(const QString& v);
  // 1 search in the current page, 2 in all pages; the setter marks the menu.
  std::int16_t Find() const { return consulta_.Find(); }
  void setFind(std::int16_t v);
  // 1 sort by one column, 2 by several; the setter marks the menu.
  std::int16_t Order() const { return consulta_.Order(); }
  void setOrder(std::int16_t v);
  std::int32_t AlignCommandBar() const { return AlignCommandBar_; }
  void setAlignCommandBar(std::int32_t v);
  std::int32_t AlignFilterBar() const { return AlignFilterBar_; }
  void setAlignFilterBar(std::int32_t v);
  std::int32_t PageSize() const { return consulta_.PageSize(); }
  void setPageSize(std::int32_t v);
  bool AnchoColFijo() const { return AnchoColFijo_; }
  void setAnchoColFijo(bool v);
  QString CamposSel() const { return consulta_.CamposSel(); }
  void setCamposSel(const QString& v);
  QString Campos() const { return consulta_.Campos(); }
  void setCampos(const QString& v);
  QString OrdinalSel() const { return OrdinalSel_; }
  void setOrdinalSel(const QString& v);
  bool Columnas() const { return Columnas_; }
  void setColumnas(bool v);
  bool OcultarOrdenar() const { return OcultarOrdenar_; }
  void setOcultarOrdenar(bool v);
  QString OrderBy() const { return consulta_.OrderBy(); }
  void setOrderBy(const QString& v);
  // 0 natural, 1 ascending, 2 descending, 3 keep OrderBy.
  std::int16_t OrdenSent() const { return consulta_.OrdenSent(); }
  void setOrdenSent(std::int16_t v);
  // A query a user wrote: read in read-only transactions (see ConsultaPaginada::setSoloLectura).
  bool SoloLectura() const { return consulta_.soloLectura(); }
  void setSoloLectura(bool v) { consulta_.setSoloLectura(v); }
  std::int32_t PaginaActual() const { return consulta_.PaginaActual(); }
  // The pages of the count; a count still under way is waited for.
  std::int32_t UltimaPagina() {
    terminarConteo();
    return consulta_.UltimaPagina();
  }
  std::int16_t FormatDate() const { return consulta_.FormatDate(); }
  void setFormatDate(std::int16_t v);

  // The host's saved design: a newly placed instance, loading, saving.
  void InitProperties();
  void ReadProperties(const ui::PropertyBag& bag);
  void WriteProperties(ui::PropertyBag& bag) const;

  // ---- state the control keeps between loads (read only) --------------------

  std::int32_t TotalRegistros() {
    terminarConteo();
    return consulta_.TotalRegistros();
  }
  // Whether page 1 is shown and its count is still to come (see CargarPaginas).
  bool ConteoPendiente() const { return conteoPendiente_.has_value(); }
  // The event that brings the count of a page shown before it; posted below
  // the paint's priority, so that the page is painted first.
  static QEvent::Type eventoConteo();
  // Side data the host wants for each page's keys (see LecturaCompanera):
  // set before loading; read with every page from then on.
  void setLecturaCompanera(LecturaCompanera::Definicion definicion, LecturaCompanera::Anexos anexos = {});
  // Values the host wants with every page, read by the page statement itself
  // and not shown (see ConsultaPaginada::setColumnasDeMas); the page's
  // side data are then not read beside it. Read with Valor(fila, name).
  void setColumnasDeMas(const QStringList& columnas) { consulta_.setColumnasDeMas(columnas); }
  // For the page just shown (from PaginaCargada on): its side data as read
  // right behind it on the second connection, the anexos run on them; null
  // when they were not.
  std::shared_ptr<const LecturaCompanera::Valores> companeraTrasPagina();
  // The side data of the rows the grid shows (LecturaCompanera::leer);
  // nothing without a companion read set.
  LecturaCompanera::Valores leerCompanera();
  // The side data of one key, read now; none when they could not be read.
  std::optional<std::vector<vb::Variant>> leerCompaneraDe(const QString& valor);
  // What the host works out from each page's rows as they are read on the
  // second connection (see CalculoDePagina): `hacer` makes one for each page
  // sent there, on this thread. The one of the page just shown is
  // calculoDePagina() while PaginaCargada runs; null when the page was not
  // read through one.
  void setCalculoDePagina(std::function<std::shared_ptr<CalculoDePagina>()> hacer) { hacerCalculo_ = std::move(hacer); }
  CalculoDePagina* calculoDePagina() const { return calculoPagina_.get(); }

  // The page's typed values (see ValoresPagina): a host reads a row's data
  // here, never back from the cells' text. Row and column as the grid's.
  vb::Variant Valor(int fila, int columna) const { return valores_.valor(fila, columna); }
  vb::Variant Valor(int fila, const QString& campo) const { return valores_.valor(fila, campo); }
  const ValoresPagina& ValoresDePagina() const { return valores_; }
  // A cell written from a value: the value kept, `texto` shown (the grid's
  // own text of the value when none is given).
  void setValor(int fila, int columna, const vb::Variant& valor);
  void setValor(int fila, int columna, const vb::Variant& valor, const QString& texto);

  // A host that added or removed rows makes the next CargarPaginas count again.
  void OlvidarConteo() {
    conteoPendiente_.reset();
    consulta_.olvidarConteo();
  }
  QString FiltroBusqueda() const { return consulta_.FiltroBusqueda(); }
  QString CondicionWhere() const { return consulta_.CondicionWhere(); }
  QString SqlExportacion() const { return consulta_.SqlExportacion(); }
  QString CamposTodos() const { return consulta_.CamposTodos(); }
  QString CamposSelNombres() const { return consulta_.CamposSelNombres(); }
  QString CamposFecha() const { return consulta_.CamposFecha(); }
  QString NombreObjeto() const { return consulta_.NombreObjeto(); }
  std::int16_t ColumnaOrden() const { return ColumnaOrden_; }
  const std::vector<ParEquivalencia>& Equivalencias() const { return consulta_.Equivalencias(); }
  bool CancelarCarga() const { return CancelarCarga_; }

  // ---- methods -------------------------------------------------------------

  Q_INVOKABLE void TotalizadorFinal();
  std::int16_t IndexColGrid(const QString& Titulo, const ui::FlexGrid* Grid) const;
  Q_INVOKABLE void LoadCvDBGrid();
  QString EquiCampo(const QString& Campo, bool Equivalencia) const;
  Q_INVOKABLE void Inicializa();
  Q_INVOKABLE void LeerCampos();
  Q_INVOKABLE void GrabaCampos();
  Q_INVOKABLE void ImgOrdenAsc_Click();
  Q_INVOKABLE void ImgOrdenDesc_Click();
  Q_INVOKABLE void CargarGrid();
  Q_INVOKABLE void AsignarOrdinal();
  Q_INVOKABLE void AjustarColumnas();
  Q_INVOKABLE void CargarPagina(std::int16_t Cual);
  Q_INVOKABLE void CargarPaginas();
  Q_INVOKABLE void CargarCampos();
  // Every row of `sql` to a new workbook, with the progress drawn on PicMsg
  // and the grid's cancel button able to stop it.
  void ExportarExcelPorRsOSCX(QString& sql, bool& Preview, QString& ElTitulo, QString& ElTitulo1, QString& ElNombre,
                              QLabel* PicMsg, int& cantHojas, QString& CamposTotaliza);
  // A percentage bar with a message on a picture (a label showing a pixmap).
  void ProgressBar(QLabel* picture, double Percent, std::int32_t& Color, QString& mensaje);
  Q_INVOKABLE void ConfigurarFlexGridModern();

  // The FROM part of the page statement (empty for queries that cannot be paged).
  QString SqlPaginacion();
  // The row key of TA_CONFIG_FORM that keeps this grid's column choice.
  QString ClaveFormulario() const;
  // The program's command line (its arguments); a given text stands in for it.
  static QString LineaComando();
  static void setLineaComando(const std::optional<QString>& linea);

  // ---- handlers of the child controls ---------------------------------------
  // Connected to the widgets' signals; tests and hosts may call them directly.

  void CboRegistros_Click();
  void CboRegistros_Enter();
  void cmdPrimero_Click();
  void cmdAnterior_Click();
  void cmdSiguiente_Click();
  void cmdUltimo_Click();
  void cboPagSelect_Click();
  void txtBuscar_Change();
  void txtBuscar_GotFocus();
  void txtBuscar_LostFocus();
  void txtBuscar_Enter();
  void Toolbar1_ButtonClick(const QString& Key);
  void Toolbar1_ButtonMenuClick(int Index);
  void Toolbar2_ButtonMenuClick(int Index);
  void ImgOrdenN_Click();
  void CmdCancel_Click();
  void cmdColumnas_Click();

  // ---- child controls (object names as given) -------------------------------

  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel1 = nullptr;  // the status bar's first panel
  QFrame* FrmFiltros = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* CboRegistros = nullptr;
  QLabel* Image1 = nullptr;
  QLineEdit* txtBuscar = nullptr;
  QComboBox* CboFiltroCampo = nullptr;
  QToolBar* Toolbar1 = nullptr;
  QToolButton* BtnBuscar = nullptr;  // Toolbar1 button "BUSCAR" with its menu
  QMenu* MenuBuscar = nullptr;
  QPushButton* CmdCancel = nullptr;
  QProgressBar* Pbar = nullptr;
  QLabel* PicMsg = nullptr;
  QFrame* FrmComandos = nullptr;
  QPushButton* cmdPrimero = nullptr;
  QPushButton* cmdAnterior = nullptr;
  QPushButton* cmdSiguiente = nullptr;
  QPushButton* cmdUltimo = nullptr;
  QFrame* Shape1 = nullptr;
  QLabel* lblPaginas = nullptr;
  QLabel* lblPagSelect = nullptr;
  QComboBox* cboPagSelect = nullptr;
  QToolBar* Toolbar2 = nullptr;
  QToolButton* BtnOrden = nullptr;  // Toolbar2 button "Orden" with its menu
  QMenu* MenuOrden = nullptr;
  QToolButton* ImgOrdenAsc = nullptr;
  QToolButton* ImgOrdenDesc = nullptr;
  QToolButton* ImgOrdenN = nullptr;
  QPushButton* cmdColumnas = nullptr;
  QLabel* LblTotalReg = nullptr;

 signals:
  void PaginaCargada(std::int16_t& PageNumber);
  void ColumnasAjustadas();
  void MsFlexGridClick();
  void MsFlexGridDblClick();
  void MsFlexGridGotFocus();
  void MsFlexGridLostFocus();
  void MsFlexGridEnterCell();
  void MSFlexGridKeyDown(std::int16_t& KeyCode, std::int16_t& Shift);
  void MSFlexGridKeyPress(std::int16_t& KeyAscii);
  void MSFlexGridLeaveCell();
  void MSFlexGridMouseDown(std::int16_t& Button, std::int16_t& Shift, float& x, float& Y);
  void MSFlexGridRowColChange();
  void MSFlexGridKeyUp(std::int16_t& KeyCode, std::int16_t& Shift);
  void txtEditChange();
  void txtEditClick();
  void txtEditDblClick();
  void txtEditGotFocus();
  void txtEditLostFocus();
  void txtEditKeyDown(std::int16_t& KeyCode, std::int16_t& Shift);
  void txtEditKeyPress(std::int16_t& KeyAscii);
  void txtEditMouseDown(std::int16_t& Button, std::int16_t& Shift, float& x, float& Y);
  // The host's designer stores the property of that name.
  void PropertyChanged(const QString& PropertyName);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void customEvent(QEvent* event) override;

 private:
  // Creation and layout (CvDbGrid.cpp).
  void crearControles();
  void crearFiltros();
  void crearComandos();
  void conectarControles();
  void Ubicar();
  // A control of a bar at its designed place (pixels); a text control is never
  // made narrower than its size hint.
  struct Pieza {
    QWidget* control;
    QRect lugar;
    bool texto;
  };
  // The controls sharing one designed left: stacked, or one inside the other.
  using Columna = std::vector<Pieza>;
  void AjustarAnchos();
  static void ubicarFila(int ancho, const std::vector<Columna>& fila);
  void marcarMenu(QMenu* menu, int valor);
  bool elegirItemMenu(QMenu* menu, int Index);

  // Paging (CvDbGrid_Paginas.cpp).
  void SincronizarControles();
  void contarRegistros();
  // A first load shows page 1 as soon as it is read (adelantarPagina done);
  // its count is read next, on the second connection where there is one,
  // and arrives through the event loop once the page is painted
  // (terminarConteo). A page that came out empty is counted first after
  // all, as any load.
  enum class PrimeraPagina { Mostrada, Vacia };
  PrimeraPagina mostrarAntesDeContar(vb::ErrorProtocol& e);
  // The page list and the last page from the count.
  void fijarPaginas(vb::ErrorProtocol& e);
  // The count of the page shown, taken now (it may still be read there);
  // the page list and "de N" then filled. Nothing when none is pending.
  void terminarConteo();
  // " Página N de M", without M while the count is to come.
  QString textoPaginas(int actual) const;
  // The page a load will show, read before its count: on the session's
  // second connection (`aparte`) while the count runs here, else here while
  // the count runs there. CargarGrid takes it when its statement is the
  // same, and what is left unused is closed.
  struct PaginaAdelantada;
  void adelantarPagina(bool aparte);
  // Page 1 sent to the second connection before the probe, built from the
  // lists the query's last probe gave (see ConsultaPaginada::preverSonda).
  void anticiparPagina();
  // Sends the statement there as the page read ahead; false when it cannot be.
  bool enviarPaginaAparte(const QString& sentencia);
  void descartarAdelantada();
  void grillaVacia(const QStringList& nombres, bool ajustarColumnas);
  // textos: the cells' texts row after row, when made where the rows were
  // read; moved into the grid when propios (nothing else holds them).
  // leidas: the rows themselves, when read on the second connection; kept
  // as the page's typed values. True when the texts given are those shown.
  bool volcarPagina(ado::Recordset& rs, std::vector<QString>* textos = nullptr, bool propios = false,
                    std::shared_ptr<ado::RecordsetBuffer> leidas = nullptr);
  // The page the selector shows, as the page statement reads it.
  double paginaElegida() const;
  void ceder();
  // Sets the progress bar without painting it at once.
  void avance(int valor);

  // Search, sort and navigation (CvDbGrid_Busqueda.cpp).
  void BuscarTexto();
  void MostrarPagina();
  void ArmarOrden();
  void llenarSelectorPaginas(int paginas);

  // Event relay (CvDbGrid_Eventos.cpp).
  void conectarGrilla();
  void pintarCeldaActual(bool resaltar);
  void entrarCelda();
  void teclaGrilla(int& keyCode, int shift);
  bool eventoEditor(QEvent* event);
  bool eventoCboRegistros(QEvent* event);
  bool eventoTxtBuscar(QEvent* event);

  // Ordinals and look (CvDbGrid_Ordinal.cpp).
  int anchoTexto(int letras) const;
  // `hechos`: the widest texts gathered as the page's texts were made, when
  // those are the texts shown.
  void ajustarColumnasNuevas(const cvdbgrid::AnchosDePagina* hechos = nullptr);
  bool filaVacia(int fila) const;

  // The query, its count, pages, search and sort.
  ConsultaPaginada consulta_;
  // property state of the control itself
  std::int32_t AlignCommandBar_ = 2;
  std::int32_t AlignFilterBar_ = 1;
  bool AnchoColFijo_ = false;
  QString OrdinalSel_;
  bool Columnas_ = false;
  bool OcultarOrdenar_ = false;

  // private state
  bool CancelarCarga_ = false;
  bool SinRecargaPagina_ = false;
  std::int16_t ColumnaOrden_ = 0;
  std::int16_t PulsacionesBorde_[2] = {0, 0};
  std::unique_ptr<ExportacionGrilla> exportacion_;
  std::shared_ptr<PaginaAdelantada> adelantada_;
  std::function<std::shared_ptr<CalculoDePagina>()> hacerCalculo_;
  std::shared_ptr<CalculoDePagina> calculoPagina_;  // while PaginaCargada runs
  // The count of the page shown, to come; its read on the second
  // connection when one was sent.
  struct Conteo {
    std::shared_ptr<ado::AsideRead> aparte;
  };
  std::optional<Conteo> conteoPendiente_;
  // Whether the last page loaded came out without rows.
  bool paginaVacia_ = false;
  // Page 1 read before its count: when it comes out without rows the load
  // counts first after all and shows the result then, so the host hears of
  // that page once, from the load that shows it.
  bool callarPaginaVacia_ = false;
  // The companion read for whole pages: none where the page statement
  // reads the host's values itself (ColumnasDeMas).
  LecturaCompanera* companeraDePagina();
  std::unique_ptr<LecturaCompanera> companera_;
  // The typed values of the page shown.
  ValoresPagina valores_;
  // The filter and command bars' controls, left to right.
  std::vector<Columna> filaFiltros_;
  std::vector<Columna> filaComandos_;
};
