// The article look-up on a small article master, on SQLite and PostgreSQL.
#include "BaseLookup.h"

#include "lookup/EstadoConsultas.h"
#include "lookup/ExisteArticulo.h"

#include "config/EstadoConfig.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Variant.h"

#include <cstdint>

using namespace lookup;

namespace {

QString a25(const char* codigo) { return QString::fromLatin1(codigo).rightJustified(25, u' '); }

class Articulo : public baselookup::PruebaLookup {
 protected:
  void SetUp() override {
    PruebaLookup::SetUp();
    if (IsSkipped()) return;
    const char* filas[] = {
        // code, description, barcode, unit, business unit, extra columns
        "('                      101', 'TORNILLO', '            2012345012507', '   1', '   1', NULL, NULL, NULL, NULL, "
        "NULL, NULL, NULL)",
        "('                      999', 'BULONES', '            7790001001023', '   1', '   1', NULL, NULL, NULL, NULL, "
        "NULL, NULL, NULL)",
        "('                      202', 'CAJA DE TORNILLOS', '                      999', '   1', '   2', "
        "'            7790001001023', 'CJ', '                     4444', '           17791234567895', 'CJ', "
        "'2.1.1.0001', 'PRV.77')",
        "('                    12345', 'QUESO', NULL, 'KG', '   1', NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
        "('                    54321', 'SALAME', NULL, '   1', '   1', NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
        "('ABC-1', 'ARANDELA', NULL, '   1', '   1', NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
    };
    for (const char* f : filas)
      ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOBARRA, IDUNIDAD, IDTIPO, "
                              "CODIGOBARRA1, UMCB1, CODIGOBARRA3, CODIGOBARRADUN, UD_TTE, CUENTAPROVEEDOR, "
                              "CODIGOARTPROVEEDOR) VALUES ") +
               QString::fromLatin1(f));
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, IDUNIDAD) "
                            "VALUES ('   7', 'C', '                      101', '                     5678', '   1')"));
    estadoConfig().gUnidadMedidaKG = QStringLiteral("KG");
    sentencias();
  }
  void TearDown() override {
    vb::App::setEXEName(QStringLiteral("tarifario"));
    PruebaLookup::TearDown();
  }

  // Every output of one call.
  struct Salida {
    bool encontrado = false;
    QString codigo;
    QString descripcion = QStringLiteral("sin tocar");
    QString udBase = QStringLiteral("sin tocar");
    double cantidad = 0;
    vb::Currency importe;
    QString lote = QStringLiteral("sin tocar");
    bool buscarPrimero = false;
    std::int16_t aviso = 0;
    QString unidadCodigo;  // the barcode's own unit: the last column of the row
  };
  Salida buscar(const QString& texto, bool buscarPrimero = false, const QString& proveedor = {},
                const QString& lista = {}, const QString& tipoCpte = {}, std::int16_t aviso = 0) {
    Salida s;
    s.codigo = texto;
    s.buscarPrimero = buscarPrimero;
    s.aviso = aviso;
    ado::Recordset rs;
    s.encontrado = ExisteArticulo(s.codigo, rs, true, &s.buscarPrimero, &s.descripcion, proveedor, &s.udBase, lista,
                                  &s.cantidad, &s.importe, &s.lote, tipoCpte, &s.aviso);
    if (s.encontrado) s.unidadCodigo = rs(static_cast<int>(rs.Fields().Count() - 1)).Value().toString();
    return s;
  }
};

TEST_P(Articulo, FindsByEachKindOfCodeAndGivesBackTheArticleCode) {
  struct Caso {
    const char* texto;
    bool buscarPrimero;
    const char* proveedor;
    const char* lista;
    QString codigo;
    const char* descripcion;
    const char* unidadCodigo;  // "" for the statements without a second unit column
  };
  const Caso casos[] = {
      {"101", false, "", "", a25("101"), "TORNILLO", ""},
      {" 101 ", false, "", "", a25("101"), "TORNILLO", ""},
      {"abc-1", false, "", "", QStringLiteral("ABC-1"), "ARANDELA", ""},
      // Main barcode before another article's first extra barcode.
      {"7790001001023", false, "", "", a25("999"), "BULONES", ""},
      {"7790001001023", true, "", "", a25("999"), "BULONES", ""},
      // An article code before another article's barcode.
      {"999", false, "", "", a25("999"), "BULONES", ""},
      {"17791234567895", false, "", "", a25("202"), "CAJA DE TORNILLOS", "CJ"},
      // Extra barcode 3 without its own unit: the article's.
      {"4444", false, "", "", a25("202"), "CAJA DE TORNILLOS", "1"},
      // Supplier codes: through the purchase list, then the article's own.
      {"5678", false, "2.1.1.0001", "7", a25("101"), "TORNILLO", ""},
      {"PRV.77", false, "2.1.1.0001", "", a25("202"), "CAJA DE TORNILLOS", ""},
      {"PRV.77", false, "2.1.1.0001", "7", a25("202"), "CAJA DE TORNILLOS", ""},
  };
  for (const Caso& c : casos) {
    const Salida s =
        buscar(QString::fromLatin1(c.texto), c.buscarPrimero, QString::fromLatin1(c.proveedor), QString::fromLatin1(c.lista));
    ASSERT_TRUE(s.encontrado) << c.texto;
    EXPECT_EQ(s.codigo, c.codigo) << c.texto;
    EXPECT_EQ(s.descripcion, QString::fromLatin1(c.descripcion)) << c.texto;
    if (*c.unidadCodigo) {
      EXPECT_EQ(s.unidadCodigo.trimmed(), QString::fromLatin1(c.unidadCodigo)) << c.texto;
    }
    EXPECT_EQ(s.lote, QStringLiteral("sin tocar")) << c.texto;
  }
}

