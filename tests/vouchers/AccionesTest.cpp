// The voucher action log: the row written at once or handed back for the
// caller's transaction, its fitted texts, and an answer that tells whether
// anything was written.
#include "PruebaStock.h"

#include "vouchers/ClsCmnCptes.h"

#include "common/SentenciaSQL.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"

namespace stockprueba {
namespace {

using Acciones = PruebaStock;

TEST_P(Acciones, UnaFilaPorAccion) {
  const struct {
    bool alta, modificacion;
    const char* tipo;
  } casos[] = {{true, false, "A"}, {true, true, "A"}, {false, true, "M"}, {false, false, "B"}};
  ClsCmnCptes motor;
  QString sentencia = QStringLiteral("sin tocar");
  for (const auto& k : casos) {
    ejecutar(QStringLiteral("DELETE FROM V_MV_CPTEACCIONES"));
    EXPECT_TRUE(motor.ActualizaBuchon(QStringLiteral("FC"), QStringLiteral("000100000001A"), QStringLiteral("2"),
                                      k.alta, k.modificacion, false, sentencia, QStringLiteral("57"),
                                      QStringLiteral("C1"), QString()));
    EXPECT_EQ(columna(QStringLiteral("SELECT TIPO_ACCION FROM V_MV_CPTEACCIONES")),
              QStringList{QString::fromLatin1(k.tipo)});
  }
  EXPECT_EQ(sentencia, QStringLiteral("sin tocar")) << "the text is only handed back when asked for";
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TC = 'FC' AND IDCOMPROBANTE = "
                                 "'000100000001A' AND IDCOMPLEMENTO = 2 AND CUENTA = 'C1' AND FECHAHORA IS NOT NULL")),
            QStringLiteral("1"));
}

TEST_P(Acciones, TextosAjustadosALasColumnas) {
  ClsCmnCptes motor;
  QString sentencia;
  EXPECT_TRUE(motor.ActualizaBuchon(QStringLiteral(" 5 "), QStringLiteral("000100000001A"), QString(), true, false,
                                    false, sentencia, QString(), QStringLiteral("  12345678901234567890"),
                                    QStringLiteral("     ")));
  EXPECT_EQ(valor(QStringLiteral("SELECT TC FROM V_MV_CPTEACCIONES")), QStringLiteral("   5"));
  EXPECT_EQ(valor(QStringLiteral("SELECT IDCOMPLEMENTO FROM V_MV_CPTEACCIONES")), QStringLiteral("0"));
  EXPECT_EQ(valor(QStringLiteral("SELECT CUENTA FROM V_MV_CPTEACCIONES")), QStringLiteral("123456789012345"));
  EXPECT_EQ(valor(QStringLiteral("SELECT PROCESOLOTE FROM V_MV_CPTEACCIONES")), QString());
  const QString proceso = valor(QStringLiteral("SELECT PROCESO FROM V_MV_CPTEACCIONES"));
  EXPECT_EQ(proceso.size(), 255);
  EXPECT_TRUE(proceso.startsWith(vb::App::EXEName() + u' ')) << proceso.toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT SYSTEMUSER FROM V_MV_CPTEACCIONES")), vb::App::EXEName());
}

TEST_P(Acciones, SentenciaParaLaTransaccionDelLlamador) {
  ClsCmnCptes motor;
  QString sentencia = QStringLiteral("UPDATE algo SET x = 1");
  EXPECT_TRUE(motor.ActualizaBuchon(QStringLiteral("RM"), QStringLiteral("000100000007R"), QStringLiteral("0"), false,
                                    true, true, sentencia, QString(), QStringLiteral("O'Brien"),
                                    QStringLiteral("lote 'x'")));
  EXPECT_TRUE(sentencia.startsWith(QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ("))) << sentencia.toStdString();
  EXPECT_EQ(contar(QStringLiteral("V_MV_CPTEACCIONES")), 0) << "nothing written";
  // The caller runs it with its own statements, apostrophes and all.
  const common::ResultadoScript r = common::EjecutaScript({sentencia}, false, false, false);
  ASSERT_FALSE(r.error) << r.textoError.toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT CUENTA FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'M'")),
            QStringLiteral("O'Brien"));
  EXPECT_EQ(valor(QStringLiteral("SELECT PROCESOLOTE FROM V_MV_CPTEACCIONES")), QStringLiteral("lote 'x'"));
}

TEST_P(Acciones, UnaFilaNoEscritaNoEsUnExito) {
  // The insert refused, in the database's own dialect: the table moved
  // away on PostgreSQL, a refusing trigger on SQLite (whose renaming would
  // read views it cannot).
  QString error;
  const QString cerrar = esPg() ? QStringLiteral("ALTER TABLE V_MV_CPTEACCIONES RENAME TO V_MV_CPTEACCIONES_FUERA")
                                : QStringLiteral("CREATE TRIGGER TR_CERRADA BEFORE INSERT ON V_MV_CPTEACCIONES "
                                                 "BEGIN SELECT RAISE(ABORT, 'cerrada'); END");
  const QString abrir = esPg() ? QStringLiteral("ALTER TABLE V_MV_CPTEACCIONES_FUERA RENAME TO V_MV_CPTEACCIONES")
                               : QStringLiteral("DROP TRIGGER TR_CERRADA");
  ASSERT_TRUE(directo(cerrar, &error)) << error.toStdString();
  ClsCmnCptes motor;
  QString sentencia;
  const bool escrita = motor.ActualizaBuchon(QStringLiteral("FC"), QStringLiteral("000100000001A"), QString(), true,
                                             false, false, sentencia, QString(), QString(), QString());
  ASSERT_TRUE(directo(abrir, &error)) << error.toStdString();
  EXPECT_FALSE(escrita);
  EXPECT_TRUE(motor.ActualizaBuchon(QStringLiteral("FC"), QStringLiteral("000100000001A"), QString(), true, false,
                                    false, sentencia, QString(), QString(), QString()));
  EXPECT_EQ(contar(QStringLiteral("V_MV_CPTEACCIONES")), 1);
}

INSTANTIATE_TEST_SUITE_P(Motores, Acciones, KT_MOTORES);

}  // namespace
}  // namespace stockprueba
