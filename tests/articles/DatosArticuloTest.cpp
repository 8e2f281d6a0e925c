// The article's data gateway on its own, without a window: the save's
// statements run in a transaction leave the rows they promise, deletion
// leaves nothing behind, and the reads answer from the demo business.
#include "BaseArticulos.h"

#include "articles/DatosArticulo.h"
#include "articles/GrabacionArticulo.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"
#include "pricelists/EscrituraArticulos.h"
#include "support/TodoONada.h"

#include "platform/ado/Recordset.h"
#include "platform/ado/WriteFault.h"
#include "platform/ado/TransactionScope.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace articulosprueba {
namespace {

const QString kArt = QStringLiteral("DAT-1");

class DatosArticuloPrueba : public PruebaArticulos {
 protected:
  articulos::DatosArticulo datos() { return articulos::DatosArticulo(sesion().gDB()); }
  // The statements as the save runs them: in one transaction, committed.
  void correr(const QStringList& sentencias) {
    ado::TransactionScope tx(sesion().gDB().gCnn());
    for (const QString& s : sentencias) {
      if (vb::Trim(s).isEmpty()) continue;
      ASSERT_TRUE(sesion().gDB().EjecutaConsultaSQL(s)) << s.toStdString();
    }
    tx.commit();
  }
  void limpiar(const QString& codigo) {
    for (const char* t : {"V_MA_ARTICULOS", "S_TA_EQUIV", "V_MA_INSUMOS", "V_MA_INSUMOSTAREAS", "V_MA_ARTCATREL",
                          "V_MA_ARTICULOS_REL", "V_TARIFARIO", "V_TARIFARIO_BORRADOR", "V_MV_STOCK"})
      alTerminar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), codigo));
  }
  void articulo() {
    limpiar(kArt);
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO) "
                            "VALUES ('DAT-1', 'ARTICULO DE DATOS', '   1', 0)"));
  }
  // Sorted here: the engines' collations order punctuation differently.
  QStringList filas(const QString& select, const QString& tabla) {
    QStringList out = columna(QStringLiteral("SELECT ") + select + QStringLiteral(" FROM ") + tabla +
                              QStringLiteral(" WHERE IDARTICULO = 'DAT-1'"));
    out.sort();
    return out;
  }
};

