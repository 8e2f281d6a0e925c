// The save's pass over every box of the supermarket article window
// (DatosValidos) on an article with 6 barcodes, a supplier's code, three
// accounts, 20 components, 10 tasks and a formula policy, on a database made
// by kt-initdb: the statements one pass sends, per table, and its time,
// beside the same reads as one plain SELECT per table in one sqlite3 shell
// (and one psql session with --pg) kept open for the whole run, each
// statement run once before it is timed. After a warm-up round the sides
// take turns.
//
//   validacion_super_bench [--articles N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "MotoresBanco.h"
#include "articles_super/widgets/FrmMA_ArticulosSuper.h"
#include "articles_super/widgets/GrillasSuper.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/Recordset.h"
#include "platform/ado/SqlTranslator.h"
#include "platform/ado/StatementLog.h"
#include "platform/ado/TransactionScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace {

using banco::mediana;
using banco::out;
using banco::segundos;

constexpr int kArticulo = 1;
constexpr int kComponentes = 20, kTareas = 10;
const QString kPolitica = QStringLiteral("3901");
const QString kCodigoProveedor = QStringLiteral("BANCO-VAL-1");

QString codigoValidacion(int n) { return QString::number(n).rightJustified(25, u' '); }
QString litValidacion(const QString& s) { return valorsql::texto(sesion().gDB(), s); }

// In-store codes with their check digits: five EAN-13 and one DUN-14.
QString conDigito(const QString& s) {
  int total = 0;
  for (qsizetype i = 0; i < s.size(); ++i) total += s.at(s.size() - 1 - i).digitValue() * (i % 2 == 0 ? 3 : 1);
  return s + QString::number((10 - total % 10) % 10);
}
QStringList barrasValidacion() {
  QStringList b;
  for (int k = 1; k <= 6; ++k)
    b << (k == 2 ? conDigito(QStringLiteral("1290000000%1").arg(k, 3, 10, QLatin1Char('0')))
                 : conDigito(QStringLiteral("290000000%1").arg(k, 3, 10, QLatin1Char('0'))));
  return b;
}

struct Cuentas {
  QString proveedor, ventas, compras;
};

// A supplier's account and a posting account of the database.
Cuentas cuentasValidacion(DB_Dll& db) {
  Cuentas c;
  ado::Recordset rs;
  db.AbrirRecordset(QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE TIPOVISTA = 'PR' ORDER BY CODIGO"), rs);
  if (valorsql::hayFila(rs)) c.proveedor = vb::Trim(valorsql::sinNulo(rs("CODIGO").Value()));
  ado::Recordset rs2;
  db.AbrirRecordset(
      QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE TITULO = 0 AND TIPOVISTA <> 'PR' ORDER BY CODIGO"), rs2);
  if (valorsql::hayFila(rs2)) c.ventas = c.compras = vb::Trim(valorsql::sinNulo(rs2("CODIGO").Value()));
  return c;
}

// The article's barcodes, accounts, supplier's code, components and tasks,
// and the formula policy; untimed.
bool sembrar(DB_Dll& db, const Cuentas& c) {
  ado::TransactionScope tx(db.gCnn());
  const QString a = litValidacion(codigoValidacion(kArticulo));
  const QStringList b = barrasValidacion();
  QStringList s;
  for (const char* t : {"V_MA_INSUMOS", "V_MA_INSUMOSTAREAS"})
    s << QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = %2").arg(QLatin1String(t), a);
  s << QStringLiteral("DELETE FROM V_TA_TAREAS WHERE IDTAREA LIKE ' 7%'")
    << QStringLiteral("DELETE FROM V_TA_POLITICAPRECIOS WHERE CODIGO = '%1'").arg(kPolitica);
  for (int i = 0; i < kTareas; ++i) {
    s << QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, VALORCOSTO) VALUES (' 7%1', 'TAREA %1', 100)")
             .arg(i, 2, 10, QLatin1Char('0'));
    s << QStringLiteral("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IDTAREA, DESCRIPCION, MINUTOS, SEGUNDOS) "
                        "VALUES (%1, ' 7%2', 'TAREA %2', 90, 30)")
             .arg(a)
             .arg(i, 2, 10, QLatin1Char('0'));
  }
  for (int i = 0; i < kComponentes; ++i)
    s << QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                        "VALUES (%1, %2, '   1', 2, 0)")
             .arg(a, litValidacion(codigoValidacion(200 + i)));
  // A formula policy: no factors, a formula per class. The supplier's list
  // price (class 4), the freight (2) and the insurance (3) keep their own, so
  // that pass after pass gives the same prices.
  s << QStringLiteral("INSERT INTO V_TA_POLITICAPRECIOS (CODIGO, DESCRIPCION, FCOSTO, FCLASE1, FCLASE2, FCLASE3, "
                      "FCLASE4, FCLASE5, FCLASE6, FCLASE7, FCLASE8) VALUES ('%1', 'FORMULAS', '<COSTO>', "
                      "'<COSTO>%+30', '<CLASE2>', '<CLASE3>', '<CLASE4>', '<CLASE1>%+<IVA>', '<COSTO>/3', "
                      "'<COSTO>+<IMPUESTOS>', '<CLASE7>%-5')")
           .arg(kPolitica);
  s << QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOBARRA = %1, CODIGOBARRADUN = %2, CODIGOBARRA1 = %3, "
                      "CODIGOBARRA2 = %4, CODIGOBARRA3 = %5, CODIGOBARRA4 = %6, CUENTAPROVEEDOR = %7, "
                      "CUENTACONTABLE = %8, CUENTACONTABLEC = %9, CODIGOARTPROVEEDOR = %10, POLITICAPRECIOS = %11, "
                      "TASAIVA = 21 WHERE IDARTICULO = %12")
           .arg(litValidacion(b[0].rightJustified(25)), litValidacion(b[1].rightJustified(25)),
                litValidacion(b[2].rightJustified(25)), litValidacion(b[3].rightJustified(25)),
                litValidacion(b[4].rightJustified(25)), litValidacion(b[5].rightJustified(25)),
                litValidacion(c.proveedor), litValidacion(c.ventas), litValidacion(c.compras))
           .arg(litValidacion(kCodigoProveedor), litValidacion(kPolitica), a);
  for (const QString& sql : s)
    if (!db.EjecutaConsultaSQL(sql)) {
      out << "no se pudo: " << sql << "\n";
      return false;
    }
  tx.commit();
  return true;
}

