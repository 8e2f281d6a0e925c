// The grid's paged query without the control: the analysis of the host's
// query, the count and the page statements, run on the database.
#include "GridPrueba.h"

#include "data/DB_Dll.h"
#include "grid/ConsultaPaginada.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/AsideConnection.h"
#include "platform/ado/Connection.h"
#include "platform/ado/StatementLog.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetBuffer.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <algorithm>

namespace gridprueba {
namespace {

QString pares(const ConsultaPaginada& c) {
  QStringList t;
  for (const auto& p : c.Equivalencias())
    if (!p.Alias.isEmpty()) t << p.Origen + u'=' + p.Alias;
  return t.join(u';');
}

TEST(ConsultaPaginadaAnalisis, ObjetoAliasSondaYConteo) {
  const struct {
    const char* consulta;
    const char* objeto;
    const char* pares;  // source=alias;...
    const char* sonda;  // trimmed
    const char* conteo;
    bool sinPaginar;
  } casos[] = {
      {"SELECT IdArticulo as Artículo , COSTO, Precio1 AS [Lista 1] FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1'",
       "VT_TARIFARIO_ARTICULOS", "[IdArticulo]=[Artículo];[Precio1]=[Lista 1]",
       "SELECT TOP 1 IdArticulo as Artículo , COSTO, Precio1 AS [Lista 1] FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1'",
       "SELECT COUNT(*) AS Registros FROM V_TARIFARIO WHERE IDLISTA = '   1'", false},
      {"SELECT A, B FROM PRUEBA ORDER BY A", "PRUEBA", "", "SELECT TOP 1 A, B FROM PRUEBA",
       "SELECT COUNT(*) AS Registros FROM PRUEBA", false},
      {"SELECT [Nombre Largo] as [Otro Nombre], X as Y FROM T WHERE Z = 1", "T", "[Nombre Largo]=[Otro Nombre];[X]=[Y]",
       "SELECT TOP 1 [Nombre Largo] as [Otro Nombre], X as Y FROM T WHERE Z = 1",
       "SELECT COUNT(*) AS Registros FROM T WHERE Z = 1", false},
      {"SELECT T.ID, A.DESCRIPCION FROM V_TARIFARIO T inner join V_MA_ARTICULOS A on A.IDARTICULO = T.IDARTICULO",
       "V_TARIFARIO", "",
       "SELECT TOP 1 T.ID, A.DESCRIPCION FROM V_TARIFARIO T inner join V_MA_ARTICULOS A on A.IDARTICULO = T.IDARTICULO",
       "SELECT COUNT(*) AS Registros FROM V_TARIFARIO T inner join V_MA_ARTICULOS A on A.IDARTICULO = T.IDARTICULO", true},
      {"SELECT RUBRO, COUNT(*) AS N FROM V_TARIFARIO group by RUBRO", "V_TARIFARIO", "[COUNT*]=[N]",
       "SELECT TOP 1 RUBRO, COUNT(*) AS N FROM V_TARIFARIO group by RUBRO", "", true},
      {"SELECT DISTINCT RUBRO FROM V_TARIFARIO", "V_TARIFARIO", "", "SELECT DISTINCT RUBRO FROM V_TARIFARIO", "", false},
      {"SELECT TOP 5 ID FROM V_TARIFARIO", "V_TARIFARIO", "", "SELECT TOP 5 ID FROM V_TARIFARIO", "", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.consulta);
    ConsultaPaginada q;
    q.setSql(QString::fromUtf8(c.consulta) + u' ');
    q.nuevaCarga();
    EXPECT_EQ(q.NombreObjeto(), QString::fromUtf8(c.objeto));
    EXPECT_EQ(pares(q), QString::fromUtf8(c.pares));
    EXPECT_EQ(vb::Trim(q.sentenciaSonda()), QString::fromUtf8(c.sonda));
    EXPECT_EQ(ConsultaPaginada::sentenciaConteo(q.sql()), QString::fromUtf8(c.conteo));
    EXPECT_EQ(q.sinPaginar(), c.sinPaginar);
    EXPECT_EQ(q.TotalRegistros(), 0);
    EXPECT_EQ(q.PaginaActual(), 1);
  }
}

// The price-list view joins the articles on their unique code: a condition on
// the columns it takes from the list table counts on that table; any other
// name keeps the view.
TEST(ConsultaPaginadaAnalisis, ConteoSobreLaTablaDeLaVista) {
  const QString vista = QStringLiteral("SELECT IDARTICULO FROM VT_TARIFARIO_ARTICULOS");
  const struct {
    const char* resto;
    bool tabla;
  } casos[] = {
      {"", true},
      {" WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'", true},
      {" WHERE  TIPOLISTA = 'V' AND IDLISTA = '   1'  and  CONVERT(NVARCHAR,[DESCRIPCIONARTICULO]) LIKE '%CODIGOBARRA%'", true},
      {" where (PRECIO1 > 10 or COSTO IS NULL) and RUBRO IN ('   1', '   2')", true},
      {" WHERE CODIGOBARRA = '779'", false},    // an article column
      {" WHERE TIPO = 'A'", false},             // the article's type, not the list row's
      {" WHERE T.IDLISTA = '   1'", false},     // a qualified name
      {" A WHERE IDLISTA = '   1'", false},     // an alias of the view
      {" WHERE IDLISTA IN (SELECT IDLISTA FROM V_TA_LISTAS)", false},
      {" WHERE IDLISTA = '   1' ORDER BY COSTO", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.resto);
    const QString conteo = ConsultaPaginada::sentenciaConteo(vista + QString::fromUtf8(c.resto));
    EXPECT_TRUE(conteo.startsWith(QStringLiteral("SELECT COUNT(*) AS Registros FROM ") +
                                  (c.tabla ? QStringLiteral("V_TARIFARIO") : QStringLiteral("VT_TARIFARIO_ARTICULOS"))))
        << conteo.toStdString();
  }
}

class Consulta : public PruebaGrid {
 protected:
  // The key column (last) of every row of the page statement, cut as `dialecto` cuts it.
  QStringList clavesPagina(ConsultaPaginada& q, int pagina,
                           ConsultaPaginada::Dialecto dialecto = ConsultaPaginada::Dialecto::TopNotIn) {
    ado::Recordset rs;
    q.abrirPagina(db(), q.sentenciaPagina(pagina, dialecto), rs);
    QStringList claves;
    if (rs.State() == ado::adStateClosed) return claves;
    const int ultima = int(rs.Fields().Count()) - 1;
    for (; !rs.Eof(); rs.MoveNext()) claves << rs(ultima).Value().toString();
    return claves;
  }
  ConsultaPaginada cargada(const QString& sql, int tam) {
    ConsultaPaginada q;
    q.setSql(sql + u' ');
    q.setPageSize(tam);
    q.nuevaCarga();
    q.sondear(db());
    q.contar(db());
    q.fijarPaginas(q.paginas());
    return q;
  }
};

// The count read on the list table is the view's count, an article missing
// from the master included (the view keeps it with empty article columns).
TEST_P(Consulta, ElConteoSobreLaTablaEsElDeLaVista) {
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, DESCRIPCIONARTICULO) "
                          "VALUES ('   9', 'V', 'NO-EXISTE', 'fideos sin maestro')"));
  const char* condiciones[] = {"", " WHERE IDLISTA = '   9'", " WHERE TIPOLISTA = 'V' AND IDLISTA = '   1'",
                               " WHERE DESCRIPCIONARTICULO LIKE '%fideos%'"};
  for (const char* w : condiciones) {
    SCOPED_TRACE(w);
    const QString desde = QStringLiteral(" FROM VT_TARIFARIO_ARTICULOS") + QString::fromLatin1(w);
    const QString enLaVista = valor(QStringLiteral("SELECT COUNT(*)") + desde);
    ASSERT_GT(enLaVista.toInt(), 0);
    sentencias();
    ConsultaPaginada q = cargada(QStringLiteral("SELECT IDARTICULO, CODIGOBARRA") + desde, 50);
    EXPECT_EQ(QString::number(q.TotalRegistros()), enLaVista);
    // On PostgreSQL one whole list is counted by the database's own function, on the same table.
    const bool unaLista = esPg() && QString::fromLatin1(w).contains(QStringLiteral("TIPOLISTA"));
    EXPECT_TRUE(sentencias().filter(QStringLiteral("AS Registros")).value(0).startsWith(
        unaLista ? QStringLiteral("SELECT kt_filas_lista(") : QStringLiteral("SELECT COUNT(*) AS Registros FROM V_TARIFARIO")));
  }
}

