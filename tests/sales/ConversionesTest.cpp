// The company's VAT state, the amount conversions and the small services a
// host window asks of the totals around a totalling.
#include "TotalesPrueba.h"

#include "sales/clsTotales.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Variant.h"

#include <QMap>

namespace totalesprueba {
namespace {

using namespace lineas;

class Conversiones : public PruebaTotales {
 protected:
  void SetUp() override {
    PruebaTotales::SetUp();
    if (IsSkipped()) return;
    ejecutar(QStringLiteral("DELETE FROM V_TA_UNIDADNEGOCIO"));
    ejecutar(QStringLiteral("DELETE FROM TA_MONEDAS"));
    ajustes(QStringLiteral("('DATOS', 'PIVA', '21'), ('DATOS', 'PIVARec', '10.5')"));
    ui::Script::enable();
  }
  void TearDown() override {
    ui::Script::disable();
    vb::App::setEXEName(QStringLiteral("tarifario"));
    PruebaTotales::TearDown();
  }
  void ajustes(const QString& filas) {
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ") + filas);
  }
  void ajuste(const QString& clave, const QString& valor) {
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
    ajustes(QStringLiteral("('DATOS', '%1', '%2')").arg(clave, valor));
  }
};

TEST_P(Conversiones, CondicionDeLaEmpresaYSusTasas) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, CUIT) VALUES ('   7', '20-1'), ('   8', '')"));
  ajustes(QStringLiteral("('DATOS', 'CONDICIONIVA_UN_7', ' 7'), ('DATOS', 'CONDICIONIVA_UN_8', '7')"));
  const struct {
    const char* nombre;
    const char* empresa;
    const char* unidad;
    bool proveedores;
    const char* programa;
    double iva;
  } casos[] = {
      {"inscripta", "1", "", false, "tarifario", 21},
      {"exenta en ventas", "5", "", false, "tarifario", 0},
      {"monotributo con blanco", " 7", "", false, "tarifario", 0},
      {"exenta en compras", "5", "", true, "tarifario", 21},
      {"programa de compras", "7", "", false, "compras", 21},
      {"5.5 no es 5", "5.5", "", false, "tarifario", 21},
      {"75 no es 7", "75", "", false, "tarifario", 21},
      {"unidad con CUIT", "1", "7", false, "tarifario", 0},
      {"unidad sin CUIT", "1", "8", false, "tarifario", 21},
      {"unidad inexistente", "1", "9", false, "tarifario", 21},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    ajuste(QStringLiteral("CONDIVAEMPRESA"), QString::fromLatin1(c.empresa));
    vb::App::setEXEName(QString::fromLatin1(c.programa));
    clsTotales t;
    t.edicion().cabecera.unidadNegocio = QString::fromLatin1(c.unidad);
    t.edicion().cabecera.esProveedores = c.proveedores;
    t.VerAlicIVA();
    EXPECT_EQ(t.ajustes().gAlicIVA, c.iva);
    EXPECT_EQ(t.ajustes().gAlicIvaRec, c.iva == 0 ? 0 : 10.5);
  }
}

TEST_P(Conversiones, IvaYDescuentosSegunLetra) {
  clsTotales t;
  t.Inicializa();
  EXPECT_EQ(t.ImporteIVA(m(100), 0), 21);
  EXPECT_EQ(t.ImporteIVA(m(100), 10.5), 10.5);
  EXPECT_EQ(t.ImporteMenosPorcDto(m(200), 12.5), m(175));
  EXPECT_EQ(t.ImporteMenosPorcDto(m(200), 0), m(200));
  EXPECT_EQ(t.ImportePercep5329(), vb::Currency());

  const struct {
    const char* letra;
    bool exento, clienteExento, finales;
    double sinIva;
    const char* letraFinal;
    double conIva;
  } casos[] = {
      {"A", false, false, false, 121, "A", 121},     {"A", false, false, true, 100, "B", 121},
      {"B", false, false, false, 100, "B", 146.41},  {"b", false, false, false, 100, "b", 146.41},
      {"B", false, true, false, 121, "B", 121},      {"B", false, true, true, 100, "B", 121},
      {"C", false, false, false, 100, "C", 121},     {"B", true, false, false, 121, "B", 146.41},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.letra << c.exento << c.clienteExento << c.finales);
    t.ajustar().PreciosFinales = c.finales;
    QString letra = QString::fromLatin1(c.letra);
    EXPECT_EQ(t.ImporteSinIvaSegunLetra(m(121), letra, c.exento, c.clienteExento, 0), m(c.sinIva));
    EXPECT_EQ(letra, QString::fromLatin1(c.letraFinal));
    EXPECT_EQ(t.ImporteConIvaSegunLetra(m(121), QString::fromLatin1(c.letra), c.clienteExento, 0), m(c.conIva));
  }

  // The surcharge is only for customers of condition 2 or 6.
  for (const char* cond : {"1", "2", "6"}) {
    clsTotales::Opciones o;
    o.CondIVACliente = QString::fromLatin1(cond);
    o.SoloTotalizar = true;
    t.Totalizar({}, o);
    const bool paga = cond[0] != '1';
    EXPECT_EQ(t.ImporteIVAREC(m(100), vb::Currency()), paga ? m(10.5) : vb::Currency()) << cond;
    EXPECT_EQ(t.ImporteIVAREC(m(100), m(5)), paga ? m(5) : vb::Currency()) << cond;
  }
}

