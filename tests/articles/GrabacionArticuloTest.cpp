// Saving and deleting an article from its window: the row and its
// categories, one transaction for everything, replication to a registered
// point of sale only after the commit, the automatic barcode, the code rule
// and the duplicate code.
#include "BaseArticulos.h"
#include "support/TodoONada.h"

#include "articles/widgets/frmMA_Articulos.h"
#include "data/DB_Dll.h"
#include "pricelists/widgets/FrmPreciosLP.h"

#include "platform/ado/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/OpenTransactions.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace articulosprueba {
namespace {

QLineEdit* cajaGrabacion(frmMA_Articulos& v, const char* dato) { return v.txtFields.ByDataField(QLatin1String(dato)); }

QString literalGrabacion(const QString& s) { return u'\'' + QString(s).replace(u'\'', QLatin1String("''")) + u'\''; }

// The article tests' database with one point of sale registered: a copy of
// the demo file on SQLite, a database of the program's schema on PostgreSQL.
class Grabacion : public PruebaArticulos {
 protected:
  void antesDeAbrir() override {
    // The drafts' table comes with the follow-up of a save; until then the
    // deletion of an article's drafts needs it here.
    ASSERT_TRUE(directo(kBorradores));
    prepararPuntoDeVenta(destino(), {"V_MA_ARTICULOS", "V_MA_ARTCATREL", "S_TA_EQUIV", "V_MA_INSUMOS", "V_TARIFARIO",
                                     "V_TARIFARIO_BORRADOR", "AUX_REPLICACION_PENDIENTE"});
  }

  void despuesDeAbrir() override {
    PruebaArticulos::despuesDeAbrir();
    registrarPuntoDeVenta(QStringLiteral("TA1"), destino());
  }

  void TearDown() override {
    quitarRechazos();
    PruebaArticulos::TearDown();
  }

  ado::Connection& conexion() override { return enDestino_ ? tpv().gCnn() : PruebaArticulos::conexion(); }

  QString destino() const { return esPg() ? ktprueba::nombreBasePg(QStringLiteral("kt_art_tpv")) : QStringLiteral("tpvart"); }

  DB_Dll& tpv() { return puntoDeVenta(destino()); }
  QStringList columnaEnTpv(const QString& sql) {
    enDestino_ = true;
    const QStringList r = columna(sql);
    enDestino_ = false;
    return r;
  }
  void ejecutarEnTpv(const QString& sql) {
    enDestino_ = true;
    ejecutar(sql);
    enDestino_ = false;
  }

  // A saved article and its rows are removed after the test (the
  // PostgreSQL database is shared by the whole run).
  void olvidar(const QString& codigo) {
    for (const char* t : {"V_MA_ARTICULOS", "V_MA_ARTCATREL", "S_TA_EQUIV", "V_MA_INSUMOS", "V_TARIFARIO",
                          "V_TARIFARIO_BORRADOR"})
      alTerminar(QStringLiteral("DELETE FROM ") + QLatin1String(t) + QStringLiteral(" WHERE IDARTICULO = ") +
                 literalGrabacion(codigo));
  }

