// The side bar of the supermarket article window on the demo business: an
// article saved through the window reloads as it was, a refused save keeps
// what was typed and writes nothing, NUEVO proposes the next code and a code
// another station took meanwhile is refused, BORRAR removes an article or
// suspends one with stock movements, and the cost-change window comes before
// and after a save that changed the cost, never after one that failed.
#include "BaseSuperPrueba.h"

#include "articles/widgets/EstadoArticulos.h"
#include "articles_super/widgets/FrmMA_ArticulosSuper.h"
#include "articles_super/widgets/GrillasSuper.h"
#include "articles/widgets/EstadoArticulos.h"
#include "articles_super/widgets/FrmMA_ArticulosSuper.h"
#include "articles_super/widgets/GrillasSuper.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/frmPlanillaDatos.h"
#include "support/PlanillaAbierta.h"

#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/ArchivoIni.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>
#include <memory>

namespace {

// A code as stored: a number right-aligned in 25, any other code as typed.
QString codigo25(const QString& c) {
  const bool numero = !c.isEmpty() && std::all_of(c.begin(), c.end(), [](QChar x) { return x.isDigit(); });
  return numero ? c.rightJustified(25, u' ') : c;
}

// The tables of an article's rows: those a save writes, and those it must
// leave alone.
const char* const kTablasComandos[] = {"V_MA_ARTICULOS",  "V_MA_ARTCATREL", "S_TA_EQUIV",    "V_MA_INSUMOS",
                                       "V_MA_INSUMOSTAREAS", "V_TARIFARIO", "V_MV_PRECIOSHIS", "V_MV_COMPULSA",
                                       "V_MV_INSERT",     "V_MV_STOCK"};

class ComandosSuper : public superprueba::BaseSuperPrueba {
 protected:
  ComandosSuper() : BaseSuperPrueba(QStringLiteral("kt_super_comandos"), QStringLiteral("super_comandos")) {}

  void despuesDeAbrir() override { estacionSuper(); }
  void TearDown() override {
    ventana_.reset();
    quitarRechazos();
    vb::App::setCommand(std::nullopt);
    BaseSuperPrueba::TearDown();
  }

  FrmMA_ArticulosSuper& ventana() {
    ventana_.reset();
    sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
    ventana_ = std::make_unique<FrmMA_ArticulosSuper>();
    ventana_->Cargar();
    return *ventana_;
  }

