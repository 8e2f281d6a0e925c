// What the start-up hands to the services of other layers: the look-up
// definitions file, the session data of the web-application link and the
// look-up windows.
#include "BaseDemo.h"

#include "app/Tarifario.h"
#include "commandbar/ModVeskCore.h"
#include "common/Lanzador.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/ModConsultas.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/shell/Browser.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>

namespace {

using basedemo::PruebaDemo;

class ServiciosTest : public PruebaDemo {
 protected:
  bool iniciar() {
    QString conexion;
    return VerificaConexion(false, lanzamiento(QStringLiteral("ADMIN"), QStringLiteral("admin")), conexion, 3);
  }
  QDir carpeta() const { return QDir(qEnvironmentVariable("ZKR_HOME")); }
  QStringList crv() const { return carpeta().entryList({QStringLiteral("*.crv")}, QDir::AllEntries, QDir::Name); }
  QByteArray leer(const QString& nombre) const {
    QFile f(carpeta().filePath(nombre));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// The look-ups of the headless layers show the program's windows.
TEST(ServiciosVentanas, ElInicioInstalaLasVentanasDeConsulta) {
  corwprint::DialogoConsulta::setPresentador({});
  RegistrarServicios();
  ui::Script::onModal([](QWidget* w) {
    EXPECT_EQ(w->objectName(), QStringLiteral("ElegirDeLista"));
    w->findChild<QListWidget*>(QStringLiteral("lstElegir"))->setCurrentRow(1);
    static_cast<QDialog*>(w)->accept();
  });
  EXPECT_EQ(corwprint::DialogoConsulta::instancia().ElegirDeLista(QStringLiteral("Listas"),
                                                                  {QStringLiteral("A"), QStringLiteral("B")}),
            QStringLiteral("B"));
  vb::ErrorProtocol::setLog(nullptr);
}

TEST_P(ServiciosTest, ElInicioEscribeLasDefinicionesDeConsultaQueFaltan) {
  ASSERT_TRUE(iniciar());
  const QString ruta = carpeta().filePath(QStringLiteral("consultas.crv"));
  EXPECT_EQ(corwprint::DialogoConsulta::instancia().ArchivoConsultas, ruta);
  EXPECT_EQ(QFile(ruta).size(), 13222);
  QString campos, busqueda;
  lookup::LeeCamposConsulta(QStringLiteral("VT_CLIENTES"), campos, busqueda);
  EXPECT_EQ(campos, QStringLiteral("RAZON_SOCIAL,CODIGO,CONTACTO"));
}

TEST_P(ServiciosTest, UnArchivoDeConsultasExistenteNoSeToca) {
  QByteArray propio(1200, ' ');
  propio.replace(100, 9, "V_TA_PROP");
  propio += "\r\n";
  QFile f(carpeta().filePath(QStringLiteral("CONSULTAS.CRV")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(propio);
  f.close();
  ASSERT_TRUE(iniciar());
  EXPECT_EQ(leer(QStringLiteral("CONSULTAS.CRV")), propio);
  EXPECT_EQ(crv(), QStringList{QStringLiteral("CONSULTAS.CRV")});
}

TEST_P(ServiciosTest, SiNoSePuedenEscribirLasDefinicionesElProgramaTermina) {
  ASSERT_TRUE(carpeta().mkdir(QStringLiteral("consultas.crv")));
  EXPECT_FALSE(iniciar());
  EXPECT_EQ(terminado, 1);
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTROL_ACCESO")), 0);
}

TEST_P(ServiciosTest, ElEnlaceWebLeeLaSesionDeCadaMomento) {
  ASSERT_TRUE(iniciar());
  const auto& entorno = commandbar::ModVeskCore::Entorno();
  ASSERT_TRUE(entorno.datosSesion);
  ASSERT_TRUE(entorno.ejecutarSql);
  // The support telephone is the demo's setting, read each time.
  ASSERT_TRUE(entorno.contactoSoporte);
  EXPECT_EQ(entorno.contactoSoporte(), QStringLiteral("+54 9 341 600-1200"));
  ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '0800-222-3344' WHERE CLAVE = 'VESKCORE_TELEFONO_SOPORTE'"));
  EXPECT_EQ(entorno.contactoSoporte(), QStringLiteral("0800-222-3344"));
  ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '+54 9 341 600-1200' WHERE CLAVE = 'VESKCORE_TELEFONO_SOPORTE'"));
  const DB_Dll& db = sesion().gDB();

  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('OTRO', 'VESKCORE_IDBASE', ' 7 ')"));
  commandbar::DatosSesionVesk d = entorno.datosSesion();
  EXPECT_EQ(d.servidor, db.gServidor);
  EXPECT_EQ(d.baseDatos, base());
  EXPECT_EQ(d.usuarioSql, db.gUsuario);
  EXPECT_EQ(d.passwordSql, db.gUserPassWord);
  EXPECT_EQ(d.usuarioLogeado, QStringLiteral("ADMIN"));
  EXPECT_EQ(d.passwordUsuario, QStringLiteral("admin"));
  EXPECT_EQ(d.idBase, QStringLiteral(" 7 ")) << "the setting as read, in any group";

  // The statements of the link run on the main connection, and a refused one raises.
  entorno.ejecutarSql(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '12' WHERE CLAVE = 'VESKCORE_IDBASE'"));
  sesion().gUsuarioLogeado = QStringLiteral("OTRO");
  d = entorno.datosSesion();
  EXPECT_EQ(d.idBase, QStringLiteral("12"));
  EXPECT_EQ(d.usuarioLogeado, QStringLiteral("OTRO"));
  EXPECT_THROW(entorno.ejecutarSql(QStringLiteral("UPDATE TABLA_QUE_NO_EXISTE SET X = 1")), vb::VbError);
}

TEST_P(ServiciosTest, LosItemsDelNavegadorVanPorElEnlaceWeb) {
  ASSERT_TRUE(iniciar());
  LocalHttpServer servidorWeb;
  servidorWeb.queue({200, "TK1", {}, 0});
  std::vector<shell::BrowserCommand> abiertos;
  shell::Browser::setStarter([&](const shell::BrowserCommand& c) {
    abiertos.push_back(c);
    return true;
  });
  QString comando = QStringLiteral("msedge --app=") + servidorWeb.baseUrl() + QStringLiteral("/compras/pedidos?directo=1");
  QString parametro;
  std::int32_t resultado = 0;
  common::MenuExes(comando, parametro, resultado);
  shell::Browser::setStarter({});

  EXPECT_EQ(resultado, 1);
  const auto pedidos = servidorWeb.requests();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].path, "/api/desk/auth-ticket");
  const QString cuerpo = QString::fromUtf8(pedidos[0].body);
  EXPECT_TRUE(cuerpo.contains(QStringLiteral("&baseDatos=") + base() + u'&')) << cuerpo.toStdString();
  EXPECT_TRUE(cuerpo.contains(QStringLiteral("&usuarioSistema=ADMIN&passwordSistema=admin&"))) << cuerpo.toStdString();
  ASSERT_EQ(abiertos.size(), 1u);
  EXPECT_EQ(abiertos[0].url, servidorWeb.baseUrl() + QStringLiteral("/desk/consume?t=TK1"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, ServiciosTest, KT_MOTORES);

}  // namespace