  // A trigger of the engine that refuses `operacion` on `tabla`, dropped after the test.
  void rechazar(const QString& operacion, const QString& tabla) {
    const QString nombre = QStringLiteral("kt_rechazo_") + tabla.toLower();
    if (esPg()) {
      ASSERT_TRUE(directo(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                         "'rechazado por la prueba'; END $$ LANGUAGE plpgsql")
                              .arg(nombre)));
      ASSERT_TRUE(directo(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                              .arg(nombre, operacion, tabla.toLower())));
      directos_ << QStringLiteral("DROP TRIGGER %1 ON %2").arg(nombre, tabla.toLower())
                << QStringLiteral("DROP FUNCTION %1()").arg(nombre);
    } else {
      ASSERT_TRUE(directo(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, "
                                         "'rechazado por la prueba'); END")
                              .arg(nombre, operacion, tabla)));
      nombresRechazo_ << nombre;
    }
  }

  void quitarRechazos() {
    if (esPg())
      for (const QString& sql : directos_) directo(sql);
    else
      for (const QString& n : nombresRechazo_) directo(QStringLiteral("DROP TRIGGER IF EXISTS ") + n);
    directos_.clear();
    nombresRechazo_.clear();
  }

  // A new article typed into the window, ready to save.
  frmMA_Articulos& articuloNuevo(const QString& codigo) {
    frmMA_Articulos& v = ventana();
    QString nuevo = QStringLiteral("NUEVO");
    v.UtilCor1_click(nuevo);
    cajaGrabacion(v, "IdArticulo")->setText(codigo);
    cajaGrabacion(v, "descripcion")->setText(QStringLiteral("Mate d'algarrobo"));
    cajaGrabacion(v, "IdUnidad")->setText(QStringLiteral("1"));
    cajaGrabacion(v, "Costo")->setText(QStringLiteral("120.5"));
    cajaGrabacion(v, "precio1")->setText(QStringLiteral("180"));
    v.Edicion.categorias = QStringList{QString(), QStringLiteral("1"), QString(), QStringLiteral("3"), QStringLiteral("1"),
                                QString()};
    olvidar(guardado(codigo));
    return v;
  }
  // The same with one component (three of article 2) and a purchase unit of twelve.
  frmMA_Articulos& articuloConInsumo(const QString& codigo) {
    frmMA_Articulos& v = articuloNuevo(codigo);
    v.MSFlexGrid2->setRows(2);
    v.PonCelda(v.MSFlexGrid2, 1, 0, QStringLiteral("2"));
    v.PonCelda(v.MSFlexGrid2, 1, 2, QStringLiteral("1"));
    v.PonCelda(v.MSFlexGrid2, 1, 3, QStringLiteral("3"));
    v.PonCelda(v.MSFlexGrid2, 1, 4, QStringLiteral("0"));
    cajaGrabacion(v, "UD_CPRA")->setText(QStringLiteral("2"));
    v.TxtCoeficiente[0]->setText(QStringLiteral("12"));
    return v;
  }
  static QString guardado(const QString& codigo) {
    bool digitos = !codigo.isEmpty();
    for (QChar c : codigo) digitos = digitos && c.isDigit();
    return digitos ? codigo.rightJustified(25, u' ') : codigo;
  }

 private:
  static inline const QString kBorradores = QStringLiteral(
      "CREATE TABLE IF NOT EXISTS V_TARIFARIO_BORRADOR (IDLISTA varchar(4), IDARTICULO varchar(25), PRECIO1 "
      "decimal(18,4))");
  bool enDestino_ = false;
  QStringList directos_;
  QStringList nombresRechazo_;
};

const QString kDonde = QStringLiteral(" WHERE IDARTICULO = 'A-77'");

