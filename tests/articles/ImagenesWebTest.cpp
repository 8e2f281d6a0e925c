// The pictures sent to the web shop against an FTP server of the test's own:
// the client program and the account code required, the list file, the
// shop's folder for the account, a stopped server told as a failure; the
// article window's "Subir Carrito" and "Copiar a otros articulos"; the
// picture viewer.
#include "BaseArticulos.h"

#include "articles/ArchivosImagen.h"
#include "articles/widgets/FrmImgNew.h"
#include "articles/ImagenesWeb.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "transfer/ServidorFtp.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace articulosprueba {
namespace {

class ImagenesWeb : public PruebaArticulos {
 protected:
  void despuesDeAbrir() override {
    PruebaArticulos::despuesDeAbrir();
    carpeta_ = QDir(vb::App::Path()).filePath(QStringLiteral("fotos/"));
    QDir().mkpath(carpeta_);
  }
  // The shop account on the test's server, the picture folder, the account code.
  void cuenta(const QString& codigo) {
    configurar(QStringLiteral("SHOPCART_SERVER"), QStringLiteral("127.0.0.1"));
    configurar(QStringLiteral("SHOPCART_USER"), QLatin1String(ftpprueba::ServidorFtp::kUsuario));
    configurar(QStringLiteral("SHOPCART_PASS"), QLatin1String(ftpprueba::ServidorFtp::kClave));
    configurar(QStringLiteral("SHOPCART_PUERTO"), servidor_.puerto());
    configurar(QStringLiteral("RutaImagenes"), carpeta_);
    configurar(QStringLiteral("FTP_CODIGOCTA"), codigo);
  }
  void conPrograma() { ASSERT_TRUE(ftpprueba::escribir(articulos::ProgramaClienteFtp(), "#!/bin/sh\n")); }
  QString foto(const QString& nombre, int ancho = 40, int alto = 20) {
    QImage i(ancho, alto, QImage::Format_RGB32);
    i.fill(Qt::darkGreen);
    const QString a = carpeta_ + nombre;
    EXPECT_TRUE(i.save(a, "JPG"));
    return a;
  }
  ftpprueba::ServidorFtp servidor_;
  QString carpeta_;
};

TEST_P(ImagenesWeb, SinProgramaOSinCuentaNoSeSubeNada) {
  bool error = false;
  QString mensaje;
  articulos::SubirImagenesWeb({QStringLiteral("1.jpg")}, error, mensaje);
  EXPECT_TRUE(error);
  EXPECT_EQ(mensaje, QStringLiteral("No se encuentra el cliente FRP DERUD. Comuniquelo al encargado de sistemas."));
  conPrograma();
  configurar(QStringLiteral("FTP_CODIGOCTA"), QStringLiteral("   "));
  articulos::SubirImagenesWeb({QStringLiteral("1.jpg")}, error, mensaje);
  EXPECT_TRUE(error);
  EXPECT_EQ(mensaje, QStringLiteral("No tiene informado el codigo de cuenta de veskcor."));
}

// One picture goes into the shop's folder of the account (made with its
// parts trimmed, so an account code with blanks still finds it);
// the list file holds the entries, blank ones left out. A picture not in the folder sends
// nothing and is no error; a stopped server is.
TEST_P(ImagenesWeb, LaImagenLlegaALaCarpetaDeLaCuenta) {
  if (!servidor_.activo()) GTEST_SKIP() << "no FTP server (python3-pyftpdlib)";
  conPrograma();
  cuenta(QStringLiteral(" 77 "));
  foto(QStringLiteral("A-1.jpg"));
  bool error = true;
  QString mensaje;
  articulos::SubirImagenesWeb({QStringLiteral("A-1.jpg"), QStringLiteral("  ")}, error, mensaje);
  EXPECT_FALSE(error) << mensaje.toStdString();
  EXPECT_TRUE(QFile::exists(servidor_.local(QStringLiteral("imagenes/77/A-1.jpg"))));
  EXPECT_EQ(ftpprueba::leer(QDir(vb::App::Path()).filePath(QStringLiteral("ComandosI.txt"))), QByteArray("A-1.jpg\n"));

  articulos::SubirImagenesWeb({QStringLiteral("no-esta.jpg")}, error, mensaje);
  EXPECT_FALSE(error);

  servidor_.detener();
  articulos::SubirImagenesWeb({QStringLiteral("A-1.jpg")}, error, mensaje);
  EXPECT_TRUE(error);
  EXPECT_FALSE(mensaje.isEmpty());
}

// "Subir Carrito": the article's picture filed again under its code and sent;
// with the server stopped the user is told.
TEST_P(ImagenesWeb, SubirCarritoEnviaLaImagenDelArticulo) {
  if (!servidor_.activo()) GTEST_SKIP() << "no FTP server (python3-pyftpdlib)";
  conPrograma();
  cuenta(QStringLiteral("C1"));
  const QString origen = foto(QStringLiteral("elegida.jpg"), 1000, 500);
  frmMA_Articulos& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(codigoDemo(1)));
  v.txtFields.ByDataField(QStringLiteral("RutaImagen"))->setText(origen);
  ui::Script::clear();
  v.CmdSubirCarrito->click();
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_TRUE(QFile::exists(servidor_.local(QStringLiteral("imagenes/C1/1.jpg"))));
  EXPECT_EQ(QImage(carpeta_ + QStringLiteral("thumbs4/1.bmp")).size(), QSize(300, 150));

