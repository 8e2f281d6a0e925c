// Saving one article of the supermarket article master: an article with 50
// components, 20 tasks, 7 unit pairs, 10 categories, 10 ticked sales lists
// that do not hold it yet and 10 rows of the sales grid, on a database made
// by kt-initdb. GrabacionArticuloSuper::Grabar (statements sent, time)
// beside the same written statements as one transaction in one sqlite3
// shell (and one psql session with --pg) kept open for the whole run, each
// script run once before it is timed. Before every save, on both sides and
// untimed, the article leaves the ticked lists again, so that every save
// adds its 10 list rows. After a warm-up round the sides take turns.
//
//   grabacion_super_bench [--articles N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "MotoresBanco.h"
#include "articles_super/DatosArticuloSuper.h"
#include "articles_super/GrabacionArticuloSuper.h"
#include "data/DB_Dll.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/ado/TransactionScope.h"

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

namespace {

using banco::mediana;
using banco::out;
using banco::segundos;

const QString kArticuloGs = QString::number(1).rightJustified(25, u' ');
const QString kLitGs = u'\'' + kArticuloGs + u'\'';
constexpr int kComponentesGs = 50, kTareasGs = 20, kCategoriasGs = 10, kListasGs = 10, kGrillaGs = 10;

QString codigoGs(const char* prefijo, int i) {
  return QLatin1String(prefijo) + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
}

// The rows around the article; untimed.
bool sembrarGs(DB_Dll& db) {
  ado::TransactionScope tx(db.gCnn());
  QStringList s;
  for (const char* t : {"V_MA_ARTCATREL", "V_MA_INSUMOS", "V_MA_INSUMOSTAREAS", "S_TA_EQUIV"})
    s << QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = %2").arg(QLatin1String(t), kLitGs);
  s << QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA LIKE ' 9%' OR IDLISTA LIKE ' 8%'")
    << QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA LIKE ' 9%' OR IDLISTA LIKE ' 8%'")
    << QStringLiteral("DELETE FROM V_TA_CATEGORIAARTICULO WHERE IDCATEGORIA LIKE ' 9%'")
    << QStringLiteral("DELETE FROM V_TA_TAREAS WHERE IDTAREA LIKE ' 8%'");
  for (int i = 0; i < kCategoriasGs; ++i)
    s << QStringLiteral("INSERT INTO V_TA_CATEGORIAARTICULO (IDCATEGORIA, DESCRIPCION) VALUES ('%1', 'CATEGORIA %2')")
             .arg(codigoGs(" 9", i))
             .arg(i)
      << QStringLiteral("INSERT INTO V_MA_ARTCATREL (IDARTICULO, IDCATEGORIA) VALUES (%1, '%2')").arg(kLitGs, codigoGs(" 9", i));
  for (int i = 0; i < kTareasGs; ++i)
    s << QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, VALORCOSTO) VALUES ('%1', 'TAREA %2', 600)")
             .arg(codigoGs(" 8", i))
             .arg(i)
      << QStringLiteral("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IDTAREA, DESCRIPCION, MINUTOS, SEGUNDOS) VALUES "
                        "(%1, '%2', 'TAREA %3', 10, 30)")
             .arg(kLitGs, codigoGs(" 8", i))
             .arg(i);
  for (int i = 0; i < kComponentesGs; ++i)
    s << QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                        "VALUES (%1, '%2', '   1', 2, 0)")
             .arg(kLitGs, QString::number(200 + i).rightJustified(25, u' '));
  s << QStringLiteral("UPDATE V_MA_ARTICULOS SET IDUNIDAD = '   1', UD_CPRA = '   7', UD_STOCK = '   5', UD_TTE = '   6', "
                      "UMCB1 = '   2', UMCB2 = '   3', UMCB3 = '   4', UMCB4 = '   8' WHERE IDARTICULO = %1")
           .arg(kLitGs);
  const struct {
    const char *unidad, *coeficiente;
  } filas[] = {{"   7", "12"}, {"   5", "24"}, {"   6", "4"}, {"   2", "1.5"}, {"   3", "2"}, {"   4", "3"}, {"   8", "10"}};
  for (const auto& f : filas)
    s << QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) "
                        "VALUES (%1, '%2', '   1', %3, 0)")
             .arg(kLitGs, QLatin1String(f.unidad), QLatin1String(f.coeficiente));
  s << QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) "
                      "VALUES (%1, '   1', '   1', 1, 0)")
           .arg(kLitGs);
  // The ticked lists (' 9..') and the lists of the grid's rows (' 8..'),
  // which hold the article.
  for (int i = 0; i < kListasGs; ++i)
    s << QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('%1', 'V', 'LISTA %1')")
             .arg(codigoGs(" 9", i));
  for (int i = 0; i < kGrillaGs; ++i)
    s << QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('%1', 'V', 'GRILLA %1')")
             .arg(codigoGs(" 8", i))
      << QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, NOMBRE, IDARTICULO, PRECIO1, CONIVA) VALUES "
                        "('%1', 'V', 'GRILLA %1', %2, 100, 1)")
             .arg(codigoGs(" 8", i), kLitGs);
  if (!banco::ejecutarTodas(db, s)) return false;
  tx.commit();
  return true;
}

