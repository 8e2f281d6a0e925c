// The product-information service, the master base and the barcode picture
// server, served on loopback.
#include "articles/ArchivosImagen.h"
#include "articles/quick/ServicioProductos.h"
#include "platform/net/HttpClient.h"
#include "../../platform/net/LocalHttpServer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using articulos::InfoProducto;
using articulos::ServicioProductos;

const QByteArray kOfertas = R"({"data": {"description": "Yerba Mate 1kg", "imageLinkToDownload": "http://x/y.png",
  "imageName": "yerba.final.png", "descriptionBrand": "La Tranquera", "descriptionUnitOfMeasurement": "Unidad",
  "prices": [
    {"priceDate": "2026-12-15", "commerce": "A", "currentPrice": 100.00, "isAvailable": true, "availableQuantity": 5, "url": "https://a/1"},
    {"priceDate": "2026-12-15T08:00:00", "commerce": "B", "currentPrice": 90.5, "isAvailable": true, "availableQuantity": 3, "url": "https://b/1"},
    {"priceDate": "2026-12-09", "commerce": "D", "currentPrice": 70, "isAvailable": false, "availableQuantity": 10, "url": ""}
  ]}})";

QByteArray png() {
  QImage imagen(20, 10, QImage::Format_RGB32);
  imagen.fill(Qt::blue);
  QByteArray datos;
  QBuffer b(&datos);
  b.open(QIODevice::WriteOnly);
  imagen.save(&b, "PNG");
  return datos;
}

// A port nothing listens on: a server's, once it is gone.
QString puertoCerrado() {
  quint16 puerto = 0;
  {
    LocalHttpServer s;
    puerto = s.port();
  }
  return QStringLiteral("http://127.0.0.1:%1").arg(puerto);
}

TEST(ServicioProductos, ReadsTheProductAndItsOffers) {
  LocalHttpServer servidor;
  ServicioProductos s(servidor.baseUrl() + QStringLiteral("/api/v1/"), QStringLiteral("clave secreta"));
  servidor.queue({.status = 200, .body = kOfertas, .headers = {}});
  InfoProducto info;
  QString error;
  ASSERT_TRUE(s.GetProductInfo(QStringLiteral(" 779/../1 "), info, error)) << error.toStdString();
  EXPECT_TRUE(error.isEmpty());
  ASSERT_EQ(servidor.requests().size(), 1u);
  // The barcode is one encoded segment of the address; the key a query value.
  EXPECT_EQ(servidor.requests().at(0).path, QByteArray("/api/v1/ProductInfo/779%2F..%2F1?ApiKey=clave%20secreta"));
  EXPECT_EQ(info.Description, QStringLiteral("Yerba Mate 1kg"));
  EXPECT_EQ(info.DescriptionBrand, QStringLiteral("La Tranquera"));
  EXPECT_EQ(info.DescriptionUnitOfMeasurement, QStringLiteral("Unidad"));
  EXPECT_EQ(info.ImageName, QStringLiteral("yerba.final.png"));
  ASSERT_EQ(info.PreciosReferencia.size(), 3);
  const articulos::PrecioReferencia& b = info.PreciosReferencia[1];
  EXPECT_EQ(b.commerce, QStringLiteral("B"));
  EXPECT_EQ(b.priceDate, QDate(2026, 12, 15));
  EXPECT_EQ(b.currentPrice, vb::Currency::fromDouble(90.5));
  EXPECT_TRUE(b.isAvailable);
  EXPECT_EQ(b.availableQuantity, 3);
  EXPECT_EQ(b.url, QStringLiteral("https://b/1"));
  EXPECT_FALSE(info.PreciosReferencia[2].isAvailable);

  // Without offers: one empty entry.
  servidor.queue({.status = 200, .body = R"({"data": {"description": "X", "prices": []}})", .headers = {}});
  ASSERT_TRUE(s.GetProductInfo(QStringLiteral("1"), info, error));
  ASSERT_EQ(info.PreciosReferencia.size(), 1);
  EXPECT_TRUE(info.PreciosReferencia[0].commerce.isEmpty());
  EXPECT_FALSE(info.PreciosReferencia[0].priceDate.isValid());
}

