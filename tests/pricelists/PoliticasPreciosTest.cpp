// Price policies (finding, creating, the code series, two stations at once)
// and the rounding of article prices.
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "pricelists/EstadoTarifario.h"
#include "pricelists/PoliticasPrecios.h"
#include "support/BaseDatosPrueba.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Regional.h"
#include "platform/vb/VbError.h"

#include <QStringList>

namespace {

vb::Currency m(const char* texto) { return *vb::Currency::parse(QString::fromLatin1(texto)); }

FactoresPolitica factores(std::initializer_list<const char*> valores) {
  FactoresPolitica f{};
  std::size_t i = 0;
  for (const char* v : valores) f[i++] = m(v);
  return f;
}

// ---- rounding ------------------------------------------------------------------

struct Redondeo {
  float paso;
  float decimales;
  const char* precio;
  const char* esperado;
};

class RedondearPrecioTest : public ::testing::TestWithParam<Redondeo> {};

TEST_P(RedondearPrecioTest, SubeAlPasoYRedondeaALosDecimales) {
  const Redondeo& c = GetParam();
  EstadoTarifario& e = estadoTarifario();
  e.gRedondeoDecimales = c.paso;
  e.gDecimalesArticulos = c.decimales;
  EXPECT_EQ(RedondearPrecio(m(c.precio)), m(c.esperado))
      << "paso " << c.paso << ", decimales " << c.decimales << ", precio " << c.precio;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RedondearPrecioTest,
    ::testing::Values(
        // the next multiple of the step, a multiple unchanged
        Redondeo{0.5f, 2, "10.30", "10.50"}, Redondeo{0.5f, 2, "10.00", "10.00"}, Redondeo{0.5f, 2, "10.50", "10.50"},
        Redondeo{0.5f, 2, "10.51", "11.00"}, Redondeo{1, 0, "10.01", "11"}, Redondeo{1, 0, "10", "10"},
        Redondeo{0.5f, 2, "0", "0"},
        // the single-precision step: 0.05 is a little more than 0.05
        Redondeo{0.05f, 2, "10.03", "10.05"}, Redondeo{0.05f, 2, "10.05", "10.05"},
        Redondeo{0.05f, 2, "10.00", "10.00"},
        // a fraction equal to the step stays; the multiples count from zero
        Redondeo{0.375f, 0, "10.375", "10.375"}, Redondeo{0.375f, 0, "10.30", "10.50"},
        // then the decimals, halves to even; the decimals setting itself rounds half to even
        Redondeo{0.375f, 2, "10.375", "10.38"}, Redondeo{0.005f, 2, "10.365", "10.36"},
        Redondeo{0.375f, 2.5f, "10.375", "10.38"}, Redondeo{0.375f, 1.5f, "10.375", "10.38"},
        Redondeo{0.0001f, 1, "10.3333", "10.3"},
        // negative prices: the quotient is cut toward zero
        Redondeo{0.5f, 2, "-10.30", "-9.50"},
        // no step: nothing at all, not even the decimals
        Redondeo{0, 2, "10.3333", "10.3333"}, Redondeo{-1, 2, "10.3333", "10.3333"}));

// ---- policies --------------------------------------------------------------------

class Politicas : public ktprueba::BaseDatosPrueba {
 protected:
  Politicas()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_politicas"),
                         .nombre = QStringLiteral("politicas"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                         .vaciarEnPg = {QStringLiteral("V_TA_POLITICAPRECIOS"),
                                        QStringLiteral("TA_CONFIGURACION")}}) {}

  void guardarCodigos(const QStringList& codigos) {
    for (const QString& c : codigos)
      ejecutar(QStringLiteral("INSERT INTO V_TA_POLITICAPRECIOS (CODIGO, DESCRIPCION) VALUES ('%1', 'x')").arg(c));
  }
  QStringList codigos() { return columna(QStringLiteral("SELECT CODIGO FROM V_TA_POLITICAPRECIOS ORDER BY CODIGO")); }
  QString clase1(const QString& codigo) {
    return valor(QStringLiteral("SELECT CLASE1 FROM V_TA_POLITICAPRECIOS WHERE CODIGO = '%1'").arg(codigo));
  }
  QStringList escrituras() {
    QStringList s = sentencias();
    return s.filter(QStringLiteral("INSERT"), Qt::CaseInsensitive);
  }
};

