#pragma once
// The stored bag and film quotations, one per article to be generated: read,
// checked field by field, priced and stored or deleted, without a window.
// A quotation and its colour row are stored in one transaction; article
// codes are stored as stored everywhere (digits-only codes right-aligned),
// so that a cost change of the article finds the quotation.
#include "articles/costos/Cotizacion.h"
#include "platform/vb/Currency.h"

#include <QString>
#include <array>
#include <optional>

class DB_Dll;
class clsTotales;

namespace articulos {

struct CotizacionBolsas {
  QString idArticulo, observaciones, fecha, lista, color;
  std::array<QString, kInsumosCotizacion> codigos;  // in the order they are priced
  vb::Currency bolsas, ancho, largo, micrones, pesoEsp;
  vb::Currency colorPor, colorValorKg;
  QString caras;  // "", "1" or "2"
  std::array<vb::Currency, 3> cantidades;  // of others 5 to 7
  vb::Currency porRecargo, porUtilidad, porRecargoVs;
  // What the last computation gave, stored with the quotation.
  vb::Currency costoMat, costoMaterial, totalCaras, costoImp, costoImpresion;
  std::array<vb::Currency, kInsumosCotizacion> costosInsumo;  // extrusion, others 1 to 7 (by input)
};

// The data field of each input code, in the order they are priced.
extern const std::array<const char*, kInsumosCotizacion> kCamposInsumo;

class Cotizaciones {
 public:
  explicit Cotizaciones(DB_Dll& db) : db_(db) {}

  std::optional<CotizacionBolsas> Lee(const QString& codigo) const;
  // Adds or replaces the quotation and, when it names a colour, that
  // colour's percentage and value per kilogram, as one unit of work; the
  // colour goes to the other databases after the commit. Raises the unit's
  // error, once it has ended, when the database refuses, leaving both as they
  // were; the refused script is then kept in the log of failed SQL (AUX_ERR).
  void Graba(const CotizacionBolsas& c) const;
  void Borra(const QString& codigo) const;
  // The trimmed description of an article, empty when there is none.
  QString DescripcionArticulo(const QString& codigo) const;
  bool ExisteArticulo(const QString& codigo) const;

  // The refusal of a field's text, by its data field (compared without
  // regard to case); nullopt when accepted.
  static std::optional<QString> Rechazo(const QString& campo, const QString& texto);

  // The look-ups of the quotation's fields: the sales lists, the colours
  // (colour, percentage, value per kilogram) and the articles of one list
  // (its code bound to the "?").
  static QString ConsultaListasDeVenta();
  static QString ConsultaColores();
  static QString ConsultaArticulosDeLista();

  // The quotation as the window prices it; its result fields get what the
  // window stores with it.
  static ResultadoCotizacion Calcula(CotizacionBolsas& c, clsTotales& totales, const QString& moneda);

 private:
  DB_Dll& db_;
};

}  // namespace articulos
