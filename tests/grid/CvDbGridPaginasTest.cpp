// Counting, the page statements and walking the pages.
#include "GridPrueba.h"

#include "data/DB_Dll.h"
#include "grid/ConsultaPaginada.h"
#include "grid/widgets/CvDbGrid.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/Errors.h"
#include "platform/ado/StatementLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QEvent>
#include <QProgressBar>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QToolButton>

#include <vector>

namespace gridprueba {
namespace {

const QString kConsulta = QStringLiteral(
    "SELECT IdArticulo as Artículo , COSTO, Precio1 AS [Lista 1] FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1'");

// The page statement as the program writes it, for the list and order
// given: the place of the page asked for on the view's table, whose index
// finds the keys without the view's joins; PostgreSQL joins those keys in
// their order.
QString pagina(bool pg, int tam, int saltear, const QString& orden) {
  const QString w = QStringLiteral("WHERE IDLISTA = '   1'  ");
  const QString claves = pg ? QStringLiteral("JOIN (SELECT ID AS kt_clave FROM V_TARIFARIO %3 %4 LIMIT %1 OFFSET %2) "
                                             "kt_pagina ON ID = kt_pagina.kt_clave %4")
                            : QStringLiteral("WHERE ID IN (SELECT ID FROM V_TARIFARIO %3 %4 LIMIT %1 OFFSET %2) %4");
  return (QStringLiteral("SELECT  [IdArticulo] as [Artículo], CONVERT(Decimal(14,2),[COSTO]) AS [COSTO],[Precio1] as  "
                         "[Lista 1], ID  FROM VT_TARIFARIO_ARTICULOS ") +
          claves)
      .arg(tam)
      .arg(saltear)
      .arg(w, orden);
}

// Every cell of the grid but the ordinals, titles included, row after row.
QStringList celdasDe(const CvDbGrid& g) {
  QStringList t;
  const ui::FlexGrid* f = g.MsFlexGrid;
  for (int r = 0; r < f->Rows(); ++r)
    for (int c = 1; c < f->Cols(); ++c) t << f->TextMatrix(r, c);
  return t;
}

using Paginas = PruebaGrid;

TEST_P(Paginas, LaCargaSondeaCuentaYTraeUnaPaginaConSentenciasExactas) {
  const QString total = valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '   1'"));
  const QStringList primeros = columna(QStringLiteral("SELECT TOP 100 ID FROM V_TARIFARIO WHERE IDLISTA = '   1' ORDER BY ID"));
  const QStringList ordenados =
      columna(QStringLiteral("SELECT ID FROM V_TARIFARIO WHERE IDLISTA = '   1' ORDER BY PRECIO1, ID"));
  sentencias();
  CvDbGrid& g = grilla(kConsulta, 100);
  int cargadas = 0;
  QObject::connect(&g, &CvDbGrid::PaginaCargada, [&](std::int16_t& pagina) {
    ++cargadas;
    EXPECT_EQ(pagina, g.PaginaActual());
  });
  // Events waiting when the load starts go through once the page's read is
  // on its way, not at the probe before it.
  qsizetype enviadasAlCeder = -1;
  QTimer::singleShot(0, &g, [&] { enviadasAlCeder = ado::StatementLog::texts().size(); });
  g.LoadCvDBGrid();
  const QStringList log = sentencias();
  ASSERT_EQ(log.size(), 3) << log.join(u'\n').toStdString();
  EXPECT_EQ(enviadasAlCeder, 2);
  // PostgreSQL types the columns without reading a row.
  EXPECT_EQ(log[0], esPg() ? QStringLiteral("SELECT IdArticulo as Artículo , COSTO, Precio1 AS [Lista 1] FROM "
                                            "VT_TARIFARIO_ARTICULOS WHERE 1 = 0")
                           : QStringLiteral("SELECT TOP 1 IdArticulo as Artículo , COSTO, Precio1 AS [Lista 1] FROM "
                                            "VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1'  "));
  // The page is sent first and read while the count runs. The view's rows
  // are its table's one for one: the count reads the table, without the view's joins.
  EXPECT_EQ(log[1], pagina(esPg(), 100, 0, QStringLiteral(" Order by ID ")));
  EXPECT_EQ(log[2], QStringLiteral("SELECT COUNT(*) AS Registros FROM V_TARIFARIO WHERE IDLISTA = '   1'"));
  EXPECT_EQ(cargadas, 1);
  EXPECT_EQ(QString::number(g.TotalRegistros()), total);
  EXPECT_EQ(g.SqlExportacion(), g.sql());
  EXPECT_EQ(g.Campos(), QStringLiteral("[Artículo]| CONVERT(Decimal(14,2)|[COSTO]) AS [COSTO]| [Lista 1]| ID"));
  EXPECT_EQ(g.MsFlexGrid->TextMatrix(0, 1), QStringLiteral("Artículo"));
  EXPECT_EQ(g.MsFlexGrid->TextMatrix(0, 3), QStringLiteral("Lista 1"));
  EXPECT_EQ(clavesDePagina(), primeros);

  // Sorted ascending on "Lista 1" (the source column behind the alias), then page 3.
  g.MsFlexGrid->setCol(g.IndexColGrid(QStringLiteral("Lista 1"), g.MsFlexGrid));
  g.ImgOrdenAsc_Click();
  EXPECT_EQ(g.OrderBy(), QStringLiteral(" Order by [Precio1] Asc "));
  sentencias();
  g.CargarPagina(3);
  const QStringList tercera = sentencias();
  ASSERT_EQ(tercera.size(), 1);
  EXPECT_EQ(tercera[0], pagina(esPg(), 100, 200, QStringLiteral(" Order by [Precio1] Asc , ID ")));
  EXPECT_EQ(clavesDePagina(), ordenados.mid(200, 100));
  EXPECT_EQ(g.lblPaginas->text(), QStringLiteral(" Página 3 de %1").arg((total.toInt() + 99) / 100));
  EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 0), QStringLiteral("201"));
  EXPECT_EQ(g.Campos(), QStringLiteral("[Artículo]| CONVERT(Decimal(14,2)|[COSTO]) AS [COSTO]| [Lista 1]| ID"))
      << "the list stays as it was after further page statements";
}

