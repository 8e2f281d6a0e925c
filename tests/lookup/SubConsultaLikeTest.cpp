// The generic LIKE search over the look-up window, on SQLite and PostgreSQL:
// the rows offered, the key handed back, and that typed text never becomes SQL.
#include "BaseLookup.h"

#include "lookup/ConsultaCampoArticulo.h"
#include "lookup/ModConsultas.h"
#include "lookup/SubConsultaLike.h"

#include "config/Cfg.h"
#include "config/EstadoConfig.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"

#include <QFile>

using namespace lookup;
using baselookup::elegirFila;

namespace {

QString codigo25(const char* c) { return QString::fromLatin1(c).rightJustified(25, u' '); }

class ConsultaLike : public baselookup::PruebaLookup {
 protected:
  void SetUp() override {
    PruebaLookup::SetUp();
    if (IsSkipped()) return;
    const struct {
      const char* codigo;
      const char* descripcion;
      int suspendido;
    } articulos[] = {
        {"101", "TORNILLO 3/8", 0},     {"102", "CAJA DE TORNILLOS", 0}, {"103", "TUERCA 3/8", 0},
        {"104", "DESCUENTO 100%", 0},   {"105", "DESCUENTO 1000", 0},    {"106", "TAPA_CIEGA", 0},
        {"107", "TAPAXCIEGA", 0},       {"108", "CABLE [2X1]", 0},       {"109", "CALLE O'HIGGINS", 0},
        {"1010", "TORNILLO VIEJO", 1},
    };
    for (const auto& a : articulos)
      ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO) VALUES ('%1', '%2', %3)")
                   .arg(codigo25(a.codigo), QString::fromLatin1(a.descripcion).replace(u'\'', QStringLiteral("''")))
                   .arg(a.suspendido));
    ejecutar(QStringLiteral(
        "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, TITULO, DADA_DE_BAJA, NUMERO_DOCUMENTO) VALUES "
        "('CLI.0001', 'PEREZ JUAN', 'CL', 0, 0, '20123456789'), ('CLI.0002', 'PEREZ VIEJO', 'CL', 0, 1, NULL), "
        "('CLI.0003', 'GOMEZ ANA', 'CL', 0, 0, '27999888777'), ('PRV.0001', 'PEREZ HNOS', 'PR', 0, 0, NULL), "
        "('1.1', 'ACTIVO', NULL, 1, 0, NULL), ('1.1.01', 'CAJA', NULL, 0, 0, NULL)"));
    auto& dc = corwprint::DialogoConsulta::instancia();
    dc.ArchivoConsultas = QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("consultas.crv"));
    QFile::remove(dc.ArchivoConsultas);
    CreaConsultasDefault();
    filas = baselookup::registrarFilas();
    sentencias();
  }

  // Runs one search; the user picks the row whose `columna` is `valor`
  // (nothing when empty). Returns the result argument.
  QString buscar(const QString& tabla, const QString& texto, const QString& columna = {}, const QString& valor = {},
                 bool porCodigo = false, const QString& filtro = {}) {
    ui::Script::onModal(elegirFila(columna, valor));
    QString resultado = QStringLiteral("sin tocar");
    SubConsultaLike(tabla, texto, resultado, 0, porCodigo, filtro);
    return resultado;
  }
  QStringList articulosOfrecidos() const {
    QStringList c = filas->ofrecidos(QStringLiteral("IDARTICULO"));
    std::sort(c.begin(), c.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return c;
  }

  std::shared_ptr<baselookup::FilasRegistradas> filas;
};

TEST_P(ConsultaLike, ArticleSearchMatchesTheTypedTextLiterally) {
  const struct {
    const char* usaLike;
    const char* texto;
    bool porCodigo;
    QStringList ofrecidos;
  } casos[] = {
      {"NO", "tor", false, {"101", "1010"}},  // begins with, any case
      {"SI", "tor", false, {"101", "102", "1010"}},
      {"SI", "caja tor", false, {"102"}},  // words in the order typed
      {"SI", "tor caja", false, {}},
      {"SI", "100%", false, {"104"}},  // "%" is no wildcard
      {"SI", "TAPA_", false, {"106"}},  // nor is "_"
      {"SI", "[2X1]", false, {"108"}},  // nor "[...]"
      {"SI", "O'HIGGINS", false, {"109"}},
      {"SI", "10", true, {"101", "102", "103", "104", "105", "106", "107", "108", "109"}},  // by code, not suspended
  };
  for (const auto& c : casos) {
    GrabaCfg(QStringLiteral("UsaConsultaLIKE"), vb::Variant(QString::fromLatin1(c.usaLike)));
    buscar(QStringLiteral("V_MA_Articulos"), QString::fromLatin1(c.texto), {}, {}, c.porCodigo);
    ASSERT_FALSE(filas->pedidos.isEmpty());
    EXPECT_EQ(filas->resultados.last().error, QString()) << c.texto;
    EXPECT_EQ(articulosOfrecidos(), c.ofrecidos) << c.usaLike << " " << c.texto;
    // The typed text is a bound value, never part of the statement.
    if (!c.porCodigo) {
      EXPECT_FALSE(filas->pedidos.last().origen.contains(QString::fromLatin1(c.texto).trimmed(), Qt::CaseInsensitive))
          << filas->pedidos.last().origen.toStdString();
    }
  }
}

