// The pick of an article's units from its stock rows, unseen (accepted at
// once): 5,000 stock rows of one article in one depot and 500 earlier lines
// of it in the voucher's grid, taken off the stock by key; beside it the
// plain SELECT of those rows in one sqlite3 shell kept open for the run
// (and with --pg in one psql session), both warm. Then a 10,000-item list
// split by the list reader beside a plain split on "|". Prints the counts,
// the statements the pick sent, medians, best times, ratios and the load.
//
//   lotes_bench [--rows N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "vouchers/ClsCmnCptes.h"
#include "vouchers/lotes/DatosLotes.h"
#include "vouchers/lotes/ListasPipe.h"
#include "vouchers/widgets/GrillaFlex.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

using banco::mediana;
using banco::segundos;

QTextStream out(stdout);

const QString kArticulo = QStringLiteral("BANCO-LOTES");
constexpr int kLineas = 500;

QString lote(int i) { return QStringLiteral("L%1").arg(i, 6, 10, QChar(u'0')); }

// The article's stock rows, one lot each, and nothing else of it.
bool cargarStock(DB_Dll& db, int filas) {
  ado::Connection& cn = db.gCnn();
  cn.Execute(QStringLiteral("DELETE FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = '%1'").arg(kArticulo));
  cn.BeginTrans();
  for (int desde = 0; desde < filas; desde += 500) {
    QStringList valores;
    for (int i = desde; i < std::min(filas, desde + 500); ++i)
      valores << QStringLiteral("('%1', '   1', '%2', %3)").arg(kArticulo, lote(i)).arg(1 + i % 9);
    cn.Execute(QStringLiteral("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IDDEPOSITO, NROLOTE, CANTIDAD) VALUES ") +
               valores.join(u','));
  }
  cn.CommitTrans();
  return true;
}

const QString kSelect = QStringLiteral(
    "SELECT NROLOTE, NROSERIE, CANTIDAD FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = 'BANCO-LOTES' AND CANTIDAD > 0 "
    "AND IDDEPOSITO = '   1' ORDER BY NROLOTE, NROSERIE");

struct Host {
  ui::FlexGrid flex;
  comprobantes::GrillaArticulos articulos{flex};
  ClsCmnCptes motor;
  // Earlier lines of the article, each with the key of one lot and 1 unit.
  Host() {
    lineas::LineasArticulos& l = articulos.lineas();
    for (int i = 0; i < kLineas; ++i) {
      const int n = l.agregar();
      l.poner(n, lineas::colart::kCodigo, vb::Variant(kArticulo));
      l.poner(n, lineas::colart::kNroLote, vb::Variant(u'|' + lote(i * 7) + lotes::kSeparadorClave + u'|'));
      l.poner(n, lineas::colart::kNroSerie, vb::Variant(QStringLiteral("|1|")));
    }
  }
  // The pick, unseen; its key list's items.
  qsizetype elegir(QStringList* sentencias) {
    double cantidad = 50;
    QString dep = QStringLiteral("1"), claves, cantidades;
    ado::StatementLog::clear();
    motor.PideSerieLote_Salidas(articulos, kArticulo, QStringLiteral("BANCO"), cantidad, {}, {}, claves, cantidades,
                                true, false, false, dep, false);
    if (sentencias) *sentencias = ado::StatementLog::texts();
    return lotes::Cantidad(claves);
  }
};

QString ms(const std::vector<double>& v) {
  return QStringLiteral("%1 ms (%2)").arg(mediana(v) * 1000, 0, 'f', 3).arg(*std::min_element(v.begin(), v.end()) * 1000, 0, 'f', 3);
}

void informe(const QString& titulo, const QString& uno, const QString& otro, const std::vector<double>& a,
             const std::vector<double>& b) {
  out << "  " << titulo << "\n";
  out << QStringLiteral("    %1 %2 ratio\n").arg(uno, 24).arg(otro, 24);
  out << QStringLiteral("    %1 %2 %3x\n").arg(ms(a), 24).arg(ms(b), 24).arg(mediana(a) / mediana(b), 0, 'f', 2);
}

