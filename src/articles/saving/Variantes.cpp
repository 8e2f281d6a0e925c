// Size and colour variants of an article: rows whose code is the parent's
// code, the sex letter, the size code and the colour code joined by "|",
// with TalleDefault set. A save of the parent copies its stored columns to
// them and names each one; a delete of the parent deletes them. Variants are
// picked by the exact prefix "PARENT|": a "_" or "%" in a parent's code is
// an ordinary character there.
#include "articles/frmMA_Articulos.h"

#include "articles/saving/Grabacion.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "replication/Replicacion.h"

#include <QHash>
#include <QRegularExpression>

using namespace articulos::grabacion;

namespace {

// Sizes and colours by code, as TA_CONFIGURACION keeps them: CLAVE begins
// with TALLE_ART_ or COLOR_ART_, DESCRIPCION holds the code (digits-only codes
// right-aligned to 25) and VALOR the name. Codes compare as the database
// does, without regard to case and trailing blanks.
class CatalogoVariantes {
 public:
  CatalogoVariantes() {
    ado::Recordset rs;
    db().AbrirRecordset(QStringLiteral("SELECT CLAVE, DESCRIPCION, VALOR FROM TA_CONFIGURACION WHERE "
                                       "SUBSTRING(CLAVE,1,10) IN ('TALLE_ART_','COLOR_ART_')"),
                        rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.State() == ado::adStateClosed) vb::Raise(3704, QStringLiteral("No se pudieron leer los talles y colores"));
    for (; !rs.Eof(); rs.MoveNext()) {
      const QString clave = util().SinNulo(rs(0).Value()).toString();
      QHash<QString, QString>& nombres = vb::EqualsNoCase(clave.left(10), u"TALLE_ART_") ? talles_ : colores_;
      const QString k = llave(util().SinNulo(rs(1).Value()).toString());
      // The first row of a code is the one the look-up finds.
      if (!nombres.contains(k)) nombres.insert(k, vb::Trim(util().SinNulo(rs(2).Value()).toString()));
    }
    db().CierraRecordset(rs);
  }

  QString talle(const QString& variante) const { return nombre(talles_, parte(variante, 2)); }
  QString color(const QString& variante) const { return nombre(colores_, parte(variante, 3)); }

  // Part n (0-based) of a variant code, trimmed; the colour is everything
  // after the third "|" (the whole code when it has fewer).
  static QString parte(const QString& variante, int n) {
    const QString codigo = vb::Trim(variante);
    const QStringList partes = codigo.split(u'|');
    if (n == 3) return partes.size() < 4 ? codigo : vb::Trim(QStringList(partes.mid(3)).join(u'|'));
    return partes.size() < 4 ? QString() : vb::Trim(partes.at(n));
  }

 private:
  static QString llave(const QString& codigo) { return vb::RTrim(codigo).toCaseFolded(); }
  static QString nombre(const QHash<QString, QString>& nombres, const QString& codigo) {
    if (codigo.isEmpty()) return {};
    return nombres.value(llave(util().FormatoCodigo(codigo, 25)));
  }

  QHash<QString, QString> talles_;
  QHash<QString, QString> colores_;
};

// Columns a variant keeps as its own (names without regard to case): its
// code, name, picture, supplier code, size and colour, blocking, and every
// barcode.
bool propia(const QString& columna) {
  static const char* const propias[] = {"ID",          "Descripcion",        "Suspendido",   "IdArticulo",
                                        "Imagen",      "TalleDefault",       "ColorDefault", "CodigoArtProveedor"};
  for (const char* p : propias)
    if (vb::EqualsNoCase(columna, QString::fromLatin1(p))) return true;
  return columna.startsWith(QLatin1String("CODIGOBARRA"), Qt::CaseInsensitive);
}

QString nombreColumna(const QString& columna) {
  static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return simple.match(columna).hasMatch() ? columna : u'[' + QString(columna).remove(u']') + u']';
}

// The variants of a parent (its code trimmed), by exact prefix; rows whose
// code does not have the four parts are no variants of ours.
QStringList variantesDe(const QString& padre) {
  const QString prefijo = padre + u'|';
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE SUBSTRING(IDARTICULO,1,%1) = ")
                              .arg(prefijo.size()) +
                          literal(prefijo) + QStringLiteral(" AND NOT TALLEDEFAULT IS NULL ORDER BY IDARTICULO"),
                      rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed) vb::Raise(3704, QStringLiteral("No se pudieron leer las variantes"));
  QStringList codigos;
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString codigo = util().SinNulo(rs(0).Value()).toString();
    if (codigo.split(u'|').size() == 4) codigos << codigo;
  }
  db().CierraRecordset(rs);
  return codigos;
}

