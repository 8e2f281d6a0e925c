// The data-sheet window: a query's rows in the paged grid that fills it.
#include "GridPrueba.h"

#include "data/DB_Dll.h"
#include "grid/widgets/CvDbGrid.h"
#include "grid/widgets/frmPlanillaDatos.h"
#include "support/PlanillaAbierta.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"
#include "platform/corwprint/VisorPlanilla.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/VbColor.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace gridprueba {
namespace {

TEST(PlanillaSql, QuedaEnUnaLinea) {
  const struct {
    const char* entrada;
    const char* salida;
  } casos[] = {
      {"a\r\nb", "a b"},
      {"a\nb", "a b"},
      {"a\rb", "a b"},
      {"a\n\nb", "a b"},              // two breaks: two blanks, then one
      {"a,\n  b", "a,  b"},           // three blanks: one pass of pairs leaves two
      {"a     b", "a b"},             // five: pairs leave three, then one
      {"a        b", "a  b"},         // eight: one pass each leaves two
      {"a\tb", "a\tb"},               // other white space stays
      {"SELECT A FROM T", "SELECT A FROM T"},
      // Values and names inside quotes or brackets are not touched.
      {"WHERE\r\nIDLISTA = '   1'  AND X = 'a\r\nb'", "WHERE IDLISTA = '   1' AND X = 'a\r\nb'"},
      {"SELECT A as [    Artículo  Proveedor],\n B", "SELECT A as [    Artículo  Proveedor], B"},
      {"WHERE N = 'O''Brien  y  Cía'\nAND  M = 1", "WHERE N = 'O''Brien  y  Cía' AND M = 1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.entrada);
    EXPECT_EQ(frmPlanillaDatos::SqlEnUnaLinea(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.salida));
  }
}

class Planilla : public PruebaGrid {
 protected:
  frmPlanillaDatos& planilla(const QString& sql, const QString& clave) {
    planilla_ = std::make_unique<frmPlanillaDatos>();
    planilla_->sql = sql;
    planilla_->PrimaryKey = clave;
    grilla_ = planilla_->CvDbGridUDB1;
    return *planilla_;
  }
  // PostgreSQL: functions a query may call that empty TA_CONFIGURACION,
  // one always and one only where it may write; gone with the test.
  void funcionesQueEscriben() {
    ASSERT_TRUE(directo(QStringLiteral("CREATE OR REPLACE FUNCTION kt_prueba_borra() RETURNS integer AS $$ "
                                       "BEGIN DELETE FROM ta_configuracion; RETURN 1; END $$ LANGUAGE plpgsql")));
    ASSERT_TRUE(directo(QStringLiteral(
        "CREATE OR REPLACE FUNCTION kt_prueba_borra_si_puede() RETURNS integer AS $$ BEGIN "
        "IF current_setting('transaction_read_only') = 'off' THEN DELETE FROM ta_configuracion; END IF; "
        "RETURN 1; END $$ LANGUAGE plpgsql")));
    conFunciones_ = true;
  }
  void TearDown() override {
    planilla_.reset();
    if (conFunciones_) {
      EXPECT_TRUE(directo(QStringLiteral("DROP FUNCTION kt_prueba_borra()")));
      EXPECT_TRUE(directo(QStringLiteral("DROP FUNCTION kt_prueba_borra_si_puede()")));
    }
    PruebaGrid::TearDown();
  }
  // The export's file dialog answered with `libro`.
  static void guardarLibroEn(const QString& libro) {
    ui::Script::onModal([libro](QWidget* w) {
      auto* dialogo = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dialogo, nullptr);
      dialogo->selectFile(libro);
      static_cast<QDialog*>(dialogo)->done(QDialog::Accepted);
    });
  }
  std::unique_ptr<frmPlanillaDatos> planilla_;
  bool conFunciones_ = false;
};

// Over 2000 rows, so that the window's page size shows: the first page holds
// 2000 rows, the rest is on page 2. KT_PLANILLA_PNG names a file to keep the
// picture in.
TEST_P(Planilla, LaPrimeraMuestraCargaLaPrimeraPagina) {
  // Each copied row in a list of its own: a list holds an article once.
  for (const char* tipo : {"A", "B"})
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, DESCRIPCIONARTICULO, PRECIO1) "
                            "SELECT CAST(ID AS varchar(4)), '%1', IDARTICULO, DESCRIPCIONARTICULO, PRECIO1 FROM "
                            "V_TARIFARIO")
                 .arg(QLatin1String(tipo)));
  const int total = valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO")).toInt();
  ASSERT_GT(total, 2000);
  ASSERT_LE(total, 4000);
  const QStringList primeros = columna(QStringLiteral("SELECT TOP 2000 ID FROM V_TARIFARIO ORDER BY ID"));
  frmPlanillaDatos& f = planilla(QStringLiteral("SELECT IDARTICULO as Artículo ,\r\nDESCRIPCIONARTICULO as Descripción"
                                                "\r\n, PRECIO1 AS [Lista 1]\nFROM V_TARIFARIO\r\nWHERE ID > 0"),
                                 QStringLiteral("ID"));
  sentencias();
  QCoreApplication::processEvents();
  EXPECT_TRUE(sentencias().isEmpty()) << "nothing loads before the window is shown";
  f.show();

  CvDbGrid& g = *f.CvDbGridUDB1;
  EXPECT_TRUE(g.sql().startsWith(QStringLiteral("SELECT IDARTICULO as Artículo , DESCRIPCIONARTICULO as Descripción , "
                                                "PRECIO1 AS [Lista 1] FROM V_TARIFARIO WHERE ID > 0")))
      << g.sql().toStdString();
  EXPECT_EQ(g.PageSize(), 2000);
  EXPECT_EQ(g.PrimaryKey(), QStringLiteral("ID"));
  EXPECT_TRUE(g.Columnas());
  EXPECT_TRUE(g.cmdColumnas->isVisible());
  EXPECT_FALSE(g.pConnString.isEmpty());
  EXPECT_EQ(g.pConnString, db().gConnString);

  EXPECT_EQ(g.TotalRegistros(), total);
  EXPECT_EQ(g.PaginaActual(), 1);
  EXPECT_EQ(g.UltimaPagina(), 2);
  EXPECT_EQ(g.lblPaginas->text(), QStringLiteral(" Página 1 de 2"));
  EXPECT_EQ(g.MsFlexGrid->TextMatrix(0, 1), QStringLiteral("Artículo"));
  EXPECT_EQ(g.MsFlexGrid->TextMatrix(0, 3), QStringLiteral("Lista 1"));
  EXPECT_EQ(clavesDePagina(), primeros);
  // Rows in alternating colours.
  const auto* celdas = qobject_cast<const ui::FlexGridModel*>(g.MsFlexGrid->model());
  ASSERT_NE(celdas, nullptr);
  EXPECT_EQ(celdas->format(2, 1).back, ui::vbButtonFace);
  EXPECT_NE(celdas->format(1, 1).back, ui::vbButtonFace);
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'\n').toStdString();
  EXPECT_TRUE(g.MsFlexGrid->viewport()->updatesEnabled()) << "the page is painted once it is loaded";
  // The next page, read as every page of the sheet is.
  g.CargarPagina(2);
  EXPECT_EQ(clavesDePagina(), columna(QStringLiteral("SELECT ID FROM V_TARIFARIO WHERE ID > 0 ORDER BY ID")).mid(2000));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'\n').toStdString();

  // 10560 x 6135 twips; the grid 100 twips (7 pixels) narrower and 250 (17)
  // lower than the window's outer size, and never larger than its inside.
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Planilla de Datos"));
  EXPECT_EQ(f.size(), QSize(704, 409));
  const QSize marco = f.frameGeometry().size() - f.size();
  EXPECT_EQ(g.geometry(), QRect(QPoint(0, 0), (QSize(697, 392) + marco).boundedTo(f.size())));
  const QImage imagen = f.grab().toImage();
  ASSERT_FALSE(imagen.isNull());
  EXPECT_EQ(imagen.size(), QSize(704, 409));
  const QString destino = qEnvironmentVariable("KT_PLANILLA_PNG");
  if (!destino.isEmpty() && !esPg()) imagen.save(destino);

  f.resize(1000, 600);
  EXPECT_EQ(g.size(), (QSize(993, 583) + marco).boundedTo(f.size()));
}

