// The variants window as a user drives it, on the demo business: a stored
// parent REMERA, the wizard's ticks, the generated grid, saving and
// reloading, suspension of unticked values, the catalogue panels, the stock
// tab; the grid's editing over its typed rows; the article window's
// "Talles / Colores".
#include "../BaseArticulos.h"

#include "articles/widgets/frmMA_Articulos.h"
#include "articles/widgets/variants/frmArtTalles.h"
#include "common/widgets/frmMsgBox.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "articles/widgets/variants/frmArtTalles.h"
#include "common/widgets/frmMsgBox.h"
#include "data/ProveedorConsultaBD.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/office/LectorXlsx.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <tuple>

namespace {

using articulos::variantes::ColumnasVariante;

const QString kPadre = QStringLiteral("TREM1");

class VentanaVariantes : public articulosprueba::PruebaArticulos {
 protected:
  void despuesDeAbrir() override {
    PruebaArticulos::despuesDeAbrir();
    alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'TREM%'"));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO) VALUES ('%1', 'REMERA', 10)")
                 .arg(kPadre));
    for (const char* t : {"S", "XL"}) asegura(QStringLiteral("TALLE_ART_"), QString::fromLatin1(t), {});
    asegura(QStringLiteral("COLOR_ART_"), QStringLiteral("ROJO"), QStringLiteral("255"));
    asegura(QStringLiteral("COLOR_ART_"), QStringLiteral("AZUL"), QStringLiteral("16711680"));
  }

  // A size or colour of the catalogue, with a code, made for the test when the demo lacks it.
  void asegura(const QString& prefijo, const QString& nombre, const QString& color) {
    const QString clave = prefijo + nombre;
    if (valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave)) != u"0") return;
    const int siguiente =
        valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE LIKE '%1%%'").arg(prefijo)).toInt() + 900;
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, POLITICANEGOCIO) "
                            "VALUES ('DATOS', '%1', '%2', '%3', '%4', 0)")
                 .arg(clave, nombre, color, QString::number(siguiente).rightJustified(25, u' ')));
    alTerminar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
  }
  QString codigo(const QString& prefijo, const QString& nombre) {
    return vb::Trim(valor(QStringLiteral("SELECT DESCRIPCION FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(prefijo + nombre)));
  }

  // A window as the article window opens it.
  std::unique_ptr<frmArtTalles> abre(bool procedencia = false) {
    auto f = std::make_unique<frmArtTalles>();
    f->pCodArtPadre = kPadre;
    f->pDescPadre = QStringLiteral("REMERA");
    f->UsaProcedenciaComoId = procedencia;
    f->Form_Load();
    return f;
  }

  // The texts of the message windows shown from now on (up to `n`).
  void capturaAvisos(int n = 12) {
    for (int i = 0; i < n; ++i)
      ui::Script::onModal([this](QWidget* w) {
        if (auto* m = qobject_cast<common::frmMsgBox*>(w)) avisos << m->lblTexto->text();
      });
  }

  static void tilda(QListWidget* lista, const QString& texto, bool si = true) {
    for (int i = 0; i < lista->count(); ++i)
      if (vb::Trim(lista->item(i)->text()) == texto || lista->item(i)->data(Qt::UserRole).toString() == texto)
        lista->item(i)->setCheckState(si ? Qt::Checked : Qt::Unchecked);
  }
  static QStringList codigos(const frmArtTalles& f) {
    QStringList r;
    for (const auto& fila : f.Filas)
      if (fila.esVariante()) r << fila.codigo;
    return r;
  }
  static long fondo(ui::FlexGrid* g, int r, int c) {
    return qobject_cast<ui::FlexGridModel*>(g->model())->format(r, c).back;
  }

  // Ticks H, S and XL, ROJO and AZUL and goes to the grid, as a user does.
  void generaCuatro(frmArtTalles& f) {
    tilda(f.LstSexo, QStringLiteral("U"), false);
    tilda(f.LstSexo, QStringLiteral("H"));
    tilda(f.lstTalles, QStringLiteral("S"));
    tilda(f.lstTalles, QStringLiteral("XL"));
    tilda(f.lstColores, QStringLiteral("ROJO"));
    tilda(f.lstColores, QStringLiteral("AZUL"));
    f.SSTab1->setCurrentIndex(2);
    f.SSTab1->setCurrentIndex(3);
  }

  // The article look-up chooses the row showing `codigo` (closes without a
  // choice when empty); the rows it offered are kept.
  void eligeArticulo(const QString& codigo) {
    corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&db()));
    ui::Script::onModal([this, codigo](QWidget* w) {
      auto* d = qobject_cast<QDialog*>(w);
      auto* t = d ? d->findChild<QTableWidget*>(QStringLiteral("grdConsulta")) : nullptr;
      ASSERT_TRUE(t);
      ofrecidos.clear();
      int k = -1;
      for (int c = 0; c < t->columnCount(); ++c)
        if (t->horizontalHeaderItem(c)->text().compare(QStringLiteral("IDARTICULO"), Qt::CaseInsensitive) == 0) k = c;
      ASSERT_GE(k, 0);
      for (int r = 0; r < t->rowCount(); ++r) {
        const QString c = t->item(r, k) ? t->item(r, k)->text().trimmed() : QString();
        ofrecidos << c;
        if (!codigo.isEmpty() && c == codigo) {
          t->selectRow(r);
          d->accept();
          return;
        }
      }
      d->reject();
    });
  }

  QStringList avisos;
  QStringList ofrecidos;
};

// Catches the files handed to the desktop to open.
class Aperturas : public QObject {
  Q_OBJECT

 public:
  QStringList rutas;

 public slots:
  void abrir(const QUrl& url) { rutas << url.toLocalFile(); }
};

