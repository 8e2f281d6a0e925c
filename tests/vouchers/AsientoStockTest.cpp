// The accounting entry of a stock movement: one line on the reason's account
// for the total, one per cost account on the other side, numbered inside the
// caller's unit so that two stations never share a number.
#include "PruebaStock.h"

#include "vouchers/ClsCmnCptes.h"
#include "voucher_lines/Lineas.h"

#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"

namespace stockprueba {
namespace {

using namespace lineas;

class AsientoStock : public PruebaStock {
 protected:
  void SetUp() override {
    PruebaStock::SetUp();
    if (IsSkipped()) return;
    configurar(QStringLiteral("AsientosXStock"), QStringLiteral("SI"));
    ejecutar(QStringLiteral("INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK, DESCRIPCION, CUENTACONTABLE) VALUES "
                            "('   3', 'Ajuste', ' R1 '), ('   4', 'Remitos', 'R4'), ('   9', 'Sin cuenta', NULL)"));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, CUENTACONTABLEC, COSTO) VALUES "
                            "('                        1', 'C1', 10), ('                        2', 'c1', 5), "
                            "('                        3', 'C2', 2), ('                        4', NULL, 100)"));
    ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES ('ST', 'Stock')"));
    ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('VS', 'ST'), ('CMV', 'ST')"));
    estadoConfig().gPeriodo = 2026;
  }

  // Article lines: code, quantity, cost, price without VAT.
  struct L {
    const char* codigo;
    double cantidad, costo, precio;
  };
  static LineasArticulos grilla(std::initializer_list<L> ls) {
    LineasArticulos g;
    for (const L& l : ls) {
      const int i = g.agregar();
      g.poner(i, colart::kCodigo, vb::Variant(QString::fromLatin1(l.codigo)));
      g.poner(i, colart::kCantidad, vb::Variant(l.cantidad));
      g.poner(i, colart::kCosto, vb::Variant(vb::Currency::fromDouble(l.costo)));
      g.poner(i, colart::kPrecioSinIva, vb::Variant(vb::Currency::fromDouble(l.precio)));
    }
    return g;
  }

  // One call inside a unit of work, its statements run there; false when the unit failed.
  struct Llamada {
    QString motivo = QStringLiteral("3");
    QString tc = QStringLiteral("VS");
    QString suc = QStringLiteral("0001");
    QString nro = QStringLiteral("00000001");
    QString letra = QStringLiteral("X");
    std::int32_t tipoMov = 0;
    std::int64_t soloRegistro = 0;
    std::int64_t secuencia = 1;
    bool diferencias = false;
    bool esDebito = false;
    QString aviso;
    bool puedeFallar = false;  // else a failing unit is a failure of the test
    QString error;             // of the unit
    qsizetype sentencias = 0;
  };
  bool correr(ClsCmnCptes& motor, const LineasArticulos& g, Llamada& k) {
    const trabajo::Resultado r = trabajo::UnidadDeTrabajo(db()).Correr([&](trabajo::UnidadDeTrabajo&) {
      const auto ss = motor.GeneraAsientoStock(g, k.diferencias, k.motivo, k.tc, k.suc, k.nro, k.letra,
                                               vb::DateSerial(2026, 12, 16), k.esDebito, k.tipoMov, k.soloRegistro,
                                               k.secuencia, &k.aviso);
      k.sentencias = ss.size();
      for (const auto& s : ss) valorsql::ejecutar(db().gCnn(), s.sql, s.valores);
    });
    if (r.error) k.error = r.error->Description;
    if (r.error && !k.puedeFallar) ADD_FAILURE() << k.error.toStdString();
    return bool(r);
  }
  // Sales reasons: 1 with a cost-of-goods account, 2 without.
  void motivosDeVenta() {
    ejecutar(QStringLiteral("INSERT INTO V_TA_MOTIVOVTA (IDMOTIVOVTA, DESCRIPCION) VALUES ('   1', 'Contado'), ('   2', 'Sin')"));
    ejecutar(QStringLiteral("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA, COSTO_MERCADERIA) VALUES "
                            "('   1', '1', 'CMV1'), ('   2', '1', NULL)"));
  }
  // Account, side, amount in cents, sequence and entry number of each line
  // of the voucher number, in sequence order.
  QStringList lineas(const QString& numero = QStringLiteral("00000001")) {
    ado::Recordset rs = valorsql::consulta(db().gCnn(),
                                           QStringLiteral("SELECT CUENTA, [DEBE-HABER], IMPORTE, SECUENCIA, [NUMERO "
                                                          "ASIENTO] FROM MV_ASIENTOS WHERE NUMERO = ? ORDER BY SECUENCIA"),
                                           {vb::Variant(numero)});
    QStringList out;
    for (; valorsql::hayFila(rs); rs.MoveNext())
      out << QStringLiteral("%1 %2 %3 #%4 n%5")
                 .arg(valorsql::sinNulo(rs(0).Value()), valorsql::sinNulo(rs(1).Value()))
                 .arg(qRound64(rs(2).Value().toDouble() * 100))
                 .arg(rs(3).Value().toDouble())
                 .arg(rs(4).Value().toDouble());
    return out;
  }
};

