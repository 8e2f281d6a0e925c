// Validating and saving the cells of a list: what each confirmed cell writes,
// in one transaction, and the rows and articles added from the grid.
#include "TarifarioPrueba.h"

#include "grid/ConsultaPaginada.h"
#include "grid/widgets/CvDbGrid.h"
#include "pricelists/ColumnasTarifario.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Currency.h"

#include <QCheckBox>
#include <QLineEdit>

namespace tarifarioprueba {
namespace {

const QString kProveedor = QStringLiteral("2.1.1.0002");

// Lists "  97" of both types with the article KT-PRUEBA (supplier
// 2.1.1.0002, VAT 10.5 %), and KT-HUERFANO on the purchase list only, which
// the master lacks. Everything is removed afterwards, on both engines.
class Celdas : public PruebaTarifario {
 protected:
  void despuesDeAbrir() override {
    PruebaTarifario::despuesDeAbrir();
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  97'"));
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA = '  97'"));
    alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'KT-%'"));
    alTerminar(QStringLiteral("DELETE FROM V_TA_POLITICAPRECIOS WHERE CODIGO = '  97'"));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, PRECIO1, UTILIDAD, EXENTO, "
                            "TASAIVA, CUENTAPROVEEDOR, ENCOMODATO) VALUES ('KT-PRUEBA', 'ARTICULO DE PRUEBA', 50, 100, "
                            "0, 0, 10.5, '2.1.1.0002', 0)"));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, ENCOMODATO) VALUES "
                            "('KT-COMODATO', 'EN COMODATO', 10, 1)"));
    const char* const filas[] = {"'KT-PRUEBA', 'C', 50, 80, 0, 'A-1'", "'KT-HUERFANO', 'C', 5, 8, 0, 'H-1'",
                                 "'KT-PRUEBA', 'V', 50, 121, 1, NULL"};
    for (const char* f : filas)
      ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDARTICULO, TIPOLISTA, COSTO, PRECIO1, CONIVA, "
                              "IDARTICULOPROVEEDOR, IDLISTA, NOMBRE, FCOSTO, FCLASE1, FCLASE6, IDMONEDA) VALUES (") +
               QLatin1String(f) + QStringLiteral(", '  97', 'PRUEBA', 'f0', 'f1', 'f6', 1)"));
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('  97', 'C', 'PRUEBA')"));
  }

  // The window with list 97 of the type loaded; on a purchase list the
  // supplier and the link to the master as given.
  FrmTarifario& lista(const QString& tipo, bool vinculada = false, const QString& proveedor = kProveedor) {
    FrmTarifario& v = ventana(tipo == QLatin1String("C") ? QStringLiteral("C") : QString());
    v.txtFields[0]->setText(QStringLiteral("97"));
    v.txtFields.ByDataField(QStringLiteral("Nombre"))->setText(QStringLiteral("PRUEBA"));
    v.cmdFiltrar_Click();
    v.txtFields.ByDataField(QStringLiteral("CUENTAPROVEEDOR"))->setText(proveedor);
    v.Cargando = true;
    v.ChkActualizaBase->setChecked(vinculada);
    v.Cargando = false;
    ui::Script::clear();
    sentencias();
    return v;
  }

  int fila(FrmTarifario& v, const QString& articulo) {
    const ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
    for (int i = 1; i < g.Rows(); ++i)
      if (g.TextMatrix(i, 1).trimmed() == articulo) return i;
    ADD_FAILURE() << "sin fila " << articulo.toStdString();
    return 1;
  }

  // A new last row of the grid, without key.
  int filaNueva(FrmTarifario& v) {
    ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
    g.setRows(g.Rows() + 1);
    return g.Rows() - 1;
  }

  // The cell made current and its value put into the editor under the field.
  QLineEdit* editar(FrmTarifario& v, int f, int col, const QString& campo, const QString& texto) {
    ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
    QLineEdit* editor = v.CvDbGrid1->txtEdit;
    g.setRow(f);
    g.setCol(col);
    editor->setText(texto);
    ui::SetDataField(editor, campo);
    v.CampoActivo = editor;
    return editor;
  }
  // As the editor confirms a cell: validation, then the save when accepted.
  void confirmar(FrmTarifario& v, int f, int col, const QString& campo, const QString& texto) {
    QLineEdit* editor = editar(v, f, col, campo, texto);
    v.CampoValida(editor);
    if (!v.Edicion.huboError) v.UpdateaCampo(editor);
  }
  // The save alone, as the bulk operations call it.
  void guardar(FrmTarifario& v, int f, int col, const QString& campo, const QString& texto) {
    QLineEdit* editor = editar(v, f, col, campo, texto);
    v.Edicion.huboError = false;
    v.UpdateaCampo(editor);
  }

  QString deLista(const QString& columna, const QString& tipo, const QString& articulo = QStringLiteral("KT-PRUEBA")) {
    return valor(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM V_TARIFARIO WHERE IDLISTA = '  97' AND "
                                                                       "TIPOLISTA = '") +
                 tipo + QStringLiteral("' AND IDARTICULO = '") + articulo + u'\'');
  }
  QString delMaestro(const QString& columna, const QString& articulo = QStringLiteral("KT-PRUEBA")) {
    return valor(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = '") +
                 articulo + u'\'');
  }
};

