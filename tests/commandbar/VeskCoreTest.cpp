#include "commandbar/ModVeskCore.h"

#include "CommandBarTestSupport.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/shell/Browser.h"
#include "platform/interaction/MsgBox.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>

using namespace commandbar;

namespace {

class VeskCore : public bartest::BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    env.set("PATH", vb::App::Path());  // no browser to be found
    shell::Browser::setStarter([this](const shell::BrowserCommand& c) {
      browser.push_back(c);
      return browserStarts;
    });
    EntornoVeskCore e;
    e.datosSesion = [this] { return datos; };
    e.ejecutarSql = [this](const QString& sql) {
      sentencias << sql;
      const auto m = QRegularExpression("^UPDATE .* VALOR = '(\\d+)'").match(sql);
      if (m.hasMatch()) datos.idBase = m.captured(1);
    };
    e.contactoSoporte = [this] { return telefono; };
    ModVeskCore::Configurar(e);
  }
  void TearDown() override {
    ModVeskCore::Configurar({});
    shell::Browser::setStarter({});
    BarTest::TearDown();
  }

  QString lanzamiento() const { return "msedge --app=" + server.baseUrl() + "/compras/pedidos?directo=1#arriba"; }
  bool abrir() { return ModUtilCorBar::AbrirVeskCore(lanzamiento(), true); }
  QString formulario(const QString& extra = {}) const {
    return "servidor=sqlsrv&baseDatos=EMPRESA&usuarioSql=sa&passwordSql=clave%20Sql&usuarioSistema=Pe%C3%B1a"
           "&passwordSistema=clave%2Bsist&modulo=compras%2Fpedidos&nombreSesion=tarifario%7CPe%C3%B1a%7CCAJA1" +
           extra;
  }
  QStringList mensajes() const {
    QStringList m;
    for (const ui::Asked& a : ui::Script::asked())
      if (a.kind == ui::Asked::Message) m << a.prompt;
    return m;
  }
  int entradas() const {
    int n = 0;
    for (const ui::Asked& a : ui::Script::asked()) n += a.kind == ui::Asked::Input;
    return n;
  }

  LocalHttpServer server;
  DatosSesionVesk datos{"sqlsrv", "EMPRESA", "sa", "clave Sql", "Peña", "clave+sist", ""};
  QStringList sentencias;
  QString telefono = "0800-TEST";  // the support telephone's setting, as read
  std::vector<shell::BrowserCommand> browser;
  bool browserStarts = true;
};

}  // namespace

