// The article pictures as files (the picture filed once, its five bitmap
// thumbnails fitted into their boxes from the one decoded picture, deletion)
// and one picture given to several articles: one transaction, copied to a
// registered point of sale only after the commit, failures told.
#include "BaseArticulos.h"

#include "articles/ArchivosImagen.h"
#include "articles/AsignacionImagen.h"
#include "data/DB_Dll.h"
#include "data/ProveedorConsultaBD.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/VbError.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

namespace articulosprueba {
namespace {

QString pngDe(const QString& archivo, int ancho, int alto) {
  QImage imagen(ancho, alto, QImage::Format_RGB32);
  imagen.fill(Qt::blue);
  EXPECT_TRUE(imagen.save(archivo, "PNG"));
  return archivo;
}

QByteArray huella(const QString& archivo) {
  QFile f(archivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

QSize tamanio(const QString& archivo) { return QImageReader(archivo).size(); }

const char* const kCarpetas[] = {"thumbs0", "thumbs1", "thumbs2", "thumbs3", "thumbs4"};

}  // namespace

TEST(AjustarMiniatura, SeAchicaALaCajaSinAgrandarse) {
  const struct {
    float ancho, alto, cajaAncho, cajaAlto, w, h;
  } casos[] = {{1000, 500, 20, 24, 20, 10},   {1000, 500, 60, 80, 60, 30},   {1000, 500, 100, 120, 100, 50},
               {1000, 500, 200, 240, 200, 100}, {1000, 500, 300, 360, 300, 150}, {10, 10, 20, 24, 10, 10},
               {500, 1000, 300, 360, 180, 360}, {100, 1000, 300, 360, 36, 360},  {400, 100, 300, 360, 300, 75}};
  for (const auto& c : casos) {
    float w = 0, h = 0;
    articulos::AjustarMiniatura(c.ancho, c.alto, c.cajaAncho, c.cajaAlto, w, h);
    EXPECT_FLOAT_EQ(w, c.w) << c.ancho << "x" << c.alto << " in " << c.cajaAncho << "x" << c.cajaAlto;
    EXPECT_FLOAT_EQ(h, c.h) << c.ancho << "x" << c.alto << " in " << c.cajaAncho << "x" << c.cajaAlto;
  }
}

// A 1000 x 500 picture: filed as the code's jpg (a JPEG whatever the source
// was), the name handed back as built from the folder given, five bitmaps
// from 20 x 10 to 300 x 150. Filed again from its own place, nothing is
// copied; a jpg source is copied byte for byte.
TEST(GenerarMiniaturas, ArchivaLaImagenYSusCincoMiniaturas) {
  QTemporaryDir dir;
  const QString origen = pngDe(dir.filePath(QStringLiteral("elegida.png")), 1000, 500);
  QString carpeta = dir.filePath(QStringLiteral("imagenes"));
  QString guardado;
  ASSERT_TRUE(articulos::GenerarMiniaturas(carpeta, origen, QStringLiteral("  A-1 "), 0, guardado, true));
  EXPECT_EQ(carpeta, dir.filePath(QStringLiteral("imagenes/"))) << "the caller's folder takes its separator";
  EXPECT_EQ(guardado, carpeta + QStringLiteral("A-1.jpg"));
  EXPECT_EQ(QImageReader(guardado).format(), QByteArray("jpeg"));
  const QSize esperados[] = {{20, 10}, {60, 30}, {100, 50}, {200, 100}, {300, 150}};
  for (int i = 0; i < 5; ++i) {
    const QString m = carpeta + QLatin1String(kCarpetas[i]) + QStringLiteral("/A-1.bmp");
    EXPECT_EQ(QImageReader(m).format(), QByteArray("bmp")) << m.toStdString();
    EXPECT_EQ(tamanio(m), esperados[i]) << m.toStdString();
  }
  EXPECT_TRUE(ui::Script::prompts().isEmpty());

  // From its own place: the thumbnails redrawn, the file left alone.
  const QByteArray antes = huella(guardado);
  QFile::remove(carpeta + QStringLiteral("thumbs2/A-1.bmp"));
  QString otra = carpeta;
  QString deNuevo;
  ASSERT_TRUE(articulos::GenerarMiniaturas(otra, guardado, QStringLiteral("A-1"), 0, deNuevo, true));
  EXPECT_EQ(huella(guardado), antes);
  EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("thumbs2/A-1.bmp")));

