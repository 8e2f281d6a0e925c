// The supermarket article's save without a window: an article loaded and
// saved unchanged stays as stored in every table the save writes, a new
// article takes its rows, and a save that fails half-way writes nothing.
#include "support/BaseDatosPrueba.h"

#include "articles_super/DatosArticuloSuper.h"
#include "articles_super/GrabacionArticuloSuper.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"

#include <gtest/gtest.h>

namespace {

using articulos_super::ArticuloSuperAGrabar;
using articulos_super::DatosArticuloSuper;
using articulos_super::GrabacionArticuloSuper;

const QString kArticulo393 = QString::number(393).rightJustified(25, u' ');
const QString kNuevoSuper = QString::number(99391).rightJustified(25, u' ');

const char* const kTablasGrabacion[] = {"V_MA_ARTICULOS", "V_MA_ARTCATREL", "S_TA_EQUIV", "V_MA_INSUMOS",
                                       "V_MA_INSUMOSTAREAS", "V_TARIFARIO"};

class GrabacionSuper : public ktprueba::BaseDatosPrueba {
 protected:
  GrabacionSuper()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_super_grabacion"),
                         .nombre = QStringLiteral("supergrabacion"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Demo}) {}
  void TearDown() override {
    if (olvidarNuevo_)
      for (const char* t : kTablasGrabacion)
        ejecutar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), kNuevoSuper));
    if (identidad393_)
      ejecutar(QStringLiteral("DELETE FROM S_TA_EQUIV WHERE IDARTICULO = '%1' AND IDUNIDAD = '   1' AND "
                              "IDUNIDAD_EQUIV = '   1'").arg(kArticulo393));
    BaseDatosPrueba::TearDown();
  }
  bool olvidarNuevo_ = false;
  bool identidad393_ = false;

  DB_Dll& gdb() { return sesion().gDB(); }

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
  // Every save writes the base unit's row against itself; the demo's article
  // lacks it, so it is given here as a save would have left it.
  ejecutar(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) "
                          "VALUES ('%1', '   1', '   1', 1, 0)").arg(kArticulo393));
  identidad393_ = true;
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
  a.modificacion = false;
  a.alta = true;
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

INSTANTIATE_TEST_SUITE_P(Motores, GrabacionSuper, KT_MOTORES);

}  // namespace