// A new article is written with its categories (each once), reaches the
// point of sale with the same rows, and opens again as it was typed.
TEST_P(Grabacion, UnArticuloNuevoSeGrabaSeReplicaYSeVuelveACargarIgual) {
  alTerminar(QStringLiteral("DELETE FROM V_MA_INSUMOS") + QStringLiteral(" WHERE IDARTICULO = 'A-77'"));
  frmMA_Articulos& v = articuloConInsumo(QStringLiteral("A-77"));
  v.ActualizarDatos();
  ASSERT_FALSE(v.Edicion.campoInvalido) << ui::Script::prompts().join(u'|').toStdString();

  const QString fila = QStringLiteral(
      "SELECT DESCRIPCION || '|' || COSTO || '|' || IDUNIDAD || '|' || COALESCE(CUENTAPROVEEDOR, 'nulo') || '|' || "
      "COALESCE(CAST(LARGO AS varchar(10)), 'nulo') || '|' || DESDETRIGGER || '|' || USUARIO FROM V_MA_ARTICULOS");
  const QString esperada = QStringLiteral("Mate d'algarrobo|120.5|   1|nulo|nulo|0|ADMIN");
  const auto normal = [](QString s) { return s.replace(QStringLiteral(".5000"), QStringLiteral(".5")); };
  EXPECT_EQ(normal(valor(fila + kDonde)), esperada);
  EXPECT_EQ(columna(QStringLiteral("SELECT IDCATEGORIA FROM V_MA_ARTCATREL") + kDonde + QStringLiteral(" ORDER BY 1")),
            (QStringList{QStringLiteral("   1"), QStringLiteral("   3")}));
  EXPECT_NE(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS") + kDonde + QStringLiteral(" AND FHALTA IS NOT NULL")),
            QStringLiteral("0"));
  EXPECT_EQ(normal(columnaEnTpv(fila + kDonde).value(0)), esperada);
  EXPECT_EQ(columnaEnTpv(QStringLiteral("SELECT IDCATEGORIA FROM V_MA_ARTCATREL") + kDonde + QStringLiteral(" ORDER BY 1")),
            (QStringList{QStringLiteral("   1"), QStringLiteral("   3")}));

  frmMA_Articulos& otra = ventana();
  ASSERT_TRUE(otra.CargarCodigo(QStringLiteral("A-77")));
  EXPECT_TRUE(otra.Edicion.EsModificacion());
  EXPECT_EQ(cajaGrabacion(otra, "descripcion")->text(), QStringLiteral("Mate d'algarrobo"));
  EXPECT_EQ(otra.Edicion.categorias.mid(1, 2), (QStringList{QStringLiteral("   1"), QStringLiteral("   3")}));
  EXPECT_EQ(columna(QStringLiteral("SELECT LTRIM(IDARTICULOINSUMO) || '|' || CAST(CANTIDAD AS int) FROM V_MA_INSUMOS") + kDonde),
            QStringList{QStringLiteral("2|3")});
  EXPECT_EQ(otra.MSFlexGrid2->TextMatrix(1, 0).trimmed(), QStringLiteral("2"));
  EXPECT_DOUBLE_EQ(otra.MSFlexGrid2->TextMatrix(1, 3).replace(u',', u'.').toDouble(), 3.0);
  EXPECT_EQ(columna(QStringLiteral("SELECT IDUNIDAD || '|' || IDUNIDAD_EQUIV || '|' || CAST(COEFICIENTE AS int) FROM "
                                   "S_TA_EQUIV") + kDonde + QStringLiteral(" AND IDUNIDAD = '   2'")),
            QStringList{QStringLiteral("   2|   1|12")});
  EXPECT_EQ(cajaGrabacion(otra, "UD_CPRA")->text().trimmed(), QStringLiteral("2"));
  EXPECT_DOUBLE_EQ(otra.TxtCoeficiente[0]->text().replace(u',', u'.').toDouble(), 12.0);

  // Saved again unchanged but for the description: one row, same categories.
  cajaGrabacion(otra, "descripcion")->setText(QStringLiteral("Mate grande"));
  otra.ActualizarDatos();
  ASSERT_FALSE(otra.Edicion.campoInvalido);
  EXPECT_EQ(columna(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS") + kDonde), QStringList{QStringLiteral("Mate grande")});
  EXPECT_EQ(columnaEnTpv(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS") + kDonde),
            QStringList{QStringLiteral("Mate grande")});
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTCATREL") + kDonde), QStringLiteral("2"));
}

// Any write of the save refused (the box's setting, the row, its categories,
// its units, its components, the outbox, the stamp of the saved row) or its
// commit undoes the whole save: nothing here, nothing at the point of sale,
// the setting as it was, and the typed values stay for another try.
TEST_P(Grabacion, UnaFallaTrasLaFilaNoDejaNadaEscrito) {
  alTerminar(QStringLiteral("DELETE FROM V_MA_INSUMOS") + kDonde);
  const ktprueba::ResultadoTodoONada r = ktprueba::TodoONada(conexion(), [&] {
    frmMA_Articulos& v = articuloConInsumo(QStringLiteral("A-77"));
    ui::Script::clear();
    v.ActualizarDatos();
    if (!v.Edicion.campoInvalido) return true;
    EXPECT_FALSE(v.Edicion.codigoTomado);
    EXPECT_FALSE(ui::Script::prompts().isEmpty()) << "the failure is reported";
    EXPECT_EQ(columnaEnTpv(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS") + kDonde).value(0), QStringLiteral("0"));
    EXPECT_TRUE(v.Edicion.EsAlta());
    EXPECT_EQ(cajaGrabacion(v, "descripcion")->text(), QStringLiteral("Mate d'algarrobo"));
    return false;
  });
  EXPECT_GT(r.escrituras, 4);
  EXPECT_TRUE(r.textos.first().contains(QLatin1String("TA_CONFIGURACION"), Qt::CaseInsensitive))
      << r.textos.first().toStdString();
  EXPECT_EQ(columnaEnTpv(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS") + kDonde).value(0), QStringLiteral("1"));
}

// A new article started after a stored one was shown takes none of its
// categories: the box is cleared, and so is what the save writes.
TEST_P(Grabacion, UnArticuloNuevoNoTomaLasCategoriasDelAnterior) {
  const QString conCategorias = valor(QStringLiteral("SELECT MIN(IDARTICULO) FROM V_MA_ARTCATREL"));
  ASSERT_FALSE(conCategorias.trimmed().isEmpty());
  frmMA_Articulos& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(conCategorias.trimmed()));
  ASSERT_GT(v.Edicion.categorias.size(), 1);
  QString nuevo = QStringLiteral("NUEVO");
  v.UtilCor1_click(nuevo);
  cajaGrabacion(v, "IdArticulo")->setText(QStringLiteral("A-77"));
  cajaGrabacion(v, "descripcion")->setText(QStringLiteral("Mate d'algarrobo"));
  olvidar(QStringLiteral("A-77"));
  v.ActualizarDatos();
  ASSERT_FALSE(v.Edicion.campoInvalido) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS") + kDonde), QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTCATREL") + kDonde), QStringLiteral("0"));
}

// The statement the database refused is told in the script runner's box,
// once, and only after the save's transaction is undone.
TEST_P(Grabacion, ElRechazoDelMotorSeAvisaConLaTransaccionTerminada) {
  rechazar(QStringLiteral("INSERT"), QStringLiteral("V_MA_ARTCATREL"));
  frmMA_Articulos& v = articuloNuevo(QStringLiteral("A-77"));
  struct Caja {
    QString titulo, texto;
    bool enTransaccion;
  };
  QList<Caja> cajas;
  ui::Script::disable();
  ui::setPresenter({[&](const QString& texto, int, const QString& titulo) {
                      if (titulo == u"Aviso al Operador!")
                        cajas.append({titulo, texto, vb::OpenTransactions::onThisThread()});
                      return int(ui::vbNo);
                    },
                    {}});
  v.ActualizarDatos();
  ui::Script::enable();
  EXPECT_TRUE(v.Edicion.campoInvalido);
  ASSERT_EQ(cajas.size(), 1);
  EXPECT_EQ(cajas[0].titulo, QStringLiteral("Aviso al Operador!"));
  EXPECT_TRUE(cajas[0].texto.contains(QStringLiteral("rechazado por la prueba"))) << cajas[0].texto.toStdString();
  EXPECT_FALSE(cajas[0].enTransaccion);
  quitarRechazos();
}

// BORRAR takes the article and every row that hangs on it, here and at the
// point of sale; a refusal of the database keeps all of it in both places.
TEST_P(Grabacion, BorrarQuitaElArticuloConSusFilasOLasDejaTodas) {
  frmMA_Articulos& v = articuloNuevo(QStringLiteral("A-77"));
  v.ActualizarDatos();
  ASSERT_FALSE(v.Edicion.campoInvalido);
  const QStringList satelites = {
      QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('A-77', '   5', "
                     "'   1', 12)"),
      QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, CANTIDAD) VALUES ('A-77', '") +
          codigoDemo(1) + QStringLiteral("', 2)"),
      QStringLiteral("INSERT INTO V_TARIFARIO_BORRADOR (IDLISTA, IDARTICULO, PRECIO1) VALUES ('   1', 'A-77', 10)")};
  for (const QString& s : satelites) {
    ejecutar(s);
    ejecutarEnTpv(s);
  }
  const char* tablas[] = {"V_MA_ARTICULOS", "S_TA_EQUIV", "V_MA_INSUMOS", "V_TARIFARIO_BORRADOR", "V_MA_ARTCATREL"};
  QStringList antes, antesEnTpv;
  for (const char* t : tablas) {
    const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t) + kDonde;
    antes << valor(cuenta);
    antesEnTpv << columnaEnTpv(cuenta).value(0);
    EXPECT_NE(antes.last(), QStringLiteral("0")) << t;
  }
  rechazar(QStringLiteral("DELETE"), QStringLiteral("V_MA_ARTICULOS"));
  // Refused first, then accepted once the database no longer refuses.
  for (const bool rechazado : {true, false}) {
    SCOPED_TRACE(rechazado);
    if (!rechazado) quitarRechazos();
    ASSERT_TRUE(v.CargarCodigo(QStringLiteral("A-77")));
    ui::Script::clear();
    ui::Script::answer(ui::vbYes);
    QString borrar = QStringLiteral("BORRAR");
    v.UtilCor1_click(borrar);
    ASSERT_TRUE(ui::Script::prompts().contains(QStringLiteral("Confirma la baja de este registro?")));
    EXPECT_EQ(v.Edicion.campoInvalido, rechazado);
    EXPECT_EQ(ui::Script::prompts().size(), rechazado ? 2 : 1) << "a refusal is reported";

    for (int i = 0; i < int(std::size(tablas)); ++i) {
      SCOPED_TRACE(tablas[i]);
      const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tablas[i]) + kDonde;
      EXPECT_EQ(valor(cuenta), rechazado ? antes[i] : QStringLiteral("0"));
      EXPECT_EQ(columnaEnTpv(cuenta).value(0), rechazado ? antesEnTpv[i] : QStringLiteral("0"));
    }
    // Cleared after a deletion; still showing the article after a refusal.
    EXPECT_EQ(cajaGrabacion(v, "IdArticulo")->text().trimmed(), rechazado ? QStringLiteral("A-77") : QString());
  }
}

// The code typed is stored by the code rule; a code already taken fails the
// save as a duplicate and leaves the flag set until a save succeeds.
TEST_P(Grabacion, ElCodigoSeGuardaPorSuReglaYUnoTomadoSeAvisa) {
  const struct {
    const char* tecleado;
    bool rellenar;
    const char* guardado;
  } casos[] = {
      {"9042", false, "                     9042"},
      {"9042", true, "                   009042"},
      {"A-42", true, "A-42"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecleado);
    frmMA_Articulos& v = articuloNuevo(QLatin1String(c.tecleado));
    v.Edicion.ajustes.rellenarCodigo = c.rellenar;
    v.Edicion.ajustes.anchoCodigo = 6;
    olvidar(QLatin1String(c.guardado));
    v.ActualizarDatos();
    ASSERT_FALSE(v.Edicion.campoInvalido);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(QLatin1String(c.guardado))),
              QStringLiteral("1"));
    ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(QLatin1String(c.guardado)));
  }

  frmMA_Articulos& v = articuloNuevo(QStringLiteral("1"));
  ui::Script::clear();
  v.ActualizarDatos();
  EXPECT_TRUE(v.Edicion.campoInvalido);
  EXPECT_TRUE(v.Edicion.codigoTomado);
  EXPECT_NE(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(1))),
            QStringLiteral("Mate d'algarrobo"));
  cajaGrabacion(v, "IdArticulo")->setText(QStringLiteral("A-77"));
  olvidar(QStringLiteral("A-77"));
  v.ActualizarDatos();
  EXPECT_FALSE(v.Edicion.campoInvalido);
  EXPECT_FALSE(v.Edicion.codigoTomado);
}

