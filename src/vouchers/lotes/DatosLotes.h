#pragma once
// Every statement of the lots, serial numbers and positions of a voucher
// line: the automatic lot numbers, the stock by lot, serial number and
// position, the stock rows the lot dialog lists and the layout balances the
// positions dialog lists. Codes are formatted as stored (digits-only codes
// right-aligned: article 25, depot 4, lot and serial 25, position 15) and
// reach the statement bound. Errors are the database's, raised to the caller.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class DB_Dll;

namespace lotes {

// A stock row of an article in a depot by lot and serial number.
struct FilaStockLote {
  QString lote;
  QString serie;
  double cantidad = 0;
};

// A balance of the warehouse layout: a position (and lot) of a depot.
struct FilaLayout {
  QString posicion;
  QString lote;
  QString unidadBase;
  double disponible = 0;
};

// What ObtieneStock restricts by; an empty optional does not restrict.
struct FiltroStock {
  QString articulo;
  std::optional<QString> deposito;
  std::optional<QString> lote;
  std::optional<QString> serie;
  std::optional<QString> posicion;
  // Only the rows without lot (an article kept by serial number only), or
  // without serial number (kept by lot only).
  bool sinLote = false;
  bool sinSerie = false;
};

class DatosLotes {
 public:
  explicit DatosLotes(DB_Dll& db) : db_(db) {}

  // The next automatic lot number, proposed: past the greatest numeric lot
  // (right-aligned, so beginning with a blank) of the stock movements and
  // past every number already taken. Reserves nothing.
  std::int64_t ProximoLoteAutomatico() const;
  // Inside the saving unit of work: takes the proposed number, or the first
  // free one after it, by writing its row under a unique key. A number
  // another station holds uncommitted meets the key: the save fails and is
  // run again (ast::ConNumeroTomado).
  std::int64_t TomarLoteAutomatico() const;

  // The stock of one lot of the article in the depot; an empty lot sums the
  // rows without lot (empty or null).
  double SaldoLote(const QString& articulo, const QString& deposito, const QString& lote) const;
  // Whether the article is tracked by serial number and by lot; nothing for
  // an article not in the master.
  struct Seguimiento {
    bool serie = false;
    bool lote = false;
  };
  std::optional<Seguimiento> SeguimientoArticulo(const QString& articulo) const;
  // The stock by lot, serial number and position.
  double Saldo(const FiltroStock& filtro) const;

  // The rows of the article in the depot with stock above 0, by lot and
  // serial number.
  std::vector<FilaStockLote> FilasStock(const QString& articulo, const QString& deposito) const;
  // The positions of the depot holding the article (balance above 0), by
  // lot, the position's entry order and code; `conLote` reads the lot too.
  std::vector<FilaLayout> FilasLayout(const QString& articulo, const QString& deposito, bool conLote) const;
  // The depot's balance of the article kept without position; nothing when
  // the depot has no such row.
  std::optional<double> SaldoSinPosicion(const QString& articulo, const QString& deposito) const;

 private:
  DB_Dll& db_;
};

}  // namespace lotes
