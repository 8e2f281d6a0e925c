// One voucher line recomputed as the user changes it.
#include "TotalesPrueba.h"

#include "sales/clsTotales.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Variant.h"

#include <QScopeGuard>
#include <memory>

namespace totalesprueba {
namespace {

using namespace lineas;

class LineasTotales : public PruebaTotales {
 protected:
  void SetUp() override {
    PruebaTotales::SetUp();
    if (IsSkipped()) return;
    ejecutar(QStringLiteral("DELETE FROM V_TA_TAREAS"));
    ejecutar(QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, EXENTO) VALUES "
                            "('   1', 'GRAVADA', 0), ('   2', 'EXENTA', 1), ('   3', 'SIN MARCA', NULL)"));
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'PIVA', '21')"));
    ui::Script::enable();
    // The cells' texts as a clerk in es_AR reads them.
    vb::setNumberSeparators({u',', u'.'});
    motor = std::make_unique<clsTotales>();  // reads the settings: after the database is open
    motor->Inicializa();
  }
  void TearDown() override {
    vb::setNumberSeparators(antes);
    ui::Script::disable();
    PruebaTotales::TearDown();
  }
  // One article line: 3 units at the price without VAT.
  static LineasArticulos lineaDeArticulo(double precio, const char* equiv) {
    LineasArticulos l;
    l.vaciar(1);
    l.ponerTexto(0, colart::kCodigo, QStringLiteral("ART"));
    l.poner(0, colart::kCantidad, vb::Variant(3.0));
    l.poner(0, colart::kPrecioSinIva, vb::Variant(m(precio)));
    l.ponerTexto(0, colart::kCantidadEquiv, QString::fromLatin1(equiv));
    return l;
  }
  std::unique_ptr<clsTotales> motor;
  const vb::NumberSeparators antes = vb::numberSeparators();
};

TEST_P(LineasTotales, Tareas) {
  const struct {
    const char* tarea;
    const char* letra;
    const char* tiempo;
    bool final;
    double importe, total, exento;
    const char* textoImporte;  // as the grid shows them: the amounts' decimals
    const char* textoTotal;
  } casos[] = {
      {"1", "B", "1:30", false, 121, 181.5, 0, "121,00", "181,50"},
      {"1", "A", "2", false, 100, 200, 0, "100,00", "200,00"},
      {"2", "B", "1", false, 100, 100, 1, "100,00", "100,00"},
      {"3", "B", "1", false, 100, 100, 0, "100,00", "100,00"},
      // a final price: only the total follows the time
      {"1", "B", "1:30", true, 80, 120, -5, "80", "120,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.tarea << c.letra << c.final);
    LineasTareas l;
    l.vaciar(1);
    l.ponerTexto(0, coltar::kCodigo, QString::fromLatin1(c.tarea));
    l.ponerTexto(0, coltar::kCantidad, QString::fromLatin1(c.tiempo));
    l.poner(0, coltar::kImporteSinIva, vb::Variant(m(100)));
    l.poner(0, coltar::kImporte, vb::Variant(m(80)));
    l.poner(0, coltar::kEsExento, vb::Variant(-5.0));
    motor->TotalizaLineaTareas(l, 1, QString::fromLatin1(c.letra), QString::fromLatin1(c.tarea), c.final, false);
    EXPECT_EQ(l[0].importe(), m(c.importe));
    EXPECT_EQ(l[0].total(), m(c.total));
    EXPECT_EQ(l[0].numeroDe(coltar::kEsExento), c.exento);
    EXPECT_EQ(l.texto(0, coltar::kImporte), QString::fromLatin1(c.textoImporte));
    EXPECT_EQ(l.texto(0, coltar::kTotal), QString::fromLatin1(c.textoTotal));
  }
  EXPECT_TRUE(ui::Script::asked().empty());

  // A task not in the catalogue: one message, the line as it was.
  LineasTareas l;
  l.vaciar(1);
  l.poner(0, coltar::kImporte, vb::Variant(m(80)));
  motor->TotalizaLineaTareas(l, 1, QStringLiteral("B"), QStringLiteral("9"), false, false);
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("La tarea 9 no existe.")});
  EXPECT_EQ(l[0].importe(), m(80));
  EXPECT_EQ(l[0].total(), vb::Currency());
}

