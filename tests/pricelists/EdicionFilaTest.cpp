// The edit of one value of a price-list row without a window: what follows
// from a cost, a margin or a sales price, and that a confirmed value and
// what follows from it are one save in one transaction.
#include <QRegularExpression>

#include "TarifarioPrueba.h"
#include "support/TodoONada.h"
#include "data/DB_Dll.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/VbError.h"
#include "pricelists/ColumnasTarifario.h"
#include "pricelists/EdicionFilaTarifario.h"

namespace tarifarioprueba {
namespace {

// Purchase list "  96" with KT-EDICION (supplier 2.1.1.0002, VAT 10.5 %):
// cost 50, class 1 at 80; the sales list "  96" has the article too.
class EdicionFila : public PruebaTarifario {
 protected:
  void despuesDeAbrir() override {
    PruebaTarifario::despuesDeAbrir();
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  96'"));
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA = '  96'"));
    alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'KT-EDICION%'"));
    ejecutar(
        QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, PRECIO1, UTILIDAD, EXENTO, "
                       "TASAIVA, CUENTAPROVEEDOR, ENCOMODATO) VALUES ('KT-EDICION', 'EDICION', 50, 80, 0, 0, 10.5, "
                       "'2.1.1.0002', 0)"));
    for (const char* tipo : {"C", "V"})
      ejecutar(
          QStringLiteral("INSERT INTO V_TARIFARIO (IDARTICULO, TIPOLISTA, COSTO, UTILIDAD, PRECIO1, CONIVA, IDLISTA, "
                         "NOMBRE, IDMONEDA) VALUES ('KT-EDICION', '%1', 50, 60, 80, 0, '  96', 'EDICION', 1)")
              .arg(QLatin1String(tipo)));
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('  96', 'C', 'EDICION')"));
  }

