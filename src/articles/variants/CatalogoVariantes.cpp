#include "articles/variants/CatalogoVariantes.h"

#include "data/Accesos.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QStringList>

namespace articulos::variantes {

using accesos::util;

CatalogoVariantes::CatalogoVariantes(DB_Dll& db) {
  ado::Recordset rs;
  db.AbrirRecordset(QStringLiteral("SELECT CLAVE, DESCRIPCION, VALOR FROM TA_CONFIGURACION WHERE "
                                   "SUBSTRING(CLAVE,1,10) IN ('TALLE_ART_','COLOR_ART_')"),
                    rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed) vb::Raise(3704, QStringLiteral("No se pudieron leer los talles y colores"));
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString clave = util().SinNulo(rs(0).Value()).toString();
    const bool esTalle = vb::EqualsNoCase(clave.left(10), u"TALLE_ART_");
    QHash<QString, QString>& nombres = esTalle ? talles_ : colores_;
    const QString codigo = util().SinNulo(rs(1).Value()).toString();
    const QString valor = vb::Trim(util().SinNulo(rs(2).Value()).toString());
    const QString k = llave(codigo);
    if (!nombres.contains(k)) nombres.insert(k, valor);
    const QString kn = llaveNombre(esTalle ? u"T" : u"C", valor);
    if (!codigos_.contains(kn)) codigos_.insert(kn, vb::Trim(codigo));
  }
  db.CierraRecordset(rs);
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
