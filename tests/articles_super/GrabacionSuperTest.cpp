// The supermarket article's save without a window: an article loaded and
// saved unchanged stays as stored in every table the save writes, a new
// article takes its rows, and a save that fails half-way writes nothing.
#include "support/BaseDatosPrueba.h"
#include "support/TodoONada.h"

#include "articles_super/DatosArticuloSuper.h"
#include "articles_super/EdicionArticuloSuper.h"
#include "articles_super/GrabacionArticuloSuper.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/WriteFault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace Qt::StringLiterals;
using articulos_super::ArticuloSuperAGrabar;
using articulos_super::DatosArticuloSuper;
using articulos_super::GrabacionArticuloSuper;

const QString kArticulo393 = QString::number(393).rightJustified(25, u' ');
const QString kNuevoSuper = QString::number(99391).rightJustified(25, u' ');

const char* const kTablasGrabacion[] = {"V_MA_ARTICULOS", "V_MA_ARTCATREL", "S_TA_EQUIV", "V_MA_INSUMOS",
                                       "V_MA_INSUMOSTAREAS", "V_TARIFARIO"};
// What a test of a new article may leave besides, cleared at its end.
const char* const kTablasDelNuevo[] = {"V_TARIFARIO_BORRADOR", "V_MV_STOCK"};