  static ListaEdicion compra() {
    return listaDeCompra(QStringLiteral("  96"), QStringLiteral("EDICION"), QStringLiteral("2.1.1.0002"), 20);
  }
  // The stored purchase row, as the grid shows it.
  FilaTarifario fila() {
    FilaTarifario f;
    f.id = valor(QStringLiteral("SELECT ID FROM V_TARIFARIO WHERE IDLISTA = '  96' AND TIPOLISTA = 'C'")).toLongLong();
    f.articulo = QStringLiteral("KT-EDICION");
    f.costo = vb::Currency::fromInt(50);
    f.utilidad = vb::Currency::fromInt(60);
    f.precio(1) = vb::Currency::fromInt(80);
    f.ivaConocido = true;
    f.tasaIva = 10.5;
    return f;
  }
  QString deLista(const QString& columna, const QString& tipo = QStringLiteral("C")) {
    return valor(
        QStringLiteral("SELECT ") + columna +
        QStringLiteral(" FROM V_TARIFARIO WHERE IDLISTA = '  96' AND IDARTICULO = 'KT-EDICION' AND TIPOLISTA = '") +
        tipo + u'\'');
  }
  // A read error of the save fails the test.
  static int sinErrores(const vb::VbError& e) {
    ADD_FAILURE() << e.Description.toStdString();
    return 3;
  }
};

double n(const QString& s) { return s.toDouble(); }

// Cost, margin or sales price: the value that follows, with the article's
// VAT data (unknown: the general rate) and whether the list's prices include VAT.
TEST_P(EdicionFila, LoQueSigueDeCadaImporte) {
  const struct {
    bool ivaConocido, exento, conIva;
    int columna;
    double tecleado;
    int derivada;
    double esperado;
  } casos[] = {
      {true, false, false, columnas::kCosto, 40, columnas::kUtilidad, 100},
      {true, false, false, columnas::kUtilidad, 25, columnas::kPrecio1, 62.5},
      {true, false, true, columnas::kUtilidad, 25, columnas::kPrecio1, 69.06},  // 62.5 * 1.105
      {false, false, true, columnas::kUtilidad, 25, columnas::kPrecio1, 75},    // the general 20 %
      {true, true, true, columnas::kUtilidad, 25, columnas::kPrecio1, 62.5},
      {true, false, true, columnas::kPrecio1, 110.5, columnas::kUtilidad, 100},
      {true, false, false, columnas::kPrecio1, 75, columnas::kUtilidad, 50},
      {true, false, false, columnas::kPrecio1 + 1, 75, 0, 0},  // not the sales class
      {true, false, false, columnas::kDescripcion, 75, 0, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.columna << " " << c.tecleado << " " << c.conIva << c.exento << c.ivaConocido);
    ListaEdicion l = compra();
    l.conIva = c.conIva;
    EdicionFilaTarifario edicion(db(), l, sinErrores);
    FilaTarifario f = fila();
    f.ivaConocido = c.ivaConocido;
    f.exento = c.exento;
    const auto d = edicion.Derivacion(f, c.columna, vb::Currency::fromDouble(c.tecleado));
    EXPECT_EQ(edicion.Deriva(c.columna), c.derivada != 0);
    ASSERT_EQ(d.has_value(), c.derivada != 0);
    if (!d) continue;
    EXPECT_EQ(d->columna, c.derivada);
    EXPECT_EQ(d->valor.toDouble(), c.esperado);
  }
  // Without a sales class nothing follows, and a margin says why.
  ListaEdicion l = compra();
  l.claseVenta = 0;
  EdicionFilaTarifario edicion(db(), l, sinErrores);
  EXPECT_FALSE(edicion.Deriva(columnas::kCosto));
  const ResultadoEdicion r = edicion.Derivar(fila(), columnas::kUtilidad, vb::Currency::fromInt(25));
  EXPECT_EQ(r.columnaDerivada, 0);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(r.aviso->texto,
            QStringLiteral("No tiene configurado la clase de precio de venta, para poder calcular la utilidad..."));
  EXPECT_TRUE(escrituras().isEmpty());
}

// A cost confirmed with Enter: the row is looked for once, the cost, where
// it goes on to, and the margin that follows (from the row as stored) are
// written, and the row read back once.
TEST_P(EdicionFila, UnCostoYSuMargenSonUnaSolaGrabacion) {
  EdicionFilaTarifario edicion(db(), compra(), sinErrores);
  const FilaTarifario f = fila();
  sentencias();
  const ResultadoEdicion r =
      edicion.Confirmar(f, columnas::kCosto, QStringLiteral("Costo"), QStringLiteral("40"), true);
  const QStringList log = sentencias();
  ASSERT_FALSE(r.error) << (r.aviso ? r.aviso->texto.toStdString() : std::string());
  const auto cuantas = [&](const QString& inicio) {
    return log.filter(QRegularExpression(QLatin1Char('^') + inicio, QRegularExpression::CaseInsensitiveOption)).size();
  };
  EXPECT_EQ(cuantas(QStringLiteral("UPDATE V_TARIFARIO SET Costo = 40, ACTUALIZABASE = 0")), 1)
      << log.join(u'\n').toStdString();
  EXPECT_EQ(cuantas(QStringLiteral("UPDATE V_MA_ARTICULOS SET COSTO = \\?")), 1);
  EXPECT_EQ(cuantas(QStringLiteral("UPDATE V_TARIFARIO SET DESDETRIGGER = 0, COSTO = \\? WHERE TIPOLISTA = 'V'")), 1);
  EXPECT_EQ(cuantas(QStringLiteral("UPDATE V_TARIFARIO SET Utilidad = 100, ACTUALIZABASE = 0")), 1);
  EXPECT_EQ(cuantas(QStringLiteral("SELECT COSTO, UTILIDAD, PRECIO1")), 1);
  EXPECT_EQ(cuantas(QStringLiteral("SELECT COSTO, PRECIO1")), 1);
  // The sales row's margin under its new cost: its rows and list read, the margin written.
  EXPECT_EQ(cuantas(QStringLiteral("SELECT T.ID, T.IDLISTA, T.COSTO, T.PRECIO1")), 1);
  EXPECT_EQ(cuantas(QStringLiteral("UPDATE V_TARIFARIO SET UTILIDAD = v.VU")), 1);
  EXPECT_EQ(log.size(), 10) << log.join(u'\n').toStdString();

  EXPECT_EQ(n(deLista(QStringLiteral("COSTO"))), 40);
  EXPECT_EQ(n(deLista(QStringLiteral("UTILIDAD"))), 100);
  EXPECT_EQ(n(deLista(QStringLiteral("COSTO"), QStringLiteral("V"))), 40);
  EXPECT_EQ(n(deLista(QStringLiteral("UTILIDAD"), QStringLiteral("V"))), 100);
  EXPECT_EQ(n(valor(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = 'KT-EDICION'"))), 40);
  EXPECT_EQ(r.fila.costo.toDouble(), 40);
  EXPECT_EQ(r.fila.utilidad.toDouble(), 100);
  EXPECT_EQ(r.columnaDerivada, columnas::kUtilidad);
  EXPECT_EQ(r.textoDerivado, QStringLiteral("100.00"));
  EXPECT_FALSE(r.aviso);
}

// When any write of the save fails (the cost, where it goes on to, the
// margin that follows) or its commit, nothing of it is kept: they are one
// transaction. The row shows what is stored.
TEST_P(EdicionFila, UnaEscrituraQueFallaNoDejaNada) {
  const ktprueba::ResultadoTodoONada todo = ktprueba::TodoONada(conexion(), [&] {
    EdicionFilaTarifario edicion(db(), compra(), sinErrores);
    ResultadoEdicion r =
        edicion.Confirmar(fila(), columnas::kCosto, QStringLiteral("Costo"), QStringLiteral("40"), true);
    if (!r.error) return true;
    EXPECT_TRUE(r.releer);
    if (r.releer) edicion.Releer(r);
    EXPECT_TRUE(r.aviso && r.aviso->texto.startsWith(QStringLiteral("No se pudo grabar el dato; no se modificó nada.")))
        << (r.aviso ? r.aviso->texto.toStdString() : std::string());
    if (r.aviso) {
      EXPECT_EQ(r.aviso->botones, ui::vbCritical + ui::vbOKOnly);
    }
    EXPECT_EQ(r.columnaDerivada, 0);
    EXPECT_EQ(r.fila.costo.toDouble(), 50);
    EXPECT_EQ(r.fila.utilidad.toDouble(), 60);
    return false;
  });
  EXPECT_EQ(todo.escrituras, 5);
  EXPECT_EQ(n(deLista(QStringLiteral("UTILIDAD"))), 100);
}

// A row not stored yet is inserted at its first value, and the margin that
// follows updates the row just inserted, in the same transaction; an
// article the list already holds adds nothing and derives nothing.
TEST_P(EdicionFila, UnaFilaNuevaSeAgregaConLoQueSigue) {
  EdicionFilaTarifario edicion(db(), compra(), sinErrores);
  FilaTarifario f;
  f.articulo = QStringLiteral("KT-EDICION-2");
  f.precio(1) = vb::Currency::fromInt(90);
  sentencias();
  ResultadoEdicion r = edicion.Confirmar(f, columnas::kCosto, QStringLiteral("Costo"), QStringLiteral("60"), true);
  ASSERT_FALSE(r.error) << (r.aviso ? r.aviso->texto.toStdString() : std::string());
  ASSERT_FALSE(r.nuevaClave.isEmpty());
  EXPECT_EQ(r.fila.id, r.nuevaClave.toLongLong());
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE ID = ") + r.nuevaClave +
                  QStringLiteral(" AND COSTO = 60 AND UTILIDAD = 50")),
            QStringLiteral("1"));
  EXPECT_EQ(escrituras().filter(QStringLiteral("SET Utilidad = 50")).size(), 1);

  f.articulo = QStringLiteral("KT-EDICION");
  r = edicion.Confirmar(f, columnas::kCosto, QStringLiteral("Costo"), QStringLiteral("70"), true);
  EXPECT_TRUE(r.rechazada);
  EXPECT_EQ(r.foco, columnas::kArticulo);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(r.aviso->texto, QStringLiteral("El articulo Informado ya existe en la lista de precios actual"));
  EXPECT_EQ(r.columnaDerivada, 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '  96'")), QStringLiteral("3"));
}

// A row added to a list stores the margin its prices give over its cost,
// as the grid shows it: on a list with VAT, that of the price without the
// article's rate; whatever the margin cell held.
TEST_P(EdicionFila, UnaFilaNuevaGuardaElMargenDeSusPrecios) {
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, PRECIO1, EXENTO, TASAIVA) "
                          "VALUES ('KT-EDICION-3', 'TERCERO', 50, 80, 0, 10.5)"));
  const struct {
    const char* tipo;
    bool conIva;
    double precio;
  } casos[] = {{"C", false, 80}, {"V", false, 80}, {"V", true, 88.4}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.tipo << " con IVA " << c.conIva);
    ListaEdicion l = compra();
    l.tipo = l.cabecera.tipo = QLatin1String(c.tipo);
    l.conIva = l.cabecera.conIva = c.conIva;
    EdicionFilaTarifario edicion(db(), l, sinErrores);
    FilaTarifario f;
    f.articulo = QStringLiteral("KT-EDICION-3");
    f.costo = vb::Currency::fromInt(50);
    f.precio(1) = vb::Currency::fromDouble(c.precio);
    const ResultadoEdicion r =
        edicion.Confirmar(f, columnas::kArticulo, QStringLiteral("IDARTICULO"), QStringLiteral("KT-EDICION-3"), false);
    ASSERT_FALSE(r.error) << (r.aviso ? r.aviso->texto.toStdString() : std::string());
    ASSERT_FALSE(r.nuevaClave.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(ROUND(UTILIDAD * 100, 0) AS int) || '|' || CONIVA FROM V_TARIFARIO "
                                   "WHERE ID = ") +
                    r.nuevaClave),
              QStringLiteral("6000|%1").arg(c.conIva ? 1 : 0));
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE ID = ") + r.nuevaClave);
  }
}

