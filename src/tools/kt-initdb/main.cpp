// kt-initdb TARGET [--demo | --demo-super] [--articles N] [--force] [--upgrade] [--user U] [--password P]
// Creates the shared database (schema, and the demo business or a generated
// catalogue) in a SQLite file or a PostgreSQL database.
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include "DatabaseTarget.h"
#include "InitDb.h"
#include "tools/kt-initdb-imagenes/ImagenDemo.h"

namespace {

const char* const kUsage =
    "uso: kt-initdb DESTINO [--demo | --demo-super] [--articles N] [--force] [--upgrade] [--user USUARIO] [--password CLAVE]\n"
    "  DESTINO      archivo SQLite (*.db), pg:HOST[:PUERTO]/BASE o postgresql://HOST[:PUERTO]/BASE\n"
    "  --demo       carga el negocio de demostración y escribe sus imágenes en la carpeta del\n"
    "               programa (ZKR_HOME, o la del archivo SQLite)\n"
    "  --demo-super carga la demostración como supermercado: el mismo negocio con la clase 1\n"
    "               como precio de lista del proveedor, 2 y 3 como flete y seguro, y las\n"
    "               clases de venta de la 4 a la 8; sus imágenes, como --demo\n"
    "  --articles N carga el negocio de demostración con N artículos y sus listas\n"
    "  --force      reemplaza una base que ya tiene datos\n"
    "  --upgrade    agrega a una base existente las tablas, columnas, índices y vistas que le\n"
    "               faltan, rehace las vistas que ya tiene y quita los índices que uno nuevo\n"
    "               reemplaza; antes saca las filas repetidas de una lista (queda la primera;\n"
    "               las otras pasan al historial de precios). Con los programas cerrados:\n"
    "               mientras corre, las grabaciones de las estaciones esperan y pueden fallar\n"
    "  --user, --password  usuario de PostgreSQL (por omisión KT_DB_USER, PGUSER o el del sistema)\n";

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  // The server's notices ("relation ... already exists, skipping") are in
  // its own language and say nothing to whoever runs this: warnings and
  // errors still come.
  qputenv("PGOPTIONS", (qgetenv("PGOPTIONS") + " -c client_min_messages=warning").trimmed());

  initdb::InitDbOptions o;
  const QStringList args = app.arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args.at(i);
    const auto value = [&]() -> QString { return i + 1 < args.size() ? args.at(++i) : QString(); };
    if (a == QLatin1String("--demo")) {
      o.demo = true;
    } else if (a == QLatin1String("--demo-super")) {
      o.demo = o.super = true;
    } else if (a == QLatin1String("--upgrade")) {
      o.upgrade = true;
    } else if (a == QLatin1String("--force")) {
      o.force = true;
    } else if (a == QLatin1String("--articles")) {
      bool ok = false;
      o.articles = value().toInt(&ok);
      if (!ok || o.articles < 0) {
        err << "kt-initdb: --articles espera un número de artículos\n" << kUsage;
        return 2;
      }
    } else if (a == QLatin1String("--user")) {
      o.user = value();
    } else if (a == QLatin1String("--password")) {
      o.password = value();
    } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
      out << kUsage;
      return 0;
    } else if (a.startsWith(QLatin1String("--")) || !o.target.isEmpty()) {
      err << "kt-initdb: argumento desconocido " << a << "\n" << kUsage;
      return 2;
    } else {
      o.target = a;
    }
  }
  if (o.target.isEmpty()) {
    err << kUsage;
    return 2;
  }

  if (o.upgrade) {
    out << "Actualizando " << initdb::DatabaseTarget::parse(o.target, o.user, o.password).describe()
        << ": cierre antes los programas que usan esta base; mientras dura, sus grabaciones esperan y pueden "
           "fallar.\n";
    out.flush();
  }
  initdb::InitDbReport r;
  QString error;
  if (!initdb::InitDb::run(o, &r, &error)) {
    err << "kt-initdb: " << error << "\n";
    return 1;
  }
  if (o.upgrade) {
    for (const QString& fila : r.removed) out << "  fila repetida pasada al historial: " << fila << "\n";
    const auto lista = [](const QStringList& l) {
      return l.isEmpty() ? QString() : QStringLiteral(" (") + l.join(QStringLiteral(", ")) + u')';
    };
    out << r.target << ": " << r.tablasNuevas.size() << " tablas creadas" << lista(r.tablasNuevas) << ", "
        << r.columnasNuevas.size() << " columnas agregadas" << lista(r.columnasNuevas) << ", "
        << r.vistasNuevas.size() << " vistas creadas" << lista(r.vistasNuevas) << "\n";
    out << r.target << ": " << r.indexes.size() << " índices creados" << lista(r.indexes) << ", "
        << r.indexesDropped.size() << " reemplazados quitados" << lista(r.indexesDropped) << ", " << r.removed.size()
        << " filas repetidas pasadas al historial\n";
    return 0;
  }
  out << r.target << ": esquema creado, " << r.tables << " tablas y " << r.views << " vistas ("
      << QString::number(r.schemaSeconds, 'f', 2) << " s)\n";
  if (r.rows > 0)
    out << "  datos: " << r.articles << " artículos, " << r.listRows << " filas de listas, " << r.rows
        << " filas en total (" << QString::number(r.dataSeconds, 'f', 2) << " s)\n";
  if (o.demo) {
    // The pictures go to the program folder of the programs that open this
    // database: ZKR_HOME, else the folder of a SQLite file.
    const initdb::DatabaseTarget destino = initdb::DatabaseTarget::parse(o.target, o.user, o.password);
    QString programa = qEnvironmentVariable("ZKR_HOME");
    if (programa.isEmpty() && destino.kind() == initdb::DatabaseTarget::Kind::Sqlite)
      programa = QFileInfo(destino.sqliteFile()).absolutePath();
    if (programa.isEmpty()) {
      out << "  sin ZKR_HOME: la imagen de demostración no se escribió\n";
    } else if (QList<QPair<QString, QString>> rutas; !initdb::EscribirImagenDemo(programa, &rutas, &error)) {
      // The database stands; only the picture is missing.
      err << "kt-initdb: la imagen de demostración no se escribió: " << error << "\n";
    } else {
      // The rows name their files as their windows' saves do, so a save of
      // an unchanged article changes nothing.
      if (!initdb::InitDb::nombrarImagenes(o, rutas, &error))
        err << "kt-initdb: las imágenes de demostración no se anotaron en los artículos: " << error << "\n";
      out << "  imágenes de demostración en " << initdb::CarpetaImagenesDemo(programa) << "\n";
    }
  }
  return 0;
}
