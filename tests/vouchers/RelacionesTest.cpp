// The engine's answers about a voucher type or a stored voucher: signs for
// stock and for the VAT book, the vouchers made from a voucher, the quantity
// still to deliver and the charges owed on an account.
#include "PruebaStock.h"

#include "vouchers/ClsCmnCptes.h"
#include "vouchers/VentanaCargosReales.h"

#include "platform/interaction/MsgBox.h"

namespace stockprueba {
namespace {

using Relaciones = PruebaStock;
const QString kNoExiste = QStringLiteral("El Tipo de Comprobante informado no existe en la tabla de comprobantes");

TEST_P(Relaciones, SignosDeStockYDelLibroDeIva) {
  tipo(QStringLiteral("'FC'"), QStringLiteral("'Ventas'"), QStringLiteral("-1"));
  tipo(QStringLiteral("'FCC'"), QStringLiteral("'Compras'"), QStringLiteral("NULL"), QStringLiteral("'S'"));
  tipo(QStringLiteral("'RM'"), QStringLiteral("'Ventas'"));
  tipo(QStringLiteral("'RMC'"), QStringLiteral("'Compras'"));
  tipo(QStringLiteral("'NC'"), QStringLiteral("'Ventas'"));
  tipo(QStringLiteral("'ND'"), QStringLiteral("'Ventas'"));
  tipo(QStringLiteral("'DV'"), QStringLiteral("'Ventas'"), QStringLiteral("NULL"), QStringLiteral("NULL"),
       QStringLiteral("'H'"));
  tipo(QStringLiteral("'DVC'"), QStringLiteral("'Compras'"), QStringLiteral("NULL"), QStringLiteral("NULL"),
       QStringLiteral("'D'"));
  tipo(QStringLiteral("'PR'"), QStringLiteral("'Ventas'"), QStringLiteral("NULL"), QStringLiteral("NULL"),
       QStringLiteral("'D'"));
  tipo(QStringLiteral("'AJE'"), QStringLiteral("'Stock'"), QStringLiteral("0"), QStringLiteral("'e'"));
  tipo(QStringLiteral("'CR'"), QStringLiteral("'Ventas'"), QStringLiteral("-1"));
  tipo(QStringLiteral("'   5'"), QStringLiteral("'Stock'"), QStringLiteral("NULL"), QStringLiteral("'S'"));

  const struct {
    const char* tc;
    bool libroIva;
    bool debitoProveedor;
    int signo;
  } casos[] = {
      // Stock: the direction column first, then the code lists, else +1.
      {"FCC", false, false, -1}, {"RM", false, false, -1},  {"rm", false, false, -1}, {"RMC", false, false, 1},
      {"NC", false, false, 1},   {"PR", false, false, 1},   {"AJE", false, false, 1}, {"5", false, false, -1},
      {"FC", false, false, -1},
      // VAT book without a sign: the code lists, then the system and side.
      {"ND", true, false, 1},    {"ND", true, true, -1},    {"DV", true, false, -1},  {"DVC", true, false, -1},
      {"PR", true, false, 1},    {"RMC", true, false, 1},
      // VAT book with a sign: the listed codes win over it; 0 counts as +1.
      {"FC", true, false, 1},    {"fc", true, false, 1},    {"CR", true, false, -1},  {"AJE", true, false, 1},
      // Credit notes need no read.
      {"NC", true, false, -1},   {"ENC", true, false, -1},
  };
  for (const auto& k : casos) {
    ClsCmnCptes motor;
    motor.DebitoProveedor = k.debitoProveedor;
    EXPECT_EQ(motor.ObtieneSignoComprobante(QString::fromLatin1(k.tc), k.libroIva), k.signo)
        << k.tc << (k.libroIva ? " VAT book" : " stock") << (k.debitoProveedor ? " supplier's" : "");
  }
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

TEST_P(Relaciones, UnTipoDesconocidoNoTieneSigno) {
  ClsCmnCptes motor;
  EXPECT_EQ(motor.ObtieneSignoComprobante(QStringLiteral("ZZ"), false), 0);
  EXPECT_EQ(motor.ObtieneSignoComprobante(QStringLiteral("Z'Z"), true), 0);
  EXPECT_EQ(ui::Script::prompts(), QStringList({kNoExiste, kNoExiste}));
  EXPECT_EQ(motor.ObtieneSignoComprobante(QStringLiteral("ENC"), true), -1) << "no read for a credit note";
  EXPECT_EQ(ui::Script::prompts().size(), 2);
}

TEST_P(Relaciones, UnaLecturaFallidaNoEsUnSigno) {
  ASSERT_TRUE(quitarVista(QStringLiteral("V_MV_CargosAplicados")));
  ejecutar(QStringLiteral("INSERT INTO V_MV_CARGOS (CUENTA, IMPORTE, APLICADO) VALUES ('C1', 100, 40)"));
  ClsCmnCptes motor;
  ui::Script::answer(3);  // abort
  EXPECT_EQ(motor.ImporteCargosReales(QStringLiteral("C1")).toDouble(), 0.0);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_TRUE(ui::Script::asked()[0].title.contains(QStringLiteral("ImporteCargosReales")))
      << ui::Script::asked()[0].title.toStdString();
  devolverVistas();
  EXPECT_EQ(motor.ImporteCargosReales(QStringLiteral(" C1 ")).toDouble(), 60.0);
}

TEST_P(Relaciones, SaldoDeCargosDeUnaCuenta) {
  ejecutar(QStringLiteral("INSERT INTO V_MV_CARGOS (CUENTA, IMPORTE, APLICADO) VALUES "
                          "('C1', 100, 40), ('C1', 25.5, 0), ('C2', 999, 0), ('O''B', 7, NULL)"));
  ClsCmnCptes motor;
  EXPECT_EQ(motor.ImporteCargosReales(QStringLiteral("C1")).toDouble(), 85.5);
  EXPECT_EQ(motor.ImporteCargosReales(QStringLiteral("O'B")).toDouble(), 7.0);
  EXPECT_EQ(motor.ImporteCargosReales(QStringLiteral("C9")).toDouble(), 0.0);
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(Relaciones, ComprobantesHechosDesdeOtro) {
  // Made from NP 0001-00000010X complement 0: an RM, a cancelled FC and an
  // FC without an amount; one from complement 1; one from another NP.
  ejecutar(QStringLiteral(
      "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IMPORTE, TCORIGEN, COMPROBANTEORIGEN, "
      "COMPLEMENTOORIGEN, ANULADA) VALUES "
      "('RM', '000100000001X', 0, 120.25, 'NP', '000100000010X', 0, 0), "
      "('FC', '000100000002X', 0, 1000, 'NP', '000100000010X', 0, 1), "
      "('FC', '000100000003X', 0, NULL, 'NP', '000100000010X', 0, 0), "
      "('FC', '000100000004X', 0, 30, 'NP', '000100000011X', 1, 1), "
      "('RM', '000100000005X', 0, 50, 'NP', 'O''00000012X', 0, 0)"));
  ClsCmnCptes motor;
  const QString np10 = QStringLiteral("000100000010X");
  const QString np11 = QStringLiteral("000100000011X");
  EXPECT_TRUE(motor.EstaRelacionadoAOtroComprobante(QStringLiteral("np"), np10, QStringLiteral("0"), false));
  EXPECT_TRUE(motor.EstaRelacionadoAOtroComprobante(QStringLiteral(" NP "), QStringLiteral(" ") + np10, QString(), false));
  EXPECT_FALSE(motor.EstaRelacionadoAOtroComprobante(QStringLiteral("NP"), np10, QStringLiteral("1"), true));
  EXPECT_FALSE(motor.EstaRelacionadoAOtroComprobante(QStringLiteral("NP"), np10, QStringLiteral("x"), true));
  // Only a cancelled child: counted when asked.
  EXPECT_FALSE(motor.EstaRelacionadoAOtroComprobante(QStringLiteral("NP"), np11, QStringLiteral("1"), false));
  EXPECT_TRUE(motor.EstaRelacionadoAOtroComprobante(QStringLiteral("NP"), np11, QStringLiteral("1"), true));
  EXPECT_TRUE(motor.EstaRelacionadoAOtroComprobante(QStringLiteral("NP"), QStringLiteral("O'00000012X"), QString(), false));

  // The amounts of the non-cancelled children, whatever their complement.
  EXPECT_EQ(motor.ObtieneImporteCptesAsociados(QStringLiteral("NP"), np10).toDouble(), 120.25);
  EXPECT_EQ(motor.ObtieneImporteCptesAsociados(QStringLiteral("NP"), np11).toDouble(), 0.0);
  EXPECT_EQ(motor.ObtieneImporteCptesAsociados(QStringLiteral("NP"), QStringLiteral("000100000099X")).toDouble(), 0.0);
}

TEST_P(Relaciones, CantidadPendienteDeEntrega) {
  // NP 10 holds 10 of article 7 (two lines) and 10 of article 8 and 5 of 9;
  // vouchers made from it moved 4 of 7 (in and out), 12 of 8, and a voided 3 of 9.
  ejecutar(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD) VALUES "
                          "('NP', '000100000010X', '                        7', 6), "
                          "('NP', '000100000010X', '                        7', 4), "
                          "('NP', '000100000010X', '                        8', 10), "
                          "('NP', '000100000010X', '                        9', 5), "
                          "('NP', '000100000011X', '                        9', 50)"));
  ejecutar(QStringLiteral(
      "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD, TC_ORIGEN, IDCOMPROBANTE_ORIGEN, ANULADO) VALUES "
      "('RM', '000100000001X', '                        7', -3, 'NP', '000100000010X', 0), "
      "('RM', '000100000002X', '                        7', -1, 'NP', '000100000010X', NULL), "
      "('RM', '000100000001X', '                        8', -12, 'NP', '000100000010X', 0), "
      "('RM', '000100000003X', '                        9', -3, 'NP', '000100000010X', 1)"));
  const struct {
    const char* articulo;
    double pendiente, aplicado;
  } casos[] = {{"7", 6, 4}, {" 7 ", 6, 4}, {"8", 0, 12}, {"9", 5, 0}, {"10", 0, 0}};
  ClsCmnCptes motor;
  for (const auto& k : casos) {
    double aplicado = -1;
    EXPECT_EQ(motor.CantRepartoPend(QStringLiteral("NP"), QStringLiteral("000100000010X"),
                                    QString::fromLatin1(k.articulo), aplicado),
              k.pendiente)
        << k.articulo;
    EXPECT_EQ(aplicado, k.aplicado) << k.articulo;
  }
}

TEST_P(Relaciones, RecepcionDeLaProduccion) {
  ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD, TC_ORIGEN, "
                          "IDCOMPROBANTE_ORIGEN) VALUES "
                          "('SPNL', '000100000001X', '                        7', 5, 'OP', '000100000010X'), "
                          "('RM', '000100000001X', '                        7', -5, 'OP', '000100000011X')"));
  ClsCmnCptes motor;
  EXPECT_TRUE(motor.TieneSPNL(QStringLiteral("OP"), QStringLiteral("000100000010X")));
  EXPECT_TRUE(motor.TieneSPNL(QStringLiteral("op"), QStringLiteral("000100000010X")));
  EXPECT_FALSE(motor.TieneSPNL(QStringLiteral("OP"), QStringLiteral("000100000011X"))) << "not a reception";
  EXPECT_FALSE(motor.TieneSPNL(QStringLiteral("OP"), QStringLiteral("0001'0000010X")));
}

struct CargosRecordados : comprobantes::VentanaCargosReales {
  QStringList hechos;
  void setCliente(const QString& c) override { hechos << QStringLiteral("cliente ") + c; }
  void setMatricula(const QString& m) override { hechos << QStringLiteral("matricula ") + m; }
  void MostrarModal() override { hechos << QStringLiteral("modal"); }
};

TEST_P(Relaciones, ElDialogoDeCargosRecibeClienteYMatricula) {
  CargosRecordados v;
  ClsCmnCptes().ControlDeCargosReales(v, QStringLiteral("C1"), QStringLiteral("AB 123 CD"));
  EXPECT_EQ(v.hechos, QStringList({QStringLiteral("cliente C1"), QStringLiteral("matricula AB 123 CD"),
                                   QStringLiteral("modal")}));
}

INSTANTIATE_TEST_SUITE_P(Motores, Relaciones, KT_MOTORES);

}  // namespace
}  // namespace stockprueba
