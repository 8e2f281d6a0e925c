// The code-search pop-up's search of the article master (the statements the
// control sends, through ConsultasBusqueda, rows read) for a text of one
// letter, a prefix, common words (one whose articles sort late), a rare word
// and a text that matches nothing, beside the same statements, values
// written in, in a sqlite3 shell (and a psql session with --pg) kept open
// for the whole run, timed by the client itself; and two plain searches run
// there too: the LIKE over the description order, and every match taken
// through the substring index and sorted. Statistics are taken first, as
// any database in use has them. After a warm-up round the sides take turns.
//
//   busqueda_articulos_bench [--articles N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
//                            [--base NAME] [--textos T1,T2,...] [--lista CODE]
// --base: the PostgreSQL database to use, kept, made only when it holds fewer
// articles (by default kt_bench_busqueda_articulos, made anew and dropped).
#include "BancoComun.h"
#include "ClienteSql.h"
#include "MotoresBanco.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/ConsultasBusqueda.h"
#include "lookup/TextoSql.h"

#include "platform/ado/Connection.h"
#include "platform/ado/SubstringIndex.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <vector>

namespace {

using banco::mediana;
using banco::out;
using banco::segundos;

QString literal(const QString& v) { return u'\'' + QString(v).replace(u'\'', QStringLiteral("''")) + u'\''; }

// The pattern the pop-up makes of a typed text.
QString patron(const QString& tipeado) { return u'%' + lookup::EscapaLike(tipeado) + u'%'; }

// The statements the data layer wrote to its statement file since `desde`
// (bytes), each with its bound values written in, in the order of its marks.
QStringList conValores(qint64 desde) {
  QFile f(qEnvironmentVariable("KT_REGISTRO_SENTENCIAS"));
  QStringList r;
  if (!f.open(QIODevice::ReadOnly) || !f.seek(desde)) return r;
  while (!f.atEnd()) {
    const QJsonObject linea = QJsonDocument::fromJson(f.readLine()).object();
    const QJsonArray valores = linea.value(QStringLiteral("valores")).toArray();
    QString out;
    qsizetype k = 0;
    for (const QChar c : linea.value(QStringLiteral("sql")).toString()) {
      if (c == u'?' && k < valores.size()) {
        const QJsonValue v = valores[k++];
        out += v.isNull() ? QStringLiteral("NULL") : literal(v.toString());
      } else {
        out += c;
      }
    }
    r << out;
  }
  return r;
}

qint64 tamanoDelRegistro() { return QFileInfo(qEnvironmentVariable("KT_REGISTRO_SENTENCIAS")).size(); }

// The search as it was before the index: one LIKE over the whole table (on
// PostgreSQL the ILIKE under kt_icu it was translated to).
QString sinIndice(const QString& pat, bool pg) {
  return banco::guionDelMotor({QStringLiteral("select top 100 DESCRIPCION, IDARTICULO from V_MA_ARTICULOS where "
                                              "(DESCRIPCION like %1 ESCAPE '\\' or IDARTICULO like %1 ESCAPE '\\') "
                                              "and SUSPENDIDO = 0 order by DESCRIPCION")
                                   .arg(literal(pat))},
                              pg);
}

// Every match through the substring index, sorted after: SQLite's FTS
// candidates; on PostgreSQL a materialized CTE, which the planner cannot
// turn into a walk of the description order.
QString porIndice(const QString& pat, bool pg) {
  if (pg) {
    QString coincidencias = banco::guionDelMotor(
        {QStringLiteral("select DESCRIPCION, IDARTICULO, ID from V_MA_ARTICULOS where (DESCRIPCION like %1 ESCAPE "
                        "'\\' or IDARTICULO like %1 ESCAPE '\\') and SUSPENDIDO = 0")
             .arg(literal(pat))},
        true);
    coincidencias.chop(2);  // ";\n"
    return QStringLiteral("WITH c AS MATERIALIZED (") + coincidencias +
           QStringLiteral(") SELECT * FROM c ORDER BY 1, 3 LIMIT 100;\n");
  }
  const QString consulta = ado::SubstringIndex::matchQuery(pat, u'\\');
  if (consulta.isEmpty()) return sinIndice(pat, false);
  return banco::guionDelMotor(
      {QStringLiteral("select top 100 DESCRIPCION, IDARTICULO from V_MA_ARTICULOS where ID in (select rowid from "
                      "kt_articulos_texto where kt_articulos_texto match %2) and (DESCRIPCION like %1 ESCAPE '\\' "
                      "or IDARTICULO like %1 ESCAPE '\\') and SUSPENDIDO = 0 order by DESCRIPCION, ID")
           .arg(literal(pat), literal(consulta))},
      false);
}

// The seconds the client itself timed for the statements of `guion`, summed
// (its output thrown away).
bool tiempoDelCliente(ClienteSql& c, bool pg, const QString& guion, double* total) {
  const QString on = pg ? QStringLiteral("\\o /dev/null\n\\timing on\n") : QStringLiteral(".output /dev/null\n.timer on\n");
  const QString off = pg ? QStringLiteral("\\timing off\n\\o\n\\echo FIN-DE-RONDA\n")
                         : QStringLiteral(".timer off\n.output stdout\n.print FIN-DE-RONDA\n");
  QString texto;
  if (!c.run(on + guion + off, QStringLiteral("FIN-DE-RONDA"), &texto)) return false;
  const QRegularExpression patron(pg ? QStringLiteral("Time: ([0-9.]+) ms") : QStringLiteral("Run Time: real ([0-9.]+)"));
  const int esperados = int(guion.count(QStringLiteral(";\n")));
  int n = 0;
  *total = 0;
  for (auto it = patron.globalMatch(texto); it.hasNext(); ++n) *total += it.next().captured(1).toDouble() * (pg ? 0.001 : 1.0);
  if (n != esperados) {
    out << "el cliente dio " << n << " tiempos, se esperaban " << esperados << "\n" << texto << "\n";
    return false;
  }
  return true;
}

// --textos and --lista: other texts, and a price list to search within (the
// plain searches then left out: they read the whole article master).
QStringList textosPedidos;
QString listaPedida;

bool medir(const QString& motor, ClienteSql& cliente, bool pg, int rondas) {
  DB_Dll& db = sesion().gDB();
  const lookup::ConsultasBusqueda::Definicion def{
      QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("DESCRIPCION"), QStringLiteral("IDArticulo"),
      lookup::ConsultasBusqueda::Filtro(QStringLiteral("V_MA_ARTICULOS")), listaPedida};
  const QStringList textos = !textosPedidos.isEmpty() ? textosPedidos : QStringList{QStringLiteral("a"),     QStringLiteral("tor"),
                              QStringLiteral("tornillo"), QStringLiteral("queso"),
                              QStringLiteral("autoperforante"), QStringLiteral("zzzq")};
  out << "\n" << motor << ": la búsqueda del control (sentencias y filas leídas) junto a las mismas sentencias en "
      << (pg ? "psql" : "sqlite3") << ", y dos búsquedas planas: LIKE en el orden de la descripción y todas las coincidencias por el índice, ordenadas; mediana (mejor) de " << rondas
      << " rondas alternadas tras una de calentamiento; carga " << banco::carga() << "\n";
  // One control's searches: kept as the control keeps it.
  const lookup::ConsultasBusqueda consultas(db.gCnn());
  for (const QString& t : textos) {
    const QString pat = patron(t);
    std::vector<double> vPrograma, vPlano, vSinIndice, vPorIndice;
    int filas = 0;
    QString guion;
    for (int r = 0; r <= rondas; ++r) {
      double p = 0, c = 0, s = 0, x = 0;
      for (int lado = 0; lado < 4; ++lado) {
        if ((lado + r) % 4 == 0) {
          const qint64 desde = tamanoDelRegistro();
          QElapsedTimer reloj;
          reloj.start();
          const auto halladas = consultas.Buscar(def, pat, 100);
          p = segundos(reloj);
          if (!halladas) {
            out << "la búsqueda no dio resultado\n";
            return false;
          }
          filas = int(halladas->size());
          guion = banco::guionDelMotor(conValores(desde), pg);
        } else if ((lado + r) % 4 == 1) {
          if (guion.isEmpty()) continue;  // the program's statements are known after its first turn
          if (!tiempoDelCliente(cliente, pg, guion, &c)) return false;
        } else if (!listaPedida.isEmpty()) {
          continue;
        } else if ((lado + r) % 4 == 2) {
          if (!tiempoDelCliente(cliente, pg, sinIndice(pat, pg), &s)) return false;
        } else if (!tiempoDelCliente(cliente, pg, porIndice(pat, pg), &x)) {
          return false;
        }
      }
      if (r == 0) continue;
      vPrograma.push_back(p);
      vPlano.push_back(c);
      vSinIndice.push_back(s);
      vPorIndice.push_back(x);
    }
    out << "  \"" << t << "\": " << filas << " filas\n";
    out << "    control:              " << banco::milisegundos(vPrograma) << "\n";
    out << "    mismas sentencias:    " << banco::milisegundos(vPlano) << "  ratio "
        << QString::number(mediana(vPrograma) / mediana(vPlano), 'f', 2) << "x\n";
    out << "    LIKE ordenado:        " << banco::milisegundos(vSinIndice) << "\n";
    out << "    todas por el índice:  " << banco::milisegundos(vPorIndice) << "\n";
    out << "    sentencias: " << QString(guion).replace(u'\n', QStringLiteral("\n                ")) << "\n";
  }
  out.flush();
  return true;
}

// Statistics taken on the whole database, as autovacuum or an ANALYZE
// leaves them on any database in use.
bool estadisticas(ClienteSql& cliente, bool pg) {
  QString salida;
  return cliente.run(pg ? QStringLiteral("VACUUM ANALYZE;\n\\echo LISTO\n") : QStringLiteral("ANALYZE;\n.print LISTO\n"),
                     QStringLiteral("LISTO"), &salida);
}

bool medirConEstadisticas(const QString& motor, ClienteSql& cliente, bool pg, int rondas) {
  return estadisticas(cliente, pg) && medir(motor, cliente, pg, rondas);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The statements the control sends, with their values, for the client to run.
  QTemporaryDir registro;
  if (qEnvironmentVariableIsEmpty("KT_REGISTRO_SENTENCIAS"))
    qputenv("KT_REGISTRO_SENTENCIAS", registro.filePath(QStringLiteral("sentencias.jsonl")).toUtf8());
  banco::Opciones o;
  QString basePg;
  const QStringList args = app.arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--base") && i + 1 < args.size()) basePg = args[++i];
    else if (args[i] == QLatin1String("--textos") && i + 1 < args.size()) textosPedidos = args[++i].split(u',');
    else if (args[i] == QLatin1String("--lista") && i + 1 < args.size()) listaPedida = args[++i];
    else if (!banco::leerOpcion(args, i, o)) {
      out << "uso: busqueda_articulos_bench [--articles N] [--runs R] [--db ARCHIVO.db] [--pg HOST:PUERTO] [--user U] "
             "[--password P] [--base BASE] [--textos T1,T2,...] [--lista CODIGO]\n";
      return 2;
    }
  }
  const auto medirTodo = [&](const QString& motor, ClienteSql& cliente, bool pg) {
    return medirConEstadisticas(motor, cliente, pg, o.runs);
  };
  if (basePg.isEmpty() || o.pg.isEmpty()) return banco::enAmbosMotores(o, QStringLiteral("busqueda_articulos"), medirTodo);
  // A kept PostgreSQL database: SQLite as always, then that database as it is.
  banco::Opciones soloSqlite = o;
  soloSqlite.pg.clear();
  if (const int codigo = banco::enAmbosMotores(soloSqlite, QStringLiteral("busqueda_articulos"), medirTodo)) return codigo;
  if (!banco::prepararBasePg(o.pg, basePg, o.user, o.password, o.articles)) return 1;
  QTemporaryDir carpeta;
  if (!o.user.isEmpty()) qputenv("KT_DB_USER", o.user.toUtf8());
  if (!o.password.isEmpty()) qputenv("KT_DB_PASSWORD", o.password.toUtf8());
  if (!banco::abrirSesion(QStringLiteral("pg:") + o.pg, basePg, o.user, o.password, carpeta.path())) return 1;
  int codigo = 0;
  {
    const initdb::DatabaseTarget t =
        initdb::DatabaseTarget::parse(QStringLiteral("pg:%1/%2").arg(o.pg, basePg), o.user, o.password);
    ClienteSql psql(t, out);
    if (!medirTodo(QStringLiteral("PostgreSQL"), psql, true)) codigo = 1;
  }
  sesion().gDB().gCnn().Close();
  reiniciarSesion();
  return codigo;
}
