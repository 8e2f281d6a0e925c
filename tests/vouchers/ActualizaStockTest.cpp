// The stock posting of a voucher as a host window runs it: the rows of each
// line, lot and side of a transfer, the automatic lot, the discharge of the
// inputs under a voucher of its own, and a posting that fails leaving
// nothing behind.
#include "PruebaStock.h"
#include "support/TodoONada.h"

#include "vouchers/ClsCmnCptes.h"
#include "voucher_lines/Lineas.h"

#include "common/Cartel.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace stockprueba {
namespace {

using namespace lineas;

QString a25(const char* codigo) { return QString::fromLatin1(codigo).rightJustified(25, u' '); }

class ActualizaStock : public PruebaStock {
 protected:
  void SetUp() override {
    PruebaStock::SetUp();
    if (IsSkipped()) return;
    for (const char* t : {"STK_LOTES_AUTOMATICOS", "V_MA_INSUMOS", "STK_SERIES_Y_LOTES", "STK_DESPACHOS", "S_TA_EQUIV"})
      ejecutar(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    estadoConfig().gUnidadNegocio = QStringLiteral("1");
    tipo(QStringLiteral("'TRF'"), QStringLiteral("'STOCK'"), QStringLiteral("NULL"), QStringLiteral("'S'"));
    tipo(QStringLiteral("'ING'"), QStringLiteral("'STOCK'"), QStringLiteral("NULL"), QStringLiteral("'E'"));
    tipo(QStringLiteral("'FC'"), QStringLiteral("'Ventas'"), QStringLiteral("1"), QStringLiteral("'S'"));
    tipo(QStringLiteral("'DV'"), QStringLiteral("'Ventas'"), QStringLiteral("-1"), QStringLiteral("'E'"));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO) VALUES ('A', 'Mesa', 10), "
                            "('B', 'Silla', 5), ('P', 'Tabla', 2), ('Q', 'Clavo', 0.5)"));
  }

  // An article line: code, quantity, deposit, lot list, quantity list, asks for lots.
  struct L {
    const char* codigo;
    double cantidad;
    const char* deposito = "";
    const char* lotes = "";
    const char* cantidades = "";
    bool pideLote = false;
    const char* unidad = "UN";
  };
  static LineasArticulos grilla(std::initializer_list<L> ls) {
    LineasArticulos g;
    for (const L& l : ls) {
      const int i = g.agregar();
      g.poner(i, colart::kCodigo, vb::Variant(QString::fromLatin1(l.codigo)));
      g.poner(i, colart::kDescripcion, vb::Variant(QStringLiteral("Linea ") + QString::fromLatin1(l.codigo)));
      g.poner(i, colart::kCantidad, vb::Variant(l.cantidad));
      g.ponerTexto(i, colart::kDeposito, QString::fromLatin1(l.deposito));
      g.ponerTexto(i, colart::kUnidad, QString::fromLatin1(l.unidad));
      g.ponerTexto(i, colart::kNroLote, QString::fromLatin1(l.lotes));
      g.ponerTexto(i, colart::kNroSerie, QString::fromLatin1(l.cantidades));
      g.ponerTexto(i, colart::kPideLote, l.pideLote ? QStringLiteral("-1") : QStringLiteral("0"));
    }
    return g;
  }

  bool postear(LineasArticulos& g, const QString& tc, ClsCmnCptes::OpcionesStock& op,
               const QString& numero = QStringLiteral("0001000000011")) {
    ClsCmnCptes motor;
    motor.ActualizaStock(g, tc, numero, QStringLiteral("0"), vb::DateSerial(2026, 12, 16), op);
    return !op.HayError;
  }

  // The rows of a voucher type in sequence order: "sequence article deposit[>other] [lot] quantity".
  QStringList filas(const QString& tc) {
    ado::Recordset rs = valorsql::consulta(
        db().gCnn(),
        QStringLiteral("SELECT SECUENCIA, IDARTICULO, IDDEPOSITO, IDDEPOSITO_DESTINO, NROLOTE, CANTIDAD "
                       "FROM V_MV_STOCK WHERE TC = ? ORDER BY SECUENCIA, ID"),
        {vb::Variant(tc)});
    QStringList out;
    for (; valorsql::hayFila(rs); rs.MoveNext()) {
      QString f = QStringLiteral("%1 %2 %3").arg(rs(0).Value().toDouble()).arg(
          valorsql::sinNulo(rs(1).Value()).trimmed(), valorsql::sinNulo(rs(2).Value()).trimmed());
      if (!rs(3).Value().isNull()) f += u'>' + valorsql::sinNulo(rs(3).Value()).trimmed();
      if (!valorsql::sinNulo(rs(4).Value()).trimmed().isEmpty()) f += u' ' + valorsql::sinNulo(rs(4).Value()).trimmed();
      f += QStringLiteral(" %1").arg(rs(5).Value().toDouble());
      out << f;
    }
    return out;
  }
  int cuantas() { return valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK")).toInt(); }
};