  // A jpg goes as it is; a small picture keeps its size; a numbered picture
  // gets "_", a blank and its number, its thumbnails the code's name.
  QString copia = carpeta;
  ASSERT_TRUE(articulos::GenerarMiniaturas(copia, guardado, QStringLiteral("B-2"), 0, deNuevo, true));
  EXPECT_EQ(huella(deNuevo), antes);
  const QString chica = pngDe(dir.filePath(QStringLiteral("chica.png")), 10, 10);
  ASSERT_TRUE(articulos::GenerarMiniaturas(copia, chica, QStringLiteral("C"), 2, deNuevo, false));
  EXPECT_EQ(deNuevo, carpeta + QStringLiteral("C_ 2.png"));
  for (const char* c : kCarpetas)
    EXPECT_EQ(tamanio(carpeta + QLatin1String(c) + QStringLiteral("/C.bmp")), QSize(10, 10)) << c;
}

// What is no picture is reported and leaves nothing behind: no copy, no
// thumbnail, the caller's name untouched. Neither does a code that would
// name a file outside the folder.
TEST(GenerarMiniaturas, LoQueNoEsImagenSeInformaYNoDejaCopia) {
  QTemporaryDir dir;
  const QString falsa = dir.filePath(QStringLiteral("falsa.jpg"));
  QFile f(falsa);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("no soy una imagen");
  f.close();
  for (const QString& origen : {falsa, dir.filePath(QStringLiteral("no-existe.png"))}) {
    ui::Script::clear();
    QString carpeta = dir.filePath(QStringLiteral("imagenes"));
    QString guardado = QStringLiteral("sin tocar");
    EXPECT_FALSE(articulos::GenerarMiniaturas(carpeta, origen, QStringLiteral("A-1"), 0, guardado, true));
    EXPECT_EQ(guardado, QStringLiteral("sin tocar"));
    ASSERT_EQ(ui::Script::prompts().size(), 1);
    EXPECT_TRUE(ui::Script::prompts().first().startsWith(QStringLiteral("No se pudo cargar la imagen ") + origen));
    EXPECT_FALSE(QFile::exists(carpeta + QStringLiteral("A-1.jpg")));
    EXPECT_FALSE(QFile::exists(carpeta + QStringLiteral("thumbs0/A-1.bmp")));
  }
  const QString buena = pngDe(dir.filePath(QStringLiteral("buena.png")), 30, 30);
  QString carpeta = dir.filePath(QStringLiteral("imagenes"));
  QString guardado;
  EXPECT_FALSE(articulos::GenerarMiniaturas(carpeta, buena, QStringLiteral("../fuera"), 0, guardado, true));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("fuera.jpg"))));
}

// The code's pictures of every known extension and its thumbnails go; true
// only when something was deleted.
TEST(BorrarImagenesArticulo, BorraLasImagenesYMiniaturasDelCodigo) {
  QTemporaryDir dir;
  const QString carpeta = dir.filePath(QStringLiteral("imagenes/"));
  QString c = carpeta;
  QString guardado;
  ASSERT_TRUE(articulos::GenerarMiniaturas(c, pngDe(dir.filePath(QStringLiteral("a.png")), 50, 40),
                                           QStringLiteral("A-1"), 0, guardado, true));
  QFile otro(carpeta + QStringLiteral("A-1.gif"));
  ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
  otro.close();
  ASSERT_TRUE(articulos::GenerarMiniaturas(c, guardado, QStringLiteral("A-10"), 0, guardado, true));

  EXPECT_TRUE(articulos::BorrarImagenesArticulo(carpeta, QStringLiteral(" A-1 "), 0));
  for (const char* a : {"A-1.jpg", "A-1.gif", "thumbs0/A-1.bmp", "thumbs4/A-1.bmp"})
    EXPECT_FALSE(QFile::exists(carpeta + QLatin1String(a))) << a;
  EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("A-10.jpg"))) << "another code's files stay";
  EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("thumbs4/A-10.bmp")));
  EXPECT_FALSE(articulos::BorrarImagenesArticulo(carpeta, QStringLiteral("A-1"), 0)) << "nothing left to delete";
}

