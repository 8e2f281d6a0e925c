#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::SetAppTitle(QStringLiteral("Tarifario"));
  QMainWindow w;
  w.setObjectName(QStringLiteral("FrmTarifario"));
  w.setWindowTitle(QStringLiteral("Tarifario"));
  w.setCentralWidget(new QLabel(QStringLiteral("Tarifario")));
  w.resize(800, 600);
  w.show();
  return app.exec();
}