TEST_P(ActualizaStock, UnaTransferenciaSaleYEntraNumeradaDeUnoACuatro) {
  LineasArticulos g = grilla({{"A", 5}, {"B", 2}});
  ClsCmnCptes::OpcionesStock op;
  op.IdDeposito = QStringLiteral("1");
  op.IdDepositoDestino = QStringLiteral("2");
  op.EsTransferencia = true;
  ASSERT_TRUE(postear(g, QStringLiteral("TRF"), op));
  EXPECT_EQ(filas(QStringLiteral("TRF")), QStringList({"1 A 1>2 -5", "2 B 1>2 -2", "3 A 2>1 5", "4 B 2>1 2"}));
  // A line that leaves another deposit is entered as coming from it.
  ejecutar(QStringLiteral("DELETE FROM V_MV_STOCK"));
  LineasArticulos h = grilla({{"A", 1, "3"}, {"B", 1}});
  ClsCmnCptes::OpcionesStock op2 = ClsCmnCptes::OpcionesStock{};
  op2.IdDeposito = QStringLiteral("1");
  op2.IdDepositoDestino = QStringLiteral("2");
  op2.EsTransferencia = true;
  ASSERT_TRUE(postear(h, QStringLiteral("TRF"), op2));
  EXPECT_EQ(filas(QStringLiteral("TRF")), QStringList({"1 A 3>2 -1", "2 B 1>2 -1", "3 A 2>3 1", "4 B 2>1 1"}));
}

TEST_P(ActualizaStock, CadaLoteEntraConSuCantidad) {
  const struct {
    L linea;
    QStringList filas;
  } casos[] = {
      {{"A", 10, "1", "|L1|L2|L3|", "|4|3|3|", true}, {"1 A 1 L1 4", "2 A 1 L2 3", "3 A 1 L3 3"}},
      // Equal quantities are four lots, not one.
      {{"A", 12, "1", "|L1|L2|L3|L4|", "|3|3|3|3|", true}, {"1 A 1 L1 3", "2 A 1 L2 3", "3 A 1 L3 3", "4 A 1 L4 3"}},
      // Every lot, whatever the line's quantity.
      {{"A", 2, "1", "|L1|L2|L3|", "|1|0.5|0.5|", true}, {"1 A 1 L1 1", "2 A 1 L2 0.5", "3 A 1 L3 0.5"}},
      // A single lot listed without its quantity takes the line's.
      {{"A", 7, "1", "|L1|", "", true}, {"1 A 1 L1 7"}},
      {{"B", 4, "1"}, {"1 B 1 4"}},
  };
  for (const auto& k : casos) {
    ejecutar(QStringLiteral("DELETE FROM V_MV_STOCK"));
    LineasArticulos g = grilla({k.linea});
    ClsCmnCptes::OpcionesStock op;
    ASSERT_TRUE(postear(g, QStringLiteral("ING"), op)) << k.linea.lotes;
    EXPECT_EQ(filas(QStringLiteral("ING")), k.filas) << k.linea.lotes;
  }
  // Going out too, though the line's coefficient is only filled in by the
  // posting itself.
  LineasArticulos g = grilla({{"A", 10, "1", "|L1|L2|", "|4|6|", true}});
  ClsCmnCptes::OpcionesStock op;
  ASSERT_TRUE(postear(g, QStringLiteral("FC"), op));
  EXPECT_EQ(filas(QStringLiteral("FC")), QStringList({"1 A 1 L1 -4", "2 A 1 L2 -6"}));
}

TEST_P(ActualizaStock, ElLoteAutomaticoSeTomaEnLaGrabacion) {
  configurar(QStringLiteral("AsignacionAutomaticaDeLoteING"), QStringLiteral("SI"));
  ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDDEPOSITO, IDARTICULO, NROLOTE, "
                          "CANTIDAD) VALUES ('ING', '0001000000001', 0, '   1', 'A', '%1', 1)")
               .arg(a25("7")));
  LineasArticulos g = grilla({{"A", 3, "1"}});
  ClsCmnCptes::OpcionesStock op;
  op.LoteFijo = QStringLiteral("99");  // replaced
  ASSERT_TRUE(postear(g, QStringLiteral("ING"), op));
  EXPECT_EQ(op.LoteFijo, QStringLiteral("8"));
  LineasArticulos h = grilla({{"B", 2, "1"}});
  ClsCmnCptes::OpcionesStock op2;
  ASSERT_TRUE(postear(h, QStringLiteral("ING"), op2, QStringLiteral("0001000000012")));
  EXPECT_EQ(op2.LoteFijo, QStringLiteral("9"));
  EXPECT_EQ(filas(QStringLiteral("ING")), QStringList({"0 A 1 7 1", "1 A 1 8 3", "1 B 1 9 2"}));

  // Goods leaving keep the lot the caller gave.
  LineasArticulos s = grilla({{"A", 1, "1"}});
  ClsCmnCptes::OpcionesStock op3;
  op3.LoteFijo = QStringLiteral("5");
  ASSERT_TRUE(postear(s, QStringLiteral("TRF"), op3));
  EXPECT_EQ(op3.LoteFijo, QStringLiteral("5"));
}

