// The engine's lot members on both engines: a malformed list told once, the
// automatic lot number taken inside the posting's transaction, the stock by
// lot, serial number and position.
#include "LotesPrueba.h"

#include "vouchers/ClsCmnCptes.h"
#include "vouchers/lotes/DatosLotes.h"

#include "data/DB_Dll.h"
#include "data/Unidad.h"

#include "platform/interaction/MsgBox.h"

namespace lotesprueba {
namespace {

using Lotes = PruebaLotes;

QString derecha(const QString& t, int ancho) { return t.rightJustified(ancho, u' '); }

TEST_P(Lotes, AMalformedListIsToldOnceWhateverTheAnswer) {
  ClsCmnCptes motor;
  for (int respuesta : {4, 5, 3}) {
    ui::Script::clear();
    ui::Script::answer(respuesta);
    EXPECT_EQ(motor.Busca_Lotes_Series(QStringLiteral("|A|B"), QStringLiteral("X")), 2);
    QStringList pos, cant, lot;
    ui::Script::answer(respuesta);
    motor.DescomponePosicionCantidadLote(QStringLiteral("|A1*3|B2|"), QStringLiteral("|L1|L2|"), pos, cant, lot);
    EXPECT_EQ(pos, (QStringList{"A1", "B2", ""}));
    EXPECT_EQ(cant, (QStringList{"3", ""}));
    EXPECT_EQ(lot, QStringList{""}) << "the lots are not read after a malformed position list";
    const auto& preguntas = ui::Script::asked();
    ASSERT_EQ(preguntas.size(), 2u) << "answer " << respuesta;
    EXPECT_TRUE(preguntas[0].title.contains(QStringLiteral("Cuenta_Series_Lotes"))) << preguntas[0].title.toStdString();
    EXPECT_TRUE(preguntas[1].title.contains(QStringLiteral("Cuenta_Series_Y_Lotes%")))
        << preguntas[1].title.toStdString();
  }
  // Well-formed lists ask nothing; the arrays end in their empty element.
  ui::Script::clear();
  QStringList items;
  motor.DescomponeSerieLote(QStringLiteral("|A|B|"), items);
  EXPECT_EQ(items, (QStringList{"A", "B", ""}));
  motor.DescomponeSerieLote(QString(), items);
  EXPECT_EQ(items, QStringList{""});
  EXPECT_EQ(motor.Busca_Lotes_Series(QStringLiteral("|A|B|"), QStringLiteral("b")), 2);
  EXPECT_EQ(motor.InsertaCHR255(QStringLiteral("|L1|")), QStringLiteral("|L1") + QChar(0xFF) + QStringLiteral("|"));
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(Lotes, AutomaticLotsAreTakenPastTheNumericOnes) {
  ClsCmnCptes motor;
  EXPECT_EQ(motor.ObtieneLoteAutomatico(), QStringLiteral("1"));
  // Right-aligned lots 9 and 10: the next is 11 (as texts "  9" > " 10").
  ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (IDARTICULO, NROLOTE) VALUES ('A', '%1'), ('A', '%2'), "
                          "('A', 'Z99'), ('A', '500'), ('A', NULL), ('A', '')")
               .arg(derecha(QStringLiteral("9"), 25), derecha(QStringLiteral("10"), 25)));
  EXPECT_EQ(motor.ObtieneLoteAutomatico(), QStringLiteral("11"));
  EXPECT_EQ(motor.ObtieneLoteAutomatico(), QStringLiteral("11")) << "a proposal outside a posting reserves nothing";
  EXPECT_EQ(contar(QStringLiteral("STK_LOTES_AUTOMATICOS")), 0);

