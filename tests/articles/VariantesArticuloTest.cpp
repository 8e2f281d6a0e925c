// Size and colour variants follow their parent's save and delete, inside the
// save's one unit of work; only rows of the exact "PARENT|" prefix are variants.
#include "SeguimientoPrueba.h"

#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace articulosprueba {
namespace {

class Variantes : public PruebaSeguimiento {
 protected:
  // Sizes 38 (named 38) and S, colours 01 (ROJO) and AZ (AZUL FRANCIA).
  void catalogo() {
    alTerminar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN "
                              "('TALLE_ART_SAV38', 'TALLE_ART_SAVS', 'COLOR_ART_SAV01', 'COLOR_ART_SAVAZ')"));
    const char* filas[][3] = {{"TALLE_ART_SAV38", "                       38", "38"},
                              {"TALLE_ART_SAVS", "S", "CHICO"},
                              {"COLOR_ART_SAV01", "                       01", "ROJO"},
                              {"COLOR_ART_SAVAZ", "az", "AZUL FRANCIA"}};
    for (const auto& f : filas)
      ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, DESCRIPCION, VALOR) VALUES ('DATOS', '%1', "
                              "'%2', '%3')")
                   .arg(QLatin1String(f[0]), QLatin1String(f[1]), QLatin1String(f[2])));
  }
  // An article row: code, description, size (NULL for a parent), barcode,
  // cost. A parent is not sold by size itself: a save of one that is writes
  // the size list's choice as its own size.
  void fila(const QString& codigo, const QString& descripcion, const char* talle, const char* barra, int costo) {
    limpiarArticulo(codigo, {"V_MA_ARTICULOS", "S_TA_EQUIV", "V_TARIFARIO_BORRADOR", "V_MA_ARTCATREL"});
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, TALLEDEFAULT, CODIGOBARRA, "
                            "CODIGOBARRA1, CODIGOARTPROVEEDOR, COSTO, PRECIO1, USATALLE, IDUNIDAD) VALUES (%1, %2, "
                            "%3, '%4', '%4', 'PROV-%4', %5, %6, %7, '   1')")
                 .arg(literal(codigo), literal(descripcion), talle ? literal(QLatin1String(talle)) : QStringLiteral("NULL"),
                      QLatin1String(barra))
                 .arg(costo)
                 .arg(costo * 2)
                 .arg(talle ? 1 : 0));
  }
  static QString literal(const QString& t) { return u'\'' + QString(t).replace(u'\'', QStringLiteral("''")) + u'\''; }
  QString de(const QString& codigo, const char* columna) {
    return valor(QStringLiteral("SELECT %1 FROM V_MA_ARTICULOS WHERE IDARTICULO = %2")
                     .arg(QLatin1String(columna), literal(codigo)));
  }
};

