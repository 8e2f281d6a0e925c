// The picture panel: its controls, and showing, fitting and clearing the
// article's picture.
#include "articles_super/widgets/PanelImagenSuper.h"

#include "articles/ArchivosImagen.h"
#include "articles/CargaArticulo.h"
#include "articles/widgets/TextoEnCaja.h"
#include "common/Formato.h"

#include "platform/corwprint/widgets/DialogoArchivo.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

// The picture box, in twips.
constexpr int kPanelCajaAncho = 2655;
constexpr int kPanelCajaAlto = 2535;

}  // namespace

PanelImagenSuper::PanelImagenSuper(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PanelImagenSuper"));
  PicLogo = ui::Nombrar(new QLabel(this), "PicLogo");
  PicLogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ui::PlaceTwips(PicLogo, 0, 0, kPanelCajaAncho, kPanelCajaAlto);
  PicLogo->installEventFilter(this);
  imglogo = ui::Nombrar(new QLabel(this), "imglogo");
  ui::PlaceTwips(imglogo, 0, 0, kPanelCajaAncho, kPanelCajaAlto);
  imglogo->hide();
  LblMensaje = ui::Nombrar(new QLabel(QStringLiteral("Imagen"), this), "LblMensaje");
  LblMensaje->setAlignment(Qt::AlignCenter);
  LblMensaje->setWordWrap(true);
  QFont negrita = LblMensaje->font();
  negrita.setBold(true);
  LblMensaje->setFont(negrita);
  LblMensaje->hide();

  // Short captions two a row, long ones across the panel.
  struct Boton {
    QPushButton** destino;
    const char* nombre;
    const char* caption;
    bool ancho;
  };
  const Boton botones[] = {
      {&CmdPegar, "CmdPegar", "PEGAR", false},
      {&CmdAbrir, "CmdAbrir", "Abrir", false},
      {&CmdBuscar, "CmdBuscar", "Especificar Ubicación", true},
      {&cmdQuitar, "cmdQuitar", "Quitar", false},
      {&cmdDescargar, "cmdDescargar", "Descargar", false},
      {&CmdGoogle, "CmdGoogle", "Buscar en Google", true},
      {&CmdSubirWeb, "CmdSubirWeb", "Subir Carrito", false},
      {&CmdImagenes, "CmdImagenes", "Ver Imagenes", false},
      {&cmdCopiarImagen, "cmdCopiarImagen", "Copiar a otros articulos", true},
  };
  constexpr int kAltoBoton = 345;
  constexpr int kMedio = kPanelCajaAncho / 2;
  int arriba = kPanelCajaAlto + 60;
  bool derecha = false;
  for (const Boton& b : botones) {
    *b.destino = ui::Nombrar(new QPushButton(QString::fromUtf8(b.caption), this), b.nombre);
    if (b.ancho) {
      ui::PlaceTwips(*b.destino, 0, arriba, kPanelCajaAncho, kAltoBoton);
    } else {
      ui::PlaceTwips(*b.destino, derecha ? kMedio + 15 : 0, arriba, kMedio - 15, kAltoBoton);
      derecha = !derecha;
    }
    if (!derecha) arriba += kAltoBoton + 30;
  }
  CmdAbrir->setToolTip(QStringLiteral("Abrir URL"));
  CmdImagenes->setToolTip(QStringLiteral("Consultar imagenes"));
  txtCodigoBarra = ui::Nombrar(new QLineEdit(this), "txtCodigoBarra");
  ui::SetTextBoxData(txtCodigoBarra, {QStringLiteral("CodigoBarra"), QString(), 25});
  ui::PlaceTwips(txtCodigoBarra, 0, arriba + 30, kPanelCajaAncho, 315);
  txtCodigoBarra->installEventFilter(this);
  lblLabels30 = ui::Nombrar(new QLabel(QStringLiteral("Para descargar una imagen debe tener el codigo de barra"), this),
                            "lblLabels30");
  lblLabels30->setWordWrap(true);
  lblLabels30->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  ui::PlaceTwips(lblLabels30, 0, arriba + 375, kPanelCajaAncho, 660);
  ui::PlaceTwips(LblMensaje, 0, arriba + 1050, kPanelCajaAncho, 660);
  setFixedSize(ui::TwipsToPixels(QSize(kPanelCajaAncho, arriba + 1710)));

  connect(CmdPegar, &QPushButton::clicked, this, [this] { CmdPegar_Click(); });
  connect(CmdBuscar, &QPushButton::clicked, this, [this] { CmdBuscar_Click(); });
  connect(CmdAbrir, &QPushButton::clicked, this, [this] { CmdAbrir_Click(); });
  connect(cmdQuitar, &QPushButton::clicked, this, [this] { cmdQuitar_Click(); });
  connect(CmdGoogle, &QPushButton::clicked, this, [this] { CmdGoogle_Click(); });
  connect(cmdDescargar, &QPushButton::clicked, this, [this] { cmdDescargar_Click(); });
  connect(CmdSubirWeb, &QPushButton::clicked, this, [this] { CmdSubirWeb_Click(); });
  connect(CmdImagenes, &QPushButton::clicked, this, [this] { CmdImagenes_Click(); });
  connect(cmdCopiarImagen, &QPushButton::clicked, this, [this] { cmdCopiarImagen_Click(); });
}

