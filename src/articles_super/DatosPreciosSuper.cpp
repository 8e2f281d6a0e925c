#include "articles_super/DatosPreciosSuper.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "lookup/TextoSql.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "pricelists/FormulaPrecio.h"

#include <algorithm>
#include <vector>

namespace articulos_super {

QString FamiliaSuper::Etiqueta() const {
  if (markUpBase <= vb::Currency()) return descripcion;
  return descripcion + QStringLiteral(" (MKBase=") + FormulaPrecio::TextoNumero(markUpBase) + u')';
}

std::optional<articulos::PoliticaArticulo> DatosPreciosSuper::Politica(const QString& codigo) {
  articulos::PoliticaArticulo p = articulos::ConsultasValidacion(db_).Politica(codigo);
  if (!p.existe) return std::nullopt;
  return p;
}

std::optional<TarifaFlete> DatosPreciosSuper::Tarifa(const QString& codigo) {
  // Codes are compared trimmed on both sides, so a code of digits padded to
  // its stored width finds the same row as the code typed.
  const QString c = vb::Trim(codigo);
  if (c.isEmpty()) return std::nullopt;
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT DESCRIPCION, TIPO, IMPORTE FROM V_TA_TARIFAFLETE WHERE LTRIM(RTRIM(IDTARIFAFLETE)) = ?"),
      {vb::Variant(c)});
  if (!valorsql::hayFila(rs)) return std::nullopt;
  TarifaFlete t;
  t.descripcion = valorsql::sinNulo(rs("DESCRIPCION").Value());
  t.tipo = valorsql::sinNulo(rs("TIPO").Value());
  t.importe = corwprint::Utilidades::instancia().ValorMoneda(rs("IMPORTE").Value());
  t.importeTexto = FormulaPrecio::TextoNumero(t.importe);
  return t;
}

std::optional<FamiliaSuper> DatosPreciosSuper::Familia(const QString& codigo) {
  const QString c = vb::Trim(codigo);
  if (c.isEmpty()) return std::nullopt;
  // The family and every family that shares its first character, in code
  // order: its own base, or the first of a prefix's, with one statement.
  struct Fila {
    QString id;
    QString descripcion;
    vb::Currency markUp;
  };
  std::vector<Fila> filas;
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT IDFAMILIA, DESCRIPCION, MKBASE FROM V_TA_FAMILIAS WHERE IDFAMILIA LIKE ?") +
          lookup::kEscapeLike + QStringLiteral(" ORDER BY IDFAMILIA"),
      {vb::Variant(lookup::EscapaLike(c.left(1)) + u'%')});
  for (; valorsql::hayFila(rs); rs.MoveNext())
    filas.push_back({valorsql::sinNulo(rs("IDFAMILIA").Value()), valorsql::sinNulo(rs("DESCRIPCION").Value()),
                     corwprint::Utilidades::instancia().ValorMoneda(rs("MKBASE").Value())});

  const auto propia = std::find_if(filas.begin(), filas.end(),
                                   [&c](const Fila& f) { return f.id.compare(c, Qt::CaseInsensitive) == 0; });
  if (propia == filas.end()) return std::nullopt;
  FamiliaSuper familia{propia->descripcion, propia->markUp};
  if (familia.markUpBase == vb::Currency()) {
    for (qsizetype largo = c.size() - 1; largo >= 1 && familia.markUpBase <= vb::Currency(); --largo) {
      const QString prefijo = c.left(largo);
      const auto primera = std::find_if(filas.begin(), filas.end(), [&prefijo](const Fila& f) {
        return f.id.startsWith(prefijo, Qt::CaseInsensitive);
      });
      if (primera != filas.end()) familia.markUpBase = primera->markUp;
    }
  }
  return familia;
}

}  // namespace articulos_super