// The bar's steps are not painted one by one while the page is put
// together: it is painted only where events go through (once at the start,
// where a cancel already pressed is read, and where the database layer
// yields after opening a statement). A cancel pressed before the load leaves
// the grid as it was.
TEST_P(Paginas, LaCargaNoPintaLaBarraEnCadaPasoYRespetaLaCancelacion) {
  CvDbGrid& g = grilla(kConsulta, 100);
  struct ContadorPintura : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++n;
      return false;
    }
  } pinturas;
  g.Pbar->installEventFilter(&pinturas);
  sentencias();
  g.LoadCvDBGrid();
  const int abiertas = int(sentencias().size());
  ASSERT_GT(g.MsFlexGrid->Rows(), 1);
  EXPECT_LE(pinturas.n, 1 + abiertas);

  g.CmdCancel->click();
  g.MsFlexGrid->setRows(1);
  g.CargarPaginas();
  EXPECT_EQ(g.MsFlexGrid->Rows(), 1);
  EXPECT_TRUE(sentencias().isEmpty());
}

// A first load paints page 1 as soon as it is read: its count is sent
// after the page and arrives through the event loop once the page is
// painted; "de N", the selector and the total then follow it. Until then the
// label has no number, and a key that needs the count (the last page) counts
// at once. A count still to come is dropped by a load that counts again.
TEST_P(Paginas, LaPrimeraPaginaSePintaAntesDeSuConteo) {
  const int total = valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '   1'")).toInt();
  const QStringList ids = columna(QStringLiteral("SELECT ID FROM V_TARIFARIO WHERE IDLISTA = '   1' ORDER BY ID"));
  ASSERT_GT(total, 60);
  // The first paint of the grid once the load returned: whether the count was still to come then.
  struct Pintura : QObject {
    CvDbGrid* g = nullptr;
    int pinturas = 0;
    bool pendienteAlPintar = false;
    bool conFilasAlPintar = false;
    bool eventFilter(QObject* o, QEvent* e) override {
      auto* w = qobject_cast<QWidget*>(o);
      if (e->type() != QEvent::Paint || !w || (w != g->MsFlexGrid && !g->MsFlexGrid->isAncestorOf(w))) return false;
      if (pinturas++ == 0) {
        pendienteAlPintar = g->ConteoPendiente();
        conFilasAlPintar = g->MsFlexGrid->Rows() > 1;
      }
      return false;
    }
  };
  const auto esperarConteo = [](CvDbGrid& g) {
    for (int i = 0; i < 200 && g.ConteoPendiente(); ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  };
  enum class Luego { Esperar, UltimaPagina, RecargarContando };
  struct Caso {
    const char* nombre;
    int tam;
    Luego luego;
  };
  for (const Caso& c : {Caso{"varias páginas", 30, Luego::Esperar}, Caso{"una página", total, Luego::Esperar},
                        Caso{"a la última antes del conteo", 30, Luego::UltimaPagina},
                        Caso{"contada otra vez", 30, Luego::RecargarContando}}) {
    SCOPED_TRACE(c.nombre);
    const int paginas = (total + c.tam - 1) / c.tam;
    CvDbGrid& g = grilla(kConsulta, c.tam);
    Pintura pintura;
    pintura.g = &g;
    sentencias();
    g.LoadCvDBGrid();
    qApp->installEventFilter(&pintura);
    const QStringList log = sentencias();
    // Shown, not yet counted.
    ASSERT_TRUE(g.ConteoPendiente());
    EXPECT_EQ(g.lblPaginas->text(), QStringLiteral(" Página 1 de"));
    EXPECT_EQ(g.cboPagSelect->count(), 1);
    EXPECT_EQ(clavesDePagina(), ids.mid(0, c.tam));
    EXPECT_EQ(g.LblTotalReg->text(), QStringLiteral("Total Reg: %1").arg(std::min(c.tam, total)));
    qsizetype enPagina = -1, enConteo = -1;
    for (qsizetype i = 0; i < log.size(); ++i) {
      if (log[i].contains(QStringLiteral(" LIMIT ")) && enPagina < 0) enPagina = i;
      if (log[i].startsWith(QStringLiteral("SELECT COUNT(*)"))) enConteo = i;
    }
    ASSERT_GE(enPagina, 0) << log.join(u'\n').toStdString();
    EXPECT_GT(enConteo, enPagina) << log.join(u'\n').toStdString();

    switch (c.luego) {
      case Luego::Esperar:
        esperarConteo(g);
        qApp->removeEventFilter(&pintura);
        EXPECT_GT(pintura.pinturas, 0);
        EXPECT_TRUE(pintura.pendienteAlPintar) << "the page was painted only after its count";
        EXPECT_TRUE(pintura.conFilasAlPintar);
        break;
      case Luego::UltimaPagina:
        qApp->removeEventFilter(&pintura);
        g.cmdUltimo_Click();
        EXPECT_FALSE(g.ConteoPendiente());
        EXPECT_EQ(g.PaginaActual(), paginas);
        EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 0), QString::number((paginas - 1) * c.tam + 1));
        break;
      case Luego::RecargarContando: {
        qApp->removeEventFilter(&pintura);
        // A row less in the list before the count arrives: counted again, "de N" has it.
        const QString ultima = valor(QStringLiteral("SELECT MAX(ID) FROM V_TARIFARIO WHERE IDLISTA = '   1'"));
        ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET IDLISTA = 'ZZZZ' WHERE ID = %1").arg(ultima));
        g.OlvidarConteo();
        g.CargarPaginas();
        esperarConteo(g);
        EXPECT_EQ(g.TotalRegistros(), total - 1);
        EXPECT_EQ(g.lblPaginas->text(), QStringLiteral(" Página 1 de %1").arg((total - 1 + c.tam - 1) / c.tam));
        ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET IDLISTA = '   1' WHERE ID = %1").arg(ultima));
        continue;
      }
    }
    EXPECT_FALSE(g.ConteoPendiente());
    EXPECT_EQ(g.TotalRegistros(), total);
    EXPECT_EQ(g.UltimaPagina(), paginas);
    EXPECT_EQ(g.cboPagSelect->count(), paginas);
    EXPECT_EQ(g.lblPaginas->text(), QStringLiteral(" Página %1 de %2").arg(g.PaginaActual()).arg(paginas));
  }
}