TEST_P(ConsultaLike, ArticleSearchHandsBackTheChosenCodeAndHonoursTheRowLimit) {
  GrabaCfg(QStringLiteral("UsaConsultaLIKE"), vb::Variant(QStringLiteral("SI")));
  GrabaCfg(QStringLiteral("TopConsArt"), vb::Variant(QStringLiteral("2")));
  EXPECT_EQ(buscar(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("tor"), QStringLiteral("DESCRIPCION"),
                   QStringLiteral("CAJA DE TORNILLOS")),
            QStringLiteral("102"));
  EXPECT_EQ(filas->resultados.last().filas.size(), 2);
  EXPECT_TRUE(filas->pedidos.last().origen.startsWith(QStringLiteral("SELECT top 2 ")));

  GrabaCfg(QStringLiteral("TopConsArt"), vb::Variant(QStringLiteral("muchos")));
  EXPECT_EQ(buscar(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("tor")), QString());  // nothing chosen
  EXPECT_TRUE(filas->pedidos.last().origen.startsWith(QStringLiteral("SELECT top 1000 ")));
}

TEST_P(ConsultaLike, ArticleSearchWithoutTextCanBeRefused) {
  estadoConfig().gExigeClaveConsultaLike = true;
  ui::Script::clear();
  EXPECT_EQ(buscar(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("   ")), QStringLiteral("sin tocar"));
  EXPECT_TRUE(filas->pedidos.isEmpty());
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts()[0].startsWith(QStringLiteral("Atencion, por la gran cantidad de Articulos")));
}

TEST_P(ConsultaLike, ClientsMatchNameOrDocumentAndLeaveOutClosedAccounts) {
  EXPECT_EQ(buscar(QStringLiteral("vt_clientes"), QStringLiteral("perez"), QStringLiteral("CODIGO"),
                   QStringLiteral("CLI.0001")),
            QStringLiteral("CLI.0001"));
  EXPECT_EQ(filas->ofrecidos(QStringLiteral("CODIGO")), QStringList{QStringLiteral("CLI.0001")});
  buscar(QStringLiteral("VT_CLIENTES"), QStringLiteral("99988"));
  EXPECT_EQ(filas->ofrecidos(QStringLiteral("CODIGO")), QStringList{QStringLiteral("CLI.0003")});
  // The clients' title left in the field counts as nothing typed.
  estadoConfig().gTituloClientes = QStringLiteral("Clientes");
  buscar(QStringLiteral("VT_CLIENTES"), QStringLiteral("CLIENTES"));
  QStringList todos = filas->ofrecidos(QStringLiteral("CODIGO"));
  todos.sort();
  EXPECT_EQ(todos, QStringList({QStringLiteral("CLI.0001"), QStringLiteral("CLI.0003")}));
}

TEST_P(ConsultaLike, DefinitionFilterAndCallerConditionBothApply) {
  auto& dc = corwprint::DialogoConsulta::instancia();
  QFile::remove(dc.ArchivoConsultas);
  AgregaRegConsultas(dc.ArchivoConsultas, {{QStringLiteral("CUENTAS"), QStringLiteral("MA_CUENTAS"),
                                           QStringLiteral("|DESCRIPCION|CODIGO|"), QStringLiteral("TITULO = 0")}});
  buscar(QStringLiteral("ma_cuentas"), QStringLiteral("perez"), {}, {}, false, QStringLiteral("  TIPOVISTA = 'PR' "));
  EXPECT_EQ(filas->ofrecidos(QStringLiteral("CODIGO")), QStringList{QStringLiteral("PRV.0001")});
  buscar(QStringLiteral("MA_CUENTAS"), QStringLiteral("a"));
  QStringList sinTitulos = filas->ofrecidos(QStringLiteral("CODIGO"));
  sinTitulos.sort();
  EXPECT_EQ(sinTitulos, QStringList({QStringLiteral("1.1.01"), QStringLiteral("CLI.0001"), QStringLiteral("CLI.0003")}));
}

