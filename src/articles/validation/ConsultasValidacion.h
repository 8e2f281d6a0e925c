#pragma once
// The reads the article's field rules make: accounts, the supplier's article
// codes, categories, families, policies, barcodes of other articles, stock
// points per depot, units, tasks and the descriptions of coded boxes. Values
// reach SQL only as literals of the data layer; none of them writes. Codes are
// passed as typed or as shown; the article codes are formatted to their
// stored width here.
#include "platform/vb/Currency.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class DB_Dll;

namespace articulos {

// The row of a price policy the price tab works with; a code without a row
// reads as no factors and empty formulas.
struct PoliticaArticulo {
  bool existe = false;
  std::array<vb::Currency, 8> factores{};  // CLASE1..CLASE8
  QString formulaCosto;                    // FCOSTO
  std::array<QString, 8> formulasClase;    // FCLASE1..FCLASE8
};

// The policies read while one save's boxes are checked, by trimmed code:
// every price box's check needs the article's policy, and its row does not
// change meanwhile.
struct PoliticasLeidas {
  QHash<QString, PoliticaArticulo> porCodigo;
};

class ConsultasValidacion {
 public:
  // With `leidas`, a policy read once is not read again.
  explicit ConsultasValidacion(DB_Dll& db, PoliticasLeidas* leidas = nullptr) : db_(db), leidas_(leidas) {}

  struct Cuenta {
    QString codigo;  // the stored main code (found by the optional code too)
    QString descripcion;
    QString tipoVista;
    bool titulo = false;  // a heading account, which takes no postings
  };
  // An account of MA_CUENTAS by code, then by optional code.
  std::optional<Cuenta> BuscaCuenta(const QString& codigo);

  // Whether another article than `articulo` has this supplier's code.
  bool CodigoDeProveedorTomado(const QString& proveedor, const QString& codigoArt, const QString& articulo);
  // The category's weighable flag; nullopt when there is no such category.
  std::optional<bool> RubroPesable(const QString& rubro);
  // The family's price policy; nullopt when there is no such family.
  std::optional<QString> PoliticaDeFamilia(const QString& familia);
  bool ExistePolitica(const QString& codigo);
  // One statement (none for a code already read); the code is compared with
  // blanks around it removed.
  PoliticaArticulo Politica(const QString& codigo);

  struct Articulo {
    QString codigo;
    QString descripcion;
    QString unidad;
  };
  // The first other article (than `articulo`) that holds `barra` in one of
  // its six barcode columns, in the columns' order.
  std::optional<Articulo> BarraEnOtroArticulo(const QString& articulo, const QString& barra);
  // An article by code, barcode or supplier's code, as the code look-up finds it.
  std::optional<Articulo> BuscaArticulo(const QString& codigo);
  // Whether the article keeps its stock points per depot.
  bool StockPorDeposito(const QString& articulo);
  bool ExisteUnidad(const QString& unidad);
  // The task's description; nullopt when there is no such task.
  std::optional<QString> DescripcionTarea(const QString& tarea);

  // The families, code and description, for the look-up window.
  static QString ConsultaFamilias();
  // A category's description ("" when there is none).
  QString DescripcionCategoria(const QString& categoria);

  // The descriptions of one table for every code asked, in one statement:
  // key (trimmed, upper case) -> column (upper case) -> value.
  using Descripciones = QHash<QString, QHash<QString, QString>>;
  Descripciones LeerDescripciones(const QString& tabla, const QString& clave, const QStringList& columnas,
                                  const QStringList& codigos);

 private:
  DB_Dll& db_;
  PoliticasLeidas* leidas_ = nullptr;
};

}  // namespace articulos
