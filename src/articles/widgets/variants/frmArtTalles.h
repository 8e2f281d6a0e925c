#pragma once
// "Talles | Sexo | Color": the variants of one parent article by sex (or
// side), size (or measure) and colour. A wizard on five tabs: the three
// catalogue lists, the variant grid and the stock by size and colour. In
// Procedencia mode only the grid, with the parent's panel.
//
// A thin view: the catalogue and the stock are CatalogoTalles' and
// MatrizStock's, the variants' data DatosVariantes'. The grid shows the
// window's typed rows (Filas, grid row r is Filas[r - 1]); edits go into
// those rows and the grid is repainted from them, never read back.
#include "articles/variants/FilaVariante.h"
#include "platform/ui/ControlArray.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace ui {
class FlexGrid;
}
namespace articulos::variantes {
class DatosVariantes;
}

class frmArtTalles : public QDialog {
  Q_OBJECT

 public:
  explicit frmArtTalles(QWidget* parent = nullptr);
  ~frmArtTalles() override;

  // ---- Public fields (set before Form_Load)
  QString pCodArtPadre;
  QString pDescPadre;
  QString pCodArtSeleccionado;
  bool pLados = false;
  // The article window's switch, read once when the window is opened: it
  // fixes the mode for the window's whole life.
  bool UsaProcedenciaComoId = false;

  // ---- Controls
  QTabWidget* SSTab1 = nullptr;
  QListWidget* LstSexo = nullptr;
  QListWidget* lstTalles = nullptr;
  QListWidget* lstColores = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label8 = nullptr;
  // size panel
  QLineEdit* txtNombreTalle = nullptr;
  QLabel* lblCodTalle = nullptr;
  QLabel* lblEstadoTalle = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* cmdNuevoTalle = nullptr;
  QPushButton* cmdEliminarTalle = nullptr;
  // colour panel
  QLineEdit* txtNombre = nullptr;
  QLineEdit* txtColor = nullptr;
  QPushButton* cmdSelColor = nullptr;
  QLabel* lblCodColor = nullptr;
  QLabel* lblEstadoColores = nullptr;
  QPushButton* CmdNuevocol = nullptr;
  QPushButton* cmdNuevoColor = nullptr;
  QPushButton* cmdEliminarColor = nullptr;
  QComboBox* cmbVista = nullptr;
  // The wizard's step buttons, made hidden: the tab strip moves between the
  // steps. "Siguiente >" on the sexes (0) and the sizes (1), "< Anterior" on
  // the sizes (0) and the colours (1), "&Generar" on the colours.
  ui::ControlArray<QPushButton> cmdContinuar;
  ui::ControlArray<QPushButton> cmdVolver;
  QPushButton* cmdGenerar = nullptr;
  // grid tab
  ui::FlexGrid* MSFlexGrid1 = nullptr;
  QLineEdit* txtEdit = nullptr;
  QPushButton* cmdGrabarArticulos = nullptr;
  QPushButton* cmdBuscarart = nullptr;
  // stock tab
  ui::FlexGrid* MSFlexGrid2 = nullptr;
  // outside the tabs
  QPushButton* cmdSalir = nullptr;
  QPushButton* cmdExcel = nullptr;
  QPushButton* cmdRenumerar = nullptr;
  QLabel* lblmensaje = nullptr;
  QGroupBox* frmInfo = nullptr;
  QLabel* lblIdarticulo = nullptr;
  QLabel* lblDetalle = nullptr;
  QPushButton* cmdCambiarArt = nullptr;
  QPushButton* cmdCrearArt = nullptr;
  QCheckBox* chkMostrarWeb = nullptr;
  QGroupBox* fraCrearArt = nullptr;
  QLineEdit* txtCrearCodigo = nullptr;
  QLineEdit* txtCrearDescripcion = nullptr;
  QPushButton* cmdAceptarCrearArt = nullptr;
  QPushButton* cmdCancelarCrearArt = nullptr;
  // the picker
  QGroupBox* frmConsultar = nullptr;
  QLineEdit* txtConsultar = nullptr;
  QTreeWidget* lstConsultar = nullptr;
  QPushButton* cmdSeleccionarTodoConsultar = nullptr;
  QPushButton* cmdDeseleccionarTodoConsultar = nullptr;
  QPushButton* cmdPasarConsultar = nullptr;

  // ---- State
  bool HayCambios = false;
  bool CambioWeb = false;
  // The grid's rows, grid row r is Filas[r - 1]; the last one is the empty row.
  articulos::variantes::FilasVariante Filas;
  int TipoConsulta = 0;  // 0 closed, 1 catalogue value, 2 articles
  int FilaConsulta = 0;
  int ColumnaConsulta = 0;

  // ---- Load, labels, tabs
  void Form_Load();
  void cargaLabels();
  void ConfiguraSolapas();
  void MuestraTitulo();
  void SSTab1_Click(int PreviousTab);
  void cmdContinuar_Click(int Index);
  void cmdVolver_Click(int Index);
  void cmdGenerar_Click();
  void Form_KeyDown(int& KeyCode, int Shift);
  void cmdSalir_Click();
  void cmdExcel_Click();
  bool UsaProcedencia() const { return UsaProcedenciaComoId; }
  // The progress line: a spinner and the text, or hidden.
  void mensaje(const QString& Cual, bool Apagar);

  // ---- Catalogue lists and their panels
  void cargaSexos();
  void cargaTalles();
  void cargaColores();
  void tildaSexo(const QString& clave);
  void LstSexo_Click();
  void lstTalles_Click();
  void lstColores_Click();
  void CmdNuevo_Click();
  void CmdNuevocol_Click();
  void cmdNuevoTalle_Click();
  void cmdNuevoColor_Click();
  void cmdEliminarTalle_Click();
  void cmdEliminarColor_Click();
  void cmbVista_Click();
  void cmdSelColor_Click();
  void cmdRenumerar_Click();
  // Sex entries added from the picker (this window only).
  QString AgregaSexo(const QString& texto);
  QString ClaveSexo(const QString& texto) const;