TEST_P(ConsultaLike, RecipientsSplitTheChosenKeyAtItsWidths) {
  struct Caso {
    const char* fila;  // CLIENTE, CODIGO, SUCURSAL, NOMBRE as stored
    const char* nombre;
    const char* cliente;
    const char* destinatario;
    const char* sucursal;
  };
  const Caso casos[] = {
      // A right-aligned client code: its leading blanks must not shift the parts.
      {"'  12', 'ENTREGA-NORTE-01', '    03', 'DEPOSITO NORTE'", "DEPOSITO NORTE", "12", "ENTREGA-NORTE-01", "03"},
      // A recipient code shorter than its width, blank-filled as stored.
      {"'C001', 'DEST01          ', '000002', 'OBRA SUR'", "OBRA SUR", "C001", "DEST01", "000002"},
      // ... and one stored without its blanks.
      {"'C002', 'DEST02', '000003', 'OBRA OESTE'", "OBRA OESTE", "C002", "DEST02", "000003"},
  };
  for (const Caso& c : casos) {
    ejecutar(QStringLiteral("INSERT INTO MA_DESTINATARIOS (CLIENTE, CODIGO, SUCURSAL, NOMBRE) VALUES (") +
             QString::fromLatin1(c.fila) + u')');
    ui::Script::onModal(elegirFila(QStringLiteral("Nombre"), QString::fromLatin1(c.nombre)));
    QString resultado, sucursal = QStringLiteral("x"), tercero = QStringLiteral("x"), cliente = QStringLiteral("x");
    SubConsultaLike(QStringLiteral("MA_DESTINATARIOS"), QString::fromLatin1(c.nombre), resultado, 0, false, {},
                    &sucursal, &tercero, &cliente);
    EXPECT_EQ(filas->resultados.last().error, QString()) << c.nombre;
    EXPECT_EQ(cliente, QString::fromLatin1(c.cliente)) << c.nombre;
    EXPECT_EQ(resultado, QString::fromLatin1(c.destinatario)) << c.nombre;
    EXPECT_EQ(sucursal, QString::fromLatin1(c.sucursal)) << c.nombre;
    EXPECT_EQ(tercero, QString()) << c.nombre;
  }
}

TEST_P(ConsultaLike, CattleConsignmentsGetTheirDefinitionOnTheFirstSearch) {
  ejecutar(QStringLiteral("INSERT INTO V_MV_TROPA (DTE, IDTROPA, PATENTE) VALUES ('DTE-77', 'T1', 'AB123CD')"));
  const QString id = valor(QStringLiteral("SELECT ID FROM V_MV_TROPA"));
  ui::Script::onModal(elegirFila(QStringLiteral("DTE"), QStringLiteral("DTE-77")));
  QString resultado, segundo;
  SubConsultaLike(QStringLiteral("v_mv_tropa"), QStringLiteral("77"), resultado, 0, false, {}, &segundo);
  EXPECT_EQ(filas->resultados.last().error, QString());
  EXPECT_EQ(resultado, QStringLiteral("DTE-77"));
  EXPECT_EQ(segundo, id);
  QString campos, busqueda;
  LeeCamposConsulta(QStringLiteral("v_mv_tropa"), campos, busqueda);
  EXPECT_EQ(busqueda, QStringLiteral("FechaDte"));
}

TEST_P(ConsultaLike, FailuresAreReportedNotTakenForNoMatch) {
  auto& dc = corwprint::DialogoConsulta::instancia();
  QFile::remove(dc.ArchivoConsultas);
  AgregaRegConsultas(dc.ArchivoConsultas,
                     {{QStringLiteral("CONTACTOS"), QStringLiteral("MA_CONTACTOS"), QStringLiteral("|NO_EXISTE|IDCONTACTO|"), {}},
                      {QStringLiteral("CUENTAS"), QStringLiteral("MA_CUENTAS"),
                       QStringLiteral("|DESCRIPCION|CODIGO;DELETE FROM MA_CUENTAS|"), {}}});
  ui::Script::clear();
  // A column the table lacks: the window says the rows could not be read.
  ui::Script::answer(ui::vbOK);
  EXPECT_EQ(buscar(QStringLiteral("MA_CONTACTOS"), QStringLiteral("x")), QString());
  EXPECT_FALSE(filas->resultados.last().error.isEmpty());
  // A definition that is no column list never reaches the database.
  const qsizetype pedidos = filas->pedidos.size();
  ui::Script::answer(ui::vbAbort);
  EXPECT_EQ(buscar(QStringLiteral("MA_CUENTAS"), QStringLiteral("x")), QStringLiteral("sin tocar"));
  EXPECT_EQ(filas->pedidos.size(), pedidos);
  EXPECT_EQ(contar(QStringLiteral("MA_CUENTAS")), 6);
  // No definition at all: the user is told so.
  ui::Script::answer(ui::vbOK);
  EXPECT_EQ(buscar(QStringLiteral("V_TA_RUBROS"), QStringLiteral("x")), QStringLiteral("sin tocar"));
  const QStringList avisos = ui::Script::prompts();
  ASSERT_EQ(avisos.size(), 3);
  EXPECT_TRUE(avisos[0].contains(QStringLiteral("NO_EXISTE"), Qt::CaseInsensitive)) << avisos[0].toStdString();
  EXPECT_TRUE(avisos[1].contains(QStringLiteral("Lista de columnas no válida"))) << avisos[1].toStdString();
  EXPECT_EQ(avisos[2], QStringLiteral("No hay seleccionados campos personalizados para la consulta de V_TA_RUBROS"));
}

