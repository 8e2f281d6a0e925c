// Reading and writing settings of the configuration table.
#include "Cfg.h"

#include "CfgInterno.h"
#include "EstadoConfig.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/Unidad.h"
#include "data/ValorSql.h"
#include "data/TratamientoErrores2.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace {

const QString kDatos = QStringLiteral("DATOS");

// The key as CfgLeidas keeps it.
QString claveLeida(const QString& clave) { return vb::UCase(vb::Trim(clave)); }

QString sinNulo(const vb::Variant& v) { return corwprint::Utilidades::instancia().SinNulo(v).toString(); }

// The date-range keys go out with the whole statement in upper case.
bool esClaveDeFecha(const QString& clave) {
  const QString c = vb::Trim(clave);
  return vb::EqualsNoCase(c, u"[FECHA HASTA]") || vb::EqualsNoCase(c, u"[FECHA DESDE]");
}

// "SELECT VALOR, valoraux FROM table with(nolock)  WHERE CLAVE = 'key'" and
// what follows the key.
QString lecturaDeClave(DB_Dll& db, const QString& tabla, const QString& clave) {
  return QStringLiteral("SELECT VALOR, valoraux FROM ") + tabla + QStringLiteral(" with(nolock)  WHERE CLAVE = ") +
         valorsql::texto(db, vb::Trim(clave));
}

