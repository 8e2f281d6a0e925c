#include "articles_super/ListasPreciosSuper.h"

#include "articles/ListasDelArticulo.h"
#include "common/Formato.h"
#include "data/Accesos.h"
#include "lookup/ListaProveedor.h"
#include "pricelists/EscrituraTarifario.h"
#include "replication/Replicacion.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QSet>

namespace articulos_super {

namespace {

using accesos::util;
using valorsql::hayFila;
using valorsql::sinNulo;

const QString kSeparadorListas = QStringLiteral(" \u2013 ");

QString listasArticulo(const QString& idArticulo) { return util().FormatoCodigo(vb::Trim(idArticulo), 25); }

// A list code as a key: trimmed, case ignored.
QString listasClave(const QString& lista) { return vb::Trim(lista).toUpper(); }

// The prices, currency and code of an item from a row of the list reads.
void listasPreciosDeFila(ItemListaSuper& item, const ado::Recordset& rs, float decimales) {
  for (int n = 1; n <= 8; ++n)
    item.precios[static_cast<std::size_t>(n - 1)] =
        common::FmtMoneda(vb::Variant(sinNulo(rs(QStringLiteral("PRECIO%1").arg(n)).Value())),
                          vb::Variant(decimales), false, 0);
  const vb::Variant moneda = rs(QStringLiteral("IDMONEDA")).Value();
  item.idMoneda = moneda.isNull() ? std::nullopt : std::optional<int>(static_cast<int>(moneda.toLong()));
  item.moneda = vb::Trim(sinNulo(rs(QStringLiteral("KT_MONEDA")).Value()));
}

// The currency joined to a list row by its code (the rows keep its number).
const QString kListasMoneda = QStringLiteral(
    " LEFT JOIN TA_MONEDAS M ON LTRIM(RTRIM(M.CODIGO)) = CAST(T.IDMONEDA AS varchar(4))");
const QString kListasPrecios = QStringLiteral(
    "T.PRECIO1, T.PRECIO2, T.PRECIO3, T.PRECIO4, T.PRECIO5, T.PRECIO6, T.PRECIO7, T.PRECIO8, T.IDMONEDA, "
    "M.DESCRIPCION AS KT_MONEDA");

}  // namespace

QString LetraLista(TipoListaSuper tipo) {
  return tipo == TipoListaSuper::Compras ? QStringLiteral("C") : QStringLiteral("V");
}

QString ItemListaSuper::TextoNombre(TipoListaSuper tipo) const {
  return tipo == TipoListaSuper::Compras ? nombre + kSeparadorListas + codigoProveedor : nombre;
}

std::vector<ItemListaSuper> DatosListasSuper::ListasCompra(const QString& idArticulo, float decimales) {
  std::vector<ItemListaSuper> r;
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT T.IDLISTA, C.NOMBRE AS KT_NOMBRE, T.IDARTICULOPROVEEDOR, ") + kListasPrecios +
          QStringLiteral(" FROM V_TARIFARIO T INNER JOIN V_TARIFARIOCAB C ON C.IDLISTA = T.IDLISTA AND "
                         "C.TIPOLISTA = T.TIPOLISTA") +
          kListasMoneda + QStringLiteral(" WHERE T.TIPOLISTA = 'C' AND T.IDARTICULO = ? ORDER BY T.IDLISTA, T.ID"),
      {vb::Variant(listasArticulo(idArticulo))});
  for (; hayFila(rs); rs.MoveNext()) {
    const QString lista = sinNulo(rs(QStringLiteral("IDLISTA")).Value());
    // A list holding the article twice shows once, as its first row.
    if (ExisteEnList(r, lista)) continue;
    ItemListaSuper item;
    item.lista = lista;
    item.nombre = vb::Trim(sinNulo(rs(QStringLiteral("KT_NOMBRE")).Value()));
    item.codigoProveedor = vb::Trim(sinNulo(rs(QStringLiteral("IDARTICULOPROVEEDOR")).Value()));
    listasPreciosDeFila(item, rs, decimales);
    r.push_back(std::move(item));
  }
  return r;
}

