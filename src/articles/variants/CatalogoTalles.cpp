#include "articles/variants/CatalogoTalles.h"

namespace articulos::variantes {

qint32 ValorCatalogo::colorTexto() const { return color && *color != CatalogoTalles::kBlanco ? *color : 0; }

CatalogoTalles::CatalogoTalles(DB_Dll& db) : db_(db) {}

QString CatalogoTalles::prefijo(TipoCatalogo tipo) {
  return tipo == TipoCatalogo::Talle ? QStringLiteral("TALLE_ART_") : QStringLiteral("COLOR_ART_");
}

QList<EntradaSexo> CatalogoTalles::Sexos(bool) { return {}; }
QString CatalogoTalles::NormalizaSexo(const QString& palabra) { return palabra.trimmed().toUpper(); }
EntradaSexo CatalogoTalles::SexoDeTexto(const QString&) { return {}; }
QList<ValorCatalogo> CatalogoTalles::Talles(bool) const { return {}; }
QList<ValorCatalogo> CatalogoTalles::Colores(bool) const { return {}; }
QString CatalogoTalles::CodigoTalle(const QString&) const { return {}; }
QString CatalogoTalles::CodigoColor(const QString&) const { return {}; }
QString CatalogoTalles::obtenerTalle(const QString&) const { return {}; }
QString CatalogoTalles::obtenerColor(const QString&) const { return {}; }
QString CatalogoTalles::NuevoTalle() const { return {}; }
QString CatalogoTalles::NuevoColor() const { return {}; }
QString CatalogoTalles::ColorGuardado(const QString&) const { return {}; }
bool CatalogoTalles::Existe(TipoCatalogo, const QString&) const { return false; }
ResultadoCatalogo CatalogoTalles::Agregar(TipoCatalogo, const QString&) const { return {}; }
ResultadoCatalogo CatalogoTalles::Grabar(TipoCatalogo, const QString&, std::optional<qint32>) const { return {}; }
ResultadoCatalogo CatalogoTalles::Renombrar(TipoCatalogo, const QString&, const QString&, const QString&,
                                            const ContextoVariantes&, std::optional<qint32>) const {
  return {};
}
ResultadoCatalogo CatalogoTalles::Eliminar(TipoCatalogo, const QString&) const { return {}; }
bool CatalogoTalles::VistaDetalle() const { return false; }
void CatalogoTalles::GrabaVistaDetalle(bool) const {}

}  // namespace articulos::variantes
