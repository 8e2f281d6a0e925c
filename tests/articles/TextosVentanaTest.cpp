// Every caption of the article window reads whole at the window's own size,
// on every page, with a demo article loaded (its title and its lists).
#include "BaseArticulos.h"

#include "articles/widgets/frmMA_Articulos.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

namespace articulosprueba {
namespace {

class TextosVentana : public PruebaArticulos {};

// The controls of `v` now shown whose text does not fit their place.
QStringList cortados(frmMA_Articulos& v) {
  QStringList r;
  for (QWidget* w : v.findChildren<QWidget*>()) {
    // The status bar's panels show the connection's own data.
    if (!w->isVisibleTo(&v) || v.sbStatusBar->isAncestorOf(w)) continue;
    const QString nombre = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->text().trimmed().isEmpty() || !l->pixmap().isNull()) continue;
      const bool cabe = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                      : l->sizeHint().width() <= l->width() && l->sizeHint().height() <= l->height() + 2;
      if (!cabe)
        r << nombre + QStringLiteral(" \"") + l->text() + QStringLiteral("\" %1 > %2").arg(l->sizeHint().width()).arg(l->width());
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (b->text().trimmed().isEmpty() || qobject_cast<QTabBar*>(b->parentWidget())) continue;
      // A push button's hint has a minimum width of its own: the text itself must fit.
      const int ancho = qobject_cast<QPushButton*>(b)
                            ? b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')) + 8
                            : b->sizeHint().width();
      if (ancho > b->width())
        r << nombre + QStringLiteral(" \"") + b->text() + QStringLiteral("\" %1 > %2").arg(ancho).arg(b->width());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // A grey hint shown while the box is empty.
      if (!e->text().isEmpty() || e->placeholderText().isEmpty()) continue;
      const int ancho = e->fontMetrics().horizontalAdvance(e->placeholderText()) + 12;
      if (ancho > e->width())
        r << nombre + QStringLiteral(" \"") + e->placeholderText() + QStringLiteral("\" %1 > %2").arg(ancho).arg(e->width());
    } else if (auto* t = qobject_cast<QTreeWidget*>(w)) {
      // The list names and amounts, each column as wide as its contents.
      if (t->topLevelItemCount() == 0) continue;
      const int casilla = t->style()->pixelMetric(QStyle::PM_IndicatorWidth);
      for (int i = 0; i < t->topLevelItemCount(); ++i)
        for (int c = 0; c < t->columnCount(); ++c) {
          const QString texto = t->topLevelItem(i)->text(c);
          const int ancho = t->fontMetrics().horizontalAdvance(texto) + (c == 0 ? casilla : 0);
          if (ancho > t->columnWidth(c))
            r << nombre + QStringLiteral(" \"%1\" %2 > %3").arg(texto).arg(ancho).arg(t->columnWidth(c));
        }
    }
  }
  return r;
}

TEST_P(TextosVentana, CadaTextoSeLeeEntero) {
  frmMA_Articulos& v = ventana();
  v.show();
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("7")));
  QStringList faltan;
  for (int i = 0; i < v.SSTab1->count(); ++i) {
    if (i == 5) continue;  // the article list lies over the tabs
    v.SSTab1->setCurrentIndex(i);
    if (i != 0) {
      faltan << cortados(v);
      continue;
    }
    for (int j = 0; j < v.SSTab2->count(); ++j) {
      v.SSTab2->setCurrentIndex(j);
      faltan << cortados(v);
    }
  }
  faltan.removeDuplicates();
  EXPECT_TRUE(faltan.isEmpty()) << faltan.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, TextosVentana, ::testing::Values(ktprueba::Motor::Sqlite), ktprueba::nombreMotor);

}  // namespace
}  // namespace articulosprueba