std::vector<ItemListaSuper> DatosListasSuper::ListasVenta(const QString& idArticulo, float decimales) {
  std::vector<ItemListaSuper> r;
  const vb::Variant articulo(listasArticulo(idArticulo));
  // Every sales header with the article's row on it, then the article's rows
  // on sales lists that have no header.
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT 0 AS KT_ORDEN, C.IDLISTA AS KT_LISTA, C.NOMBRE AS KT_NOMBRE, T.ID AS KT_ID, ") +
          kListasPrecios +
          QStringLiteral(" FROM V_TARIFARIOCAB C LEFT JOIN V_TARIFARIO T ON T.IDLISTA = C.IDLISTA AND "
                         "T.TIPOLISTA = C.TIPOLISTA AND T.IDARTICULO = ?") +
          kListasMoneda + QStringLiteral(" WHERE C.TIPOLISTA = 'V' UNION ALL SELECT 1, T.IDLISTA, T.NOMBRE, T.ID, ") +
          kListasPrecios + QStringLiteral(" FROM V_TARIFARIO T") + kListasMoneda +
          QStringLiteral(" WHERE T.TIPOLISTA = 'V' AND T.IDARTICULO = ? AND NOT EXISTS (SELECT 1 FROM "
                         "V_TARIFARIOCAB C WHERE C.IDLISTA = T.IDLISTA AND C.TIPOLISTA = 'V') "
                         "ORDER BY 1, 2, 4"),
      {articulo, articulo});
  for (; hayFila(rs); rs.MoveNext()) {
    const QString lista = sinNulo(rs(QStringLiteral("KT_LISTA")).Value());
    const bool tieneFila = !rs(QStringLiteral("KT_ID")).Value().isNull();
    if (ExisteEnList(r, lista)) continue;
    ItemListaSuper item;
    item.lista = lista;
    item.nombre = vb::Trim(sinNulo(rs(QStringLiteral("KT_NOMBRE")).Value()));
    const bool conCabecera = rs(QStringLiteral("KT_ORDEN")).Value().toLong() == 0;
    if (tieneFila) {
      listasPreciosDeFila(item, rs, decimales);
      // A row on a list without a header shows unmarked.
      item.marcado = conCabecera;
    }
    r.push_back(std::move(item));
  }
  return r;
}

std::vector<MonedaListaSuper> DatosListasSuper::Monedas() {
  std::vector<MonedaListaSuper> r;
  for (const articulos::Moneda& m : articulos::LeerMonedas()) r.push_back({m.numero, m.descripcion});
  std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.codigo < b.codigo; });
  return r;
}

bool DatosListasSuper::EsProveedorCompartido(const QString& cuentaProveedor) {
  const ado::Recordset rs =
      valorsql::consulta(db_.gCnn(),
                         QStringLiteral("SELECT PROVEEDORCOMPARTIDO FROM MA_CUENTASADIC WHERE LTRIM(RTRIM(CODIGO)) = ?"),
                         {vb::Variant(vb::Trim(cuentaProveedor))});
  if (!hayFila(rs)) return false;
  const vb::Variant v = rs(QStringLiteral("PROVEEDORCOMPARTIDO")).Value();
  return !sinNulo(v).isEmpty() && v.toBool();
}

void MarcarListas(std::vector<ItemListaSuper>& items, bool marcar, const std::array<QString, 7>& precios,
                  const QString& moneda, std::optional<int> idMoneda) {
  for (ItemListaSuper& item : items) {
    item.marcado = marcar;
    if (!marcar) continue;
    for (std::size_t k = 0; k < precios.size(); ++k) item.precios[k] = precios[k];
    item.moneda = moneda;
    item.idMoneda = idMoneda;
  }
}

std::optional<std::size_t> ExisteEnList(const std::vector<ItemListaSuper>& items, const QString& lista) {
  const QString clave = listasClave(lista);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (listasClave(items[i].lista) == clave) return i;
  return std::nullopt;
}