const QString kFueraDeListasGs =
    QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDARTICULO = %1 AND IDLISTA LIKE ' 9%'").arg(kLitGs);

// The article as the window shows it, its lists ticked and its grid's rows
// written back by ID.
articulos_super::ArticuloSuperAGrabar articuloGs(DB_Dll& db) {
  const auto r = articulos_super::DatosArticuloSuper(db).LeerArticulo(kArticuloGs);
  articulos_super::ArticuloSuperAGrabar a = articulos_super::GrabacionArticuloSuper::DesdeRegistro(*r);
  a.usuario = QStringLiteral("ADMIN");
  QList<articulos_super::ListaMarcadaSuper> listas;
  for (int i = 0; i < kListasGs; ++i) listas.append({QStringLiteral("V"), codigoGs(" 9", i), true});
  a.listas = listas;
  ado::Recordset rs;
  db.AbrirRecordset(QStringLiteral("SELECT ID FROM V_TARIFARIO WHERE IDARTICULO = %1 AND IDLISTA LIKE ' 8%' ORDER BY ID")
                        .arg(kLitGs),
                    rs);
  QStringList grilla;
  for (; !rs.Eof(); rs.MoveNext())
    grilla << QStringLiteral("UPDATE V_TARIFARIO SET MKTEORICO = 25, UTILIDAD = 30, PRECIO1 = 121, DESDETRIGGER = 0 "
                             "WHERE ID = ") +
                  rs(0).Value().toString();
  db.CierraRecordset(rs);
  a.sentenciasVentas = [grilla] { return grilla; };
  return a;
}

constexpr int kVecesGs = 10;

// kVecesGs saves of the written statements as one transaction each, less
// the untimed preparation sent alone the same number of times.
bool rondaPlanaGs(ClienteSql& c, bool pg, const QString& preparar, const QString& transaccion, double* porGrabacion) {
  QString todo, solo;
  for (int i = 0; i < kVecesGs; ++i) {
    todo += preparar + transaccion;
    solo += preparar;
  }
  double conTodo = 0, soloPreparar = 0;
  if (!banco::relojSinVacio(c, pg, todo, &conTodo) || !banco::relojSinVacio(c, pg, solo, &soloPreparar)) return false;
  *porGrabacion = std::max(0.0, conTodo - soloPreparar) / kVecesGs;
  return true;
}

