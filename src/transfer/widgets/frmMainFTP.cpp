#include "transfer/widgets/frmMainFTP.h"

#include "platform/corwprint/widgets/DialogoArchivo.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <QTreeWidget>

#include <memory>

namespace {

QPointer<frmMainFTP>& ventanaUnica() {
  static QPointer<frmMainFTP> v;
  return v;
}

// The per-user settings of the window: group "Settings" of "RUDEZCliente".
std::unique_ptr<QSettings> ajustesUsuario() {
  auto s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("RUDEZCliente"));
  s->beginGroup(QStringLiteral("Settings"));
  return s;
}

// "host" or "host:port" (the server box may name a port of its own).
void servidorYPuerto(const QString& texto, QString& host, QString& puerto) {
  host = texto.trimmed();
  puerto = QStringLiteral("21");
  const auto dos = host.lastIndexOf(u':');
  if (dos > 0 && host.count(u':') == 1) {
    puerto = host.mid(dos + 1);
    host = host.left(dos);
  }
}

class EnterDeCarpeta : public QObject {
 public:
  explicit EnterDeCarpeta(frmMainFTP* v) : QObject(v), v_(v) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        v_->TxtDir_KeyPress(13);
        return true;
      }
    }
    return QObject::eventFilter(o, e);
  }

 private:
  frmMainFTP* v_;
};

}  // namespace