CambiosListasSuper GrabaListasDePrecios(DB_Dll& db, TipoListaSuper tipo, const std::vector<ItemListaSuper>& items,
                                        const QString& idArticulo) {
  CambiosListasSuper r;
  const QString articulo = listasArticulo(idArticulo);
  const QString letra = LetraLista(tipo);
  ado::Connection& cn = db.gCnn();
  ado::TransactionScope tx(cn);

  // The lists that hold the article now, by key, with their codes as stored.
  QHash<QString, QString> tiene;
  {
    ado::Recordset rs = valorsql::consulta(
        cn, QStringLiteral("SELECT IDLISTA FROM V_TARIFARIO WHERE IDARTICULO = ? AND TIPOLISTA = ?"),
        {vb::Variant(articulo), vb::Variant(letra)});
    for (; hayFila(rs); rs.MoveNext()) {
      const QString lista = sinNulo(rs(QStringLiteral("IDLISTA")).Value());
      tiene.insert(listasClave(lista), lista);
    }
  }
  std::vector<const ItemListaSuper*> agregar;
  QStringList borrar;
  QSet<QString> vistas;
  for (const ItemListaSuper& item : items) {
    const QString clave = listasClave(item.lista);
    if (clave.isEmpty() || vistas.contains(clave)) continue;
    vistas.insert(clave);
    if (item.marcado && !tiene.contains(clave)) agregar.push_back(&item);
    if (!item.marcado && tiene.contains(clave)) borrar << tiene.value(clave);
  }

  if (!borrar.isEmpty()) {
    QList<vb::Variant> valores{vb::Variant(articulo), vb::Variant(letra)};
    for (const QString& l : borrar) valores << vb::Variant(l);
    r.borradas = static_cast<int>(
        valorsql::ejecutar(cn, EscrituraTarifario::BorrarFilasDeArticulo(static_cast<int>(borrar.size())), valores));
    ActualizaGEmpresas(QStringLiteral("V_TARIFARIO"), 3, {}, {}, {}, {}, {}, {},
                       articulos::CondicionFilasDeListas(articulo, letra, borrar));
  }

  if (!agregar.empty()) {
    // A new row takes the VAT flag and currency of another row of its list:
    // one read for every list added.
    QStringList codigos;
    QList<vb::Variant> valores{vb::Variant(letra), vb::Variant(letra)};
    for (const ItemListaSuper* item : agregar) {
      codigos << util().FormatoCodigo(vb::Trim(item->lista), 4);
      valores << vb::Variant(codigos.last());
    }
    QHash<QString, std::pair<vb::Variant, vb::Variant>> deLaLista;
    {
      QStringList marcas;
      for (qsizetype i = 0; i < codigos.size(); ++i) marcas << QStringLiteral("?");
      ado::Recordset rs = valorsql::consulta(
          cn,
          QStringLiteral("SELECT IDLISTA, CONIVA, IDMONEDA FROM V_TARIFARIO WHERE TIPOLISTA = ? AND ID IN (SELECT "
                         "MIN(ID) FROM V_TARIFARIO WHERE TIPOLISTA = ? AND IDLISTA IN (") +
              marcas.join(u',') + QStringLiteral(") GROUP BY IDLISTA)"),
          valores);
      for (; hayFila(rs); rs.MoveNext())
        deLaLista.insert(listasClave(sinNulo(rs(QStringLiteral("IDLISTA")).Value())),
                         {rs(QStringLiteral("CONIVA")).Value(), rs(QStringLiteral("IDMONEDA")).Value()});
    }
    QHash<QString, int> porDescripcion;
    bool monedasLeidas = false;
    QStringList columnas{QStringLiteral("IDLISTA"), QStringLiteral("NOMBRE"), QStringLiteral("IDARTICULO"),
                         QStringLiteral("CONIVA"), QStringLiteral("IDMONEDA")};
    for (int n = 1; n <= 8; ++n) columnas << QStringLiteral("PRECIO%1").arg(n);
    columnas << QStringLiteral("TIPOLISTA") << QStringLiteral("DESDETRIGGER") << QStringLiteral("IDARTICULOPROVEEDOR");
    QList<vb::Variant> fila;
    for (std::size_t i = 0; i < agregar.size(); ++i) {
      const ItemListaSuper& item = *agregar[i];
      const QString lista = codigos[static_cast<qsizetype>(i)];
      // Flags go in as numbers: every engine takes 0 and 1 for a bit.
      vb::Variant conIva(static_cast<std::int32_t>(0));
      vb::Variant moneda = vb::Variant::Null();
      if (const auto otra = deLaLista.find(listasClave(lista)); otra != deLaLista.end()) {
        conIva = vb::Variant(static_cast<std::int32_t>(!otra->first.isNull() && otra->first.toBool()));
        moneda = otra->second;
      } else if (item.idMoneda) {
        moneda = vb::Variant(static_cast<std::int32_t>(*item.idMoneda));
      } else if (!vb::Trim(item.moneda).isEmpty()) {
        if (!monedasLeidas) {
          for (const articulos::Moneda& m : articulos::LeerMonedas()) porDescripcion.insert(m.descripcion.toUpper(), m.numero);
          monedasLeidas = true;
        }
        if (const int n = porDescripcion.value(vb::Trim(item.moneda).toUpper(), 0); n != 0)
          moneda = vb::Variant(static_cast<std::int32_t>(n));
      }
      fila << vb::Variant(lista) << vb::Variant(item.nombre) << vb::Variant(articulo) << conIva << moneda;
      for (const QString& p : item.precios) fila << vb::Variant(util().ValorMoneda(p));
      fila << vb::Variant(letra) << vb::Variant(static_cast<std::int32_t>(0))
           << (tipo == TipoListaSuper::Compras && !item.codigoProveedor.isEmpty()
                   ? vb::Variant(util().FormatoCodigo(item.codigoProveedor, 25))
                   : vb::Variant::Null());
    }
    valorsql::ejecutar(cn, EscrituraTarifario::AgregarFilas(columnas, static_cast<int>(agregar.size())), fila);
    r.agregadas = static_cast<int>(agregar.size());
    ActualizaGEmpresas(QStringLiteral("V_TARIFARIO"), 1, {}, {}, {}, {}, {}, {},
                       articulos::CondicionFilasDeListas(articulo, letra, codigos));
  }
  tx.commit();
  return r;
}