double n(const QString& s) { return s.toDouble(); }
// A flag as the engine gives it back ("1" or "true").
bool si(const QString& s) { return s == QLatin1String("1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }

// A cost typed on a purchase list reaches the master only from the article's
// own supplier, and the sales lists then or whenever the list is linked.
TEST_P(Celdas, ElCostoDeUnaListaDeCompraLlegaAlMaestroYALasVentas) {
  const struct {
    bool vinculada;
    const char* proveedor;
    double maestro, ventas;
  } casos[] = {
      {false, "2.1.1.0002", 60, 60},
      {false, "2.1.1.0001", 50, 50},
      {true, "2.1.1.0001", 50, 60},
      {true, "2.1.1.0002", 60, 60},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.vinculada << " " << c.proveedor);
    ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET COSTO = 50 WHERE IDARTICULO = 'KT-PRUEBA'"));
    ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET COSTO = 50 WHERE IDLISTA = '  97' AND IDARTICULO = 'KT-PRUEBA'"));
    FrmTarifario& v = lista(QStringLiteral("C"), c.vinculada, QLatin1String(c.proveedor));
    const int f = fila(v, QStringLiteral("KT-PRUEBA"));
    confirmar(v, f, 9, QStringLiteral("Costo"), QStringLiteral("60"));
    ASSERT_FALSE(v.Edicion.huboError);
    const QStringList log = sentencias();
    EXPECT_LT(log.size(), 10) << log.join(u'\n').toStdString();
    for (const QString& s : log) EXPECT_TRUE(s.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive)) << s.toStdString();
    EXPECT_EQ(n(deLista(QStringLiteral("COSTO"), QStringLiteral("C"))), 60);
    EXPECT_EQ(si(deLista(QStringLiteral("ACTUALIZABASE"), QStringLiteral("C"))), c.vinculada);
    EXPECT_EQ(n(delMaestro(QStringLiteral("COSTO"))), c.maestro);
    EXPECT_EQ(n(deLista(QStringLiteral("COSTO"), QStringLiteral("V"))), c.ventas);
    EXPECT_EQ(n(deLista(QStringLiteral("COSTO"), QStringLiteral("C"), QStringLiteral("KT-HUERFANO"))), 5);
    EXPECT_EQ(v.CvDbGrid1->MsFlexGrid->TextMatrix(f, 9).toDouble(), 60);
  }
}

// Change a cost, then a margin: the margin and the sales price follow, with
// the article's own VAT rate (10.5 %, not the general 21 %), and are stored.
TEST_P(Celdas, ElMargenYElPrecioSiguenAlCostoYSeGuardan) {
  FrmTarifario& v = lista(QStringLiteral("V"));
  v.ChkConIVa->setChecked(true);
  const int f = fila(v, QStringLiteral("KT-PRUEBA"));
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;

  confirmar(v, f, 9, QStringLiteral("Costo"), QStringLiteral("100"));
  ASSERT_TRUE(v.DerivaMargenYPrecio());
  // 121 / 1.105 = 109.50 without VAT: 9.5 % over 100.
  EXPECT_EQ(g.TextMatrix(f, 10), QStringLiteral("9.50"));
  EXPECT_EQ(n(deLista(QStringLiteral("UTILIDAD"), QStringLiteral("V"))), 9.5);
  EXPECT_EQ(n(deLista(QStringLiteral("COSTO"), QStringLiteral("V"))), 100);
  EXPECT_EQ(v.CvDbGrid1->txtEdit->text(), QStringLiteral("100")) << "the editor keeps what was typed";

  confirmar(v, f, 10, QStringLiteral("Utilidad"), QStringLiteral("20"));
  ASSERT_TRUE(v.DerivaMargenYPrecio());
  // 100 * 1.2 * 1.105
  EXPECT_EQ(g.TextMatrix(f, 11).toDouble(), 132.6);
  EXPECT_EQ(n(deLista(QStringLiteral("PRECIO1"), QStringLiteral("V"))), 132.6);
  EXPECT_EQ(n(deLista(QStringLiteral("UTILIDAD"), QStringLiteral("V"))), 20);
  EXPECT_EQ(n(delMaestro(QStringLiteral("UTILIDAD"))), 0) << "an unlinked list leaves the master alone";
}