// The path: four combinations, four-part codes and descriptions,
// saved, reloaded with their values ticked; unticking a colour suspends its
// variants (red rows) when the grid is shown again.
TEST_P(VentanaVariantes, TickedCombinationsAreGeneratedSavedReloadedAndSuspended) {
  auto f = abre();
  EXPECT_EQ(f->SSTab1->currentIndex(), 1) << "no variants yet: the sizes' tab, with U ticked";
  ASSERT_EQ(f->LstSexo->count(), 5);
  EXPECT_EQ(f->LstSexo->item(2)->checkState(), Qt::Checked);
  generaCuatro(*f);
  ASSERT_EQ(f->SSTab1->currentIndex(), 3);
  const QString s = codigo(QStringLiteral("TALLE_ART_"), QStringLiteral("S"));
  const QString xl = codigo(QStringLiteral("TALLE_ART_"), QStringLiteral("XL"));
  const QString rojo = codigo(QStringLiteral("COLOR_ART_"), QStringLiteral("ROJO"));
  const QString azul = codigo(QStringLiteral("COLOR_ART_"), QStringLiteral("AZUL"));
  // Sex by sex, size by size, colour by colour, each in its list's (name) order.
  const QStringList esperados = {kPadre + "|H|" + s + "|" + azul, kPadre + "|H|" + s + "|" + rojo,
                                 kPadre + "|H|" + xl + "|" + azul, kPadre + "|H|" + xl + "|" + rojo};
  EXPECT_EQ(codigos(*f), esperados);
  ui::FlexGrid* g = f->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 6) << "header, four variants and one empty row";
  EXPECT_EQ(g->TextMatrix(1, ColumnasVariante::Codigo), esperados[0]);
  EXPECT_EQ(g->TextMatrix(2, ColumnasVariante::Descripcion), QStringLiteral("REMERA H S ROJO"));
  EXPECT_EQ(g->TextMatrix(3, ColumnasVariante::Descripcion), QStringLiteral("REMERA H XL AZUL"));
  EXPECT_EQ(g->TextMatrix(1, ColumnasVariante::MostrarWeb), QStringLiteral("NO"));
  EXPECT_EQ(fondo(g, 1, ColumnasVariante::MostrarWeb), 255);
  EXPECT_TRUE(g->TextMatrix(5, ColumnasVariante::Codigo).isEmpty());

  capturaAvisos();
  f->cmdGrabarArticulos->click();
  EXPECT_EQ(avisos, QStringList{QStringLiteral("Grabado correctamente!")});
  EXPECT_FALSE(f->HayCambios);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'TREM1|%'")),
            QStringLiteral("4"));
  EXPECT_EQ(vb::Trim(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                               .arg(esperados[3]))),
            QStringLiteral("REMERA H XL ROJO"));

  // Opened again: the grid's tab with the stored rows (in code order),
  // their values ticked.
  f.reset();
  f = abre();
  EXPECT_EQ(f->SSTab1->currentIndex(), 3);
  QStringList guardados = esperados;
  guardados.sort();
  EXPECT_EQ(codigos(*f), guardados);
  EXPECT_FALSE(f->HayCambios);
  for (QListWidget* l : {f->LstSexo, f->lstTalles, f->lstColores}) {
    QStringList tildados;
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->checkState() == Qt::Checked) tildados << vb::Trim(l->item(i)->text());
    EXPECT_EQ(tildados.size(), l == f->LstSexo ? 1 : 2) << tildados.join(u',').toStdString();
  }

  // AZUL unticked, back to the grid: its two variants are suspended, red.
  f->SSTab1->setCurrentIndex(2);
  tilda(f->lstColores, QStringLiteral("AZUL"), false);
  f->SSTab1->setCurrentIndex(3);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'TREM1|%' AND SUSPENDIDO = 1")),
            QStringLiteral("2"));
  g = f->MSFlexGrid1;
  int rojas = 0;
  for (int r = 1; r < g->Rows(); ++r) {
    const bool suspendida = g->TextMatrix(r, ColumnasVariante::Codigo).endsWith(u'|' + azul);
    if (!suspendida) continue;
    ++rojas;
    EXPECT_EQ(g->TextMatrix(r, ColumnasVariante::Suspendido), QStringLiteral("1"));
    EXPECT_EQ(fondo(g, r, ColumnasVariante::Descripcion), 255);
  }
  EXPECT_EQ(rojas, 2);
}

// The wizard refuses to go on without a sex or a size; going back is free.
TEST_P(VentanaVariantes, TheStepsNeedASexAndASize) {
  auto f = abre();
  tilda(f->LstSexo, QStringLiteral("U"), false);
  f->SSTab1->setCurrentIndex(0);
  capturaAvisos();
  f->SSTab1->setCurrentIndex(2);
  EXPECT_EQ(f->SSTab1->currentIndex(), 0);
  tilda(f->LstSexo, QStringLiteral("M"));
  f->SSTab1->setCurrentIndex(2);
  EXPECT_EQ(f->SSTab1->currentIndex(), 1);
  EXPECT_EQ(avisos, (QStringList{QStringLiteral("Debe seleccionar al menos un sexo."),
                                 QStringLiteral("Debe seleccionar al menos un talle.")}));
  f->SSTab1->setCurrentIndex(0);
  EXPECT_EQ(f->SSTab1->currentIndex(), 0);
  EXPECT_EQ(avisos.size(), 2);
}

// The wizard's own buttons are made hidden and nothing shows them; clicked,
// "Siguiente >" checks its list, "< Anterior" goes back a tab, and
// "&Generar" rebuilds the grid without suspending the unticked values.
TEST_P(VentanaVariantes, TheHiddenStepButtons) {
  auto f = abre();
  generaCuatro(*f);
  ASSERT_TRUE(f->Grabar());
  f->show();
  for (QPushButton* b : {f->cmdContinuar[0], f->cmdContinuar[1], f->cmdVolver[0], f->cmdVolver[1], f->cmdGenerar})
    EXPECT_FALSE(b->isVisibleTo(f.get())) << b->text().toStdString();
  EXPECT_EQ(f->cmdContinuar[1]->text(), QStringLiteral("Siguiente >"));
  EXPECT_EQ(f->cmdVolver[0]->text(), QStringLiteral("< Anterior"));
  EXPECT_EQ(f->cmdGenerar->text(), QStringLiteral("&Generar"));

  f->SSTab1->setCurrentIndex(1);
  f->cmdVolver[0]->click();
  EXPECT_EQ(f->SSTab1->currentIndex(), 0);
  tilda(f->LstSexo, QStringLiteral("H"), false);
  capturaAvisos(1);
  f->cmdContinuar[0]->click();
  EXPECT_EQ(avisos, QStringList{QStringLiteral("Debe seleccionar al menos un sexo.")});
  EXPECT_EQ(f->SSTab1->currentIndex(), 0);
  tilda(f->LstSexo, QStringLiteral("H"));
  f->cmdContinuar[0]->click();
  EXPECT_EQ(f->SSTab1->currentIndex(), 1);
  f->cmdContinuar[1]->click();
  EXPECT_EQ(f->SSTab1->currentIndex(), 2);

  // Unticked AZUL: its stored variants come back as they are, not suspended.
  tilda(f->lstColores, QStringLiteral("AZUL"), false);
  f->cmdGenerar->click();
  EXPECT_EQ(f->SSTab1->currentIndex(), 3);
  EXPECT_EQ(codigos(*f).size(), 4);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE '%1|%' AND SUSPENDIDO = 1")
                      .arg(kPadre)),
            QStringLiteral("0"));
}