TEST_P(Politicas, BuscaLaDeLosOchoFactoresOCreaUnaNueva) {
  const FactoresPolitica a = factores({"35.5", "30", "25", "20", "0", "0", "0", "0"});
  EXPECT_EQ(ObtenerPoliticaPrecios(a), QStringLiteral("1000"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_TA_POLITICAPRECIOS WHERE CODIGO = '1000'")),
            QStringLiteral("35.5/30/25/20/0/0/0/0"));
  EXPECT_EQ(valor(QStringLiteral("SELECT FCLASE3 FROM V_TA_POLITICAPRECIOS WHERE CODIGO = '1000'")),
            QStringLiteral("<CLASE3>"));
  escrituras();

  // The same eight factors: the same code, nothing written.
  EXPECT_EQ(ObtenerPoliticaPrecios(a), QStringLiteral("1000"));
  EXPECT_TRUE(escrituras().isEmpty());

  // One factor 0.01 away is another policy.
  const FactoresPolitica b = factores({"35.5", "30", "25", "20", "0", "0", "0", "0.01"});
  EXPECT_EQ(ObtenerPoliticaPrecios(b), QStringLiteral("1001"));
  EXPECT_EQ(codigos(), (QStringList{QStringLiteral("1000"), QStringLiteral("1001")}));
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(Politicas, LaDescripcionLlevaPuntoDecimalYCabeEnCincuenta) {
  // Decimal comma: the description and the statement still use a point.
  const vb::NumberSeparators antes = vb::numberSeparators();
  vb::setNumberSeparators({u',', u'.'});
  const FactoresPolitica largos =
      factores({"123456.1234", "2.5", "123456.1234", "123456.1234", "123456.1234", "123456.1234", "7", "8"});
  const QString codigo = ObtenerPoliticaPrecios(largos);
  vb::setNumberSeparators(antes);
  ASSERT_EQ(codigo, QStringLiteral("1000"));
  const QString completa = QStringLiteral("123456.1234/2.5/123456.1234/123456.1234/123456.1234/123456.1234/7/8");
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_TA_POLITICAPRECIOS WHERE CODIGO = '1000'")),
            completa.left(50));
  EXPECT_EQ(valor(QStringLiteral("SELECT CLASE2 FROM V_TA_POLITICAPRECIOS WHERE CODIGO = '1000'")).toDouble(), 2.5);
  // Found again by its exact factors.
  EXPECT_EQ(ObtenerPoliticaPrecios(largos), QStringLiteral("1000"));
}

TEST_P(Politicas, LaSerieDeCodigos) {
  QStringList digitosAgotados;
  for (int d = 1; d <= 9; ++d) digitosAgotados << QStringLiteral("%1999").arg(d);
  const struct {
    QStringList guardados;
    const char* siguiente;
  } casos[] = {
      {{}, "1000"},
      {{"1000"}, "1001"},
      {{"1000", "1041"}, "1042"},
      {{"1999"}, "2000"},
      {{"1999", "2000", "2001"}, "2002"},
      {digitosAgotados, "A001"},
      {digitosAgotados + QStringList{"A999"}, "B001"},
      {digitosAgotados + QStringList{"A041", "A007"}, "A042"},
      // a series of codes beginning with a blank goes on first, and ends at 999
      {{"   7", "1000"}, " 008"},
      {{"  12", "   9"}, " 013"},
      {{" 999"}, "1000"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.guardados.join(u',').toStdString());
    ejecutar(QStringLiteral("DELETE FROM V_TA_POLITICAPRECIOS"));
    guardarCodigos(c.guardados);
    EXPECT_EQ(CodigoNuevoPolitica(db()), QString::fromLatin1(c.siguiente));
  }
}

TEST_P(Politicas, UnCodigoQueNoEsNumeroLlegaAlLlamador) {
  guardarCodigos({QStringLiteral("1ABC")});
  try {
    CodigoNuevoPolitica(db());
    ADD_FAILURE() << "no hubo error";
  } catch (const vb::VbError& e) {
    EXPECT_EQ(e.Number, 13);
  }
}

TEST_P(Politicas, SinCodigoLibreNoSeEscribeNada) {
  ui::Script::clear();
  EXPECT_EQ(CrearPoliticaPrecios(db(), factores({"1", "2"}), QString()), QString());
  EXPECT_EQ(contar(QStringLiteral("V_TA_POLITICAPRECIOS")), 0);
  EXPECT_EQ(ui::Script::prompts(),
            QStringList{QStringLiteral("No quedan códigos libres para una nueva política de precios.")});
}

// Two stations: each chooses its code from what it reads, then inserts.
TEST_P(Politicas, DosEstacionesALaVezNoCompartenCodigo) {
  DB_Dll otra;
  conectar(otra);
  if (HasFatalFailure()) return;
  const FactoresPolitica deA = factores({"10"});
  const FactoresPolitica deB = factores({"20"});

  // A has chosen 1000 when B creates its policy under that code.
  const QString elegido = CodigoNuevoPolitica(db());
  ASSERT_EQ(elegido, QStringLiteral("1000"));
  EXPECT_EQ(ObtenerPoliticaPrecios(otra, deB), QStringLiteral("1000"));
  EXPECT_EQ(CrearPoliticaPrecios(db(), deA, elegido), QStringLiteral("1001"));
  EXPECT_EQ(clase1(QStringLiteral("1000")).toDouble(), 20);
  EXPECT_EQ(clase1(QStringLiteral("1001")).toDouble(), 10);

  // Both creating the same factors: one policy, both get its code.
  const FactoresPolitica comunes = factores({"30", "15"});
  const QString otroElegido = CodigoNuevoPolitica(db());
  ASSERT_EQ(otroElegido, QStringLiteral("1002"));
  EXPECT_EQ(ObtenerPoliticaPrecios(otra, comunes), QStringLiteral("1002"));
  EXPECT_EQ(CrearPoliticaPrecios(db(), comunes, otroElegido), QStringLiteral("1002"));

  EXPECT_EQ(codigos(), (QStringList{QStringLiteral("1000"), QStringLiteral("1001"), QStringLiteral("1002")}));
  EXPECT_TRUE(ui::Script::asked().empty()) << ui::Script::prompts().join(u'\n').toStdString();
}

// What the start-up reads for the rounding.
TEST_P(Politicas, ElRedondeoSaleDeLaConfiguracion) {
  const struct {
    const char* paso;  // nullptr: no such key
    const char* decimales;
    float pasoLeido, decimalesLeidos;
  } casos[] = {{"0.5", "2", 0.5f, 2}, {"0.05", "2.5", 0.05f, 2.5f}, {nullptr, nullptr, 0, 0}, {"abc", "", 0, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.paso ? c.paso : "sin clave");
    for (const auto& [clave, valor] : {std::pair{"RedondeoDecimalesArticulos", c.paso},
                                       std::pair{"CantidadDecimalesArticulos", c.decimales}}) {
      GrabaCfg(QString::fromLatin1(clave), vb::Variant(QString::fromLatin1(valor)), {}, false,
               QStringLiteral("DATOS"), true, valor == nullptr);
    }
    estadoTarifario().gRedondeoDecimales = 9;
    CargarRedondeoPrecios();
    EXPECT_EQ(estadoTarifario().gRedondeoDecimales, c.pasoLeido);
    EXPECT_EQ(estadoTarifario().gDecimalesArticulos, c.decimalesLeidos);
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, Politicas, KT_MOTORES);

}  // namespace