QString enLista(const QStringList& codigos) {
  QStringList l;
  for (const QString& c : codigos) l << literal(c);
  return QStringLiteral("IDARTICULO IN (") + l.join(u',') + u')';
}

// Variants come in hundreds at most; statements name them in groups.
constexpr int kPorSentencia = 200;

}  // namespace

QString frmMA_Articulos::obtenerTalle(const QString& codigo) { return CatalogoVariantes().talle(codigo); }
QString frmMA_Articulos::obtenerColor(const QString& codigo) { return CatalogoVariantes().color(codigo); }

void frmMA_Articulos::ActualizaTalleColor(bool forzarModificacion) {
  if (forzarModificacion) mModificando = true;
  const QString padre = vb::Trim(texto(txtFields, QStringLiteral("IdArticulo")));
  if (padre.isEmpty()) return;

  if (mModificando) {
    const QString codigoPadre = literal(util().FormatoCodigo(padre, 25));
    ado::Recordset rs;
    db().AbrirRecordset(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + codigoPadre +
                            QStringLiteral(" AND TALLEDEFAULT IS NULL"),
                        rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.State() == ado::adStateClosed) vb::Raise(3704, QStringLiteral("No se pudo leer el artículo"));
    if (rs.Eof()) {
      db().CierraRecordset(rs);
      return;
    }
    const QString base = util().SinNulo(rs(QStringLiteral("DESCRIPCION")).Value()).toString();
    // Every kept column takes the parent's stored value, read in the same
    // statement, so values keep their exact type on every engine.
    QStringList copias;
    const ado::Fields campos = rs.Fields();
    for (long i = 1; i < campos.Count(); ++i) {
      const QString columna = campos.Item(i).Name();
      if (propia(columna)) continue;
      const QString col = nombreColumna(columna);
      QString valor = QStringLiteral("(SELECT P.") + col + QStringLiteral(" FROM V_MA_ARTICULOS P WHERE P.IDARTICULO = ") +
                      codigoPadre + u')';
      if (vb::EqualsNoCase(columna, u"CostoInsumoIndependiente")) valor = QStringLiteral("COALESCE(") + valor + ",0)";
      copias << col + QStringLiteral(" = ") + valor;
    }
    db().CierraRecordset(rs);

    const QStringList variantes = variantesDe(padre);
    if (variantes.isEmpty()) return;
    const CatalogoVariantes catalogo;
    for (qsizetype desde = 0; desde < variantes.size(); desde += kPorSentencia) {
      const QStringList grupo = variantes.mid(desde, kPorSentencia);
      QString nombres = QStringLiteral("CASE IDARTICULO");
      for (const QString& v : grupo) {
        const QString descripcion = vb::Trim(util().AlinearIzquierda(
            base + u' ' + vb::Trim(v.section(u'|', 1, 1).left(1)) + u' ' + catalogo.talle(v) + u' ' +
                catalogo.color(v),
            100));
        nombres += QStringLiteral(" WHEN ") + literal(v) + QStringLiteral(" THEN ") + literal(descripcion);
      }
      nombres += QStringLiteral(" END");
      ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET ") + (copias + QStringList{QStringLiteral("DESCRIPCION = ") + nombres}).join(u',') +
               QStringLiteral(" WHERE ") + enLista(grupo));
      TrasConfirmar.append([condicion = enLista(grupo)] {
        ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, {}, {}, {}, {}, {}, {}, condicion);
      });
    }
    return;
  }

  if (mBorrando) {
    const QStringList variantes = variantesDe(padre);
    // A variant leaves nothing behind that hangs on its code.
    static const char* const tablas[] = {"S_TA_EQUIV",     "V_TARIFARIO",        "V_TARIFARIO_BORRADOR",
                                         "V_MA_ARTCATREL", "V_MA_INSUMOS",       "V_MA_INSUMOSTAREAS",
                                         "V_MA_ARTICULOS_REL", "V_MA_ARTICULOS"};
    for (qsizetype desde = 0; desde < variantes.size(); desde += kPorSentencia) {
      const QString condicion = enLista(variantes.mid(desde, kPorSentencia));
      for (const char* t : tablas) {
        const QString tabla = QLatin1String(t);
        ejecutar(QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE ") + condicion);
        TrasConfirmar.append([tabla, condicion] {
          ActualizaGEmpresas(tabla, 3, {}, {}, {}, {}, {}, {}, condicion);
        });
      }
    }
  }
}
