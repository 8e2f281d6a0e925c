// The "Insertar" buttons: the articles each source adds to a list, the ones
// it leaves alone, the outcome told to the user, a cancel and a failure
// half-way (the list as it was), and "Aumentar %" starting the global
// price-increase program.
#include "TarifarioPrueba.h"
#include "support/TodoONada.h"

#include "common/widgets/Dll_Display.h"
#include "common/Lanzador.h"
#include "common/widgets/Lbf_CtrlDisplay.h"
#include "data/DB_Dll.h"
#include "data/ProveedorConsultaBD.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "pricelists/DatosTarifarioAlta.h"
#include "pricelists/widgets/FrmFiltrosCarga.h"
#include "pricelists/widgets/FrmTarifario.h"
#include "support/ConteoTrabajo.h"
#include "support/Espera.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/VbError.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>

namespace tarifarioprueba {
namespace {

const QString kAviso = QStringLiteral("Aviso al Operador");

// Articles KT-A1 .. KT-A4 (brand and rubro "  91", families KTF1 and KTF2,
// supplier 2.9.9.0091, created on 1 and 2 February 2003; KT-A3 on loan and
// without currency, unit or amounts). The sales list "  96" already holds
// KT-A2; list "  97" holds KT-A1 twice (purchase and sales, the sales row
// feeding the master), KT-A2, and KT-H1, which the master lacks.
class AltaMasiva : public PruebaTarifario {
 protected:
  void despuesDeAbrir() override {
    PruebaTarifario::despuesDeAbrir();
    corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&db()));
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA IN ('  95', '  96', '  97')"));
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA IN ('  95', '  96', '  97')"));
    alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'KT-%'"));
    alTerminar(QStringLiteral("DELETE FROM V_TA_FAMILIAS WHERE IDFAMILIA LIKE 'KTF%'"));
    alTerminar(QStringLiteral("DELETE FROM V_TA_TIPOARTICULO WHERE IDTIPO IN ('  91', '  92')"));
    alTerminar(QStringLiteral("DELETE FROM V_TA_RUBROS WHERE IDRUBRO = '  91'"));
    alTerminar(QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO = '2.9.9.0091'"));
    ejecutar(QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('KTF', 'KT'), ('KTF1', 'KT 1'), "
                            "('KTF2', 'KT 2')"));
    ejecutar(QStringLiteral("INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('  91', 'MARCA KT'), "
                            "('  92', 'MARCA VACIA')"));
    ejecutar(QStringLiteral("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('  91', 'RUBRO KT')"));
    ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('2.9.9.0091', "
                            "'PROVEEDOR KT', 'PR')"));
    ejecutar(QStringLiteral(
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDRUBRO, IDTIPO, IDFAMILIA, IDUNIDAD, CUENTAPROVEEDOR, "
        "COSTO, PRECIO1, PRECIO8, MONEDA, POLITICAPRECIOS, ENCOMODATO, FHALTA) VALUES "
        "('KT-A1', 'PRIMERO', '  91', '  91', 'KTF1', 'KG', '2.9.9.0091', 10.5, 20, 80, '   2', ' 7 ', 0, "
        "'01/02/2003 10:00'), "
        "('KT-A2', 'SEGUNDO', '  91', '  91', 'KTF1', 'KG', NULL, 5, 6, 0, '   1', NULL, 0, '01/02/2003 23:30'), "
        "('KT-A3', 'EN COMODATO', NULL, '  91', 'KTF1', NULL, '2.9.9.0091', NULL, NULL, NULL, NULL, NULL, 1, "
        "'02/02/2003 00:00'), "
        "('KT-A4', 'CUARTO', NULL, NULL, 'KTF2', 'UN', NULL, 7, 8, 0, '   1', NULL, NULL, NULL)"));
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('  96', 'V', 'DESTINO'), "
                            "('  97', 'C', 'ORIGEN'), ('  97', 'V', 'ORIGEN'), ('  95', 'C', 'SOLO COMPRA')"));
    const char* const filas[] = {
        "'  96', 'V', 'KT-A2', NULL, 'SEGUNDO', NULL, 5, 1, 0",
        "'  97', 'C', 'KT-A1', 'P-A1', 'PRIMERO EN COMPRA', '  91', 11, 3, 0",
        "'  97', 'V', 'KT-A1', NULL, 'PRIMERO EN VENTA', '  91', 12, 3, 1",
        "'  97', 'V', 'KT-A2', NULL, 'SEGUNDO', NULL, 5, 1, 0",
        "'  97', 'C', 'KT-H1', 'P-H1', 'HUERFANO', '  91', 4, NULL, 0",
    };
    for (const char* f : filas)
      ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, "
                              "DESCRIPCIONARTICULO, RUBRO, COSTO, IDMONEDA, ACTUALIZABASE) VALUES (") +
               QLatin1String(f) + u')');
  }
  void TearDown() override {
    corwprint::DialogoConsulta::setProveedorFilas({});
    common::setIniciador({});
    PruebaTarifario::TearDown();
  }

  // The sales window with list 96 shown, its cost formula typed.
  FrmTarifario& lista96() {
    FrmTarifario& v = ventana();
    v.txtFields[0]->setText(QStringLiteral("96"));
    v.txtFields.ByDataField(QStringLiteral("Nombre"))->setText(QStringLiteral("DESTINO"));
    v.cmdFiltrar_Click();
    v.txtFields.ByDataField(QStringLiteral("FCosto"))->setText(QStringLiteral(" <COSTO>*2 "));
    ui::Script::clear();
    sentencias();
    return v;
  }

  // Answers the next look-up with the row holding `elegir` in some cell
  // (trimmed); cancels it when no row does. The first cells of the rows
  // offered go to `ofrecidas`.
  static void responder(const QString& elegir, QStringList* ofrecidas = nullptr) {
    ui::Script::onModal([elegir, ofrecidas](QWidget* w) {
      auto* t = w->findChild<QTableWidget*>(QStringLiteral("grdConsulta"));
      ASSERT_NE(t, nullptr);
      int fila = -1;
      for (int i = 0; i < t->rowCount(); ++i) {
        if (ofrecidas && t->item(i, 0)) *ofrecidas << t->item(i, 0)->text().trimmed();
        for (int c = 0; c < t->columnCount() && fila < 0; ++c)
          if (!elegir.isEmpty() && t->item(i, c) && t->item(i, c)->text().trimmed() == elegir) fila = i;
      }
      auto* d = static_cast<QDialog*>(w);
      if (fila < 0) {
        d->reject();
        return;
      }
      t->selectRow(fila);
      d->accept();
    });
  }

  QStringList articulos96() {
    return columna(QStringLiteral("SELECT IDARTICULO FROM V_TARIFARIO WHERE IDLISTA = '  96' ORDER BY IDARTICULO"));
  }
  QString fila96(const QString& columnas, const QString& articulo) {
    return valor(QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM V_TARIFARIO WHERE IDLISTA = '  96' AND "
                                                                        "IDARTICULO = '") +
                 articulo + u'\'');
  }
};