TEST_P(Conversiones, ImporteMonedaTomaLaCotizacionDelDia) {
  ejecutar(QStringLiteral("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA1, MONEDA2) VALUES "
                          "('10/06/2024 15:30', 1, 400), ('20/06/2024', 1, 0)"));
  ejecutar(QStringLiteral("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   2', 'DOLAR')"));
  clsTotales t;
  const struct {
    const char* nombre;
    const char* moneda;
    double cotizacion;
    const char* fecha;
    double importe, cotizacionFinal;
    bool error;
  } casos[] = {
      {"moneda local", "1", 7, "", 10, 1, false},
      {"cotizacion dada", "2", 950.5, "", 9505, 950.5, false},
      {"la del mismo dia, mas tarde", "2", -1, "10/06/2024", 4000, 400, false},
      {"la ultima anterior", "2", -1, "05/06/2024 09:00", 3500, 350, false},
      {"cotizacion cero vale uno", "2", -1, "21/06/2024", 10, 1, false},
      {"sin cotizacion", "2", -1, "31/05/2024", 0, -1, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    ui::Script::clear();
    bool error = false;
    vb::Currency cotizacion = m(c.cotizacion);
    long id = -5;
    QString fecha = QString::fromLatin1(c.fecha);
    EXPECT_EQ(t.ImporteMoneda(m(10), error, QString::fromLatin1(c.moneda), cotizacion, id, fecha), m(c.importe));
    EXPECT_EQ(cotizacion, m(c.cotizacionFinal));
    EXPECT_EQ(error, c.error);
    EXPECT_FALSE(fecha.trimmed().isEmpty());
    EXPECT_EQ(ui::Script::prompts().size(), c.error ? 1 : 0);
    if (c.error) {
      EXPECT_EQ(id, 0);
      EXPECT_TRUE(ui::Script::prompts().at(0).contains(QStringLiteral("DOLAR, para el dia 31/05/2024")));
    }
  }
}

struct Paneles : PanelesEstado {
  QStringList claves;
  QMap<int, QString> textos;
  int cantidad() const override { return int(claves.size()); }
  QString clave(int p) const override { return claves.value(p - 1); }
  void setTexto(int p, const QString& t) override { textos[p] = t; }
};
struct Etiqueta : EtiquetaImporte {
  QString texto;
  void setCaption(const QString& t) override { texto = t; }
};

TEST_P(Conversiones, ServiciosDeLaVentanaDelComprobante) {
  clsTotales t;
  // Perceptions shared over the lines with a positive total.
  LineasTareas tareas;
  LineasArticulos articulos;
  LineasOtrosConceptos otros;
  tareas.vaciar(1);
  tareas.poner(0, coltar::kTotal, vb::Variant(m(100)));
  articulos.vaciar(3);
  articulos.poner(0, colart::kTotal, vb::Variant(m(50)));
  articulos.poner(1, colart::kTotal, vb::Variant(m(0)));
  articulos.ponerTexto(2, colart::kTotal, QStringLiteral("n/a"));
  const GrillasTotales g{&tareas, &articulos, &otros};
  EXPECT_EQ(t.ImporteProporcionalPercep(g), vb::Currency());
  t.edicion().totales.percepcionIVA = m(30);
  EXPECT_EQ(t.ImporteProporcionalPercep(g), m(15));
  EXPECT_EQ(t.ImporteProporcionalPercep({}), vb::Currency());

  // The status bar and the total's label.
  t.edicion().totales.totalKG = m(2.5);
  Paneles p;
  p.claves = {QStringLiteral("kg"), QStringLiteral("Items"), QStringLiteral("NETO")};
  Etiqueta e;
  t.MuestraImporte(QStringLiteral("1234.5"), &p, &e, QStringLiteral("1000"));
  EXPECT_EQ(p.textos.value(1), QStringLiteral("KG: 2.50"));
  EXPECT_EQ(p.textos.value(2), QStringLiteral("1234.50"));
  EXPECT_EQ(p.textos.value(3), QStringLiteral("NETO: 1000.00"));
  EXPECT_EQ(e.texto, QStringLiteral("1,234.50"));
  p.textos.clear();
  t.MuestraImporte(QStringLiteral("10"), &p, nullptr);
  EXPECT_EQ(p.textos.value(3), QStringLiteral("10.00"));
  t.MuestraImporte(QStringLiteral("10"), nullptr, nullptr);

  // The card surcharge's lines are blanked, whatever the blanks around the account.
  otros.vaciar(3);
  otros.ponerTexto(0, coloc::kDetalle, QStringLiteral("Recargo"));
  otros.ponerTexto(0, coloc::kCuenta, QStringLiteral(" 43101 "));
  otros.poner(0, coloc::kImporteSinIva, vb::Variant(m(12)));
  otros.ponerTexto(1, coloc::kDetalle, QStringLiteral("Flete"));
  otros.ponerTexto(1, coloc::kCuenta, QStringLiteral("43102"));
  t.EliminaRecargoTjt(&otros);
  EXPECT_EQ(otros.cantidad(), 3);
  EXPECT_TRUE(otros[0].detalle().isEmpty());
  EXPECT_EQ(otros[0].importeSinIva(), vb::Currency());
  EXPECT_EQ(otros[1].detalle(), QStringLiteral("Flete"));
  t.EliminaRecargoTjt(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Motores, Conversiones, KT_MOTORES);

}  // namespace
}  // namespace totalesprueba
