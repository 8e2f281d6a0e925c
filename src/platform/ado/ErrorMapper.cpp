#include "ErrorMapper.h"

#include "AdoConstants.h"

#include <QHash>
#include <QSqlError>

namespace ado {

namespace {

struct NativeClass {
  long native;
  long number;
  const char* sqlState;
  const char* text;
};

// SQL Server's classes of the native numbers this layer produces.
const NativeClass kClasses[] = {
    {native::kDuplicateKey, hr::kIntegrity, "23000",
     "Infracción de la restricción de clave única: no se puede insertar una clave duplicada."},
    {native::kConstraintConflict, hr::kIntegrity, "23000",
     "La instrucción está en conflicto con una restricción de la base de datos."},
    {native::kNullNotAllowed, hr::kIntegrity, "23000",
     "No se puede insertar el valor NULL en la columna: la columna no admite valores NULL."},
    {native::kStringTruncation, hr::kCommandText, "22001", "Los datos de cadena o binarios se truncarían."},
    {native::kInvalidColumn, hr::kCommandText, "42S22", "El nombre de columna no es válido."},
    {native::kInvalidObject, hr::kNoTable, "42S02", "El nombre de objeto no es válido."},
    {native::kSyntax, hr::kCommandText, "42000", "Sintaxis incorrecta."},
    {native::kUnknownFunction, hr::kCommandText, "42000", "La función no es una función integrada reconocida."},
    {native::kDateConversion, hr::kCommandText, "22007",
     "Error de conversión al convertir una fecha u hora a partir de una cadena de caracteres."},
    {native::kConversion, hr::kCommandText, "22018", "Error de conversión de tipos de datos."},
    {native::kArithmeticOverflow, hr::kCommandText, "22003", "Error de desbordamiento aritmético."},
    {native::kDivideByZero, hr::kCommandText, "22012", "Error de división entre cero."},
    {native::kDeadlock, hr::kCommandText, "40001",
     "La transacción quedó en interbloqueo con otro proceso y fue elegida como víctima."},
    {native::kLockTimeout, hr::kCommandText, "HYT00", "Se superó el tiempo de espera de la solicitud de bloqueo."},
    // A statement the server refuses (no room, a read-only transaction or
    // file) is a command's failure, not a lost link: reconnecting cures nothing.
    {native::kDiskFull, hr::kCommandText, "HY000", "No hay espacio disponible para la base de datos."},
    {native::kReadOnlyDatabase, hr::kCommandText, "HY000",
     "No se puede actualizar la base de datos porque es de sólo lectura."},
    {native::kCommitWithoutBegin, hr::kCommandText, "25000",
     "La solicitud COMMIT TRANSACTION no tiene la correspondiente BEGIN TRANSACTION."},
    {native::kRollbackWithoutBegin, hr::kCommandText, "25000",
     "La solicitud ROLLBACK TRANSACTION no tiene la correspondiente BEGIN TRANSACTION."},
    {native::kUncommittableTransaction, hr::kCommandText, "25000",
     "La transacción actual no se puede confirmar: una instrucción anterior falló y la transacción se deshace "
     "entera."},
    {native::kConnectionLost, hr::kUnspecified, "08S01", "Se perdió la conexión con el servidor de la base de datos."},
    {native::kServerNotFound, hr::kUnspecified, "08001",
     "El servidor de la base de datos no existe o se denegó el acceso."},
    {native::kCannotOpenDatabase, hr::kUnspecified, "42000", "No se puede abrir la base de datos solicitada."},
    {native::kDatabaseNotFound, hr::kCommandText, "42000", "No se encuentra la base de datos."},
    {native::kLoginFailed, hr::kUnspecified, "28000", "Error de inicio de sesión del usuario."},
};

const NativeClass* classOf(long nativeError) {
  for (const auto& c : kClasses)
    if (c.native == nativeError) return &c;
  return nullptr;
}

// The driver's own message: PostgreSQL's first line without "ERROR:" and the
// trailing "(SQLSTATE)"; SQLite's message as it is.
QString detailOf(const QSqlError& e) {
  QString text = e.databaseText().trimmed();
  if (text.isEmpty()) text = e.driverText().trimmed();
  text = text.section(u'\n', 0, 0).trimmed();
  for (const char* prefix : {"ERROR:", "FATAL:"})
    if (text.startsWith(QLatin1String(prefix))) text = text.mid(int(qstrlen(prefix))).trimmed();
  const QString state = e.nativeErrorCode();
  if (!state.isEmpty() && text.endsWith(QStringLiteral("(%1)").arg(state)))
    text.chop(state.size() + 2);
  return text.trimmed();
}

long sqliteNative(int code, const QString& message) {
  switch (code) {
    case 1555:  // SQLITE_CONSTRAINT_PRIMARYKEY
    case 2067:  // SQLITE_CONSTRAINT_UNIQUE
      return native::kDuplicateKey;
    case 1299:  // SQLITE_CONSTRAINT_NOTNULL
      return native::kNullNotAllowed;
    case 19:    // SQLITE_CONSTRAINT
    case 275:   // SQLITE_CONSTRAINT_CHECK
    case 787:   // SQLITE_CONSTRAINT_FOREIGNKEY
    case 1811:  // SQLITE_CONSTRAINT_TRIGGER
      return native::kConstraintConflict;
    case 20:  // SQLITE_MISMATCH
      return native::kConversion;
    case 13:  // SQLITE_FULL
      return native::kDiskFull;
    case 8:  // SQLITE_READONLY
      return native::kReadOnlyDatabase;
    case 14:  // SQLITE_CANTOPEN
    case 26:  // SQLITE_NOTADB
      return native::kCannotOpenDatabase;
    default: break;
  }
  switch (code & 0xff) {
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
      return native::kLockTimeout;
    case 8: return native::kReadOnlyDatabase;
    case 14: return native::kCannotOpenDatabase;
    case 1:  // SQLITE_ERROR: the message tells the kind
      if (message.startsWith(QLatin1String("no such column"))) return native::kInvalidColumn;
      if (message.startsWith(QLatin1String("no such table"))) return native::kInvalidObject;
      if (message.startsWith(QLatin1String("no such function"))) return native::kUnknownFunction;
      if (message.contains(QLatin1String("syntax error")) || message.startsWith(QLatin1String("incomplete input")))
        return native::kSyntax;
      return 0;
    default: return 0;
  }
}

long postgresNative(const QString& state) {
  static const QHash<QString, long> map{
      {"23505", native::kDuplicateKey},     {"23P01", native::kDuplicateKey},
      {"23503", native::kConstraintConflict}, {"23514", native::kConstraintConflict},
      {"23502", native::kNullNotAllowed},   {"22001", native::kStringTruncation},
      {"42703", native::kInvalidColumn},    {"42P01", native::kInvalidObject},
      {"42601", native::kSyntax},           {"42883", native::kUnknownFunction},
      {"22007", native::kDateConversion},   {"22008", native::kDateConversion},
      {"22P02", native::kConversion},       {"22003", native::kArithmeticOverflow},
      {"22012", native::kDivideByZero},     {"40P01", native::kDeadlock},
      {"40001", native::kDeadlock},         {"55P03", native::kLockTimeout},
      {"53100", native::kDiskFull},         {"25006", native::kReadOnlyDatabase},
      {"3D000", native::kCannotOpenDatabase}, {"28000", native::kLoginFailed},
      {"28P01", native::kLoginFailed},      {"25P02", native::kUncommittableTransaction},
      {"57P01", native::kConnectionLost},   {"57P02", native::kConnectionLost},
      {"57P03", native::kConnectionLost},
  };
  if (state.startsWith(QLatin1String("08"))) return native::kConnectionLost;
  return map.value(state, 0);
}

// The ODBC driver gives SQL Server's own number, or (depending on the Qt
// version) the SQLSTATE(s), from which the message tells the number.
long odbcNative(const QString& code, const QString& message) {
  bool numeric = false;
  const long n = code.toLong(&numeric);
  if (numeric) return n;
  for (const QString& state : code.split(u';', Qt::SkipEmptyParts)) {
    if (state == QLatin1String("23000")) {
      if (message.contains(QLatin1String("NULL"), Qt::CaseInsensitive)) return native::kNullNotAllowed;
      if (message.contains(QLatin1String("duplicate"), Qt::CaseInsensitive) ||
          message.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive) ||
          message.contains(QLatin1String("UNIQUE KEY"), Qt::CaseInsensitive))
        return native::kDuplicateKey;
      return native::kConstraintConflict;
    }
    if (state == QLatin1String("22001")) return native::kStringTruncation;
    if (state == QLatin1String("42S22")) return native::kInvalidColumn;
    if (state == QLatin1String("42S02")) return native::kInvalidObject;
    if (state.startsWith(QLatin1String("08"))) return native::kConnectionLost;
  }
  return 0;
}

// PostgreSQL reports a failed opening without a SQLSTATE; its message tells why.
long postgresOpenNative(const QString& message) {
  if (message.contains(QLatin1String("authentication failed")) ||
      (message.contains(QLatin1String("role \"")) && message.contains(QLatin1String("does not exist"))) ||
      message.contains(QLatin1String("no password supplied")))
    return native::kLoginFailed;
  if (message.contains(QLatin1String("database \"")) && message.contains(QLatin1String("does not exist")))
    return native::kCannotOpenDatabase;
  return native::kServerNotFound;
}

}  // namespace