// Opens the statement and reads the first row's value and auxiliary value
// (" " and empty when there is no row). A date-range key sends the whole
// statement in upper case, as those keys are stored. Errors go to the common
// dialog under `rutina`: 5 goes on, 4 repeats the step when `reintenta`, any
// other answer closes the recordset and gives false.
bool leerPrimeraFila(DB_Dll& db, const QString& Clave, QString sql, const QString& rutina, bool reintenta,
                     QString& valor, QString& aux, bool* hallada = nullptr) {
  ado::Recordset rs;
  vb::ErrorProtocol e([&](const vb::VbError& err) {
    const int r = TratamientoErrores2(err, ui::vbAbortRetryIgnore + ui::vbCritical, rutina);
    if (r == ui::vbIgnore || (reintenta && r == ui::vbRetry)) return r;
    return int(ui::vbAbort);
  });
  if (esClaveDeFecha(Clave)) sql = vb::UCase(sql);
  e.run([&] { db.AbrirRecordset(sql, rs, ConexionActiva(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); });
  e.run([&] {
    if (rs.Eof()) {
      valor = QStringLiteral(" ");
      aux.clear();
    } else {
      if (hallada) *hallada = true;
      valor = sinNulo(rs(QStringLiteral("VALOR")).Value());
      aux = sinNulo(rs(QStringLiteral("valoraux")).Value());
    }
  });
  e.run([&] { db.CierraRecordset(rs); });
  if (!e.left()) return true;
  cfgsql::cerrarCallado(rs);
  return false;
}

// The write shared by GrabaCfg and GrabaCfgCV. Every failure is passed over
// and the next step runs; nothing is written when the row could not be read.
// Inside a unit of work on the connection the write is one of the save's
// statements instead: a failure raises, and the unit is undone with it.
void grabar(DB_Dll& db, const QString& sql, const QString& Clave, const vb::Variant& Valor, const QString& ValorAux,
            bool PoliticaNegocio, const QString& Grupo, bool Recortar, bool Borrar, bool recortarAux) {
  const bool enUnidad = trabajo::Unidad::EnCurso(db.gCnn()) != nullptr;
  ado::Recordset rs;
  vb::ErrorProtocol e([](const vb::VbError&) { return int(ui::vbIgnore); });
  const auto paso = [&](const std::function<void()>& f) {
    if (!enUnidad) {
      e.run(f);
      return;
    }
    try {
      f();
    } catch (const vb::VbError&) {
      cfgsql::cerrarCallado(rs);
      throw;
    }
  };
  paso([&] {
    db.AbrirRecordset(sql, rs, ConexionActiva(db.gCnn()), ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
    // The read's failure was told where it happened; the save cannot go on without the row.
    if (enUnidad && rs.State() == ado::adStateClosed) {
      const vb::VbError err = db.ErrorDeEjecucion();
      if (err.Number != 0) throw err;
    }
  });
  bool escribir = false;
  paso([&] {
    if (rs.State() == ado::adStateClosed) return;
    if (rs.Eof()) {
      if (!Borrar) {
        rs.AddNew();
        escribir = true;
      }
    } else if (Borrar) {
      rs.Delete();
    } else {
      escribir = true;
    }
  });
  if (escribir) {
    auto& util = corwprint::Utilidades::instancia();
    paso([&] { rs(QStringLiteral("Grupo")).setValue(util.SinNulo(Grupo)); });
    paso([&] { rs(QStringLiteral("Clave")).setValue(util.SinNulo(vb::UCase(vb::Trim(Clave)))); });
    paso([&] {
      const vb::Variant v = util.SinNulo(Valor);
      rs(QStringLiteral("Valor")).setValue(Recortar ? vb::Variant(vb::Trim(v.toString())) : v);
    });
    paso([&] { rs(QStringLiteral("PoliticaNegocio")).setValue(vb::Variant(PoliticaNegocio)); });
    paso([&] {
      if (!ValorAux.isEmpty())
        rs(QStringLiteral("ValorAux")).setValue(util.SinNulo(recortarAux ? vb::Trim(ValorAux) : ValorAux));
    });
    paso([&] { rs.Update(); });
  }
  paso([&] { db.CierraRecordset(rs); });
  cfgsql::cerrarCallado(rs);
}

}  // namespace

namespace cfgsql {

QString tablaConfiguracion() {
  QString& tabla = estadoConfig().gTablaConfiguracion;
  if (vb::Trim(tabla).isEmpty()) tabla = QStringLiteral("TA_CONFIGURACION");
  return tabla;
}

void cerrarCallado(ado::Recordset& rs) {
  try {
    if (rs.State() != ado::adStateClosed) {
      if (rs.EditMode() != ado::adEditNone) rs.CancelUpdate();
      rs.Close();
    }
  } catch (const vb::VbError&) {
    // Called while a failure is being handled already: closing's own error adds nothing.
  }
}

}  // namespace cfgsql

QString Cfg(const QString& Clave, QString& ValorAux, const QString& Grupo) {
  DB_Dll& db = sesion().gDB();
  if (!db.gOpenFlag) return {};
  const QString tabla = cfgsql::tablaConfiguracion();
  QString resultado;
  if (CfgCacheHabilitada() && CfgCacheObtener(Clave, resultado, ValorAux, Grupo)) return resultado;

  const auto& leidas = estadoConfig().gCfgLeidas;
  const auto leida = vb::EqualsNoCase(Grupo, kDatos) && !leidas.isEmpty() ? leidas.constFind(claveLeida(Clave))
                                                                           : leidas.constEnd();
  if (leida != leidas.constEnd()) {
    resultado = leida->first;
    ValorAux = leida->second;
  } else {
    QString sql = lecturaDeClave(db, tabla, Clave);
    if (!vb::EqualsNoCase(Grupo, kDatos)) sql += QStringLiteral(" AND GRUPO =") + valorsql::texto(db, Grupo);
    if (!leerPrimeraFila(db, Clave, sql, QStringLiteral("Cfg"), false, resultado, ValorAux)) return {};
  }

  if (vb::EqualsNoCase(Clave, u"THEME") && vb::Trim(resultado).isEmpty()) resultado = QStringLiteral("1");
  if (CfgCacheHabilitada()) CfgCacheGuardar(Clave, resultado, ValorAux, Grupo);
  return resultado;
}

QString Cfg(const QString& Clave) {
  QString aux;
  return Cfg(Clave, aux, kDatos);
}

QString CfgAux(const QString& Clave, const QString& Valor) {
  DB_Dll& db = sesion().gDB();
  QString sql = lecturaDeClave(db, cfgsql::tablaConfiguracion(), Clave);
  if (!Valor.isEmpty()) sql += QStringLiteral(" AND VALOR = ") + valorsql::texto(db, Valor);
  QString valor;
  QString aux;
  bool hallada = false;
  if (!leerPrimeraFila(db, Clave, sql, QStringLiteral("CfgAux"), false, valor, aux, &hallada)) return {};
  // A missing row reads as one blank, like a missing setting.
  return hallada ? aux : QStringLiteral(" ");
}

void GrabaCfg(const QString& Clave, const vb::Variant& Valor, const QString& ValorAux, bool PoliticaNegocio,
              const QString& Grupo, bool Recortar, bool Borrar) {
  DB_Dll& db = sesion().gDB();
  // The row is searched by the key as it is stored (trimmed): a key given
  // with blanks around it must update its row, not add a second one.
  QString sql = QStringLiteral("SELECT * FROM ") + cfgsql::tablaConfiguracion() +
                QStringLiteral(" with(nolock)  WHERE CLAVE = ") + valorsql::texto(db, vb::Trim(Clave));
  if (!vb::EqualsNoCase(Grupo, kDatos)) sql += QStringLiteral(" AND GRUPO = ") + valorsql::texto(db, Grupo);
  grabar(db, sql, Clave, Valor, ValorAux, PoliticaNegocio, Grupo, Recortar, Borrar, Recortar);
  CfgCacheQuitar(Clave, Grupo);
  // Whatever group was written, the key is read again.
  estadoConfig().gCfgLeidas.remove(claveLeida(Clave));
}

CfgLeidas::CfgLeidas(const QStringList& claves) {
  DB_Dll& db = sesion().gDB();
  auto& leidas = estadoConfig().gCfgLeidas;
  QStringList pedidas;
  QStringList literales;
  for (const QString& clave : claves) {
    const QString c = claveLeida(clave);
    // The date-range keys go as their own statement (in upper case).
    if (c.isEmpty() || esClaveDeFecha(c) || leidas.contains(c) || pedidas.contains(c)) continue;
    pedidas << c;
    literales << valorsql::texto(db, vb::Trim(clave));
  }
  if (pedidas.isEmpty() || !db.gOpenFlag) return;
  QHash<QString, std::pair<QString, QString>> halladas;
  bool todasUbicadas = true;
  ado::Recordset rs;
  try {
    db.AbrirRecordset(QStringLiteral("SELECT CLAVE, VALOR, valoraux FROM ") + cfgsql::tablaConfiguracion() +
                          QStringLiteral(" with(nolock)  WHERE CLAVE IN (") + literales.join(QStringLiteral(", ")) +
                          u')',
                      rs, ConexionActiva(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.State() == ado::adStateClosed) return;
    for (; !rs.Eof(); rs.MoveNext()) {
      const QString c = claveLeida(sinNulo(rs(QStringLiteral("CLAVE")).Value()));
      // A row the table matched to a key in a way this comparison does not:
      // the keys without a row of their own are not taken as missing.
      if (!pedidas.contains(c)) todasUbicadas = false;
      // The first row of a key, as its own read takes.
      else if (!halladas.contains(c))
        halladas.insert(c, {sinNulo(rs(QStringLiteral("VALOR")).Value()), sinNulo(rs(QStringLiteral("valoraux")).Value())});
    }
    rs.Close();
  } catch (const vb::VbError&) {
    // Not lost: each key is then read on its own when used, and its failure told there.
    cfgsql::cerrarCallado(rs);
    return;
  }
  for (const QString& c : pedidas) {
    // A missing key reads as one blank, as its own read gives it.
    if (!halladas.contains(c) && !todasUbicadas) continue;
    leidas.insert(c, halladas.value(c, {QStringLiteral(" "), QString()}));
    propias_ << c;
  }
}

CfgLeidas::~CfgLeidas() {
  auto& leidas = estadoConfig().gCfgLeidas;
  for (const QString& c : propias_) leidas.remove(c);
}

QString CfgCV(const QString& Clave, QString& ValorAux) {
  DB_Dll& db = sesion().gDBEstadisticas();
  QString resultado;
  if (!leerPrimeraFila(db, Clave, lecturaDeClave(db, QStringLiteral("TA_CONFIGURACION"), Clave),
                       QStringLiteral("CfgCV"), true, resultado, ValorAux))
    return {};
  if (vb::EqualsNoCase(Clave, u"THEME") && vb::Trim(resultado).isEmpty()) resultado = QStringLiteral("1");
  return resultado;
}

QString CfgCV(const QString& Clave) {
  QString aux;
  return CfgCV(Clave, aux);
}

void GrabaCfgCV(const QString& Clave, const vb::Variant& Valor, const QString& ValorAux, bool PoliticaNegocio,
                const QString& Grupo, bool Recortar) {
  DB_Dll& db = sesion().gDBEstadisticas();
  const QString sql = QStringLiteral("SELECT * FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = ") +
                      valorsql::texto(db, vb::Trim(Clave));
  grabar(db, sql, Clave, Valor, ValorAux, PoliticaNegocio, Grupo, Recortar, false, true);
}
