// An error no routine trapped, thrown from an event handler, ends in the one
// handler of unforeseen errors: logged and told once, and the program goes on.
#include "platform/ui/ErrorNoPrevisto.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>

namespace {

struct Caso {
  const char* nombre;
  std::function<void()> falla;
  const char* texto;  // what the log and the message say of it
};

TEST(ErrorNoPrevisto, UnErrorQueEscapaDeUnEventoSeAnotaYSeAvisaUnaVez) {
  ASSERT_NE(dynamic_cast<ui::Aplicacion*>(qApp), nullptr) << "the test program runs under the programs' application";
  const Caso casos[] = {
      {"estandar", [] { throw std::runtime_error("disco roto"); }, "Error no previsto: disco roto"},
      {"sin atrapar", [] { vb::Raise(vb::errTypeMismatch); }, "Error no previsto: (13) No coinciden los tipos"},
      {"desconocido", [] { throw 42; }, "Error no previsto: Error desconocido"},
  };
  for (const Caso& c : casos) {
    QStringList log;
    vb::ErrorProtocol::setLog([&log](const QString& r, const QString& m) { log << r + " | " + m; });
    ui::Script::clear();
    QPushButton boton;
    boton.setObjectName(QStringLiteral("cmdProbar"));
    int clics = 0;
    bool fallar = true;
    QObject::connect(&boton, &QPushButton::clicked, [&] {
      ++clics;
      if (fallar) c.falla();
    });
    QTest::mouseClick(&boton, Qt::LeftButton);
    ASSERT_EQ(log.size(), 1) << c.nombre;
    EXPECT_EQ(log[0], QStringLiteral("QPushButton cmdProbar (MouseButtonRelease) | ") + c.texto) << c.nombre;
    ASSERT_EQ(ui::Script::asked().size(), 1u) << c.nombre;
    const ui::Asked& dicho = ui::Script::asked()[0];
    EXPECT_TRUE(dicho.prompt.startsWith(QStringLiteral("Ha ocurrido un error no previsto"))) << c.nombre;
    EXPECT_TRUE(dicho.prompt.endsWith(QString::fromUtf8(c.texto).mid(19))) << dicho.prompt.toStdString();
    EXPECT_EQ(dicho.buttons, ui::vbCritical);
    // The program goes on: the next event is delivered as ever.
    fallar = false;
    QTest::mouseClick(&boton, Qt::LeftButton);
    EXPECT_EQ(clics, 2) << c.nombre;
    EXPECT_EQ(log.size(), 1) << c.nombre;
    vb::ErrorProtocol::setLog(nullptr);
  }
}

}  // namespace