TEST_P(Articulo, NotFoundLeavesTheTextAndTheDescription) {
  struct Caso {
    const char* texto;
    const char* proveedor;
  };
  // The supplier's code needs its supplier; an apostrophe stays a value.
  const Caso casos[] = {{"NOEXISTE", ""}, {"5678", ""}, {"PRV.77", "2.1.1.0002"}, {"O'BRIEN", "2.1.1.0001"}};
  for (const Caso& c : casos) {
    const Salida s = buscar(QString::fromLatin1(c.texto), false, QString::fromLatin1(c.proveedor));
    EXPECT_FALSE(s.encontrado) << c.texto;
    EXPECT_EQ(s.codigo, QString::fromLatin1(c.texto));
    EXPECT_EQ(s.descripcion, QStringLiteral("sin tocar"));
    EXPECT_TRUE(s.udBase.isEmpty());
  }
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(Articulo, TriesTheCandidatesInOrderOneIndexedQueryEach) {
  sentencias();
  buscar(QStringLiteral("8"));
  const QString v = QStringLiteral("'") + a25("8") + QStringLiteral("'");
  EXPECT_EQ(sentencias(),
            QStringList({
                QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + v,
                QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE codigobarra =  ") + v + QStringLiteral(" AND codigobarra > ''"),
                QStringLiteral("SELECT *,IDUNIDAD AS UDBASE , ISNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS "
                               "WHERE CODIGOBARRADUN = ") + v + QStringLiteral(" AND CODIGOBARRADUN > ''"),
                QStringLiteral("SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB1,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS "
                               "WHERE CODIGOBARRA1 = ") + v + QStringLiteral(" AND CODIGOBARRA1 > ''"),
                QStringLiteral("SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB2,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS "
                               "WHERE CODIGOBARRA2 = ") + v + QStringLiteral(" AND CODIGOBARRA2 > ''"),
                QStringLiteral("SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB3,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS "
                               "WHERE CODIGOBARRA3 = ") + v + QStringLiteral(" AND CODIGOBARRA3 > ''"),
                QStringLiteral("SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB4,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS "
                               "WHERE CODIGOBARRA4 = ") + v + QStringLiteral(" AND CODIGOBARRA4 > ''"),
            }));
}

TEST_P(Articulo, BlankTextRunsNothingAndTouchesNothing) {
  const Salida s = buscar(QStringLiteral("   "), true);
  EXPECT_FALSE(s.encontrado);
  EXPECT_EQ(s.codigo, QStringLiteral("   "));
  EXPECT_TRUE(s.buscarPrimero);
  EXPECT_EQ(s.udBase, QStringLiteral("sin tocar"));
  EXPECT_TRUE(sentencias().isEmpty());
}

TEST_P(Articulo, ShortCodesAreNeverTriedFirstAsCodes) {
  EXPECT_FALSE(buscar(QStringLiteral("101"), true).buscarPrimero);
  EXPECT_TRUE(buscar(QStringLiteral("4444"), true).buscarPrimero);
}

TEST_P(Articulo, QuantityPrefixOutsideTheArticleMaster) {
  estadoConsultas().gTipoEAN = QStringLiteral("CCCCCPPPPPP");
  // The barcode after the prefix is looked up as it is, never as a label.
  Salida s = buscar(QStringLiteral("3*2012345012507"));
  EXPECT_TRUE(s.encontrado);
  EXPECT_EQ(s.codigo, a25("101"));
  EXPECT_EQ(s.cantidad, 3);

  s = buscar(QStringLiteral("0*123"));
  EXPECT_FALSE(s.encontrado);
  EXPECT_EQ(s.codigo, QStringLiteral("0*123"));
  EXPECT_EQ(s.cantidad, 0);

  vb::App::setEXEName(QStringLiteral("articulos"));
  s = buscar(QStringLiteral("3*101"));
  EXPECT_FALSE(s.encontrado);
  EXPECT_EQ(s.codigo, QStringLiteral("3*101"));
  EXPECT_EQ(s.cantidad, 0);
}

TEST_P(Articulo, BatchPrefixWhenBatchesAreAssignedAutomatically) {
  struct Caso {
    const char* texto;
    bool encontrado;
    QString codigo;
    const char* lote;
  };
  const Caso casos[] = {
      {"12A101", true, a25("101"), "12"},
      {"a101", true, a25("101"), ""},
      {"AB123", false, QStringLiteral("AB123"), "sin tocar"},
      {"12A", false, QStringLiteral("12A"), "sin tocar"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(buscar(QString::fromLatin1(c.texto)).lote, QStringLiteral("sin tocar")) << "batches off: " << c.texto;
  }
  estadoConfig().gAsignaLoteAutomaticoINGOP = true;
  for (const Caso& c : casos) {
    const Salida s = buscar(QString::fromLatin1(c.texto));
    EXPECT_EQ(s.encontrado, c.encontrado) << c.texto;
    EXPECT_EQ(s.codigo, c.codigo) << c.texto;
    EXPECT_EQ(s.lote, QString::fromLatin1(c.lote)) << c.texto;
  }
}

TEST_P(Articulo, ScaleLabelFindsItsArticleAndWeight) {
  // The article master windows load the mask from the settings.
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) "
                          "VALUES ('DATOS', 'TIPOEAN', ' CCCCCPPPPPP ', '', 0)"));
  CargaTipoEAN();
  EXPECT_EQ(estadoConsultas().gTipoEAN, QStringLiteral("CCCCCPPPPPP"));

  struct Caso {
    const char* mascara;
    const char* texto;
    bool buscarPrimero;
    bool encontrado;
    QString codigo;
    double cantidad;
  };
  const Caso casos[] = {
      {"CCCCCPPPPPP", "2012345012507", false, true, a25("12345"), 1.25},
      {"ccccCPPPPPP", "-2012345012507", false, true, a25("12345"), -1.25},
      // The label is first tried as a code: here it is an article's barcode.
      {"CCCCCPPPPPP", "2012345012507", true, true, a25("101"), 0},
      // Weight in grams for an article not sold by the kilogram.
      {"0CCCCCPPPPPP", "0543210012507", false, true, a25("54321"), 1250},
      {"0CCCCCPPPPPP", "0123450012507", false, true, a25("12345"), 1.25},
      // A decoded code that names no article.
      {"CCCCCPPPPPP", "2099999012507", false, false, QStringLiteral("99999"), 1.25},
      // No mask: the barcode itself.
      {"", "2012345012507", false, true, a25("101"), 0},
  };
  for (const Caso& c : casos) {
    estadoConsultas().gTipoEAN = QString::fromLatin1(c.mascara);
    const Salida s = buscar(QString::fromLatin1(c.texto), c.buscarPrimero);
    EXPECT_EQ(s.encontrado, c.encontrado) << c.mascara << " " << c.texto;
    EXPECT_EQ(s.codigo, c.codigo) << c.mascara << " " << c.texto;
    EXPECT_DOUBLE_EQ(s.cantidad, c.cantidad) << c.mascara << " " << c.texto;
  }
}