  servidor_.detener();
  v.CmdSubirCarrito->click();
  ASSERT_EQ(ui::Script::prompts().size(), 1);
}

TEST_P(ImagenesWeb, CopiarSinImagenSoloAvisa) {
  frmMA_Articulos& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(codigoDemo(1)));
  v.txtFields.ByDataField(QStringLiteral("RutaImagen"))->clear();
  ui::Script::clear();
  v.CmdCopiarImagen->click();
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Debe seleccionar una imagen!")});
}

INSTANTIATE_TEST_SUITE_P(Motores, ImagenesWeb, KT_MOTORES);

// Fitted into the box at its design size and centred; a small picture keeps
// its size; a missing file is told and leaves the window empty, titled with
// the path.
TEST(FrmImgNew, LaImagenSeAjustaYSeCentra) {
  const QString carpeta = vb::App::Path();
  QImage grande(1000, 500, QImage::Format_RGB32);
  grande.fill(Qt::red);
  ASSERT_TRUE(grande.save(carpeta + QStringLiteral("/grande.png")));
  QImage chica(50, 40, QImage::Format_RGB32);
  chica.fill(Qt::blue);
  ASSERT_TRUE(chica.save(carpeta + QStringLiteral("/chica.png")));

  FrmImgNew v;
  v.pImagen = QStringLiteral("grande.png");
  v.Form_Load();
  EXPECT_EQ(v.windowTitle(), QStringLiteral("grande.png"));
  const QSizeF caja = v.Picture1->size();
  EXPECT_NEAR(v.Dibujo().width(), caja.width(), 0.01);
  EXPECT_NEAR(v.Dibujo().height(), caja.width() / 2, 0.01);
  EXPECT_NEAR(v.Dibujo().top(), (caja.height() - caja.width() / 2) / 2, 0.01);

  v.Escalar_Imagen(chica, v.Picture1);
  EXPECT_EQ(v.Dibujo().size(), QSizeF(50, 40));
  EXPECT_EQ(v.Dibujo().center(), QRectF(QPointF(0, 0), caja).center());

  FrmImgNew falta;
  falta.pImagen = QStringLiteral("no-hay.png");
  ui::Script::answer(ui::vbIgnore);
  falta.Form_Load();
  EXPECT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(falta.windowTitle(), QStringLiteral("no-hay.png"));
  EXPECT_TRUE(falta.Image1.isNull());
}

}  // namespace
}  // namespace articulosprueba
