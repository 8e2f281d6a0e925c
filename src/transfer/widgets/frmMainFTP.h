#pragma once
// A small FTP client window: server, user and password, connect, browse the
// remote folders, download, upload, rename and delete files, create and
// remove folders. It drives its own client; every exchange runs as a job on
// a worker while the window holds its input, the file buttons disabled.
// Server and user are kept per user; the password never is.
#include "transfer/cFTP.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmMainFTP : public QDialog {
  Q_OBJECT
 public:
  explicit frmMainFTP(QWidget* parent = nullptr);
  ~frmMainFTP() override;

  // The one window, shown modeless; closed when a job of the engine ends.
  static frmMainFTP* Mostrar();
  static void Cerrar();

  QLineEdit* txtServer = nullptr;
  QLineEdit* txtUser = nullptr;
  QLineEdit* txtPassword = nullptr;
  QRadioButton* optBin = nullptr;
  QRadioButton* optAscii = nullptr;
  QRadioButton* optActive = nullptr;
  QRadioButton* optPassive = nullptr;
  QLineEdit* TxtProxy = nullptr;
  QLineEdit* TxtProxyPass = nullptr;
  QPushButton* cmdConnect = nullptr;
  QPushButton* cmdDisconnect = nullptr;
  QLineEdit* TxtDir = nullptr;
  QTreeWidget* lv = nullptr;
  QPushButton* cmdDownload = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdRefresh = nullptr;
  QPushButton* cmdUpload = nullptr;
  QPushButton* cmdRename = nullptr;
  QPushButton* cmdCreateDir = nullptr;
  QProgressBar* pb = nullptr;

  void Form_Load();
  void cmdConnect_Click();
  void cmdDisconnect_Click();
  void optActive_Click() { mFTP.SetModeActive(); }
  void optPassive_Click() { mFTP.SetModePassive(); }
  void optAscii_Click() { mFTP.SetTransferASCII(); }
  void optBin_Click() { mFTP.SetTransferBinary(); }
  void TxtDir_KeyPress(int KeyAscii);
  void lv_DblClick();
  void cmdDownload_Click();
  void cmdUpload_Click();
  void cmdRename_Click();
  void cmdDelete_Click();
  void cmdCreateDir_Click();
  void cmdRefresh_Click() { RefrescarLista(); }
  void mFTP_FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

  // The nine attribute marks of an entry, " A " or " - " and so on.
  static QString Atributos(const cDirItem& d);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void RefrescarLista();
  bool trabajo(const std::function<bool()>& f);
  QTreeWidgetItem* filaElegida() const;

  cFTP mFTP;
};
