// Applying a list's formulas: every row of the list without a price policy,
// results in formula order, the formulas stored, the cost passed on to the
// master and the sales lists, all or nothing.
#include "TarifarioPrueba.h"
#include "support/TodoONada.h"

#include "common/widgets/Dll_Display.h"
#include "common/widgets/Lbf_CtrlDisplay.h"
#include "grid/widgets/CvDbGrid.h"
#include "pricelists/widgets/FrmTarifario.h"
#include "common/widgets/Dll_Display.h"
#include "common/widgets/Lbf_CtrlDisplay.h"
#include "grid/widgets/CvDbGrid.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include "platform/interaction/MsgBox.h"
#include "support/ConteoTrabajo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace tarifarioprueba {
namespace {

const QString kProveedorFormulas = QStringLiteral("2.1.1.0002");
// More rows than one block of the run reads.
constexpr int kGeneradas = 2100;

// Purchase list "  98" (supplier 2.1.1.0002): KT-F1 (VAT 10.5 %, 2 kilos,
// that supplier's), KT-F2 (no VAT rate of its own), KT-F3 under a price
// policy, and KT-G0001.. with cost 1. KT-F1 also on sales list "  98" and on
// purchase list "  99".
class Formulas : public PruebaTarifario {
 protected:
  void despuesDeAbrir() override {
    PruebaTarifario::despuesDeAbrir();
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  98'"));
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  99'"));
    // Showing the list saves its header.
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA = '  98'"));
    alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'KT-%'"));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, TASAIVA, KILOS, "
                            "CUENTAPROVEEDOR) VALUES ('KT-F1', 'UNO', 100, 10.5, 2, '2.1.1.0002')"));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, TASAIVA) VALUES "
                            "('KT-F2', 'DOS', 10, 0)"));
    const char* const filas[] = {
        "'  98', 'C', 'KT-F1', 100, 5, 20, 0, 44, NULL",  "'  98', 'C', 'KT-F2', 10, 7, 3, 0, 44, NULL",
        "'  98', 'C', 'KT-F3', 100, 5, 20, 0, 44, '  97'", "'  98', 'V', 'KT-F1', 100, 5, 20, 0, 44, NULL",
        "'  99', 'C', 'KT-F1', 100, 5, 20, 0, 44, NULL",
    };
    for (const char* f : filas)
      ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, COSTO, PRECIO1, PRECIO2, "
                              "PRECIO3, PRECIO4, POLITICAPRECIOS, NOMBRE, FCOSTO, FCLASE4, DESDETRIGGER, "
                              "ACTUALIZABASE, IDMONEDA) VALUES (") +
               QLatin1String(f) + QStringLiteral(", 'FORMULAS', 'f0', 'f4', 1, 0, 1)"));
    ado::Connection& cn = conexion();
    cn.BeginTrans();
    ado::Command alta;
    alta.setActiveConnection(cn);
    alta.setPrepared(true);
    alta.setCommandText(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, COSTO, FCOSTO, "
                                       "DESDETRIGGER, ACTUALIZABASE) VALUES ('  98', 'C', ?, 1, 'f0', 1, 0)"));
    for (int i = 1; i <= kGeneradas; ++i)
      alta.Execute(nullptr, {vb::Variant(QStringLiteral("KT-G%1").arg(i))}, ado::adExecuteNoRecords);
    cn.CommitTrans();
  }

  // List 98 shown, linked to the master, with these formulas typed.
  FrmTarifario& lista() {
    FrmTarifario& v = ventana(QStringLiteral("C"));
    v.txtFields[0]->setText(QStringLiteral("98"));
    v.txtFields.ByDataField(QStringLiteral("Nombre"))->setText(QStringLiteral("FORMULAS"));
    v.cmdFiltrar_Click();
    v.txtFields.ByDataField(QStringLiteral("CUENTAPROVEEDOR"))->setText(kProveedorFormulas);
    v.Cargando = true;
    v.ChkActualizaBase->setChecked(true);
    v.Cargando = false;
    const char* const formulas[][2] = {
        {"FCosto", " <COSTO> * 2 "},  {"FClase1", "<CLASE2>+1"}, {"FClase2", "<COSTO>%+10"},
        {"FClase3", "<CLASE2>*<IVA>"}, {"FClase4", ""},          {"FClase5", "<COSTO>+<KILOS>"},
    };
    for (const auto& f : formulas) v.txtFields.ByDataField(QLatin1String(f[0]))->setText(QString::fromUtf8(f[1]));
    ui::Script::clear();
    sentencias();
    return v;
  }

  QString fila(const QString& lista, const QString& tipo, const QString& articulo) {
    return valor(QStringLiteral("SELECT ") + kColumnas + QStringLiteral(" FROM V_TARIFARIO WHERE IDLISTA = '") + lista +
                 QStringLiteral("' AND TIPOLISTA = '") + tipo + QStringLiteral("' AND IDARTICULO = '") + articulo + u'\'');
  }
  // The whole of list 98 and of the rows and articles it may touch.
  QStringList todo() {
    return columna(QStringLiteral("SELECT IDLISTA || TIPOLISTA || IDARTICULO || '|' || ") + kColumnas +
                   QStringLiteral(" FROM V_TARIFARIO WHERE IDLISTA IN ('  98', '  99') ORDER BY ID")) +
           columna(QStringLiteral("SELECT ") + centavos("COSTO") +
                   QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'KT-%' ORDER BY IDARTICULO"));
  }

  // Amounts in cents, Null formulas as "-", the link and trigger flags as 0/1.
  static QString centavos(const char* columna) {
    return QStringLiteral("CAST(ROUND(COALESCE(%1, 0) * 100, 0) AS int)").arg(QLatin1String(columna));
  }
  const QString kColumnas = centavos("COSTO") + QStringLiteral(" || '|' || ") + centavos("PRECIO1") +
                            QStringLiteral(" || '|' || ") + centavos("PRECIO2") + QStringLiteral(" || '|' || ") +
                            centavos("PRECIO3") + QStringLiteral(" || '|' || ") + centavos("PRECIO4") +
                            QStringLiteral(" || '|' || ") + centavos("PRECIO5") +
                            QStringLiteral(" || '|' || COALESCE(FCOSTO, '-') || '|' || COALESCE(FCLASE1, '-') || '|' || "
                                           "COALESCE(FCLASE4, '-') || '|' || COALESCE(FCLASE5, '-') || '|' || "
                                           "CASE WHEN ACTUALIZABASE = 1 THEN 1 ELSE 0 END || "
                                           "CASE WHEN DESDETRIGGER = 1 THEN 1 ELSE 0 END");
};

