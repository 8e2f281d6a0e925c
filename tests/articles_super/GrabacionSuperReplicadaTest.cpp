// The supermarket article's save, and its list ticks and sales grid saved
// alone, reach a registered point of sale with what was committed, and
// nothing of a save the database refused.
#include "articles/BaseArticulos.h"

#include "articles_super/DatosArticuloSuper.h"
#include "articles_super/GrabacionArticuloSuper.h"
#include "articles_super/GrabacionVentasSuper.h"
#include "articles_super/ListasPreciosSuper.h"
#include "articles_super/PreciosVentaSuper.h"
#include "data/Sesion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using articulos_super::ArticuloSuperAGrabar;
using articulos_super::CambiosListasSuper;
using articulos_super::ClasesVentaSuper;
using articulos_super::DatosListasSuper;
using articulos_super::FilaVentaSuper;
using articulos_super::GrabacionArticuloSuper;
using articulos_super::ItemListaSuper;
using articulos_super::ResultadoGrillaVentas;
using articulos_super::TipoListaSuper;

const QString kArticuloRep = QString::number(99381).rightJustified(25, u' ');
const char* const kTablasRep[] = {"V_MA_ARTICULOS", "S_TA_EQUIV", "V_MA_ARTCATREL",
                                  "V_MA_INSUMOS",   "V_MA_INSUMOSTAREAS", "V_TARIFARIO"};

