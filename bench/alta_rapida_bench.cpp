// F2 of the quick creation on a kt-initdb database of N articles (100,000 by
// default): a new barcode whose rubro, brand and unit are typed as names
// none of the catalogues holds, so that the save makes three catalogue
// entries, the article and its row in the default sales list. Counts the
// statements the click sends (statement log) and times it, beside the same
// statements (the log's, their bound values written in, translated as the
// data layer translates them) in one transaction, in one sqlite3 shell kept
// open for the whole run (the program's collation and connection settings)
// and with --pg in one psql session. After a warm-up round the two
// sides take turns; what each side wrote is taken out between rounds, outside
// the clock, so that every round takes the same codes.
//
//   alta_rapida_bench [--articles N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"

#include "articles/widgets/quick/FrmArtAlta.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"
#include "tools/kt-initdb/DatabaseTarget.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlTranslator.h"
#include "platform/ado/StatementLog.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/VbError.h"
#include "replication/Destinos.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace {

using banco::medida;
using banco::mediana;
using banco::out;
using banco::segundos;

const QString kBarra = QStringLiteral("7791234500017");
const QString kDescripcion = QStringLiteral("ALTA RAPIDA DE BANCO");
const QString kRubro = QStringLiteral("RUBRO DE BANCO");
const QString kMarca = QStringLiteral("MARCA DE BANCO");
const QString kUnidad = QStringLiteral("UNIDAD DE BANCO");

// What the window's save wrote, as stored: the plain side writes the same.
struct Alta {
  QString articulo, rubro, tipo, unidad, lista, nombreLista;
  // The list row's side of VAT, margin and sales price, as the save worked them out.
  QString conIva, utilidad, precioLista;
};

// A quoted text, through the program's value API.
QString lit(const QString& s) { return valorsql::texto(sesion().gDB(), s); }

QString valor(DB_Dll& db, const QString& sql) {
  ado::Recordset rs;
  db.AbrirRecordset(sql, rs);
  if (rs.State() == ado::adStateClosed || rs.Eof()) return {};
  const vb::Variant v = rs(0).Value();
  return v.isNull() ? QString() : v.toString();
}

// The values the click bound to a statement of the save, in order, as
// literals: the plain side sends the same statements with them written in.
// Empty with `conocida` false for a statement this bench does not know.
QStringList valores(const QString& sentencia, const Alta& a, bool* conocida) {
  *conocida = true;
  const auto empieza = [&](const char* p) { return sentencia.startsWith(QLatin1String(p), Qt::CaseInsensitive); };
  const QString barra25 = kBarra.rightJustified(25);
  const QString ahora = valorsql::fecha(sesion().gDB(), vb::Now());
  if (empieza("SELECT A.IDARTICULO")) return {lit(kBarra), lit(barra25)};
  if (empieza("SELECT TOP 1 IDRUBRO")) return {lit(kRubro)};
  if (empieza("SELECT TOP 1 IDTIPO")) return {lit(kMarca)};
  if (empieza("SELECT TOP 1 IDUNIDAD")) return {lit(kUnidad)};
  if (empieza("INSERT INTO V_TA_RUBROS")) return {lit(a.rubro), lit(kRubro)};
  if (empieza("INSERT INTO V_TA_TIPOARTICULO")) return {lit(a.tipo), lit(kMarca)};
  if (empieza("INSERT INTO V_TA_UNIDAD")) return {lit(a.unidad), lit(kUnidad)};
  if (empieza("INSERT INTO V_MA_ARTICULOS"))
    return {lit(a.articulo), lit(barra25), lit(kDescripcion), lit(a.unidad), QStringLiteral("0"), QStringLiteral("0"),
            lit(a.tipo),     lit(a.rubro), ahora, ahora, QStringLiteral("100"), QStringLiteral("21"),
            QStringLiteral("30"), QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("'ADMIN'"),
            QStringLiteral("130")};
  // The turn of the article numbers, with the other stations.
  if (empieza("SELECT pg_advisory_xact_lock") || empieza("SELECT pg_try_advisory_xact_lock"))
    return {lit(QStringLiteral("ARTICULO NUMERADO"))};
  if (empieza("SELECT NOMBRE FROM V_TARIFARIOCAB")) return {lit(a.lista)};
  if (empieza("SELECT TOP 1 CONIVA FROM V_TARIFARIO")) return {lit(a.lista), QStringLiteral("'V'")};
  // The new number stored without its blanks in front: no other article's.
  if (empieza("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = ?")) return {lit(a.articulo.trimmed())};
  if (empieza("INSERT INTO V_TARIFARIO") && sentencia.contains(QLatin1String("UTILIDAD, PRECIO1)")))
    return {lit(a.lista),      lit(kDescripcion),      lit(a.articulo),       lit(a.rubro), lit(a.unidad),
            a.conIva,          lit(a.nombreLista),     QStringLiteral("100"), a.utilidad,   a.precioLista};
  // The outbox read after the save: what waits for the company group and for
  // the points of sale (none here).
  if (empieza("SELECT DESTINO, ID, TIPO") && sentencia.count(u'?') == 1) return {lit(replicacion::kDestinoGrupo)};
  *conocida = !sentencia.contains(u'?');
  return {};
}

