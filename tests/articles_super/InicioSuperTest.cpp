// The supermarket article master program: the suite's start, then the window
// with the article its launch text names; closing it ends the session.
#include "../app/BaseDemo.h"

#include "app/ArticulosSuper.h"
#include "app/EstadoApp.h"
#include "articles_super/widgets/FrmMA_ArticulosSuper.h"

#include "support/LecturaPdf.h"

#include "platform/corwprint/ComposicionReporte.h"
#include "platform/corwprint/ImpresorReportes.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/App.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using basedemo::PruebaDemo;

class InicioSuper : public PruebaDemo {
 protected:
  void TearDown() override {
    if (ventana_) delete ventana_.data();
    vb::App::setCommand(std::nullopt);
    PruebaDemo::TearDown();
  }
  FrmMA_ArticulosSuper* ventana() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = qobject_cast<FrmMA_ArticulosSuper*>(w)) ventana_ = v;
    return ventana_;
  }
  // The program started by its launch text with the demo's mate; none when
  // the start ended it.
  FrmMA_ArticulosSuper* lanzarConElMate() {
    vb::App::setCommand(lanzamiento(QStringLiteral("ADMIN"), QStringLiteral("admin")) +
                        QStringLiteral(" @IdArticulo= 393 ;"));
    return MainArticulosSuper() ? ventana() : nullptr;
  }
  QPointer<FrmMA_ArticulosSuper> ventana_;
};

TEST_P(InicioSuper, ElLanzamientoAbreElArticuloYCerrarCierraLaSesion) {
  FrmMA_ArticulosSuper* v = lanzarConElMate();
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->isVisible());
  EXPECT_TRUE(v->Edicion.EsModificacion());
  EXPECT_EQ(v->txtFields.ByDataField(QStringLiteral("descripcion"))->text(),
            valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                      .arg(QStringLiteral("393").rightJustified(25, u' '))));
  const QString id = QString::number(estadoApp().gIdAcceso);
  v->close();
  EXPECT_NE(valor(QStringLiteral("SELECT EGRESO FROM CONTROL_ACCESO WHERE ID = ") + id), QStringLiteral("NULL"));
}

// "Ver comprobante" on the mate's sale of the stock card, clicked as the
// user does in the program as it starts: the invoice is shown once (its two
// copies are one report), read back from what the preview shows; without the
// invoice's definition, one notice per click naming the file that is missing.
TEST_P(InicioSuper, VerComprobanteDeLaFichaImprimeLaFactura) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  const QDir reportes(QDir(vb::App::Path()).filePath(QStringLiteral("reportes")));
  ASSERT_TRUE(QDir().mkpath(reportes.path()));
  const QDir origen(QStringLiteral(KT_CARPETA_REPORTES));
  for (const QString& f : origen.entryList({QStringLiteral("*.json")}, QDir::Files)) {
    QFile::remove(reportes.filePath(f));
    ASSERT_TRUE(QFile::copy(origen.filePath(f), reportes.filePath(f))) << f.toStdString();
  }
  QTemporaryDir salida;
  QStringList impresos;
  // The printer, the definitions and the station's print rows as they were, however the test ends.
  struct AlTerminar {
    std::function<void()> f;
    ~AlTerminar() { f(); }
  } restaurar{[this, antes = corwprint::ImpresorReportes::presentador(), reportes] {
    corwprint::ImpresorReportes::setPresentador(antes);
    QDir(reportes).removeRecursively();
    const corwprint::InfoSistema& info = corwprint::InfoSistema::instancia();
    ejecutar(QStringLiteral("DELETE FROM AUX_MV_CPTE WHERE USUARIO = '%1'")
                 .arg(corwprint::ImpresorReportes::TextoFormula(info.NombreEquipo() + u'|' + info.NombreUsuarioWindows())));
  }};

  FrmMA_ArticulosSuper* v = lanzarConElMate();
  ASSERT_TRUE(v);
  // What the preview shows, written to a PDF to read it back.
  corwprint::PresentadorReportes p = corwprint::ImpresorReportes::presentador();
  p.mostrar = [&](const corwprint::DocumentoReporte& doc) {
    QString error;
    impresos << salida.filePath(QStringLiteral("vista%1.pdf").arg(impresos.size() + 1));
    return corwprint::EscribirPdf(doc, impresos.last(), error);
  };
  corwprint::ImpresorReportes::setPresentador(p);

  QTabBar* pestanas = v->SSTab1->tabBar();
  QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(2).center());
  ASSERT_EQ(v->SSTab1->currentIndex(), 2);
  v->TxtDesde->setText(QStringLiteral("01/01/20"));
  QTest::mouseClick(v->CmdFicha, Qt::LeftButton);
  ui::FlexGrid& g = *v->MSFlexGrid3;
  int venta = 0;
  for (int r = 1; r < g.Rows() && venta == 0; ++r)
    if (g.TextMatrix(r, 1).trimmed() == QStringLiteral("FC") && g.TextMatrix(r, 2).trimmed() == QStringLiteral("000100000402B"))
      venta = r;
  ASSERT_GT(venta, 0) << "la ficha muestra la venta del mate";
  const QModelIndex celda = g.model()->index(venta - g.FixedRows(), 2 - g.FixedCols());
  g.scrollTo(celda);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(celda).center());
  ASSERT_EQ(g.Row(), venta);
  ui::Script::clear();
  QTest::mouseClick(v->cmdVerComprobante, Qt::LeftButton);
  ASSERT_EQ(ui::Script::prompts(), QStringList());
  ASSERT_EQ(impresos.size(), 1);
  const QString plano = ktprueba::TextoPdf(impresos[0]).simplified();
  SCOPED_TRACE(plano.toStdString());
  for (const char* texto : {"FACTURA", "ORIGINAL", "N° 0001-00000402", "Cliente: CONSUMIDOR FINAL",
                            "MATE DE CALABAZA PUNTA ALTA"})
    EXPECT_TRUE(plano.contains(QString::fromUtf8(texto))) << texto;
  EXPECT_TRUE(plano.contains(QStringLiteral("TOTAL: 6,052.50")) || plano.contains(QStringLiteral("TOTAL: 6.052,50")));
  EXPECT_FALSE(plano.contains(QStringLiteral("Observaciones"))) << "the invoice has none";

  // Without the invoice's definition, nor the one of its type for any
  // letter: one notice for the two copies, and again on the next click.
  ASSERT_TRUE(QFile::remove(reportes.filePath(QStringLiteral("FC-B.json"))));
  ASSERT_TRUE(QFile::remove(reportes.filePath(QStringLiteral("FC.json"))));
  impresos.clear();
  for (int clic = 1; clic <= 2; ++clic) {
    ui::Script::clear();
    QTest::mouseClick(v->cmdVerComprobante, Qt::LeftButton);
    ASSERT_EQ(ui::Script::prompts().size(), 1) << clic;
    EXPECT_TRUE(ui::Script::prompts()[0].startsWith(QStringLiteral("No se encuentra el Formulario ")));
    EXPECT_TRUE(ui::Script::prompts()[0].contains(reportes.filePath(QStringLiteral("FC-B.json"))))
        << ui::Script::prompts()[0].toStdString();
  }
  EXPECT_TRUE(impresos.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, InicioSuper, KT_MOTORES);

}  // namespace
