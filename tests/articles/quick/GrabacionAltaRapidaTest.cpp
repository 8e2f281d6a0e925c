// The quick creation's save and reads on the demo business, both engines:
// a new article with its catalogue entries and list row in one transaction,
// the same barcode again updating it, and nothing left by a refused step.
#include "../BaseArticulos.h"

#include "articles/NumeracionArticulos.h"
#include "articles/quick/DatosArtAlta.h"
#include "data/DB_Dll.h"
#include "support/Estaciones.h"
#include "support/TodoONada.h"

#include "platform/ado/WriteFault.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

using articulos::AjustesArtAlta;
using articulos::DatosArtAlta;
using articulos::RegistroArtAlta;
using articulosprueba::codigoDemo;
using vb::Currency;

class AltaRapida : public articulosprueba::PruebaArticulos {
 protected:
  void despuesDeAbrir() override {
    PruebaArticulos::despuesDeAbrir();
    // What a test creates is put back on the shared PostgreSQL database.
    for (const char* t : {"V_TA_RUBROS", "V_TA_TIPOARTICULO", "V_TA_UNIDAD"})
      alTerminar(QStringLiteral("DELETE FROM %1 WHERE DESCRIPCION LIKE 'PRUEBA%' OR DESCRIPCION = 'UNIDAD' AND %2 = 'UD'")
                     .arg(QLatin1String(t), QLatin1String(t) == QLatin1String("V_TA_UNIDAD") ? QStringLiteral("IDUNIDAD")
                                                                                              : QStringLiteral("'x'")));
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE DESCRIPCIONARTICULO LIKE 'PRUEBA%'"));
    alTerminar(QStringLiteral("DELETE FROM V_TA_FAMILIAS WHERE DESCRIPCION LIKE 'PRUEBA%'"));
    alTerminar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE VALOR LIKE 'PRUEBA%' AND GRUPO = 'DATOS'"));
    alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE DESCRIPCION LIKE 'PRUEBA%'"));
  }
  // The code the next article takes.
  QString siguiente() {
    return codigoDemo(int(articulos::LeerNumeracion(db()).mayor + 1));
  }
  static RegistroArtAlta yerba() {
    RegistroArtAlta r;
    r.codigoBarra = QStringLiteral(" 7790001112223 ");
    r.descripcion = QStringLiteral("PRUEBA YERBA 1KG");
    r.descRubro = QStringLiteral("PRUEBA INFUSIONES");
    r.descTipo = QStringLiteral("PRUEBA, \"LA\" TRANQUERA'S");
    r.costo = Currency::fromInt(100);
    r.utilidad = Currency::fromInt(30);
    r.precio = Currency::fromInt(130);
    r.tasaIva = Currency::fromDouble(10.5);
    return r;
  }
  AjustesArtAlta ajustes() {
    AjustesArtAlta a;
    a.idLista = QStringLiteral("1");
    a.usuario = QStringLiteral("ADMIN");
    a.carpetaImagenes = carpeta_.path();
    return a;
  }
  // A small picture to file, in `dir`; empty when it could not be written.
  static QString fotoVerde(const QTemporaryDir& dir, const char* nombre) {
    const QString ruta = dir.filePath(QString::fromLatin1(nombre));
    QImage imagen(40, 20, QImage::Format_RGB32);
    imagen.fill(Qt::green);
    return imagen.save(ruta, "BMP") ? ruta : QString();
  }
  QTemporaryDir carpeta_;
};

