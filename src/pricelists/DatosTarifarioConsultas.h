#pragma once
// The read-only statements the price-list windows hand to others: the grid's
// query over a list with its load filters, the look-ups of the header boxes,
// of the bulk-add buttons and of the load-filter dialog, and the conditions
// those choices make. Values typed or chosen reach them as literals of the
// data-access object's SQLValue.
#include <QString>
#include <array>

class DB_Dll;
namespace vb {
class Date;
}

class DatosTarifarioConsultas {
 public:
  // ---- the grid's query -----------------------------------------------------------

  // The load filters as typed. A text with "*" compares with LIKE ("*"
  // standing for any text); without one it is a bound of a range.
  struct Filtros {
    QString lista;  // the list's code as typed
    QString tipo;   // "C" or "V"
    QString codigoDesde, codigoHasta, descripcion, rubroDesde, rubroHasta, tipoDesde, tipoHasta, proveedorDesde,
        proveedorHasta, familiaDesde, familiaHasta, fechaAlta;
    bool soloOfertas = false;  // the rows on offer today (the server's day)
  };
  static QString CondicionFiltros(DB_Dll& db, const Filtros& f);
  // The day a "Fecha Alta" filter names, as dd/mm/yyyy; empty when the text
  // names no day (a time, or no date at all).
  static QString FechaDelFiltro(const QString& texto);
  // `nombresClase` the names of classes 1..8 as column titles;
  // `ofertaPorDescuento` titles the offer columns of a sales list.
  static QString ConsultaLista(DB_Dll& db, const std::array<QString, 8>& nombresClase, bool esCompra,
                               bool ofertaPorDescuento, const Filtros& f);

  // ---- look-ups of the header boxes ------------------------------------------------

  // What the look-up of a box tagged `tag` lists: a statement, or an object
  // the dialog reads whole; empty for an unknown tag. The list headers of the
  // window's family for the list code box.
  static QString OrigenConsulta(DB_Dll& db, const QString& tag, const QString& tabla, const QString& tipo);
  // The condition that keeps articles lent out of a sales list's look-up.
  static QString SinComodato();

  // ---- the bulk-add buttons ----------------------------------------------------------

  enum class Alta { Rubro, Tipo, Proveedor, Familia, OtraLista };
  // The look-up that offers the choice.
  static QString ConsultaAlta(Alta cual);
  // The condition on the source for the key chosen: codes as stored, a
  // family's code and every code below it, another list's rows of both families.
  static QString CondicionAlta(DB_Dll& db, Alta cual, const QString& clave);
  // The articles given their code on the day of `fecha`, from its time on.
  static QString CondicionFechaAlta(DB_Dll& db, const vb::Date& fecha);
  // The lists of one family, for choosing one ("Aumentar %").
  static QString ListasDelTipo(DB_Dll& db, const QString& tabla, const QString& tipo);

  // ---- the load-filter dialog -----------------------------------------------------------

  // The dialog's boxes as typed: lists of codes separated by commas.
  struct FiltrosDeCarga {
    // A list of numbers for `columnaEspecial` (a column name; anything else is ignored).
    QString especial;
    QString columnaEspecial;
    QString familias;  // without blanks
    QString marcas, proveedores, rubros, articulos;
    bool conArticulos = false;
    bool sinComodato = false;
  };
  // " where ..." over the article master, or "" without a filter.
  static QString WhereDeCarga(DB_Dll& db, const FiltrosDeCarga& f);
  // What the look-up of a dialog box tagged `tag` lists; the articles that
  // pass `where` for the articles box; empty for an unknown tag.
  static QString OrigenDeCarga(const QString& tag, const QString& where);
};