// A saved parent passes its stored columns on to its variants and names
// each one after its sex, size and colour; a variant keeps its code, barcodes,
// supplier code and size. Rows that only look like variants stay as they were.
// A variant the engine refuses undoes the whole save.
TEST_P(Variantes, ElPadreGrabadoPasaSusColumnasASusVariantes) {
  catalogo();
  const QString padre = QStringLiteral("987654").rightJustified(25, u' ');
  fila(padre, QStringLiteral("REMERA D'ALGODON"), nullptr, "7790001", 100);
  fila(QStringLiteral("987654|M|38|01"), QStringLiteral("VIEJA"), "38", "7790002", 1);
  fila(QStringLiteral("987654|F|41|AZ"), QStringLiteral("VIEJA"), "41", "7790003", 1);  // size 41 has no name
  fila(QStringLiteral("987654|X"), QStringLiteral("DOS PARTES"), "38", "7790004", 1);
  fila(QStringLiteral("9876544|M|38|01"), QStringLiteral("OTRO PADRE"), "38", "7790005", 1);
  for (const bool confirmar : {false, true}) {
    SCOPED_TRACE(confirmar);
    frmMA_Articulos& v = abrir(QStringLiteral("987654"));
    ASSERT_TRUE(v.Edicion.EsModificacion());
    if (!confirmar)
      rechazarEscrituras(QStringLiteral("UPDATE"), QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("987654|F|41|AZ"));
    const articulos::ResultadoEdicion r = grabar(v);
    quitarEscriturasRechazadas();
    ASSERT_EQ(r.hecho, confirmar) << r.mensaje.toStdString();
    const QString antes = QStringLiteral("VIEJA");
    EXPECT_EQ(de(QStringLiteral("987654|M|38|01"), "DESCRIPCION"),
              confirmar ? QStringLiteral("REMERA D'ALGODON M 38 ROJO") : antes);
    EXPECT_EQ(de(QStringLiteral("987654|F|41|AZ"), "DESCRIPCION"),
              confirmar ? QStringLiteral("REMERA D'ALGODON F  AZUL FRANCIA") : antes);
    EXPECT_DOUBLE_EQ(de(QStringLiteral("987654|M|38|01"), "COSTO").toDouble(), confirmar ? 100 : 1);
    EXPECT_DOUBLE_EQ(de(QStringLiteral("987654|M|38|01"), "PRECIO1").toDouble(), confirmar ? 200 : 2);
  }
  for (const char* columna : {"CODIGOBARRA", "CODIGOBARRA1"})
    EXPECT_EQ(de(QStringLiteral("987654|M|38|01"), columna), QStringLiteral("7790002")) << columna;
  EXPECT_EQ(de(QStringLiteral("987654|M|38|01"), "CODIGOARTPROVEEDOR"), QStringLiteral("PROV-7790002"));
  EXPECT_EQ(de(QStringLiteral("987654|M|38|01"), "TALLEDEFAULT"), QStringLiteral("38"));
  EXPECT_EQ(de(QStringLiteral("987654|X"), "DESCRIPCION"), QStringLiteral("DOS PARTES"));
  EXPECT_EQ(de(QStringLiteral("9876544|M|38|01"), "DESCRIPCION"), QStringLiteral("OTRO PADRE"));
  EXPECT_DOUBLE_EQ(de(QStringLiteral("9876544|M|38|01"), "COSTO").toDouble(), 1);
}

// A new article's save touches no variant of its code; its next save, of
// the stored article, names them, the description cut to 100 characters.
TEST_P(Variantes, DescripcionCortadaYArticuloNuevoSinVariantes) {
  catalogo();
  limpiarArticulo(QStringLiteral("SAV-LARGO"), {"V_MA_ARTICULOS", "S_TA_EQUIV", "V_TARIFARIO", "V_TARIFARIO_BORRADOR",
                                               "V_MA_ARTCATREL", "V_MA_ARTICULOS_REL"});
  fila(QStringLiteral("SAV-LARGO|M|S|01"), QStringLiteral("VIEJA"), "S", "2", 1);
  frmMA_Articulos& nuevo = abrir(QStringLiteral("SAV-LARGO"));
  ASSERT_TRUE(nuevo.Edicion.EsAlta());
  campo(nuevo, "descripcion")->setText(QString(95, u'A'));
  campo(nuevo, "Costo")->setText(QStringLiteral("5"));
  campo(nuevo, "IdUnidad")->setText(QStringLiteral("1"));
  articulos::ResultadoEdicion r = grabar(nuevo);
  ASSERT_TRUE(r) << r.mensaje.toStdString();
  EXPECT_EQ(de(QStringLiteral("SAV-LARGO|M|S|01"), "DESCRIPCION"), QStringLiteral("VIEJA"));
  EXPECT_DOUBLE_EQ(de(QStringLiteral("SAV-LARGO|M|S|01"), "COSTO").toDouble(), 1);

  frmMA_Articulos& guardado = abrir(QStringLiteral("SAV-LARGO"));
  ASSERT_TRUE(guardado.Edicion.EsModificacion());
  r = grabar(guardado);
  ASSERT_TRUE(r) << r.mensaje.toStdString();
  EXPECT_EQ(de(QStringLiteral("SAV-LARGO|M|S|01"), "DESCRIPCION"), QString(95, u'A') + QStringLiteral(" M CH"));
  EXPECT_DOUBLE_EQ(de(QStringLiteral("SAV-LARGO|M|S|01"), "COSTO").toDouble(), 5);
}

