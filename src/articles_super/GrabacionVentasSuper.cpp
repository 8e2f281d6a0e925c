#include "articles_super/GrabacionVentasSuper.h"

#include "data/Accesos.h"
#include "pricelists/EscrituraTarifario.h"
#include "replication/Replicacion.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"

#include <QHash>
#include <QSet>

namespace articulos_super {

namespace {

using accesos::util;
using valorsql::hayFila;
using valorsql::sinNulo;

enum class ClaseValorVenta { Numero, Fecha };

struct ValorVentaSuper {
  QString columna;
  vb::Variant valor;
  ClaseValorVenta clase = ClaseValorVenta::Numero;
};

vb::Variant ventasNumero(const QString& texto) {
  // A blank cell is 0, as the grid writes it.
  return vb::Variant(util().ValorMoneda(vb::Trim(texto)));
}

vb::Variant ventasFecha(const QString& texto) {
  const QString t = vb::Trim(texto);
  if (t.isEmpty()) return vb::Variant::Null();
  const auto d = vb::parseDate(t);
  if (!d) return vb::Variant::Null();
  return vb::Variant(*d);
}

// What the stored value and the cell's are: the same amount (a Null column
// and a blank cell both read 0, and a Null stays Null) or the same day.
bool ventasIgual(const vb::Variant& guardado, const ValorVentaSuper& v) {
  if (v.clase == ClaseValorVenta::Fecha) {
    if (guardado.isNull() || v.valor.isNull()) return guardado.isNull() == v.valor.isNull();
    return guardado.toDate().toQDateTime().date() == v.valor.toDate().toQDateTime().date();
  }
  return util().ValorMoneda(guardado) == util().ValorMoneda(v.valor);
}

// The columns a grid row writes, in the grid's order; a column named twice
// (two roles of one class) keeps its first cell.
std::vector<ValorVentaSuper> ventasValores(const FilaVentaSuper& f, const std::array<int, 4>& clases, bool expandido,
                                           bool borrador) {
  std::vector<ValorVentaSuper> v;
  const auto agrega = [&](const QString& columna, vb::Variant valor, ClaseValorVenta clase) {
    for (const ValorVentaSuper& x : v)
      if (x.columna == columna) return;
    v.push_back({columna, std::move(valor), clase});
  };
  agrega(QStringLiteral("MKTEORICO"), vb::Variant(f.mkTeorico), ClaseValorVenta::Numero);
  if (borrador) return v;
  agrega(QStringLiteral("UTILIDAD"), vb::Variant(f.mkReal.value_or(vb::Currency())), ClaseValorVenta::Numero);
  for (std::size_t i = 0; i < 4; ++i)
    agrega(QStringLiteral("PRECIO%1").arg(clases[i]), vb::Variant(f.precios[i]), ClaseValorVenta::Numero);
  agrega(QStringLiteral("FHOFERTADESDE"), ventasFecha(f.ofertaDesde), ClaseValorVenta::Fecha);
  agrega(QStringLiteral("FHOFERTAHASTA"), ventasFecha(f.ofertaHasta), ClaseValorVenta::Fecha);
  if (!expandido) {
    agrega(QStringLiteral("CANTIDADOF2"), ventasNumero(f.cantidadOf2), ClaseValorVenta::Numero);
    agrega(QStringLiteral("PRECIO9"), ventasNumero(f.precio9), ClaseValorVenta::Numero);
    agrega(QStringLiteral("CANTIDADOF3"), ventasNumero(f.cantidadOf3), ClaseValorVenta::Numero);
    agrega(QStringLiteral("PRECIO10"), ventasNumero(f.precio10), ClaseValorVenta::Numero);
  }
  return v;
}

// One stored sales row of the article.
struct FilaGuardadaVenta {
  int id = 0;
  QString grupo;  // trimmed, upper case
  QHash<QString, vb::Variant> valores;
};

}  // namespace

CampoVentaSuper UpdateaCampo(const QString& titulo, const QString& texto, const ClasesVentaSuper& clases) {
  QString campo = vb::Trim(titulo);
  // The quantity offers titled as discounts are their columns.
  const std::pair<const char16_t*, const char16_t*> descuentos[] = {
      {u"Cant. 1", u"CantidadOf2"}, {u"% Desc. 1", u"Precio9"}, {u"Cant. 2", u"CantidadOf3"}, {u"% Desc. 2", u"Precio10"}};
  for (const auto& [t, c] : descuentos)
    if (vb::EqualsNoCase(campo, QStringView(t))) campo = QString::fromUtf16(c);
  for (int n = 1; n <= 8; ++n)
    if (!clases.nombres[static_cast<std::size_t>(n - 1)].isEmpty() &&
        vb::EqualsNoCase(campo, clases.nombres[static_cast<std::size_t>(n - 1)]))
      return {QStringLiteral("PRECIO%1").arg(n), ventasNumero(texto), {}};
  if (vb::EqualsNoCase(campo, u"Oferta_Desde")) return {QStringLiteral("FHOFERTADESDE"), ventasFecha(texto), {}};
  if (vb::EqualsNoCase(campo, u"Oferta_Hasta")) return {QStringLiteral("FHOFERTAHASTA"), ventasFecha(texto), {}};
  if (vb::EqualsNoCase(campo, u"MK REAL")) return {QStringLiteral("UTILIDAD"), ventasNumero(texto), {}};
  for (const char16_t* mismo : {u"COSTO", u"MKTEORICO", u"CantidadOf2", u"CantidadOf3", u"Precio9", u"Precio10"})
    if (vb::EqualsNoCase(campo, QStringView(mismo))) return {campo.toUpper(), ventasNumero(texto), {}};
  return {{}, vb::Variant::Null(), QStringLiteral("No se puede Actualizar el campo ") + campo};
}

QStringList SentenciasGrillaVentas(DB_Dll& db, const GrillaVentasAGrabar& g) {
  QStringList sentencias;
  const auto clases = g.clases.Numeros();
  if (!clases) return sentencias;
  const QString articulo = util().FormatoCodigo(vb::Trim(g.idArticulo), 25);

  // The article's sales rows as stored: a row is written only where a cell
  // differs from it, so a grid saved unchanged writes nothing.
  QStringList columnas{QStringLiteral("MKTEORICO"), QStringLiteral("UTILIDAD"), QStringLiteral("FHOFERTADESDE"),
                       QStringLiteral("FHOFERTAHASTA"), QStringLiteral("CANTIDADOF2"), QStringLiteral("PRECIO9"),
                       QStringLiteral("CANTIDADOF3"), QStringLiteral("PRECIO10"), QStringLiteral("COSTO")};
  for (int n = 1; n <= 8; ++n) columnas << QStringLiteral("PRECIO%1").arg(n);
  std::vector<FilaGuardadaVenta> guardadas;
  {
    ado::Recordset rs = valorsql::consulta(db.gCnn(),
                                           QStringLiteral("SELECT ID, GRUPO, ") + columnas.join(QStringLiteral(", ")) +
                                               QStringLiteral(" FROM V_TARIFARIO WHERE IDARTICULO = ? AND "
                                                              "TIPOLISTA = 'V' ORDER BY ID"),
                                           {vb::Variant(articulo)});
    for (; hayFila(rs); rs.MoveNext()) {
      FilaGuardadaVenta f;
      f.id = static_cast<int>(rs(QStringLiteral("ID")).Value().toLong());
      f.grupo = vb::Trim(sinNulo(rs(QStringLiteral("GRUPO")).Value())).toUpper();
      for (const QString& c : columnas) f.valores.insert(c, rs(c).Value());
      guardadas.push_back(std::move(f));
    }
  }

  QSet<int> escritas;
  for (const FilaVentaSuper& fila : g.filas) {
    if (fila.nombre.isEmpty() || fila.id == 0) continue;
    std::vector<ValorVentaSuper> valores = ventasValores(fila, *clases, g.expandido, g.borrador);
    if (g.costoNuevo) valores.push_back({QStringLiteral("COSTO"), vb::Variant(*g.costoNuevo), ClaseValorVenta::Numero});
    const QString grupo = vb::Trim(fila.nombre).toUpper();
    for (const FilaGuardadaVenta& guardada : guardadas) {
      // A list row is its own row; a group row reaches every list of its group
      // (in drafts mode every row goes by its key).
      const bool suya = fila.esGrupo && !g.borrador ? guardada.grupo == grupo : guardada.id == fila.id;
      if (!suya || escritas.contains(guardada.id)) continue;
      QStringList asignaciones;
      for (const ValorVentaSuper& v : valores) {
        if (ventasIgual(guardada.valores.value(v.columna), v)) continue;
        const QString literal = v.valor.isNull() ? QStringLiteral("NULL")
                                : v.clase == ClaseValorVenta::Fecha ? valorsql::fecha(db, v.valor.toDate())
                                                                    : valorsql::importe(db, v.valor);
        asignaciones << v.columna + QStringLiteral(" = ") + literal;
      }
      if (asignaciones.isEmpty()) continue;
      asignaciones.prepend(QStringLiteral("DESDETRIGGER = 0"));
      sentencias << EscrituraTarifario::ActualizarFilaPorId(asignaciones.join(QStringLiteral(", ")), guardada.id);
      escritas.insert(guardada.id);
    }
  }
  return sentencias;
}

ResultadoGrillaVentas GrabaGrillaVentas(DB_Dll& db, const GrillaVentasAGrabar& g) {
  ResultadoGrillaVentas r;
  trabajo::UnidadDeTrabajo unidad(db);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo& t) {
    const QStringList sentencias = SentenciasGrillaVentas(db, g);
    t.Ejecutar(sentencias);
    r.filas = static_cast<int>(sentencias.size());
    // The rows as committed reach the other databases once the unit sends.
    if (!sentencias.isEmpty())
      ActualizaGEmpresas(QStringLiteral("V_TARIFARIO"), 1, {}, {}, {}, {}, {}, {},
                         QStringLiteral("IDARTICULO = ") +
                             valorsql::texto(db, util().FormatoCodigo(vb::Trim(g.idArticulo), 25)) +
                             QStringLiteral(" AND TIPOLISTA = 'V'"));
  });
  r.hecho = hecho.hecho;
  r.error = hecho.error;
  if (!r.hecho) r.filas = 0;
  return r;
}

}  // namespace articulos_super