// The message boxes asked so far (not the input boxes nor the look-ups).
std::vector<ui::Asked> mensajes() {
  std::vector<ui::Asked> m;
  for (const ui::Asked& a : ui::Script::asked())
    if (a.kind == ui::Asked::Message) m.push_back(a);
  return m;
}

// Clicks the button after setting its tag (the handler also takes tags no
// button of the window carries).
void pulsar(FrmTarifario& v, int boton, const QString& tag = {}) {
  if (!tag.isEmpty()) v.CmdOpcion[boton]->setProperty("Tag", tag);
  v.CmdOpcion_Click(boton);
}

// Each source adds the articles it finds that the list lacks, built as a
// typed code builds them; the article already in the list is left alone.
TEST_P(AltaMasiva, CadaOrigenAgregaLoQueLaListaNoTiene) {
  struct Caso {
    const char* nombre;
    int boton;
    const char* tag;  // null: the button's own
    std::function<void()> responder;
    QStringList agregados;
  };
  const Caso casos[] = {
      {"Con Filtros", 0, nullptr,
       [] {
         // Families with a quote in one code; a sales list leaves out KT-A3, on loan.
         ui::Script::onModal([](QWidget* w) {
           auto* f = qobject_cast<FrmFiltrosCarga*>(w);
           ASSERT_NE(f, nullptr);
           EXPECT_TRUE(f->SinComodato);
           f->txtFields[0]->setText(QStringLiteral("KTF1, O'X"));
           f->cmdAceptar_Click();
         });
       },
       {"KT-A1"}},
      {"x Marca", 1, nullptr, [] { responder(QStringLiteral("91")); }, {"KT-A1", "KT-A3"}},
      {"x Proveedor", 6, nullptr, [] { responder(QStringLiteral("2.9.9.0091")); }, {"KT-A1", "KT-A3"}},
      {"rubro", 1, "IDRUBRO", [] { responder(QStringLiteral("91")); }, {"KT-A1"}},
      {"familia y sus subfamilias", 1, "IDFamilia", [] { responder(QStringLiteral("KTF")); },
       {"KT-A1", "KT-A3", "KT-A4"}},
      {"Fecha de Alta", 7, nullptr, [] { ui::Script::answerInput(QStringLiteral("01/02/2003")); }, {"KT-A1"}},
      {"Otra Lista", 3, nullptr, [] { responder(QStringLiteral("97")); }, {"KT-A1", "KT-H1"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    FrmTarifario& v = lista96();
    c.responder();
    pulsar(v, c.boton, c.tag ? QString::fromLatin1(c.tag) : QString());
    EXPECT_EQ(ui::Script::pending(), 0);
    QStringList esperados = c.agregados;
    esperados << QStringLiteral("KT-A2");
    esperados.sort();
    EXPECT_EQ(articulos96(), esperados);
    ASSERT_FALSE(ui::Script::asked().empty());
    const ui::Asked& fin = ui::Script::asked().back();
    EXPECT_EQ(fin.prompt, QStringLiteral("Se agregaron satisfactoriamente %1 Items").arg(c.agregados.size()));
    EXPECT_EQ(fin.buttons, ui::vbQuestion);
    EXPECT_EQ(fin.title, kAviso);
    EXPECT_TRUE(v.cmdFiltrar->isEnabled());
    EXPECT_EQ(v.CvDbGrid1->MsFlexGrid->Rows() - 1, esperados.size()) << "the grid shows the list again";
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  96' AND IDARTICULO <> 'KT-A2'"));
    ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'KT-H1'"));
  }
}

// A source longer than one block of reads: every article is added once,
// whichever block it comes in, and the count says so.
TEST_P(AltaMasiva, UnOrigenDeVariosBloquesAgregaCadaArticuloUnaVez) {
  constexpr int kMuchos = 2150;
  for (int desde = 1; desde <= kMuchos; desde += 250) {
    QStringList filas;
    for (int i = desde; i < desde + 250 && i <= kMuchos; ++i)
      filas << QStringLiteral("('KT-B%1', 'MUCHOS', 'KTF2', 1, 2)").arg(i, 4, 10, QLatin1Char('0'));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDFAMILIA, COSTO, PRECIO1) VALUES ") +
             filas.join(QStringLiteral(", ")));
  }
  FrmTarifario& v = lista96();
  responder(QStringLiteral("KTF"));
  pulsar(v, 1, QStringLiteral("IDFamilia"));
  // KT-A1, A3, A4 and the many; KT-A2 was there.
  EXPECT_EQ(mensajes().back().prompt, QStringLiteral("Se agregaron satisfactoriamente %1 Items").arg(kMuchos + 3));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) || '|' || COUNT(DISTINCT IDARTICULO) FROM V_TARIFARIO WHERE IDLISTA = "
                                 "'  96'")),
            QStringLiteral("%1|%1").arg(kMuchos + 4));
}