TEST_P(ActualizaStock, UnaSerieQueEntraNoEsSuLote) {
  tipo(QStringLiteral("'AJP'"), QStringLiteral("'STOCK'"), QStringLiteral("NULL"), QStringLiteral("'E'"));
  // "sequence serial lot quantity", "-" for none.
  const auto filasSerie = [&] {
    QStringList out;
    ado::Recordset rs = valorsql::consulta(
        db().gCnn(), QStringLiteral("SELECT SECUENCIA, NROSERIE, NROLOTE, CANTIDAD FROM V_MV_STOCK WHERE TC = 'AJP' "
                                    "ORDER BY SECUENCIA"),
        {});
    for (; valorsql::hayFila(rs); rs.MoveNext()) {
      const auto o = [&](int c) {
        const QString t = valorsql::sinNulo(rs(c).Value()).trimmed();
        return t.isEmpty() ? QStringLiteral("-") : t;
      };
      out << QStringLiteral("%1 %2 %3 %4").arg(rs(0).Value().toDouble()).arg(o(1), o(2)).arg(rs(3).Value().toDouble());
    }
    return out;
  };
  const QString sep(QChar(0x00FF));  // between an entry's lot and its serial number
  const struct {
    QString lotes, series;
    QStringList filas;
  } casos[] = {
      {{}, QStringLiteral("|A|B|C|"), {"1 A - 1", "2 B - 1", "3 C - 1"}},
      // The line's lots go with its serial numbers; an entry may carry its own.
      {QStringLiteral("|L1|L2|"), QStringLiteral("|A|B|"), {"1 A L1 1", "2 B L2 1"}},
      {{}, QStringLiteral("|L7") + sep + QStringLiteral("S1|"), {"1 S1 L7 1"}},
      // Last: its row stays for the automatic lot below.
      {{}, QStringLiteral("|500|"), {"1 500 - 1"}},
  };
  for (const auto& k : casos) {
    ejecutar(QStringLiteral("DELETE FROM V_MV_STOCK"));
    LineasArticulos g = grilla({{"A", 1, "1"}});
    g.ponerTexto(0, colart::kPideSerie, QStringLiteral("-1"));
    g.ponerTexto(0, colart::kNroLote, k.lotes);
    g.ponerTexto(0, colart::kNroSerie, k.series);
    ClsCmnCptes::OpcionesStock op;
    ASSERT_TRUE(postear(g, QStringLiteral("AJP"), op)) << k.series.toStdString();
    EXPECT_EQ(filasSerie(), k.filas) << k.series.toStdString();
  }
  // The serial number 500 left no lot behind: the next automatic lot is the first.
  configurar(QStringLiteral("AsignacionAutomaticaDeLoteING"), QStringLiteral("SI"));
  LineasArticulos g = grilla({{"B", 1, "1"}});
  ClsCmnCptes::OpcionesStock op;
  ASSERT_TRUE(postear(g, QStringLiteral("ING"), op, QStringLiteral("0001000000012")));
  EXPECT_EQ(op.LoteFijo, QStringLiteral("1"));
}