bool PanelImagenSuper::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == PicLogo && evento->type() == QEvent::MouseButtonDblClick) {
    imglogo_DblClick();
    return true;
  }
  if (objeto == txtCodigoBarra) {
    if (evento->type() == QEvent::KeyPress) {
      const auto* tecla = static_cast<QKeyEvent*>(evento);
      if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) txtCodigoBarra_KeyPress(13);
    } else if (evento->type() == QEvent::FocusOut) {
      // The focus gone to another window (a dialog, another program) comes
      // back to the box, and a window that closes leaves nothing to do: only
      // leaving it for another control counts.
      const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
      if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && txtCodigoBarra->isVisible())
        txtCodigoBarra_LostFocus();
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

QString PanelImagenSuper::codigoArticulo() const {
  return campos_.IdArticulo ? campos_.IdArticulo->text().trimmed() : QString();
}

void PanelImagenSuper::ponerRuta(const QString& ruta) {
  if (campos_.RutaImagen) articulos::MostrarTexto(campos_.RutaImagen, ruta);
}

void PanelImagenSuper::Limpiar() {
  imagen_ = QImage();
  dibujo_ = {};
  imglogo->clear();
  imglogo->setToolTip(QString());
  PicLogo->clear();
  LblMensaje->setText(QStringLiteral("Imagen"));
  LblMensaje->hide();
  txtCodigoBarra->clear();
  mImagenModificada = false;
  pendientes_.Limpiar();
}

void PanelImagenSuper::MostrarImagenArticulo(const QString& idArticulo, const QString& rutaImagen) {
  // Nothing of the article shown before stays, whatever is found.
  imagen_ = QImage();
  dibujo_ = {};
  imglogo->clear();
  imglogo->setToolTip(QString());
  PicLogo->clear();
  LblMensaje->hide();
  pendientes_.Limpiar();
  const articulos_super::ImagenDelArticulo encontrada =
      articulos_super::BuscaImagenArticulo(mRutaImagenes, idArticulo, rutaImagen);
  if (encontrada.archivo.isEmpty()) return;
  AsignarFoto(encontrada.archivo);
  if (encontrada.enCarpeta) ponerRuta(encontrada.archivo);
}

void PanelImagenSuper::AsignarFoto(const QString& Imagen) {
  const QString enDisco = articulos::RutaEnDisco(Imagen);
  if (!common::ArchivoExiste(enDisco)) {
    imglogo->setToolTip(QStringLiteral("No existe el archivo..."));
    imagen_ = QImage();
    imglogo->clear();
    PicLogo->clear();
    dibujo_ = {};
    return;
  }
  QImageReader lector(QString(enDisco).remove(u'"'));
  lector.setDecideFormatFromContent(true);
  const QImage leida = lector.read();
  if (leida.isNull()) {
    // The box keeps its last drawing; the held picture is gone.
    imagen_ = QImage();
    imglogo->clear();
    ui::MsgBox(QStringLiteral("No se pudo leer la imagen ") + Imagen, ui::vbCritical, QStringLiteral("Aviso al operador!!!"));
    return;
  }
  imagen_ = leida;
  imglogo->setPixmap(QPixmap::fromImage(imagen_));
  imglogo->setToolTip(Imagen);
  Escalar_Imagen();
}

void PanelImagenSuper::Escalar_Imagen() {
  if (imagen_.isNull()) return;
  const QSize caja = PicLogo->size();
  dibujo_ = articulos_super::AjustarTamanioImagen(float(imagen_.width()), float(imagen_.height()), float(caja.width()),
                                                  float(caja.height()));
  PicLogo->setPixmap(QPixmap::fromImage(
      articulos_super::DibujoAjustado(imagen_, caja.width(), caja.height(), palette().color(QPalette::Window))));
}

void PanelImagenSuper::noDisponible(const QString& que) {
  ui::MsgBox(que + QStringLiteral(": no disponible"), ui::vbInformation, QStringLiteral("Aviso al operador..."));
}
