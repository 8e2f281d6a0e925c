// Showing a list's header and loading its rows with the filters.
#include "TarifarioPrueba.h"

#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/StatementLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QRegularExpression>
#include <algorithm>
#include <iostream>

namespace tarifarioprueba {
namespace {

using Carga = PruebaTarifario;

// Showing a list reads its header, links, decimals and comment, and writes nothing.
TEST_P(Carga, MostrarUnaListaLeeSinEscribir) {
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET MODIFICAPRECIOS = '08', FCOSTO = '<COSTO>*2' WHERE IDLISTA = '   1' "
                          "AND TIPOLISTA = 'V'"));
  // One row out of line with the rest: it stays so.
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET CONIVA = 0 WHERE ID = (SELECT MAX(ID) FROM V_TARIFARIO WHERE IDLISTA = "
                          "'   1')"));
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'DECIMALESLISTAV   1', "
                          "'3'), ('DATOS', 'COMENTARIOSLISTAV1', ' Solo mostrador ')"));
  alTerminar(QStringLiteral("UPDATE V_TARIFARIO SET MODIFICAPRECIOS = NULL, FCOSTO = NULL, CONIVA = 1 WHERE IDLISTA = "
                            "'   1' AND TIPOLISTA = 'V'"));
  alTerminar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('DECIMALESLISTAV   1', 'COMENTARIOSLISTAV1')"));
  const QString sinIva = valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE CONIVA = 0 AND IDLISTA = '   1'"));

  FrmTarifario& v = ventana();
  GrabaCfg(QStringLiteral("DecimalesListaV   1"), vb::Variant(QStringLiteral("3")));
  GrabaCfg(QStringLiteral("ComentariosListaV1"), vb::Variant(QStringLiteral(" Solo mostrador ")), {}, false,
           QStringLiteral("DATOS"), false);
  ASSERT_EQ(valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'DECIMALESLISTAV   1'")), QStringLiteral("3"));
  v.txtFields.ByDataField(QStringLiteral("SQL"))->setText(QStringLiteral("sin cambio"));
  sentencias();
  abrirLista(v, kLista1, QStringLiteral("V"));
  EXPECT_TRUE(escrituras().isEmpty()) << escrituras().join(u'\n').toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE CONIVA = 0 AND IDLISTA = '   1'")), sinIva);
  EXPECT_EQ(sinIva, QStringLiteral("1"));

  EXPECT_TRUE(v.Edicion.EsModificacion());
  EXPECT_EQ(v.txtFields.ByDataField(QStringLiteral("Nombre"))->text(), QStringLiteral("LISTA MINORISTA"));
  EXPECT_EQ(v.txtFields.ByDataField(QStringLiteral("FCosto"))->text(), QStringLiteral("<COSTO>*2"));
  for (int i = 0; i <= 8; ++i) EXPECT_EQ(v.chkAct[i]->isChecked(), i == 0 || i == 8) << i;
  EXPECT_EQ(v.TxtDecimales->text(), QStringLiteral("3"));
  EXPECT_EQ(v.txtComentarios->toPlainText(), QStringLiteral("Solo mostrador"));
  EXPECT_EQ(v.txtFields.ByDataField(QStringLiteral("SQL"))->text(), QStringLiteral("sin cambio"));
  EXPECT_TRUE(v.SSTab1->isTabEnabled(1));
  EXPECT_TRUE(v.Mostrar);
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

// A list whose VAT flag is Null shows with the box unticked, and the flag
// stays as it is.
TEST_P(Carga, UnaListaConIvaNuloSeMuestraSinIva) {
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET CONIVA = NULL WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'"));
  alTerminar(QStringLiteral("UPDATE V_TARIFARIO SET CONIVA = 1 WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'"));
  FrmTarifario& v = ventana();
  v.ChkConIVa->setChecked(true);
  abrirLista(v, kLista1, QStringLiteral("V"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_FALSE(v.ChkConIVa->isChecked());
  EXPECT_EQ(v.txtFields.ByDataField(QStringLiteral("Nombre"))->text(), QStringLiteral("LISTA MINORISTA"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE CONIVA IS NOT NULL AND IDLISTA = '   1'")),
            QStringLiteral("0"));
}

// Every filter, typed text reaching SQL only as a literal; the grid holds
// exactly the rows the condition selects.
TEST_P(Carga, CadaFiltroSeleccionaSusFilas) {
  const struct {
    const char* campo;
    const char* texto;
    const char* condicion;  // what follows the list's own condition
  } casos[] = {
      {"", "", ""},
      {"CodigoDesde", "123", " AND  IDARTICULO >= '                      123'"},
      {"CodigoHasta", "1*", " AND  LTRIM(IDARTICULO) LIKE '1%'"},
      {"Descripcion", "*O'Brien*", " AND  DESCRIPCIONARTICULO LIKE '%O''Brien%'"},
      {"Descripcion", "*a*", " AND  DESCRIPCIONARTICULO LIKE '%a%'"},
      {"RubroDesde", "2", " AND  RUBRO >= '   2'"},
      {"TipoHasta", "1*", " AND  LTRIM(TIPO) LIKE '1%'"},
      {"ProveedorDesde", "2", " AND  cuentaProveedor >= '2'"},
      {"FamiliaHasta", "x' OR '1'='1", " AND  idFamilia <= 'x'' OR ''1''=''1'"},
      {"FechaAlta", "05/03/2024", " AND  (FHALTA >= '05/03/2024 00:00 ' and FHALTA <= '05/03/2024 23:59')"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    FrmTarifario& v = ventana();
    abrirLista(v, QStringLiteral("   1"), QStringLiteral("V"));
    if (*c.campo) v.txtFields.ByDataField(QLatin1String(c.campo))->setText(QString::fromUtf8(c.texto));
    const QString condicion = QStringLiteral(" TIPOLISTA = 'V' AND IDLISTA = '   1' ") + QString::fromUtf8(c.condicion);
    EXPECT_EQ(v.CondicionFiltros(), condicion);
    v.cmdFiltrar_Click();
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
    const QString filas = valor(QStringLiteral("SELECT COUNT(*) FROM VT_TARIFARIO_ARTICULOS WHERE ") + condicion);
    EXPECT_EQ(QString::number(v.CvDbGrid1->TotalRegistros()), filas);
    if (filas.toInt() > 0) {
      EXPECT_EQ(v.CvDbGrid1->MsFlexGrid->Rows() - 1, filas.toInt());
    }
  }
}

// A filter the engines cannot read stops the load with one plain message,
// before any statement: a NUL pasted into a box, or a "Fecha Alta" that names
// no day. A day typed in another form loads that day.
TEST_P(Carga, UnFiltroIlegibleSeDiceUnaVez) {
  const QString fecha = QStringLiteral("Debe ingresar un formato de fecha válido.");
  const struct {
    const char* campo;
    QString texto;
    QString mensaje;  // empty: the rows load
  } casos[] = {
      {"Descripcion", QStringLiteral("*ab") + QChar(0) + QStringLiteral("c*"),
       QStringLiteral("El texto ingresado contiene caracteres no válidos.")},
      {"CodigoDesde", QStringLiteral("1\t2"), QStringLiteral("El texto ingresado contiene caracteres no válidos.")},
      {"FechaAlta", QStringLiteral("hoy"), fecha},
      {"FechaAlta", QStringLiteral("31/02/2024"), fecha},
      {"FechaAlta", QStringLiteral("12:30"), fecha},
      {"FechaAlta", QStringLiteral("5.3.24"), {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto.toStdString());
    FrmTarifario& v = ventana();
    abrirLista(v, kLista1, QStringLiteral("V"));
    v.txtFields.ByDataField(QLatin1String(c.campo))->setText(c.texto);
    ui::Script::clear();
    sentencias();
    v.cmdFiltrar_Click();
    if (c.mensaje.isEmpty()) {
      EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
      EXPECT_TRUE(v.CondicionFiltros().endsWith(
          QStringLiteral(" AND  (FHALTA >= '05/03/2024 00:00 ' and FHALTA <= '05/03/2024 23:59')")));
      continue;
    }
    EXPECT_EQ(ui::Script::prompts(), QStringList{c.mensaje});
    const QStringList hechas = sentencias();
    EXPECT_FALSE(std::any_of(hechas.cbegin(), hechas.cend(),
                             [](const QString& s) { return s.contains(QLatin1String("VT_TARIFARIO_ARTICULOS")); }))
        << hechas.join(u'\n').toStdString();
  }
}

TEST_P(Carga, LaCargaEscribeLaCabeceraYArmaLaGrilla) {
  FrmTarifario& v = ventana();
  v.txtFields[0]->setText(QStringLiteral("1"));
  v.txtFields.ByDataField(QStringLiteral("Nombre"))->setText(QStringLiteral("  MINORISTA NUEVA  "));
  alTerminar(QStringLiteral("UPDATE V_TARIFARIOCAB SET NOMBRE = 'LISTA MINORISTA' WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'"));
  v.CvDbGrid1->setPageSize(4000);
  v.cmdFiltrar_Click();
  EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM V_TARIFARIOCAB WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'")),
            QStringLiteral("MINORISTA NUEVA"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIOCAB")), QStringLiteral("4"));
  EXPECT_TRUE(v.UtilCor1 && v.SSTab1->isTabEnabled(1));
  const CvDbGrid& g = *v.CvDbGrid1;
  EXPECT_EQ(g.PageSize(), 2000);
  EXPECT_EQ(g.MsFlexGrid->Rows() - 1, 388);
  ASSERT_EQ(g.MsFlexGrid->Cols(), 28);
  const ui::FlexGrid& m = *g.MsFlexGrid;
  EXPECT_EQ(m.TextMatrix(0, 1), QStringLiteral("Artículo"));
  EXPECT_EQ(m.TextMatrix(0, 2), QStringLiteral("    Artículo Proveedor"));
  EXPECT_EQ(m.TextMatrix(0, 11), QStringLiteral("Minorista"));
  EXPECT_EQ(m.TextMatrix(0, 18), QStringLiteral("Reposición"));
  EXPECT_EQ(m.TextMatrix(0, 20), QStringLiteral("Política de Precios"));
  EXPECT_EQ(m.TextMatrix(0, 23), QStringLiteral("CantidadOF2"));
  EXPECT_EQ(m.TextMatrix(0, 27), QStringLiteral("ID"));

  // A new sales list: its header is added, and the VAT question asked.
  FrmTarifario& n = ventana();
  QString nuevo = QStringLiteral("NUEVO");
  n.UtilCor1_click(nuevo);
  n.txtFields.ByDataField(QStringLiteral("Nombre"))->setText(QStringLiteral("O'Higgins"));
  ui::Script::answer(ui::vbYes);
  n.cmdFiltrar_Click();
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA = '   6'"));
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("¿Los Precios Ingresados son Con IVA Incluido?")});
  EXPECT_TRUE(n.ChkConIVa->isChecked());
  EXPECT_TRUE(n.ChkImportes->isChecked());
  EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM V_TARIFARIOCAB WHERE IDLISTA = '   6' AND TIPOLISTA = 'V'")),
            QStringLiteral("O'Higgins"));
  EXPECT_EQ(n.CvDbGrid1->TotalRegistros(), 0);
}

// The controls the load switches (the header boxes off) are painted once the
// page's read is on its way, not at the statements before it.
TEST_P(Carga, LosControlesSePintanConLaPaginaYaPedida) {
  FrmTarifario& v = ventana();
  v.txtFields[0]->setText(QStringLiteral("1"));
  v.txtFields.ByDataField(QStringLiteral("Nombre"))
      ->setText(valor(QStringLiteral("SELECT NOMBRE FROM V_TARIFARIOCAB WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'")));
  v.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_TRUE(v.FrmEnc->isVisible());
  struct PrimeraPintura : QObject {
    qsizetype enviadas = -1;  // statements logged when the header was first painted
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && enviadas < 0) enviadas = ado::StatementLog::texts().size();
      return false;
    }
  } pintura;
  v.FrmEnc->installEventFilter(&pintura);
  sentencias();
  v.cmdFiltrar_Click();
  const QStringList log = sentencias();
  ASSERT_GT(pintura.enviadas, 0) << "the header is painted during the load";
  const QStringList antes = log.mid(0, pintura.enviadas);
  EXPECT_TRUE(std::any_of(antes.begin(), antes.end(), [](const QString& s) { return s.contains(QLatin1String("OFFSET")); }))
      << antes.join(u'\n').toStdString();
}

// The list is shown, with its margins, before its rows are counted: the
// count is sent after the page and arrives through the event loop, and only
// then does the label say how many pages there are.
TEST_P(Carga, LaListaSeMuestraAntesDeContarse) {
  FrmTarifario& v = ventana();
  v.txtFields[0]->setText(QStringLiteral("1"));
  v.txtFields.ByDataField(QStringLiteral("Nombre"))
      ->setText(valor(QStringLiteral("SELECT NOMBRE FROM V_TARIFARIOCAB WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'")));
  v.show();
  sentencias();
  v.cmdFiltrar_Click();
  const QStringList log = sentencias();
  CvDbGrid& g = *v.CvDbGrid1;
  ASSERT_EQ(g.MsFlexGrid->Rows() - 1, 388);
  EXPECT_FALSE(g.MsFlexGrid->TextMatrix(1, 10).isEmpty()) << "the margins of the page shown";
  ASSERT_TRUE(g.ConteoPendiente());
  EXPECT_EQ(g.lblPaginas->text(), QStringLiteral(" Página 1 de"));
  const auto donde = [&](const QString& patron) {
    const QRegularExpression re(patron);
    for (qsizetype i = 0; i < log.size(); ++i)
      if (re.match(log[i]).hasMatch()) return i;
    return qsizetype(-1);
  };
  const qsizetype pagina = donde(QStringLiteral("\\bOFFSET 0\\b")), conteo = donde(QStringLiteral("^SELECT (COUNT\\(\\*\\)|kt_filas_lista\\().* AS Registros"));
  ASSERT_GE(pagina, 0) << log.join(u'\n').toStdString();
  EXPECT_GT(conteo, pagina) << log.join(u'\n').toStdString();
  for (int i = 0; i < 200 && g.ConteoPendiente(); ++i) QApplication::processEvents();
  EXPECT_FALSE(g.ConteoPendiente());
  EXPECT_EQ(g.lblPaginas->text(), QStringLiteral(" Página 1 de 1"));
  EXPECT_EQ(g.TotalRegistros(), 388);
  EXPECT_EQ(g.MsFlexGrid->Rows() - 1, 388);
}

// Opening the window, confirming list 1's code with Enter and loading the
// list read the settings in one statement as the window opens and one for
// the list, and look for the list and for its header once each. The load
// uses what was read: the offer columns as configured, and the header is
// written only when its name was changed after the code was confirmed.
TEST_P(Carga, AbrirYCargarLeeCadaCosaUnaVez) {
  const QString cabecera = QStringLiteral(" FROM V_TARIFARIOCAB WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'");
  ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'SI' WHERE CLAVE = 'OFERTAPORDESCUENTO'"));
  alTerminar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = 'OFERTAPORDESCUENTO'"));
  alTerminar(QStringLiteral("UPDATE V_TARIFARIOCAB SET NOMBRE = 'LISTA MINORISTA'") +
             cabecera.mid(cabecera.indexOf(QLatin1String(" WHERE"))));
  const auto cuantas = [](const QStringList& log, const QString& patron) {
    const QRegularExpression re(patron, QRegularExpression::CaseInsensitiveOption);
    return std::count_if(log.begin(), log.end(), [&](const QString& s) { return re.match(s).hasMatch(); });
  };
  for (const bool renombrada : {false, true}) {
    SCOPED_TRACE(renombrada ? "nombre cambiado" : "nombre como estaba");
    sentencias();
    FrmTarifario& v = ventana();
    v.show();
    v.activateWindow();
    QLineEdit* codigo = v.txtFields[0];
    QLineEdit* nombre = v.txtFields.ByDataField(QStringLiteral("Nombre"));
    codigo->setFocus();
    QTest::keyClicks(codigo, QStringLiteral("1"));
    QTest::keyClick(codigo, Qt::Key_Return);
    ASSERT_EQ(nombre->text(), QStringLiteral("LISTA MINORISTA"));
    if (renombrada) nombre->setText(QStringLiteral("LISTA MINORISTA 2"));
    v.cmdFiltrar_Click();
    const QStringList log = sentencias();
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
    ASSERT_EQ(v.CvDbGrid1->MsFlexGrid->Rows() - 1, 388);
    EXPECT_EQ(cuantas(log, QStringLiteral("\\bTA_CONFIGURACION\\b")), 2) << log.join(u'\n').toStdString();
    EXPECT_EQ(cuantas(log, QStringLiteral("^SELECT TOP 1 +\\* FROM V_TARIFARIO\\b.*IDLISTA")), 1)
        << log.join(u'\n').toStdString();
    EXPECT_EQ(cuantas(log, QStringLiteral("^SELECT .*\\bV_TARIFARIOCAB\\b")), renombrada ? 2 : 1)
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(v.CvDbGrid1->sql().contains(QLatin1String("[Cant. 1]"))) << v.CvDbGrid1->sql().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE") + cabecera),
              renombrada ? QStringLiteral("LISTA MINORISTA 2") : QStringLiteral("LISTA MINORISTA"));
    std::cout << "sentencias de abrir la ventana, confirmar el código y cargar la lista: " << log.size() << "\n";
  }
}

// The load writes the header only when it does not hold exactly the code,
// type and name shown: a name that differs, if only in case, is written.
TEST_P(Carga, LaCabeceraSeEscribeSoloSiCambia) {
  const QString fila = QStringLiteral(" WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'");
  const QString donde = QStringLiteral(" FROM V_TARIFARIOCAB") + fila;
  alTerminar(QStringLiteral("UPDATE V_TARIFARIOCAB SET NOMBRE = 'LISTA MINORISTA'") + fila);
  // A version of the header row that any write changes.
  const auto version = [&] {
    return valor(esPg() ? QStringLiteral("SELECT xmin") + donde : QStringLiteral("SELECT total_changes()"));
  };
  const struct {
    const char* guardado;
    const char* mostrado;
    bool escribe;
  } casos[] = {
      {"LISTA MINORISTA", "LISTA MINORISTA", false},
      {"LISTA MINORISTA", "  LISTA MINORISTA ", false},
      {"lista minorista", "LISTA MINORISTA", true},
      {"LISTA MINORISTA", "LISTA MINORISTA 2", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.guardado) + " / " + c.mostrado);
    ejecutar(QStringLiteral("UPDATE V_TARIFARIOCAB SET NOMBRE = '%1'").arg(QString::fromLatin1(c.guardado)) + fila);
    FrmTarifario& v = ventana();
    v.txtFields[0]->setText(QStringLiteral("1"));
    v.txtFields.ByDataField(QStringLiteral("Nombre"))->setText(QString::fromLatin1(c.mostrado));
    const QString antes = version();
    v.cmdFiltrar_Click();
    EXPECT_EQ(version() != antes, c.escribe);
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE") + donde), QString::fromLatin1(c.mostrado).trimmed());
    EXPECT_EQ(v.CvDbGrid1->TotalRegistros(), 388);
  }
}

TEST_P(Carga, UnaListaDeCompraTieneVeintidosColumnas) {
  FrmTarifario& v = ventana(QStringLiteral("C"));
  abrirLista(v, QStringLiteral("0005"), QStringLiteral("C"));
  v.cmdFiltrar_Click();
  ASSERT_EQ(v.CvDbGrid1->MsFlexGrid->Cols(), 24);
  EXPECT_EQ(v.CvDbGrid1->MsFlexGrid->TextMatrix(0, 22), QStringLiteral("FhOfertaHasta"));
  // The supplier's 41 articles on sale and one suspended that it still lists.
  EXPECT_EQ(v.CvDbGrid1->MsFlexGrid->Rows() - 1, 42);
}

INSTANTIATE_TEST_SUITE_P(Motores, Carga, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