TEST_P(ActualizaStock, ElOrigenDeCadaLineaSeGrabaYVuelveAlLlamador) {
  // Identifiers kept as text in the lines, as a loaded voucher has them.
  LineasArticulos g = grilla({{"A", 1, "1"}, {"B", 2, "1"}});
  const char* origenes[] = {"FC  000100000123A", "RM  000200000045X"};
  for (int i = 0; i < 2; ++i) {
    g.ponerTexto(i, colart::kCpteOrigen, QString::fromLatin1(origenes[i]));
    g.ponerTexto(i, colart::kIdCpteOrigen, QString::number(123 + i));
    g.ponerTexto(i, colart::kIdInsert, QString::number(7 + i));
    g.ponerTexto(i, colart::kIdCompulsa, QString::number(9 + i));
  }
  ClsCmnCptes::OpcionesStock op;
  op.TcOrigen = QStringLiteral("ELDELGRID");
  op.ComprobanteOrigen = QStringLiteral("ELDELGRID");
  op.IdMotivoStock = QStringLiteral("'3'");
  ASSERT_TRUE(postear(g, QStringLiteral("ING"), op));
  EXPECT_EQ(columna(QStringLiteral("SELECT TC_ORIGEN || '/' || IDCOMPROBANTE_ORIGEN || '/' || ID_ORIGEN || '/' || "
                                   "IDINSERT || '/' || IDCOMPULSA FROM V_MV_STOCK ORDER BY SECUENCIA")),
            QStringList({"FC/000100000123A/123/7/9", "RM/000200000045X/124/8/10"}));
  // The caller sees the last line's origin and the reason as written.
  EXPECT_EQ(op.TcOrigen, QStringLiteral("RM"));
  EXPECT_EQ(op.ComprobanteOrigen, QStringLiteral("000200000045X"));
  EXPECT_EQ(op.IdMotivoStock, QStringLiteral("   3"));

  // A posting that fails hands back what it was given.
  ui::Script::clear();
  ClsCmnCptes::OpcionesStock otra;
  otra.TcOrigen = QStringLiteral("ELDELGRID");
  otra.IdMotivoStock = QStringLiteral("3");
  ejecutar(QStringLiteral("CREATE UNIQUE INDEX UX_PRUEBA_STOCK ON V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA)"));
  const bool hecho = postear(g, QStringLiteral("ING"), otra);
  ejecutar(QStringLiteral("DROP INDEX UX_PRUEBA_STOCK ON V_MV_STOCK"));
  EXPECT_FALSE(hecho);
  EXPECT_EQ(otra.TcOrigen, QStringLiteral("ELDELGRID"));
  EXPECT_EQ(otra.IdMotivoStock, QStringLiteral("3"));
}

// Incoming vouchers posted with their entry (reason 3 has an account, 4
// none), an automatic lot and inputs discharged under a "PE" voucher.
class PosteoConAsiento : public ActualizaStock {
 protected:
  void SetUp() override {
    ActualizaStock::SetUp();
    if (IsSkipped()) return;
    configurar(QStringLiteral("AsientosXStock"), QStringLiteral("SI"));
    configurar(QStringLiteral("AsignacionAutomaticaDeLoteING"), QStringLiteral("SI"));
    estadoConfig().gPeriodo = 2026;
    ejecutar(QStringLiteral("INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK, DESCRIPCION, CUENTACONTABLE) VALUES "
                            "('   3', 'Ajuste', 'R1'), ('   4', 'Sin cuenta', NULL)"));
    ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = 'C1'"));
    ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES ('ST', 'Stock')"));
    ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('ING', 'ST')"));
    ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES "
                            "('A', 'P', 'UN', 0.5)"));
    ui::Script::clear();
  }
  // The same voucher each time.
  bool postearIngreso(const char* motivo, bool modoSentencias = false) {
    LineasArticulos g = grilla({{"A", 4, "1"}, {"B", 6, "1"}});
    g.poner(0, colart::kCosto, vb::Variant(vb::Currency::fromDouble(2)));
    g.poner(1, colart::kCosto, vb::Variant(vb::Currency::fromDouble(5)));
    ultimas = ClsCmnCptes::OpcionesStock{};
    ultimas.IdMotivoStock = QString::fromLatin1(motivo);
    ultimas.LoteFijo = QStringLiteral("dado");
    ultimas.GeneraSentenciaSQL = modoSentencias;
    ultimas.SqlTemp << comprobantes::SentenciaLigada{QStringLiteral("SELECT 1"), {}};
    return ActualizaStock::postear(g, QStringLiteral("ING"), ultimas, QStringLiteral("005400000001X"));
  }
  // Rows of every table the posting writes, numbers taken included.
  QStringList escrito() {
    QStringList out;
    for (const char* t : {"V_MV_STOCK", "STK_LOTES_AUTOMATICOS", "MV_ASIENTOS", "MV_ASIENTOS_CTROL", "V_MV_CTROL_CPTE"})
      out << QString::fromLatin1(t) + u' ' + valor(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t));
    return out;
  }
  ClsCmnCptes::OpcionesStock ultimas;  // of the last posting
};

TEST_P(PosteoConAsiento, CadaLineaEntraUnaVezEnElAsiento) {
  // Three lots of one line, and a line of its own: 10 x 2 + 1 x 5.
  LineasArticulos g = grilla({{"A", 10, "1", "|L1|L2|L3|", "|4|3|3|", true}, {"B", 1, "1"}});
  g.poner(0, colart::kCosto, vb::Variant(vb::Currency::fromDouble(2)));
  g.poner(1, colart::kCosto, vb::Variant(vb::Currency::fromDouble(5)));
  ClsCmnCptes::OpcionesStock op;
  op.IdMotivoStock = QStringLiteral("3");
  ASSERT_TRUE(postear(g, QStringLiteral("ING"), op));
  EXPECT_EQ(columna(QStringLiteral("SELECT CUENTA FROM MV_ASIENTOS ORDER BY SECUENCIA")), QStringList({"R1", "C1"}));
  EXPECT_EQ(valor(QStringLiteral("SELECT IMPORTE FROM MV_ASIENTOS WHERE CUENTA = 'R1'")).toDouble(), 25);
  EXPECT_EQ(valor(QStringLiteral("SELECT IMPORTE FROM MV_ASIENTOS WHERE CUENTA = 'C1'")).toDouble(), 25);
}

