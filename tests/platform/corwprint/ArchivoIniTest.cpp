#include "platform/corwprint/ArchivoIni.h"
#include "platform/corwprint/Cp1252.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using corwprint::ArchivoIni;

namespace {

// Each test has its own program folder (ZKR_HOME); the INI file lies there.
class Ini : public ::testing::Test {
 protected:
  ArchivoIni ini;
  QString ruta(const QString& nombre = "kt700zm.ini") const {
    return QDir(qEnvironmentVariable("ZKR_HOME")).filePath(nombre);
  }
  void escribir(const QByteArray& bytes, const QString& nombre = "kt700zm.ini") const {
    QFile f(ruta(nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray leer(const QString& nombre = "kt700zm.ini") const {
    QFile f(ruta(nombre));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QString valor(const char* seccion, const char* clave, const char* defecto = "<def>") const {
    return ini.LeerValorIni("kt700zm.ini", seccion, clave, defecto);
  }
};

const QByteArray kMuestra =
    "; suite settings\r\n"
    "huerfana=fuera de seccion\r\n"
    "[PC1|ANA]\r\n"
    "FlatToolbars = 1 \r\n"
    "Fuente=\"  Arial  \"\r\n"
    "linea rota sin igual\r\n"
    "[sin cierre\r\n"
    "Ruta=C:\\Kt\\Imagenes=1\r\n"
    "vacia=\r\n"
    "flattoolbars=segunda\r\n"
    "\r\n"
    "[pc1|ana]\r\n"
    "Otra=de la seccion repetida\r\n"
    "[Estilos]\r\n"
    "  Estilo=3\r\n";

TEST_F(Ini, ReadsLikeWindows) {
  escribir(kMuestra);
  EXPECT_EQ(valor("pc1|ana", "FLATTOOLBARS"), "1");           // case ignored, first key, blanks trimmed
  EXPECT_EQ(valor("PC1|ANA", "Fuente"), "  Arial  ");         // quotes removed, inside kept
  EXPECT_EQ(valor("PC1|ANA", "Ruta"), "C:\\Kt\\Imagenes=1");  // only the first "=" splits
  EXPECT_EQ(valor("PC1|ANA", "vacia"), "");                   // present and empty: not the default
  EXPECT_EQ(valor("PC1|ANA", "linea rota sin igual"), "<def>");
  EXPECT_EQ(valor("PC1|ANA", "Otra"), "<def>");  // only the first section of a name counts
  EXPECT_EQ(valor("ESTILOS", "estilo"), "3");
  EXPECT_EQ(valor("PC1|ANA", "huerfana"), "<def>");
  EXPECT_EQ(valor("Nada", "x"), "<def>");
  EXPECT_EQ(ini.LeerValorIni("otro.ini", "a", "b", "0"), "0");  // missing file
  EXPECT_FALSE(QFile::exists(ruta("otro.ini")));                  // reading creates nothing
}

TEST_F(Ini, FileNameIgnoresCaseInTheProgramFolder) {
  escribir("[S]\r\nk=v\r\n", "KT700zm.INI");
  EXPECT_EQ(ini.LeerValorIni("kt700zm.ini", "S", "k"), "v");
  ASSERT_TRUE(ini.GrabarValorIni("kt700zm.ini", "S", "k", "w"));
  EXPECT_EQ(leer("KT700zm.INI"), "[S]\r\nk=w\r\n");
  EXPECT_FALSE(QFile::exists(ruta("kt700zm.ini")));
}

TEST_F(Ini, WritingCreatesTheFileWithCrLf) {
  ASSERT_TRUE(ini.GrabarValorIni("kt700zm.ini", "PC1|ANA LimpiarPantallaDeArticulos", "Valor", "1"));
  EXPECT_EQ(leer(), "[PC1|ANA LimpiarPantallaDeArticulos]\r\nValor=1\r\n");
  EXPECT_EQ(ini.LeerValorIni("kt700zm.ini", "pc1|ana limpiarpantalladearticulos", "VALOR", "0"), "1");
}

TEST_F(Ini, RewritingAKeyTouchesOnlyItsLine) {
  escribir(kMuestra);
  ASSERT_TRUE(ini.GrabarValorIni("kt700zm.ini", "pc1|ana", "FLATTOOLBARS", "0"));
  QByteArray esperado = kMuestra;
  esperado.replace("FlatToolbars = 1 \r\n", "FlatToolbars =0\r\n");
  EXPECT_EQ(leer(), esperado);
  EXPECT_EQ(valor("PC1|ANA", "FlatToolbars"), "0");
  EXPECT_EQ(valor("PC1|ANA", "Fuente"), "  Arial  ");
}

TEST_F(Ini, NewKeyGoesAtTheEndOfItsSectionAndNewSectionAtTheEnd) {
  escribir(kMuestra);
  ASSERT_TRUE(ini.GrabarValorIni("kt700zm.ini", "PC1|ANA", "Nueva", "x"));
  ASSERT_TRUE(ini.GrabarValorIni("kt700zm.ini", "Otra Seccion", "k", "v"));
  QByteArray esperado = kMuestra;
  esperado.replace("flattoolbars=segunda\r\n", "flattoolbars=segunda\r\nNueva=x\r\n");
  esperado += "\r\n[Otra Seccion]\r\nk=v\r\n";
  EXPECT_EQ(leer(), esperado);
}

TEST_F(Ini, UnixLineEndsAndAMissingLastLineEndAreKept) {
  escribir("[A]\nx=1\n[B]\ny=2");
  ASSERT_TRUE(ini.GrabarValorIni("kt700zm.ini", "B", "z", "3"));
  ASSERT_TRUE(ini.GrabarValorIni("kt700zm.ini", "A", "x", "9"));
  EXPECT_EQ(leer(), "[A]\nx=9\n[B]\ny=2\nz=3\n");
}

TEST_F(Ini, TextIsWindows1252) {
  ASSERT_TRUE(ini.GrabarValorIni("kt700zm.ini", QStringLiteral("Año"), "k", QStringLiteral("ñandú €5")));
  EXPECT_EQ(leer(), "[A\xF1o]\r\nk=\xF1" "and\xFA \x80" "5\r\n");
  EXPECT_EQ(ini.LeerValorIni("kt700zm.ini", QStringLiteral("AÑO"), "K"), QStringLiteral("ñandú €5"));
}

TEST_F(Ini, APathIsUsedAsItIs) {
  const QString otra = QDir(qEnvironmentVariable("ZKR_HOME")).filePath("sub");
  ASSERT_TRUE(QDir().mkpath(otra));
  const QString archivo = QDir(otra).filePath("x.ini");
  ASSERT_TRUE(ini.GrabarValorIni(archivo, "S", "k", "v"));
  EXPECT_EQ(ini.LeerValorIni(archivo, "S", "k"), "v");
  EXPECT_TRUE(QFile::exists(archivo));
}

TEST(Cp1252, EveryByteReadsBackExactly) {
  QByteArray todos;
  for (int b = 0; b < 256; ++b) todos += char(b);
  const QString texto = corwprint::Cp1252::decode(todos);
  EXPECT_EQ(texto.at(0x80), QChar(0x20AC));
  EXPECT_EQ(texto.at(0xF1), QChar(0xF1));
  EXPECT_EQ(corwprint::Cp1252::encode(texto), todos);
  EXPECT_EQ(corwprint::Cp1252::encode(QStringLiteral("日")), "?");
}

}  // namespace
