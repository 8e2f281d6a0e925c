// The article session without a window: its checks of the whole article,
// its save as one unit of work (all of it or none of it), and what it keeps
// between a load and a clearing.
#include "BaseArticulos.h"

#include "articles/EdicionArticulo.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/Recordset.h"

namespace articulosprueba {
namespace {

using articulos::ModoEdicion;

const QString kEdicion = QStringLiteral("EDI-1");

class EdicionArticulo : public PruebaArticulos {
 protected:
  void limpiar() {
    for (const char* t : {"V_MA_ARTICULOS", "V_MA_ARTCATREL", "V_TARIFARIO", "V_MA_ARTICULOS_REL"})
      alTerminar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), kEdicion));
  }
  // A new article with a category and a ticked sales list.
  articulos::RegistroArticulo nuevo(const QString& lista) {
    articulos::RegistroArticulo r;
    r.codigo = kEdicion;
    r.fila = {{QStringLiteral("IdArticulo"), kEdicion, articulos::ValorFila::Texto},
              {QStringLiteral("Descripcion"), QStringLiteral("EN SESION"), articulos::ValorFila::SegunTipo}};
    r.categorias = {QString(), QStringLiteral("1")};
    r.usuario = QStringLiteral("ADMIN");
    r.costo = QStringLiteral("15");
    r.imagenCambiada = true;
    r.listas = {articulos::ListaMarcada{QStringLiteral("V"), lista, QStringLiteral("EN SESION"), vb::Currency::fromInt(15), {}, 0}};
    return r;
  }
  int filas(const char* tabla) {
    return valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(tabla), kEdicion))
        .toInt();
  }
};

// The checks of the whole article refuse with the system's text; a box
// refused before refuses the article without a second text.
TEST_P(EdicionArticulo, ValidarRechazaConElTextoDelSistema) {
  articulos::EdicionArticulo e(sesion().gDB());
  const struct {
    const char* nombre;
    articulos::CierreArticulo cierre;
    bool valido;
    const char* mensaje;
  } casos[] = {
      {"valid", {}, true, ""},
      {"condition without class", {.cantidadMayor = QStringLiteral("10")}, false,
       " La cantidad condicional   debe tener una clase de precios asociada"},
      {"second condition not above the first",
       {.cantidadMayor = QStringLiteral("10"), .claseMayor = QStringLiteral("2"), .cantidadMayor1 = QStringLiteral("5"),
        .claseMayor1 = QStringLiteral("3")},
       false, " La cantidad condicional 1  debe ser mayor a la anterior"},
      {"shares below 100",
       {.insumosPorPorcentaje = true, .porcentajesInsumos = {QStringLiteral("40"), QStringLiteral("50")}}, false,
       " La Suma de los porcentajes de Insumos es Menor a 100 %"},
      {"shares of 100", {.insumosPorPorcentaje = true, .porcentajesInsumos = {QStringLiteral("40"), QStringLiteral("60")}},
       true, ""},
      {"a box refused before", {.camposValidos = false}, false, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const articulos::ResultadoEdicion r = e.Validar(c.cierre);
    EXPECT_EQ(bool(r), c.valido);
    EXPECT_EQ(r.mensaje, QString::fromUtf8(c.mensaje));
  }
}

// A save whose last write is refused leaves nothing: no row, no category,
// no list row, and the picture still owed; the same save let through writes
// all of it and owes nothing more.
TEST_P(EdicionArticulo, GrabarEsTodoONada) {
  limpiar();
  const QString lista = valor(QStringLiteral("SELECT MIN(IDLISTA) FROM V_TARIFARIOCAB WHERE TIPOLISTA = 'V'"));
  ASSERT_FALSE(lista.isEmpty());
  articulos::EdicionArticulo e(sesion().gDB());
  e.PonerModo(ModoEdicion::Alta);
  e.imagenCambiada = true;
  e.columnas = articulos::DatosArticulo(sesion().gDB()).LeerColumnas(QStringLiteral("V_MA_ARTICULOS"));
  // The end mark, written after the row, the category and the list row.
  rechazarEscrituras(QStringLiteral("UPDATE"), QStringLiteral("V_MA_ARTICULOS"), kEdicion);
  ui::Script::clear();
  const articulos::ResultadoEdicion fallida = e.Grabar(nuevo(lista));
  EXPECT_FALSE(fallida);
  for (const char* t : {"V_MA_ARTICULOS", "V_MA_ARTCATREL", "V_TARIFARIO"}) EXPECT_EQ(filas(t), 0) << t;
  EXPECT_TRUE(e.imagenCambiada) << "the picture mark was not written";
  EXPECT_TRUE(e.EsAlta());
  EXPECT_EQ(sesion().gDB().gCnn().TransactionLevel(), 0);

  quitarEscriturasRechazadas();
  ui::Script::clear();
  const articulos::ResultadoEdicion hecha = e.Grabar(nuevo(lista));
  ASSERT_TRUE(hecha) << hecha.mensaje.toStdString() << (hecha.error ? hecha.error->Description.toStdString() : "");
  for (const char* t : {"V_MA_ARTICULOS", "V_MA_ARTCATREL", "V_TARIFARIO"}) EXPECT_EQ(filas(t), 1) << t;
  EXPECT_FALSE(e.imagenCambiada);
  EXPECT_FALSE(hecha.script.isEmpty());

  // The same code again as a new article: a duplicate, told in the outcome.
  const articulos::ResultadoEdicion duplicada = e.Grabar(nuevo(lista));
  EXPECT_FALSE(duplicada);
  EXPECT_TRUE(duplicada.duplicado) << duplicada.mensaje.toStdString();
  EXPECT_EQ(filas("V_MA_ARTICULOS"), 1);
}

// A load keeps the stored article's values; a clearing forgets them and the
// categories with them, so a new article never takes the last one's.
TEST_P(EdicionArticulo, LimpiarOlvidaElArticuloCargado) {
  articulos::EdicionArticulo e(sesion().gDB());
  articulos::OriginalesArticulo o;
  o.costo = vb::Currency::fromInt(120);
  o.descripcion = QStringLiteral("CARGADO");
  e.Cargar(o);
  e.categorias = {QString(), QStringLiteral("   1"), QStringLiteral("   3")};
  e.imagenCambiada = true;
  EXPECT_TRUE(e.EsModificacion());
  EXPECT_EQ(e.Originales().costo, vb::Currency::fromInt(120));
  e.Limpiar();
  EXPECT_EQ(e.Modo(), ModoEdicion::Ninguno);
  EXPECT_EQ(e.Originales().costo, vb::Currency());
  EXPECT_TRUE(e.Originales().descripcion.isEmpty());
  EXPECT_EQ(e.categorias, QStringList{QString()});
  EXPECT_FALSE(e.imagenCambiada);
}

INSTANTIATE_TEST_SUITE_P(Motores, EdicionArticulo, KT_MOTORES);

}  // namespace
}  // namespace articulosprueba
