#include "articles/DatosArticulo.h"

#include "articles/variants/CatalogoVariantes.h"

#include "common/EstadoComun.h"
#include "common/SentenciaSQL.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "pricelists/EscrituraArticulos.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace articulos {

namespace {

using accesos::util;
using variantes::CatalogoVariantes;

const QString kInsertEquivalencia =
    QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO,IDUNIDAD_EQUIV,IDUNIDAD,COEFICIENTE) ");

// The tables an article's deletion empties before the article row itself.
const QStringList kSatelitesBorrados = {
    QStringLiteral("S_TA_EQUIV"),         QStringLiteral("V_TARIFARIO"),        QStringLiteral("V_TARIFARIO_BORRADOR"),
    QStringLiteral("V_MA_INSUMOS"),       QStringLiteral("V_MA_INSUMOSTAREAS"), QStringLiteral("V_MA_ARTCATREL"),
    QStringLiteral("V_MA_ARTICULOS_REL"),
};

// Runs `sql` read-only and forward-only; a read given up raises `error`.
void leer(DB_Dll& db, const QString& sql, ado::Recordset& rs, const char* error) {
  db.AbrirRecordset(sql, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (error && rs.State() == ado::adStateClosed) vb::Raise(vb::errOperationNotAllowedClosed, QString::fromUtf8(error));
}

QString nombreColumna(const QString& columna) {
  static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return simple.match(columna).hasMatch() ? columna : u'[' + QString(columna).remove(u']') + u']';
}

// The condition naming a group of codes given as literals.
QString enLista(const QStringList& literales) { return QStringLiteral("IDARTICULO IN (") + literales.join(u',') + u')'; }

// Variants come in hundreds at most; statements name them in groups.
constexpr int kPorSentencia = 200;

}  // namespace

void DatosArticulo::ejecutar(const QString& sql) const {
  if (!db_.EjecutaConsultaSQL(sql)) throw db_.ErrorDeEjecucion();
}

// ---- The save's statements ----

QStringList DatosArticulo::SentenciasFilaArticulo(const common::ColumnasTabla& columnas, const QString& tabla,
                                                  const QList<ValorFila>& valores, bool nuevo,
                                                  const QString& articulo) const {
  return EscrituraArticulos(db_).FilaArticulo(columnas, tabla, valores, nuevo, articulo);
}

QString DatosArticulo::SentenciaFinDeGrabacion(const QString& usuario, const QString& articulo) const {
  return EscrituraArticulos(db_).FinDeGrabacion(usuario, articulo);
}

QStringList DatosArticulo::SentenciasCategorias(const QString& articulo, const QStringList& categorias) const {
  const QString codigo = valorsql::texto(db_, articulo);
  QStringList out{QStringLiteral("DELETE FROM V_MA_ARTCATREL WHERE IDARTICULO = ") + codigo};
  QSet<QString> vistas;
  for (qsizetype i = 1; i < categorias.size(); ++i) {
    const QString categoria = util().FormatoCodigo(vb::Trim(categorias.at(i)), 4);
    if (vb::Trim(categoria).isEmpty()) continue;
    const QString clave = categoria.toUpper();
    if (vistas.contains(clave)) continue;
    vistas.insert(clave);
    out << QStringLiteral("INSERT INTO V_MA_ARTCATREL (IDARTICULO,IDCATEGORIA) VALUES (") + codigo + u',' +
               valorsql::texto(db_, categoria) + u')';
  }
  return out;
}