class GrabacionSuper : public ktprueba::BaseDatosPrueba {
 protected:
  GrabacionSuper()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_super_grabacion"),
                         .nombre = QStringLiteral("supergrabacion"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Demo}) {}
  void TearDown() override {
    if (olvidarNuevo_) {
      for (const char* t : kTablasGrabacion)
        ejecutar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), kNuevoSuper));
      for (const char* t : kTablasDelNuevo)
        ejecutar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), kNuevoSuper));
    }
    BaseDatosPrueba::TearDown();
  }
  bool olvidarNuevo_ = false;

  DB_Dll& gdb() { return sesion().gDB(); }

  // Article 393 as the window shows it, typed as a new article 99391.
  ArticuloSuperAGrabar nuevo() {
    const auto r = DatosArticuloSuper(gdb()).LeerArticulo(kArticulo393);
    EXPECT_TRUE(r);
    ArticuloSuperAGrabar a = GrabacionArticuloSuper::DesdeRegistro(*r);
    a.modo = articulos::ModoEdicion::Alta;
    caja(a, "IdArticulo") = QStringLiteral("99391");
    a.originales = {};
    olvidarNuevo_ = true;
    return a;
  }
  // The same once saved: shown again as a stored article.
  ArticuloSuperAGrabar guardado() {
    const auto res = GrabacionArticuloSuper(gdb()).Grabar(nuevo());
    EXPECT_TRUE(res.hecho);
    const auto r = DatosArticuloSuper(gdb()).LeerArticulo(kNuevoSuper);
    EXPECT_TRUE(r);
    return GrabacionArticuloSuper::DesdeRegistro(*r);
  }
  static QString& caja(ArticuloSuperAGrabar& a, const char* dato) {
    for (auto& [d, texto] : a.campos)
      if (d.compare(QLatin1String(dato), Qt::CaseInsensitive) == 0) return texto;
    a.campos.append({QLatin1String(dato), QString()});
    return a.campos.last().second;
  }
  QString delNuevo(const QString& sql) { return valor(sql.arg(kNuevoSuper)); }
  int filasDelNuevo(const char* tabla, const QString& condicion = {}) {
    return valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(tabla), kNuevoSuper) +
                 condicion)
        .toInt();
  }

  // Every column of every row of the article in the tables the save writes,
  // in a fixed order.
  QStringList volcado(const QString& codigo) {
    QStringList out;
    for (const char* t : kTablasGrabacion) {
      ado::Recordset rs;
      gdb().AbrirRecordset(QStringLiteral("SELECT * FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), codigo), rs);
      QStringList filas;
      for (; !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (long i = 0; i < rs.Fields().Count(); ++i)
        {
          const vb::Variant v = rs(static_cast<int>(i)).Value();
          f << rs(static_cast<int>(i)).Name().toUpper() + u'=' + (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        filas << f.join(u'|');
      }
      filas.sort();
      out << QLatin1String(t) + QStringLiteral(": ") + filas.join(u'\n');
    }
    return out;
  }
};

TEST_P(GrabacionSuper, AnArticleSavedUnchangedStaysAsStored) {
  const auto r = DatosArticuloSuper(gdb()).LeerArticulo(kArticulo393);
  ASSERT_TRUE(r);
  ASSERT_FALSE(r->componentes.isEmpty());
  ASSERT_FALSE(r->tareas.isEmpty());
  ASSERT_FALSE(r->categorias.isEmpty());
  const QStringList antes = volcado(kArticulo393);
  const auto res = GrabacionArticuloSuper(gdb()).Grabar(GrabacionArticuloSuper::DesdeRegistro(*r));
  ASSERT_TRUE(res.hecho) << res.mensaje.toStdString();
  EXPECT_FALSE(res.sentencias.isEmpty());
  const QStringList despues = volcado(kArticulo393);
  for (qsizetype i = 0; i < antes.size(); ++i) EXPECT_EQ(antes.at(i).toStdString(), despues.at(i).toStdString());
}

TEST_P(GrabacionSuper, ANewArticleInsertsItsRowsAndAFailureHalfWayWritesNothing) {
  auto r = DatosArticuloSuper(gdb()).LeerArticulo(kArticulo393);
  ASSERT_TRUE(r);
  ArticuloSuperAGrabar a = GrabacionArticuloSuper::DesdeRegistro(*r);
  a.modo = articulos::ModoEdicion::Alta;
  for (auto& [dato, caja] : a.campos)
    if (dato == u"IdArticulo") caja = QStringLiteral("99391");
  a.originales = {};
  olvidarNuevo_ = true;

  // The same component twice breaks the components' key: the save stops
  // after the article row, its categories and units, and nothing stays.
  ArticuloSuperAGrabar roto = a;
  roto.insumos.append(roto.insumos.first());
  const auto fallo = GrabacionArticuloSuper(gdb()).Grabar(roto);
  EXPECT_FALSE(fallo.hecho);
  for (const char* t : kTablasGrabacion)
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), kNuevoSuper)),
              u"0")
        << t;

  const auto res = GrabacionArticuloSuper(gdb()).Grabar(a);
  ASSERT_TRUE(res.hecho) << res.mensaje.toStdString();
  const auto nuevo = DatosArticuloSuper(gdb()).LeerArticulo(kNuevoSuper);
  ASSERT_TRUE(nuevo);
  EXPECT_EQ(nuevo->componentes.size(), r->componentes.size());
  EXPECT_EQ(nuevo->tareas.size(), r->tareas.size());
  EXPECT_EQ(nuevo->categorias.size(), r->categorias.size());
  EXPECT_EQ(nuevo->descripcion, r->descripcion);
  EXPECT_EQ(nuevo->atributos.size(), r->atributos.size());
  EXPECT_NE(valor(QStringLiteral("SELECT FHALTA FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(kNuevoSuper)), u"NULL");
}

// Each write of a new article's save refused in turn (its row, categories,
// units, components, tasks, list rows), and its commit: nothing stays, and
// the outcome says why.
TEST_P(GrabacionSuper, CadaEscrituraQueFallaNoDejaNada) {
  const ArticuloSuperAGrabar a = nuevo();
  const ktprueba::ResultadoTodoONada r = ktprueba::TodoONada(conexion(), [&] {
    const auto res = GrabacionArticuloSuper(gdb()).Grabar(a);
    if (!res.hecho) {
      EXPECT_TRUE(res.error || res.aviso.contains(QLatin1String(ado::WriteFault::kMessage))) << res.aviso.toStdString();
    }
    return res.hecho;
  });
  EXPECT_GT(r.escrituras, 5);
}

// The ticks of the lists tab: a ticked list without the article gets a row
// named after the list with the list's VAT flag, an unticked one loses it, a
// ticked one holding it is left alone; typed apostrophes reach every row.
TEST_P(GrabacionSuper, ListTicksAddAndRemoveTheArticlesRowsNamedAfterTheirLists) {
  ArticuloSuperAGrabar a = nuevo();
  caja(a, "descripcion") = QStringLiteral("MATE D'ORO DE CALABAZA");
  a.listas = QList<articulos_super::ListaMarcadaSuper>{{QStringLiteral("C"), QStringLiteral("0001"), true},
                                                       {QStringLiteral("V"), QStringLiteral("1"), true},
                                                       {QStringLiteral("V"), QStringLiteral("2"), false}};
  const auto res = GrabacionArticuloSuper(gdb()).Grabar(a);
  ASSERT_TRUE(res.hecho) << res.mensaje.toStdString();
  EXPECT_EQ(delNuevo(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")),
            u"MATE D'ORO DE CALABAZA");
  const QString compra = QStringLiteral(" FROM V_TARIFARIO WHERE IDARTICULO = '%1' AND TIPOLISTA = 'C' AND IDLISTA = '0001'");
  EXPECT_EQ(delNuevo(QStringLiteral("SELECT NOMBRE") + compra), u"DISTRIBUIDORA DEL LITORAL");
  EXPECT_EQ(delNuevo(QStringLiteral("SELECT DESCRIPCIONARTICULO") + compra), u"MATE D'ORO DE CALABAZA");
  EXPECT_EQ(delNuevo(QStringLiteral("SELECT IDARTICULOPROVEEDOR") + compra).trimmed(), u"PM-10111");
  EXPECT_EQ(delNuevo(QStringLiteral("SELECT MODIFICAPRECIOS") + compra), u"NULL");
  const QString venta1 = QStringLiteral(" FROM V_TARIFARIO WHERE IDARTICULO = '%1' AND TIPOLISTA = 'V' AND IDLISTA = '   1'");
  EXPECT_EQ(delNuevo(QStringLiteral("SELECT NOMBRE") + venta1), u"LISTA MINORISTA");
  EXPECT_EQ(delNuevo(QStringLiteral("SELECT MODIFICAPRECIOS") + venta1), u"0123");
  // List 1's prices include VAT: the box's price (as the master keeps it) with the article's rate.
  const double tasa393 = caja(a, "TasaIVA").toDouble();
  EXPECT_NEAR(delNuevo(QStringLiteral("SELECT PRECIO1") + venta1).toDouble(),
              std::round(caja(a, "precio1").toDouble() * (100 + (tasa393 == 0 ? 21 : tasa393))) / 100, 0.001);
  EXPECT_EQ(filasDelNuevo("V_TARIFARIO"), 2);

  // Again with list 2 ticked and list 1 ticked still: list 1's row (with a
  // price of its own meanwhile) is kept, list 2 takes its own VAT flag.
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET PRECIO1 = 4321 WHERE IDARTICULO = '%1' AND IDLISTA = '   1'").arg(kNuevoSuper));
  const QString id1 = delNuevo(QStringLiteral("SELECT ID") + venta1);
  a.modo = articulos::ModoEdicion::Modificacion;
  (*a.listas)[2].marcada = true;
  (*a.listas)[0].marcada = false;
  ASSERT_TRUE(GrabacionArticuloSuper(gdb()).Grabar(a).hecho);
  EXPECT_EQ(delNuevo(QStringLiteral("SELECT ID") + venta1), id1);
  EXPECT_EQ(delNuevo(QStringLiteral("SELECT PRECIO1") + venta1).toDouble(), 4321);
  const QString venta2 = QStringLiteral(" FROM V_TARIFARIO WHERE IDARTICULO = '%1' AND TIPOLISTA = 'V' AND IDLISTA = '   2'");
  EXPECT_EQ(delNuevo(QStringLiteral("SELECT NOMBRE") + venta2), u"LISTA MAYORISTA");
  EXPECT_EQ(valor(QStringLiteral("SELECT CASE WHEN CONIVA = ") + u"1"_s +
                  QStringLiteral(" THEN 1 ELSE 0 END") + venta2.arg(kNuevoSuper)),
            u"0");
  EXPECT_EQ(valor(QStringLiteral("SELECT CASE WHEN CONIVA = ") + u"1"_s +
                  QStringLiteral(" THEN 1 ELSE 0 END") + venta1.arg(kNuevoSuper)),
            u"1");
  EXPECT_EQ(filasDelNuevo("V_TARIFARIO", QStringLiteral(" AND TIPOLISTA = 'C'")), 0);
}

// A ticked list takes the article's cost and prices (as the master keeps
// them, without VAT) on its own side of VAT, with its VAT flag and the
// margin of the sales class that goes with them, purchase lists alike; a
// list without rows takes them without VAT.
TEST_P(GrabacionSuper, EachTickedListTakesThePricesOnItsSideOfVat) {
  // The lists are put back on the shared PostgreSQL database at the end.
  const auto quitarListas = [this] {
    for (const char* t : {"V_TARIFARIO", "V_TARIFARIOCAB"})
      ejecutar(QStringLiteral("DELETE FROM %1 WHERE IDLISTA IN ('  81', '  82', '  83', '  84')").arg(QLatin1String(t)));
  };
  quitarListas();
  struct AlSalir {
    std::function<void()> f;
    ~AlSalir() { f(); }
  } alSalir{quitarListas};
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('  81', 'V', 'CON IVA'), "
                          "('  82', 'V', 'SIN IVA'), ('  83', 'V', 'VACIA'), ('  84', 'C', 'COMPRA CON IVA')"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, CONIVA) VALUES "
                          "('  81', 'V', 'SUPER-OTRO', 1), ('  82', 'V', 'SUPER-OTRO', 0), "
                          "('  84', 'C', 'SUPER-OTRO', 1)"));
  ArticuloSuperAGrabar a = nuevo();
  caja(a, "Costo") = QStringLiteral("2000");
  caja(a, "precio1") = QStringLiteral("2900");
  for (const char* p : {"precio2", "precio3"}) caja(a, p) = QString();
  caja(a, "Utilidad") = QStringLiteral("45");
  caja(a, "TasaIVA") = QStringLiteral("21");
  a.banderas[articulos_super::kBanderaExento] = false;
  a.listas = QList<articulos_super::ListaMarcadaSuper>{{QStringLiteral("V"), QStringLiteral("81"), true},
                                                       {QStringLiteral("V"), QStringLiteral("82"), true},
                                                       {QStringLiteral("V"), QStringLiteral("83"), true},
                                                       {QStringLiteral("C"), QStringLiteral("84"), true}};
  const auto res = GrabacionArticuloSuper(gdb()).Grabar(a);
  ASSERT_TRUE(res.hecho) << res.mensaje.toStdString();
  EXPECT_EQ(columna(QStringLiteral("SELECT IDLISTA || TIPOLISTA || '|' || CAST(ROUND(COSTO * 100, 0) AS int) || '|' || "
                                   "CAST(ROUND(PRECIO1 * 100, 0) AS int) || '|' || CAST(ROUND(UTILIDAD * 100, 0) AS int) "
                                   "|| '|' || CONIVA FROM V_TARIFARIO WHERE IDARTICULO = '%1' AND IDLISTA IN ('  81', "
                                   "'  82', '  83', '  84') ORDER BY IDLISTA")
                        .arg(kNuevoSuper)),
            (QStringList{"  81V|200000|350900|4500|1", "  82V|200000|290000|4500|0", "  83V|200000|290000|4500|0",
                         "  84C|200000|350900|4500|1"}));
}