// The row an add writes: the article's data, the header's name and
// formulas, the list's flags; blanks where the source has nulls; another
// list's article once, from its first row, and created in the master.
TEST_P(AltaMasiva, LasFilasAgregadasLlevanLosDatosDelOrigenYDeLaCabecera) {
  FrmTarifario& v = lista96();
  responder(QStringLiteral("91"));
  pulsar(v, 1);
  EXPECT_EQ(fila96(QStringLiteral("IDARTICULO || '|' || DESCRIPCIONARTICULO || '|' || RUBRO || '|' || IDUNIDAD || "
                                  "'|' || IDMONEDA || '|' || POLITICAPRECIOS || '|' || NOMBRE || '|' || FCOSTO || '|' "
                                  "|| TIPOLISTA || '|' || CONIVA || '|' || ACTUALIZABASE || '|' || IDARTICULOPROVEEDOR"),
                   QStringLiteral("KT-A1")),
            QStringLiteral("KT-A1|PRIMERO|  91|KG|2|   7|DESTINO|<COSTO>*2|V|0|0|"));
  EXPECT_EQ(fila96(QStringLiteral("DESDETRIGGER"), QStringLiteral("KT-A1")), QStringLiteral("NULL"));
  EXPECT_DOUBLE_EQ(fila96(QStringLiteral("COSTO"), QStringLiteral("KT-A1")).toDouble(), 10.5);
  EXPECT_DOUBLE_EQ(fila96(QStringLiteral("PRECIO8"), QStringLiteral("KT-A1")).toDouble(), 80);
  EXPECT_EQ(fila96(QStringLiteral("IDMONEDA || '|' || IDUNIDAD"), QStringLiteral("KT-A3")), QStringLiteral("1|   1"));
  EXPECT_DOUBLE_EQ(fila96(QStringLiteral("COSTO + PRECIO1"), QStringLiteral("KT-A3")).toDouble(), 0);

  // Another list: its purchase row comes first, with its supplier code and
  // currency; the sales copy finds the article added. Linked to the master,
  // the report counts what other linked lists already carry.
  ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  96' AND IDARTICULO <> 'KT-A2'"));
  v.Cargando = true;
  v.ChkActualizaBase->setChecked(true);
  v.Cargando = false;
  ui::Script::clear();
  responder(QStringLiteral("97"));
  pulsar(v, 3);
  EXPECT_EQ(articulos96(), (QStringList{"KT-A1", "KT-A2", "KT-H1"}));
  EXPECT_EQ(fila96(QStringLiteral("DESCRIPCIONARTICULO || '|' || IDARTICULOPROVEEDOR || '|' || IDMONEDA || '|' || "
                                  "ACTUALIZABASE"),
                   QStringLiteral("KT-A1")),
            QStringLiteral("PRIMERO EN COMPRA|P-A1|3|1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION || '|' || IDRUBRO || '|' || MONEDA FROM V_MA_ARTICULOS WHERE "
                                 "IDARTICULO = 'KT-H1'")),
            QStringLiteral("HUERFANO|  91|   1"));
  EXPECT_EQ(ui::Script::prompts().last(),
            QStringLiteral("Se agregaron satisfactoriamente 2 Items\r\nDe estos hay 1 items que se repiten en otras "
                           "listas que influyen en el maestro de artículos al igual que esta."));
}