// Deleting a parent deletes its variants with what hangs on them, in the
// delete's unit of work: a variant the engine refuses to delete keeps them
// all. A "_" in the parent's code matches only itself.
TEST_P(Variantes, BorrarElPadreBorraSusVariantes) {
  fila(QStringLiteral("RZ_1"), QStringLiteral("REMERA"), nullptr, "1", 10);
  fila(QStringLiteral("RZ_1|M|38|01"), QStringLiteral("V1"), "38", "2", 10);
  fila(QStringLiteral("RZ_1|X"), QStringLiteral("DOS PARTES"), "38", "3", 10);
  fila(QStringLiteral("RZA1|M|38|01"), QStringLiteral("OTRO"), "38", "4", 10);
  for (const char* codigo : {"RZ_1|M|38|01", "RZA1|M|38|01"}) {
    ejecutar(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES "
                            "('%1', '   1', '   1', 1)")
                 .arg(QLatin1String(codigo)));
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA, NOMBRE) VALUES "
                            "('%1', 'B', '', 'Lista Base')")
                 .arg(QLatin1String(codigo)));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTCATREL (IDARTICULO, IDCATEGORIA) VALUES ('%1', '   1')")
                 .arg(QLatin1String(codigo)));
  }
  const auto quedan = [&] {
    return columna(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'RZ%' ORDER BY "
                                  "IDARTICULO"))
               .join(u',') +
           QStringLiteral(" / ") +
           columna(QStringLiteral("SELECT T.IDARTICULO FROM S_TA_EQUIV T, V_TARIFARIO_BORRADOR B, V_MA_ARTCATREL C "
                                  "WHERE T.IDARTICULO = B.IDARTICULO AND C.IDARTICULO = T.IDARTICULO AND "
                                  "T.IDARTICULO LIKE 'RZ%' ORDER BY T.IDARTICULO"))
               .join(u',');
  };
  const QString todos = QStringLiteral("RZ_1,RZ_1|M|38|01,RZ_1|X,RZA1|M|38|01 / RZ_1|M|38|01,RZA1|M|38|01");
  for (const bool confirmar : {false, true}) {
    SCOPED_TRACE(confirmar);
    frmMA_Articulos& v = abrir(QStringLiteral("RZ_1"));
    v.Edicion.PonerModo(articulos::ModoEdicion::Baja);
    if (!confirmar)
      rechazarEscrituras(QStringLiteral("DELETE"), QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("RZ_1|M|38|01"));
    const articulos::ResultadoEdicion r = grabar(v);
    quitarEscriturasRechazadas();
    ASSERT_EQ(r.hecho, confirmar) << r.mensaje.toStdString();
    EXPECT_EQ(quedan(), confirmar ? QStringLiteral("RZ_1|X,RZA1|M|38|01 / RZA1|M|38|01") : todos);
  }
}

// Size and colour names of a variant code, from the catalogue.
TEST_P(Variantes, TalleYColorDeUnCodigo) {
  catalogo();
  struct Caso {
    const char* codigo;
    const char* talle;
    const char* color;
  };
  const Caso casos[] = {
      {"123|M|38|01", "38", "ROJO"},
      {" 123|M| 38 | 01 ", "38", "ROJO"},
      {"123|M|s|AZ", "CHICO", "AZUL FRANCIA"},
      {"123|M|99|77", "", ""},
      {"01", "", "ROJO"},  // no "|": the colour is the whole code
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(frmMA_Articulos::obtenerTalle(QLatin1String(c.codigo)), QLatin1String(c.talle));
    EXPECT_EQ(frmMA_Articulos::obtenerColor(QLatin1String(c.codigo)), QLatin1String(c.color));
  }
}

