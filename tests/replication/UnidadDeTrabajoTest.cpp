// The unit of work of every save: one transaction, the outbox noted inside
// it, the sending and the steps that wait for the commit after it, and an
// outcome instead of an error thrown or shown.
#include "BaseReplicacion.h"

#include "replication/Replicacion.h"
#include "replication/UnidadDeTrabajo.h"

#include "data/DB_Dll.h"
#include "platform/ado/Connection.h"
#include "platform/ado/StatementLog.h"
#include "platform/ado/TransactionScope.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"

#include <memory>

namespace basereplicacion {
namespace {

class UnidadDeTrabajo : public PruebaReplicacion {
 protected:
  static QString alta(const QString& codigo) {
    return QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO1) VALUES ('") + codigo +
           QStringLiteral("', 'Articulo ") + codigo + QStringLiteral("', 10)");
  }
  QStringList articulos() {
    QStringList r;
    for (const QString& c : {QStringLiteral("U1"), QStringLiteral("U2"), QStringLiteral("U3")})
      if (contar(QStringLiteral("V_MA_ARTICULOS WHERE IDARTICULO = '") + c + u'\'') > 0) r << c;
    return r;
  }
  QStringList articulosEn(const QString& n) {
    return columnaEn(n, QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS ORDER BY IDARTICULO"));
  }
};

TEST_P(UnidadDeTrabajo, ConfirmaEnviaYLuegoCorreLoQueEsperaba) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  QStringList orden;
  trabajo::UnidadDeTrabajo u(db());
  const trabajo::Resultado r = u.Correr([&](trabajo::UnidadDeTrabajo& t) {
    t.Ejecutar(alta(QStringLiteral("U1")));
    t.Replicar(QStringLiteral("V_MA_ARTICULOS"), {alta(QStringLiteral("U1"))});
    t.DespuesDeConfirmar([&] {
      // Committed and sent by now, the transaction closed.
      orden << QStringLiteral("primero:%1:%2:%3")
                   .arg(db().gCnn().TransactionLevel())
                   .arg(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")))
                   .arg(articulosEn(QStringLiteral("tpv1")).join(u','));
    });
    t.DespuesDeConfirmar([&] { orden << QStringLiteral("segundo"); });
    orden << QStringLiteral("cuerpo");
  });
  EXPECT_TRUE(r.hecho);
  EXPECT_FALSE(r.error.has_value());
  EXPECT_EQ(orden, (QStringList{QStringLiteral("cuerpo"), QStringLiteral("primero:0:0:U1"), QStringLiteral("segundo")}));
  EXPECT_EQ(articulos(), QStringList{QStringLiteral("U1")});
  EXPECT_EQ(ui::Script::asked().size(), 0u);
}

// A refused save and a failing statement end the same way: nothing stored,
// nothing noted for the other databases, nothing of the after-commit steps,
// and the reason in the outcome (nothing thrown, nothing shown).
TEST_P(UnidadDeTrabajo, RechazoOErrorDeshacenTodoYLoDicenEnElResultado) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  for (const bool falla : {false, true}) {
    SCOPED_TRACE(falla ? "error" : "rechazo");
    bool corrio = false;
    trabajo::UnidadDeTrabajo u(db());
    const trabajo::Resultado r = u.Correr([&](trabajo::UnidadDeTrabajo& t) {
      t.Ejecutar(alta(QStringLiteral("U1")));
      t.Replicar(QStringLiteral("V_MA_ARTICULOS"), {alta(QStringLiteral("U1"))});
      t.DespuesDeConfirmar([&] { corrio = true; });
      if (falla) {
        t.Ejecutar(QStringLiteral("INSERT INTO TABLA_QUE_NO_EXISTE (X) VALUES (1)"));
      } else {
        t.Rechazar(QStringLiteral("Debe informar el codigo"), QStringLiteral("IdArticulo"));
      }
    });
    EXPECT_FALSE(r.hecho);
    EXPECT_EQ(r.error.has_value(), falla);
    if (!falla) {
      EXPECT_EQ(r.mensaje, QStringLiteral("Debe informar el codigo"));
      EXPECT_EQ(r.foco, QStringLiteral("IdArticulo"));
    }
    EXPECT_FALSE(corrio);
    EXPECT_EQ(articulos(), QStringList{});
    EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
    EXPECT_EQ(db().gCnn().TransactionLevel(), 0);
  }
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), QStringList{});
  EXPECT_EQ(ui::Script::asked().size(), 0u);
}