// A whole list's count is the list condition's own count, whatever the case
// and trailing blanks of the stored and the typed codes, rows whose codes
// hold letters beyond ASCII included, and it follows inserts and deletes.
TEST_P(Consulta, ElConteoDeUnaListaEsElDeSuCondicion) {
  if (esPg()) {
    // The indexes the count reads on PostgreSQL come with the schema.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname IN "
                                   "('ix_v_tarifario_lista_bin', 'ix_v_tarifario_lista_otros')")),
              QStringLiteral("2"));
  }
  const struct {
    const char* lista;
    const char* tipo;
  } filas[] = {{"zq1", "V"}, {"ZQ1", "V"}, {"Zq1 ", "V"}, {"ZQ1", "v"},  {" ZQ1", "V"}, {"ZQ1", "C"},
               {"ZQ2", "V"}, {"ÑQ1", "V"}, {"ñq1", "v"}, {"ÑQ1", "C"}, {"z-q", "V"},  {"Z-Q", "V"}};
  // An article of its own each: the spellings of one list are one list, which holds an article once.
  int articulo = 0;
  for (const auto& f : filas)
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO) VALUES ('%1', '%2', 'X%3')")
                 .arg(QString::fromUtf8(f.lista), QString::fromLatin1(f.tipo))
                 .arg(++articulo));

  const auto contarLista = [&](const QString& lista, const QString& tipo) {
    const QString condicion = QStringLiteral(" FROM VT_TARIFARIO_ARTICULOS WHERE TIPOLISTA = '%1' AND IDLISTA = '%2'")
                                  .arg(tipo, lista);
    sentencias();
    ConsultaPaginada q = cargada(QStringLiteral("SELECT IDARTICULO") + condicion, 50);
    if (esPg()) {
      EXPECT_FALSE(sentencias().filter(QStringLiteral("kt_filas_lista")).isEmpty());
    }
    return std::pair{q.TotalRegistros(), valor(QStringLiteral("SELECT COUNT(*)") + condicion).toInt()};
  };
  const struct {
    const char* lista;
    const char* tipo;
    int filas;
  } casos[] = {
      {"ZQ1", "V", 4},  {"zq1 ", "v", 4}, {" zq1", "V", 1}, {"ZQ1", "C", 1}, {"ZQ2", "V", 1},
      {"ñQ1", "V", 2},  {"ÑQ1", "c", 1},  {"Z-Q", "V", 2},  {"ZQ", "V", 0},  {"O'ZQ", "V", 0},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOP", "V", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(QString::fromUtf8(c.lista).toStdString() + " " + c.tipo);
    const QString lista = QString::fromUtf8(c.lista).replace(u'\'', QStringLiteral("''"));
    const auto [grilla, condicion] = contarLista(lista, QString::fromLatin1(c.tipo));
    EXPECT_EQ(grilla, c.filas);
    EXPECT_EQ(condicion, c.filas);
  }

  ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = 'zq1' AND TIPOLISTA = 'v' AND ID = "
                          "(SELECT MIN(ID) FROM V_TARIFARIO WHERE IDLISTA = 'ZQ1' AND TIPOLISTA = 'V')"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO) VALUES ('ñQ1', 'V', 'Y')"));
  EXPECT_EQ(contarLista(QStringLiteral("zQ1"), QStringLiteral("V")).first, 3);
  EXPECT_EQ(contarLista(QStringLiteral("ÑQ1"), QStringLiteral("V")).first, 3);
}