// Components, tasks, categories and equivalences are rewritten whole from
// their rows: blank codes and quantities of 0 are no rows, "*" alone is a
// free-text component, a category chosen twice is one, a coefficient of 0 is
// 1, the base unit gets its identity row, and rows shared with every article
// of the base unit stay.
TEST_P(DatosArticuloPrueba, LosSatelitesQuedanComoSusFilas) {
  articulo();
  ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDUNIDADINSUMO, IDARTICULOINSUMO, CANTIDAD, CLASEPR) "
                          "VALUES ('DAT-1', '   1', 'VIEJO', 1, 0)"));
  ejecutar(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) "
                          "VALUES ('DAT-1', '   1', '   1', 1, 0), ('DAT-1', '   9', '   1', 3, 0), "
                          "('DAT-1', '   8', '   1', 5, 1)"));
  const QString coma = corwprint::CamposForm::instancia().CaracterDecimal();
  const articulos::DatosArticulo d = datos();
  QStringList s;
  s << d.SentenciasInsumos(kArt, {{QStringLiteral("60"), {}, QStringLiteral("1"), QStringLiteral("2") + coma + "5", "1"},
                                  {QStringLiteral("*"), QStringLiteral("VIROLA"), QStringLiteral("1"), "1", "0"},
                                  {QStringLiteral("61"), {}, QStringLiteral("1"), "0", "0"},
                                  {QStringLiteral(" "), {}, QStringLiteral("1"), "3", "0"}});
  s << d.SentenciasTareas(kArt, {{QStringLiteral("1"), QStringLiteral("ARMADO"), "20", "30", std::nullopt},
                                 {QString(), QStringLiteral("SIN CODIGO"), "1", "0", std::nullopt}});
  s << d.SentenciasCategorias(kArt, {QString(), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("   2"), " "});
  s << d.SentenciasEquivalencias(kArt, QStringLiteral("1"),
                                 {{QStringLiteral("7"), QStringLiteral("12")},
                                  {QStringLiteral("5"), QStringLiteral("0")},
                                  {QStringLiteral("1"), QStringLiteral("4")},
                                  {QString(), QStringLiteral("2")}});
  correr(s);

  EXPECT_EQ(filas(QStringLiteral("LTRIM(IDARTICULOINSUMO)"), QStringLiteral("V_MA_INSUMOS")),
            (QStringList{QStringLiteral("*VIROLA"), QStringLiteral("60")}));
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT CANTIDAD FROM V_MA_INSUMOS WHERE IDARTICULO = 'DAT-1' AND "
                                        "IDARTICULOINSUMO LIKE '%60'"))
                       .toDouble(),
                   2.5);
  EXPECT_EQ(filas(QStringLiteral("LTRIM(IDTAREA) + '|' + DESCRIPCION"), QStringLiteral("V_MA_INSUMOSTAREAS")),
            QStringList{QStringLiteral("1|ARMADO")});
  EXPECT_EQ(filas(QStringLiteral("LTRIM(IDCATEGORIA)"), QStringLiteral("V_MA_ARTCATREL")),
            (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
  // Unit 9 is named by no box any more; unit 8 is shared with every article of unit 1.
  EXPECT_EQ(filas(QStringLiteral("LTRIM(IDUNIDAD) + '>' + CAST(CAST(COEFICIENTE AS INT) AS VARCHAR(10))"),
                  QStringLiteral("S_TA_EQUIV")),
            (QStringList{QStringLiteral("1>1"), QStringLiteral("5>1"), QStringLiteral("7>12"), QStringLiteral("8>5")}));

  // Without a base unit only the boxes' rows go.
  correr(d.SentenciasEquivalencias(kArt, QStringLiteral(" "), {{QStringLiteral("7"), QStringLiteral("12")}}));
  EXPECT_EQ(filas(QStringLiteral("LTRIM(IDUNIDAD)"), QStringLiteral("S_TA_EQUIV")), QStringList{QStringLiteral("8")});
}

// The article row as an INSERT and then an UPDATE, values typed by the
// table's columns; texts with quotes arrive as typed; the trigger mark is
// cleared. Deleting the article then leaves nothing that hangs on its code.
TEST_P(DatosArticuloPrueba, LaFilaSeGrabaYElBorradoNoDejaNada) {
  limpiar(kArt);
  const articulos::DatosArticulo d = datos();
  const common::ColumnasTabla modelo = d.LeerColumnas(QStringLiteral("V_MA_ARTICULOS"));
  using articulos::ValorFila;
  correr(d.SentenciasFilaArticulo(modelo, QStringLiteral("V_MA_ARTICULOS"),
                                  {{QStringLiteral("IdArticulo"), kArt, ValorFila::Texto},
                                   {QStringLiteral("Descripcion"), QStringLiteral("D'ORO"), ValorFila::SegunTipo},
                                   {QStringLiteral("TasaIVA"), QStringLiteral("21"), ValorFila::Numero},
                                   {QStringLiteral("Costo"), QStringLiteral("10"), ValorFila::SegunTipo}},
                                  true, kArt));
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = 'DAT-1'")),
            QStringLiteral("D'ORO"));
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESDETRIGGER = 1 WHERE IDARTICULO = 'DAT-1'"));
  correr(d.SentenciasFilaArticulo(modelo, QStringLiteral("V_MA_ARTICULOS"),
                                  {{QStringLiteral("Costo"), QStringLiteral("12"), ValorFila::SegunTipo}}, false, kArt));
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = 'DAT-1'")).toDouble(), 12);
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT TASAIVA FROM V_MA_ARTICULOS WHERE IDARTICULO = 'DAT-1'")).toDouble(), 21);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'DAT-1' AND DESDETRIGGER = 0")),
            QStringLiteral("1"));
  // A column the table lacks is refused before anything is written.
  EXPECT_THROW(d.SentenciasFilaArticulo(modelo, QStringLiteral("V_MA_ARTICULOS"),
                                        {{QStringLiteral("NoEsColumna"), QStringLiteral("1"), ValorFila::SegunTipo}},
                                        false, kArt),
               vb::VbError);

  correr(d.SentenciasInsumos(kArt, {{QStringLiteral("60"), {}, QStringLiteral("1"), "1", "0"}}) +
         d.SentenciasCategorias(kArt, {QString(), QStringLiteral("1")}) +
         d.SentenciasEquivalencias(kArt, QStringLiteral("1"), {}));
  {
    ado::TransactionScope tx(sesion().gDB().gCnn());
    d.GrabaDocumentos(kArt, {{QStringLiteral("C:\\DOCS\\FICHA.PDF"), QStringLiteral("FICHA")}, {QStringLiteral(" "), {}}});
    tx.commit();
  }
  EXPECT_EQ(filas(QStringLiteral("RUTA_ARCHIVO"), QStringLiteral("V_MA_ARTICULOS_REL")),
            QStringList{QStringLiteral("C:\\DOCS\\FICHA.PDF")});
  correr(d.SentenciasBorrado(kArt));
  for (const char* t : {"V_MA_ARTICULOS", "S_TA_EQUIV", "V_MA_INSUMOS", "V_MA_ARTCATREL", "V_MA_ARTICULOS_REL"})
    EXPECT_TRUE(filas(QStringLiteral("IDARTICULO"), QLatin1String(t)).isEmpty()) << t;
}

