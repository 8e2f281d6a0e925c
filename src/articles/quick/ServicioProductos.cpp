#include "articles/quick/ServicioProductos.h"

#include "common/Collection.h"
#include "common/Dictionary.h"
#include "common/Json.h"

#include "platform/net/HttpClient.h"

#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace articulos {

const QString ServicioProductos::kUrlPorDefecto = QStringLiteral("http://localhost:5712/api/v1");
const QString ServicioProductos::kApiKeyPorDefecto = QStringLiteral(
    "Zq9Xw2Vt7Kp4Rm8Jd3Hs6Lf1Gb5Nc0Yx4Tq8Wz3Pk7Mv2Qr6Hj9Bn1Xs5Dk0Fy4Lw8Cm3Vg7Tp2Rz6Ks1Jh5Nq9Gx3Bd7Wm4Ys8Pf2Lk6Cv0Mz5Hr1Tn"
    "9Qj3Dw7Gb4Xp8Ks2Vf6Ny0Rc5Lm9Jq3Ht7Bz1Wd4Pk8Fs2Cg6Xv0");

namespace {

// The client's own limits bound the answer's size and time.
net::HttpResponse pideServicio(const QString& direccion, const QString& aviso) {
  net::HttpClient http;
  http.aviso = aviso;
  return http.get(direccion);
}

// The answer opens an object with that key: {"data": or {"error":.
bool abreCon(const QString& cuerpo, QLatin1String clave) {
  static const QRegularExpression datos(QStringLiteral(R"(\{\s*"data"\s*:)"));
  static const QRegularExpression error(QStringLiteral(R"(\{\s*"error"\s*:)"));
  return (clave == QLatin1String("data") ? datos : error).match(cuerpo).hasMatch();
}

QString codificadoUrl(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

// A key's value as text: missing and null ones are empty.
QString textoJson(const common::Dictionary& d, const QString& clave) {
  const common::JsonValue v = d.value(clave);
  if (v.isEmpty() || v.isNull() || v.isObject()) return {};
  return v.toString();
}

bool booleanoJson(const common::Dictionary& d, const QString& clave) {
  const common::JsonValue v = d.value(clave);
  if (v.kind() == common::JsonValue::Kind::Boolean) return v.boolean();
  const QString t = vb::Trim(textoJson(d, clave)).toLower();
  return t == QLatin1String("true") || t == QLatin1String("1");
}

common::Decimal numeroJson(const common::Dictionary& d, const QString& clave) {
  const common::JsonValue v = d.value(clave);
  if (v.kind() == common::JsonValue::Kind::Number) return v.number();
  return common::Decimal::fromText(vb::Trim(textoJson(d, clave)));
}

// "yyyy-mm-dd", possibly followed by a time; anything else is no date.
QDate fechaJson(const QString& t) { return QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")); }

PrecioReferencia ofertaJson(const common::Dictionary& d) {
  PrecioReferencia p;
  p.commerce = textoJson(d, QStringLiteral("commerce"));
  p.priceDate = fechaJson(textoJson(d, QStringLiteral("priceDate")));
  p.isAvailable = booleanoJson(d, QStringLiteral("isAvailable"));
  // A quantity past 32 bits raises the overflow, as a price past the currency does.
  p.availableQuantity = vb::Variant(numeroJson(d, QStringLiteral("availableQuantity")).toDouble()).toLong();
  p.currentPrice = numeroJson(d, QStringLiteral("currentPrice")).toCurrency();
  p.url = textoJson(d, QStringLiteral("url"));
  return p;
}

// The object a JSON text holds: itself, or the first object of an array.
std::shared_ptr<common::Dictionary> objetoJson(const common::JsonValue& v) {
  if (auto d = v.dictionary()) return d;
  if (auto c = v.collection())
    for (const common::JsonValue& e : *c)
      if (auto d = e.dictionary()) return d;
  return nullptr;
}

}  // namespace

ServicioProductos::ServicioProductos(const QString& url, const QString& apiKey)
    : URL_SERVICE(vb::Trim(url).isEmpty() ? kUrlPorDefecto : vb::Trim(url)),
      API_KEY(vb::Trim(apiKey).isEmpty() ? kApiKeyPorDefecto : vb::Trim(apiKey)) {}

QString ServicioProductos::direccion(const QString& ruta, const QString& valor, const QString& formato) const {
  QString base = URL_SERVICE;
  while (base.endsWith(u'/')) base.chop(1);
  QString d = base + ruta + codificadoUrl(vb::Trim(valor)) + QStringLiteral("?ApiKey=") + codificadoUrl(API_KEY);
  if (!formato.isEmpty()) d += QStringLiteral("&format=") + formato;
  return d;
}

bool ServicioProductos::GetProductInfo(const QString& pEAN, InfoProducto& info, QString& ErrMessage) const {
  ErrMessage.clear();
  const net::HttpResponse r = pideServicio(direccion(QStringLiteral("/ProductInfo/"), pEAN, {}), aviso);
  if (!r.ok) {
    ErrMessage = r.error;
    return false;
  }
  if (r.status != 200) {
    ErrMessage = QStringLiteral("HTTP Status = ") + QString::number(r.status);
    return false;
  }
  const QString cuerpo = QString::fromUtf8(r.body);
  // Only an answer of data or of an error is read; any other is told as it came.
  if (!abreCon(cuerpo, QLatin1String("data")) && !abreCon(cuerpo, QLatin1String("error"))) {
    ErrMessage = cuerpo;
    return false;
  }
  const auto raiz = common::LeerJsonEstricto(r.body).dictionary();
  if (!raiz) {
    ErrMessage = QStringLiteral("Error parsing JSON");
    return false;
  }
  if (auto error = raiz->value(QStringLiteral("error")).dictionary()) {
    const QString mensaje = textoJson(*error, QStringLiteral("message"));
    if (vb::Trim(mensaje).compare(QLatin1String("BARCODE NOT FOUND"), Qt::CaseInsensitive) == 0)
      ErrMessage = QStringLiteral("No se ha encontrado el CODIGO de BARRAS en nuestro web service");
    else
      ErrMessage = vb::Trim(mensaje).isEmpty() ? cuerpo : mensaje;
    return false;
  }
  const auto data = raiz->value(QStringLiteral("data")).dictionary();
  if (!data) {
    ErrMessage = cuerpo;
    return false;
  }
  InfoProducto i;
  try {
    i.Description = textoJson(*data, QStringLiteral("description"));
    i.ImageLinkToDownload = textoJson(*data, QStringLiteral("imageLinkToDownload"));
    i.ImageName = textoJson(*data, QStringLiteral("imageName"));
    i.DescriptionBrand = textoJson(*data, QStringLiteral("descriptionBrand"));
    i.DescriptionUnitOfMeasurement = textoJson(*data, QStringLiteral("descriptionUnitOfMeasurement"));
    if (auto precios = data->value(QStringLiteral("prices")).collection())
      for (const common::JsonValue& e : *precios)
        if (auto d = e.dictionary()) i.PreciosReferencia.append(ofertaJson(*d));
  } catch (const vb::VbError& e) {
    // A value the answer cannot hold (a price past the currency's range, a
    // quantity past 32 bits): the answer is refused with the error's own words.
    ErrMessage = e.Description;
    return false;
  }
  if (i.PreciosReferencia.isEmpty()) i.PreciosReferencia.append(PrecioReferencia{});
  info = i;
  return true;
}

bool ServicioProductos::descarga(const QString& dir, const QString& Filename, QString& error) const {
  error.clear();
  const net::HttpResponse r = pideServicio(dir, aviso);
  if (!r.ok) {
    error = r.error;
    return false;
  }
  if (r.status != 200) {
    error = QStringLiteral("HTTP Status: ") + QString::number(r.status);
    return false;
  }
  QFile f(Filename);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(r.body) != r.body.size()) {
    error = f.errorString();
    f.close();
    QFile::remove(Filename);
    return false;
  }
  return true;
}

bool ServicioProductos::DownloadProductImage(const QString& pEAN, const QString& Filename, QString& error,
                                             bool formato) const {
  return descarga(direccion(QStringLiteral("/ProductImage/"), pEAN, formato ? QStringLiteral("JPG") : QString()),
                  Filename, error);
}

bool ServicioProductos::DownloadCommerceFavIcon(const QString& commerce, const QString& Filename, QString& error,
                                                bool formato) const {
  return descarga(direccion(QStringLiteral("/CommerceFavIcon/"), commerce, formato ? QStringLiteral("ICO") : QString()),
                  Filename, error);
}

bool ServicioProductos::TryGetFavIconCommerce(const QString& commerce, const QString& iconFile) const {
  if (QFileInfo::exists(iconFile)) return true;
  QString error;
  return DownloadCommerceFavIcon(commerce, iconFile, error, true);
}

QVector<MarcaOferta> MarcarOfertas(const QVector<PrecioReferencia>& ofertas, const QDate& hoy) {
  QVector<MarcaOferta> marcas(ofertas.size(), MarcaOferta::Normal);
  int mejor = -1;
  const vb::Currency cero;
  for (int i = 0; i < ofertas.size(); ++i) {
    const PrecioReferencia& o = ofertas[i];
    // An offer without a date counts as the oldest one.
    const qint64 dias = o.priceDate.isValid() ? hoy.daysTo(o.priceDate) : -100000;
    if (dias >= 0 && o.isAvailable && o.availableQuantity > 0 && o.currentPrice > cero &&
        (mejor < 0 || o.currentPrice < ofertas[mejor].currentPrice))
      mejor = i;
    if (dias <= -5 || o.availableQuantity == 0 || !o.isAvailable) marcas[i] = MarcaOferta::Descartada;
  }
  if (mejor >= 0) marcas[mejor] = MarcaOferta::Mejor;
  return marcas;
}

QString SoloNombreArchivo(const QString& nombre) {
  QString n = nombre;
  n.replace(u'\\', u'/');
  n = n.mid(n.lastIndexOf(u'/') + 1);
  if (n == QLatin1String(".") || n == QLatin1String("..")) n.clear();
  return n;
}

QString NombreImagenJpg(const QString& imageName) {
  const QString n = SoloNombreArchivo(imageName);
  const qsizetype punto = n.indexOf(u'.');
  const QString base = punto < 0 ? n : n.left(punto);
  return base.isEmpty() ? QString() : base + QStringLiteral(".jpg");
}

RespuestaBaseMaestra ConsultaBaseMaestra(const QString& prefijo, const QString& codigo, const QString& aviso) {
  RespuestaBaseMaestra m;
  const net::HttpResponse r = pideServicio(vb::Trim(prefijo) + codificadoUrl(vb::Trim(codigo)), aviso);
  if (!r.ok) {
    m.error = r.error;
    return m;
  }
  if (r.status != 200) {
    m.error = QStringLiteral("HTTP Status = ") + QString::number(r.status);
    return m;
  }
  m.conectado = true;
  const QString cuerpo = QString::fromUtf8(r.body);
  if (vb::Trim(cuerpo).isEmpty()) {
    m.vacia = true;
    return m;
  }
  const auto d = objetoJson(common::LeerJsonEstricto(r.body));
  if (!d) {
    m.error = QStringLiteral("Error parsing JSON");
    return m;
  }
  m.descripcion = textoJson(*d, QStringLiteral("descripcion"));
  m.descRubro = textoJson(*d, QStringLiteral("descRubro"));
  m.descMarca = textoJson(*d, QStringLiteral("descMarca"));
  m.descUnidad = textoJson(*d, QStringLiteral("descUnidad"));
  return m;
}

}  // namespace articulos