QStringList DatosArticulo::SentenciasEquivalencias(const QString& articulo, const QString& textoBase,
                                                   const QList<UnidadEquivalente>& unidades) const {
  const QString base = util().FormatoCodigo(textoBase, 4);
  const QString condicionArticulo = QStringLiteral("IDARTICULO = ") + valorsql::texto(db_, articulo);
  // The rows the unit boxes own are rewritten whole, so a unit emptied or
  // changed leaves no stale equivalence behind.
  QStringList out{QStringLiteral("DELETE FROM S_TA_EQUIV WHERE ") + condicionArticulo +
                  QStringLiteral(" AND (PARATODOS IS NULL OR PARATODOS <> 1)")};
  // Without a base unit there is nothing to express the others in.
  if (vb::Trim(textoBase).isEmpty()) return out;
  // A unit named in two boxes is one row. A box left without a coefficient
  // takes the one another box gives the same unit (the last one given), so a
  // barcode unit never turns the purchase unit's 12 into 1.
  QHash<QString, QString> dados;
  for (const UnidadEquivalente& u : unidades)
    if (util().ValorMoneda(u.coeficiente).raw() != 0) dados.insert(util().FormatoCodigo(u.unidad, 4), u.coeficiente);
  QSet<QString> escritas;
  for (const UnidadEquivalente& u : unidades) {
    // The base unit against itself is the identity row below.
    if (vb::EqualsNoCase(u.unidad, textoBase)) continue;
    if (vb::Trim(u.unidad).isEmpty()) continue;
    const QString unidad = util().FormatoCodigo(u.unidad, 4);
    if (escritas.contains(unidad)) continue;
    escritas.insert(unidad);
    const auto dado = dados.constFind(unidad);
    const QString coeficiente = dado == dados.constEnd() ? QStringLiteral("1") : valorsql::importe(db_, *dado);
    // A shared row of the same pair gives way to the typed coefficient.
    out << QStringLiteral("DELETE FROM S_TA_EQUIV WHERE ") + condicionArticulo +
               QStringLiteral(" AND IDUNIDAD_EQUIV = ") + valorsql::texto(db_, base) + QStringLiteral(" AND IDUNIDAD = ") +
               valorsql::texto(db_, unidad);
    out << kInsertEquivalencia + QStringLiteral("VALUES (") + valorsql::texto(db_, articulo) + u',' + valorsql::texto(db_, base) + u',' +
               valorsql::texto(db_, unidad) + u',' + coeficiente + u')';
  }
  // The identity row of the base unit; one already there keeps its coefficient.
  out << kInsertEquivalencia + QStringLiteral("SELECT ") + valorsql::texto(db_, articulo) + u',' + valorsql::texto(db_, base) + u',' +
             valorsql::texto(db_, base) + QStringLiteral(",1 WHERE NOT EXISTS (SELECT * FROM S_TA_EQUIV WHERE ") +
             condicionArticulo + QStringLiteral(" AND IDUNIDAD = ") + valorsql::texto(db_, base) +
             QStringLiteral(" AND IDUNIDAD_EQUIV = ") + valorsql::texto(db_, base) + u')';
  return out;
}

QStringList DatosArticulo::SentenciasEquivalenciasParaTodos(const QString& articulo, const QString& base) const {
  const QString otro = QStringLiteral("IDARTICULO <> ") + valorsql::texto(db_, articulo);
  ado::Recordset rs;
  leer(db_,
       QStringLiteral("SELECT IDUNIDAD,IDUNIDAD_EQUIV,COEFICIENTE FROM S_TA_EQUIV WHERE (") + otro +
           QStringLiteral(" AND IDUNIDAD=") + valorsql::texto(db_, base) + QStringLiteral(" AND PARATODOS=1) OR (") + otro +
           QStringLiteral(" AND IDUNIDAD_EQUIV=") + valorsql::texto(db_, base) +
           QStringLiteral(" AND PARATODOS=1) GROUP BY IDUNIDAD,IDUNIDAD_EQUIV,COEFICIENTE"),
       rs, "No se pudieron leer las equivalencias");
  QStringList out;
  for (; !rs.Eof(); rs.MoveNext()) {
    const vb::Variant unidad = rs(QStringLiteral("IDUNIDAD")).Value();
    const vb::Variant equivalente = rs(QStringLiteral("IDUNIDAD_EQUIV")).Value();
    // A later row of the same pair replaces an earlier one.
    out << QStringLiteral("DELETE FROM S_TA_EQUIV WHERE IDARTICULO = ") + valorsql::texto(db_, articulo) +
               QStringLiteral(" AND IDUNIDAD = ") + db_.SQLValue(unidad).toString() +
               QStringLiteral(" AND IDUNIDAD_EQUIV = ") + db_.SQLValue(equivalente).toString();
    common::AgregaCampoValor(QStringLiteral("IdArticulo"), articulo, QStringLiteral("'"), true);
    common::AgregaCampoValor(QStringLiteral("IdUnidad"), util().SinNulo(unidad).toString(), QStringLiteral("'"), false);
    common::AgregaCampoValor(QStringLiteral("IDUNIDAD_EQUIV"), util().SinNulo(equivalente).toString(),
                             QStringLiteral("'"), false);
    // The coefficient goes as stored: it may have more decimals than an amount.
    const vb::Variant coeficiente = rs(QStringLiteral("COEFICIENTE")).Value();
    common::AgregaCampoValor(QStringLiteral("Coeficiente"),
                             coeficiente.isNull() ? QStringLiteral("1") : coeficiente.invariantText(), QString(),
                             false);
    common::AgregaCampoValor(QStringLiteral("PARATODOS"), QStringLiteral("1"), QString(), false);
    common::ArmaSentenciaSQL(estadoComun().gCamposSQL, out, QStringLiteral("S_TA_EQUIV"), false, QString(), false);
  }
  db_.CierraRecordset(rs);
  return out;
}

