// The code-search statements driven directly, without the control, on both
// databases: what a search lists, the catalogues' conditions and the settings.
#include "BusquedaCodigoPrueba.h"

#include "lookup/widgets/BusquedaCodigo.h"
#include "lookup/ConsultasBusqueda.h"
#include "lookup/EstadoConsultas.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <QRegularExpression>

namespace busqprueba {
namespace {

using lookup::ConsultasBusqueda;

class ConsultasBusquedaTest : public PruebaBusqueda {
 protected:
  ConsultasBusqueda consultas() { return ConsultasBusqueda(db().gCnn()); }
  // The keys a search lists, in order.
  QStringList claves(const ConsultasBusqueda::Definicion& d, const QString& tipeado, int maximo = 100) {
    const auto filas = consultas().Buscar(d, lookup::PatronLike(tipeado), maximo);
    if (!filas) return {QStringLiteral("<sin resultado>")};
    QStringList r;
    for (const ConsultasBusqueda::Fila& f : *filas) r << f.clave.trimmed();
    return r;
  }
};

// Description or key match the typed words, wildcards and quotes as data,
// in description order and no more rows than asked.
TEST_P(ConsultasBusquedaTest, UnaBusquedaListaLasCoincidenciasPorDescripcion) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('   1', 'TUERCAS 50%'), "
                          "('   2', 'O''BRIEN'), ('   3', 'ARANDELAS'), ('   4', 'BULONES'), ('  50', 'CLAVOS')"));
  const ConsultasBusqueda::Definicion rubros{QStringLiteral("V_TA_Rubros"), QStringLiteral("DESCRIPCION"),
                                             QStringLiteral("IDRubro"), {}, {}};
  struct Caso {
    const char* tipeado;
    QStringList claves;
    int maximo = 100;
  };
  const Caso casos[] = {
      {"50", {"50", "1"}},  // by key (CLAVOS) and by description, in description order
      {"50%", {"1"}},
      {"o'brien", {"2"}},
      {"') or 1=1 --", {}},
      {"s", {"3", "4", "50"}, 3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipeado);
    EXPECT_EQ(claves(rubros, QString::fromLatin1(c.tipeado), c.maximo), c.claves);
  }
  const auto fila = consultas().Buscar(rubros, lookup::PatronLike(QStringLiteral("brien")), 100);
  ASSERT_TRUE(fila && fila->size() == 1);
  EXPECT_EQ(fila->first().descripcion.trimmed(), QStringLiteral("O'BRIEN"));
}

// With a price list only the list's articles are searched, the catalogue's
// condition (no suspended articles) applied.
TEST_P(ConsultasBusquedaTest, ConListaSoloBuscaSusArticulos) {
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO) VALUES "
                          "('T1', 'TORNILLO', 0), ('T2', 'TORNILLO LARGO', 0), ('T3', 'TORNILLO VIEJO', 1)"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, IDUNIDAD) "
                          "VALUES ('   1', 'V', 'T1', '', ''), ('   1', 'V', 'T3', '', ''), ('   2', 'V', 'T2', '', '')"));
  ConsultasBusqueda::Definicion articulos{QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("DESCRIPCION"),
                                          QStringLiteral("IDarticulo"),
                                          ConsultasBusqueda::Filtro(QStringLiteral("v_ma_articulos")), {}};
  EXPECT_EQ(claves(articulos, QStringLiteral("torn")), (QStringList{"T1", "T2"}));
  articulos.lista = QStringLiteral("   1");
  EXPECT_EQ(claves(articulos, QStringLiteral("torn")), QStringList{"T1"});
  articulos.lista = QStringLiteral("1' OR '1'='1");
  EXPECT_EQ(claves(articulos, QStringLiteral("torn")), QStringList());
}