// Sides and measures: the tabs' wording and the side list.
TEST_P(VentanaVariantes, SidesWording) {
  auto f = std::make_unique<frmArtTalles>();
  f->pCodArtPadre = kPadre;
  f->pDescPadre = QStringLiteral("REMERA");
  f->pLados = true;
  f->Form_Load();
  EXPECT_EQ(f->SSTab1->tabText(0), QStringLiteral("LADO"));
  EXPECT_EQ(f->SSTab1->tabText(1), QStringLiteral("MEDIDAS"));
  ASSERT_EQ(f->LstSexo->count(), 3);
  EXPECT_EQ(f->LstSexo->item(2)->text(), QStringLiteral("U - INDISTINTO"));
  EXPECT_EQ(f->LstSexo->item(2)->checkState(), Qt::Checked);
  EXPECT_EQ(f->MSFlexGrid1->TextMatrix(0, ColumnasVariante::Sexo), QStringLiteral("Lado"));
}

// A colour that variants carry is not deleted; a size rename reaches the
// parent's variants.
TEST_P(VentanaVariantes, CataloguePanels) {
  auto f = abre();
  generaCuatro(*f);
  capturaAvisos();
  f->cmdGrabarArticulos->click();
  avisos.clear();

  f->SSTab1->setCurrentIndex(2);
  QListWidget* colores = f->lstColores;
  for (int i = 0; i < colores->count(); ++i)
    if (vb::Trim(colores->item(i)->text()) == u"ROJO") colores->setCurrentRow(i);
  f->lstColores_Click();
  EXPECT_EQ(f->txtNombre->text(), QStringLiteral("ROJO"));
  EXPECT_EQ(f->lblCodColor->text(), codigo(QStringLiteral("COLOR_ART_"), QStringLiteral("ROJO")));
  capturaAvisos();
  f->cmdEliminarColor->click();
  EXPECT_EQ(avisos, QStringList{QStringLiteral("No puede eliminar el color ya que hay articulos que lo utilizan!")});
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'COLOR_ART_ROJO'")),
            QStringLiteral("1"));

  // The size S becomes CHIQUITO: the catalogue row and the variants' default size.
  alTerminar(QStringLiteral("UPDATE TA_CONFIGURACION SET CLAVE = 'TALLE_ART_S', VALOR = 'S' "
                            "WHERE CLAVE = 'TALLE_ART_CHIQUITO'"));
  const QString s = codigo(QStringLiteral("TALLE_ART_"), QStringLiteral("S"));
  f->SSTab1->setCurrentIndex(1);
  for (int i = 0; i < f->lstTalles->count(); ++i)
    if (vb::Trim(f->lstTalles->item(i)->text()) == u"S") f->lstTalles->setCurrentRow(i);
  f->lstTalles_Click();
  EXPECT_EQ(f->lblCodTalle->text(), s);
  f->txtNombreTalle->setText(QStringLiteral("CHIQUITO"));
  f->cmdNuevoTalle->click();
  EXPECT_EQ(codigo(QStringLiteral("TALLE_ART_"), QStringLiteral("CHIQUITO")), s);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'TREM1|%' AND "
                                 "TALLEDEFAULT = 'CHIQUITO'")),
            QStringLiteral("2"));
  EXPECT_EQ(f->lstTalles->currentItem()->text(), QStringLiteral("CHIQUITO"));
  EXPECT_EQ(f->lblCodTalle->text(), QStringLiteral("."));
}

// The stock tab: sizes by colours; variants that differ only by sex add up,
// a variant without stock rows shows 0, the export button shows.
TEST_P(VentanaVariantes, TheStockTabShowsSizesByColours) {
  auto f = abre();
  generaCuatro(*f);
  capturaAvisos();
  f->cmdGrabarArticulos->click();
  const QString s = codigo(QStringLiteral("TALLE_ART_"), QStringLiteral("S"));
  const QString rojo = codigo(QStringLiteral("COLOR_ART_"), QStringLiteral("ROJO"));
  const QString azul = codigo(QStringLiteral("COLOR_ART_"), QStringLiteral("AZUL"));
  const QString xl = codigo(QStringLiteral("TALLE_ART_"), QStringLiteral("XL"));
  const QString mujer = kPadre + "|M|" + s + "|" + rojo;
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, TALLEDEFAULT, COLORDEFAULT) "
                          "VALUES ('%1', 'REMERA M S ROJO', 'S', 'ROJO')").arg(mujer));
  alTerminar(QStringLiteral("DELETE FROM V_MV_STOCK WHERE IDARTICULO LIKE 'TREM1|%'"));
  for (const auto& [articulo, cantidad] : {std::pair{kPadre + "|H|" + s + "|" + rojo, QStringLiteral("5")},
                                           std::pair{kPadre + "|H|" + s + "|" + rojo, QStringLiteral("2.5")},
                                           std::pair{mujer, QStringLiteral("1")},
                                           std::pair{kPadre + "|H|" + xl + "|" + azul, QStringLiteral("3")}})
    ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('%1', '1', %2)")
                 .arg(articulo, cantidad));
  f->SSTab1->setCurrentIndex(4);
  EXPECT_TRUE(f->cmdExcel->isVisibleTo(f.get()));
  ui::FlexGrid* g = f->MSFlexGrid2;
  auto columna = [g](const QString& talle) {
    for (int c = 1; c < g->Cols(); ++c)
      if (g->TextMatrix(0, c) == talle) return c;
    return -1;
  };
  auto fila = [g](const QString& color) {
    for (int r = 1; r < g->Rows(); ++r)
      if (vb::Trim(g->TextMatrix(r, 0)) == color) return r;
    return -1;
  };
  ASSERT_GT(columna(QStringLiteral("S")), 0);
  ASSERT_GT(fila(QStringLiteral("ROJO")), 0);
  // The separator the program writes numbers with (the system's, once it has started).
  const QString coma = QString(vb::numberSeparators().decimal);
  EXPECT_EQ(g->TextMatrix(fila(QStringLiteral("ROJO")), columna(QStringLiteral("S"))), "8" + coma + "5");
  EXPECT_EQ(g->TextMatrix(fila(QStringLiteral("AZUL")), columna(QStringLiteral("XL"))), QStringLiteral("3"));
  EXPECT_EQ(g->TextMatrix(fila(QStringLiteral("AZUL")), columna(QStringLiteral("S"))), QStringLiteral("0"));
  EXPECT_TRUE(g->TextMatrix(0, 0).isEmpty()) << "no stock in a header cell";
  f->SSTab1->setCurrentIndex(3);
  EXPECT_FALSE(f->cmdExcel->isVisibleTo(f.get()));
}

