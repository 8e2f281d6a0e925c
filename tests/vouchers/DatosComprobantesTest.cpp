// The utilities' reads on the demo's vouchers and on rows made to show
// their edges: first row by ID, a type or letter with a quote in it, keys
// that differ from the stored ones in blanks and case.
#include "support/BaseDatosPrueba.h"
#include "vouchers/DatosComprobantes.h"
#include "vouchers/UtilidadesLineas.h"

#include "data/DB_Dll.h"

namespace {

using comprobantes::Catalogo;
using comprobantes::DatosComprobantes;

class DatosComprobantesTest : public ktprueba::BaseDatosPrueba {
 protected:
  DatosComprobantesTest()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_comprobantes"),
                         .nombre = QStringLiteral("comprobantes"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Demo,
                         .vaciarEnPg = {}}) {}
};

TEST_P(DatosComprobantesTest, LinesPerSheetComeFromTheFirstRowOfTheTypeAndLetter) {
  DatosComprobantes datos(db());
  EXPECT_EQ(datos.LineasPorHoja(QStringLiteral("FC"), QStringLiteral("B")), 10);
  EXPECT_EQ(datos.LineasPorHoja(QStringLiteral("fc"), QStringLiteral("b")), 10) << "codes compare without case";
  EXPECT_EQ(datos.LineasPorHoja(QStringLiteral("FC"), QStringLiteral("X")), std::nullopt) << "no row: no limit";

  // A later row of the same type and letter does not count; a null count reads as 0.
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CANTLINEAS) VALUES ('FC', 'B', 99)"));
  EXPECT_EQ(datos.LineasPorHoja(QStringLiteral("FC"), QStringLiteral("B")), 10);
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CANTLINEAS) VALUES ('O''X', 'A', NULL)"));
  EXPECT_EQ(datos.LineasPorHoja(QStringLiteral("O'X"), QStringLiteral("A")), 0);
  EXPECT_EQ(datos.LineasPorHoja(QStringLiteral("' OR '1'='1"), QStringLiteral("A")), std::nullopt);
  ejecutar(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE WHERE CANTLINEAS = 99 OR TC = 'O''X'"));
}

TEST_P(DatosComprobantesTest, DescriptionsOfManyGroupsInOneStatement) {
  DatosComprobantes datos(db());
  sentencias();
  // Keys as the grid holds them: stored, trimmed, in other case, repeated,
  // and one the catalogue lacks.
  const auto rubros = datos.Descripciones(Catalogo::Rubros, {QStringLiteral("   1"), QStringLiteral("7"),
                                                             QStringLiteral(" 7 "), QStringLiteral("99"),
                                                             QString()});
  EXPECT_EQ(sentencias().size(), 1);
  EXPECT_EQ(rubros.size(), 2);
  EXPECT_EQ(rubros.value(QStringLiteral("1")), QStringLiteral("ALMACÉN"));
  EXPECT_EQ(rubros.value(lineas::claveIndice(QStringLiteral(" 7"))), QStringLiteral("FERRETERÍA"));
  EXPECT_FALSE(rubros.contains(QStringLiteral("99")));

  ejecutar(QStringLiteral("INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('ab', ' Marca ab ')"));
  const auto tipos = datos.Descripciones(Catalogo::TiposArticulo, {QStringLiteral("AB"), QStringLiteral("a'b")});
  EXPECT_EQ(tipos.value(lineas::claveIndice(QStringLiteral("AB"))), QStringLiteral("Marca ab"));
  EXPECT_EQ(tipos.size(), 1);
  ejecutar(QStringLiteral("DELETE FROM V_TA_TIPOARTICULO WHERE IDTIPO = 'ab'"));
  EXPECT_TRUE(datos.Descripciones(Catalogo::Rubros, {}).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, DatosComprobantesTest, KT_MOTORES);

}  // namespace