// The highest numbered code is found by its number, not its text, and a
// taken code gives way to the next; a family is created once; the price
// right follows the user's row.
TEST_P(DatosArticuloPrueba, NumeracionFamiliaYUsuario) {
  const articulos::DatosArticulo d = datos();
  const qint64 mayor = d.MayorCodigoNumerado().toLongLong();
  EXPECT_GT(mayor, 0);
  const QString grande = QString::number(mayor * 10 + 7);
  const QString guardado = grande.rightJustified(25, u' ');
  limpiar(guardado);
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('%1', 'NUMERADO')").arg(guardado));
  EXPECT_EQ(d.MayorCodigoNumerado(), grande);
  // A taken code of digits gives way to the next number; any other is to be changed.
  const articulos::GrabacionArticulo g(sesion().gDB());
  const articulos::CodigoOcupado numerado = g.CodigoTomado(QStringLiteral(" 5 "));
  EXPECT_EQ(numerado.codigoNuevo, QString::number(grande.toLongLong() + 1));
  EXPECT_TRUE(numerado.mensaje.contains(QStringLiteral("El Codigo 5 ya fue utilizado por otra estación")));
  const articulos::CodigoOcupado texto = g.CodigoTomado(QStringLiteral("ABC"));
  EXPECT_TRUE(texto.codigoNuevo.isEmpty());
  EXPECT_EQ(texto.foco, QStringLiteral("IdArticulo"));

  alTerminar(QStringLiteral("DELETE FROM V_TA_FAMILIAS WHERE IDFAMILIA = 'FAM-DAT'"));
  {
    ado::TransactionScope tx(sesion().gDB().gCnn());
    EXPECT_TRUE(d.CreaFamilia(QStringLiteral("FAM-DAT")));
    EXPECT_FALSE(d.CreaFamilia(QStringLiteral("FAM-DAT")));
    tx.commit();
  }
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_TA_FAMILIAS WHERE IDFAMILIA = 'FAM-DAT'")),
            QStringLiteral("FAM-DAT"));

  const articulos::UsuarioArticulos admin = d.LeerUsuario(QStringLiteral(" ADMIN "));
  EXPECT_TRUE(admin.existe && admin.modificaPrecio);
  EXPECT_EQ(vb::Trim(admin.nombre), QStringLiteral("ADMIN"));
  const articulos::UsuarioArticulos cajero = d.LeerUsuario(QStringLiteral("CAJERO"));
  EXPECT_TRUE(cajero.existe && !cajero.modificaPrecio);
  EXPECT_FALSE(d.LeerUsuario(QStringLiteral("NADIE")).existe);
  EXPECT_FALSE(d.ValorConfiguracion(QStringLiteral("NoHayTalClave")).has_value());
}