TEST_P(PosteoConAsiento, LaUnidadDeNegocioEsLaMismaEnFilasYAsiento) {
  estadoConfig().gUnidadNegocio = QStringLiteral("   1");  // as the user's row holds it
  ASSERT_TRUE(postearIngreso("3"));
  EXPECT_EQ(columna(QStringLiteral("SELECT DISTINCT '[' || UNEGOCIO || ']' FROM V_MV_STOCK WHERE TC = 'ING'")),
            QStringList({"[   1]"}));
  EXPECT_EQ(columna(QStringLiteral("SELECT DISTINCT '[' || UNEGOCIO || ']' FROM MV_ASIENTOS")), QStringList({"[   1]"}));
}

TEST_P(PosteoConAsiento, OtraVezNoDejaNadaYLoDiceUnaVez) {
  ASSERT_TRUE(postearIngreso("3"));
  // The rows and their entry together: 4 x 2 + 6 x 5.
  EXPECT_EQ(filas(QStringLiteral("ING")), QStringList({"1 A 1 1 4", "2 B 1 1 6"}));
  EXPECT_EQ(filas(QStringLiteral("PE")), QStringList({"1 P 1 2"}));
  EXPECT_EQ(columna(QStringLiteral("SELECT CUENTA FROM MV_ASIENTOS ORDER BY SECUENCIA")), QStringList({"R1", "C1"}));
  EXPECT_EQ(valor(QStringLiteral("SELECT IMPORTE FROM MV_ASIENTOS WHERE CUENTA = 'C1'")).toDouble(), 38);
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  const QStringList antes = escrito();

  // Posted again: its entry is refused, and with it the rows, the lot, the
  // inputs and every number. Collected inside the caller's unit, which the
  // caller drops when told, nothing is handed back.
  for (const bool modoSentencias : {false, true}) {
    ui::Script::clear();
    bool hecho = true;
    if (modoSentencias)
      trabajo::UnidadDeTrabajo(db()).Correr([&](trabajo::UnidadDeTrabajo& t) {
        hecho = postearIngreso("3", true);
        if (!hecho) t.Rechazar(QStringLiteral("no"));
      });
    else
      hecho = postearIngreso("3");
    EXPECT_FALSE(hecho) << modoSentencias;
    EXPECT_EQ(escrito(), antes) << modoSentencias;
    EXPECT_EQ(ultimas.LoteFijo, QStringLiteral("dado"));
    ASSERT_EQ(ultimas.SqlTemp.size(), 1) << "only what the caller held";
    EXPECT_EQ(ui::Script::prompts(), QStringList({"El comprobante ya ha Sido Cargado. Asiento 12 - 000001"}))
        << modoSentencias;
  }
}

// Each write of a posting refused in turn (its rows, the automatic lot, the
// inputs under their voucher, the entry and every number taken), and its
// commit: nothing stays, the caller gets back what it gave, and the user is
// told once.
TEST_P(PosteoConAsiento, CadaEscrituraQueFallaNoDejaNada) {
  const ktprueba::ResultadoTodoONada r = ktprueba::TodoONada(db().gCnn(), [&] {
    ui::Script::clear();
    const bool hecho = postearIngreso("3");
    if (!hecho) {
      EXPECT_EQ(ultimas.LoteFijo, QStringLiteral("dado"));
      EXPECT_EQ(ultimas.IdMotivoStock, QStringLiteral("3"));
      EXPECT_EQ(ui::Script::asked().size(), 1u) << ui::Script::prompts().join(u'|').toStdString();
    }
    return hecho;
  });
  EXPECT_GT(r.escrituras, 5);
  EXPECT_EQ(filas(QStringLiteral("ING")), QStringList({"1 A 1 1 4", "2 B 1 1 6"}));
}

