#pragma once
// The reads of the accounting entry of a stock movement: the account and
// description of a stock or sales reason, the cost accounts of the articles
// moved, and an entry line the voucher already has. Every value is bound;
// errors are the database's, raised to the caller.
#include "SentenciaLigada.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DB_Dll;

namespace comprobantes {

struct MotivoAsiento {
  QString cuenta;  // trimmed; empty when the reason has none
  QString descripcion;
};

// The key of an entry line of a voucher.
struct ClaveLineaAsiento {
  QString tc, sucursal, numero, letra, cuenta, debeHaber;
};

class DatosAsientoStock {
 public:
  explicit DatosAsientoStock(DB_Dll& db) : db_(db) {}

  std::optional<MotivoAsiento> MotivoStock(const QString& codigo) const;
  // A sales reason with its cost-of-goods account (the first VAT condition's).
  std::optional<MotivoAsiento> MotivoVenta(const QString& codigo) const;
  // The cost account of each article that has one, keyed by the article
  // code as given.
  QHash<QString, QString> CuentasDeCosto(const QStringList& articulos) const;
  bool ExisteLinea(const ClaveLineaAsiento& clave) const;

 private:
  DB_Dll& db_;
};

}  // namespace comprobantes
