#pragma once
// The reads of the voucher line grids' utilities: how many lines a printed
// sheet of a voucher type and letter holds, and the descriptions of the
// article groups and types the control totals break the quantities down by. Every value reaches the
// statement bound; errors are the database's, raised to the caller.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class DB_Dll;

namespace comprobantes {

// The catalogues the article quantities are broken down by.
enum class Catalogo { Rubros, TiposArticulo };

class DatosComprobantes {
 public:
  explicit DatosComprobantes(DB_Dll& db) : db_(db) {}

  // CANTLINEAS of the first printer set-up row (by ID) of the type and
  // letter; nothing when the type and letter have none (no limit set).
  // A null CANTLINEAS reads as 0.
  std::optional<long long> LineasPorHoja(const QString& tc, const QString& letra) const;

  // The descriptions of the catalogue's entries whose key, trimmed, is one
  // of `claves` (compared trimmed and without regard to case), trimmed; one
  // statement for all of them. The result is keyed by lineas::claveIndice of the
  // key; a key the catalogue lacks is not in it. Where two rows trim
  // to the same key the first the database returns is taken.
  QHash<QString, QString> Descripciones(Catalogo catalogo, const QStringList& claves) const;

 private:
  DB_Dll& db_;
};

}  // namespace comprobantes
