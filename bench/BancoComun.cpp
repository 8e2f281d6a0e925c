#include "BancoComun.h"
#include "ClienteSql.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "platform/ado/SqliteFunctions.h"
#include "platform/interaction/MsgBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <memory>
#include <sqlite3.h>
#include <sys/resource.h>

namespace banco {

QTextStream out(stdout);

long memoriaKb(const char* clave) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const qsizetype n = qsizetype(qstrlen(clave));
  for (const QByteArray& linea : f.readAll().split('\n'))
    if (linea.startsWith(clave)) return linea.mid(n).trimmed().split(' ').value(0).toLong();
  return 0;
}

PicoMemoria::PicoMemoria() : base_((malloc_trim(0), memoriaKb("RssAnon:"))), pico_(base_) {
  muestreo_ = std::thread([this] {
    while (!fin_.load()) {
      const long ahora = memoriaKb("RssAnon:");
      if (ahora > pico_.load()) pico_.store(ahora);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
}

PicoMemoria::~PicoMemoria() { crecimientoKb(); }

long PicoMemoria::crecimientoKb() {
  if (muestreo_.joinable()) {
    fin_.store(true);
    muestreo_.join();
    pico_.store(std::max(pico_.load(), memoriaKb("RssAnon:")));
  }
  return pico_.load() - base_;
}

double segundos(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

namespace {
class ContadorEventos : public QObject {
 public:
  int n = 0;
  bool eventFilter(QObject*, QEvent*) override {
    ++n;
    return false;
  }
};
}  // namespace

MarcaEvento::MarcaEvento(int tipo, const QElapsedTimer& reloj) : tipo_(tipo), reloj_(reloj) {
  QCoreApplication::instance()->installEventFilter(this);
}

MarcaEvento::~MarcaEvento() { QCoreApplication::instance()->removeEventFilter(this); }

bool MarcaEvento::eventFilter(QObject*, QEvent* e) {
  if (!vista_ && e->type() == tipo_) {
    vista_ = true;
    segundos_ = banco::segundos(reloj_);
  }
  return false;
}

void asentar() {
  ContadorEventos contador;
  QCoreApplication::instance()->installEventFilter(&contador);
  for (int pasada = 0; pasada < 20; ++pasada) {
    contador.n = 0;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (contador.n == 0) break;
  }
  QCoreApplication::instance()->removeEventFilter(&contador);
}

double segundosCpu() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

QString carga() {
  QFile f(QStringLiteral("/proc/loadavg"));
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
  return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

QString medida(const std::vector<double>& v) {
  if (v.empty()) return QStringLiteral("n/a");
  return QStringLiteral("%1 s (%2)").arg(mediana(v), 0, 'f', 4).arg(*std::min_element(v.begin(), v.end()), 0, 'f', 4);
}

bool correr(const QString& programa, const QStringList& args, const QString& entrada, QString* salida) {
  QProcess p;
  p.start(programa, args);
  if (!p.waitForStarted()) {
    *salida = programa + QStringLiteral(": ") + p.errorString();
    return false;
  }
  p.write(entrada.toUtf8());
  p.closeWriteChannel();
  p.waitForFinished(-1);
  *salida = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool prepararBasePg(const QString& servidor, const QString& base, const QString& usuario, const QString& clave,
                    int articulos) {
  QString salida;
  QStringList psql{QStringLiteral("-X"), QStringLiteral("-At"), QStringLiteral("-h"), servidor.section(u':', 0, 0),
                   QStringLiteral("-U"), usuario, QStringLiteral("-d"), base};
  if (!servidor.section(u':', 1, 1).isEmpty()) psql << QStringLiteral("-p") << servidor.section(u':', 1, 1);
  if (!clave.isEmpty()) qputenv("PGPASSWORD", clave.toUtf8());
  const QString destino = QStringLiteral("pg:%1/%2").arg(servidor, base);
  if (correr(QStringLiteral("psql"), psql << QStringLiteral("-c") << QStringLiteral("SELECT count(*) FROM v_ma_articulos"),
             {}, &salida) &&
      salida.trimmed().toInt() >= articulos) {  // the demo's own articles beside them
    out << "base: " << destino << " (reutilizada)\n";
    return true;
  }
  out << "base: " << destino << " (kt-initdb --articles " << articulos << ") ...\n";
  out.flush();
  QStringList args{destino, QStringLiteral("--articles"), QString::number(articulos), QStringLiteral("--force"),
                   QStringLiteral("--user"), usuario};
  if (!clave.isEmpty()) args << QStringLiteral("--password") << clave;
  const bool ok = correr(QStringLiteral(KT_INITDB_PROGRAM), args, {}, &salida);
  out << salida;
  return ok;
}

bool prepararBase(const QString& archivo, int articulos) {
  if (QFileInfo::exists(archivo)) {
    out << "base: " << archivo << " (reutilizada)\n";
    return true;
  }
  out << "base: " << archivo << " (kt-initdb --articles " << articulos << ") ...\n";
  out.flush();
  QString salida;
  const bool ok = correr(QStringLiteral(KT_INITDB_PROGRAM),
                         {archivo, QStringLiteral("--articles"), QString::number(articulos), QStringLiteral("--force")},
                         {}, &salida);
  out << salida;
  return ok;
}

QString consultaTarifario(const QString& lista) {
  return QStringLiteral(
             "SELECT IdArticulo as Artículo ,IdArticuloProveedor as [    Artículo Proveedor], CodigoBarra, "
             "DescripcionArticulo as Descripcion,Presentacion,DescMarca as Marca,IdUnidad as Unidad,Rubro as Rubro ,"
             "COSTO,Utilidad,Precio1 AS [Lista 1] ,Precio2 AS [Lista 2],Precio3 AS [Lista 3],Precio4 AS [Lista 4],"
             "Precio5 AS [Lista 5],Precio6 AS [Lista 6],Precio7 AS [Lista 7],Precio8 AS [Lista 8],idMoneda as Moneda,"
             "PoliticaPrecios as [Política de Precios],FhOfertaDesde, FhOfertaHasta ,  CantidadOF2, Precio9, "
             "CantidadOF3, Precio10 FROM VT_TARIFARIO_ARTICULOS WHERE  TIPOLISTA = 'V' AND IDLISTA = '%1' ")
      .arg(lista);
}

QString consultaPlana(const QString& lista, int limite, int desde) {
  QString t = QStringLiteral(
                  "SELECT IdArticulo, IdArticuloProveedor, CodigoBarra, DescripcionArticulo, Presentacion, DescMarca, "
                  "IdUnidad, Rubro, COSTO, Utilidad, Precio1, Precio2, Precio3, Precio4, Precio5, Precio6, Precio7, "
                  "Precio8, idMoneda, PoliticaPrecios, FhOfertaDesde, FhOfertaHasta, CantidadOF2, Precio9, CantidadOF3, "
                  "Precio10, ID FROM VT_TARIFARIO_ARTICULOS WHERE TIPOLISTA = 'V' AND IDLISTA = '%1' ORDER BY ID "
                  "LIMIT %2")
                  .arg(lista)
                  .arg(limite);
  if (desde > 0) t += QStringLiteral(" OFFSET %1").arg(desde);
  return t;
}

namespace {
// Ends what a script of the kept shell printed.
const QString kFinDeGuion = QStringLiteral("FIN-DE-GUION-KT");

struct ShellAbierto {
  std::shared_ptr<ClienteSql> cliente;
  QSet<QString> corridas;  // statements run once already
};
QHash<QString, ShellAbierto>& shells() {
  static QHash<QString, ShellAbierto> s;
  // Closed with the application, while its process machinery still works.
  [[maybe_unused]] static const bool cierre = [] {
    qAddPostRoutine([] { shells().clear(); });
    return true;
  }();
  return s;
}
}  // namespace

bool shell(const QString& base, const QString& guion, QString* salida) {
  ShellAbierto& s = shells()[base];
  if (!s.cliente) {
    s.cliente = std::make_shared<ClienteSql>(
        QStringLiteral("sqlite3"),
        QStringList{QStringLiteral("-bail"), QStringLiteral("-cmd"), QStringLiteral(".load " KT_KTCI_EXTENSION), base},
        QProcessEnvironment::systemEnvironment(), out);
    QString nada;
    if (!s.cliente->run(QStringLiteral("PRAGMA journal_mode=WAL;\nPRAGMA synchronous=NORMAL;\nPRAGMA "
                                       "cache_size=-65536;\nPRAGMA mmap_size=1073741824;\n.print ") +
                            kFinDeGuion + u'\n',
                        kFinDeGuion, &nada))
      return false;
  }
  if (!s.cliente->run(guion + QStringLiteral("\n.output stdout\n.timer off\n.print ") + kFinDeGuion + u'\n',
                      kFinDeGuion, salida)) {
    out << "sqlite3: " << *salida << "\n";
    return false;
  }
  salida->remove(kFinDeGuion);
  return true;
}

bool shellCronometrado(const QString& base, const QString& guion, double* t) {
  QString salida;
  QElapsedTimer r;
  r.start();
  const bool ok = shell(base, guion, &salida);
  *t = segundos(r);
  return ok;
}

SqliteDirecta::SqliteDirecta(const QString& archivo) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(archivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    out << "sqlite: no se pudo abrir " << archivo << ": " << (db ? sqlite3_errmsg(db) : "") << "\n";
    sqlite3_close(db);
    return;
  }
  QString error;
  if (!ado::SqliteFunctions::install(db, &error)) {
    out << "sqlite: " << error << "\n";
    sqlite3_close(db);
    return;
  }
  for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON",
                             "PRAGMA cache_size=-65536", "PRAGMA mmap_size=1073741824"})
    sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db, 30000);
  db_ = db;
}

SqliteDirecta::~SqliteDirecta() {
  for (sqlite3_stmt* st : std::as_const(preparadas_)) sqlite3_finalize(st);
  if (db_) sqlite3_close(db_);
}

bool SqliteDirecta::ejecutar(const QString& sql, const QVariantList& valores) {
  filas_ = 0;
  if (!db_) return false;
  sqlite3_stmt*& st = preparadas_[sql];
  if (!st) {
    const QByteArray texto = sql.toUtf8();
    if (sqlite3_prepare_v3(db_, texto.constData(), int(texto.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
        SQLITE_OK) {
      out << "sqlite: " << sqlite3_errmsg(db_) << " en " << sql << "\n";
      preparadas_.remove(sql);
      return false;
    }
  }
  for (int i = 0; i < valores.size(); ++i) {
    const QVariant& v = valores[i];
    int r;
    switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
      case QMetaType::UnknownType: r = sqlite3_bind_null(st, i + 1); break;
      case QMetaType::Int:
      case QMetaType::LongLong: r = sqlite3_bind_int64(st, i + 1, v.toLongLong()); break;
      case QMetaType::Double: r = sqlite3_bind_double(st, i + 1, v.toDouble()); break;
      default: {
        const QByteArray t = v.toString().toUtf8();
        r = sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
      }
    }
    if (r != SQLITE_OK) {
      out << "sqlite: " << sqlite3_errmsg(db_) << "\n";
      return false;
    }
  }
  const int n = sqlite3_column_count(st);
  int r;
  while ((r = sqlite3_step(st)) == SQLITE_ROW) {
    for (int c = 0; c < n; ++c) sqlite3_column_text(st, c);
    ++filas_;
  }
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  if (r != SQLITE_DONE) {
    out << "sqlite: " << sqlite3_errmsg(db_) << " en " << sql << "\n";
    return false;
  }
  return true;
}

bool tiemposShell(const QString& base, const QStringList& sentencias, std::vector<double>* tiempos) {
  QString calentar;
  for (const QString& s : sentencias)
    if (!shells()[base].corridas.contains(s)) calentar += s + QStringLiteral(";\n");
  QString salida;
  if (!calentar.isEmpty() && !shell(base, QStringLiteral(".output /dev/null\n") + calentar, &salida)) return false;
  for (const QString& s : sentencias) shells()[base].corridas.insert(s);
  QString guion = QStringLiteral(".timer on\n.output /dev/null\n");
  for (const QString& s : sentencias) guion += s + QStringLiteral(";\n");
  if (!shell(base, guion, &salida)) return false;
  const std::size_t antes = tiempos->size();
  QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("Run Time: real ([0-9.]+)")).globalMatch(salida);
  while (it.hasNext()) tiempos->push_back(it.next().captured(1).toDouble());
  if (tiempos->size() - antes != std::size_t(sentencias.size())) {
    out << "sqlite3 dio: " << salida << "\n";
    return false;
  }
  return true;
}

QString camposDeLaGrilla(bool pg, const std::function<QString(const QString&)>& columna) {
  const auto c = [&](const char* nombre) {
    const QString n = QLatin1String(nombre);
    return columna ? columna(n) : n;
  };
  const auto decimal = [&](const char* nombre) {
    return pg ? QStringLiteral("CAST(%1 AS numeric(14, 2))").arg(c(nombre)) : QStringLiteral("ROUND(%1, 2)").arg(c(nombre));
  };
  const auto fecha = [&](const char* nombre) {
    return pg ? QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(c(nombre))
              : QStringLiteral("strftime('%d/%m/%Y', %1)").arg(c(nombre));
  };
  QStringList campos;
  for (const char* n : {"IdArticulo", "IdArticuloProveedor", "CodigoBarra", "DescripcionArticulo", "Presentacion",
                        "DescMarca", "IdUnidad", "Rubro"})
    campos << c(n);
  campos << decimal("COSTO") << decimal("Utilidad");
  for (const char* n : {"Precio1", "Precio2", "Precio3", "Precio4", "Precio5", "Precio6", "Precio7", "Precio8", "idMoneda",
                        "PoliticaPrecios"})
    campos << c(n);
  campos << fecha("FhOfertaDesde") << fecha("FhOfertaHasta") << decimal("CantidadOF2") << decimal("Precio9")
         << decimal("CantidadOF3") << decimal("Precio10") << c("ID");
  return QStringLiteral("SELECT ") + campos.join(QStringLiteral(", "));
}

QString conteoLista(const QString& lista, bool pg) {
  return pg ? QStringLiteral("SELECT kt_filas_lista('%1', 'V')").arg(lista)
            : QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE TIPOLISTA = 'V' AND IDLISTA = '%1'").arg(lista);
}

QString consultaPagina(const QString& lista, int limite, int desde, bool pg, bool comoLaGrilla) {
  const QString campos = comoLaGrilla ? camposDeLaGrilla(pg)
                                      : consultaPlana(lista, limite, 0).section(QStringLiteral(" FROM "), 0, 0);
  if (desde <= 0 && !pg)
    return campos + QStringLiteral(" FROM VT_TARIFARIO_ARTICULOS WHERE TIPOLISTA = 'V' AND IDLISTA = '%1' ORDER BY ID "
                                   "LIMIT %2")
                        .arg(lista)
                        .arg(limite);
  const QString claves = QStringLiteral("SELECT ID%1 FROM V_TARIFARIO WHERE TIPOLISTA = 'V' AND IDLISTA = '%2' "
                                        "ORDER BY ID LIMIT %3 OFFSET %4")
                             .arg(pg ? QStringLiteral(" AS kt_clave") : QString(), lista)
                             .arg(limite)
                             .arg(desde);
  if (pg)
    return campos + QStringLiteral(" FROM VT_TARIFARIO_ARTICULOS JOIN (") + claves +
           QStringLiteral(") kt_pagina ON ID = kt_pagina.kt_clave ORDER BY ID");
  return campos + QStringLiteral(" FROM VT_TARIFARIO_ARTICULOS WHERE ID IN (") + claves + QStringLiteral(") ORDER BY ID");
}

bool abrirSesion(const QString& servidor, const QString& base, const QString& usuario, const QString& clave,
                 const QString& carpeta) {
  qputenv("ZKR_HOME", carpeta.toLocal8Bit());
  ui::Script::enable();
  CvDbGrid::setLineaComando(QStringLiteral(" ; @server=sqlite:/tmp; @dbname=bench; @usuario=ADMIN; @Password=admin;"));
  DB_Dll& db = sesion().gDB();
  db.gServidor = servidor;
  db.gDBName = base;
  db.gUsuario = usuario;
  db.gUserPassWord = clave;
  db.OpenServerADODB(false, 3, QString(), false, false);
  if (!db.gOpenFlag) {
    out << "no se pudo abrir " << base << "\n";
    return false;
  }
  db.gEsAdmin = true;
  return true;
}

bool abrirSesionSqlite(const QString& archivo, const QString& carpeta) {
  const QFileInfo f(archivo);
  return abrirSesion(QStringLiteral("sqlite:") + f.absolutePath(), f.completeBaseName(), f.completeBaseName(),
                     f.completeBaseName(), carpeta);
}

bool abrirSesionPg(const Opciones& o, const QString& base, const QString& carpeta) {
  if (!o.user.isEmpty()) qputenv("KT_DB_USER", o.user.toUtf8());
  if (!o.password.isEmpty()) qputenv("KT_DB_PASSWORD", o.password.toUtf8());
  reiniciarSesion();
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  return abrirSesion(QStringLiteral("pg:") + o.pg, base, base, base, carpeta);
}

bool abrirSesion(const Opciones& o, const QString& basePg, const QString& carpeta) {
  if (!o.pg.isEmpty()) return abrirSesion(QStringLiteral("pg:") + o.pg, basePg, o.user, o.password, carpeta);
  return abrirSesionSqlite(o.db, carpeta);
}

bool leerOpcion(const QStringList& args, qsizetype& i, Opciones& o) {
  const QString& a = args[i];
  const QString v = i + 1 < args.size() ? args[i + 1] : QString();
  if (a == QLatin1String("--articles")) o.articles = v.toInt();
  else if (a == QLatin1String("--runs")) o.runs = std::max(1, v.toInt());
  else if (a == QLatin1String("--db")) o.db = v;
  else if (a == QLatin1String("--pg")) o.pg = v;
  else if (a == QLatin1String("--user")) o.user = v;
  else if (a == QLatin1String("--password")) o.password = v;
  else return false;
  ++i;
  return true;
}

bool leerOpciones(const QStringList& args, Opciones& o, QLatin1String propia, int* valor, const char* uso) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (leerOpcion(args, i, o)) continue;
    if (args.at(i) == propia && i + 1 < args.size()) {
      *valor = args.at(++i).toInt();
      continue;
    }
    out << "uso: " << uso << "\n";
    return false;
  }
  return true;
}

}  // namespace banco
