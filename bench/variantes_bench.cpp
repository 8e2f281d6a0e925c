// 500 variants of one parent (sexes H and M, 10 sizes, 25 colours) on a
// database made by kt-initdb: generating them and saving them as new copies
// of the parent, then loading them back, through the variants' data class:
// the statements each step sends (statement log) and its time, beside the
// same 500 INSERTs in one transaction and the same SELECT, run as plain
// statements in one sqlite3 shell (and one psql session with --pg) kept open
// for the whole run. After a warm-up round the sides take turns; the
// variants are deleted, untimed, before each save.
//
//   variantes_bench [--articles N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "MotoresBanco.h"
#include "ClienteSql.h"
#include "articles/variants/CatalogoVariantes.h"
#include "articles/variants/DatosVariantes.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "tools/kt-initdb/InitDb.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SqlTranslator.h"
#include "platform/ado/StatementLog.h"
#include "platform/ado/TransactionScope.h"
#include "platform/vb/VbError.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <vector>

namespace {

using articulos::variantes::Combinaciones;
using articulos::variantes::ContextoVariantes;
using articulos::variantes::DatosVariantes;
using articulos::variantes::FilasVariante;
using banco::mediana;
using banco::out;
using banco::segundos;

// The parent: the first demo article.
const QString kPadre = QStringLiteral("1");
QString padreGuardado() { return kPadre.rightJustified(25, u' '); }

Combinaciones marcadas() {
  Combinaciones c{{QStringLiteral("H"), QStringLiteral("M")}, {}, {}};
  for (int t = 1; t <= 10; ++t) c.talles << QStringLiteral("BT%1").arg(t, 2, 10, QLatin1Char('0'));
  for (int k = 1; k <= 25; ++k) c.colores << QStringLiteral("BC%1").arg(k, 2, 10, QLatin1Char('0'));
  return c;
}

// The catalogue rows of the sizes and colours, codes 901.. and 951.., and the
// parent's description.
bool catalogo(DB_Dll& db) {
  ado::TransactionScope tx(db.gCnn());
  QStringList s{QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'TALLE_ART_BT%' OR CLAVE LIKE 'COLOR_ART_BC%'")};
  const Combinaciones c = marcadas();
  for (int i = 0; i < c.talles.size(); ++i)
    s << QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, DESCRIPCION, VALOR) VALUES ('DATOS', 'TALLE_ART_%1', "
                        "'%2', '%1')")
             .arg(c.talles[i], QString::number(901 + i).rightJustified(25, u' '));
  for (int i = 0; i < c.colores.size(); ++i)
    s << QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, DESCRIPCION, VALOR) VALUES ('DATOS', 'COLOR_ART_%1', "
                        "'%2', '%1')")
             .arg(c.colores[i], QString::number(951 + i).rightJustified(25, u' '));
  if (!banco::ejecutarTodas(db, s)) return false;
  tx.commit();
  return true;
}

const QString kBorrar = QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE SUBSTRING(IDARTICULO, 1, 2) = '1|'");

struct Medida {
  double generarYGrabar = 0, cargar = 0;
  int sentenciasGrabar = 0, sentenciasCargar = 0, filas = 0, cargadas = 0;
};

// One round of the program's side.
bool rondaPrograma(DB_Dll& db, Medida* m) {
  if (!db.EjecutaConsultaSQL(kBorrar)) return false;
  DatosVariantes d(db, ContextoVariantes{kPadre, QStringLiteral("ARTICULO 1"), false, false});
  ado::StatementLog::clear();
  QElapsedTimer t;
  t.start();
  DatosVariantes::Generacion g = d.Generar(marcadas());
  const DatosVariantes::Grabacion r = d.Grabar(g.filas);
  m->generarYGrabar = segundos(t);
  m->sentenciasGrabar = int(ado::StatementLog::texts().size());
  m->filas = r.agregados;
  if (!r.grabado) {
    out << "no se grabó: " << r.aviso.texto << "\n";
    return false;
  }
  ado::StatementLog::clear();
  t.restart();
  const FilasVariante cargadas = d.Cargar().filas;
  m->cargar = segundos(t);
  m->sentenciasCargar = int(ado::StatementLog::texts().size());
  m->cargadas = int(cargadas.size());
  return true;
}

// The rows the program saves, as 500 plain INSERT ... SELECT statements of
// the same columns, values written in.
QString inserciones(DB_Dll& db) {
  QString cols, copias;
  ado::Recordset rs = db.gCnn().Execute(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE 1 = 0"));
  const QStringList propias = {"IDARTICULO", "DESCRIPCION", "CODIGOBARRA", "SUSPENDIDO", "SEXODEFAULT",
                               "TALLEDEFAULT", "COLORDEFAULT", "CODIGOARTPROVEEDOR", "URL1"};
  for (long i = 0; i < rs.Fields().Count(); ++i) {
    const QString c = rs.Fields().Item(i).Name();
    if (articulos::variantes::EsColumnaPropiaDeVariante(c) || propias.contains(c, Qt::CaseInsensitive)) continue;
    cols += u',' + c;
    copias += QStringLiteral(",P.") + c;
  }
  const Combinaciones m = marcadas();
  QString guion;
  for (const QString& s : m.sexos)
    for (int t = 0; t < m.talles.size(); ++t)
      for (int k = 0; k < m.colores.size(); ++k) {
        const QString codigo = QStringLiteral("1|%1|%2|%3").arg(s).arg(901 + t).arg(951 + k);
        guion += QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO,DESCRIPCION,CODIGOBARRA,SUSPENDIDO,SEXODEFAULT,"
                                "TALLEDEFAULT,COLORDEFAULT,CODIGOARTPROVEEDOR,URL1") +
                 cols + QStringLiteral(") SELECT '%1','ARTICULO 1 %2 %3 %4','',0,'%2','%3','%4','','0'")
                            .arg(codigo, s, m.talles[t], m.colores[k]) +
                 copias + QStringLiteral(" FROM V_MA_ARTICULOS P WHERE P.IDARTICULO = '") + padreGuardado() +
                 QStringLiteral("'\n");
      }
  return guion;
}