// The article master's substring search finds exactly the rows LIKE finds,
// through its index (three characters or more in a row) or the index of the
// texts written three times over (shorter runs) and without them, and the
// indexes follow every write of the table.
TEST_P(ConsultasBusquedaTest, LaBusquedaPorSubcadenaHallaLoQueHallaLike) {
  ejecutar(QStringLiteral(
      "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO) VALUES ('A1', 'Árbol de Navidad', 0), "
      "('A2', 'ARBOL SECO', 0), ('A3', 'árbol grande', 0), ('A4', 'PIÑA AL 50% OFF', 0), ('A5', 'PINA_COLADA', 0), "
      "('A6', 'TORNILLO 3/8\"', 0), ('A7', 'tuerca   ', 0), ('A8', 'Cañería de cobre', 0), ('A9', 'MANCHA', 0), "
      "('XYZ-ARB', 'otro', 0), ('A10', 'ARBOLITO', 1)"));
  const ConsultasBusqueda::Definicion articulos{QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("DESCRIPCION"),
                                                QStringLiteral("IDArticulo"),
                                                ConsultasBusqueda::Filtro(QStringLiteral("V_MA_ARTICULOS")), {}};
  struct Caso {
    const char* tipeado;
    QStringList claves;
  };
  const Caso casos[] = {
      {"árbol", {"A1", "A3"}},       // case ignored, accented letters too
      {"arbol", {"A2"}},             // accents count
      {"ARB", {"A2", "XYZ-ARB"}},    // description or code
      {"cAÑEr", {"A8"}},
      {"50%", {"A4"}},               // % and _ are letters of the text
      {"a_c", {"A5"}},
      {"pin col", {"A5"}},           // the words in their order
      {"col pin", {}},
      {"3/8\"", {"A6"}},
      {"tuerca", {"A7"}},
      {"ña", {"A4"}},                // short runs
      {"Ñ", {"A8", "A4"}},
      {"x", {"XYZ-ARB"}},
      {"_", {"A5"}},
      {"8\"", {"A6"}},
      {"l 5", {"A4"}},
      {"zq", {}},
      {"zzzq", {}},
  };
  auto comprobar = [&](const char* cuando) {
    SCOPED_TRACE(cuando);
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.tipeado);
      EXPECT_EQ(claves(articulos, QString::fromUtf8(c.tipeado)), c.claves);
    }
  };
  sentencias();
  comprobar("con el índice");
  if (!esPg()) {
    // The index is what the statements used where the text allows it.
    const QStringList enviadas = sentencias().filter(QStringLiteral("match"), Qt::CaseInsensitive);
    EXPECT_FALSE(enviadas.filter(QStringLiteral("V_MA_ARTICULOS"), Qt::CaseInsensitive).isEmpty()) << enviadas.join(u'\n').toStdString();
  }
  {
    // A short run goes through the texts written three times over.
    claves(articulos, QStringLiteral("zq"));
    const QStringList enviadas = sentencias();
    EXPECT_FALSE(enviadas.filter(QRegularExpression(QStringLiteral("triple|fold3"), QRegularExpression::CaseInsensitiveOption))
                     .isEmpty())
        << enviadas.join(u'\n').toStdString();
  }

  // Every write path keeps it: an insert, a changed description and code, a deletion.
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO) VALUES ('B1', 'Arbolado', 0)"));
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'ROBLE SECO' WHERE IDARTICULO = 'A2'"));
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET IDARTICULO = 'QQQ-9' WHERE IDARTICULO = 'XYZ-ARB'"));
  ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A5'"));
  EXPECT_EQ(claves(articulos, QStringLiteral("arbol")), QStringList{"B1"});
  EXPECT_EQ(claves(articulos, QStringLiteral("roble")), QStringList{"A2"});
  EXPECT_EQ(claves(articulos, QStringLiteral("xyz")), QStringList());
  EXPECT_EQ(claves(articulos, QStringLiteral("qqq")), QStringList{"QQQ-9"});
  EXPECT_EQ(claves(articulos, QStringLiteral("pin col")), QStringList());
  if (esPg()) {
    // Autovacuum's ANALYZE reads the indexes' expressions with no schema on
    // its search path: a table it cannot analyze keeps stale statistics.
    QString error;
    EXPECT_TRUE(directo(QStringLiteral("DO $$ BEGIN PERFORM set_config('search_path', '', true); "
                                       "ANALYZE public.v_ma_articulos; END $$"),
                        &error))
        << error.toStdString();
    return;
  }

  // Without the index the same statements find the same rows.
  ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO IN ('B1', 'QQQ-9')"));
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'ARBOL SECO' WHERE IDARTICULO = 'A2'"));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO) VALUES "
                          "('XYZ-ARB', 'otro', 0), ('A5', 'PINA_COLADA', 0)"));
  comprobar("de nuevo con el índice");
  for (const char* quitar : {"TRIGGER kt_articulos_texto_alta", "TRIGGER kt_articulos_texto_baja",
                             "TRIGGER kt_articulos_texto_cambio", "TABLE kt_articulos_texto",
                             "TRIGGER kt_articulos_triple_alta", "TRIGGER kt_articulos_triple_baja",
                             "TRIGGER kt_articulos_triple_cambio", "TABLE kt_articulos_triple"})
    ASSERT_TRUE(directo(QStringLiteral("DROP ") + QLatin1String(quitar)));
  // As a program started on that file: nothing known of it.
  estadoConsultas().basesBuscadas.clear();
  sentencias();
  comprobar("sin el índice");
  EXPECT_TRUE(sentencias().filter(QStringLiteral("match"), Qt::CaseInsensitive).isEmpty());
}