// F5 on a catalogue cell opens the picker; a value taken into the cell, or
// one typed that the catalogue lacks and is created, marks the window changed.
TEST_P(VentanaVariantes, ThePickerFillsACell) {
  alTerminar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'COLOR_ART_VERDE9'"));
  auto f = abre();
  generaCuatro(*f);
  f->HayCambios = false;
  f->show();
  ui::FlexGrid* g = f->MSFlexGrid1;
  g->setRow(1);
  g->setCol(ColumnasVariante::Sexo);
  f->ConsultaCelda();
  ASSERT_TRUE(f->frmConsultar->isVisible());
  EXPECT_EQ(f->frmConsultar->title(), QStringLiteral("Consultar Sexo"));
  // The picker is shown while the grid keeps the focus, on the same cell.
  EXPECT_EQ(f->focusWidget(), g);
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(g->Col(), ColumnasVariante::Sexo);
  EXPECT_EQ(f->txtConsultar->selectedText(), f->txtConsultar->text());
  f->txtConsultar->setText(QStringLiteral("mujer"));
  QStringList lista;
  for (int i = 0; i < f->lstConsultar->topLevelItemCount(); ++i) lista << f->lstConsultar->topLevelItem(i)->text(0);
  EXPECT_EQ(lista, (QStringList{QStringLiteral("H - HOMBRE"), QStringLiteral("M - MUJER")}));
  f->lstConsultar->setCurrentItem(f->lstConsultar->topLevelItem(1));
  QTest::keyClick(f->lstConsultar, Qt::Key_Return);
  EXPECT_FALSE(f->frmConsultar->isVisible());
  EXPECT_EQ(f->Filas[0].sexo, QStringLiteral("M"));
  EXPECT_EQ(g->TextMatrix(1, ColumnasVariante::Sexo), QStringLiteral("M"));
  EXPECT_TRUE(f->HayCambios);

  g->setCol(ColumnasVariante::Color);
  f->ConsultaCelda();
  EXPECT_EQ(f->frmConsultar->title(), QStringLiteral("Consultar Color"));
  f->txtConsultar->setText(QStringLiteral("VERDE9"));
  EXPECT_EQ(f->lstConsultar->topLevelItemCount(), 0);
  QTest::keyClick(f->txtConsultar, Qt::Key_Return);
  EXPECT_EQ(f->Filas[0].color, QStringLiteral("VERDE9"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'COLOR_ART_VERDE9'")),
            QStringLiteral("1"));
  EXPECT_EQ(vb::Trim(f->lstColores->item(f->lstColores->count() - 1)->text()), QStringLiteral("VERDE9"));
}

// "Mostrar Articulos similares": the articles whose description holds the
// parent's words; the ticked ones become rows and the window is changed.
TEST_P(VentanaVariantes, SimilarArticlesBecomeRows) {
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOBARRA) "
                          "VALUES ('TREMSIM', 'REMERA ESTAMPADA', '7790000000777')"));
  auto f = abre();
  generaCuatro(*f);
  f->HayCambios = false;
  f->show();
  f->cmdBuscarart->click();
  ASSERT_TRUE(f->frmConsultar->isVisible());
  EXPECT_EQ(f->frmConsultar->title(), QStringLiteral("Articulos similares"));
  QTreeWidgetItem* similar = nullptr;
  for (int i = 0; i < f->lstConsultar->topLevelItemCount(); ++i)
    if (f->lstConsultar->topLevelItem(i)->text(0) == u"TREMSIM") similar = f->lstConsultar->topLevelItem(i);
  ASSERT_TRUE(similar);
  EXPECT_EQ(similar->text(2), QStringLiteral("7790000000777"));
  similar->setCheckState(0, Qt::Checked);
  f->cmdPasarConsultar->click();
  EXPECT_FALSE(f->frmConsultar->isVisible());
  EXPECT_TRUE(f->HayCambios);
  ASSERT_EQ(codigos(*f).size(), 5);
  EXPECT_EQ(codigos(*f).last(), QStringLiteral("TREMSIM"));
  EXPECT_EQ(f->MSFlexGrid1->TextMatrix(5, ColumnasVariante::Descripcion), QStringLiteral("REMERA ESTAMPADA"));
  EXPECT_TRUE(f->MSFlexGrid1->TextMatrix(6, ColumnasVariante::Codigo).isEmpty()) << "an empty row follows";
}