// What the variants' save and delete wrote reaches a registered point of
// sale once the save committed, the same rows as here; an undone save
// sends nothing.
TEST_P(Variantes, LasVariantesLleganAlPuntoDeVentaTrasConfirmar) {
  catalogo();
  // The point of sale: a database of its own with the program's schema.
  const QString nombre = esPg() ? ktprueba::nombreBasePg(QStringLiteral("kt_articulos_tpv")) : QStringLiteral("tpvsav2");
  if (esPg()) {
    QString error;
    ASSERT_TRUE(ktprueba::basePgExtra(nombre, &error)) << error.toStdString();
    ASSERT_TRUE(ktprueba::sqlPg(QStringLiteral("postgres"),
                                QStringLiteral("ALTER DATABASE ") + nombre + QStringLiteral(" ALLOW_CONNECTIONS true"),
                                &error))
        << error.toStdString();
  } else {
    // A copy of the test database, its log written into the file first.
    QString error;
    ASSERT_TRUE(directo(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), &error)) << error.toStdString();
    const QString archivo = QDir(qEnvironmentVariable("ZKR_HOME")).filePath(nombre + QStringLiteral(".db"));
    QFile::remove(archivo);
    ASSERT_TRUE(QFile::copy(archivoSqlite(), archivo));
  }
  auto tpv = std::make_unique<DB_Dll>();
  tpv->gServidor = servidor();
  tpv->gDBName = tpv->gUsuario = tpv->gUserPassWord = nombre;
  tpv->OpenServerADODB(false, 3, QString(), false, false);
  ASSERT_TRUE(tpv->gOpenFlag);
  const auto enTpv = [&](const QString& sql) {
    ado::Recordset rs = tpv->gCnn().Execute(sql);
    return rs.Eof() ? QString() : rs(0).Value().toString();
  };
  tpv->gCnn().Execute(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'RZ%'"));
  tpv->gCnn().Execute(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, TALLEDEFAULT) VALUES "
                                     "('RZ_2|M|38|01', 'VIEJA', '38')"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_TPV (CODIGO, SERVER, DBNAME, USUARIO, PASSWORD, DESCRIPCION, INTERNET, "
                          "BAJA, CONECTADO) VALUES ('SV2', '%1', '%2', '', '', 'Sucursal', 0, 0, NULL)")
               .arg(servidor(), nombre));
  alTerminar(QStringLiteral("DELETE FROM V_TA_TPV WHERE CODIGO = 'SV2'"));
  fila(QStringLiteral("RZ_2"), QStringLiteral("CAMISA"), nullptr, "1", 40);
  fila(QStringLiteral("RZ_2|M|38|01"), QStringLiteral("VIEJA"), "38", "2", 1);

  frmMA_Articulos& v = abrir(QStringLiteral("RZ_2"));
  rechazarEscrituras(QStringLiteral("UPDATE"), QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("RZ_2"));
  ASSERT_FALSE(grabar(v));
  quitarEscriturasRechazadas();
  EXPECT_EQ(enTpv(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = 'RZ_2|M|38|01'")),
            QStringLiteral("VIEJA"))
      << "nothing of an undone save";
  articulos::ResultadoEdicion r = grabar(v);
  ASSERT_TRUE(r) << r.mensaje.toStdString();
  EXPECT_EQ(enTpv(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = 'RZ_2|M|38|01'")),
            QStringLiteral("CAMISA M 38 ROJO"));
  EXPECT_DOUBLE_EQ(enTpv(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = 'RZ_2|M|38|01'")).toDouble(),
                   40);

  v.Edicion.PonerModo(articulos::ModoEdicion::Baja);
  r = grabar(v);
  ASSERT_TRUE(r) << r.mensaje.toStdString();
  EXPECT_EQ(enTpv(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'RZ_2|M|38|01'")),
            QStringLiteral("0"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  tpv->gCnn().Close();
}

INSTANTIATE_TEST_SUITE_P(Motores, Variantes, KT_MOTORES);

}  // namespace
}  // namespace articulosprueba
