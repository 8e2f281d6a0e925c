#pragma once
// The save of the supermarket article without a window: the article's boxes
// by data field (texts as shown), the grids' typed rows, the flags and the
// values kept at load become the article row and every row that hangs off it,
// written in one transaction through the article core's statement builders.
// Nothing is written when any statement fails, and the other databases hear
// of the article only once it is committed.
#include "articles_super/RegistroArticuloSuper.h"

#include "articles/DatosArticulo.h"
#include "articles/GrabacionArticulo.h"

#include "platform/vb/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

class DB_Dll;

namespace articulos_super {

// What the window held when the article was loaded (empty for a new one).
struct OriginalesSuper {
  vb::Currency costoInicial;   // the stored cost
  QString unidadOriginal;      // IdUnidad, formatted as a code
  QString codArtProvOriginal;  // CodigoArtProveedor as stored
  // The boxes' data fields (and Largo) whose column was Null: left blank, a
  // stored article's row keeps its Null rather than taking 0.
  QStringList nulos;
};

// The article as the window shows it.
struct ArticuloSuperAGrabar {
  bool modificacion = false;  // a stored article: its row is updated
  bool alta = false;          // a new article: its row is inserted
  // The text boxes by data field, as shown. Fields the row does not write
  // (location, category, dates the save sets) are ignored.
  QList<std::pair<QString, QString>> campos;
  std::array<bool, kBanderas> banderas{};  // the flag boxes, as RegistroArticuloSuper
  QList<AtributoPersonalizado> atributos;  // the attributes grid's rows
  QString diasCaducidad;
  bool actualizaCosto = false, insumosPorPorcentaje = false, produccion = false;
  QString talle, color, sexo;  // the size, colour and sex entries, when UsaTalle is ticked
  std::optional<int> moneda;   // the currency combo's code, when it is shown
  QStringList categorias;      // position 0 unused, as ListaCategorias
  // The unit boxes beside the base unit with their coefficients.
  QList<articulos::UnidadEquivalente> equivalencias;
  QList<articulos::FilaInsumo> insumos;  // the components grid's Filas()
  QList<articulos::FilaTarea> tareas;    // the tasks grid's Filas()
  QString usuario;                       // who saves
  OriginalesSuper originales;
};

// What became of a save.
struct ResultadoGrabacionSuper {
  bool hecho = false;
  bool duplicado = false;  // a duplicate key refused the article
  QString mensaje;         // the database's error, when it failed
  QString codigo;          // the article's stored code
  QStringList sentencias;  // what the transaction ran
};

class GrabacionArticuloSuper {
 public:
  explicit GrabacionArticuloSuper(DB_Dll& db) : db_(db) {}

  // The article as the window shows a loaded record: the boxes filled from
  // the row, the grids from its rows, the values kept at load.
  static ArticuloSuperAGrabar DesdeRegistro(const RegistroArticuloSuper& r);

  // The statements of the save, in order: the supplier's code on the
  // purchase lists when it changed, the row (UPDATE or INSERT; none when
  // the window is in neither mode), categories, equivalences, components,
  // tasks.
  QStringList Sentencias(const ArticuloSuperAGrabar& a) const;

  // Saves in one transaction; on success the article row goes to the
  // company-group databases after the commit. A failure writes nothing.
  ResultadoGrabacionSuper Grabar(const ArticuloSuperAGrabar& a) const;

 private:
  DB_Dll& db_;
};

}  // namespace articulos_super
