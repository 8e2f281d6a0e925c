#include "DatosTarifarioAlta.h"
#include "EscrituraArticulos.h"
#include "EscrituraTarifario.h"

#include "data/DB_Dll.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/FuncionDeFila.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "replication/UnidadDeTrabajo.h"

#include <QHash>
#include <optional>

namespace {

// Source rows read per statement, and new rows written per statement: both
// bound what an add holds in memory, whatever the size of the list. The
// reads are prepared once, so a block of a thousand rows costs a server
// little more than a larger one, while the rows read (every value held
// apart) stay a few megabytes; the writes gain little past a hundred rows.
constexpr int kBloqueAlta = 1000;
constexpr int kFilasPorInsert = 200;

// The columns read from the source, by position.
enum Col {
  cArticulo,
  cDescripcion,
  cRubro,
  cCosto,
  cPrecio1,
  cMoneda = cPrecio1 + 8,
  cUnidad,
  cPolitica,
  cId,
  cEnLista,
  cEnOtras,
  cEnMaestro,
  cExento,  // the article's VAT data, and whether the source's prices include VAT
  cTasa,
  cConIva,
  cUtilidad,
  cProveedor,  // another list's rows only
};

ado::Command preparado(ado::Connection& cn, const QString& sql) {
  ado::Command c;
  c.setActiveConnection(cn);
  c.setPrepared(true);
  c.setCommandText(sql);
  return c;
}

// The statement that reads one block of the source in article order: the
// first block, or the block after a given article (and row, for another
// list's rows, whose article codes repeat). Bound values, in order: the
// list's type and code, (after a block) the last article read, the list's
// code again when the list feeds the master, then the last article (and
// row) read.
//
// The look into the list is bounded below by the last article read: what the
// add has written so far lies below it and cannot match the block. Unbounded,
// PostgreSQL hashes every row the list has for every block, so that blocks
// slowed as the list grew; bounded, the list's article index gives only the
// rows above the block's start.
QString lecturaDeOrigen(bool deLista, const QString& condicion, bool vinculada, bool despues) {
  QString sql = QStringLiteral("SELECT TOP %1 s.IDARTICULO, ").arg(kBloqueAlta);
  sql += deLista ? QStringLiteral("s.DESCRIPCIONARTICULO, s.RUBRO, ") : QStringLiteral("s.DESCRIPCION, s.IDRUBRO, ");
  sql += QStringLiteral("s.COSTO, s.PRECIO1, s.PRECIO2, s.PRECIO3, s.PRECIO4, s.PRECIO5, s.PRECIO6, s.PRECIO7, "
                        "s.PRECIO8, ");
  sql += deLista ? QStringLiteral("s.IDMONEDA, ") : QStringLiteral("s.MONEDA, ");
  sql += QStringLiteral("s.IDUNIDAD, s.POLITICAPRECIOS, s.ID, "
                        "CASE WHEN EXISTS (SELECT 1 FROM V_TARIFARIO t WHERE t.IDARTICULO = s.IDARTICULO AND "
                        "t.TIPOLISTA = ? AND t.IDLISTA = ?") +
         (!despues ? QString() : deLista ? QStringLiteral(" AND t.IDARTICULO >= ?") : QStringLiteral(" AND t.IDARTICULO > ?")) +
         QStringLiteral(") THEN 1 ELSE 0 END AS KT_ENLISTA, ");
  sql += vinculada ? QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM V_TARIFARIO o WHERE o.IDARTICULO = s.IDARTICULO "
                                    "AND o.ACTUALIZABASE = 1 AND o.IDLISTA <> ?) THEN 1 ELSE 0 END AS KT_ENOTRAS, ")
                   : QStringLiteral("0 AS KT_ENOTRAS, ");
  // Another list's article is looked up in the master once, by its key,
  // for whether it is there and for its VAT data.
  sql += deLista ? QStringLiteral("CASE WHEN m.IDARTICULO IS NULL THEN 0 ELSE 1 END AS KT_ENMAESTRO, "
                                  "m.EXENTO AS KT_EXENTO, m.TASAIVA AS KT_TASA, s.CONIVA, s.UTILIDAD, "
                                  "s.IDARTICULOPROVEEDOR ")
                 : QStringLiteral("1 AS KT_ENMAESTRO, s.EXENTO, s.TASAIVA, 0 AS KT_CONIVA, s.UTILIDAD ");
  sql += QStringLiteral("FROM (SELECT * FROM ") + QLatin1String(deLista ? "V_TARIFARIO " : "V_MA_ARTICULOS ") +
         condicion + QStringLiteral(") s");
  if (deLista) sql += QStringLiteral(" LEFT JOIN V_MA_ARTICULOS m ON m.IDARTICULO = s.IDARTICULO");
  if (despues)
    sql += deLista ? QStringLiteral(" WHERE (s.IDARTICULO > ? OR (s.IDARTICULO = ? AND s.ID > ?))")
                   : QStringLiteral(" WHERE s.IDARTICULO > ?");
  sql += deLista ? QStringLiteral(" ORDER BY s.IDARTICULO, s.ID") : QStringLiteral(" ORDER BY s.IDARTICULO");
  return sql;
}