// Whatever the order, the pages together hold every row once: rows that tie
// under the shown order are told apart by the key.
TEST_P(Paginas, LasPaginasJuntasTienenCadaFilaUnaVez) {
  const struct {
    const char* caso;
    const char* consulta;
    const char* columnaOrden;  // sorted on this column, or the query's own order
    int sentido;               // 1 ascending, 2 descending
  } casos[] = {
      {"sin orden", "SELECT IDARTICULO, RUBRO, COSTO FROM V_TARIFARIO WHERE IDLISTA = '   1'", nullptr, 0},
      {"rubro ascendente", "SELECT IDARTICULO, RUBRO, COSTO FROM V_TARIFARIO WHERE IDLISTA = '   1'", "RUBRO", 1},
      {"tipo descendente", "SELECT IDARTICULO, TIPO, COSTO FROM V_TARIFARIO", "TIPO", 2},
      {"orden de la consulta", "SELECT IDARTICULO, RUBRO FROM V_TARIFARIO WHERE IDLISTA = '   2' ORDER BY RUBRO", nullptr, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    CvDbGrid& g = grilla(QString::fromUtf8(c.consulta), 37);
    g.LoadCvDBGrid();
    if (c.columnaOrden) {
      g.MsFlexGrid->setCol(g.IndexColGrid(QString::fromLatin1(c.columnaOrden), g.MsFlexGrid));
      c.sentido == 1 ? g.ImgOrdenAsc_Click() : g.ImgOrdenDesc_Click();
    }
    QStringList vistas = clavesDePagina();
    while (g.PaginaActual() < g.UltimaPagina()) {
      const int antes = g.PaginaActual();
      g.cmdSiguiente_Click();
      ASSERT_EQ(g.PaginaActual(), antes + 1);
      vistas += clavesDePagina();
    }
    const QSet<QString> distintas(vistas.begin(), vistas.end());
    EXPECT_EQ(distintas.size(), vistas.size()) << "filas repetidas";
    EXPECT_EQ(vistas.size(), g.TotalRegistros()) << "filas salteadas";
    QString desde = QString::fromUtf8(c.consulta);
    desde = desde.mid(desde.indexOf(QStringLiteral(" FROM ")));
    desde = desde.left(desde.indexOf(QStringLiteral(" ORDER BY ")) < 0 ? desde.size() : desde.indexOf(QStringLiteral(" ORDER BY ")));
    QStringList esperadas = columna(QStringLiteral("SELECT ID") + desde);
    if (!c.columnaOrden && !QString::fromUtf8(c.consulta).contains(QStringLiteral("ORDER BY"))) {
      esperadas = columna(QStringLiteral("SELECT ID") + desde + QStringLiteral(" ORDER BY ID"));
      EXPECT_EQ(vistas, esperadas);
    }
    std::sort(vistas.begin(), vistas.end());
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(vistas, esperadas);
  }
}

TEST_P(Paginas, PaginasLeyendaYTotalDeRegistros) {
  const int total = valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '   1'")).toInt();
  ASSERT_GT(total, 100);
  const int tamanos[] = {total, 50, total / 4 + 1, 7};
  for (const int tam : tamanos) {
    SCOPED_TRACE(tam);
    CvDbGrid& g = grilla(QStringLiteral("SELECT IDARTICULO, DESCRIPCIONARTICULO FROM V_TARIFARIO WHERE IDLISTA = '   1'"), tam);
    g.LoadCvDBGrid();
    const int paginas = (total + tam - 1) / tam;
    EXPECT_EQ(g.UltimaPagina(), paginas);
    EXPECT_EQ(g.cboPagSelect->count(), paginas);
    EXPECT_EQ(g.lblPaginas->text(), QStringLiteral(" Página 1 de %1").arg(paginas));
    EXPECT_EQ(g.LblTotalReg->text(), QStringLiteral("Total Reg: %1").arg(std::min(tam, total)));

    sentencias();
    g.cmdAnterior_Click();  // on page 1: nothing
    EXPECT_TRUE(sentencias().isEmpty());
    g.cmdUltimo_Click();
    const QStringList log = sentencias();
    const int ultimas = total - (paginas - 1) * tam;
    EXPECT_EQ(log.size(), paginas > 1 ? 1 : 0) << "una sentencia por página, sin volver a contar";
    EXPECT_EQ(g.PaginaActual(), paginas);
    EXPECT_EQ(g.lblPaginas->text(), QStringLiteral(" Página %1 de %1").arg(paginas));
    EXPECT_EQ(g.LblTotalReg->text(), QStringLiteral("Total Reg: %1").arg(ultimas));
    EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 0), QString::number((paginas - 1) * tam + 1));
    g.cmdSiguiente_Click();  // on the last page: nothing
    EXPECT_TRUE(sentencias().isEmpty());
    g.CargarPagina(std::int16_t(paginas + 1));
    EXPECT_EQ(g.PaginaActual(), paginas);
  }
}

