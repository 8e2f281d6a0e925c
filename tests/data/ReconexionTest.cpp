// Repairing a lost connection: silent reopening, the question and the
// reconnection window, ending the program, bounded repairs and transactions.
// The link is cut by closing the connection underneath (and pointing the stored
// connection string at a database that is not there while the server is to be
// "down"); on PostgreSQL also by ending the server process of the session.
#include "DatosPrueba.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/widgets/DialogosDatos.h"
#include "data/widgets/frmReconectar.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"
#include "support/Espera.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using datosprueba::PruebaBase;

const QString kOracle = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=VENTAS;User Id=V;Password=V;");

class ReconexionTest : public PruebaBase {
 protected:
  // The server "goes down": the connection is closed and cannot be opened again.
  void caerServidor() {
    cadenaBuena_ = db().gConnString;
    db().gCnn().Close();
    db().gConnString = cadenaBuena_;
    db().gConnString.replace(db().gDBName, db().gDBName + QStringLiteral("_caida"));
  }
  void volverServidor() { db().gConnString = cadenaBuena_; }

  static frmReconectar* ventana() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmReconectar*>(w); f && f->isVisible()) return f;
    return nullptr;
  }

  // Once the reconnection window shows and `listo` holds for it, runs
  // `accion` on it. The window's attempts let events run, so it is looked
  // for then, with no fixed delay; when it never comes `accion` gets nullptr
  // after a long ceiling.
  void vigilar(std::function<bool(frmReconectar*)> listo, std::function<void(frmReconectar*)> accion) {
    vigia_.callOnTimeout([this, listo, accion, limite = QDeadlineTimer(ktprueba::kEsperaMaximaMs)] {
      frmReconectar* f = ventana();
      if ((f == nullptr || !listo(f)) && !limite.hasExpired()) return;
      vigia_.stop();
      accion(f);
    });
    vigia_.start(10);
  }

  QStringList titulos() const {
    QStringList t;
    for (const auto& a : ui::Script::asked()) t << a.title;
    return t;
  }

  QString cadenaBuena_;
  QTimer vigia_;
};