  // Whatever a test stores under `codigo` goes at its end, from every table.
  void olvidar(const QString& codigo) {
    for (const char* t : kTablasComandos)
      alTerminar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), codigo25(codigo)));
  }

  // An article of the test's own with a unit equivalence, a category, a
  // component and a task; `movimiento` gives it a stock movement too.
  void articuloPropio(const QString& codigo, bool movimiento) {
    olvidar(codigo);
    const QString c = codigo25(codigo);
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('%1', 'PROPIO', '   1')").arg(c));
    ejecutar(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) "
                            "VALUES ('%1', '   7', '   1', 12, 0)").arg(c));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTCATREL (IDARTICULO, IDCATEGORIA) VALUES ('%1', '   1')").arg(c));
    ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                            "VALUES ('%1', '*HILO', '   1', 1, 0)").arg(c));
    ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IDTAREA, DESCRIPCION, MINUTOS, SEGUNDOS) "
                            "VALUES ('%1', '   1', 'ARMADO', 5, 0)").arg(c));
    if (movimiento)
      ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, FECHA, IDDEPOSITO, IDARTICULO, "
                              "DESCRIPCION, IDUNIDAD, CANTIDAD) VALUES ('AJ', '0001-00000991', 1, '2026-11-02', '   1', "
                              "'%1', 'PROPIO', '   1', 3)").arg(c));
  }

  // A deletion of the article's row that the database refuses.
  void rechazarBorrado(const QString& codigo) {
    const QString c = codigo25(codigo);
    if (esPg()) {
      ASSERT_TRUE(directo(QStringLiteral("CREATE FUNCTION kt_no_borrar() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                         "'borrado rechazado'; END $$ LANGUAGE plpgsql")));
      ASSERT_TRUE(directo(QStringLiteral("CREATE TRIGGER kt_no_borrar BEFORE DELETE ON v_ma_articulos FOR "
                                         "EACH ROW WHEN (OLD.idarticulo = '%1') EXECUTE FUNCTION kt_no_borrar()").arg(c)));
      quitar_ << QStringLiteral("DROP TRIGGER kt_no_borrar ON v_ma_articulos")
              << QStringLiteral("DROP FUNCTION kt_no_borrar()");
    } else {
      ASSERT_TRUE(directo(QStringLiteral("CREATE TRIGGER kt_no_borrar BEFORE DELETE ON V_MA_ARTICULOS WHEN "
                                         "OLD.IDARTICULO = '%1' BEGIN SELECT RAISE(ABORT, 'borrado rechazado'); END").arg(c)));
      quitar_ << QStringLiteral("DROP TRIGGER IF EXISTS kt_no_borrar");
    }
  }
  void quitarRechazos() {
    for (const QString& sql : quitar_) directo(sql);
    quitar_.clear();
  }

  // Every column of every row of the article but the user who saved last,
  // in a fixed order.
  QStringList volcado(const QString& codigo) {
    QStringList out;
    for (const char* t : kTablasComandos) {
      ado::Recordset rs;
      sesion().gDB().AbrirRecordset(
          QStringLiteral("SELECT * FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), codigo25(codigo)), rs);
      QStringList filas;
      for (; !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (int i = 0; i < int(rs.Fields().Count()); ++i) {
          const QString nombre = rs(i).Name().toUpper();
          if (nombre == u"USUARIO") continue;
          const vb::Variant v = rs(i).Value();
          f << nombre + u'=' + (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        filas << f.join(u'|');
      }
      filas.sort();
      out << QLatin1String(t) + QStringLiteral(": ") + filas.join(u'\n');
    }
    return out;
  }

  // The flag as either engine reads it back ("1" or "True").
  bool suspendido(const QString& codigo) {
    const QString s =
        valor(QStringLiteral("SELECT SUSPENDIDO FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo25(codigo)));
    return s == u"1" || s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
  }
  static QStringList textos(FrmMA_ArticulosSuper& v) {
    QStringList t;
    for (QLineEdit* box : v.txtFields) t << box->text();
    return t;
  }
  static int modales(const QString& nombre) {
    int n = 0;
    for (const ui::Asked& a : ui::Script::asked()) n += a.kind == ui::Asked::Modal && a.objectName == nombre;
    return n;
  }
  static QLineEdit* caja(FrmMA_ArticulosSuper& v, const char* dato) {
    return v.txtFields.ByDataField(QLatin1String(dato));
  }
  static void enter(FrmMA_ArticulosSuper& v, int indice) {
    int k = corwprint::CamposForm::kEnter;
    v.txtFields_KeyDown(indice, k, 0);
  }

  std::unique_ptr<FrmMA_ArticulosSuper> ventana_;
  QStringList quitar_;
};

// The supermarket's demo article (components, tasks, the purchase unit by
// 12, two categories, its custom attribute, sales rows in a list and a
// group), saved through the window unchanged: every satellite row and every
// column stays as it was, the checks before saving working the prices out to
// what is stored; the window is cleared for the next article; reloaded, it
// shows what was saved. The article program's 393, priced by that program's
// rules, stays as stored through two saves here.
TEST_P(ComandosSuper, UnArticuloGrabadoSinCambiosQuedaComoEstaba) {
  const QString super = QStringLiteral("S01");
  const QStringList antes = volcado(super);
  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(super));
  const QStringList mostrado = textos(v);
  v.SSTab1->setCurrentIndex(4);
  ui::Script::clear();
  v.UtilCor1_click(QStringLiteral("grabar"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(modales(QStringLiteral("FrmConfirmar")), 0) << "the cost did not change";
  EXPECT_TRUE(v.pAceptar);
  EXPECT_FALSE(v.Edicion.grabando);
  EXPECT_EQ(v.SSTab1->currentIndex(), 0);
  EXPECT_FALSE(v.Edicion.EsModificacion() || v.Edicion.EsAlta() || v.Edicion.EsBaja()) << "the window is cleared";
  EXPECT_EQ(v.txtFields[0]->text(), QString()) << "an edit proposes no code";
  EXPECT_EQ(v.lbltitulo->text(), QStringLiteral("Actualizacion de articulos"));
  const QStringList despues = volcado(super);
  for (qsizetype i = 0; i < antes.size(); ++i) EXPECT_EQ(antes.at(i).toStdString(), despues.at(i).toStdString());
  ASSERT_TRUE(v.CargarCodigo(super));
  EXPECT_EQ(textos(v), mostrado);

  // 393 (put back at the end should a save change it).
  const QString c393 = codigo25(QStringLiteral("393"));
  QStringList restaurar;
  for (const char* c : {"PRECIO1", "PRECIO3", "PORCSEGURO", "COSTOINSUMOS"})  // numbers, or NULL
    restaurar << QLatin1String(c) + QStringLiteral(" = ") +
                     valor(QStringLiteral("SELECT %1 FROM V_MA_ARTICULOS WHERE IDARTICULO = '%2'")
                               .arg(QLatin1String(c), c393));
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET %1 WHERE IDARTICULO = '%2'")
                 .arg(restaurar.join(QStringLiteral(", ")), c393));
  const QStringList antes393 = volcado(QStringLiteral("393"));
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("393")));
  v.UtilCor1_click(QStringLiteral("GRABAR"));
  EXPECT_TRUE(v.pAceptar);
  const QStringList guardado = volcado(QStringLiteral("393"));
  for (qsizetype i = 0; i < antes393.size(); ++i) EXPECT_EQ(antes393.at(i).toStdString(), guardado.at(i).toStdString());
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("393")));
  const QStringList mostrado393 = textos(v);
  v.UtilCor1_click(QStringLiteral("GRABAR"));
  EXPECT_TRUE(v.pAceptar);
  EXPECT_EQ(volcado(QStringLiteral("393")), guardado);
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("393")));
  EXPECT_EQ(textos(v), mostrado393);
}

// A stored origin as long as its column is shown whole and an unchanged save
// keeps it; one typed that long is stored whole.
TEST_P(ComandosSuper, LaProcedenciaSeMuestraYGrabaEntera) {
  articuloPropio(QStringLiteral("99721"), false);
  const QString largo = QStringLiteral("IMPORTADO DE LA REP. CHINA");  // 26: one more than the column
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET PROCEDENCIA = '%1' WHERE IDARTICULO = '%2'")
               .arg(largo.left(25), codigo25(QStringLiteral("99721"))));
  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("99721")));
  EXPECT_EQ(caja(v, "Procedencia")->text(), largo.left(25));
  v.UtilCor1_click(QStringLiteral("GRABAR"));
  ASSERT_TRUE(v.pAceptar) << ui::Script::prompts().join(u'|').toStdString();
  const QString sql = QStringLiteral("SELECT PROCEDENCIA FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                          .arg(codigo25(QStringLiteral("99721")));
  EXPECT_EQ(valor(sql), largo.left(25));

  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("99721")));
  caja(v, "Procedencia")->clear();
  caja(v, "Procedencia")->insert(QStringLiteral("IMPORTADO"));
  v.UtilCor1_click(QStringLiteral("GRABAR"));
  ASSERT_TRUE(v.pAceptar) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(valor(sql), QStringLiteral("IMPORTADO"));
}