TEST_P(AltaRapida, CreatesTheArticleWithItsEntriesAndListRowThenUpdatesIt) {
  DatosArtAlta datos(db());
  const QString codigo = siguiente();
  const long articulos = contar(QStringLiteral("V_MA_ARTICULOS"));
  articulos::ResultadoAlta r = datos.Grabar(yerba(), ajustes());
  ASSERT_TRUE(r.hecho) << r.mensaje.toStdString();
  EXPECT_TRUE(r.creado);
  EXPECT_EQ(r.codigo, codigo);
  EXPECT_EQ(contar(QStringLiteral("V_MA_ARTICULOS")), articulos + 1);
  const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo);
  EXPECT_EQ(valor(QStringLiteral("SELECT CODIGOBARRA") + donde), QStringLiteral("7790001112223").rightJustified(25, u' '));
  EXPECT_EQ(valor(QStringLiteral("SELECT CAST(TASAIVA * 10 AS int)") + donde), QStringLiteral("105"));
  EXPECT_EQ(valor(QStringLiteral("SELECT CAST(UTILIDAD AS int)") + donde), QStringLiteral("30"));
  EXPECT_EQ(valor(QStringLiteral("SELECT CAST(PRECIO1 AS int)") + donde), QStringLiteral("130"));
  // The names became entries (cleaned of quotes and commas); no unit named: UD.
  EXPECT_EQ(valor(QStringLiteral("SELECT IDRUBRO") + donde), r.idRubro);
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = '%1'").arg(r.idRubro)),
            QStringLiteral("PRUEBA INFUSIONES"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_TA_TIPOARTICULO WHERE IDTIPO = '%1'").arg(r.idTipo)),
            QStringLiteral("PRUEBA LA TRANQUERAS"));
  EXPECT_EQ(valor(QStringLiteral("SELECT IDUNIDAD") + donde), QStringLiteral("UD"));
  // The default list's row, with the list's name.
  const QString fila = QStringLiteral(" FROM V_TARIFARIO WHERE IDARTICULO = '%1' AND IDLISTA = '   1' AND TIPOLISTA = 'V'").arg(codigo);
  EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE") + fila), QStringLiteral("LISTA MINORISTA"));
  // With the article's rubro and unit, as the list's filters read them.
  EXPECT_EQ(valor(QStringLiteral("SELECT RUBRO") + fila), r.idRubro);
  EXPECT_EQ(valor(QStringLiteral("SELECT IDUNIDAD") + fila), QStringLiteral("UD"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '   1' AND TIPOLISTA = 'V' "
                                 "AND RUBRO = '%1' AND IDARTICULO = '%2'")
                      .arg(r.idRubro, codigo)),
            QStringLiteral("1"));
  // List 1's prices include VAT: 130 at 10.5 %.
  EXPECT_EQ(valor(QStringLiteral("SELECT CAST(ROUND(PRECIO1 * 100, 0) AS int)") + fila), QStringLiteral("14365"));

  // The same barcode again: that article is updated, nothing is added; a
  // catalogue name now found is not created twice.
  const long rubros = contar(QStringLiteral("V_TA_RUBROS"));
  RegistroArtAlta otra = yerba();
  otra.codigoBarra = QStringLiteral("7790001112223");
  otra.precio = Currency::fromInt(140);
  otra.utilidad = Currency::fromInt(40);
  r = datos.Grabar(otra, ajustes());
  ASSERT_TRUE(r.hecho) << r.mensaje.toStdString();
  EXPECT_FALSE(r.creado);
  EXPECT_EQ(r.codigo, codigo);
  EXPECT_EQ(contar(QStringLiteral("V_MA_ARTICULOS")), articulos + 1);
  EXPECT_EQ(contar(QStringLiteral("V_TA_RUBROS")), rubros);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*)") + fila), QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT CAST(ROUND(PRECIO1 * 100, 0) AS int)") + fila), QStringLiteral("15470"));
  EXPECT_EQ(valor(QStringLiteral("SELECT RUBRO") + fila), r.idRubro);
  EXPECT_EQ(valor(QStringLiteral("SELECT IDUNIDAD") + fila), QStringLiteral("UD"));
  EXPECT_EQ(valor(QStringLiteral("SELECT CAST(UTILIDAD AS int)") + donde), QStringLiteral("40"));

  // The reads of the window see it by barcode, whatever blanks surround it.
  const auto leido = datos.ArticuloPorCodigoBarra(QStringLiteral("7790001112223 "), QStringLiteral("1"), QStringLiteral("1"));
  ASSERT_TRUE(leido);
  EXPECT_EQ(leido->idArticulo, codigo);
  EXPECT_EQ(leido->precio, Currency::fromInt(140));
  EXPECT_EQ(leido->tasaIva, Currency::fromDouble(10.5));
}