// Every path lists what the plain LIKE lists, in its order: the matches
// sorted apart (few of them, or every one when no walk is set), the first
// rows of the description order (more, and a sample of those rows says they
// hold the page) and every match sorted apart (more, and the sample says
// the walk's rows do not hold the page, which are then not read). Ties come
// by ID, an article without description where the engine sorts it (SQLite
// first, inside the walk's rows), suspended articles left out; Greek
// capitals fold as LIKE folds them, a sigma alone and a final one too.
TEST_P(ConsultasBusquedaTest, CandidatosYRecorridoDanLasMismasFilas) {
  ejecutar(QStringLiteral(
      "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO) VALUES ('T3', 'TORNILLO 1/2', 0), "
      "('T1', 'TORNILLO 1/2', 0), ('T2', 'tornillo 1/2', 0), ('ZT', 'ARANDELA', 0), ('T4', 'Tornillo largo', 1), "
      "('TOR-9', 'CLAVO', 0), ('T5', 'TUERCA', 0), ('T6', 'BROCA TORNILLO', 0), ('T7', 'TORNILLO 1/2', 0), "
      "('TOR-0', NULL, 0), ('G1', 'ΣΑΠΟΥΝΙ', 0), ('G2', 'ΚΑΦΕΣ', 0), ('G3', 'ΤΥΠΟΣ Σ', 0), ('G4', 'καφες', 0)"));
  ConsultasBusqueda::Definicion articulos{QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("DESCRIPCION"),
                                          QStringLiteral("IDArticulo"),
                                          ConsultasBusqueda::Filtro(QStringLiteral("V_MA_ARTICULOS")), {}};
  const auto fila = [](const vb::Variant& clave, const vb::Variant& descripcion) {
    return ConsultasBusqueda::Texto(clave).trimmed() + u'=' + ConsultasBusqueda::Texto(descripcion).trimmed();
  };
  // The plain LIKE, on the same connection.
  auto like = [&](const char* tipeado, int maximo) {
    const vb::Variant patron(lookup::PatronLike(QString::fromUtf8(tipeado)));
    const QString lista = articulos.lista.isEmpty()
                              ? QString()
                              : QStringLiteral(" inner join v_tarifario on v_ma_articulos.idarticulo = "
                                               "v_tarifario.idarticulo and idlista = '") +
                                    articulos.lista + u'\'';
    ado::Recordset rs = valorsql::consulta(
        db().gCnn(),
        QStringLiteral("select v_ma_articulos.IDARTICULO, v_ma_articulos.DESCRIPCION from v_ma_articulos") + lista +
            QStringLiteral(" where (v_ma_articulos.DESCRIPCION like ? ESCAPE '\\' or v_ma_articulos.IDARTICULO like "
                           "? ESCAPE '\\') and SUSPENDIDO = 0 order by v_ma_articulos.DESCRIPCION, v_ma_articulos.ID"),
        {patron, patron});
    QStringList r;
    for (; !rs.Eof() && r.size() < maximo; rs.MoveNext()) r << fila(rs(0).Value(), rs(1).Value());
    return r;
  };
  int recorridos = 0;  // the walks of the last search
  auto buscar = [&](const char* tipeado, int maximoCandidatos, int maximoRecorrido, int maximo, int* enviadas) {
    ConsultasBusqueda c(db().gCnn());
    c.setMaximoCandidatos(maximoCandidatos, maximoRecorrido);
    sentencias();
    const auto filas = c.Buscar(articulos, lookup::PatronLike(QString::fromUtf8(tipeado)), maximo);
    const QStringList enviados = sentencias().filter(QStringLiteral("V_MA_ARTICULOS"), Qt::CaseInsensitive);
    *enviadas = int(enviados.size());
    recorridos = int(enviados.filter(QRegularExpression(QStringLiteral("^(?!select count).*(as primeras|DESCRIPCION <= \\?)"),
                                                        QRegularExpression::CaseInsensitiveOption))
                         .size());
    QStringList r;
    if (!filas) return QStringList{QStringLiteral("<sin resultado>")};
    for (const ConsultasBusqueda::Fila& f : *filas) r << fila(vb::Variant(f.clave), vb::Variant(f.descripcion));
    return r;
  };
  struct Caso {
    const char* tipeado;
    int hallados;  // at least, by the plain LIKE of either engine
    int maximo = 100;
  };
  const Caso casos[] = {
      {"tornillo", 5},
      {"tor", 4, 4},  // walked: the page fills within the walk's rows
      {"llo 1/2", 4},
      {"zzzq", 0},
      // One or two letters: the index of the texts written three times over.
      {"Σ", 2},  // ΣΑΠΟΥΝΙ and ΤΥΠΟΣ Σ; on PostgreSQL ΚΑΦΕΣ ends in a final sigma
      {"ς", 1},
      {"ΕΣ", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipeado);
    const QStringList esperadas = like(c.tipeado, c.maximo);
    int apartadas = 0, recorridas = 0, todas = 0;
    const QStringList pocas = buscar(c.tipeado, 1000, 0, c.maximo, &apartadas);
    const QStringList primeras = buscar(c.tipeado, 0, 1000, c.maximo, &recorridas);
    const int recorridosPrimeras = recorridos;
    const QStringList muchas = buscar(c.tipeado, 0, 0, c.maximo, &todas);
    int salteadas = 0;
    // The walk's one row is the first by description: every match but
    // SQLite's article without one sorts past it.
    const QStringList tardias = buscar(c.tipeado, 0, 1, c.maximo, &salteadas);
    const int recorridosTardias = recorridos;
    EXPECT_GE(esperadas.size(), c.hallados) << esperadas.join(u' ').toStdString();
    EXPECT_EQ(pocas, esperadas);
    EXPECT_EQ(primeras, esperadas);
    EXPECT_EQ(muchas, esperadas);
    EXPECT_EQ(tardias, esperadas);
    // A letter or two is first looked for in the first rows, apart.
    if (QString::fromUtf8(c.tipeado).size() < 3) continue;
    EXPECT_EQ(apartadas, 1);
    EXPECT_EQ(todas, 1);
    if (esperadas.isEmpty()) continue;  // SQLite's count finds nothing over the bound
    // SQLite counts its candidates apart, in a statement that does not name
    // the article master. Over the bound the walk's rows are sampled; the
    // walk follows when they hold the page (SQLite looks up the walk's last
    // row first), every match sorted when not.
    const bool camina = c.maximo < 100;
    EXPECT_EQ(recorridas, 1 + (camina ? (esPg() ? 1 : 2) : 1));
    EXPECT_EQ(recorridosPrimeras, camina ? 1 : 0);
    EXPECT_EQ(recorridosTardias, 0);
    EXPECT_EQ(salteadas, 2);
  }
  // On SQLite the article without description is the first match of "tor".
  EXPECT_EQ(like("tor", 1), QStringList{esPg() ? QStringLiteral("T6=BROCA TORNILLO") : QStringLiteral("TOR-0=")});
  int n = 0;
  // Within a price list, its articles alone, every way alike.
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, IDUNIDAD) "
                          "VALUES ('   1', 'V', 'T1', '', ''), ('   1', 'V', 'T6', '', ''), ('   1', 'V', 'T4', '', ''), "
                          "('   1', 'V', 'TOR-0', '', '')"));
  articulos.lista = QStringLiteral("   1");
  const QStringList enLista = like("tornillo", 100);
  EXPECT_EQ(enLista, (QStringList{"T6=BROCA TORNILLO", "T1=TORNILLO 1/2"}));
  EXPECT_EQ(buscar("tornillo", 1000, 0, 100, &n), enLista);
  EXPECT_EQ(buscar("tornillo", 0, 1000, 100, &n), enLista);
  EXPECT_EQ(buscar("tornillo", 0, 0, 100, &n), enLista);
  EXPECT_EQ(buscar("tornillo", 0, 1000, 1, &n), enLista.mid(0, 1));
  EXPECT_EQ(buscar("tor", 0, 1000, 2, &n), like("tor", 2));
}

