// The supermarket article window's validation as the user meets it, on the
// demo business on SQLite and PostgreSQL: the component and task cells go to
// their rules and their rows take what the rules give; the sales grid's
// editor; the keys, flags and notes of the bound boxes; the look-up; and the
// save's pass over every box, which reads each related table once.
#include "BaseSuperPrueba.h"
#include "PreciosSuperPrueba.h"
#include "support/Espera.h"

#include "articles/widgets/EstadoArticulos.h"
#include "articles/FilasDetalle.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "articles_super/widgets/FrmMA_ArticulosSuper.h"
#include "articles_super/widgets/GrillasSuper.h"
#include "commandbar/widgets/UtilCor.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "articles_super/widgets/FrmMA_ArticulosSuper.h"
#include "articles_super/widgets/GrillasSuper.h"
#include "commandbar/widgets/UtilCor.h"
#include "data/ProveedorConsultaBD.h"
#include "data/Sesion.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "lookup/ModConsultas.h"

#include "platform/ado/StatementLog.h"
#include "platform/corwprint/ArchivoIni.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

using preciossuperprueba::t;

QString codigo25(const char* c) { return QString::fromLatin1(c).rightJustified(25, u' '); }

class ValidacionSuper : public superprueba::BaseSuperPrueba {
 protected:
  ValidacionSuper() : BaseSuperPrueba(QStringLiteral("kt_super_validacion"), QStringLiteral("super_validacion")) {}

  void despuesDeAbrir() override { estacionSuper(); }

  void TearDown() override {
    ventana_.reset();
    vb::App::setCommand(std::nullopt);
    BaseSuperPrueba::TearDown();
  }

  // The window shown and active, on the demo's assembled mate.
  FrmMA_ArticulosSuper& ventana(const char* articulo = "393") {
    sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
    ventana_ = std::make_unique<FrmMA_ArticulosSuper>();
    ventana_->Cargar();
    ventana_->show();
    ventana_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(ventana_.get()));
    EXPECT_TRUE(ventana_->CargarCodigo(QLatin1String(articulo)));
    ui::Script::clear();
    return *ventana_;
  }

  void cambiar(const QString& sql, const QString& deshacer) {
    ejecutar(sql);
    alTerminar(deshacer);
  }
  // A component article of this test.
  void articulo(const char* cod, const char* costo) {
    cambiar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, MONEDA) "
                           "VALUES ('%1', 'PRUEBA %2', '   1', %3, '   1')")
                .arg(codigo25(cod), QLatin1String(cod), QLatin1String(costo)),
            QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo25(cod)));
  }

  std::unique_ptr<FrmMA_ArticulosSuper> ventana_;
};

QLineEdit* caja(FrmMA_ArticulosSuper& v, const char* dato) { return v.txtFields.ByDataField(QLatin1String(dato)); }

// A cell edited as the user does: the editor opened on it, the text typed,
// Enter. The prompts shown on the way.
QStringList editar(articulos_super::GrillaDetalleSuper* g, int fila, int col, const QString& texto) {
  ui::Script::clear();
  g->Grilla()->setRow(fila);
  g->Grilla()->setCol(col);
  g->Editor().MsflexGridEdt(32);
  g->EditorTexto()->setText(texto);
  g->Editor().EditKeyCode(13);
  return ui::Script::prompts();
}

