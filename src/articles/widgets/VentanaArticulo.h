#pragma once
// The shell both article windows share (the article master and the
// supermarket one): the caller's flags, the price classes' names, the
// controls every one of them has, the unload, the question before edits are
// lost, the article the start parameters name, quick creation, the article
// list tab, and the bound boxes' events: focus, typing, the code-search
// pop-up. What each window does with a box's focus and keys is its own
// (SaleDeCampo, TeclaEnCampo and the txtFields_ handlers).
#include "platform/ui/ControlArray.h"
#include "platform/ui/Formulario.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>

class CvDbGrid;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace commandbar {
class UtilCor;
}
namespace ui {
class FlexGrid;
}
namespace articulos {
class FilasDetalle;
}
namespace lookup {
class BusquedaCodigo;
}
namespace vb {
class ErrorProtocol;
class VbError;
}

class VentanaArticulo : public ui::Formulario {
  Q_OBJECT
  Q_PROPERTY(bool pLlamadaInterna MEMBER pLlamadaInterna)
  Q_PROPERTY(bool pLlamadaPrecios MEMBER pLlamadaPrecios)
  Q_PROPERTY(bool pCancelar MEMBER pCancelar)
  Q_PROPERTY(bool pAceptar MEMBER pAceptar)
  Q_PROPERTY(bool pBorrador MEMBER pBorrador)

 public:
  explicit VentanaArticulo(QWidget* parent = nullptr);

  // Set by a caller that opened the window for one article: closing it then
  // only hides it.
  bool pLlamadaInterna = false;
  bool pLlamadaPrecios = false;
  bool pCancelar = false;
  bool pAceptar = false;
  bool pBorrador = false;
  QString NOM_PCLASE1, NOM_PCLASE2, NOM_PCLASE3, NOM_PCLASE4, NOM_PCLASE5, NOM_PCLASE6, NOM_PCLASE7, NOM_PCLASE8;
  // The name of price class n (1..8).
  QString& NombreClase(int n);

  // The quick creation of an article from a code: the new article's code,
  // or empty when none was made. Set to the quick creation window; a test
  // may put its own in place.
  static std::function<QString(const QString&)> AltaRapida;

  // A bound box of the design: data field, look-up table, longest text (0: no limit).
  struct CampoDiseno {
    int index;
    const char* dataField;
    const char* tag;
    int maxLength;
  };
  // A pair of texts of a design table (a data field and a caption or a column).
  using ParDiseno = std::pair<const char*, const char*>;

  commandbar::UtilCor* UtilCor1 = nullptr;
  QLabel* lbltitulo = nullptr;
  QTabWidget* SSTab1 = nullptr;
  QTabWidget* SSTab2 = nullptr;
  QWidget* sbStatusBar = nullptr;
  // Laid over the focused coded box while it is used.
  lookup::BusquedaCodigo* BusquedaCodigo1 = nullptr;
  // The list of every article (its tab).
  CvDbGrid* CvDbGrid1 = nullptr;
  QPushButton* CmdBaseMaestra = nullptr;  // never visible: the bar's "CARGARAPIDA" runs it
  QCheckBox* ChkLimpiar = nullptr;
  QLineEdit* TxtDiasCaducidad = nullptr;
  // The bound boxes and flag boxes, found by data field.
  ui::ControlArray<QLineEdit> txtFields;
  ui::ControlArray<QCheckBox> ChkFields;
  // Descriptions of coded boxes: data field = the coded box, tag = the column shown.
  ui::ControlArray<QLabel> lblDesc;
  // Controls both windows have, each in its own place.
  ui::ControlArray<QLabel> lblLabels;          // captions, found by index or data field
  ui::ControlArray<QLineEdit> TxtCoeficiente;  // 0..2: CoefCpra, CoefStk, CoefTTe
  ui::ControlArray<QLineEdit> txtCoefEAN;      // 0..3: the CoefEAN boxes, each window's order
  QLineEdit* txtCodigoBarra = nullptr;         // the picture panel's barcode
  QLabel* LblUsuario = nullptr;
  QLabel* lblNombreArticulo = nullptr;
  QLabel* lbRubro = nullptr;
  QLabel* lbldescprov = nullptr;  // the supplier of the new purchase list
  QPushButton* CmdArtSimilares = nullptr;
  QPushButton* CmdUnidadesDeMedida = nullptr;
  QPushButton* CmdAumentoGlobal = nullptr;
  QPushButton* cmdDV = nullptr;
  QPushButton* CmdPreciosHis = nullptr;
  QComboBox* dpdTalle = nullptr;
  QComboBox* dpdColor = nullptr;
  QComboBox* dpdSexo = nullptr;
  QComboBox* CmbMoneda = nullptr;
  QTreeWidget* LvwCompras = nullptr;
  QTreeWidget* LvwVentas = nullptr;
  QCheckBox* chkCosto = nullptr;
  QCheckBox* ChkInsumosPorPorcentaje = nullptr;
  QCheckBox* ChkProduccion = nullptr;
  // The price history, the custom attributes (with their editor txtEdit),
  // the components (TxtEdit2) and the tasks (txtEdit3).
  ui::FlexGrid* MSFlexGrid1 = nullptr;
  ui::FlexGrid* MSFlexGrid5 = nullptr;
  QLineEdit* txtEdit = nullptr;
  ui::FlexGrid* MSFlexGrid2 = nullptr;
  QLineEdit* TxtEdit2 = nullptr;
  ui::FlexGrid* MSFlexGrid4 = nullptr;
  QLineEdit* txtEdit3 = nullptr;
  // The bound box that last had the focus.
  int mIndiceCampo = 0;