// Closing leaves the shared connection open and unloads the window: the next
// showing loads the grid again, from the fields as they are then.
TEST_P(Planilla, CerrarDescargaYLaConexionSigueAbierta) {
  frmPlanillaDatos& f = planilla(QStringLiteral("SELECT IDARTICULO, PRECIO1 FROM V_TARIFARIO WHERE IDLISTA = '   1'"),
                                 QStringLiteral("ID"));
  f.show();
  const int filasLista = valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '   1'")).toInt();
  EXPECT_EQ(f.CvDbGridUDB1->TotalRegistros(), filasLista) << "the list code keeps its blanks";
  sentencias();

  EXPECT_TRUE(f.close());
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(sentencias().isEmpty()) << "closing runs no statement";
  EXPECT_TRUE(db().gOpenFlag);
  EXPECT_EQ(db().gCnn().State(), ado::adStateOpen);

  f.sql = QStringLiteral("SELECT DESCRIPCION,\r\nPRESENTACION FROM V_MA_ARTICULOS");
  f.PrimaryKey = QStringLiteral("IDARTICULO");
  f.show();
  CvDbGrid& g = *f.CvDbGridUDB1;
  EXPECT_EQ(g.PrimaryKey(), QStringLiteral("IDARTICULO"));
  EXPECT_EQ(g.TotalRegistros(), valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")).toInt());
  EXPECT_EQ(clavesDePagina(), columna(QStringLiteral("SELECT TOP 2000 IDARTICULO FROM V_MA_ARTICULOS ORDER BY IDARTICULO")));
  EXPECT_FALSE(sentencias().isEmpty());

  // A second showing without closing does not load again.
  f.hide();
  f.show();
  EXPECT_TRUE(sentencias().isEmpty());

  planilla_.reset();
  grilla_ = nullptr;
  EXPECT_EQ(db().gCnn().State(), ado::adStateOpen);
  EXPECT_GT(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")).toInt(), 0);
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'\n').toStdString();
}

// The program's data sheet: a query that cannot be read is told once, in
// Spanish and without the connection's password, and opens nothing; an
// origin that is neither a SELECT nor a table's name runs nothing.
TEST_P(Planilla, UnaConsultaQueNoSeLeeSeAvisaUnaVez) {
  RegistrarPlanillaDatos();
  const struct {
    const char* origen;
    const char* aviso;
    bool ejecuta;
  } casos[] = {
      {"SELECT * FROM NO_EXISTE_PLANILLA", "No se pudo leer la planilla de datos:", true},
      {"SELECT ARTICULO, NO_EXISTE FROM VT_PL_ARTICULOS", "No se pudo leer la planilla de datos:", true},
      {"V_MA_ARTICULOS; DELETE FROM V_MA_ARTICULOS", "El origen de la planilla de datos no es válido.", false},
      // One reading statement: nothing stacked after it runs.
      {"SELECT * FROM VT_PL_ARTICULOS; DELETE FROM TA_CONFIGURACION", "El origen de la planilla de datos no es válido.",
       false},
      {"SELECT * FROM VT_PL_ARTICULOS DELETE FROM TA_CONFIGURACION", "El origen de la planilla de datos no es válido.",
       false},
      {"SELECT * INTO COPIA_CONFIGURACION FROM TA_CONFIGURACION", "El origen de la planilla de datos no es válido.",
       false},
  };
  const QString configuracion = valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION"));
  ASSERT_GT(configuracion.toInt(), 0);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.origen);
    ui::Script::clear();
    sentencias();
    EXPECT_FALSE(corwprint::VisorPlanilla::instancia().MostrarPlanilla(QString::fromUtf8(c.origen), db().gConnString,
                                                                     QStringLiteral("Stock"), QStringLiteral("ARTICULO")));
    ASSERT_EQ(ui::Script::asked().size(), 1u) << ui::Script::prompts().join(u'\n').toStdString();
    const ui::Asked& aviso = ui::Script::asked().front();
    EXPECT_TRUE(aviso.prompt.startsWith(QString::fromUtf8(c.aviso))) << aviso.prompt.toStdString();
    EXPECT_EQ(aviso.title, QStringLiteral("Stock"));
    if (!db().gUserPassWord.isEmpty()) {
      EXPECT_FALSE(aviso.prompt.contains(db().gUserPassWord));
    }
    EXPECT_EQ(!sentencias().isEmpty(), c.ejecuta);
    EXPECT_TRUE(ktprueba::planillasAbiertas().isEmpty());
  }
  EXPECT_GT(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")).toInt(), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION")), configuracion);
}