// Component cells: each refusal is the rule's, shown, and leaves the row as
// it was; a code taken fills the row, a quantity prices it and the cost from
// components follows. Task cells: seconds out of range are refused; 90
// minutes and 30 seconds at 100 an hour cost 150.83.
TEST_P(ValidacionSuper, CeldasDeInsumosYTareas) {
  articulo("88001", "12.5");
  cambiar(QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, VALORCOSTO) VALUES ('  77', 'PULIDO', 100)"),
          QStringLiteral("DELETE FROM V_TA_TAREAS WHERE IDTAREA = '  77'"));
  FrmMA_ArticulosSuper& v = ventana();
  v.SSTab1->setCurrentIndex(4);
  articulos_super::GrillaInsumosSuper* g = v.Insumos->Insumos;
  using C = articulos::ColumnasInsumos;
  const int nueva = g->Grilla()->Rows();
  g->Grilla()->setRows(nueva + 1);
  const struct {
    const char* codigo;
    const char* mensaje;
  } rechazos[] = {{"393", "El codigo de Insumo no puede ser el mismo que lo contiene! "},
                  {"60", "El insumo ya ha sido informado!"},
                  {"9999999", "Codigo Inexistente! "}};
  for (const auto& r : rechazos) {
    EXPECT_EQ(editar(g, nueva, C::Codigo, QLatin1String(r.codigo)), QStringList{QLatin1String(r.mensaje)}) << r.codigo;
    EXPECT_TRUE(v.Edicion.hayError) << r.codigo;
    EXPECT_EQ(g->Celda(nueva, C::Descripcion), QString()) << r.codigo;
    EXPECT_EQ(ui::Script::asked().back().title, QStringLiteral("Aviso al operador..."));
  }
  v.Insumos->Insumos->Editor().Cancelar();

  EXPECT_EQ(editar(g, nueva, C::Codigo, QStringLiteral("88001")), QStringList());
  EXPECT_FALSE(v.Edicion.hayError);
  EXPECT_EQ(g->Celda(nueva, C::Codigo), QStringLiteral("88001"));
  EXPECT_EQ(g->Celda(nueva, C::Descripcion), QStringLiteral("PRUEBA 88001"));
  EXPECT_EQ(vb::Trim(g->Celda(nueva, C::Unidad)), QStringLiteral("1"));
  const QString antes = caja(v, "CostoInsumos")->text();
  EXPECT_EQ(editar(g, nueva, C::Cantidad, QStringLiteral("x")),
            QStringList{QStringLiteral(" Campo Cantidad: Ingrese un dato numerico!")});
  v.Insumos->Insumos->Editor().Cancelar();
  EXPECT_EQ(caja(v, "CostoInsumos")->text(), antes);
  EXPECT_EQ(editar(g, nueva, C::Cantidad, QStringLiteral("2")), QStringList());
  EXPECT_EQ(g->Celda(nueva, C::Costo), t("25.00"));
  // The cost from components grows by the new row's 25.
  const auto importe = [](QString texto) { return *vb::Currency::parse(texto.replace(vb::numberSeparators().decimal, u'.')); };
  EXPECT_EQ(importe(caja(v, "CostoInsumos")->text()) - importe(antes), preciossuperprueba::importe("25"));

  articulos_super::GrillaTareasSuper* tareas = v.Insumos->Tareas;
  using T = articulos::ColumnasTareas;
  const int tarea = tareas->Grilla()->Rows();
  tareas->Grilla()->setRows(tarea + 1);
  EXPECT_EQ(editar(tareas, tarea, T::Codigo, QStringLiteral("77")), QStringList());
  EXPECT_EQ(tareas->Celda(tarea, T::Descripcion), QStringLiteral("PULIDO"));
  EXPECT_EQ(editar(tareas, tarea, T::Minutos, QStringLiteral("90")), QStringList());
  for (const char* malo : {"61", "-1"})
    EXPECT_EQ(editar(tareas, tarea, T::Segundos, QLatin1String(malo)),
              QStringList{QStringLiteral("Debe ingresar un valor entre 0 y 60 !!!")})
        << malo;
  tareas->Editor().Cancelar();
  EXPECT_EQ(editar(tareas, tarea, T::Segundos, QStringLiteral("30")), QStringList());
  EXPECT_EQ(tareas->Celda(tarea, T::Costo), t("150.83"));
  EXPECT_EQ(v.Edicion.costoTarea, preciossuperprueba::importe("150.83"));
}

// Components given by percentage: a share that takes the sum above 100 is
// refused in its cell; a sum below 100 stops the save.
TEST_P(ValidacionSuper, PorcentajesDeInsumos) {
  articulo("88001", "10");
  articulo("88002", "20");
  FrmMA_ArticulosSuper& v = ventana();
  v.SSTab1->setCurrentIndex(4);
  v.ChkInsumosPorPorcentaje->setChecked(true);
  articulos_super::GrillaInsumosSuper* g = v.Insumos->Insumos;
  using C = articulos::ColumnasInsumos;
  g->Grilla()->setRows(3);
  EXPECT_EQ(editar(g, 1, C::Codigo, QStringLiteral("88001")), QStringList());
  EXPECT_EQ(editar(g, 1, C::Cantidad, QStringLiteral("60")), QStringList());
  EXPECT_EQ(editar(g, 2, C::Codigo, QStringLiteral("88002")), QStringList());
  EXPECT_EQ(editar(g, 2, C::Cantidad, QStringLiteral("50")),
            QStringList{QStringLiteral(" La Suma de los porcentajes es Mayor a 100 %")});
  g->Editor().Cancelar();
  EXPECT_EQ(g->Celda(2, C::Cantidad), QString());
  EXPECT_EQ(editar(g, 2, C::Cantidad, QStringLiteral("30")), QStringList());

  v.Edicion.grabando = true;
  ui::Script::clear();
  EXPECT_FALSE(v.DatosValidos());
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral(" La Suma de los porcentajes de Insumos es Menor a 100 %")});
  v.Edicion.grabando = false;
}

