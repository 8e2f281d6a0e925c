// The action log, the failed-SQL log and the server's date, on SQLite and
// PostgreSQL.
#include "BaseComun.h"

#include "common/Auditoria.h"
#include "common/EstadoComun.h"
#include "common/Formato.h"
#include "common/SentenciaSQL.h"

#include "data/Sesion.h"

#include "platform/corwprint/InfoSistema.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Variant.h"

#include <QRegularExpression>

using namespace common;

namespace {

class Auditoria : public basecomun::PruebaBase {
 protected:
  QString pc() const { return corwprint::InfoSistema::instancia().NombreEquipo(); }
};

TEST_P(Auditoria, FailedLoginRowCarriesTheUserDescriptionAndProgram) {
  sesion().gUsuarioLogeado = QStringLiteral("O'BRIEN");
  sesion().gParametroAdicional = QStringLiteral("C");
  QString complemento;
  EXPECT_TRUE(GrabaAccionCpte(QString(), QString(), complemento, true, false, {},
                              QStringLiteral("Intento de inicio de sesion fallido"), QString(), false));
  EXPECT_EQ(complemento, QStringLiteral("0"));

  const QStringList log = sentencias();
  ASSERT_FALSE(log.isEmpty());
  const QString proceso = (vb::App::EXEName() + QStringLiteral(" C")).leftJustified(255, u' ');
  const QRegularExpression fecha(QStringLiteral("'(\\d\\d/\\d\\d/\\d{4}( \\d\\d:\\d\\d:\\d\\d)?)'"));
  const QRegularExpressionMatch m = fecha.match(log.last());
  ASSERT_TRUE(m.hasMatch()) << log.last().toStdString();
  EXPECT_EQ(log.last(),
            QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES (TC,IdComprobante,IdComplemento,Tipo_accion,FECHAHORA,"
                           "Usuario,PC,SYSTEMUSER,Proceso,ProcesoLote,Cuenta) VALUES ('','',0,'A','") +
                m.captured(1) + QStringLiteral("','O''BRIEN','") + pc() +
                QStringLiteral("','Intento de inicio de sesion fallido','") + proceso + QStringLiteral("','','')"));
  // The date came from the server and is a real one.
  EXPECT_EQ(log.first(), QStringLiteral("select  getDate() as fecha"));
  EXPECT_GE(vb::Year(*vb::parseDate(m.captured(1))), 2024);

  ASSERT_EQ(contar(QStringLiteral("V_MV_CPTEACCIONES")), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT USUARIO FROM V_MV_CPTEACCIONES")), QStringLiteral("O'BRIEN"));
  EXPECT_EQ(valor(QStringLiteral("SELECT TIPO_ACCION FROM V_MV_CPTEACCIONES")), QStringLiteral("A"));
  EXPECT_EQ(valor(QStringLiteral("SELECT IDCOMPLEMENTO FROM V_MV_CPTEACCIONES")), QStringLiteral("0"));
  EXPECT_EQ(valor(QStringLiteral("SELECT SYSTEMUSER FROM V_MV_CPTEACCIONES")),
            QStringLiteral("Intento de inicio de sesion fallido"));
}

TEST_P(Auditoria, ActionCodeFollowsTheFlagsAndFieldsAreFitted) {
  struct Caso {
    bool error, alta, modificacion;
    const char* codigo;
  };
  const Caso casos[] = {
      {true, true, true, "ER"}, {false, true, true, "A"}, {false, false, true, "M"}, {false, false, false, "B"}};
  int n = 0;
  for (const Caso& c : casos) {
    GrabaAccionCpte(QStringLiteral(" 12"), QStringLiteral("0001000000012A"), QString::number(++n), c.alta,
                    c.modificacion, {}, QStringLiteral("x"), QStringLiteral("  CUENTA-MUY-LARGA-DE-VEINTE "), c.error);
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO_ACCION FROM V_MV_CPTEACCIONES WHERE IDCOMPLEMENTO = %1").arg(n)),
              QLatin1String(c.codigo));
  }
  EXPECT_EQ(valor(QStringLiteral("SELECT MIN(TC) FROM V_MV_CPTEACCIONES")), QStringLiteral("  12"));
  EXPECT_EQ(valor(QStringLiteral("SELECT MIN(CUENTA) FROM V_MV_CPTEACCIONES")), QStringLiteral("CUENTA-MUY-LARG"));
}

TEST_P(Auditoria, AnAuditRowLeavesAStatementBeingBuiltAlone) {
  AgregaCampoValor(QStringLiteral("NOMBRE"), QStringLiteral("a medias"), QStringLiteral("'"), true);
  GrabaAccionCpte(QString(), QString(), QStringLiteral("1"), false, true, {}, QStringLiteral("x"), QString(), false);
  ASSERT_TRUE(estadoComun().gCamposSQL.has_value());
  ASSERT_EQ(estadoComun().gCamposSQL->size(), 1u);
  EXPECT_EQ(estadoComun().gCamposSQL->front().Valor, QStringLiteral("'a medias'"));
  EXPECT_EQ(contar(QStringLiteral("V_MV_CPTEACCIONES")), 1);
}

TEST_P(Auditoria, ErrorRowTakesTheProgramNameAndAFixedWidthDescription) {
  sesion().gUsuarioLogeado = QStringLiteral("CAJERO");
  QString proceso;
  EXPECT_TRUE(GrabaAuxErr(QStringLiteral("UPDATE X SET A = 'b'"), proceso, 547, QString(300, u'd')));
  EXPECT_EQ(proceso, vb::App::EXEName());
  GrabaAuxErr(QStringLiteral("otra"), QStringLiteral("Replicacion"), 1, QStringLiteral("corta"));

  ASSERT_EQ(contar(QStringLiteral("AUX_ERR")), 2);
  EXPECT_EQ(valor(QStringLiteral("SELECT PROCESO FROM AUX_ERR WHERE ERROR = 547")), vb::App::EXEName());
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM AUX_ERR WHERE ERROR = 547")), QString(250, u'd'));
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM AUX_ERR WHERE ERROR = 1")),
            QStringLiteral("corta").leftJustified(250, u' '));
  EXPECT_EQ(valor(QStringLiteral("SELECT SQL FROM AUX_ERR WHERE ERROR = 547")), QStringLiteral("UPDATE X SET A = 'b'"));
  EXPECT_EQ(valor(QStringLiteral("SELECT USUARIO FROM AUX_ERR WHERE ERROR = 1")), QStringLiteral("CAJERO"));
  EXPECT_EQ(valor(QStringLiteral("SELECT PC FROM AUX_ERR WHERE ERROR = 1")), pc());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d$"))
                  .match(valor(QStringLiteral("SELECT FECHA FROM AUX_ERR WHERE ERROR = 1")))
                  .hasMatch());
}

TEST_P(Auditoria, ServerDateIsTodaysDateAndTime) {
  const vb::Date servidor = FechaServidor();
  EXPECT_LT(std::abs(servidor.serial - vb::Now().serial), 1.0);
  EXPECT_NE(servidor.serial, std::floor(servidor.serial)) << "the time of day is kept";
}

INSTANTIATE_TEST_SUITE_P(Motores, Auditoria, KT_MOTORES);

}  // namespace
