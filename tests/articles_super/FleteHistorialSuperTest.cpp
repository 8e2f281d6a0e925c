// The freight percentage from a purchase invoice and its run, the price
// history with each change against the previous value, and the stock card,
// without a window, on the demo and on both engines.
#include "BaseSuperPrueba.h"
#include "PreciosSuperPrueba.h"

#include "articles_super/FichaStockSuper.h"
#include "articles_super/FleteSuper.h"
#include "articles_super/HistorialPreciosSuper.h"
#include "common/Formato.h"

#include <gtest/gtest.h>

namespace {

using namespace articulos_super;
using preciossuperprueba::importe;
using preciossuperprueba::t;

const QString kMateFlete = QStringLiteral("393");

TEST(FleteSuper, TheInvoiceBoxesAndThePercentage) {
  const std::pair<const char*, const char*> sucursales[] = {{"7", "0007"}, {"abc", "0000"}, {"", ""}, {"12345", "12345"}};
  for (const auto& [texto, esperado] : sucursales)
    EXPECT_EQ(FormatoSucursalFlete(QString::fromLatin1(texto)), QString::fromLatin1(esperado)) << texto;
  EXPECT_EQ(FormatoNumeroFlete(QStringLiteral("123")), QStringLiteral("00000123"));
  EXPECT_EQ(PorcentajeFlete(importe("20000"), importe("500")), importe("2.5"));
  EXPECT_EQ(PorcentajeFlete(importe("3"), importe("1")), importe("33.33"));
  EXPECT_FALSE(PorcentajeFlete(importe("0"), importe("500"))) << "no invoice amount: no percentage";
}

TEST(FleteSuper, TheRunStopsOnEscAndRunsOneAtATime) {
  CorridaFleteSuper corrida;
  std::vector<ArticuloFleteSuper> lista{{QStringLiteral("1"), {}, t("2.5")},
                                        {QString(), {}, {}},
                                        {QStringLiteral("2"), {}, QStringLiteral("1")},
                                        {QStringLiteral("3"), {}, {}}};
  QStringList aplicados;
  const auto aplicar = [&](const ArticuloFleteSuper& a, const QString&) { aplicados << a.codigo; };
  EXPECT_EQ(corrida.Ejecutar(lista, QStringLiteral("0"), aplicar, {}), CorridaFleteSuper::Fin::SinPorcentaje);
  EXPECT_EQ(CorridaFleteSuper::Mensaje(CorridaFleteSuper::Fin::SinPorcentaje),
            QStringLiteral("debe completar el % del campo seguro"));
  EXPECT_EQ(corrida.Ejecutar({}, QStringLiteral("2.50"), aplicar, {}), CorridaFleteSuper::Fin::SinArticulos);

  // An Esc from before the run does not stop it; the same percentage and a
  // blank code are passed over.
  corrida.Cancelar();
  EXPECT_EQ(corrida.Ejecutar(lista, t("2.50"), aplicar, {}), CorridaFleteSuper::Fin::Terminada);
  EXPECT_EQ(aplicados, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));

  // Esc while the second article's events run: the first is done, the run
  // stops before the next; a second start meanwhile does nothing.
  aplicados.clear();
  int eventos = 0;
  CorridaFleteSuper::Fin segunda = CorridaFleteSuper::Fin::Terminada;
  const auto aplicarYReentrar = [&](const ArticuloFleteSuper& a, const QString& p) {
    aplicados << a.codigo;
    segunda = corrida.Ejecutar(lista, p, aplicar, {});
  };
  EXPECT_EQ(corrida.Ejecutar(lista, QStringLiteral("5"), aplicarYReentrar,
                             [&] {
                               if (++eventos == 2) corrida.Cancelar();
                             }),
            CorridaFleteSuper::Fin::Cancelada);
  EXPECT_EQ(segunda, CorridaFleteSuper::Fin::YaEnCurso);
  EXPECT_EQ(aplicados, QStringList{QStringLiteral("1")});
  EXPECT_FALSE(corrida.EnCurso());
  EXPECT_EQ(corrida.Ejecutar(lista, QStringLiteral("5"), aplicar, {}), CorridaFleteSuper::Fin::Terminada)
      << "the next run starts from the first article";
}

