#include "articles_super/ListasPreciosSuper.h"

#include "articles/ListasDelArticulo.h"
#include "articles_super/GrabacionListasSuper.h"
#include "common/Formato.h"
#include "data/Accesos.h"
#include "lookup/ListaProveedor.h"
#include "pricelists/EscrituraTarifario.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <algorithm>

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
  trabajo::UnidadDeTrabajo unidad(db);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo& t) {
    // The save's statements, a new row filled from its item.
    const QStringList sentencias = GrabacionListasSuper(db).Sentencias(listasArticulo(idArticulo), tipo, items);
    for (const QString& s : sentencias) {
      const long n = valorsql::ejecutar(db.gCnn(), s, {});
      (s.startsWith(QStringLiteral("DELETE")) ? r.borradas : r.agregadas) += static_cast<int>(n);
    }
    // The other databases take the same statements once committed.
    t.Replicar(QStringLiteral("V_TARIFARIO"), sentencias);
  });
  r.hecho = hecho.hecho;
  r.error = hecho.error;
  if (!r.hecho) r.agregadas = r.borradas = 0;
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
