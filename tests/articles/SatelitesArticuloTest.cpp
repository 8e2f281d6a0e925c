// A save's satellite steps, each run inside the save's one transaction: unit
// equivalences, components and tasks, the first stock cost, the new
// article's sales-list rows, the base draft and the follow-up of every save.
#include "SeguimientoPrueba.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"

namespace articulosprueba {
namespace {

const QString kSat = QStringLiteral("SAV-1");

class Satelites : public PruebaSeguimiento {
 protected:
  // A stored article of base unit 1, bought in unit 7 (12 each) and carried
  // in unit 5 (24 each), with an equivalence of unit 9 no box names any more.
  void articuloDePrueba() {
    limpiarArticulo(kSat, {"V_MA_ARTICULOS", "S_TA_EQUIV", "V_MA_INSUMOS", "V_MA_INSUMOSTAREAS", "V_MV_STOCK",
                           "V_TARIFARIO", "V_TARIFARIO_BORRADOR", "V_MA_ARTICULOS_REL"});
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, UD_CPRA, UD_TTE, COSTO) "
                            "VALUES ('SAV-1', 'ARTICULO DE PRUEBA', '   1', '   7', '   5', 0)"));
    for (const char* fila : {"'   7', '   1', 12, 0", "'   5', '   1', 24, 0", "'   9', '   1', 3, 0"})
      ejecutar(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) "
                              "VALUES ('SAV-1', ") + QLatin1String(fila) + u')');
  }
  QStringList equivalencias(const QString& codigo) {
    return columna(QStringLiteral("SELECT LTRIM(IDUNIDAD) + '>' + LTRIM(IDUNIDAD_EQUIV) FROM S_TA_EQUIV WHERE "
                                  "IDARTICULO = '%1' ORDER BY IDUNIDAD, IDUNIDAD_EQUIV")
                       .arg(codigo));
  }
  double coeficiente(const QString& codigo, const char* unidad, const char* base = "   1") {
    return valor(QStringLiteral("SELECT COEFICIENTE FROM S_TA_EQUIV WHERE IDARTICULO = '%1' AND IDUNIDAD = '%2' "
                                "AND IDUNIDAD_EQUIV = '%3'")
                     .arg(codigo, QLatin1String(unidad), QLatin1String(base)))
        .toDouble();
  }
};

// The unit boxes own the article's equivalences: a save leaves exactly the
// units they name, with their coefficients (0 or blank as 1, fractions
// kept), and the base unit against itself; a save the engine refuses leaves
// the old rows.
TEST_P(Satelites, LasEquivalenciasQuedanComoLasCajasDeUnidades) {
  articuloDePrueba();
  const QString coma = corwprint::CamposForm::instancia().CaracterDecimal();
  for (const bool confirmar : {false, true}) {
    SCOPED_TRACE(confirmar);
    frmMA_Articulos& v = abrir(kSat);
    ASSERT_TRUE(v.Edicion.EsModificacion());
    campo(v, "IdUnidad")->setText(QStringLiteral("1"));
    campo(v, "UD_CPRA")->setText(QStringLiteral("7"));
    v.TxtCoeficiente[0]->setText(QStringLiteral("6"));
    campo(v, "UD_STOCK")->setText(QStringLiteral("1"));  // the base unit: the identity row covers it
    v.TxtCoeficiente[1]->setText(QStringLiteral("9"));
    campo(v, "UD_TTE")->clear();  // unit 5 is no longer named
    campo(v, "UMCB2")->setText(QStringLiteral("3"));
    v.txtCoefEAN.ByDataField(QStringLiteral("CoefEAN2"))->setText(QStringLiteral("2") + coma + QStringLiteral("5"));
    campo(v, "UMCB3")->setText(QStringLiteral("4"));
    v.txtCoefEAN.ByDataField(QStringLiteral("CoefEAN3"))->setText(QStringLiteral("0.00"));
    if (!confirmar) rechazarEscrituras(QStringLiteral("INSERT"), QStringLiteral("S_TA_EQUIV"), kSat);
    const articulos::ResultadoEdicion r = grabar(v);
    quitarEscriturasRechazadas();
    if (!confirmar) {
      EXPECT_FALSE(r);
      EXPECT_EQ(equivalencias(kSat), (QStringList{"5>1", "7>1", "9>1"}));
      continue;
    }
    ASSERT_TRUE(r) << r.mensaje.toStdString();
    EXPECT_EQ(equivalencias(kSat), (QStringList{"1>1", "3>1", "4>1", "7>1"}));
    EXPECT_DOUBLE_EQ(coeficiente(kSat, "   7"), 6);
    EXPECT_DOUBLE_EQ(coeficiente(kSat, "   3"), 2.5);
    EXPECT_DOUBLE_EQ(coeficiente(kSat, "   4"), 1);
    EXPECT_DOUBLE_EQ(coeficiente(kSat, "   1"), 1);
  }
}

