// The article's unit equivalences, components and tasks as statements of
// the save, and the first cost of its stock rows: the boxes and grids read
// into rows, the statements made by the article's data gateway, appended to
// Sentencias to run in the save's one transaction.
#include "articles/frmMA_Articulos.h"

#include "articles/saving/Grabacion.h"

#include "platform/ui/FlexGrid.h"

#include <utility>

using namespace articulos::grabacion;

void frmMA_Articulos::AgregaEquivalencias() {
  QList<articulos::UnidadEquivalente> unidades;
  const std::pair<const char*, QLineEdit*> miembros[] = {
      {"UD_CPRA", TxtCoeficiente[0]},
      {"UD_STOCK", TxtCoeficiente[1]},
      {"UD_TTE", TxtCoeficiente[2]},
      {"UMCB1", txtCoefEAN.ByDataField(QStringLiteral("CoefEAN1"))},
      {"UMCB2", txtCoefEAN.ByDataField(QStringLiteral("CoefEAN2"))},
      {"UMCB3", txtCoefEAN.ByDataField(QStringLiteral("CoefEAN3"))},
      {"UMCB4", txtCoefEAN.ByDataField(QStringLiteral("CoefEAN4"))},
  };
  const QString textoBase = texto(txtFields, QStringLiteral("IdUnidad"));
  if (!vb::Trim(textoBase).isEmpty())
    for (const auto& [unidad, coeficiente] : miembros)
      unidades.append({texto(txtFields, QLatin1String(unidad)), coeficiente ? coeficiente->text() : QString()});
  Sentencias << datos().SentenciasEquivalencias(codigoArticulo(txtFields), textoBase, unidades);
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
  Sentencias << datos().SentenciasEquivalenciasParaTodos(codigoArticulo(txtFields), base);
}

void frmMA_Articulos::AgregaInsumos() {
  QList<articulos::FilaInsumo> filas;
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
    filas.append({MSFlexGrid2->TextMatrix(r, 0), MSFlexGrid2->TextMatrix(r, 1), MSFlexGrid2->TextMatrix(r, 2),
                  MSFlexGrid2->TextMatrix(r, 3), MSFlexGrid2->TextMatrix(r, 4)});
  Sentencias << datos().SentenciasInsumos(codigoArticulo(txtFields), filas);
}

void frmMA_Articulos::AgregaTareas() {
  QList<articulos::FilaTarea> filas;
  for (int r = 1; r < MSFlexGrid4->Rows(); ++r)
    filas.append({MSFlexGrid4->TextMatrix(r, 0), MSFlexGrid4->TextMatrix(r, 1), MSFlexGrid4->TextMatrix(r, 2),
                  MSFlexGrid4->TextMatrix(r, 3), std::nullopt});
  Sentencias << datos().SentenciasTareas(codigoArticulo(txtFields), filas);
}

void frmMA_Articulos::CorrigeCostoStock() {
  const vb::Currency costo = util().ValorMoneda(texto(txtFields, QStringLiteral("Costo")));
  // Only the first cost an article receives reaches the movements recorded
  // without one.
  if (mCostoInicial.raw() != 0 || costo.raw() <= 0 || !mModificando) return;
  Sentencias << datos().SentenciaCostoStock(codigoArticulo(txtFields), costo);
}
