#pragma once
// "Ver imagen": one article picture enlarged, fitted into the window keeping
// its proportion (never enlarged past its size) and centred.
#include <QDialog>
#include <QImage>
#include <QRectF>

class QLabel;

class FrmImgNew : public QDialog {
  Q_OBJECT
 public:
  explicit FrmImgNew(QWidget* parent = nullptr);

  // The picture path as stored (relative paths lie under the program folder).
  QString pImagen;

  QLabel* Picture1 = nullptr;  // the surface the picture is drawn on
  QImage Image1;               // the picture as loaded

  void Form_Load();
  // Draws the picture into the box, fitted and centred.
  void Escalar_Imagen(const QImage& imagen, QLabel* caja);
  // Where the picture was last drawn, in pixels of the box.
  QRectF Dibujo() const { return dibujo_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QRectF dibujo_;
  bool cargada_ = false;
};