QString ErrorMapper::providerName(Kind kind) {
  switch (kind) {
    case Kind::Sqlite: return QStringLiteral("Proveedor de datos SQLite");
    case Kind::Postgres: return QStringLiteral("Proveedor de datos PostgreSQL");
    case Kind::SqlServer: return QStringLiteral("Proveedor de datos ODBC para SQL Server");
    case Kind::Oracle: return QStringLiteral("Proveedor de datos Oracle");
  }
  return {};
}

Error ErrorMapper::make(long nativeError, const QString& detail, Kind kind) {
  Error e;
  e.NativeError = nativeError;
  e.Source = providerName(kind);
  if (const NativeClass* c = classOf(nativeError)) {
    e.Number = c->number;
    e.SQLState = QString::fromLatin1(c->sqlState);
    e.Description = QString::fromUtf8(c->text);
    if (!detail.isEmpty()) e.Description += QStringLiteral(" (%1)").arg(detail);
  } else {
    e.Number = hr::kCommandText;
    e.SQLState = QStringLiteral("42000");
    e.Description = detail;
  }
  return e;
}

Error ErrorMapper::fromStatement(const QSqlError& se, Kind kind) {
  const QString detail = detailOf(se);
  const QString code = se.nativeErrorCode();
  long nativeError = 0;
  QString state;
  switch (kind) {
    case Kind::Sqlite: nativeError = sqliteNative(code.toInt(), detail); break;
    case Kind::Postgres:
      state = code;
      // Without a SQLSTATE the server never answered: the link is gone.
      nativeError = code.isEmpty() ? native::kConnectionLost : postgresNative(code);
      break;
    case Kind::SqlServer: nativeError = odbcNative(code, detail); break;
    case Kind::Oracle: break;
  }
  Error e = make(nativeError, detail, kind);
  if (nativeError == 0 && !state.isEmpty()) e.SQLState = state;
  if (state == QLatin1String("57014")) {  // statement_timeout: the command time-out ran out
    e.Number = hr::kTimeout;
    e.SQLState = QStringLiteral("HYT00");
    e.Description = QStringLiteral("Se agotó el tiempo de espera de la consulta. (%1)").arg(detail);
  }
  if (state == QLatin1String("25P03")) {
    // The server ended the session of a transaction left idle too long (the
    // station stopped in the middle of a save): the link is gone, and with it
    // everything the save had written.
    nativeError = native::kConnectionLost;
    e = make(nativeError, detail, kind);
    e.Description = QStringLiteral(
        "El servidor de la base de datos cerró la sesión porque la grabación quedó detenida demasiado tiempo: no se "
        "grabó nada. Vuelva a intentarlo.");
  }
  if (nativeError == 0 && se.type() == QSqlError::ConnectionError) e.Number = hr::kUnspecified;
  return e;
}

Error ErrorMapper::fromOpen(const QSqlError& se, Kind kind) {
  const QString detail = detailOf(se);
  long nativeError = native::kServerNotFound;
  switch (kind) {
    case Kind::Sqlite: nativeError = native::kCannotOpenDatabase; break;
    case Kind::Postgres:
      nativeError = se.nativeErrorCode().isEmpty() ? postgresOpenNative(se.databaseText())
                                                   : postgresNative(se.nativeErrorCode());
      break;
    case Kind::SqlServer: {
      bool ok = false;
      const long n = se.nativeErrorCode().toLong(&ok);
      if (ok && n != 0) nativeError = n;
      break;
    }
    case Kind::Oracle: break;
  }
  Error e = make(nativeError, detail, kind);
  e.Number = hr::kUnspecified;
  return e;
}

bool ErrorMapper::isConnectionLost(const Error& e) { return e.NativeError == native::kConnectionLost; }

}  // namespace ado