// A save the database refuses (the same component twice) writes nothing,
// tells it, keeps what was typed and the article in edit mode, leaves
// pAceptar False and pushes no cost on; once mended, the same window saves
// what was typed, apostrophe included, and then lists the composed article
// its new cost reaches.
TEST_P(ComandosSuper, UnaGrabacionRechazadaConservaLoTecleado) {
  articuloPropio(QStringLiteral("99711"), false);
  articuloPropio(QStringLiteral("99715"), false);
  ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                          "VALUES ('%1', '%2', '   1', 2, 0)")
               .arg(codigo25(QStringLiteral("99715")), codigo25(QStringLiteral("99711"))));
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET ACTUALIZACOSTO = 1 WHERE IDARTICULO = '%1'")
               .arg(codigo25(QStringLiteral("99715"))));
  const QStringList antes = volcado(QStringLiteral("99711"));
  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("99711")));
  caja(v, "descripcion")->setText(QStringLiteral("MATE D'ALPACA"));
  caja(v, "Costo")->setText(QStringLiteral("150"));
  // The text line typed once more in a row of its own.
  articulos_super::GrillaInsumosSuper& insumos = *v.Insumos->Insumos;
  ASSERT_EQ(insumos.Filas().size(), 1);
  const int otra = insumos.Grilla()->Rows();
  insumos.Grilla()->setRows(otra + 1);
  const char* const celdas[] = {"*", "HILO", "   1", "1"};
  for (int c = 0; c < 4; ++c) insumos.PonCelda(otra, c, QLatin1String(celdas[c]));
  ASSERT_EQ(insumos.Filas().size(), 2);

  ui::Script::clear();
  v.UtilCor1_click(QStringLiteral("GRABAR"));
  EXPECT_FALSE(v.pAceptar);
  EXPECT_TRUE(v.Edicion.hayError);
  EXPECT_TRUE(v.Edicion.EsModificacion());
  EXPECT_FALSE(v.Edicion.grabando);
  EXPECT_FALSE(ui::Script::prompts().isEmpty()) << "the failure is told";
  EXPECT_EQ(modales(QStringLiteral("FrmConfirmar")), 0) << "no pass after a failed save";
  EXPECT_EQ(vb::Trim(v.txtFields[0]->text()), QStringLiteral("99711"));
  EXPECT_EQ(caja(v, "descripcion")->text(), QStringLiteral("MATE D'ALPACA"));
  EXPECT_EQ(caja(v, "Costo")->text(), QStringLiteral("150"));
  EXPECT_EQ(insumos.Filas().size(), 2);
  EXPECT_EQ(volcado(QStringLiteral("99711")), antes);

  // The user takes the second row away and saves again.
  insumos.PonCelda(otra, 0, QString());
  insumos.PonCelda(otra, 3, QString());
  ASSERT_EQ(insumos.Filas().size(), 1);
  ui::Script::clear();
  v.UtilCor1_click(QStringLiteral("GRABAR"));
  EXPECT_TRUE(v.pAceptar) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(modales(QStringLiteral("FrmConfirmar")), 1) << "the composed article, listed after the save";
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                      .arg(codigo25(QStringLiteral("99711")))),
            QStringLiteral("MATE D'ALPACA"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_INSUMOS WHERE IDARTICULO = '%1'")
                      .arg(codigo25(QStringLiteral("99711")))),
            QStringLiteral("1"));
}