// What a confirmed cell of a stored row writes, by its field.
TEST_P(Celdas, CadaCampoSeGuardaConSuForma) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_POLITICAPRECIOS (CODIGO, DESCRIPCION) VALUES ('  97', 'PRUEBA')"));
  const struct {
    const char* campo;
    const char* texto;
    const char* consulta;
    const char* esperado;
  } casos[] = {
      {"Descripcion", "O'Neil'); DELETE FROM V_TARIFARIO; --", "DESCRIPCIONARTICULO",
       "O'Neil'); DELETE FROM V_TARIFARIO; --"},
      {"Descripcion", "", "DESCRIPCIONARTICULO", "NULL"},
      {"Precio3", "", "PRECIO3", "0"},
      {"Moneda", "3", "IDMONEDA", "3"},
      {"RUBRO", "2", "RUBRO", "   2"},
      {"IDARTICULOPRO", "X'1", "IDARTICULOPROVEEDOR", "X'1"},
      {"POLITICAPRECIOS", "97", "POLITICAPRECIOS || '|' || FCOSTO || '|' || FCLASE1 || '|' || FCLASE6", "  97|||f6"},
      {"POLITICAPRECIOS", "", "POLITICAPRECIOS", "NULL"},
      {"ID", "5", "ID", nullptr},
      {"", "x", "DESCRIPCIONARTICULO", nullptr},
  };
  FrmTarifario& v = lista(QStringLiteral("C"));
  const int f = fila(v, QStringLiteral("KT-PRUEBA"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    const QString antes = deLista(QLatin1String(c.consulta), QStringLiteral("C"));
    sentencias();
    guardar(v, f, 4, QLatin1String(c.campo), QString::fromUtf8(c.texto));
    ASSERT_FALSE(v.Edicion.huboError) << ui::Script::prompts().join(u'|').toStdString();
    if (c.esperado) {
      EXPECT_EQ(deLista(QLatin1String(c.consulta), QStringLiteral("C")), QString::fromUtf8(c.esperado));
    } else {
      EXPECT_EQ(deLista(QLatin1String(c.consulta), QStringLiteral("C")), antes);
      EXPECT_TRUE(escrituras().isEmpty());
    }
  }
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '  97'")), QStringLiteral("3"));
}

// When one statement of a cell fails, none of them stays and the user is told.
TEST_P(Celdas, UnaEscrituraFallidaNoDejaNingunaDeLaCelda) {
  // The master refuses any change of the test article.
  const QString quitar = esPg() ? QStringLiteral("DROP TRIGGER IF EXISTS kt_bloqueo ON v_ma_articulos")
                                : QStringLiteral("DROP TRIGGER IF EXISTS kt_bloqueo");
  if (esPg()) {
    ASSERT_TRUE(directo(QStringLiteral("CREATE OR REPLACE FUNCTION kt_bloqueo() RETURNS trigger AS $$ BEGIN "
                                       "RAISE EXCEPTION 'bloqueado'; END $$ LANGUAGE plpgsql")));
    ASSERT_TRUE(directo(QStringLiteral("CREATE TRIGGER kt_bloqueo BEFORE UPDATE ON v_ma_articulos FOR EACH ROW WHEN "
                                       "(NEW.idarticulo = 'KT-PRUEBA') EXECUTE FUNCTION kt_bloqueo()")));
  } else {
    ASSERT_TRUE(directo(QStringLiteral("CREATE TRIGGER kt_bloqueo BEFORE UPDATE ON V_MA_ARTICULOS WHEN "
                                       "NEW.IDARTICULO = 'KT-PRUEBA' BEGIN SELECT RAISE(ABORT, 'bloqueado'); END")));
  }
  FrmTarifario& v = lista(QStringLiteral("C"), true);
  const int f = fila(v, QStringLiteral("KT-PRUEBA"));
  confirmar(v, f, 9, QStringLiteral("Costo"), QStringLiteral("60"));
  EXPECT_TRUE(v.Edicion.huboError);
  ASSERT_FALSE(ui::Script::prompts().isEmpty());
  EXPECT_TRUE(ui::Script::prompts().last().startsWith(QStringLiteral("No se pudo grabar el dato"))) <<
      ui::Script::prompts().last().toStdString();
  EXPECT_EQ(n(deLista(QStringLiteral("COSTO"), QStringLiteral("C"))), 50);
  EXPECT_FALSE(si(deLista(QStringLiteral("ACTUALIZABASE"), QStringLiteral("C"))));
  EXPECT_EQ(n(deLista(QStringLiteral("COSTO"), QStringLiteral("V"))), 50);
  EXPECT_EQ(v.CvDbGrid1->MsFlexGrid->TextMatrix(f, 9).toDouble(), 50) << "the grid shows what is stored";
  EXPECT_TRUE(directo(quitar));
}