// Equivalences other articles share with every article of the base unit
// reach a new article and one whose base unit changed, in the direction they
// are stored, and survive the later saves that rewrite the boxes' rows.
TEST_P(Satelites, LasEquivalenciasCompartidasLleganAlNuevoYAlQueCambiaDeUnidad) {
  articuloDePrueba();
  limpiarArticulo(QStringLiteral("SAV-OTRO"), {"S_TA_EQUIV"});
  limpiarArticulo(QStringLiteral("SAV-NUEVO"), {"V_MA_ARTICULOS", "S_TA_EQUIV", "V_TARIFARIO"});
  for (const char* fila : {"'   8', '   1', 0.333333, 1", "'   1', '   6', 1000, 1", "'   4', '   1', 5, 0"})
    ejecutar(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) "
                            "VALUES ('SAV-OTRO', ") + QLatin1String(fila) + u')');
  struct Caso {
    const char* codigo;
    const char* base;
    bool cambio;
    QStringList esperadas;
  };
  const Caso casos[] = {
      {"SAV-NUEVO", "1", false, {"1>1", "1>6", "7>1", "8>1"}},  // the demo's dozen too
      {"SAV-1", "1", false, {"1>1", "7>1"}},
      {"SAV-1", "6", true, {"1>6", "6>6", "7>6"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo + std::string(" base ") + c.base);
    frmMA_Articulos& v = abrir(QLatin1String(c.codigo));
    campo(v, "IdUnidad")->setText(QLatin1String(c.base));
    campo(v, "UD_TTE")->clear();
    const articulos::ResultadoEdicion r = grabar(v);
    ASSERT_TRUE(r) << r.mensaje.toStdString();
    EXPECT_EQ(v.Edicion.cambioUnidadBase, c.cambio);
    EXPECT_EQ(equivalencias(QLatin1String(c.codigo)), c.esperadas);
    if (QLatin1String(c.codigo) == u"SAV-NUEVO") {
      EXPECT_NEAR(coeficiente(QStringLiteral("SAV-NUEVO"), "   8"), 0.333333, 1e-9) << "copied as stored";
      EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM S_TA_EQUIV WHERE IDARTICULO = 'SAV-NUEVO' AND PARATODOS = 1")),
                QStringLiteral("3"));
      // The next save of that article rewrites the boxes' rows only.
      frmMA_Articulos& w = abrir(QStringLiteral("SAV-NUEVO"));
      ASSERT_TRUE(w.Edicion.EsModificacion());
      campo(w, "IdUnidad")->setText(QStringLiteral("1"));
      ASSERT_TRUE(grabar(w));
      EXPECT_EQ(equivalencias(QStringLiteral("SAV-NUEVO")), (QStringList{"1>1", "1>6", "7>1", "8>1"}));
    }
  }
}

