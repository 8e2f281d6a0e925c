#pragma once
// The host part of a server text: what follows the first "/" and comes
// before the first ":" ("tcp/HOST:1433" gives "HOST"). A text that names one
// of this platform's database kinds comes back whole: there the prefix
// chooses the database and the port is needed to reach it.
#include <QString>

QString ObtieneIP(const QString& Servidor);

// The server text names a database kind of this platform: "sqlite:FOLDER",
// "pg:HOST[:PORT]", "postgresql://HOST[:PORT]" (blanks around it aside).
// Such a text is kept as it is written, case and port included.
bool NombraMotor(const QString& Servidor);

// The second piece of advice of the connection-error message: how to write
// the server text, with an example of a form that reaches the kind of
// database the text names (SQL Server: an instance after "\"; PostgreSQL:
// "pg:HOST:5432"; SQLite: the folder that holds BASE.db).
QString ConsejoServidor(const QString& Servidor, const QString& Base);
