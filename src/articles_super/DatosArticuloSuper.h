#pragma once
// Every statement the supermarket article window reads with: one article
// with everything that hangs off it in a fixed number of statements (one per
// table, never one per row, category or coefficient), the user's price
// right, the free article codes, the enabled sizes and colours, and another
// product's components for copying them. It takes plain values and returns
// typed ones; codes reach SQL only as literals of the data layer's literal
// routine.
#include "articles_super/RegistroArticuloSuper.h"

#include "articles/DatosArticulo.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class DB_Dll;
namespace ado {
class Recordset;
}

namespace articulos_super {

class DatosArticuloSuper {
 public:
  explicit DatosArticuloSuper(DB_Dll& db) : db_(db) {}

  // ---- one article ----

  // The article stored under `codigo` (as stored, 25 characters) with every
  // row that hangs off it; nullopt when there is no such article or the read
  // failed (the data layer has reported it).
  std::optional<RegistroArticuloSuper> LeerArticulo(const QString& codigo) const;
  // The same from the article row a look-up left `fila` on (ExisteArticulo):
  // the row is taken as it is, the rows that hang off it are read. An empty
  // record when `fila` stands on no row.
  RegistroArticuloSuper DesdeFila(const ado::Recordset& fila) const;

  // The article row's own values, without reading anything else.
  static RegistroArticuloSuper RegistroDeFila(const ado::Recordset& fila);

  // ---- what hangs off an article (`codigo` as stored), one statement each ----

  // Categories with their catalogue description, in the database's order.
  QList<articulos::FilaCategoria> Categorias(const QString& codigo) const;
  // Components with their article's description and cost. A row whose code
  // no article has (a free-text line "*...", a deleted article) comes too,
  // without description or cost: the save rewrites the components from what
  // the window shows, so a row left out here would be lost.
  QList<ComponenteSuper> Componentes(const QString& codigo) const;
  // Another product's components for copying them, the same rows. `codigo`
  // as typed or chosen: it is trimmed and formatted as an article code first.
  QList<ComponenteSuper> ComponentesParaCopiar(const QString& codigo) const;
  // The look-up of the products that have components, by description.
  static QString ConsultaProductosConComponentes();
  // Tasks with the hourly cost of their catalogue task.
  QList<articulos::FilaTarea> Tareas(const QString& codigo) const;
  // The depots' stock limits summed, with the number of depot rows.
  articulos::LimitesStock Limites(const QString& codigo) const;
  // The article's unit equivalences, for the coefficient rules.
  articulos::Equivalencias Equivalencias(const QString& codigo) const;

  // ---- the window's other reads ----

  // The custom attribute columns of the article table ("P_" and a plain
  // name), in the table's order, for the attributes grid before any article.
  QStringList ColumnasPersonalizadas() const;
  // The same as the attributes grid lists them before any article: each name
  // without "P_", trimmed, with an empty value.
  QList<AtributoPersonalizado> AtributosSinValores() const;

  // The statement of the article list (tab "Planilla"): every row of the
  // view vt_pl_articulos, the code in its column 1.
  static QString ConsultaPlanillaArticulos();

  // The user's row and price right (name compared trimmed). No row, an
  // unset flag or a failed read is a user without the right.
  articulos::UsuarioArticulos Usuario(const QString& usuario) const;

  // The first free numbered code above `cota` (by numeric value): the first
  // number after a numbered code above the bound that no numbered code uses,
  // whatever its zero fill. One statement over the codes in numeric order;
  // nullopt when no numbered code lies above the bound or the read failed.
  // The window's two buttons pass 10000 and 1.
  std::optional<std::int64_t> PrimerCodigoLibre(std::int64_t cota) const;

  // The enabled sizes and colours (setting rows "TallesHabilitados" and
  // "ColoresHabilitados"): the items split at "," untrimmed, without the
  // empty item after a final ","; nullopt when there is no row.
  std::optional<QStringList> TallesHabilitados() const;
  std::optional<QStringList> ColoresHabilitados() const;

 private:
  void completar(RegistroArticuloSuper& r) const;

  DB_Dll& db_;
};

}  // namespace articulos_super