// ---- one picture to several articles -------------------------------------------------

class AsignacionImagen : public PruebaArticulos {
 protected:
  void antesDeAbrir() override { prepararPuntoDeVenta(destino(), {"V_MA_ARTICULOS", "AUX_REPLICACION_PENDIENTE"}); }

  void despuesDeAbrir() override {
    PruebaArticulos::despuesDeAbrir();
    registrarPuntoDeVenta(QStringLiteral("TI1"), destino());
    ejecutar(QStringLiteral("DELETE FROM AUX_REPLICACION_PENDIENTE"));
    for (int n : {1, 2, 3}) {
      const QString donde = QStringLiteral(" WHERE IDARTICULO = '%1'").arg(codigoDemo(n));
      const QString ruta = valor(QStringLiteral("SELECT RUTAIMAGEN FROM V_MA_ARTICULOS") + donde);
      alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESDETRIGGER = 0, RUTAIMAGEN = ") +
                 (ruta == QLatin1String("NULL") ? ruta : u'\'' + ruta + u'\'') + donde);
    }
    carpeta_ = QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("imagenes/"));
  }

  void TearDown() override {
    corwprint::DialogoConsulta::setProveedorFilas(nullptr);
    PruebaArticulos::TearDown();
  }

  QString destino() const {
    return esPg() ? ktprueba::nombreBasePg(QStringLiteral("kt_art_img")) : QStringLiteral("tpvimg");
  }
  QString enTpv(const QString& sql) {
    try {
      ado::Recordset rs = puntoDeVenta(destino()).gCnn().Execute(sql);
      return rs.Eof() ? QString() : rs.Fields().Item(0).Value().toString();
    } catch (const vb::VbError& e) {
      ADD_FAILURE() << e.Description.toStdString();
      return {};
    }
  }
  // The engine refuses every update of the article master until the test ends.
  void rechazarActualizaciones() {
    rechazarEscrituras(QStringLiteral("UPDATE"), QStringLiteral("V_MA_ARTICULOS"), codigoDemo(3));
  }
  QString rutaDe(int n) {
    return valor(QStringLiteral("SELECT RUTAIMAGEN FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(n)));
  }

  QString carpeta_;
};

// The shown article keeps its picture in place; the two picked take copies
// under their codes; blanks and unknown codes are passed over; the rows
// reach the point of sale.
TEST_P(AsignacionImagen, DosArticulosRecibenLaImagenYSeReplican) {
  QDir().mkpath(carpeta_);
  QString c = carpeta_;
  QString propia;
  ASSERT_TRUE(articulos::GenerarMiniaturas(c, pngDe(carpeta_ + QStringLiteral("x.png"), 1000, 500),
                                           QStringLiteral("1"), 0, propia, true));
  const QByteArray antes = huella(propia);
  articulos::AsignacionImagenArticulos asignacion(db());
  const auto r = asignacion.Asignar(propia, carpeta_, QStringLiteral("1"),
                                    {QStringLiteral("2"), QStringLiteral("  "), QStringLiteral("NO EXISTE"),
                                     codigoDemo(3)});
  EXPECT_TRUE(r.grabado);
  EXPECT_TRUE(r.errores.isEmpty()) << r.errores.join(u'\n').toStdString();
  EXPECT_EQ(r.asignados, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
  EXPECT_EQ(huella(propia), antes);
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    const QString archivo = carpeta_ + QString::number(n) + QStringLiteral(".jpg");
    EXPECT_EQ(rutaDe(n), archivo);
    EXPECT_EQ(tamanio(carpeta_ + QStringLiteral("thumbs4/%1.bmp").arg(n)), QSize(300, 150));
    const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(n));
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(DESDETRIGGER AS int)") + donde), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT IMAGEN") + donde), QStringLiteral("NULL"));
    EXPECT_EQ(enTpv(QStringLiteral("SELECT RUTAIMAGEN") + donde), archivo);
  }
  EXPECT_FALSE(QFile::exists(carpeta_ + QStringLiteral("NO EXISTE.jpg")));
}