frmMainFTP::frmMainFTP(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMainFTP"));
  setWindowTitle(QStringLiteral("No Conectado"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  setFixedSize(ui::TwipsToPixels(QSize(8925, 7185)));

  auto* conexion = new QGroupBox(QStringLiteral("Propiedades de Conexion"), this);
  ui::PlaceTwips(conexion, 120, 60, 4200, 1620);
  const auto caja = [](QWidget* padre, const char* nombre, const QString& rotulo, int top, bool oculta) {
    auto* l = new QLabel(rotulo, padre);
    ui::PlaceTwips(l, 120, top + 30, 1000, 255);
    auto* t = new QLineEdit(padre);
    t->setObjectName(QLatin1String(nombre));
    if (oculta) t->setEchoMode(QLineEdit::Password);
    ui::PlaceTwips(t, 1150, top, 2900, 315);
    return t;
  };
  txtServer = caja(conexion, "txtServer", QStringLiteral("Server:"), 300, false);
  txtUser = caja(conexion, "txtUser", QStringLiteral("Usuario:"), 720, false);
  txtPassword = caja(conexion, "txtPassword", QStringLiteral("Password:"), 1140, true);

  auto* tipo = new QGroupBox(QStringLiteral("Modo de Transferecia de archivos"), this);
  ui::PlaceTwips(tipo, 4440, 60, 4320, 840);
  optBin = new QRadioButton(QStringLiteral("Transferencia de archivos binarios"), tipo);
  optBin->setObjectName(QStringLiteral("optBin"));
  ui::PlaceTwips(optBin, 120, 240, 4000, 255);
  optAscii = new QRadioButton(QStringLiteral("Transferencia de archivos ASCII"), tipo);
  optAscii->setObjectName(QStringLiteral("optAscii"));
  ui::PlaceTwips(optAscii, 120, 510, 4000, 255);
  optBin->setChecked(true);

  auto* modo = new QGroupBox(QStringLiteral("Modo de conexion"), this);
  ui::PlaceTwips(modo, 4440, 960, 4320, 720);
  optActive = new QRadioButton(QStringLiteral("Conexion Activa"), modo);
  optActive->setObjectName(QStringLiteral("optActive"));
  ui::PlaceTwips(optActive, 120, 240, 2000, 255);
  optPassive = new QRadioButton(QStringLiteral("Conexion Pasiva"), modo);
  optPassive->setObjectName(QStringLiteral("optPassive"));
  ui::PlaceTwips(optPassive, 2160, 240, 2000, 255);
  optActive->setChecked(true);

  auto* lProxy = new QLabel(QStringLiteral("Proxy:"), this);
  ui::PlaceTwips(lProxy, 240, 1800, 900, 255);
  TxtProxy = new QLineEdit(this);
  TxtProxy->setObjectName(QStringLiteral("TxtProxy"));
  TxtProxy->setEchoMode(QLineEdit::Password);
  ui::PlaceTwips(TxtProxy, 1150, 1770, 2000, 315);
  auto* lProxyPass = new QLabel(QStringLiteral("Password:"), this);
  ui::PlaceTwips(lProxyPass, 3300, 1800, 900, 255);
  TxtProxyPass = new QLineEdit(this);
  TxtProxyPass->setObjectName(QStringLiteral("TxtProxyPass"));
  TxtProxyPass->setEchoMode(QLineEdit::Password);
  ui::PlaceTwips(TxtProxyPass, 4200, 1770, 1500, 315);

  const auto boton = [this](const char* nombre, const QString& texto, int left, int top, int ancho) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QLatin1String(nombre));
    ui::PlaceTwips(b, left, top, ancho, 375);
    return b;
  };
  cmdConnect = boton("cmdConnect", QStringLiteral("&Conectar"), 5880, 1740, 1400);
  cmdDisconnect = boton("cmdDisconnect", QStringLiteral("&Desconectar"), 7350, 1740, 1450);

  TxtDir = new QLineEdit(this);
  TxtDir->setObjectName(QStringLiteral("TxtDir"));
  ui::PlaceTwips(TxtDir, 120, 2220, 8680, 315);
  TxtDir->installEventFilter(new EnterDeCarpeta(this));

  lv = new QTreeWidget(this);
  lv->setObjectName(QStringLiteral("lv"));
  lv->setRootIsDecorated(false);
  lv->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Last Accessed"),
                       QStringLiteral("Attributes")});
  ui::PlaceTwips(lv, 120, 2580, 8680, 3240);
  lv->setColumnWidth(0, ui::TwipsToPixels(2800));

  cmdDownload = boton("cmdDownload", QStringLiteral("Bajar Archivo del Servidor"), 120, 5880, 2860);
  cmdDelete = boton("cmdDelete", QStringLiteral("Eliminar Item"), 3030, 5880, 2860);
  cmdRefresh = boton("cmdRefresh", QStringLiteral("Refrescar Lista"), 5940, 5880, 2860);
  cmdUpload = boton("cmdUpload", QStringLiteral("Subir Archivo al Server"), 120, 6300, 2860);
  cmdRename = boton("cmdRename", QStringLiteral("Renombrar Archivo"), 3030, 6300, 2860);
  cmdCreateDir = boton("cmdCreateDir", QStringLiteral("Crear un Directorio"), 5940, 6300, 2860);

  pb = new QProgressBar(this);
  pb->setObjectName(QStringLiteral("pb"));
  ui::PlaceTwips(pb, 120, 6750, 8680, 255);
  pb->hide();

  connect(cmdConnect, &QPushButton::clicked, this, [this] { cmdConnect_Click(); });
  connect(cmdDisconnect, &QPushButton::clicked, this, [this] { cmdDisconnect_Click(); });
  connect(optActive, &QRadioButton::clicked, this, [this] { optActive_Click(); });
  connect(optPassive, &QRadioButton::clicked, this, [this] { optPassive_Click(); });
  connect(optAscii, &QRadioButton::clicked, this, [this] { optAscii_Click(); });
  connect(optBin, &QRadioButton::clicked, this, [this] { optBin_Click(); });
  connect(lv, &QTreeWidget::itemDoubleClicked, this, [this] { lv_DblClick(); });
  connect(cmdDownload, &QPushButton::clicked, this, [this] { cmdDownload_Click(); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
  connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
  connect(cmdUpload, &QPushButton::clicked, this, [this] { cmdUpload_Click(); });
  connect(cmdRename, &QPushButton::clicked, this, [this] { cmdRename_Click(); });
  connect(cmdCreateDir, &QPushButton::clicked, this, [this] { cmdCreateDir_Click(); });
  connect(&mFTP, &cFTP::FileTransferProgress, this, &frmMainFTP::mFTP_FileTransferProgress);
  Form_Load();
}

frmMainFTP::~frmMainFTP() = default;

frmMainFTP* frmMainFTP::Mostrar() {
  QPointer<frmMainFTP>& v = ventanaUnica();
  if (!v) {
    v = new frmMainFTP;
    v->setAttribute(Qt::WA_DeleteOnClose);
  }
  v->show();
  v->raise();
  return v;
}

void frmMainFTP::Cerrar() {
  if (QPointer<frmMainFTP>& v = ventanaUnica(); v) v->close();
}

void frmMainFTP::Form_Load() {
  const auto s = ajustesUsuario();
  txtServer->setText(s->value(QStringLiteral("Server")).toString());
  txtUser->setText(s->value(QStringLiteral("User")).toString());
  // The password is typed each time: it is kept nowhere.
  mFTP.SetModePassive();
  mFTP.SetTransferBinary();
  setWindowTitle(QStringLiteral("No Conectado."));
}

// One exchange with the server on a worker: the window takes no input and
// its file buttons are off until it ends.
bool frmMainFTP::trabajo(const std::function<bool()>& f) {
  ui::BusyScope ocupado(this);
  if (!ocupado) return false;
  const QList<QPushButton*> botones{cmdConnect, cmdDisconnect, cmdDownload, cmdDelete,
                                    cmdRefresh, cmdUpload,     cmdRename,   cmdCreateDir};
  for (QPushButton* b : botones) b->setEnabled(false);
  bool ok = false;
  // Only closing the window cancels, on this thread while the job runs.
  mFTP.Reanudar();
  ui::runJob([&] { ok = f(); });
  for (QPushButton* b : botones) b->setEnabled(true);
  return ok;
}

QTreeWidgetItem* frmMainFTP::filaElegida() const {
  const QList<QTreeWidgetItem*> elegidas = lv->selectedItems();
  return elegidas.isEmpty() ? lv->currentItem() : elegidas.first();
}

void frmMainFTP::cmdConnect_Click() {
  QString host, puerto;
  servidorYPuerto(txtServer->text(), host, puerto);
  const QString usuario = txtUser->text();
  const QString clave = txtPassword->text();
  if (!trabajo([&] { return mFTP.OpenConnection(host, usuario, clave, puerto); })) {
    ui::MsgBox(QStringLiteral("No se pudo conectar"), ui::vbCritical, QStringLiteral("Aviso al Operador"));
    return;
  }
  trabajo([&] { return mFTP.SetFTPDirectory(QStringLiteral("/")); });
  setWindowTitle(QStringLiteral("Conectado a ") + txtServer->text() + QStringLiteral(" como ") + txtUser->text() +
                 QStringLiteral(" a la hora: ") + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
  RefrescarLista();
  const auto s = ajustesUsuario();
  s->setValue(QStringLiteral("Server"), txtServer->text());
  s->setValue(QStringLiteral("User"), txtUser->text());
}

void frmMainFTP::cmdDisconnect_Click() {
  mFTP.CloseConnection();
  lv->clear();
  setWindowTitle(QStringLiteral("No Conectado"));
}

QString frmMainFTP::Atributos(const cDirItem& d) {
  const struct {
    bool marca;
    char letra;
  } marcas[] = {{d.Archive, 'A'}, {d.Compressed, 'C'}, {d.Directory, 'D'}, {d.Hidden, 'H'}, {d.Normal, 'N'},
                {d.Offline, 'O'}, {d.ReadOnly, 'R'},   {d.System, 'S'},    {d.Temporary, 'T'}};
  QString t;
  for (const auto& m : marcas) t += QStringLiteral(" ") + (m.marca ? QChar(QLatin1Char(m.letra)) : QChar(u'-')) + u' ';
  return t;
}

void frmMainFTP::RefrescarLista() {
  QString carpeta;
  trabajo([&] {
    carpeta = mFTP.GetFTPDirectory().trimmed();
    mFTP.GetDirectoryListing(QStringLiteral("*.*"));
    return true;
  });
  TxtDir->setText(carpeta);
  lv->clear();
  const QIcon iconoCarpeta = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon iconoArchivo = style()->standardIcon(QStyle::SP_FileIcon);
  auto* arriba = new QTreeWidgetItem(lv, {QStringLiteral("..")});
  arriba->setIcon(0, iconoCarpeta);
  for (const cDirItem& d : mFTP.Directory()) {
    auto* f = new QTreeWidgetItem(lv, {d.Filename});
    f->setData(0, Qt::UserRole, d.Directory);
    if (d.Directory) {
      f->setIcon(0, iconoCarpeta);
      f->setText(1, QStringLiteral("< DIRECTORIO >"));
    } else {
      f->setIcon(0, iconoArchivo);
      f->setText(1, QString::number(d.FileSize));
      f->setText(2, QLocale().toString(d.LastWriteTime, QLocale::ShortFormat));
      f->setText(3, Atributos(d));
    }
  }
}

void frmMainFTP::TxtDir_KeyPress(int KeyAscii) {
  if (KeyAscii != 13) return;
  const QString carpeta = TxtDir->text();
  if (trabajo([&] { return mFTP.SetFTPDirectory(carpeta); })) RefrescarLista();
}

void frmMainFTP::lv_DblClick() {
  QTreeWidgetItem* f = filaElegida();
  if (!f) {
    RefrescarLista();
    return;
  }
  const QString nombre = f->text(0);
  if (nombre == QLatin1String("..") || f->data(0, Qt::UserRole).toBool()) {
    trabajo([&] { return mFTP.SetFTPDirectory(nombre); });
    RefrescarLista();
    return;
  }
  cmdDownload_Click();
  RefrescarLista();
}

void frmMainFTP::cmdDownload_Click() {
  QTreeWidgetItem* f = filaElegida();
  if (!f || f->text(0) == QLatin1String("..") || f->data(0, Qt::UserRole).toBool()) return;
  QString remoto = f->text(0);
  corwprint::DialogoArchivo& d = corwprint::DialogoArchivo::instancia();
  d.NombreArchivo = remoto;
  d.MostrarGuardar(this);
  QString local = d.NombreArchivo.trimmed();
  pb->show();
  QElapsedTimer reloj;
  reloj.start();
  if (!local.isEmpty()) {
    if (trabajo([&] { return mFTP.FTPDownloadFile(local, remoto); }))
      ui::MsgBox(QStringLiteral("Bajada completada en ") +
                 vb::Format(vb::Variant(double(reloj.elapsed()) / 1000.0), QStringLiteral("###,##0.00")) +
                 QStringLiteral(" Segundos."));
    else
      ui::MsgBox(mFTP.GetLastErrorMessage());
  }
  pb->hide();
  RefrescarLista();
}

void frmMainFTP::cmdUpload_Click() {
  corwprint::DialogoArchivo& d = corwprint::DialogoArchivo::instancia();
  d.NombreArchivo.clear();
  d.MostrarAbrir(this);
  QString local = d.NombreArchivo;
  QString remoto = QFileInfo(local).fileName().trimmed();
  pb->show();
  QElapsedTimer reloj;
  reloj.start();
  if (!remoto.isEmpty()) {
    if (trabajo([&] { return mFTP.FTPUploadFile(local, remoto); }))
      ui::MsgBox(QStringLiteral("Subida de archivos completa en ") +
                 vb::Format(vb::Variant(double(reloj.elapsed()) / 1000.0), QStringLiteral("###,##0.00")) +
                 QStringLiteral(" segundos."));
    else
      ui::MsgBox(mFTP.GetLastErrorMessage());
  }
  pb->hide();
  RefrescarLista();
}

void frmMainFTP::mFTP_FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes) {
  // Kilobytes: a file over 2 GB still fits the bar's range.
  pb->setMaximum(int(std::min<qint64>(lTotalBytes / 1024, std::numeric_limits<int>::max())));
  pb->setMinimum(0);
  if (lCurrentBytes < lTotalBytes) pb->setValue(int(lCurrentBytes / 1024));
}

void frmMainFTP::cmdDelete_Click() {
  QTreeWidgetItem* f = filaElegida();
  if (!f || f->text(0) == QLatin1String("..")) return;
  const QString nombre = f->text(0);
  if (ui::MsgBox(QStringLiteral("Esta usted seguro que desea eliminar") + nombre + u'?', ui::vbQuestion | ui::vbYesNo,
                 QStringLiteral("Delete?")) != ui::vbYes)
    return;
  const bool carpeta = f->data(0, Qt::UserRole).toBool();
  if (!trabajo([&] { return carpeta ? mFTP.RemoveFTPDirectory(nombre) : mFTP.DeleteFTPFile(nombre); })) {
    ui::MsgBox(mFTP.GetLastErrorMessage());
    return;
  }
  ui::MsgBox(carpeta ? QStringLiteral("El directorio ") + nombre + QStringLiteral(" fue eliminado correctamente")
                     : QStringLiteral("El Archivo ") + nombre + QStringLiteral(" fue eliminado correctamente."),
             ui::vbInformation);
  RefrescarLista();
}

void frmMainFTP::cmdRename_Click() {
  QTreeWidgetItem* f = filaElegida();
  if (!f || f->text(0) == QLatin1String("..") || f->data(0, Qt::UserRole).toBool()) return;
  const QString nuevo = ui::InputBox(QStringLiteral("Por favor ingrese un nuevo nombre para este archivo:")).trimmed();
  if (nuevo.isEmpty()) return;
  const QString nombre = f->text(0);
  if (trabajo([&] { return mFTP.RenameFTPFile(nombre, nuevo); })) {
    ui::MsgBox(QStringLiteral("Se ha renombrado al archivo correctamente"));
    RefrescarLista();
  } else {
    ui::MsgBox(mFTP.GetLastErrorMessage());
  }
}

void frmMainFTP::cmdCreateDir_Click() {
  const QString nombre = ui::InputBox(QStringLiteral("Por Favor ingrese el nombre para el directorio:")).trimmed();
  if (nombre.isEmpty()) return;
  if (trabajo([&] { return mFTP.CreateFTPDirectory(nombre); })) {
    ui::MsgBox(QStringLiteral("El Directorio ") + nombre + QStringLiteral(" fue creado correctamente"), ui::vbInformation);
    RefrescarLista();
  } else {
    ui::MsgBox(mFTP.GetLastErrorMessage());
  }
}

void frmMainFTP::closeEvent(QCloseEvent* e) {
  // A transfer in progress is stopped before the window goes.
  if (ui::BusyScope::busy(this)) {
    mFTP.Cancelar();
    e->ignore();
    return;
  }
  mFTP.CloseConnection();
  QDialog::closeEvent(e);
}
