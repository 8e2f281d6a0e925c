#include "Credenciales.h"

namespace {
QString ajuste(const char* variable, const char* defecto) {
  return qEnvironmentVariableIsEmpty(variable) ? QString::fromLatin1(defecto) : qEnvironmentVariable(variable);
}
}  // namespace

QString Credenciales::ClaveBaseDatos() { return qEnvironmentVariable("KT_DB_PASSWORD"); }

bool Credenciales::EsClaveBaseDatos(const QString& clave) {
  const QString configurada = ClaveBaseDatos();
  return !configurada.isEmpty() && clave == configurada;
}

QString Credenciales::BaseEstadisticas() { return ajuste("KT_CV_DB", "KJ_FORMULVERDOQ"); }
QString Credenciales::ClaveEstadisticas() { return ajuste("KT_CV_PASSWORD", "KJ_FORMULVERDOQ"); }

QString Credenciales::BaseGrupo() { return ajuste("KT_GR_DB", "PLOMUNKARVEQ"); }
QString Credenciales::ClaveGrupo() { return ajuste("KT_GR_PASSWORD", "PLOMUNKARVEQ"); }
QString Credenciales::ServidorGrupo() { return ajuste("KT_GR_SERVER", "192.168.0.10"); }
QStringList Credenciales::ServidoresPublicosGrupo() {
  return ajuste("KT_GR_HOSTS", "grupo.example.com grupo2.example.com").split(u' ', Qt::SkipEmptyParts);
}

QString Credenciales::UsuarioIni() { return ajuste("KT_INI_USER", "CorVane"); }
QString Credenciales::ClaveIni() { return ajuste("KT_INI_PASSWORD", "pumbelo"); }