// The default list takes the typed price (as the master keeps it, without
// VAT) on its own side of VAT, with its VAT flag and the typed margin; a list
// without rows yet is one with VAT.
TEST_P(AltaRapida, TheListRowTakesThePriceOnTheListsSideOfVat) {
  listasPorIva(QStringLiteral("ALTA-OTRO"));
  const struct {
    const char* lista;
    const char* esperado;  // price 1 and margin in cents, VAT flag
  } casos[] = {{"81", "169400|4000|1"}, {"82", "140000|4000|0"}, {"83", "169400|4000|1"}};
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.lista);
    RegistroArtAlta r;
    r.descripcion = QStringLiteral("PRUEBA LISTA %1").arg(++n);
    r.costo = Currency::fromInt(1000);
    r.utilidad = Currency::fromInt(40);
    r.precio = Currency::fromInt(1400);
    r.tasaIva = Currency::fromInt(21);
    AjustesArtAlta a = ajustes();
    a.idLista = QLatin1String(c.lista);
    const articulos::ResultadoAlta res = DatosArtAlta(db()).Grabar(r, a);
    ASSERT_TRUE(res.hecho) << res.mensaje.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(ROUND(PRECIO1 * 100, 0) AS int) || '|' || "
                                   "CAST(ROUND(UTILIDAD * 100, 0) AS int) || '|' || CONIVA FROM V_TARIFARIO WHERE "
                                   "IDARTICULO = '%1' AND IDLISTA = '  %2'")
                        .arg(res.codigo, QLatin1String(c.lista))),
              QLatin1String(c.esperado));
  }
}

TEST_P(AltaRapida, ARefusedStepLeavesNothing) {
  DatosArtAlta datos(db());
  const QString codigo = siguiente();
  // The list already holds a row under the code the article would take.
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, DESCRIPCIONARTICULO) "
                          "VALUES ('   1', 'V', '%1', 'PRUEBA HUERFANA')")
               .arg(codigo));
  const long articulos = contar(QStringLiteral("V_MA_ARTICULOS"));
  const long rubros = contar(QStringLiteral("V_TA_RUBROS"));
  const articulos::ResultadoAlta r = datos.Grabar(yerba(), ajustes());
  EXPECT_FALSE(r.hecho);
  EXPECT_FALSE(r.mensaje.isEmpty());
  EXPECT_EQ(contar(QStringLiteral("V_MA_ARTICULOS")), articulos);
  EXPECT_EQ(contar(QStringLiteral("V_TA_RUBROS")), rubros) << "the catalogue entry went with the rest";
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDARTICULO = '%1'").arg(codigo)), QStringLiteral("1"));
}

// Each write of a new article's save refused in turn (its catalogue
// entries, the row, the list row, the outbox), and its commit: nothing stays,
// and the reason comes back.
TEST_P(AltaRapida, EachRefusedWriteLeavesNothing) {
  const auto r = ktprueba::TodoONada(conexion(), [&] {
    const articulos::ResultadoAlta res = DatosArtAlta(db()).Grabar(yerba(), ajustes());
    if (!res.hecho) {
      EXPECT_TRUE(res.mensaje.contains(QLatin1String(ado::WriteFault::kMessage))) << res.mensaje.toStdString();
    }
    return res.hecho;
  });
  EXPECT_GE(r.escrituras, 4);
}

TEST_P(AltaRapida, WeighableByDescriptionAndPicture) {
  DatosArtAlta datos(db());
  const QString codigo = siguiente();
  QTemporaryDir origen;
  const QString foto = fotoVerde(origen, "pegada.bmp");
  ASSERT_FALSE(foto.isEmpty());

  RegistroArtAlta r = yerba();
  r.codigoBarra.clear();
  r.descripcion = QStringLiteral("PRUEBA QUESO CREMOSO");
  r.pesable = true;
  r.idRubro = QStringLiteral("4");
  r.descRubro = QStringLiteral("PRUEBA NO PISA");
  r.rutaImagen = foto;
  r.hayImagen = true;
  AjustesArtAlta a = ajustes();
  a.idLista.clear();
  const articulos::ResultadoAlta hecho = datos.Grabar(r, a);
  ASSERT_TRUE(hecho.hecho) << hecho.mensaje.toStdString();
  const QString numero = codigo.trimmed();
  EXPECT_EQ(hecho.codigoBarra, numero.rightJustified(5, u'0'));
  const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo);
  EXPECT_EQ(valor(QStringLiteral("SELECT CODIGOBARRA") + donde), numero.rightJustified(5, u'0'));
  // A rubro typed by code keeps its own name.
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = '   4'")), QStringLiteral("FIAMBRERÍA"));
  // The picture filed under the code as a JPEG, with its thumbnails.
  const QString filed = QDir(carpeta_.path()).filePath(numero + QStringLiteral(".jpg"));
  EXPECT_EQ(QDir::cleanPath(valor(QStringLiteral("SELECT RUTAIMAGEN") + donde)), filed);
  EXPECT_EQ(QImageReader(filed).format(), QByteArray("jpeg"));
  EXPECT_TRUE(QFile::exists(QDir(carpeta_.path()).filePath(QStringLiteral("thumbs4/") + numero + QStringLiteral(".bmp"))));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDARTICULO = '%1'").arg(codigo)), QStringLiteral("0"));

  // No barcode, the same description: that article is updated. A file that
  // is no picture is not made the article's.
  QFile texto(origen.filePath(QStringLiteral("no.jpg")));
  ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
  texto.write("no soy una imagen");
  texto.close();
  r.rutaImagen = texto.fileName();
  r.costo = Currency::fromInt(200);
  const articulos::ResultadoAlta otra = datos.Grabar(r, a);
  ASSERT_TRUE(otra.hecho);
  EXPECT_FALSE(otra.creado);
  EXPECT_EQ(otra.codigo, codigo);
  EXPECT_EQ(valor(QStringLiteral("SELECT CAST(COSTO AS int)") + donde), QStringLiteral("200"));
  EXPECT_EQ(QDir::cleanPath(valor(QStringLiteral("SELECT RUTAIMAGEN") + donde)), filed) << "the filed picture stays";
}

