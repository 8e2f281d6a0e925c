// The lot and position requests from a voucher host, typed as a user into
// the dialogs they open: the proposal, the checks, F2 and Cancelar, entry
// with fill-down, the asterisk form, the positions' proposal and earlier
// choices. The dialogs' models on their own for what no user types.
#include "LotesPrueba.h"
#include "VentanaComprobantePrueba.h"

#include "vouchers/ClsCmnCptes.h"
#include "vouchers/lotes/LotesPosiciones.h"
#include "vouchers/lotes/widgets/DialogosLotes.h"
#include "vouchers/lotes/widgets/FrmCargaLotesySeries.h"
#include "vouchers/lotes/widgets/FrmLoteyPosicion.h"

#include "data/DB_Dll.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/Regional.h"

#include <QCoreApplication>
#include <QTest>

namespace lotesprueba {
namespace {

using Dialogos = PruebaLotes;
using Res = ClsCmnCptes::ResultadoLotes;


// Types into a cell as a user: the first key on the grid opens the editor.
void teclear(lotes::DialogoGrillaLotes* d, int fila, int col, const QString& texto, bool enter = true) {
  d->MSFlexGrid1->setFocus();
  d->MSFlexGrid1->setRow(fila);
  d->MSFlexGrid1->setCol(col);
  QTest::keyClicks(d->MSFlexGrid1, texto.left(1));
  QTest::keyClicks(d->TxtEdit, texto.mid(1));
  if (enter) QTest::keyClick(d->TxtEdit, Qt::Key_Return);
}

// Types into the current cell, then Enter.
void escribir(lotes::DialogoGrillaLotes* d, const QString& texto) {
  QTest::keyClicks(d->MSFlexGrid1, texto.left(1));
  QTest::keyClicks(d->TxtEdit, texto.mid(1));
  QTest::keyClick(d->TxtEdit, Qt::Key_Return);
}

QStringList celdas(lotes::DialogoGrillaLotes* d, int col) {
  QStringList r;
  for (int f = 1; f < d->MSFlexGrid1->Rows(); ++f) r << d->MSFlexGrid1->TextMatrix(f, col);
  return r;
}

struct Host {
  VentanaComprobantePrueba v;
  ClsCmnCptes motor;
  Host() {
    lotes::RegistrarDialogosLotes();
    v.show();
    QCoreApplication::processEvents();
  }
  // An article line of the host's grid with its two lists.
  void linea(const QString& articulo, const QString& lotes, const QString& cantidades) {
    lineas::LineasArticulos& l = v.articulos.lineas();
    const int i = l.agregar();
    l.poner(i, lineas::colart::kCodigo, vb::Variant(articulo));
    l.poner(i, lineas::colart::kNroLote, vb::Variant(lotes));
    l.poner(i, lineas::colart::kNroSerie, vb::Variant(cantidades));
  }
};

class DialogosLotes : public Dialogos {
 protected:
  void SetUp() override {
    Dialogos::SetUp();
    if (IsSkipped()) return;
    articulo(QStringLiteral("LOTE1"), false, true);
    stock(QStringLiteral("LOTE1"), QStringLiteral("   1"), "L1", nullptr, 5);
    stock(QStringLiteral("LOTE1"), QStringLiteral("   1"), "L2", nullptr, 3);
    stock(QStringLiteral("LOTE1"), QStringLiteral("   2"), "L9", nullptr, 30);
  }
  Res pedir(Host& h, double& cantidad, const QString& anteriores, const QString& cantAnteriores, QString& claves,
            QString& cantidades, bool mostrar = true) {
    QString dep = QStringLiteral("1");
    return h.motor.PideSerieLote_Salidas(h.v.articulos, QStringLiteral("LOTE1"), QStringLiteral("BULONES"), cantidad,
                                         anteriores, cantAnteriores, claves, cantidades, true, false, false, dep,
                                         mostrar);
  }
};

TEST_P(DialogosLotes, APickProposesRefusesMoreThanTheStockAndF2TakesIt) {
  Host h;
  QStringList lotesVistos, propuesta, avisos;
  bool editorAbierto = false;
  ui::Script::onModal([&](QWidget* w) {
    auto* d = static_cast<lotes::FrmCargaLotesySeries*>(w);
    lotesVistos = celdas(d, 0);
    propuesta = celdas(d, 3);
    teclear(d, 1, 3, QStringLiteral("7"));
    editorAbierto = d->TxtEdit->isVisible();
    QTest::keyClick(d->TxtEdit, Qt::Key_Escape);
    QTest::keyClick(d->MSFlexGrid1, Qt::Key_F2);
  });
  double cantidad = 6;
  QString claves, cantidades;
  EXPECT_EQ(pedir(h, cantidad, {}, {}, claves, cantidades), Res::Aceptado);
  EXPECT_EQ(lotesVistos, (QStringList{"L1", "L2", ""}));
  EXPECT_EQ(propuesta, (QStringList{"5", "1", "0"}));
  EXPECT_TRUE(editorAbierto) << "a refused value keeps the editor open";
  EXPECT_TRUE(ui::Script::prompts().contains(QStringLiteral("La Cantidad supera a la cantidad disponible en Stock")));
  EXPECT_EQ(claves, k("|L1~|L2~|~|"));
  EXPECT_EQ(cantidades, QStringLiteral("|5|1|0|"));
  EXPECT_EQ(cantidad, 6);
}

TEST_P(DialogosLotes, CancelAndAShortUnseenPickKeepTheEarlierPick) {
  Host h;
  QStringList anteriores;
  ui::Script::onModal([&](QWidget* w) {
    auto* d = static_cast<lotes::FrmCargaLotesySeries*>(w);
    anteriores = celdas(d, 3);
    QTest::mouseClick(d->CmdCancelar, Qt::LeftButton);
  });
  double cantidad = 3;
  QString claves, cantidades;
  EXPECT_EQ(pedir(h, cantidad, k("|L2~|~|"), QStringLiteral("|3|0|"), claves, cantidades), Res::Cancelado);
  EXPECT_EQ(anteriores, (QStringList{"0", "3", "0"})) << "the earlier pick is shown, nothing proposed";
  EXPECT_EQ(claves, k("|L2~|~|"));
  EXPECT_EQ(cantidades, QStringLiteral("|3|0|"));

  // Unseen, 10 of a stock of 8: told, and nothing taken as accepted.
  ui::Script::clear();
  cantidad = 10;
  EXPECT_EQ(pedir(h, cantidad, k("|L2~|"), QStringLiteral("|1|"), claves, cantidades, false), Res::StockInsuficiente);
  EXPECT_EQ(claves, k("|L2~|"));
  EXPECT_EQ(cantidades, QStringLiteral("|1|"));
  EXPECT_EQ(cantidad, 10);
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("El Stock es Menor a la cantidad solicitada ")});
  // Unseen and covered: the proposal is accepted at once.
  cantidad = 4;
  EXPECT_EQ(pedir(h, cantidad, {}, {}, claves, cantidades, false), Res::Aceptado);
  EXPECT_EQ(cantidades, QStringLiteral("|4|0|0|"));
}

