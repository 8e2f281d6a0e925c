// Stations of a shop working at once on one database, each a process with
// its own connection: numbers taken at the same moment, and postings with
// their automatic lot, entry and discharge voucher. Every save succeeds, no
// number is given twice and none is skipped, and nobody is shown a box.
#include "PruebaStock.h"

#include "support/Estaciones.h"

#include <QSet>
#include <algorithm>

namespace stockprueba {
namespace {

class Estaciones : public PruebaStock {
 protected:
  void SetUp() override {
    PruebaStock::SetUp();
    if (IsSkipped()) return;
    for (const char* t : {"STK_LOTES_AUTOMATICOS", "V_MA_INSUMOS", "STK_SERIES_Y_LOTES", "STK_DESPACHOS"})
      ejecutar(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
  }
  QList<ktprueba::Estacion> correr(int cuantas, const QStringList& trabajo) {
    return ktprueba::correrEstaciones(QStringLiteral(KT_ESTACION_PRUEBA), servidor(), base(), cuantas, trabajo);
  }
  // Every station ended by itself, without a failed save or a box shown.
  static void sinFallas(const QList<ktprueba::Estacion>& es) {
    for (const ktprueba::Estacion& e : es) {
      EXPECT_EQ(e.salida, 0) << e.errores.toStdString();
      for (const QString& l : e.lineas)
        EXPECT_FALSE(l.startsWith(u"FALLA") || l.startsWith(u"CAJA")) << l.toStdString();
    }
  }
  // The numbers as integers, sorted.
  static QList<long long> ordenados(const QStringList& textos) {
    QList<long long> n;
    for (const QString& t : textos) n << t.toLongLong();
    std::sort(n.begin(), n.end());
    return n;
  }
  static QList<long long> deUnoA(long long hasta) {
    QList<long long> n;
    for (long long i = 1; i <= hasta; ++i) n << i;
    return n;
  }
  // Ten stations post five incoming vouchers each at the same moment: every
  // posting is written whole with an entry and a discharge voucher of its
  // own and, when the type asks for one, an automatic lot of its own.
  // The incoming type "ING" with its entry and, when asked, its automatic
  // lot; `lineas` articles, each built (with `insumos`) from two more, which
  // a posting discharges.
  void prepararPosteos(bool loteAutomatico, int kLineas, bool conInsumos = true) {
    tipo(QStringLiteral("'ING'"), QStringLiteral("'STOCK'"), QStringLiteral("NULL"), QStringLiteral("'E'"));
    if (loteAutomatico) configurar(QStringLiteral("AsignacionAutomaticaDeLoteING"), QStringLiteral("SI"));
    configurar(QStringLiteral("AsientosXStock"), QStringLiteral("SI"));
    ejecutar(QStringLiteral("INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK, DESCRIPCION, CUENTACONTABLE) VALUES "
                            "('  90', 'Ingreso', 'RB')"));
    ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES ('ST', 'Stock')"));
    ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('ING', 'ST')"));
    // Each article is built from the last two, which the posting discharges.
    QStringList articulos, insumos;
    for (int i = 0; i < kLineas + 2; ++i) {
      const QString a = QStringLiteral("EST%1").arg(i, 5, 10, QChar(u'0'));
      articulos << QStringLiteral("('%1', 'Articulo %1', 3, 'CB')").arg(a);
      if (i < kLineas)
        insumos << QStringLiteral("('%1', 'EST%2', 'UN', 0.5), ('%1', 'EST%3', 'UN', 2)")
                       .arg(a)
                       .arg(kLineas, 5, 10, QChar(u'0'))
                       .arg(kLineas + 1, 5, 10, QChar(u'0'));
    }
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, CUENTACONTABLEC) VALUES ") +
             articulos.join(u','));
    if (conInsumos)
      ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ") +
               insumos.join(u','));
  }

