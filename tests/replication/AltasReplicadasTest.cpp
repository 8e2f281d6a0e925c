// Catalogue entries created from the code search, and articles put into a
// supplier's purchase list, reach the point-of-sale databases.
#include "BaseReplicacion.h"

#include "lookup/AltaCatalogo.h"
#include "lookup/ListaProveedor.h"
#include "replication/UnidadDeTrabajo.h"

#include "data/DB_Dll.h"
#include "platform/ado/Connection.h"
#include "platform/interaction/MsgBox.h"

#include <functional>

namespace basereplicacion {
namespace {

class AltasReplicadas : public PruebaReplicacion {
 protected:
  // Tables these tests fill that the fixture does not empty on PostgreSQL.
  void vaciar(const QStringList& tablas) {
    for (const QString& t : tablas) {
      ejecutar(QStringLiteral("DELETE FROM ") + t);
      ejecutarEn(QStringLiteral("tpv1"), QStringLiteral("DELETE FROM ") + t);
    }
  }
};

TEST_P(AltasReplicadas, EntradaNuevaYSusCondicionesLleganAlPuntoDeVenta) {
  vaciar({QStringLiteral("V_TA_RUBROS"), QStringLiteral("V_TA_MOTIVOCPRA"), QStringLiteral("V_TA_INPUT_COMPRAS")});
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_INPUT_COMPRAS (IDMOTIVOCPRA, CONDIVA, REPUESTOS) "
                          "VALUES ('   0', '   1', '5.1.1.01')"));

  EXPECT_EQ(lookup::AltaRegistro(db().gCnn(), QStringLiteral("V_TA_RUBROS"), QStringLiteral("IDRUBRO"),
                                 QStringLiteral("DESCRIPCION"), QStringLiteral("O'HIGGINS"), {}, 4),
            QStringLiteral("   1"));
  EXPECT_EQ(lookup::AltaRegistro(db().gCnn(), QStringLiteral("V_TA_MOTIVOCPRA"), QStringLiteral("IDMOTIVOCPRA"),
                                 QStringLiteral("DESCRIPCION"), QStringLiteral("IMPORTACION"), {}, 4),
            QStringLiteral("   1"));

  EXPECT_EQ(columnaEn(QStringLiteral("tpv1"), QStringLiteral("SELECT RTRIM(DESCRIPCION) FROM V_TA_RUBROS")),
            QStringList{QStringLiteral("O'HIGGINS")});
  EXPECT_EQ(valorEn(QStringLiteral("tpv1"), QStringLiteral("SELECT COUNT(*) FROM V_TA_MOTIVOCPRA")), QStringLiteral("1"));
  EXPECT_EQ(valorEn(QStringLiteral("tpv1"), QStringLiteral("SELECT COUNT(*) FROM V_TA_INPUT_COMPRAS WHERE "
                                                           "IDMOTIVOCPRA = '   1' AND REPUESTOS = '5.1.1.01'")),
            QStringLiteral("8"));
  EXPECT_TRUE(ui::Script::asked().empty()) << ui::Script::prompts().join(u'\n').toStdString();
}

TEST_P(AltasReplicadas, ListaDeCompraNuevaLlegaAlPuntoDeVenta) {
  vaciar({QStringLiteral("MA_CUENTAS")});
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) "
                          "VALUES ('2.1.1.0007', 'PINTURERÍAS DEL CENTRO', 'PR')"));
  QString articulo = QStringLiteral("77");
  QString cuenta = QStringLiteral("2.1.1.0007");
  QString articuloProveedor = QStringLiteral("P-77");
  QString mensaje;
  ASSERT_TRUE(lookup::AgregaArticuloListaProveedor(articulo, QStringLiteral("10"), cuenta, articuloProveedor,
                                                   QStringLiteral("1"), mensaje, false))
      << mensaje.toStdString();

  EXPECT_EQ(columnaEn(QStringLiteral("tpv1"), QStringLiteral("SELECT IDLISTA FROM V_TARIFARIOCAB WHERE TIPOLISTA = 'C'")),
            QStringList{QStringLiteral("0007")});
  EXPECT_EQ(columnaEn(QStringLiteral("tpv1"), QStringLiteral("SELECT LTRIM(IDARTICULOPROVEEDOR) FROM V_TARIFARIO "
                                                             "WHERE IDLISTA = '0007' AND TIPOLISTA = 'C'")),
            QStringList{QStringLiteral("P-77")});
  EXPECT_TRUE(ui::Script::asked().empty()) << ui::Script::prompts().join(u'\n').toStdString();
}

