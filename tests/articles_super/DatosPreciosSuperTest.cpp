// The reads of the supermarket article's price rules on the demo business,
// on SQLite and PostgreSQL: policies, freight tariffs and the family's base
// mark-up, and the rules running over them.
#include "BaseSuperPrueba.h"

#include "articles_super/DatosPreciosSuper.h"
#include "articles_super/PreciosSuper.h"
#include "PreciosSuperPrueba.h"
#include "pricelists/PoliticasPrecios.h"
#include "articles/validation/ConsultasValidacion.h"
#include "platform/ado/StatementLog.h"

#include <QStringList>
#include <tuple>
#include <utility>

namespace {

using articulos_super::AjustesPreciosSuper;
using articulos_super::CajasPreciosSuper;
using articulos_super::DatosPreciosSuper;
using articulos_super::EstadoPrecios;
using articulos_super::PreciosSuper;
using preciossuperprueba::importe;
using preciossuperprueba::marcoDeEjemplo;
using preciossuperprueba::t;
using vb::Currency;

class DatosPreciosSuperTest : public superprueba::BaseSuperPrueba {
 protected:
  DatosPreciosSuperTest() : BaseSuperPrueba(QStringLiteral("kt_super_precios"), QStringLiteral("super_precios")) {}
  // How many logged statements name the table.
  static long leidas(const QStringList& sentencias, const QString& tabla) {
    return sentencias.filter(tabla, Qt::CaseInsensitive).size();
  }
};

TEST_P(DatosPreciosSuperTest, PoliciesAndTariffsByTheirTrimmedCodes) {
  DatosPreciosSuper datos(db());
  const auto formulas = datos.Politica(QStringLiteral("3000"));
  ASSERT_TRUE(formulas);
  EXPECT_EQ(formulas->formulaCosto, QStringLiteral("<COSTO>"));
  EXPECT_EQ(formulas->formulasClase[0], QStringLiteral("<COSTO>%+30"));
  for (const Currency& f : formulas->factores) EXPECT_EQ(f, Currency());  // null: read as 0
  // A list without mark-ups never takes the policy of formulas for its own.
  EXPECT_NE(BuscarPoliticaPrecios(db(), FactoresPolitica{}).trimmed(), QStringLiteral("3000"));
  const auto factores = datos.Politica(QStringLiteral(" 1000 "));
  ASSERT_TRUE(factores);
  EXPECT_EQ(factores->factores[0], importe("45"));
  EXPECT_FALSE(datos.Politica(QStringLiteral("9999")));

  const auto m3 = datos.Tarifa(QStringLiteral("1"));
  ASSERT_TRUE(m3);
  EXPECT_EQ(m3->descripcion, QStringLiteral("FLETE ROSARIO POR M3"));
  EXPECT_EQ(m3->tipo, QStringLiteral("M"));
  EXPECT_EQ(m3->importe, importe("1500"));
  EXPECT_TRUE(datos.Tarifa(QStringLiteral("   2")));
  EXPECT_FALSE(datos.Tarifa(QStringLiteral("01")));
  EXPECT_FALSE(datos.Tarifa(QStringLiteral("1' OR '1'='1")));
  EXPECT_FALSE(datos.Tarifa(QString()));
}

TEST_P(DatosPreciosSuperTest, TheFamilyBaseMarkUpItsOwnOrItsPrefixes) {
  alTerminar(QStringLiteral("DELETE FROM V_TA_FAMILIAS WHERE IDFAMILIA LIKE 'Z%'"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('Z9', 'ZETA', 20)"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('Z901', 'ZETA UNO', 0)"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('Z90102', 'ZETA DOS', NULL)"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('Z8', 'OCHO', 0)"));
  DatosPreciosSuper datos(db());
  struct Caso {
    const char* codigo;
    const char* base;
    const char* etiqueta;
  };
  const Caso casos[] = {
      {"0102", "45", "ACEITES Y ADEREZOS (MKBase=45)"},  // its own
      {"Z90102", "20", "ZETA DOS (MKBase=20)"},          // Z9010, Z901 (0), Z90 (Z901: 0), Z9: 20
      {"Z8", "0", "OCHO"},                               // none of its own nor of a prefix
  };
  for (const Caso& c : casos) {
    sentencias();
    const auto f = datos.Familia(QString::fromLatin1(c.codigo));
    ASSERT_TRUE(f) << c.codigo;
    EXPECT_EQ(f->markUpBase, importe(c.base)) << c.codigo;
    EXPECT_EQ(f->Etiqueta(), QString::fromUtf8(c.etiqueta)) << c.codigo;
    EXPECT_EQ(leidas(sentencias(), QStringLiteral("V_TA_FAMILIAS")), 1) << c.codigo << ": one statement";
  }
  EXPECT_FALSE(datos.Familia(QStringLiteral("Z7")));
  EXPECT_FALSE(datos.Familia(QStringLiteral("Z9'")));
}

TEST_P(DatosPreciosSuperTest, TheRulesOverTheDatabase) {
  alTerminar(QStringLiteral("DELETE FROM V_TA_POLITICAPRECIOS WHERE CODIGO = 'T4'"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_POLITICAPRECIOS (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, "
                          "CLASE5, CLASE6, CLASE7, CLASE8) VALUES ('T4', 'CLASE 4 AL 30', 0, 0, 0, 30, 0, 0, 0, 0)"));
  DatosPreciosSuper datos(db());
  AjustesPreciosSuper a;
  a.claseListaProv = QStringLiteral("1");
  a.pIva = 21;
  const EstadoPrecios estado;

  CajasPreciosSuper c = marcoDeEjemplo();
  c.politicaPrecios = QStringLiteral("T4");
  sentencias();
  const auto r = PreciosSuper(a, datos).ValidaCampo(QStringLiteral("PoliticaPrecios"), c, estado);
  ASSERT_TRUE(r && r->valido) << (r ? r->mensaje.toStdString() : "");
  EXPECT_EQ(r->cajas.precioNeto, t("90.21"));
  EXPECT_EQ(r->cajas.costo, t("95.71"));
  EXPECT_EQ(r->cajas.precio[3], t("124.42"));
  EXPECT_EQ(leidas(sentencias(), QStringLiteral("V_TA_POLITICAPRECIOS")), 1) << "the policy is read once";

  // The demo's policy of formulas: retail 30 % over the cost, wholesale 10 % under it.
  a.claseListaProv.clear();
  CajasPreciosSuper f;
  f.costo = QStringLiteral("80");
  f.precio[3] = QStringLiteral("7");
  f.politicaPrecios = QStringLiteral("3000");
  const auto formulas = PreciosSuper(a, datos).CalculaCostoYPrecios(f, estado);
  ASSERT_TRUE(formulas.valido);
  EXPECT_EQ(formulas.cajas.costo, t("80.00"));
  EXPECT_EQ(formulas.cajas.precio[0], t("104.00"));
  EXPECT_EQ(formulas.cajas.precio[1], t("93.60"));
  EXPECT_EQ(formulas.cajas.precio[3], t("7.00"));

  // VAT rates: within 0 and 100 and one of those configured (the demo's 21, 10.5 and 27).
  const PreciosSuper precios(a, datos);
  for (const auto& [tasa, mensaje] :
       {std::pair{"21", ""}, std::pair{"10.5", ""}, std::pair{"22", "Alicuota de IVA no habilitada en configuración"},
        std::pair{"-5", "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"}}) {
    CajasPreciosSuper v;
    v.tasaIva = t(tasa);
    const auto rv = precios.ValidaCampo(QStringLiteral("TasaIVA"), v, estado);
    EXPECT_EQ(rv->mensaje.startsWith(QStringLiteral("No se puede calcular")) ? QString() : rv->mensaje,
              QString::fromUtf8(mensaje))
        << tasa;
  }
}

// What a save's pass reads once answers as the reads of one box at a time:
// accounts by code and by optional code, another article's barcode in any
// column, a supplier's code another article has. A value the pass was not
// built with is read on its own. Each table is read once for the prepared
// values.
TEST_P(DatosPreciosSuperTest, ThePassAnswersAsTheBoxByBoxReads) {
  const QString a60 = QStringLiteral("'%1'").arg(QStringLiteral("60").rightJustified(25));
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOBARRADUN = '           17790000000017', CUENTAPROVEEDOR = "
                          "'2.1.1.0001', CODIGOARTPROVEEDOR = 'X-1' WHERE IDARTICULO = ") + a60);
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOBARRADUN = NULL, CUENTAPROVEEDOR = NULL, "
                            "CODIGOARTPROVEEDOR = NULL WHERE IDARTICULO = ") + a60);
  articulos_super::LecturasPasadaSuper::Valores v;
  v.articulo = QStringLiteral("393").rightJustified(25);
  v.barras = QStringList{QStringLiteral("17790000000017"), QStringLiteral("7790000000010"), QString(), QString(),
                         QString(), QString()};
  v.cuentaProveedor = QStringLiteral("2.1.1.0001");
  v.codigoArtProveedor = QStringLiteral("X-1");
  v.cuentas = QStringList{QStringLiteral("2.1.1.0001"), QStringLiteral("EF"), QStringLiteral("9.9.9")};
  articulos_super::LecturasPasadaSuper pasada(db(), v);
  articulos::ConsultasValidacion una(db());

  ado::StatementLog::enable();
  ado::StatementLog::clear();
  for (const QString& b : v.barras.mid(0, 2)) {
    const auto p = pasada.BarraEnOtroArticulo(v.articulo, b);
    const auto u = una.BarraEnOtroArticulo(v.articulo, b);
    ASSERT_EQ(p.has_value(), u.has_value()) << b.toStdString();
    if (p) {
      EXPECT_EQ(std::pair(p->codigo, p->descripcion), std::pair(u->codigo, u->descripcion));
    }
  }
  EXPECT_TRUE(pasada.BarraEnOtroArticulo(v.articulo, v.barras[0]));
  for (const auto& [codigo, tomado] : {std::pair{"X-1", true}, std::pair{"X-2", false}})
    EXPECT_EQ(pasada.CodigoDeProveedorTomado(v.cuentaProveedor, QLatin1String(codigo), v.articulo), tomado) << codigo;
  for (const char* codigo : {"2.1.1.0001", "EF", "9.9.9", "4.1.1.01"}) {
    const auto p = pasada.Cuenta(QLatin1String(codigo));
    const auto u = una.BuscaCuenta(QLatin1String(codigo));
    ASSERT_EQ(p.has_value(), u.has_value()) << codigo;
    if (p) {
      EXPECT_EQ(std::tuple(p->codigo, p->descripcion, p->tipoVista, p->titulo),
                std::tuple(u->codigo, u->descripcion, u->tipoVista, u->titulo))
          << codigo;
    }
  }
  const QStringList sentencias = ado::StatementLog::texts();
  ado::StatementLog::disable();
  // The pass: one read of the articles for both barcodes and the supplier's
  // codes but "X-2", one of the accounts but "4.1.1.01"; the rest are the
  // box-by-box reads compared with.
  EXPECT_EQ(leidas(sentencias, QStringLiteral("CODIGOARTPROVEEDOR FROM V_MA_ARTICULOS")), 1);
  EXPECT_EQ(leidas(sentencias, QStringLiteral("CODIGOOPCIONAL IN")), 1);
}

INSTANTIATE_TEST_SUITE_P(Motores, DatosPreciosSuperTest, KT_MOTORES);

}  // namespace
