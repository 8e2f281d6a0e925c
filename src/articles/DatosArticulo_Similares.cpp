// Similar articles: pairs kept in both directions, with bound parameters.
#include "articles/DatosArticulo.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"

namespace articulos {

std::optional<QString> DatosArticulo::DescripcionGuardada(const QString& articulo) const {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"), {vb::Variant(articulo)});
  if (!valorsql::hayFila(rs)) return std::nullopt;
  return vb::Trim(valorsql::sinNulo(rs(QStringLiteral("DESCRIPCION")).Value()));
}

bool DatosArticulo::Existe(const QString& articulo) const {
  return valorsql::hayFila(valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"), {vb::Variant(articulo)}));
}

QList<FilaCategoria> DatosArticulo::Similares(const QString& articulo) const {
  ado::Recordset rs = valorsql::consulta(db_.gCnn(),
                                                QStringLiteral("SELECT S.IDSIMILAR, A.DESCRIPCION FROM V_MA_ARTICULOS_SIMILARES S "
                                                               "LEFT JOIN V_MA_ARTICULOS A ON A.IDARTICULO = S.IDSIMILAR "
                                                               "WHERE S.IDARTICULO = ? ORDER BY S.IDSIMILAR"),
                                                {vb::Variant(articulo)});
  QList<FilaCategoria> out;
  if (!valorsql::hayFila(rs)) return out;
  for (; !rs.Eof(); rs.MoveNext())
    out.append({vb::Trim(valorsql::sinNulo(rs(QStringLiteral("IDSIMILAR")).Value())),
                vb::Trim(valorsql::sinNulo(rs(QStringLiteral("DESCRIPCION")).Value()))});
  return out;
}

bool DatosArticulo::EsSimilar(const QString& articulo, const QString& otro) const {
  return valorsql::hayFila(valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT IDSIMILAR FROM V_MA_ARTICULOS_SIMILARES WHERE IDARTICULO = ? AND IDSIMILAR = ?"),
      {vb::Variant(articulo), vb::Variant(otro)}));
}

trabajo::Resultado DatosArticulo::AgregaSimilar(const QString& articulo, const QString& otro) const {
  trabajo::UnidadDeTrabajo unidad(db_);
  return unidad.Correr([&](trabajo::UnidadDeTrabajo&) {
    const QString insertar =
        QStringLiteral("INSERT INTO V_MA_ARTICULOS_SIMILARES (IDARTICULO, IDSIMILAR) VALUES (?, ?)");
    valorsql::consulta(db_.gCnn(), insertar, {vb::Variant(articulo), vb::Variant(otro)});
    // The other direction may exist alone, from before both were kept.
    valorsql::consulta(db_.gCnn(),
                       QStringLiteral("DELETE FROM V_MA_ARTICULOS_SIMILARES WHERE IDARTICULO = ? AND IDSIMILAR = ?"),
                       {vb::Variant(otro), vb::Variant(articulo)});
    valorsql::consulta(db_.gCnn(), insertar, {vb::Variant(otro), vb::Variant(articulo)});
  });
}

trabajo::Resultado DatosArticulo::QuitaSimilar(const QString& articulo, const QString& otro) const {
  trabajo::UnidadDeTrabajo unidad(db_);
  return unidad.Correr([&](trabajo::UnidadDeTrabajo&) {
    const QString borrar = QStringLiteral("DELETE FROM V_MA_ARTICULOS_SIMILARES WHERE IDARTICULO = ? AND IDSIMILAR = ?");
    valorsql::consulta(db_.gCnn(), borrar, {vb::Variant(articulo), vb::Variant(otro)});
    valorsql::consulta(db_.gCnn(), borrar, {vb::Variant(otro), vb::Variant(articulo)});
  });
}

}  // namespace articulos