// Two stations start a new article with the same proposed number and the
// other one saves first: this save is refused in the window's own words, not
// with the engine's duplicate key, and the next number is taken and saved.
TEST_P(Grabacion, ElNumeroTomadoPorOtraEstacionPasaAlSiguiente) {
  frmMA_Articulos& v = ventana();
  QString nuevo = QStringLiteral("NUEVO");
  v.UtilCor1_click(nuevo);
  const qint64 numero = cajaGrabacion(v, "IdArticulo")->text().toLongLong();
  ASSERT_GT(numero, 0);
  const QString propio = codigoDemo(int(numero));
  const QString siguiente = codigoDemo(int(numero + 1));
  olvidar(propio);
  olvidar(siguiente);
  cajaGrabacion(v, "descripcion")->setText(QStringLiteral("YERBA DE ESTA CAJA"));
  cajaGrabacion(v, "IdUnidad")->setText(QStringLiteral("1"));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('%1', 'DE LA OTRA CAJA')")
               .arg(propio));
  ui::Script::clear();
  v.ActualizarDatos();
  EXPECT_TRUE(v.Edicion.campoInvalido);
  const QStringList avisosDuplicado = ui::Script::prompts().filter(QStringLiteral("Codigo"));
  EXPECT_EQ(avisosDuplicado, QStringList{QStringLiteral(" El Codigo %1 ya fue utilizado por otra estación; se le "
                                                        "asignó el Codigo %2. Vuelva a grabar!")
                                             .arg(numero)
                                             .arg(numero + 1)});
  for (const QString& p : ui::Script::prompts()) {
    EXPECT_FALSE(p.contains(QStringLiteral("2627")) || p.contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive) ||
                 p.contains(QStringLiteral("duplica"), Qt::CaseInsensitive))
        << p.toStdString();
  }
  EXPECT_EQ(cajaGrabacion(v, "IdArticulo")->text(), QString::number(numero + 1));
  EXPECT_TRUE(v.Edicion.codigoTomado);

  v.ActualizarDatos();
  EXPECT_FALSE(v.Edicion.campoInvalido) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(siguiente)),
            QStringLiteral("YERBA DE ESTA CAJA"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(propio)),
            QStringLiteral("DE LA OTRA CAJA"));
}

