// The supermarket article's picture: which file shows for an article, the
// fitting, the barcode picture downloaded from a local server, and the
// panel's commands (a removal that waits for the save, paste, choose, the
// desktop asked to open addresses, the web shop on an FTP server of the
// test's own, the viewer, the copy to other articles) on the test database's
// settings.
#include "articles_super/ImagenArticuloSuper.h"
#include "articles_super/widgets/PanelImagenSuper.h"

#include "articles/widgets/FrmImgNew.h"
#include "articles/ImagenesWeb.h"
#include "transfer/ServidorFtp.h"

#include "config/Cfg.h"
#include "data/ProveedorConsultaBD.h"
#include "data/Sesion.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"
#include "platform/vb/Strings.h"
#include "support/BaseDatosPrueba.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace articulos_super;

namespace {

QString carpetaPrograma() { return QDir(qEnvironmentVariable("ZKR_HOME")).absolutePath(); }
// The picture folder of these tests, under the program folder.
const QString kRuta = QStringLiteral("Imagenes");
QString enCarpeta(const QString& nombre) { return carpetaPrograma() + QStringLiteral("/Imagenes/") + nombre; }

QImage lienzo(int ancho, int alto, Qt::GlobalColor color = Qt::red) {
  QImage imagen(ancho, alto, QImage::Format_RGB32);
  imagen.fill(color);
  return imagen;
}

void escribir(const QString& archivo, const QImage& imagen, const char* formato) {
  QDir().mkpath(QFileInfo(archivo).absolutePath());
  ASSERT_TRUE(imagen.save(archivo, formato)) << archivo.toStdString();
}

QByteArray datos(const QImage& imagen, const char* formato) {
  QByteArray d;
  QBuffer b(&d);
  b.open(QIODevice::WriteOnly);
  imagen.save(&b, formato);
  return d;
}

QByteArray huella(const QString& archivo) {
  QFile f(archivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// Every file under the picture folder, relative to it.
QStringList archivos() {
  QStringList r;
  const QDir base(enCarpeta(QString()));
  QDirIterator it(base.path(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) r << base.relativeFilePath(it.next());
  r.sort();
  return r;
}

// A port of 127.0.0.1 on which nothing listens.
quint16 puertoCerrado() {
  QTcpServer s;
  EXPECT_TRUE(s.listen(QHostAddress::LocalHost));
  const quint16 p = s.serverPort();
  s.close();
  return p;
}

}  // namespace

// The file shown is found by the code (trimmed), never by the stored path:
// with a stored path the thumbnails first (bitmap before JPEG), then the
// picture folder; only a file of the folder itself becomes the path field's.
TEST(ImagenDelArticulo, SeBuscaPorElCodigoEnMiniaturasYCarpeta) {
  const struct {
    const char* caso;
    QStringList presentes;
    const char* rutaGuardada;
    const char* esperado;  // relative to the picture folder; "" none
    bool enCarpeta;
  } casos[] = {
      {"stored path, both thumbnails", {"thumbs4/7.bmp", "thumbs4/7.jpg", "7.jpg"}, "C:\\otra\\foto.jpg", "thumbs4/7.bmp", false},
      {"stored path, JPEG thumbnail", {"thumbs4/7.jpg", "7.bmp"}, "x", "thumbs4/7.jpg", false},
      {"stored path, no thumbnail", {"7.jpg"}, "x", "7.jpg", true},
      // A stored path naming the very file found stays as it was filed.
      {"stored name of the file found", {"7.jpg"}, "7.jpg", "7.jpg", false},
      {"stored name of another picture of the folder", {"7.jpg", "8.jpg"}, "8.jpg", "7.jpg", true},
      {"no stored path: thumbnails not looked at", {"thumbs4/7.bmp", "7.jpg"}, "", "7.jpg", true},
      {"folder: bitmap before JPEG", {"7.bmp", "7.jpg"}, "", "7.bmp", true},
      {"other pictures of the article do not count", {"7_1.jpg", "7.png", "thumbs4/8.bmp"}, "x", "", false},
  };
  for (const auto& c : casos) {
    QDir(enCarpeta(QString())).removeRecursively();
    for (const QString& f : c.presentes) escribir(enCarpeta(f), lienzo(4, 4), f.endsWith(".bmp") ? "BMP" : "JPEG");
    const ImagenDelArticulo r = BuscaImagenArticulo(kRuta, QStringLiteral("   7"), QLatin1String(c.rutaGuardada));
    const QString esperado = *c.esperado ? enCarpeta(QLatin1String(c.esperado)) : QString();
    EXPECT_EQ(QDir::cleanPath(r.archivo), QDir::cleanPath(esperado)) << c.caso;
    EXPECT_EQ(r.enCarpeta, c.enCarpeta) << c.caso;
  }
  // No picture folder, or a code that would name a file outside it: nothing.
  EXPECT_TRUE(BuscaImagenArticulo(QStringLiteral("x"), QStringLiteral("7"), {}).archivo.isEmpty());
  escribir(carpetaPrograma() + QStringLiteral("/fuera.jpg"), lienzo(4, 4), "JPEG");
  EXPECT_TRUE(BuscaImagenArticulo(kRuta, QStringLiteral("../fuera"), {}).archivo.isEmpty());
}

TEST(AjusteImagen, SeAchicaSinDeformarseNiAgrandarseYQuedaCentrada) {
  const struct {
    float ancho, alto, x, y, w, h;
  } casos[] = {
      {1000, 800, 827.5f, 867.5f, 1000, 800},   // smaller than the box: its own size
      {5000, 2000, 0, 736.5f, 2655, 1062},      // wider
      {3000, 6000, 693.75f, 0, 1267.5f, 2535},  // taller than wide: the height first
      {6000, 6000, 60, 0, 2535, 2535},          // equal sides: the width first, then the height
  };
  for (const auto& c : casos) {
    const AjusteImagen a = AjustarTamanioImagen(c.ancho, c.alto, 2655, 2535);
    EXPECT_FLOAT_EQ(a.ancho, c.w) << c.ancho << "x" << c.alto;
    EXPECT_FLOAT_EQ(a.alto, c.h) << c.ancho << "x" << c.alto;
    EXPECT_FLOAT_EQ(a.x, c.x) << c.ancho << "x" << c.alto;
    EXPECT_FLOAT_EQ(a.y, c.y) << c.ancho << "x" << c.alto;
  }
}

// Names of the panel's files, the web search address, and a picture written
// in the format its name says, atomically.
TEST(ImagenArticuloSuper, NombresDireccionYFormatoDelArchivo) {
  EXPECT_EQ(QDir::cleanPath(ArchivoPegado(kRuta, QStringLiteral(" 12.5 "))), enCarpeta(QStringLiteral("TMP_12_5.jpg")));
  EXPECT_EQ(QDir::cleanPath(ArchivoDescarga(kRuta, QStringLiteral("123"))), enCarpeta(QStringLiteral("123.jpg")));
  EXPECT_EQ(ArchivoDescarga(kRuta, QStringLiteral("a/../../b")), QString());
  EXPECT_EQ(ArchivoPegado(kRuta, QString()), QString());

  EXPECT_EQ(DireccionBusquedaWeb(QStringLiteral(" LECHE  ENTERA ")),
            QStringLiteral("https://www.google.com/search?q=LECHE++ENTERA"));
  EXPECT_EQ(DireccionBusquedaWeb(QStringLiteral("A&B=C+1 #ñ")),
            QStringLiteral("https://www.google.com/search?q=A%26B%3DC%2B1+%23%C3%B1"));

  const QString jpg = enCarpeta(QStringLiteral("x.jpg"));
  QImage transparente(10, 10, QImage::Format_ARGB32);
  transparente.fill(Qt::transparent);
  ASSERT_TRUE(GuardarImagen(transparente, jpg));
  EXPECT_EQ(QImageReader(jpg).format(), QByteArray("jpeg"));
  EXPECT_GT(QImage(jpg).pixelColor(5, 5).lightness(), 240) << "see-through lies on white";
  ASSERT_TRUE(GuardarImagen(lienzo(3, 3), enCarpeta(QStringLiteral("x.png"))));
  EXPECT_EQ(QImageReader(enCarpeta(QStringLiteral("x.png"))).format(), QByteArray("png"));
  // Nothing written for a name of no picture format or no picture.
  const QByteArray antes = huella(jpg);
  EXPECT_FALSE(GuardarImagen(QImage(), jpg));
  EXPECT_FALSE(GuardarImagen(lienzo(3, 3), enCarpeta(QStringLiteral("x.txt"))));
  EXPECT_EQ(huella(jpg), antes);
  EXPECT_EQ(archivos(), (QStringList{"x.jpg", "x.png"}));
}

// The barcode's picture from a server on 127.0.0.1: a JPEG or a PNG is
// filed as the code's JPEG with its thumbnails and no temporary file; a
// missing picture, an answer that is no picture or a closed port write
// nothing and leave the picture there before as it was.
TEST(DescargaImagen, SeArchivaComoJpegOnoSeEscribeNada) {
  LocalHttpServer servidor;
  const QString guardado = enCarpeta(QStringLiteral("123.jpg"));
  const QStringList archivados{"123.jpg", "thumbs0/123.bmp", "thumbs1/123.bmp", "thumbs2/123.bmp", "thumbs3/123.bmp",
                               "thumbs4/123.bmp"};
  for (const char* formato : {"JPEG", "PNG"}) {
    QDir(enCarpeta(QString())).removeRecursively();
    servidor.queue({.status = 200, .body = datos(lienzo(400, 100), formato), .headers = {}});
    const DescargaImagen r = DescargarImagenCodigoBarra(servidor.baseUrl(), kRuta, QStringLiteral(" 123 "),
                                                        QStringLiteral("77 9/x?a"));
    ASSERT_EQ(r.estado, EstadoDescarga::Descargada) << formato;
    EXPECT_EQ(QDir::cleanPath(r.archivo), guardado);
    EXPECT_EQ(r.imagen.size(), QSize(400, 100));
    EXPECT_EQ(QImageReader(guardado).format(), QByteArray("jpeg")) << formato;
    EXPECT_EQ(archivos(), archivados) << formato << ": no temporary file stays";
    EXPECT_EQ(QImage(enCarpeta(QStringLiteral("thumbs4/123.bmp"))).size(), QSize(300, 75));
  }
  // The typed barcode is one encoded name of the server's picture folder.
  EXPECT_EQ(servidor.requests().back().path, QByteArray("/UPC/77%209%2Fx%3Fa.png"));

  const QByteArray antes = huella(guardado);
  const struct {
    const char* caso;
    LocalHttpServer::Reply respuesta;
  } fallidas[] = {
      {"404", {.status = 404, .body = "no", .headers = {}}},
      {"no picture", {.status = 200, .body = "<html>no hay imagen</html>", .headers = {}}},
      {"truncated picture", {.status = 200, .body = datos(lienzo(400, 100), "PNG").left(40), .headers = {}}},
  };
  for (const auto& f : fallidas) {
    servidor.queue(f.respuesta);
    const DescargaImagen r =
        DescargarImagenCodigoBarra(servidor.baseUrl(), kRuta, QStringLiteral("123"), QStringLiteral("779"));
    EXPECT_EQ(r.estado, EstadoDescarga::NoEncontrada) << f.caso;
    EXPECT_EQ(archivos(), archivados) << f.caso;
    EXPECT_EQ(huella(guardado), antes) << f.caso;
  }
  const DescargaImagen cerrado = DescargarImagenCodigoBarra(
      QStringLiteral("http://127.0.0.1:%1/").arg(puertoCerrado()), kRuta, QStringLiteral("123"), QStringLiteral("779"));
  EXPECT_EQ(cerrado.estado, EstadoDescarga::NoEncontrada);
  EXPECT_EQ(DescargarImagenCodigoBarra(QStringLiteral("  "), kRuta, QStringLiteral("123"), QStringLiteral("779")).estado,
            EstadoDescarga::SinServidor);
  // A picture got for a code that names no file of the folder is not written.
  servidor.queue({.status = 200, .body = datos(lienzo(4, 4), "PNG"), .headers = {}});
  EXPECT_EQ(DescargarImagenCodigoBarra(servidor.baseUrl(), kRuta, QStringLiteral("../123"), QStringLiteral("1")).estado,
            EstadoDescarga::NoGuardada);
  EXPECT_EQ(archivos(), archivados);
  EXPECT_EQ(huella(guardado), antes);
}

// ---- the panel, on the settings of the test database ---------------------------------

namespace {

// Receives the addresses the desktop is asked to open.
class Escritorio : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> abiertas;
 public slots:
  void abrir(const QUrl& url) { abiertas << url; }
};

class PanelImagen : public ktprueba::BaseDatosPrueba {
 protected:
  PanelImagen()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_super_imagen"),
                         .nombre = QStringLiteral("super_imagen"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                         .vaciarEnPg = {QStringLiteral("TA_CONFIGURACION"), QStringLiteral("V_MA_ARTICULOS")}}) {}

  void despuesDeAbrir() override {
    sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
    GrabaCfg(QStringLiteral("RutaImagenes"), vb::Variant(kRuta));
    for (const char* esquema : {"http", "https", "file"})
      QDesktopServices::setUrlHandler(QLatin1String(esquema), &escritorio, "abrir");
    panel = std::make_unique<PanelImagenSuper>();
    for (QLineEdit** c : {&id, &barra, &ruta, &descripcion}) *c = new QLineEdit(&campos);
    panel->setCampos({id, barra, ruta, descripcion});
    panel->setRutaImagenes(kRuta);
    panel->grabando = [this] { return grabando; };
  }
  void TearDown() override {
    panel.reset();
    corwprint::DialogoConsulta::setProveedorFilas(nullptr);
    for (const char* esquema : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(QLatin1String(esquema));
    BaseDatosPrueba::TearDown();
  }

  // The article shown (as the load does, without clearing the window first):
  // its code and stored picture path.
  void cargar(const QString& codigo, const QString& rutaGuardada = {}) {
    id->setText(codigo);
    ruta->setText(rutaGuardada);
    panel->MostrarImagenArticulo(codigo, rutaGuardada);
  }

  Escritorio escritorio;
  QWidget campos;  // the window's fields
  std::unique_ptr<PanelImagenSuper> panel;
  QLineEdit* id = nullptr;
  QLineEdit* barra = nullptr;
  QLineEdit* ruta = nullptr;
  QLineEdit* descripcion = nullptr;
  bool grabando = false;
};

}  // namespace

// Loading one article after another: the right file shows, a picture of the
// folder puts its path into the field, and nothing of a previous article's
// picture stays.
TEST_P(PanelImagen, MuestraLaImagenDelArticuloYNadaDelAnterior) {
  escribir(enCarpeta(QStringLiteral("1.jpg")), lienzo(5000, 2000), "JPEG");
  escribir(enCarpeta(QStringLiteral("thumbs4/2.bmp")), lienzo(300, 360, Qt::blue), "BMP");

  cargar(QStringLiteral("1"));
  ASSERT_TRUE(panel->TieneImagen());
  EXPECT_EQ(QDir::cleanPath(ruta->text()), enCarpeta(QStringLiteral("1.jpg")));
  EXPECT_EQ(panel->imglogo->toolTip(), ruta->text());
  EXPECT_EQ(panel->Imagen().size(), QSize(5000, 2000));
  // Fitted into the box of 2655 x 2535 twips (177 x 169 pixels).
  EXPECT_EQ(panel->PicLogo->size(), QSize(177, 169));
  EXPECT_FLOAT_EQ(panel->Dibujo().ancho, 177);
  EXPECT_NEAR(panel->Dibujo().alto, 70.8, 0.01);
  EXPECT_FALSE(panel->PicLogo->pixmap().isNull());

  cargar(QStringLiteral("2"), QStringLiteral("C:\\guardada\\2.jpg"));
  EXPECT_EQ(panel->Imagen().pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_EQ(ruta->text(), QStringLiteral("C:\\guardada\\2.jpg")) << "a thumbnail leaves the stored path";

  cargar(QStringLiteral("3"), QStringLiteral("guardada.jpg"));
  EXPECT_FALSE(panel->TieneImagen());
  EXPECT_TRUE(panel->PicLogo->pixmap().isNull());
  EXPECT_TRUE(panel->imglogo->pixmap().isNull());
  EXPECT_TRUE(panel->imglogo->toolTip().isEmpty());
  EXPECT_EQ(ruta->text(), QStringLiteral("guardada.jpg"));

  // A missing file quietly empties the panel; a file that is no picture is told.
  panel->AsignarFoto(enCarpeta(QStringLiteral("1.jpg")));
  panel->AsignarFoto(enCarpeta(QStringLiteral("no.jpg")));
  EXPECT_FALSE(panel->TieneImagen());
  EXPECT_EQ(panel->imglogo->toolTip(), QStringLiteral("No existe el archivo..."));
  EXPECT_TRUE(ui::Script::asked().empty());
  QFile roto(enCarpeta(QStringLiteral("roto.jpg")));
  ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
  roto.write("no soy una imagen");
  roto.close();
  panel->AsignarFoto(roto.fileName());
  EXPECT_FALSE(panel->TieneImagen());
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked().front().title, QStringLiteral("Aviso al operador!!!"));
}

// "Quitar" asks; answered yes it empties the panel and the path field but
// deletes nothing until the save applies it, and then only the main picture
// and its thumbnails. Cleared without a save, nothing is deleted.
TEST_P(PanelImagen, QuitarPreguntaYBorraSoloAlGrabar) {
  for (const char* f : {"9.jpg", "9.bmp", "9_1.jpg", "thumbs0/9.bmp", "thumbs4/9.bmp"})
    escribir(enCarpeta(QLatin1String(f)), lienzo(8, 8), QByteArray(f).endsWith(".bmp") ? "BMP" : "JPEG");
  const QStringList todos = archivos();
  cargar(QStringLiteral("9"), QStringLiteral("x"));
  ASSERT_TRUE(panel->TieneImagen());

  ui::Script::answer(ui::vbNo);
  panel->cmdQuitar->click();
  EXPECT_TRUE(panel->TieneImagen());
  EXPECT_EQ(ruta->text(), QStringLiteral("x"));
  EXPECT_TRUE(panel->Pendientes().Vacia());

  ui::Script::answer(ui::vbYes);
  panel->cmdQuitar->click();
  EXPECT_TRUE(ui::Script::asked().back().buttons & ui::vbYesNo);
  EXPECT_FALSE(panel->TieneImagen());
  EXPECT_TRUE(panel->PicLogo->pixmap().isNull());
  EXPECT_TRUE(ruta->text().isEmpty());
  EXPECT_FALSE(panel->mImagenModificada);
  EXPECT_EQ(archivos(), todos) << "nothing is deleted before the save";

  // Another article shown (or the window cleared) without saving: nothing goes.
  cargar(QStringLiteral("9"), QStringLiteral("x"));
  EXPECT_TRUE(panel->Pendientes().Vacia());
  EXPECT_TRUE(panel->TieneImagen());

  ui::Script::answer(ui::vbYes);
  panel->cmdQuitar->click();
  EXPECT_EQ(panel->Pendientes().Codigo(), QStringLiteral("9"));
  EXPECT_TRUE(panel->Pendientes().Aplicar());
  EXPECT_EQ(archivos(), (QStringList{"9_1.jpg"}));
  EXPECT_TRUE(panel->Pendientes().Vacia());
}

// The barcode box: Enter copies it into the barcode field and, with the
// panel empty, downloads and files the picture; with a picture shown, or
// while a save runs, nothing is asked of the server.
TEST_P(PanelImagen, ElCodigoDeBarraDescargaLaImagenSiNoHayUna) {
  LocalHttpServer servidor;
  GrabaCfg(QStringLiteral("ServidorImagenesCodigoBarra"), vb::Variant(servidor.baseUrl()));
  cargar(QStringLiteral("123"));
  panel->show();

  grabando = true;
  panel->txtCodigoBarra->setText(QStringLiteral("7790001"));
  QTest::keyClick(panel->txtCodigoBarra, Qt::Key_Return);
  EXPECT_TRUE(servidor.requests().empty()) << "nothing while a save runs";
  grabando = false;

  servidor.queue({.status = 404, .body = {}, .headers = {}});
  QTest::keyClick(panel->txtCodigoBarra, Qt::Key_Return);
  EXPECT_EQ(barra->text(), QStringLiteral("7790001"));
  EXPECT_EQ(panel->LblMensaje->text(), QStringLiteral("No se encontro la imagen para el Codigo 7790001"));
  EXPECT_FALSE(panel->TieneImagen());
  EXPECT_TRUE(archivos().isEmpty());

  // The focus gone to another window (a dialog opening) is no focus loss of
  // the box; leaving it for another control is.
  QFocusEvent otraVentana(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(panel->txtCodigoBarra, &otraVentana);
  EXPECT_EQ(servidor.requests().size(), 1u);
  servidor.queue({.status = 200, .body = datos(lienzo(300, 600), "PNG"), .headers = {}, .delayMs = 300});
  bool servida = false;
  QTimer::singleShot(50, [&] { servida = true; });
  QFocusEvent tabulador(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(panel->txtCodigoBarra, &tabulador);
  EXPECT_TRUE(servida) << "the window's thread is served while the server answers";
  ASSERT_EQ(servidor.requests().size(), 2u);
  EXPECT_EQ(servidor.requests().back().path, QByteArray("/UPC/7790001.png"));
  EXPECT_EQ(panel->LblMensaje->text(), QStringLiteral("Imagen descargada con exito..."));
  EXPECT_TRUE(panel->TieneImagen());
  EXPECT_EQ(QDir::cleanPath(ruta->text()), enCarpeta(QStringLiteral("123.jpg")));
  EXPECT_FALSE(panel->mImagenModificada);
  EXPECT_TRUE(archivos().contains(QStringLiteral("123.jpg")));
  EXPECT_FALSE(archivos().contains(QStringLiteral("TMP_123.jpg")));

  QTest::keyClick(panel->txtCodigoBarra, Qt::Key_Return);
  EXPECT_EQ(servidor.requests().size(), 2u) << "a picture is shown: no download";

  // "Descargar" without a barcode asks for one; none given, nothing happens.
  barra->clear();
  ui::Script::answerInput(QString());
  panel->cmdDescargar->click();
  EXPECT_EQ(ui::Script::prompts().last(), QStringLiteral("Ingrese el codigo de barras"));
  EXPECT_EQ(panel->LblMensaje->text(), QStringLiteral("para descargar la imagen debe informar el codigo de barras..."));
  EXPECT_EQ(servidor.requests().size(), 2u);
}

// "PEGAR" writes the clipboard's picture as a JPEG under the paste name,
// shows it and files it under the code; "Especificar Ubicación" does the
// same with the chosen file, and cancelled changes nothing. Either one
// after "Quitar" leaves nothing for the save to delete.
TEST_P(PanelImagen, PegarYElegirArchivanLaImagenNueva) {
  cargar(QStringLiteral("12.5"));
  // Nothing to paste: the error is told (abort, retry, ignore) and nothing is written.
  QApplication::clipboard()->clear();
  ui::Script::answer(ui::vbAbort);
  panel->CmdPegar->click();
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked().front().buttons & 7, int(ui::vbAbortRetryIgnore));
  EXPECT_TRUE(ruta->text().isEmpty());
  EXPECT_TRUE(archivos().isEmpty());

  QApplication::clipboard()->setImage(lienzo(200, 100, Qt::green));
  panel->CmdPegar->click();
  const QString pegado = enCarpeta(QStringLiteral("TMP_12_5.jpg"));
  EXPECT_TRUE(panel->mImagenModificada);
  EXPECT_EQ(QDir::cleanPath(ruta->text()), pegado);
  EXPECT_EQ(QImageReader(pegado).format(), QByteArray("jpeg"));
  EXPECT_EQ(panel->Imagen().size(), QSize(200, 100));
  EXPECT_TRUE(archivos().contains(QStringLiteral("12.5.jpg")));
  EXPECT_TRUE(archivos().contains(QStringLiteral("thumbs4/12.5.bmp")));

  const QString elegida = carpetaPrograma() + QStringLiteral("/elegida.jpg");
  escribir(elegida, lienzo(50, 80, Qt::yellow), "JPEG");
  panel->Limpiar();  // the window cleared for the next article
  EXPECT_FALSE(panel->mImagenModificada);
  cargar(QStringLiteral("44"));
  ui::Script::onModal([](QWidget* w) { static_cast<QDialog*>(w)->done(QDialog::Rejected); });
  panel->CmdBuscar->click();
  EXPECT_FALSE(panel->mImagenModificada);
  EXPECT_TRUE(ruta->text().isEmpty());

  ui::Script::answer(ui::vbYes);
  panel->cmdQuitar->click();
  ui::Script::onModal([&](QWidget* w) {
    auto* f = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Buscar Archivos"));
    f->selectFile(elegida);
    static_cast<QDialog*>(f)->done(QDialog::Accepted);
  });
  panel->CmdBuscar->click();
  EXPECT_TRUE(panel->mImagenModificada);
  EXPECT_EQ(ruta->text(), elegida);
  EXPECT_EQ(panel->Imagen().size(), QSize(50, 80));
  EXPECT_TRUE(archivos().contains(QStringLiteral("44.jpg")));
  EXPECT_TRUE(panel->Pendientes().Vacia()) << "the new picture is not deleted by the save";
}

// The web search and "Abrir" go to the desktop's handler.
TEST_P(PanelImagen, LaWebYAbrirPasanPorElEscritorio) {
  descripcion->setText(QStringLiteral("LECHE  ENTERA & CIA"));
  panel->CmdGoogle->click();
  ASSERT_EQ(escritorio.abiertas.size(), 1);
  EXPECT_EQ(escritorio.abiertas.at(0).toString(QUrl::FullyEncoded),
            QStringLiteral("https://www.google.com/search?q=LECHE++ENTERA+%26+CIA"));

  panel->CmdAbrir->click();
  EXPECT_EQ(escritorio.abiertas.size(), 1) << "no path: nothing opens";
  escribir(enCarpeta(QStringLiteral("5.jpg")), lienzo(4, 4), "JPEG");
  ruta->setText(QStringLiteral("Imagenes/5.jpg"));
  panel->CmdAbrir->click();
  ASSERT_EQ(escritorio.abiertas.size(), 2);
  EXPECT_EQ(QDir::cleanPath(escritorio.abiertas.at(1).toLocalFile()), enCarpeta(QStringLiteral("5.jpg")));
  // A path that names a program is shown by the desktop, never started; a
  // missing file is told.
  const QString programa = carpetaPrograma() + QStringLiteral("/programa.sh");
  const QString marca = carpetaPrograma() + QStringLiteral("/corrio");
  QFile guion(programa);
  ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
  guion.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marca).toUtf8());
  guion.close();
  guion.setPermissions(guion.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
  ruta->setText(programa);
  panel->CmdAbrir->click();
  ASSERT_EQ(escritorio.abiertas.size(), 3);
  EXPECT_EQ(escritorio.abiertas.at(2).toLocalFile(), programa);
  QTest::qWait(200);
  EXPECT_FALSE(QFile::exists(marca));
  ruta->setText(QStringLiteral("Imagenes/no.jpg"));
  panel->CmdAbrir->click();
  EXPECT_EQ(escritorio.abiertas.size(), 3);
  EXPECT_EQ(ui::Script::prompts().last(), QStringLiteral("No existe el archivo Imagenes/no.jpg"));
}

// A pasted or chosen picture goes to the web shop's folder of the account
// under the name it was filed with (a code with a dot too), without a word
// when the shop cannot be reached; "Subir Carrito" tells that, and a new
// article without a code is told it has nothing to file.
TEST_P(PanelImagen, LaImagenNuevaSubeALaTiendaYSoloElBotonAvisa) {
  ftpprueba::ServidorFtp tienda;
  if (!tienda.activo()) GTEST_SKIP() << "no FTP server (python3-pyftpdlib)";
  ASSERT_TRUE(ftpprueba::escribir(articulos::ProgramaClienteFtp(), "#!/bin/sh\n"));
  const std::pair<const char*, QString> cuenta[] = {
      {"SHOPCART_SERVER", QStringLiteral("127.0.0.1")},
      {"SHOPCART_USER", QLatin1String(ftpprueba::ServidorFtp::kUsuario)},
      {"SHOPCART_PASS", QLatin1String(ftpprueba::ServidorFtp::kClave)},
      {"SHOPCART_PUERTO", tienda.puerto()},
      {"FTP_CODIGOCTA", QStringLiteral("C1")},
  };
  for (const auto& [clave, valor] : cuenta) GrabaCfg(QLatin1String(clave), vb::Variant(valor));
  cargar(QStringLiteral("12.5"));
  ui::Script::clear();
  QApplication::clipboard()->setImage(lienzo(120, 60, Qt::green));
  panel->CmdPegar->click();
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  const QString enTienda = tienda.local(QStringLiteral("imagenes/C1/12.5.jpg"));
  ASSERT_TRUE(QFile::exists(enTienda));
  EXPECT_EQ(huella(enTienda), huella(enCarpeta(QStringLiteral("12.5.jpg"))));

  tienda.detener();
  panel->CmdPegar->click();
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << "after a paste the shop's failure is not told";
  panel->CmdSubirWeb->click();
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked().front().buttons & ui::vbExclamation, int(ui::vbExclamation));
  EXPECT_FALSE(ui::Script::asked().front().prompt.isEmpty());

  ui::Script::clear();
  id->clear();
  panel->CmdSubirWeb->click();
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts().front().startsWith(QStringLiteral("No se pudo cargar la imagen")));
}