QString UpdatearListasP(DB_Dll& db, const QString& idArticulo, const QString& codProvArt) {
  return EscrituraTarifario(db).CodigoProveedorEnCompras(util().FormatoCodigo(idArticulo, 25),
                                                         util().FormatoCodigo(codProvArt, 25));
}

ResultadoNuevaListaSuper AgregarListaCompra(DB_Dll&, const NuevaListaCompraSuper& n) {
  ResultadoNuevaListaSuper r;
  QString cuenta = vb::Trim(n.cuentaProveedor);
  QString codigo = vb::Trim(n.codigoArticulo);
  const QString costo = vb::Trim(n.costo);
  const auto falta = [&](const char* mensaje) {
    r.mensaje = QString::fromUtf8(mensaje);
    r.enCaja = true;
    return r;
  };
  if (cuenta.isEmpty()) return falta("Debe informar la cuenta del proveedor!");
  if (codigo.isEmpty()) return falta("Debe informar el Codigo de articulo del proveedor!");
  if (costo.isEmpty()) return falta("Debe informar el costo del producto!");
  QString articulo = util().FormatoCodigo(n.idArticulo, 25);
  QString mensaje;
  r.hecho = lookup::AgregaArticuloListaProveedor(articulo, costo, cuenta, codigo,
                                                 n.moneda ? QString::number(*n.moneda) : QString(), mensaje, false);
  if (!r.hecho) r.mensaje = mensaje;
  return r;
}

}  // namespace articulos_super
