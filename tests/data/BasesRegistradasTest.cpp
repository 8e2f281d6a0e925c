// The file of registered connections, the desktop launcher and the host part
// of a server text: files and texts only, no database.
#include "data/AccesoDirecto.h"
#include "data/BasesRegistradas.h"
#include "data/ObtieneIP.h"

#include "platform/corwprint/Utilidades.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString carpeta() { return qEnvironmentVariable("ZKR_HOME"); }

QByteArray contenido() {
  QFile f(BasesRegistradas::Archivo());
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribir(const QByteArray& bytes) {
  QFile f(BasesRegistradas::Archivo());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(BasesRegistradas, ElArchivoEstaEnLaCarpetaDelPrograma) {
  EXPECT_EQ(BasesRegistradas::Archivo(), QDir(carpeta()).filePath(QStringLiteral("BASES.TXT")));
}

TEST(BasesRegistradas, AgregaRegistrosConLaClaveCodificadaYLosLeeEnOrden) {
  const bool oracle = true;
  const bool sqlServer = false;
  AgregarBaseRegistrada(QStringLiteral(" EMPRESA / SRV "), QStringLiteral("empresa"), QStringLiteral("empresa"),
                        QStringLiteral("secreta"), QStringLiteral(" srv:1433 "), sqlServer);
  AgregarBaseRegistrada(QStringLiteral("XE / ORA"), QStringLiteral("XE"), QStringLiteral("XE"), QStringLiteral("XE"),
                        QStringLiteral("ora"), oracle);
  const QByteArray bytes = contenido();
  const corwprint::Utilidades util;
  EXPECT_EQ(bytes, "EMPRESA / SRV,empresa,empresa," + util.Codificar(QStringLiteral("secreta")).toLatin1() +
                       ",srv:1433\r\nXE / ORA,XE,XE," + util.Codificar(QStringLiteral("XE")).toLatin1() + ",ora#\r\n");
  EXPECT_FALSE(bytes.contains("secreta"));

  const QList<BaseRegistrada> bases = BasesRegistradas::Leer(BasesRegistradas::Archivo());
  ASSERT_EQ(bases.size(), 2);
  EXPECT_EQ(bases[0].Nombre, QStringLiteral("EMPRESA / SRV"));
  EXPECT_EQ(bases[0].Servidor, QStringLiteral("srv:1433"));
  EXPECT_EQ(util.Decodificar(bases[0].Clave), QStringLiteral("secreta"));
  EXPECT_EQ(bases[1].Servidor, QStringLiteral("ora#"));
}

TEST(BasesRegistradas, UnaUltimaLineaSinFinRecibeUnRetornoAntesDelNuevoRegistro) {
  escribir("UNO / S,uno,uno,x,s");
  AgregarBaseRegistrada(QStringLiteral("DOS / S"), QStringLiteral("dos"), QStringLiteral("dos"), QStringLiteral("y"),
                        QStringLiteral("s"), false);
  const QByteArray bytes = contenido();
  EXPECT_TRUE(bytes.startsWith("UNO / S,uno,uno,x,s\rDOS / S,dos,dos,"));
  EXPECT_TRUE(bytes.endsWith(",s\r\n"));
  const QList<BaseRegistrada> bases = BasesRegistradas::Leer(BasesRegistradas::Archivo());
  ASSERT_EQ(bases.size(), 2);
  EXPECT_EQ(bases[0].Base, QStringLiteral("uno"));
  EXPECT_EQ(bases[1].Base, QStringLiteral("dos"));
}

TEST(BasesRegistradas, LosCamposSeLeenComoUnaSecuenciaEnWindows1252) {
  // A record split over two lines still gives its five fields; an empty file
  // or a missing one gives none.
  EXPECT_TRUE(BasesRegistradas::Leer(BasesRegistradas::Archivo()).isEmpty());
  escribir("");
  EXPECT_TRUE(BasesRegistradas::Leer(BasesRegistradas::Archivo()).isEmpty());
  escribir("A / S,a\r\na,x,s\r\n,B,B,x,s2\r\nCA\xd1""A / S,ca\xf1""a,c,x,s\r\n");
  const QList<BaseRegistrada> bases = BasesRegistradas::Leer(BasesRegistradas::Archivo());
  ASSERT_EQ(bases.size(), 3);
  EXPECT_EQ(bases[0].Servidor, QStringLiteral("s"));
  EXPECT_TRUE(bases[1].Nombre.isEmpty());
  EXPECT_EQ(bases[2].Nombre, QStringLiteral("CAÑA / S"));
  EXPECT_EQ(bases[2].Base, QStringLiteral("caña"));
}

TEST(ObtieneIP, ParteDelHostDeUnServidor) {
  const struct {
    const char* servidor;
    const char* host;
  } casos[] = {
      {"SRV01", "SRV01"},
      {"tcp/SRV01:1433", "SRV01"},
      {"SRV01:1433", "SRV01"},
      {"a/b/c:1", "b/c"},
      {" srv ", " srv "},
      {"", ""},
      // This platform's database kinds keep their prefix and port.
      {"sqlite:var", "sqlite:var"},
      {"pg:127.0.0.1:5445", "pg:127.0.0.1:5445"},
      {"postgresql://db.local:5432", "postgresql://db.local:5432"},
  };
  for (const auto& c : casos) EXPECT_EQ(ObtieneIP(QString::fromUtf8(c.servidor)), QString::fromUtf8(c.host)) << c.servidor;
}

// The example in the connection-error advice is a server text that reaches
// that kind of database.
TEST(ConsejoServidor, ElEjemploEsUnaFormaDelMismoMotor) {
  const QString sqlServer = QStringLiteral(
      "2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de la instancia, por ejemplo : ");
  const QString pg = QStringLiteral("2. Verifique el nombre del servidor y su puerto, por ejemplo : ");
  const struct {
    const char* servidor;
    QString esperado;
  } casos[] = {
      {"SRV01", sqlServer + QStringLiteral("SRV01\\VESKCOR")},
      {"pg:127.0.0.1:1", pg + QStringLiteral("pg:127.0.0.1:5432")},
      {"pg:db.local", pg + QStringLiteral("pg:db.local:5432")},
      {"postgresql://db.local:5433/ventas", pg + QStringLiteral("pg:db.local:5432")},
      {"pg:[::1]:5433", pg + QStringLiteral("pg:[::1]:5432")},
      {"pg:", pg + QStringLiteral("pg:localhost:5432")},
      {"sqlite:/datos/tienda",
       QStringLiteral("2. Verifique la carpeta indicada como servidor, que debe tener el archivo ventas.db, por "
                      "ejemplo : sqlite:/datos/tienda")},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ConsejoServidor(QString::fromUtf8(c.servidor), QStringLiteral("ventas")), c.esperado) << c.servidor;
  // An empty folder is the program folder, named in full.
  EXPECT_TRUE(ConsejoServidor(QStringLiteral("sqlite:"), QStringLiteral("ventas"))
                  .endsWith(QStringLiteral("sqlite:") + QDir::cleanPath(QDir(carpeta()).absolutePath())));
}

// ---- desktop launcher ------------------------------------------------------------

// What a desktop does with an Exec value: the string escapes first, then the
// quoted arguments, then "%%".
QStringList argumentosExec(const QString& valor) {
  QString texto;
  for (qsizetype i = 0; i < valor.size(); ++i) {
    if (valor[i] == u'\\' && i + 1 < valor.size()) {
      const QChar c = valor[++i];
      texto += c == u's' ? u' ' : c == u'n' ? u'\n' : c == u't' ? u'\t' : c == u'r' ? u'\r' : c;
    } else {
      texto += valor[i];
    }
  }
  QStringList args;
  QString actual;
  bool comillas = false;
  bool hay = false;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    if (comillas) {
      if (c == u'\\' && i + 1 < texto.size()) {
        actual += texto[++i];
      } else if (c == u'"') {
        comillas = false;
      } else {
        actual += c;
      }
    } else if (c == u'"') {
      comillas = hay = true;
    } else if (c == u' ') {
      if (hay) args << actual;
      actual.clear();
      hay = false;
    } else {
      actual += c;
      hay = true;
    }
  }
  if (hay) args << actual;
  for (QString& a : args) a.replace(QStringLiteral("%%"), QStringLiteral("%"));
  return args;
}

TEST(AccesoDirecto, ElLanzamientoLlevaLaConexionYNuncaUnaClave) {
  EXPECT_EQ(AccesoDirecto::TextoLanzamiento(QStringLiteral("srv"), QStringLiteral("base"), QStringLiteral("ana")),
            QStringLiteral(" ; @server=srv; @dbname=base; @usuario=ana; @Password=; @ParametroAdicional=; vesk@ ; "
                           "@UsuarioLogeado = ; @Caja=;"));
}

TEST(AccesoDirecto, ElArchivoPasaElLanzamientoTalCualAunConCaracteresEspeciales) {
  const QString lanzamiento = AccesoDirecto::TextoLanzamiento(
      QStringLiteral("sqlite:/mis datos/$HOME"), QStringLiteral("b\"a`s\\e 100%"), QStringLiteral("ana; rm -rf"));
  const QString texto = AccesoDirecto::Contenido(QStringLiteral("Tarifario"), QStringLiteral("/opt/kt/tarifario"),
                                                 lanzamiento, QStringLiteral("/home/ana"), QStringLiteral("/srv/kt var"));
  const QStringList lineas = texto.split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lineas.value(0), QStringLiteral("[Desktop Entry]"));
  EXPECT_TRUE(lineas.contains(QStringLiteral("Type=Application")));
  EXPECT_TRUE(lineas.contains(QStringLiteral("Name=Tarifario")));
  EXPECT_TRUE(lineas.contains(QStringLiteral("Path=/home/ana")));
  QString exec;
  for (const QString& l : lineas)
    if (l.startsWith(QLatin1String("Exec="))) exec = l.mid(5);
  EXPECT_EQ(argumentosExec(exec), (QStringList{QStringLiteral("env"), QStringLiteral("ZKR_HOME=/srv/kt var"),
                                                QStringLiteral("/opt/kt/tarifario"), lanzamiento}));
}

}  // namespace