// Similarity is kept both ways and taken back both ways, both or neither.
TEST_P(DatosArticuloPrueba, LosSimilaresVanEnAmbosSentidos) {
  const articulos::DatosArticulo d = datos();
  const QString a = codigoDemo(2), b = codigoDemo(3);
  alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS_SIMILARES WHERE IDARTICULO IN ('%1', '%2')").arg(a, b));
  EXPECT_TRUE(d.Existe(a));
  EXPECT_FALSE(d.Existe(QStringLiteral("NO-EXISTE")));
  ASSERT_TRUE(d.DescripcionGuardada(a).has_value());
  EXPECT_FALSE(d.DescripcionGuardada(QStringLiteral("NO-EXISTE")).has_value());
  // The second direction refused: the first is not kept either, and the
  // outcome says why.
  rechazarEscrituras(QStringLiteral("INSERT"), QStringLiteral("V_MA_ARTICULOS_SIMILARES"), b);
  const trabajo::Resultado fallido = d.AgregaSimilar(a, b);
  EXPECT_FALSE(fallido.hecho);
  ASSERT_TRUE(fallido.error.has_value());
  EXPECT_TRUE(fallido.error->Description.contains(QStringLiteral("rechazado por la prueba"))) << fallido.error->Description.toStdString();
  EXPECT_FALSE(d.EsSimilar(a, b));
  EXPECT_FALSE(d.EsSimilar(b, a));
  quitarEscriturasRechazadas();
  EXPECT_TRUE(d.AgregaSimilar(a, b).hecho);
  EXPECT_TRUE(d.EsSimilar(a, b));
  EXPECT_TRUE(d.EsSimilar(b, a));
  const QList<articulos::FilaCategoria> similares = d.Similares(b);
  ASSERT_EQ(similares.size(), 1);
  EXPECT_EQ(similares.first().codigo, QStringLiteral("2"));
  EXPECT_EQ(similares.first().descripcion, *d.DescripcionGuardada(a));
  EXPECT_TRUE(d.QuitaSimilar(b, a).hecho);
  EXPECT_FALSE(d.EsSimilar(a, b));
  EXPECT_TRUE(d.Similares(a).isEmpty());
}

// A cost carried to another article: the composed one's cost and price
// class, or a quoted one's cost and first price; descriptions only of
// stored codes.
TEST_P(DatosArticuloPrueba, ElCostoLlevadoAOtroArticulo) {
  articulo();
  const articulos::DatosArticulo d = datos();
  {
    ado::TransactionScope tx(sesion().gDB().gCnn());
    const vb::Variant costo(vb::Currency::fromDouble(12.5));
    EXPECT_EQ(valorsql::ejecutar(sesion().gDB().gCnn(), EscrituraArticulos::CostoCompuesto(QStringLiteral("3")),
                                 {vb::Variant(QStringLiteral("ADMIN")), costo, costo,
                                  vb::Variant(QStringLiteral("CAMBIA COSTO 60")), vb::Variant(kArt)}),
              1);
    tx.commit();
  }
  EXPECT_EQ(filas(QStringLiteral("OBSERVACIONES"), QStringLiteral("V_MA_ARTICULOS")),
            QStringList{QStringLiteral("CAMBIA COSTO 60")});
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIO3 FROM V_MA_ARTICULOS WHERE IDARTICULO = 'DAT-1'")).toDouble(), 12.5);
  d.GrabaCostoYPrecio1(kArt, vb::Currency::fromDouble(20), vb::Currency::fromDouble(31), QStringLiteral("CAJERO"));
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = 'DAT-1'")).toDouble(), 20);
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIO1 FROM V_MA_ARTICULOS WHERE IDARTICULO = 'DAT-1'")).toDouble(), 31);
  EXPECT_EQ(filas(QStringLiteral("USUARIO"), QStringLiteral("V_MA_ARTICULOS")), QStringList{QStringLiteral("CAJERO")});

  const QList<articulos::FilaCategoria> leidas = d.LeerDescripciones({kArt, QStringLiteral("NO-EXISTE")});
  ASSERT_EQ(leidas.size(), 1);
  EXPECT_EQ(leidas.first().descripcion, QStringLiteral("ARTICULO DE DATOS"));
}