// A unit inside another joins it: one commit, the inner steps after it; an
// inner refusal refuses the whole save.
TEST_P(UnidadDeTrabajo, UnaUnidadDentroDeOtraSeSumaASuTransaccion) {
  QStringList orden;
  trabajo::UnidadDeTrabajo exterior(db());
  trabajo::Resultado interior;
  trabajo::Resultado r = exterior.Correr([&](trabajo::UnidadDeTrabajo& t) {
    t.Ejecutar(alta(QStringLiteral("U1")));
    trabajo::UnidadDeTrabajo u(db());
    interior = u.Correr([&](trabajo::UnidadDeTrabajo& i) {
      i.Ejecutar(alta(QStringLiteral("U2")));
      i.DespuesDeConfirmar([&] { orden << QStringLiteral("interior:%1").arg(db().gCnn().TransactionLevel()); });
    });
    orden << QStringLiteral("fin del cuerpo");
  });
  EXPECT_TRUE(interior.hecho);
  EXPECT_TRUE(r.hecho);
  EXPECT_EQ(orden, (QStringList{QStringLiteral("fin del cuerpo"), QStringLiteral("interior:0")}));
  EXPECT_EQ(articulos(), (QStringList{QStringLiteral("U1"), QStringLiteral("U2")}));

  r = exterior.Correr([&](trabajo::UnidadDeTrabajo& t) {
    t.Ejecutar(alta(QStringLiteral("U3")));
    trabajo::UnidadDeTrabajo u(db());
    u.Correr([&](trabajo::UnidadDeTrabajo& i) { i.Rechazar(QStringLiteral("Codigo de barras repetido")); });
  });
  EXPECT_FALSE(r.hecho);
  EXPECT_EQ(r.mensaje, QStringLiteral("Codigo de barras repetido"));
  EXPECT_EQ(articulos(), (QStringList{QStringLiteral("U1"), QStringLiteral("U2")}));
}

// The outbox is read after the commit only when the body asked for something
// to be noted: through Replicar or a replication call of its own (sent
// then, after the commit); a save that replicates nothing sends nothing.
TEST_P(UnidadDeTrabajo, EnviaSoloLoQueElCuerpoPidioReplicar) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  ado::StatementLog::enable();
  ado::StatementLog::clear();
  trabajo::UnidadDeTrabajo u(db());
  trabajo::Resultado r = u.Correr([&](trabajo::UnidadDeTrabajo& t) { t.Ejecutar(alta(QStringLiteral("U1"))); });
  const QStringList sentencias = ado::StatementLog::texts();
  ado::StatementLog::disable();
  EXPECT_TRUE(r.hecho);
  EXPECT_EQ(sentencias, QStringList{alta(QStringLiteral("U1"))});

  QString enCuerpo;
  r = u.Correr([&](trabajo::UnidadDeTrabajo& t) {
    t.Ejecutar(alta(QStringLiteral("U2")));
    ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, QStringLiteral("'U2'"));
    enCuerpo = articulosEn(QStringLiteral("tpv1")).join(u',');
  });
  EXPECT_TRUE(r.hecho);
  EXPECT_EQ(enCuerpo, QString());
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), QStringList{QStringLiteral("U2")});
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
}

// Only a unit opens a save's transaction: inside one it did not open (and no
// unit holds) it runs nothing and says so.
TEST_P(UnidadDeTrabajo, NoCorreDentroDeUnaTransaccionAjena) {
  ado::TransactionScope ajena(db().gCnn());
  bool corrio = false;
  trabajo::UnidadDeTrabajo u(db());
  const trabajo::Resultado r = u.Correr([&](trabajo::UnidadDeTrabajo&) { corrio = true; });
  EXPECT_FALSE(r.hecho);
  ASSERT_TRUE(r.error.has_value());
  EXPECT_EQ(r.error->Number, vb::errInvalidProcCall);
  EXPECT_FALSE(corrio);
}

// On a worker's own connection the unit runs its statements and its steps
// there, in that connection's transaction; asked to replicate there it
// refuses (the sending belongs to the window's thread): nothing stored,
// nothing noted, nothing sent, nothing shown.
TEST_P(UnidadDeTrabajo, EnLaConexionDeUnTrabajadorNoAnotaNiEnviaDesdeAlli) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  ui::Worker trabajador;
  std::unique_ptr<DB_Dll> propia;
  trabajo::Resultado hecho, replicando, directo;
  long nivelEnElPaso = -1;
  trabajador.run([&] {
    propia = std::make_unique<DB_Dll>();
    conectar(*propia);
    trabajo::UnidadDeTrabajo u(*propia);
    hecho = u.Correr([&](trabajo::UnidadDeTrabajo& t) {
      t.Ejecutar(alta(QStringLiteral("U1")));
      t.DespuesDeConfirmar([&] { nivelEnElPaso = propia->gCnn().TransactionLevel(); });
    });
    replicando = u.Correr([&](trabajo::UnidadDeTrabajo& t) {
      t.Ejecutar(alta(QStringLiteral("U2")));
      t.Replicar(QStringLiteral("V_MA_ARTICULOS"), {alta(QStringLiteral("U2"))});
    });
    // A replication call of the body's own reads nothing of the targets there.
    directo = u.Correr([&](trabajo::UnidadDeTrabajo& t) {
      t.Ejecutar(alta(QStringLiteral("U3")));
      ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, QStringLiteral("'U3'"));
    });
  });
  EXPECT_TRUE(hecho.hecho);
  EXPECT_EQ(nivelEnElPaso, 0);
  EXPECT_FALSE(replicando.hecho);
  ASSERT_TRUE(replicando.error.has_value());
  EXPECT_EQ(replicando.error->Number, vb::errInvalidProcCall);
  EXPECT_FALSE(directo.hecho);
  ASSERT_TRUE(directo.error.has_value());
  EXPECT_EQ(directo.error->Number, vb::errInvalidProcCall);
  trabajador.run([&] {
    EXPECT_EQ(propia->gCnn().TransactionLevel(), 0);
    propia.reset();
  });
  EXPECT_EQ(articulos(), QStringList{QStringLiteral("U1")});
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), QStringList{});
  EXPECT_EQ(ui::Script::asked().size(), 0u);
}