// A new grid row is inserted at its first confirmed cell, its article is
// created when the master lacks it, and the next cell updates the row.
TEST_P(Celdas, UnaFilaNuevaSeAgregaConSuArticulo) {
  FrmTarifario& v = lista(QStringLiteral("C"));
  v.txtFields.ByDataField(QStringLiteral("FCosto"))->setText(QStringLiteral(" <COSTO>*2 "));
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  const int f = filaNueva(v);
  v.ponerEntrada(f, 4, QStringLiteral("NUEVO"));
  v.ponerEntrada(f, 9, QStringLiteral("12.5"));
  ui::Script::answer(ui::vbYes);
  confirmar(v, f, 1, QStringLiteral("IdArticulo"), QStringLiteral("KT-NUEVO"));
  ASSERT_FALSE(v.Edicion.huboError);
  const QString clave = g.TextMatrix(f, g.Cols() - 1);
  ASSERT_FALSE(clave.isEmpty());
  EXPECT_EQ(valor(QStringLiteral("SELECT IDARTICULO || '|' || DESCRIPCIONARTICULO || '|' || IDMONEDA || '|' || "
                                 "CUENTAPROVEEDOR || '|' || FCOSTO || '|' || NOMBRE FROM V_TARIFARIO WHERE ID = ") +
                  clave),
            QStringLiteral("KT-NUEVO|NUEVO|1|2.1.1.0002|<COSTO>*2|PRUEBA"));
  EXPECT_EQ(n(deLista(QStringLiteral("COSTO"), QStringLiteral("C"), QStringLiteral("KT-NUEVO"))), 12.5);
  EXPECT_EQ(delMaestro(QStringLiteral("DESCRIPCION || '|' || IDUNIDAD || '|' || MONEDA || '|' || CUENTAPROVEEDOR"),
                       QStringLiteral("KT-NUEVO")),
            QStringLiteral("NUEVO|   1|   1|2.1.1.0002"));
  EXPECT_EQ(delMaestro(QStringLiteral("IDRUBRO"), QStringLiteral("KT-NUEVO")), QStringLiteral("NULL"));

  confirmar(v, f, 19, QStringLiteral("Moneda"), QStringLiteral("2"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) || '|' || MAX(IDMONEDA) FROM V_TARIFARIO WHERE IDLISTA = '  97' AND "
                                 "IDARTICULO = 'KT-NUEVO'")),
            QStringLiteral("1|2"));
}

// A code the list already holds is refused and creates nothing, even when
// the master lacks it; rows without code may be several.
TEST_P(Celdas, UnCodigoRepetidoNoAgregaNada) {
  FrmTarifario& v = lista(QStringLiteral("C"));
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  const QString articulos = QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS");
  const QString antes = valor(articulos);
  for (const char* codigo : {"KT-PRUEBA", "KT-HUERFANO"}) {
    SCOPED_TRACE(codigo);
    const int f = filaNueva(v);
    ui::Script::clear();
    ui::Script::answer(ui::vbYes);
    confirmar(v, f, 1, QStringLiteral("IdArticulo"), QLatin1String(codigo));
    EXPECT_EQ(ui::Script::prompts().last(), QStringLiteral("El articulo Informado ya existe en la lista de precios actual"));
    EXPECT_EQ(g.TextMatrix(f, 1), QString());
    EXPECT_EQ(v.CvDbGrid1->txtEdit->text(), QString());
    EXPECT_EQ(g.TextMatrix(f, g.Cols() - 1), QString());
  }
  EXPECT_EQ(valor(articulos), antes);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '  97'")), QStringLiteral("3"));

  // Two rows without article code: both stored, unlinked.
  for (int i = 0; i < 2; ++i) confirmar(v, filaNueva(v), 2, QStringLiteral("IDARTICULOPRO"), QStringLiteral("SIN-%1").arg(i));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '  97' AND IDARTICULO = '' AND "
                                 "ACTUALIZABASE = 0")),
            QStringLiteral("2"));
  EXPECT_EQ(valor(articulos), antes);
}

