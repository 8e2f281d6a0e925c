#pragma once
// "Artículos Similares": the articles offered in place of one article. The
// caller sets iIdarticulo and shows the window without waiting; a code typed
// and added, or a row removed, is stored at once (both directions of the
// pair in one transaction).
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class FrmSimilares : public QWidget {
  Q_OBJECT

 public:
  explicit FrmSimilares(QWidget* parent = nullptr);

  // The article whose similar articles are shown and edited.
  QString iIdarticulo;

  QLabel* lblArticulo = nullptr;
  QTreeWidget* lvwSimilares = nullptr;
  QLineEdit* txtCodigo = nullptr;
  QPushButton* cmdAgregar = nullptr;
  QPushButton* cmdQuitar = nullptr;
  QPushButton* cmdCerrar = nullptr;

  // Reads the article and its similar articles.
  void Cargar();
  // Adds the typed code; false (after telling the user why) when refused.
  bool cmdAgregar_Click();
  // Removes the selected row.
  void cmdQuitar_Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString articulo() const;
};