// Each `?` outside quotes replaced by the next value.
QString conValores(const QString& sentencia, const QStringList& v) {
  QString r;
  qsizetype n = 0;
  bool comillas = false;
  for (const QChar c : sentencia) {
    if (c == u'\'') comillas = !comillas;
    if (c == u'?' && !comillas) r += v.value(n++);
    else r += c;
  }
  return r;
}

// The statements the click sent, in its order, with their values written in
// and translated for the engine as the program's data layer translates them.
bool plano(const QStringList& enviadas, ado::Backend motor, const Alta& a, QStringList* s) {
  s->clear();
  for (const QString& t : enviadas) {
    bool conocida = false;
    const QStringList v = valores(t, a, &conocida);
    if (!conocida) {
      out << "sentencia sin valores conocidos: " << t << "\n";
      return false;
    }
    const ado::TranslatedBatch b = ado::SqlTranslator::translate(conValores(t, v), motor);
    if (!b.ok()) {
      out << "no se tradujo: " << t << ": " << b.error << "\n";
      return false;
    }
    *s << b.statements;
  }
  return true;
}

// Takes out what a save wrote; the numbering and the catalogues are as before.
QStringList limpieza(const Alta& a) {
  return {QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDARTICULO = %1").arg(lit(a.articulo)),
          QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = %1").arg(lit(a.articulo)),
          QStringLiteral("DELETE FROM V_TA_RUBROS WHERE IDRUBRO = %1").arg(lit(a.rubro)),
          QStringLiteral("DELETE FROM V_TA_TIPOARTICULO WHERE IDTIPO = %1").arg(lit(a.tipo)),
          QStringLiteral("DELETE FROM V_TA_UNIDAD WHERE IDUNIDAD = %1").arg(lit(a.unidad))};
}

struct Clic {
  double tiempo = 0;
  QStringList sentencias;
  Alta alta;
};

// One F2 on a filled window; false when nothing was saved.
bool clic(FrmArtAlta& f, Clic* c) {
  f.Inicializa();
  f.txtFields[8]->setText(kBarra);
  f.txtFields[1]->setText(kDescripcion);
  f.txtFields[7]->setText(QStringLiteral("100"));
  f.txtFields[10]->setText(QStringLiteral("30"));
  f.txtFields[2]->setText(QStringLiteral("130"));
  f.TxtDesc[0]->setText(kRubro);
  f.TxtDesc[1]->setText(kMarca);
  f.TxtDesc[2]->setText(kUnidad);
  f.pAceptar = false;
  ado::StatementLog::clear();
  QElapsedTimer t;
  t.start();
  f.CmdAlta_Click();
  c->tiempo = segundos(t);
  c->sentencias = ado::StatementLog::texts();
  if (!f.pAceptar) {
    out << "la ventana no grabó: " << ui::Script::prompts().join(QStringLiteral(" | ")) << "\n";
    return false;
  }
  DB_Dll& db = sesion().gDB();
  c->alta.articulo = f.CodArtNuevo.rightJustified(25);
  const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + lit(c->alta.articulo);
  c->alta.rubro = valor(db, QStringLiteral("SELECT IDRUBRO") + donde);
  c->alta.tipo = valor(db, QStringLiteral("SELECT IDTIPO") + donde);
  c->alta.unidad = valor(db, QStringLiteral("SELECT IDUNIDAD") + donde);
  c->alta.lista = valor(db, QStringLiteral("SELECT IDLISTA FROM V_TARIFARIO WHERE IDARTICULO = ") + lit(c->alta.articulo));
  c->alta.nombreLista = valor(db, QStringLiteral("SELECT NOMBRE FROM V_TARIFARIO WHERE IDARTICULO = ") + lit(c->alta.articulo));
  const QString fila = QStringLiteral(" FROM V_TARIFARIO WHERE IDARTICULO = ") + lit(c->alta.articulo);
  const QString conIva = valor(db, QStringLiteral("SELECT CONIVA") + fila);
  c->alta.conIva = conIva == QLatin1String("1") || conIva.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("1")
                       : QStringLiteral("0");
  c->alta.utilidad = valor(db, QStringLiteral("SELECT UTILIDAD") + fila);
  c->alta.precioLista = valor(db, QStringLiteral("SELECT PRECIO1") + fila);
  for (const QString& s : limpieza(c->alta))
    if (!db.EjecutaConsultaSQL(s)) {
      out << "no se pudo: " << s << "\n";
      return false;
    }
  return true;
}