// Two stations on one row, each saving from the row as it showed it: the
// margin each save stores follows from the row as it is stored when the save
// runs, so cost, price and margin always agree, whichever station typed last.
TEST_P(EdicionFila, DosEstacionesGuardanElMargenDeLaFilaComoEstaGuardada) {
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET COSTO = 100, PRECIO1 = 200, UTILIDAD = 100 WHERE IDLISTA = '  96'"));
  DB_Dll otra;
  conectar(otra);
  if (HasFatalFailure()) return;
  FilaTarifario vista = fila();
  vista.costo = vb::Currency::fromInt(100);
  vista.precio(1) = vb::Currency::fromInt(200);
  vista.utilidad = vb::Currency::fromInt(100);
  FilaTarifario deA = vista;
  FilaTarifario deB = vista;
  EdicionFilaTarifario a(db(), compra(), sinErrores);
  EdicionFilaTarifario b(otra, compra(), sinErrores);
  const struct {
    EdicionFilaTarifario* estacion;
    FilaTarifario* fila;
    int columna;
    const char* campo;
    const char* texto;
    double costo, precio, margen;
  } pasos[] = {
      {&a, &deA, columnas::kCosto, "Costo", "640.00", 640, 200, -68.75},
      {&b, &deB, columnas::kPrecio1, "Precio1", "6255.00", 640, 6255, 877.34},  // 6255 / 640
      {&a, &deA, columnas::kCosto, "Costo", "640.01", 640.01, 6255, 877.33},    // 6255 / 640.01
  };
  for (const auto& p : pasos) {
    SCOPED_TRACE(testing::Message() << p.campo << " " << p.texto);
    const ResultadoEdicion r =
        p.estacion->Confirmar(*p.fila, p.columna, QLatin1String(p.campo), QLatin1String(p.texto), true);
    ASSERT_FALSE(r.error) << (r.aviso ? r.aviso->texto.toStdString() : std::string());
    *p.fila = r.fila;
    EXPECT_EQ(n(deLista(QStringLiteral("COSTO"))), p.costo);
    EXPECT_EQ(n(deLista(QStringLiteral("PRECIO1"))), p.precio);
    EXPECT_EQ(n(deLista(QStringLiteral("UTILIDAD"))), p.margen);
    // The station that saved shows the row as stored.
    EXPECT_EQ(r.fila.costo.toDouble(), p.costo);
    EXPECT_EQ(r.fila.precio(1).toDouble(), p.precio);
    EXPECT_EQ(r.fila.utilidad.toDouble(), p.margen);
  }
  // The margin worked out alone, from a row shown before the others saved.
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET PRECIO1 = 1280.02 WHERE IDLISTA = '  96' AND TIPOLISTA = 'C'"));
  const ResultadoEdicion r = b.Derivar(deB, columnas::kCosto, vb::Currency::fromDouble(640.01));
  ASSERT_FALSE(r.error);
  EXPECT_EQ(n(deLista(QStringLiteral("UTILIDAD"))), 100);  // 1280.02 / 640.01
  EXPECT_EQ(r.fila.utilidad.toDouble(), 100);
}