// The headless save: a new article's record becomes its row, its detail
// rows and its row in every sales list; an edited one's first cost reaches
// the stock movements without one. Nothing is written until the script runs.
TEST_P(DatosArticuloPrueba, ElRegistroDeUnArticuloNuevoSeGrabaEntero) {
  limpiar(kArt);
  const articulos::GrabacionArticulo g(sesion().gDB());
  articulos::RegistroArticulo r;
  r.codigo = kArt;
  r.nuevo = true;
  r.fila = {{QStringLiteral("IdArticulo"), kArt, articulos::ValorFila::Texto},
            {QStringLiteral("Descripcion"), QStringLiteral("NUEVO DE DATOS"), articulos::ValorFila::SegunTipo},
            {QStringLiteral("Costo"), QStringLiteral("40"), articulos::ValorFila::SegunTipo}};
  r.categorias = {QString(), QStringLiteral("1")};
  r.unidadBase = QStringLiteral("1");
  r.equivalencias = {{QStringLiteral("7"), QStringLiteral("6")}};
  r.insumos = {{QStringLiteral("60"), {}, QStringLiteral("1"), "2", "0"}};
  r.tareas = {{QStringLiteral("1"), QStringLiteral("ARMADO"), "10", "0", std::nullopt}};
  r.agregarAListasDeVenta = true;
  r.precios.costo = QStringLiteral("40");
  r.precios.precios[0] = QStringLiteral("80");
  r.precios.descripcion = QStringLiteral("NUEVO DE DATOS");
  common::ColumnasTabla modelo = articulos::DatosArticulo(sesion().gDB()).LeerColumnas(r.tabla);
  const QStringList script = g.SentenciasArticulo(r, modelo);
  EXPECT_TRUE(filas(QStringLiteral("IDARTICULO"), QStringLiteral("V_MA_ARTICULOS")).isEmpty());
  correr(script);

  EXPECT_EQ(filas(QStringLiteral("DESCRIPCION"), QStringLiteral("V_MA_ARTICULOS")),
            QStringList{QStringLiteral("NUEVO DE DATOS")});
  EXPECT_EQ(filas(QStringLiteral("LTRIM(IDCATEGORIA)"), QStringLiteral("V_MA_ARTCATREL")), QStringList{"1"});
  EXPECT_EQ(filas(QStringLiteral("LTRIM(IDUNIDAD)"), QStringLiteral("S_TA_EQUIV")), (QStringList{"1", "7"}));
  EXPECT_EQ(filas(QStringLiteral("LTRIM(IDARTICULOINSUMO)"), QStringLiteral("V_MA_INSUMOS")), QStringList{"60"});
  EXPECT_EQ(filas(QStringLiteral("LTRIM(IDTAREA)"), QStringLiteral("V_MA_INSUMOSTAREAS")), QStringList{"1"});
  const QStringList listas = columna(QStringLiteral("SELECT IDLISTA FROM V_TARIFARIOCAB WHERE TIPOLISTA = 'V'"));
  ASSERT_FALSE(listas.isEmpty());
  EXPECT_EQ(filas(QStringLiteral("IDLISTA"), QStringLiteral("V_TARIFARIO")).size(), listas.size());
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT MIN(PRECIO1) FROM V_TARIFARIO WHERE IDARTICULO = 'DAT-1'")).toDouble(), 80);

  // Edited: the first cost goes to the movements recorded without one.
  ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (IDARTICULO, COSTO) VALUES ('DAT-1', 0), ('DAT-1', 5)"));
  r.nuevo = false;
  r.modificando = true;
  r.agregarAListasDeVenta = false;
  r.primerCosto = vb::Currency::fromDouble(40);
  modelo = articulos::DatosArticulo(sesion().gDB()).LeerColumnas(r.tabla);
  correr(g.SentenciasArticulo(r, modelo));
  EXPECT_EQ(filas(QStringLiteral("CAST(CAST(COSTO AS INT) AS VARCHAR(10))"), QStringLiteral("V_MV_STOCK")),
            (QStringList{"40", "5"}));
}