// The plain side's script: the statements in one transaction, each timed.
QString guion(bool pg, const QStringList& sentencias, const Alta& a) {
  QString g = pg ? QStringLiteral("\\timing on\n") : QStringLiteral(".timer on\n.output /dev/null\n");
  g += QStringLiteral("BEGIN;\n");
  for (const QString& s : sentencias) g += s + QStringLiteral(";\n");
  g += QStringLiteral("COMMIT;\n");
  g += pg ? QStringLiteral("\\timing off\n") : QStringLiteral(".timer off\n.output stdout\n");
  for (const QString& s : limpieza(a)) g += s + QStringLiteral(";\n");
  return g;
}

double suma(const QList<double>& v) {
  double t = 0;
  for (double x : v) t += x;
  return t;
}

// The shell's time of each statement: it prints the clock in whole
// milliseconds and the processor time in microseconds; statements this short
// are taken at the larger of the two.
QList<double> tiemposSqlite(const QString& salida) {
  QList<double> t;
  QRegularExpressionMatchIterator it =
      QRegularExpression(QStringLiteral("Run Time: real ([0-9.]+) user ([0-9.]+) sys ([0-9.]+)")).globalMatch(salida);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    t << std::max(m.captured(1).toDouble(), m.captured(2).toDouble() + m.captured(3).toDouble());
  }
  return t;
}

struct Resultado {
  std::vector<double> ventana, plano;
  QStringList sentencias;
  int planas = 0;
};

void imprimir(const QString& motor, const QString& lado, const Resultado& r, int articulos, int runs) {
  out << "\n" << motor << ": F2 con tres entradas nuevas de catálogo y fila de lista, " << articulos
      << " artículos; " << runs << " pasadas alternadas tras una de calentamiento, mediana (mejor); carga "
      << banco::carga() << "\n";
  out << "  sentencias del clic: " << r.sentencias.size() << "\n";
  for (const QString& s : r.sentencias) out << "    " << s.left(120) << "\n";
  out << QStringLiteral("  %1 %2\n").arg(QStringLiteral("ventana (F2 completo)"), -58).arg(medida(r.ventana), 20);
  out << QStringLiteral("  %1 %2\n")
             .arg(lado + QStringLiteral(" (") + QString::number(r.planas) + QStringLiteral(" sentencias + BEGIN/COMMIT)"), -58)
             .arg(medida(r.plano), 20);
  out << QStringLiteral("  ratio %1x\n").arg(mediana(r.ventana) / mediana(r.plano), 0, 'f', 2);
  out.flush();
}

// Rounds alternating which side goes first; the first is a warm-up.
template <typename Plano>
bool rondas(FrmArtAlta& f, int runs, bool pg, Plano&& correrPlano, Resultado* r) {
  const ado::Backend motor = pg ? ado::Backend::Postgres : ado::Backend::Sqlite;
  Alta alta;
  QStringList sentencias;
  for (int ronda = 0; ronda <= runs; ++ronda) {
    for (int lado = 0; lado < 2; ++lado) {
      if ((lado + ronda) % 2 == 0) {
        Clic c;
        if (!clic(f, &c)) return false;
        alta = c.alta;
        r->sentencias = c.sentencias;
        if (!plano(c.sentencias, motor, alta, &sentencias)) return false;
        if (ronda > 0) r->ventana.push_back(c.tiempo);
      } else {
        if (sentencias.isEmpty()) continue;  // the window goes first in the warm-up
        double t = 0;
        if (!correrPlano(guion(pg, sentencias, alta), &t)) return false;
        if (ronda > 0) r->plano.push_back(t);
      }
    }
  }
  r->planas = int(sentencias.size());
  return true;
}