// Every refusal and its exact message; accepted values show none.
TEST_P(Celdas, CadaValidacionConSuMensaje) {
  const QString num = QStringLiteral("Se requiere un valor numerico, Campo: ");
  const QString mon = QStringLiteral("Se requiere un valor numerico (1 a 5), Campo: Moneda");
  const QString fecha = QStringLiteral("Debe ingresar un formato de fecha válido.");
  const QString codigo = QStringLiteral("Código incorrecto!!!");
  const struct {
    const char* tipo;
    const char* campo;
    const char* texto;
    QString mensaje;  // empty: accepted
  } casos[] = {
      {"C", "Costo", "abc", num + QStringLiteral("Costo")},  {"C", "Utilidad", "1x", num + QStringLiteral("Utilidad")},
      {"C", "Precio8", "12,5", {}},                          {"C", "Moneda", "0", mon},
      {"C", "Moneda", "6", mon},                              {"C", "Moneda", "5", {}},
      {"C", "FhOfertaDesde", "31/02/2024", fecha},           {"C", "FhOfertaHasta", "01/02/2024", {}},
      {"C", "FhOfertaHasta", "", {}},                        {"C", "RUBRO", "999", codigo},
      {"C", "RUBRO", "2", {}},                               {"C", "IDUNIDAD", "1", {}},
      {"C", "POLITICAPRECIOS", "x'y", codigo},               {"C", "POLITICAPRECIOS", "", {}},
      {"C", "IDARTICULOPRO", "H-1", QStringLiteral("Este código no pertenece a este artículo!!!")},
      {"C", "IDARTICULOPRO", "A-1", {}},
      {"V", "IdArticulo", "KT-COMODATO", QStringLiteral("El código ingresado está en comodato.")},
      {"C", "IdArticulo", "KT-COMODATO", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.tipo << " " << c.campo << " " << c.texto);
    FrmTarifario& v = lista(QLatin1String(c.tipo));
    QLineEdit* editor = v.CvDbGrid1->txtEdit;
    v.CvDbGrid1->MsFlexGrid->setRow(fila(v, QStringLiteral("KT-PRUEBA")));
    editor->setText(QString::fromUtf8(c.texto));
    ui::SetDataField(editor, QLatin1String(c.campo));
    v.CampoValida(editor);
    EXPECT_EQ(v.Edicion.huboError, !c.mensaje.isEmpty());
    if (c.mensaje.isEmpty()) {
      EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
    } else {
      ASSERT_EQ(ui::Script::asked().size(), 1u);
      EXPECT_EQ(ui::Script::asked()[0].prompt, c.mensaje);
      EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Aviso al operador..."));
      EXPECT_EQ(ui::Script::asked()[0].buttons, ui::vbCritical);
    }
  }
}