// The sales grid's editor is checked against its row's offer dates: a
// refusal keeps the editor's focus; clearing the start date clears the end
// date of the row; the theoretical mark-up stays within 0 and 100.
TEST_P(ValidacionSuper, CeldaDeLaGrillaDeVentas) {
  FrmMA_ArticulosSuper& v = ventana();
  ui::FlexGrid* g = v.MSFlexGrid6;
  g->setCols(5);
  g->setRows(2);
  const QStringList titulos{QStringLiteral("LISTA O GRUPO"), QStringLiteral("MKTEORICO"), v.NOM_PCLASE1,
                            QStringLiteral("Oferta_Desde"), QStringLiteral("Oferta_Hasta")};
  for (int c = 0; c < titulos.size(); ++c) g->setTextMatrix(0, c, titulos[c]);
  g->setRow(1);
  const QString desde = vb::dateText(*vb::parseDate(QStringLiteral("2024-05-10")));
  const QString antes = vb::dateText(*vb::parseDate(QStringLiteral("2024-05-09")));
  const struct {
    QString columna, valor, hasta;
    QString mensaje;  // "" passes
    QString hastaDespues;
  } casos[] = {
      {QStringLiteral("Oferta_Hasta"), antes, antes, QStringLiteral("Fecha Oferta desde mayor a hasta, corrija el campo y vuelva a intentarlo"), antes},
      {QStringLiteral("Oferta_Hasta"), QString(), antes, QStringLiteral("Debe informar la Fecha Hasta"), antes},
      {QStringLiteral("Oferta_Desde"), QString(), antes, QString(), QString()},
      {QStringLiteral("MKTEORICO"), t("100.01"), QString(), QStringLiteral("El valor ingresado para el Mk Teórico debe ser entre 0 y 100."), QString()},
      {QStringLiteral("MKTEORICO"), QStringLiteral("100"), QString(), QString(), QString()},
      {v.NOM_PCLASE1, t("12.5x"), QString(), QStringLiteral("El valor del campo ") + v.NOM_PCLASE1 + QStringLiteral(" es Incorrecto"), QString()},
  };
  for (const auto& c : casos) {
    g->setTextMatrix(1, 3, desde);
    g->setTextMatrix(1, 4, c.hasta);
    ui::SetDataField(v.txtEditV, c.columna);
    v.txtEditV->setText(c.valor);
    v.txtEditV->show();
    ui::Script::clear();
    v.CampoValida(v.txtEditV);
    EXPECT_EQ(ui::Script::prompts(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje}) << c.columna.toStdString();
    EXPECT_EQ(v.Edicion.hayError, !c.mensaje.isEmpty()) << c.columna.toStdString();
    EXPECT_EQ(g->TextMatrix(1, 4), c.hastaDespues) << c.columna.toStdString();
    if (!c.mensaje.isEmpty()) {
      EXPECT_TRUE(v.txtEditV->hasFocus()) << c.columna.toStdString();
    }
  }
}