QStringList DatosArticulo::SentenciasInsumos(const QString& articulo, const QList<FilaInsumo>& filas) const {
  QStringList out{QStringLiteral("DELETE FROM V_MA_INSUMOS WHERE IDARTICULO = ") + valorsql::texto(db_, articulo)};
  for (const FilaInsumo& f : filas) {
    if (vb::Trim(f.codigo).isEmpty()) continue;
    const QString cantidad = vb::Trim(f.cantidad);
    if (util().ValorMoneda(cantidad).raw() <= 0) continue;
    // "*" alone is a free-text component: the text follows the asterisk.
    const QString insumo = f.codigo == u"*" ? util().FormatoCodigo(u'*' + vb::Trim(f.descripcion), 25)
                                            : util().FormatoCodigo(vb::Trim(f.codigo), 25);
    out << QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO,IDUNIDADinsumo,IDARTICULOINSUMO,CANTIDAD,CLASEPR) "
                          "VALUES (") +
               valorsql::texto(db_, articulo) + u',' + valorsql::texto(db_, util().FormatoCodigo(vb::Trim(f.unidad), 4)) + u',' +
               valorsql::texto(db_, insumo) + u',' + valorsql::importe(db_, cantidad) + u',' + valorsql::importe(db_, vb::Trim(f.clase)) + u')';
  }
  return out;
}

QStringList DatosArticulo::SentenciasTareas(const QString& articulo, const QList<FilaTarea>& filas) const {
  QStringList out{QStringLiteral("DELETE FROM V_MA_INSUMOSTAREAS WHERE IDARTICULO = ") + valorsql::texto(db_, articulo)};
  for (const FilaTarea& f : filas) {
    if (vb::Trim(f.tarea).isEmpty()) continue;
    // Minutes and seconds are numbers of the row, whole or not.
    out << QStringLiteral("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO,IDTAREA,DESCRIPCION,MINUTOS,SEGUNDOS) "
                          "VALUES (") +
               valorsql::texto(db_, articulo) + u',' + valorsql::texto(db_, util().FormatoCodigo(vb::Trim(f.tarea), 4)) + u',' +
               valorsql::texto(db_, vb::Trim(f.descripcion)) + u',' + valorsql::importe(db_, vb::Trim(f.minutos)) + u',' +
               valorsql::importe(db_, vb::Trim(f.segundos)) + u')';
  }
  return out;
}

QString DatosArticulo::SentenciaCostoStock(const QString& articulo, const vb::Currency& costo) const {
  return QStringLiteral("UPDATE V_MV_STOCK SET COSTO = ") + valorsql::importe(db_, costo.toString()) +
         QStringLiteral(" WHERE IDARTICULO = ") + valorsql::texto(db_, articulo) + QStringLiteral(" AND COSTO = 0");
}

QStringList DatosArticulo::SentenciasBorrado(const QString& articulo) const {
  const QString codigo = valorsql::texto(db_, articulo);
  QStringList out;
  for (const QString& tabla : kSatelitesBorrados)
    out << QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE IDARTICULO = ") + codigo;
  out << EscrituraArticulos(db_).Borrar(articulo);
  return out;
}

// ---- Numbering ----

// Among codes of digits the longest ones hold the highest number, and among
// codes of one length the text order is the number order: one statement.
QString DatosArticulo::MayorCodigoNumerado() const {
  ado::Recordset rs;
  leer(db_,
       QStringLiteral("SELECT MAX(LTRIM(IDARTICULO)) AS MAYOR FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE ' %' AND "
                      "LTRIM(RTRIM(IDARTICULO)) NOT LIKE '%[^0-9]%' AND "
                      "LEN(LTRIM(IDARTICULO)) = (SELECT MAX(LEN(LTRIM(IDARTICULO))) FROM V_MA_ARTICULOS WHERE "
                      "IDARTICULO LIKE ' %' AND LTRIM(RTRIM(IDARTICULO)) NOT LIKE '%[^0-9]%')"),
       rs, nullptr);
  QString mayor;
  if (rs.State() != ado::adStateClosed && !rs.Eof()) mayor = vb::Trim(util().SinNulo(rs(0).Value()).toString());
  db_.CierraRecordset(rs);
  return mayor;
}

// ---- Variants ----

QString DatosArticulo::NombreTalle(const QString& variante) const { return CatalogoVariantes(db_).talle(variante); }
QString DatosArticulo::NombreColor(const QString& variante) const { return CatalogoVariantes(db_).color(variante); }