bool sqlite(const banco::Opciones& o, const QString& carpeta) {
  if (!banco::prepararBase(o.db, o.articles)) return false;
  const QFileInfo fi(o.db);
  if (!banco::abrirSesion(QStringLiteral("sqlite:") + fi.absolutePath(), fi.completeBaseName(), QStringLiteral("ADMIN"),
                          QStringLiteral("admin"), carpeta))
    return false;
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  Resultado r;
  {
    FrmArtAlta f;
    f.DesdeConsulta = true;
    f.Form_Load();
    f.ChkBaseMaestra->setChecked(false);
    ado::StatementLog::enable();
    const bool ok = rondas(f, o.runs, false,
                           [&](const QString& g, double* t) {
                             QString salida;
                             if (!banco::shell(o.db, g, &salida)) return false;
                             const QList<double> v = tiemposSqlite(salida);
                             *t = suma(v);
                             return !v.isEmpty();
                           },
                           &r);
    ado::StatementLog::disable();
    if (!ok) return false;
  }
  sesion().gDB().gCnn().Close();
  imprimir(QStringLiteral("SQLite"), QStringLiteral("las mismas en una transacción en un shell sqlite3 abierto"), r,
           o.articles, o.runs);
  return true;
}

bool postgres(const banco::Opciones& o, const QString& carpeta) {
  const QString destino = QStringLiteral("pg:%1/kt_bench_altarapida").arg(o.pg);
  const initdb::DatabaseTarget objetivo = initdb::DatabaseTarget::parse(destino, o.user, o.password);
  if (!o.user.isEmpty()) qputenv("KT_DB_USER", o.user.toUtf8());
  if (!o.password.isEmpty()) qputenv("KT_DB_PASSWORD", o.password.toUtf8());
  // Made by kt-initdb in its own process, as the SQLite file is.
  out << "\nbase PostgreSQL " << destino << " (kt-initdb --articles " << o.articles << ") ...\n";
  out.flush();
  QString salida;
  if (!banco::correr(QStringLiteral(KT_INITDB_PROGRAM),
                     {destino, QStringLiteral("--articles"), QString::number(o.articles), QStringLiteral("--force")}, {},
                     &salida)) {
    out << salida;
    return false;
  }
  if (!banco::abrirSesion(QStringLiteral("pg:") + o.pg, QStringLiteral("kt_bench_altarapida"), o.user, o.password,
                          carpeta))
    return false;
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  Resultado r;
  {
    ClienteSql psql(objetivo, out);
    const QString marca = QStringLiteral("FIN-DE-PASADA");
    FrmArtAlta f;
    f.DesdeConsulta = true;
    f.Form_Load();
    f.ChkBaseMaestra->setChecked(false);
    ado::StatementLog::enable();
    const bool ok = rondas(f, o.runs, true,
                           [&](const QString& g, double* t) {
                             QString salida;
                             if (!psql.run(g + QStringLiteral("\\echo %1\n").arg(marca), marca, &salida)) return false;
                             const QList<double> v = ClienteSql::psqlTimes(salida);
                             *t = suma(v);
                             return !v.isEmpty();
                           },
                           &r);
    ado::StatementLog::disable();
    if (!ok) return false;
  }
  sesion().gDB().gCnn().Close();
  imprimir(QStringLiteral("PostgreSQL"), QStringLiteral("las mismas en una transacción en una sesión de psql"), r,
           o.articles, o.runs);
  QString ignorado;
  objetivo.drop(&ignorado);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  banco::Opciones o;
  const QStringList args = app.arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (banco::leerOpcion(args, i, o)) continue;
    out << "uso: alta_rapida_bench [--articles N] [--runs R] [--db ARCHIVO.db] [--pg HOST:PUERTO] [--user U] "
           "[--password P]\n";
    return 2;
  }
  if (o.articles <= 0) return 2;
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_alta_rapida_bench_%1.db").arg(o.articles);
  QTemporaryDir carpeta;
  int codigo = 0;
  try {
    if (!sqlite(o, carpeta.path())) codigo = 1;
    if (codigo == 0 && !o.pg.isEmpty() && !postgres(o, carpeta.path())) codigo = 1;
  } catch (const vb::VbError& e) {
    out << "error " << e.Number << ": " << e.Description << "\n";
    codigo = 1;
  }
  reiniciarSesion();
  return codigo;
}