// A user tied to a salesman sees only the salesman's clients, the code
// taken as data; an unknown user or one without salesman adds nothing.
TEST_P(ConsultasBusquedaTest, LaCondicionDelVendedorLimitaLosClientes) {
  ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, IDVENDEDOR) VALUES ('ANA', 'KT', 'O''1'), "
                          "('LUIS', 'KT', NULL)"));
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, DADA_DE_BAJA, IDVENDEDOR) VALUES "
                          "('C1', 'PEREZ HNOS', 'CL', 0, '   1'), ('C2', 'PEREZ Y CIA', 'CL', 0, 'O''1'), "
                          "('C3', 'PEREZ BAJA', 'CL', 1, 'O''1')"));
  EXPECT_EQ(consultas().CondicionVendedor(QStringLiteral(" ANA ")), QStringLiteral(" and IDVENDEDOR = 'O''1'"));
  EXPECT_EQ(consultas().CondicionVendedor(QStringLiteral("LUIS")), QString());
  EXPECT_EQ(consultas().CondicionVendedor(QStringLiteral("NADIE")), QString());

  const ConsultasBusqueda::Definicion clientes{
      QStringLiteral("VT_CLIENTES"), QStringLiteral("Razon_Social"), QStringLiteral("Codigo"),
      ConsultasBusqueda::Filtro(QStringLiteral("VT_CLIENTES")) + consultas().CondicionVendedor(QStringLiteral("ANA")),
      {}};
  EXPECT_EQ(claves(clientes, QStringLiteral("perez")), QStringList{"C2"});
  // The telephone source quotes its account the same way.
  EXPECT_TRUE(ConsultasBusqueda::TablaTelefonos(QStringLiteral(" O'1 ")).contains(QStringLiteral("CUENTA = 'O''1'")));
}

TEST_P(ConsultasBusquedaTest, AjustesDeLaConfiguracion) {
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX) VALUES "
                          "('DeshabilitaBusquedaCodigo', 'SI', NULL), ('Otra''Clave', '', 'largo')"));
  const auto si = consultas().Configuracion(QStringLiteral("DeshabilitaBusquedaCodigo"));
  ASSERT_TRUE(si);
  EXPECT_EQ(si->valor, QStringLiteral("SI"));
  EXPECT_EQ(si->valorAux, QString());
  const auto otra = consultas().Configuracion(QStringLiteral("Otra'Clave"));
  ASSERT_TRUE(otra);
  EXPECT_EQ(otra->valor, QString());
  EXPECT_EQ(otra->valorAux, QStringLiteral("largo"));
  EXPECT_EQ(consultas().Configuracion(QStringLiteral("NoExiste")), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Motores, ConsultasBusquedaTest, KT_MOTORES);

}  // namespace
}  // namespace busqprueba