// The sheet's query only reads, whatever it calls. On PostgreSQL every
// statement sent for it runs in a read-only transaction of its own: a
// function that writes is refused with the sheet's message and nothing is
// changed; a setting changed goes with the transaction. The session's
// connection is left out of any transaction and saves as before; inside a
// caller's transaction the sheet reads nothing and the caller's work stands.
TEST_P(Planilla, LaConsultaSoloLee) {
  RegistrarPlanillaDatos();
  if (esPg()) {
    funcionesQueEscriben();
    ASSERT_TRUE(directo(QStringLiteral("DROP SEQUENCE IF EXISTS kt_prueba_planilla")));
    ASSERT_TRUE(directo(QStringLiteral("CREATE SEQUENCE kt_prueba_planilla")));
  }
  const QString configuracion = valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION"));
  ASSERT_GT(configuracion.toInt(), 0);
  const QString camino = esPg() ? valor(QStringLiteral("SELECT current_setting('search_path')")) : QString();
  // A refused query is no lost link: the session keeps its own connection
  // and its time-out, which a reconnection would shorten.
  const QString sesionServidor = esPg() ? valor(QStringLiteral("SELECT CAST(pg_backend_pid() AS varchar(12))")) : QString();
  const long tiempoComandos = db().gCnn().CommandTimeout();
  const char* const escribe = "La consulta intenta modificar datos, y la planilla solo los lee.";
  const struct {
    const char* consulta;
    bool soloPg;
    bool enTransaccion;  // inside a transaction of the caller's
    const char* motivoPg;  // why PostgreSQL refuses it; SQLite shows every case it runs
  } casos[] = {
      {"SELECT ARTICULO, DESCRIPCION FROM VT_PL_ARTICULOS", false, false, nullptr},
      // Settings are no write: read, and undone with their transaction: the
      // next query's reads are as read-only as ever, wherever they are made.
      {"SELECT ARTICULO, set_config('search_path', 'kt_ninguno', false) AS A FROM VT_PL_ARTICULOS "
       "WHERE set_config('default_transaction_read_only', 'off', false) = 'off'",
       true, false, nullptr},
      {"SELECT ARTICULO, DESCRIPCION FROM VT_PL_ARTICULOS WHERE kt_prueba_borra_si_puede() = 1", true, false,
       nullptr},
      {"SELECT ARTICULO, kt_prueba_borra() AS N FROM VT_PL_ARTICULOS", true, false, escribe},
      {"SELECT kt_prueba_borra() AS ARTICULO", true, false, escribe},
      {"SELECT ARTICULO, nextval('kt_prueba_planilla') AS N FROM VT_PL_ARTICULOS", true, false, escribe},
      {"SELECT ARTICULO, DESCRIPCION FROM VT_PL_ARTICULOS", false, true,
       "Una consulta de solo lectura no se lee dentro de una transacción abierta."},
  };
  int grabacion = 0;
  for (const auto& c : casos) {
    if (c.soloPg && !esPg()) continue;
    SCOPED_TRACE(c.consulta);
    SCOPED_TRACE(c.enTransaccion ? "en transacción" : "");
    ui::Script::clear();
    ado::Connection& cn = db().gCnn();
    if (c.enTransaccion) {
      cn.BeginTrans();
      cn.Execute(QStringLiteral("UPDATE TA_CONFIGURACION SET DESCRIPCION = 'antes' WHERE ID = (SELECT MIN(ID) FROM "
                                "TA_CONFIGURACION)"));
    }
    const bool muestra = !esPg() || !c.motivoPg;
    EXPECT_EQ(corwprint::VisorPlanilla::instancia().MostrarPlanilla(
                  QString::fromUtf8(c.consulta), db().gConnString, QStringLiteral("Stock"), QStringLiteral("ARTICULO")),
              muestra);
    if (muestra) {
      EXPECT_TRUE(ui::Script::asked().empty()) << ui::Script::prompts().join(u'\n').toStdString();
      const QList<QWidget*> abiertas = ktprueba::planillasAbiertas();
      ASSERT_EQ(abiertas.size(), 1);
      EXPECT_FALSE(ktprueba::columnaPlanilla(*abiertas.front(), QStringLiteral("ARTICULO")).isEmpty());
      abiertas.front()->close();
      QCoreApplication::processEvents();
    } else {
      ASSERT_EQ(ui::Script::asked().size(), 1u) << ui::Script::prompts().join(u'\n').toStdString();
      EXPECT_EQ(ui::Script::asked().front().prompt,
                QStringLiteral("No se pudo leer la planilla de datos:\r\n") + QString::fromUtf8(c.motivoPg));
      EXPECT_TRUE(ktprueba::planillasAbiertas().isEmpty());
    }
    if (c.enTransaccion) {
      // The caller's transaction stands, with its work, and ends as the caller says.
      EXPECT_EQ(cn.TransactionLevel(), 1);
      EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM TA_CONFIGURACION WHERE ID = (SELECT MIN(ID) FROM "
                                     "TA_CONFIGURACION)")),
                QStringLiteral("antes"));
      cn.CommitTrans();
    }
    EXPECT_EQ(cn.TransactionLevel(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION")), configuracion);
    if (esPg()) {
      EXPECT_EQ(valor(QStringLiteral("SELECT current_setting('search_path')")), camino);
      EXPECT_EQ(valor(QStringLiteral("SELECT current_setting('transaction_read_only')")), QStringLiteral("off"));
      EXPECT_EQ(valor(QStringLiteral("SELECT CAST(is_called AS varchar(5)) FROM kt_prueba_planilla")),
                QStringLiteral("false"));
      EXPECT_EQ(valor(QStringLiteral("SELECT CAST(pg_backend_pid() AS varchar(12))")), sesionServidor);
    }
    EXPECT_EQ(cn.CommandTimeout(), tiempoComandos);
    // A save right after it.
    const QString dato = QStringLiteral("grabado %1").arg(++grabacion);
    {
      ado::TransactionScope tx(cn);
      cn.Execute(QStringLiteral("UPDATE TA_CONFIGURACION SET DESCRIPCION = '%1' WHERE ID = (SELECT MIN(ID) FROM "
                                "TA_CONFIGURACION)")
                     .arg(dato));
      tx.commit();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM TA_CONFIGURACION WHERE ID = (SELECT MIN(ID) FROM "
                                   "TA_CONFIGURACION)")),
              dato);
  }
  if (esPg()) {
    EXPECT_TRUE(directo(QStringLiteral("DROP SEQUENCE kt_prueba_planilla")));
  }
}

