#include "platform/corwprint/Cp1252.h"
#include "platform/ui/VbInput.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

struct Caracter {
  const char* texto;  // UTF-8
  int codigo;         // its Windows-1252 code; 63 ("?") outside the code page
};

class CodigoDeTecla : public ::testing::TestWithParam<Caracter> {};

// A typed character and the same character written to a file get one code.
TEST_P(CodigoDeTecla, ElTecladoYLosArchivosUsanLaMismaTabla) {
  const QString texto = QString::fromUtf8(GetParam().texto);
  const QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, texto);
  EXPECT_EQ(ui::VbKeyAscii(tecla), GetParam().codigo) << GetParam().texto;
  EXPECT_EQ(corwprint::Cp1252::encode(texto), QByteArray(1, char(GetParam().codigo))) << GetParam().texto;
}

INSTANTIATE_TEST_SUITE_P(Caracteres, CodigoDeTecla,
                         ::testing::Values(Caracter{"€", 128}, Caracter{"Š", 138}, Caracter{"œ", 156},
                                           Caracter{"—", 151}, Caracter{"ñ", 241}, Caracter{"Ñ", 209},
                                           Caracter{"á", 225}, Caracter{"ü", 252}, Caracter{"¿", 191},
                                           Caracter{"a", 97}, Caracter{"日", 63}, Caracter{"😀", 63}));

}  // namespace
