// Creation, cell editors and the grid layout of the voucher engine.
#include "ClsCmnCptes.h"

#include "config/Cfg.h"
#include "config/EstadoConfig.h"
#include "data/Sesion.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <cmath>
#include <limits>

using namespace comprobantes;

ClsCmnCptes::ClsCmnCptes() {
  // A loaded delivery round asks the posting's own reading of what is pending.
  pendienteReparto = [this](const QString& TC, const QString& SucNroLetra, const QString& IdArticulo,
                            double& Aplicado) { return CantRepartoPend(TC, SucNroLetra, IdArticulo, Aplicado); };
  tasaIvaGeneral_ = corwprint::Utilidades::instancia().ValorMoneda(Cfg(QStringLiteral("PIVA"))).toDouble();
  asientosPorStock_ = vb::EqualsNoCase(Cfg(QStringLiteral("AsientosXStock")), u"SI");
  entregadoMostrador_ = vb::EqualsNoCase(Cfg(QStringLiteral("entregado_mostrador")), u"SI");
  // The leading number, ties to the even neighbour; what does not fit is
  // taken as the widest length rather than failing the creation.
  const double largo = std::nearbyint(vb::Val(Cfg(QStringLiteral("LenDescripcion"))));
  constexpr double tope = double(std::numeric_limits<std::int64_t>::max() / 2);
  if (!std::isfinite(largo) || std::fabs(largo) >= tope)
    gLenDesc = largo < 0 ? -std::int64_t(tope) : std::int64_t(tope);
  else
    gLenDesc = std::int64_t(largo);
  if (gLenDesc == 0) gLenDesc = 100;
}

bool ClsCmnCptes::TextPropiedades(EditorCelda& texto, std::int32_t& Columna, QString* falta) {
  const auto fallo = [&](const char* propiedad) {
    if (falta) *falta = QString::fromLatin1(propiedad);
    return false;
  };
  if (!texto.setDataField(QString())) return fallo("DataField");
  if (!texto.setMaxLength(0)) return fallo("MaxLength");
  if (!texto.setTag(QString())) return fallo("Tag");
  const PropiedadesColumna p = PropiedadesEditor(texto.Name(), Columna);
  texto.setDataField(p.DataField);
  texto.setTag(p.Tag);
  texto.setMaxLength(p.MaxLength);
  if (falta) falta->clear();
  return true;
}

void ClsCmnCptes::SetColVisible(GrillaComprobante& grd, std::int32_t ColIndex, bool Visible, int, const void*) {
  grd.setRedraw(false);
  if (ColIndex >= 0 && ColIndex < grd.Cols()) grd.setColWidth(ColIndex, Visible ? 1000 : 0);
  grd.setRedraw(true);
}

void ClsCmnCptes::InicializaGrids(GrillaComprobante* MSFlexGrid1, GrillaComprobante* MSFlexGrid2,
                                  GrillaComprobante* MSFlexGrid3, EditorCelda* txtEdit, EditorCelda* TxtEdit2,
                                  EditorCelda* txtEdit3, const Medida& obj, QString& TC,
                                  GrillaComprobante* MSFlexGrid4) {
  if ((MSFlexGrid1 && !txtEdit) || (MSFlexGrid3 && !txtEdit3))
    throw vb::VbError(vb::errObjectVarNotSet, vb::VbError::standardDescription(vb::errObjectVarNotSet),
                      QStringLiteral("InicializaGrids"));
  const ReglasGrillas reglas = LeeReglasGrillas(sesion().gDB(), TC);
  const auto medida = [&](GrillaComprobante& g) -> Medida {
    if (obj) return obj;
    return [&g](const QString& t) { return g.anchoTexto(t); };
  };
  if (MSFlexGrid1) {
    DisenaTareas(*MSFlexGrid1, reglas, medida(*MSFlexGrid1));
    txtEdit->setVisible(false);
  }
  if (MSFlexGrid2) {
    const ReglasArticulos a = LeeReglasArticulos(reglas, entregadoMostrador_, estadoConfig().gMaderera);
    DisenaArticulos(*MSFlexGrid2, reglas, a, medida(*MSFlexGrid2));
    if (TxtEdit2) TxtEdit2->setVisible(false);
  }
  if (MSFlexGrid3) {
    txtEdit3->setText(QString());
    DisenaOtrosConceptos(*MSFlexGrid3, reglas, medida(*MSFlexGrid3));
  }
  if (MSFlexGrid4) DisenaItems(*MSFlexGrid4, medida(*MSFlexGrid4));
}
