#include "frmAcceso.h"

#include "data/AccesoDirecto.h"
#include "data/BasesRegistradas.h"
#include "data/DB_Dll.h"
#include "data/EstiloVentana.h"
#include "data/ObtieneIP.h"
#include "data/Sesion.h"
#include "data/TratamientoErrores2.h"

#include "platform/ado/Connection.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Twips.h"
#include "platform/vb/App.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

namespace {

const QString CR = QStringLiteral("\r");
constexpr int kSQLServer = 0;
constexpr int kSQLite = 2;
constexpr int kPostgreSQL = 3;

// Errors of the server start during registration that mean "nothing to do".
constexpr long kErrServicioYaIniciado = 1056;             // the service is already running
constexpr long kErrServicioYaIniciadoCom = -2147023840;   // the same, as a COM result (0x80070420)
constexpr long kErrAutomatizacion = 440;                  // automation error of the management object
constexpr long kErrDmoFueraDeContexto = 20480;            // management call not valid in context (0x5000)

// The port each platform listens on unless told otherwise; none for a file.
QString puertoPorDefecto(int plataforma) {
  switch (plataforma) {
    case kSQLServer: return QStringLiteral("1433");
    case kPostgreSQL: return QStringLiteral("5432");
    default: return QString();
  }
}

// The platform a server text names by its prefix; -1 when it names none.
int plataformaDelServidor(const QString& servidor) {
  const QString s = servidor.trimmed();
  if (s.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) return kSQLite;
  return NombraMotor(s) ? kPostgreSQL : -1;
}

void ubicar(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(ui::TwipsToPixels(QRect(left, top, width, height)));
}

QLabel* rotulo(QWidget* padre, const QString& texto, int left, int top, int width, int height) {
  auto* l = new QLabel(texto, padre);
  ubicar(l, left, top, width, height);
  return l;
}

// White bold text on a coloured band.
void estiloBanda(QLabel* l, const QColor& fondo) {
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, fondo);
  p.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(p);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
}

QLineEdit* caja(QWidget* padre, const char* nombre, const QString& ayuda, int top) {
  auto* t = new QLineEdit(padre);
  t->setObjectName(QLatin1String(nombre));
  t->setToolTip(ayuda);
  t->setFrame(false);
  QPalette p = t->palette();
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Text, Qt::black);
  t->setPalette(p);
  ubicar(t, 1440, top, 3135, 285);
  return t;
}

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, bool negrita) {
  auto* b = new QPushButton(texto, padre);
  b->setObjectName(QLatin1String(nombre));
  // Enter presses the button that has the focus, as in every dialog of the suite.
  b->setAutoDefault(true);
  if (negrita) {
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
  }
  return b;
}

// The server box without its port; platform servers ("sqlite:", "pg:") stay
// whole, their prefix is no host.
QString servidorSinPuerto(const QString& servidor) {
  const QString s = vb::Trim(servidor);
  if (NombraMotor(s)) return s;
  const qsizetype dosPuntos = s.indexOf(u':');
  return vb::UCase(dosPuntos >= 0 ? s.left(dosPuntos) : s);
}

}  // namespace