// A source whose articles are all in the list, an empty source, and the
// clicks that end before adding: each says so, or nothing, and adds nothing.
TEST_P(AltaMasiva, SinNadaQueAgregarSeDiceYNoSeEscribe) {
  const QString yaEstan = QStringLiteral(
      "No se han agregado Items, Posiblemente los Artículos ya existían en la lista, en el proceso el sistema "
      "solamente agrega Artículos que no existen en la lista!");
  const QString vacio = QStringLiteral("No existen Items, con los criterios seleccionados");
  struct Caso {
    const char* nombre;
    int boton;
    std::function<void()> responder;
    QString ultimo;  // the last message; empty: none at all
    int icono;
  };
  const Caso casos[] = {
      {"all already there", 1, [] { responder(QStringLiteral("91")); }, yaEstan, ui::vbCritical},
      {"empty brand", 1, [] { responder(QStringLiteral("92")); }, vacio, ui::vbQuestion},
      {"a day without articles", 7, [] { ui::Script::answerInput(QStringLiteral("03/02/2003")); }, vacio,
       ui::vbQuestion},
      {"not a date", 7, [] { ui::Script::answerInput(QStringLiteral("31/02/2003")); },
       QStringLiteral("Fecha incorrecta!"), ui::vbOKOnly},
      {"a quote for a date", 7, [] { ui::Script::answerInput(QStringLiteral("1' OR '1'='1")); },
       QStringLiteral("Fecha incorrecta!"), ui::vbOKOnly},
      {"input cancelled", 7, [] { ui::Script::answerInput(QString()); }, {}, 0},
      {"no brand chosen", 1, [] { responder({}); }, {}, 0},
      {"not all articles", 2, [] { ui::Script::answer(ui::vbNo); },
       QStringLiteral("¿Desea Insertar todas los articulos en la Lista de Precios?"), ui::vbYesNo + ui::vbInformation},
      {"filters cancelled", 0,
       [] { ui::Script::onModal([](QWidget* w) { qobject_cast<FrmFiltrosCarga*>(w)->cmdCancelar_Click(); }); }, {},
       0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    FrmTarifario& v = lista96();
    if (QByteArray(c.nombre) == "all already there")
      ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO) VALUES ('  96', 'V', 'KT-A1'), "
                              "('  96', 'V', 'KT-A3')"));
    const QStringList antes = articulos96();
    sentencias();
    c.responder();
    pulsar(v, c.boton);
    EXPECT_EQ(ui::Script::pending(), 0);
    EXPECT_EQ(articulos96(), antes);
    // At most the list held against other stations while the add looked.
    for (const QString& e : escrituras())
      EXPECT_TRUE(e.startsWith(QLatin1String("UPDATE V_TARIFARIOCAB SET NOMBRE = NOMBRE "))) << e.toStdString();
    if (c.ultimo.isEmpty()) {
      EXPECT_TRUE(mensajes().empty()) << ui::Script::prompts().join(u'|').toStdString();
    } else {
      ASSERT_FALSE(mensajes().empty());
      EXPECT_EQ(mensajes().back().prompt, c.ultimo);
      EXPECT_EQ(mensajes().back().buttons, c.icono);
    }
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  96' AND IDARTICULO <> 'KT-A2'"));
  }
}


// The date of "Fecha de Alta" in the forms a user may type: the day is
// read, and both bounds reach the statement in one form; a time typed with
// it is the lower bound.
TEST_P(AltaMasiva, LaFechaDeAltaSeLeeEnSusFormas) {
  const struct {
    const char* respuesta;
    bool agrega;  // KT-A1, created at 10:00
  } casos[] = {
      {"01/02/2003", true},          {"1/2/03", true},           {"01-02-2003", true},
      {"2003-02-01", true},          {" 01/02/2003 00:00:00 ", true}, {"01/02/2003 10:30", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.respuesta);
    FrmTarifario& v = lista96();
    ui::Script::answerInput(QString::fromUtf8(c.respuesta));
    pulsar(v, 7);
    EXPECT_EQ(articulos96().contains(QStringLiteral("KT-A1")), c.agrega);
    EXPECT_FALSE(articulos96().contains(QStringLiteral("KT-A3"))) << "created the day after";
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  96' AND IDARTICULO <> 'KT-A2'"));
  }
  // The proposed answer is today at midnight.
  FrmTarifario& v = lista96();
  ui::Script::answerInput(QString());
  pulsar(v, 7);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].kind, ui::Asked::Input);
  EXPECT_EQ(ui::Script::asked()[0].prompt, QStringLiteral("Insertar los articulos modificados en la fecha:"));
  EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Impresion de etiquetas "));
}

// Every article of the master, in one transaction of a few statements,
// with the window closed to other commands meanwhile: a cancel half-way (the notice's button, or closing the notice) answered Yes
// leaves the list as it was; answered No, the add goes on to the end.
TEST_P(AltaMasiva, CancelarAMitadNoDejaNada) {
  enum class Accion { Boton, Cerrar };
  const struct {
    const char* nombre;
    Accion accion;
    int respuesta;
    bool completa;
  } casos[] = {
      {"cancel button, yes", Accion::Boton, ui::vbYes, false},
      {"notice closed, yes", Accion::Cerrar, ui::vbYes, false},
      {"cancel button, no", Accion::Boton, ui::vbNo, true},
  };
  const QString maestro = QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS");
  const int articulos = valor(maestro).toInt();
  ASSERT_GT(articulos, 50);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    FrmTarifario& v = lista96();
    v.Edicion.intervaloAviso = 0;
    // Acts once the notice has shown ten articles.
    int mostrados = 0;
    QString ultimo;
    bool hecho = false;
    bool habilitadaDurante = true;
    QTimer reloj;
    reloj.setInterval(0);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
      common::Lbf_CtrlDisplay* aviso = common::gDisplay().VentanaActual();
      if (hecho || !aviso || !aviso->isVisible()) return;
      if (aviso->LblCtrol[1]->text() != ultimo) {
        ultimo = aviso->LblCtrol[1]->text();
        ++mostrados;
      }
      if (mostrados < 10) return;
      hecho = true;
      habilitadaDurante = v.isEnabled();
      if (c.accion == Accion::Boton)
        aviso->CmdDisplayCancelar->click();
      else
        aviso->close();
    });
    reloj.start();
    ui::Script::answer(ui::vbYes);  // every article
    ui::Script::answer(c.respuesta);
    pulsar(v, 2);
    reloj.stop();
    EXPECT_TRUE(hecho);
    EXPECT_FALSE(habilitadaDurante) << "the window takes no other command during the add";
    EXPECT_TRUE(v.isEnabled());
    const std::vector<ui::Asked>& asked = ui::Script::asked();
    ASSERT_EQ(asked.size(), 3u) << ui::Script::prompts().join(u'|').toStdString();
    EXPECT_EQ(asked[1].prompt, QStringLiteral("Desea Cancelar el Proceso?"));
    EXPECT_EQ(asked[1].buttons, ui::vbYesNo + ui::vbQuestion);
    EXPECT_EQ(asked[1].title, QStringLiteral("Atención!"));
    if (c.completa) {
      EXPECT_EQ(articulos96().size(), articulos);
      EXPECT_EQ(asked[2].prompt, QStringLiteral("Se agregaron satisfactoriamente %1 Items").arg(articulos - 1));
    } else {
      EXPECT_EQ(articulos96(), QStringList{QStringLiteral("KT-A2")});
      EXPECT_EQ(asked[2].prompt, QStringLiteral("Proceso cancelado: no se agregó ningún artículo a la lista."));
    }
    EXPECT_EQ(common::gDisplay().VentanaActual(), nullptr) << "the notice is closed";
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  96' AND IDARTICULO <> 'KT-A2'"));
  }

  // The whole master is read and written by a few statements, not one per article.
  FrmTarifario& v = lista96();
  ui::Script::answer(ui::vbYes);
  pulsar(v, 2);
  EXPECT_EQ(articulos96().size(), articulos);
  const QStringList escritas = escrituras();
  EXPECT_LE(escritas.size(), articulos / 100 + 1) << escritas.join(u'\n').toStdString();
}