TEST_P(AltaRapida, CatalogueCodesFromNames) {
  DatosArtAlta datos(db());
  QString nombre = QStringLiteral("BEB'IDAS");
  EXPECT_EQ(datos.CodigoCatalogo(QStringLiteral("V_TA_RUBROS"), nombre), QStringLiteral("   2"));
  EXPECT_EQ(nombre, QStringLiteral("BEBIDAS")) << "the caller's text is cleaned";
  const long rubros = contar(QStringLiteral("V_TA_RUBROS"));
  nombre = QStringLiteral("PRUEBA NUEVO");
  EXPECT_EQ(datos.CodigoCatalogo(QStringLiteral("v_ta_rubros"), nombre), QString()) << "a look-up makes nothing";
  QString vacio = QStringLiteral("','");
  EXPECT_EQ(datos.ElCodigo(QStringLiteral("v_ta_rubros"), vacio), QString()) << "no entry without a name";
  QString otro = QStringLiteral("PRUEBA");
  EXPECT_EQ(datos.ElCodigo(QStringLiteral("v_ta_colores"), otro), QString());
  EXPECT_EQ(contar(QStringLiteral("V_TA_RUBROS")), rubros);
  const QString creado = datos.ElCodigo(QStringLiteral("v_ta_rubros"), nombre);
  EXPECT_EQ(creado, DatosArtAlta::SiguienteCodigoCatalogo(columna(QStringLiteral(
                        "SELECT MAX(IDRUBRO) FROM V_TA_RUBROS WHERE DESCRIPCION <> 'PRUEBA NUEVO' GROUP BY LEFT(IDRUBRO, 1)"))));
  EXPECT_EQ(contar(QStringLiteral("V_TA_RUBROS")), rubros + 1);
  EXPECT_EQ(datos.ElCodigo(QStringLiteral("v_ta_rubros"), nombre), creado) << "found, not made twice";

  // The reads of the fields' validation.
  EXPECT_EQ(datos.NombreCatalogo(QStringLiteral("v_ta_unidad"), QStringLiteral("2")), QStringLiteral("KILOGRAMO"));
  EXPECT_EQ(datos.NombreCatalogo(QStringLiteral("VT_PROVEEDORES"), QStringLiteral("2.1.1.0003")),
            QStringLiteral("BEBIDAS DEL SUR S.R.L."));
  EXPECT_FALSE(datos.NombreCatalogo(QStringLiteral("v_ta_rubros"), QStringLiteral("ZZ")));
  EXPECT_EQ(datos.RubroPesable(QStringLiteral("4")), std::optional<bool>(true));
  EXPECT_EQ(datos.RubroPesable(QStringLiteral("1")), std::optional<bool>(false));
  EXPECT_EQ(datos.NombreLista(QStringLiteral("2")), QStringLiteral("LISTA MAYORISTA"));
  EXPECT_EQ(datos.NombreLista(QStringLiteral("9")), QString());
}