// Components and tasks are the grids' qualifying rows, whole; a save the
// engine refuses leaves the old rows.
TEST_P(Satelites, InsumosYTareasSeReescribenDesdeLasGrillas) {
  articuloDePrueba();
  ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                          "VALUES ('SAV-1', '                       60', '   1', 1, 0)"));
  ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IDTAREA, DESCRIPCION, MINUTOS, SEGUNDOS) "
                          "VALUES ('SAV-1', '   3', 'ETIQUETADO', 1, 0)"));
  const auto componentes = [&] {
    return columna(QStringLiteral("SELECT LTRIM(IDARTICULOINSUMO) + '|' + LTRIM(IDUNIDADINSUMO) + '|' + "
                                  "CAST(CAST(CANTIDAD AS INT) AS VARCHAR(10)) + '|' + CAST(CLASEPR AS VARCHAR(10)) "
                                  "FROM V_MA_INSUMOS WHERE IDARTICULO = 'SAV-1' ORDER BY IDARTICULOINSUMO"));
  };
  const auto tareas = [&] {
    return columna(QStringLiteral("SELECT LTRIM(IDTAREA) + '|' + DESCRIPCION + '|' + CAST(MINUTOS AS VARCHAR(10)) + "
                                  "'|' + CAST(SEGUNDOS AS VARCHAR(10)) FROM V_MA_INSUMOSTAREAS WHERE IDARTICULO = "
                                  "'SAV-1' ORDER BY IDTAREA"));
  };
  for (const bool confirmar : {false, true}) {
    SCOPED_TRACE(confirmar);
    frmMA_Articulos& v = abrir(kSat);
    v.InicializaGrids();
    ui::FlexGrid* g = v.MSFlexGrid2;
    const QStringList filas[] = {
        {"7", "TORNILLO", "1", "2", "0", "99"},
        {"*", "VIROLA D'ORO", "1", "3", "1"},
        {" *", "OTRO TEXTO", "1", "1", "0"},  // an asterisk with a blank before it is a code
        {"8", "SIN CANTIDAD", "1", "0", "0"},
        {"9", "NEGATIVA", "1", "-1", "0"},
        {"", "SIN CODIGO", "1", "5", "0"},
    };
    g->setRows(std::size(filas) + 1);
    for (int r = 0; r < int(std::size(filas)); ++r)
      for (int c = 0; c < filas[r].size(); ++c) v.PonCelda(g, r + 1, c, filas[r].at(c));
    ui::FlexGrid* t = v.MSFlexGrid4;
    const QStringList lineas[] = {{"1", "CURADO D'ALBA", "15", "30"}, {"2", "", "", ""}, {"", "SIN CODIGO", "1", "1"}};
    t->setRows(std::size(lineas) + 1);
    for (int r = 0; r < int(std::size(lineas)); ++r)
      for (int c = 0; c < lineas[r].size(); ++c) v.PonCelda(t, r + 1, c, lineas[r].at(c));
    if (!confirmar) rechazarEscrituras(QStringLiteral("INSERT"), QStringLiteral("V_MA_INSUMOSTAREAS"), kSat);
    const articulos::ResultadoEdicion r = grabar(v);
    quitarEscriturasRechazadas();
    EXPECT_EQ(bool(r), confirmar) << r.mensaje.toStdString();
    if (!confirmar) {
      EXPECT_EQ(componentes(), (QStringList{"60|1|1|0"}));
      EXPECT_EQ(tareas(), (QStringList{"3|ETIQUETADO|1|0"}));
      continue;
    }
    EXPECT_EQ(componentes(), (QStringList{"7|1|2|0", "*|1|1|0", "*VIROLA D'ORO|1|3|1"}));
    EXPECT_EQ(tareas(), (QStringList{"1|CURADO D'ALBA|15|30", "2||0|0"}));
  }
}

// Movements recorded without a cost take the first cost a stored article
// gets; nothing else is touched.
TEST_P(Satelites, ElPrimerCostoLlegaALosMovimientosSinCosto) {
  articuloDePrueba();
  limpiarArticulo(QStringLiteral("SAV-OTRO"), {"V_MV_STOCK"});
  limpiarArticulo(QStringLiteral("SAV-NUEVO"), {"V_MA_ARTICULOS", "S_TA_EQUIV", "V_TARIFARIO", "V_MV_STOCK"});
  struct Caso {
    const char* codigo;  // SAV-NUEVO: a new article, with movements recorded before it
    int costoAlCargar;
    const char* costo;
    const char* esperado;  // the article's costs, highest first
  };
  const Caso casos[] = {
      {"SAV-1", 0, "120", "120|120|50"},
      {"SAV-1", 10, "120", "50|0|0"},
      {"SAV-1", 0, "0", "50|0|0"},
      {"SAV-NUEVO", 0, "120", "50|0|0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo + std::string(" ") + c.esperado);
    ejecutar(QStringLiteral("DELETE FROM V_MV_STOCK WHERE IDARTICULO IN ('SAV-1', 'SAV-NUEVO', 'SAV-OTRO')"));
    for (const QString& fila : {QStringLiteral("'%1', 0"), QStringLiteral("'%1', 0"), QStringLiteral("'%1', 50"),
                                QStringLiteral("'SAV-OTRO', 0")})
      ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDARTICULO, COSTO) VALUES ('FC', '1', ") +
               fila.arg(QLatin1String(c.codigo)) + u')');
    frmMA_Articulos& v = abrir(QLatin1String(c.codigo));
    v.Edicion.Originales().costoAlCargar = vb::Currency::fromInt(c.costoAlCargar);
    campo(v, "Costo")->setText(QLatin1String(c.costo));
    campo(v, "IdUnidad")->setText(QStringLiteral("1"));
    const articulos::ResultadoEdicion r = grabar(v);
    ASSERT_TRUE(r) << r.mensaje.toStdString();
    EXPECT_EQ(columna(QStringLiteral("SELECT CAST(CAST(COSTO AS INT) AS VARCHAR(10)) FROM V_MV_STOCK WHERE "
                                     "IDARTICULO = '%1' ORDER BY COSTO DESC")
                          .arg(QLatin1String(c.codigo)))
                  .join(u'|'),
              QLatin1String(c.esperado));
    EXPECT_EQ(valor(QStringLiteral("SELECT COSTO FROM V_MV_STOCK WHERE IDARTICULO = 'SAV-OTRO'")).toDouble(), 0);
  }
}