// "Agregar a todas las listas de ventas": each list takes the boxes' prices
// (as the master keeps them, without VAT) on its own side of VAT, with its
// VAT flag and the margin that goes with them; a list without rows takes
// them without VAT. An exempt article's prices pass as they are.
TEST_P(DatosArticuloPrueba, CadaListaDeVentaTomaLosPreciosEnSuCondicionDeIva) {
  limpiar(kArt);
  listasPorIva(QStringLiteral("DAT-OTRO"));
  for (const bool exento : {false, true}) {
    SCOPED_TRACE(exento ? "exempt" : "21 %");
    articulos::PreciosArticulo p;
    p.costo = QStringLiteral("2000");
    p.precios[0] = QStringLiteral("2900");
    p.utilidad = QStringLiteral("45");
    p.tasaIva = QStringLiteral("21");
    p.exento = exento;
    correr(datos().SentenciasListasDeVenta(kArt, p));
    EXPECT_EQ(columna(QStringLiteral("SELECT IDLISTA || '|' || CAST(ROUND(PRECIO1 * 100, 0) AS int) || '|' || "
                                     "CAST(ROUND(UTILIDAD * 100, 0) AS int) || '|' || CONIVA FROM V_TARIFARIO WHERE "
                                     "IDARTICULO = 'DAT-1' AND IDLISTA IN ('  81', '  82', '  83') ORDER BY IDLISTA")),
              (QStringList{exento ? "  81|290000|4500|1" : "  81|350900|4500|1", "  82|290000|4500|0",
                           "  83|290000|4500|0"}));
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDARTICULO = 'DAT-1'"));
  }
}

