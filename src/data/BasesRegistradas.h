#pragma once
// BASES.TXT in the program folder: the connections registered on this
// workstation, one record a line ended by CR LF, Windows-1252. A record is
// five fields joined by "," without quotes: name, database, user, password
// (encoded with Codificar: never the password in clear) and server. The
// reader takes the fields as a stream, each ending at a "," or at a line end
// (CR LF, or a CR or LF alone), five to a record.
#include <QList>
#include <QString>

struct BaseRegistrada {
  QString Nombre;
  QString Base;
  QString Usuario;
  QString Clave;  // as stored, encoded
  QString Servidor;
};

class BasesRegistradas {
 public:
  // The file's path.
  static QString Archivo();
  // The records in file order; none when the file is missing. A file that
  // exists but cannot be read raises error 75.
  static QList<BaseRegistrada> Leer(const QString& archivo);
};

// Appends one record (each field trimmed, the password encoded, "#" after
// the server when Oracle) to the file, creating it when missing. When the
// last line has no line end, a CR goes first so the new record starts a
// line. Errors are raised to the caller.
void AgregarBaseRegistrada(const QString& Nombre, const QString& Base, const QString& Usuario, const QString& Clave,
                           const QString& Servidor, const bool& Oracle);