// A new article may go into every sales list at once: one row per list,
// never a second one where the list already holds it, with the window's
// values (apostrophes kept), all or none of them with the save. Nothing is
// asked for a stored article or in draft mode, and a No adds nothing.
TEST_P(Satelites, ElArticuloNuevoEntraUnaVezEnCadaListaDeVentas) {
  for (const char* codigo : {"SAV-NUEVO", "SAV-NO", "SAV-BORR"})
    limpiarArticulo(QLatin1String(codigo), {"V_MA_ARTICULOS", "S_TA_EQUIV", "V_TARIFARIO", "V_TARIFARIO_BORRADOR"});
  const QStringList listas = columna(QStringLiteral("SELECT IDLISTA FROM V_TARIFARIOCAB WHERE TIPOLISTA = 'V' ORDER BY IDLISTA"));
  ASSERT_GE(listas.size(), 2) << "the demo has several sales lists";
  // Ticked on the lists tab before the save: already there.
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, COSTO) VALUES ('%1', 'V', "
                          "'SAV-NUEVO', 7)")
               .arg(listas.first()));
  const auto nuevo = [&](const char* codigo) -> frmMA_Articulos& {
    frmMA_Articulos& v = abrir(QLatin1String(codigo));
    EXPECT_TRUE(v.Edicion.EsAlta());
    campo(v, "descripcion")->setText(QStringLiteral("MATE D'ORO"));
    campo(v, "Costo")->setText(QStringLiteral("100"));
    campo(v, "precio1")->setText(QStringLiteral("150"));
    campo(v, "precio8")->setText(QStringLiteral("80"));
    campo(v, "IdUnidad")->setText(QStringLiteral("1"));
    campo(v, "IdRubro")->setText(QStringLiteral("2"));
    return v;
  };
  const auto filas = [&](const char* codigo) {
    return valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDARTICULO = '%1' AND TIPOLISTA = 'V'")
                     .arg(QLatin1String(codigo)))
        .toInt();
  };
  const QStringList pregunta{"¿Desea agregar el artículo a todas las listas de precios de ventas?"};

  ui::Script::clear();
  ui::Script::answer(ui::vbNo);
  ASSERT_TRUE(grabar(nuevo("SAV-NO")));
  ASSERT_EQ(ui::Script::prompts(), pregunta);
  EXPECT_EQ(filas("SAV-NO"), 0);

  for (const bool confirmar : {false, true}) {
    SCOPED_TRACE(confirmar);
    frmMA_Articulos& v = nuevo("SAV-NUEVO");
    ui::Script::clear();
    ui::Script::answer(ui::vbYes);
    if (!confirmar) rechazarEscrituras(QStringLiteral("INSERT"), QStringLiteral("V_TARIFARIO"), QStringLiteral("SAV-NUEVO"));
    EXPECT_EQ(bool(grabar(v)), confirmar);
    quitarEscriturasRechazadas();
    EXPECT_EQ(ui::Script::prompts(), pregunta);
    EXPECT_EQ(filas("SAV-NUEVO"), confirmar ? listas.size() : 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(DISTINCT IDLISTA) FROM V_TARIFARIO WHERE IDARTICULO = 'SAV-NUEVO' AND "
                                   "TIPOLISTA = 'V'"))
                  .toInt(),
              confirmar ? listas.size() : 1);
  }
  const QString otra = QStringLiteral(" FROM V_TARIFARIO WHERE IDARTICULO = 'SAV-NUEVO' AND IDLISTA = '%1'").arg(listas.last());
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCIONARTICULO") + otra), QStringLiteral("MATE D'ORO"));
  EXPECT_EQ(valor(QStringLiteral("SELECT MODIFICAPRECIOS") + otra), QStringLiteral("0123"));
  EXPECT_EQ(valor(QStringLiteral("SELECT IDUNIDAD") + otra), QStringLiteral("   1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT RUBRO") + otra), QStringLiteral("   2"));
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT COSTO") + otra).toDouble(), 100);
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIO8") + otra).toDouble(), 80);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDARTICULO = 'SAV-NUEVO' AND IDLISTA = '%1' "
                                 "AND DESCRIPCIONARTICULO IS NULL")
                      .arg(listas.first())),
            QStringLiteral("1"))
      << "the row the list already had is not written again";

  // Neither a stored article nor draft mode is asked.
  ui::Script::clear();
  ASSERT_TRUE(grabar(abrir(QStringLiteral("SAV-NUEVO"))));
  frmMA_Articulos& borrador = nuevo("SAV-BORR");
  borrador.pBorrador = true;
  grabar(borrador);
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
  EXPECT_EQ(filas("SAV-NUEVO"), listas.size());
  EXPECT_EQ(filas("SAV-BORR"), 0);
}