class GrabacionSuperReplicada : public articulosprueba::PruebaArticulos {
 protected:
  void antesDeAbrir() override {
    prepararPuntoDeVenta(destino(), {"V_MA_ARTICULOS", "V_TARIFARIO", "S_TA_EQUIV", "V_MA_ARTCATREL", "V_MA_INSUMOS",
                                     "V_MA_INSUMOSTAREAS", "AUX_REPLICACION_PENDIENTE"});
  }
  void despuesDeAbrir() override {
    PruebaArticulos::despuesDeAbrir();
    registrarPuntoDeVenta(QStringLiteral("TS1"), destino());
    for (const char* t : kTablasRep)
      alTerminar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), kArticuloRep));
  }
  QString destino() const {
    return esPg() ? ktprueba::nombreBasePg(QStringLiteral("kt_super_rep")) : QStringLiteral("tpvsuper");
  }
  DB_Dll& gdb() { return sesion().gDB(); }

  // The article's rows of one table on either side, each row's columns but
  // its key number, in a fixed order.
  QStringList filas(ado::Connection& cn, const char* tabla) {
    ado::Recordset rs = cn.Execute(QStringLiteral("SELECT * FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(tabla), kArticuloRep));
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList f;
      for (long i = 0; i < rs.Fields().Count(); ++i) {
        const QString nombre = rs(static_cast<int>(i)).Name().toUpper();
        if (nombre == u"ID") continue;
        const vb::Variant v = rs(static_cast<int>(i)).Value();
        f << nombre + u'=' + (v.isNull() ? QStringLiteral("NULL") : v.toString());
      }
      out << f.join(u'|');
    }
    out.sort();
    return out;
  }

  QString uno(ado::Connection& cn, const QString& sql) {
    ado::Recordset rs = cn.Execute(sql);
    return rs.Eof() || rs(0).Value().isNull() ? QString() : rs(0).Value().toString();
  }
  // A price class of the demo article the saved one copies, as its box shows it.
  QString clase393(int n) {
    const auto r = articulos_super::DatosArticuloSuper(gdb()).LeerArticulo(articulosprueba::codigoDemo(393));
    return r ? r->Texto(QStringLiteral("precio%1").arg(n)) : QString();
  }
  QString nombreLista(const QString& lista) {
    return uno(gdb().gCnn(),
               QStringLiteral("SELECT NOMBRE FROM V_TARIFARIOCAB WHERE TIPOLISTA = 'V' AND IDLISTA = '%1'").arg(lista))
        .trimmed();
  }
  // The article's list rows on one side: type, list and name.
  QStringList listas(ado::Connection& cn) {
    ado::Recordset rs = cn.Execute(
        QStringLiteral("SELECT TIPOLISTA, IDLISTA, NOMBRE FROM V_TARIFARIO WHERE IDARTICULO = '%1'").arg(kArticuloRep));
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext())
      out << rs(0).Value().toString() + u'|' + rs(1).Value().toString() + u'|' + rs(2).Value().toString().trimmed();
    out.sort();
    return out;
  }
  // What the window shows of an article and saves again: its boxes, flags,
  // units, components and tasks (their own columns: the joined descriptions
  // and hourly costs are the catalogue's on each side) and categories.
  static QStringList vista(const ArticuloSuperAGrabar& a) {
    QStringList v;
    for (const auto& [dato, caja] : a.campos)
      v << dato + u'=' + (dato.compare(u"IdArticulo", Qt::CaseInsensitive) == 0 ? caja.trimmed() : caja);
    QString banderas;
    for (bool b : a.banderas) banderas += b ? u'1' : u'0';
    v << QStringLiteral("banderas=") + banderas << QStringLiteral("caducidad=") + a.diasCaducidad
      << QStringLiteral("costo=%1|%2|%3").arg(a.actualizaCosto).arg(a.insumosPorPorcentaje).arg(a.produccion);
    for (const auto& u : a.equivalencias)
      if (!u.unidad.trimmed().isEmpty()) v << QStringLiteral("unidad=") + u.unidad.trimmed() + u'|' + u.coeficiente;
    // No column keeps the grids' order: the rows come as each database gives them.
    QStringList filas;
    for (const auto& i : a.insumos)
      filas << QStringLiteral("insumo=") + i.codigo + u'|' + i.unidad + u'|' + i.cantidad + u'|' + i.clase;
    for (const auto& t : a.tareas)
      filas << QStringLiteral("tarea=") + t.tarea + u'|' + t.descripcion + u'|' + t.minutos + u'|' + t.segundos;
    filas.sort();
    v << filas;
    for (const QString& c : a.categorias)
      if (!c.trimmed().isEmpty()) v << QStringLiteral("categoria=") + c.trimmed();
    return v;
  }

  // Article 393 as a new article with a purchase unit CJ by 12, two
  // categories and the retail list ticked.
  ArticuloSuperAGrabar articulo() {
    const auto r = articulos_super::DatosArticuloSuper(gdb()).LeerArticulo(articulosprueba::codigoDemo(393));
    EXPECT_TRUE(r);
    ArticuloSuperAGrabar a = GrabacionArticuloSuper::DesdeRegistro(*r);
    a.modo = articulos::ModoEdicion::Alta;
    a.originales = {};
    for (auto& [dato, caja] : a.campos) {
      if (dato == u"IdArticulo") caja = QStringLiteral("99381");
      if (dato == u"UD_CPRA") caja = QStringLiteral("CJ");
    }
    a.equivalencias[0] = {QStringLiteral("CJ"), QStringLiteral("12")};
    a.categorias = QStringList{QString(), QStringLiteral("1"), QStringLiteral("2"), QString()};
    a.listas = QList<articulos_super::ListaMarcadaSuper>{{QStringLiteral("V"), QStringLiteral("1"), true}};
    return a;
  }
};

