#include "lookup/RegConsulta.h"

#include <gtest/gtest.h>

using lookup::RegConsulta;

namespace {
// The bytes of a literal, NULs included.
template <std::size_t N>
QByteArray crudo(const char (&s)[N]) {
  return QByteArray(s, N - 1);
}
}  // namespace

TEST(RegConsulta, CamposFijosEnWindows1252YVueltaAtras) {
  RegConsulta r;
  r.Titulo = QStringLiteral("Señales");
  r.Tabla = QStringLiteral("V_TA_CAÑOS");
  r.Campos = QStringLiteral("|Descripción|Código|");
  r.Filtro = QString(600, u'x');  // longer than the field: cut at 500
  const QByteArray b = r.aBytes();
  ASSERT_EQ(b.size(), 1202);
  EXPECT_EQ(b.left(8), crudo("Se\xf1" "ales "));
  EXPECT_EQ(b.mid(100, 11), crudo("V_TA_CA\xd1OS "));
  EXPECT_EQ(b.mid(200, 21), crudo("|Descripci\xf3n|C\xf3" "digo| "));
  EXPECT_EQ(b.mid(700, 500), QByteArray(500, 'x'));
  EXPECT_EQ(b.right(2), QByteArray("\r\n"));

  const RegConsulta leido = RegConsulta::desdeBytes(b);
  EXPECT_EQ(leido.Titulo, QStringLiteral("Señales").leftJustified(100, u' '));
  EXPECT_EQ(leido.Tabla, QStringLiteral("V_TA_CAÑOS").leftJustified(100, u' '));
  EXPECT_EQ(leido.Campos.trimmed(), r.Campos);
  EXPECT_EQ(leido.Filtro, QString(500, u'x'));
}

TEST(RegConsulta, LosLectoresQuitanLosCaracteres0Y255) {
  QByteArray b(1202, ' ');
  const QByteArray tabla = crudo("\0 v_ma_\xff" "articulos\0 ");
  const QByteArray filtro = crudo("\xff" "BAJA = 0\0\0\xff ");
  b.replace(100, tabla.size(), tabla);
  b.replace(700, filtro.size(), filtro);
  const RegConsulta r = RegConsulta::desdeBytes(b);
  EXPECT_EQ(r.TablaLimpia(), QStringLiteral("v_ma_articulos"));
  EXPECT_EQ(r.FiltroLimpio(), QStringLiteral("BAJA = 0"));
  // A short piece reads as blanks after its end.
  EXPECT_EQ(RegConsulta::desdeBytes(QByteArray("TITULO")).Titulo, QStringLiteral("TITULO").leftJustified(100, u' '));
}
