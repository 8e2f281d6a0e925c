#pragma once
// Text helpers shared by the data-access object's source files. Every search
// and replacement of statement texts ignores letter case.
#include "platform/vb/Strings.h"

#include <QRegularExpression>
#include <QString>

class DB_Dll;
namespace ado {
struct Error;
}
namespace vb {
class VbError;
}

namespace dbdll {

inline const QString CRLF = QStringLiteral("\r\n");

inline bool contiene(const QString& texto, QStringView buscado) { return texto.contains(buscado, Qt::CaseInsensitive); }

inline QString reemplazar(const QString& texto, QStringView buscado, QStringView nuevo) {
  return vb::Replace(texto, buscado, nuevo, 1, -1, vb::Compare::Text);
}

// The answers of the connection-error question the object acts on.
inline constexpr int kReintentar = 4;
inline constexpr int kSalir = 3;

// A statement without the administrators' marker.
inline QString sinMarcador(const QString& texto) { return reemplazar(texto, u"@Admin_", u""); }

// The value of a password item replaced, wherever such an item stands in a
// message or a connection string.
inline QString sinClaves(const QString& texto) {
  static const QRegularExpression clave(
      QStringLiteral("((?:\\bpwd|\\bpassword|jet oledb:database password)\\s*=\\s*)(\"[^\"]*\"|'[^']*'|[^;]*)"),
      QRegularExpression::CaseInsensitiveOption);
  QString salida = texto;
  return salida.replace(clave, QStringLiteral("\\1***"));
}

// The question asked when a lost connection could not be repaired silently.
QString avisoConexionPerdida();

// The object's error log: gLogErr, or CVERR.LOG in the program folder.
QString archivoLog(const DB_Dll& db);

// The error as the connection's collection would hold it.
ado::Error errorDeColeccion(const vb::VbError& e);

}  // namespace dbdll
