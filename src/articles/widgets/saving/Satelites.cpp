// The article's unit equivalences, components and tasks as statements of
// the save, and the first cost of its stock rows: the boxes and grids read
// into rows, the statements made by the article's data gateway, appended to
// Sentencias to run in the save's one transaction.
#include "articles/widgets/frmMA_Articulos.h"

#include "articles/widgets/saving/Grabacion.h"

#include "platform/ui/FlexGrid.h"

#include <utility>

using namespace articulos::grabacion;

namespace articulos::grabacion {

QList<UnidadEquivalente> unidadesDeCajas(const frmMA_Articulos& v) {
  QList<UnidadEquivalente> unidades;
  if (vb::Trim(texto(v.txtFields, QStringLiteral("IdUnidad"))).isEmpty()) return unidades;
  const std::pair<const char*, QLineEdit*> miembros[] = {
      {"UD_CPRA", v.TxtCoeficiente[0]},
      {"UD_STOCK", v.TxtCoeficiente[1]},
      {"UD_TTE", v.TxtCoeficiente[2]},
      {"UMCB1", v.txtCoefEAN.ByDataField(QStringLiteral("CoefEAN1"))},
      {"UMCB2", v.txtCoefEAN.ByDataField(QStringLiteral("CoefEAN2"))},
      {"UMCB3", v.txtCoefEAN.ByDataField(QStringLiteral("CoefEAN3"))},
      {"UMCB4", v.txtCoefEAN.ByDataField(QStringLiteral("CoefEAN4"))},
  };
  for (const auto& [unidad, coeficiente] : miembros)
    unidades.append({texto(v.txtFields, QLatin1String(unidad)), coeficiente ? coeficiente->text() : QString()});
  return unidades;
}

QList<FilaInsumo> insumosDeGrilla(const frmMA_Articulos& v) {
  using C = ColumnasInsumos;
  const FilasDetalle& d = v.Edicion.filasInsumos;
  QList<FilaInsumo> filas;
  for (int r = 1; r < v.MSFlexGrid2->Rows(); ++r)
    filas.append({d.Texto(r, C::Codigo), d.Texto(r, C::Descripcion), d.Texto(r, C::Unidad), d.Texto(r, C::Cantidad),
                  d.Texto(r, C::Clase)});
  return filas;
}

QList<FilaTarea> tareasDeGrilla(const frmMA_Articulos& v) {
  using C = ColumnasTareas;
  const FilasDetalle& d = v.Edicion.filasTareas;
  QList<FilaTarea> filas;
  for (int r = 1; r < v.MSFlexGrid4->Rows(); ++r)
    filas.append({d.Texto(r, C::Codigo), d.Texto(r, C::Descripcion), d.Texto(r, C::Minutos), d.Texto(r, C::Segundos),
                  std::nullopt});
  return filas;
}

bool copiaEquivalenciasCompartidas(frmMA_Articulos& v) {
  const QString base = util().FormatoCodigo(texto(v.txtFields, QStringLiteral("IdUnidad")), 4);
  if (v.Edicion.EsModificacion()) {
    // The unit as loaded may be shown with or without its alignment.
    v.Edicion.cambioUnidadBase = !vb::EqualsNoCase(util().FormatoCodigo(vb::Trim(base), 4),
                                           util().FormatoCodigo(vb::Trim(v.Edicion.Originales().unidad), 4));
  } else {
    v.Edicion.cambioUnidadBase = false;
  }
  return (v.Edicion.EsAlta() || v.Edicion.cambioUnidadBase) && !vb::Trim(base).isEmpty();
}

vb::Currency primerCostoDeStock(const frmMA_Articulos& v) {
  const vb::Currency costo = util().ValorMoneda(texto(v.txtFields, QStringLiteral("Costo")));
  // Only the first cost an article receives reaches the movements recorded
  // without one.
  if (v.Edicion.Originales().costoAlCargar.raw() != 0 || costo.raw() <= 0 || !v.Edicion.EsModificacion()) return {};
  return costo;
}

}  // namespace articulos::grabacion
