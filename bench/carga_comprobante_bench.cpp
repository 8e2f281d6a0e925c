// A stored order of 500 article lines loaded into a host's grids as an
// invoice ("FC"): AsignarDatosComprobante reads the voucher and its look-ups
// as sets and fills the typed lines. Beside it the same reads as one SELECT
// per table in one sqlite3 run (and with --pg in one psql session kept open).
// Each side runs once before timing; then they take turns. Prints the lines,
// the statements the load sent (and how many of them per table), medians,
// best times, the ratio and the load.
//
//   carga_comprobante_bench [--lines N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "vouchers/ClsCmnCptes.h"
#include "vouchers/widgets/GrillaFlex.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

using banco::mediana;
using banco::segundos;

QTextStream out(stdout);

const QString kPedido = QStringLiteral("000200000001X");

// The order: its header and one line per article, the first `n` articles.
QStringList codigosDelPedido(DB_Dll& db, int n) {
  QStringList codigos;
  ado::Recordset rs = db.gCnn().Execute(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS ORDER BY ID"));
  for (; !rs.Eof() && codigos.size() < n; rs.MoveNext()) codigos << rs(0).Value().toString();
  return codigos;
}

bool guardarPedido(DB_Dll& db, const QStringList& codigos) {
  ado::Connection& cn = db.gCnn();
  cn.Execute(QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(kPedido));
  cn.Execute(QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(kPedido));
  cn.Execute(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, COTIZACION, CONDICIONIVA, CUENTA, "
                            "IDREPARTO) VALUES ('NP', '%1', 0, 1, '5', '1.1.4.0004', 0)")
                 .arg(kPedido));
  int secuencia = 0;
  for (const QString& c : codigos) {
    ++secuencia;
    cn.Execute(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                              "DESCRIPCION, IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD, CANTIDADAFACTURAR, IMPORTE, "
                              "IMPORTE_S_IVA, ALICIVA, EXENTO, TOTAL, COSTO, IDLISTA, IDDEPOSITO) "
                              "SELECT 'NP', '%1', 0, %2, IDARTICULO, DESCRIPCION, IDUNIDAD, IDUNIDAD, %3, 1, %3, "
                              "PRECIO1, PRECIO1, TASAIVA, 0, %3 * PRECIO1, COSTO, '   1', '   1' FROM V_MA_ARTICULOS "
                              "WHERE IDARTICULO = '%4'")
                   .arg(kPedido)
                   .arg(secuencia)
                   .arg(1 + secuencia % 5)
                   .arg(c));
  }
  return true;
}

// The same reads as the load, each table once, with the values written in.
QString lecturasPlanas(const QStringList& codigos) {
  QStringList lista;
  for (const QString& c : codigos) lista << QStringLiteral("'") + c + QStringLiteral("'");
  const QString en = lista.join(QStringLiteral(", "));
  const QString clave = QStringLiteral(" WHERE TC = 'NP' AND IDCOMPROBANTE = '%1' AND IDCOMPLEMENTO = 0").arg(kPedido);
  return QStringList{
      QStringLiteral("SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE WHERE TC = 'FC' AND LETRA = '' ORDER BY ID"),
      QStringLiteral("SELECT SISTEMA FROM V_TA_CPTE WHERE CODIGO = 'NP'"),
      QStringLiteral("SELECT * FROM V_MV_CPTE") + clave + QStringLiteral(" ORDER BY ID"),
      QStringLiteral("SELECT * FROM V_MV_CPTETAREAS") + clave + QStringLiteral(" ORDER BY ID"),
      QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS") + clave + QStringLiteral(" ORDER BY ID"),
      QStringLiteral("SELECT * FROM V_MV_CPTE_OBSERV") + clave + QStringLiteral(" AND TIPO_OBS = 'OC' ORDER BY ID"),
      QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO IN (") + en + QStringLiteral(")"),
      QStringLiteral("SELECT IDTIPO, DESCRIPCION FROM V_TA_TIPOARTICULO"),
      QStringLiteral("SELECT IDARTICULO, CANTIDADAPLICADA FROM VT_V_MV_INSUMOS_APLICACION WHERE (TCO_ORIGEN = 'RM' "
                     "OR TCO_ORIGEN = 'NP') AND IDCOMPROBANTEORIGEN = '") +
          kPedido + QStringLiteral("'"),
      QStringLiteral("SELECT IDARTICULO, IDLISTA, CONIVA FROM VT_TARIFARIO_ARTICULOS WHERE TIPOLISTA = 'V' AND "
                     "IDARTICULO IN (") +
          en + QStringLiteral(")"),
  }
             .join(QStringLiteral(";\n")) +
         QStringLiteral(";\n");
}

struct Host {
  ui::FlexGrid flex2;
  comprobantes::GrillaArticulos articulos{flex2};
  ClsCmnCptes motor;
};

struct Resultado {
  int lineas = 0;
  QStringList sentencias;
  QString error;
};