TEST(ServicioProductos, EveryFailureSaysWhy) {
  LocalHttpServer servidor;
  ServicioProductos s(servidor.baseUrl(), {});
  EXPECT_EQ(s.API_KEY, ServicioProductos::kApiKeyPorDefecto);
  EXPECT_EQ(ServicioProductos::kApiKeyPorDefecto.size(), 168);
  const struct {
    int status;
    QByteArray cuerpo;
    QString error;
  } casos[] = {
      {200, R"({"error": {"message": "Barcode not found"}})",
       QStringLiteral("No se ha encontrado el CODIGO de BARRAS en nuestro web service")},
      {200, R"({"error": {"message": "cuota agotada"}})", QStringLiteral("cuota agotada")},
      {200, R"({"error": {"message": " "}})", QStringLiteral(R"({"error": {"message": " "}})")},
      {200, R"({"otra": 1})", QStringLiteral(R"({"otra": 1})")},
      {200, "<html>no</html>", QStringLiteral("<html>no</html>")},
      {200, R"({"data": {"description": "X", "prices": [{"commerce": "A", "currentPr)",
       QStringLiteral("Error parsing JSON")},
      {200, R"({"data": {"description": "X"}} {"data": {"description": "Y"}})", QStringLiteral("Error parsing JSON")},
      {200, R"({"data": {"description": "X", "prices": [{"commerce": 'A'}]}})", QStringLiteral("Error parsing JSON")},
      // A quantity past 32 bits is refused as the overflow it is, never wrapped.
      {200, R"({"data": {"description": "X", "prices": [{"commerce": "A", "currentPrice": 1, "availableQuantity": 99999999999}]}})",
       QStringLiteral("Desbordamiento")},
      {500, R"({"data": {}})", QStringLiteral("HTTP Status = 500")},
  };
  for (const auto& c : casos) {
    servidor.queue({.status = c.status, .body = c.cuerpo, .headers = {}});
    InfoProducto info;
    info.Description = QStringLiteral("antes");
    QString error;
    EXPECT_FALSE(s.GetProductInfo(QStringLiteral("1"), info, error)) << c.cuerpo.constData();
    EXPECT_EQ(error, c.error) << c.cuerpo.constData();
    EXPECT_EQ(info.Description, QStringLiteral("antes")) << "a failed answer leaves the last one";
  }
  ServicioProductos cerrado(puertoCerrado(), {});
  InfoProducto info;
  QString error;
  EXPECT_FALSE(cerrado.GetProductInfo(QStringLiteral("1"), info, error));
  EXPECT_FALSE(error.isEmpty());

  // A price past the currency's range is refused with the error's words, not raised.
  servidor.queue({.status = 200, .body = R"({"data": {"description": "X", "prices": [{"currentPrice": "1e308"}]}})",
                  .headers = {}});
  error.clear();
  EXPECT_FALSE(s.GetProductInfo(QStringLiteral("1"), info, error));
  EXPECT_FALSE(error.isEmpty());
  // An answer past a few megabytes is not read.
  QByteArray enorme = R"({"data": {"description": ")";
  enorme += QByteArray(12 * 1024 * 1024, 'x');
  enorme += R"("}})";
  servidor.queue({.status = 200, .body = enorme, .headers = {}});
  EXPECT_FALSE(s.GetProductInfo(QStringLiteral("1"), info, error));
  EXPECT_EQ(error, QStringLiteral("La respuesta del servidor supera el tamaño admitido."));
  EXPECT_NE(info.Description.size(), 12 * 1024 * 1024);
}

TEST(ServicioProductos, DownloadsPicturesOnlyOnSuccess) {
  LocalHttpServer servidor;
  ServicioProductos s(servidor.baseUrl(), QStringLiteral("k"));
  QTemporaryDir dir;
  const QString archivo = dir.filePath(QStringLiteral("p.jpg"));
  servidor.queue({.status = 200, .body = png(), .headers = {}});
  QString error = QStringLiteral("viejo");
  ASSERT_TRUE(s.DownloadProductImage(QStringLiteral("779"), archivo, error, true));
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(servidor.requests().back().path, QByteArray("/ProductImage/779?ApiKey=k&format=JPG"));
  EXPECT_FALSE(QImage(archivo).isNull());

  servidor.queue({.status = 404, .body = "no", .headers = {}});
  const QString otro = dir.filePath(QStringLiteral("q.jpg"));
  EXPECT_FALSE(s.DownloadProductImage(QStringLiteral("780"), otro, error));
  EXPECT_EQ(error, QStringLiteral("HTTP Status: 404"));
  EXPECT_FALSE(QFile::exists(otro));

  servidor.queue({.status = 200, .body = "ico", .headers = {}});
  ASSERT_TRUE(s.DownloadCommerceFavIcon(QStringLiteral("Súper Uno"), otro, error, true));
  EXPECT_EQ(servidor.requests().back().path, QByteArray("/CommerceFavIcon/S%C3%BAper%20Uno?ApiKey=k&format=ICO"));

  // The icon on disk: one already there is not asked for again; a missing
  // one is fetched as ICO; a refused one leaves no file.
  const qsizetype pedidos = servidor.requests().size();
  EXPECT_TRUE(s.TryGetFavIconCommerce(QStringLiteral("Súper Uno"), otro));
  EXPECT_EQ(servidor.requests().size(), pedidos);
  const QString icono = dir.filePath(QStringLiteral("dos.ico"));
  servidor.queue({.status = 200, .body = "ico2", .headers = {}});
  EXPECT_TRUE(s.TryGetFavIconCommerce(QStringLiteral("Dos"), icono));
  EXPECT_EQ(servidor.requests().back().path, QByteArray("/CommerceFavIcon/Dos?ApiKey=k&format=ICO"));
  EXPECT_TRUE(QFile::exists(icono));
  const QString rechazado = dir.filePath(QStringLiteral("tres.ico"));
  servidor.queue({.status = 500, .body = "no", .headers = {}});
  EXPECT_FALSE(s.TryGetFavIconCommerce(QStringLiteral("Tres"), rechazado));
  EXPECT_FALSE(QFile::exists(rechazado));
}