TEST_P(LineasTotales, Articulos) {
  const struct {
    const char* nombre;
    const char* letra;
    const char* tc;
    double dto, impuestos;
    const char* equiv;
    double importe, total, descuento, totalFinal, conIva;
    const char* letraFinal;
    const char* textoImporte;  // column 17 rounded: the amounts' decimals
  } casos[] = {
      {"B con IVA", "B", "FC", 0, 0, "", 121, 363, 0, 363, 0, "B", "121,00"},
      {"C se vuelve B", "C", "FC", 0, 0, "", 121, 363, 0, 363, 0, "B", "121,00"},
      {"B con descuento", "B", "FC", 10, 0, "", 121, 326.7, 36.3, 326.7, 0, "B", "121,00"},
      {"A sin IVA", "A", "FC", 10, 0, "", 100, 270, 30, 270, 108.9, "A", "100,00"},
      {"proforma sin IVA", "B", "FP", 0, 0, "", 100, 300, 0, 300, 0, "B", "100,00"},
      {"impuestos internos", "A", "FC", 0, 5, "", 100, 300, 0, 315, 121, "A", "100,00"},
      {"equivalencia no numerica", "A", "FC", 0, 0, "abc", 100, 300, 0, 300, 121, "A", "100,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    LineasArticulos l = lineaDeArticulo(100, c.equiv);
    l.poner(0, colart::kPorcDto, vb::Variant(c.dto));
    l.poner(0, colart::kImpuestos, vb::Variant(m(c.impuestos)));
    QString letra = QString::fromLatin1(c.letra);
    motor->TotalizaLineaArticulos(l, 1, letra, false, false, true, QString::fromLatin1(c.tc), false);
    EXPECT_EQ(letra, QString::fromLatin1(c.letraFinal));
    EXPECT_EQ(l[0].importe(), m(c.importe));
    EXPECT_EQ(l[0].importeDe(colart::kTotal), m(c.total));
    EXPECT_EQ(l[0].importeDe(colart::kImporteDescuento), m(c.descuento));
    EXPECT_EQ(l[0].totalFinal(), m(c.totalFinal));
    EXPECT_EQ(l[0].importeDe(colart::kPrecioConIva), m(c.conIva));
    EXPECT_EQ(l[0].importeDe(colart::kTotImpInt), m(c.impuestos * 3));
    EXPECT_EQ(l[0].importeDe(colart::kTotSinImpInt), m(c.totalFinal - c.impuestos * 3));
    EXPECT_EQ(l.texto(0, colart::kImporte), QString::fromLatin1(c.textoImporte));
  }
  EXPECT_TRUE(ui::Script::asked().empty());
}

// The price shown: three decimals for a line in an equivalent unit, else
// the amounts' decimals when prices are rounded, else as computed.
TEST_P(LineasTotales, DecimalesDelPrecio) {
  const struct {
    const char* letra;
    const char* equiv;
    bool redondear;
    double valor;
    const char* importe;  // column 17
    const char* sinIva;   // column 20
  } casos[] = {
      {"B", "3", false, 12.1, "12,100", "10"},    {"B", "3", true, 12.1, "12,10", "10"},
      {"B", "", false, 12.1, "12,1", "10"},       {"A", "3", false, 10, "10,000", "10,000"},
      {"A", "1", true, 10, "10,00", "10,00"},     {"A", "", false, 10, "10", "10"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.letra << c.equiv << c.redondear);
    LineasArticulos l = lineaDeArticulo(10, c.equiv);
    QString letra = QString::fromLatin1(c.letra);
    motor->TotalizaLineaArticulos(l, 1, letra, false, false, c.redondear, QStringLiteral("FC"), false);
    EXPECT_EQ(l.texto(0, colart::kImporte), QString::fromLatin1(c.importe));
    EXPECT_EQ(l.texto(0, colart::kPrecioSinIva), QString::fromLatin1(c.sinIva));
    EXPECT_EQ(l[0].importe(), m(c.valor));
  }
}

TEST_P(LineasTotales, OtrosConceptos) {
  LineasOtrosConceptos l;
  l.vaciar(2);
  l.poner(0, coloc::kImporteSinIva, vb::Variant(m(100.005)));
  l.poner(1, coloc::kImporteSinIva, vb::Variant(m(100)));
  l.poner(1, coloc::kIva, vb::Variant(-1.0));
  motor->TotalizaLineaOtrosConceptos(l, 1, false, false);
  motor->TotalizaLineaOtrosConceptos(l, 2, false, false);
  EXPECT_EQ(l[0].importeSinIva(), m(100));
  EXPECT_EQ(l[0].importe(), m(121.01));
  EXPECT_EQ(l[1].importe(), m(100));
  EXPECT_EQ(l.texto(0, coloc::kImporteSinIva), QStringLiteral("100,00"));
  EXPECT_EQ(l.texto(0, coloc::kImporte), QStringLiteral("121,01"));
  EXPECT_EQ(l.texto(1, coloc::kImporteSinIva), QStringLiteral("100,00"));
  EXPECT_EQ(l.texto(1, coloc::kImporte), QStringLiteral("100,00"));
}

INSTANTIATE_TEST_SUITE_P(Motores, LineasTotales, KT_MOTORES);

}  // namespace
}  // namespace totalesprueba