// The automatic barcode is the row's own number, and only where the user
// gave none.
TEST_P(Grabacion, ElCodigoDeBarrasAutomaticoSoloLlenaUnoEnBlanco) {
  for (const char* barra : {"", "7790001112223"}) {
    SCOPED_TRACE(barra);
    frmMA_Articulos& v = articuloNuevo(QStringLiteral("A-77"));
    v.Edicion.ajustes.codigoBarraAutomatico = true;
    cajaGrabacion(v, "CodigoBarra")->setText(QLatin1String(barra));
    v.ActualizarDatos();
    ASSERT_FALSE(v.Edicion.campoInvalido);
    const QString id = valor(QStringLiteral("SELECT ID FROM V_MA_ARTICULOS") + kDonde);
    const QString esperado = *barra ? QString::fromLatin1(barra).rightJustified(25, u' ') : id.rightJustified(25, u' ');
    EXPECT_EQ(valor(QStringLiteral("SELECT CODIGOBARRA FROM V_MA_ARTICULOS") + kDonde), esperado);
    EXPECT_EQ(columnaEnTpv(QStringLiteral("SELECT CODIGOBARRA FROM V_MA_ARTICULOS") + kDonde).value(0), esperado);
    ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS") + kDonde);
    ejecutarEnTpv(QStringLiteral("DELETE FROM V_MA_ARTICULOS") + kDonde);
  }
}