// A unit, brand or rubro code stored with blanks before its letters is found
// by the letters typed: its name shows, and the save takes the stored code
// and makes no second entry.
TEST_P(AltaRapida, ACodeStoredWithBlanksBeforeItsLettersIsFoundAsTyped) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('  QK', 'PRUEBA QUILATE')"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION, PESABLE) VALUES ('  QK', 'PRUEBA GRANEL', 1)"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('  QK', 'PRUEBA QUIKO')"));
  DatosArtAlta datos(db());
  EXPECT_EQ(datos.NombreCatalogo(QStringLiteral("v_ta_unidad"), QStringLiteral("QK")), QStringLiteral("PRUEBA QUILATE"));
  EXPECT_EQ(datos.NombreCatalogo(QStringLiteral("v_ta_tipoarticulo"), QStringLiteral(" QK ")), QStringLiteral("PRUEBA QUIKO"));
  EXPECT_EQ(datos.RubroPesable(QStringLiteral("QK")), std::optional<bool>(true));

  const long unidades = contar(QStringLiteral("V_TA_UNIDAD"));
  const long rubros = contar(QStringLiteral("V_TA_RUBROS"));
  const long marcas = contar(QStringLiteral("V_TA_TIPOARTICULO"));
  RegistroArtAlta r = yerba();
  r.idUnidad = r.idRubro = r.idTipo = QStringLiteral("QK");
  AjustesArtAlta a = ajustes();
  a.idLista.clear();
  const articulos::ResultadoAlta res = datos.Grabar(r, a);
  ASSERT_TRUE(res.hecho) << res.mensaje.toStdString();
  const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(res.codigo);
  EXPECT_EQ(valor(QStringLiteral("SELECT IDUNIDAD") + donde + QStringLiteral(" AND IDRUBRO = '  QK' AND IDTIPO = '  QK'")),
            QStringLiteral("  QK"));
  EXPECT_EQ(contar(QStringLiteral("V_TA_UNIDAD")), unidades);
  EXPECT_EQ(contar(QStringLiteral("V_TA_RUBROS")), rubros);
  EXPECT_EQ(contar(QStringLiteral("V_TA_TIPOARTICULO")), marcas);
}

TEST_P(AltaRapida, ANewCodeKeepsTheNumberingsLeadingZeros) {
  const QString alto = QStringLiteral("0000999").rightJustified(25, u' ');
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('%1', 'PRUEBA ALTO')").arg(alto));
  RegistroArtAlta r = yerba();
  r.codigoBarra.clear();
  r.pesable = true;
  AjustesArtAlta a = ajustes();
  a.idLista.clear();
  const articulos::ResultadoAlta res = DatosArtAlta(db()).Grabar(r, a);
  ASSERT_TRUE(res.hecho) << res.mensaje.toStdString();
  EXPECT_EQ(res.codigo, QStringLiteral("0001000").rightJustified(25, u' ')) << "not 1000";
  EXPECT_EQ(res.codigoBarra, QStringLiteral("0001000")) << "the in-store barcode is the number as written";
}

// The next number is counted on the digits: a code longer than any machine
// integer still gets the one after it.
TEST_P(AltaRapida, ANewCodeFollowsALongNumberOnItsDigits) {
  const QString alto = QStringLiteral("9999999999999999999999").rightJustified(25, u' ');
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('%1', 'PRUEBA ALTO')").arg(alto));
  RegistroArtAlta r = yerba();
  AjustesArtAlta a = ajustes();
  a.idLista.clear();
  const articulos::ResultadoAlta res = DatosArtAlta(db()).Grabar(r, a);
  ASSERT_TRUE(res.hecho) << res.mensaje.toStdString();
  EXPECT_EQ(res.codigo, QStringLiteral("10000000000000000000000").rightJustified(25, u' '));
}

