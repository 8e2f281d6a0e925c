// The code-search pop-up's search of the article master (the statements the
// control sends, through ConsultasBusqueda, rows read) for a text of one
// letter, a common syllable, a word whose articles sort late and a text that
// matches nothing, beside the same
// statements, values written in, in a sqlite3 shell (and a psql session with
// --pg) kept open for the whole run, timed by the client itself; and the
// plain LIKE search the index replaces, run there too. After a warm-up round
// the sides take turns.
//
//   busqueda_articulos_bench [--articles N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "MotoresBanco.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/ConsultasBusqueda.h"
#include "lookup/TextoSql.h"

#include "platform/ado/Connection.h"
#include "platform/ado/StatementLog.h"
#include "platform/ado/SubstringIndex.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <vector>

namespace {

using banco::mediana;
using banco::out;
using banco::segundos;

QString literal(const QString& v) { return u'\'' + QString(v).replace(u'\'', QStringLiteral("''")) + u'\''; }

// The pattern the pop-up makes of a typed text.
QString patron(const QString& tipeado) { return u'%' + lookup::EscapaLike(tipeado) + u'%'; }

// A logged statement with its values written in, in the order of its marks.
QString conValores(const QString& tsql, const QString& pat) {
  QStringList valores;
  const QString consulta = ado::SubstringIndex::matchQuery(pat, u'\\');
  if (tsql.contains(QStringLiteral("AS candidatos"))) valores << consulta;
  else valores << pat << pat << consulta;
  QString out;
  qsizetype k = 0;
  for (const QChar c : tsql) {
    if (c == u'?' && k < valores.size()) out += literal(valores[k++]);
    else out += c;
  }
  return out;
}

// The search as it was before the index: one LIKE over the whole table (on
// PostgreSQL the ILIKE under kt_icu it was translated to).
QString sinIndice(const QString& pat, bool pg) {
  if (pg)
    return QStringLiteral("SELECT descripcion, idarticulo FROM v_ma_articulos WHERE (rtrim(CAST(descripcion AS text)) "
                          "COLLATE kt_icu ILIKE %1 ESCAPE '\\' OR rtrim(CAST(idarticulo AS text)) COLLATE kt_icu ILIKE "
                          "%1 ESCAPE '\\') AND suspendido = 0 ORDER BY descripcion LIMIT 100;\n")
        .arg(literal(pat));
  return banco::guionDelMotor({QStringLiteral("select top 100 DESCRIPCION, IDARTICULO from V_MA_ARTICULOS where "
                                              "(DESCRIPCION like %1 ESCAPE '\\' or IDARTICULO like %1 ESCAPE '\\') "
                                              "and SUSPENDIDO = 0 order by DESCRIPCION")
                                   .arg(literal(pat))},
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

bool medir(const QString& motor, ClienteSql& cliente, bool pg, int rondas) {
  DB_Dll& db = sesion().gDB();
  const lookup::ConsultasBusqueda::Definicion def{
      QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("DESCRIPCION"), QStringLiteral("IDArticulo"),
      lookup::ConsultasBusqueda::Filtro(QStringLiteral("V_MA_ARTICULOS")), {}};
  const QStringList textos = {QStringLiteral("a"), QStringLiteral("tor"), QStringLiteral("tornillo"),
                              QStringLiteral("zzzq")};
  out << "\n" << motor << ": la búsqueda del control (sentencias y filas leídas) junto a las mismas sentencias en "
      << (pg ? "psql" : "sqlite3") << ", y la búsqueda LIKE sin índice; mediana (mejor) de " << rondas
      << " rondas alternadas tras una de calentamiento; carga " << banco::carga() << "\n";
  ado::StatementLog::enable();
  for (const QString& t : textos) {
    const QString pat = patron(t);
    std::vector<double> vPrograma, vPlano, vSinIndice;
    int filas = 0;
    QString guion;
    for (int r = 0; r <= rondas; ++r) {
      double p = 0, c = 0, s = 0;
      for (int lado = 0; lado < 3; ++lado) {
        if ((lado + r) % 3 == 0) {
          ado::StatementLog::clear();
          QElapsedTimer reloj;
          reloj.start();
          const auto halladas = lookup::ConsultasBusqueda(db.gCnn()).Buscar(def, pat, 100);
          p = segundos(reloj);
          if (!halladas) {
            out << "la búsqueda no dio resultado\n";
            return false;
          }
          filas = int(halladas->size());
          QStringList enviadas;
          for (const ado::StatementLog::Entry& e : ado::StatementLog::entries()) enviadas << conValores(e.text, pat);
          guion = banco::guionDelMotor(enviadas, pg);
        } else if ((lado + r) % 3 == 1) {
          if (guion.isEmpty()) continue;  // the program's statements are known after its first turn
          if (!tiempoDelCliente(cliente, pg, guion, &c)) return false;
        } else if (!tiempoDelCliente(cliente, pg, sinIndice(pat, pg), &s)) {
          return false;
        }
      }
      if (r == 0) continue;
      vPrograma.push_back(p);
      vPlano.push_back(c);
      vSinIndice.push_back(s);
    }
    out << "  \"" << t << "\": " << filas << " filas\n";
    out << "    control:              " << banco::milisegundos(vPrograma) << "\n";
    out << "    mismas sentencias:    " << banco::milisegundos(vPlano) << "  ratio "
        << QString::number(mediana(vPrograma) / mediana(vPlano), 'f', 2) << "x\n";
    out << "    LIKE sin índice:      " << banco::milisegundos(vSinIndice) << "\n";
    out << "    sentencias: " << QString(guion).replace(u'\n', QStringLiteral("\n                ")) << "\n";
  }
  out.flush();
  ado::StatementLog::disable();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  return banco::principal(argc, argv, QStringLiteral("busqueda_articulos_bench"), QStringLiteral("busqueda_articulos"),
                          medir);
}