// What one creation writes reaches the targets as one sending: noted in its
// own transaction (a catalogue entry on the code search's own connection),
// sent once after the commit. A point of sale that does not answer is told
// of once, and keeps every row of the creation waiting for the next call.
TEST_P(AltasReplicadas, CadaAltaSeEnviaUnaSolaVezTrasConfirmar) {
  vaciar({QStringLiteral("V_TA_MOTIVOCPRA"), QStringLiteral("V_TA_INPUT_COMPRAS"), QStringLiteral("MA_CUENTAS")});
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_INPUT_COMPRAS (IDMOTIVOCPRA, CONDIVA, REPUESTOS) "
                          "VALUES ('   0', '   1', '5.1.1.01')"));
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) "
                          "VALUES ('2.1.1.0007', 'PINTURERÍAS DEL CENTRO', 'PR')"));
  DB_Dll busqueda;
  conectar(busqueda);
  if (HasFatalFailure()) return;
  detener(QStringLiteral("tpv1"));
  struct Caso {
    const char* que;
    std::function<bool()> alta;
  } const casos[] = {
      {"motivo de compra y sus cuentas",
       [&] {
         return !lookup::AltaRegistro(busqueda.gCnn(), QStringLiteral("V_TA_MOTIVOCPRA"), QStringLiteral("IDMOTIVOCPRA"),
                                      QStringLiteral("DESCRIPCION"), QStringLiteral("IMPORTACION"), {}, 4)
                     .isEmpty();
       }},
      {"lista de compra nueva y su fila",
       [&] {
         QString articulo = QStringLiteral("77"), cuenta = QStringLiteral("2.1.1.0007"),
                 articuloProveedor = QStringLiteral("P-77"), mensaje;
         return lookup::AgregaArticuloListaProveedor(articulo, QStringLiteral("10"), cuenta, articuloProveedor,
                                                     QStringLiteral("1"), mensaje, false);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ui::Script::clear();
    ASSERT_TRUE(c.alta());
    EXPECT_EQ(ui::Script::asked().size(), 1u) << ui::Script::prompts().join(u'\n').toStdString();
    EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE WHERE DESTINO = 'T1'")), 2);
    EXPECT_EQ(busqueda.gCnn().TransactionLevel() + db().gCnn().TransactionLevel(), 0);
    ejecutar(QStringLiteral("DELETE FROM AUX_REPLICACION_PENDIENTE"));
  }
}

// Inside a save's unit a supplier's purchase list is part of the save:
// refused, nothing of it stays or waits in an outbox; committed, it reaches
// the point of sale in the save's one sending.
TEST_P(AltasReplicadas, ListaDeCompraDentroDeUnaGrabacionEsParteDeElla) {
  vaciar({QStringLiteral("MA_CUENTAS"), QStringLiteral("V_TARIFARIOCAB"), QStringLiteral("V_TARIFARIO")});
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) "
                          "VALUES ('2.1.1.0007', 'PINTURERÍAS DEL CENTRO', 'PR')"));
  auto agregar = [] {
    QString articulo = QStringLiteral("77"), cuenta = QStringLiteral("2.1.1.0007"),
            articuloProveedor = QStringLiteral("P-77"), mensaje;
    return lookup::AgregaArticuloListaProveedor(articulo, QStringLiteral("10"), cuenta, articuloProveedor,
                                                QStringLiteral("1"), mensaje, false);
  };
  const QString filasEnTpv = QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE TIPOLISTA = 'C'");
  trabajo::UnidadDeTrabajo grabacion(db());
  bool agregada = false;
  trabajo::Resultado r = grabacion.Correr([&](trabajo::UnidadDeTrabajo& t) {
    agregada = agregar();
    t.Rechazar(QStringLiteral("Debe informar el codigo"));
  });
  EXPECT_TRUE(agregada);
  EXPECT_FALSE(r.hecho);
  EXPECT_EQ(contar(QStringLiteral("V_TARIFARIOCAB")) + contar(QStringLiteral("V_TARIFARIO")), 0);
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
  EXPECT_EQ(valorEn(QStringLiteral("tpv1"), filasEnTpv), QStringLiteral("0"));

  QString enCuerpo;
  r = grabacion.Correr([&](trabajo::UnidadDeTrabajo&) {
    agregada = agregar();
    enCuerpo = valorEn(QStringLiteral("tpv1"), filasEnTpv);
  });
  EXPECT_TRUE(agregada);
  EXPECT_TRUE(r.hecho);
  EXPECT_EQ(enCuerpo, QStringLiteral("0"));
  EXPECT_EQ(valorEn(QStringLiteral("tpv1"), filasEnTpv), QStringLiteral("1"));
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
  EXPECT_TRUE(ui::Script::asked().empty()) << ui::Script::prompts().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, AltasReplicadas, KT_MOTORES);

}  // namespace
}  // namespace basereplicacion