TEST(HistorialPreciosSuper, TheChangeIsAgainstThePreviousValue) {
  struct Caso {
    const char* antes;  // nullptr: no earlier value
    const char* ahora;
    const char* texto;
  } const casos[] = {
      {"100", "110", " (+ 10.00%)"}, {"100", "50", " (- 50.00%)"},    {"80", "100", " (+ 25.00%)"},
      {nullptr, "100", ""},          {"100", "0", ""},                {"100", "100", ""},
      {"100", "100.004", " (+ 0.00%)"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(TextoVariacion(c.antes ? std::optional(importe(c.antes)) : std::nullopt, importe(c.ahora)), t(c.texto))
        << c.antes << " -> " << c.ahora;

  // The figure is the amount as FmtMoneda writes it with two decimals:
  // rounded half to even, the regional separator, no thousands.
  const std::pair<const char*, const char*> pares[] = {
      {"100", "112.345"}, {"100", "112.355"}, {"3", "4"},     {"3", "2"},          {"1", "1000000"},
      {"7", "7.0007"},    {"100", "99.995"},  {"0.01", "50"}, {"12345.67", "0.01"}, {"100", "100.005"},
  };
  for (const auto& [antes, ahora] : pares) {
    const vb::Currency a = importe(antes), b = importe(ahora);
    const double cambio = (b.toDouble() / a.toDouble() - 1.0) * 100.0;
    const vb::Currency c = vb::Currency::fromDouble(cambio);
    const QString cifra = common::FmtMoneda(vb::Variant(c < vb::Currency() ? -c : c), vb::Variant(2), false, 0);
    EXPECT_EQ(TextoVariacion(a, b), QStringLiteral(" (") + (c < vb::Currency() ? u'-' : u'+') + u' ' + cifra +
                                        QStringLiteral("%)"))
        << antes << " -> " << ahora;
  }
}

class FleteHistorialSuperBase : public superprueba::BaseSuperPrueba {
 protected:
  FleteHistorialSuperBase() : BaseSuperPrueba(QStringLiteral("kt_super_flete"), QStringLiteral("super_flete")) {}
};

QStringList codigosFlete(const std::vector<ArticuloFleteSuper>& a) {
  QStringList c;
  for (const ArticuloFleteSuper& x : a) c << x.codigo;
  return c;
}

TEST_P(FleteHistorialSuperBase, TheInvoiceItsLinesAndTheArticlesOfADay) {
  DatosFleteSuper datos(db());
  const QString cuenta = QStringLiteral("2.1.1.0008");
  EXPECT_EQ(datos.Proveedor(QStringLiteral(" 2.1.1.0008 ")), QStringLiteral("PAPELERA MITRE S.R.L."));
  EXPECT_FALSE(datos.Proveedor(QStringLiteral("x' OR '1'='1")));
  const auto neto = datos.Factura(cuenta, QStringLiteral("0001"), QStringLiteral("00004521"), QStringLiteral("A"));
  ASSERT_TRUE(neto);
  EXPECT_EQ(PorcentajeFlete(*neto, importe("500")), importe("2.5"));
  EXPECT_FALSE(datos.Factura(cuenta, QStringLiteral("1"), QStringLiteral("00004521"), QStringLiteral("A")))
      << "a branch not yet zero-filled finds no invoice";
  EXPECT_EQ(codigosFlete(datos.LineasFactura(cuenta, QStringLiteral("0001"), QStringLiteral("00004521"), QStringLiteral("A"))),
            (QStringList{QStringLiteral("393"), QStringLiteral("356"), QStringLiteral("358")}));
  EXPECT_TRUE(codigosFlete(datos.ArticulosDelProveedor(cuenta)).contains(QStringLiteral("393")));

  // The whole day: an article created at 23:59:30 is the day's.
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET FHALTA = '2023-12-15 15:10:00' WHERE IDARTICULO = "
                            "'                      356'"));
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET FHALTA = '2023-12-15 23:59:30' WHERE IDARTICULO = "
                          "'                      356'"));
  EXPECT_TRUE(codigosFlete(datos.ArticulosDelDia(QDate(2023, 12, 15))).contains(QStringLiteral("356")));
  EXPECT_FALSE(codigosFlete(datos.ArticulosDelDia(QDate(2023, 12, 16))).contains(QStringLiteral("356")));
}

TEST_P(FleteHistorialSuperBase, TheMatesHistoryInOneStatement) {
  DatosHistorialSuper datos(db());
  sentencias();
  const std::vector<FilaHistorialSuper> filas = datos.Cargar(kMateFlete);
  EXPECT_EQ(sentencias().size(), 1);
  ASSERT_GE(filas.size(), 4u);
  // Newest first: the retail list's offer price, then the cost change.
  EXPECT_EQ(filas[0].celdas[14], QStringLiteral("1"));
  EXPECT_EQ(filas[0].celdas[6], QStringLiteral("5828") + t(" (- 2.87%)"));
  EXPECT_EQ(filas[0].celdas[1], QString()) << "a list's row shows classes 4 to 8 only";
  EXPECT_EQ(filas[1].celdas[1], QStringLiteral("3705") + t(" (+ 15.78%)"));
  // Without a list the previous value may be a list's: the retail row of 10:05.
  EXPECT_EQ(filas[1].celdas[3], QStringLiteral("5002") + t(" (- 4.31%)"));
  EXPECT_EQ(filas[1].celdas[6], QString()) << "a row without a list shows the cost and classes 1 to 3";
  EXPECT_EQ(filas[1].celdas[13], QStringLiteral("CAMBIO DE COSTO"));
  EXPECT_EQ(filas[3].celdas[1], QStringLiteral("3200")) << "the first value has no change";

  // No more than the 500 newest rows.
  alTerminar(QStringLiteral("DELETE FROM V_MV_PRECIOSHIS WHERE IDARTICULO = 'ZH'"));
  QStringList tuplas;
  for (int i = 0; i < 501; ++i)
    tuplas << QStringLiteral("('ZH', '2026-01-01 10:00:00', %1)").arg(100 + i);
  ejecutar(QStringLiteral("INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FECHAHORA, COSTO) VALUES ") + tuplas.join(u','));
  const std::vector<FilaHistorialSuper> muchas = datos.Cargar(QStringLiteral("ZH"));
  ASSERT_EQ(muchas.size(), 500u);
  EXPECT_EQ(muchas[0].celdas[1], QStringLiteral("600") + t(" (+ 0.17%)"));
  EXPECT_TRUE(datos.Cargar(QStringLiteral("NADA")).empty());
}

