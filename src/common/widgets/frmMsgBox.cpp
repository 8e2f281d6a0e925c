#include "frmMsgBox.h"

#include "config/widgets/EstiloFormulario.h"

#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

namespace common {

namespace {

QPixmap icono(QStyle::StandardPixmap tipo, int lado) {
  return QApplication::style()->standardIcon(tipo).pixmap(lado, lado);
}

}  // namespace

frmMsgBox::frmMsgBox(const QString& mensaje_, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mensaje(mensaje_) {
  setObjectName(QStringLiteral("frmMsgBox"));
  setWindowTitle(QStringLiteral("Aviso al Usuario"));
  resize(ui::TwipsToPixels(QSize(4680, 1065)));

  lblTexto = new QLabel(this);
  lblTexto->setObjectName(QStringLiteral("lblTexto"));
  lblTexto->setGeometry(ui::TwipsToPixels(QRect(60, 60, 3600, 570)));
  lblTexto->setWordWrap(true);
  lblTexto->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  const QStyle::StandardPixmap tipos[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxInformation,
                                          QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxWarning,
                                          QStyle::SP_FileDialogInfoView};
  const QRect lugar = ui::TwipsToPixels(QRect(4080, 60, 480, 480));
  for (int i = 0; i < 5; ++i) {
    auto* imagen = Image1.Add(i, new QLabel(this));
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setGeometry(lugar);
    imagen->setPixmap(icono(tipos[i], lugar.width()));
    // A question unless the caller picks another picture.
    imagen->setVisible(i == 2);
  }

  cmdSi = new QPushButton(QStringLiteral("Si"), this);
  cmdSi->setObjectName(QStringLiteral("cmdSi"));
  cmdSi->setGeometry(ui::TwipsToPixels(QRect(2400, 660, 1000, 330)));
  cmdNO = new QPushButton(QStringLiteral("No"), this);
  cmdNO->setObjectName(QStringLiteral("cmdNO"));
  cmdNO->setGeometry(ui::TwipsToPixels(QRect(3480, 660, 1000, 330)));
  chkMostrar = new QCheckBox(QStringLiteral("No volver a mostrar"), this);
  chkMostrar->setObjectName(QStringLiteral("chkMostrar"));
  chkMostrar->setGeometry(ui::TwipsToPixels(QRect(60, 690, 2250, 285)));

  connect(cmdSi, &QPushButton::clicked, this, [this] { cmdSi_Click(); });
  connect(cmdNO, &QPushButton::clicked, this, [this] { cmdNO_Click(); });
  // Only the user's click counts, not a value set by the window itself.
  connect(chkMostrar, &QCheckBox::clicked, this, [this] { chkMostrar_Click(); });

  Form_Load();
}

frmMsgBox::~frmMsgBox() = default;

void frmMsgBox::Form_Load() {
  Opcion = false;
  {
    const QSignalBlocker bloqueo(chkMostrar);
    chkMostrar->setChecked(false);
  }
  lblTexto->setText(mensaje);
  AplicarEstiloFormulario(this, true, -1);
  descargado_ = false;
}

void frmMsgBox::cmdSi_Click() {
  Opcion = true;
  hide();
}

void frmMsgBox::cmdNO_Click() {
  Opcion = false;
  hide();
}

void frmMsgBox::chkMostrar_Click() {
  // The price-list window asks before linking a price column only while its
  // "Mostrar" is true.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("FrmTarifario")) w->setProperty("Mostrar", !chkMostrar->isChecked());
}

int frmMsgBox::IndiceImagen(int icono) {
  switch (icono) {
    case ui::vbCritical:
      return 0;
    case ui::vbInformation:
      return 1;
    case ui::vbQuestion:
      return 2;
    case ui::vbExclamation:
      return 3;
    default:
      return 4;
  }
}

void frmMsgBox::closeEvent(QCloseEvent* event) {
  // The close box unloads the window and leaves Opcion as it was; the next
  // showing is a fresh load.
  descargado_ = true;
  QDialog::closeEvent(event);
}

void frmMsgBox::reject() {
  // Escape and the close box hide the window without answering.
  hide();
}

void frmMsgBox::showEvent(QShowEvent* event) {
  if (descargado_) {
    // A reload keeps the caption the caller gave lblTexto for this showing.
    const QString texto = lblTexto->text();
    Form_Load();
    lblTexto->setText(texto);
  }
  QDialog::showEvent(event);
}

void MostrarMsgTemporal(const QString& Mensaje, int Icono, const QString& Titulo, int Espera) {
  frmMsgBox f(Mensaje);
  f.Titulo = Titulo;
  f.Espera = static_cast<std::int16_t>(Espera);
  for (QLabel* imagen : f.Image1) imagen->setVisible(false);
  f.Image1[frmMsgBox::IndiceImagen(Icono)]->setVisible(true);
  ui::ShowModal(&f);
}

}  // namespace common
