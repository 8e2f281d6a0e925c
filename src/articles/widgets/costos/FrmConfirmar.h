#pragma once
// "Confirmar Actualización": shown while an article whose cost changed is
// saved. It lists what the change reaches and, when the user authorizes,
// pushes the new cost on. Quotation mode (Insumos false): the stored bag and
// film quotations that use the article are recomputed and their generated
// articles get the new cost and price. Inputs mode (Insumos true): the
// composed articles built from it get their cost rolled up.
//
// The host sets Insumos and the caption, calls Form_Load (which looks for
// affected items), sets pMonedaOriginal, and shows the window modally only
// when HayDatos; showing looks again. Afterwards it reads gCancelo.
#include "articles/costos/ConfirmacionCosto.h"
#include "platform/vb/Currency.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class clsTotales;

// What the window reads of the article window that opens it.
class AnfitrionConfirmar {
 public:
  virtual ~AnfitrionConfirmar() = default;
  // The text of the host's code box (its first data field).
  virtual QString CodigoArticulo() const = 0;
  // The article's currency number as text (the currency list's index + 1).
  virtual QString NumeroMoneda() const = 0;
};

class FrmConfirmar : public QDialog {
  Q_OBJECT

 public:
  explicit FrmConfirmar(const AnfitrionConfirmar& anfitrion, QWidget* parent = nullptr);
  ~FrmConfirmar() override;

  QString pMonedaOriginal;  // currency of the changed cost; blank counts as "1"
  bool HayDatos = false;    // the last look found something to show
  bool Insumos = false;     // false: quotations; true: composed articles
  bool gCancelo = false;    // the user cancelled the propagation

  QLabel* LblTitulo = nullptr;
  QTreeWidget* LvwActualizar = nullptr;
  QProgressBar* PBActualizando = nullptr;
  QPushButton* cmdAutorizar = nullptr;
  QPushButton* cmdCancelar = nullptr;

  // One pass as an article window runs it: a new window captioned
  // `titulo`, shown modally over `owner` only when it finds something.
  // True when the user cancelled the propagation.
  static bool Confirmar(const AnfitrionConfirmar& anfitrion, QWidget* owner, const QString& titulo,
                        const QString& moneda, bool insumos);

  void Form_Load();
  // Finds and lists the affected items and sets HayDatos.
  void Form_Activate();
  // Every composed article above the article `codigo`, level by level,
  // comma-separated in `Finales`. A code already searched is not searched
  // again, so components that form a cycle end the search.
  void BuscaInsumos(const QString& codigo, QString& Finales);
  void cmdAutorizar_Click();
  void cmdCancelar_Click();

  // The cost and sale price of the last quotation authorized.
  const vb::Currency& costoCotizacion() const { return costo_; }
  const vb::Currency& precioCotizacion() const { return precio_; }

 protected:
  void showEvent(QShowEvent* event) override;
  // Only the two buttons close it.
  void reject() override {}

 private:
  void InicializaLista();
  void CargaLista(const QString& Finales);
  void autorizaCotizaciones();
  void autorizaInsumos();
  void termina();

  const AnfitrionConfirmar& anfitrion_;
  QString codigo_;  // the changed article, as stored
  articulos::ConfirmacionCosto confirmacion_;
  QList<articulos::ArticuloAfectado> filas_;  // what the list shows, in its order
  vb::Currency costo_, precio_;
  std::unique_ptr<clsTotales> totales_;  // prices the quotations' inputs while the window lives
};