  void Form_Unload(int& Cancel) override;
  void ChkLimpiar_Click();
  // Puts the code into the code box and confirms it; false when the user
  // kept the article shown.
  virtual bool CargarCodigo(const QString& codigo) = 0;
  // The article of the list's current row opened.
  virtual void EDITAR() = 0;
  void CvDbGrid1_MsFlexGridDblClick();
  void CvDbGrid1_MSFlexGridKeyPress(std::int16_t& KeyAscii);

  virtual void txtFields_GotFocus(int Index) = 0;
  virtual void txtFields_LostFocus(int Index) = 0;
  virtual void txtFields_KeyDown(int Index, int& KeyCode, int Shift) = 0;
  // The typed character: price boxes take digits, one decimal separator, "-"
  // and "%"; the others go through the common filter; Enter never beeps.
  virtual void txtFields_KeyPress(int Index, int& KeyAscii);
  // A key released in a bound box: the code-search pop-up follows the box.
  void txtFields_KeyUp(int Index, int KeyCode, int Shift);
  // The pop-up closes and the focus goes back to the current box.
  void BusquedaCodigo1_LostFocus();
  // The code chosen in the pop-up goes into the current box, and Enter is
  // replayed on it.
  void BusquedaCodigo1_CodigoSeleccionado();
  virtual void TxtDiasCaducidad_GotFocus() = 0;
  virtual void TxtDiasCaducidad_LostFocus() = 0;

  // The error treatment of a grid routine: error 5 is passed over, any
  // other goes to the error dialog with the routine's name.
  static std::function<int(const vb::VbError&)> errorGrilla(const QString& rutina);

  // The custom attributes grid shown anew: the heading "Campo" and "Valor",
  // a row per attribute (name without "P_", value), the name column fixed
  // once there are rows; the rows kept in `filas` too when given.
  static void MostrarAtributos(ui::FlexGrid* g, articulos::FilasDetalle* filas,
                               const QList<std::pair<QString, QString>>& atributos);

  // The focus colour of a box (the setting's), white when it leaves;
  // entering selects its text.
  static void PintaFoco(QLineEdit* box, bool entra);

 protected:
  // The bound boxes, hidden until their page places them.
  void creaCampos(std::span<const CampoDiseno> campos);
  // The flag boxes, numbered from 0 in the table's order: data field and caption.
  void creaMarcas(std::span<const ParDiseno> marcas);
  // The description labels, numbered from 0: the coded box and the column shown.
  void creaDescripciones(std::span<const ParDiseno> descripciones);
  // The bar's quick creation item, after its group of commands.
  void agregaCargaRapida();

  // The error treatment of a routine: the error dialog with its name.
  static std::function<int(const vb::VbError&)> tratarError(const QString& rutina);
  // Asks before edits of the shown article are thrown away; true to go on.
  static bool confirmaAbandonarEdicion();
  // The article the start parameters name ("@IdArticulo=CODE;" in the
  // command line, or "PEA" and the code in the additional parameter) opened,
  // each step under `e`.
  void abreArticuloDeInicio(vb::ErrorProtocol& e);
  // The pages of the data tabs follow `habilitar`; the price history's only
  // for a user with the price right.
  void HabilitaPestanas(bool habilitar, bool derechoPrecios);
  // The key chosen for a box whose table `tag` has no look-up of its own in
  // the window: the articles' or accounts' search for the box's text (by
  // code when `porCodigo`), else the table's own look-up; empty when none.
  static QString ConsultaGeneral(const QString& tag, const QLineEdit* control, bool porCodigo);
  // The article list into its tab, read once: later visits show it as left.
  void cargaPlanillaArticulos(const QString& sql, const QString& objeto, bool anchoColFijo);
  // What the unload closes of the window's own data.
  virtual void cierraDatos() {}
  // The bound boxes' (and the days-to-expiry box's) events; true when the
  // event was consumed.
  bool filtraCampo(QObject* watched, QEvent* event);
  // A bound box is left (before its LostFocus handler).
  virtual void SaleDeCampo(int Index, QEvent* event) {
    (void)Index;
    (void)event;
  }
  // A key pressed in a bound box while the window is not busy; true when
  // the box must not see it.
  virtual bool TeclaEnCampo(int Index, QKeyEvent& tecla) = 0;

  bool descargado_ = false;
};