// The same reads as one plain SELECT per table (the article's own row, the
// other articles, the accounts, the VAT rate setting, the policy), written
// for the engine.
QString lecturas(bool pg, const Cuentas& c) {
  const QString a = litValidacion(codigoValidacion(kArticulo));
  QStringList barras;
  for (const QString& b : barrasValidacion()) barras << litValidacion(b.rightJustified(25));
  const QString en = QStringLiteral(" IN (") + barras.join(u',') + u')';
  QStringList condiciones;
  for (const char* col : {"CODIGOBARRA", "CODIGOBARRADUN", "CODIGOBARRA1", "CODIGOBARRA2", "CODIGOBARRA3", "CODIGOBARRA4"})
    condiciones << QLatin1String(col) + en;
  condiciones << QStringLiteral("(CUENTAPROVEEDOR = %1 AND CODIGOARTPROVEEDOR = %2)")
                     .arg(litValidacion(c.proveedor), litValidacion(kCodigoProveedor));
  const QString cuentas =
      QStringList{litValidacion(c.proveedor), litValidacion(c.ventas), litValidacion(c.compras)}.join(u',');
  const QStringList tsql{
      QStringLiteral("SELECT *, IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + a,
      QStringLiteral("SELECT IDARTICULO, DESCRIPCION, CODIGOBARRA, CODIGOBARRADUN, CODIGOBARRA1, CODIGOBARRA2, "
                     "CODIGOBARRA3, CODIGOBARRA4, CUENTAPROVEEDOR, CODIGOARTPROVEEDOR FROM V_MA_ARTICULOS WHERE "
                     "IDARTICULO <> ") +
          a + QStringLiteral(" AND (") + condiciones.join(QStringLiteral(" OR ")) + u')',
      QStringLiteral("SELECT CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA, TITULO FROM MA_CUENTAS WHERE CODIGO IN (") +
          cuentas + QStringLiteral(") OR CODIGOOPCIONAL IN (") + cuentas + u')',
      QStringLiteral("SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = 'PIVA'"),
      QStringLiteral("SELECT * FROM V_TA_POLITICAPRECIOS WHERE LTRIM(RTRIM(CODIGO)) = '") + kPolitica + u'\'',
  };
  return banco::guionDelMotor(tsql, pg);
}

// The shells print whole milliseconds: the plain side is the clock around
// kVeces rounds of the statements sent to the kept session (output thrown
// away), less the clock around an empty script, per round.
constexpr int kVeces = 20;

bool rondaPlana(ClienteSql& cliente, bool pg, const Cuentas& c, double* porPasada) {
  return banco::tiempoPlano(cliente, pg, lecturas(pg, c), kVeces, porPasada);
}

// kVeces passes of DatosValidos; the seconds per pass and the statements of
// the last pass by table.
bool pasadas(FrmMA_ArticulosSuper& v, double* tiempo, double* cpu, QMap<QString, int>* porTabla, int* total) {
  bool valido = true;
  QElapsedTimer t;
  const double cpu0 = banco::segundosCpu();
  t.start();
  for (int i = 0; i < kVeces; ++i) {
    if (i == kVeces - 1) ado::StatementLog::clear();
    valido = v.DatosValidos() && valido;
  }
  *tiempo = segundos(t) / kVeces;
  *cpu = (banco::segundosCpu() - cpu0) / kVeces;
  porTabla->clear();
  const QRegularExpression de(QStringLiteral("\\bFROM\\s+([A-Za-z_0-9]+)"), QRegularExpression::CaseInsensitiveOption);
  const QStringList textos = ado::StatementLog::texts();
  *total = int(textos.size());
  for (const QString& s : textos)
    for (auto m = de.globalMatch(s); m.hasNext();) (*porTabla)[m.next().captured(1).toUpper()]++;
  return valido;
}

bool medir(const QString& motor, ClienteSql& cliente, bool pg, int rondas) {
  DB_Dll& db = sesion().gDB();
  const Cuentas c = cuentasValidacion(db);
  if (c.proveedor.isEmpty() || c.ventas.isEmpty()) {
    out << "la base no tiene cuentas de proveedor e imputables\n";
    return false;
  }
  if (!sembrar(db, c)) return false;
  ui::Script::enable();
  FrmMA_ArticulosSuper v;
  v.Cargar();
  v.CargarCodigo(QString::number(kArticulo));
  // The supplier's list price in class 4, whatever the database says; the
  // policy box, which the load leaves empty, holds the formula policy.
  v.Edicion.ajustes.limpieza.claseListaProv = QStringLiteral("4");
  v.txtFields.ByDataField(QStringLiteral("PoliticaPrecios"))->setText(kPolitica);
  v.Edicion.grabando = true;
  ado::StatementLog::enable();
  std::vector<double> programa, plano, cpuPrograma;
  QMap<QString, int> porTabla;
  int total = 0;
  bool valido = true;
  for (int r = 0; r <= rondas; ++r) {
    double p = 0, q = 0, cpu = 0;
    for (int lado = 0; lado < 2; ++lado) {
      if ((lado + r) % 2 == 0)
        valido = pasadas(v, &p, &cpu, &porTabla, &total) && valido;
      else if (!rondaPlana(cliente, pg, c, &q))
        return false;
    }
    if (r == 0) continue;
    programa.push_back(p);
    plano.push_back(q);
    cpuPrograma.push_back(cpu);
  }
  v.Edicion.grabando = false;
  ado::StatementLog::disable();
  const QStringList avisos = ui::Script::prompts();
  ui::Script::disable();
  const QString otro = pg ? QStringLiteral("psql") : QStringLiteral("sqlite3");
  out << "\n" << motor << ": por pasada, mediana (mejor) de " << rondas << " rondas de " << kVeces
      << " pasadas, alternadas tras una de calentamiento; carga " << banco::carga() << "\n";
  out << "  artículo con 6 códigos de barra, " << v.Insumos->Insumos->Filas().size() << " insumos, "
      << v.Insumos->Tareas->Filas().size() << " tareas, política de fórmulas " << kPolitica << "\n";
  out << "    DatosValidos: " << total << " sentencias (";
  QStringList tablas;
  for (auto it = porTabla.cbegin(); it != porTabla.cend(); ++it) tablas << it.key() + u' ' + QString::number(it.value());
  out << tablas.join(QStringLiteral(", ")) << "), " << banco::milisegundos(programa) << "; CPU del programa "
      << banco::milisegundos(cpuPrograma) << "\n";
  out << "    lado plano, un SELECT por tabla (5) en " << otro << " (sesión abierta, reloj menos un guion vacío): "
      << banco::milisegundos(plano) << "\n";
  out << "    ratio " << QString::number(mediana(programa) / mediana(plano), 'f', 2) << "x\n";
  if (!valido) out << "  la pasada rechazó el artículo: " << avisos.value(0) << "\n";
  out.flush();
  return valido;
}

}  // namespace

int main(int argc, char** argv) {
  return banco::principal(argc, argv, QStringLiteral("validacion_super_bench"), QStringLiteral("validacion"), medir);
}