// NUEVO proposes the number after the highest numbered code; saving the new
// article clears the window and proposes the next one.
TEST_P(ComandosSuper, NuevoProponeElCodigoSiguiente) {
  olvidar(QStringLiteral("9999990"));
  olvidar(QStringLiteral("9999991"));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('%1', 'ALTO', '   1')")
               .arg(codigo25(QStringLiteral("9999990"))));
  FrmMA_ArticulosSuper& v = ventana();
  v.UtilCor1_click(QStringLiteral("Nuevo"));
  EXPECT_TRUE(v.Edicion.EsAlta());
  EXPECT_EQ(v.txtFields[0]->text(), QStringLiteral("9999991"));
  enter(v, 0);
  ASSERT_TRUE(v.Edicion.EsAlta());
  caja(v, "descripcion")->setText(QStringLiteral("NUEVO DE PRUEBA"));
  caja(v, "IdUnidad")->setText(QStringLiteral("   1"));
  ui::Script::clear();
  v.UtilCor1_click(QStringLiteral("GRABAR"));
  EXPECT_TRUE(v.pAceptar) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                      .arg(codigo25(QStringLiteral("9999991")))),
            QStringLiteral("NUEVO DE PRUEBA"));
  EXPECT_FALSE(v.Edicion.EsModificacion());
  EXPECT_TRUE(v.txtFields[0]->isEnabled());
  EXPECT_EQ(v.txtFields[0]->text(), QStringLiteral("9999992"));
}

// For a window another one opened, GRABAR stores a new article and hides;
// the window goes on with it as a stored article, so a second GRABAR
// updates it rather than inserting it twice.
TEST_P(ComandosSuper, ParaOtraVentanaGrabaYSeOculta) {
  olvidar(QStringLiteral("99716"));
  FrmMA_ArticulosSuper& v = ventana();
  v.pLlamadaInterna = true;
  v.show();
  v.txtFields[0]->setText(QStringLiteral("99716"));
  enter(v, 0);
  ASSERT_TRUE(v.Edicion.EsAlta());
  caja(v, "descripcion")->setText(QStringLiteral("PRIMERA"));
  caja(v, "IdUnidad")->setText(QStringLiteral("   1"));
  ui::Script::clear();
  v.UtilCor1_click(QStringLiteral("GRABAR"));
  EXPECT_TRUE(v.pAceptar) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_FALSE(v.isVisible());
  EXPECT_TRUE(v.Edicion.EsModificacion());
  EXPECT_FALSE(v.Edicion.EsAlta());
  EXPECT_EQ(vb::Trim(v.txtFields[0]->text()), QStringLiteral("99716")) << "no code is proposed";

  caja(v, "descripcion")->setText(QStringLiteral("SEGUNDA"));
  v.UtilCor1_click(QStringLiteral("GRABAR"));
  EXPECT_TRUE(v.pAceptar) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                      .arg(codigo25(QStringLiteral("99716")))),
            QStringLiteral("SEGUNDA"));
}