// Draft mode: a sales list whose prices changed gets one draft (written over
// on the next save), the other classes copied from its row; an unchanged
// grid writes none; a save that fails leaves none.
TEST_P(GrabacionSuper, ChangedSalesPricesGoToOneDraftPerListAndAFailedSaveLeavesNone) {
  ArticuloSuperAGrabar a = nuevo();
  a.listas = QList<articulos_super::ListaMarcadaSuper>{{QStringLiteral("V"), QStringLiteral("1"), true}};
  ASSERT_TRUE(GrabacionArticuloSuper(gdb()).Grabar(a).hecho);
  const QString fila = QStringLiteral(" FROM V_TARIFARIO WHERE IDARTICULO = '%1' AND IDLISTA = '   1'");
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET PRECIO5 = 55, PRECIO3 = 33 WHERE IDARTICULO = '%1' AND IDLISTA = '   1'")
               .arg(kNuevoSuper));
  a = GrabacionArticuloSuper::DesdeRegistro(*DatosArticuloSuper(gdb()).LeerArticulo(kNuevoSuper));
  a.borrador = true;
  a.usuario = QStringLiteral("ADMIN");
  a.clases.venta = QStringLiteral("1");
  a.clases.compulsa = QStringLiteral("2");
  a.clases.sugerido = QStringLiteral("3");
  a.clases.oferta = QStringLiteral("4");
  articulos_super::FilaVentaSuper v;
  v.nombre = QStringLiteral("LISTA MINORISTA");
  v.id = delNuevo(QStringLiteral("SELECT ID") + fila).toInt();
  for (int i = 0; i < 4; ++i)
    v.precios[static_cast<std::size_t>(i)] =
        *vb::Currency::parse(delNuevo(QStringLiteral("SELECT PRECIO%1").arg(i + 1) + fila));
  a.ventas = {v};
  const auto igual = GrabacionArticuloSuper(gdb()).Grabar(a);
  ASSERT_TRUE(igual.hecho);
  EXPECT_EQ(igual.borradores, 0);
  EXPECT_EQ(filasDelNuevo("V_TARIFARIO_BORRADOR"), 0);

  a.ventas[0].venta() = *vb::Currency::parse(u"1999.5");
  for (int vez = 0; vez < 2; ++vez) {
    const auto res = GrabacionArticuloSuper(gdb()).Grabar(a);
    ASSERT_TRUE(res.hecho);
    EXPECT_EQ(res.borradores, 1);
  }
  EXPECT_EQ(filasDelNuevo("V_TARIFARIO_BORRADOR"), 1);
  const QString borrador = QStringLiteral(" FROM V_TARIFARIO_BORRADOR WHERE IDARTICULO = '%1' AND TIPOLISTA = 'V' AND IDLISTA = '   1'");
  EXPECT_EQ(delNuevo(QStringLiteral("SELECT PRECIO1") + borrador).toDouble(), 1999.5);
  EXPECT_EQ(delNuevo(QStringLiteral("SELECT PRECIO3") + borrador).toDouble(), 33);  // a class of the grid
  EXPECT_EQ(delNuevo(QStringLiteral("SELECT PRECIO5") + borrador).toDouble(), 55);  // copied from the list row
  EXPECT_EQ(delNuevo(QStringLiteral("SELECT USUARIO") + borrador), u"ADMIN");
  // The live row keeps its price: only the draft has the new one.
  EXPECT_NE(delNuevo(QStringLiteral("SELECT PRECIO1") + fila).toDouble(), 1999.5);

  ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO_BORRADOR WHERE IDARTICULO = '%1'").arg(kNuevoSuper));
  ArticuloSuperAGrabar roto = a;
  roto.insumos.append(roto.insumos.first());
  EXPECT_FALSE(GrabacionArticuloSuper(gdb()).Grabar(roto).hecho);
  EXPECT_EQ(filasDelNuevo("V_TARIFARIO_BORRADOR"), 0);
}