// The row takes each column from its control: days to expiry as the length
// of a perishable article, a hidden flag as 0, the production mark, the
// conditional prices in their columns, the default sales account, and a
// weighed article's barcode from its code.
TEST_P(Grabacion, LaFilaTomaCadaColumnaDeSuControl) {
  frmMA_Articulos& v = articuloNuevo(QStringLiteral("9007"));
  v.ChkFields.ByDataField(QStringLiteral("Perecedero"))->setChecked(true);
  v.TxtDiasCaducidad->setText(QStringLiteral("30"));
  QCheckBox* comodato = v.ChkFields.ByDataField(QStringLiteral("EnComodato"));
  comodato->setChecked(true);
  comodato->setVisible(false);
  v.ChkFields.ByDataField(QStringLiteral("Pesable"))->setChecked(true);
  v.ChkProduccion->setChecked(true);
  v.TxtCondicionMayor->setText(QStringLiteral(" 12 "));
  v.TxtCondicionClase->setText(QStringLiteral("3"));
  v.TxtCondicionMayor1->setText(QStringLiteral("24"));
  v.TxtCondicionClase1->setText(QStringLiteral("4"));
  v.Edicion.ajustes.cuentaVentas = QStringLiteral("4.1.1.01");
  cajaGrabacion(v, "CuentaContable")->clear();
  v.Edicion.ajustes.digitosBalanza = 5;
  v.ActualizarDatos();
  ASSERT_FALSE(v.Edicion.campoInvalido) << ui::Script::prompts().join(u'|').toStdString();

  const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(9007));
  const struct {
    const char* columna;
    QString valor;
  } esperadas[] = {
      {"CAST(LARGO AS int)", QStringLiteral("30")},
      {"CAST(PERECEDERO AS int)", QStringLiteral("1")},
      {"CAST(ENCOMODATO AS int)", QStringLiteral("0")},
      {"PROCEDENCIA", QStringLiteral("PRODUCCION")},
      {"CAST(ANCHO AS int)", QStringLiteral("12")},
      {"CAST(ESPESOR AS int)", QStringLiteral("3")},
      {"COLORDEFAULT", QStringLiteral("24")},
      {"SEXODEFAULT", QStringLiteral("4")},
      {"CUENTACONTABLE", QStringLiteral("4.1.1.01")},
      {"CODIGOBARRA", QStringLiteral("09007").rightJustified(25, u' ')},
  };
  for (const auto& e : esperadas) {
    SCOPED_TRACE(e.columna);
    EXPECT_EQ(valor(QStringLiteral("SELECT ") + QLatin1String(e.columna) + donde), e.valor);
  }

  // Unticked, an origin that reads "produccion" is cleared.
  v.ChkProduccion->setChecked(false);
  cajaGrabacion(v, "Procedencia")->setText(QStringLiteral("produccion"));
  v.Edicion.PonerModo(articulos::ModoEdicion::Modificacion);
  v.ActualizarDatos();
  ASSERT_FALSE(v.Edicion.campoInvalido);
  EXPECT_EQ(valor(QStringLiteral("SELECT PROCEDENCIA") + donde), QString());
}

