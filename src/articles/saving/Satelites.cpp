// The article's unit equivalences, components and tasks as statements of
// the save, and the first cost of its stock rows. Everything here is
// appended to Sentencias and runs in the save's one transaction; the only
// read is that of the equivalences other articles share.
#include "articles/frmMA_Articulos.h"

#include "articles/saving/Grabacion.h"

#include "common/SentenciaSQL.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/FlexGrid.h"

using namespace articulos::grabacion;

namespace {

// A unit box of the article and the box of its coefficient.
struct UnidadConCoeficiente {
  const char* unidad;
  QLineEdit* coeficiente;
};

const QString kInsertEquivalencia =
    QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO,IDUNIDAD_EQUIV,IDUNIDAD,COEFICIENTE) ");

}  // namespace

void frmMA_Articulos::AgregaEquivalencias() {
  const QString articulo = codigoArticulo(txtFields);
  const QString textoBase = texto(txtFields, QStringLiteral("IdUnidad"));
  const QString base = util().FormatoCodigo(textoBase, 4);
  const QString condicionArticulo = QStringLiteral("IDARTICULO = ") + literal(articulo);

  // The rows the unit boxes own are rewritten whole, so a unit emptied or
  // changed in the window leaves no stale equivalence behind. Rows shared
  // with every article of the base unit are not the boxes': they stay.
  Sentencias << QStringLiteral("DELETE FROM S_TA_EQUIV WHERE ") + condicionArticulo +
                    QStringLiteral(" AND (PARATODOS IS NULL OR PARATODOS <> 1)");
  // Without a base unit there is nothing to express the others in.
  if (vb::Trim(textoBase).isEmpty()) return;

  const UnidadConCoeficiente miembros[] = {
      {"UD_CPRA", TxtCoeficiente[0]},
      {"UD_STOCK", TxtCoeficiente[1]},
      {"UD_TTE", TxtCoeficiente[2]},
      {"UMCB1", txtCoefEAN.ByDataField(QStringLiteral("CoefEAN1"))},
      {"UMCB2", txtCoefEAN.ByDataField(QStringLiteral("CoefEAN2"))},
      {"UMCB3", txtCoefEAN.ByDataField(QStringLiteral("CoefEAN3"))},
      {"UMCB4", txtCoefEAN.ByDataField(QStringLiteral("CoefEAN4"))},
  };
  for (const UnidadConCoeficiente& m : miembros) {
    const QString textoUnidad = texto(txtFields, QLatin1String(m.unidad));
    // The base unit against itself is the identity row below.
    if (vb::EqualsNoCase(textoUnidad, textoBase)) continue;
    if (vb::Trim(textoUnidad).isEmpty()) continue;
    const QString unidad = util().FormatoCodigo(textoUnidad, 4);
    const QString textoCoef = m.coeficiente ? m.coeficiente->text() : QString();
    const QString coeficiente =
        util().ValorMoneda(textoCoef).raw() == 0 ? QStringLiteral("1") : numero(textoCoef);
    // A shared row of the same pair gives way to the box's coefficient.
    Sentencias << QStringLiteral("DELETE FROM S_TA_EQUIV WHERE ") + condicionArticulo +
                      QStringLiteral(" AND IDUNIDAD_EQUIV = ") + literal(base) + QStringLiteral(" AND IDUNIDAD = ") +
                      literal(unidad);
    Sentencias << kInsertEquivalencia + QStringLiteral("VALUES (") + literal(articulo) + u',' + literal(base) + u',' +
                      literal(unidad) + u',' + coeficiente + u')';
  }
  // The identity row of the base unit; one already there keeps its coefficient.
  Sentencias << kInsertEquivalencia + QStringLiteral("SELECT ") + literal(articulo) + u',' + literal(base) + u',' +
                    literal(base) + QStringLiteral(",1 WHERE NOT EXISTS (SELECT * FROM S_TA_EQUIV WHERE ") +
                    condicionArticulo + QStringLiteral(" AND IDUNIDAD = ") + literal(base) +
                    QStringLiteral(" AND IDUNIDAD_EQUIV = ") + literal(base) + u')';
}