// The whole save without a window, in a transaction of its own: the row
// and its follow-up (end mark, family, cost in the sales lists, documents,
// picture mark) are committed together; a new article whose code is taken
// is refused as a duplicate and leaves the stored one as it was.
TEST_P(DatosArticuloPrueba, LaGrabacionSinVentanaEsUnaTransaccion) {
  limpiar(kArt);
  alTerminar(QStringLiteral("DELETE FROM V_TA_FAMILIAS WHERE IDFAMILIA = 'FAM-GRB'"));
  const articulos::GrabacionArticulo g(sesion().gDB());
  articulos::RegistroArticulo r;
  r.codigo = kArt;
  r.nuevo = true;
  r.fila = {{QStringLiteral("IdArticulo"), kArt, articulos::ValorFila::Texto},
            {QStringLiteral("Descripcion"), QStringLiteral("GRABADO SIN VENTANA"), articulos::ValorFila::SegunTipo}};
  r.categorias = {QString(), QStringLiteral("1")};
  r.usuario = QStringLiteral("ADMIN");
  r.costo = QStringLiteral("15");
  r.familiaACrear = QStringLiteral("FAM-GRB");
  r.documentos = {{QStringLiteral("FICHA.PDF"), QString()}};
  r.imagenCambiada = true;
  // A sales list ticked for it: its row is written once the article row exists.
  const QString lista = valor(QStringLiteral("SELECT MIN(IDLISTA) FROM V_TARIFARIOCAB WHERE TIPOLISTA = 'V'"));
  ASSERT_FALSE(lista.isEmpty());
  r.listas = {articulos::ListaMarcada{QStringLiteral("V"), lista, QStringLiteral("GRABADO SIN VENTANA"),
                                      vb::Currency::fromInt(15), {}, 0}};
  const QString enLista =
      QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDARTICULO = 'DAT-1' AND TIPOLISTA = 'V' AND IDLISTA = '%1'")
          .arg(lista);
  common::ColumnasTabla modelo = articulos::DatosArticulo(sesion().gDB()).LeerColumnas(r.tabla);
  const articulos::ResultadoGrabacion hecho = g.Grabar(r, modelo);
  ASSERT_TRUE(hecho.hecho) << (hecho.error ? hecho.error->Description.toStdString() : std::string());
  EXPECT_EQ(valor(enLista), QStringLiteral("1"));
  EXPECT_TRUE(hecho.imagenMarcada);
  EXPECT_FALSE(hecho.trasConfirmar.isEmpty()) << "the new family waits for the commit";
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'DAT-1' AND MODIFICOIMAGEN = 1")),
            QStringLiteral("1"));
  EXPECT_EQ(filas(QStringLiteral("USUARIO"), QStringLiteral("V_MA_ARTICULOS")), QStringList{QStringLiteral("ADMIN")});
  EXPECT_EQ(filas(QStringLiteral("RUTA_ARCHIVO"), QStringLiteral("V_MA_ARTICULOS_REL")), QStringList{"FICHA.PDF"});
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_FAMILIAS WHERE IDFAMILIA = 'FAM-GRB'")), QStringLiteral("1"));

  // The same code once more as a new article: refused whole.
  r.fila[1].valor = QStringLiteral("OTRO");
  r.categorias = {QString(), QStringLiteral("2")};
  const articulos::ResultadoGrabacion duplicado = g.Grabar(r, modelo);
  EXPECT_FALSE(duplicado.hecho);
  EXPECT_TRUE(duplicado.duplicado) << duplicado.mensaje.toStdString();
  EXPECT_TRUE(duplicado.trasConfirmar.isEmpty());
  EXPECT_EQ(valor(enLista), QStringLiteral("1"));
  EXPECT_EQ(filas(QStringLiteral("DESCRIPCION"), QStringLiteral("V_MA_ARTICULOS")),
            QStringList{QStringLiteral("GRABADO SIN VENTANA")});
  EXPECT_EQ(filas(QStringLiteral("LTRIM(IDCATEGORIA)"), QStringLiteral("V_MA_ARTCATREL")), QStringList{"1"});
}

// Draft prices: one base draft row per article, written over on the next
// save; the sales lists keep their cost.
TEST_P(DatosArticuloPrueba, ElBorradorSinVentanaEsUnaFilaBase) {
  articulo();
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, IDARTICULO, TIPOLISTA, COSTO) VALUES ('   1', 'DAT-1', 'V', 7)"));
  const articulos::GrabacionArticulo g(sesion().gDB());
  articulos::RegistroArticulo r;
  r.codigo = kArt;
  r.borrador = true;
  r.costo = QStringLiteral("33");
  r.usuario = QStringLiteral("ADMIN");
  for (const char* costo : {"33", "34"}) {
    r.precios.costo = QLatin1String(costo);
    const articulos::ResultadoGrabacion hecho = g.GrabarBorrador(r, true);
    ASSERT_TRUE(hecho.hecho);
    EXPECT_EQ(hecho.trasConfirmar.size(), 1);
  }
  EXPECT_EQ(filas(QStringLiteral("CAST(CAST(COSTO AS INT) AS VARCHAR(10))"), QStringLiteral("V_TARIFARIO_BORRADOR")),
            QStringList{"34"});
  EXPECT_EQ(filas(QStringLiteral("CAST(CAST(COSTO AS INT) AS VARCHAR(10))"), QStringLiteral("V_TARIFARIO")),
            QStringList{"7"});
  // Unchanged prices write no draft.
  EXPECT_TRUE(g.GrabarBorrador(r, false).trasConfirmar.isEmpty());
}