// Results in formula order (a class sees the new cost and the classes
// evaluated before it, the old values of the later ones), the article's VAT
// rate or the general one, formulas stored without blanks, an empty box
// stored as no formula with its column left alone.
TEST_P(Formulas, SeAplicanATodaLaListaEnOrden) {
  FrmTarifario& v = lista();
  ui::Script::answer(ui::vbYes);
  v.AplicarFormulas();
  ASSERT_FALSE(v.Edicion.huboError) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(ui::Script::prompts(),
            QStringList({QStringLiteral("Esta a punto de variar toda la lista de Precios, aplicando las formulas "
                                        "cargadas!\r\nFilas a actualizar: %1\r\n-Confirma???")
                             .arg(kGeneradas + 2),
                         QStringLiteral("Proceso Finalizado!!!\r\nFórmulas aplicadas con éxito!!!\r\n"
                                        "Filas actualizadas: %1\r\n"
                                        "Filas sin cambios por tener Política de Precios: 1")
                             .arg(kGeneradas + 2)}));

  // 200 = 100 * 2; 21 = old class 2 + 1; 220 = 200 + 10 %; 2310 = 220 * 10.5; 202 = 200 + 2 kilos.
  EXPECT_EQ(fila(QStringLiteral("  98"), QStringLiteral("C"), QStringLiteral("KT-F1")),
            QStringLiteral("20000|2100|22000|231000|4400|20200|<COSTO>*2|<CLASE2>+1|-|<COSTO>+<KILOS>|10"));
  // The general rate 21; no kilos: a last operand of 0 is not applied.
  EXPECT_EQ(fila(QStringLiteral("  98"), QStringLiteral("C"), QStringLiteral("KT-F2")),
            QStringLiteral("2000|400|2200|46200|4400|2000|<COSTO>*2|<CLASE2>+1|-|<COSTO>+<KILOS>|10"));
  // Under a price policy, and on another list: as they were.
  EXPECT_EQ(fila(QStringLiteral("  98"), QStringLiteral("C"), QStringLiteral("KT-F3")),
            QStringLiteral("10000|500|2000|0|4400|0|f0|-|f4|-|01"));
  EXPECT_EQ(fila(QStringLiteral("  99"), QStringLiteral("C"), QStringLiteral("KT-F1")),
            QStringLiteral("10000|500|2000|0|4400|0|f0|-|f4|-|01"));
  // Every generated row once, across the blocks the run reads.
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDARTICULO LIKE 'KT-G%' AND COSTO = 2 AND "
                                 "PRECIO2 = 2.2 AND FCOSTO = '<COSTO>*2' AND ACTUALIZABASE = 1")),
            QString::number(kGeneradas));
  // The cost reaches the supplier's article in the master, and the sales rows.
  EXPECT_EQ(valor(QStringLiteral("SELECT ") + centavos("COSTO") +
                  QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = 'KT-F1'")),
            QStringLiteral("20000"));
  EXPECT_EQ(valor(QStringLiteral("SELECT ") + centavos("COSTO") +
                  QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = 'KT-F2'")),
            QStringLiteral("1000"));
  EXPECT_EQ(fila(QStringLiteral("  98"), QStringLiteral("V"), QStringLiteral("KT-F1")).section(u'|', 0, 0),
            QStringLiteral("20000"));

  // The shown page holds what was stored.
  const ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  bool vista = false;
  for (int i = 1; i < g.Rows(); ++i) {
    if (g.TextMatrix(i, 1).trimmed() != QLatin1String("KT-F1")) continue;
    vista = true;
    EXPECT_EQ(g.TextMatrix(i, 9).toDouble(), 200);
    EXPECT_EQ(g.TextMatrix(i, 13).toDouble(), 2310);
  }
  EXPECT_TRUE(vista);
}

// A load that chose some rows of the list (its filters, over every page)
// applies the formulas to those rows only: the question says how many, the
// rows left out keep their values and formulas.
TEST_P(Formulas, SoloLasFilasDeLaCarga) {
  FrmTarifario& v = ventana(QStringLiteral("C"));
  v.txtFields[0]->setText(QStringLiteral("98"));
  v.txtFields.ByDataField(QStringLiteral("Nombre"))->setText(QStringLiteral("FORMULAS"));
  v.txtFields.ByDataField(QStringLiteral("CodigoDesde"))->setText(QStringLiteral("KT-F1"));
  v.txtFields.ByDataField(QStringLiteral("CodigoHasta"))->setText(QStringLiteral("KT-F3"));
  v.cmdFiltrar_Click();
  ASSERT_EQ(v.CvDbGrid1->MsFlexGrid->Rows() - 1, 3);
  // The filters typed after the load change nothing of what it chose.
  v.txtFields.ByDataField(QStringLiteral("CodigoHasta"))->clear();
  v.txtFields.ByDataField(QStringLiteral("FCosto"))->setText(QStringLiteral("<COSTO>*3"));
  const QStringList fuera = columna(QStringLiteral("SELECT IDLISTA || TIPOLISTA || IDARTICULO || '|' || ") + kColumnas +
                                    QStringLiteral(" FROM V_TARIFARIO WHERE IDLISTA IN ('  98', '  99') AND NOT "
                                                   "(IDLISTA = '  98' AND TIPOLISTA = 'C' AND IDARTICULO IN "
                                                   "('KT-F1', 'KT-F2')) ORDER BY ID"));
  ui::Script::clear();
  ui::Script::answer(ui::vbYes);
  v.AplicarFormulas();
  ASSERT_FALSE(v.Edicion.huboError) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(ui::Script::prompts(),
            QStringList({QStringLiteral("Esta a punto de variar toda la lista de Precios, aplicando las formulas "
                                        "cargadas!\r\nFilas a actualizar: 2\r\n-Confirma???"),
                         QStringLiteral("Proceso Finalizado!!!\r\nFórmulas aplicadas con éxito!!!\r\n"
                                        "Filas actualizadas: 2\r\n"
                                        "Filas sin cambios por tener Política de Precios: 1")}));
  EXPECT_EQ(fila(QStringLiteral("  98"), QStringLiteral("C"), QStringLiteral("KT-F1")).section(u'|', 0, 0),
            QStringLiteral("30000"));
  EXPECT_EQ(fila(QStringLiteral("  98"), QStringLiteral("C"), QStringLiteral("KT-F2")).section(u'|', 0, 0),
            QStringLiteral("3000"));
  // KT-F3 (its policy), the generated rows and the other lists: as they were
  // (the sales row of KT-F1 takes its new cost, as a typed one would).
  QStringList despues = columna(QStringLiteral("SELECT IDLISTA || TIPOLISTA || IDARTICULO || '|' || ") + kColumnas +
                                QStringLiteral(" FROM V_TARIFARIO WHERE IDLISTA IN ('  98', '  99') AND NOT "
                                               "(IDLISTA = '  98' AND TIPOLISTA = 'C' AND IDARTICULO IN "
                                               "('KT-F1', 'KT-F2')) ORDER BY ID"));
  ASSERT_EQ(despues.size(), fuera.size());
  for (int i = 0; i < fuera.size(); ++i) {
    if (fuera[i].startsWith(QLatin1String("  98VKT-F1|"))) continue;
    EXPECT_EQ(despues[i], fuera[i]);
  }
  EXPECT_EQ(fuera.size(), kGeneradas + 3);
}

// With every box empty the values stay and the rows lose their formulas.
TEST_P(Formulas, SinFormulasQuedanLosValores) {
  FrmTarifario& v = lista();
  for (const char* caja : {"FCosto", "FClase1", "FClase2", "FClase3", "FClase5"})
    v.txtFields.ByDataField(QLatin1String(caja))->clear();
  ui::Script::answer(ui::vbYes);
  v.AplicarFormulas();
  ASSERT_FALSE(v.Edicion.huboError);
  EXPECT_EQ(fila(QStringLiteral("  98"), QStringLiteral("C"), QStringLiteral("KT-F1")),
            QStringLiteral("10000|500|2000|0|4400|0|-|-|-|-|10"));
  EXPECT_EQ(fila(QStringLiteral("  98"), QStringLiteral("C"), QStringLiteral("KT-F3")),
            QStringLiteral("10000|500|2000|0|4400|0|f0|-|f4|-|01"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDARTICULO LIKE 'KT-G%' AND FCOSTO IS NULL")),
            QString::number(kGeneradas));

  // One formula over a grid row: its cells and its article's data, the
  // general VAT rate for an article without one.
  const ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  int vistas = 0;
  for (int i = 1; i < g.Rows(); ++i) {
    const QString articulo = g.TextMatrix(i, 1).trimmed();
    if (articulo != QLatin1String("KT-F1") && articulo != QLatin1String("KT-F2")) continue;
    ++vistas;
    QString formula = QStringLiteral("<COSTO> * <IVA> + <KILOS>");
    vb::Currency resultado;
    v.EvaluarFormula(formula, i, resultado);
    EXPECT_EQ(formula, QStringLiteral("<COSTO>*<IVA>+<KILOS>"));
    EXPECT_EQ(resultado.toDouble(), articulo == QLatin1String("KT-F1") ? 1052 : 210) << articulo.toStdString();
  }
  EXPECT_EQ(vistas, 2);
}

// A list whose rows all follow a price policy (as a bulk add leaves the
// articles that have one) takes no formula, and the outcome says so rather
// than telling of success; the boxes-empty run counts the rows it cleared.
TEST_P(Formulas, SinFilasQueTomenLasFormulasNoSeDiceExito) {
  FrmTarifario& v = lista();
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET POLITICAPRECIOS = '  97' WHERE IDLISTA = '  98' AND TIPOLISTA = 'C'"));
  const QStringList antes = todo();
  ui::Script::answer(ui::vbYes);
  v.AplicarFormulas();
  ASSERT_FALSE(v.Edicion.huboError);
  EXPECT_EQ(todo(), antes);
  const std::vector<ui::Asked> preguntas = ui::Script::asked();
  ASSERT_EQ(preguntas.size(), 2u);
  EXPECT_EQ(preguntas[1].prompt, QStringLiteral("Proceso Finalizado!!!\r\nNo se aplicaron las fórmulas a ninguna "
                                                "fila.\r\nFilas actualizadas: 0\r\n"
                                                "Filas sin cambios por tener Política de Precios: %1")
                                     .arg(kGeneradas + 3));
  EXPECT_EQ(preguntas[1].buttons & 0x70, ui::vbExclamation);

  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET POLITICAPRECIOS = NULL WHERE IDLISTA = '  98' AND TIPOLISTA = 'C' "
                          "AND IDARTICULO LIKE 'KT-G%'"));
  for (const char* caja : {"FCosto", "FClase1", "FClase2", "FClase3", "FClase5"})
    v.txtFields.ByDataField(QLatin1String(caja))->clear();
  ui::Script::clear();
  ui::Script::answer(ui::vbYes);
  v.AplicarFormulas();
  ASSERT_EQ(ui::Script::prompts().size(), 2);
  EXPECT_TRUE(ui::Script::prompts()[1].endsWith(QStringLiteral("Filas actualizadas: %1\r\n"
                                                               "Filas sin cambios por tener Política de Precios: 3")
                                                    .arg(kGeneradas)))
      << ui::Script::prompts()[1].toStdString();
}

