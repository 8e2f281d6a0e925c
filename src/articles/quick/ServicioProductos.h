#pragma once
// The two outside services of the quick creation, without a window: the
// product-information service (a product's description, brand, unit,
// picture and the shops' current offers) and the older master base of
// articles by barcode. Both over HTTP with time-outs, on a worker under the
// caller's busy scope. Addresses and key are never logged.
#include "platform/vb/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <cstdint>

namespace articulos {

// One shop's offer of the product.
struct PrecioReferencia {
  QDate priceDate;
  QString commerce;
  vb::Currency currentPrice;
  bool isAvailable = false;
  std::int32_t availableQuantity = 0;
  QString url;
};

// What the service knows of a barcode.
struct InfoProducto {
  QString Description, ImageLinkToDownload, ImageName, DescriptionBrand, DescriptionUnitOfMeasurement;
  // One entry per offer, in the answer's order; an answer without offers
  // leaves one empty entry.
  QVector<PrecioReferencia> PreciosReferencia;
};

class ServicioProductos {
 public:
  // The address and key when no setting gives them.
  static const QString kUrlPorDefecto;
  static const QString kApiKeyPorDefecto;

  // Trimmed settings; empty ones take the defaults.
  ServicioProductos(const QString& url, const QString& apiKey);

  QString URL_SERVICE, API_KEY;
  // The notice shown while the service is awaited; empty: none.
  QString aviso;

  // The product of the barcode. False with `ErrMessage` telling why: the
  // service's error ("BARCODE NOT FOUND" in the system's words), "HTTP
  // Status = " and the status, "Error parsing JSON" for an answer that is not
  // whole, valid JSON, the words of a value the answer cannot hold, or why no
  // answer came.
  bool GetProductInfo(const QString& pEAN, InfoProducto& info, QString& ErrMessage) const;
  // The product's picture (as JPEG with `formato`), written to `Filename`.
  bool DownloadProductImage(const QString& pEAN, const QString& Filename, QString& error, bool formato = false) const;
  // The shop's icon (as ICO with `formato`), written to `Filename`.
  bool DownloadCommerceFavIcon(const QString& commerce, const QString& Filename, QString& error,
                               bool formato = false) const;
  // The shop's icon on disk at `iconFile`: a file already there is kept,
  // a missing one is fetched as ICO. False when it could not be fetched.
  bool TryGetFavIconCommerce(const QString& commerce, const QString& iconFile) const;

 private:
  QString direccion(const QString& ruta, const QString& valor, const QString& formato) const;
  bool descarga(const QString& direccion, const QString& Filename, QString& error) const;
};

// How an offer is shown: the best one green and bold, a stale (five days
// or older), empty or unavailable one red, any other as the list's default.
enum class MarcaOferta { Normal, Mejor, Descartada };
// The best offer is the lowest price above zero among those dated today or
// later, available and with units; the first of equal prices stays best.
QVector<MarcaOferta> MarcarOfertas(const QVector<PrecioReferencia>& ofertas, const QDate& hoy);

// The service's picture name as a file of ours: its own name only (no
// folder of the service's choosing), the part before the first dot, ".jpg".
QString NombreImagenJpg(const QString& imageName);
// A name given by the service, kept inside the folder it is written to.
QString SoloNombreArchivo(const QString& nombre);

// What the master base answered for a barcode.
struct RespuestaBaseMaestra {
  bool conectado = false;  // an answer came (with status 200)
  bool vacia = false;      // the answer was blank
  QString error;           // why no usable answer came
  QString descripcion, descRubro, descMarca, descUnidad;
};
// The master base's answer at `prefijo` (the setting) followed by the
// URL-encoded barcode. An answer wrapped in an array is read as its first
// object; one that is not whole, valid JSON is refused ("Error parsing JSON").
RespuestaBaseMaestra ConsultaBaseMaestra(const QString& prefijo, const QString& codigo, const QString& aviso = {});

}  // namespace articulos