// The code NUEVO proposed, stored by another station between the checks and
// the save: the duplicate key says so, the other station's article is
// untouched, the code gives way to the next number and the window keeps what
// was typed; GRABAR then stores the article under that number.
TEST_P(ComandosSuper, UnCodigoTomadoPorOtraEstacionNoSePisa) {
  for (const char* c : {"9999990", "9999991", "9999992", "9999993"}) olvidar(QLatin1String(c));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('%1', 'ALTO', '   1')")
               .arg(codigo25(QStringLiteral("9999990"))));
  FrmMA_ArticulosSuper& v = ventana();
  v.UtilCor1_click(QStringLiteral("NUEVO"));
  ASSERT_EQ(v.txtFields[0]->text(), QStringLiteral("9999991"));
  enter(v, 0);
  caja(v, "descripcion")->setText(QStringLiteral("DE ESTA ESTACION"));
  caja(v, "IdUnidad")->setText(QStringLiteral("   1"));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('%1', "
                          "'DE OTRA ESTACION', '   1')").arg(codigo25(QStringLiteral("9999991"))));

  ui::Script::clear();
  EXPECT_FALSE(v.ActualizarDatos());
  EXPECT_TRUE(v.Edicion.hayError);
  EXPECT_TRUE(v.Edicion.codigoTomado);
  EXPECT_TRUE(v.Edicion.EsAlta());
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts().first().contains(QStringLiteral("9999992"))) << ui::Script::prompts().first().toStdString();
  EXPECT_EQ(v.txtFields[0]->text(), QStringLiteral("9999992"));
  EXPECT_EQ(caja(v, "descripcion")->text(), QStringLiteral("DE ESTA ESTACION"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                      .arg(codigo25(QStringLiteral("9999991")))),
            QStringLiteral("DE OTRA ESTACION"));

  ui::Script::clear();
  v.UtilCor1_click(QStringLiteral("GRABAR"));
  EXPECT_TRUE(v.pAceptar) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                      .arg(codigo25(QStringLiteral("9999992")))),
            QStringLiteral("DE ESTA ESTACION"));
  EXPECT_EQ(v.txtFields[0]->text(), QStringLiteral("9999993"));
}

// BORRAR: "No" changes nothing; "Yes" removes an article without stock
// movements with every row hanging off it, and keeps one with movements
// suspended; a deletion the database refuses keeps the article shown in
// edit mode, and the next GRABAR saves it rather than deleting it.
TEST_P(ComandosSuper, BorrarQuitaOSuspende) {
  articuloPropio(QStringLiteral("99712"), false);
  articuloPropio(QStringLiteral("99713"), true);
  FrmMA_ArticulosSuper& v = ventana();

  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("99712")));
  ui::Script::answer(ui::vbNo);
  v.UtilCor1_click(QStringLiteral("BORRAR"));
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].prompt, QStringLiteral("Confirma la baja de este registro?"));
  EXPECT_EQ(ui::Script::asked()[0].buttons, ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2);
  EXPECT_TRUE(v.Edicion.EsModificacion());
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                      .arg(codigo25(QStringLiteral("99712")))),
            QStringLiteral("1"));

  const struct {
    const char* codigo;
    const char* filaQueda;  // rows of the article left in V_MA_ARTICULOS
  } casos[] = {{"99712", "0"}, {"99713", "1"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    const QString codigo = codigo25(QLatin1String(c.codigo));
    ASSERT_TRUE(v.CargarCodigo(QLatin1String(c.codigo)));
    ui::Script::clear();
    ui::Script::answer(ui::vbYes);
    v.UtilCor1_click(QStringLiteral("BORRAR"));
    EXPECT_EQ(ui::Script::prompts().size(), 1) << ui::Script::prompts().join(u'|').toStdString();
    EXPECT_FALSE(v.Edicion.EsBaja() || v.Edicion.EsModificacion());
    EXPECT_EQ(v.txtFields[0]->text(), QString());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo)),
              QLatin1String(c.filaQueda));
    for (const char* t : {"S_TA_EQUIV", "V_MA_ARTCATREL"})
      EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), codigo)),
                QStringLiteral("0"))
          << t;
  }
  EXPECT_TRUE(suspendido(QStringLiteral("99713")));
  for (const char* t : {"V_MA_INSUMOS", "V_MA_INSUMOSTAREAS"})
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDARTICULO = '%2'")
                        .arg(QLatin1String(t), codigo25(QStringLiteral("99712")))),
              QStringLiteral("0"))
        << "a removed article leaves no " << t;

  articuloPropio(QStringLiteral("99714"), false);
  rechazarBorrado(QStringLiteral("99714"));
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("99714")));
  ui::Script::clear();
  ui::Script::answer(ui::vbYes);
  v.UtilCor1_click(QStringLiteral("BORRAR"));
  EXPECT_GE(ui::Script::prompts().size(), 2) << "the refusal is told";
  EXPECT_FALSE(v.Edicion.EsBaja());
  EXPECT_TRUE(v.Edicion.EsModificacion());
  EXPECT_EQ(vb::Trim(v.txtFields[0]->text()), QStringLiteral("99714"));
  quitarRechazos();
  caja(v, "descripcion")->setText(QStringLiteral("SIGUE"));
  ui::Script::clear();
  v.UtilCor1_click(QStringLiteral("GRABAR"));
  EXPECT_TRUE(v.pAceptar) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                      .arg(codigo25(QStringLiteral("99714")))),
            QStringLiteral("SIGUE"));
  EXPECT_FALSE(suspendido(QStringLiteral("99714"))) << "the save after a failed delete is no suspension";
}