// The sheet's export reads its query as its pages do: a function that
// writes only when it may (a query that shows) writes nothing there either.
TEST_P(Planilla, LaExportacionSoloLee) {
  if (!esPg()) GTEST_SKIP() << "SQLite calls no function that writes";
  funcionesQueEscriben();
  const QString configuracion = valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION"));
  RegistrarPlanillaDatos();
  ASSERT_TRUE(corwprint::VisorPlanilla::instancia().MostrarPlanilla(
      QStringLiteral("SELECT ARTICULO, DESCRIPCION FROM VT_PL_ARTICULOS WHERE kt_prueba_borra_si_puede() = 1"),
      db().gConnString, QStringLiteral("Stock"), QStringLiteral("ARTICULO")))
      << ui::Script::prompts().join(u'\n').toStdString();
  const QList<QWidget*> abiertas = ktprueba::planillasAbiertas();
  ASSERT_EQ(abiertas.size(), 1);
  auto* planilla = qobject_cast<frmPlanillaDatos*>(abiertas.front());
  ASSERT_NE(planilla, nullptr);
  QTemporaryDir carpeta;
  const QString libro = carpeta.filePath(QStringLiteral("planilla.xlsx"));
  guardarLibroEn(libro);
  QCoreApplication::processEvents();  // the count, after the first page
  planilla->CvDbGridUDB1->Toolbar1_ButtonClick(QStringLiteral("Excel"));
  planilla->close();
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION")), configuracion);
  EXPECT_TRUE(QFileInfo::exists(libro));
  EXPECT_EQ(db().gCnn().TransactionLevel(), 0);
}

// Excel clicked while the count of a sheet shown a page ahead of it is
// still to come exports the query all the same, and the count follows.
TEST_P(Planilla, ExcelAntesDelConteoExporta) {
  frmPlanillaDatos& f =
      planilla(QStringLiteral("SELECT IDARTICULO, DESCRIPCIONARTICULO FROM V_TARIFARIO WHERE ID > 0"), QStringLiteral("ID"));
  f.show();
  CvDbGrid& g = *f.CvDbGridUDB1;
  ASSERT_TRUE(g.ConteoPendiente());
  QTemporaryDir carpeta;
  const QString libro = carpeta.filePath(QStringLiteral("planilla.xlsx"));
  guardarLibroEn(libro);
  g.Toolbar1_ButtonClick(QStringLiteral("Excel"));
  EXPECT_TRUE(QFileInfo::exists(libro));
  EXPECT_FALSE(g.ConteoPendiente());
  EXPECT_EQ(g.lblPaginas->text(), QStringLiteral(" Página 1 de 1"));
  EXPECT_TRUE(ui::Script::prompts().join(u'\n').contains(QStringLiteral("Se ha creado la planilla")))
      << ui::Script::prompts().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, Planilla, KT_MOTORES);

}  // namespace
}  // namespace gridprueba
