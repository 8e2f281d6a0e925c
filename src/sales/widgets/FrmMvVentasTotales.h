#pragma once
// The sales totals window "Totales": the totals tab with its 38 boxes and
// the payments tab with its grid, the quick entry and the payment totals.
// The window is thin: the boxes' texts, the recomputation and the checks
// live in EstadoTotales, the payment cells' checks in ReglasPago, the accept
// in AceptarTotales; the window shows their outcome. It is what the totals
// engine shows (VentanaTotales) and what the accept asks of the payments
// tab (PestanaPagos).
//
// The payments tab shows the typed payment rows of pagos::PestanaPagos in
// its grid; the grid's editing, the quick entry and the look-ups follow the
// rules of payments/GrillaPagos.h, the sums and the change come from the
// rows, and a payment cell is checked by ReglasPago over the typed rows.
// Its prompts (instalments, currency, card data, the card terminal) are the
// payments' and the terminal's windows, unless a caller hands its own.
#include "payments/DatosPagos.h"
#include "payments/ModeloPercepciones.h"
#include "payments/PestanaPagos.h"
#include "payments/ReglasPago.h"
#include "sales/AceptarTotales.h"
#include "sales/DatosTotales.h"
#include "sales/EdicionComprobante.h"
#include "sales/EstadoTotales.h"
#include "sales/PercepcionesTotales.h"
#include "sales/SesionTotales.h"
#include "sales/VentanaTotales.h"

#include "platform/ui/Formulario.h"

#include <QHash>
#include <QList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class ServiciosPagoVentanas;

namespace ui {
class FlexGrid;
}
namespace terminal {
class ServiciosPagoPoint;
}

class FrmMvVentasTotales : public ui::Formulario, public VentanaTotales, public PestanaPagos {
  Q_OBJECT

 public:
  // Shows and edits the totals of `sesion`, which outlives the window.
  // `servicios`: what the payment cells ask (none: the payments' dialogs
  // and the card terminal's window).
  explicit FrmMvVentasTotales(EdicionComprobante& sesion, ServiciosPago* servicios = nullptr,
                              QWidget* parent = nullptr);
  ~FrmMvVentasTotales() override;

  // Controls, named as the window's design names them.
  QTabWidget* SSTab1;
  std::array<QLineEdit*, 38> TxtFields{};
  QHash<QString, QLabel*> lblTotales;  // by upper-case data field of its box
  QLabel *lbldescServicios, *lbldescArticulos, *LblOtrosConceptos, *LBLTOTAL, *Label2, *lblAnticipo;
  QPushButton *Command2, *Command1, *CmdAceptar, *CmdConsulta, *CmdCancelar, *CmdCargaPercepciones;
  QCheckBox *ChkNoPasarACosto, *ChkImprimeCobranza;
  ui::FlexGrid* MSFlexGrid2;
  QLineEdit *TxtAux1, *TxtAux2, *TxtEdit2;
  QLabel *lblVuelto, *LblDescAux;
  QLineEdit *TxtTot_Debitos, *TxtTot_Cobrado, *TxtTot_Creditos, *TxtTot_Descuentos, *TxtAnticipo, *TxtImporteRecargo;
  std::array<QToolButton*, 10> ImgMP{};
  std::array<QLabel*, 10> LblCod{}, LblMPDesc{};

  // The box of a data field (without regard to case), or none.
  QLineEdit* caja(const QString& campo) const;
  static int IndiceCampo(const QString& campo);

  // The window's work without its widgets, over the voucher's session.
  SesionTotales& sesionTotales() { return *s_; }
  EdicionComprobante& edicion() { return s_->edicion; }
  EstadoTotales& estado() { return s_->estado; }
  AceptarTotales& flujo() { return *s_->flujo; }

  // Handlers, named after their events.
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void SSTab1_Click();
  void txtFields_GotFocus(int Index);
  void txtFields_LostFocus(int Index);
  void txtFields_Validate(int Index);
  void TxtFields_KeyDown(int Index, int KeyCode, int Shift);
  void CmdAceptar_Click();
  void cmdCancelar_Click();
  void Command1_Click();
  void Command2_Click();
  void Resalta(int lIndex, bool Resaltado);
  void CmdCargaPercepciones_Click();
  // The receipt's letter, branch and next number, proposed into the
  // voucher's session; nothing is taken until the save.
  void AsignarNumeroComprobante();