bool rondas(const QString& titulo, int filas, int runs, const std::function<bool(double*)>& select) {
  Host h;
  std::vector<double> pick, plano;
  QStringList sentencias;
  qsizetype claves = 0;
  for (int r = 0; r <= runs; ++r) {
    QElapsedTimer t;
    t.start();
    claves = h.elegir(r == runs ? &sentencias : nullptr);
    const double tp = segundos(t);
    double ts = 0;
    if (!select(&ts)) return false;
    if (r == 0) continue;  // warming
    pick.push_back(tp);
    plano.push_back(ts);
  }
  // Where the pick's time goes: the read of the rows alone.
  std::vector<double> lectura;
  for (int r = 0; r < runs; ++r) {
    QElapsedTimer t;
    t.start();
    lotes::DatosLotes(sesion().gDB()).FilasStock(kArticulo, QStringLiteral("   1"));
    lectura.push_back(segundos(t));
  }
  // A 10,000-item list: the reader beside a plain split.
  QStringList items;
  for (int i = 0; i < 10000; ++i) items << lote(i) + lotes::kSeparadorClave;
  const QString lista = lotes::Armar(items);
  std::vector<double> lector, split;
  qsizetype n1 = 0, n2 = 0;
  for (int r = 0; r <= runs * 4; ++r) {
    QElapsedTimer t;
    t.start();
    n1 = lotes::Descomponer(lista).size();
    const double a = segundos(t);
    t.start();
    n2 = lista.mid(1).split(u'|', Qt::SkipEmptyParts).size();
    const double b = segundos(t);
    if (r == 0) continue;
    lector.push_back(a);
    split.push_back(b);
  }
  out << "\n" << titulo << QStringLiteral(" (%1 rondas alternadas tras una de calentamiento; mediana (mejor); carga %2)\n")
                                  .arg(runs)
                                  .arg(banco::carga());
  out << QStringLiteral("  %1 filas de stock, %2 líneas anteriores del artículo en la grilla, %3 claves devueltas; "
                        "la elección envió %4 sentencias:\n")
             .arg(filas)
             .arg(kLineas)
             .arg(claves)
             .arg(sentencias.size());
  for (const QString& s : sentencias) out << "    " << s.left(160) << "\n";
  out << QStringLiteral("  la lectura de las filas sola: %1\n").arg(ms(lectura));
  informe(QStringLiteral("elección sin mostrar frente al SELECT plano"), QStringLiteral("elección"),
          QStringLiteral("SELECT"), pick, plano);
  informe(QStringLiteral("lista de %1 ítems (%2 leídos) frente a split en \"|\" (%3)").arg(items.size()).arg(n1).arg(n2),
          QStringLiteral("lector"), QStringLiteral("split"), lector, split);
  out.flush();
  return n1 == n2;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  banco::Opciones o;
  o.articles = 50;
  int filas = 5000;
  if (!banco::leerOpciones(app.arguments().mid(1), o, QLatin1String("--rows"), &filas,
                           "lotes_bench [--rows N] [--runs R] [--db ARCHIVO.db] [--pg HOST:PORT] [--user U] [--password P]"))
    return 2;
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_lotes_bench.db");
  QTemporaryDir carpeta;
  qputenv("ZKR_HOME", carpeta.path().toLocal8Bit());
  ui::Script::enable();
  ado::StatementLog::enable();
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");

  if (!banco::prepararBase(o.db, o.articles)) return 1;
  {
    DB_Dll& db = sesion().gDB();
    if (!banco::abrirSesionSqlite(o.db, carpeta.path()))
      return 1;
    cargarStock(db, filas);
    const auto select = [&](double* t) {
      QString salida;
      QElapsedTimer r;
      r.start();
      const bool ok = banco::shell(o.db, QStringLiteral(".output /dev/null\n") + kSelect + QStringLiteral(";\n"), &salida);
      *t = segundos(r);
      return ok;
    };
    if (!rondas(QStringLiteral("SQLite: elección de lotes frente a sqlite3"), filas, o.runs, select)) return 1;
    db.gCnn().Close();
  }
  if (!o.pg.isEmpty()) {
    const QString base = QStringLiteral("kt_lotes_bench_%1").arg(o.articles);
    if (!banco::prepararBasePg(o.pg, base, o.user, o.password, o.articles)) return 1;
    if (!banco::abrirSesionPg(o, base, carpeta.path())) return 1;
    DB_Dll& db = sesion().gDB();
    cargarStock(db, filas);
    ClienteSql psql(initdb::DatabaseTarget::parse(QStringLiteral("pg:") + o.pg + u'/' + base, o.user, o.password), out);
    const auto select = [&](double* t) {
      const QString marca = QStringLiteral("FIN-DE-RONDA");
      QString salida;
      QElapsedTimer r;
      r.start();
      const bool ok = psql.run(QStringLiteral("\\o /dev/null\n") + kSelect + QStringLiteral(";\n\\o\n\\echo ") + marca + u'\n',
                               marca, &salida);
      *t = segundos(r);
      return ok;
    };
    if (!rondas(QStringLiteral("PostgreSQL: elección de lotes frente a psql"), filas, o.runs, select)) return 1;
  }
  reiniciarSesion();
  return 0;
}