TEST_F(VeskCore, ATicketOpensTheConsumePage) {
  server.queue({200, " abc+/=\r\n", {}, 0});
  EXPECT_TRUE(abrir());
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/api/desk/auth-ticket");
  EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
  EXPECT_EQ(requests[0].header("Accept"), "text/plain");
  EXPECT_EQ(QString::fromLatin1(requests[0].body), formulario());
  ASSERT_EQ(browser.size(), 1u);
  EXPECT_EQ(browser[0].url, server.baseUrl() + "/desk/consume?t=abc%2B%2F%3D");
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_F(VeskCore, TheStoredBaseIdTravelsWithTheForm) {
  datos.idBase = " 7 ";
  server.queue({200, "T", {}, 0});
  EXPECT_TRUE(abrir());
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(QString::fromLatin1(server.requests()[0].body), formulario("&idBaseCentral=7"));
}

TEST_F(VeskCore, Answer428AsksForTheBaseIdOnceAndTriesAgain) {
  server.queue({428, "falta id", {}, 0});
  server.queue({200, "T1", {}, 0});
  ui::Script::answerInput("12.6");
  EXPECT_TRUE(abrir());
  EXPECT_EQ(entradas(), 1);
  EXPECT_EQ(ui::Script::asked()[0].title, "VeskCore - Falta un dato de configuracion");
  EXPECT_TRUE(ui::Script::asked()[0].prompt.endsWith("escribinos por WhatsApp al 0800-TEST."));
  ASSERT_EQ(sentencias.size(), 2);
  EXPECT_EQ(sentencias[0],
            "IF NOT EXISTS(SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'VESKCORE_IDBASE') INSERT INTO "
            "TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'VESKCORE_IDBASE', '13')");
  EXPECT_EQ(sentencias[1], "UPDATE TA_CONFIGURACION SET VALOR = '13' WHERE CLAVE = 'VESKCORE_IDBASE'");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(QString::fromLatin1(requests[1].body), formulario("&idBaseCentral=13"));
  ASSERT_EQ(browser.size(), 1u);
  EXPECT_TRUE(mensajes().isEmpty());
}

TEST_F(VeskCore, ASecond428ShowsItsHint) {
  server.queue({428, "falta id", {}, 0});
  server.queue({428, "sigue faltando", {}, 0});
  ui::Script::answerInput("5");
  EXPECT_TRUE(abrir());
  EXPECT_EQ(entradas(), 1);
  EXPECT_EQ(server.requests().size(), 2u);
  ASSERT_EQ(mensajes().size(), 1);
  const QString m = mensajes()[0];
  EXPECT_TRUE(m.startsWith("No se pudo obtener el ticket de VeskCore.\r\n\r\nHTTP: 428\r\nURL llamada: " +
                           server.baseUrl() + "/api/desk/auth-ticket\r\n"));
  EXPECT_TRUE(m.contains("Modulo: compras/pedidos\r\nServidor/Base SQL: sqlsrv / EMPRESA\r\nUsuario sistema: Peña"));
  EXPECT_TRUE(m.contains("Pista: Falta configurar Cfg(\"VESKCORE_IDBASE\") en este equipo (Id de la base en VESK_CENTRAL)."));
  EXPECT_TRUE(m.endsWith("\r\n\r\nRespuesta VeskCore:\r\nsigue faltando"));
  EXPECT_FALSE(m.contains("clave"));
  EXPECT_EQ(ui::Script::asked().back().title, "VeskCore");
  EXPECT_EQ(ui::Script::asked().back().buttons, int(ui::vbCritical));
  EXPECT_TRUE(browser.empty());
}

// A missing setting reads as one blank: the messages leave the WhatsApp
// phrase out instead of ending "... al .".
TEST_F(VeskCore, WithNoSupportTelephoneTheMessagesLeaveItOut) {
  for (const char* sinTelefono : {" ", ""}) {
    SCOPED_TRACE(std::string("telephone '") + sinTelefono + "'");
    ui::Script::clear();
    telefono = sinTelefono;
    server.queue({428, "", {}, 0});
    ui::Script::answerInput("");
    EXPECT_TRUE(abrir());
    ASSERT_EQ(entradas(), 1);
    EXPECT_TRUE(
        ui::Script::asked()[0].prompt.endsWith("\r\n\r\nSi no lo sabes, consultale al administrador del sistema."))
        << ui::Script::asked()[0].prompt.toStdString();
    EXPECT_EQ(mensajes(), QStringList{"No se configuro el Id de base.\r\nConsultale al administrador del sistema para "
                                      "poder abrir este modulo."});
  }
  // Read afresh: a telephone set meanwhile is shown at once.
  ui::Script::clear();
  telefono = " +54 9 341 600-1200 ";
  server.queue({428, "", {}, 0});
  ui::Script::answerInput("doce");
  EXPECT_TRUE(abrir());
  EXPECT_EQ(mensajes(), QStringList{"El Id de base tiene que ser un numero.\r\nConsultale al administrador del "
                                    "sistema o escribinos por WhatsApp al +54 9 341 600-1200."});
}

namespace {
struct CasoId {
  const char* respuesta;
  const char* mensaje;
  int icono;
};
class IdRechazado : public VeskCore, public ::testing::WithParamInterface<CasoId> {};
}  // namespace

TEST_P(IdRechazado, EndsTheCallWithOneMessage) {
  const CasoId c = GetParam();
  server.queue({428, "", {}, 0});
  server.queue({200, "T", {}, 0});
  ui::Script::answerInput(c.respuesta);
  EXPECT_TRUE(abrir());
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_TRUE(sentencias.isEmpty());
  EXPECT_EQ(mensajes(), QStringList{QString::fromUtf8(c.mensaje)});
  EXPECT_EQ(ui::Script::asked().back().buttons, c.icono);
}

INSTANTIATE_TEST_SUITE_P(
    Respuestas, IdRechazado,
    ::testing::Values(CasoId{"  ",
                             "No se configuro el Id de base.\r\nConsultale al administrador del sistema o escribinos "
                             "por WhatsApp al 0800-TEST para poder abrir este modulo.",
                             ui::vbInformation},
                      CasoId{"doce",
                             "El Id de base tiene que ser un numero.\r\nConsultale al administrador del sistema o "
                             "escribinos por WhatsApp al 0800-TEST.",
                             ui::vbExclamation},
                      CasoId{"-3", "El Id de base no es valido.", ui::vbExclamation},
                      CasoId{"0.4", "El Id de base no es valido.", ui::vbExclamation}));

namespace {
struct CasoRespuesta {
  int status;
  QByteArray cuerpo;
  const char* fragmento;
};
class RespuestaFallida : public VeskCore, public ::testing::WithParamInterface<CasoRespuesta> {};
}  // namespace

TEST_P(RespuestaFallida, ShowsWhatWentWrong) {
  const CasoRespuesta c = GetParam();
  server.queue({c.status, c.cuerpo, {}, 0});
  EXPECT_TRUE(abrir());
  ASSERT_EQ(mensajes().size(), 1);
  EXPECT_TRUE(mensajes()[0].contains(QString::fromLatin1(c.fragmento))) << mensajes()[0].toStdString();
  EXPECT_TRUE(browser.empty());
  EXPECT_EQ(entradas(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Estados, RespuestaFallida,
    ::testing::Values(
        CasoRespuesta{200, "  ", "VeskCore no devolvio ticket."},
        CasoRespuesta{400, "", "Pista: La solicitud llego a VeskCore, pero algun dato enviado no es valido."},
        CasoRespuesta{401, "", "Pista: VeskCore rechazo las credenciales o permisos."},
        CasoRespuesta{404, "", "Pista: No existe el endpoint en esa URL."},
        CasoRespuesta{405, "", "Pista: El endpoint existe, pero no acepta POST."},
        CasoRespuesta{418, "", "Pista: Revisar respuesta HTTP y logs de VeskCore."},
        CasoRespuesta{503, "", "Pista: VeskCore recibio la solicitud pero fallo del lado servidor."},
        // A redirect is an answer like any other: the credentials go nowhere else.
        CasoRespuesta{302, "", "HTTP: 302"}));

TEST_F(VeskCore, TheAnswerShownIsCutTo500Characters) {
  server.queue({500, QByteArray(600, 'x'), {}, 0});
  EXPECT_TRUE(abrir());
  ASSERT_EQ(mensajes().size(), 1);
  EXPECT_TRUE(mensajes()[0].endsWith("\r\n" + QString(500, 'x')));
}

TEST_F(VeskCore, AnUnreachableServer) {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const QString base = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
  probe.close();
  EXPECT_TRUE(ModUtilCorBar::AbrirVeskCore("msedge --app=\"" + base + "/m?directo=1\"", true));
  ASSERT_EQ(mensajes().size(), 1);
  EXPECT_TRUE(mensajes()[0].startsWith("No se pudo solicitar el ticket a VeskCore.\r\nURL: " + base +
                                       "/api/desk/auth-ticket\r\nModulo: m\r\nBase: sqlsrv / EMPRESA\r\nDetalle: "));
}

TEST_F(VeskCore, MissingSessionValuesStopBeforeAnyRequest) {
  datos.passwordSql = "  ";
  EXPECT_TRUE(abrir());
  EXPECT_EQ(mensajes(), QStringList{"Falta clave SQL."});
  datos = DatosSesionVesk{};
  ui::Script::clear();
  EXPECT_TRUE(abrir());
  EXPECT_EQ(mensajes(), QStringList{"Falta servidor SQL."});
  EXPECT_TRUE(server.requests().empty());
  ui::Script::clear();
  EXPECT_TRUE(ModUtilCorBar::AbrirVeskCore(lanzamiento(), false));  // messages off: none
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_F(VeskCore, ABrowserThatDoesNotStart) {
  browserStarts = false;
  server.queue({200, "T", {}, 0});
  EXPECT_TRUE(abrir());
  const QString url = server.baseUrl() + "/desk/consume?t=T";
  EXPECT_EQ(mensajes(), QStringList{"No se pudo abrir VeskCore en modo app de Edge.\r\nURL: " + url +
                                    "\r\nComando: msedge --app=" + url + "\r\nCodigo ShellExecute: 31"});
}

TEST_F(VeskCore, OtherLaunchTextsAreLeftToTheCaller) {
  for (const QString& text : {QString("msedge"), QString("msedge --app=http://h/modulo"),
                              QString("msedge --app=directo=1"), QString("msedge --app=http://h?directo=1"),
                              QString("msedge --app=http://h/?directo=1")}) {
    EXPECT_FALSE(ModUtilCorBar::AbrirVeskCore(text, true)) << text.toStdString();
  }
  EXPECT_TRUE(ui::Script::asked().empty());
  EXPECT_TRUE(server.requests().empty());
}

TEST(ModVeskCore, Addresses) {
  EXPECT_EQ(ModVeskCore::UrlDeApp("msedge --app='http://h:8080/a b?directo=1' --x"), "http://h:8080/a b?directo=1");
  EXPECT_EQ(ModVeskCore::UrlDeApp("msedge --APP=\"http://h/x y\""), "http://h/x y");
  EXPECT_EQ(ModVeskCore::UrlDeApp("msedge --app=http://h/m?directo=1 --start-maximized"), "http://h/m?directo=1");
  EXPECT_EQ(ModVeskCore::UrlDeApp("msedge --app=   "), "");
  EXPECT_EQ(ModVeskCore::BaseDeUrl("https://vesk.com.ar:8443/app/compras?directo=1"), "https://vesk.com.ar:8443");
  EXPECT_EQ(ModVeskCore::BaseDeUrl("https://vesk.com.ar"), "https://vesk.com.ar");
  EXPECT_EQ(ModVeskCore::BaseDeUrl("vesk.com.ar/app"), "");
  EXPECT_EQ(ModVeskCore::ModuloDeUrl("https://vesk.com.ar/app/compras?directo=1#x"), "app/compras");
  EXPECT_EQ(ModVeskCore::ModuloDeUrl("https://vesk.com.ar//doble#x?y"), "/doble");
}

TEST(ModVeskCore, CodificarUrl) {
  const std::pair<QString, QString> casos[] = {
      {"a b", "a%20b"},
      {"Az09-._~", "Az09-._~"},
      {"+/=&?", "%2B%2F%3D%26%3F"},
      {QString::fromUtf8("ñ"), "%C3%B1"},
      {QString::fromUtf8("€"), "%E2%82%AC"},
      {QString::fromUtf8("😀"), "%ED%A0%BD%ED%B8%80"},  // each surrogate on its own
      {"", ""}};
  for (const auto& [in, out] : casos) EXPECT_EQ(ModVeskCore::CodificarUrl(in), out) << in.toStdString();
}

using Navegador = bartest::BarTest;

TEST_F(Navegador, FoundOnThePathOpensInAppMode) {
  const QString dir = vb::App::Path() + "/bin";
  QDir().mkpath(dir);
  for (const char* name : {"msedge", "google-chrome"}) {
    QFile f(dir + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  }
  env.set("PATH", dir);
  std::vector<shell::BrowserCommand> seen;
  shell::Browser::setStarter([&seen](const shell::BrowserCommand& c) {
    seen.push_back(c);
    return true;
  });
  EXPECT_EQ(shell::Browser::OpenAppWindow("http://h/desk/consume?t=T"), shell::Browser::kExito);
  shell::Browser::setStarter({});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].program, dir + "/google-chrome");
  EXPECT_EQ(seen[0].arguments, QStringList{"--app=http://h/desk/consume?t=T"});
}