frmAcceso::frmAcceso(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmAcceso"));
  setWindowTitle(QStringLiteral("Control de Acceso"));
  setFixedSize(ui::TwipsToPixels(QSize(8685, 4695)));
  setAutoFillBackground(true);

  const QColor azul(0x23, 0x5F, 0xB9);  // &H00B95F23&
  Label1.Add(2, rotulo(this, QStringLiteral("Control de Acceso"), 0, 0, 8775, 375));
  estiloBanda(Label1[2], Qt::black);
  Label1[2]->setAlignment(Qt::AlignCenter);

  Label7 = rotulo(this, QStringLiteral("VESK COR"), 0, 360, 8775, 735);
  Label7->setObjectName(QStringLiteral("Label7"));
  Label7->setAlignment(Qt::AlignCenter);
  QFont grande(QStringLiteral("Tahoma"), 24);
  grande.setBold(true);
  Label7->setFont(grande);
  QPalette gris = Label7->palette();
  gris.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
  Label7->setPalette(gris);

  Label8 = rotulo(this, DireccionWeb(), 0, 900, 8775, 255);
  Label8->setObjectName(QStringLiteral("Label8"));
  Label8->setAlignment(Qt::AlignCenter);
  Label8->setCursor(Qt::PointingHandCursor);
  QFont enlace = Label8->font();
  enlace.setUnderline(true);
  Label8->setFont(enlace);
  QPalette azulTexto = Label8->palette();
  azulTexto.setColor(QPalette::WindowText, Qt::blue);
  Label8->setPalette(azulTexto);
  Label8->installEventFilter(this);

  Label1.Add(0, rotulo(this, QStringLiteral("AUTENTICACION"), 240, 1200, 4575, 255));
  Label1.Add(1, rotulo(this, QStringLiteral("Conexiones registradas"), 5040, 1200, 3375, 255));
  estiloBanda(Label1[0], azul);
  estiloBanda(Label1[1], azul);
  for (QLabel* l : Label1) l->setObjectName(QStringLiteral("Label1"));

  framAcceso = new QFrame(this);
  framAcceso->setObjectName(QStringLiteral("framAcceso"));
  framAcceso->setFrameShape(QFrame::NoFrame);
  ubicar(framAcceso, 120, 1440, 4695, 2340);
  rotulo(framAcceso, QStringLiteral("Usuario"), 60, 240, 1350, 285);
  rotulo(framAcceso, QStringLiteral("Contraseña"), 60, 600, 1350, 285);
  rotulo(framAcceso, QStringLiteral("Base de datos"), 60, 960, 1350, 285);
  rotulo(framAcceso, QStringLiteral("Servidor"), 60, 1320, 1350, 285);
  rotulo(framAcceso, QStringLiteral("Plataforma"), 60, 1920, 1350, 285);
  TxtUserId = caja(framAcceso, "TxtUserId", QStringLiteral("Ingrese el nombre de usuario"), 240);
  TxtUserId->setText(QStringLiteral(" "));
  TxtUserPassword = caja(framAcceso, "TxtUserPassword", QStringLiteral("Ingrese la contraseña"), 600);
  TxtUserPassword->setEchoMode(QLineEdit::Password);
  TxtDbName = caja(framAcceso, "TxtDbName", QStringLiteral("ingrese el nombre de la base de datos"), 960);
  TxtServidor = caja(framAcceso, "TxtServidor", QStringLiteral("ingrese el nombre del servidor e instancia"), 1320);
  CboPlataformaDB = new QComboBox(framAcceso);
  CboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
  // After the suite's two platforms, the two databases this program also reaches.
  CboPlataformaDB->addItems({QStringLiteral("SQL Server"), QStringLiteral("ORACLE"), QStringLiteral("SQLite (archivo)"),
                             QStringLiteral("PostgreSQL")});
  CboPlataformaDB->setCurrentIndex(-1);
  ubicar(CboPlataformaDB, 1425, 1890, 2190, 315);
  TxtPuerto = new QLineEdit(QStringLiteral("1433"), framAcceso);
  TxtPuerto->setObjectName(QStringLiteral("TxtPuerto"));
  TxtPuerto->setToolTip(QStringLiteral("Ingrese el Puerto "));
  ubicar(TxtPuerto, 3840, 1920, 735, 285);

  lstBases = new QListWidget(this);
  lstBases->setObjectName(QStringLiteral("lstBases"));
  lstBases->setFont(QFont(QStringLiteral("Segoe UI"), 9));
  ubicar(lstBases, 5040, 1440, 3375, 1830);
  lstBases->installEventFilter(this);

  CmdRegistrar = boton(this, "CmdRegistrar", QStringLiteral("Registrar"), false);
  ubicar(CmdRegistrar, 5040, 3480, 1095, 255);
  CmdLineaComando = boton(this, "CmdLineaComando", QStringLiteral("Crear Acceso Directo"), false);
  ubicar(CmdLineaComando, 6360, 3480, 1950, 255);

  Line1 = new QFrame(this);
  Line1->setObjectName(QStringLiteral("Line1"));
  Line1->setFrameShape(QFrame::HLine);
  ubicar(Line1, 240, 3945, 8160, 30);

  bcAceptar = boton(this, "bcAceptar", QStringLiteral("Conectar"), true);
  ubicar(bcAceptar, 2527, 4200, 1590, 375);
  bcCancelar = boton(this, "bcCancelar", QStringLiteral("Cancelar"), true);
  ubicar(bcCancelar, 4567, 4200, 1590, 372);

  // Choosing a platform offers its usual port; a file has none.
  connect(CboPlataformaDB, &QComboBox::currentIndexChanged, this, [this](int plataforma) {
    if (plataforma == 1) return;  // Oracle cannot be reached from here
    TxtPuerto->setText(puertoPorDefecto(plataforma));
    TxtPuerto->setEnabled(plataforma != kSQLite);
  });
  connect(bcAceptar, &QPushButton::clicked, this, &frmAcceso::bcAceptar_Click);
  connect(bcCancelar, &QPushButton::clicked, this, &frmAcceso::bcCancelar_Click);
  connect(CmdRegistrar, &QPushButton::clicked, this, &frmAcceso::CmdRegistrar_Click);
  connect(CmdLineaComando, &QPushButton::clicked, this, &frmAcceso::CmdLineaComando_Click);
  connect(lstBases, &QListWidget::currentRowChanged, this, [this](int fila) {
    if (fila >= 0) lstBases_Click();
  });
  connect(lstBases, &QListWidget::itemClicked, this, [this] { lstBases_Click(); });
  connect(lstBases, &QListWidget::itemDoubleClicked, this, [this] { lstBases_DblClick(); });
  TxtUserId->installEventFilter(this);
  for (QLineEdit* t : {TxtUserPassword, TxtDbName, TxtServidor})
    connect(t, &QLineEdit::textChanged, this, [this, t] { MensajeInicial(t); });
  // Enter moves on to the next box; the last one gives the focus to "Conectar".
  connect(TxtUserId, &QLineEdit::returnPressed, this, [this] { TxtUserPassword->setFocus(); });
  connect(TxtUserPassword, &QLineEdit::returnPressed, this, [this] { TxtDbName->setFocus(); });
  connect(TxtDbName, &QLineEdit::returnPressed, this, [this] { TxtServidor->setFocus(); });
  connect(TxtServidor, &QLineEdit::returnPressed, this, [this] { bcAceptar->setFocus(); });

  Form_Load();
}