// Deleting: an article without stock movements goes with everything that
// hangs off it, components and tasks included; one with movements stays,
// suspended, without its list rows, categories and equivalences.
TEST_P(GrabacionSuper, DeletingRemovesAnArticleWithoutMovementsAndSuspendsOneWithThem) {
  const auto conFilas = [&] {
    ArticuloSuperAGrabar a = nuevo();
    a.listas = QList<articulos_super::ListaMarcadaSuper>{{QStringLiteral("V"), QStringLiteral("1"), true}};
    ASSERT_TRUE(GrabacionArticuloSuper(gdb()).Grabar(a).hecho);
    for (const char* t : kTablasGrabacion) ASSERT_GT(filasDelNuevo(t), 0) << t;
  };
  conFilas();
  // The window's delete mode reaches the same deletion through Grabar.
  ArticuloSuperAGrabar baja;
  baja.modo = articulos::ModoEdicion::Baja;
  caja(baja, "IdArticulo") = QStringLiteral(" 99391 ");
  const auto borrado = GrabacionArticuloSuper(gdb()).Grabar(baja);
  ASSERT_TRUE(borrado.hecho);
  EXPECT_TRUE(borrado.borrado);
  for (const char* t : kTablasGrabacion) EXPECT_EQ(filasDelNuevo(t), 0) << t;

  conFilas();
  ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDARTICULO, CANTIDAD) VALUES ('FC', "
                          "'0001-00099391', 1, '%1', -1)")
               .arg(kNuevoSuper));
  const auto suspendido = GrabacionArticuloSuper(gdb()).Borrar(QStringLiteral("99391"));
  ASSERT_TRUE(suspendido.hecho);
  EXPECT_TRUE(suspendido.suspendido);
  EXPECT_EQ(filasDelNuevo("V_MA_ARTICULOS", QStringLiteral(" AND SUSPENDIDO = ") + u"1"_s), 1);
  for (const char* t : {"V_MA_ARTCATREL", "S_TA_EQUIV", "V_TARIFARIO"}) EXPECT_EQ(filasDelNuevo(t), 0) << t;
  for (const char* t : {"V_MA_INSUMOS", "V_MA_INSUMOSTAREAS"}) EXPECT_GT(filasDelNuevo(t), 0) << t;
}

