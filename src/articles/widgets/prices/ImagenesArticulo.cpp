// The picture panel of the article window: download by barcode, browse,
// paste and remove; and the price history.
#include "articles/widgets/frmMA_Articulos.h"
#include "articles/ArchivosImagen.h"
#include "articles/DatosArticulo.h"
#include "data/Accesos.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

using accesos::util;
using accesos::cn;

// The download's file, named after the article (or the barcode when the
// article has no code yet), in the temporary folder.
QString archivoDescarga(const QString& nombre) {
  QString limpio = nombre;
  for (QChar& c : limpio)
    if (!c.isLetterOrNumber() && c != u'-' && c != u'_') c = u'_';
  return QDir(QDir::tempPath()).filePath(QStringLiteral("kt_descarga_%1.png").arg(limpio));
}

}  // namespace

void frmMA_Articulos::cmdDescargar_Click() {
  if (Edicion.grabando) return;
  QLineEdit* barra = txtFields.ByDataField(QStringLiteral("CodigoBarra"));
  lblDescargaImagen->setText(QStringLiteral("Descargando imagen..."));
  QString codigo = barra ? barra->text() : QString();
  if (vb::Trim(codigo).isEmpty()) codigo = ui::InputBox(QStringLiteral("Ingrese el codigo de barras"), QStringLiteral("Codigo de Barra"));
  codigo = vb::Trim(codigo);
  if (codigo.isEmpty()) {
    lblDescargaImagen->setText(QStringLiteral("para descargar la imagen debe informar el codigo de barras..."));
    return;
  }
  if (barra) barra->setText(codigo);
  const QString servidor = vb::Trim(Cfg(QStringLiteral("ServidorImagenesCodigoBarra")));
  if (servidor.isEmpty()) {
    lblDescargaImagen->setText(QStringLiteral("No hay servidor de imágenes configurado (ServidorImagenesCodigoBarra)."));
    return;
  }
  const QString archivo = archivoDescarga(codigo);
  QFile::remove(archivo);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QImage imagen = articulos::DescargaImagenCodigoBarra(servidor, codigo);
  QApplication::restoreOverrideCursor();
  if (imagen.isNull()) {
    lblDescargaImagen->setText(QStringLiteral("No se encontro la imagen para el Codigo ") + codigo);
    return;
  }
  lblDescargaImagen->setText(QStringLiteral("Imagen descargada con exito..."));
  imagen.save(archivo, "PNG");
  AsignarFoto(archivo);
  QFile::remove(archivo);
}

void frmMA_Articulos::CmdImagenes_Click() {
  const int i = txtFields.IndexOfDataField(QStringLiteral("IdArticulo"));
  if (i < 0) return;
  mIndiceCampo = i;
  TextoActivo = txtFields[i];
  txtFields[i]->setFocus();
  ConsultarCampo();
}

void frmMA_Articulos::ponerImagen(const QString& ruta) {
  if (QLineEdit* c = txtFields.ByDataField(QStringLiteral("RutaImagen"))) c->setText(ruta);
  AsignarFoto(ruta);
  Edicion.imagenCambiada = true;
  MarcarCambio();
}

void frmMA_Articulos::CmdBuscarImagen_Click() {
  const QString ruta = QFileDialog::getOpenFileName(this, QStringLiteral("Imagen del artículo"), Edicion.ajustes.rutaImagenes,
                                                    QStringLiteral("Imágenes (*.jpg *.jpeg *.png *.bmp *.gif)"));
  if (!ruta.isEmpty()) ponerImagen(QDir::toNativeSeparators(ruta));
}

void frmMA_Articulos::CmdPegar_Click() {
  const QImage imagen = QApplication::clipboard()->image();
  if (imagen.isNull()) {
    ui::MsgBox(QStringLiteral("No hay una imagen para pegar."), ui::vbInformation, QStringLiteral("Aviso al operador..."));
    return;
  }
  const QLineEdit* codigo = txtFields.ByDataField(QStringLiteral("IdArticulo"));
  const QString archivo = archivoDescarga(QStringLiteral("pegada_") + vb::Trim(codigo ? codigo->text() : QString()))
                              .replace(QStringLiteral(".png"), QStringLiteral(".jpg"));
  if (!imagen.save(archivo, "JPG")) {
    ui::MsgBox(QStringLiteral("No se pudo guardar la imagen pegada en ") + archivo, ui::vbInformation,
               QStringLiteral("Aviso al operador..."));
    return;
  }
  ponerImagen(archivo);
}

void frmMA_Articulos::CmdBorrarImagen_Click() {
  imglogo->clear();
  imglogo->setToolTip(QString());
  if (QLineEdit* c = txtFields.ByDataField(QStringLiteral("RutaImagen"))) c->clear();
}

// ---- price history --------------------------------------------------------------

void frmMA_Articulos::CmdPreciosHis_Click() {
  ui::FlexGrid* g = MSFlexGrid1;
  const QLineEdit* caja = txtFields.ByDataField(QStringLiteral("IdArticulo"));
  const QString articulo = util().FormatoCodigo(vb::Trim(caja ? caja->text() : QString()), 25);
  QStringList titulos{QStringLiteral("Fecha"), QStringLiteral("Lista"), QStringLiteral("Observaciones"),
                      QStringLiteral("Usuario"), QStringLiteral("Costo")};
  for (int n = 1; n <= 8; ++n) titulos << NombreClase(n);
  g->Clear();
  g->setCols(titulos.size());
  g->setFixedCols(0);
  g->setRows(1);
  g->setFixedRows(1);
  for (int c = 0; c < titulos.size(); ++c) g->setTextMatrix(0, c, titulos.at(c));
  const vb::Variant decimales(static_cast<double>(Edicion.ajustes.decimales));
  const auto importe = [&](const vb::Variant& v) { return v.isNull() ? QString() : common::FmtMoneda(v, decimales); };
  QList<QStringList> filas;
  for (const articulos::FilaHistorialPrecios& h : articulos::DatosArticulo(sesion().gDB()).HistorialDePrecios(articulo)) {
    QStringList f{h.fecha, h.lista, h.observaciones, h.usuario, importe(h.costo)};
    for (const vb::Variant& precio : h.precios) f << importe(precio);
    filas << f;
  }
  if (filas.isEmpty()) return;
  g->setRows(filas.size() + 1);
  for (int r = 0; r < filas.size(); ++r)
    for (int c = 0; c < filas.at(r).size(); ++c) g->setTextMatrix(r + 1, c, filas.at(r).at(c));
}
