#pragma once
// The sales totals window "Totales": the totals tab with its 38 boxes and
// the payments tab with its grid, the quick entry and the payment totals.
// The window is thin: the boxes' texts, the recomputation and the checks
// live in EstadoTotales, the payment cells' checks in ReglasPago, the accept
// in AceptarTotales; the window shows their outcome. It is what the totals
// engine shows (VentanaTotales) and what the accept asks of the payments
// tab (PestanaPagos).
//
// The payments tab is a plain grid of the 18 payment columns for now: its
// editing, default row, quick entry and totals of the payment means belong
// to the payments tab proper.
#include "sales/AceptarTotales.h"
#include "sales/DatosTotales.h"
#include "sales/EstadoTotales.h"
#include "sales/ReglasPago.h"
#include "sales/VentanaTotales.h"

#include "platform/ui/Formulario.h"

#include <QHash>
#include <QList>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class FlexGrid;
}

class FrmMvVentasTotales : public ui::Formulario, public VentanaTotales, public PestanaPagos {
  Q_OBJECT

 public:
  // `servicios`: the card terminal and card prompt (none: no row is charged).
  explicit FrmMvVentasTotales(ServiciosPago* servicios = nullptr, QWidget* parent = nullptr);
  ~FrmMvVentasTotales() override;

  // Controls, named as the window's design names them.
  QTabWidget* SSTab1;
  std::array<QLineEdit*, 38> TxtFields{};
  QHash<QString, QLabel*> lblTotales;  // by upper-case data field of its box
  QLabel *lbldescServicios, *lbldescArticulos, *LblOtrosConceptos, *LBLTOTAL, *Label2, *lblAnticipo;
  QPushButton *Command2, *Command1, *CmdAceptar, *CmdConsulta, *CmdCancelar, *CmdCargaPercepciones;
  QCheckBox *ChkNoPasarACosto, *ChkImprimeCobranza;
  ui::FlexGrid* MSFlexGrid2;
  QLineEdit *TxtAux1, *TxtAux2;
  QLineEdit *TxtTot_Debitos, *TxtTot_Cobrado, *TxtTot_Creditos, *TxtTot_Descuentos, *TxtAnticipo, *TxtImporteRecargo;
  std::array<QLabel*, 10> LblCod{}, LblMPDesc{};

  // The box of a data field (without regard to case), or none.
  QLineEdit* caja(const QString& campo) const;
  static int IndiceCampo(const QString& campo);

  EstadoTotales& estado() { return *estado_; }
  AceptarTotales& flujo() { return *flujo_; }
  // The outcome of the last accept.
  ResultadoAceptar ultimoAceptar;
  // Set by a host before the show: the window accepts as soon as it is
  // loaded, or each time it is activated.
  bool gAceptarAlCargar = false, gAceptarAlActivar = false;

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
  QString texto(const QString& campo) const override;
  void setTexto(const QString& campo, const QString& texto) override;
  int noPasarACosto() const override;

  // PestanaPagos.
  bool ObtieneTotales() override;
  bool CargoMediosDePago() override;
  QList<FilaPago>& filas() override;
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
  void leerGrilla();
  void escribirGrilla();

  ServiciosPago* servicios_;
  std::unique_ptr<DatosTotales> datos_;
  std::unique_ptr<EstadoTotales> estado_;
  std::unique_ptr<ReglasPago> reglas_;
  std::unique_ptr<AceptarTotales> flujo_;
  QList<FilaPago> filas_;
  bool validando_ = false;
  bool aceptarAlMostrar_ = false;
};