  void postearEnEstaciones(bool loteAutomatico) {
    constexpr int kEstaciones = 10, kPosteos = 5, kLineas = 100;
    prepararPosteos(loteAutomatico, kLineas);
    const QList<ktprueba::Estacion> es =
        correr(kEstaciones, {QStringLiteral("posteos"), QString::number(kPosteos), QString::number(kLineas)});
    sinFallas(es);
    const QStringList lotes = ktprueba::lineasCon(es, QStringLiteral("POSTEO "));
    ASSERT_EQ(lotes.size(), kEstaciones * kPosteos);
    if (loteAutomatico) {
      EXPECT_EQ(ordenados(lotes), deUnoA(kEstaciones * kPosteos)) << "one automatic lot each, none skipped";
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'ING'")),
              QString::number(kEstaciones * kPosteos * kLineas));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'PE'")),
              QString::number(kEstaciones * kPosteos * kLineas * 2));
    QList<long long> pe;
    for (const QString& id : columna(QStringLiteral("SELECT DISTINCT IDCOMPROBANTE FROM V_MV_STOCK WHERE TC = 'PE'")))
      pe << id.mid(4, 8).toLongLong();
    std::sort(pe.begin(), pe.end());
    EXPECT_EQ(pe, deUnoA(kEstaciones * kPosteos)) << "a discharge voucher each, none skipped";
    EXPECT_EQ(ordenados(columna(QStringLiteral("SELECT DISTINCT [NUMERO ASIENTO] FROM MV_ASIENTOS WHERE TC = 'ING'"))),
              deUnoA(kEstaciones * kPosteos));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(DISTINCT NUMERO) FROM MV_ASIENTOS WHERE TC = 'ING'")),
              QString::number(kEstaciones * kPosteos));
  }
};

TEST_P(Estaciones, TenStationsTakeVoucherAndEntryNumbersAtOnceWithoutCollidingOrSkipping) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, LETRAS, A_SUC_DEFAULT, A_ULTIMO_NRO, "
                          "A_NRO_DESDE, A_NRO_HASTA) VALUES ('FC', 1, 'Ventas', 'A', 1, 1, 1, 99999999)"));
  const QList<ktprueba::Estacion> es = correr(10, {QStringLiteral("numeros"), QStringLiteral("30")});
  sinFallas(es);
  const QStringList tomados = ktprueba::lineasCon(es, QStringLiteral("TOMADO "));
  ASSERT_EQ(tomados.size(), 300);
  QStringList comprobantes, asientos;
  for (const QString& t : tomados) {
    comprobantes << t.section(u' ', 0, 0);
    asientos << t.section(u' ', 1, 1);
  }
  // Every number once, none skipped: 1 to 300 of each.
  EXPECT_EQ(ordenados(comprobantes), deUnoA(300));
  EXPECT_EQ(ordenados(asientos), deUnoA(300));
  EXPECT_EQ(contar(QStringLiteral("V_MV_CTROL_CPTE")), 300);
  EXPECT_EQ(contar(QStringLiteral("MV_ASIENTOS_CTROL")), 300);
  EXPECT_EQ(valor(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC'")), QStringLiteral("301"));
}

TEST_P(Estaciones, TenStationsPostAtOnceEachWithItsLotEntryAndDischargeVoucher) { postearEnEstaciones(true); }

TEST_P(Estaciones, TenStationsPostAtOnceEachWithItsEntryAndDischargeVoucher) { postearEnEstaciones(false); }

// Five stations post the same voucher at the same moment (no lot and no
// inputs: nothing else makes them wait for each other): one posting stands
// with its entry; the others write nothing and each says why, once.
TEST_P(Estaciones, StationsPostingTheSameVoucherAtOnceLeaveOnePosting) {
  prepararPosteos(false, 20, false);
  const QList<ktprueba::Estacion> es = correr(5, {QStringLiteral("mismo"), QStringLiteral("1"), QStringLiteral("20")});
  EXPECT_EQ(ktprueba::lineasCon(es, QStringLiteral("POSTEO ")).size(), 1);
  EXPECT_EQ(ktprueba::lineasCon(es, QStringLiteral("FALLA ")).size(), 4);
  for (const ktprueba::Estacion& e : es) {
    const QStringList cajas = ktprueba::lineasCon({e}, QStringLiteral("CAJA "));
    if (ktprueba::lineasCon({e}, QStringLiteral("POSTEO ")).isEmpty()) {
      ASSERT_EQ(cajas.size(), 1) << cajas.join(u'|').toStdString();
      EXPECT_TRUE(cajas[0].startsWith(u"El comprobante ya ha Sido Cargado. Asiento 12 - ")) << cajas[0].toStdString();
    } else {
      EXPECT_TRUE(cajas.isEmpty()) << cajas.join(u'|').toStdString();
    }
  }
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'ING'")), QStringLiteral("20"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(DISTINCT [NUMERO ASIENTO]) FROM MV_ASIENTOS WHERE TC = 'ING'")),
            QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Estaciones, KT_MOTORES);

}  // namespace
}  // namespace stockprueba