TEST_P(PosteoConAsiento, UnAsientoQueNoSePuedeHacerNoDejaNadaUnoQueNoVaNoImpide) {
  const struct {
    const char* caso;
    const char* motivo;
    bool sinTipoRegistro;  // its read fails
    QString mensaje;       // how the one box begins; empty: posted without entry, nothing told
  } casos[] = {
      // Inside the save the failed read asks nothing: the save fails whole
      // and says why, once.
      {"register type unread", "3", true, QStringLiteral("El nombre de objeto no es válido.")},
      {"reason without account", "4", false, {}},
  };
  for (const auto& k : casos) {
    ejecutar(QStringLiteral("DELETE FROM V_MV_STOCK"));
    ui::Script::clear();
    const QStringList nada = escrito();
    if (k.sinTipoRegistro) {
      ASSERT_TRUE(directo(QStringLiteral("ALTER TABLE MA_SUBDIARIOSCOMPROBANTES RENAME TO MA_SUBDIARIOS_FUERA")));
    }
    const bool hecho = postearIngreso(k.motivo);
    if (k.sinTipoRegistro) {
      ASSERT_TRUE(directo(QStringLiteral("ALTER TABLE MA_SUBDIARIOS_FUERA RENAME TO MA_SUBDIARIOSCOMPROBANTES")));
    }
    EXPECT_EQ(hecho, k.mensaje.isEmpty()) << k.caso;
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")), QStringLiteral("0")) << k.caso;
    if (hecho) {
      EXPECT_EQ(filas(QStringLiteral("ING")).size(), 2) << k.caso;
      EXPECT_TRUE(ui::Script::prompts().isEmpty()) << k.caso;
    } else {
      EXPECT_EQ(escrito(), nada) << k.caso;
      ASSERT_EQ(ui::Script::prompts().size(), 1) << ui::Script::prompts().join(u'|').toStdString();
      EXPECT_TRUE(ui::Script::prompts().first().startsWith(k.mensaje)) << k.caso;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, PosteoConAsiento, KT_MOTORES);

TEST_P(ActualizaStock, LosInsumosSeDescarganBajoUnComprobanteDeProduccion) {
  ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES "
                          "('A', 'P', 'UN', 0.5), ('A', 'Q', 'UN', 2)"));
  const struct {
    const char* tc;
    QStringList insumos;
  } casos[] = {
      {"FC", {"1 P 1 -1.5", "2 Q 1 -6"}},
      {"DV", {"1 P 1 1.5", "2 Q 1 6"}},  // a return puts them back
  };
  QStringList numeros;
  for (const auto& k : casos) {
    ejecutar(QStringLiteral("DELETE FROM V_MV_STOCK WHERE TC = 'PE'"));
    LineasArticulos g = grilla({{"A", 3, "1"}, {"B", 1, "1"}});
    ClsCmnCptes::OpcionesStock op;
    ASSERT_TRUE(postear(g, QString::fromLatin1(k.tc), op)) << k.tc;
    EXPECT_EQ(filas(QStringLiteral("PE")), k.insumos) << k.tc;
    numeros << valor(QStringLiteral("SELECT MAX(IDCOMPROBANTE) FROM V_MV_STOCK WHERE TC = 'PE'"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'PE' AND TC_ORIGEN = '%1' AND "
                                   "IDCOMPROBANTE_ORIGEN = '0001000000011' AND CONTROLADOPOR = 'A'")
                        .arg(QString::fromLatin1(k.tc))),
              QStringLiteral("2"));
  }
  // Each posting takes a discharge number of its own.
  EXPECT_EQ(numeros, QStringList({"000100000001X", "000100000002X"}));

  // Lots of an input in the deposit are used in lot order.
  ejecutar(QStringLiteral("DELETE FROM V_MV_STOCK"));
  ejecutar(QStringLiteral("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IDDEPOSITO, NROLOTE, CANTIDAD) VALUES "
                          "('Q', '   1', 'LB', 5), ('Q', '   1', 'LA', 4)"));
  LineasArticulos g = grilla({{"A", 10, "1"}});
  ClsCmnCptes::OpcionesStock op;
  op.IdDeposito = QStringLiteral("1");
  ASSERT_TRUE(postear(g, QStringLiteral("FC"), op));
  EXPECT_EQ(filas(QStringLiteral("PE")), QStringList({"1 P 1 -5", "2 Q 1 LA -4", "3 Q 1 LB -5", "4 Q 1 -11"}));

  // With the discharge switched off, nothing.
  ejecutar(QStringLiteral("DELETE FROM V_MV_STOCK"));
  configurar(QStringLiteral("DescargaInsumosProduccion"), QStringLiteral("SI"));
  LineasArticulos h = grilla({{"A", 3, "1"}});
  ClsCmnCptes::OpcionesStock op2;
  ASSERT_TRUE(postear(h, QStringLiteral("FC"), op2));
  EXPECT_TRUE(filas(QStringLiteral("PE")).isEmpty());
}

