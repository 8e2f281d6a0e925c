#pragma once
// What a program outside the data layer may ask of a connection and of a
// script without reaching the engine's internals: where a SQLite connection's
// database lives, and the statements a batch is made of.
#include <QString>
#include <QStringList>

namespace ado {

class Connection;

// The database file of a connection that opened on SQLite; empty for any
// other engine (and for a connection never opened).
QString sqliteFile(const Connection& cn);

// The statements of a batch in the dialect they are written in, split as the
// engine splits a batch it runs; empty with `error` set when the text cannot
// be read.
QStringList splitScript(const QString& script, QString* error = nullptr);

}  // namespace ado