TEST_P(AsientoStock, UnaLineaPorCuentaDeCostoYElMotivoPorElTotal) {
  // Article 1 twice (30), 2 shares its account in another case (5.50), 3 has
  // its own (6), 4 none: it stays out.
  const LineasArticulos g = grilla({{"1", 2, 10, 0}, {"2", 1, 5.5, 0}, {"3", 3, 2, 0}, {"4", 1, 100, 0}, {"1", 1, 10, 0}});
  ClsCmnCptes motor;
  Llamada k;
  ASSERT_TRUE(correr(motor, g, k));
  EXPECT_TRUE(k.esDebito) << "goods leaving debit the reason";
  EXPECT_EQ(k.secuencia, 4);
  EXPECT_EQ(lineas(), QStringList({"R1 D 4150 #1 n1", "C1 H 3550 #2 n1", "C2 H 600 #3 n1"}));
  EXPECT_EQ(valor(QStringLiteral("SELECT TIPO_REG FROM MV_ASIENTOS WHERE SECUENCIA = 1")), QStringLiteral("ST"));
  EXPECT_EQ(valor(QStringLiteral("SELECT CABIMPORTE FROM MV_ASIENTOS WHERE SECUENCIA = 3")).toDouble(), 41.5);

  // The same voucher again: the caller's unit is refused with the reason, so
  // that the movement the entry goes with falls too.
  Llamada otra;
  otra.puedeFallar = true;
  EXPECT_FALSE(correr(motor, g, otra));
  EXPECT_EQ(otra.error, QStringLiteral("El comprobante ya ha Sido Cargado. Asiento 12 - 000001"));
  EXPECT_EQ(lineas().size(), 3);
}

TEST_P(AsientoStock, DosEstacionesNoCompartenNumero) {
  const LineasArticulos g = grilla({{"1", 1, 10, 0}});
  ClsCmnCptes estacion1, estacion2;
  Llamada a, b, c;
  b.nro = QStringLiteral("00000002");
  c.nro = QStringLiteral("00000003");
  ASSERT_TRUE(correr(estacion1, g, a));
  ASSERT_TRUE(correr(estacion2, g, b));
  ASSERT_TRUE(correr(estacion1, g, c));
  EXPECT_EQ(lineas(QStringLiteral("00000001")), QStringList({"R1 D 1000 #1 n1", "C1 H 1000 #2 n1"}));
  EXPECT_EQ(lineas(QStringLiteral("00000002")), QStringList({"R1 D 1000 #1 n2", "C1 H 1000 #2 n2"}));
  EXPECT_EQ(lineas(QStringLiteral("00000003")), QStringList({"R1 D 1000 #1 n3", "C1 H 1000 #2 n3"}));
}

