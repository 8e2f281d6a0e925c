// The read-through cache of settings used by the suite's sales programs.
#include "Cfg.h"

#include "CfgInterno.h"
#include "EstadoConfig.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <array>

namespace {

// Values longer than this stay out of the cache and are read when used.
constexpr int kLimiteBytes = 8000;

// The sales programs of the suite, whose many reads the cache saves.
constexpr std::array<const char16_t*, 7> kProgramasConCache{
    u"VENTAS", u"VENTAS2", u"VENTASMOSTRADOR", u"PUNTODEVENTA", u"PUNTODEVENTA2", u"PUNTODEVENTATACTIL",
    u"FACTURACIONAUTOMATICA"};

QString textoSinNulo(const vb::Variant& v) { return corwprint::Utilidades::instancia().SinNulo(v).toString(); }

}  // namespace

bool CfgCacheHabilitada() {
  const QString programa = vb::UCase(vb::App::EXEName());
  for (const char16_t* nombre : kProgramasConCache) {
    if (vb::EqualsNoCase(programa, QStringView(nombre))) return true;
  }
  return false;
}

QString CfgCacheClave(const QString& Clave, const QString& Grupo) {
  return vb::UCase(vb::Trim(cfgsql::tablaConfiguracion())) + u'|' + vb::UCase(vb::Trim(Grupo)) + u'|' +
         vb::UCase(vb::Trim(Clave));
}

void CfgCacheInicializar() {
  auto& cache = estadoConfig().gCfgCache;
  if (!cache) cache.emplace();
}

bool CfgCacheObtener(const QString& Clave, QString& Valor, QString& ValorAux, const QString& Grupo) {
  const auto& cache = estadoConfig().gCfgCache;
  if (!cache) return false;
  const auto it = cache->constFind(CfgCacheClave(Clave, Grupo));
  if (it == cache->constEnd()) return false;
  Valor = it->first;
  ValorAux = it->second;
  return true;
}

void CfgCacheGuardar(const QString& Clave, const QString& Valor, const QString& ValorAux, const QString& Grupo) {
  CfgCacheInicializar();
  estadoConfig().gCfgCache->insert(CfgCacheClave(Clave, Grupo), {Valor, ValorAux});
}

void CfgCacheQuitar(const QString& Clave, const QString& Grupo) {
  EstadoConfig& s = estadoConfig();
  if (!s.gCfgCache) return;
  if (vb::Trim(Clave).isEmpty()) {
    s.gCfgCache->clear();
    s.gCfgCachePrecargada = false;
  } else {
    s.gCfgCache->remove(CfgCacheClave(Clave, Grupo));
  }
}

void CfgCachePrecargarConfiguracion(bool Forzar) {
  EstadoConfig& s = estadoConfig();
  DB_Dll& db = sesion().gDB();
  if (!CfgCacheHabilitada() || !db.gOpenFlag) return;
  const QString tabla = cfgsql::tablaConfiguracion();
  CfgCacheInicializar();
  if (s.gCfgCachePrecargada && !Forzar) return;

  const QString limite = QString::number(kLimiteBytes);
  const QString sql =
      QStringLiteral("SELECT CLAVE, GRUPO,") + QStringLiteral(" CASE WHEN DATALENGTH(VALOR) > ") + limite +
      QStringLiteral(" THEN NULL ELSE VALOR END AS VALOR,") + QStringLiteral(" CASE WHEN DATALENGTH(VALORAUX) > ") +
      limite + QStringLiteral(" THEN NULL ELSE VALORAUX END AS VALORAUX,") +
      QStringLiteral(" CASE WHEN DATALENGTH(VALOR) > ") + limite + QStringLiteral(" OR DATALENGTH(VALORAUX) > ") +
      limite + QStringLiteral(" THEN 1 ELSE 0 END AS Excedido,") +
      QStringLiteral(" DATALENGTH(VALOR) AS BytesValor, DATALENGTH(VALORAUX) AS BytesValorAux") +
      QStringLiteral(" FROM ") + tabla + QStringLiteral(" with(nolock)");
  s.gCfgCache->clear();
  ado::Recordset rs;
  // A failed load keeps what was read so far; the flag stays as it was.
  try {
    db.AbrirRecordset(sql, rs, ConexionActiva(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.State() == ado::adStateClosed) return;
    for (; !rs.Eof(); rs.MoveNext()) {
      QString grupo = vb::Trim(textoSinNulo(rs(QStringLiteral("GRUPO")).Value()));
      if (grupo.isEmpty()) grupo = QStringLiteral("DATOS");
      const vb::Variant excedido = rs(QStringLiteral("Excedido")).Value();
      if (!excedido.isNull() && excedido.toLong() == 1) continue;
      CfgCacheGuardar(textoSinNulo(rs(QStringLiteral("CLAVE")).Value()), textoSinNulo(rs(QStringLiteral("VALOR")).Value()),
                      textoSinNulo(rs(QStringLiteral("VALORAUX")).Value()), grupo);
    }
    rs.Close();
    s.gCfgCachePrecargada = true;
  } catch (const vb::VbError&) {
    // Not lost: the cache reads through, a key it lacks is read from the table when used.
    cfgsql::cerrarCallado(rs);
  }
}