  // The payments tab.
  void TextPropiedades(QLineEdit* Texto, long Columna);
  void MsflexGridEdt(ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int& KeyAscii);
  void EditKeyCode(ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int& KeyCode, int Shift);
  void MsflexKey(ui::FlexGrid* MsFlexGrid, int& KeyCode);
  void MuestraVuelto();
  void PintarImportes();
  void PagoCpteMPVaciaLinea(int Enfila);
  bool PagoCpteMPDuplicado(const QString& cuenta, const QString& Banco, const QString& Cheque, int& Enfila);
  void AgregaCheque(const QString& CodBanco, const QString& NroCheque);
  void CmdConsultar();
  void MSFlexGrid2_GotFocus();
  void MSFlexGrid2_LeaveCell();
  void MSFlexGrid2_EnterCell();
  void MSFlexGrid2_KeyDown(int& KeyCode, int Shift);
  void MSFlexGrid2_KeyPress(int& KeyAscii);
  void MSFlexGrid2_DblClick();
  void TxtEdit2_GotFocus();
  void TxtEdit2_KeyDown(int& KeyCode, int Shift);
  void TxtEdit2_LostFocus();
  void TxtAux1_GotFocus();
  void TxtAux1_KeyDown(int KeyCode, int Shift);
  void TxtAux1_KeyPress(int& KeyAscii);
  void TxtAux2_GotFocus();
  void TxtAux2_KeyPress(int& KeyAscii);
  void ImgMP_Click(int Index);
  // The payment rows as typed values, and the tab's figures: the voucher's.
  pagos::PestanaPagos& pestana();
  QLineEdit* mEditorActual = nullptr;

  // VentanaTotales.
  void CalcularTotales(bool CalcularIVA, bool ReCalcularNeto) override;
  void InicializaGrids() override;
  void MediosPagoDefault() override;
  void ObtieneTotales(bool Mostrar) override;
  void MostrarModal() override;
  void Ocultar() override;
  void setTabTotalesVisible(bool visible) override;
  void habilitarDescuentos(bool habilitar) override;
  void setTextoAlicIva(const QString& texto) override;
  QString texto(const QString& campo) override;
  void setTexto(const QString& campo, const QString& texto) override;
  int noPasarACosto() override;

  // PestanaPagos.
  bool ObtieneTotales() override;
  bool CargoMediosDePago() override;
  pagos::FilasPago& filas() override;
  void irAFila(int fila) override;
  QString codigoRapido() const override;
  QString importeRapido() const override;
  void confirmarCodigoRapido() override;
  void confirmarImporteRapido() override;
  bool tabPagosVisible() const override;
  int tabActual() const override;
  void seleccionarTab(int tab) override;
  bool imprimeRecibo() const override;
  void agregarRecargo(const vb::Currency& recargo) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool PuedeCerrar() override;

 private:
  void disenar();
  // The boxes show what the state holds; a box's typed text goes to the state.
  void mostrar();
  void tomar(int Index);
  // Shows a refused check's message and puts the focus where it says.
  void mostrarResultado(const ResultadoCampo& r);
  void mostrarResultado(const ResultadoAceptar& r);
  void enfocar(const QString& campo);
  void nuevoFlujo();
  void crearServicios();
  void disenarPagos(QWidget* pagos);
  // The payment boxes' keys and focus; true when the event was used up.
  bool filtroPagos(QObject* watched, QEvent* event);
  void conectarPagos();
  // The grid shows the typed rows (only the cells that changed) and the cursor.
  void mostrarGrilla();
  void desdeGrilla();
  void haciaGrilla();
  // The tab's figures from the totals boxes, and the boxes from the sums.
  void tomarFiguras();
  void mostrarFiguras();
  void mostrarVuelto();
  void mostrarAvisos();
  ResultadoCampo validarPago(QLineEdit* caja);
  ResultadoCampo validarPago(const QString& campo, const QString& texto);
  void mostrarRechazo(const ResultadoCampo& r);
  void ubicarEditor();
  // Runs the payments' steps under the error treatment of `rutina`
  // (error 5 passed over).
  bool paso(const char* rutina, const std::function<void()>& f);

  std::unique_ptr<SesionTotales> s_;
  std::unique_ptr<terminal::ServiciosPagoPoint> point_;
  std::unique_ptr<ServiciosPagoVentanas> ventanas_;
  // What the grid shows, so that a change repaints only what changed: the
  // typed rows as last written into it (empty: not known), with their
  // decimals, and each grid row's amount background (-1: not known).
  struct Mostrado {
    pagos::FilasPago filas;
    int decimales = -1;
    std::vector<int> fondos;
  } mostrado_;
  bool sincronizando_ = false;
};
