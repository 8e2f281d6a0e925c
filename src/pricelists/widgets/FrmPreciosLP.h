#pragma once
// "Lista de Precios": an article's cost, eight class prices and currency on
// one price list, opened by the article window when the user ticks the list
// in its purchase or sales list view. It works on that list-view row only:
// accepting copies the entered texts into the row, cancelling takes the tick
// away again; the article window's save writes the ticked rows later. It
// reads the database once, for the prices of the list that come from the
// article master and may not be typed here.
//
// The article window is reached through the two small interfaces below, so
// that the dialog does not depend on how that window is built.
#include "platform/ui/ControlArray.h"
#include "platform/vb/Currency.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the dialog reads of the article window that opens it.
class MaestroPreciosLP {
 public:
  virtual ~MaestroPreciosLP() = default;
  // NOM_PCLASE1 ... NOM_PCLASE8: the names of the price classes 1 to 8.
  virtual QString NOM_PCLASE(int clase) const = 0;
  // The text of the window's field bound to the data field, found without
  // regard to case: IdArticulo, Costo, precio1 ... precio8, TasaIVA.
  virtual QString TextoCampo(const QString& dataField) const = 0;
  // The currency combo CmbMoneda: its entries in order and its current text.
  virtual QStringList EntradasMoneda() const = 0;
  virtual QString TextoMoneda() const = 0;
};

// A row of the article window's list views LvwCompras and LvwVentas: one
// price list, ticked when the article belongs to it.
class FilaListaPreciosLP {
 public:
  virtual ~FilaListaPreciosLP() = default;
  // Sub-items: 1 the list's name as shown, 2 the list code, 3 the cost,
  // 4 to 11 the prices of classes 1 to 8, 12 the currency's description.
  virtual QString SubItem(int indice) const = 0;
  virtual void setSubItem(int indice, const QString& texto) = 0;
  virtual void setChecked(bool marcada) = 0;
};

class FrmPreciosLP : public QDialog {
  Q_OBJECT

 public:
  explicit FrmPreciosLP(QWidget* parent = nullptr);
  ~FrmPreciosLP() override;

  // What the article window's tick handler does for a row just ticked: sets
  // the four fields, loads the dialog, sets its title and shows it modally.
  // `lvw` is the list view that holds the row (named "LvwCompras" for
  // purchase lists).
  static void Abrir(MaestroPreciosLP& maestro, const QObject* lvw, FilaListaPreciosLP& fila,
                    QWidget* propietario = nullptr);

  // ---- set by the caller before Form_Load ---------------------------------------
  const QObject* Lvw = nullptr;
  FilaListaPreciosLP* Item = nullptr;
  vb::Currency TasaIVAArt;  // the article's VAT rate in percent
  MaestroPreciosLP* frmMA_Articulos = nullptr;

  // ---- controls -----------------------------------------------------------------
  QLabel* lblTitulo;
  QGroupBox* Frame1;
  QLabel* Label1;
  QLabel* lblPrecio[9];  // [1]..[8]
  // 0..7 the prices of classes 1 to 8 ("Precio1" ... "Precio8"), 8 the cost ("COSTO").
  ui::ControlArray<QLineEdit> txtFields;
  QLabel* Label7;
  QComboBox* cboMoneda;
  QPushButton* cmdDatosAct;
  QPushButton* cmdAceptar;
  QPushButton* cmdCancelar;

  // The decimals of article prices, read at load.
  std::int16_t Decimales = 0;

  // ---- routines and handlers ------------------------------------------------------
  void Form_Load();
  void Form_Activate();
  // Keeps classes 1 and 2 consistent when class 2 includes VAT.
  void CampoValida(QLineEdit* texto);
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdDatosAct_Click();
  void cboMoneda_Click();
  void cboMoneda_KeyDown(int& KeyCode);
  void txtFields_KeyDown(int Index, int& KeyCode);
  void txtFields_Validate(int Index);

  // The text box bound to the data field (case ignored); nullptr when none.
  QLineEdit* Campo(const QString& dataField) const;
  // The list type: "C" for a row of LvwCompras, else "V".
  QString TipoLista() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void CargaValoresLista();
  void CargaMonedas();
  void HabilitaCampos();
  void HabilitaAceptar();
  void resaltar(QWidget* control, bool activo);
  void cerrar();

  bool cerrando_ = false;
};
