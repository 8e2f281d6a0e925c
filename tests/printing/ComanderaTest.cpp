// Kitchen and bar tickets: the station's printer in Comanderas.cfg, the
// ticket's lines, and the demo's kitchen order sent to a pseudo-terminal
// as the printer would receive it.
#include "BasePruebaImpresion.h"

#include "printing/Comandera.h"
#include "printing/ImprimirCpteGenerico.h"

#include "platform/corwprint/Cp1252.h"
#include "platform/interaction/MsgBox.h"
#include "support/RegistroImpresor.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace imprimir;

namespace {



class ComanderaTest : public BasePruebaImpresion {
 protected:
  void escribeCfg(const QList<RegComandera>& registros, const QByteArray& resto = {}) {
    QFile f(QDir(qEnvironmentVariable("ZKR_HOME")).filePath(t("Comanderas.cfg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const RegComandera& r : registros) f.write(RegistroComandera(r));
    f.write(resto);
  }
  static RegComandera reg(const QString& estacion, const char* nombre, const char* puerto = "COM3 ") {
    RegComandera r;
    r.Estacion = estacion;
    r.NombreComandera = t(nombre);
    r.Puerto = t(puerto);
    return r;
  }
};

TEST_P(ComanderaTest, StationsPrinterByName) {
  const QString yo = usuarioImpresion();
  RegComandera r;
  EXPECT_FALSE(ObtieneComandera(r, QString()));
  EXPECT_TRUE(QFileInfo(QDir(qEnvironmentVariable("ZKR_HOME")).filePath(t("Comanderas.cfg"))).exists())
      << "a missing file is created, empty";
  escribeCfg({reg(t("OTRA|") + yo.section(u'|', 1), "Barra", "COM1 "), reg(t(" ") + yo, "Barra", "COM2 "),
              reg(yo.toLower(), "", "COM4 "), reg(yo.toUpper(), "Cocina", "COM3 "), reg(yo, "Barra", "COM10"),
              reg(yo, "Cocina", "COM5 ")},
             QByteArray(90, 'x'));
  struct Caso {
    const char *nombre, *puerto;
  };
  for (const Caso c : {Caso{"", "COM3"}, Caso{"cocina", "COM3"}, Caso{"BARRA", "COM10"}, Caso{"Comandera", nullptr}}) {
    SCOPED_TRACE(c.nombre);
    RegComandera hallado;
    EXPECT_EQ(ObtieneComandera(hallado, t(c.nombre)), c.puerto != nullptr);
    if (c.puerto) {
      EXPECT_EQ(hallado.Puerto, t(c.puerto));
    }
  }
  EXPECT_EQ(DispositivoPuerto(t("COM3 ")), t("/dev/ttyS2"));
  EXPECT_THROW(DispositivoPuerto(t("LPT1")), vb::VbError);
}

TEST_P(ComanderaTest, TicketLines) {
  EXPECT_EQ(ArmaLineaComandera(t("[2.00 X $ 150.00] Milanesa"), vb::Currency::fromInt(300), 33),
            t("[2.00 X $ 150.00] Milane$  300.00"));
  RegComandera r;
  CabeceraComanda c{t(" 4 "), t("1"), t("Juan"), V(100.0)};
  const QString largo = QString(27, u'a') + QString(27, u'b') + QString(27, u'c') + t("ddddddddd");
  QList<LineaComanda> lineas{
      LineaComanda{largo, t("c"), V(3.0), V(1.0), V(0.0), V(10.0), V(false)},
      LineaComanda{t("Prepared too often"), t("C"), V(3.0), V(4.0), V(0.0), V(10.0), V(false)},
      LineaComanda{t("Bar only"), t("B"), V(1.0), V(0.0), V(0.0), V(10.0), V(false)},
  };
  DatosTicket d{t("PE"), t("000100000001X"), true, false, t("Casa"), t("Calle"), t("Ana"), t("15/12/26 21:10")};
  QByteArray todo;
  for (const QByteArray& w : ArmaTicket(r, c, lineas, d)) todo += w;
  const QString texto = corwprint::Cp1252::decode(todo);
  EXPECT_TRUE(texto.contains(t("MESA:4  Mozo:Ana\n")));
  EXPECT_TRUE(texto.contains(t("2.00  ") + QString(27, u'a') + u'\n'));
  EXPECT_TRUE(texto.contains(t("      ") + QString(27, u'b') + u'\n'));
  EXPECT_TRUE(texto.contains(t("      ") + QString(27, u'c') + u'\n'));
  EXPECT_FALSE(texto.contains(t("ddd"))) << "characters after the 81st are not printed";
  EXPECT_FALSE(texto.contains(t("-1.00"))) << "more prepared than asked is not sent to the kitchen";
  EXPECT_FALSE(texto.contains(t("Bar only")));
  EXPECT_FALSE(texto.contains(t("TOTAL")));
  EXPECT_TRUE(todo.endsWith(QByteArray("** COCINA **\n\n\n\n\n\n\x1d\x56\x00", 21)));
}

TEST_P(ComanderaTest, DemoKitchenOrderReachesThePort) {
  const int maestro = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(maestro, 0);
  ASSERT_EQ(grantpt(maestro), 0);
  ASSERT_EQ(unlockpt(maestro), 0);
  const QString esclavo = QString::fromLocal8Bit(ptsname(maestro));
  RegComandera r = reg(usuarioImpresion(), "Cocina", "COM3 ");
  r.ImprimeNombre = true;
  r.ImprimeComprobante = true;
  escribeCfg({r});
  ejecutar(t("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES ('DATOS', "
             "'PUERTO_COM3', '%1', '', 0)")
               .arg(esclavo));
  archivo(t("COMANDA_COCINA.rpt"));
  QString tc = t("PECO");
  ImprimirCpteGenerico(db(), tc, t("000100000007X"), QString());
  ejecutar(t("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'PUERTO_COM3'"));

  fcntl(maestro, F_SETFL, fcntl(maestro, F_GETFL) | O_NONBLOCK);
  QByteArray recibido;
  char buffer[4096];
  for (ssize_t n; (n = read(maestro, buffer, sizeof buffer)) > 0;) recibido.append(buffer, n);
  close(maestro);
  const QString texto = corwprint::Cp1252::decode(recibido);
  EXPECT_TRUE(recibido.startsWith(QByteArray("\x1b\x21\x20\r\x1b\x61\x01", 7))) << recibido.toHex().toStdString();
  EXPECT_TRUE(texto.contains(t("MESA:12  Mozo:SOFÍA ORTIZ\n"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(t("PE 000100000007X\n")));
  EXPECT_TRUE(texto.contains(t("2.00  BIFE DE CHORIZO CON PAPAS\n")));
  EXPECT_FALSE(texto.contains(t("ENSALADA"))) << "one dish too many prepared: nothing to send";
  EXPECT_FALSE(texto.contains(t("AGUA"))) << "a bar article";
  EXPECT_TRUE(texto.contains(t("** COCINA **\n")));
  EXPECT_TRUE(recibido.endsWith(QByteArray("\x1d\x56\x00", 3))) << "every byte arrived, the cut last";
  EXPECT_TRUE(ktprueba::pedidosImpresor().Pedidos().isEmpty()) << "an order ticket prints no report";
}

INSTANTIATE_TEST_SUITE_P(Motores, ComanderaTest, KT_MOTORES);

}  // namespace
