#include "app/ParametrosInicio.h"

#include "data/Sesion.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct Caso {
  const char* nombre;
  const char* texto;
  // Expected.
  const char* adicional;
  const char* menu;
  const char* servidor;
  const char* base;
  const char* usuario;
  const char* logeado;
  const char* clave;
  const char* claveSesion;  // gPasswordUsuario ("prev" when the tag is absent: it keeps its value)
  const char* caja;
  const char* conexion = "";
  const char* claveBaseDatos = "";  // KT_DB_PASSWORD during the cut
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class LeerParametrosTest : public ::testing::TestWithParam<Caso> {
 protected:
  void TearDown() override { qunsetenv("KT_DB_PASSWORD"); }
};

TEST_P(LeerParametrosTest, CortaCadaEtiquetaComoLaEscribenLosProgramas) {
  const Caso& c = GetParam();
  if (*c.claveBaseDatos) qputenv("KT_DB_PASSWORD", c.claveBaseDatos);
  Sesion& s = sesion();
  s.gPasswordUsuario = QStringLiteral("prev");
  QString conexion;
  const ParametrosInicio p = LeerParametros(QString::fromUtf8(c.texto), conexion);
  EXPECT_EQ(s.gParametroAdicional, QString::fromUtf8(c.adicional));
  EXPECT_EQ(s.gMenu, QString::fromUtf8(c.menu));
  EXPECT_EQ(p.Servidor, QString::fromUtf8(c.servidor));
  EXPECT_EQ(p.Base, QString::fromUtf8(c.base));
  EXPECT_EQ(p.Usuario, QString::fromUtf8(c.usuario));
  EXPECT_EQ(s.gUsuarioLogeado, QString::fromUtf8(c.logeado));
  EXPECT_EQ(p.Password, QString::fromUtf8(c.clave));
  EXPECT_EQ(s.gPasswordUsuario, QString::fromUtf8(c.claveSesion));
  EXPECT_EQ(s.gSesionPrevia, s.gPasswordUsuario == kMarcaClaveVerificada);
  EXPECT_EQ(s.gCaja, QString::fromUtf8(c.caja));
  EXPECT_EQ(conexion, QString::fromUtf8(c.conexion));
}

// clang-format off
const Caso kCasos[] = {
    {"TextoCompleto",
     " ; @server=SRV01; @dbname=EMPRESA; @usuario=ANA; @Password=pw1; @ParametroAdicional=C; vesk@ ; "
     "@UsuarioLogeado = LUIS; @Caja=3;",
     "C", "", "SRV01", "EMPRESA", "ANA", "LUIS", "pw1", "pw1", "3"},
    {"TextoVacio", "", "", "", "", "", "", "", "", "prev", "1"},
    {"EtiquetasEnCualquierLetra", "@SERVER=s;@DBNAME=b;@USUARIO=u;@MENU=M1;", "", "M1", "s", "b", "u", "u", "", "prev", "1"},
    {"SinUsuarioLogeadoValeElUsuario", "@usuario=  ana  ;@Password=x;", "", "", "", "", "ana", "ana", "x", "x", "1"},
    {"UsuarioLogeadoEnBlancoValeElUsuario", "@usuario=ANA; @UsuarioLogeado =  ;", "", "", "", "", "ANA", "ANA", "", "prev", "1"},
    {"IgualesQuitadosDondeEsten", "@usuario= A=N=A =; @dbname==B=;", "", "", "", "B", "ANA", "ANA", "", "prev", "1"},
    // "@Usuario" also matches the start of "@UsuarioLogeado" when that comes first.
    {"UsuarioLogeadoSinUsuario", " ; @UsuarioLogeado = LUIS;", "", "", "", "", "Logeado  LUIS", "LUIS", "", "prev", "1"},
    {"AdicionalSinPuntoYComaTomaDiecinueveCaracteres", "@server=S; @ParametroAdicional=Compras_y_ventas_extra",
     "Compras_y_ventas_e", "", "S", "", "", "", "", "prev", "1"},
    {"CajaSinPuntoYComaQuedaVacia", "@server=S; @Caja=5", "", "", "S", "", "", "", "", "prev", ""},
    {"BaseSinPuntoYComaQuedaVacia", "@server=S; @dbname=B", "", "", "S", "", "", "", "", "prev", "1"},
    {"ServidorOracle", "@server= #ORCL ; @dbname=XE; @usuario=U; @Password=P;", "", "", "ORCL", "XE", "U", "U", "P", "P",
     "1", "Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=U;Password=P;"},
    // The database's name is no proof of a previous login.
    {"ClaveIgualALaBaseNoEsMarca", "@dbname=demo; @usuario=ADMIN; @Password=demo;", "", "", "", "demo", "ADMIN", "ADMIN",
     "demo", "demo", "1"},
    {"ClaveDeLaBaseConfiguradaEsMarca", "@dbname=demo; @usuario=ADMIN; @Password=S3creta;", "", "", "", "demo", "ADMIN",
     "ADMIN", "S3creta", "* *", "1", "", "S3creta"},
    {"ClaveDeLaBaseConOtraLetraNoEsMarca", "@dbname=demo; @usuario=ADMIN; @Password=s3creta;", "", "", "", "demo",
     "ADMIN", "ADMIN", "s3creta", "s3creta", "1", "", "S3creta"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Lanzamiento, LeerParametrosTest, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nombre); });

TEST(LeerParametros, ConexionDadaNoSeReemplazaPorLaDeOracle) {
  QString conexion = QStringLiteral("Provider=X;");
  const ParametrosInicio p = LeerParametros(QStringLiteral("@server=#ORCL; @dbname=XE;"), conexion);
  EXPECT_EQ(p.Servidor, QStringLiteral("ORCL"));
  EXPECT_EQ(conexion, QStringLiteral("Provider=X;"));
}

}  // namespace