// kVecesGs saves by the program, each timed alone after the untimed
// preparation: the statements of one save and the median seconds.
int grabarGs(const articulos_super::ArticuloSuperAGrabar& a, double* tiempo, QStringList* escritas) {
  DB_Dll& db = sesion().gDB();
  std::vector<double> t;
  int enviadas = 0;
  for (int i = 0; i < kVecesGs; ++i) {
    if (!db.EjecutaConsultaSQL(kFueraDeListasGs)) return -1;
    ado::StatementLog::clear();
    QElapsedTimer reloj;
    reloj.start();
    const auto res = articulos_super::GrabacionArticuloSuper(db).Grabar(a);
    t.push_back(segundos(reloj));
    enviadas = static_cast<int>(ado::StatementLog::texts().size());
    if (!res.hecho) {
      out << "la grabación falló: " << res.mensaje << "\n";
      return -1;
    }
    *escritas = res.sentencias;
  }
  *tiempo = mediana(t);
  return enviadas;
}

bool medirGs(const QString& motor, ClienteSql& cliente, bool pg, int rondas) {
  DB_Dll& db = sesion().gDB();
  if (!sembrarGs(db)) return false;
  const articulos_super::ArticuloSuperAGrabar a = articuloGs(db);
  ado::StatementLog::enable();
  QStringList escritas;
  double ignorado = 0;
  if (grabarGs(a, &ignorado, &escritas) < 0) return false;
  const QString preparar = banco::guionDelMotor({kFueraDeListasGs}, pg);
  const QString transaccion = (pg ? QStringLiteral("BEGIN;\n") : QStringLiteral("BEGIN TRANSACTION;\n")) +
                              banco::guionDelMotor(escritas, pg) + QStringLiteral("COMMIT;\n");
  std::vector<double> programa, plano;
  int enviadas = 0;
  for (int r = 0; r <= rondas; ++r) {
    double p = 0, c = 0;
    for (int lado = 0; lado < 2; ++lado) {
      if ((lado + r) % 2 == 0) {
        enviadas = grabarGs(a, &p, &escritas);
        if (enviadas < 0) return false;
      } else if (!rondaPlanaGs(cliente, pg, preparar, transaccion, &c)) {
        return false;
      }
    }
    if (r == 0) continue;
    programa.push_back(p);
    plano.push_back(c);
  }
  int listas = 0, grilla = 0;
  for (const QString& s : escritas) {
    if (s.startsWith(QStringLiteral("INSERT INTO V_TARIFARIO"))) ++listas;
    if (s.startsWith(QStringLiteral("UPDATE V_TARIFARIO SET MKTEORICO"))) ++grilla;
  }
  const QString otro = pg ? QStringLiteral("psql") : QStringLiteral("sqlite3");
  out << "\n" << motor << ": por grabación, mediana (mejor) de " << rondas << " rondas de " << kVecesGs
      << " grabaciones, alternadas tras una de calentamiento; carga " << banco::carga() << "\n";
  out << "  artículo con " << a.insumos.size() << " insumos, " << a.tareas.size() << " tareas, 7 unidades, "
      << (a.categorias.size() - 2) << " categorías; " << listas << " filas de listas marcadas, " << grilla
      << " filas de la grilla\n";
  out << "    GrabacionArticuloSuper::Grabar: " << enviadas << " sentencias enviadas (" << escritas.size()
      << " escrituras en la transacción), " << banco::milisegundos(programa) << "\n";
  out << "    lado plano, las " << escritas.size() << " escrituras en una transacción en " << otro
      << " (sesión abierta, reloj menos la preparación): " << banco::milisegundos(plano) << "\n";
  out << "    ratio " << QString::number(mediana(programa) / mediana(plano), 'f', 2) << "x\n";
  out.flush();
  return a.insumos.size() == kComponentesGs && a.tareas.size() == kTareasGs && listas == kListasGs &&
         grilla == kGrillaGs;
}

}  // namespace

int main(int argc, char** argv) {
  return banco::principal(argc, argv, QStringLiteral("grabacion_super_bench"), QStringLiteral("supergrab"), medirGs);
}