// Declined or cancelled: the list, the master and the sales rows stay
// exactly as they were.
TEST_P(Formulas, NoOCanceladoNoCambiaNada) {
  enum class Como { No, Cancelar };
  for (const Como como : {Como::No, Como::Cancelar}) {
    SCOPED_TRACE(int(como));
    FrmTarifario& v = lista();
    const QStringList antes = todo();
    if (como == Como::Cancelar) {
      // The cancel button pressed as soon as the notice lets events run.
      QTimer::singleShot(0, [] {
        if (common::Lbf_CtrlDisplay* n = common::gDisplay().VentanaActual()) n->CmdDisplayCancelar->click();
      });
    }
    ui::Script::answer(como == Como::No ? ui::vbNo : ui::vbYes);
    v.AplicarFormulas();

    EXPECT_EQ(todo(), antes);
    const QStringList avisos = ui::Script::prompts();
    ASSERT_FALSE(avisos.isEmpty());
    if (como == Como::No) {
      EXPECT_EQ(avisos.size(), 1);
      EXPECT_TRUE(escrituras().isEmpty());
    } else {
      EXPECT_EQ(avisos.last(), QStringLiteral("Proceso cancelado: la lista quedó como estaba."));
    }
    EXPECT_EQ(common::gDisplay().VentanaActual(), nullptr) << "the notice is closed";
    EXPECT_TRUE(v.isEnabled());
  }
}