// The count can run on a second connection of the session while the page is
// read on the first; it is the same count, committed rows only.
// Inside a transaction it runs on the first connection, where the
// transaction's own rows are seen.
TEST_P(Consulta, ElConteoAparteEsElDeLaConsultaYLaTransaccionSeCuentaEnLaPrimera) {
  const QString lista = QStringLiteral(" FROM VT_TARIFARIO_ARTICULOS WHERE TIPOLISTA = 'V' AND IDLISTA = '  77'");
  // A new article each time: the list holds an article once.
  int articulos = 0;
  const auto insertar = [&](int n) {
    for (int i = 0; i < n; ++i)
      ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO) VALUES ('  77', 'V', 'A%1')")
                   .arg(articulos++));
  };
  insertar(3);
  const auto contarCon = [&](bool aparte, const QString& conexionEsperada) {
    ConsultaPaginada q = cargada(QStringLiteral("SELECT IDARTICULO") + lista, 2);
    q.olvidarConteo();
    ado::StatementLog::clear();
    std::shared_ptr<ado::AsideRead> lectura = q.contarAparte(db());
    EXPECT_EQ(lectura != nullptr, aparte);
    const ConsultaPaginada::Conteo c = q.contar(db(), lectura);
    const QList<ado::StatementLog::Entry> log = ado::StatementLog::entries();
    EXPECT_TRUE(!log.isEmpty() && log[0].text.contains(QStringLiteral("AS Registros")));
    if (!log.isEmpty()) {
      EXPECT_EQ(log[0].connection == db().gCnn().Name(), conexionEsperada == db().gCnn().Name());
    }
    EXPECT_EQ(c.total, q.TotalRegistros());
    return c.total;
  };
  const QString principal = db().gCnn().Name();
  EXPECT_EQ(contarCon(true, QString()), 3);
  EXPECT_EQ(contarCon(true, QString()), 3) << "the second connection is used again";

  db().gCnn().BeginTrans();
  insertar(2);
  EXPECT_EQ(contarCon(false, principal), 5);
  db().gCnn().RollbackTrans();
  EXPECT_EQ(contarCon(true, QString()), 3);
}

