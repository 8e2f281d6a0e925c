// A voucher's article grid of 2,000 lines on a host's grids: each line, as
// it is entered, is checked against the lines already there
// (ArticuloRepetido, through the lines' index of codes), then
// TotalizadorControl breaks the quantities down by product group (one read
// of the groups' names). Beside it the plain
// work on the same typed values: one loop with a hash of the codes and a
// running sum per group, plus one SELECT of the groups' descriptions, in one
// sqlite3 shell kept open for the whole run (and with --pg in one psql
// session). Each side runs once before timing; then they take turns. Prints
// the lines, repeats and groups, the statements the totals sent, medians,
// best times, the ratio and the load.
//
//   lineas_comprobante_bench [--lines N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "vouchers/ClsCmnCptes.h"
#include "vouchers/DatosComprobantes.h"
#include "vouchers/UtilidadesLineas.h"
#include "vouchers/widgets/ControlesHost.h"
#include "vouchers/widgets/GrillaFlex.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

using banco::mediana;
using banco::segundos;

QTextStream out(stdout);

}  // namespace

namespace comprobantes {
// One line as the bench enters it.
struct ArticuloParaTotales {
  QString codigo, descripcion;
  double cantidad = 0;
  QString rubro, tipo;
};
}  // namespace comprobantes