// Either deletion, the whole one and the suspension of an article with
// movements, refused at any write or at its commit: the article and all
// that hangs off it stay as they were.
TEST_P(GrabacionSuper, UnBorradoQueFallaNoDejaNada) {
  for (const bool conMovimientos : {false, true}) {
    SCOPED_TRACE(conMovimientos);
    ArticuloSuperAGrabar a = nuevo();
    a.listas = QList<articulos_super::ListaMarcadaSuper>{{QStringLiteral("V"), QStringLiteral("1"), true}};
    ASSERT_TRUE(GrabacionArticuloSuper(gdb()).Grabar(a).hecho);
    if (conMovimientos)
      ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDARTICULO, CANTIDAD) VALUES "
                              "('FC', '0001-00099391', 1, '%1', -1)")
                   .arg(kNuevoSuper));
    const ktprueba::ResultadoTodoONada r = ktprueba::TodoONada(conexion(), [&] {
      const auto res = GrabacionArticuloSuper(gdb()).Borrar(QStringLiteral("99391"));
      if (res.hecho) return true;
      EXPECT_FALSE(res.borrado || res.suspendido);
      EXPECT_TRUE(res.error || res.aviso.contains(QLatin1String(ado::WriteFault::kMessage)) ||
                  res.mensaje.contains(QLatin1String(ado::WriteFault::kMessage)))
          << res.mensaje.toStdString();
      return false;
    });
    EXPECT_GE(r.escrituras, 5);
    EXPECT_EQ(filasDelNuevo("V_MA_ARTICULOS"), conMovimientos ? 1 : 0);
    for (const char* t : kTablasGrabacion)
      ejecutar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), kNuevoSuper));
  }
}