// A cleared grid is one empty page, not the pages of the query shown before;
// the one empty row of a result without rows is no record, while a row the
// host fills there is.
TEST_P(Paginas, GrillaLimpiaYResultadoVacioNoCuentanPaginasNiRegistros) {
  CvDbGrid& g = grilla(QStringLiteral("SELECT IDARTICULO, DESCRIPCIONARTICULO FROM V_TARIFARIO WHERE IDLISTA = '   1'"), 50);
  g.LoadCvDBGrid();
  ASSERT_GT(g.UltimaPagina(), 2);
  g.CargarPagina(2);
  ASSERT_EQ(g.lblPaginas->text(), QStringLiteral(" Página 2 de %1").arg(g.UltimaPagina()));
  g.Inicializa();
  EXPECT_EQ(g.lblPaginas->text(), QStringLiteral(" Página 1 de 1"));
  EXPECT_EQ(g.cboPagSelect->count(), 1);
  EXPECT_EQ(g.PaginaActual(), 1);
  EXPECT_EQ(g.UltimaPagina(), 1);
  EXPECT_EQ(g.LblTotalReg->text(), QStringLiteral("Total Reg: "));

  g.setSql(QStringLiteral("SELECT IDARTICULO, DESCRIPCIONARTICULO FROM V_TARIFARIO WHERE IDLISTA = 'NADA'"));
  // Page 1 comes out empty before any count: the host hears of the page once.
  std::vector<std::int16_t> cargadas;
  const QMetaObject::Connection aviso =
      QObject::connect(&g, &CvDbGrid::PaginaCargada, [&](std::int16_t& p) { cargadas.push_back(p); });
  g.LoadCvDBGrid();
  QObject::disconnect(aviso);
  EXPECT_EQ(cargadas, std::vector<std::int16_t>{1});
  EXPECT_FALSE(g.ConteoPendiente());
  ASSERT_EQ(g.MsFlexGrid->Rows(), 2);
  EXPECT_EQ(g.LblTotalReg->text(), QStringLiteral("Total Reg: 0"));
  EXPECT_EQ(g.lblPaginas->text(), QStringLiteral(" Página 1 de 1"));
  g.MsFlexGrid->setTextMatrix(1, 1, QStringLiteral("7"));
  g.AsignarOrdinal();
  EXPECT_EQ(g.LblTotalReg->text(), QStringLiteral("Total Reg: 1"));
}