TEST_P(DialogosLotes, WhatOtherLinesTookIsOffTheStockAndF2KeepsTheOpenEditor) {
  Host h;
  h.linea(QStringLiteral("lote1"), k("|L1~|"), QStringLiteral("|2|"));
  h.linea(QStringLiteral("OTRO"), k("|L1~|"), QStringLiteral("|4|"));
  QStringList stockVisto;
  ui::Script::answer(ui::vbYes);  // take the smaller total as the quantity
  ui::Script::onModal([&](QWidget* w) {
    auto* d = static_cast<lotes::FrmCargaLotesySeries*>(w);
    stockVisto = celdas(d, 2);
    teclear(d, 2, 3, QStringLiteral("2"), false);
    QTest::keyClick(d->TxtEdit, Qt::Key_F2);
  });
  double cantidad = 6;
  QString claves, cantidades;
  EXPECT_EQ(pedir(h, cantidad, {}, {}, claves, cantidades), Res::Aceptado);
  EXPECT_EQ(stockVisto, (QStringList{"3", "3", ""}));
  EXPECT_EQ(cantidades, QStringLiteral("|3|2|0|"));
  EXPECT_EQ(cantidad, 5);
  QString lotesGrid, cantGrid;
  h.motor.CuentaLotesEnGrilla(h.v.articulos, QStringLiteral("LOTE1"), lotesGrid, cantGrid);
  EXPECT_EQ(lotesGrid, k("|L1~|"));
  EXPECT_EQ(cantGrid, QStringLiteral("|2|"));
}