// The bound boxes' keys: a price box takes digits, one decimal separator (a
// point typed becomes the user's), "-" and "%", and nothing else; Enter in
// the notes validates nothing. The flags: exempt puts 0 in the VAT rate;
// perishable, lots and sizes exclude each other; sizes show their frame.
TEST_P(ValidacionSuper, TeclasNotasYMarcas) {
  FrmMA_ArticulosSuper& v = ventana();
  v.SSTab2->setCurrentIndex(1);
  QLineEdit* precio = caja(v, "precio3");
  precio->setEnabled(true);
  precio->setReadOnly(false);
  precio->setFocus();
  precio->clear();
  QTest::keyClicks(precio, QStringLiteral("1a2.5.b%-"));
  EXPECT_EQ(precio->text(), QStringLiteral("12") + vb::numberSeparators().decimal + QStringLiteral("5%-"));
  QTest::keyClick(precio, Qt::Key_Return);  // no beep, no text

  v.SSTab1->setCurrentIndex(1);
  QLineEdit* notas = caja(v, "Notas");
  notas->setFocus();
  notas->setText(QStringLiteral("abc"));
  v.Edicion.hayError = true;
  ui::Script::clear();
  QTest::keyClick(notas, Qt::Key_Return);
  EXPECT_TRUE(v.Edicion.hayError) << "no validation ran";
  EXPECT_TRUE(notas->hasFocus());
  EXPECT_EQ(notas->text(), QStringLiteral("abc"));
  v.Edicion.hayError = false;

  auto marca = [&](const char* dato) { return v.ChkFields.ByDataField(QLatin1String(dato)); };
  caja(v, "TasaIVA")->setText(QStringLiteral("21"));
  marca("Exento")->setChecked(true);
  EXPECT_EQ(caja(v, "TasaIVA")->text(), QStringLiteral("0"));
  caja(v, "TasaIVA")->setText(QStringLiteral("21"));
  marca("Exento")->setChecked(false);
  EXPECT_EQ(caja(v, "TasaIVA")->text(), QStringLiteral("21")) << "unticking leaves the rate";
  v.SSTab1->setCurrentIndex(0);
  v.SSTab2->setCurrentIndex(0);
  marca("Perecedero")->setChecked(true);
  marca("UsaLote")->setChecked(true);
  EXPECT_FALSE(marca("Perecedero")->isChecked());
  marca("UsaTalle")->setChecked(true);
  EXPECT_FALSE(marca("UsaLote")->isChecked());
  EXPECT_TRUE(v.FrmTalleColorSexo->isVisible());
  marca("UsaTalle")->setChecked(false);
  EXPECT_FALSE(v.FrmTalleColorSexo->isVisible());
  // The days to expiry drop their hint when entered.
  v.TxtDiasCaducidad->setText(QStringLiteral("Dias Vencim."));
  v.TxtDiasCaducidad->setFocus();
  EXPECT_EQ(v.TxtDiasCaducidad->text(), QString());
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

// Typing in the code box opens the code-search pop-up; the code chosen goes
// into the box and Enter is replayed, so the article opens. Leaving the
// pop-up for another control closes it, the focus stays there and the
// half-typed code is not taken.
TEST_P(ValidacionSuper, BusquedaDeCodigosEnLaCaja) {
  FrmMA_ArticulosSuper& v = ventana();
  v.BusquedaCodigo1->setRetardoBusqueda(0);
  QLineEdit* codigo = v.txtFields[0];
  QLineEdit* descripcion = v.txtFields[1];
  v.Inicializa();
  codigo->setFocus();
  QTest::keyClicks(codigo, QStringLiteral("SPAGHETTI LA"));
  ASSERT_TRUE(v.BusquedaCodigo1->isVisible());
  EXPECT_FALSE(codigo->hasFocus()) << "the pop-up takes the typing";
  ASSERT_TRUE(ktprueba::esperar([&] { return !v.BusquedaCodigo1->BusquedaPendiente(); }));
  ASSERT_EQ(v.BusquedaCodigo1->LstBusqueda->count(), 1);
  QTest::keyClick(v.BusquedaCodigo1->TxtBusqueda, Qt::Key_Down);
  QTest::keyClick(v.BusquedaCodigo1->LstBusqueda, Qt::Key_Return);
  EXPECT_FALSE(v.BusquedaCodigo1->isVisible());
  EXPECT_TRUE(v.Edicion.EsModificacion());
  EXPECT_EQ(descripcion->text(), QStringLiteral("FIDEOS SPAGHETTI LA PAMPEANA 500 G"));

  v.Inicializa();
  codigo->setFocus();
  QTest::keyClicks(codigo, QStringLiteral("SPAG"));
  ASSERT_TRUE(v.BusquedaCodigo1->isVisible());
  v.ChkLimpiar->setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(v.BusquedaCodigo1->isVisible());
  EXPECT_TRUE(v.ChkLimpiar->hasFocus());
  EXPECT_FALSE(v.Edicion.EsAlta() || v.Edicion.EsModificacion()) << "the half-typed code was not taken";
  EXPECT_EQ(descripcion->text(), QString());
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

// Keys as a user types them: each one to the control that has the focus at
// that moment, with the window's events run in between.
void teclear(const QString& texto) {
  for (const QChar c : texto) {
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, c.toLatin1());
    QCoreApplication::processEvents();
  }
}
void enter() {
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  QTest::keyClick(foco, Qt::Key_Return);
  QCoreApplication::processEvents();
}
void clic(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
  QCoreApplication::processEvents();
}

// A new article entered as the user does: every value typed or chosen lands
// in its own box. The supplier's code typed whole goes through the code-search
// pop-up that opens at its first key and is taken only with Enter; a
// supplier chosen with the mouse in the pop-up goes into the supplier box;
// the family goes into its box; and the save stores each where it belongs.
TEST_P(ValidacionSuper, NuevoArticuloConTecladoYRaton) {
  const QString codigo = codigo25("99731");
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDARTICULO = '%1'").arg(codigo));
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO_BORRADOR WHERE IDARTICULO = '%1'").arg(codigo));
  alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo));
  FrmMA_ArticulosSuper& v = ventana();
  v.BusquedaCodigo1->setRetardoBusqueda(0);
  v.UtilCor1_click(QStringLiteral("CANCELAR"));
  QLineEdit* id = v.txtFields[0];
  clic(id);
  id->selectAll();
  teclear(QStringLiteral("99731"));
  enter();
  ASSERT_TRUE(v.Edicion.EsAlta());
  clic(caja(v, "descripcion"));
  teclear(QStringLiteral("ARTICULO POR TECLADO"));
  enter();

  QLineEdit* presentacion = caja(v, "Presentacion");
  QLineEdit* proveedor = caja(v, "CuentaProveedor");
  clic(presentacion);
  teclear(QStringLiteral("UNIDAD"));
  enter();
  EXPECT_EQ(presentacion->text(), QStringLiteral("UNIDAD"));
  EXPECT_TRUE(proveedor->hasFocus()) << "Enter goes on to the supplier, not to "
                                     << (QApplication::focusWidget() ? ui::DataField(QApplication::focusWidget()).toStdString() + "/" + QApplication::focusWidget()->objectName().toStdString() : std::string("none"));
  clic(proveedor);
  teclear(QStringLiteral("2.1.1.0008"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << "nothing validated half-typed: "
                                               << ui::Script::prompts().join(u'|').toStdString();
  ASSERT_TRUE(v.BusquedaCodigo1->isVisible());
  enter();
  EXPECT_FALSE(v.BusquedaCodigo1->isVisible());
  EXPECT_EQ(proveedor->text(), QStringLiteral("2.1.1.0008"));
  EXPECT_EQ(presentacion->text(), QStringLiteral("UNIDAD"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();

  // By mouse: the supplier's name searched and its entry double-clicked.
  clic(proveedor);
  proveedor->selectAll();
  teclear(QStringLiteral("PAPELERA"));
  ASSERT_TRUE(v.BusquedaCodigo1->isVisible());
  ASSERT_TRUE(ktprueba::esperar([&] { return !v.BusquedaCodigo1->BusquedaPendiente(); }));
  QListWidget* lista = v.BusquedaCodigo1->LstBusqueda;
  ASSERT_GE(lista->count(), 1);
  const QRect renglon = lista->visualItemRect(lista->item(0));
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, renglon.center());
  QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, renglon.center());
  QCoreApplication::processEvents();
  EXPECT_FALSE(v.BusquedaCodigo1->isVisible());
  EXPECT_EQ(proveedor->text(), QStringLiteral("2.1.1.0008"));
  EXPECT_EQ(presentacion->text(), QStringLiteral("UNIDAD"));
  EXPECT_EQ(id->text().trimmed(), QStringLiteral("99731"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();

  clic(caja(v, "IdUnidad"));
  teclear(QStringLiteral("1"));
  enter();
  QLineEdit* familia = caja(v, "IdFamilia");
  clic(familia);
  teclear(QStringLiteral("0101"));
  enter();  // in the pop-up that opened, or in the box
  EXPECT_EQ(familia->text().trimmed(), QStringLiteral("0101"));
  EXPECT_EQ(caja(v, "PuntoPedido")->text().trimmed(), QString()) << "the family stays in its box";
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();

  ui::Script::clear();
  v.UtilCor1_click(QStringLiteral("GRABAR"));
  ASSERT_TRUE(v.pAceptar) << ui::Script::prompts().join(u'|').toStdString();
  const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo);
  EXPECT_EQ(valor(QStringLiteral("SELECT PRESENTACION") + donde), QStringLiteral("UNIDAD"));
  EXPECT_EQ(valor(QStringLiteral("SELECT CUENTAPROVEEDOR") + donde), QStringLiteral("2.1.1.0008"));
  EXPECT_EQ(valor(QStringLiteral("SELECT IDFAMILIA") + donde).trimmed(), QStringLiteral("0101"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION") + donde), QStringLiteral("ARTICULO POR TECLADO"));
}

// For a new article the line chosen proposes whether it is weighed, both
// ways; a stored article keeps its tick. A supplier's code another article
// has is refused and goes from its box. The focus is never sent into a
// hidden price box.
TEST_P(ValidacionSuper, RubroPesableCodigoDeProveedorYFoco) {
  FrmMA_ArticulosSuper& v = ventana();
  QCheckBox* pesable = v.ChkFields.ByDataField(QStringLiteral("Pesable"));
  QLineEdit* rubro = caja(v, "IdRubro");
  const auto validar = [&](QLineEdit* box, const char* texto) {
    box->setText(QLatin1String(texto));
    int k = 13;
    v.txtFields_KeyDown(v.txtFields.IndexOf(box), k, 0);
  };
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("99732")));
  ASSERT_TRUE(v.Edicion.EsAlta());
  validar(rubro, "4");
  EXPECT_TRUE(pesable->isChecked()) << "the delicatessen line is weighed";
  validar(rubro, "1");
  EXPECT_FALSE(pesable->isChecked());

  validar(caja(v, "CuentaProveedor"), "2.1.1.0001");
  ui::Script::clear();
  validar(caja(v, "CodigoArtProveedor"), "DL-10000");
  EXPECT_TRUE(v.Edicion.hayError);
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("El Codigo Ingresado para ese proveedor ya existe!!!")});
  EXPECT_EQ(caja(v, "CodigoArtProveedor")->text(), QString());

  QLineEdit* descripcion = caja(v, "descripcion");
  descripcion->setFocus();
  v.Enfocar(QStringLiteral("precio5"));
  EXPECT_NE(QApplication::focusWidget(), caja(v, "precio5"));
  v.Enfocar(QStringLiteral("Presentacion"));
  EXPECT_EQ(QApplication::focusWidget(), caja(v, "Presentacion"));

  ui::Script::clear();
  v.UtilCor1_click(QStringLiteral("CANCELAR"));
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("393")));
  const bool antes = pesable->isChecked();
  validar(rubro, antes ? "1" : "4");
  EXPECT_EQ(pesable->isChecked(), antes) << "a stored article keeps its tick";
}