TEST_P(ActualizaStock, UnaUnidadDeInsumoConvertidaYUnCoeficienteNuloRechazado) {
  ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES "
                          "('A', 'P', 'KG', 2)"));
  ejecutar(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES "
                          "('P', 'KG', 'UN', 1000)"));
  LineasArticulos g = grilla({{"A", 3, "1"}});
  ClsCmnCptes::OpcionesStock op;
  ASSERT_TRUE(postear(g, QStringLiteral("FC"), op));
  EXPECT_EQ(valor(QStringLiteral("SELECT CANTIDAD FROM V_MV_STOCK WHERE TC = 'PE'")).toDouble(), -6);
  EXPECT_EQ(valor(QStringLiteral("SELECT CANTIDADUD FROM V_MV_STOCK WHERE TC = 'PE'")).toDouble(), -6000);

  ejecutar(QStringLiteral("DELETE FROM V_MV_STOCK"));
  ejecutar(QStringLiteral("UPDATE S_TA_EQUIV SET COEFICIENTE = 0"));
  ui::Script::clear();
  LineasArticulos h = grilla({{"A", 3, "1"}});
  ClsCmnCptes::OpcionesStock op2;
  EXPECT_FALSE(postear(h, QStringLiteral("FC"), op2));
  EXPECT_EQ(cuantas(), 0) << "the voucher's rows are undone with the refused input";
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts()[0].contains(QStringLiteral("coeficiente"))) << ui::Script::prompts()[0].toStdString();
}

TEST_P(ActualizaStock, SinTipoOSinUnidadDeNegocioNoSeGraba) {
  ui::Script::clear();
  LineasArticulos g = grilla({{"A", 1, "1"}});
  ClsCmnCptes::OpcionesStock op;
  EXPECT_FALSE(postear(g, QStringLiteral("ZZ"), op)) << "a type missing from the table takes nothing out";
  estadoConfig().gUnidadNegocio = QStringLiteral("  ");
  ClsCmnCptes::OpcionesStock op2;
  EXPECT_FALSE(postear(g, QStringLiteral("ING"), op2));
  ClsCmnCptes::OpcionesStock op3;
  estadoConfig().gUnidadNegocio = QStringLiteral("1");
  op3.SignoRemota = 2;
  EXPECT_FALSE(postear(g, QStringLiteral("ING"), op3));
  EXPECT_EQ(cuantas(), 0);
  EXPECT_EQ(ui::Script::prompts().size(), 3);
}

TEST_P(ActualizaStock, EnModoSentenciasNadaSeEjecuta) {
  LineasArticulos g = grilla({{"A", 2, "1"}, {"B", 1, "1"}});
  ClsCmnCptes::OpcionesStock op;
  op.GeneraSentenciaSQL = true;
  op.SqlTemp << comprobantes::SentenciaLigada{QStringLiteral("SELECT 1"), {}};
  ASSERT_TRUE(postear(g, QStringLiteral("FC"), op));
  EXPECT_EQ(cuantas(), 0);
  ASSERT_EQ(op.SqlTemp.size(), 3);
  for (qsizetype i = 1; i < op.SqlTemp.size(); ++i)
    valorsql::ejecutar(db().gCnn(), op.SqlTemp[i].sql, op.SqlTemp[i].valores);
  EXPECT_EQ(filas(QStringLiteral("FC")), QStringList({"1 A 1 -2", "2 B 1 -1"}));
}

TEST_P(ActualizaStock, UnaCompraContraSuOrdenLaDaPorRecibidaEnLaMismaGrabacion) {
  tipo(QStringLiteral("'FCC'"), QStringLiteral("'Compras'"), QStringLiteral("NULL"), QStringLiteral("'E'"));
  const struct {
    const char* irOblig;
    bool modoSentencias;
    int sinRecibir;  // orders left without a reception date
  } casos[] = {{"NO", false, 1}, {"SI", false, 2}, {"NO", true, 1}};
  for (const auto& k : casos) {
    ejecutar(QStringLiteral("DELETE FROM C_MV_CPTE"));
    ejecutar(QStringLiteral("DELETE FROM V_MV_STOCK"));
    ejecutar(QStringLiteral("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA) VALUES ('OC', '000100000005X', 'P01'), "
                            "('OC', '000100000006X', 'P01')"));
    configurar(QStringLiteral("IR_Oblig"), QString::fromLatin1(k.irOblig));
    LineasArticulos g = grilla({{"A", 2, "1"}});
    ClsCmnCptes::OpcionesStock op;
    op.TcOrigen = QStringLiteral("OC");
    op.ComprobanteOrigen = QStringLiteral("000100000005X");
    op.GeneraSentenciaSQL = k.modoSentencias;
    ASSERT_TRUE(postear(g, QStringLiteral("FCC"), op)) << k.irOblig;
    if (k.modoSentencias) {
      EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM C_MV_CPTE WHERE FECHARECEPCION IS NULL")), QStringLiteral("2"))
          << "collecting mode runs nothing, the reception neither";
      for (const auto& st : op.SqlTemp) valorsql::ejecutar(db().gCnn(), st.sql, st.valores);
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM C_MV_CPTE WHERE FECHARECEPCION IS NULL")),
              QString::number(k.sinRecibir))
        << k.irOblig << k.modoSentencias;
    // A purchase's rows carry no complement; they name the order.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE IDCOMPLEMENTO IS NULL AND TC_ORIGEN = 'OC' "
                                   "AND IDCOMPROBANTE_ORIGEN = '000100000005X'")),
              QStringLiteral("1"));
  }
}