// The lists of every line of one article, joined; the code matched without
// regard to case but with its blanks.
TEST_P(DialogosLotes, TheGridsListsOfAnArticleAreJoined) {
  Host h;
  h.linea(QStringLiteral("A1"), QStringLiteral("|L1|L2|"), QStringLiteral("|2|3|"));
  h.linea(QStringLiteral("B2"), QStringLiteral("|X|"), QStringLiteral("|9|"));
  h.linea(QStringLiteral("a1"), QStringLiteral("|L3|"), QStringLiteral("|4|"));
  h.linea(QStringLiteral("A1"), QStringLiteral("|L4|"), QString());
  h.linea(QStringLiteral(" A1"), QStringLiteral("|L5|"), QStringLiteral("|5|"));
  QString lotes, cantidades;
  h.motor.CuentaLotesEnGrilla(h.v.articulos, QStringLiteral("A1"), lotes, cantidades);
  EXPECT_EQ(lotes, QStringLiteral("|L1|L2|L3|L4|"));
  EXPECT_EQ(cantidades, QStringLiteral("|2|3|4|"));
  h.motor.CuentaLotesEnGrilla(h.v.articulos, QStringLiteral("C3"), lotes, cantidades);
  EXPECT_TRUE(lotes.isEmpty());
  EXPECT_TRUE(cantidades.isEmpty());
}

TEST_P(DialogosLotes, EntryFillsDownAndChecksWhatIsTyped) {
  Host h;
  QStringList filas;
  ui::Script::onModal([&](QWidget* w) {
    auto* d = static_cast<lotes::FrmCargaLotesySeries*>(w);
    teclear(d, 1, 1, QStringLiteral("L1"));
    filas = celdas(d, 1);
    QTest::keyClick(d->MSFlexGrid1, Qt::Key_F2);
  });
  QString series, lotes;
  EXPECT_EQ(h.motor.PideSerieLote(QStringLiteral("LOTE1"), 4, {}, {}, series, lotes, false, true, false), Res::Aceptado);
  EXPECT_EQ(filas, (QStringList{"L1", "L1", "L1", "L1"}));
  EXPECT_EQ(lotes, QStringLiteral("|L1|L1|L1|L1|"));
  EXPECT_TRUE(series.isEmpty());

  // A serial with the separators of the lists is refused; Cancelar keeps the earlier list.
  ui::Script::clear();
  bool abierto = false;
  ui::Script::onModal([&](QWidget* w) {
    auto* d = static_cast<lotes::FrmCargaLotesySeries*>(w);
    teclear(d, 2, 1, QStringLiteral("A|B"));
    abierto = d->TxtEdit->isVisible();
    QTest::keyClick(d->TxtEdit, Qt::Key_Escape);
    QTest::mouseClick(d->CmdCancelar, Qt::LeftButton);
  });
  EXPECT_EQ(h.motor.PideSerieLote(QStringLiteral("LOTE1"), 2, QStringLiteral("|S1|S2|"), {}, series, lotes, true, false,
                                  false),
            Res::Cancelado);
  EXPECT_TRUE(abierto);
  EXPECT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_EQ(series, QStringLiteral("|S1|S2|"));
  EXPECT_TRUE(lotes.isEmpty());
}