// An amount out of range left in a cell of a row not stored yet: the row is
// not inserted with 0 for it, but refused as that amount's own save is on a
// stored row, with the same message.
TEST_P(Celdas, UnImporteFueraDeRangoNoEntraComoCeroEnUnaFilaNueva) {
  const QString enorme = QStringLiteral("99999999999999999999");
  FrmTarifario& v = lista(QStringLiteral("C"));
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  const QString filas = QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '  97'");
  const QString antes = valor(filas);
  // On a stored row.
  confirmar(v, fila(v, QStringLiteral("KT-PRUEBA")), 9, QStringLiteral("Costo"), enorme);
  EXPECT_TRUE(v.Edicion.huboError);
  const QStringList guardada = ui::Script::prompts();
  ASSERT_EQ(guardada.size(), 1) << guardada.join(u'|').toStdString();
  EXPECT_TRUE(guardada[0].startsWith(QStringLiteral("No se pudo grabar el dato; no se modificó nada.\r\n")))
      << guardada[0].toStdString();

  // On a new row, the amount left in its cell and another cell confirmed.
  ui::Script::clear();
  const int f = filaNueva(v);
  v.ponerEntrada(f, 9, enorme);
  EXPECT_EQ(g.TextMatrix(f, 9), enorme) << "shown as typed";
  confirmar(v, f, 4, QStringLiteral("Descripcion"), QStringLiteral("NUEVA"));
  EXPECT_TRUE(v.Edicion.huboError);
  EXPECT_EQ(ui::Script::prompts(), guardada);
  EXPECT_EQ(valor(filas), antes) << "nothing inserted";
  EXPECT_TRUE(g.TextMatrix(f, g.Cols() - 1).isEmpty());

  // The amount corrected, the row goes in with it.
  ui::Script::clear();
  v.ponerEntrada(f, 9, QStringLiteral("12.5"));
  confirmar(v, f, 4, QStringLiteral("Descripcion"), QStringLiteral("NUEVA"));
  EXPECT_FALSE(v.Edicion.huboError) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(n(valor(QStringLiteral("SELECT COSTO FROM V_TARIFARIO WHERE IDLISTA = '  97' AND DESCRIPCIONARTICULO = 'NUEVA'"))),
            12.5);
}

// An article the master lacks is asked about: No refuses silently, Yes
// accepts and leaves the row's cells. A known one fills the row.
TEST_P(Celdas, ElCodigoDeArticuloLlenaLaFilaOPreguntaPorElAlta) {
  FrmTarifario& v = lista(QStringLiteral("C"));
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  QLineEdit* editor = v.CvDbGrid1->txtEdit;
  const int f = filaNueva(v);
  g.setRow(f);
  v.ponerEntrada(f, 4, QStringLiteral("mía"));
  ui::SetDataField(editor, QStringLiteral("IdArticulo"));
  editor->setText(QStringLiteral("KT-NO-ESTA"));
  for (int respuesta : {ui::vbNo, ui::vbYes}) {
    ui::Script::clear();
    ui::Script::answer(respuesta);
    v.CampoValida(editor);
    EXPECT_EQ(v.Edicion.huboError, respuesta == ui::vbNo);
    ASSERT_EQ(ui::Script::asked().size(), 1u);
    EXPECT_EQ(ui::Script::asked()[0].prompt, QStringLiteral("El código ingresado no existe en el maestro de artículos."
                                                            "\r\n¿Desea darlo de Alta?"));
    EXPECT_EQ(g.TextMatrix(f, 4), QStringLiteral("mía"));
  }
  ui::Script::clear();
  editor->setText(QStringLiteral("KT-PRUEBA"));
  v.CampoValida(editor);
  EXPECT_FALSE(v.Edicion.huboError);
  EXPECT_EQ(g.TextMatrix(f, 4), QStringLiteral("ARTICULO DE PRUEBA"));
  EXPECT_EQ(g.TextMatrix(f, 9).toDouble(), 50);
}

// A Null of the master reads as empty: an article typed on a new row still
// brings its other values, and the row is stored with them.
TEST_P(Celdas, UnNuloDelMaestroNoPierdeLoDemasDelArticulo) {
  ejecutar(
      QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, PRECIO1, MONEDA, IDRUBRO, "
                     "POLITICAPRECIOS, IDUNIDAD, UTILIDAD, ENCOMODATO) VALUES ('KT-NULO', NULL, 55, 80, '   3', "
                     "NULL, NULL, NULL, NULL, NULL), ('KT-SIN-COSTO', 'SIN COSTO', NULL, 80, '   3', NULL, NULL, "
                     "NULL, NULL, NULL)"));
  const struct {
    const char* tipo;
    bool importes;
    const char* articulo;
    double costo;
    int moneda;
    const char* descripcion;
  } casos[] = {
      {"C", false, "KT-NULO", 55, 1, ""},
      {"V", true, "KT-NULO", 55, 3, ""},
      {"V", true, "KT-SIN-COSTO", 0, 3, "SIN COSTO"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.tipo << " " << c.articulo);
    FrmTarifario& v = lista(QLatin1String(c.tipo));
    v.ChkImportes->setChecked(c.importes);
    ui::Script::clear();
    confirmar(v, filaNueva(v), 1, QStringLiteral("IdArticulo"), QLatin1String(c.articulo));
    EXPECT_FALSE(v.Edicion.huboError);
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
    const QString articulo = QLatin1String(c.articulo);
    const QString tipo = QLatin1String(c.tipo);
    EXPECT_EQ(n(deLista(QStringLiteral("COSTO"), tipo, articulo)), c.costo);
    EXPECT_EQ(n(deLista(QStringLiteral("IDMONEDA"), tipo, articulo)), c.moneda);
    EXPECT_EQ(deLista(QStringLiteral("COALESCE(DESCRIPCIONARTICULO, '')"), tipo, articulo),
              QLatin1String(c.descripcion));
  }
}