// Draft prices go to the article's one base row, written anew by each
// draft save, and nowhere else; a draft save the engine refuses writes none.
TEST_P(Satelites, ElBorradorBaseEsUnaFilaPorArticulo) {
  articuloDePrueba();
  frmMA_Articulos& v = abrir(kSat);
  v.pBorrador = true;
  campo(v, "descripcion")->setText(QStringLiteral("D'ORO"));
  campo(v, "Costo")->setText(QStringLiteral("100"));
  const QString fila = QStringLiteral(" FROM V_TARIFARIO_BORRADOR WHERE IDARTICULO = 'SAV-1'");
  rechazarEscrituras(QStringLiteral("INSERT"), QStringLiteral("V_TARIFARIO_BORRADOR"), kSat);
  campo(v, "precio1")->setText(QStringLiteral("150"));
  EXPECT_FALSE(grabar(v));
  quitarEscriturasRechazadas();
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*)") + fila).toInt(), 0);
  for (const char* precio : {"150", "175"}) {
    campo(v, "precio1")->setText(QLatin1String(precio));
    const articulos::ResultadoEdicion r = grabar(v);
    ASSERT_TRUE(r) << precio << r.mensaje.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*)") + fila).toInt(), 1) << precio;
  }
  EXPECT_EQ(valor(QStringLiteral("SELECT TIPOLISTA + '|' + IDLISTA + '|' + NOMBRE + '|' + DESCRIPCIONARTICULO") + fila),
            QStringLiteral("B||Lista Base|D'ORO"));
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIO1") + fila).toDouble(), 175);
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT COSTO") + fila).toDouble(), 100);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDARTICULO = 'SAV-1'")), QStringLiteral("0"))
      << "draft prices reach no live list";
}