TEST_P(AsientoStock, LineaPorLineaSeSumaALasLineasDelComprobante) {
  const LineasArticulos g = grilla({{"1", 2, 10, 0}, {"2", 1, 5, 0}, {"", 9, 9, 0}});
  ClsCmnCptes motor;
  motor.NroAsientoActual = 77;  // left from an earlier voucher
  Llamada k;
  for (std::int64_t fila : {1, 2, 3}) {
    k.soloRegistro = fila;
    k.secuencia = 1;
    ASSERT_TRUE(correr(motor, g, k)) << fila;
  }
  EXPECT_EQ(lineas(), QStringList({"R1 D 2500 #1 n1", "C1 H 2500 #2 n1"}));
}

TEST_P(AsientoStock, TiposMotivosYLados) {
  configurar(QStringLiteral("MotivoStockRemito"), QStringLiteral("4"));
  configurar(QStringLiteral("MotivoStockRecepcionOC"), QStringLiteral("4"));
  tipo(QStringLiteral("'AJE'"), QStringLiteral("'Stock'"), QStringLiteral("NULL"), QStringLiteral("'E'"));
  ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('RM', 'ST'), ('AJE', 'ST'), "
                          "('IR', 'ST'), ('RMC', 'ST')"));
  const LineasArticulos g = grilla({{"1", 2, 10, 7}});
  const struct {
    const char* tc;
    std::int32_t tipoMov;
    bool diferencias;
    const char* motivo;  // the reason given
    QStringList lineas;  // nothing: no entry
    bool esDebito;
  } casos[] = {
      {"FC", 0, false, "3", {}, false},
      {"FCC", 99, false, "3", {}, false},
      {"NCC", 0, false, "3", {}, false},
      {"VS", 0, false, "9", {}, false},  // a reason without account
      {"RM", 1, false, "3", {"R4 D 2000 #1 n1", "C1 H 2000 #2 n1"}, true},
      {"RM", 1, true, "3", {"R1 H 2000 #1 n1", "C1 D 2000 #2 n1"}, false},
      {"IR", 5, false, "3", {"R4 H 1400 #1 n1", "C1 D 1400 #2 n1"}, false},
      {"RMC", 0, false, "3", {"R4 H 1400 #1 n1", "C1 D 1400 #2 n1"}, false},
      {"AJE", 0, false, "'3'", {"R1 H 2000 #1 n1", "C1 D 2000 #2 n1"}, false},
  };
  for (const auto& k : casos) {
    ejecutar(QStringLiteral("DELETE FROM MV_ASIENTOS"));
    ejecutar(QStringLiteral("DELETE FROM MV_ASIENTOS_CTROL"));
    ClsCmnCptes motor;
    Llamada l;
    l.tc = QString::fromLatin1(k.tc);
    l.tipoMov = k.tipoMov;
    l.diferencias = k.diferencias;
    l.motivo = QString::fromLatin1(k.motivo);
    ASSERT_TRUE(correr(motor, g, l)) << k.tc;
    EXPECT_EQ(lineas(), k.lineas) << k.tc << " kind " << k.tipoMov << (k.diferencias ? " differences" : "");
    if (!k.lineas.isEmpty()) {
      EXPECT_EQ(l.esDebito, k.esDebito) << k.tc;
    }
  }
}

TEST_P(AsientoStock, UnaSumaNegativaVaDelLadoDelMotivo) {
  const LineasArticulos g = grilla({{"1", -5, 10, 0}, {"3", 10, 2, 0}});
  ClsCmnCptes motor;
  Llamada k;
  ASSERT_TRUE(correr(motor, g, k));
  // Total -30: no reason line; C1 -50 goes to the reason's side, C2 20 to the other.
  EXPECT_EQ(lineas(), QStringList({"C1 D 5000 #2 n1", "C2 H 2000 #3 n1"}));
  EXPECT_EQ(k.secuencia, 4);
}

TEST_P(AsientoStock, SinAsientosPorStockNadaSeLee) {
  configurar(QStringLiteral("AsientosXStock"), QStringLiteral("NO"));
  ClsCmnCptes motor;
  sentencias();
  Llamada k;
  ASSERT_TRUE(correr(motor, grilla({{"1", 1, 10, 0}}), k));
  EXPECT_EQ(k.sentencias, 0);
  for (const QString& s : sentencias()) EXPECT_FALSE(s.contains(QStringLiteral("MOTIVO"), Qt::CaseInsensitive)) << s.toStdString();
}