// Serials and lots together: Enter goes from the lot to the serial of the
// row, then to the next row's lot.
TEST_P(DialogosLotes, EnterWalksLotThenSerial) {
  Host h;
  ui::Script::onModal([&](QWidget* w) {
    auto* d = static_cast<lotes::FrmCargaLotesySeries*>(w);
    teclear(d, 1, 1, QStringLiteral("L1"));
    EXPECT_EQ(d->MSFlexGrid1->Col(), 2);
    escribir(d, QStringLiteral("S1"));
    EXPECT_EQ(d->MSFlexGrid1->Row(), 2);
    EXPECT_EQ(d->MSFlexGrid1->Col(), 1);
    escribir(d, QStringLiteral("L2"));
    escribir(d, QStringLiteral("S2"));
    QTest::keyClick(d->MSFlexGrid1, Qt::Key_F2);
  });
  QString series, lotes;
  EXPECT_EQ(h.motor.PideSerieLote(QStringLiteral("SYL"), 2, {}, {}, series, lotes, true, true, false), Res::Aceptado);
  EXPECT_EQ(lotes, QStringLiteral("|L1|L2|"));
  EXPECT_EQ(series, QStringLiteral("|S1|S2|"));
}

TEST_P(DialogosLotes, TheAsteriskFormIsRequiredWhenSet) {
  configurar(QStringLiteral("ART_FormatoSerieAsterisco"), QStringLiteral("si"));
  Host h;
  ui::Script::onModal([&](QWidget* w) {
    auto* d = static_cast<lotes::FrmCargaLotesySeries*>(w);
    teclear(d, 1, 1, QStringLiteral("S1"));
    QTest::keyClick(d->MSFlexGrid1, Qt::Key_F2);
    EXPECT_TRUE(d->isVisible()) << "refused: the dialog stays open";
    teclear(d, 1, 1, QStringLiteral("S1*2"));
    QTest::keyClick(d->MSFlexGrid1, Qt::Key_F2);
  });
  QString series, lotes;
  EXPECT_EQ(h.motor.PideSerieLote(QStringLiteral("SER"), 1, {}, {}, series, lotes, true, false, false), Res::Aceptado);
  EXPECT_EQ(series, QStringLiteral("|S1*2|"));
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts()[0].startsWith(QStringLiteral("Segun configuracion del sistema")));
}

class DialogosPosiciones : public Dialogos {
 protected:
  void SetUp() override {
    Dialogos::SetUp();
    if (IsSkipped()) return;
    articulo(QStringLiteral("POS1"), false, true);
    ejecutar(QStringLiteral("INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, ORDENINGRESO) VALUES ('   1', 'A1', 1), "
                            "('   1', 'A2', 2), ('   1', 'A3', 3), ('   1', 'A4', 4)"));
    ejecutar(QStringLiteral("INSERT INTO AC_SALDOSLAYOUT (IDDEPOSITO, IDPOSICION, IDARTICULO, NROLOTE, IDUNIDADBASE, "
                            "SALDO) VALUES ('   1', 'A1', 'POS1', 'L1', 'UN', 4), ('   1', 'A2', 'POS1', 'L1', 'UN', 3), "
                            "('   1', 'A3', 'POS1', 'L2', 'UN', 8), ('   1', 'A4', 'POS1', 'L2', 'UN', 0)"));
  }
};