// The look-up of the box that had the focus: a family chosen goes into the
// box and is taken as typed (its label follows); a box without a table
// opens nothing.
TEST_P(ValidacionSuper, ConsultarCampo) {
  corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&sesion().gDB()));
  FrmMA_ArticulosSuper& v = ventana();
  clic(caja(v, "IdUnidad"));
  teclear(QStringLiteral("1"));
  enter();
  QLineEdit* familia = caja(v, "IdFamilia");
  // The box that last had the focus, on a tab not shown.
  v.mCampoActual = familia;
  v.mIndiceCampo = v.txtFields.IndexOf(familia);
  ui::Script::onModal([](QWidget* w) {
    auto* t = w->findChild<QTableWidget*>(QStringLiteral("grdConsulta"));
    for (int f = 0; f < t->rowCount(); ++f)
      if (t->item(f, 0) && t->item(f, 0)->text().trimmed() == u"0102") t->selectRow(f);
    static_cast<QDialog*>(w)->accept();
  });
  v.ConsultarCampo();
  EXPECT_EQ(ui::Script::pending(), 0);
  EXPECT_EQ(familia->text(), QStringLiteral("0102"));
  EXPECT_TRUE(v.lblDesc.ByDataField(QStringLiteral("IdFamilia"))->text().startsWith(QStringLiteral("ACEITES Y ADEREZOS")));
  EXPECT_EQ(v.Edicion.markUpBaseFamilia, preciossuperprueba::importe("45"));

  ui::Script::clear();
  v.mCampoActual = caja(v, "Presentacion");
  v.ConsultarCampo();
  EXPECT_TRUE(ui::Script::asked().empty());
  corwprint::DialogoConsulta::setProveedorFilas(nullptr);
}