// An article whose master row cannot be read whole is not taken: the error
// is told, the value refused, and no row is stored half-read, whatever the
// answer to the error.
TEST_P(Celdas, UnArticuloLeidoAMediasNoSeGuarda) {
  // A price beyond what an amount holds.
  ejecutar(
      QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, PRECIO1, ENCOMODATO) VALUES "
                     "('KT-ENORME', 'ENORME', 55, 999999999999999, 0)"));
  const QString filas = QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '  97'");
  const QString antes = valor(filas);
  for (int respuesta : {ui::vbIgnore, ui::vbAbort}) {
    SCOPED_TRACE(respuesta);
    FrmTarifario& v = lista(QStringLiteral("V"));
    v.ChkImportes->setChecked(true);
    ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
    const int f = filaNueva(v);
    ui::Script::clear();
    ui::Script::answer(respuesta);
    confirmar(v, f, 1, QStringLiteral("IdArticulo"), QStringLiteral("KT-ENORME"));
    EXPECT_TRUE(v.Edicion.huboError);
    ASSERT_EQ(ui::Script::prompts().size(), 1) << ui::Script::prompts().join(u'|').toStdString();
    EXPECT_TRUE(ui::Script::prompts()[0].startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (")))
        << ui::Script::prompts()[0].toStdString();
    EXPECT_EQ(valor(filas), antes);
    EXPECT_TRUE(g.TextMatrix(f, g.Cols() - 1).isEmpty());
  }
}

// With class 2 including VAT, either class sets the other with the
// article's own rate, and both are stored from their cells.
TEST_P(Celdas, LaClaseDosEsLaUnoConIva) {
  FrmTarifario& v = lista(QStringLiteral("C"));
  v.Edicion.ajustes.precioClase2ConIVA = true;
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  const int f = fila(v, QStringLiteral("KT-PRUEBA"));
  confirmar(v, f, 11, QStringLiteral("Precio1"), QStringLiteral("100"));
  EXPECT_EQ(g.TextMatrix(f, 12), QStringLiteral("110.50"));
  EXPECT_EQ(n(deLista(QStringLiteral("PRECIO1"), QStringLiteral("C"))), 100);
  EXPECT_EQ(n(deLista(QStringLiteral("PRECIO2"), QStringLiteral("C"))), 110.5);
  confirmar(v, f, 12, QStringLiteral("Precio2"), QStringLiteral("221"));
  EXPECT_EQ(g.TextMatrix(f, 11), QStringLiteral("200.00"));
  EXPECT_EQ(n(deLista(QStringLiteral("PRECIO1"), QStringLiteral("C"))), 200);
  EXPECT_EQ(n(deLista(QStringLiteral("PRECIO2"), QStringLiteral("C"))), 221);
}

// An article typed on a list whose prices include VAT takes the master's
// prices (without VAT) with its VAT added, so that the margin the row shows
// is the article's; an exempt article's prices are final prices.
TEST_P(Celdas, UnArticuloTecleadoEnUnaListaConIvaTomaLosPreciosConIva) {
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, PRECIO1, PRECIO3, UTILIDAD, "
                          "EXENTO, TASAIVA, ENCOMODATO) VALUES ('KT-NETO', 'NETO', 100, 145, 200, 45, 0, 0, 0), "
                          "('KT-EXENTO', 'EXENTO', 100, 145, 200, 45, 1, 0, 0)"));
  FrmTarifario& v = lista(QStringLiteral("V"));
  v.ChkConIVa->setChecked(true);
  v.ChkImportes->setChecked(true);
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  const struct {
    const char* codigo;
    double precio1, precio3;
  } casos[] = {{"KT-NETO", 175.45, 242}, {"KT-EXENTO", 145, 200}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    const int f = filaNueva(v);
    ui::Script::clear();
    confirmar(v, f, 1, QStringLiteral("IdArticulo"), QLatin1String(c.codigo));
    ASSERT_FALSE(v.Edicion.huboError);
    EXPECT_EQ(n(deLista(QStringLiteral("PRECIO1"), QStringLiteral("V"), QLatin1String(c.codigo))), c.precio1);
    EXPECT_EQ(n(deLista(QStringLiteral("PRECIO3"), QStringLiteral("V"), QLatin1String(c.codigo))), c.precio3);
    EXPECT_EQ(g.TextMatrix(f, 11).toDouble(), c.precio1);
    v.RecalculaUtilidad(f);
    EXPECT_EQ(g.TextMatrix(f, 10).toDouble(), 45);
  }
}