// One row refused: no row takes the picture, nothing reaches the point of
// sale, and the user is told why.
TEST_P(AsignacionImagen, UnaFilaRechazadaNoDejaNingunaYSeInforma) {
  const QString antes2 = rutaDe(2);
  const QString antes3 = rutaDe(3);
  rechazarActualizaciones();
  QDir().mkpath(carpeta_);
  const QString origen = pngDe(carpeta_ + QStringLiteral("x.png"), 40, 40);
  articulos::AsignacionImagenArticulos asignacion(db());
  const auto r = asignacion.Asignar(origen, carpeta_, QStringLiteral("2"), {QStringLiteral("3")});
  EXPECT_FALSE(r.grabado);
  ASSERT_FALSE(r.errores.isEmpty());
  EXPECT_EQ(rutaDe(2), antes2);
  EXPECT_EQ(rutaDe(3), antes3);
  EXPECT_EQ(enTpv(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE RUTAIMAGEN = '%1'")
                      .arg(carpeta_ + QStringLiteral("2.jpg"))),
            QStringLiteral("0"));
}

// From the window: no picture only tells so; a look-up left without a
// choice still gives the shown article its picture, without "Finalizado";
// two articles picked take it too, and "Finalizado" closes.
TEST_P(AsignacionImagen, SinImagenOSinElegirNoHayFinalizado) {
  corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&db()));
  articulos::AsignarImagenArticulos(QStringLiteral("   "), carpeta_, QStringLiteral("1"));
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Debe seleccionar una imagen!")});

  QDir().mkpath(carpeta_);
  const QString origen = pngDe(carpeta_ + QStringLiteral("x.png"), 40, 40);
  ui::Script::clear();
  int mostradas = 0;
  ui::Script::onModal([&](QWidget*) { ++mostradas; });  // closed without a choice
  articulos::AsignarImagenArticulos(origen, carpeta_, QStringLiteral("1"));
  EXPECT_EQ(mostradas, 1);
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(rutaDe(1), carpeta_ + QStringLiteral("1.jpg"));

  ui::Script::clear();
  ui::Script::onModal([](QWidget* w) {
    auto* grilla = w->findChild<QTableWidget*>(QStringLiteral("grdConsulta"));
    ASSERT_NE(grilla, nullptr);
    grilla->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int f = 0; f < grilla->rowCount(); ++f) {
      const QString c = grilla->item(f, 0) ? grilla->item(f, 0)->text().trimmed() : QString();
      if (c == QLatin1String("2") || c == QLatin1String("3")) grilla->selectRow(f);
    }
    static_cast<QDialog*>(w)->accept();
  });
  articulos::AsignarImagenArticulos(origen, carpeta_, QStringLiteral("1"));
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Finalizado")});
  EXPECT_EQ(rutaDe(2), carpeta_ + QStringLiteral("2.jpg"));
  EXPECT_EQ(rutaDe(3), carpeta_ + QStringLiteral("3.jpg"));
}

INSTANTIATE_TEST_SUITE_P(Motores, AsignacionImagen, KT_MOTORES);

}  // namespace articulosprueba