// Failing at any of its writes (a spread of them: the run has thousands)
// or at its commit, the run leaves every table as it was and says so.
TEST_P(Formulas, UnaEscrituraQueFallaDejaLaListaComoEstaba) {
  FrmTarifario& v = lista();
  const ktprueba::ResultadoTodoONada r = ktprueba::TodoONada(conexion(), [&] {
    ui::Script::clear();
    ui::Script::answer(ui::vbYes);
    v.Edicion.huboError = false;
    v.AplicarFormulas();
    EXPECT_EQ(common::gDisplay().VentanaActual(), nullptr) << "the notice is closed";
    EXPECT_TRUE(v.isEnabled());
    if (!v.Edicion.huboError) return true;
    const QStringList avisos = ui::Script::prompts();
    EXPECT_TRUE(!avisos.isEmpty() &&
                avisos.last().startsWith(QStringLiteral("No se pudieron aplicar las fórmulas; la lista quedó como estaba.")))
        << avisos.join(u'|').toStdString();
    return false;
  });
  EXPECT_GT(r.escrituras, kGeneradas);
}

// The run holds its transaction on a connection of its own, off the
// window's thread: while it runs, the window's thread serves its events (the
// notice, its Cancelar, a timer) with no transaction open there, and the
// window's connection reads the list as it was, unblocked (SQLite in WAL).
TEST_P(Formulas, CorrenFueraDelHiloDeLaVentana) {
  FrmTarifario& v = lista();
  ktprueba::ContarTrabajo contar;
  const VistoDuranteElAviso visto = mirarDuranteElAviso(
      [&] {
        ui::Script::answer(ui::vbYes);
        v.AplicarFormulas();
      },
      [&] {
        return valor(QStringLiteral("SELECT ") + centavos("COSTO") +
                     QStringLiteral(" FROM V_TARIFARIO WHERE IDLISTA = '  98' AND TIPOLISTA = 'C' AND "
                                    "IDARTICULO = 'KT-F1'"));
      });
  const ktprueba::Conteo& c = contar.terminar();
  ASSERT_FALSE(v.Edicion.huboError) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_GT(visto.vueltas, 0) << "the window's thread serves its events during the run";
  EXPECT_EQ(visto.conTransaccion, 0);
  EXPECT_EQ(c.vueltasEnTransaccion, 0) << c.resumen();
  EXPECT_EQ(visto.leido, QStringLiteral("10000")) << "read as it was, while the run held its changes";
  EXPECT_EQ(c.transacciones, 1) << c.resumen();
  EXPECT_EQ(c.confirmadas, 1) << c.resumen();
  EXPECT_EQ(fila(QStringLiteral("  98"), QStringLiteral("C"), QStringLiteral("KT-F1")).section(u'|', 0, 0),
            QStringLiteral("20000"));
}

