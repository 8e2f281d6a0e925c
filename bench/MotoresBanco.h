#pragma once
// The run of a benchmark of the variants on both engines: the SQLite file of
// `o.articles` articles made by kt-initdb, the session opened on it as the
// program opens it and one sqlite3 shell kept open beside it (the program's
// collation and connection settings); then, with --pg, a PostgreSQL database
// of the same articles, its session and one psql session. `medir` runs the
// rounds of one engine with its client. 0 when every run went well.
// `principal` is the whole main of such a benchmark.
#include "BancoComun.h"
#include "ClienteSql.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "tools/kt-initdb/InitDb.h"

#include "platform/ado/Connection.h"
#include "platform/ado/SqlTranslator.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

namespace banco {

inline int enAmbosMotores(Opciones o, const QString& nombre,
                          const std::function<bool(const QString& motor, ClienteSql& cliente, bool pg)>& medir) {
  QTemporaryDir carpeta;
  int codigo = 0;
  try {
    if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_%1_bench_%2.db").arg(nombre).arg(o.articles);
    if (!prepararBase(o.db, o.articles)) return 1;
    const QFileInfo fi(o.db);
    if (!abrirSesion(QStringLiteral("sqlite:") + fi.absolutePath(), fi.completeBaseName(), QStringLiteral("ADMIN"),
                     QStringLiteral("admin"), carpeta.path()))
      return 1;
    {
      ClienteSql shell(QStringLiteral("sqlite3"),
                       {QStringLiteral("-bail"), QStringLiteral("-cmd"), QStringLiteral(".load " KT_KTCI_EXTENSION), o.db},
                       QProcessEnvironment::systemEnvironment(), out);
      QString ignorado;
      shell.run(QStringLiteral("PRAGMA journal_mode=WAL;\nPRAGMA synchronous=NORMAL;\nPRAGMA cache_size=-65536;\n"
                               "PRAGMA mmap_size=1073741824;\n.print LISTO\n"),
                QStringLiteral("LISTO"), &ignorado);
      if (!medir(QStringLiteral("SQLite"), shell, false)) codigo = 1;
    }
    sesion().gDB().gCnn().Close();
    reiniciarSesion();
    if (codigo == 0 && !o.pg.isEmpty()) {
      const QString base = QStringLiteral("kt_bench_") + nombre;
      const QString destino = QStringLiteral("pg:%1/%2").arg(o.pg, base);
      out << "base: " << destino << " (kt-initdb --articles " << o.articles << ") ...\n";
      out.flush();
      initdb::InitDbOptions io;
      io.target = destino;
      io.articles = o.articles;
      io.force = true;
      io.user = o.user;
      io.password = o.password;
      initdb::InitDbReport rep;
      QString error;
      if (!initdb::InitDb::run(io, &rep, &error)) {
        out << "kt-initdb: " << error << "\n";
        return 1;
      }
      const initdb::DatabaseTarget t = initdb::DatabaseTarget::parse(destino, o.user, o.password);
      if (!o.user.isEmpty()) qputenv("KT_DB_USER", o.user.toUtf8());
      if (!o.password.isEmpty()) qputenv("KT_DB_PASSWORD", o.password.toUtf8());
      if (!abrirSesion(QStringLiteral("pg:") + o.pg, base, base, base, carpeta.path())) return 1;
      {
        ClienteSql psql(t, out);
        if (!medir(QStringLiteral("PostgreSQL"), psql, true)) codigo = 1;
      }
      sesion().gDB().gCnn().Close();
      reiniciarSesion();
      QString ignorado;
      t.drop(&ignorado);
    }
  } catch (const vb::VbError& e) {
    out << "error " << e.Number << ": " << e.Description << "\n";
    codigo = 1;
  }
  return codigo;
}

// The offscreen platform unless one is set, the shared options (100,000
// articles unless told), then `medir` with the rounds on both engines; 2 for
// an option it does not know.
inline int principal(int argc, char** argv, const QString& programa, const QString& nombre,
                     const std::function<bool(const QString& motor, ClienteSql& cliente, bool pg, int rondas)>& medir) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Opciones o;
  o.articles = 100000;
  const QStringList args = app.arguments();
  for (qsizetype i = 1; i < args.size(); ++i)
    if (!leerOpcion(args, i, o)) {
      out << "uso: " << programa
          << " [--articles N] [--runs R] [--db ARCHIVO.db] [--pg HOST:PUERTO] [--user U] [--password P]\n";
      return 2;
    }
  return enAmbosMotores(o, nombre, [&](const QString& motor, ClienteSql& cliente, bool pg) {
    return medir(motor, cliente, pg, o.runs);
  });
}

// Runs the statements (a seed, untimed) on the session's database; false,
// saying which, at the first one refused.
inline bool ejecutarTodas(DB_Dll& db, const QStringList& sentencias) {
  for (const QString& sql : sentencias)
    if (!db.EjecutaConsultaSQL(sql)) {
      out << "no se pudo: " << sql << "\n";
      return false;
    }
  return true;
}

// The statements in the engine's dialect, one script for its shell.
inline QString guionDelMotor(const QStringList& tsql, bool pg) {
  QString guion;
  for (const QString& s : tsql) {
    const ado::TranslatedBatch b = ado::SqlTranslator::translate(s, pg ? ado::Backend::Postgres : ado::Backend::Sqlite);
    if (!b.ok()) out << "no se tradujo: " << b.error << "\n";
    guion += b.statements.join(QStringLiteral(";\n")) + QStringLiteral(";\n");
  }
  return guion;
}

// The clock around `cuerpo` sent to the kept session (its output thrown
// away), less the clock around an empty script.
inline bool relojSinVacio(ClienteSql& c, bool pg, const QString& cuerpo, double* s) {
  const QString inicio = pg ? QStringLiteral("\\o /dev/null\n") : QStringLiteral(".output /dev/null\n");
  const QString fin = pg ? QStringLiteral("\\o\n\\echo FIN\n") : QStringLiteral(".output stdout\n.print FIN\n");
  QString texto;
  QElapsedTimer t;
  t.start();
  if (!c.run(inicio + fin, QStringLiteral("FIN"), &texto)) return false;
  const double vacio = segundos(t);
  t.restart();
  if (!c.run(inicio + cuerpo + fin, QStringLiteral("FIN"), &texto)) return false;
  *s = std::max(0.0, segundos(t) - vacio);
  return true;
}

// The seconds one run of `guion` takes in the kept session `c` (sqlite3, or
// psql with `pg`), its output thrown away: the clock around `veces` runs of
// it, less the clock around an empty script, per run.
inline bool tiempoPlano(ClienteSql& c, bool pg, const QString& guion, int veces, double* porVez) {
  QString cuerpo;
  for (int i = 0; i < veces; ++i) cuerpo += guion;
  double s = 0;
  if (!relojSinVacio(c, pg, cuerpo, &s)) return false;
  *porVez = s / veces;
  return true;
}

// "median ms (best ms)", for steps well under a second.
inline QString milisegundos(const std::vector<double>& v) {
  if (v.empty()) return QStringLiteral("n/a");
  return QStringLiteral("%1 ms (%2)")
      .arg(mediana(v) * 1000, 0, 'f', 3)
      .arg(*std::min_element(v.begin(), v.end()) * 1000, 0, 'f', 3);
}

}  // namespace banco