// F5 on a cell outside the catalogue columns looks the article up by the
// cell's (or the open editor's) text: the chosen
// article takes the row (the window is changed) and the grid keeps the cell
// and the focus; a look-up left without a choice changes nothing.
TEST_P(VentanaVariantes, F5OnACodeCellPutsTheChosenArticleIntoTheRow) {
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOBARRA, TALLEDEFAULT, COLORDEFAULT, "
                          "SUSPENDIDO) VALUES ('TREMF5', 'REMERA LISA F5', '7790000000555', 'XL', 'AZUL', 0)"));
  auto f = abre();
  generaCuatro(*f);
  f->HayCambios = false;
  f->show();
  ui::FlexGrid* g = f->MSFlexGrid1;
  g->setRow(2);
  g->setCol(ColumnasVariante::CodigoBarra);
  const QString antes = f->Filas[1].codigo;

  eligeArticulo({});
  f->ConsultaCelda();
  EXPECT_EQ(ui::Script::pending(), 0);
  EXPECT_EQ(f->Filas[1].codigo, antes);
  EXPECT_FALSE(f->HayCambios);

  // The editor's text, when it is open, is what is looked up.
  f->MsflexGridEdt('T');
  ASSERT_TRUE(f->txtEdit->isVisible());
  f->txtEdit->setText(QStringLiteral("TREMF"));
  f->HayCambios = false;
  eligeArticulo(QStringLiteral("TREMF5"));
  f->ConsultaCelda();
  EXPECT_EQ(ui::Script::pending(), 0);
  EXPECT_TRUE(ofrecidos.contains(QStringLiteral("TREMF5"))) << ofrecidos.join(u' ').toStdString();
  EXPECT_FALSE(f->txtEdit->isVisible());
  EXPECT_EQ(f->Filas[1].codigo.trimmed(), QStringLiteral("TREMF5"));
  EXPECT_EQ(g->TextMatrix(2, ColumnasVariante::Descripcion), QStringLiteral("REMERA LISA F5"));
  EXPECT_EQ(g->TextMatrix(2, ColumnasVariante::CodigoBarra), QStringLiteral("7790000000555"));
  EXPECT_TRUE(f->HayCambios);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Col(), ColumnasVariante::CodigoBarra);
  EXPECT_EQ(f->focusWidget(), g);
}

// "Buscar Articulo" (Procedencia mode) asks before dropping changes, then
// loads the chosen article as the parent; no choice keeps the parent.
TEST_P(VentanaVariantes, BuscarArticuloChangesTheParent) {
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('TREM1OTRO', 'REMERA OTRA')"));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PROCEDENCIA) VALUES ('TREM1OTRO1', "
                          "'REMERA OTRA S', 'TREM1OTRO')"));
  auto f = abre(true);
  f->show();
  EXPECT_TRUE(f->cmdCambiarArt->isVisibleTo(f.get()));

  f->HayCambios = true;
  ui::Script::answer(ui::vbNo);
  f->cmdCambiarArt->click();
  EXPECT_EQ(ui::Script::prompts().last(), QStringLiteral("Hay cambios sin grabar. Desea continuar?"));
  EXPECT_EQ(ui::Script::pending(), 0) << "no look-up after No";
  EXPECT_EQ(f->pCodArtPadre.trimmed(), kPadre);

  ui::Script::answer(ui::vbYes);
  eligeArticulo({});
  f->cmdCambiarArt->click();
  EXPECT_EQ(ui::Script::pending(), 0);
  EXPECT_EQ(f->pCodArtPadre.trimmed(), kPadre);
  EXPECT_TRUE(f->HayCambios);

  f->HayCambios = false;
  eligeArticulo(QStringLiteral("TREM1OTRO"));
  f->cmdCambiarArt->click();
  EXPECT_EQ(ui::Script::pending(), 0);
  EXPECT_EQ(f->pCodArtPadre.trimmed(), QStringLiteral("TREM1OTRO"));
  EXPECT_EQ(f->pDescPadre.trimmed(), QStringLiteral("REMERA OTRA"));
  EXPECT_EQ(f->lblIdarticulo->text().trimmed(), QStringLiteral("TREM1OTRO"));
  EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral("REMERA OTRA"))) << f->windowTitle().toStdString();
  EXPECT_FALSE(f->HayCambios);
  EXPECT_EQ(codigos(*f), QStringList{QStringLiteral("TREM1OTRO1")});
}

// "Exportar Excel" writes the stock matrix as the tab shows it: sizes across,
// colours down, the stock in the cells; the workbook is saved where the user
// chooses and shown.
TEST_P(VentanaVariantes, ExportarExcelWritesTheStockMatrix) {
  auto f = abre();
  generaCuatro(*f);
  ASSERT_TRUE(f->Grabar());
  const QString s = codigo(QStringLiteral("TALLE_ART_"), QStringLiteral("S"));
  const QString rojo = codigo(QStringLiteral("COLOR_ART_"), QStringLiteral("ROJO"));
  alTerminar(QStringLiteral("DELETE FROM V_MV_STOCK WHERE IDARTICULO LIKE 'TREM1|%'"));
  ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('%1', '1', 4)")
               .arg(kPadre + "|H|" + s + "|" + rojo));
  f->SSTab1->setCurrentIndex(4);
  ui::FlexGrid* g = f->MSFlexGrid2;
  ASSERT_TRUE(f->cmdExcel->isVisibleTo(f.get()));

  Aperturas abiertos;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &abiertos, "abrir");
  const QString libro = QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("stock-variantes.xlsx"));
  QFile::remove(libro);
  ui::Script::onModal([libro](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(d);
    d->selectFile(libro);
    static_cast<QDialog*>(d)->done(QDialog::Accepted);
  });
  f->cmdExcel->click();
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  ASSERT_EQ(abiertos.rutas, QStringList{libro});

  const LectorXlsx x(libro);
  ASSERT_TRUE(x.ok());
  // Every column of the matrix is wider than the export's narrowest, so
  // cell (r, c) of the grid is the sheet's column c + 1, row r + 1.
  const auto ref = [](int r, int c) { return QString(QChar(u'A' + c)) + QString::number(r + 1); };
  EXPECT_EQ(x.ultimaFila(), g->Rows());
  for (int r = 0; r < g->Rows(); ++r)
    for (int c = 0; c < g->Cols(); ++c)
      EXPECT_EQ(x.valor(ref(r, c)), vb::Trim(g->TextMatrix(r, c))) << ref(r, c).toStdString();
  int fila = -1, columna = -1;
  for (int r = 1; r < g->Rows(); ++r)
    if (vb::Trim(g->TextMatrix(r, 0)) == u"ROJO") fila = r;
  for (int c = 1; c < g->Cols(); ++c)
    if (g->TextMatrix(0, c) == u"S") columna = c;
  ASSERT_GT(fila, 0);
  ASSERT_GT(columna, 0);
  EXPECT_EQ(x.valor(ref(fila, columna)), QStringLiteral("4"));
  // Every stock is a number in the sheet, none included.
  for (int r = 1; r < g->Rows(); ++r) {
    for (int c = 1; c < g->Cols(); ++c) {
      if (!vb::Trim(g->TextMatrix(r, c)).isEmpty()) {
        EXPECT_EQ(x.celdas().at(ref(r, c)).tipo, QStringLiteral("n")) << ref(r, c).toStdString();
      }
    }
  }
  EXPECT_EQ(x.valor(ref(0, columna)), QStringLiteral("S"));
  EXPECT_EQ(x.valor(ref(fila, 0)), QStringLiteral("ROJO"));
}