TEST_P(GrabacionSuperReplicada, WhatIsCommittedReachesThePointOfSaleAndARefusedSaveNothing) {
  // A refused category link: nothing here, nothing there.
  rechazarEscrituras(QStringLiteral("INSERT"), QStringLiteral("V_MA_ARTCATREL"), kArticuloRep);
  EXPECT_FALSE(GrabacionArticuloSuper(gdb()).Grabar(articulo()).hecho);
  ado::Connection& tpv = puntoDeVenta(destino()).gCnn();
  for (const char* t : kTablasRep) {
    EXPECT_TRUE(filas(gdb().gCnn(), t).isEmpty()) << t;
    EXPECT_TRUE(filas(tpv, t).isEmpty()) << t;
  }
  quitarEscriturasRechazadas();

  const auto res = GrabacionArticuloSuper(gdb()).Grabar(articulo());
  ASSERT_TRUE(res.hecho) << res.mensaje.toStdString();
  for (const char* t : kTablasRep) {
    const QStringList aqui = filas(gdb().gCnn(), t);
    EXPECT_FALSE(aqui.isEmpty()) << t;
    // The list row's own defaults and the row's stamps may differ by engine
    // on the target; the rows the save wrote match column by column.
    if (QLatin1String(t) != u"V_TARIFARIO" && QLatin1String(t) != u"V_MA_ARTICULOS")
      EXPECT_EQ(aqui.join(u'\n').toStdString(), filas(tpv, t).join(u'\n').toStdString()) << t;
    else
      EXPECT_EQ(filas(tpv, t).size(), aqui.size()) << t;
  }

  const QString columnas =
      QStringLiteral("SELECT DESCRIPCION || '|' || CAST(COSTO AS VARCHAR(30)) || '|' || CAST(PRECIO5 AS VARCHAR(30)) || "
                     "'|' || CAST(PRECIO8 AS VARCHAR(30)) FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
          .arg(kArticuloRep);
  EXPECT_EQ(uno(tpv, columnas), uno(gdb().gCnn(), columnas));
  EXPECT_EQ(uno(tpv, QStringLiteral("SELECT COEFICIENTE FROM S_TA_EQUIV WHERE IDARTICULO = '%1' AND IDUNIDAD = 'CJ'")
                         .arg(kArticuloRep))
                .toDouble(),
            12);

  // Reloaded, here and on the point of sale, the article is what was saved:
  // its boxes (classes 4 to 8 among them), flags, units with CJ by 12,
  // components, tasks and two categories, and the ticked sales list.
  // The boxes the save repaired show what it wrote, and the number boxes 393
  // leaves blank (its Nulls) are stored as 0 for a new article.
  ArticuloSuperAGrabar guardado = articulo();
  const QStringList numeros{"Dto6", "Dto7", "Dto8", "Dto9", "PorcSeguro", "StockOferta"};
  for (auto& [dato, caja] : guardado.campos) {
    for (const auto& [reparado, valor] : res.cajas)
      if (dato.compare(reparado, Qt::CaseInsensitive) == 0) caja = valor;
    if (numeros.contains(dato, Qt::CaseInsensitive) && caja.trimmed().isEmpty()) caja = QStringLiteral("0");
  }
  if (guardado.diasCaducidad.trimmed().isEmpty()) guardado.diasCaducidad = QStringLiteral("0");
  const QStringList esperado = vista(guardado);
  for (int n = 4; n <= 8; ++n)
    EXPECT_TRUE(esperado.contains(QStringLiteral("precio%1=").arg(n) + clase393(n))) << n;
  EXPECT_TRUE(esperado.contains(QStringLiteral("unidad=CJ|12")));
  EXPECT_TRUE(esperado.contains(QStringLiteral("categoria=2")));
  EXPECT_GE(guardado.insumos.size(), 2);
  EXPECT_GE(guardado.tareas.size(), 2);
  for (DB_Dll* db : {&gdb(), &puntoDeVenta(destino())}) {
    const auto r = articulos_super::DatosArticuloSuper(*db).LeerArticulo(kArticuloRep);
    ASSERT_TRUE(r) << (db == &gdb() ? "aqui" : "tpv");
    EXPECT_EQ(vista(GrabacionArticuloSuper::DesdeRegistro(*r)).join(u'\n').toStdString(),
              esperado.join(u'\n').toStdString())
        << (db == &gdb() ? "aqui" : "tpv");
    EXPECT_EQ(listas(db->gCnn()), QStringList{QStringLiteral("V|   1|") + nombreLista(QStringLiteral("   1"))})
        << (db == &gdb() ? "aqui" : "tpv");
  }

  // The deletion reaches it too.
  ASSERT_TRUE(GrabacionArticuloSuper(gdb()).Borrar(QStringLiteral("99381")).hecho);
  for (const char* t : kTablasRep) EXPECT_TRUE(filas(tpv, t).isEmpty()) << t;
}

TEST_P(GrabacionSuperReplicada, TheListTicksAndTheSalesGridSavedAloneReachThePointOfSale) {
  ASSERT_TRUE(GrabacionArticuloSuper(gdb()).Grabar(articulo()).hecho);
  ado::Connection& tpv = puntoDeVenta(destino()).gCnn();
  const QStringList unaLista = listas(gdb().gCnn());
  ASSERT_EQ(unaLista.size(), 1);

  // Every sales list ticked: refused by the database, nothing here or there
  // and the error in the outcome; then every list on both sides.
  std::vector<ItemListaSuper> items = DatosListasSuper(gdb()).ListasVenta(QStringLiteral("99381"), 2);
  ASSERT_GE(items.size(), 2u);
  for (ItemListaSuper& i : items) i.marcado = true;
  rechazarEscrituras(QStringLiteral("INSERT"), QStringLiteral("V_TARIFARIO"), kArticuloRep);
  const CambiosListasSuper rechazada = GrabaListasDePrecios(gdb(), TipoListaSuper::Ventas, items, QStringLiteral("99381"));
  EXPECT_FALSE(rechazada.hecho);
  EXPECT_TRUE(rechazada.error);
  EXPECT_EQ(rechazada.agregadas, 0);
  EXPECT_EQ(listas(gdb().gCnn()), unaLista);
  EXPECT_EQ(listas(tpv), unaLista);
  quitarEscriturasRechazadas();
  const CambiosListasSuper c = GrabaListasDePrecios(gdb(), TipoListaSuper::Ventas, items, QStringLiteral("99381"));
  ASSERT_TRUE(c.hecho) << (c.error ? c.error->Description.toStdString() : std::string());
  EXPECT_EQ(c.agregadas, static_cast<int>(items.size()) - 1);
  EXPECT_EQ(listas(gdb().gCnn()).size(), static_cast<qsizetype>(items.size()));
  EXPECT_EQ(listas(tpv), listas(gdb().gCnn()));

  // One sales price changed in the grid and saved alone.
  const ClasesVentaSuper clases{"1", "2", "3", "4", "Minorista",
                                {"Minorista", "Mayorista", "Distribuidor", "Oferta", "Tarjeta", "Cuenta Corriente",
                                 "Empleados", "Reposición"}};
  std::vector<FilaVentaSuper> filas =
      articulos_super::DatosPreciosVentaSuper(gdb()).CargarListasDeVentas(QStringLiteral("99381"), clases, {}).filas;
  const auto fila = std::find_if(filas.begin(), filas.end(), [](const FilaVentaSuper& f) { return !f.esGrupo && f.id; });
  ASSERT_NE(fila, filas.end());
  fila->venta() = vb::Currency::fromDouble(4321.5);
  const QString lista = uno(gdb().gCnn(), QStringLiteral("SELECT IDLISTA FROM V_TARIFARIO WHERE ID = %1").arg(fila->id));
  const ResultadoGrillaVentas g =
      articulos_super::GrabaGrillaVentas(gdb(), {QStringLiteral("99381"), clases, false, filas, std::nullopt, false});
  ASSERT_TRUE(g.hecho);
  EXPECT_EQ(g.filas, 1);
  const QString precio = QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO WHERE TIPOLISTA = 'V' AND IDARTICULO = '%1' AND "
                                        "IDLISTA = '%2'")
                             .arg(kArticuloRep, lista);
  EXPECT_EQ(uno(gdb().gCnn(), precio).toDouble(), 4321.5);
  EXPECT_EQ(uno(tpv, precio).toDouble(), 4321.5);
}

INSTANTIATE_TEST_SUITE_P(Motores, GrabacionSuperReplicada, KT_MOTORES);

}  // namespace
