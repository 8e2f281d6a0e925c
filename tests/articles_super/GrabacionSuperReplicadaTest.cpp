// The supermarket article's save reaches a registered point of sale with
// what was committed, and nothing of a save the database refused.
#include "articles/BaseArticulos.h"

#include "articles_super/DatosArticuloSuper.h"
#include "articles_super/GrabacionArticuloSuper.h"
#include "data/Sesion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"

#include <gtest/gtest.h>

namespace {

using articulos_super::ArticuloSuperAGrabar;
using articulos_super::GrabacionArticuloSuper;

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

  // Article 393 as a new article with a purchase unit CJ by 12, two
  // categories and the retail list ticked.
  ArticuloSuperAGrabar articulo() {
    const auto r = articulos_super::DatosArticuloSuper(gdb()).LeerArticulo(articulosprueba::codigoDemo(393));
    EXPECT_TRUE(r);
    ArticuloSuperAGrabar a = GrabacionArticuloSuper::DesdeRegistro(*r);
    a.modificacion = false;
    a.alta = true;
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
    // Production tasks are no table the points of sale take.
    if (QLatin1String(t) == u"V_MA_INSUMOSTAREAS") continue;
    // The list row's own defaults and the row's stamps may differ by engine
    // on the target; the rows the save wrote match column by column.
    if (QLatin1String(t) != u"V_TARIFARIO" && QLatin1String(t) != u"V_MA_ARTICULOS")
      EXPECT_EQ(aqui.join(u'\n').toStdString(), filas(tpv, t).join(u'\n').toStdString()) << t;
    else
      EXPECT_EQ(filas(tpv, t).size(), aqui.size()) << t;
  }
  const auto uno = [&](ado::Connection& cn, const QString& sql) {
    ado::Recordset rs = cn.Execute(sql.arg(kArticuloRep));
    return rs.Eof() ? QString() : rs(0).Value().toString();
  };
  const QString columnas =
      QStringLiteral("SELECT DESCRIPCION || '|' || CAST(COSTO AS VARCHAR(30)) || '|' || CAST(PRECIO5 AS VARCHAR(30)) || "
                     "'|' || CAST(PRECIO8 AS VARCHAR(30)) FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'");
  EXPECT_EQ(uno(tpv, columnas), uno(gdb().gCnn(), columnas));
  EXPECT_EQ(uno(tpv, QStringLiteral("SELECT COEFICIENTE FROM S_TA_EQUIV WHERE IDARTICULO = '%1' AND IDUNIDAD = 'CJ'"))
                .toDouble(),
            12);

  // The deletion reaches it too.
  ASSERT_TRUE(GrabacionArticuloSuper(gdb()).Borrar(QStringLiteral("99381")).hecho);
  for (const char* t : kTablasRep) EXPECT_TRUE(filas(tpv, t).isEmpty()) << t;
}

INSTANTIATE_TEST_SUITE_P(Motores, GrabacionSuperReplicada, KT_MOTORES);

}  // namespace