// The look-up window's answer: the row whose `columna` holds `valor` chosen,
// or Esc when `valor` is empty; the column's values offered are kept.
std::function<void(QWidget*)> elegirEnConsulta(const QString& columna, const QString& valor, QStringList* ofrecidos) {
  return [=](QWidget* w) {
    auto* t = w->findChild<QTableWidget*>(QStringLiteral("grdConsulta"));
    int c = -1;
    for (int i = 0; t && i < t->columnCount(); ++i)
      if (t->horizontalHeaderItem(i) && t->horizontalHeaderItem(i)->text().compare(columna, Qt::CaseInsensitive) == 0)
        c = i;
    ofrecidos->clear();
    for (int f = 0; c >= 0 && f < t->rowCount(); ++f) {
      const QString texto = t->item(f, c) ? t->item(f, c)->text().trimmed() : QString();
      *ofrecidos << texto;
      if (!valor.isEmpty() && texto == valor) t->selectRow(f);
    }
    if (valor.isEmpty())
      QTest::keyClick(w, Qt::Key_Escape);
    else
      static_cast<QDialog*>(w)->accept();
  };
}

// The article and account look-ups of a box: the accounting boxes are offered
// the ledger accounts that are no titles; the code chosen lands in the box
// (or the component cell) and Enter is replayed, so its label or its row
// follows; Esc leaves the box, its label and the row as they were.
TEST_P(ValidacionSuper, ConsultarCampoArticulosYCuentas) {
  articulo("88001", "12.5");
  corwprint::DialogoConsulta& dc = corwprint::DialogoConsulta::instancia();
  dc.setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&sesion().gDB()));
  dc.ArchivoConsultas = QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("consultas.crv"));
  QFile::remove(dc.ArchivoConsultas);
  lookup::CreaConsultasDefault();
  FrmMA_ArticulosSuper& v = ventana();
  QStringList ofrecidos;

  const struct {
    const char* dato;
    const char* elegido;  // empty: Esc
  } cuentas[] = {{"CuentaContable", "5.1.1.01"}, {"CuentaContableC", "4.1.1.01"}, {"CuentaContableC", ""}};
  for (const auto& c : cuentas) {
    QLineEdit* box = caja(v, c.dato);
    QLabel* etiqueta = v.lblDesc.ByDataField(QLatin1String(c.dato));
    ASSERT_TRUE(box && etiqueta) << c.dato;
    box->clear();
    etiqueta->setText(QStringLiteral("-"));  // only the replayed Enter writes it
    v.mCampoActual = box;
    v.mIndiceCampo = v.txtFields.IndexOf(box);
    const QString antes = box->text(), etiquetaAntes = etiqueta->text();
    ui::Script::clear();
    ui::Script::onModal(elegirEnConsulta(QStringLiteral("CODIGO"), QLatin1String(c.elegido), &ofrecidos));
    v.ConsultarCampo();
    EXPECT_EQ(ui::Script::pending(), 0) << c.dato;
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
    EXPECT_TRUE(ofrecidos.contains(QStringLiteral("5.1.1.01"))) << c.dato;
    for (const char* titulo : {"1.1.4", "2.1.1"}) EXPECT_FALSE(ofrecidos.contains(QLatin1String(titulo))) << c.dato;
    if (*c.elegido == 0) {
      EXPECT_EQ(box->text(), antes) << c.dato;
      EXPECT_EQ(etiqueta->text(), etiquetaAntes) << c.dato;
      continue;
    }
    EXPECT_EQ(box->text(), QLatin1String(c.elegido)) << c.dato;
    EXPECT_EQ(etiqueta->text(), valor(QStringLiteral("SELECT DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = '%1'")
                                          .arg(QLatin1String(c.elegido))))
        << c.dato;
  }

  // A component cell: the code chosen fills the row as if typed; Esc keeps
  // what the cell editor holds.
  v.SSTab1->setCurrentIndex(4);
  articulos_super::GrillaInsumosSuper* g = v.Insumos->Insumos;
  using C = articulos::ColumnasInsumos;
  const int nueva = g->Grilla()->Rows();
  g->Grilla()->setRows(nueva + 1);
  for (const char* elegido : {"", "88001"}) {
    g->Grilla()->setRow(nueva);
    g->Grilla()->setCol(C::Codigo);
    g->Editor().MsflexGridEdt(32);
    QLineEdit* editor = g->EditorTexto();
    ASSERT_EQ(editor, v.TxtEdit2);
    editor->setText(QStringLiteral("PRUEBA 88"));
    v.mCampoActual = editor;
    ui::Script::clear();
    ui::Script::onModal(elegirEnConsulta(QStringLiteral("IDARTICULO"), QLatin1String(elegido), &ofrecidos));
    v.ConsultarCampo();
    EXPECT_EQ(ui::Script::pending(), 0) << elegido;
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
    EXPECT_TRUE(ofrecidos.contains(QStringLiteral("88001"))) << elegido;
    if (*elegido == 0) {
      EXPECT_EQ(editor->text(), QStringLiteral("PRUEBA 88"));
      EXPECT_EQ(g->Celda(nueva, C::Codigo), QString());
      EXPECT_EQ(g->Celda(nueva, C::Descripcion), QString());
      g->Editor().Cancelar();
      continue;
    }
    EXPECT_EQ(g->Celda(nueva, C::Codigo), QStringLiteral("88001"));
    EXPECT_EQ(g->Celda(nueva, C::Descripcion), QStringLiteral("PRUEBA 88001"));
  }

  // The code box: the article chosen opens, once the edits above are given up.
  v.mCampoActual = v.txtFields[0];
  v.mIndiceCampo = 0;
  v.txtFields[0]->setText(QStringLiteral("PRUEBA 88"));
  ui::Script::clear();
  ui::Script::onModal(elegirEnConsulta(QStringLiteral("IDARTICULO"), QStringLiteral("88001"), &ofrecidos));
  ui::Script::answer(ui::vbYes);
  v.ConsultarCampo();
  EXPECT_EQ(ui::Script::pending(), 0);
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("El articulo tiene cambios sin grabar.\r\n¿Desea descartarlos?")});
  EXPECT_EQ(vb::Trim(v.txtFields[0]->text()), QStringLiteral("88001"));
  EXPECT_EQ(v.txtFields[1]->text(), QStringLiteral("PRUEBA 88001"));
  dc.setProveedorFilas(nullptr);
}