// The commands that only tell, show or step aside: REPORTE's notice, the
// data sheet of PLANILLA, CANCELAR here and for a caller that opened the
// window.
TEST_P(ComandosSuper, ReportePlanillaYCancelar) {
  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("393")));
  v.pAceptar = v.pCancelar = true;
  ui::Script::clear();
  v.UtilCor1_click(QStringLiteral("REPORTE"));
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].prompt, QStringLiteral("Opcion no habilitada!!"));
  EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Atencion"));
  EXPECT_FALSE(v.pAceptar || v.pCancelar) << "every click clears the results first";
  EXPECT_TRUE(v.Edicion.EsModificacion());

  RegistrarPlanillaDatos();
  v.UtilCor1_click(QStringLiteral("PLANILLA"));
  const QList<QWidget*> hojas = ktprueba::planillasAbiertas();
  ASSERT_EQ(hojas.size(), 1);
  EXPECT_EQ(hojas[0]->windowTitle(), QStringLiteral("Artículos"));
  EXPECT_EQ(ktprueba::columnaPlanilla(*hojas[0], QStringLiteral("ARTICULO")).size(),
            valor(QStringLiteral("SELECT COUNT(*) FROM VT_PL_ARTICULOS")).toInt())
      << "every article is on the first page";
  EXPECT_TRUE(ktprueba::columnaPlanilla(*hojas[0], QStringLiteral("ARTICULO")).contains(QStringLiteral("393")));
  EXPECT_EQ(ui::Script::asked().size(), 1u) << "the sheet opens without a message";
  hojas[0]->close();

  EXPECT_TRUE(v.lbltitulo->text().contains(QStringLiteral("MATE"))) << v.lbltitulo->text().toStdString();
  v.UtilCor1_click(QStringLiteral("CANCELAR"));
  EXPECT_FALSE(v.pCancelar) << "no caller reads it: the window only clears";
  EXPECT_FALSE(v.Edicion.EsModificacion());
  EXPECT_EQ(v.lbltitulo->text(), QStringLiteral("Actualizacion de articulos")) << "the article shown last is gone";
  EXPECT_TRUE(v.txtFields[0]->isEnabled());

  FrmMA_ArticulosSuper& llamada = ventana();
  llamada.pLlamadaInterna = true;
  llamada.show();
  ASSERT_TRUE(llamada.CargarCodigo(QStringLiteral("393")));
  llamada.UtilCor1_click(QStringLiteral("CANCELAR"));
  EXPECT_TRUE(llamada.pCancelar);
  EXPECT_FALSE(llamada.isVisible()) << "a caller's window only hides";
}

INSTANTIATE_TEST_SUITE_P(Motores, ComandosSuper, KT_MOTORES);

}  // namespace