TEST_P(DialogosPosiciones, TheProposalTakesEachPositionInTurn) {
  Host h;
  QStringList propuesta;
  ui::Script::onModal([&](QWidget* w) {
    auto* d = static_cast<lotes::FrmLoteyPosicion*>(w);
    propuesta = celdas(d, 4);
    QTest::mouseClick(d->CmdAceptar, Qt::LeftButton);
  });
  QString pos, lot;
  EXPECT_EQ(h.motor.PidePosicionLote(QStringLiteral("POS1"), QStringLiteral("UN"), 10, QStringLiteral("1"), {}, {}, pos,
                                     lot, true, true),
            Res::Aceptado);
  EXPECT_EQ(propuesta, (QStringList{"4", "3", "3"}));
  EXPECT_EQ(pos, QStringLiteral("|A1*4|A2*3|A3*3|"));
  EXPECT_EQ(lot, QStringLiteral("|L1|L1|L2|"));
}

TEST_P(DialogosPosiciones, EarlierChoicesAreShownAndCancelKeepsThem) {
  ejecutar(QStringLiteral("INSERT INTO AC_SALDOSLAYOUT (IDDEPOSITO, IDPOSICION, IDARTICULO, SALDO) VALUES "
                          "('   1', NULL, 'POS1', 5)"));
  Host h;
  QStringList cantidades, posiciones;
  ui::Script::onModal([&](QWidget* w) {
    auto* d = static_cast<lotes::FrmLoteyPosicion*>(w);
    posiciones = celdas(d, 0);
    cantidades = celdas(d, 4);
    QTest::mouseClick(d->CmdCancelar, Qt::LeftButton);
  });
  QString pos, lot;
  EXPECT_EQ(h.motor.PidePosicionLote(QStringLiteral("POS1"), QStringLiteral("UN"), 5, QStringLiteral("1"),
                                     QStringLiteral("|a1*3|*2|"), QStringLiteral("|l1||"), pos, lot, true, true),
            Res::Cancelado);
  EXPECT_EQ(posiciones, (QStringList{"A1", "A2", "A3", "DEPOSITO 1"}));
  EXPECT_EQ(cantidades, (QStringList{"3", "0", "0", "2"}));
  EXPECT_EQ(pos, QStringLiteral("|a1*3|*2|"));
  EXPECT_EQ(lot, QStringLiteral("|l1||"));
}

// Positions alone give back no lots; lots alone are taken from the layout
// like positions and lots. The tool bar fills or zeroes the rows below.
TEST_P(DialogosPosiciones, TheModesDecideTheListsAndTheToolBarFillsDown) {
  const struct {
    bool posicion, lote;
    const char* posiciones;
    const char* lotes;
  } casos[] = {
      {true, false, "|A1*4|A2*3|A3*1|", "sin tocar"},
      {false, true, "|A1*4|A2*3|A3*1|", "|L1|L1|L2|"},
      {true, true, "|A1*4|A2*3|A3*1|", "|L1|L1|L2|"},
  };
  for (const auto& c : casos) {
    lotes::LotesPosiciones m(db());
    m.Articulo = QStringLiteral("POS1");
    m.Deposito = QStringLiteral("1");
    m.IUNIDAD = QStringLiteral("UN");
    m.EsPosicion = c.posicion;
    m.EsLote = c.lote;
    m.Cantidad1 = 8;
    m.Lotes = QStringLiteral("sin tocar");
    m.CargaDatos();
    EXPECT_EQ(m.CmdAceptar_Click(), lotes::LotesPosiciones::Aceptacion::Aceptada);
    EXPECT_EQ(m.Posiciones, QString::fromUtf8(c.posiciones)) << c.posicion << c.lote;
    EXPECT_EQ(m.Lotes, QString::fromUtf8(c.lotes)) << c.posicion << c.lote;
  }
  lotes::LotesPosiciones m(db());
  m.Articulo = QStringLiteral("POS1");
  m.Deposito = QStringLiteral("1");
  m.EsPosicion = m.EsLote = true;
  m.Cantidad1 = 8;
  m.CargaDatos();
  m.Toolbar1_ButtonClick(1, 1);
  EXPECT_EQ((QStringList{m.texto(1, 4), m.texto(2, 4), m.texto(3, 4)}), (QStringList{"4", "4", "4"}));
  m.Toolbar1_ButtonClick(2, 2);
  EXPECT_EQ((QStringList{m.texto(1, 4), m.texto(2, 4), m.texto(3, 4)}), (QStringList{"4", "4", "0"}));
  m.Toolbar1_ButtonClick(3, 0);
  EXPECT_EQ((QStringList{m.texto(1, 4), m.texto(2, 4), m.texto(3, 4)}), (QStringList{"4", "3", "1"}));
}