// What a save refuses before writing: no code, a discount that leaves no
// list price, and a new article's code another station took meanwhile,
// which says so and offers the next number.
TEST_P(GrabacionSuper, RefusedSavesWriteNothingAndSayWhy) {
  ArticuloSuperAGrabar a = nuevo();
  ArticuloSuperAGrabar sinCodigo = a;
  caja(sinCodigo, "IdArticulo") = QStringLiteral("   ");
  const auto vacio = GrabacionArticuloSuper(gdb()).Grabar(sinCodigo);
  EXPECT_FALSE(vacio.hecho);
  EXPECT_EQ(vacio.mensaje, u"Debe informar el codigo");

  ArticuloSuperAGrabar descuento = a;
  descuento.precioNeto = QStringLiteral("100");
  caja(descuento, "Dto2") = QStringLiteral("100");
  const auto cien = GrabacionArticuloSuper(gdb()).Grabar(descuento);
  EXPECT_FALSE(cien.hecho);
  EXPECT_EQ(cien.foco, u"Dto2");
  EXPECT_FALSE(cien.mensaje.isEmpty());
  EXPECT_EQ(filasDelNuevo("V_MA_ARTICULOS"), 0);

  const QString antes = valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(kArticulo393));
  ArticuloSuperAGrabar tomado = a;
  caja(tomado, "IdArticulo") = QStringLiteral("393");
  caja(tomado, "descripcion") = QStringLiteral("OTRO ARTICULO");
  const auto dup = GrabacionArticuloSuper(gdb()).Grabar(tomado);
  EXPECT_FALSE(dup.hecho);
  EXPECT_TRUE(dup.duplicado);
  ASSERT_TRUE(dup.ocupado);
  const QString siguiente = GrabacionArticuloSuper(gdb()).ProximoCodigo(false, 0).codigo;
  EXPECT_EQ(dup.ocupado->codigoNuevo, siguiente);
  EXPECT_TRUE(dup.mensaje.contains(siguiente));
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(kArticulo393)),
            antes);
}

// NUEVO's code: the highest numbered code plus one, by number not text, and
// a free code looked for when it is wider than the padded width.
TEST_P(GrabacionSuper, TheNextCodeIsTheHighestNumberPlusOne) {
  ArticuloSuperAGrabar a = nuevo();
  ASSERT_TRUE(GrabacionArticuloSuper(gdb()).Grabar(a).hecho);
  const auto p = GrabacionArticuloSuper(gdb()).ProximoCodigo(true, 6);
  EXPECT_EQ(p.codigo, u"99392");
  EXPECT_FALSE(p.buscarLibre);
  EXPECT_TRUE(GrabacionArticuloSuper(gdb()).ProximoCodigo(true, 4).buscarLibre);
  EXPECT_FALSE(GrabacionArticuloSuper(gdb()).ProximoCodigo(false, 4).buscarLibre);
}

// The sales grid's statements run in the save's transaction: done together,
// or, when one is refused, nothing of the article is written.
TEST_P(GrabacionSuper, TheSalesGridsStatementsStandOrFallWithTheSave) {
  ArticuloSuperAGrabar a = nuevo();
  a.listas = QList<articulos_super::ListaMarcadaSuper>{{QStringLiteral("V"), QStringLiteral("1"), true}};
  const QString venta = QStringLiteral("UPDATE V_TARIFARIO SET MKTEORICO = 17 WHERE IDARTICULO = '%1' AND IDLISTA = '   1'")
                            .arg(kNuevoSuper);
  ArticuloSuperAGrabar roto = a;
  roto.sentenciasVentas = [&] { return QStringList{venta, QStringLiteral("UPDATE V_TARIFARIO SET NO_HAY = 1")}; };
  EXPECT_FALSE(GrabacionArticuloSuper(gdb()).Grabar(roto).hecho);
  for (const char* t : kTablasGrabacion) EXPECT_EQ(filasDelNuevo(t), 0) << t;

  a.sentenciasVentas = [&] { return QStringList{venta}; };
  const auto res = GrabacionArticuloSuper(gdb()).Grabar(a);
  ASSERT_TRUE(res.hecho);
  EXPECT_EQ(filasDelNuevo("V_TARIFARIO", QStringLiteral(" AND MKTEORICO = 17")), 1);
  EXPECT_EQ(res.sentencias.last(), venta);
}

