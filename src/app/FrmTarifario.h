#pragma once
// The price-list window. For now a minimal main window: it names the list
// family and the connection, and its unload ends the session and the program.
#include <QMainWindow>

class QLabel;

class FrmTarifario : public QMainWindow {
  Q_OBJECT
  // The message window's "No volver a mostrar" reaches it by this name.
  Q_PROPERTY(bool Mostrar MEMBER Mostrar)

 public:
  explicit FrmTarifario(QWidget* parent = nullptr);

  // 'C' purchase lists, 'V' sales lists.
  QChar TipoLista;
  // While true the window asks before linking a price column to the article
  // master or unlinking it. True from the load.
  bool Mostrar = false;
  QLabel* lblConexion;

  void Form_Load();
  void Form_Unload();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool descargado_ = false;
};