frmAcceso::~frmAcceso() = default;

QString frmAcceso::DireccionWeb() { return QStringLiteral("http://localhost:5055/"); }

QString frmAcceso::ProgramaRegistroODBC() {
#ifdef Q_OS_WIN
  return QStringLiteral("RegistroODBC.exe");
#else
  return QStringLiteral("RegistroODBC");
#endif
}

void frmAcceso::Form_Load() {
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    const QRect area = pantalla->geometry();
    move(area.left() + area.width() / 2 - width() / 2, area.top() + area.height() / 2 - height() / 2);
  }
  Aceptar = false;
  llenarlist();
  MensajeInicial(TxtUserId);
  MensajeInicial(TxtUserPassword);
  MensajeInicial(TxtDbName);
  MensajeInicial(TxtDbName);
  MensajeInicial(TxtServidor);
  AplicarEstiloVentana(this);
}

// ---- the answer -------------------------------------------------------------

void frmAcceso::bcAceptar_Click() {
  // SQLite and PostgreSQL are chosen by the server text's prefix; a
  // PostgreSQL host without a port takes the one in the port box.
  const QString servidor = vb::Trim(TxtServidor->text());
  const QString puerto = vb::Trim(TxtPuerto->text());
  if (CboPlataformaDB->currentIndex() == kSQLite && !NombraMotor(servidor))
    TxtServidor->setText(QStringLiteral("sqlite:") + servidor);
  else if (CboPlataformaDB->currentIndex() == kPostgreSQL && !NombraMotor(servidor))
    TxtServidor->setText(QStringLiteral("pg:") + servidor +
                         (puerto.isEmpty() || servidor.contains(u':') ? QString() : u':' + puerto));
  Sesion& s = sesion();
  s.gUsuarioLogeado = TxtUserId->text();
  s.gPasswordUsuario = TxtUserPassword->text();
  // Typed values are checked as typed: an earlier start-up proof no longer counts.
  s.gSesionPrevia = false;
  Aceptar = true;
  RegistrarBases();
  hide();
}

void frmAcceso::bcCancelar_Click() {
  Aceptar = false;
  hide();
}

void frmAcceso::closeEvent(QCloseEvent* event) {
  Aceptar = false;
  QWidget::closeEvent(event);
}

void frmAcceso::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    bcCancelar_Click();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool frmAcceso::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == TxtUserId && evento->type() == QEvent::FocusIn) {
    MensajeInicial(TxtUserId);
  } else if (objeto == lstBases && evento->type() == QEvent::KeyPress) {
    AsignarDatosBase();
  } else if (objeto == Label8 && evento->type() == QEvent::MouseButtonRelease) {
    Label8_Click();
  }
  return QWidget::eventFilter(objeto, evento);
}

