#pragma once
// The voucher query window: two search boxes, the list of the query's rows
// and the buttons. It shows what comprobantes::ConsultaComprobantes holds
// and hands back what the user picked; it reads nothing itself.
#include "vouchers/ConsultaComprobantes.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace comprobantes {

class FrmConsComprobantes : public QDialog, public VentanaConsultaComprobantes {
 public:
  explicit FrmConsComprobantes(QWidget* parent = nullptr);

  // Fills the list, applies the touch layout when this machine asks for
  // it, shows the window modally and returns the choice (nothing when
  // cancelled or closed). Errors of the first filling reach the caller.
  std::optional<EleccionConsulta> Mostrar(ConsultaComprobantes& consulta) override;
  // The same steps without showing the window.
  void Cargar(ConsultaComprobantes& consulta);

  // The columns of the query's type, each as wide as its run of "X" in the
  // list's font.
  void Encolumnar();
  // A new search (CmdBuscar): refused while other work holds the window;
  // errors go to the error dialog.
  void ConsultaCptes();
  // Aceptar, Enter or a double click in the list.
  void Aceptar();
  // A click on the header of column `columna` (0 = the first, which does not sort).
  void OrdenarPor(int columna);
  bool modoTactil() const { return tactil_; }

  QLineEdit* TxtNombre;
  QLineEdit* TxtNumero;
  QPushButton* CmdBuscar;
  QTreeWidget* ListView1;
  QPushButton* CmdAceptar;
  QPushButton* CmdCancelar;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void llenar();
  void ConfiguraModoTactil();

  ConsultaComprobantes* consulta_ = nullptr;
  std::optional<EleccionConsulta> eleccion_;
  bool tactil_ = false;
  Qt::SortOrder orden_ = Qt::AscendingOrder;
};

}  // namespace comprobantes