// The add holds its transaction on a connection of its own, off the
// window's thread: while it runs, the window's thread serves its events (the
// notice and its Cancelar, a timer) with no transaction open there, and the
// window's connection still reads the list as it was (SQLite in WAL).
TEST_P(AltaMasiva, CorreFueraDelHiloDeLaVentana) {
  FrmTarifario& v = lista96();
  v.Edicion.intervaloAviso = 0;
  ktprueba::ContarTrabajo contar;
  const VistoDuranteElAviso visto = mirarDuranteElAviso(
      [&] {
        ui::Script::answer(ui::vbYes);  // every article
        pulsar(v, 2);
      },
      [&] { return valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '  96'")); });
  const ktprueba::Conteo& c = contar.terminar();
  EXPECT_GT(visto.vueltas, 0) << "the window's thread serves its events during the add";
  EXPECT_EQ(visto.conTransaccion, 0);
  EXPECT_EQ(c.vueltasEnTransaccion, 0) << c.resumen();
  EXPECT_EQ(visto.leido, QStringLiteral("1")) << "read as it was, while the add held its rows";
  EXPECT_EQ(c.transacciones, 1) << c.resumen();
  EXPECT_EQ(c.confirmadas, 1) << c.resumen();
  EXPECT_EQ(articulos96().size(), valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")).toInt());
}

// A failure at any write of the add, or at its commit, leaves the list and
// the master as they were, and the user is told; the window goes on
// working. From another list (its rows added one by one) and from the
// master (whose rows SQLite builds inside one statement).
TEST_P(AltaMasiva, UnFalloAMitadNoDejaNada) {
  FrmTarifario& v = lista96();
  const struct {
    int boton;
    std::function<void()> preparar;
    QStringList agregados;  // empty: the whole master
  } casos[] = {
      {3, [] { responder(QStringLiteral("97")); }, {"KT-A1", "KT-A2", "KT-H1"}},
      {2, [] { ui::Script::answer(ui::vbYes); }, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.boton);
    ktprueba::TodoONada(conexion(), [&] {
      ui::Script::clear();
      c.preparar();
      pulsar(v, c.boton);
      const std::vector<ui::Asked>& preguntas = ui::Script::asked();
      const bool fallo = !preguntas.empty() && preguntas.back().prompt.startsWith(
                                                   QStringLiteral("No se pudieron agregar los artículos: la lista quedó como estaba."));
      if (fallo) {
        EXPECT_EQ(preguntas.back().buttons, ui::vbCritical);
      }
      return !fallo;
    });
    if (c.agregados.isEmpty()) {
      EXPECT_EQ(articulos96().size(), valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")).toInt());
    } else {
      EXPECT_EQ(articulos96(), c.agregados);
    }
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  96' AND IDARTICULO <> 'KT-A2'"));
  }
}

// Away from the last page only "Aumentar %" (and "Aplicar Formulas") work.
TEST_P(AltaMasiva, LejosDeLaUltimaPaginaSoloSeAvisa) {
  FrmTarifario& v = ventana();
  v.txtFields[0]->setText(QStringLiteral("1"));
  v.txtFields.ByDataField(QStringLiteral("Nombre"))->setText(QStringLiteral("LISTA MINORISTA"));
  v.cmdFiltrar_Click();
  ASSERT_TRUE(ui::Script::asked().empty()) << ui::Script::prompts().join(u'|').toStdString();
  v.CvDbGrid1->setPageSize(100);
  v.CvDbGrid1->CargarPaginas();
  ASSERT_LT(v.CvDbGrid1->PaginaActual(), v.CvDbGrid1->UltimaPagina());
  ui::Script::clear();
  sentencias();
  for (int boton : {0, 2, 3, 7}) {
    v.CmdOpcion_Click(boton);
    ASSERT_EQ(ui::Script::asked().size(), 1u) << boton << ui::Script::prompts().join(u'|').toStdString();
    EXPECT_EQ(ui::Script::asked()[0].prompt,
              QStringLiteral("Para agregar artículos a la lista deberá moverse al final de la misma.\r\nUna vez allí "
                             "vuelva a intentarlo."));
    EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Aviso al Usuario"));
    ui::Script::clear();
  }
  EXPECT_TRUE(escrituras().isEmpty());
  responder({});
  v.CmdOpcion_Click(4);
  EXPECT_EQ(ui::Script::pending(), 0) << "the look-up of the lists opened";
  EXPECT_TRUE(mensajes().empty());
}

// "Aumentar %" offers the lists of the window's type and starts the program
// with the chosen list's code and type; the password never travels on its
// command line. Without the program the user is told so and nothing starts.
TEST_P(AltaMasiva, AumentarPorcentajeArrancaElProgramaConLaLista) {
  DB_Dll& d = sesion().gDB();
  d.gUserPassWord = QStringLiteral("clave-de-base-kt");
  sesion().gPasswordUsuario = QStringLiteral("clave-de-usuario-kt");
  const QString programa = FrmTarifario::ProgramaAumentoGlobal();
  const QString argumentos = QDir(QFileInfo(programa).absolutePath()).filePath(QStringLiteral("argumentos.txt"));

  // Not installed.
  QStringList iniciados;
  common::setIniciador([&](const QString& p, const QStringList&, const QString&, qint64*) {
    iniciados << p;
    return true;
  });
  FrmTarifario& v = lista96();
  QStringList ofrecidas;
  responder(QStringLiteral("96"), &ofrecidas);
  pulsar(v, 4);
  EXPECT_TRUE(ofrecidas.contains(QStringLiteral("96")));
  EXPECT_TRUE(ofrecidas.contains(QStringLiteral("97")));
  EXPECT_FALSE(ofrecidas.contains(QStringLiteral("95"))) << "a purchase list only";
  EXPECT_TRUE(iniciados.isEmpty());
  ASSERT_EQ(mensajes().size(), 1u);
  EXPECT_TRUE(mensajes()[0].prompt.startsWith(QStringLiteral("El programa de aumento global de precios no está instalado.")));
  EXPECT_EQ(mensajes()[0].buttons, ui::vbCritical);

  // A stand-in installed in the program folder, started for real.
  common::setIniciador({});
  QFile::remove(programa);
  ASSERT_TRUE(QFile::copy(QStringLiteral(KT_AUMENTO_PRUEBA), programa));
  QFile(programa).setPermissions(QFile(programa).permissions() | QFileDevice::ExeOwner);
  ui::Script::clear();
  responder(QStringLiteral("96"));
  pulsar(v, 4);
  EXPECT_TRUE(mensajes().empty()) << ui::Script::prompts().join(u'|').toStdString();
  ASSERT_TRUE(ktprueba::esperar([&] { return QFile::exists(argumentos); }));
  QFile f(argumentos);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString recibido = QString::fromUtf8(f.readAll());
  // The list's code as the look-up gives it ("  96"), its type, and the
  // launch text's rule on a blank in the extra parameter.
  EXPECT_EQ(recibido, common::TextoLanzamiento(QStringLiteral(" 96|V")) + u'\n');
  EXPECT_TRUE(recibido.contains(QStringLiteral("@Password=") + d.gDBName + u';'));
  EXPECT_FALSE(recibido.contains(QStringLiteral("clave-de-base-kt")));
  EXPECT_FALSE(recibido.contains(QStringLiteral("clave-de-usuario-kt")));
  EXPECT_TRUE(escrituras().isEmpty());
}

// A list whose prices include VAT takes the master's prices (without VAT)
// with the article's rate added, the general one when it has none; an
// exempt article's prices pass as they are. Another list's prices pass by
// that list's own condition.
TEST_P(AltaMasiva, UnaListaConIvaRecibeLosPreciosConIva) {
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET TASAIVA = 10.5 WHERE IDARTICULO = 'KT-A4'"));
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET EXENTO = 1, PRECIO1 = 50 WHERE IDARTICULO = 'KT-A3'"));
  FrmTarifario& v = lista96();
  v.ChkConIVa->setChecked(true);
  responder(QStringLiteral("KTF"));
  pulsar(v, 1, QStringLiteral("IDFamilia"));
  EXPECT_EQ(articulos96(), (QStringList{"KT-A1", "KT-A2", "KT-A3", "KT-A4"}));
  // 20 and 80 at 21 %, 8 at 10.5 %; the cost stays as it is.
  // The margin of class 1 (the configured sales class) over the cost, on the
  // price without VAT: 20 / 10.5.
  EXPECT_EQ(fila96(QStringLiteral("CAST(ROUND(PRECIO1 * 100, 0) AS int) || '|' || CAST(ROUND(PRECIO8 * 100, 0) AS int) "
                                  "|| '|' || CAST(ROUND(COSTO * 100, 0) AS int) || '|' || CONIVA || '|' || "
                                  "CAST(ROUND(UTILIDAD * 100, 0) AS int)"),
                   QStringLiteral("KT-A1")),
            QStringLiteral("2420|9680|1050|1|9048"));
  EXPECT_EQ(fila96(QStringLiteral("CAST(ROUND(PRECIO1 * 100, 0) AS int)"), QStringLiteral("KT-A4")), QStringLiteral("884"));
  EXPECT_EQ(fila96(QStringLiteral("CAST(ROUND(PRECIO1 * 100, 0) AS int)"), QStringLiteral("KT-A3")), QStringLiteral("5000"));

  // From a list with VAT into one without: taken off.
  ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  96' AND IDARTICULO <> 'KT-A2'"));
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET PRECIO1 = 121, CONIVA = 1 WHERE IDLISTA = '  97' AND IDARTICULO = 'KT-A1'"));
  v.ChkConIVa->setChecked(false);
  ui::Script::clear();
  responder(QStringLiteral("97"));
  pulsar(v, 3);
  EXPECT_EQ(fila96(QStringLiteral("CAST(ROUND(PRECIO1 * 100, 0) AS int) || '|' || CONIVA"), QStringLiteral("KT-A1")),
            QStringLiteral("10000|0"));
}

// The prices an add converts are the conversion routine's, to the cent, on
// both engines and both ways: also where the VAT added or taken off falls on
// half a cent or beyond the four decimals of an amount, at the article's rate
// or the general one; exempt articles' and class 2's prices pass unchanged.
TEST_P(AltaMasiva, LosPreciosConvertidosSonLosDeLaRutinaAlCentavo) {
  const struct {
    const char* codigo;
    const char* precio;
    const char* tasa;
    int exento;
  } articulos[] = {
      {"KT-R1", "0.05", "10", 0},       {"KT-R2", "12.5", "21", 0},     {"KT-R3", "1.15", "10", 0},
      {"KT-R4", "99.99", "0", 0},       {"KT-R5", "33.33", "27", 1},    {"KT-R6", "0.0001", "21", 0},
      {"KT-R7", "123456.7891", "10.5", 0}, {"KT-R8", "2.4205", "21", 0}, {"KT-R9", "-7.35", "10", 0},
  };
  for (const auto& a : articulos)
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO1, PRECIO2, TASAIVA, EXENTO) "
                            "VALUES ('%1', 'R', %2, %2, %3, %4)")
                 .arg(QLatin1String(a.codigo), QLatin1String(a.precio), QLatin1String(a.tasa))
                 .arg(a.exento));
  DB_Dll& d = sesion().gDB();
  const auto importe = [&](const QString& sql) {
    return corwprint::Utilidades::instancia().ValorMoneda(d.gCnn().Execute(sql)(0).Value());
  };
  for (const bool maestroConIva : {false, true}) {
    SCOPED_TRACE(maestroConIva ? "VAT taken off" : "VAT added");
    DatosTarifarioAlta::Alta alta;
    alta.origen = QStringLiteral("V_MA_ARTICULOS");
    alta.condicion = QStringLiteral("WHERE IDARTICULO LIKE 'KT-R%'");
    alta.cabecera.lista = QStringLiteral("  96");
    alta.cabecera.tipo = QStringLiteral("V");
    alta.cabecera.nombre = QStringLiteral("DESTINO");
    alta.cabecera.conIva = !maestroConIva;
    alta.iva.destinoConIva = !maestroConIva;
    alta.iva.tasaGeneral = vb::Currency::fromInt(21);
    alta.iva.decimales = vb::Currency::fromInt(2);
    alta.iva.clase2ConIva = true;
    alta.maestroConIva = maestroConIva;
    escrituras();
    const DatosTarifarioAlta::Resultado r =
        DatosTarifarioAlta::Agregar(d, alta, nullptr, [](const QString&) { return false; });
    ASSERT_FALSE(r.error) << r.error->Description.toStdString();
    if (!esPg()) {
      // SQLite builds the rows inside the database, by one statement.
      const QStringList escritas = escrituras();
      ASSERT_EQ(escritas.size(), 1) << escritas.join(u'\n').toStdString();
      EXPECT_TRUE(escritas[0].contains(QStringLiteral("kt_alta_precio"))) << escritas[0].toStdString();
    }
    EXPECT_EQ(r.agregados, long(std::size(articulos)));
    filanueva::Iva iva = alta.iva;
    iva.origenConIva = maestroConIva;
    for (const auto& a : articulos) {
      SCOPED_TRACE(a.codigo);
      const QString donde = QStringLiteral(" WHERE IDARTICULO = '%1'").arg(QLatin1String(a.codigo));
      const vb::Currency maestro = importe(QStringLiteral("SELECT PRECIO1 FROM V_MA_ARTICULOS") + donde);
      const vb::Currency tasa = importe(QStringLiteral("SELECT TASAIVA FROM V_MA_ARTICULOS") + donde);
      const QString lista = QStringLiteral(" FROM V_TARIFARIO") + donde + QStringLiteral(" AND IDLISTA = '  96'");
      EXPECT_EQ(importe(QStringLiteral("SELECT PRECIO1") + lista).toString(),
                filanueva::precioConIvaDeDestino(maestro, iva, a.exento != 0, tasa).toString());
      EXPECT_EQ(importe(QStringLiteral("SELECT PRECIO2") + lista).toString(), maestro.toString());
    }
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  96' AND IDARTICULO LIKE 'KT-R%'"));
  }
}

// Each row an add writes carries the margin its prices give over its cost,
// as the list's grid works it out, on every kind of list and from either
// source: on a list with VAT the price with the article's rate (the general
// one when it has none) and the margin of the price without it.
TEST_P(AltaMasiva, LasFilasAgregadasGuardanElMargenDeSusPrecios) {
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET UTILIDAD = 0, TASAIVA = 10.5 WHERE IDARTICULO = 'KT-A4'"));
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET CONIVA = 1, UTILIDAD = 0, PRECIO1 = 24.2 WHERE IDLISTA = '  97' AND "
                          "TIPOLISTA = 'V' AND IDARTICULO = 'KT-A1'"));
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET CONIVA = 1, UTILIDAD = 0, PRECIO1 = 7.26 WHERE IDLISTA = '  97' AND "
                          "TIPOLISTA = 'V' AND IDARTICULO = 'KT-A2'"));
  const struct {
    const char* tipo;
    bool conIva;
    bool deOtraLista;
    const char* esperado;  // article|price 1|margin|VAT flag, in cents
  } casos[] = {
      {"V", true, false, "KT-A1|2420|9048|1 KT-A2|726|2000|1 KT-A4|884|1429|1"},
      {"V", false, false, "KT-A1|2000|9048|0 KT-A2|600|2000|0 KT-A4|800|1429|0"},
      {"C", false, false, "KT-A1|2000|9048|0 KT-A2|600|2000|0 KT-A4|800|1429|0"},
      {"V", true, true, "KT-A1|2420|6667|1 KT-A2|726|2000|1"},
      {"C", false, true, "KT-A1|2000|6667|0 KT-A2|600|2000|0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.tipo << " con IVA " << c.conIva << " de otra lista " << c.deOtraLista);
    DatosTarifarioAlta::Alta alta;
    alta.origen = QLatin1String(c.deOtraLista ? "V_TARIFARIO" : "V_MA_ARTICULOS");
    alta.condicion = c.deOtraLista ? QStringLiteral("WHERE IDLISTA = '  97' AND TIPOLISTA = 'V'")
                                   : QStringLiteral("WHERE IDARTICULO IN ('KT-A1', 'KT-A2', 'KT-A4')");
    alta.cabecera.lista = QStringLiteral("  95");
    alta.cabecera.tipo = QLatin1String(c.tipo);
    alta.cabecera.nombre = QStringLiteral("MARGENES");
    alta.cabecera.conIva = alta.iva.destinoConIva = c.conIva;
    alta.iva.tasaGeneral = vb::Currency::fromInt(21);
    alta.iva.decimales = vb::Currency::fromInt(2);
    alta.claseVenta = 1;
    const DatosTarifarioAlta::Resultado r =
        DatosTarifarioAlta::Agregar(sesion().gDB(), alta, nullptr, [](const QString&) { return false; });
    ASSERT_FALSE(r.error) << r.error->Description.toStdString();
    EXPECT_EQ(columna(QStringLiteral("SELECT IDARTICULO || '|' || CAST(ROUND(PRECIO1 * 100, 0) AS int) || '|' || "
                                     "CAST(ROUND(UTILIDAD * 100, 0) AS int) || '|' || CONIVA FROM V_TARIFARIO WHERE "
                                     "IDLISTA = '  95' ORDER BY IDARTICULO"))
                  .join(u' '),
              QLatin1String(c.esperado));
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  95'"));
  }
}