void frmAcceso::Label8_Click() {
  corwprint::InfoSistema::instancia().EjecutarArchivo(nullptr, QString(), DireccionWeb(), QString(), QString(), 6);
}

// ---- hints --------------------------------------------------------------------

void frmAcceso::MensajeInicial(QLineEdit* ObjTxt) {
  if (!ObjTxt || enMensajeInicial_) return;
  QString ayuda;
  if (ObjTxt == TxtUserId)
    ayuda = QStringLiteral("Ingrese el usuario");
  else if (ObjTxt == TxtDbName)
    ayuda = QStringLiteral("ingrese el nombre de la base de datos");
  else if (ObjTxt == TxtServidor)
    ayuda = QStringLiteral("ingrese el nombre del servidor e instancia");
  if (ObjTxt->text() != ayuda && !vb::Trim(ObjTxt->text()).isEmpty()) return;
  enMensajeInicial_ = true;
  if (ObjTxt->text() != ayuda) ObjTxt->setText(ayuda);
  QPalette p = ObjTxt->palette();
  p.setColor(QPalette::Text, QColor(2, 0, 0));
  ObjTxt->setPalette(p);
  // Selected from the end back to the start, so a hint longer than its box
  // shows its beginning.
  const int largo = int(vb::Trim(ObjTxt->text()).size());
  ObjTxt->setSelection(largo, -largo);
  ObjTxt->update();
  enMensajeInicial_ = false;
}

// ---- registered connections ---------------------------------------------------

void frmAcceso::llenarlist() {
  vb::ErrorProtocol e([](const vb::VbError& err) { return TratamientoErrores2(err, 18, QStringLiteral("FormLoad")); });
  QList<BaseRegistrada> bases;
  e.run([&] { archivoBases_ = BasesRegistradas::Archivo(); });
  e.run([&] { lstBases->clear(); });
  e.run([&] { bases = BasesRegistradas::Leer(archivoBases_); });
  e.run([&] {
    for (const BaseRegistrada& b : bases)
      if (!vb::Trim(b.Nombre).isEmpty()) lstBases->addItem(b.Nombre);
  });
  e.run([&] {
    if (lstBases->count() > 0) lstBases->setCurrentRow(0);
  });
}

void frmAcceso::DatosBase(const QString& Nombre) {
  try {
    const QString archivo = BasesRegistradas::Archivo();
    const corwprint::Utilidades util;
    for (const BaseRegistrada& b : BasesRegistradas::Leer(archivo)) {
      if (vb::Trim(b.Nombre) != vb::Trim(Nombre)) continue;
      datosBase = {b.Servidor, b.Base, b.Usuario, util.Decodificar(b.Clave)};
      return;
    }
  } catch (const vb::VbError& err) {
    TratamientoErrores2(err, 18, QStringLiteral("DatosBase"));
  }
}

void frmAcceso::AsignarDatosBase() {
  const QListWidgetItem* elegido = lstBases->currentItem();
  DatosBase(vb::Trim(elegido ? elegido->text() : QString()));
  QString servidor = datosBase.Servidor;
  if (!NombraMotor(servidor) && servidor.contains(u':')) {
    const qsizetype dosPuntos = servidor.indexOf(u':');
    puerto_ = servidor.mid(dosPuntos + 1);
    servidor = vb::UCase(vb::Trim(servidor.left(dosPuntos)));
  }
  TxtServidor->setText(servidor);
  if (const int plataforma = plataformaDelServidor(servidor); plataforma >= 0)
    CboPlataformaDB->setCurrentIndex(plataforma);
  TxtUserId->setText(QString());
  TxtUserPassword->setText(QString());
  TxtDbName->setText(datosBase.Base);
  TxtPuerto->setText(puerto_.isEmpty() ? QString() : puerto_.toString());
}

void frmAcceso::lstBases_Click() { AsignarDatosBase(); }

void frmAcceso::lstBases_DblClick() {
  AsignarDatosBase();
  bcAceptar_Click();
}

void frmAcceso::RegistrarBases() {
  archivoBases_ = BasesRegistradas::Archivo();
  if (!QFileInfo(archivoBases_).isFile()) CmdRegistrar_Click();
}