// A unit named in two unit boxes is one equivalence: a box left without a
// coefficient never resets what another box gives the unit, and of two
// coefficients the later box's is stored.
TEST_P(GrabacionSuper, AUnitInTwoBoxesKeepsTheCoefficientGivenToIt) {
  const struct {
    const char* compra;
    const char* barra;
    double guardado;
  } casos[] = {{"12", "", 12}, {"12", "0.00", 12}, {"", "24", 24}, {"12", "24", 24}, {"", "", 1}};
  ArticuloSuperAGrabar a = guardado();
  caja(a, "UD_CPRA") = QStringLiteral("CJ");
  caja(a, "UMCB1") = QStringLiteral("CJ");
  for (const auto& c : casos) {
    a.equivalencias[0] = {QStringLiteral("CJ"), QLatin1String(c.compra)};
    a.equivalencias[3] = {QStringLiteral("CJ"), QLatin1String(c.barra)};
    const auto res = GrabacionArticuloSuper(gdb()).Grabar(a);
    ASSERT_TRUE(res.hecho) << res.mensaje.toStdString();
    EXPECT_EQ(filasDelNuevo("S_TA_EQUIV", QStringLiteral(" AND IDUNIDAD = 'CJ'")), 1) << c.compra << "/" << c.barra;
    EXPECT_DOUBLE_EQ(
        delNuevo(QStringLiteral("SELECT COEFICIENTE FROM S_TA_EQUIV WHERE IDARTICULO = '%1' AND IDUNIDAD = 'CJ'")).toDouble(),
        c.guardado)
        << c.compra << "/" << c.barra;
  }
}

// A stored article saved with another heading, barcode or description tells
// the article program's window; letter case and blanks around are no change,
// and neither a new article nor an unchanged one tells anything.
TEST_P(GrabacionSuper, AChangedHeadingBarcodeOrDescriptionIsNews) {
  // A new article has nothing stored to differ from.
  const auto alta = GrabacionArticuloSuper(gdb()).Grabar(nuevo());
  ASSERT_TRUE(alta.hecho);
  EXPECT_FALSE(alta.novedadPrecios);
  const auto r = DatosArticuloSuper(gdb()).LeerArticulo(kNuevoSuper);
  ASSERT_TRUE(r);
  ArticuloSuperAGrabar a = GrabacionArticuloSuper::DesdeRegistro(*r);
  const QString descripcion = caja(a, "descripcion");
  const struct {
    const char* dato;
    QString valor;
    bool novedad;
  } casos[] = {{"descripcion", descripcion, false},
               {"descripcion", u"  "_s + descripcion.toLower() + u" "_s, false},
               {"descripcion", u"OTRO MATE"_s, true},
               {"CodigoBarra", u"7790000000017"_s, true},
               {"IdRubro", u"ZZ"_s, true}};
  for (const auto& c : casos) {
    ArticuloSuperAGrabar cambiado = a;
    caja(cambiado, c.dato) = c.valor;
    const auto res = GrabacionArticuloSuper(gdb()).Grabar(cambiado);
    ASSERT_TRUE(res.hecho) << c.dato << ": " << res.mensaje.toStdString();
    EXPECT_EQ(res.novedadPrecios, c.novedad) << c.dato << " " << c.valor.toStdString();
    // Back as stored for the next case.
    ASSERT_TRUE(GrabacionArticuloSuper(gdb()).Grabar(a).hecho);
  }
}

// The supermarket session: a stored article loaded keeps its record and
// originals; a new one saved through it is shown as the stored one after;
// a refusal carries its text and the box that takes the focus, and changes
// neither the mode nor the database.
TEST_P(GrabacionSuper, LaSesionSigueAlArticuloGrabado) {
  articulos_super::EdicionArticuloSuper e(gdb());
  const auto r393 = DatosArticuloSuper(gdb()).LeerArticulo(kArticulo393);
  ASSERT_TRUE(r393);
  e.Cargar(*r393);
  EXPECT_TRUE(e.Guardado());
  EXPECT_EQ(e.Originales().costo, r393->costo);
  EXPECT_EQ(e.Originales().descripcion, r393->descripcion);
  EXPECT_EQ(e.categorias, articulos_super::ListaCategorias(r393->categorias));

  e.Limpiar();
  EXPECT_FALSE(e.Guardado());
  EXPECT_EQ(e.categorias, QStringList{QString()});
  e.PonerModo(articulos::ModoEdicion::Alta);
  ArticuloSuperAGrabar sinCodigo = nuevo();
  caja(sinCodigo, "IdArticulo") = QStringLiteral("  ");
  const auto rechazo = e.Grabar(sinCodigo);
  EXPECT_FALSE(rechazo.hecho);
  EXPECT_EQ(rechazo.mensaje, QStringLiteral("Debe informar el codigo"));
  EXPECT_EQ(rechazo.foco, QStringLiteral("IdArticulo"));
  EXPECT_TRUE(e.EsAlta());
  EXPECT_EQ(filasDelNuevo("V_MA_ARTICULOS"), 0);

  // The categories are the session's: the article takes them.
  e.categorias = {QString(), QStringLiteral("   1"), QString()};
  const auto hecho = e.Grabar(nuevo());
  ASSERT_TRUE(hecho.hecho) << hecho.mensaje.toStdString();
  EXPECT_TRUE(e.GraboAlta());
  EXPECT_TRUE(e.Guardado());
  ASSERT_TRUE(e.registro);
  EXPECT_EQ(e.registro->codigo.trimmed(), QStringLiteral("99391"));
  EXPECT_EQ(e.categorias.mid(1, 1), QStringList{QStringLiteral("   1")});
  EXPECT_EQ(filasDelNuevo("V_MA_ARTCATREL"), 1);
}