TEST(BaseMaestra, ReadsTheAnswerWithItsBrackets) {
  LocalHttpServer servidor;
  const QString prefijo = servidor.baseUrl() + QStringLiteral("/maestra?ean=");
  servidor.queue({.status = 200,
                  .body = R"([{"descripcion": "Fideos [mostachol] ", "descRubro": "Almacen", "descMarca": "Don V",
                             "descUnidad": "Paquete"}])",
                  .headers = {}});
  articulos::RespuestaBaseMaestra m = articulos::ConsultaBaseMaestra(prefijo, QStringLiteral(" 77 1&x "));
  EXPECT_EQ(servidor.requests().back().path, QByteArray("/maestra?ean=77%201%26x"));
  EXPECT_TRUE(m.conectado);
  EXPECT_EQ(m.descripcion, QStringLiteral("Fideos [mostachol] ")) << "brackets inside texts stay";
  EXPECT_EQ(m.descRubro, QStringLiteral("Almacen"));
  EXPECT_EQ(m.descMarca, QStringLiteral("Don V"));
  EXPECT_EQ(m.descUnidad, QStringLiteral("Paquete"));

  servidor.queue({.status = 200, .body = "  ", .headers = {}});
  m = articulos::ConsultaBaseMaestra(prefijo, QStringLiteral("1"));
  EXPECT_TRUE(m.conectado);
  EXPECT_TRUE(m.vacia);

  servidor.queue({.status = 500, .body = R"({"descripcion": "no"})", .headers = {}});
  m = articulos::ConsultaBaseMaestra(prefijo, QStringLiteral("1"));
  EXPECT_FALSE(m.conectado);
  EXPECT_TRUE(m.descripcion.isEmpty()) << "an error page is no answer";
  EXPECT_EQ(m.error, QStringLiteral("HTTP Status = 500"));

  m = articulos::ConsultaBaseMaestra(puertoCerrado() + QStringLiteral("/"), QStringLiteral("1"));
  EXPECT_FALSE(m.conectado);
  EXPECT_FALSE(m.error.isEmpty());

  // An answer cut short gives no description at all, not the part that came.
  servidor.queue({.status = 200, .body = R"([{"descripcion": "Fideos mos)", .headers = {}});
  m = articulos::ConsultaBaseMaestra(prefijo, QStringLiteral("1"));
  EXPECT_TRUE(m.descripcion.isEmpty());
  EXPECT_EQ(m.error, QStringLiteral("Error parsing JSON"));
}

// The barcode picture server's answer is bounded like any other: one past the
// size limit, whether it says its length or runs on without one, is no
// picture, and is not read on until the time-outs.
TEST(ImagenCodigoBarra, AnAnswerPastTheSizeLimitIsNoPicture) {
  for (const qint64 declarada : {200LL << 20, -1LL}) {
    SCOPED_TRACE(declarada);
    LocalHttpServer servidor;
    servidor.queue({.status = 200, .body = png(), .headers = {}, .delayMs = 0, .streamChunk = 64 * 1024,
                    .streamEveryMs = 5, .declaredLength = declarada});
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_TRUE(articulos::DescargaImagenCodigoBarra(servidor.baseUrl(), QStringLiteral("779")).isNull());
    EXPECT_LT(reloj.elapsed(), 20000);
    EXPECT_LT(servidor.streamedBytes(), net::kMaximoRespuesta + (32 << 20));
  }
  LocalHttpServer servidor;
  servidor.queue({.status = 200, .body = png(), .headers = {}});
  EXPECT_EQ(articulos::DescargaImagenCodigoBarra(servidor.baseUrl(), QStringLiteral("779")).size(), QSize(20, 10));
}

}  // namespace