// A supplier with a purchase list gets the article at its cost; one without
// a list, or no supplier, leaves every purchase list as it was.
TEST_P(Grabacion, LaListaDeComprasDelProveedorRecibeElArticulo) {
  const struct {
    const char* proveedor;
    const char* filas;
  } casos[] = {{"2.1.1.0001", "0001|120.5"}, {"2.1.1.0002", ""}, {"", ""}};
  const QString compras = QStringLiteral("SELECT IDLISTA || '|' || COSTO FROM V_TARIFARIO") + kDonde +
                          QStringLiteral(" AND TIPOLISTA = 'C'");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.proveedor);
    frmMA_Articulos& v = articuloNuevo(QStringLiteral("A-77"));
    cajaGrabacion(v, "CuentaProveedor")->setText(QLatin1String(c.proveedor));
    v.ActualizarDatos();
    ASSERT_FALSE(v.Edicion.campoInvalido);
    EXPECT_EQ(valor(compras).replace(QStringLiteral(".5000"), QStringLiteral(".5")), QLatin1String(c.filas));
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO") + kDonde);
    ejecutar(QStringLiteral("DELETE FROM V_MA_ARTCATREL") + kDonde);
    ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS") + kDonde);
  }
}

// The picture chosen (its path may come in double quotes) is filed under
// the article's code as a jpg with its bitmap thumbnails; a blank picture removes
// the article's files once the save is committed (the row takes the blank box
// as no picture).
TEST_P(Grabacion, LaImagenSeArchivaConSusMiniaturas) {
  const QDir casa(qEnvironmentVariable("ZKR_HOME"));
  const QString carpeta = casa.filePath(QStringLiteral("imagenes"));
  const QString origen = casa.filePath(QStringLiteral("foto elegida.png"));
  QImage imagen(640, 320, QImage::Format_RGB32);
  imagen.fill(Qt::red);
  ASSERT_TRUE(imagen.save(origen));

  frmMA_Articulos& v = articuloNuevo(QStringLiteral("A-77"));
  v.Edicion.ajustes.rutaImagenes = carpeta;
  cajaGrabacion(v, "RutaImagen")->setText(u'"' + origen + u'"');
  v.ActualizarDatos();
  ASSERT_FALSE(v.Edicion.campoInvalido);
  EXPECT_EQ(valor(QStringLiteral("SELECT RUTAIMAGEN FROM V_MA_ARTICULOS") + kDonde), QStringLiteral("A-77.jpg"));
  const QStringList archivos = {QStringLiteral("A-77.jpg"), QStringLiteral("thumbs0/A-77.bmp"),
                                QStringLiteral("thumbs4/A-77.bmp")};
  for (const QString& a : archivos) EXPECT_TRUE(QFile::exists(QDir(carpeta).filePath(a))) << a.toStdString();
  EXPECT_EQ(QImage(QDir(carpeta).filePath(QStringLiteral("thumbs4/A-77.bmp"))).size(), QSize(300, 150));

  frmMA_Articulos& otra = ventana();
  otra.Edicion.ajustes.rutaImagenes = carpeta;
  ASSERT_TRUE(otra.CargarCodigo(QStringLiteral("A-77")));
  cajaGrabacion(otra, "RutaImagen")->clear();
  // A save undone after the picture's step (its related document is
  // refused) keeps the files it would have removed.
  rechazar(QStringLiteral("INSERT"), QStringLiteral("V_MA_ARTICULOS_REL"));
  otra.Edicion.documentos = {articulos::DocumentoArticulo{QStringLiteral("ficha.pdf").leftJustified(200), QString(200, u' ')}};
  ui::Script::clear();
  otra.ActualizarDatos();
  EXPECT_TRUE(otra.Edicion.campoInvalido);
  for (const QString& a : archivos) EXPECT_TRUE(QFile::exists(QDir(carpeta).filePath(a))) << a.toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT RUTAIMAGEN FROM V_MA_ARTICULOS") + kDonde), QStringLiteral("A-77.jpg"));
  quitarRechazos();
  otra.Edicion.documentos.clear();
  otra.ActualizarDatos();
  ASSERT_FALSE(otra.Edicion.campoInvalido);
  for (const QString& a : archivos) EXPECT_FALSE(QFile::exists(QDir(carpeta).filePath(a))) << a.toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT RUTAIMAGEN FROM V_MA_ARTICULOS") + kDonde), QStringLiteral("NULL"));
}