TEST_P(Articulo, SalesProgramsRefuseAnotherBusinessUnitsArticle) {
  vb::App::setEXEName(QStringLiteral("ventas"));
  estadoConfig().gRazonSocialPorUnidad = true;
  estadoConfig().gUnidadNegocio = QStringLiteral("   1");

  Salida s = buscar(QStringLiteral("202"));
  EXPECT_FALSE(s.encontrado);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].prompt,
            QStringLiteral("Este articulo pertenece a una unidad de negocio distinta a la seleccionada"));

  ui::Script::clear();
  s = buscar(QStringLiteral("202"), false, {}, {}, {}, 1);
  EXPECT_TRUE(s.encontrado);
  EXPECT_EQ(s.aviso, 2);
  EXPECT_TRUE(buscar(QStringLiteral("202"), false, {}, {}, QStringLiteral("np")).encontrado);
  EXPECT_TRUE(buscar(QStringLiteral("101")).encontrado);
  EXPECT_TRUE(ui::Script::asked().empty());

  // Outside the sales programs the unit is not checked.
  vb::App::setEXEName(QStringLiteral("tarifario"));
  EXPECT_TRUE(buscar(QStringLiteral("202")).encontrado);
}

TEST_P(Articulo, AnEditableRowCanBeSavedByTheCaller) {
  QString codigo = QStringLiteral("101");
  ado::Recordset rs;
  ASSERT_TRUE(ExisteArticulo(codigo, rs, false));
  rs(QStringLiteral("DESCRIPCION")).setValue(QStringLiteral("TORNILLO 3/8"));
  rs.Update();
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '") + a25("101") +
                  QStringLiteral("'")),
            QStringLiteral("TORNILLO 3/8"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Articulo, KT_MOTORES);

}  // namespace