void frmMA_Articulos::CopiaEquivalenciasParaTodos() {
  const QString base = util().FormatoCodigo(texto(txtFields, QStringLiteral("IdUnidad")), 4);
  if (mModificando) {
    UnidadAlGrabar = base;
    // The unit as loaded may be shown with or without its alignment.
    CambioUnidadBase = !vb::EqualsNoCase(util().FormatoCodigo(vb::Trim(UnidadAlGrabar), 4),
                                         util().FormatoCodigo(vb::Trim(mUnidadCargada), 4));
  } else {
    CambioUnidadBase = false;
  }
  if (!mNuevo && !CambioUnidadBase) return;
  if (vb::Trim(base).isEmpty()) return;

  const QString articulo = codigoArticulo(txtFields);
  const QString otro = QStringLiteral("IDARTICULO <> ") + literal(articulo);
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT IDUNIDAD,IDUNIDAD_EQUIV,COEFICIENTE FROM S_TA_EQUIV WHERE (") + otro +
                          QStringLiteral(" AND IDUNIDAD=") + literal(base) + QStringLiteral(" AND PARATODOS=1) OR (") +
                          otro + QStringLiteral(" AND IDUNIDAD_EQUIV=") + literal(base) +
                          QStringLiteral(" AND PARATODOS=1) GROUP BY IDUNIDAD,IDUNIDAD_EQUIV,COEFICIENTE"),
                      rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  // A query the user gave up on leaves the recordset closed: the save stops.
  if (rs.State() == ado::adStateClosed) vb::Raise(3704, QStringLiteral("No se pudieron leer las equivalencias"));
  for (; !rs.Eof(); rs.MoveNext()) {
    const vb::Variant unidad = rs(QStringLiteral("IDUNIDAD")).Value();
    const vb::Variant equivalente = rs(QStringLiteral("IDUNIDAD_EQUIV")).Value();
    // A later row of the same pair replaces an earlier one.
    Sentencias << QStringLiteral("DELETE FROM S_TA_EQUIV WHERE IDARTICULO = ") + literal(articulo) +
                      QStringLiteral(" AND IDUNIDAD = ") + db().SQLValue(unidad).toString() +
                      QStringLiteral(" AND IDUNIDAD_EQUIV = ") + db().SQLValue(equivalente).toString();
    common::AgregaCampoValor(QStringLiteral("IdArticulo"), articulo, QStringLiteral("'"), true);
    common::AgregaCampoValor(QStringLiteral("IdUnidad"), util().SinNulo(unidad).toString(), QStringLiteral("'"), false);
    common::AgregaCampoValor(QStringLiteral("IDUNIDAD_EQUIV"), util().SinNulo(equivalente).toString(),
                             QStringLiteral("'"), false);
    // The coefficient goes as stored: it may have more decimals than an amount.
    const vb::Variant coeficiente = rs(QStringLiteral("COEFICIENTE")).Value();
    common::AgregaCampoValor(QStringLiteral("Coeficiente"),
                             coeficiente.isNull() ? QStringLiteral("1") : coeficiente.invariantText(),
                             QString(), false);
    common::AgregaCampoValor(QStringLiteral("PARATODOS"), QStringLiteral("1"), QString(), false);
    common::ArmaSentenciaSQL(estadoComun().gCamposSQL, Sentencias, QStringLiteral("S_TA_EQUIV"), false,
                             QString(), false);
  }
  db().CierraRecordset(rs);
}

void frmMA_Articulos::AgregaInsumos() {
  const QString articulo = codigoArticulo(txtFields);
  Sentencias << QStringLiteral("DELETE FROM V_MA_INSUMOS WHERE IDARTICULO = ") + literal(articulo);
  const int filas = MSFlexGrid2->Rows();
  for (int r = 1; r < filas; ++r) {
    const QString codigo = MSFlexGrid2->TextMatrix(r, 0);
    if (vb::Trim(codigo).isEmpty()) continue;
    const QString cantidad = vb::Trim(MSFlexGrid2->TextMatrix(r, 3));
    if (util().ValorMoneda(cantidad).raw() <= 0) continue;
    // "*" alone is a free-text component: the text follows the asterisk.
    const QString insumo =
        codigo == u"*" ? util().FormatoCodigo(u'*' + vb::Trim(MSFlexGrid2->TextMatrix(r, 1)), 25)
                       : util().FormatoCodigo(vb::Trim(codigo), 25);
    Sentencias << QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO,IDUNIDADinsumo,IDARTICULOINSUMO,CANTIDAD,CLASEPR) "
                                 "VALUES (") +
                      literal(articulo) + u',' +
                      literal(util().FormatoCodigo(vb::Trim(MSFlexGrid2->TextMatrix(r, 2)), 4)) + u',' +
                      literal(insumo) + u',' + numero(cantidad) + u',' +
                      numero(vb::Trim(MSFlexGrid2->TextMatrix(r, 4))) + u')';
  }
}

void frmMA_Articulos::AgregaTareas() {
  const QString articulo = codigoArticulo(txtFields);
  Sentencias << QStringLiteral("DELETE FROM V_MA_INSUMOSTAREAS WHERE IDARTICULO = ") + literal(articulo);
  const int filas = MSFlexGrid4->Rows();
  for (int r = 1; r < filas; ++r) {
    const QString codigo = MSFlexGrid4->TextMatrix(r, 0);
    if (vb::Trim(codigo).isEmpty()) continue;
    // Minutes and seconds are numbers of the row, whole or not.
    Sentencias << QStringLiteral("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO,IDTAREA,DESCRIPCION,MINUTOS,SEGUNDOS) "
                                 "VALUES (") +
                      literal(articulo) + u',' + literal(util().FormatoCodigo(vb::Trim(codigo), 4)) + u',' +
                      literal(vb::Trim(MSFlexGrid4->TextMatrix(r, 1))) + u',' +
                      numero(vb::Trim(MSFlexGrid4->TextMatrix(r, 2))) + u',' +
                      numero(vb::Trim(MSFlexGrid4->TextMatrix(r, 3))) + u')';
  }
}

void frmMA_Articulos::CorrigeCostoStock() {
  const vb::Currency costo = util().ValorMoneda(texto(txtFields, QStringLiteral("Costo")));
  // Only the first cost an article receives reaches the movements recorded
  // without one.
  if (mCostoInicial.raw() != 0 || costo.raw() <= 0 || !mModificando) return;
  Sentencias << QStringLiteral("UPDATE V_MV_STOCK SET COSTO = ") + numero(costo) +
                    QStringLiteral(" WHERE IDARTICULO = ") + literal(codigoArticulo(txtFields)) +
                    QStringLiteral(" AND COSTO = 0");
}
