// Minutes as the hours text of a task line, for each separator.
#include "common/Formato.h"

#include "platform/vb/Regional.h"

#include <gtest/gtest.h>

namespace {

TEST(MinutosAHorasTexto, HorasYMinutosConElSeparador) {
  struct Caso {
    double minutos;
    const char* separador;
    bool dosPuntos;
    const char* texto;
    std::int64_t horas;
    std::int64_t resto;
  };
  const Caso casos[] = {
      {90, ":", false, "01:30", 1, 30},  {5, "", false, "00:05", 0, 5},      {6000, ":", false, "100:00", 100, 0},
      {90, "h", false, "01h30", 1, 30},  {90, "h", true, "01:30", 1, 30},    {89.5, ":", false, "01:30", 1, 30},
      {0, ":", false, "00:00", 0, 0},    {-90, ":", false, "-01:30", -1, -30}, {-5, ":", false, "-00:05", 0, -5},
      {90, " ", false, "01:30", 1, 30},  {90, " h ", false, "01 h 30", 1, 30},
  };
  for (const Caso& c : casos) {
    std::int64_t h = -1, m = -1;
    EXPECT_EQ(common::MinutosAHorasTexto(c.minutos, QString::fromLatin1(c.separador), &h, &m, c.dosPuntos),
              QString::fromLatin1(c.texto))
        << c.minutos << " " << c.separador;
    EXPECT_EQ(h, c.horas);
    EXPECT_EQ(m, c.resto);
  }
}

TEST(MinutosAHorasTexto, ConPuntoLasHorasEnDecimalesYSinTocarLasSalidas) {
  const vb::NumberSeparators antes = vb::numberSeparators();
  for (const vb::NumberSeparators sep : {vb::NumberSeparators{u'.', u','}, vb::NumberSeparators{u',', u'.'}}) {
    vb::setNumberSeparators(sep);
    const char* locale = sep.decimal == u'.' ? "point" : "comma";
    std::int64_t h = -1, m = -1;
    EXPECT_EQ(common::MinutosAHorasTexto(90, QStringLiteral("."), &h, &m), QStringLiteral("1.50")) << locale;
    EXPECT_EQ(common::MinutosAHorasTexto(30, QStringLiteral(".")), QStringLiteral(".50")) << locale;
    EXPECT_EQ(h, -1);
    EXPECT_EQ(m, -1);
  }
  vb::setNumberSeparators(antes);
}

}  // namespace
