// The article window's reads: the stored article a typed code names, the
// user's price right, the currencies, the related documents, settings rows,
// and the statements of its look-ups and list tab.
#include "articles/DatosArticulo.h"
#include "lookup/ExisteArticulo.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"

namespace articulos {

UsuarioArticulos DatosArticulo::LeerUsuario(const QString& usuario) const {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT * FROM TA_Usuarios  with(nolock)  WHERE LTRIM(RTRIM(Nombre)) =") +
                         valorsql::texto(db_, vb::Trim(usuario)),
                     rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  UsuarioArticulos u;
  u.existe = rs.State() != ado::adStateClosed && !rs.Eof();
  // The right is granted only by a row that grants it.
  if (u.existe) {
    const vb::Variant derecho = rs(QStringLiteral("V_ModificaPrecio")).Value();
    u.modificaPrecio = !derecho.isNull() && derecho.toBool();
    u.nombre = corwprint::Utilidades::instancia().SinNulo(rs(QStringLiteral("Nombre")).Value()).toString();
  }
  db_.CierraRecordset(rs);
  return u;
}

common::ColumnasTabla DatosArticulo::LeerColumnas(const QString& tabla) const {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT TOP 1 * FROM ") + tabla, rs, {}, ado::adOpenDynamic,
                     ado::adLockOptimistic, -1, true);
  return common::ColumnasTabla(rs);
}

DatosArticulo::ArticuloBuscado DatosArticulo::BuscarArticulo(QString& codigo) const {
  ado::Recordset rs;
  ArticuloBuscado b;
  if (lookup::ExisteArticulo(codigo, rs)) b.articulo = ArticuloLeido::DeFila(rs);
  b.columnas = common::ColumnasTabla(rs);
  return b;
}

QList<MonedaCodigo> DatosArticulo::LeerMonedasPorCodigo() const {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT * FROM TA_MONEDAS ORDER BY CODIGO"), rs, {}, ado::adOpenForwardOnly,
                     ado::adLockReadOnly, -1, true);
  QList<MonedaCodigo> out;
  if (rs.State() != ado::adStateClosed) {
    corwprint::Utilidades& util = corwprint::Utilidades::instancia();
    for (; !rs.Eof(); rs.MoveNext())
      out.append({vb::Trim(util.SinNulo(rs(QStringLiteral("DESCRIPCION")).Value()).toString()),
                  vb::Trim(util.SinNulo(rs(QStringLiteral("CODIGO")).Value()).toString())});
  }
  db_.CierraRecordset(rs);
  return out;
}

QList<DocumentoArticulo> DatosArticulo::LeerDocumentos(const QString& articulo) const {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT RUTA_ARCHIVO, OBSERVACIONES FROM V_MA_ARTICULOS_REL WHERE IDARTICULO = ") +
                         db_.SQLValue(vb::Variant(articulo)).toString(),
                     rs);
  QList<DocumentoArticulo> out;
  if (rs.State() == 0) return out;
  for (; !rs.Eof(); rs.MoveNext())
    out.append({SinNulo(rs(QStringLiteral("RUTA_ARCHIVO")).Value()), SinNulo(rs(QStringLiteral("OBSERVACIONES")).Value())});
  return out;
}

std::optional<vb::Variant> DatosArticulo::ValorConfiguracion(const QString& clave) const {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("select valor from ta_configuracion where clave=") + valorsql::texto(db_, clave), rs);
  if (rs.State() == 0 || rs.Eof()) return std::nullopt;
  return rs(QStringLiteral("valor")).Value();
}

QList<FilaHistorialPrecios> DatosArticulo::HistorialDePrecios(const QString& articulo) const {
  using valorsql::sinNulo;
  // Newest first, in one statement.
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT FECHAHORA, IDLISTA, OBSERVACIONES, USUARIO, COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, "
                     "PRECIO5, PRECIO6, PRECIO7, PRECIO8 FROM V_MV_PRECIOSHIS WHERE IDARTICULO = ? ORDER BY ID DESC"),
      {vb::Variant(articulo)});
  QList<FilaHistorialPrecios> out;
  if (!valorsql::hayFila(rs)) return out;
  for (; !rs.Eof(); rs.MoveNext()) {
    FilaHistorialPrecios f;
    const vb::Variant fecha = rs(QStringLiteral("FECHAHORA")).Value();
    f.fecha = fecha.isNull() ? QString() : fecha.toString();
    f.lista = vb::Trim(sinNulo(rs(QStringLiteral("IDLISTA")).Value()));
    f.observaciones = vb::Trim(sinNulo(rs(QStringLiteral("OBSERVACIONES")).Value()));
    f.usuario = vb::Trim(sinNulo(rs(QStringLiteral("USUARIO")).Value()));
    f.costo = rs(QStringLiteral("COSTO")).Value();
    for (int n = 1; n <= 8; ++n) f.precios[n - 1] = rs(QStringLiteral("PRECIO%1").arg(n)).Value();
    out << f;
  }
  return out;
}

QString DatosArticulo::ConsultaPlanilla() { return QStringLiteral("SELECT * FROM vt_pl_articulos"); }

QString DatosArticulo::ConsultaArticulosConInsumos() {
  return QStringLiteral(
      "SELECT V_MA_ARTICULOS.DESCRIPCION, V_MA_ARTICULOS.IDARTICULO  FROM V_MA_ARTICULOS LEFT OUTER "
      "JOIN V_MA_INSUMOS ON V_MA_ARTICULOS.IDARTICULO = V_MA_INSUMOS.IdArticulo WHERE "
      "V_MA_INSUMOS.IdArticuloInsumo <> ''  GROUP BY "
      "V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO order by V_MA_ARTICULOS.DESCRIPCION");
}

QString DatosArticulo::ConsultaPlanillaArticulos() { return QStringLiteral("SELECT * FROM vt_pl_articulos  with(nolock) "); }

}  // namespace articulos