double cargar(Host& h, Resultado* r) {
  QString tc = QStringLiteral("FC");
  h.motor.InicializaGrids(nullptr, &h.articulos, nullptr, nullptr, nullptr, nullptr, {}, tc, nullptr);
  ado::StatementLog::clear();
  comprobantes::ArgumentosCarga a;
  a.TC = QStringLiteral("NP");
  a.SucNroLetra = kPedido;
  a.CpteDestino = QStringLiteral("FC");
  QElapsedTimer t;
  t.start();
  const comprobantes::ResultadoCarga res = h.motor.AsignarDatosComprobante(a, nullptr, &h.articulos, nullptr);
  const double s = segundos(t);
  r->sentencias = ado::StatementLog::texts();
  r->lineas = h.articulos.lineas().conClave();
  r->error = res.error ? res.error->Description : (res.cargado ? QString() : QStringLiteral("no cargado"));
  return s;
}

// The statements by the table they name first after FROM.
QString porTabla(const QStringList& sentencias) {
  QMap<QString, int> n;
  static const QRegularExpression de(QStringLiteral("\\bFROM\\s+([A-Za-z_0-9]+)"),
                                     QRegularExpression::CaseInsensitiveOption);
  for (const QString& s : sentencias) {
    const auto m = de.match(s);
    n[m.hasMatch() ? m.captured(1).toUpper() : QStringLiteral("(otra)")] += 1;
  }
  QStringList t;
  for (auto it = n.cbegin(); it != n.cend(); ++it) t << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
  return t.join(QStringLiteral(", "));
}

bool rondas(const QString& titulo, Host& h, int runs, const std::function<bool(double*)>& plano, const QString& nombre) {
  std::vector<double> programa, lado;
  Resultado res;
  for (int r = 0; r <= runs; ++r) {
    double tp = 0, tl = 0;
    for (int turno = 0; turno < 2; ++turno) {
      if ((turno + r) % 2 == 0) {
        tp = cargar(h, &res);
        if (!res.error.isEmpty()) {
          out << "la carga falló: " << res.error << "\n";
          return false;
        }
      } else if (!plano(&tl)) {
        return false;
      }
    }
    if (r == 0) continue;
    programa.push_back(tp);
    lado.push_back(tl);
  }
  out << "\n" << titulo
      << QStringLiteral(" (%1 rondas alternadas tras una de calentamiento; mediana (mejor); carga %2)\n")
             .arg(runs)
             .arg(banco::carga());
  out << QStringLiteral("  %1 líneas cargadas; la carga envió %2 sentencias: %3\n")
             .arg(res.lineas)
             .arg(res.sentencias.size())
             .arg(porTabla(res.sentencias));
  const auto ms = [](const std::vector<double>& v) {
    return QStringLiteral("%1 ms (%2)")
        .arg(mediana(v) * 1000, 0, 'f', 3)
        .arg(*std::min_element(v.begin(), v.end()) * 1000, 0, 'f', 3);
  };
  out << QStringLiteral("  %1 %2 %3\n").arg(QStringLiteral("carga"), 24).arg(nombre, 24).arg(QStringLiteral("ratio"), 7);
  out << QStringLiteral("  %1 %2 %3x\n")
             .arg(ms(programa), 24)
             .arg(ms(lado), 24)
             .arg(mediana(programa) / mediana(lado), 6, 'f', 2);
  out.flush();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  banco::Opciones o;
  o.articles = 500;
  int n = 500;
  if (!banco::leerOpciones(app.arguments().mid(1), o, QLatin1String("--lines"), &n,
                           "carga_comprobante_bench [--lines N] [--runs R] [--db ARCHIVO.db] [--pg HOST:PORT] [--user U] [--password P]"))
    return 2;
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_carga_comprobante_bench.db");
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
    const QStringList codigos = codigosDelPedido(db, n);
    if (!guardarPedido(db, codigos)) return 1;
    const QString guion = QStringLiteral(".output /dev/null\n") + lecturasPlanas(codigos);
    const auto plano = [&](double* t) {
      QString salida;
      QElapsedTimer r;
      r.start();
      const bool ok = banco::shell(o.db, guion, &salida);
      *t = segundos(r);
      return ok;
    };
    Host h;
    if (!rondas(QStringLiteral("SQLite: carga de un pedido como factura frente a sqlite3"), h, o.runs, plano,
                QStringLiteral("sqlite3")))
      return 1;
    db.gCnn().Close();
  }
  if (!o.pg.isEmpty()) {
    const QString base = QStringLiteral("kt_carga_bench_%1").arg(o.articles);
    if (!banco::prepararBasePg(o.pg, base, o.user, o.password, o.articles)) return 1;
    if (!banco::abrirSesionPg(o, base, carpeta.path())) return 1;
    DB_Dll& db = sesion().gDB();
    const QStringList codigos = codigosDelPedido(db, n);
    if (!guardarPedido(db, codigos)) return 1;
    ClienteSql psql(initdb::DatabaseTarget::parse(QStringLiteral("pg:") + o.pg + u'/' + base, o.user, o.password),
                    out);
    const QString guion = lecturasPlanas(codigos);
    const auto plano = [&](double* t) {
      const QString marca = QStringLiteral("FIN-DE-RONDA");
      QString salida;
      QElapsedTimer r;
      r.start();
      const bool ok = psql.run(QStringLiteral("\\o /dev/null\n") + guion + QStringLiteral("\\o\n\\echo ") + marca + u'\n',
                               marca, &salida);
      *t = segundos(r);
      return ok;
    };
    Host h;
    if (!rondas(QStringLiteral("PostgreSQL: carga de un pedido como factura frente a psql"), h, o.runs, plano,
                QStringLiteral("psql")))
      return 1;
  }
  reiniciarSesion();
  return 0;
}