  // Two stations posting one after the other, each having seen 11 proposed.
  DB_Dll otra;
  conectar(otra);
  QString primero, segundo;
  const trabajo::Resultado r1 = trabajo::Unidad(db()).Correr([&](trabajo::Unidad&) { primero = motor.ObtieneLoteAutomatico(); });
  const trabajo::Resultado r2 = trabajo::Unidad(otra).Correr(
      [&](trabajo::Unidad&) { segundo = QString::number(lotes::DatosLotes(otra).TomarLoteAutomatico()); });
  EXPECT_TRUE(r1.hecho);
  EXPECT_TRUE(r2.hecho);
  EXPECT_EQ(primero, QStringLiteral("11"));
  EXPECT_EQ(segundo, QStringLiteral("12"));

  // A posting rolled back gives its number back.
  QString devuelto;
  const trabajo::Resultado fallida = trabajo::Unidad(db()).Correr([&](trabajo::Unidad& u) {
    devuelto = motor.ObtieneLoteAutomatico();
    u.Rechazar(QStringLiteral("no"));
  });
  EXPECT_FALSE(fallida.hecho);
  EXPECT_EQ(devuelto, QStringLiteral("13"));
  EXPECT_EQ(motor.ObtieneLoteAutomatico(), QStringLiteral("13"));