// Two article codes the list takes for one article (texts compare without
// regard to case or trailing blanks).
bool mismoArticulo(const QString& a, const QString& b) { return vb::EqualsNoCase(vb::RTrim(a), vb::RTrim(b)); }

// A flag column; null reads as clear.
bool bandera(const vb::Variant& v) { return !v.isNull() && v.toBool(); }

QString texto(const ado::Recordset& rs, int c) {
  const vb::Variant v = rs(c).Value();
  return v.isNull() ? QString() : v.toString();
}

// The master's articles added by one INSERT ... SELECT on SQLite: each row
// is built inside the database by the same routines as below (codes, amounts,
// VAT), called as functions of the row, and the notice is asked at every
// article added; no row leaves the database. Empty when the connection cannot
// take the functions: the add goes row by row.
std::optional<DatosTarifarioAlta::Resultado> agregarEnLaBase(ado::Connection& cn, const DatosTarifarioAlta::Alta& a,
                                                             const filanueva::Iva& iva,
                                                             const std::function<bool(const QString&)>& detener) {
  corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  const filanueva::Cabecera& cabecera = a.cabecera;
  const QString fuente = QStringLiteral(" FROM (SELECT * FROM V_MA_ARTICULOS ") + a.condicion + QStringLiteral(") s");
  const ado::FuncionDeFila::Tipo tTexto{ado::adVarWChar}, entero{ado::adInteger};
  const auto deTexto = [](const vb::Variant& v) { return v.isNull() ? QString() : v.toString(); };
  DatosTarifarioAlta::Resultado r;
  bool cancelado = false;
  // Asked for the rows to add alone: in the WHERE clause SQLite may call it
  // before the condition, for articles the condition leaves out.
  ado::FuncionDeFila base(cn, QStringLiteral("kt_alta_base"), {tTexto, entero}, [&](const QList<vb::Variant>& v) {
    if (detener(deTexto(v[0]))) {
      cancelado = true;
      vb::Raise(vb::errUserInterrupt, QStringLiteral("Proceso cancelado"));
    }
    ++r.agregados;
    if (cabecera.vinculada && v[1].toLong() != 0) ++r.enOtras;
    const QString articulo = filanueva::codigoArticulo(vb::Trim(deTexto(v[0])));
    return vb::Variant(vb::Trim(articulo).isEmpty() ? 0 : (cabecera.vinculada ? 1 : 0));
  });
  if (!base.registrada()) return std::nullopt;
  // The amounts reach the routines as the row-by-row read types them.
  ado::Recordset tipos = cn.Execute(QStringLiteral("SELECT s.COSTO, s.PRECIO1, s.EXENTO, s.TASAIVA, s.UTILIDAD") + fuente +
                                    QStringLiteral(" WHERE 1 = 0"));
  const auto tipo = [&](int i) {
    const ado::Field f = tipos.Fields().Item(long(i));
    return ado::FuncionDeFila::Tipo{f.Type(), f.NumericScale()};
  };
  const ado::FuncionDeFila::Tipo costo = tipo(0), precio = tipo(1), exento = tipo(2), tasa = tipo(3),
                                 margen = tipo(4);
  tipos.Close();

  ado::FuncionDeFila codigo(cn, QStringLiteral("kt_alta_codigo"), {tTexto, entero}, [&](const QList<vb::Variant>& v) {
    return vb::Variant(util.FormatoCodigo(vb::Trim(deTexto(v[0])), int(v[1].toLong())));
  });
  ado::FuncionDeFila importe(cn, QStringLiteral("kt_alta_importe"), {costo},
                             [&](const QList<vb::Variant>& v) { return vb::Variant(util.ValorMoneda(v[0])); });
  ado::FuncionDeFila precios(cn, QStringLiteral("kt_alta_precio"), {entero, precio, exento, tasa},
                             [&](const QList<vb::Variant>& v) {
                               filanueva::Articulo art;
                               const int n = int(v[0].toLong());
                               art.precios[n] = util.ValorMoneda(v[1]);
                               filanueva::pasarPrecios(art, iva, bandera(v[2]), util.ValorMoneda(v[3]));
                               return vb::Variant(art.precios[n]);
                             });
  // The margin of the sales class's price, once on the list's side of VAT,
  // over the cost; without a sales class the master's.
  ado::FuncionDeFila utilidad(cn, QStringLiteral("kt_alta_utilidad"), {costo, precio, exento, tasa, margen},
                              [&](const QList<vb::Variant>& v) {
                                filanueva::Articulo art;
                                art.costo = util.ValorMoneda(v[0]);
                                if (a.claseVenta >= 1 && a.claseVenta <= 8)
                                  art.precios[a.claseVenta - 1] = util.ValorMoneda(v[1]);
                                art.utilidad = util.ValorMoneda(v[4]);
                                filanueva::preciosDeLista(art, iva, bandera(v[2]), util.ValorMoneda(v[3]),
                                                          a.claseVenta);
                                return vb::Variant(art.utilidad);
                              });
  ado::FuncionDeFila moneda(cn, QStringLiteral("kt_alta_moneda"), {tTexto}, [&](const QList<vb::Variant>& v) {
    return vb::Variant(filanueva::codigoMoneda(v[0].isNull() ? QStringLiteral("1") : vb::Trim(v[0].toString())));
  });
  for (const ado::FuncionDeFila* f : {&codigo, &importe, &precios, &utilidad, &moneda})
    if (!f->registrada()) return std::nullopt;

  // Each column's value: from the source row, or the header's, bound as the
  // row builder gives it.
  filanueva::Articulo ninguno;
  QList<vb::Variant> deCabecera;
  filanueva::valoresLista(ninguno, cabecera, deCabecera);
  const QStringList& columnas = filanueva::columnasLista();
  QHash<QString, QString> deFila{
      {QStringLiteral("IDARTICULO"), QStringLiteral("kt_alta_codigo(s.IDARTICULO, 25)")},
      {QStringLiteral("DESCRIPCIONARTICULO"), QStringLiteral("COALESCE(s.DESCRIPCION, '')")},
      {QStringLiteral("RUBRO"), QStringLiteral("kt_alta_codigo(s.IDRUBRO, 4)")},
      {QStringLiteral("COSTO"), QStringLiteral("kt_alta_importe(s.COSTO)")},
      {QStringLiteral("IDUNIDAD"), QStringLiteral("kt_alta_codigo(COALESCE(s.IDUNIDAD, '1'), 4)")},
      {QStringLiteral("IDMONEDA"), QStringLiteral("kt_alta_moneda(s.MONEDA)")},
      {QStringLiteral("ACTUALIZABASE"),
       cabecera.vinculada ? QStringLiteral("kt_alta_base(s.IDARTICULO, CASE WHEN EXISTS (SELECT 1 FROM V_TARIFARIO o "
                                           "WHERE o.IDARTICULO = s.IDARTICULO AND o.ACTUALIZABASE = 1 AND o.IDLISTA "
                                           "<> ?) THEN 1 ELSE 0 END)")
                          : QStringLiteral("kt_alta_base(s.IDARTICULO, 0)")},
      {QStringLiteral("POLITICAPRECIOS"), QStringLiteral("kt_alta_codigo(s.POLITICAPRECIOS, 4)")},
  };
  deFila.insert(QStringLiteral("UTILIDAD"),
                QStringLiteral("kt_alta_utilidad(s.COSTO, s.PRECIO%1, s.EXENTO, s.TASAIVA, s.UTILIDAD)")
                    .arg(a.claseVenta >= 1 && a.claseVenta <= 8 ? a.claseVenta : 1));
  for (int n = 1; n <= 8; ++n)
    deFila.insert(QStringLiteral("PRECIO%1").arg(n),
                  QStringLiteral("kt_alta_precio(%1, s.PRECIO%2, s.EXENTO, s.TASAIVA)").arg(n - 1).arg(n));
  QString consulta = QStringLiteral("SELECT ");
  QList<vb::Variant> valores;
  for (qsizetype i = 0; i < columnas.size(); ++i) {
    if (i) consulta += QStringLiteral(", ");
    const QString e = deFila.value(columnas[i]);
    if (!e.isEmpty()) {
      consulta += e;
      if (columnas[i] == QLatin1String("ACTUALIZABASE") && cabecera.vinculada) valores << vb::Variant(cabecera.lista);
    } else {
      consulta += u'?';
      valores << deCabecera[i];
    }
  }
  const QString faltan = fuente + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM V_TARIFARIO t WHERE t.IDARTICULO "
                                                "= s.IDARTICULO AND t.TIPOLISTA = ? AND t.IDLISTA = ?)");
  const QList<vb::Variant> deLaLista{vb::Variant(cabecera.tipo), vb::Variant(cabecera.lista)};
  consulta += faltan + QStringLiteral(" ORDER BY s.IDARTICULO");
  valores << deLaLista;

  // Nothing to add: nothing is written, and the user is told whether the
  // source had articles at all.
  ado::Command alguno;
  alguno.setActiveConnection(cn);
  alguno.setCommandText(QStringLiteral("SELECT TOP 1 s.IDARTICULO") + faltan);
  if (alguno.Execute(nullptr, deLaLista).Eof()) {
    r.huboFilas = !cn.Execute(QStringLiteral("SELECT TOP 1 1") + fuente).Eof();
    return r;
  }
  r.huboFilas = true;

  ado::Command alta;
  alta.setActiveConnection(cn);
  alta.setCommandText(EscrituraTarifario::AgregarFilasDe(columnas, consulta));
  try {
    alta.Execute(nullptr, valores, ado::adExecuteNoRecords);
  } catch (const vb::VbError&) {
    if (!cancelado) throw;
    r.cancelado = true;
    r.agregados = r.enOtras = 0;
    return r;
  }
  return r;
}

}  // namespace