TEST_P(AsientoStock, CostoDeMercaderiaConNumeroPropio) {
  motivosDeVenta();
  const LineasArticulos g = grilla({{"1", 3, 10, 0}});
  ClsCmnCptes motor;
  Llamada k;
  k.tc = QStringLiteral("FC");
  k.nro = QStringLiteral("00000123");
  k.tipoMov = 99;
  k.motivo = QStringLiteral("1");
  ASSERT_TRUE(correr(motor, g, k));
  EXPECT_EQ(k.tc, QStringLiteral("CMV"));
  ASSERT_NE(k.nro, QStringLiteral("00000123"));
  EXPECT_EQ(lineas(k.nro), QStringList({"CMV1 D 3000 #1 n1", "C1 H 3000 #2 n1"}));
  EXPECT_EQ(columna(QStringLiteral("SELECT TC_ORIGEN FROM MV_ASIENTOS")), QStringList({"FC", "FC"}));
  EXPECT_EQ(columna(QStringLiteral("SELECT CPTE_ORIGEN FROM MV_ASIENTOS")),
            QStringList({"000100000123X", "000100000123X"}));
  EXPECT_EQ(columna(QStringLiteral("SELECT DISTINCT TC FROM MV_ASIENTOS")), QStringList({"CMV"}));
  // Again for the same sale: a further entry under the next number.
  Llamada otra = k;
  otra.tc = QStringLiteral("FC");
  otra.nro = QStringLiteral("00000123");
  otra.secuencia = 1;
  ASSERT_TRUE(correr(motor, g, otra));
  EXPECT_NE(otra.nro, k.nro);
  EXPECT_EQ(lineas(otra.nro).size(), 2);

  Llamada sin = otra;
  sin.tc = QStringLiteral("FC");
  sin.motivo = QStringLiteral("2");
  ASSERT_TRUE(correr(motor, g, sin));
  EXPECT_EQ(sin.sentencias, 0);
  EXPECT_EQ(sin.aviso,
            QStringLiteral("No se puede generar el asiento de Costo de mercaderia!.. no esta configurada la cuenta"));
}

TEST_P(AsientoStock, ElCostoDeMercaderiaSigueAlMayorDeSuTipoSucursalYLetra) {
  motivosDeVenta();
  ejecutar(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, IMPORTE) VALUES "
                          "('CMV', '0001', '00000041', 'X', 'CMV1', 1), ('CMV', '0001', '00000007', 'X', 'CMV1', 1), "
                          "('CMV', '0001', '00000077', 'A', 'CMV1', 1), ('CMV', '0002', '00000090', 'X', 'CMV1', 1), "
                          "('FC', '0001', '00000500', 'X', 'CMV1', 1)"));
  const LineasArticulos g = grilla({{"1", 1, 10, 0}});
  const struct {
    const char* suc;
    const char* letra;
    const char* numero;
  } casos[] = {
      {"0001", "X", "00000042"},
      {"0001", "X", "00000043"},  // after its own
      {"0001", "A", "00000078"},
      {"0003", "X", "00000001"},  // none of the branch yet
  };
  for (const auto& c : casos) {
    ClsCmnCptes motor;
    Llamada k;
    k.tc = QStringLiteral("FC");
    k.suc = QString::fromLatin1(c.suc);
    k.letra = QString::fromLatin1(c.letra);
    k.nro = QStringLiteral("00000123");
    k.tipoMov = 99;
    k.motivo = QStringLiteral("1");
    ASSERT_TRUE(correr(motor, g, k)) << c.suc << c.letra;
    EXPECT_EQ(k.nro, QString::fromLatin1(c.numero)) << c.suc << c.letra;
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'CMV' AND SUCURSAL = '%1' AND "
                                   "LETRA = '%2' AND NUMERO = '%3'")
                        .arg(k.suc, k.letra, k.nro)),
              QStringLiteral("2"))
        << c.suc << c.letra;
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, AsientoStock, KT_MOTORES);

}  // namespace
}  // namespace stockprueba
