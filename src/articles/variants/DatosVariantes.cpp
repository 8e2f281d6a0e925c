#include "articles/variants/DatosVariantes.h"

#include "data/DB_Dll.h"

namespace articulos::variantes {

DatosVariantes::DatosVariantes(DB_Dll& db, ContextoVariantes contexto) : db_(db), ctx_(std::move(contexto)) {}

void DatosVariantes::CambiaPadre(const QString& codigo, const QString& descripcion) {
  ctx_.codPadre = codigo;
  ctx_.descPadre = descripcion;
}

bool DatosVariantes::HayPadre() const { return !ctx_.codPadre.trimmed().isEmpty(); }

Condicion DatosVariantes::ArmaCondicionVariantes() const { return {QStringLiteral("1 = 0"), {}}; }
QString DatosVariantes::CodigoVariante(const QString&, const QString&, const QString&, const QString&) { return {}; }
bool DatosVariantes::CodigoCortado(const QString&, const QString&, const QString&, const QString&) { return false; }
QString DatosVariantes::DescripcionVariante(const QString&, const QString&, const QString&, const QString&) {
  return {};
}
QString DatosVariantes::ProcedenciaVariante(const QString&, const QString&) const { return {}; }
void DatosVariantes::ActualizaProcedencia(FilaVariante&) const {}
QString DatosVariantes::TextoSiNo(const QString&) { return QStringLiteral("NO"); }
DatosVariantes::Generacion DatosVariantes::Generar(const Combinaciones&) const { return {}; }
int DatosVariantes::Suspender(const Combinaciones&) const { return 0; }
DatosVariantes::Carga DatosVariantes::Cargar() const { return {}; }
void DatosVariantes::AgregaGuardadas(FilasVariante&) const {}
std::optional<FilaVariante> DatosVariantes::FilaDeArticulo(const QString&) const { return std::nullopt; }
DatosVariantes::WebFamilia DatosVariantes::LeeMostrarWeb() const { return {}; }
DatosVariantes::Grabacion DatosVariantes::Grabar(FilasVariante&, bool, bool) const { return {}; }
std::optional<BarraEnUso> DatosVariantes::ValidaCodigoBarra(const FilasVariante&, int, const QString&) const {
  return std::nullopt;
}
std::optional<BarraEnUso> DatosVariantes::ValidaCodigosBarra(const FilasVariante&) const { return std::nullopt; }
QString DatosVariantes::MensajeBarraEnUso(const BarraEnUso&) { return {}; }
bool DatosVariantes::ColumnaNumerica(int) { return false; }
std::optional<QChar> DatosVariantes::CaracterEditado(int, QChar tecleado, const QString&, QChar) { return tecleado; }
QList<ArticuloListado> DatosVariantes::BuscaArticulos(const QString&) const { return {}; }
bool DatosVariantes::EsPalabraTalle(const QString&) { return false; }
DatosVariantes::Resolucion DatosVariantes::ResuelvePadre() { return {}; }
DatosVariantes::CreacionPadre DatosVariantes::CrearArticuloPadre(const QString&, const QString&) { return {}; }
bool DatosVariantes::EligePadre(const QString&) { return false; }

}  // namespace articulos::variantes