TEST_P(FleteHistorialSuperBase, TheMatesStockCard) {
  DatosFichaStockSuper datos(db());
  sentencias();
  const std::vector<FilaFichaSuper> ficha = datos.Cargar(kMateFlete, QDate(2026, 11, 25));
  EXPECT_EQ(sentencias().size(), 3);
  QStringList vistas;
  for (const FilaFichaSuper& f : ficha) {
    QStringList c;
    for (const QString& x : f.celdas) c << x;
    vistas << c.join(u'|');
  }
  const QString todo = vistas.join(u'\n');
  ASSERT_EQ(ficha.size(), 10u) << todo.toStdString();
  EXPECT_EQ(ficha[0].celdas[1], QStringLiteral("FCC"));
  EXPECT_EQ(ficha[0].celdas[3], QStringLiteral("2"));
  EXPECT_EQ(ficha[1].celdas[4], QStringLiteral("1")) << "a sale under Salidas, without its sign";
  EXPECT_EQ(ficha[2].celdas[1], QStringLiteral("DVPE")) << "the demo's returned order comes back under Entradas";
  EXPECT_EQ(ficha[2].celdas[3], QStringLiteral("2"));
  EXPECT_EQ(ficha[3].tipo, TipoFilaFicha::TituloSaldos);
  EXPECT_EQ(ficha[4].celdas[1], QStringLiteral("1"));
  EXPECT_EQ(ficha[5].celdas[7], QStringLiteral("L2606-B"));
  EXPECT_EQ(ficha[5].celdas[3], t("12.00")) << "balances count movements older than the date";
  EXPECT_EQ(ficha[7].celdas[3], t("-1.00")) << "the voided sale counts nowhere";
  EXPECT_EQ(ficha[8].tipo, TipoFilaFicha::TituloReservas);
  EXPECT_EQ(ficha[9].celdas[3], t("3.00"));
  EXPECT_TRUE(ficha[9].Resaltada());
  EXPECT_TRUE(ficha[0].TieneComprobante());
  for (std::size_t i = 3; i < ficha.size(); ++i) EXPECT_FALSE(ficha[i].TieneComprobante()) << i;

  const std::vector<FilaFichaSuper> sinMovimientos = datos.Cargar(kMateFlete, QDate(2027, 6, 1));
  ASSERT_EQ(sinMovimientos.size(), 7u) << "balances and reservations show without a recent movement";
  EXPECT_EQ(sinMovimientos[0].tipo, TipoFilaFicha::TituloSaldos);

  alTerminar(QStringLiteral("DELETE FROM V_MV_STOCK WHERE IDARTICULO = 'ZF'"));
  ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, FECHA, IDARTICULO, CANTIDAD, CANTIDADUD, ANULADO) "
                          "VALUES ('FC', '1', '2026-12-01', 'ZF', -1.5, -1.5, 0)"));
  EXPECT_EQ(datos.Cargar(QStringLiteral("ZF"), QDate(2026, 1, 1))[0].celdas[4], t("1.5"));

  EXPECT_EQ(datos.CuentaComprobante(QStringLiteral("fcc"), QStringLiteral(" 000100004521A")),
            QStringLiteral("2.1.1.0008"));
  EXPECT_EQ(datos.CuentaComprobante(QStringLiteral("FC"), QStringLiteral("000100000402B")), QString());
  EXPECT_EQ(DesdeFicha(QStringLiteral("Fecha Desde"), QDate(2026, 12, 15)), QDate(2026, 11, 15));
  EXPECT_EQ(DesdeFicha(QStringLiteral("01/12/2026"), QDate(2026, 12, 15)), QDate(2026, 12, 1));
}

INSTANTIATE_TEST_SUITE_P(Motores, FleteHistorialSuperBase, KT_MOTORES);

}  // namespace