  // ---- Generation and stock
  void generar(bool suspende);
  void MostrarStock();

  // ---- The grid
  void InicializaGrid();
  // Shows the typed rows: every grid row's text and colours from Filas.
  void MuestraFilas();
  void MuestraFila(int r);
  void PintaFila(int r);
  void PintaFilas();
  void PintaMostrarWeb(int r);
  bool HayVariantes() const;
  void ActualizaProcedencia(int r);
  QString ProcedenciaVariante(const QString& sexo, const QString& talle) const;
  void AsignaMostrarWeb(bool valor);
  void CargaMostrarWeb();
  void chkMostrarWeb_Click();
  // The typed value of a cell, as the grid shows it.
  QString TextoCelda(int r, int c) const;
  // An entry into a cell: the typed row's field takes it.
  void PoneCelda(int r, int c, const QString& texto);
  bool ColumnaEditable(int c) const;
  bool ColumnaRellenable(int c) const;

  // grid events
  void MSFlexGrid1_DblClick();
  void MSFlexGrid1_KeyDown(int& KeyCode, int Shift);
  void MSFlexGrid1_KeyPress(int& KeyAscii);
  void MSFlexGrid1_LeaveCell();
  void MSFlexGrid1_EnterCell();
  void MSFlexGrid1_GotFocus();
  void MSFlexGrid1_MouseDown(int Button, int Shift, int X, int Y);
  void MSFlexGrid1_MouseMove(int Button, int Shift, int X, int Y);
  void MSFlexGrid1_MouseUp(int Button, int Shift, int X, int Y);
  void ExtiendeSeleccion(int fila);
  void RellenaSeleccion();
  void MsflexGridEdt(int KeyAscii);
  // the editor
  void txtEdit_KeyDown(int& KeyCode, int Shift);
  void txtEdit_KeyPress(int& KeyAscii);
  void EditKeyCode(int KeyCode, int Shift);
  bool validarCodigoBarra(const QString& Barra, bool cierraCartel);
  // The editor's properties for a column, each time it is placed or the cell
  // changes: the same for every column, so the editor comes back untouched.
  void TextPropiedades(QLineEdit*& texto, int Columna);
  void txtEdit_GotFocus();
  void MSFlexGrid1_Click();

  // ---- Saving
  void cmdGrabarArticulos_Click();
  // The save; false when it failed (HayCambios then stays set).
  bool Grabar();

  // ---- The picker
  void ConsultaCelda();
  void AbreConsulta(int fila, int columna, const QString& texto);
  void PreparaListaConsulta(int tipo);
  void FiltraConsulta();
  void EligeConsulta();
  void AgregaValorConsultado();
  void CierraConsulta();
  void cmdPasarConsultar_Click();
  void cmdSeleccionarTodoConsultar_Click();
  void cmdDeseleccionarTodoConsultar_Click();
  void CargaFilaArticulo(int fila, const QString& codigo);
  void AgregaArticulo(const QString& codigo);
  bool CodigoEnGrilla(const QString& codigo) const;
  int FilaLibre();

  // ---- Parent commands
  void cmdCrearArt_Click();
  void cmdAceptarCrearArt_Click();
  void cmdCancelarCrearArt_Click();
  void cmdCambiarArt_Click();
  void cmdBuscarart_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void construir();
  void construirSolapas();
  void construirGrilla(QWidget* tab);
  void construirMarcos();
  void conectar();
  articulos::variantes::ContextoVariantes contexto() const;
  // Asks the question of the commands that would discard the grid's changes.
  bool ConfirmaDescartar();
  // The tab strip moved from code: its change event is not the user's.
  void IrASolapa(int tab);
  QStringList tildados(QListWidget* lista, bool claves) const;
  void ajustaFilaVacia();
  // Paints one cell through the grid's cells, leaving its current cell alone.
  static void pintaCelda(ui::FlexGrid* g, int r, int c, long fondo, long texto = 0);
  void BuscaArticulos();
  QString NormalizaSexo(const QString& palabra) const;
  // A size (or a colour) typed in the picker: created when missing; its
  // name, or empty when it could not be.
  QString AgregaValorCatalogo(bool color, const QString& nombre);
  bool CrearArticuloPadre(const QString& codigo, const QString& descripcion);
  // Makes the chosen article the window's parent; false when it is not found.
  bool CambiaPadre(const QString& codigo);
  void ResuelvePadre();
  bool grabaPanel(bool color, QLineEdit* caja, QLabel* codigo);
  bool eliminaPanel(bool color, QLineEdit* caja, QLabel* estado);
  // The stored variants into Filas; ticks their values in the lists.
  void CargaVariantes();

  int solapaAnterior_ = 3;
  bool IgnorarClickSolapa = false;
  bool CargandoWeb = false;
  bool CreandoPadre = false;
  bool Arrastrando = false;
  int ColumnaArrastre = -1;
  int FilaArrastre = 0;
  std::unique_ptr<articulos::variantes::DatosVariantes> datos_;
  int spinner_ = 0;
  bool cerrando_ = false;
  // The cell the editor was opened on.
  int filaEditor_ = 0;
  int columnaEditor_ = 0;
};

namespace articulos::variantes {

// The article window's "Talles / Colores": a fresh window each time, modal.
void AbrirVentanaVariantes(const QString& codigoPadre, const QString& descripcionPadre, bool lados);

}  // namespace articulos::variantes