// What no user types: a depot row below 0 and a quantity typed with a
// decimal comma.
TEST_P(DialogosPosiciones, NumbersAreReadAsTypedAndNeverTurnNegative) {
  ejecutar(QStringLiteral("INSERT INTO AC_SALDOSLAYOUT (IDDEPOSITO, IDPOSICION, IDARTICULO, SALDO) VALUES "
                          "('   1', NULL, 'POS1', -5)"));
  lotes::LotesPosiciones m(db());
  m.Articulo = QStringLiteral("POS1");
  m.Deposito = QStringLiteral("1");
  m.IUNIDAD = QStringLiteral("UN");
  m.EsPosicion = m.EsLote = true;
  m.Cantidad1 = 20;
  m.CargaDatos();
  ASSERT_EQ(m.filas.size(), 4u);
  EXPECT_EQ(m.filas[3].cantidad.value_or(-1), 0) << "a depot row below 0 offers nothing";
  EXPECT_EQ(m.SumaFilas(), 15);

  const vb::NumberSeparators antes = vb::numberSeparators();
  vb::setNumberSeparators({u',', u'.'});
  ui::Script::clear();
  EXPECT_FALSE(m.CampoValida(2, QStringLiteral("3,5"))) << "3,5 is more than the 3 of A2";
  EXPECT_TRUE(m.CampoValida(2, QStringLiteral("2,5")));
  m.poner(2, QStringLiteral("2,5"));
  EXPECT_EQ(m.texto(2, 4), QStringLiteral("2,5"));
  vb::setNumberSeparators(antes);
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("No hay disponible para esa posicion")});
}

// A line in boxes of an article kept in units, the box holding 0 units: the
// stock of 4 units is no 4 boxes. Nothing is offered from there on, the user
// is told why, and Aceptar cannot take what is not there.
TEST_P(DialogosPosiciones, AUnitThatConvertsByZeroOffersNothingAndSaysSo) {
  ejecutar(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES "
                          "('POS1', 'UN', 'CAJ', 0)"));
  Host h;
  ui::Script::clear();
  QStringList posiciones;
  bool sigueAbierta = false;
  ui::Script::onModal([&](QWidget* w) {
    auto* d = static_cast<lotes::FrmLoteyPosicion*>(w);
    posiciones = celdas(d, 0);
    QTest::mouseClick(d->CmdAceptar, Qt::LeftButton);
    sigueAbierta = d->isVisible();
    QTest::mouseClick(d->CmdCancelar, Qt::LeftButton);
  });
  QString pos, lot;
  EXPECT_EQ(h.motor.PidePosicionLote(QStringLiteral("POS1"), QStringLiteral("CAJ"), 4, QStringLiteral("1"), {}, {}, pos,
                                     lot, true, true),
            Res::Cancelado);
  EXPECT_EQ(posiciones, QStringList{});
  EXPECT_TRUE(sigueAbierta);
  EXPECT_EQ(ui::Script::prompts(),
            (QStringList{QStringLiteral("El coeficiente de equivalencia entre las unidades UN y CAJ es cero, verifique "
                                        "las equivalencias del articulo"),
                         QStringLiteral("La suma de cantidades informadas es Menor a la cantidad solicitada ")}));
  EXPECT_TRUE(pos.isEmpty());
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Motores, DialogosLotes, KT_MOTORES);
INSTANTIATE_TEST_SUITE_P(Motores, DialogosPosiciones, KT_MOTORES);

}  // namespace lotesprueba