// The save's pass checks the boxes of the article shown and leaves the
// controls as its opening left them: the prices its policy computes stay
// locked, the code box stays closed, the rest stays open.
TEST_P(ValidacionSuper, DatosValidosDejaLasCajasComoEstaban) {
  FrmMA_ArticulosSuper& v = ventana();
  caja(v, "PoliticaPrecios")->setText(QStringLiteral("3000"));
  v.PoliticaEnabled();
  ASSERT_FALSE(caja(v, "Precio1")->isEnabled());
  ASSERT_FALSE(caja(v, "Precio2")->isEnabled());
  v.Edicion.grabando = true;
  EXPECT_TRUE(v.DatosValidos()) << ui::Script::prompts().join(u'|').toStdString();
  v.Edicion.grabando = false;
  EXPECT_FALSE(caja(v, "Precio1")->isEnabled());
  EXPECT_FALSE(caja(v, "Precio2")->isEnabled());
  EXPECT_TRUE(caja(v, "Costo")->isEnabled());
  EXPECT_TRUE(caja(v, "descripcion")->isEnabled());
  EXPECT_FALSE(v.txtFields[0]->isEnabled());
}

// The save's pass over every box: an article with six barcodes, a supplier's
// code, three accounts and a formula policy reads the other articles, the
// accounts and the policy once each; another article's barcode is refused
// naming it, and a real mark-up below the family's base stops the save.
TEST_P(ValidacionSuper, DatosValidosLeeCadaTablaUnaVez) {
  cambiar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOBARRA = '7790000000010', CODIGOBARRADUN = '17790000000017', "
                         "CODIGOBARRA2 = '7790000000027', CODIGOBARRA3 = '7790000000034', "
                         "CODIGOBARRA4 = '7790000000041' WHERE IDARTICULO = '%1'")
              .arg(codigo25("393")),
          QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOBARRA = NULL, CODIGOBARRADUN = NULL, CODIGOBARRA2 = NULL, "
                         "CODIGOBARRA3 = NULL, CODIGOBARRA4 = NULL WHERE IDARTICULO = '%1'")
              .arg(codigo25("393")));
  FrmMA_ArticulosSuper& v = ventana();
  caja(v, "PoliticaPrecios")->setText(QStringLiteral("3000"));
  v.Edicion.grabando = true;
  ado::StatementLog::enable();
  ado::StatementLog::clear();
  EXPECT_TRUE(v.DatosValidos()) << ui::Script::prompts().join(u'|').toStdString();
  const auto lecturas = [](const char* tabla) {
    const QRegularExpression de(QStringLiteral("\\bFROM\\s+%1\\b").arg(QLatin1String(tabla)),
                                QRegularExpression::CaseInsensitiveOption);
    int n = 0;
    for (const QString& s : ado::StatementLog::texts()) n += s.contains(de) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(lecturas("MA_CUENTAS"), 1);
  EXPECT_EQ(lecturas("V_TA_POLITICAPRECIOS"), 1);
  // The code's own look-up, and one read for the six barcodes and the supplier's code.
  EXPECT_EQ(lecturas("V_MA_ARTICULOS"), 2) << ado::StatementLog::texts().join(u'\n').toStdString();

  // Another article's barcode, in the last barcode column it could be in.
  cambiar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOBARRA4 = '            7790000000096' WHERE IDARTICULO = '%1'")
              .arg(codigo25("60")),
          QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOBARRA4 = NULL WHERE IDARTICULO = '%1'").arg(codigo25("60")));
  const QString otro = valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo25("60")));
  caja(v, "CodigoBarra3")->setText(QStringLiteral("7790000000096"));
  ui::Script::clear();
  EXPECT_FALSE(v.DatosValidos());
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("El Codigo de barras se repite en el artículo 60 - ") + otro});
  caja(v, "CodigoBarra3")->setText(QStringLiteral("7790000000034"));

  // A sales list whose real mark-up is below the family's base.
  ui::FlexGrid* g = v.MSFlexGrid6;
  g->setCols(3);
  g->setRows(2);
  g->setTextMatrix(0, 2, QStringLiteral("MK REAL"));
  g->setTextMatrix(1, 2, QStringLiteral("30"));
  v.Edicion.ajustes.markUpBase = true;
  v.Edicion.markUpBaseFamilia = preciossuperprueba::importe("45");
  ui::Script::clear();
  EXPECT_FALSE(v.DatosValidos());
  EXPECT_EQ(ui::Script::prompts(),
            QStringList{QStringLiteral("El Mark UP Real informado (30) esta por debajo del Mark Up base informado para "
                                       "la familia del producto! (45)")});
  v.Edicion.grabando = false;
  ado::StatementLog::disable();
}