TEST_P(AltaRapida, FamilyColourAndSizeCodesFromNames) {
  DatosArtAlta datos(db());
  const QChar nivel(0xFF);
  // An existing first level gets a new child after its last one; an empty last level is passed over.
  const QString hijo = DatosArtAlta::SiguienteCodigoFamilia(
      QStringLiteral("01"), 4, valor(QStringLiteral("SELECT MAX(IDFAMILIA) FROM V_TA_FAMILIAS WHERE IDFAMILIA LIKE '01__'")));
  QString nombre = QStringLiteral("ALMACÉN") + nivel + QStringLiteral(" PRUEBA, YERBAS ") + nivel + QStringLiteral("  ");
  const long familias = contar(QStringLiteral("V_TA_FAMILIAS"));
  EXPECT_EQ(datos.ElCodigo(QStringLiteral("V_TA_FAMILIAS"), nombre), hijo);
  EXPECT_EQ(nombre, QString()) << "the caller's text is the last level's";
  EXPECT_EQ(contar(QStringLiteral("V_TA_FAMILIAS")), familias + 1) << "only the missing level is made";
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_TA_FAMILIAS WHERE IDFAMILIA = '") + hijo + u'\''),
            QStringLiteral("PRUEBA YERBAS"));
  // Two new levels: the first level's next code, then its first child.
  const QString raiz = DatosArtAlta::SiguienteCodigoFamilia(
      {}, 2, valor(QStringLiteral("SELECT MAX(IDFAMILIA) FROM V_TA_FAMILIAS WHERE IDFAMILIA LIKE '__'")));
  nombre = QStringLiteral("PRUEBA ROPA") + nivel + QStringLiteral("PRUEBA REMERAS");
  EXPECT_EQ(datos.ElCodigo(QStringLiteral("v_ta_familias"), nombre), raiz + QStringLiteral("01"));
  EXPECT_EQ(nombre, QStringLiteral("PRUEBA REMERAS"));
  nombre = QStringLiteral("PRUEBA ROPA") + nivel + QStringLiteral("PRUEBA REMERAS");
  EXPECT_EQ(datos.CodigoCatalogo(QStringLiteral("v_ta_familias"), nombre), raiz + QStringLiteral("01")) << "found";
  EXPECT_EQ(contar(QStringLiteral("V_TA_FAMILIAS")), familias + 3);

  // Colours and sizes: numbered apart, after the numbered codes only (the
  // demo's colours are lettered, BL and NE; its sizes M, L and 40).
  const QString color = QStringLiteral("1").rightJustified(25, u' ');
  nombre = QStringLiteral("  PRUEBA ROJO ");
  EXPECT_EQ(datos.ElCodigo(QStringLiteral("Color"), nombre), color);
  EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'COLOR_ART_PRUEBA ROJO' AND "
                                 "GRUPO = 'DATOS'")),
            QStringLiteral("PRUEBA ROJO"));
  nombre = QStringLiteral("PRUEBA ROJO");
  EXPECT_EQ(datos.ElCodigo(QStringLiteral("COLOR"), nombre), color) << "found, not made twice";
  const QString talle = QStringLiteral("41").rightJustified(25, u' ');
  nombre = QStringLiteral("PRUEBA ROJO");
  EXPECT_EQ(datos.ElCodigo(QStringLiteral("talle"), nombre), talle) << "a size of the same name is another entry";
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM TA_CONFIGURACION WHERE CLAVE = 'TALLE_ART_PRUEBA ROJO'")), talle);
  nombre = QStringLiteral("NEGRO");
  EXPECT_EQ(datos.ElCodigo(QStringLiteral("Color"), nombre), QStringLiteral("NE")) << "as stored";
  nombre = QStringLiteral("   ");
  EXPECT_EQ(datos.ElCodigo(QStringLiteral("Color"), nombre), QString()) << "no entry without a name";
}

// The number is another station's until this one commits it: a save that
// never gets the number neither files its picture there nor deletes the
// pictures already there, and says in Spanish that the number was taken,
// with the next one.
TEST_P(AltaRapida, ANumberNotTakenKeepsItsPicturesAndIsToldInSpanish) {
  DatosArtAlta datos(db());
  const QString codigo = siguiente();
  const QString numero = codigo.trimmed();
  // Another station holds the number: its list row is there, its picture filed.
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, DESCRIPCIONARTICULO) "
                          "VALUES ('   1', 'V', '%1', 'PRUEBA DE OTRA ESTACION')")
               .arg(codigo));
  const QString suya = QDir(carpeta_.path()).filePath(numero + QStringLiteral(".jpg"));
  QImage roja(10, 10, QImage::Format_RGB32);
  roja.fill(Qt::red);
  ASSERT_TRUE(roja.save(suya, "JPG"));
  const auto contenido = [&] {
    QFile f(suya);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray antes = contenido();
  QTemporaryDir origen;
  const QString foto = fotoVerde(origen, "mia.bmp");
  ASSERT_FALSE(foto.isEmpty());
  for (const bool conFoto : {false, true}) {
    SCOPED_TRACE(conFoto ? "with a picture" : "without a picture");
    RegistroArtAlta r = yerba();
    r.hayImagen = conFoto;
    r.rutaImagen = conFoto ? foto : QString();
    const articulos::ResultadoAlta res = datos.Grabar(r, ajustes());
    EXPECT_FALSE(res.hecho);
    EXPECT_EQ(contenido(), antes) << "the other station's picture is left as it was";
    EXPECT_TRUE(res.mensaje.contains(QStringLiteral("El Codigo %1 ya fue utilizado").arg(numero))) << res.mensaje.toStdString();
    EXPECT_EQ(res.codigoSiguiente, QString::number(numero.toLongLong() + 1));
  }
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo)), QStringLiteral("0"));
}

