#pragma once
// The settings store: every setting of the suite is a row of the
// configuration table (TA_CONFIGURACION) with a group, a key, a value and an
// auxiliary value. Keys compare without regard to case; the group "DATOS"
// matches a key in any group. Keys, values and groups reach SQL only as
// quoted literals with their apostrophes doubled.
//
// The sales programs of the suite keep a read-through cache of the table in
// the settings layer's state (gCfgCache); in this program every read goes to the database.
#include <QString>
#include <QStringList>

namespace vb {
class Variant;
}

// The value of the key: " " (one blank) when the key is missing, the empty
// text while the main connection is closed (ValorAux then untouched).
// ValorAux receives the row's auxiliary value (empty when missing). A
// missing or blank "THEME" reads "1". Errors go to the common error dialog.
QString Cfg(const QString& Clave, QString& ValorAux, const QString& Grupo = QStringLiteral("DATOS"));
// The usual read: group "DATOS", auxiliary value not wanted.
QString Cfg(const QString& Clave);

// The auxiliary value of the first row of the key (and of that value, when
// Valor is not empty), in any group; " " when there is none.
QString CfgAux(const QString& Clave, const QString& Valor = {});

// Writes the key's row, adding it when missing: Grupo as given, Clave
// trimmed and upper-cased, Valor (its text trimmed when Recortar),
// PoliticaNegocio, and ValorAux only when it is not empty. With Borrar the
// row found is deleted instead. A write in group "DATOS" takes the key's row
// of any group. Failures are passed over silently; the key's cached value is
// dropped in any case. Inside a unit of work on the connection (a save that
// keeps a setting with its rows) the write joins the unit instead: a failure
// raises, and the whole save is undone with the setting.
void GrabaCfg(const QString& Clave, const vb::Variant& Valor, const QString& ValorAux = {},
              bool PoliticaNegocio = false, const QString& Grupo = QStringLiteral("DATOS"), bool Recortar = true,
              bool Borrar = false);

// The same on the statistics database's TA_CONFIGURACION (no group
// condition, no cache, no connection test; joining a unit of work there too).
QString CfgCV(const QString& Clave, QString& ValorAux);
QString CfgCV(const QString& Clave);
void GrabaCfgCV(const QString& Clave, const vb::Variant& Valor, const QString& ValorAux = {},
                bool PoliticaNegocio = false, const QString& Grupo = QStringLiteral("DATOS"), bool Recortar = true);

// Settings read ahead: the keys given are read in one statement, and while
// the object lives Cfg answers them (group "DATOS") as that statement found
// them, without a statement each. A key written meanwhile (GrabaCfg) is read
// from the table again; a failed read leaves every key to its own read.
class CfgLeidas {
 public:
  explicit CfgLeidas(const QStringList& claves);
  ~CfgLeidas();
  CfgLeidas(const CfgLeidas&) = delete;
  CfgLeidas& operator=(const CfgLeidas&) = delete;

 private:
  QStringList propias_;  // the keys this object added
};

// ---- the cache ---------------------------------------------------------------

// True when the running program is one of the suite's sales programs.
bool CfgCacheHabilitada();
// "TABLE|GROUP|KEY", each trimmed and upper-cased.
QString CfgCacheClave(const QString& Clave, const QString& Grupo);
void CfgCacheInicializar();
// Loads the whole table (values over 8000 bytes stay out); once per run
// unless Forzar.
void CfgCachePrecargarConfiguracion(bool Forzar);
bool CfgCacheObtener(const QString& Clave, QString& Valor, QString& ValorAux, const QString& Grupo);
void CfgCacheGuardar(const QString& Clave, const QString& Valor, const QString& ValorAux, const QString& Grupo);
// Drops one key, or empties the cache when Clave is blank.
void CfgCacheQuitar(const QString& Clave, const QString& Grupo);