TEST_P(ReconexionTest, ConexionCerradaSeReabreSinPreguntar) {
  db().gCnn().Close();
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE CODIGO = 'C1'"), rs);
  ASSERT_EQ(rs.State(), ado::adStateOpen);
  EXPECT_FALSE(rs.Eof());
  EXPECT_TRUE(db().gOpenFlag);
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(ReconexionTest, ServidorCaidoPreguntaYNoCierraElPrograma) {
  caerServidor();
  ui::Script::answer(ui::vbNo);
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTAS"), rs);
  EXPECT_EQ(terminado, 1);
  EXPECT_EQ(rs.State(), ado::adStateClosed);
  ASSERT_FALSE(ui::Script::asked().empty());
  const ui::Asked& pregunta = ui::Script::asked()[0];
  EXPECT_EQ(pregunta.title, QStringLiteral("Conexión a la base de datos"));
  EXPECT_EQ(pregunta.buttons, ui::vbYesNo + ui::vbCritical);
  EXPECT_EQ(pregunta.prompt, QStringLiteral("SE PERDIÓ LA CONEXION CON EL SERVIDOR. (") + db().gServidor +
                                 QStringLiteral(") \r\n\r\n¿Querés que intentemos reconectar (Sí) \r\no cerrar la "
                                                "aplicación (No)?"));
}

TEST_P(ReconexionTest, SiAbreLaVentanaHastaQueElServidorVuelve) {
  caerServidor();
  ui::Script::answer(ui::vbYes);
  QString mensaje;
  int progreso = -1;
  bool reintentarHabilitado = true;
  // Look at the window once its first attempt shows, then let the server come back.
  vigilar([](frmReconectar* f) { return f->prgIntentos->value() > 0; },
          [&](frmReconectar* f) {
            if (f != nullptr) {
              mensaje = f->lblMensaje->text();
              progreso = f->prgIntentos->value();
              reintentarHabilitado = f->CmdReintentar->isEnabled();
            }
            volverServidor();
          });
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE CODIGO = 'C1'"), rs);
  ASSERT_EQ(rs.State(), ado::adStateOpen);
  EXPECT_FALSE(rs.Eof());
  EXPECT_EQ(mensaje, QStringLiteral("Intentando reconectar con el servidor...\nAsegurarConexion"));
  EXPECT_EQ(progreso, 10);
  EXPECT_FALSE(reintentarHabilitado);
  EXPECT_EQ(ventana(), nullptr);
  EXPECT_EQ(terminado, 0);
  EXPECT_EQ(titulos(), QStringList{QStringLiteral("Conexión a la base de datos")});
}

TEST_P(ReconexionTest, LaEsperaEntreIntentosAtiendeLosEventos) {
  caerServidor();
  ui::Script::answer(ui::vbYes);
  // The watch (every 10 ms) counts its turns during the first attempt's half
  // second; a wait that froze the window would give it one or two.
  int turnos = 0;
  vigilar(
      [&](frmReconectar* f) {
        if (f->prgIntentos->value() == 10) ++turnos;
        return f->prgIntentos->value() >= 20;
      },
      [&](frmReconectar*) { volverServidor(); });
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE CODIGO = 'C1'"), rs);
  EXPECT_EQ(rs.State(), ado::adStateOpen);
  EXPECT_GT(turnos, 5);
}

TEST_P(ReconexionTest, CerrarSistemaTerminaLosIntentos) {
  caerServidor();
  ui::Script::answer(ui::vbYes);
  vigilar([](frmReconectar*) { return true; },
          [&](frmReconectar* f) {
            if (f != nullptr)
              f->cmdCancelar->click();
            else
              volverServidor();  // no window to close: end the attempts, and the test fails below
          });
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTAS"), rs);
  EXPECT_EQ(terminado, 1);
  EXPECT_EQ(rs.State(), ado::adStateClosed);
  EXPECT_EQ(ventana(), nullptr);
}

// The series of attempts are not endless: after the set number the window
// stops and waits for the user. "Reintentar" starts the series again, and
// "Cerrar Sistema" ends the program.
TEST_P(ReconexionTest, LosIntentosTienenFinYLaVentanaEsperaAlUsuario) {
  db().PausaReconexionMs = 1;
  db().SeriesReconexion = 2;
  caerServidor();
  ui::Script::answer(ui::vbYes);
  const QString espera = QStringLiteral(
      "No se pudo reconectar con el servidor.\nPresioná Reintentar para probar de nuevo o Cerrar Sistema para salir.");
  int esperas = 0;
  vigilar([&](frmReconectar* f) { return f->lblMensaje->text() == espera; },
          [&](frmReconectar* f) {
            if (f == nullptr) {
              volverServidor();  // the attempts never stopped: end them, and the test fails below
              return;
            }
            EXPECT_TRUE(f->CmdReintentar->isEnabled());
            EXPECT_EQ(f->prgIntentos->value(), 0);
            if (++esperas == 1) {
              f->CmdReintentar->click();
              vigia_.start(10);
            } else {
              f->cmdCancelar->click();
            }
          });
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTAS"), rs);
  EXPECT_EQ(esperas, 2);
  EXPECT_EQ(terminado, 1);
  EXPECT_EQ(rs.State(), ado::adStateClosed);
  EXPECT_EQ(ventana(), nullptr);
}

TEST_P(ReconexionTest, UnErrorQueLaReconexionNoCuraVaAlUsuario) {
  // Opening on an Oracle connection string fails with the lost-connection
  // number however often the own connection is reopened.
  ado::Recordset rs;
  ui::Script::answer(ui::vbRetry);
  ui::Script::answer(ui::vbAbort);
  db().AbrirRecordset(QStringLiteral("SELECT 1"), rs, ConexionActiva(kOracle));
  EXPECT_EQ(rs.State(), ado::adStateClosed);
  EXPECT_EQ(titulos(), (QStringList{QStringLiteral("Aviso al operador - AbrirRecordset"),
                                    QStringLiteral("Aviso al operador - AbrirRecordset")}));
  EXPECT_TRUE(ui::Script::asked()[0].prompt.contains(QStringLiteral("Oracle")));
}

TEST_P(ReconexionTest, DentroDeUnaTransaccionNoSeReconecta) {
  db().gCnn().BeginTrans();
  EXPECT_TRUE(db().EjecutaConsultaSQL(QStringLiteral("INSERT INTO PRUEBA (ID, NOMBRE) VALUES (1, 'uno')")));
  ado::Recordset rs;
  ui::Script::answer(ui::vbAbort);
  db().AbrirRecordset(QStringLiteral("SELECT 1"), rs, ConexionActiva(kOracle));
  EXPECT_EQ(titulos(), QStringList{QStringLiteral("Aviso al operador - AbrirRecordset")});
  // The transaction is still there: its work is committed, not lost.
  ASSERT_EQ(db().gCnn().TransactionLevel(), 1);
  db().gCnn().CommitTrans();
  EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM PRUEBA WHERE ID = 1")), QStringLiteral("uno"));
}

TEST_P(ReconexionTest, SinVentanaLosIntentosSiguenHastaQueElServidorVuelve) {
  // A program without windows: nothing is shown and nobody answers, so the
  // point where the window would wait for the user starts a new series.
  DB_Dll::setVentanaReconexion({});
  db().PausaReconexionMs = 1;
  db().SeriesReconexion = 1;
  caerServidor();
  ui::Script::answer(ui::vbYes);
  bool vista = false;
  vigia_.callOnTimeout([&] { vista = vista || ventana() != nullptr; });
  vigia_.start(5);
  QTimer::singleShot(1000, [&] { volverServidor(); });
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE CODIGO = 'C1'"), rs);
  vigia_.stop();
  RegistrarDialogosDatos();
  ASSERT_EQ(rs.State(), ado::adStateOpen);
  EXPECT_FALSE(rs.Eof());
  EXPECT_FALSE(vista);
  EXPECT_EQ(terminado, 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, ReconexionTest, KT_MOTORES);

// A real cut of the link: the server ends the session's process.
class EnlaceCortadoTest : public PruebaBase {
 protected:
  void SetUp() override {
    PruebaBase::SetUp();
    if (!IsSkipped() && !HasFatalFailure() && !esPg())
      GTEST_SKIP() << "cortar el enlace necesita un servidor: solo PostgreSQL";
  }
  void cortar() {
    QString error;
    ASSERT_TRUE(datosprueba::adminPg(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                                    "WHERE datname = '%1' AND pid <> pg_backend_pid()")
                                         .arg(datosprueba::nombreBasePg()),
                                     &error))
        << error.toStdString();
  }
  // The database is renamed away (the server stays up but the database is
  // gone); the ended sessions may take a while to leave it.
  bool renombrar(const QString& de, const QString& a) {
    for (QDeadlineTimer limite(ktprueba::kEsperaMaximaMs); !limite.hasExpired(); QThread::msleep(50))
      if (datosprueba::adminPg(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(de, a), nullptr, true)) return true;
    return false;
  }
};

TEST_P(EnlaceCortadoTest, LaSentenciaSeRepiteUnaVezTrasReconectar) {
  cortar();
  EXPECT_TRUE(db().EjecutaConsultaSQL(QStringLiteral("INSERT INTO PRUEBA (ID, NOMBRE) VALUES (1, 'uno')")));
  EXPECT_EQ(db().gCnn().Errors().Count(), 0);
  EXPECT_TRUE(ui::Script::asked().empty());
  EXPECT_EQ(contar(QStringLiteral("PRUEBA")), 1);
  EXPECT_EQ(db().gCnn().CommandTimeout(), 10);
}

TEST_P(EnlaceCortadoTest, UnaTransaccionCortadaSeInformaSinRepetir) {
  db().gCnn().BeginTrans();
  EXPECT_TRUE(db().EjecutaConsultaSQL(QStringLiteral("INSERT INTO PRUEBA (ID, NOMBRE) VALUES (1, 'uno')")));
  cortar();
  EXPECT_FALSE(db().EjecutaConsultaSQL(QStringLiteral("INSERT INTO PRUEBA (ID, NOMBRE) VALUES (2, 'dos')")));
  ASSERT_GE(db().gCnn().Errors().Count(), 1);
  EXPECT_EQ(db().gCnn().Errors().Item(0).NativeError, ado::native::kConnectionLost);
  EXPECT_TRUE(ui::Script::asked().empty());
  // Nothing of the transaction reached the table, neither alone nor repeated.
  EXPECT_TRUE(db().EjecutaConsultaSQL(QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO = 'nada'")));
  EXPECT_EQ(db().gCnn().Errors().Count(), 0);
  EXPECT_EQ(contar(QStringLiteral("PRUEBA")), 0);
}

TEST_P(EnlaceCortadoTest, SinServidorPreguntaHastaQueElUsuarioCierra) {
  const QString base = datosprueba::nombreBasePg(), fuera = base + QStringLiteral("_fuera");
  cortar();
  ASSERT_TRUE(renombrar(base, fuera));
  ui::Script::answer(ui::vbYes);
  ui::Script::answer(ui::vbNo);
  EXPECT_FALSE(db().EjecutaConsultaSQL(QStringLiteral("INSERT INTO PRUEBA (ID) VALUES (1)")));
  const bool vuelta = renombrar(fuera, base);
  EXPECT_EQ(terminado, 1);
  EXPECT_GE(db().gCnn().Errors().Count(), 1);
  ASSERT_EQ(ui::Script::asked().size(), 2u);
  for (const auto& a : ui::Script::asked()) {
    EXPECT_EQ(a.title, QStringLiteral("AVISO AL OPERADOR"));
    EXPECT_EQ(a.prompt, QStringLiteral("\r\n\r\n\r\nSe perdio la conexion con la base de datos ") + base +
                            QStringLiteral("\r\n Servidor ") + db().gServidor +
                            QStringLiteral("\r\n\r\nElija SI para reintentar conectarse\r\nElija NO para cerrar la "
                                           "aplicacion\r\n\r\n\r\n"));
  }
  ASSERT_TRUE(vuelta);
}

INSTANTIATE_TEST_SUITE_P(Motores, EnlaceCortadoTest, KT_MOTORES);

}  // namespace