// The help panel: its texts, opened by the image, closed by its "X", the
// "X" bold while the pointer is over it.
TEST_P(Formulas, LaAyudaDeFormulas) {
  FrmTarifario& v = ventana();
  EXPECT_TRUE(v.FrmformulasHelp->isHidden());
  EXPECT_EQ(v.Label3[6]->text(), QStringLiteral("Variables habilitadas: <COSTO><CLASE1><CLASE2><CLASE3><CLASE4><CLASE5>"
                                                "<CLASE6><CLASE7><IVA><KILOS><M3><IMPUESTOS>"));
  EXPECT_EQ(v.Label3[7]->text(), QStringLiteral("Operadores: %+ Suma un X%   %- Resta un X% + Suma  - Resta  *  "
                                                "Multiplicacion / Division \\Division Entera"));
  EXPECT_EQ(v.Label3[8]->text(), QStringLiteral("Ejemplo: <CLASE1> / 1.21 / 1.10 /  1.05 "));
  v.ImgFormulasHelp_Click();
  EXPECT_FALSE(v.FrmformulasHelp->isHidden());
  v.lblCerrar_MouseMove();
  EXPECT_TRUE(v.lblCerrar->font().bold());
  v.FrmformulasHelp_MouseMove();
  EXPECT_FALSE(v.lblCerrar->font().bold());
  v.lblCerrar_Click();
  EXPECT_TRUE(v.FrmformulasHelp->isHidden());
}

