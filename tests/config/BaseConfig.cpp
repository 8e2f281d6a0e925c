#include "BaseConfig.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/vb/GlobalState.h"

namespace baseconfig {

BaseConfig::BaseConfig()
    : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_cfg"),
                       .nombre = QStringLiteral("cfg"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                       .vaciarEnPg = {QStringLiteral("TA_CONFIGURACION"), QStringLiteral("TA_CONFIG_FORM"),
                                      QStringLiteral("TA_USUARIOS"), QStringLiteral("V_TA_CAJAS"),
                                      QStringLiteral("V_TA_UNIDADNEGOCIO")}}) {}

void BaseConfig::antesDeAbrir() {
  if (esPg()) nativo({}, QStringLiteral("DROP TRIGGER IF EXISTS kt_falla ON ta_config_form"));
}

void BaseConfig::abrir(bool estadisticas) {
  conectar(sesion().gDB());
  if (estadisticas && !HasFatalFailure()) conectar(sesion().gDBEstadisticas());
}

void BaseConfig::nuevaSesion() {
  vb::resetState();
  abrir();
}

void BaseConfig::nativo(const QString& sqlite, const QString& postgres) {
  QString error;
  ASSERT_TRUE(directo(esPg() ? postgres : sqlite, &error)) << error.toStdString();
}

void BaseConfig::fallaElInsertDeFALLA() {
  nativo(QStringLiteral("CREATE TRIGGER kt_falla BEFORE INSERT ON TA_CONFIG_FORM WHEN instr(NEW.VALOR, 'FALLA') > 0 "
                        "BEGIN SELECT RAISE(ABORT, 'falla'); END"),
         QStringLiteral("CREATE OR REPLACE FUNCTION kt_falla() RETURNS trigger AS $$ BEGIN "
                        "IF position('FALLA' in (NEW.valor::text COLLATE \"C\")) > 0 THEN RAISE EXCEPTION 'falla'; "
                        "END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
  if (esPg())
    nativo({}, QStringLiteral("CREATE TRIGGER kt_falla BEFORE INSERT ON ta_config_form FOR EACH ROW EXECUTE FUNCTION "
                              "kt_falla()"));
}

}  // namespace baseconfig