  // A number another station took is never given again.
  ejecutar(QStringLiteral("INSERT INTO STK_LOTES_AUTOMATICOS (NUMERO) VALUES (13)"));
  QString tercero;
  trabajo::Unidad(db()).Correr([&](trabajo::Unidad&) { tercero = motor.ObtieneLoteAutomatico(); });
  EXPECT_EQ(tercero, QStringLiteral("14"));
}

TEST_P(Lotes, StockOfALotAndWithoutLot) {
  const QString art = derecha(QStringLiteral("77"), 25);
  articulo(art, false, true);
  stock(art, QStringLiteral("   1"), "L1", nullptr, 5);
  stock(art, QStringLiteral("   1"), "L2", nullptr, 3);
  stock(art, QStringLiteral("   1"), "", nullptr, 1);
  stock(art, QStringLiteral("   1"), nullptr, nullptr, 2);
  stock(art, QStringLiteral("   1"), derecha(QStringLiteral("7"), 25).toUtf8().constData(), nullptr, 4);
  stock(art, QStringLiteral("   2"), "L1", nullptr, 50);
  ClsCmnCptes motor;
  const struct {
    const char* lote;
    double saldo;
  } casos[] = {{"L1", 5}, {"l2", 3}, {"", 3}, {"7", 4}, {" 7 ", 4}, {"L9", 0}};
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ(motor.ObtieneStockLOTE(QStringLiteral("77"), QStringLiteral("1"), QString::fromUtf8(c.lote)),
                     c.saldo)
        << c.lote;
}

TEST_P(Lotes, StockBySerialLotAndPosition) {
  articulo(QStringLiteral("SER"), true, false);
  stock(QStringLiteral("SER"), QStringLiteral("   1"), nullptr, "S1", 1, "A-01");
  stock(QStringLiteral("SER"), QStringLiteral("   1"), nullptr, "S2", 1);
  stock(QStringLiteral("SER"), QStringLiteral("   2"), nullptr, "S3", 1);
  stock(QStringLiteral("SER"), QStringLiteral("   1"), "L1", "S4", 1);
  articulo(QStringLiteral("O'B"), false, true);
  stock(QStringLiteral("O'B"), QStringLiteral("   1"), "L'1", nullptr, 6);
  stock(QStringLiteral("O'B"), QStringLiteral("   1"), "L2", "X", 9);
  ClsCmnCptes motor;
  sentencias();
  const struct {
    const char* articulo;
    const char* deposito;
    const char* lote;
    const char* serie;
    const char* posicion;
    double saldo;
  } casos[] = {
      // Kept by serial number only: rows with a lot are not counted.
      {"SER", "Ignorar", "", "", "", 3},
      {"SER", "1", "", "", "", 2},
      {"SER", "1", "Ignorar", "S1", "", 1},
      {"SER", "", "Ignorar", "s3", "Ignorar", 1},
      {"SER", "1", "", "", "A-01", 1},
      // Kept by lot only: rows with a serial number are not counted.
      {"O'B", "1", "L'1", "Ignorar", "", 6},
      {"O'B", "1", "", "", "", 6},
  };
  for (const auto& c : casos) {
    QString dep = QString::fromUtf8(c.deposito), ud = QStringLiteral("UN");
    EXPECT_DOUBLE_EQ(motor.ObtieneStock(QString::fromUtf8(c.articulo), dep, QString::fromUtf8(c.lote),
                                        QString::fromUtf8(c.serie), QString::fromUtf8(c.posicion), ud),
                     c.saldo)
        << c.articulo << " " << c.deposito << " " << c.lote << " " << c.serie << " " << c.posicion;
  }
  for (const QString& s : sentencias())
    EXPECT_FALSE(s.contains(QStringLiteral("O''B")) || s.contains(QStringLiteral("L''1"))) << s.toStdString();

  // An article not in the master is told; going on sums without the null conditions.
  ui::Script::clear();
  ui::Script::answer(5);
  QString dep = QStringLiteral("1"), ud;
  stock(QStringLiteral("NADA"), QStringLiteral("   1"), "L1", "S1", 2);
  EXPECT_DOUBLE_EQ(motor.ObtieneStock(QStringLiteral("NADA"), dep, QString(), QString(), QString(), ud), 2);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_TRUE(ui::Script::asked()[0].title.contains(QStringLiteral("ObtieneStock")));
}

TEST_P(Lotes, StockInAUnitForLotAndSerialIgnored) {
  articulo(QStringLiteral("UNI"), false, false, QStringLiteral("KG"));
  configurar(QStringLiteral("DepositoDefault"), QStringLiteral(" 3 "));
  ejecutar(QStringLiteral("INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) VALUES "
                          "('UNI', 'KG', '   3', 12.5), ('UNI', 'KG', '   1', 4), ('UNI', 'CAJ', '   3', 2)"));
  ClsCmnCptes motor;
  QString dep = QStringLiteral("Ignorar"), ud = QStringLiteral("ignorar");
  EXPECT_DOUBLE_EQ(motor.ObtieneStock(QStringLiteral("UNI"), dep, QStringLiteral("Ignorar"), QStringLiteral("IGNORAR"),
                                      QStringLiteral("X"), ud),
                   12.5);
  EXPECT_EQ(dep, QStringLiteral("   3"));
  EXPECT_EQ(ud, QStringLiteral("KG"));
  dep = QString();
  ud = QStringLiteral("CAJ");
  EXPECT_DOUBLE_EQ(motor.ObtieneStock(QStringLiteral("UNI"), dep, QStringLiteral("Ignorar"), QStringLiteral("Ignorar"),
                                      QString(), ud),
                   2);

  // The stock in an equivalent unit; none sought gives 0, a coefficient of 0 is none.
  ejecutar(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES "
                          "('UNI', 'KG', 'GR', 1000), ('UNI', 'KG', 'TN', 0)"));
  double base = -1, equiv = -1;
  motor.ObtieneStockxEquiv(QStringLiteral("3"), QStringLiteral("UNI"), QStringLiteral("KG"), QString(), base, equiv);
  EXPECT_DOUBLE_EQ(base, 12.5);
  EXPECT_DOUBLE_EQ(equiv, 0);
  motor.ObtieneStockxEquiv(QStringLiteral("3"), QStringLiteral("UNI"), QStringLiteral("KG"), QStringLiteral("TN"), base,
                           equiv);
  EXPECT_DOUBLE_EQ(equiv, 0);
  motor.ObtieneStockxEquiv(QStringLiteral("3"), QStringLiteral("UNI"), QStringLiteral("KG"), QStringLiteral("GR"), base,
                           equiv);
  EXPECT_GT(equiv, 0);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Motores, Lotes, KT_MOTORES);

}  // namespace lotesprueba