bool frmAcceso::ExisteBaseDeDatos(const QString& Servidor, const QString& Dbname, const QString& Usuario,
                                  const QString& Password, const QString& Proveedor) {
  DB_Dll& db = sesion().gDB();
  try {
    if (db.gOpenFlag) db.gCnn().Close();
    // Values with a ";" are quoted so they cannot add items of their own.
    auto valor = [](const QString& v) {
      return v.contains(u';') ? u'"' + QString(v).replace(u'"', QStringLiteral("\"\"")) + u'"' : v;
    };
    const QString cadena = QStringLiteral("PROVIDER=") + Proveedor + u';' + QStringLiteral("Server=") +
                           valor(Servidor) + u';' + QStringLiteral("Database =") + valor(Dbname) + u';' +
                           QStringLiteral("UId=") + valor(Usuario) + u';' + QStringLiteral("Pwd=") + valor(Password) +
                           u';';
    db.gCnn().Open(cadena, {}, {}, -1);
    db.gCnn().Close();
    return true;
  } catch (const vb::VbError&) {
    // The answer of the test: these data do not connect.
    return false;
  }
}

void frmAcceso::CmdRegistrar_Click() {
  DB_Dll& db = sesion().gDB();
  const QString nombre = vb::UCase(vb::Trim(TxtDbName->text())) + QStringLiteral(" / ") +
                         servidorSinPuerto(TxtServidor->text());
  datosBase.Servidor.clear();
  DatosBase(nombre);
  if (!datosBase.Servidor.isEmpty()) {
    ui::MsgBox(QStringLiteral("La conexion que intenta registrar ya existe "), ui::vbInformation,
               QStringLiteral("Atencion"));
    return;
  }

  // Errors of a closed object, a service already running and the like are
  // passed over; any other is shown and the registration goes on at the
  // ODBC step.
  const auto tratar = [&](const vb::VbError& err) {
    switch (err.Number) {
      case ado::adErrObjectClosed:
      case kErrServicioYaIniciado:
      case kErrServicioYaIniciadoCom:
      case kErrAutomatizacion:
      case kErrDmoFueraDeContexto: return vb::ErrorProtocol::kIgnore;
      default: break;
    }
    ui::MsgBox(QStringLiteral("SQL Server start failed.  ") + CR + QStringLiteral("SQL-DMO error:  ") +
                   (err.Number >= 0 ? QStringLiteral(" ") : QString()) + QString::number(err.Number) +
                   QStringLiteral(" ") + err.Description,
               ui::vbOKOnly, vb::App::Title());
    return 0;
  };
  vb::ErrorProtocol pasos(tratar);
  auto paso = [&](const std::function<void()>& accion) { pasos.run(accion); };
  // The database name stands as user and password: the record never holds
  // the typed password.
  auto registrar = [&] {
    const bool oracle = false;
    AgregarBaseRegistrada(nombre, TxtDbName->text(), TxtDbName->text(), TxtDbName->text(), TxtServidor->text(),
                          oracle);
  };

  QString servidor;
  paso([&] {
    const corwprint::Utilidades util;
    const vb::Currency puerto = util.ValorMoneda(TxtPuerto->text());
    puerto_ = puerto == vb::Currency() ? vb::Variant(1433) : vb::Variant(puerto);
  });
  paso([&] {
    for (QLineEdit* t : {TxtServidor, TxtUserId, TxtUserPassword, TxtDbName}) t->setText(vb::Trim(t->text()));
    servidor = TxtServidor->text();
  });
  bool registrada = false;
  paso([&] {
    const QString base = vb::UCase(TxtDbName->text());
    if (!ExisteBaseDeDatos(TxtServidor->text(), base, base, base, DB_Dll::pSQLOLEDB())) return;
    registrar();
    registrada = true;
  });
  if (!registrada) {
    paso([&] {
      if (db.gOpenFlag) db.gCnn().Close();
    });
    paso([&] {
      db.gServidor = TxtServidor->text();
      db.gUsuario = TxtUserId->text();
      db.gUserPassWord = TxtUserPassword->text();
      db.gDBName = TxtDbName->text();
      db.OpenServerADODB(false, 3, QString(), true, true);
    });
    bool sinConexion = false;
    paso([&] {
      if (db.gOpenFlag) {
        registrar();
        return;
      }
      ui::MsgBox(QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ") + TxtServidor->text() +
                     QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"),
                 ui::vbInformation, QStringLiteral("AVISO AL OPERADOR"));
      sinConexion = true;
    });
    if (sinConexion) return;
  }

  // The ODBC registration and the closing run whatever happened above.
  vb::ErrorProtocol cierre(tratar);
  cierre.run([&] {
    const QString carpeta = vb::App::Path();
    const QString programa = QDir(carpeta).filePath(ProgramaRegistroODBC());
    if (!QFileInfo(programa).isFile()) return;
    // One argument, never through a shell: the typed texts cannot add commands.
    QProcess::startDetached(programa, {QStringLiteral("Server=") + servidor + QStringLiteral(";DB=") + db.gDBName + u';'},
                            carpeta);
  });
  cierre.run([&] { db.gCnn().Close(); });
  cierre.run([&] { llenarlist(); });
}