// A page statement naming a column the object does not have (here the key)
// fails with native error 207: the grid shows the host query whole.
TEST_P(Paginas, ColumnaInexistenteCargaLaConsultaEntera) {
  CvDbGrid& g = grilla(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS"), 2);
  int cargadas = 0;
  QObject::connect(&g, &CvDbGrid::PaginaCargada, [&](std::int16_t&) { ++cargadas; });
  g.LoadCvDBGrid();
  const QStringList log = sentencias();
  ASSERT_GE(log.size(), 3);
  EXPECT_TRUE(log[log.size() - 3].contains(QStringLiteral("FROM MA_CUENTAS")) &&
              log[log.size() - 3].endsWith(QStringLiteral("Order by ID  LIMIT 2 OFFSET 0")))
      << log[log.size() - 3].toStdString();
  EXPECT_EQ(log[log.size() - 2], g.sql());
  // Counted once the page is shown.
  EXPECT_EQ(log.last(), QStringLiteral("SELECT COUNT(*) AS Registros FROM MA_CUENTAS"));
  EXPECT_TRUE(ui::Script::prompts().join(u'\n').contains(QStringLiteral("Ha ocurrido el Siguiente Error")));
  EXPECT_EQ(db().gCnn().Errors().Count(), 0);
  const int cuentas = valor(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")).toInt();
  ASSERT_GT(cuentas, 2);
  EXPECT_EQ(g.MsFlexGrid->Rows() - 1, cuentas);
  EXPECT_EQ(g.UltimaPagina(), (cuentas + 1) / 2);
  EXPECT_EQ(cargadas, 1);
}

// Joins and groupings are not paged: every page shows the whole result, the
// selector still offers the pages of the count, and the chooser and sort
// controls are hidden.
TEST_P(Paginas, ConsultaConJoinSeMuestraEntera) {
  CvDbGrid& g = grilla(QStringLiteral("SELECT T.ID, T.IDARTICULO, A.DESCRIPCION FROM V_TARIFARIO T inner join "
                                      "V_MA_ARTICULOS A on A.IDARTICULO = T.IDARTICULO WHERE T.IDLISTA = '   1'"),
                       100);
  g.setColumnas(true);
  g.LoadCvDBGrid();
  const int total = g.TotalRegistros();
  ASSERT_GT(total, 100);
  EXPECT_EQ(g.MsFlexGrid->Rows() - 1, total);
  EXPECT_EQ(g.UltimaPagina(), (total + 99) / 100);
  EXPECT_FALSE(g.Columnas());
  EXPECT_TRUE(g.cmdColumnas->isHidden());
  EXPECT_TRUE(g.ImgOrdenAsc->isHidden());
  g.cmdSiguiente_Click();
  EXPECT_EQ(g.MsFlexGrid->Rows() - 1, total);
}

// The page read on the second connection while the count runs is the page
// the first connection reads: the same cells. Inside a transaction the first
// connection reads it.
TEST_P(Paginas, LaPaginaLeidaAparteEsLaDeLaPrimeraConexion) {
  // The connections that were sent the page statement, in order.
  const auto lectores = [] {
    QStringList nombres;
    for (const ado::StatementLog::Entry& e : ado::StatementLog::entries())
      if (e.text.contains(QStringLiteral(" LIMIT "))) nombres << e.connection;
    ado::StatementLog::clear();
    return nombres;
  };
  const QString primera = db().gCnn().Name();
  CvDbGrid& g = grilla(kConsulta, 100);
  ado::StatementLog::clear();
  g.LoadCvDBGrid();
  const QStringList aparte = celdasDe(g);
  const QStringList leyeron = lectores();
  ASSERT_EQ(leyeron.size(), 1);
  EXPECT_NE(leyeron[0], primera);
  ASSERT_EQ(g.MsFlexGrid->Rows(), 101);

  db().gCnn().BeginTrans();
  g.LoadCvDBGrid();
  EXPECT_EQ(celdasDe(g), aparte);
  EXPECT_EQ(lectores(), QStringList{primera});
  db().gCnn().RollbackTrans();
}

// A query probed before on this connection sends its page 1 there before
// the probe, built from what that probe gave, also for another condition;
// the probe still runs, and a page statement it would build otherwise (the
// column is a date now, shown converted) drops the page sent ahead and reads
// its own: the grid shows what a first load shows.
TEST_P(Paginas, UnaConsultaYaSondeadaEnviaSuPaginaAntesDelSondeo) {
  const QString conteo = QStringLiteral("SELECT COUNT(*) AS Registros FROM V_TARIFARIO WHERE IDLISTA = '%1'");
  CvDbGrid& g = grilla(kConsulta, 100);
  g.LoadCvDBGrid();
  const QStringList antes = celdasDe(g);
  ASSERT_EQ(g.MsFlexGrid->Rows(), 101);
  sentencias();
  g.setSql(kConsulta);
  g.LoadCvDBGrid();
  QStringList log = sentencias();
  ASSERT_EQ(log.size(), 3) << log.join(u'\n').toStdString();
  EXPECT_EQ(log[0], pagina(esPg(), 100, 0, QStringLiteral(" Order by ID ")));
  EXPECT_TRUE(log[1].startsWith(QStringLiteral("SELECT TOP 1 ")) || log[1].endsWith(QStringLiteral(" WHERE 1 = 0")))
      << log[1].toStdString();
  EXPECT_EQ(log[2], conteo.arg(kLista));
  EXPECT_EQ(celdasDe(g), antes);

  // Another list of the same query: its own page, sent ahead all the same.
  const QString otra = valor(QStringLiteral("SELECT MIN(IDLISTA) FROM V_TARIFARIO WHERE IDLISTA <> '   1'"));
  ASSERT_FALSE(otra.isEmpty());
  const QString otraConsulta = QString(kConsulta).replace(QStringLiteral("'   1'"), u'\'' + otra + u'\'');
  sentencias();
  g.setSql(otraConsulta);
  g.LoadCvDBGrid();
  log = sentencias();
  ASSERT_EQ(log.size(), 3) << log.join(u'\n').toStdString();
  EXPECT_EQ(log[0], QString(pagina(esPg(), 100, 0, QStringLiteral(" Order by ID "))).replace(QStringLiteral("'   1'"), u'\'' + otra + u'\''));
  EXPECT_EQ(log[2], conteo.arg(otra));
  const QStringList otrasClaves = clavesDePagina();
  g.setSql(otraConsulta);
  g.LoadCvDBGrid();  // sent ahead again: the same rows
  EXPECT_EQ(clavesDePagina(), otrasClaves);

  ejecutar(QStringLiteral("CREATE TABLE PRUEBA_SONDA (ID int NOT NULL PRIMARY KEY, ALTA int NULL)"));
  ejecutar(QStringLiteral("INSERT INTO PRUEBA_SONDA VALUES (1, 7)"));
  const QString consulta = QStringLiteral("SELECT ALTA, ID FROM PRUEBA_SONDA");
  g.setSql(consulta);
  g.LoadCvDBGrid();
  EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 1), QStringLiteral("7"));
  ejecutar(QStringLiteral("DROP TABLE PRUEBA_SONDA"));
  ejecutar(QStringLiteral("CREATE TABLE PRUEBA_SONDA (ID int NOT NULL PRIMARY KEY, ALTA datetime NULL)"));
  ejecutar(QStringLiteral("INSERT INTO PRUEBA_SONDA VALUES (1, '2024-03-05')"));
  sentencias();
  g.setSql(consulta);
  g.LoadCvDBGrid();
  // The page of the probe's statement is read there too.
  QList<bool> aparte;
  for (const ado::StatementLog::Entry& e : ado::StatementLog::entries()) aparte << e.aside;
  log = sentencias();
  ASSERT_EQ(log.size(), 4) << log.join(u'\n').toStdString();
  EXPECT_EQ(aparte, QList<bool>({true, false, true, true}));
  EXPECT_FALSE(log[0].contains(QStringLiteral("CONVERT"))) << log[0].toStdString();
  EXPECT_TRUE(log[1].startsWith(QStringLiteral("SELECT TOP 1 ")) || log[1].endsWith(QStringLiteral(" WHERE 1 = 0")))
      << log[1].toStdString();
  EXPECT_TRUE(log[2].contains(QStringLiteral("CONVERT(NVARCHAR,[ALTA],103)"))) << log[2].toStdString();
  EXPECT_EQ(g.MsFlexGrid->TextMatrix(1, 1), QStringLiteral("05/03/2024"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

// A second connection that cannot be opened (SQLite: the file is not where
// the first connection found it) leaves the page to the first connection,
// with the same rows and no message.
TEST_P(Paginas, SinSegundaConexionLaPaginaSeLeeEnLaPrimera) {
  if (esPg()) GTEST_SKIP() << "a SQLite file moved away";
  const QStringList primeros = columna(QStringLiteral("SELECT TOP 100 ID FROM V_TARIFARIO WHERE IDLISTA = '   1' ORDER BY ID"));
  const QString archivo = db().gCnn().core()->choice().sqliteFile;
  const QString lejos = archivo + QStringLiteral(".lejos");
  ASSERT_TRUE(QFile::rename(archivo, lejos));
  struct Devolver {
    QString de, a;
    ~Devolver() { QFile::rename(de, a); }
  } devolver{lejos, archivo};
  CvDbGrid& g = grilla(kConsulta, 100);
  ado::StatementLog::clear();
  g.LoadCvDBGrid();
  QStringList leyeron;
  for (const ado::StatementLog::Entry& e : ado::StatementLog::entries())
    if (e.text.contains(QStringLiteral(" LIMIT "))) leyeron << e.connection;
  EXPECT_FALSE(QFileInfo::exists(archivo)) << "no database made in its place";
  // Sent there (logged when sent), read here.
  ASSERT_EQ(leyeron.size(), 2);
  EXPECT_NE(leyeron[0], db().gCnn().Name());
  EXPECT_EQ(leyeron[1], db().gCnn().Name());
  EXPECT_EQ(clavesDePagina(), primeros);
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

// Values the host asks for with each page come in the page statement after
// its key and are not shown: the grid's columns, titles and cells are those
// of the same page without them, on the page loaded (its count read beside
// it) and on a page read later; each row's values are read by name.
TEST_P(Paginas, LasColumnasDeMasVienenConLaPaginaSinMostrarse) {
  QStringList sin[2];
  {
    CvDbGrid& g = grilla(kConsulta, 50);
    g.LoadCvDBGrid();
    sin[0] = celdasDe(g);
    g.CargarPagina(2);
    sin[1] = celdasDe(g);
  }
  sentencias();
  CvDbGrid& g = grilla(kConsulta, 50);
  g.setColumnasDeMas({QStringLiteral("PRECIO2 AS kt_demas_p2"), QStringLiteral("ID * 2 AS kt_demas_doble")});
  g.LoadCvDBGrid();
  for (int pagina : {1, 2}) {
    SCOPED_TRACE(pagina);
    if (pagina == 2) g.CargarPagina(2);
    const ui::FlexGrid* f = g.MsFlexGrid;
    EXPECT_EQ(f->Cols(), 5);
    EXPECT_EQ(f->TextMatrix(0, 4), QStringLiteral("ID"));
    EXPECT_EQ(celdasDe(g), sin[pagina - 1]);
    ASSERT_EQ(f->Rows(), 51);
    for (int r : {1, 50}) {
      const QString id = f->TextMatrix(r, 4);
      EXPECT_EQ(ConsultaPaginada::textoCelda(g.Valor(r, QStringLiteral("kt_demas_doble"))), QString::number(id.toLongLong() * 2));
      EXPECT_EQ(g.Valor(r, QStringLiteral("KT_DEMAS_P2")).toDouble(),
                valor(QStringLiteral("SELECT PRECIO2 FROM V_TARIFARIO WHERE ID = ") + id).toDouble());
    }
  }
  const QStringList log = sentencias().filter(QStringLiteral("kt_demas_"));
  EXPECT_EQ(log.size(), 2) << log.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, Paginas, KT_MOTORES);

}  // namespace
}  // namespace gridprueba