// A double click on the picture shows it enlarged in the viewer, the stored
// name found in the picture folder; with no path nothing opens. "Copiar a
// otros articulos" gives the shown article (its code trimmed) the picture
// found the same way, offers the look-up, and without a choice closes
// without "Finalizado"; with no picture it only says so.
TEST_P(PanelImagen, ElVisorYLaCopiaEncuentranLaImagenGuardada) {
  escribir(enCarpeta(QStringLiteral("6.jpg")), lienzo(900, 300, Qt::blue), "JPEG");
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('%1', 'SEIS')")
               .arg(QStringLiteral("6").rightJustified(25)));
  cargar(QStringLiteral(" 6 "));
  ruta->clear();
  ui::Script::clear();
  QTest::mouseDClick(panel->PicLogo, Qt::LeftButton);
  EXPECT_TRUE(ui::Script::asked().empty());

  ruta->setText(QStringLiteral("6.jpg"));
  QString mostrada;
  QSize tamanio;
  ui::Script::onModal([&](QWidget* w) {
    auto* visor = qobject_cast<FrmImgNew*>(w);
    ASSERT_NE(visor, nullptr);
    mostrada = visor->pImagen;
    tamanio = visor->Image1.size();
  });
  QTest::mouseDClick(panel->PicLogo, Qt::LeftButton);
  EXPECT_EQ(QDir::cleanPath(mostrada), enCarpeta(QStringLiteral("6.jpg")));
  EXPECT_EQ(tamanio, QSize(900, 300));

  corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&db()));
  int consultas = 0;
  ui::Script::clear();
  ui::Script::onModal([&](QWidget*) { ++consultas; });
  panel->cmdCopiarImagen->click();
  EXPECT_EQ(consultas, 1);
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  const QString donde =
      QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(QStringLiteral("6").rightJustified(25));
  EXPECT_EQ(valor(QStringLiteral("SELECT CAST(DESDETRIGGER AS int)") + donde), QStringLiteral("1"));
  EXPECT_TRUE(vb::Trim(valor(QStringLiteral("SELECT RUTAIMAGEN") + donde)).endsWith(QStringLiteral("6.jpg")));
  EXPECT_EQ(QImage(enCarpeta(QStringLiteral("thumbs4/6.bmp"))).size(), QSize(300, 100));

  ui::Script::clear();
  ruta->setText(QStringLiteral("  "));
  panel->cmdCopiarImagen->click();
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Debe seleccionar una imagen!")});
}