// A save that starts while another station's save of the row is under way
// waits for it, and works the margin out from what that save stored. The
// other station is a second connection on a thread of its own, holding the
// row with its new price until it commits a moment later.
TEST_P(EdicionFila, UnaGrabacionEsperaALaOtraYTomaLoQueGuardo) {
  ejecutar(
      QStringLiteral("UPDATE V_TARIFARIO SET COSTO = 640, PRECIO1 = 200, UTILIDAD = -68.75 WHERE IDLISTA = '  96'"));
  FilaTarifario vista = fila();
  vista.costo = vb::Currency::fromInt(640);
  vista.precio(1) = vb::Currency::fromInt(200);
  vista.utilidad = vb::Currency::fromDouble(-68.75);
  EdicionFilaTarifario a(db(), compra(), sinErrores);
  ResultadoEdicion r;
  const std::string falla = otraEstacionMientras(
      {QStringLiteral("UPDATE V_TARIFARIO SET PRECIO1 = 6255, UTILIDAD = 877.34 WHERE IDLISTA = '  96' AND "
                      "TIPOLISTA = 'C'")},
      [&] { r = a.Confirmar(vista, columnas::kCosto, QStringLiteral("Costo"), QStringLiteral("640.01"), true); });
  ASSERT_TRUE(falla.empty()) << falla;
  ASSERT_FALSE(r.error) << (r.aviso ? r.aviso->texto.toStdString() : std::string());
  EXPECT_EQ(n(deLista(QStringLiteral("COSTO"))), 640.01);
  EXPECT_EQ(n(deLista(QStringLiteral("PRECIO1"))), 6255);
  EXPECT_EQ(n(deLista(QStringLiteral("UTILIDAD"))), 877.33);
  EXPECT_EQ(r.fila.precio(1).toDouble(), 6255);
  EXPECT_EQ(r.fila.utilidad.toDouble(), 877.33);
}

INSTANTIATE_TEST_SUITE_P(Motores, EdicionFila, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
