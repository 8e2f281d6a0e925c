// Inserting rows into the grid and deleting list rows with their price
// history.
#include "ListaPropia.h"

#include "grid/widgets/CvDbGrid.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"

namespace tarifarioprueba {
namespace {

using Filas = PruebaListaPropia;

void tecla(FrmTarifario& v, std::int16_t codigo) {
  std::int16_t s = 0;
  v.CvDbGrid1_MSFlexGridKeyDown(codigo, s);
}

void seleccionar(FrmTarifario& v, int desde, int hasta) {
  ui::FlexGrid* g = v.CvDbGrid1->MsFlexGrid;
  g->setRow(desde);
  g->setCol(5);
  g->setRowSel(hasta);
}

QString historia(const char* columnas) {
  return QStringLiteral("SELECT %1 FROM V_MV_PRECIOSHIS WHERE IDLISTA = '  77' ORDER BY IDARTICULO").arg(QLatin1String(columnas));
}

// The selected stored rows go, each with one history row holding the values
// shown; rows never stored are passed over; a second Delete on rows already
// gone writes nothing.
TEST_P(Filas, BorrarDejaUnaFilaDeHistoriaPorFila) {
  for (const char* tipo : {"V", "C"}) {
    SCOPED_TRACE(tipo);
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  77'"));
    ejecutar(QStringLiteral("DELETE FROM V_MV_PRECIOSHIS WHERE IDLISTA = '  77'"));
    FrmTarifario& v = cargarLista(QLatin1String(tipo), {{QStringLiteral("PRU-1")},
                                                         {QStringLiteral("PRU-2'X"), 80, 0, 96.5},
                                                         {QStringLiteral("PRU-3")},
                                                         {QStringLiteral("PRU-4")}});
    ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
    ASSERT_EQ(g.Rows(), 5);
    const int ultima = filaDe(QStringLiteral("PRU-4"));
    ASSERT_EQ(ultima, 4);
    // A price changed on screen only, and a row never stored inside the selection.
    v.ponerEntrada(filaDe(QStringLiteral("PRU-2'X")), 12, QStringLiteral("55.5"));
    g.AddItem(QString(), 3);
    const vb::Variant claves[] = {v.CvDbGrid1->Valor(2, g.Cols() - 1), v.CvDbGrid1->Valor(4, g.Cols() - 1),
                                  v.CvDbGrid1->Valor(5, g.Cols() - 1)};

    seleccionar(v, 5, 2);
    ui::Script::clear();
    ui::Script::answer(ui::vbYes);
    tecla(v, 46);
    EXPECT_EQ(ui::Script::prompts(), (QStringList{QStringLiteral("Está segura que desea eliminar el registro seleccionado?"),
                                                  QStringLiteral("Proceso Finalizado!!!")}));
    EXPECT_EQ(columna(QStringLiteral("SELECT IDARTICULO FROM V_TARIFARIO WHERE IDLISTA = '  77'")),
              QStringList{QStringLiteral("PRU-1")});
    EXPECT_EQ(columna(historia("IDARTICULO")),
              (QStringList{QStringLiteral("PRU-2'X"), QStringLiteral("PRU-3"), QStringLiteral("PRU-4")}));
    EXPECT_EQ(columna(historia("OBSERVACIONES")), QStringList(3, QStringLiteral("BAJA DE LA LISTA")));
    EXPECT_EQ(columna(historia("IDUNIDAD")), QStringList(3, QStringLiteral("UN")));
    EXPECT_EQ(columna(historia("MONEDA")), QStringList(3, QStringLiteral("1")));
    const QStringList costos = columna(historia("COSTO"));
    const QStringList precios1 = columna(historia("PRECIO1"));
    const QStringList precios2 = columna(historia("PRECIO2"));
    ASSERT_EQ(costos.size(), 3);
    EXPECT_EQ(costos[0].toDouble(), 80);
    EXPECT_EQ(precios1[0].toDouble(), 96.5);
    EXPECT_EQ(precios2[0].toDouble(), 55.5) << "the price shown, not the one stored";
    EXPECT_EQ(precios2[1].toDouble(), 7);
    for (const QString& u : columna(historia("USUARIO"))) EXPECT_TRUE(u.endsWith(QLatin1String("|ADMIN"))) << u.toStdString();
    EXPECT_EQ(columna(historia("FECHAHORA")).filter(QStringLiteral("NULL")), QStringList());
    // One statement deletes, one records.
    EXPECT_EQ(escrituras().size(), 2) << escrituras().join(u'\n').toStdString();
    // The grid shows what is left.
    EXPECT_EQ(g.Rows(), 2);

    // Delete again over rows still shown with their old keys: nothing more.
    g.setRows(4);
    for (int i = 0; i < 3; ++i) v.CvDbGrid1->setValor(i + 1, g.Cols() - 1, claves[i]);
    seleccionar(v, 1, 3);
    ui::Script::clear();
    ui::Script::answer(ui::vbYes);
    tecla(v, 46);
    EXPECT_EQ(columna(QStringLiteral("SELECT COUNT(*) FROM V_MV_PRECIOSHIS WHERE IDLISTA = '  77'")), QStringList{QStringLiteral("3")});
  }
}

TEST_P(Filas, SinConfirmarOSobreLaClaveNoSeBorraNada) {
  FrmTarifario& v = cargarLista(QStringLiteral("V"), {{QStringLiteral("PRU-1")}, {QStringLiteral("PRU-2")}});
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  seleccionar(v, 1, 2);
  ui::Script::answer(ui::vbNo);
  tecla(v, 46);
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Está segura que desea eliminar el registro seleccionado?")});
  // Keys on the row key's column are ignored (the window keeps the cursor
  // off it; the grid's events are held here to put it there).
  ui::Script::clear();
  g.blockSignals(true);
  g.setCol(27);
  g.blockSignals(false);
  tecla(v, 46);
  tecla(v, 45);
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
  EXPECT_EQ(g.Rows(), 3);
  EXPECT_TRUE(escrituras().isEmpty()) << escrituras().join(u'\n').toStdString();
  EXPECT_EQ(columna(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '  77'")), QStringList{QStringLiteral("2")});
}

// A history row that cannot be written leaves every list row in place.
TEST_P(Filas, UnaHistoriaFallidaNoBorraNinguna) {
  FrmTarifario& v = cargarLista(QStringLiteral("V"), {{QStringLiteral("PRU-1")}, {QStringLiteral("PRU-2")}});
  QString error;
  if (esPg()) {
    ASSERT_TRUE(directo(QStringLiteral("CREATE FUNCTION kt_sin_historia() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                       "'historia rechazada'; END $$ LANGUAGE plpgsql"),
                        &error))
        << error.toStdString();
    ASSERT_TRUE(directo(QStringLiteral("CREATE TRIGGER kt_sin_historia BEFORE INSERT ON V_MV_PRECIOSHIS FOR EACH ROW "
                                       "EXECUTE FUNCTION kt_sin_historia()"),
                        &error))
        << error.toStdString();
  } else {
    ASSERT_TRUE(directo(QStringLiteral("CREATE TRIGGER kt_sin_historia BEFORE INSERT ON V_MV_PRECIOSHIS BEGIN SELECT "
                                       "RAISE(ABORT, 'historia rechazada'); END"),
                        &error))
        << error.toStdString();
  }
  seleccionar(v, 1, 2);
  ui::Script::answer(ui::vbYes);
  tecla(v, 46);
  if (esPg()) {
    directo(QStringLiteral("DROP TRIGGER kt_sin_historia ON V_MV_PRECIOSHIS"));
    directo(QStringLiteral("DROP FUNCTION kt_sin_historia()"));
  } else {
    directo(QStringLiteral("DROP TRIGGER kt_sin_historia"));
  }
  EXPECT_EQ(columna(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '  77'")), QStringList{QStringLiteral("2")});
  EXPECT_EQ(columna(QStringLiteral("SELECT COUNT(*) FROM V_MV_PRECIOSHIS WHERE IDLISTA = '  77'")), QStringList{QStringLiteral("0")});
  const QStringList avisos = ui::Script::prompts();
  ASSERT_EQ(avisos.size(), 2);
  EXPECT_TRUE(avisos[1].contains(QLatin1String("historia rechazada"))) << avisos[1].toStdString();
  EXPECT_EQ(v.CvDbGrid1->MsFlexGrid->Rows(), 3);
}

TEST_P(Filas, InsertarSoloEnLaUltimaPagina) {
  FrmTarifario& v = cargarLista(QStringLiteral("V"), {{QStringLiteral("PRU-1")}, {QStringLiteral("PRU-2")},
                                                      {QStringLiteral("PRU-3")}});
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  v.CvDbGrid1->setPageSize(2);
  v.CvDbGrid1->LoadCvDBGrid();
  g.setRow(1);
  g.setCol(4);
  tecla(v, 45);
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Para agregar artículos a la lista deberá moverse al final de "
                                                              "la misma.\nUna vez allí vuelva a intentarlo.")});
  EXPECT_EQ(g.Rows(), 3);

  ui::Script::clear();
  v.CvDbGrid1->cmdUltimo_Click();
  ASSERT_EQ(v.CvDbGrid1->PaginaActual(), 2);
  ASSERT_EQ(g.Rows(), 2);
  g.setRow(1);
  g.setCol(4);
  tecla(v, 45);
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
  ASSERT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(2, 1), QString());
  EXPECT_EQ(g.TextMatrix(2, 0).trimmed(), QStringLiteral("4")) << "the ordinal follows the earlier pages";
  EXPECT_EQ(g.Row(), 1);
  EXPECT_TRUE(escrituras().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, Filas, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