// Two stations adding to one list at the same moment: the one that comes
// second waits for the first, finds its rows in the list and adds, and
// counts, only what is still missing. The other station is a second
// connection on a thread of its own, doing what an add does: holding the
// list, adding KT-A1 and KT-A4, and committing a moment later.
TEST_P(AltaMasiva, DosAltasALaVezNoRepitenArticulos) {
  FrmTarifario& v = lista96();
  const std::string falla = otraEstacionMientras(
      {QStringLiteral("UPDATE V_TARIFARIOCAB SET NOMBRE = NOMBRE WHERE IDLISTA = '  96' AND TIPOLISTA = 'V'"),
       QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE) VALUES "
                      "('  96', 'V', 'KT-A1', 'DESTINO'), ('  96', 'V', 'KT-A4', 'DESTINO')")},
      [&] {
        responder(QStringLiteral("KTF"));
        pulsar(v, 1, QStringLiteral("IDFamilia"));
      });
  ASSERT_TRUE(falla.empty()) << falla;
  EXPECT_EQ(articulos96(), (QStringList{"KT-A1", "KT-A2", "KT-A3", "KT-A4"}));
  EXPECT_EQ(ui::Script::prompts().last(), QStringLiteral("Se agregaron satisfactoriamente 1 Items"));
}

// The database keeps a list from holding an article twice, whoever writes
// (the code compared as codes are: without regard to case or trailing
// blanks); rows without an article code may be several.
TEST_P(AltaMasiva, UnaListaTieneCadaArticuloUnaVez) {
  const auto insertar = [&](const char* articulo) {
    try {
      conexion().Execute(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO) VALUES ('  96', 'V', '") +
                         QLatin1String(articulo) + QStringLiteral("')"));
      return true;
    } catch (const vb::VbError&) {
      return false;
    }
  };
  EXPECT_FALSE(insertar("KT-A2"));
  EXPECT_FALSE(insertar("kt-a2  "));
  EXPECT_TRUE(insertar("KT-A2X"));
  EXPECT_TRUE(insertar(""));
  EXPECT_TRUE(insertar(""));
  EXPECT_TRUE(insertar("   "));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '  96'")), QStringLiteral("5"));
}

INSTANTIATE_TEST_SUITE_P(Motores, AltaMasiva, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
