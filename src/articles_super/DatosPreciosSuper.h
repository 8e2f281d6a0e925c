#pragma once
// The reads of the supermarket article's price rules: price policies, freight
// tariffs and the family's base mark-up. Values reach SQL bound; nothing here
// writes.
#include "articles_super/PreciosSuper.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class DB_Dll;

namespace articulos_super {

// A family as its label shows it, with the base mark-up the save checks.
struct FamiliaSuper {
  QString descripcion;
  // Its own MKBase, or, when that is 0, the MKBase of the first family
  // (in code order) under the longest prefix of its code that has one.
  vb::Currency markUpBase;
  // The label: the description, and " (MKBase=n)" when the base is above 0.
  QString Etiqueta() const;
};

class DatosPreciosSuper : public FuentePreciosSuper {
 public:
  explicit DatosPreciosSuper(DB_Dll& db) : db_(db) {}

  // The policy row whose trimmed code is the trimmed `codigo`.
  std::optional<articulos::PoliticaArticulo> Politica(const QString& codigo) override;
  // The tariff whose trimmed code is the trimmed `codigo` as a code of width 4.
  std::optional<TarifaFlete> Tarifa(const QString& codigo) override;
  // The family of that exact code; none when it has no row. One statement.
  std::optional<FamiliaSuper> Familia(const QString& codigo);

 private:
  DB_Dll& db_;
};

// What the save's pass over every box reads, read once for the whole pass:
// the other articles that hold one of the article's barcodes or its
// supplier's code (one statement on the article table), the accounts of the
// account boxes (one on the accounts), and each policy and freight tariff
// asked (one each, kept). Built with the boxes' values at the start of the
// pass; a value asked that was not among them is read on its own.
class LecturasPasadaSuper : public FuentePreciosSuper {
 public:
  struct Valores {
    QString articulo;            // the code box's text
    QStringList barras;          // the six barcode boxes' texts
    QString cuentaProveedor;     // the supplier account box, trimmed
    QString codigoArtProveedor;  // the supplier's code box, trimmed
    QStringList cuentas;         // the account boxes' texts, trimmed
  };
  LecturasPasadaSuper(DB_Dll& db, Valores v);

  std::optional<articulos::PoliticaArticulo> Politica(const QString& codigo) override;
  std::optional<TarifaFlete> Tarifa(const QString& codigo) override;
  // As ConsultasValidacion's: the first other article, in the barcode
  // columns' order, holding `barra`.
  std::optional<articulos::ConsultasValidacion::Articulo> BarraEnOtroArticulo(const QString& articulo,
                                                                              const QString& barra);
  // Whether another article has this supplier's code.
  bool CodigoDeProveedorTomado(const QString& proveedor, const QString& codigoArt, const QString& articulo);
  // An account by code, then by optional code.
  std::optional<articulos::ConsultasValidacion::Cuenta> Cuenta(const QString& codigo);

 private:
  struct OtroArticulo {
    QString codigo, descripcion;
    std::array<QString, 6> barras;  // trimmed
    QString cuentaProveedor, codigoArtProveedor;
  };
  void leerArticulos();
  void leerCuentas();

  DB_Dll& db_;
  Valores v_;
  DatosPreciosSuper datos_;
  std::optional<QList<OtroArticulo>> otros_;
  std::optional<QList<articulos::ConsultasValidacion::Cuenta>> cuentas_;
  QStringList opcionales_;  // each account's optional code, beside cuentas_
  QHash<QString, std::optional<articulos::PoliticaArticulo>> politicas_;
  QHash<QString, std::optional<TarifaFlete>> tarifas_;
};

}  // namespace articulos_super