// A cancelled colour dialog leaves the sample as it was; an accepted one
// gives its colour as a decimal number.
TEST_P(VentanaVariantes, TheColourDialog) {
  auto f = abre();
  f->txtColor->setText(QStringLiteral("255"));
  ui::Script::onModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  f->cmdSelColor_Click();
  EXPECT_EQ(f->txtColor->text(), QStringLiteral("255"));
  ui::Script::onModal([](QWidget* w) {
    auto* d = qobject_cast<QColorDialog*>(w);
    ASSERT_TRUE(d);
    d->setCurrentColor(QColor(0, 128, 0));
    d->accept();
  });
  f->cmdSelColor_Click();
  EXPECT_EQ(f->txtColor->text(), QString::number(128 << 8));
}

// The grid edits its typed rows: the editor opens on the editable columns
// of the mode, Enter and leaving the cell commit, Esc does not; the web
// cell toggles. Each change marks the window changed.
TEST_P(VentanaVariantes, EditingTheGridChangesItsRows) {
  auto f = abre();
  generaCuatro(*f);
  f->HayCambios = false;
  ui::FlexGrid* g = f->MSFlexGrid1;
  f->show();
  g->setRow(1);
  g->setCol(ColumnasVariante::Codigo);
  int tecla = 'a';
  f->MSFlexGrid1_KeyPress(tecla);
  EXPECT_FALSE(f->txtEdit->isVisible()) << "the code is not edited in code mode";
  g->setCol(ColumnasVariante::Descripcion);
  f->MSFlexGrid1_KeyPress(tecla);
  ASSERT_TRUE(f->txtEdit->isVisible());
  EXPECT_EQ(f->txtEdit->text(), QStringLiteral("a"));
  QTest::keyClicks(f->txtEdit, QStringLiteral("bc,d"));
  EXPECT_TRUE(f->HayCambios);
  QTest::keyClick(f->txtEdit, Qt::Key_Return);
  EXPECT_FALSE(f->txtEdit->isVisible());
  EXPECT_EQ(f->Filas[0].descripcion, QStringLiteral("abc,d")) << "a description keeps its comma";
  EXPECT_EQ(g->TextMatrix(1, ColumnasVariante::Descripcion), QStringLiteral("abc,d"));

  tecla = 32;
  g->setRow(2);
  g->setCol(ColumnasVariante::Descripcion);
  f->MSFlexGrid1_KeyPress(tecla);
  EXPECT_EQ(f->txtEdit->text(), QStringLiteral("REMERA H S ROJO"));
  QTest::keyClicks(f->txtEdit, QStringLiteral("XX"));
  QTest::keyClick(f->txtEdit, Qt::Key_Escape);
  EXPECT_EQ(f->Filas[1].descripcion, QStringLiteral("REMERA H S ROJO"));

  f->HayCambios = false;
  g->setCol(ColumnasVariante::MostrarWeb);
  f->MSFlexGrid1_DblClick();
  EXPECT_TRUE(f->Filas[1].mostrarWeb);
  EXPECT_EQ(g->TextMatrix(2, ColumnasVariante::MostrarWeb), QStringLiteral("SI"));
  EXPECT_EQ(fondo(g, 2, ColumnasVariante::MostrarWeb), 65280);
  EXPECT_TRUE(f->HayCambios);

  // Typing "s" into the web cell and leaving it gives "SI" on green.
  g->setRow(3);
  g->setCol(ColumnasVariante::MostrarWeb);
  tecla = 's';
  f->MSFlexGrid1_KeyPress(tecla);
  g->setCol(ColumnasVariante::Descripcion);
  EXPECT_EQ(g->TextMatrix(3, ColumnasVariante::MostrarWeb), QStringLiteral("SI"));
  EXPECT_TRUE(f->Filas[2].mostrarWeb);

  // The last row's Enter on the barcode adds a row only after a variant.
  g->setRow(4);
  g->setCol(ColumnasVariante::CodigoBarra);
  tecla = 32;
  f->MSFlexGrid1_KeyPress(tecla);
  QTest::keyClick(f->txtEdit, Qt::Key_Return);
  EXPECT_EQ(g->Row(), 5);
  EXPECT_EQ(g->Col(), ColumnasVariante::CodigoBarra);
  EXPECT_EQ(g->Rows(), 6);
  EXPECT_EQ(f->Filas.size(), 5);

  // A barcode another article carries is refused on Enter: the editor stays
  // open with it and the row keeps its own.
  const QString ajeno = vb::Trim(valor(QStringLiteral("SELECT CODIGOBARRA FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                                           .arg(articulosprueba::codigoDemo(7))));
  ASSERT_FALSE(ajeno.isEmpty());
  g->setRow(1);
  g->setCol(ColumnasVariante::CodigoBarra);
  tecla = 32;
  f->MSFlexGrid1_KeyPress(tecla);
  QTest::keyClicks(f->txtEdit, ajeno);
  capturaAvisos();
  QTest::keyClick(f->txtEdit, Qt::Key_Return);
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Ya se informo el codigo de barras ingresado."))) << avisos[0].toStdString();
  EXPECT_TRUE(f->txtEdit->isVisible());
  EXPECT_TRUE(f->Filas[0].codigoBarra.isEmpty());
}

// A save that fails keeps the changes and says why: two rows with one barcode.
TEST_P(VentanaVariantes, AFailedSaveKeepsTheChanges) {
  auto f = abre();
  generaCuatro(*f);
  f->Filas[0].codigoBarra = QStringLiteral("7790000000991");
  f->Filas[1].codigoBarra = QStringLiteral("7790000000991");
  capturaAvisos();
  f->cmdGrabarArticulos->click();
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Ya se informo el codigo de barras ingresado."))) << avisos[0].toStdString();
  EXPECT_TRUE(f->HayCambios);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'TREM1|%'")),
            QStringLiteral("0"));
  // Leaving the grid tries the save and stays on the grid with the rows.
  f->SSTab1->setCurrentIndex(2);
  EXPECT_EQ(f->SSTab1->currentIndex(), 3);
  EXPECT_EQ(f->Filas[0].codigoBarra, QStringLiteral("7790000000991"));
}

// While a piece of work holds the window, a generation does not start
// again; commands that would drop unsaved rows ask first.
TEST_P(VentanaVariantes, NoSecondGenerationAndDiscardingAsks) {
  auto f = abre();
  generaCuatro(*f);
  f->Filas = articulos::variantes::FilasVariante(1);
  {
    ui::BusyScope ocupado(f.get());
    ASSERT_TRUE(ocupado);
    // A click served while other work waits: its generation is refused.
    QMetaObject::invokeMethod(f.get(), [&] { f->generar(true); }, Qt::QueuedConnection);
    ui::letEventsRun();
  }
  ui::letEventsRun();
  EXPECT_EQ(f->Filas.size(), 1);
  f->generar(true);
  EXPECT_EQ(f->Filas.size(), 5);

  f->HayCambios = true;
  ui::Script::answer(ui::vbNo);
  f->cmdCrearArt_Click();
  EXPECT_EQ(ui::Script::prompts().last(), QStringLiteral("Hay cambios sin grabar. Desea continuar?"));
  EXPECT_FALSE(f->fraCrearArt->isVisible());
  ui::Script::answer(ui::vbNo);
  f->cmdSalir_Click();
  EXPECT_EQ(ui::Script::prompts().last(), QStringLiteral("Esta seguro que desea salir sin grabar?"));
}

// Procedencia mode: only the grid and the parent's panel; opened on a
// variant it moves to the parent and marks the variant's row; a drag fills
// the sex down, rewrites each row's Procedencia and marks the window
// changed; the save links the rows and leaves the parent alone.
TEST_P(VentanaVariantes, ProcedenciaModeFillsDownAndSaves) {
  for (const auto& [v, sexo, talle] : {std::tuple{"TREMP0", "M", "S"}, std::tuple{"TREMP1", "", "XL"},
                                       std::tuple{"TREMP2", "", "L"}})
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PROCEDENCIA, SEXODEFAULT, TALLEDEFAULT) "
                            "VALUES ('%1', 'REMERA LISA', '%2', '%3', '%4')")
                 .arg(QString::fromLatin1(v), kPadre, QString::fromLatin1(sexo), QString::fromLatin1(talle)));
  auto f = std::make_unique<frmArtTalles>();
  f->pCodArtPadre = QStringLiteral("TREMP1");
  f->pDescPadre = QStringLiteral("REMERA LISA");
  f->UsaProcedenciaComoId = true;
  f->Form_Load();
  EXPECT_EQ(f->pCodArtPadre.trimmed(), kPadre);
  EXPECT_EQ(f->pDescPadre, QStringLiteral("REMERA"));
  EXPECT_EQ(f->lblIdarticulo->text().trimmed(), kPadre);
  EXPECT_EQ(f->SSTab1->currentIndex(), 3);
  EXPECT_EQ(f->SSTab1->tabText(3), QStringLiteral("ARTICULOS"));
  EXPECT_FALSE(f->SSTab1->isTabVisible(0));
  EXPECT_TRUE(f->frmInfo->isVisibleTo(f.get()));
  EXPECT_TRUE(f->chkMostrarWeb->isVisibleTo(f.get()));
  ASSERT_EQ(codigos(*f), (QStringList{QStringLiteral("TREMP0"), QStringLiteral("TREMP1"), QStringLiteral("TREMP2")}));
  ui::FlexGrid* g = f->MSFlexGrid1;
  EXPECT_EQ(g->Row(), 2) << "the opened variant's row is current";
  EXPECT_EQ(fondo(g, 2, ColumnasVariante::Descripcion), 65535);
  EXPECT_EQ(fondo(g, 1, ColumnasVariante::Descripcion), 16777215);
  f->show();
  f->HayCambios = false;
  // The middle of a cell, where the mouse would be.
  auto punto = [g](int r, int c) {
    g->setRow(r);
    g->setCol(c);
    const QPoint p(ui::TwipsToPixels(g->CellLeft() + g->CellWidth() / 2), ui::TwipsToPixels(g->CellTop() + g->CellHeight() / 2));
    return g->viewport()->mapFrom(g, p);
  };
  // A drag in the size column fills nothing.
  const QPoint talle1 = punto(1, ColumnasVariante::Talle), talle3 = punto(3, ColumnasVariante::Talle);
  QTest::mousePress(g->viewport(), Qt::LeftButton, {}, talle1);
  QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, talle3);
  EXPECT_EQ(f->Filas[2].talle, QStringLiteral("L"));
  EXPECT_FALSE(f->HayCambios);
  const QPoint sexo1 = punto(1, ColumnasVariante::Sexo), sexo3 = punto(3, ColumnasVariante::Sexo);
  QTest::mousePress(g->viewport(), Qt::LeftButton, {}, sexo1);
  QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, sexo3);
  EXPECT_EQ(f->Filas[1].sexo, QStringLiteral("M"));
  EXPECT_EQ(f->Filas[2].sexo, QStringLiteral("M"));
  EXPECT_EQ(f->Filas[1].procedencia, kPadre + QStringLiteral("|M|XL"));
  EXPECT_EQ(g->TextMatrix(3, ColumnasVariante::Procedencia), kPadre + QStringLiteral("|M|L"));
  EXPECT_TRUE(f->HayCambios);

  // The family's web box sets every row and goes with the save.
  f->chkMostrarWeb->click();
  EXPECT_TRUE(f->Filas[0].mostrarWeb && f->Filas[1].mostrarWeb && f->Filas[2].mostrarWeb);
  EXPECT_EQ(g->TextMatrix(3, ColumnasVariante::MostrarWeb), QStringLiteral("SI"));

  capturaAvisos();
  f->cmdGrabarArticulos->click();
  EXPECT_EQ(avisos, QStringList{QStringLiteral("Grabado correctamente!")});
  EXPECT_FALSE(f->HayCambios);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'TREMP%' AND URL1 = '1'")),
            QStringLiteral("3"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'TREMP%' AND "
                                 "SEXODEFAULT = 'M' AND PROCEDENCIA = '%1'").arg(kPadre)),
            QStringLiteral("3"));
  EXPECT_EQ(valor(QStringLiteral("SELECT PROCEDENCIA FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(kPadre)),
            QStringLiteral("NULL"));
  EXPECT_EQ(valor(QStringLiteral("SELECT SEXODEFAULT FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(kPadre)),
            QStringLiteral("NULL"));

  // "Crear Articulo Padre": a copy of the parent under a new code, the
  // listed articles related to it, the window reloaded on it.
  f->cmdCrearArt->click();
  ASSERT_TRUE(f->fraCrearArt->isVisible());
  EXPECT_EQ(f->txtCrearCodigo->text().trimmed(), kPadre);
  f->txtCrearCodigo->setText(QStringLiteral("TREM2"));
  f->txtCrearDescripcion->setText(QStringLiteral("REMERA NUEVA"));
  ui::Script::answer(ui::vbYes);
  avisos.clear();
  capturaAvisos();
  f->cmdAceptarCrearArt->click();
  EXPECT_EQ(ui::Script::prompts().last(),
            QStringLiteral("Desea relacionar todos los articulos del listado con el nuevo articulo padre?"));
  EXPECT_EQ(avisos.last(), QStringLiteral("Articulo padre creado correctamente."));
  EXPECT_FALSE(f->fraCrearArt->isVisible());
  EXPECT_EQ(f->pCodArtPadre.trimmed(), QStringLiteral("TREM2"));
  EXPECT_EQ(f->lblDetalle->text(), QStringLiteral("REMERA NUEVA"));
  EXPECT_EQ(valor(QStringLiteral("SELECT CAST(COSTO AS int) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'TREM2'")),
            QStringLiteral("10"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE PROCEDENCIA = 'TREM2'")), QStringLiteral("3"));
  EXPECT_EQ(codigos(*f).size(), 3);
  EXPECT_FALSE(f->HayCambios);
}

// The article window's "Talles / Colores" opens the variants window
// modally, a fresh one each time, on the shown article.
TEST_P(VentanaVariantes, TheArticleWindowOpensAFreshWindow) {
  frmMA_Articulos& v = ventana();
  v.txtFields[0]->setText(kPadre);
  QList<QString> vistos;
  for (int vez = 0; vez < 2; ++vez)
    ui::Script::onModal([&](QWidget* w) {
      auto* f = qobject_cast<frmArtTalles*>(w);
      ASSERT_TRUE(f);
      vistos << f->pCodArtPadre + u'/' + (f->property("visto").isValid() ? "usada" : "nueva");
      f->setProperty("visto", true);
      EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Detalle de Sexo, Talles y Colores del articulo ")));
    });
  v.cmdTalles_Click();
  v.cmdTalles_Click();
  EXPECT_EQ(vistos, (QList<QString>{kPadre + "/nueva", kPadre + "/nueva"}));
}

INSTANTIATE_TEST_SUITE_P(Motores, VentanaVariantes, KT_MOTORES);

}  // namespace

#include "VentanaVariantesTest.moc"
// The parent's panel and the grid's titles show their texts whole: the
// buttons and the flag beside a long description, every shown column's title.
TEST_P(VentanaVariantes, TheCaptionsShowWhole) {
  const QString larga = QStringLiteral("REMERA MANGA LARGA ALGODON PEINADO CUELLO REDONDO");
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPCION = '%1' WHERE IDARTICULO = '%2'").arg(larga, kPadre));
  auto f = std::make_unique<frmArtTalles>();
  f->pCodArtPadre = kPadre.leftJustified(25);
  f->pDescPadre = larga;
  f->UsaProcedenciaComoId = true;
  f->Form_Load();
  f->show();
  EXPECT_TRUE(f->windowTitle().contains(QStringLiteral(" ") + kPadre + QStringLiteral(" - "))) << "no blanks of the code";
  EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral(" - ") + larga)) << f->windowTitle().toStdString();
  for (QWidget* w : {static_cast<QWidget*>(f->cmdCambiarArt), static_cast<QWidget*>(f->cmdCrearArt),
                     static_cast<QWidget*>(f->chkMostrarWeb)}) {
    EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
    EXPECT_LE(w->geometry().right(), f->frmInfo->width()) << w->objectName().toStdString();
  }
  QLabel* d = f->lblDetalle;
  EXPECT_EQ(d->text().trimmed(), larga);
  EXPECT_GE(d->height(), d->heightForWidth(d->width())) << "the description fits its lines";
  EXPECT_LT(d->geometry().right(), f->cmdCambiarArt->x());
  ui::FlexGrid* g = f->MSFlexGrid1;
  for (int c = 0; c < g->Cols(); ++c) {
    if (g->ColWidth(c) == 0) continue;
    const QString titulo = g->TextMatrix(0, c);
    EXPECT_GT(ui::TwipsToPixels(g->ColWidth(c)), g->fontMetrics().horizontalAdvance(titulo)) << titulo.toStdString();
  }
}