// "Ver Imagenes": the setting of the user says "SI" while the look-up runs
// and "NO" afterwards.
TEST_P(PanelImagen, VerImagenesMarcaLaConsultaConImagenes) {
  const QString clave = QStringLiteral("_ConsultaArticuloConImagenAUX") + QStringLiteral("ADMIN");
  QString durante;
  panel->consultarArticulo = [&] { durante = Cfg(clave); };
  panel->CmdImagenes->click();
  EXPECT_EQ(durante, QStringLiteral("SI"));
  EXPECT_EQ(Cfg(clave), QStringLiteral("NO"));
}

INSTANTIATE_TEST_SUITE_P(Motores, PanelImagen, KT_MOTORES);

// The demo's mate and gift tin: kt-initdb files their pictures in the program
// folder (with their thumbnails), and the supermarket window shows each,
// found by the code.
class ImagenDemo : public ktprueba::BaseDatosPrueba {
 protected:
  ImagenDemo()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_super_imagen_demo"),
                         .nombre = QStringLiteral("super_imagen_demo"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Demo}) {}
};

TEST_P(ImagenDemo, LosArticulosDeLaDemostracionMuestranSuImagen) {
  QProcess initdb;
  initdb.start(QStringLiteral(KT_INITDB), {carpetaPrograma() + QStringLiteral("/otra.db"), QStringLiteral("--demo")});
  ASSERT_TRUE(initdb.waitForFinished(120000));
  ASSERT_EQ(initdb.exitCode(), 0) << initdb.readAllStandardError().toStdString();
  QStringList esperados;
  for (const char* c : {"393", "S01"}) {
    esperados << QLatin1String(c) + QStringLiteral(".jpg");
    for (int t = 0; t <= 4; ++t) esperados << QStringLiteral("thumbs%1/%2.bmp").arg(t).arg(QLatin1String(c));
  }
  esperados.sort();
  EXPECT_EQ(archivos(), esperados);
  // Its rows name the files as their windows' saves do: the article
  // program's by the file's name, the supermarket's by its filed path.
  {
    ado::Connection otra;
    otra.Open(QStringLiteral("Provider=SQLOLEDB;Data Source=sqlite:;Initial Catalog=") + carpetaPrograma() +
              QStringLiteral("/otra.db"));
    ado::Recordset rs = otra.Execute(QStringLiteral(
        "SELECT IDARTICULO, RUTAIMAGEN FROM V_MA_ARTICULOS WHERE RUTAIMAGEN IS NOT NULL ORDER BY IDARTICULO"));
    QStringList rutas;
    for (; !rs.Eof(); rs.MoveNext())
      rutas << vb::Trim(rs(0).Value().toString()) + u'=' + rs(1).Value().toString();
    EXPECT_EQ(rutas, (QStringList{QStringLiteral("393=393.jpg"), QStringLiteral("S01=Imagenes/S01.jpg")}));
  }

  const struct {
    const char* codigo;
    const char* guardado;  // a number right-aligned, a code with letters as typed
    QSize tamano;
  } casos[] = {{"393", "                      393", QSize(300, 360)}, {"S01", "S01", QSize(360, 300)}};
  for (const auto& c : casos) {
    const QString codigoDado = QLatin1String(c.codigo);
    EXPECT_EQ(QImageReader(enCarpeta(codigoDado + QStringLiteral(".jpg"))).format(), QByteArray("jpeg")) << c.codigo;
    const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(QLatin1String(c.guardado));
    const QString codigo = valor(QStringLiteral("SELECT IDARTICULO") + donde);
    ASSERT_EQ(vb::Trim(codigo), codigoDado);
    PanelImagenSuper panel;
    QWidget campos;
    auto* ruta = new QLineEdit(&campos);
    panel.setCampos({nullptr, nullptr, ruta, nullptr});
    panel.setRutaImagenes(Cfg(QStringLiteral("RutaImagenes")));
    panel.MostrarImagenArticulo(codigo, valor(QStringLiteral("SELECT COALESCE(RUTAIMAGEN, '')") + donde));
    ASSERT_TRUE(panel.TieneImagen()) << c.codigo;
    EXPECT_EQ(panel.Imagen().size(), c.tamano) << c.codigo;
    EXPECT_EQ(QDir::cleanPath(ruta->text()), enCarpeta(codigoDado + QStringLiteral(".jpg"))) << c.codigo;
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, ImagenDemo, KT_MOTORES);

#include "ImagenSuperTest.moc"