// The headless deletion takes the article, everything hanging on it and its
// variants in one transaction of its own, all or nothing, and leaves the variants' sending
// for after the commit.
TEST_P(DatosArticuloPrueba, ElBorradoSinVentanaSeConfirmaEntero) {
  articulo();
  const QString variante = QStringLiteral("DAT-1|M|38|01");
  limpiar(variante);
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, TALLEDEFAULT) VALUES ('%1', 'VAR', '38')")
               .arg(variante));
  ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDUNIDADINSUMO, IDARTICULOINSUMO, CANTIDAD, CLASEPR) "
                          "VALUES ('DAT-1', '   1', '60', 1, 0), ('%1', '   1', '60', 1, 0)")
               .arg(variante));
  // Any of its writes refused, or its commit: nothing of it stays, and
  // nothing is left to send.
  articulos::ResultadoGrabacion r;
  const ktprueba::ResultadoTodoONada todo = ktprueba::TodoONada(conexion(), [&] {
    r = articulos::GrabacionArticulo(sesion().gDB()).Borrar(kArt);
    if (!r.hecho) {
      EXPECT_TRUE(r.trasConfirmar.isEmpty());
      EXPECT_TRUE(r.error || r.aviso.contains(QLatin1String(ado::WriteFault::kMessage))) << r.aviso.toStdString();
    }
    return r.hecho;
  });
  EXPECT_GE(todo.escrituras, 4);
  EXPECT_FALSE(r.error.has_value());
  EXPECT_FALSE(r.trasConfirmar.isEmpty());
  EXPECT_TRUE(r.script.contains(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'DAT-1'")));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO IN ('DAT-1', '%1')").arg(variante)),
            QStringLiteral("0"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_INSUMOS WHERE IDARTICULO IN ('DAT-1', '%1')").arg(variante)),
            QStringLiteral("0"));
}

// A code found by the shared look-up comes back as the
// stored article, its values typed with Null kept apart from a value; a
// code no article answers gives none, and still the columns a new
// article's save types its values with.
TEST_P(DatosArticuloPrueba, UnCodigoBuscadoTraeElArticuloTipado) {
  limpiar(kArt);
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOBARRA, COSTO, MONEDA, USATALLE, "
                          "TALLEDEFAULT, COLORDEFAULT, INSUMOSPORPORCENTAJE, ACTUALIZACOSTO) "
                          "VALUES ('DAT-1', 'D''ORO', '7790000000017', 12.5, '   2', 1, 'XL', NULL, 1, NULL)"));
  QString codigo = kArt;
  const articulos::DatosArticulo::ArticuloBuscado b = datos().BuscarArticulo(codigo);
  ASSERT_TRUE(b.articulo);
  const articulos::ArticuloLeido& a = *b.articulo;
  EXPECT_EQ(a.codigo.trimmed(), kArt);
  EXPECT_EQ(a.descripcion, QStringLiteral("D'ORO"));
  EXPECT_EQ(a.costo, vb::Currency::fromDouble(12.5));
  EXPECT_EQ(a.moneda, std::optional<int>(2));
  EXPECT_TRUE(a.usaTalle);
  EXPECT_EQ(a.talleDefault, std::optional<QString>(QStringLiteral("XL")));
  EXPECT_FALSE(a.colorDefault) << "Null is no default, not an empty one";
  EXPECT_TRUE(a.insumosPorPorcentaje);
  EXPECT_FALSE(a.actualizaCosto);
  EXPECT_EQ(a.Texto(QStringLiteral("codigobarra")), QStringLiteral("7790000000017")) << "any column by name";

  QString otro = QStringLiteral("NO-ES-ARTICULO");
  const articulos::DatosArticulo::ArticuloBuscado n = datos().BuscarArticulo(otro);
  EXPECT_FALSE(n.articulo);
  EXPECT_TRUE(n.columnas.Tiene(QStringLiteral("DESCRIPCION")));
}

INSTANTIATE_TEST_SUITE_P(Motores, DatosArticuloPrueba, KT_MOTORES);

}  // namespace
}  // namespace articulosprueba