// An article window's box whose table is the articles or the accounts: the
// box's table picks the search, its data field the accounts offered (ledger
// accounts without titles for the two accounting boxes, suppliers for any
// other), and the chosen key comes back; other tables are not searched here.
TEST_P(ConsultaLike, ArticleWindowBoxesSearchArticlesOrTheirAccounts) {
  GrabaCfg(QStringLiteral("UsaConsultaLIKE"), vb::Variant(QStringLiteral("SI")));
  const struct {
    const char* tabla;  // the box's tag
    const char* dato;   // the box's data field
    const char* texto;
    bool porCodigo;
    const char* columna;
    QStringList ofrecidos;
    const char* elegido;
  } casos[] = {
      {"V_MA_ARTICULOS", "CodigoArtProveedor", "tor", false, "IDARTICULO", {"101", "102", "1010"}, "102"},
      {"v_ma_articulos_insumos", "INSUMO_IdArticulo", "10", true, "IDARTICULO",
       {"101", "102", "103", "104", "105", "106", "107", "108", "109"}, "109"},
      {"MA_CUENTAS", "CuentaContable", "a", false, "CODIGO", {"1.1.01", "CLI.0001", "CLI.0003"}, "1.1.01"},
      {"ma_cuentas", "cuentacontablec", "a", false, "CODIGO", {"1.1.01", "CLI.0001", "CLI.0003"}, "CLI.0003"},
      {"MA_CUENTAS", "CuentaProveedor", "perez", false, "CODIGO", {"PRV.0001"}, "PRV.0001"},
      {"MA_CUENTAS", "NLCCuentaProveedor", "", false, "CODIGO", {"PRV.0001"}, ""},
  };
  for (const auto& c : casos) {
    const QString tabla = QString::fromLatin1(c.tabla);
    ASSERT_TRUE(EsConsultaArticuloOCuenta(tabla)) << c.tabla;
    ui::Script::onModal(elegirFila(QLatin1String(c.columna), QString::fromLatin1(c.elegido)));
    QString resultado = QStringLiteral("sin tocar");
    ConsultaArticuloOCuenta(tabla, QString::fromLatin1(c.dato), QString::fromLatin1(c.texto), c.porCodigo, resultado);
    ASSERT_FALSE(filas->pedidos.isEmpty()) << c.dato;
    EXPECT_EQ(filas->resultados.last().error, QString()) << c.dato;
    QStringList ofrecidos = QLatin1String(c.columna) == u"CODIGO" ? filas->ofrecidos(QStringLiteral("CODIGO"))
                                                                   : articulosOfrecidos();
    if (QLatin1String(c.columna) == u"CODIGO") ofrecidos.sort();
    EXPECT_EQ(ofrecidos, c.ofrecidos) << c.tabla << " " << c.dato;
    EXPECT_EQ(resultado, QString::fromLatin1(c.elegido)) << c.tabla << " " << c.dato;
  }
  for (const char* otra : {"V_TA_FAMILIAS", "VT_PROVEEDORES", "V_MA_ARTICULOS_X", ""}) {
    EXPECT_FALSE(EsConsultaArticuloOCuenta(QLatin1String(otra))) << otra;
    const qsizetype pedidos = filas->pedidos.size();
    QString resultado = QStringLiteral("sin tocar");
    ConsultaArticuloOCuenta(QLatin1String(otra), QStringLiteral("CuentaContable"), QStringLiteral("a"), false, resultado);
    EXPECT_EQ(filas->pedidos.size(), pedidos) << otra;
    EXPECT_EQ(resultado, QStringLiteral("sin tocar")) << otra;
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, ConsultaLike, KT_MOTORES);

}  // namespace