namespace {

// The lines as the grid holds them: one article in ten comes back later.
QList<comprobantes::ArticuloParaTotales> leerLineas(DB_Dll& db, int n) {
  QList<comprobantes::ArticuloParaTotales> articulos;
  ado::Recordset rs = db.gCnn().Execute(
      QStringLiteral("SELECT IDARTICULO, DESCRIPCION, IDRUBRO, IDTIPO FROM V_MA_ARTICULOS ORDER BY ID"));
  for (; !rs.Eof(); rs.MoveNext())
    articulos.append({vb::Trim(rs(0).Value().toString()), rs(1).Value().toString(), 0, rs(2).Value().toString(),
                      rs(3).Value().toString()});
  QList<comprobantes::ArticuloParaTotales> lineas;
  const qsizetype distintos = std::max<qsizetype>(1, std::min<qsizetype>(articulos.size(), n - n / 10));
  for (int i = 0; i < n && !articulos.isEmpty(); ++i) {
    comprobantes::ArticuloParaTotales l = articulos.at(i % distintos);
    l.cantidad = 1 + i % 7 + (i % 4 == 0 ? 0.5 : 0);
    lineas.append(l);
  }
  return lineas;
}

struct Resultado {
  long long repetidos = 0;
  qsizetype grupos = 0;
  QStringList sentencias;
  double entrada = 0;  // seconds spent putting the lines into the grid, not counted
  double repetir = 0, totalizar = 0;  // the two parts of the utilities' time
  double sumas = 0, lectura = 0;      // inside the totals: the sums, the catalogue's read
};

// The host's article and item-count grids, laid out for an invoice.
struct Host {
  ui::FlexGrid flex2, flex4;
  QTabWidget tabs;
  comprobantes::GrillaArticulos articulos{flex2};
  comprobantes::GrillaItems items{flex4};
  comprobantes::PestaniasDe pestanias{tabs};
  ClsCmnCptes motor;
  Host() {
    tabs.addTab(new QWidget, QStringLiteral("Servicios"));
    tabs.addTab(new QWidget, QStringLiteral("Articulos"));
    tabs.addTab(new QWidget, QStringLiteral("Otros Conceptos"));
    tabs.setTabVisible(0, false);
    tabs.setTabVisible(2, false);
  }
  void disenar() {
    QString tc = QStringLiteral("FC");
    motor.InicializaGrids(nullptr, &articulos, nullptr, nullptr, nullptr, nullptr, {}, tc, &items);
  }
};

// The engine's members as a host calls them: each line checked with
// ArticuloRepetido as it is entered (the check timed, the entry not; the
// clock's own reads taken off), then TotalizadorControl by product group.
double utilidades(Host& h, const QList<comprobantes::ArticuloParaTotales>& lineas, Resultado* r) {
  h.disenar();
  lineas::LineasArticulos& l = h.articulos.lineas();
  l.vaciar();
  QElapsedTimer t, e;
  double comprobar = 0, entrar = 0;
  long long repetidos = 0;
  for (const comprobantes::ArticuloParaTotales& a : lineas) {
    t.start();
    if (h.motor.ArticuloRepetido(h.articulos, a.codigo)) ++repetidos;
    comprobar += segundos(t);
    e.start();
    const int i = l.agregar();
    l.poner(i, lineas::colart::kCodigo, vb::Variant(a.codigo));
    l.poner(i, lineas::colart::kDescripcion, vb::Variant(a.descripcion));
    l.poner(i, lineas::colart::kCantidad, vb::Variant(a.cantidad));
    l.poner(i, lineas::colart::kRubroArticulo, vb::Variant(a.rubro));
    entrar += segundos(e);
  }
  // The clock read around each check, measured alone and taken off.
  QElapsedTimer reloj;
  double vacio = 0;
  for (qsizetype i = 0; i < lineas.size(); ++i) {
    reloj.start();
    vacio += segundos(reloj);
  }
  comprobar = std::max(0.0, comprobar - vacio);
  r->repetir = comprobar;
  {
    // Where the time of the totals goes: the sums alone, without the grid or the catalogue.
    QElapsedTimer s;
    s.start();
    const auto suma = comprobantes::TotalesDeControl({{{}, {true, QString()}, {}}}, nullptr, &l, nullptr,
                                                     comprobantes::Desglose::PorRubro,
                                                     [](comprobantes::Desglose, const QStringList&) {
                                                       return QHash<QString, QString>();
                                                     });
    r->sumas = segundos(s);
    comprobantes::DatosComprobantes datos(sesion().gDB());
    QStringList claves;
    for (const auto& g : suma.grupos) claves << g.clave;
    s.start();
    datos.Descripciones(comprobantes::Catalogo::Rubros, claves);
    r->lectura = segundos(s);
  }
  ado::StatementLog::clear();
  t.start();
  h.motor.TotalizadorControl(nullptr, &h.articulos, nullptr, h.items, h.pestanias, true, false);
  r->totalizar = segundos(t);
  comprobar += r->totalizar;
  r->repetidos = repetidos;
  r->grupos = h.items.Rows() - 3;  // header, articles row, closing row
  r->sentencias = ado::StatementLog::texts();
  r->entrada = entrar;
  return comprobar;
}

// The plain loop over the same typed values: a hash of the codes seen, the
// quantity read and added to its group.
double buclePlano(const QList<comprobantes::ArticuloParaTotales>& lineas, long long* repetidos) {
  QElapsedTimer t;
  t.start();
  QHash<QString, qsizetype> vistos;
  QHash<QString, double> porGrupo;
  long long r = 0;
  for (qsizetype i = 0; i < lineas.size(); ++i) {
    const QString c = lineas.at(i).codigo.trimmed().toCaseFolded();
    if (vistos.contains(c)) ++r;
    else vistos.insert(c, i);
    porGrupo[lineas.at(i).rubro.trimmed().toCaseFolded()] += lineas.at(i).cantidad;
  }
  *repetidos = r;
  return segundos(t);
}

bool rondas(const QString& titulo, Host& h, const QList<comprobantes::ArticuloParaTotales>& lineas, int runs,
            const std::function<bool(double*)>& select, const QString& nombre) {
  std::vector<double> programa, lado;
  Resultado res;
  long long repetidosPlanos = 0;
  for (int r = 0; r <= runs; ++r) {
    double tp = 0, tl = 0;
    for (int turno = 0; turno < 2; ++turno) {
      if ((turno + r) % 2 == 0) {
        tp = utilidades(h, lineas, &res);
      } else {
        double ts = 0;
        tl = buclePlano(lineas, &repetidosPlanos);
        if (!select(&ts)) return false;
        tl += ts;
      }
    }
    if (r == 0) continue;
    programa.push_back(tp);
    lado.push_back(tl);
  }
  if (res.repetidos != repetidosPlanos) {
    out << "los repetidos no coinciden: " << res.repetidos << " y " << repetidosPlanos << "\n";
    return false;
  }
  out << "\n" << titulo
      << QStringLiteral(" (%1 rondas alternadas tras una de calentamiento; mediana (mejor); carga %2)\n")
             .arg(runs)
             .arg(banco::carga());
  out << QStringLiteral("  %1 líneas, %2 repetidas, %3 filas de desglose; los totales enviaron %4 sentencias; "
                        "cargar las líneas en la grilla (no medido): %5 s\n")
             .arg(lineas.size())
             .arg(res.repetidos)
             .arg(res.grupos)
             .arg(res.sentencias.size())
             .arg(res.entrada, 0, 'f', 4);
  out << QStringLiteral("  última ronda: ArticuloRepetido %1 ms, TotalizadorControl %2 ms (sus sumas solas %3 ms, "
                        "su lectura sola %4 ms)\n")
             .arg(res.repetir * 1000, 0, 'f', 3)
             .arg(res.totalizar * 1000, 0, 'f', 3)
             .arg(res.sumas * 1000, 0, 'f', 3)
             .arg(res.lectura * 1000, 0, 'f', 3);
  for (const QString& s : res.sentencias) out << "    " << s << "\n";
  const auto ms = [](const std::vector<double>& v) {
    return QStringLiteral("%1 ms (%2)")
        .arg(mediana(v) * 1000, 0, 'f', 3)
        .arg(*std::min_element(v.begin(), v.end()) * 1000, 0, 'f', 3);
  };
  out << QStringLiteral("  %1 %2 %3\n").arg(QStringLiteral("utilidades"), 24).arg(nombre, 24).arg(QStringLiteral("ratio"), 7);
  out << QStringLiteral("  %1 %2 %3x\n")
             .arg(ms(programa), 24)
             .arg(ms(lado), 24)
             .arg(mediana(programa) / mediana(lado), 6, 'f', 2);
  out.flush();
  return true;
}

const QString kSelect = QStringLiteral("SELECT IDRUBRO, DESCRIPCION FROM V_TA_RUBROS");

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  banco::Opciones o;
  o.articles = 2000;
  int n = 2000;
  if (!banco::leerOpciones(app.arguments().mid(1), o, QLatin1String("--lines"), &n,
                           "lineas_comprobante_bench [--lines N] [--runs R] [--db ARCHIVO.db] [--pg HOST:PORT] [--user U] [--password P]"))
    return 2;
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_lineas_comprobante_bench.db");
  o.articles = std::max(o.articles, n);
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
    const auto lineas = leerLineas(db, n);
    const auto select = [&](double* t) {
      QString salida;
      QElapsedTimer r;
      r.start();
      const bool ok = banco::shell(o.db, QStringLiteral(".output /dev/null\n") + kSelect + QStringLiteral(";\n"),
                                   &salida);
      *t = segundos(r);
      return ok;
    };
    Host h;
    if (!rondas(QStringLiteral("SQLite: utilidades de la grilla frente a un bucle y sqlite3"), h, lineas, o.runs,
                select, QStringLiteral("bucle + sqlite3")))
      return 1;
    db.gCnn().Close();
  }
  if (!o.pg.isEmpty()) {
    const QString base = QStringLiteral("kt_lineas_bench_%1").arg(o.articles);
    if (!banco::prepararBasePg(o.pg, base, o.user, o.password, o.articles)) return 1;
    if (!banco::abrirSesionPg(o, base, carpeta.path())) return 1;
    DB_Dll& db = sesion().gDB();
    const auto lineas = leerLineas(db, n);
    ClienteSql psql(initdb::DatabaseTarget::parse(QStringLiteral("pg:") + o.pg + u'/' + base, o.user, o.password),
                    out);
    const auto select = [&](double* t) {
      const QString marca = QStringLiteral("FIN-DE-RONDA");
      QString salida;
      QElapsedTimer r;
      r.start();
      const bool ok = psql.run(QStringLiteral("\\o /dev/null\n") + kSelect + QStringLiteral(";\n\\o\n\\echo ") +
                                   marca + u'\n',
                               marca, &salida);
      *t = segundos(r);
      return ok;
    };
    Host h;
    if (!rondas(QStringLiteral("PostgreSQL: utilidades de la grilla frente a un bucle y psql"), h, lineas, o.runs,
                select, QStringLiteral("bucle + psql")))
      return 1;
  }
  reiniciarSesion();
  return 0;
}