// The program's statements as the connection translates them for `pg`, one
// a line.
QString traducido(const QString& tsql, bool pg) {
  const ado::TranslatedBatch b = ado::SqlTranslator::translate(tsql, pg ? ado::Backend::Postgres : ado::Backend::Sqlite);
  if (!b.ok()) out << "no se tradujo: " << b.error << "\n";
  return b.statements.join(QStringLiteral(";\n")) + QStringLiteral(";\n");
}

// The load's SELECT, its pattern written in.
QString lectura(bool pg) {
  return traducido(QStringLiteral("SELECT IDARTICULO, DESCRIPCION, CODIGOBARRA, CODIGOARTPROVEEDOR, SUSPENDIDO, URL1, "
                                  "SEXODEFAULT, TALLEDEFAULT, COLORDEFAULT, PROCEDENCIA FROM V_MA_ARTICULOS WHERE "
                                  "SUBSTRING(IDARTICULO, 1, 2) = '1|' ORDER BY IDARTICULO"),
                   pg);
}

// The times the client printed for the script, summed: the INSERTs with their
// BEGIN and COMMIT, and the SELECT.
bool rondaPlana(ClienteSql& c, bool pg, const QString& inserta, double* grabar, double* cargar) {
  const QString on = pg ? QStringLiteral("\\timing on\n") : QStringLiteral(".timer on\n");
  const QString off = pg ? QStringLiteral("\\timing off\n") : QStringLiteral(".timer off\n");
  const QString fin = pg ? QStringLiteral("\\echo FIN-DE-RONDA\n") : QStringLiteral(".print FIN-DE-RONDA\n");
  const QString patron = pg ? QStringLiteral("Time: ([0-9.]+) ms") : QStringLiteral("Run Time: real ([0-9.]+)");
  const double escala = pg ? 0.001 : 1.0;
  const QString salida = pg ? QStringLiteral("\\o /dev/null\n") : QStringLiteral(".output /dev/null\n");
  const QString vuelta = pg ? QStringLiteral("\\o\n") : QStringLiteral(".output stdout\n");
  const auto sumar = [&](const QString& guion, int esperados, double* total) {
    QString texto;
    if (!c.run(guion + fin, QStringLiteral("FIN-DE-RONDA"), &texto)) return false;
    QList<double> t;
    for (auto it = QRegularExpression(patron).globalMatch(texto); it.hasNext();)
      t << it.next().captured(1).toDouble() * escala;
    if (t.size() != esperados) {
      out << "el cliente dio " << t.size() << " tiempos, se esperaban " << esperados << "\n";
      return false;
    }
    *total = 0;
    for (double x : t) *total += x;
    return true;
  };
  return sumar(traducido(kBorrar, pg) + on + QStringLiteral("BEGIN;\n") + inserta + QStringLiteral("COMMIT;\n") + off,
               502, grabar) &&
         sumar(salida + on + lectura(pg) + off + vuelta, 1, cargar);
}

bool medir(const QString& motor, ClienteSql& cliente, bool pg, int rondas) {
  DB_Dll& db = sesion().gDB();
  if (!catalogo(db)) return false;
  const QString inserta = traducido(inserciones(db), pg);
  ado::StatementLog::enable();
  std::vector<double> pGrabar, pCargar, cGrabar, cCargar;
  Medida m;
  for (int r = 0; r <= rondas; ++r) {
    double g = 0, c = 0;
    for (int lado = 0; lado < 2; ++lado) {
      if ((lado + r) % 2 == 0) {
        if (!rondaPrograma(db, &m)) return false;
      } else if (!rondaPlana(cliente, pg, inserta, &g, &c)) {
        return false;
      }
    }
    if (r == 0) continue;
    pGrabar.push_back(m.generarYGrabar);
    pCargar.push_back(m.cargar);
    cGrabar.push_back(g);
    cCargar.push_back(c);
  }
  const QString otro = pg ? QStringLiteral("psql") : QStringLiteral("sqlite3");
  out << "\n" << motor << ": " << m.filas << " variantes grabadas, " << m.cargadas << " cargadas; mediana (mejor) de "
      << rondas << " rondas alternadas tras una de calentamiento; carga " << banco::carga() << "\n";
  out << "  generar y grabar: " << m.sentenciasGrabar << " sentencias, " << banco::medida(pGrabar) << "\n";
  out << "  lado plano, los mismos 500 INSERT en una transacción en " << otro << ": " << banco::medida(cGrabar) << "\n";
  out << "  ratio " << QString::number(mediana(pGrabar) / mediana(cGrabar), 'f', 2) << "x\n";
  out << "  cargar: " << m.sentenciasCargar << " sentencias, " << banco::medida(pCargar) << "\n";
  out << "  lado plano, el mismo SELECT en " << otro << ": " << banco::medida(cCargar) << "\n";
  out << "  ratio " << QString::number(mediana(pCargar) / mediana(cCargar), 'f', 2) << "x\n";
  out.flush();
  if (!db.EjecutaConsultaSQL(kBorrar)) out << "no se borraron las variantes\n";
  return m.filas == 500 && m.cargadas == 500;
}

}  // namespace

int main(int argc, char** argv) {
  return banco::principal(argc, argv, QStringLiteral("variantes_bench"), QStringLiteral("variantes"), medir);
}