DatosTarifarioAlta::Resultado DatosTarifarioAlta::Agregar(DB_Dll& db, const Alta& a,
                                                          const std::function<void()>& alEmpezar,
                                                          const std::function<bool(const QString& articulo)>& detener) {
  corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  const bool deLista = a.origen.compare(QLatin1String("V_TARIFARIO"), Qt::CaseInsensitive) == 0;
  const bool vinculada = a.cabecera.vinculada;
  const filanueva::Cabecera& cabecera = a.cabecera;
  filanueva::Iva iva = a.iva;
  const bool maestroConIva = a.maestroConIva;
  if (!deLista) iva.origenConIva = maestroConIva;
  const QString& proveedor = cabecera.proveedor;
  Resultado r;
  // One unit of work: a cancel refuses it, a failure ends it in error; both
  // leave the list as it was.
  trabajo::UnidadDeTrabajo unidad(db);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo& u) {
    ado::Connection& cn = u.db().gCnn();
    if (alEmpezar) alEmpezar();
    if (!deLista) {
      if (std::optional<Resultado> enLaBase = agregarEnLaBase(cn, a, iva, detener)) {
        r = *enLaBase;
        if (r.cancelado) u.Rechazar(QStringLiteral("Proceso cancelado"));
        return;
      }
    }

    ado::Command primero = preparado(cn, lecturaDeOrigen(deLista, a.condicion, vinculada, false));
    ado::Command siguiente = preparado(cn, lecturaDeOrigen(deLista, a.condicion, vinculada, true));
    const QStringList& columnas = filanueva::columnasLista();
    ado::Command lote = preparado(cn, EscrituraTarifario::AgregarFilas(columnas, kFilasPorInsert));
    // The server writes a batch while the next one is built.
    lote.setPipelined(true);
    ado::Command maestro =
        preparado(cn, EscrituraArticulos::AgregarArticulos(filanueva::columnasMaestro(), 1));

    QList<vb::Variant> pendientes;
    pendientes.reserve(qsizetype(columnas.size()) * kFilasPorInsert);
    int filasPendientes = 0;
    const auto escribirPendientes = [&] {
      if (filasPendientes == kFilasPorInsert) {
        lote.Execute(nullptr, pendientes, ado::adExecuteNoRecords);
      } else if (filasPendientes > 0) {
        // The last rows, short of a whole statement, in one of their own.
        ado::Command resto = preparado(cn, EscrituraTarifario::AgregarFilas(columnas, filasPendientes));
        resto.setPrepared(false);
        resto.Execute(nullptr, pendientes, ado::adExecuteNoRecords);
      }
      pendientes.clear();
      filasPendientes = 0;
    };

    QList<vb::Variant> valores{vb::Variant(cabecera.tipo), vb::Variant(cabecera.lista)};
    if (vinculada) valores << vb::Variant(cabecera.lista);
    QString ultimoAgregado;
    bool huboAgregado = false;
    QList<vb::Variant> filaMaestro;
    for (bool inicio = true;; inicio = false) {
      ado::Recordset rs = (inicio ? primero : siguiente).Execute(nullptr, valores);
      long leidas = 0;
      QString ultimoLeido;
      vb::Variant ultimoId;
      for (; rs.State() != ado::adStateClosed && !rs.Eof(); rs.MoveNext()) {
        ++leidas;
        r.huboFilas = true;
        const QString codigo = texto(rs, cArticulo);
        if (detener(codigo)) {
          r.cancelado = true;
          break;
        }
        ultimoLeido = codigo;
        ultimoId = rs(cId).Value();
        if (rs(cEnLista).Value().toLong() != 0) continue;
        // The same article again (another list's purchase and sales rows):
        // the first one is in the list now.
        if (huboAgregado && mismoArticulo(codigo, ultimoAgregado)) continue;

        filanueva::Articulo art;
        art.codigo = vb::Trim(codigo);
        if (deLista) art.codigoProveedor = vb::Trim(texto(rs, cProveedor));
        art.descripcion = texto(rs, cDescripcion);
        art.rubro = vb::Trim(texto(rs, cRubro));
        art.costo = util.ValorMoneda(rs(cCosto).Value());
        for (int n = 0; n < 8; ++n) art.precios[n] = util.ValorMoneda(rs(cPrecio1 + n).Value());
        const vb::Variant moneda = rs(cMoneda).Value();
        art.moneda = moneda.isNull() ? QStringLiteral("1") : vb::Trim(moneda.toString());
        const vb::Variant unidad = rs(cUnidad).Value();
        art.unidad = unidad.isNull() ? QStringLiteral("1") : vb::Trim(unidad.toString());
        art.politica = vb::Trim(texto(rs, cPolitica));
        const bool exento = bandera(rs(cExento).Value());
        const vb::Currency tasa = util.ValorMoneda(rs(cTasa).Value());
        if (deLista) iva.origenConIva = bandera(rs(cConIva).Value());

        // An article of another list that the master lacks is created there,
        // as a typed code creates it.
        if (!vb::Trim(art.codigo).isEmpty() && rs(cEnMaestro).Value().toLong() == 0) {
          filanueva::Articulo delMaestro = art;
          filanueva::Iva alMaestro = iva;
          alMaestro.destinoConIva = maestroConIva;
          filanueva::pasarPrecios(delMaestro, alMaestro, exento, tasa);
          filaMaestro.clear();
          filanueva::valoresMaestro(delMaestro, proveedor, filaMaestro);
          maestro.Execute(nullptr, filaMaestro, ado::adExecuteNoRecords);
        }
        art.utilidad = util.ValorMoneda(rs(cUtilidad).Value());
        filanueva::preciosDeLista(art, iva, exento, tasa, a.claseVenta);
        filanueva::valoresLista(art, cabecera, pendientes);
        if (++filasPendientes == kFilasPorInsert) escribirPendientes();
        ++r.agregados;
        if (vinculada && rs(cEnOtras).Value().toLong() != 0) ++r.enOtras;
        ultimoAgregado = codigo;
        huboAgregado = true;
      }
      if (r.cancelado || leidas < kBloqueAlta) break;
      valores = {vb::Variant(cabecera.tipo), vb::Variant(cabecera.lista), vb::Variant(ultimoLeido)};
      if (vinculada) valores << vb::Variant(cabecera.lista);
      valores << vb::Variant(ultimoLeido);
      if (deLista) valores << vb::Variant(ultimoLeido) << ultimoId;
    }
    if (r.cancelado) {
      u.Rechazar(QStringLiteral("Proceso cancelado"));
      return;
    }
    escribirPendientes();
  });
  if (hecho.error) r.error = hecho.error;
  return r;
}