// The checks of the whole article: a real mark-up below the family's base
// refuses with its text and title, also after a box was refused.
TEST_P(GrabacionSuper, ValidarMiraElMarkUpBaseDeLaFamilia) {
  const articulos_super::EdicionArticuloSuper e(gdb());
  articulos::CierreArticulo c;
  c.markUpsReales = {QStringLiteral("30"), QStringLiteral("10")};
  c.markUpBaseFamilia = vb::Currency::fromInt(20);
  c.controlaMarkUpBase = true;
  for (const bool cajas : {true, false}) {
    c.camposValidos = cajas;
    const articulos::ResultadoEdicion r = e.Validar(c);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.mensaje.startsWith(QStringLiteral("El Mark UP Real informado (10"))) << r.mensaje.toStdString();
    EXPECT_EQ(r.titulo, QStringLiteral("Aviso al Operador!"));
  }
  c.camposValidos = true;
  c.markUpsReales = {QStringLiteral("30"), QStringLiteral("25")};
  EXPECT_TRUE(e.Validar(c));
}

// A save keeps the stored prices only when nothing they are worked out from
// changed since the stored article was opened: the price boxes as opened and
// no sales cell edited since; never for a new article. A clearing forgets
// the article but keeps the settings, the catalogue lists and the user's right.
TEST_P(GrabacionSuper, LosPreciosQuedanComoSeAbrieronSoloSinCambios) {
  const auto r393 = DatosArticuloSuper(gdb()).LeerArticulo(kArticulo393);
  ASSERT_TRUE(r393);
  articulos_super::CajasPreciosSuper abiertas;
  abiertas.costo = QStringLiteral("100.00");
  abiertas.precio[0] = QStringLiteral("121.00");
  abiertas.dto[0] = QStringLiteral("5");
  articulos_super::CajasPreciosSuper otroDescuento = abiertas;
  otroDescuento.dto[0] = QStringLiteral("6");
  struct Caso {
    const char* que;
    bool guardado;
    bool ventaEditadaAntes;  // before the opening: the opening forgets it
    bool ventaEditada;
    const articulos_super::CajasPreciosSuper& ahora;
    bool comoAlCargar;
  } const casos[] = {
      {"unchanged", true, false, false, abiertas, true},
      {"edited before this opening", true, true, false, abiertas, true},
      {"a discount changed", true, false, false, otroDescuento, false},
      {"a sales cell edited", true, false, true, abiertas, false},
      {"a new article", false, false, false, abiertas, false},
  };
  for (const Caso& c : casos) {
    articulos_super::EdicionArticuloSuper e(gdb());
    e.ventasEditadas = c.ventaEditadaAntes;
    if (c.guardado) {
      e.Cargar(*r393);
      e.AbrirPrecios(abiertas);
    } else {
      e.PonerModo(articulos::ModoEdicion::Alta);
      e.AbrirPrecios(std::nullopt);
    }
    if (c.ventaEditada) e.ventasEditadas = true;
    e.EmpezarGrabacion(c.ahora);
    EXPECT_TRUE(e.grabando) << c.que;
    EXPECT_EQ(e.PreciosComoAlCargar(), c.comoAlCargar) << c.que;
    e.TerminarGrabacion();
    EXPECT_FALSE(e.grabando) << c.que;
    EXPECT_FALSE(e.PreciosComoAlCargar()) << c.que;
  }

  articulos_super::EdicionArticuloSuper e(gdb());
  e.ajustes.decimales = 3;
  e.ajustes.limpieza.claseListaProv = QStringLiteral("4");
  e.talles = QStringList{QStringLiteral("M")};
  e.modificaPrecios = true;
  e.Cargar(*r393);
  e.AbrirPrecios(abiertas);
  e.editado = true;
  e.Limpiar();
  EXPECT_FALSE(e.preciosCargados);
  EXPECT_FALSE(e.editado);
  e.Cargar(*r393);
  e.EmpezarGrabacion(abiertas);
  EXPECT_FALSE(e.PreciosComoAlCargar()) << "reopened without its boxes kept: nothing to compare with";
  EXPECT_EQ(e.ajustes.decimales, 3);
  EXPECT_EQ(e.ajustes.limpieza.claseListaProv, QStringLiteral("4"));
  EXPECT_EQ(e.talles, QStringList{QStringLiteral("M")});
  EXPECT_TRUE(e.modificaPrecios);
}

INSTANTIATE_TEST_SUITE_P(Motores, GrabacionSuper, KT_MOTORES);

}  // namespace