// A list ticked on the lists tab reaches the point of sale with the prices
// given for it, once the save has committed; a failed save sends nothing.
TEST_P(Grabacion, LasListasMarcadasLleganAlPuntoDeVenta) {
  // What earlier saves of this run left for the point of sale goes first and
  // is not what this test looks at.
  ejecutar(QStringLiteral("DELETE FROM AUX_REPLICACION_PENDIENTE"));
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA = 'ZR1'"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('ZR1', 'V', 'REPLICA')"));
  const QString enLista = QStringLiteral(" FROM V_TARIFARIO WHERE IDARTICULO = 'A-77' AND IDLISTA = 'ZR1' AND "
                                         "TIPOLISTA = 'V'");
  for (const bool falla : {true, false}) {
    SCOPED_TRACE(falla);
    if (falla) rechazar(QStringLiteral("INSERT"), QStringLiteral("V_MA_ARTCATREL"));
    frmMA_Articulos& v = articuloNuevo(QStringLiteral("A-77"));
    v.InicializaListas(v.LvwVentas);
    v.CargaListasDelArticulo(v.LvwVentas);
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < v.LvwVentas->topLevelItemCount(); ++i)
      if (v.LvwVentas->topLevelItem(i)->text(1) == QLatin1String("ZR1")) item = v.LvwVentas->topLevelItem(i);
    ASSERT_NE(item, nullptr);
    ui::Script::clear();
    ui::Script::onModal([](QWidget* w) {
      auto* f = qobject_cast<FrmPreciosLP*>(w);
      ASSERT_NE(f, nullptr);
      f->cboMoneda->setCurrentIndex(1);
      f->Campo(QStringLiteral("COSTO"))->setText(QStringLiteral("100"));
      for (int n = 1; n <= 8; ++n) f->Campo(QStringLiteral("Precio%1").arg(n))->setText(QStringLiteral("0"));
      f->Campo(QStringLiteral("Precio1"))->setText(QStringLiteral("150"));
      ASSERT_TRUE(f->cmdAceptar->isEnabled());
      f->cmdAceptar->click();
    });
    item->setCheckState(0, Qt::Checked);
    ASSERT_EQ(ui::Script::pending(), 0);
    ui::Script::answer(ui::vbNo);  // not into every sales list
    v.ActualizarDatos();
    EXPECT_EQ(v.Edicion.campoInvalido, falla);
    const QString precio = QStringLiteral("SELECT CAST(PRECIO1 AS int)") + enLista;
    EXPECT_EQ(columna(precio), falla ? QStringList() : QStringList{QStringLiteral("150")});
    EXPECT_EQ(columnaEnTpv(precio), falla ? QStringList() : QStringList{QStringLiteral("150")});
    quitarRechazos();
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, Grabacion, KT_MOTORES);

}  // namespace
}  // namespace articulosprueba
