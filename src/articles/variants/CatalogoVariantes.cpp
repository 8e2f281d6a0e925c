#include "articles/variants/CatalogoVariantes.h"

#include "data/Accesos.h"
#include "data/ValorSql.h"
#include "lookup/TextoSql.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QStringList>

namespace articulos::variantes {

using accesos::util;

namespace {

// A colour as VALORAUX keeps it: nothing when empty.
std::optional<qint32> colorDe(const QString& valorAux) {
  if (vb::Trim(valorAux).isEmpty()) return std::nullopt;
  return static_cast<qint32>(util().ValorMoneda(valorAux).toDouble());
}

}  // namespace

CatalogoVariantes::CatalogoVariantes(DB_Dll& db) {
  // The kinds' rows: CLAVE begins with the prefix, its "_" taken literally.
  const QString clase = QStringLiteral("CLAVE LIKE ?") + lookup::kEscapeLike;
  ado::Recordset rs = valorsql::consulta(
      db.gCnn(),
      QStringLiteral("SELECT CLAVE, VALOR, DESCRIPCION, VALORAUX FROM TA_CONFIGURACION WHERE ") + clase +
          QStringLiteral(" OR ") + clase + QStringLiteral(" ORDER BY VALOR, ID"),
      {vb::Variant(lookup::EscapaLike(QStringLiteral("TALLE_ART_")) + u'%'),
       vb::Variant(lookup::EscapaLike(QStringLiteral("COLOR_ART_")) + u'%')});
  // A row not numbered yet is listed but names no code and gives no name a code.
  for (; valorsql::hayFila(rs); rs.MoveNext()) {
    const bool esTalle = vb::EqualsNoCase(valorsql::sinNulo(rs("CLAVE").Value()).left(10), u"TALLE_ART_");
    ValorCatalogo v;
    v.nombre = valorsql::sinNulo(rs("VALOR").Value());
    const QString codigo = valorsql::sinNulo(rs("DESCRIPCION").Value());
    v.codigo = vb::Trim(codigo);
    if (!esTalle) v.color = colorDe(valorsql::sinNulo(rs("VALORAUX").Value()));
    (esTalle ? listaTalles_ : listaColores_) << v;
    if (v.codigo.isEmpty()) continue;
    QHash<QString, QString>& nombres = esTalle ? talles_ : colores_;
    const QString k = llave(codigo);
    if (!nombres.contains(k)) nombres.insert(k, vb::Trim(v.nombre));
    const QString kn = llaveNombre(esTalle ? u"T" : u"C", v.nombre);
    if (!codigos_.contains(kn)) codigos_.insert(kn, v.codigo);
  }
}

QString CatalogoVariantes::parte(const QString& variante, int n) {
  const QString codigo = vb::Trim(variante);
  const QStringList partes = codigo.split(u'|');
  if (n == 3) return partes.size() < 4 ? codigo : vb::Trim(QStringList(partes.mid(3)).join(u'|'));
  return partes.size() < 4 ? QString() : vb::Trim(partes.at(n));
}

QString CatalogoVariantes::llave(const QString& codigo) { return vb::RTrim(codigo).toCaseFolded(); }

QString CatalogoVariantes::llaveNombre(QStringView dimension, const QString& nombre) {
  return dimension.toString() + u'|' + vb::Trim(nombre).toCaseFolded();
}

QString CatalogoVariantes::nombre(const QHash<QString, QString>& nombres, const QString& codigo) {
  if (codigo.isEmpty()) return {};
  return nombres.value(llave(util().FormatoCodigo(codigo, 25)));
}

bool EsColumnaPropiaDeVariante(const QString& columna) {
  static const char* const propias[] = {"ID",           "Descripcion",  "Suspendido",  "IdArticulo",        "Imagen",
                                        "TalleDefault", "ColorDefault", "SexoDefault", "CodigoArtProveedor"};
  for (const char* p : propias)
    if (vb::EqualsNoCase(columna, QString::fromLatin1(p))) return true;
  return columna.startsWith(QLatin1String("CODIGOBARRA"), Qt::CaseInsensitive);
}

}  // namespace articulos::variantes