// A box written while the pass runs (here by the hook of the policy box) is
// read with its new text by the boxes checked after it: another article's
// supplier's code, written after the supplier's boxes were checked, is
// refused.
TEST_P(ValidacionSuper, DatosValidosLeeLasCajasEscritasDuranteLaPasada) {
  articulo("PRUEBAPASADA", "10");
  cambiar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CUENTAPROVEEDOR = 'PRUEBA-PROV', CODIGOARTPROVEEDOR = 'PRUEBA-CAP' "
                         "WHERE IDARTICULO = '%1'")
              .arg(codigo25("PRUEBAPASADA")),
          QStringLiteral("SELECT 1"));
  FrmMA_ArticulosSuper& v = ventana();
  caja(v, "PoliticaPrecios")->setText(QStringLiteral("3000"));
  int llamadas = 0;
  v.alCambiarPolitica = [&v, &llamadas] {
    ++llamadas;
    caja(v, "CuentaProveedor")->setText(QStringLiteral("PRUEBA-PROV"));
    caja(v, "CodigoArtProveedor")->setText(QStringLiteral("PRUEBA-CAP"));
  };
  v.Edicion.grabando = true;
  EXPECT_FALSE(v.DatosValidos());
  v.Edicion.grabando = false;
  EXPECT_EQ(llamadas, 1);
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("El Codigo Ingresado para ese proveedor ya existe!!!")});
}

INSTANTIATE_TEST_SUITE_P(Motores, ValidacionSuper, KT_MOTORES);

}  // namespace
