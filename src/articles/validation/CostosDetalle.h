#pragma once
// What pricing the rows of the components and tasks grids reads: the
// component articles, their unit equivalences and the tasks' hourly costs.
// A load or a copy reads them for all its rows at once; a single edited cell
// reads only its own. Codes are bound as escaped literals.
#include "articles/costos/Stock.h"
#include "articles/validation/ReglasArticulo.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class DB_Dll;
class clsTotales;

namespace articulos {

class CostosDetalle {
 public:
  explicit CostosDetalle(DB_Dll& db) : db_(db) {}

  // The reading of a load or a copy (`lote`) when it read the article, else
  // a reading of that article alone.
  static std::shared_ptr<CostosDetalle> ConArticulo(DB_Dll& db, std::shared_ptr<CostosDetalle> lote,
                                                    const QString& codigo);

  // Reads these component articles with one statement per 500 codes; blank
  // codes and free-text components ("*" first) are not read.
  void LeerArticulos(const QStringList& codigos);
  // Whether the code was among those read (found or not).
  bool Leido(const QString& codigo) const;
  // The article's row, current in its recordset; nullptr when not found.
  ado::Recordset* Articulo(const QString& codigo);
  // The equivalence between the base unit of an article read before and
  // `unidad`. The equivalences of every article read come with one
  // statement, on first need.
  std::optional<Equivalencia> EquivalenciaDesdeBase(const QString& codigo, const QString& base,
                                                    const QString& unidad);

  struct Tarea {
    QString descripcion;
    vb::Variant valorCosto;  // Null: the task has no hourly cost
  };
  void LeerTareas(const QStringList& codigos);
  bool TareaLeida(const QString& codigo) const;
  // nullopt when the task is not in the catalogue.
  std::optional<Tarea> BuscaTarea(const QString& codigo) const;

 private:
  struct FilaEquivalencia {
    QString unidad, equivalente;
    double coeficiente = 0;
  };
  void leerEquivalencias();

  DB_Dll& db_;
  std::vector<ado::Recordset> articulos_;            // one per statement
  QHash<QString, std::pair<int, long>> posiciones_;  // code -> recordset, position
  QSet<QString> leidos_;                             // codes asked for, as keys
  QStringList encontrados_;                          // the articles found, as stored
  bool conEquivalencias_ = false;
  QHash<QString, QList<FilaEquivalencia>> equivalencias_;
  QHash<QString, Tarea> tareas_;
  QSet<QString> tareasLeidas_;
};

// The cost of a row of the components or tasks grid, from what was read.
struct CostoFila {
  Resultado resultado;                // a refusal, with its message
  std::optional<vb::Currency> costo;  // none: the row has no cost to show
};

// A component row: the sales price of the article's class (`clase`, 0 the
// cost) in the currency, through its unit equivalence when the row's unit is
// not the article's base unit, times the quantity. An article no longer
// there gives no cost and no message (`resultado.salir`: nothing follows).
CostoFila CostoInsumo(CostosDetalle& lectura, clsTotales& totales, const QString& codigo, const QString& unidad,
                      const QString& clase, const QString& cantidad, const QString& moneda);
// A task row: its hourly cost for the minutes and seconds; a task not in the
// catalogue gives no cost. Minutes or seconds that are no number, and a task
// without an hourly cost, are refused.
CostoFila CostoTareaFila(const CostosDetalle& lectura, const QString& codigo, const QString& minutos,
                         const QString& segundos);

}  // namespace articulos