// A margin or price worked out from the others is stored with the decimals
// of article prices (here 3), and shown with those of amounts (2).
TEST_P(Celdas, LoDerivadoSeGuardaConLosDecimalesDeLosArticulos) {
  FrmTarifario& v = lista(QStringLiteral("V"));
  v.Edicion.ajustes.decimalesPrecio = vb::Currency::fromInt(3);
  v.ChkConIVa->setChecked(false);
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  const int f = fila(v, QStringLiteral("KT-PRUEBA"));
  // Price 121 over cost 30.
  confirmar(v, f, 9, QStringLiteral("Costo"), QStringLiteral("30"));
  ASSERT_TRUE(v.DerivaMargenYPrecio());
  EXPECT_EQ(n(deLista(QStringLiteral("UTILIDAD"), QStringLiteral("V"))), 303.333);
  EXPECT_EQ(g.TextMatrix(f, 10), QStringLiteral("303.33"));
  // 30 * 1.12345 = 33.7035.
  confirmar(v, f, 10, QStringLiteral("Utilidad"), QStringLiteral("12.345"));
  ASSERT_TRUE(v.DerivaMargenYPrecio());
  EXPECT_EQ(n(deLista(QStringLiteral("PRECIO1"), QStringLiteral("V"))), 33.704);
}

// A row edited shows its amounts as a loaded row does: the price typed, the
// margin worked out from it, the prices read back after the save, and a
// margin typed.
TEST_P(Celdas, UnaFilaEditadaSeVeComoUnaFilaCargada) {
  const auto textos = [](FrmTarifario& v, int f) {
    QStringList t;
    for (int c = columnas::kCosto; c <= columnas::kPrecio8; ++c) t << v.CvDbGrid1->MsFlexGrid->TextMatrix(f, c);
    return t;
  };
  FrmTarifario& v = lista(QStringLiteral("V"));
  v.ChkConIVa->setChecked(false);
  int f = fila(v, QStringLiteral("KT-PRUEBA"));
  confirmar(v, f, columnas::dePrecio(1), QStringLiteral("Precio1"), QStringLiteral("61"));
  ASSERT_FALSE(v.Edicion.huboError);
  ASSERT_TRUE(v.DerivaMargenYPrecio());
  EXPECT_EQ(n(deLista(QStringLiteral("PRECIO1"), QStringLiteral("V"))), 61);
  EXPECT_EQ(n(deLista(QStringLiteral("UTILIDAD"), QStringLiteral("V"))), 22);
  const QStringList editada = textos(v, f);
  EXPECT_EQ(editada[columnas::dePrecio(1) - columnas::kCosto], ConsultaPaginada::textoCelda(vb::Variant(vb::Currency::fromInt(61)), true));
  EXPECT_EQ(editada[columnas::kUtilidad - columnas::kCosto], ConsultaPaginada::textoCelda(vb::Variant(vb::Currency::fromInt(22)), true));

  FrmTarifario& otra = lista(QStringLiteral("V"));
  f = fila(otra, QStringLiteral("KT-PRUEBA"));
  EXPECT_EQ(editada, textos(otra, f));

  otra.ChkConIVa->setChecked(false);
  confirmar(otra, f, columnas::kUtilidad, QStringLiteral("Utilidad"), QStringLiteral("30"));
  ASSERT_FALSE(otra.Edicion.huboError);
  ASSERT_TRUE(otra.DerivaMargenYPrecio());
  EXPECT_EQ(n(deLista(QStringLiteral("UTILIDAD"), QStringLiteral("V"))), 30);
  EXPECT_EQ(n(deLista(QStringLiteral("PRECIO1"), QStringLiteral("V"))), 65);
  const QStringList conMargen = textos(otra, f);
  FrmTarifario& tercera = lista(QStringLiteral("V"));
  EXPECT_EQ(conMargen, textos(tercera, fila(tercera, QStringLiteral("KT-PRUEBA"))));
}

INSTANTIATE_TEST_SUITE_P(Motores, Celdas, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
