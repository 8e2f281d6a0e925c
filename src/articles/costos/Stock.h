#pragma once
// What the rest of the system asks about an article's stock and units: the
// inputs it is built from, its base unit, how a quantity or an amount turns
// from one of its units into another, and what is on hand in a deposit. No
// window and no state between calls: each routine reads the shared database
// through the data-access object it is given. Codes go into SQL as escaped
// literals, formatted as stored (digits-only codes right-aligned).
#include "platform/vb/Currency.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class DB_Dll;
namespace lineas {
class LineasArticulos;
}

namespace articulos {

// An element of the quantity lists of the stock routines: a code of exactly
// 25 characters, a unit of exactly 4 and a quantity. An element never
// assigned holds NUL characters and 0.
struct ItemCantidad {
  QString Codigo = QString(25, QChar(0));
  QString Unidad = QString(4, QChar(0));
  double Cantidad = 0;

  // Shorter texts are filled with blanks on the right, longer ones cut.
  void setCodigo(const QString& codigo);
  void setUnidad(const QString& unidad);
  bool asignado() const { return Codigo.at(0) != QChar(0); }
};

// How an amount per one unit becomes an amount per another: "/" when the
// equivalence is stored from the unit to the other (one unit holds
// `coeficiente` of the other), "*" when only the reverse row exists.
struct Equivalencia {
  QString operador;
  double coeficiente = 0;
};

// The amount unchanged for a coefficient or an amount of 0; times the
// coefficient for "*", divided by it for "/", at four decimals; 0 for any
// other operator.
vb::Currency AplicaCoeficienteEquivalencia(vb::Currency importe, const QString& operador, double coeficiente);

// The equivalence from `unidad` to `equivalente` of one article, from its
// stored rows: `fila(X, Y)` gives the coefficient of the row from X to Y.
// Tried in order: the row from the unit ("/"), the reverse row ("*"), and,
// only when the equivalent unit is the kilogram unit `kilos`, the chain
// through the base unit (unit to base times kilogram to base, "/").
using LeeEquivalencia = std::function<std::optional<double>(const QString& desde, const QString& hacia)>;
std::optional<Equivalencia> BuscaEquivalencia(const LeeEquivalencia& fila, const QString& unidad,
                                              const QString& equivalente, const QString& base, const QString& kilos);

class Stock {
 public:
  explicit Stock(DB_Dll& db) : db_(db) {}

  // Reads the base units and equivalence rows of these articles at once
  // (a few statements for any number); the unit routines then answer them
  // without a read. Other articles are read as before.
  void precargarEquivalencias(const QStringList& articulos);
  // An equivalence row as S_TA_EQUIV holds it, its values as read.
  struct FilaEquivalencia {
    QString articulo;
    QString unidad;
    QString equivalente;
    QString coeficiente;
  };
  // The same from what the caller read already: the articles, the base
  // unit (IDUNIDAD) of those the master holds, and their equivalence rows.
  void precargarEquivalencias(const QStringList& articulos, const QList<std::pair<QString, QString>>& unidadesBase,
                              const QList<FilaEquivalencia>& filas);

  // True when the article has input rows. Unless `soloVerifica`, the list
  // gets one element per row in the order read, followed by one unset
  // element; otherwise (or without rows) it holds one unset element.
  bool IdArticuloTieneInsumos(const QString& articulo, QList<ItemCantidad>& lista, bool soloVerifica) const;
  // The article's base unit, trimmed; empty for an article not in the master.
  QString UnidadBaseArticulo(const QString& articulo) const;
  // The equivalence from `unidad` (empty: the base unit, written back) to
  // `equivalente`. `sinUnidad` tells that the unit came out empty. The
  // operator is left as given when nothing is found; the coefficient is 0.
  bool IdArticuloTieneEquivalencias(const QString& articulo, const QString& equivalente, QString& operador,
                                    QString& unidad, double& coeficiente, bool& sinUnidad) const;
  // The quantity given in `unidad`, in `equivalente`, at four decimals; 0
  // without an equivalence (a stored coefficient of 0 is none).
  double ConvierteUnidadEquivalente(const QString& articulo, QString& unidad, double cantidad,
                                    const QString& equivalente) const;
  // The quantity given in `equivalente`, in `unidad`, unrounded; the
  // quantity itself without an equivalence. A stored coefficient of 0 to
  // divide by raises the division-by-zero error.
  double ConvierteUnidadEquivalenteInversa(const QString& articulo, QString& unidad, double cantidad,
                                           const QString& equivalente) const;
  // The stock on hand of the article in the unit and deposit (all deposits
  // when the deposit is blank; the kilogram stock when it is kept). An empty
  // article leaves `cantidad` as it was; no row gives 0.
  void ControlStock(const QString& deposito, const QString& articulo, const QString& unidad, double& cantidad) const;

  // The quantity of voucher line `linea` in bales or packs (unless the
  // article asks for its equivalence), in cubic metres and in kilograms.
  void CalculaEquivalenciasLinea(lineas::LineasArticulos& lineas, int linea) const;

 private:
  std::optional<Equivalencia> equivalenciaDe(const QString& articulo, QString& unidad,
                                             const QString& equivalente) const;
  struct Precarga;
  DB_Dll& db_;
  std::shared_ptr<const Precarga> precarga_;
};

}  // namespace articulos
