#pragma once

#include <QWidget>

// The supermarket article master: one article of V_MA_ARTICULOS at a time.
class FrmMA_ArticulosSuper : public QWidget {
  Q_OBJECT
 public:
  explicit FrmMA_ArticulosSuper(QWidget* parent = nullptr);
};