// The follow-up of every save: a family accepted without validation is
// created, the sales lists take the cost (not in draft mode), the related
// documents are the window's and a changed picture is marked; all of it
// undone with a save the engine refuses.
TEST_P(Satelites, ElSeguimientoVaEnLaTransaccion) {
  articuloDePrueba();
  const QString lista = valor(QStringLiteral("SELECT MIN(IDLISTA) FROM V_TARIFARIOCAB WHERE TIPOLISTA = 'V'"));
  alTerminar(QStringLiteral("DELETE FROM V_TA_FAMILIAS WHERE IDFAMILIA = 'FAM''X'"));
  struct Caso {
    bool borrador;
    const char* validaFamilia;
    bool creaFamilia;
    int costoVentas;
  };
  const Caso casos[] = {{false, "NO", true, 120}, {true, "no", true, 10}, {false, "SI", false, 120}};
  for (const Caso& c : casos) {
    for (const bool confirmar : {false, true}) {
      SCOPED_TRACE(c.validaFamilia + std::string(c.borrador ? " draft" : "") + (confirmar ? " saved" : " refused"));
      ejecutar(QStringLiteral("DELETE FROM V_TA_FAMILIAS WHERE IDFAMILIA = 'FAM''X'"));
      ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDARTICULO = 'SAV-1'"));
      ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS_REL WHERE IDARTICULO = 'SAV-1'"));
      for (const char* tipo : {"V", "C"})
        ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, COSTO) VALUES ('%1', '%2', 'SAV-1', 10)")
                     .arg(lista, QLatin1String(tipo)));
      ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS_REL (IDARTICULO, RUTA_ARCHIVO, OBSERVACIONES) VALUES ('SAV-1', "
                              "'viejo.pdf', '')"));
      ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET MODIFICOIMAGEN = 0 WHERE IDARTICULO = 'SAV-1'"));
      frmMA_Articulos& v = abrir(kSat);
      v.pBorrador = c.borrador;
      v.Edicion.ajustes.validaFamilia = QLatin1String(c.validaFamilia);
      campo(v, "IdFamilia")->setText(QStringLiteral(" FAM'X "));
      campo(v, "Costo")->setText(QStringLiteral("120"));
      v.Edicion.documentos = {articulos::DocumentoArticulo{QString(200, u' '), QString(200, u' ')},
                              articulos::DocumentoArticulo{QStringLiteral("C:\\docs\\ficha d'uso.pdf").leftJustified(200),
                                                           QStringLiteral("la nota").leftJustified(200)},
                              articulos::DocumentoArticulo{QString(200, u' '), QStringLiteral("sin ruta").leftJustified(200)}};
      v.Edicion.imagenCambiada = true;
      // The documents are written after the family and the lists' cost.
      if (!confirmar) rechazarEscrituras(QStringLiteral("INSERT"), QStringLiteral("V_MA_ARTICULOS_REL"), kSat);
      const articulos::ResultadoEdicion r = grabar(v);
      quitarEscriturasRechazadas();
      EXPECT_EQ(bool(r), confirmar) << r.mensaje.toStdString();
      EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_FAMILIAS WHERE IDFAMILIA = 'FAM''X'")),
                QLatin1String(confirmar && c.creaFamilia ? "1" : "0"));
      EXPECT_DOUBLE_EQ(
          valor(QStringLiteral("SELECT COSTO FROM V_TARIFARIO WHERE IDARTICULO = 'SAV-1' AND TIPOLISTA = 'V'")).toDouble(),
          confirmar ? c.costoVentas : 10);
      EXPECT_DOUBLE_EQ(
          valor(QStringLiteral("SELECT COSTO FROM V_TARIFARIO WHERE IDARTICULO = 'SAV-1' AND TIPOLISTA = 'C'")).toDouble(),
          10)
          << "purchase lists keep their cost";
      EXPECT_EQ(columna(QStringLiteral("SELECT RUTA_ARCHIVO + '|' + OBSERVACIONES FROM V_MA_ARTICULOS_REL WHERE "
                                       "IDARTICULO = 'SAV-1'")),
                QStringList{confirmar ? QStringLiteral("C:\\docs\\ficha d'uso.pdf|la nota") : QStringLiteral("viejo.pdf|")});
      EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'SAV-1' AND MODIFICOIMAGEN = 1")),
                QLatin1String(confirmar ? "1" : "0"));
      EXPECT_EQ(v.Edicion.imagenCambiada, !confirmar) << "owed until the save commits";
    }
  }
}

// A statement of the follow-up that the database refuses is not passed over:
// the save fails, and its transaction takes back what the follow-up wrote.
TEST_P(Satelites, UnaFallaDelSeguimientoNoSeCalla) {
  articuloDePrueba();
  ejecutar(QStringLiteral("CREATE UNIQUE INDEX UX_SAV2_REL ON V_MA_ARTICULOS_REL (IDARTICULO, RUTA_ARCHIVO)"));
  alTerminar(QStringLiteral("DROP INDEX UX_SAV2_REL"));
  alTerminar(QStringLiteral("DELETE FROM V_TA_FAMILIAS WHERE IDFAMILIA = 'SAV-FAM'"));
  frmMA_Articulos& v = abrir(kSat);
  v.Edicion.ajustes.validaFamilia = QStringLiteral("NO");
  campo(v, "IdFamilia")->setText(QStringLiteral("SAV-FAM"));
  const articulos::DocumentoArticulo doble{QStringLiteral("dos veces.pdf").leftJustified(200), QString(200, u' ')};
  v.Edicion.documentos = {articulos::DocumentoArticulo{}, doble, doble};
  const articulos::ResultadoEdicion r = grabar(v);
  EXPECT_FALSE(r);
  EXPECT_TRUE(r.error || !r.mensaje.isEmpty()) << "the failure is told";
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_FAMILIAS WHERE IDFAMILIA = 'SAV-FAM'")), QStringLiteral("0"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS_REL WHERE IDARTICULO = 'SAV-1'")),
            QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Satelites, KT_MOTORES);

}  // namespace
}  // namespace articulosprueba
