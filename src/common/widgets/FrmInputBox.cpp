#include "FrmInputBox.h"

#include "config/widgets/EstiloFormulario.h"

#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace common {

FrmInputBox::FrmInputBox(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmInputBox"));
  setFixedSize(ui::TwipsToPixels(QSize(6645, 2160)));

  FrmEncabezado = new QFrame(this);
  FrmEncabezado->setObjectName(QStringLiteral("FrmEncabezado"));
  FrmEncabezado->setFrameShape(QFrame::NoFrame);
  FrmEncabezado->setAutoFillBackground(true);
  QPalette blanco = FrmEncabezado->palette();
  blanco.setColor(QPalette::Window, Qt::white);
  FrmEncabezado->setPalette(blanco);
  FrmEncabezado->setGeometry(ui::TwipsToPixels(QRect(0, 0, 6645, 735)));

  ImgPrincipal = new QLabel(FrmEncabezado);
  ImgPrincipal->setObjectName(QStringLiteral("ImgPrincipal"));
  const QRect lugarImagen = ui::TwipsToPixels(QRect(120, 120, 480, 480));
  ImgPrincipal->setGeometry(lugarImagen);
  ImgPrincipal->setPixmap(
      QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(lugarImagen.size()));

  lblDescripcion = new QLabel(QStringLiteral("Ingrese el titulo para las contraseñas"), FrmEncabezado);
  lblDescripcion->setObjectName(QStringLiteral("lblDescripcion"));
  lblDescripcion->setGeometry(ui::TwipsToPixels(QRect(720, 120, 5805, 480)));
  lblDescripcion->setAlignment(Qt::AlignCenter);
  lblDescripcion->setWordWrap(true);
  QFont negrita = lblDescripcion->font();
  negrita.setBold(true);
  lblDescripcion->setFont(negrita);
  QPalette azul = lblDescripcion->palette();
  azul.setColor(QPalette::WindowText, ui::ColorFromVb(0x800000));
  lblDescripcion->setPalette(azul);

  txtfields = new QLineEdit(this);
  txtfields->setObjectName(QStringLiteral("txtfields"));
  txtfields->setGeometry(ui::TwipsToPixels(QRect(240, 900, 6165, 330)));

  CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
  CmdAceptar->setGeometry(ui::TwipsToPixels(QRect(3600, 1440, 1335, 405)));
  CmdAceptar->setDefault(true);
  CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
  CmdCancelar->setGeometry(ui::TwipsToPixels(QRect(5070, 1440, 1335, 405)));

  connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
  connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });

  Form_Load();
}

FrmInputBox::~FrmInputBox() = default;

void FrmInputBox::Form_Load() {
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    const QRect area = pantalla->geometry();
    move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
  }
  AplicarEstiloFormulario(this, true, -1);
}

void FrmInputBox::CmdAceptar_Click() {
  pAcepto = true;
  hide();
}

void FrmInputBox::CmdCancelar_Click() {
  pAcepto = false;
  hide();
}

void FrmInputBox::closeEvent(QCloseEvent* event) {
  cerrandoConCaja_ = true;
  QDialog::closeEvent(event);
  cerrandoConCaja_ = false;
}

void FrmInputBox::reject() {
  // Escape is the cancel button; the close box only hides the window.
  if (cerrandoConCaja_)
    hide();
  else
    CmdCancelar_Click();
}

}  // namespace common