// On another connection of the window's thread (the code search's own) the
// unit notes the outbox through that connection, inside its transaction:
// sent after its commit, undone with a refusal (the main connection never
// writes meanwhile, which SQLite's one writer would make wait).
TEST_P(UnidadDeTrabajo, EnOtraConexionDeLaVentanaAnotaEnSuTransaccionYEnviaTrasConfirmar) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  DB_Dll otra;
  conectar(otra);
  if (HasFatalFailure()) return;
  trabajo::UnidadDeTrabajo u(otra);
  QString enCuerpo = QStringLiteral("?");
  trabajo::Resultado r = u.Correr([&](trabajo::UnidadDeTrabajo& t) {
    t.Ejecutar(alta(QStringLiteral("U1")));
    t.Ejecutar(alta(QStringLiteral("U2")));
    t.Replicar(QStringLiteral("V_MA_ARTICULOS"), {alta(QStringLiteral("U1"))});
    ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, QStringLiteral("'U2'"));
    enCuerpo = articulosEn(QStringLiteral("tpv1")).join(u',');
  });
  const QStringList ambos{QStringLiteral("U1"), QStringLiteral("U2")};
  EXPECT_TRUE(r.hecho) << (r.error ? r.error->Description.toStdString() : r.mensaje.toStdString());
  EXPECT_EQ(enCuerpo, QString());
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), ambos);
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);

  r = u.Correr([&](trabajo::UnidadDeTrabajo& t) {
    t.Ejecutar(alta(QStringLiteral("U3")));
    ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, QStringLiteral("'U3'"));
    t.Rechazar(QStringLiteral("Codigo de barras repetido"));
  });
  EXPECT_FALSE(r.hecho);
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
  EXPECT_EQ(articulos(), ambos);
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), ambos);
  EXPECT_EQ(ui::Script::asked().size(), 0u) << ui::Script::prompts().join(u'\n').toStdString();
}

// The settings save through the transaction part alone: the two kinds join
// each other either way round. A replicating unit inside a plain one is sent
// after the plain one's commit; a plain one refused inside a replicating one
// refuses it, and nothing is noted.
TEST_P(UnidadDeTrabajo, LaUnidadSinBuzonYLaQueReplicaSeSuman) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  trabajo::Unidad simple(db());
  QString enCuerpo = QStringLiteral("?");
  trabajo::Resultado r = simple.Correr([&](trabajo::Unidad& s) {
    s.Ejecutar(alta(QStringLiteral("U1")));
    trabajo::UnidadDeTrabajo u(db());
    u.Correr([&](trabajo::UnidadDeTrabajo& t) {
      t.Ejecutar(alta(QStringLiteral("U2")));
      t.Replicar(QStringLiteral("V_MA_ARTICULOS"), {alta(QStringLiteral("U2"))});
    });
    enCuerpo = articulosEn(QStringLiteral("tpv1")).join(u',');
  });
  EXPECT_TRUE(r.hecho);
  EXPECT_EQ(enCuerpo, QString());
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), QStringList{QStringLiteral("U2")});
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);

  trabajo::UnidadDeTrabajo exterior(db());
  r = exterior.Correr([&](trabajo::UnidadDeTrabajo& t) {
    t.Ejecutar(alta(QStringLiteral("U3")));
    t.Replicar(QStringLiteral("V_MA_ARTICULOS"), {alta(QStringLiteral("U3"))});
    trabajo::Unidad interior(db());
    interior.Correr([&](trabajo::Unidad& i) { i.Rechazar(QStringLiteral("Valor fuera de rango")); });
  });
  EXPECT_FALSE(r.hecho);
  EXPECT_EQ(r.mensaje, QStringLiteral("Valor fuera de rango"));
  EXPECT_EQ(articulos(), (QStringList{QStringLiteral("U1"), QStringLiteral("U2")}));
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), QStringList{QStringLiteral("U2")});
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, UnidadDeTrabajo, KT_MOTORES);

}  // namespace
}  // namespace basereplicacion