TEST_P(ActualizaStock, ElAvisoMuestraCadaLineaDeLaGrilla) {
  QStringList visto;
  common::setPresentadorCartel({[&](const QString& titulo, bool) { visto << titulo; },
                                [&](bool&, const common::LineaCartel& l1, const common::LineaCartel& l2,
                                    const common::LineaCartel& l3) {
                                  visto << l1->toString() + u'/' + l2->toString() + u'/' + l3->toString();
                                },
                                [&] { visto << QStringLiteral("fin"); }});
  LineasArticulos g = grilla({{"A", 10, "1", "|L1|L2|", "|4|6|", true}, {"", 1}, {"B", 1, "1"}});
  ClsCmnCptes::OpcionesStock op;
  op.MuestraCartel = true;
  const bool hecho = postear(g, QStringLiteral("ING"), op);
  common::setPresentadorCartel({});
  EXPECT_TRUE(hecho);
  EXPECT_EQ(visto, QStringList({"Grabando Stock....", "Grabando Stock.../A  Linea A/1 de 3",
                                "Grabando Stock.../B  Linea B/3 de 3", "fin"}));
}

TEST_P(ActualizaStock, GrabaComoUnTrabajoMientrasLaVentanaSigueAtendiendo) {
  // Queued before the posting: served only when this thread serves events.
  bool atendidoDurante = false;
  QTimer::singleShot(0, [&] { atendidoDurante = ui::BusyScope::busy(nullptr); });
  struct Aviso {
    QString avance;
    bool enEsteHilo, durante;
  };
  std::vector<Aviso> avisos;
  common::setPresentadorCartel(
      {[](const QString&, bool) {},
       [&](bool&, const common::LineaCartel&, const common::LineaCartel&, const common::LineaCartel& l3) {
         avisos.push_back({l3->toString(), QThread::currentThread() == QCoreApplication::instance()->thread(),
                           ui::BusyScope::busy(nullptr)});
       },
       [] {}});
  ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES "
                          "('A', 'P', 'UN', 0.5)"));
  LineasArticulos g = grilla({{"A", 10, "1"}, {"B", 2, "1"}});
  ClsCmnCptes::OpcionesStock op;
  op.MuestraCartel = true;
  const bool hecho = postear(g, QStringLiteral("FC"), op);
  common::setPresentadorCartel({});
  ASSERT_TRUE(hecho);
  EXPECT_TRUE(atendidoDurante) << "the window's thread served its events while the posting ran";
  ASSERT_EQ(avisos.size(), 2u);
  for (const Aviso& a : avisos) EXPECT_TRUE(a.enEsteHilo && a.durante) << a.avance.toStdString();
  EXPECT_EQ(avisos[1].avance, QStringLiteral("2 de 2"));
  EXPECT_EQ(filas(QStringLiteral("FC")), QStringList({"1 A 1 -10", "2 B 1 -2"}));
  EXPECT_EQ(filas(QStringLiteral("PE")), QStringList({"1 P 1 -5"}));
  // What the posting fills in the lines reaches the caller's.
  EXPECT_EQ(g.linea(1).textoDe(colart::kCoeficiente), QStringLiteral("1"));
}

TEST_P(ActualizaStock, DentroDeLaTransaccionDelLlamadorSeUneAElla) {
  // The caller's own unit on this thread: the posting is part of it and goes
  // with its refusal.
  trabajo::UnidadDeTrabajo u(db());
  bool hecho = false;
  const trabajo::Resultado r = u.Correr([&](trabajo::UnidadDeTrabajo& t) {
    LineasArticulos g = grilla({{"A", 2, "1"}});
    ClsCmnCptes::OpcionesStock op;
    hecho = postear(g, QStringLiteral("ING"), op);
    EXPECT_EQ(cuantas(), 1) << "written through the caller's connection";
    t.Rechazar(QStringLiteral("no"));
  });
  EXPECT_TRUE(hecho);
  EXPECT_FALSE(r);
  EXPECT_EQ(cuantas(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, ActualizaStock, KT_MOTORES);

}  // namespace
}  // namespace stockprueba
