#include "FrmMA_ArticulosSuper.h"

FrmMA_ArticulosSuper::FrmMA_ArticulosSuper(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrmMA_ArticulosSuper"));
  setWindowTitle(QStringLiteral("Maestro de Articulos"));
}