// By exact prefix "PARENT|"; rows whose code does not have the four parts
// are no variants of ours.
QStringList DatosArticulo::variantesDe(const QString& padre) const {
  const QString prefijo = padre + u'|';
  ado::Recordset rs;
  leer(db_,
       QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE SUBSTRING(IDARTICULO,1,%1) = ").arg(prefijo.size()) +
           valorsql::texto(db_, prefijo) + QStringLiteral(" AND NOT TALLEDEFAULT IS NULL ORDER BY IDARTICULO"),
       rs, "No se pudieron leer las variantes");
  QStringList codigos;
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString codigo = util().SinNulo(rs(0).Value()).toString();
    if (codigo.split(u'|').size() == 4) codigos << codigo;
  }
  db_.CierraRecordset(rs);
  return codigos;
}

QList<GrupoVariantes> DatosArticulo::CopiaAVariantes(const QString& padre) const {
  const QString codigoPadre = valorsql::texto(db_, util().FormatoCodigo(padre, 25));
  ado::Recordset rs;
  leer(db_,
       QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + codigoPadre +
           QStringLiteral(" AND TALLEDEFAULT IS NULL"),
       rs, "No se pudo leer el artículo");
  if (rs.Eof()) {
    db_.CierraRecordset(rs);
    return {};
  }
  const QString base = util().SinNulo(rs(QStringLiteral("DESCRIPCION")).Value()).toString();
  // Every kept column takes the parent's stored value, read in the same
  // statement, so values keep their exact type on every engine.
  QStringList copias;
  const ado::Fields campos = rs.Fields();
  for (long i = 1; i < campos.Count(); ++i) {
    const QString columna = campos.Item(i).Name();
    if (variantes::EsColumnaPropiaDeVariante(columna)) continue;
    const QString col = nombreColumna(columna);
    QString valor =
        QStringLiteral("(SELECT P.") + col + QStringLiteral(" FROM V_MA_ARTICULOS P WHERE P.IDARTICULO = ") + codigoPadre + u')';
    if (vb::EqualsNoCase(columna, u"CostoInsumoIndependiente")) valor = QStringLiteral("COALESCE(") + valor + ",0)";
    copias << col + QStringLiteral(" = ") + valor;
  }
  db_.CierraRecordset(rs);

  const QStringList variantes = variantesDe(padre);
  if (variantes.isEmpty()) return {};
  const CatalogoVariantes catalogo(db_);
  QList<GrupoVariantes> out;
  for (qsizetype desde = 0; desde < variantes.size(); desde += kPorSentencia) {
    const QStringList grupo = variantes.mid(desde, kPorSentencia);
    QStringList literales;
    QString nombres = QStringLiteral("CASE IDARTICULO");
    for (const QString& v : grupo) {
      literales << valorsql::texto(db_, v);
      const QString descripcion = vb::Trim(util().AlinearIzquierda(
          base + u' ' + vb::Trim(v.section(u'|', 1, 1).left(1)) + u' ' + catalogo.talle(v) + u' ' + catalogo.color(v),
          100));
      nombres += QStringLiteral(" WHEN ") + valorsql::texto(db_, v) + QStringLiteral(" THEN ") + valorsql::texto(db_, descripcion);
    }
    nombres += QStringLiteral(" END");
    const QString condicion = enLista(literales);
    ejecutar(EscrituraArticulos::CopiarAVariantes(copias + QStringList{QStringLiteral("DESCRIPCION = ") + nombres},
                                                  condicion));
    out.append({condicion});
  }
  return out;
}

QList<BorradoReplicable> DatosArticulo::BorraVariantes(const QString& padre) const {
  const QStringList variantes = variantesDe(padre);
  // A variant leaves nothing behind that hangs on its code.
  static const char* const tablas[] = {"S_TA_EQUIV",     "V_TARIFARIO",  "V_TARIFARIO_BORRADOR",
                                       "V_MA_ARTCATREL", "V_MA_INSUMOS", "V_MA_INSUMOSTAREAS",
                                       "V_MA_ARTICULOS_REL", "V_MA_ARTICULOS"};
  QList<BorradoReplicable> out;
  for (qsizetype desde = 0; desde < variantes.size(); desde += kPorSentencia) {
    QStringList literales;
    for (const QString& v : variantes.mid(desde, kPorSentencia)) literales << valorsql::texto(db_, v);
    const QString condicion = enLista(literales);
    for (const char* t : tablas) {
      const QString tabla = QLatin1String(t);
      ejecutar(QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE ") + condicion);
      out.append({tabla, condicion});
    }
  }
  return out;
}

}  // namespace articulos