// The next number is read from the codes of digits only; when it still
// names another article (its barcode, or its code written on the left),
// the save is refused and writes nothing.
TEST_P(AltaRapida, TheNextNumberSkipsCodesThatAreNoNumberAndIsRefusedWhenInUse) {
  DatosArtAlta datos(db());
  const QString codigo = siguiente();
  const QString numero = codigo.trimmed();
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('%1', 'PRUEBA NO ES NUMERO')")
               .arg(QStringLiteral("9e99").rightJustified(25, u' ')));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('%1', 'PRUEBA NO ES NUMERO')")
               .arg(QStringLiteral("12-5").rightJustified(25, u' ')));
  const struct {
    const char* caso;
    QString columna, valor;
  } ocupados[] = {
      {"another article's barcode", QStringLiteral("CODIGOBARRA"), codigo},
      {"a code written on the left", QStringLiteral("IDARTICULO"), numero},
  };
  for (const auto& o : ocupados) {
    SCOPED_TRACE(o.caso);
    const QString clave = QStringLiteral("IDARTICULO") == o.columna ? o.valor : QStringLiteral("PRUEBA-OCUPA");
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, CODIGOBARRA, DESCRIPCION) VALUES ('%1', '%2', 'PRUEBA OCUPA')")
                 .arg(clave, o.columna == QStringLiteral("CODIGOBARRA") ? o.valor : QStringLiteral("PRUEBA-BARRA")));
    const long articulos = contar(QStringLiteral("V_MA_ARTICULOS"));
    const long rubros = contar(QStringLiteral("V_TA_RUBROS"));
    const articulos::ResultadoAlta res = datos.Grabar(yerba(), ajustes());
    EXPECT_FALSE(res.hecho);
    EXPECT_EQ(res.mensaje, QStringLiteral("Error al obtener el nuevo codigo ") + numero);
    EXPECT_EQ(contar(QStringLiteral("V_MA_ARTICULOS")), articulos);
    EXPECT_EQ(contar(QStringLiteral("V_TA_RUBROS")), rubros);
    ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'PRUEBA OCUPA'"));
  }
  const articulos::ResultadoAlta res = datos.Grabar(yerba(), ajustes());
  ASSERT_TRUE(res.hecho) << res.mensaje.toStdString();
  EXPECT_EQ(res.codigo, codigo) << "the number after the highest code of digits";
}

// Three stations creating articles at the same moment, each a process with
// its own connection: each save gets a number of its own, in order, and
// none is refused.
TEST_P(AltaRapida, StationsCreatingAtOnceEachGetTheNextNumber) {
  const long primero = articulos::LeerNumeracion(db()).mayor + 1;
  const QList<ktprueba::Estacion> es = ktprueba::correrEstaciones(
      QStringLiteral(KT_ESTACION_PRUEBA), servidor(), base(), 3, {QStringLiteral("altas"), QStringLiteral("20")});
  for (const ktprueba::Estacion& e : es) {
    EXPECT_EQ(e.salida, 0) << e.errores.toStdString();
    for (const QString& l : e.lineas) EXPECT_TRUE(l.startsWith(u"ALTA ")) << l.toStdString();
  }
  QList<long> codigos;
  for (const QString& c : ktprueba::lineasCon(es, QStringLiteral("ALTA "))) codigos << c.toLong();
  std::sort(codigos.begin(), codigos.end());
  QList<long> esperados;
  for (long n = primero; n < primero + 60; ++n) esperados << n;
  EXPECT_EQ(codigos, esperados);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE DESCRIPCION LIKE 'PRUEBA ESTACION%'")),
            QStringLiteral("60"));
}

INSTANTIATE_TEST_SUITE_P(Motores, AltaRapida, KT_MOTORES);

}  // namespace