bool frmAcceso::EjecutarCmdRegDB(const QString& Archivo, QString& ErrDevuelto) {
  QStringList partes = QProcess::splitCommand(Archivo);
  QProcess proceso;
  bool iniciado = !partes.isEmpty();
  if (iniciado) {
    // The wait is an event loop of its own: the windows keep answering and
    // repainting while the command runs, and nothing polls.
    QEventLoop espera;
    connect(&proceso, &QProcess::finished, &espera, &QEventLoop::quit);
    connect(&proceso, &QProcess::errorOccurred, &espera, [&](QProcess::ProcessError error) {
      if (error != QProcess::FailedToStart) return;
      iniciado = false;
      espera.quit();
    });
    const QString programa = partes.takeFirst();
    proceso.start(programa, partes);
    // A program that cannot start says so at once, before the loop runs.
    if (iniciado && proceso.state() != QProcess::NotRunning) espera.exec();
  }
  if (!iniciado) {
    ErrDevuelto = QStringLiteral("Error al ejecutar el comando");
    return false;
  }
  return true;
}

// ---- desktop shortcut ---------------------------------------------------------

void frmAcceso::CmdLineaComando_Click() {
  auto error = [](const QString& descripcion) {
    ui::MsgBox(QStringLiteral("Se ha producido un error: ") + descripcion, ui::vbCritical, QStringLiteral("Error"));
  };
  const QString nombre = AccesoDirecto::Nombre();
  const QString ruta = AccesoDirecto::Ruta(nombre);
  if (QFileInfo::exists(ruta)) {
    ui::MsgBox(QStringLiteral("El acceso directo ya existe."), ui::vbInformation, QStringLiteral("Acceso Directo"));
    return;
  }
  const QString texto = AccesoDirecto::TextoLanzamiento(TxtServidor->text(), TxtDbName->text(), TxtUserId->text());
  const QString carpetaPrograma = qEnvironmentVariable("ZKR_HOME");
  const QString contenido =
      AccesoDirecto::Contenido(nombre, QCoreApplication::applicationFilePath(), texto, QDir::currentPath(),
                               carpetaPrograma.isEmpty() ? QString() : QDir(carpetaPrograma).absolutePath());
  if (!QDir().mkpath(QFileInfo(ruta).absolutePath())) error(QStringLiteral("no se pudo crear la carpeta del escritorio"));
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::WriteOnly) || archivo.write(contenido.toUtf8()) < 0) {
    error(archivo.errorString());
  } else {
    archivo.close();
    archivo.setPermissions(archivo.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
  }
  ui::MsgBox(QStringLiteral("Acceso directo creado correctamente en el escritorio."), ui::vbInformation,
             QStringLiteral("Acceso Directo"));
}

// ---- the data-access object's dialog --------------------------------------------

void frmAcceso::RegistrarComoDialogoAcceso() {
  DB_Dll::setDialogoAcceso([](DB_Dll::DatosAcceso& datos) {
    frmAcceso dialogo;
    dialogo.TxtDbName->setText(datos.TxtDbName);
    dialogo.TxtServidor->setText(datos.TxtServidor);
    dialogo.TxtUserId->setText(datos.TxtUserId);
    dialogo.TxtUserPassword->setText(datos.TxtUserPassword);
    dialogo.CboPlataformaDB->setCurrentIndex(datos.CboPlataformaDB);
    ui::ShowModal(&dialogo);
    datos.Aceptar = dialogo.Aceptar;
    datos.TxtDbName = dialogo.TxtDbName->text();
    datos.TxtServidor = dialogo.TxtServidor->text();
    datos.TxtUserId = dialogo.TxtUserId->text();
    datos.TxtUserPassword = dialogo.TxtUserPassword->text();
    // Only "ORACLE" means Oracle to the data-access object; the server text
    // already names the other platforms.
    datos.CboPlataformaDB = dialogo.CboPlataformaDB->currentIndex() == 1 ? 1 : 0;
  });
}
