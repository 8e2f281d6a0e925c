#pragma once
// The connection and login dialog "Control de Acceso": user, password,
// database, server and platform (SQL Server, ORACLE, and SQLite or
// PostgreSQL, which "Conectar" writes as the server text's prefix), beside
// the connections registered on this workstation (BASES.TXT). Callers fill
// the boxes, show it modally and, once it is hidden, read Aceptar (False:
// cancelled) and the boxes. "Conectar" also hands the typed user and
// password to the session. "Registrar" tests the typed connection and
// registers it; "Crear Acceso Directo" makes a desktop launcher for it
// (never with a password).
#include "platform/ui/ControlArray.h"
#include "platform/vb/Variant.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmAcceso : public QWidget {
  Q_OBJECT

 public:
  explicit frmAcceso(QWidget* parent = nullptr);
  ~frmAcceso() override;

  // The dialog's answer: True after "Conectar", False after "Cancelar" or
  // any other way of closing it.
  bool Aceptar = false;

  ui::ControlArray<QLabel> Label1;
  QLabel* Label7;
  QLabel* Label8;
  QFrame* framAcceso;
  QLineEdit* TxtUserId;
  QLineEdit* TxtUserPassword;
  QLineEdit* TxtDbName;
  QLineEdit* TxtServidor;
  QComboBox* CboPlataformaDB;
  QLineEdit* TxtPuerto;
  QListWidget* lstBases;
  QPushButton* CmdRegistrar;
  QPushButton* CmdLineaComando;
  QFrame* Line1;
  QPushButton* bcAceptar;
  QPushButton* bcCancelar;

  // The result of the last look-up by name (DatosBase); an empty server
  // means "not found".
  struct DatosEncontrados {
    QString Servidor;
    QString Base;
    QString Usuario;
    QString Clave;  // decoded
  };
  DatosEncontrados datosBase;

  // Registers the typed connection when no connection file exists yet.
  void RegistrarBases();
  // Runs a command line and waits for its end, letting window events run.
  bool EjecutarCmdRegDB(const QString& Archivo, QString& ErrDevuelto);
  void llenarlist();
  void DatosBase(const QString& Nombre);
  bool ExisteBaseDeDatos(const QString& Servidor, const QString& Dbname, const QString& Usuario,
                         const QString& Password, const QString& Proveedor);
  void AsignarDatosBase();
  void MensajeInicial(QLineEdit* ObjTxt);

  void Form_Load();
  void bcAceptar_Click();
  void bcCancelar_Click();
  void CmdRegistrar_Click();
  void CmdLineaComando_Click();
  void lstBases_Click();
  void lstBases_DblClick();
  void Label8_Click();

  // The address behind Label8.
  static QString DireccionWeb();
  // The suite's ODBC-registration program, looked for in the program folder.
  static QString ProgramaRegistroODBC();

  // Makes this dialog the one the data-access object shows when it must ask
  // for the connection.
  static void RegistrarComoDialogoAcceso();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QString archivoBases_;
  // The port of the last registration or choice; empty while none.
  vb::Variant puerto_;
  bool enMensajeInicial_ = false;
};