// A second connection that cannot be opened (the database refuses new
// connections) gives its count to the first one, and is not tried again.
TEST_P(Consulta, SinSegundaConexionCuentaLaPrimera) {
  if (!esPg()) GTEST_SKIP() << "counted on the one connection";
  const QString sql = QStringLiteral("SELECT IDARTICULO FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1'");
  const QString esperado = valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '   1'"));
  const QString alterar = QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS %2").arg(base());
  ASSERT_TRUE(ktprueba::sqlPg(QStringLiteral("postgres"), alterar.arg(QStringLiteral("false"))));
  struct Reabrir {
    QString sentencia;
    ~Reabrir() { ktprueba::sqlPg(QStringLiteral("postgres"), sentencia); }
  } reabrir{alterar.arg(QStringLiteral("true"))};

  ConsultaPaginada q = cargada(sql, 50);
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    q.olvidarConteo();
    std::shared_ptr<ado::AsideRead> lectura = q.contarAparte(db());
    EXPECT_EQ(lectura != nullptr, vez == 0) << "tried once";
    EXPECT_EQ(QString::number(q.contar(db(), lectura).total), esperado);
  }
}

// Page statements straight on the database: any page of any order holds the
// rows of the plain ordered SELECT at that place, search included.
// On PostgreSQL the probe of a paged query reads no row (a list's first row
// asked for in no order may cost a scan of the lists stored before it): the
// columns it gives, names and types, are those a probe reading a row gives.
// A query already carrying TOP, or read whole, keeps its probe.
TEST_P(Consulta, LaSondaSinFilasDaLasMismasColumnas) {
  if (!esPg()) GTEST_SKIP() << "SQLite types a column from the row read";
  const QString consulta = QStringLiteral(
      "SELECT IdArticulo as Artículo, CodigoBarra, COSTO, Precio1 AS [Lista 1], FhOfertaDesde, FHALTA, CONIVA, "
      "IDMONEDA FROM VT_TARIFARIO_ARTICULOS WHERE TIPOLISTA = 'V' AND IDLISTA = '   1' ");
  ConsultaPaginada q;
  q.setSql(consulta);
  q.nuevaCarga();
  const QString sinFilas = q.sentenciaSonda(true);
  EXPECT_TRUE(sinFilas.endsWith(QStringLiteral(" WHERE 1 = 0"))) << sinFilas.toStdString();
  const auto campos = [&](const QString& sql, bool conFila) {
    ado::Recordset rs;
    db().AbrirRecordset(sql, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    EXPECT_EQ(rs.Eof(), !conFila) << sql.toStdString();
    QStringList c;
    for (int i = 0; i < rs.Fields().Count(); ++i)
      c << rs.Fields().Item(i).Name() + u':' + QString::number(rs.Fields().Item(i).Type());
    return c;
  };
  EXPECT_EQ(campos(sinFilas, false), campos(q.sentenciaSonda(), true));
  for (const char* entera : {"SELECT TOP 5 ID FROM V_TARIFARIO ORDER BY ID",
                             "SELECT RUBRO, COUNT(*) AS N FROM V_TARIFARIO group by RUBRO"}) {
    ConsultaPaginada otra;
    otra.setSql(QString::fromLatin1(entera) + u' ');
    otra.nuevaCarga();
    EXPECT_EQ(otra.sentenciaSonda(true), otra.sentenciaSonda()) << entera;
  }
}

TEST_P(Consulta, CadaPaginaEsLaDeLaSentenciaPlana) {
  const QString lista = QStringLiteral(" FROM V_TARIFARIO WHERE IDLISTA = '   1'");
  ConsultaPaginada q = cargada(QStringLiteral("SELECT IDARTICULO, COSTO as Costo_Lista") + lista, 37);
  const QStringList porClave = columna(QStringLiteral("SELECT ID") + lista + QStringLiteral(" ORDER BY ID"));
  ASSERT_EQ(q.TotalRegistros(), porClave.size());
  ASSERT_GT(q.UltimaPagina(), 3);
  for (const int p : {1, 2, int(q.UltimaPagina())}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(clavesPagina(q, p), porClave.mid((p - 1) * 37, 37));
  }

  q.setOrdenSent(2);
  q.ArmarOrden(QStringLiteral("Costo_Lista"));
  EXPECT_EQ(q.OrderBy(), QStringLiteral(" Order by [COSTO] Desc "));
  const QStringList porCosto = columna(QStringLiteral("SELECT ID") + lista + QStringLiteral(" ORDER BY COSTO DESC, ID"));
  EXPECT_EQ(clavesPagina(q, 3), porCosto.mid(74, 37));

  const QStringList columnas = {QStringLiteral("IDARTICULO"), QStringLiteral("Costo_Lista"), QStringLiteral("ID")};
  EXPECT_EQ(q.buscar(QStringLiteral("IDARTICULO"), 1, QStringLiteral("1"), columnas), ConsultaPaginada::Busqueda::Filtrada);
  EXPECT_EQ(q.TotalRegistros(), 0) << "a search counts again";
  q.contar(db());
  const QStringList halladas =
      columna(QStringLiteral("SELECT ID") + lista + QStringLiteral(" AND IDARTICULO LIKE '%1%' ORDER BY COSTO DESC, ID"));
  ASSERT_GT(halladas.size(), 37);
  EXPECT_EQ(q.TotalRegistros(), halladas.size());
  EXPECT_EQ(clavesPagina(q, 2), halladas.mid(37, 37));
}

// Each way of cutting pages gives the rows of the plain ordered SELECT at
// that place: the key-skipping form, and the place asked for by LIMIT/OFFSET,
// on the view's table when the condition and the order name its columns
// only, on the view itself when they name an article column.
TEST_P(Consulta, CadaCorteDePaginaDaLasMismasFilas) {
  const struct {
    const char* caso;
    const char* consulta;
    const char* ordenColumna;  // a click on this column (descending), or none
    const char* ordenPlano;
    bool sobreLaTabla;         // the LIMIT/OFFSET cut finds its keys on V_TARIFARIO
  } casos[] = {
      {"vista por clave", "SELECT IDARTICULO, COSTO FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1'", nullptr,
       "ID", true},
      {"vista por costo", "SELECT IDARTICULO, COSTO FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1'", "COSTO",
       "COSTO DESC, ID", true},
      {"vista por columna del artículo",
       "SELECT IDARTICULO, CODIGOBARRA FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1'", "CODIGOBARRA",
       "CODIGOBARRA DESC, ID", false},
      {"vista con condición del artículo",
       "SELECT IDARTICULO, CODIGOBARRA FROM VT_TARIFARIO_ARTICULOS WHERE CODIGOBARRA IS NOT NULL", nullptr, "ID", false},
      {"tabla", "SELECT IDARTICULO, RUBRO FROM V_TARIFARIO WHERE IDLISTA = '   2'", "RUBRO", "RUBRO DESC, ID", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString consulta = QString::fromUtf8(c.consulta);
    const QString desde = consulta.mid(consulta.indexOf(QStringLiteral(" FROM ")));
    ConsultaPaginada q = cargada(consulta, 23);
    ASSERT_GT(q.UltimaPagina(), 2);
    if (c.ordenColumna) {
      q.setOrdenSent(2);
      q.ArmarOrden(QString::fromUtf8(c.ordenColumna));
    }
    const QStringList plano =
        columna(QStringLiteral("SELECT ID") + desde + QStringLiteral(" ORDER BY ") + QString::fromUtf8(c.ordenPlano));
    ASSERT_EQ(plano.size(), q.TotalRegistros());
    for (const int p : {1, 2, int(q.UltimaPagina())}) {
      SCOPED_TRACE(p);
      for (const auto d : {ConsultaPaginada::Dialecto::TopNotIn, ConsultaPaginada::Dialecto::LimitOffset,
                           ConsultaPaginada::Dialecto::LimitOffsetJoin})
        EXPECT_EQ(clavesPagina(q, p, d), plano.mid((p - 1) * 23, 23)) << int(d);
    }
    const QString sentencia = q.sentenciaPagina(2, ConsultaPaginada::Dialecto::LimitOffset);
    EXPECT_TRUE(sentencia.contains(QStringLiteral(" LIMIT 23 OFFSET 23"))) << sentencia.toStdString();
    EXPECT_EQ(sentencia.contains(QStringLiteral("IN (SELECT ID FROM V_TARIFARIO ")), c.sobreLaTabla)
        << sentencia.toStdString();
    const QString unida = q.sentenciaPagina(2, ConsultaPaginada::Dialecto::LimitOffsetJoin);
    EXPECT_EQ(unida.contains(QStringLiteral("JOIN (SELECT ID AS kt_clave FROM V_TARIFARIO ")), c.sobreLaTabla)
        << unida.toStdString();
  }

  // Every column of the view: the joined key would be one more column, so
  // the keys are found as the other form finds them.
  {
    ConsultaPaginada q = cargada(QStringLiteral("SELECT * FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1'"), 23);
    ado::Recordset rs;
    q.abrirPagina(db(), q.sentenciaPagina(2, ConsultaPaginada::Dialecto::LimitOffsetJoin), rs);
    ASSERT_NE(rs.State(), ado::adStateClosed);
    ado::Recordset todas;
    db().AbrirRecordset(QStringLiteral("SELECT * FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1'"), todas);
    EXPECT_EQ(rs.Fields().Count(), todas.Fields().Count());
  }

  // A search in every page is cut by place like the rest; one in the current
  // page only filters that page, as the key-skipping form writes it.
  ConsultaPaginada q = cargada(QStringLiteral("SELECT IDARTICULO, COSTO FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1'"), 23);
  const QStringList columnas = {QStringLiteral("IDARTICULO"), QStringLiteral("COSTO"), QStringLiteral("ID")};
  ASSERT_EQ(q.buscar(QStringLiteral("IDARTICULO"), 1, QStringLiteral("1"), columnas), ConsultaPaginada::Busqueda::Filtrada);
  q.contar(db());
  q.fijarPaginas(q.paginas());
  const QStringList halladas = columna(QStringLiteral(
      "SELECT ID FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1' AND IDARTICULO LIKE '%1%' ORDER BY ID"));
  ASSERT_GT(halladas.size(), 23);
  EXPECT_EQ(clavesPagina(q, 2, ConsultaPaginada::Dialecto::LimitOffset), halladas.mid(23, 23));
  q.setFind(1);
  EXPECT_EQ(q.sentenciaPagina(2, ConsultaPaginada::Dialecto::LimitOffset),
            q.sentenciaPagina(2, ConsultaPaginada::Dialecto::TopNotIn));
}

// The texts a page's cells show are the same whether the grid makes them
// from the recordset's values or the second connection makes them from the
// rows it read: every kind of value, NULL and empty included. A page of
// many rows has its texts made there in parts, some of them by the thread
// waiting for it (ayudar): each part starts afresh from a row whose text the
// row above gave, and every text lands in its row's place. Rows read on the
// grid's own thread have theirs made in parts the same way, on SQLite while
// they are read, with a column typed by its values only once it has one.
TEST_P(Consulta, LosTextosDeLasCeldasHechosAparteSonLosDeLaGrilla) {
  ejecutar(QStringLiteral(
      "CREATE TABLE PRUEBA_TEXTOS (ID int NOT NULL, ENTERO int NULL, IMPORTE money NULL, DECIMAL2 decimal(14,2) NULL, "
      "REAL8 float NULL, FECHA datetime NULL, LOGICO bit NULL, TEXTO nvarchar(20) NULL)"));
  const struct {
    const char* valores;   // ENTERO .. TEXTO
    const char* entero;    // the text of ENTERO
    const char* texto;     // the text of TEXTO
  } filas[] = {
      {"NULL, NULL, NULL, NULL, NULL, NULL, NULL", "", ""},
      {"0, 0, 0, 0, '2024-02-29', 0, ''", "0", ""},
      {"12, 12.5, 3.25, 0.1, '2023-12-31 13:45:10', 1, ' a  b '", "12", " a  b "},
      {"-5, 1234567.8912, 100, -2.5e10, '1999-01-01', 1, 'ñandú'", "-5", "ñandú"},
      // The row above again, then nearly again: a repeated value shares its text, a close one does not.
      {"-5, 1234567.8912, 100, -2.5e10, '1999-01-01', 1, 'ñandú'", "-5", "ñandú"},
      {"-5, 1234567.8913, 100.5, -2.4e10, '1999-01-02', 0, 'ñandu'", "-5", "ñandu"},
      {"-6, 1234567.8913, 100.5, -2.4e10, '1999-01-02', 0, 'ñandu'", "-6", "ñandu"},
      {"2147483647, -0.01, -7.5, 3, '2000-06-15 00:00:01', 0, 'x'", "2147483647", "x"},
  };
  int id = 0;
  for (const auto& f : filas)
    ejecutar(QStringLiteral("INSERT INTO PRUEBA_TEXTOS VALUES (%1, %2)").arg(++id).arg(QString::fromUtf8(f.valores)));
  // The last two typed by their values: one gets its first value late (row
  // 500 and on), the other none.
  const QString sql = QStringLiteral(
      "SELECT ENTERO, IMPORTE, DECIMAL2, REAL8, FECHA, LOGICO, TEXTO, CASE WHEN ID > 500 THEN REAL8 * 2 END AS TARDIO, "
      "CASE WHEN ID < 0 THEN 1 END AS NUNCA FROM PRUEBA_TEXTOS ORDER BY ID");
  constexpr size_t kColumnas = 9;
  const size_t n = std::size(filas);

  // The rows once, then 101 times over (parts of several rows, the last one short).
  for (const int veces : {1, 101}) {
    SCOPED_TRACE(veces);
    for (int v = 1; v < veces; ++v)
      ejecutar(QStringLiteral("INSERT INTO PRUEBA_TEXTOS SELECT ID + %1, ENTERO, IMPORTE, DECIMAL2, REAL8, FECHA, LOGICO, "
                              "TEXTO FROM PRUEBA_TEXTOS WHERE ID <= %2")
                   .arg(v * int(n))
                   .arg(n));

    std::vector<QString> enLaGrilla;
    ado::Recordset rs;
    db().AbrirRecordset(sql, rs, {}, 0, 1, -1, true);
    ASSERT_NE(rs.State(), ado::adStateClosed);
    // Amount columns as the grid tells them, from the columns as read.
    std::vector<bool> importe;
    for (int c = 0; c < rs.Fields().Count(); ++c) importe.push_back(ConsultaPaginada::esImporte(rs.rows()->fields()[c]));
    for (; !rs.Eof(); rs.MoveNext())
      for (int c = 0; c < rs.Fields().Count(); ++c)
        enLaGrilla.push_back(ConsultaPaginada::textoCelda(rs(c).Value(), importe[size_t(c)]));
    // Rows read on this thread, their texts made in parts shared with a pool
    // thread: added after what the vector held, each in its place.
    std::vector<QString> repartidos{QStringLiteral("antes")};
    ConsultaPaginada::textosFilasRepartidas(*rs.rows(), repartidos);
    ASSERT_EQ(repartidos.size(), enLaGrilla.size() + 1);
    EXPECT_EQ(repartidos.front(), QStringLiteral("antes"));
    EXPECT_TRUE(std::equal(enLaGrilla.begin(), enLaGrilla.end(), repartidos.begin() + 1));
    db().CierraRecordset(rs);
    // Made while the rows are read here (SQLite hands them over as it steps
    // the later ones), for pages larger and smaller than the rows; nothing
    // when no row was handed over (PostgreSQL, too few rows).
    for (const qsizetype pagina : {qsizetype(2000), qsizetype(300)}) {
      SCOPED_TRACE(pagina);
      ado::Recordset leido;
      std::shared_ptr<std::vector<QString>> alLeer;
      {
        ConsultaPaginada::TextosAlLeer textos(db(), pagina);
        db().AbrirRecordset(sql, leido, {}, 0, 1, -1, true);
        ASSERT_NE(leido.State(), ado::adStateClosed);
        alLeer = textos.tomar(leido.rows());
      }
      if (esPg() || veces == 1) {
        EXPECT_FALSE(alLeer);
      } else {
        ASSERT_TRUE(alLeer);
        ASSERT_EQ(alLeer->size(), enLaGrilla.size());
        for (size_t i = 0; i < enLaGrilla.size(); ++i) ASSERT_EQ((*alLeer)[i], enLaGrilla[i]) << i;
      }
      db().CierraRecordset(leido);
    }
    // A read that fails after rows were handed over: the texts under way are
    // let go, and the next page's are made as before.
    if (!esPg() && veces > 1) {
      {
        ConsultaPaginada::TextosAlLeer textos(db(), 2000);
        ado::Recordset falla;
        EXPECT_THROW(falla.Open(QStringLiteral("SELECT ENTERO, abs(CASE WHEN ID = 700 THEN -9223372036854775807 - 1 "
                                               "ELSE ID END) AS V FROM PRUEBA_TEXTOS ORDER BY ID"),
                                db().gCnn()),
                     vb::VbError);
      }
      ConsultaPaginada::TextosAlLeer textos(db(), 2000);
      ado::Recordset leido;
      db().AbrirRecordset(sql, leido, {}, 0, 1, -1, true);
      const std::shared_ptr<std::vector<QString>> alLeer = textos.tomar(leido.rows());
      ASSERT_TRUE(alLeer);
      EXPECT_EQ(*alLeer, enLaGrilla);
      db().CierraRecordset(leido);
    }

    // Read on the second connection: texts made once the rows are in, or
    // (with the page's size) while the later ones are read, for pages larger
    // and smaller than the rows.
    for (const qsizetype pagina : {qsizetype(0), qsizetype(2000), qsizetype(300)}) {
      SCOPED_TRACE(pagina);
      const ConsultaPaginada::PaginaAparte aparte = ConsultaPaginada::leerPaginaAparte(db(), sql, {}, {}, {}, pagina);
      ASSERT_TRUE(aparte.lectura);
      aparte.ayudar();
      ASSERT_TRUE(aparte.lectura->wait());
      ASSERT_EQ(aparte.textos->size(), n * size_t(veces) * kColumnas);
      for (size_t i = 0; i < enLaGrilla.size(); ++i) ASSERT_EQ((*aparte.textos)[i], enLaGrilla[i]) << i;
    }
    // A read there that fails after rows were handed over: no rows, and the
    // thread that helped with their texts is let go.
    if (veces > 1) {
      const ConsultaPaginada::PaginaAparte falla = ConsultaPaginada::leerPaginaAparte(
          db(),
          QStringLiteral("SELECT ENTERO, TEXTO, abs(CASE WHEN ID = 700 THEN -9223372036854775807 - 1 ELSE ID END) AS V "
                         "FROM PRUEBA_TEXTOS ORDER BY ID"),
          {}, {}, {}, 2000);
      ASSERT_TRUE(falla.lectura);
      falla.ayudar();
      EXPECT_FALSE(falla.lectura->wait());
    }
    const ConsultaPaginada::PaginaAparte aparte = ConsultaPaginada::leerPaginaAparte(db(), sql, {}, {}, {}, 2000);
    ASSERT_TRUE(aparte.lectura);
    aparte.ayudar();
    ASSERT_TRUE(aparte.lectura->wait());
    ASSERT_EQ(aparte.textos->size(), n * size_t(veces) * kColumnas);
    for (size_t i = 0; i < n * size_t(veces); ++i) {
      SCOPED_TRACE(i);
      const size_t f = i % n;
      const QString* fila = aparte.textos->data() + i * kColumnas;
      EXPECT_EQ(fila[0], QString::fromUtf8(filas[f].entero));
      EXPECT_EQ(fila[6], QString::fromUtf8(filas[f].texto));
      for (int c = 1; c < 6; ++c) EXPECT_EQ(fila[c].isEmpty(), f == 0) << c;
      EXPECT_EQ(fila[7].isEmpty(), i < 500 || f == 0);
      EXPECT_TRUE(fila[8].isEmpty());
    }
  }
}

// Every amount of a column shows the same decimals, whatever the value
// needs, in the regional separators and without thousands separators: money,
// a decimal column, the grid's own rounding of a numeric column (a number
// without declared type on SQLite) and a value the program sets. Integers
// and declared reals keep their own text. The same whichever way the texts
// are made.
TEST_P(Consulta, LosImportesDeUnaColumnaLlevanTodosLosMismosDecimales) {
  vb::setNumberSeparators({u',', u'.'});
  struct Restaurar {
    ~Restaurar() {
      vb::setNumberSeparators({});
      ConsultaPaginada::fijarDecimalesImportes(2);
    }
  } restaurar;
  ejecutar(QStringLiteral("CREATE TABLE PRUEBA_IMPORTES (ID int NOT NULL, IMPORTE money NULL, MARGEN decimal(18,4) NULL, "
                          "CANTIDAD int NULL, REAL8 float NULL)"));
  ejecutar(QStringLiteral("INSERT INTO PRUEBA_IMPORTES VALUES (1, 1095.5, 45.5, 3, 0.5)"));
  ejecutar(QStringLiteral("INSERT INTO PRUEBA_IMPORTES VALUES (2, 982, 50, 4, 2)"));
  ejecutar(QStringLiteral("INSERT INTO PRUEBA_IMPORTES VALUES (3, 1234567.125, -0.375, 5, 1.25)"));
  const QString sql = QStringLiteral(
      "SELECT IMPORTE, MARGEN, CONVERT(decimal(14,2), IMPORTE) AS REDONDO, CANTIDAD, REAL8 FROM PRUEBA_IMPORTES "
      "ORDER BY ID");
  const auto textos = [&] {
    ado::Recordset rs;
    db().AbrirRecordset(sql, rs, {}, 0, 1, -1, true);
    std::vector<QString> t;
    if (rs.State() == ado::adStateClosed) return t;
    ConsultaPaginada::textosFilasRepartidas(*rs.rows(), t);
    // The grid's other way: each value as the recordset gives it.
    std::vector<QString> celdas;
    for (; !rs.Eof(); rs.MoveNext())
      for (int c = 0; c < rs.Fields().Count(); ++c)
        celdas.push_back(
            ConsultaPaginada::textoCelda(rs(c).Value(), ConsultaPaginada::esImporte(rs.rows()->fields()[c])));
    EXPECT_EQ(celdas, t);
    db().CierraRecordset(rs);
    return t;
  };
  const std::vector<QString> esperados = {
      "1095,50",    "45,50", "1095,50",    "3", "0,5",  //
      "982,00",     "50,00", "982,00",     "4", "2",    //
      "1234567,12", "-0,38", "1234567,13", "5", "1,25",
  };
  EXPECT_EQ(textos(), esperados);
  // A window's price decimals: every amount column takes them.
  ConsultaPaginada::fijarDecimalesImportes(3);
  const std::vector<QString> conTres = textos();
  ASSERT_EQ(conTres.size(), esperados.size());
  EXPECT_EQ(conTres[0], QStringLiteral("1095,500"));
  EXPECT_EQ(conTres[5], QStringLiteral("982,000"));
  EXPECT_EQ(conTres[6], QStringLiteral("50,000"));
  EXPECT_EQ(conTres[3], QStringLiteral("3"));
  // A value set by the program shows as the column's.
  EXPECT_EQ(ConsultaPaginada::textoCelda(vb::Variant(vb::Currency::fromInt(624))), QStringLiteral("624,000"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Consulta, KT_MOTORES);

}  // namespace
}  // namespace gridprueba

