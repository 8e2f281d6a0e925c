#pragma once
// "Carga de Percepciones": a supplier voucher's gross-income perceptions
// province by province, a thin view over ModeloPercepciones (one list per
// voucher, kept by its caller).
#include "payments/ModeloPercepciones.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

class FrmCargaPercepciones : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCargaPercepciones(pagos::ModeloPercepciones& modelo, QWidget* parent = nullptr);
  static void Mostrar(pagos::ModeloPercepciones& modelo, QWidget* owner = nullptr);

  QComboBox* CmbProvincias = nullptr;
  QLineEdit* txtImporte = nullptr;
  QTreeWidget* LstPercepciones = nullptr;
  QToolButton* imgAgregar = nullptr;
  QToolButton* imgEliminar = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

  void imgAgregar_Click();
  void imgEliminar_Click();
  void CmdAceptar_Click();
  void CmdCancelar_Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  // The close box and Esc are a cancel.
  void reject() override { CmdCancelar_Click(); }

 private:
  void mostrarLista();
  pagos::ModeloPercepciones& m_;
};
