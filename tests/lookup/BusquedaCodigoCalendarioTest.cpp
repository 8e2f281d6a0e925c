// The date mode of the code-search control, through its widgets.
#include "lookup/widgets/BusquedaCodigo.h"
#include "platform/ui/ControlData.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CalendarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ventana.resize(400, 400);
    bc = new lookup::BusquedaCodigo(&ventana);
    QObject::connect(bc, &lookup::BusquedaCodigo::CodigoSeleccionado, bc, [this] { ++elegidos; });
    ventana.show();
    QString fecha = QStringLiteral("FECHA");
    ASSERT_TRUE(bc->BusquedaDisponible(fecha));
    bc->show();
  }
  QString celda(int i) const { return bc->OptDia[size_t(i)]->text(); }
  QColor color(int i) const { return bc->OptDia[size_t(i)]->palette().color(QPalette::ButtonText); }
  int marcada() const {
    for (int i = 0; i < 42; ++i)
      if (bc->OptDia[size_t(i)]->isChecked()) return i;
    return -1;
  }
  void mostrarMes(const char* mes, int anio) {
    bc->CmbMes->setCurrentText(QString::fromLatin1(mes));
    bc->CmbAnio->setCurrentText(QString::number(anio));
    bc->CmbMes_Click();
  }

  QWidget ventana;
  lookup::BusquedaCodigo* bc = nullptr;
  int elegidos = 0;
};

TEST_F(CalendarioTest, EntraEnModoFechaConElMesDeHoy) {
  EXPECT_TRUE(bc->Calendar->isVisible());
  EXPECT_FALSE(bc->LstBusqueda->isVisible());
  EXPECT_EQ(bc->TxtBusqueda->maxLength(), 10);
  EXPECT_EQ(bc->CmbMes->count(), 12);
  EXPECT_EQ(bc->CmbAnio->count(), 2049 - 1930 + 1);
  const QDate hoy = QDate::currentDate();
  EXPECT_EQ(bc->CmbMes->currentText(), lookup::BusquedaCodigo::NombreMes(hoy.month()));
  EXPECT_EQ(celda(marcada()), QString::number(hoy.day()));
  // The control takes the calendar's size.
  EXPECT_EQ(bc->width(), bc->Calendar->width());
}

TEST_F(CalendarioTest, DistribuyeLosDiasDelMes) {
  struct Caso {
    const char* mes;
    int anio, primera, ultima;
  };
  const Caso casos[] = {
      {"Febrero", 2015, 0, 27},  // begins on a Sunday, 28 days
      {"Febrero", 2024, 4, 32},  // a leap year: Thursday, 29 days
      {"Marzo", 2024, 5, 35},    // begins on a Friday
      {"Agosto", 2026, 6, 36},   // a 31-day month beginning on a Saturday
      {"Diciembre", 2024, 0, 30},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.mes) + " " + std::to_string(c.anio));
    mostrarMes(c.mes, c.anio);
    for (int i = 0; i < 42; ++i) {
      const bool dia = i >= c.primera && i <= c.ultima;
      ASSERT_EQ(celda(i), dia ? QString::number(i - c.primera + 1) : QStringLiteral(".")) << i;
      EXPECT_EQ(bc->OptDia[size_t(i)]->isEnabled(), dia);
      const QColor esperado = !dia ? QColor(Qt::black) : (i % 7 == 0 || i % 7 == 6) ? QColor(255, 0, 0) : QColor(0, 0, 255);
      EXPECT_EQ(color(i), esperado) << i;
    }
    EXPECT_EQ(marcada(), -1);
  }
  EXPECT_EQ(lookup::BusquedaCodigo::CantidadDeDiasDelmes(2, 2023), 28);
  EXPECT_EQ(lookup::BusquedaCodigo::Nromes(QStringLiteral("septiembre")), 9);
  EXPECT_EQ(lookup::BusquedaCodigo::Nromes(QStringLiteral("Sept")), 0);
  EXPECT_EQ(lookup::BusquedaCodigo::NombreMes(13), QString());
}

TEST_F(CalendarioTest, UnClicEnUnDiaEscribeSiempreDdMmAaaa) {
  const QString antes = bc->TxtBusqueda->text();
  mostrarMes("Marzo", 2024);
  EXPECT_EQ(bc->TxtBusqueda->text(), antes);  // changing the month picks no day
  EXPECT_EQ(marcada(), -1);
  QTest::mouseClick(bc->OptDia[size_t(5 + 6)], Qt::LeftButton);  // day 7
  EXPECT_EQ(bc->TxtBusqueda->text(), QStringLiteral("07/03/2024"));
  EXPECT_EQ(celda(marcada()), QStringLiteral("7"));

  mostrarMes("Noviembre", 2024);
  QTest::mouseDClick(bc->OptDia[size_t(5 + 6)], Qt::LeftButton);  // Nov 2024 begins on a Friday: day 7
  EXPECT_EQ(elegidos, 1);
  EXPECT_EQ(bc->codigo, QStringLiteral("07/11/2024"));
  EXPECT_FALSE(bc->Calendar->isVisible());
}

TEST_F(CalendarioTest, LaMascaraDeFechaAceptaSoloDigitos) {
  bc->TxtBusqueda->clear();
  bc->TxtBusqueda->setFocus();
  bc->TxtBusqueda->setCursorPosition(0);
  QTest::keyClicks(bc->TxtBusqueda, QStringLiteral("15a032024"));
  EXPECT_EQ(bc->TxtBusqueda->text(), QStringLiteral("15/03/2024"));
  EXPECT_EQ(bc->CmbMes->currentText(), QStringLiteral("Marzo"));
  EXPECT_EQ(bc->CmbAnio->currentText(), QStringLiteral("2024"));
  EXPECT_EQ(celda(marcada()), QStringLiteral("15"));

  // Backspace right after a slash clears the digit before it.
  bc->TxtBusqueda->setCursorPosition(3);
  QTest::keyClick(bc->TxtBusqueda, Qt::Key_Backspace);
  EXPECT_EQ(bc->TxtBusqueda->text(), QStringLiteral("1 /03/2024"));
  EXPECT_EQ(bc->TxtBusqueda->cursorPosition(), 1);

  // A short date that is valid is kept as typed; the calendar stays put.
  QString fecha = QStringLiteral("FECHA");
  bc->Buscar = QStringLiteral("8/5/2023");
  bc->BusquedaDisponible(fecha);
  EXPECT_EQ(bc->TxtBusqueda->text(), QStringLiteral("8/5/2023"));
  EXPECT_EQ(bc->CmbAnio->currentText(), QStringLiteral("2024"));

  // What the host gets is always dd/mm/yyyy.
  QTest::keyClick(bc->TxtBusqueda, Qt::Key_Return);
  EXPECT_EQ(bc->codigo, QStringLiteral("08/05/2023"));
}

}  // namespace