// A formula's result is stored with the decimals of article prices, and the
// stored margin follows the new cost and sales price (class 1): 100 / 3 * 4
// = 133.3332 is 133.33 with 2 decimals and 133.333 with 3, its margin over
// the cost of 100 the same less 100.
TEST_P(Formulas, ElResultadoSeGuardaConLosDecimalesYElMargenLoSigue) {
  const struct {
    int decimales;
    const char* precio;
    const char* margen;
  } casos[] = {{2, "133330", "33330"}, {3, "133333", "33333"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.decimales);
    ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET COSTO = 100, UTILIDAD = 7 WHERE IDLISTA = '  98' AND "
                            "IDARTICULO = 'KT-F1'"));
    FrmTarifario& v = lista();
    v.Edicion.ajustes.decimalesPrecio = vb::Currency::fromInt(c.decimales);
    for (const char* caja : {"FCosto", "FClase2", "FClase3", "FClase5"}) v.txtFields.ByDataField(QLatin1String(caja))->clear();
    v.txtFields.ByDataField(QStringLiteral("FClase1"))->setText(QStringLiteral("<COSTO>/3*4"));
    ui::Script::answer(ui::vbYes);
    v.AplicarFormulas();
    ASSERT_FALSE(v.Edicion.huboError);
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(ROUND(PRECIO1 * 1000, 0) AS int) || '|' || CAST(ROUND(UTILIDAD * 1000, "
                                   "0) AS int) FROM V_TARIFARIO WHERE IDLISTA = '  98' AND TIPOLISTA = 'C' AND "
                                   "IDARTICULO = 'KT-F1'")),
              QLatin1String(c.precio) + u'|' + QLatin1String(c.margen));
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, Formulas, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
