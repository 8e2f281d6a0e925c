// The variants' data on both engines: codes, generation and suspension,
// loading, saving in one transaction, the barcode check, the picker's search
// and the parent commands, over small families of articles made here.
#include "articles/variants/DatosVariantes.h"

#include "support/BaseDatosPrueba.h"
#include "support/TodoONada.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/WriteFault.h"

#include <QRegularExpression>

namespace {

using articulos::variantes::ColumnasVariante;
using articulos::variantes::Combinaciones;
using articulos::variantes::ContextoVariantes;
using articulos::variantes::DatosVariantes;
using articulos::variantes::FilasVariante;
using articulos::variantes::FilaVariante;

// ---- Rules without a database ----

TEST(CodigosVariante, PartesCorteYDescripcion) {
  struct Caso {
    const char *padre, *sexo, *talle, *color, *codigo;
    bool cortado;
  };
  const Caso casos[] = {
      {"REM01", "H", "3", "12", "REM01|H|3|12", false},
      {"  REM01 ", "U", "                        3", " 12", "REM01|U|3|12", false},
      {"                   987654", "M", "38", "01", "987654|M|38|01", false},
      {"REM01", "H", "", "12", "REM01|H||12", false},
      {"ABCDEFGHIJKLMNOPQRS", "H", "38", "12", "ABCDEFGHIJKLMNOPQRS|H|38|", true},  // 27 cut to 25, trimmed
  };
  for (const Caso& c : casos) {
    const QString p = QLatin1String(c.padre), s = QLatin1String(c.sexo), t = QLatin1String(c.talle),
                  k = QLatin1String(c.color);
    EXPECT_EQ(DatosVariantes::CodigoVariante(p, s, t, k), QLatin1String(c.codigo)) << c.padre;
    EXPECT_EQ(DatosVariantes::CodigoCortado(p, s, t, k), c.cortado) << c.padre;
  }
  EXPECT_EQ(DatosVariantes::DescripcionVariante(QStringLiteral(" REMERA "), QStringLiteral("H"), QStringLiteral("M"),
                                                QStringLiteral("ROJO")),
            QStringLiteral("REMERA H M ROJO"));
  EXPECT_EQ(DatosVariantes::DescripcionVariante(QStringLiteral("REMERA"), QStringLiteral("u"), QStringLiteral("M"),
                                                QStringLiteral("ROJO")),
            QStringLiteral("REMERA M ROJO"));
}

TEST(CodigosVariante, TextosSiNoPalabrasDeTalleYSeparador) {
  for (const char* si : {"1", " si ", "s", "TRUE", "Verdadero"})
    EXPECT_EQ(DatosVariantes::TextoSiNo(QLatin1String(si)), QStringLiteral("SI")) << si;
  for (const char* no : {"-1", "", "0", "NO", "sip"})
    EXPECT_EQ(DatosVariantes::TextoSiNo(QLatin1String(no)), QStringLiteral("NO")) << no;
  for (const char* t : {"xl", "S", "XXXL", "42", "-1", "38,5", "1.5"})
    EXPECT_TRUE(DatosVariantes::EsPalabraTalle(QLatin1String(t))) << t;
  for (const char* t : {"", "REMERA", "1.2.3", "XXXXL", "-", "4A"})
    EXPECT_FALSE(DatosVariantes::EsPalabraTalle(QLatin1String(t))) << t;

  // "," and "." become the separator only in a size or measure that is a
  // number so far; a description keeps what was typed.
  struct Caso {
    int columna;
    QChar tecla;
    const char* texto;
    std::optional<QChar> sale;
  };
  const Caso casos[] = {
      {ColumnasVariante::Talle, u',', "38", QChar(u'.')},
      {ColumnasVariante::Talle, u'.', "38.", std::nullopt},
      {ColumnasVariante::Talle, u',', "XL", QChar(u',')},
      {ColumnasVariante::Talle, u'5', "38", QChar(u'5')},
      {ColumnasVariante::Descripcion, u',', "REMERA 3", QChar(u',')},
      {ColumnasVariante::CodigoBarra, u'.', "779", QChar(u'.')},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(DatosVariantes::CaracterEditado(c.columna, c.tecla, QLatin1String(c.texto), u'.'), c.sale)
        << c.columna << " " << c.texto;
}

// ---- On the database ----

class Variantes : public ktprueba::BaseDatosPrueba {
 protected:
  Variantes()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_variantes_datos"),
                         .nombre = QStringLiteral("variantes_datos"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                         .vaciarEnPg = {QStringLiteral("V_MA_ARTICULOS")}}) {}

  void despuesDeAbrir() override {
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE SUBSTRING(CLAVE,1,10) IN ('TALLE_ART_','COLOR_ART_')"));
    // Sizes S (code 1) and M (2), colours ROJO (12) and AZUL (13); codes as
    // the catalogue keeps them, right-aligned.
    const char* filas[][3] = {{"TALLE_ART_S", "1", "S"},
                              {"TALLE_ART_M", "2", "M"},
                              {"COLOR_ART_ROJO", "12", "ROJO"},
                              {"COLOR_ART_AZUL", "13", "AZUL"}};
    for (const auto& f : filas)
      ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, DESCRIPCION, VALOR) VALUES ('DATOS', '%1', "
                              "'%2', '%3')")
                   .arg(QLatin1String(f[0]), QString::fromLatin1(f[1]).rightJustified(25, u' '), QLatin1String(f[2])));
  }

  static QString lit(const QString& t) { return u'\'' + QString(t).replace(u'\'', QStringLiteral("''")) + u'\''; }
  // An article: code as stored, description, barcode, cost, and the
  // Procedencia it is linked to (none when empty).
  void articulo(const QString& codigo, const QString& descripcion, const QString& barra = {}, int costo = 0,
                const QString& procedencia = {}, const QString& extra = {}, const QString& valoresExtra = {}) {
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOBARRA, CODIGOBARRA1, COSTO, "
                            "PRECIO1, IDUNIDAD, PROCEDENCIA, SUSPENDIDO, URL1%1) VALUES (%2, %3, %4, %4, %5, %6, '   1', "
                            "%7, 0, '0'%8)")
                 .arg(extra, lit(codigo), lit(descripcion), barra.isEmpty() ? QStringLiteral("NULL") : lit(barra))
                 .arg(costo)
                 .arg(costo * 2)
                 .arg(procedencia.isEmpty() ? QStringLiteral("NULL") : lit(procedencia), valoresExtra));
  }
  QString de(const QString& codigo, const char* columna) {
    return valor(QStringLiteral("SELECT %1 FROM V_MA_ARTICULOS WHERE IDARTICULO = %2").arg(QLatin1String(columna), lit(codigo)));
  }
  bool marcado(const QString& codigo, const char* columna) {
    return valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = %1 AND %2 = 1")
                     .arg(lit(codigo), QLatin1String(columna))) == u"1";
  }
  QStringList codigos(const QString& donde = QStringLiteral("1 = 1")) {
    return columna(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE ") + donde + " ORDER BY IDARTICULO");
  }
  static QStringList codigosDe(const FilasVariante& filas) {
    QStringList out;
    for (const FilaVariante& f : filas) out << f.codigo;
    return out;
  }
  DatosVariantes datos(const QString& padre, const QString& desc = QStringLiteral("REMERA"), bool procedencia = false) {
    return DatosVariantes(db(), ContextoVariantes{padre, desc, procedencia, false});
  }
  // Statements sent, by kind.
  static int cuantas(const QStringList& s, const char* inicio) {
    int n = 0;
    for (const QString& t : s) n += t.trimmed().startsWith(QLatin1String(inicio), Qt::CaseInsensitive);
    return n;
  }
};

// The parent's variants are the codes that begin with its code and "|"
// exactly: wildcards and quotes in the code are themselves, and a blank
// parent reaches no article at all.
TEST_P(Variantes, LaCondicionNoAlcanzaAOtrosPadres) {
  articulo(QStringLiteral("A_1"), QStringLiteral("PADRE"));
  articulo(QStringLiteral("A_1|H|1|12"), QStringLiteral("SUYA"));
  articulo(QStringLiteral("AX1|H|1|12"), QStringLiteral("DE OTRO"));
  articulo(QStringLiteral("O'NEIL|H|1|12"), QStringLiteral("CON COMILLA"));
  articulo(QStringLiteral("|H|1|12"), QStringLiteral("SIN PADRE"));
  articulo(QStringLiteral("SUELTO"), QStringLiteral("SIN PROCEDENCIA"));

  EXPECT_EQ(codigosDe(datos(QStringLiteral("A_1")).Cargar().filas), QStringList{QStringLiteral("A_1|H|1|12")});
  EXPECT_EQ(codigosDe(datos(QStringLiteral("O'NEIL")).Cargar().filas), QStringList{QStringLiteral("O'NEIL|H|1|12")});
  for (const bool procedencia : {false, true}) {
    DatosVariantes d = datos(QStringLiteral("  "), QStringLiteral("REMERA"), procedencia);
    EXPECT_FALSE(d.HayPadre());
    EXPECT_TRUE(d.Cargar().filas.isEmpty()) << procedencia;
    EXPECT_EQ(d.Suspender({{QStringLiteral("H")}, {}, {}}).articulos, 0);
    FilasVariante filas{FilaVariante{.codigo = QStringLiteral("|H|1|13"), .sexo = QStringLiteral("H")}};
    EXPECT_FALSE(d.Grabar(filas).grabado);
    EXPECT_TRUE(d.Generar({{QStringLiteral("H")}, {QStringLiteral("S")}, {QStringLiteral("ROJO")}}).filas.isEmpty());
  }
  EXPECT_FALSE(marcado(QStringLiteral("|H|1|12"), "SUSPENDIDO"));
  EXPECT_EQ(codigos().size(), 6);
}

// Sex by sex, size by size, colour by colour; stored combinations bring their
// barcode and web flag, stored variants not generated follow in code order;
// the whole generation is two reads.
TEST_P(Variantes, GeneraLasCombinacionesMarcadasYAgregaLasGuardadas) {
  articulo(QStringLiteral("REM01"), QStringLiteral("REMERA"), QStringLiteral("7790000"));
  articulo(QStringLiteral("REM01|H|2|12"), QStringLiteral("VIEJA"), QStringLiteral("7791111"));
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET URL1 = 'SI' WHERE IDARTICULO = 'REM01|H|2|12'"));
  articulo(QStringLiteral("REM01|J|1|13"), QStringLiteral("JUNIOR AZUL"));
  sentencias();

  const DatosVariantes::Generacion g =
      datos(QStringLiteral("REM01"))
          .Generar({{QStringLiteral("H"), QStringLiteral("M")}, {QStringLiteral("S"), QStringLiteral("m")},
                    {QStringLiteral("ROJO"), QStringLiteral(""), QStringLiteral("AZUL")}});
  EXPECT_EQ(cuantas(sentencias(), "SELECT"), 2);
  EXPECT_TRUE(g.aviso.isEmpty());
  EXPECT_TRUE(g.repetidos.isEmpty());
  EXPECT_EQ(codigosDe(g.filas),
            (QStringList{"REM01|H|1|12", "REM01|H|1|13", "REM01|H|2|12", "REM01|H|2|13", "REM01|M|1|12",
                         "REM01|M|1|13", "REM01|M|2|12", "REM01|M|2|13", "REM01|J|1|13"}));
  const FilaVariante& guardada = g.filas[2];
  EXPECT_EQ(guardada.descripcion, QStringLiteral("REMERA H m ROJO"));
  EXPECT_EQ(guardada.codigoBarra, QStringLiteral("7791111"));
  EXPECT_TRUE(guardada.mostrarWeb);
  EXPECT_EQ(guardada.codigoGuardado, QStringLiteral("REM01|H|2|12"));
  EXPECT_TRUE(g.filas[0].codigoGuardado.isEmpty());
  EXPECT_FALSE(g.filas[0].mostrarWeb);
  EXPECT_FALSE(g.filas[0].suspendido);
  const FilaVariante& agregada = g.filas.last();
  EXPECT_EQ(agregada.descripcion, QStringLiteral("JUNIOR AZUL"));
  EXPECT_EQ(agregada.sexo, QStringLiteral("J"));
  EXPECT_EQ(agregada.talle, QStringLiteral("S"));
  EXPECT_EQ(agregada.color, QStringLiteral("AZUL"));

  EXPECT_EQ(datos(QStringLiteral("REM01")).Generar({{QStringLiteral("H")}, {QStringLiteral("S")}, {}}).aviso,
            QStringLiteral("Debe seleccionar al menos un color."));

  // Stored variants join rows that do not hold them yet, case aside.
  FilasVariante filas{g.filas[0], FilaVariante{.codigo = QStringLiteral("rem01|h|2|12")}, FilaVariante{}};
  datos(QStringLiteral("REM01")).AgregaGuardadas(filas);
  EXPECT_EQ(codigosDe(filas), (QStringList{"REM01|H|1|12", "rem01|h|2|12", "", "REM01|J|1|13"}));
  EXPECT_FALSE(datos(QStringLiteral("REM01")).FilaDeArticulo(QStringLiteral("NO EXISTE")));
}

// Two combinations whose codes agree in their first 25 characters never
// share a code: the later one is refused and named.
TEST_P(Variantes, UnCodigoCortadoQueYaTomoOtraCombinacionSeRechaza) {
  const QString padre = QStringLiteral("ABCDEFGHIJKLMNOPQRST");  // 20 + "|H|1|" = 25
  articulo(padre, QStringLiteral("LARGO"));
  const DatosVariantes::Generacion g =
      datos(padre, QStringLiteral("LARGO"))
          .Generar({{QStringLiteral("H")}, {QStringLiteral("S"), QStringLiteral("M")},
                    {QStringLiteral("ROJO"), QStringLiteral("AZUL")}});
  EXPECT_EQ(codigosDe(g.filas), (QStringList{padre + "|H|1|", padre + "|H|2|"}));
  EXPECT_EQ(g.repetidos, (QStringList{"LARGO H S AZUL", "LARGO H M AZUL"}));
}

// Unticking suspends the parent's unsuspended four-part variants of that
// key, size or colour (any case), in one statement; others stay.
TEST_P(Variantes, DesmarcarSuspendeSoloLasVariantesDelPadre) {
  articulo(QStringLiteral("REM01"), QStringLiteral("REMERA"));
  for (const char* c : {"REM01|H|1|12", "REM01|j|1|12", "REM01|J|2|13", "REM01|M|2|13", "REM01|M|1|12|X",
                        "REM011|J|1|12", "OTRO|J|1|12"})
    articulo(QLatin1String(c), QStringLiteral("V"));
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET SUSPENDIDO = NULL WHERE IDARTICULO = 'REM01|J|2|13'"));
  sentencias();
  EXPECT_EQ(datos(QStringLiteral("REM01")).Suspender({{QStringLiteral("J")}, {}, {QStringLiteral("AZUL")}}).articulos, 2);
  const QStringList s = sentencias();
  EXPECT_EQ(cuantas(s, "UPDATE"), 1) << s.join(u'\n').toStdString();
  QStringList suspendidas = codigos(QStringLiteral("SUSPENDIDO = 1"));
  suspendidas.sort();
  EXPECT_EQ(suspendidas, (QStringList{"REM01|M|2|13", "REM01|j|1|12"}));
  EXPECT_EQ(datos(QStringLiteral("REM01")).Suspender({{}, {QStringLiteral("TALLE S")}, {}}).articulos, 1);
  EXPECT_TRUE(marcado(QStringLiteral("REM01|H|1|12"), "SUSPENDIDO"));
  EXPECT_FALSE(marcado(QStringLiteral("REM01|M|1|12|X"), "SUSPENDIDO"));
}

// Loading reads each variant's sex, size and colour from its code (code
// mode) or from its own columns (Procedencia mode), and ticks the
// combinations of the unsuspended ones.
TEST_P(Variantes, CargaLeeSexoTalleYColorSegunElModo) {
  articulo(QStringLiteral("REM01"), QStringLiteral("REMERA"));
  articulo(QStringLiteral("REM01|H|1|12"), QStringLiteral(" REMERA H S ROJO "), QStringLiteral("  7791"));
  // Size "M" (a key letter too) and an unknown colour.
  articulo(QStringLiteral("REM01|H|M|99"), QStringLiteral("MEDIANA"));
  articulo(QStringLiteral("REM01|M|2|13"), QStringLiteral("SUSP"));
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1 WHERE IDARTICULO = 'REM01|M|2|13'"));
  sentencias();
  const DatosVariantes::Carga c = datos(QStringLiteral("REM01")).Cargar();
  EXPECT_EQ(cuantas(sentencias(), "SELECT"), 2);
  ASSERT_EQ(c.filas.size(), 3);
  EXPECT_EQ(c.filas[0].descripcion, QStringLiteral("REMERA H S ROJO"));
  EXPECT_EQ(c.filas[0].codigoBarra, QStringLiteral("7791"));
  EXPECT_EQ(c.filas[0].talle, QStringLiteral("S"));
  EXPECT_EQ(c.filas[0].color, QStringLiteral("ROJO"));
  EXPECT_EQ(c.filas[1].sexo, QStringLiteral("H")) << "the key in its place, not the size";
  EXPECT_TRUE(c.filas[2].suspendido);
  EXPECT_EQ(c.marcadas.sexos, QStringList{"H"});
  EXPECT_EQ(c.marcadas.talles, QStringList{"S"});
  EXPECT_EQ(c.marcadas.colores, QStringList{"ROJO"});
  EXPECT_TRUE(c.filas[0].procedencia.isEmpty());

  // Procedencia mode: linked by PROCEDENCIA (the parent's stored form), its
  // own columns first, the code when they are blank.
  const QString padre = QStringLiteral("555").rightJustified(25, u' ');
  articulo(padre, QStringLiteral("CAMISA"));
  articulo(QStringLiteral("CAM-ROJA"), QStringLiteral("CAMISA ROJA"), {}, 0, padre,
           QStringLiteral(", SEXODEFAULT, TALLEDEFAULT, COLORDEFAULT"), QStringLiteral(", 'M', 'XL', 'BORRAVINO'"));
  articulo(QStringLiteral("555|H|2|13"), QStringLiteral("CAMISA H M AZUL"), {}, 0, padre);
  articulo(QStringLiteral("CAM-OTRA"), QStringLiteral("OTRA"), {}, 0, QStringLiteral("555"));
  const DatosVariantes::Carga p = datos(QStringLiteral("555"), QStringLiteral("CAMISA"), true).Cargar();
  ASSERT_EQ(codigosDe(p.filas), (QStringList{"555|H|2|13", "CAM-ROJA"}));
  EXPECT_EQ(p.filas[0].sexo + p.filas[0].talle + p.filas[0].color, QStringLiteral("HMAZUL"));
  EXPECT_EQ(p.filas[0].procedencia, QStringLiteral("555|H|M"));
  EXPECT_EQ(p.filas[1].sexo + p.filas[1].talle + p.filas[1].color, QStringLiteral("MXLBORRAVINO"));
  EXPECT_EQ(p.filas[1].procedencia, QStringLiteral("555|M|XL"));
}

// Saving in code mode: new rows become copies of the parent (prices, units;
// not its barcodes or row number) with the row's values, stored rows are
// updated (a changed code renames), unchanged rows are not written, and
// everything travels in one transaction with no look-up per row.
TEST_P(Variantes, GrabaCopiasDelPadreYActualizaLasGuardadas) {
  articulo(QStringLiteral("REM01"), QStringLiteral("REMERA"), QStringLiteral("7790000"), 100);
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET PRESENTACION = 'CAJA', IDRUBRO = '  7' WHERE IDARTICULO = 'REM01'"));
  articulo(QStringLiteral("REM01|H|1|12"), QStringLiteral("REMERA H S ROJO"), QStringLiteral("7791111"), 5);
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET SEXODEFAULT = 'H', TALLEDEFAULT = 'S', COLORDEFAULT = 'ROJO' "
                          "WHERE IDARTICULO = 'REM01|H|1|12'"));
  articulo(QStringLiteral("REM01|H|2|12"), QStringLiteral("VIEJA"), {}, 5);
  articulo(QStringLiteral("REM01|H|2|13"), QStringLiteral("A RENOMBRAR"), {}, 5);

  DatosVariantes d = datos(QStringLiteral("REM01"));
  FilasVariante filas = d.Cargar().filas;
  ASSERT_EQ(filas.size(), 3);
  filas[1].descripcion = QStringLiteral("REMERA H M ROJO");
  filas[1].codigoProveedor = QStringLiteral("PRV-9");
  filas[1].suspendido = true;
  filas[2].codigo = QStringLiteral("REM01|J|2|13");
  filas[2].sexo = QStringLiteral("J");
  FilaVariante nueva{.mostrarWeb = true,
                     .codigo = QStringLiteral("REM01|M|1|13"),
                     .descripcion = QStringLiteral("REMERA M S AZUL D'ORO"),
                     .sexo = QStringLiteral("M"),
                     .talle = QStringLiteral("S"),
                     .color = QStringLiteral("AZUL"),
                     .codigoBarra = QStringLiteral("123"),
                     .codigoProveedor = QStringLiteral("PRV-1")};
  filas << nueva << FilaVariante{};  // and the grid's trailing empty row
  const qint64 idPadre = de(QStringLiteral("REM01"), "ID").toLongLong();
  sentencias();
  const DatosVariantes::Grabacion r = d.Grabar(filas);
  const QStringList s = sentencias();
  ASSERT_TRUE(r.grabado) << r.aviso.texto.toStdString();
  EXPECT_EQ(r.agregados, 1);
  EXPECT_EQ(r.actualizados, 2);  // the first row is unchanged
  EXPECT_EQ(cuantas(s, "UPDATE"), 2) << s.join(u'\n').toStdString();
  EXPECT_EQ(cuantas(s, "INSERT"), 1);
  EXPECT_LE(cuantas(s, "SELECT"), 3);  // barcodes, stored rows, the parent

  const QString n = QStringLiteral("REM01|M|1|13");
  EXPECT_EQ(de(n, "DESCRIPCION"), QStringLiteral("REMERA M S AZUL D'ORO"));
  EXPECT_DOUBLE_EQ(de(n, "COSTO").toDouble(), 100);
  EXPECT_DOUBLE_EQ(de(n, "PRECIO1").toDouble(), 200);
  EXPECT_EQ(de(n, "PRESENTACION"), QStringLiteral("CAJA"));
  EXPECT_EQ(de(n, "IDRUBRO"), QStringLiteral("  7"));
  EXPECT_EQ(de(n, "CODIGOBARRA").trimmed(), QStringLiteral("123"));
  EXPECT_EQ(de(n, "CODIGOBARRA1"), QStringLiteral("NULL"));
  EXPECT_EQ(de(n, "CODIGOARTPROVEEDOR"), QStringLiteral("PRV-1"));
  EXPECT_EQ(de(n, "SEXODEFAULT") + de(n, "TALLEDEFAULT") + de(n, "COLORDEFAULT"), QStringLiteral("MSAZUL"));
  EXPECT_EQ(de(n, "URL1"), QStringLiteral("1"));
  EXPECT_NE(de(n, "ID").toLongLong(), idPadre);
  EXPECT_EQ(de(QStringLiteral("REM01|H|2|12"), "DESCRIPCION"), QStringLiteral("REMERA H M ROJO"));
  EXPECT_EQ(de(QStringLiteral("REM01|H|2|12"), "CODIGOARTPROVEEDOR"), QStringLiteral("PRV-9"));
  EXPECT_TRUE(marcado(QStringLiteral("REM01|H|2|12"), "SUSPENDIDO"));
  EXPECT_EQ(de(QStringLiteral("REM01|J|2|13"), "DESCRIPCION"), QStringLiteral("A RENOMBRAR"));
  EXPECT_EQ(codigos(QStringLiteral("IDARTICULO = 'REM01|H|2|13'")), QStringList{});
  EXPECT_EQ(filas[2].codigoGuardado, QStringLiteral("REM01|J|2|13"));
  EXPECT_EQ(filas[3].codigoGuardado, n);
  EXPECT_EQ(de(QStringLiteral("REM01"), "DESCRIPCION"), QStringLiteral("REMERA"));

  // They reload as saved, and saving them again writes nothing.
  FilasVariante otra = d.Cargar().filas;
  EXPECT_EQ(codigosDe(otra), (QStringList{"REM01|H|1|12", "REM01|H|2|12", "REM01|J|2|13", n}));
  EXPECT_EQ(otra[3].descripcion, nueva.descripcion);
  EXPECT_TRUE(otra[3].mostrarWeb);
  sentencias();
  const DatosVariantes::Grabacion r2 = d.Grabar(otra);
  EXPECT_TRUE(r2.grabado);
  EXPECT_FALSE(r2.huboSentencias);
  EXPECT_EQ(cuantas(sentencias(), "UPDATE"), 0);
}

// A save the database refuses writes nothing at all and says why; the rows
// keep their stored codes, so the window keeps its changes for another try.
TEST_P(Variantes, UnaGrabacionFallidaNoDejaNadaEscrito) {
  articulo(QStringLiteral("REM01"), QStringLiteral("REMERA"), {}, 100);
  articulo(QStringLiteral("REM01|H|1|12"), QStringLiteral("UNA"));
  articulo(QStringLiteral("OCUPADO"), QStringLiteral("OTRO ARTICULO"));
  DatosVariantes d = datos(QStringLiteral("REM01"));
  FilasVariante filas = d.Cargar().filas;
  filas.prepend(FilaVariante{.codigo = QStringLiteral("REM01|M|1|12"), .descripcion = QStringLiteral("NUEVA")});
  filas[1].descripcion = QStringLiteral("CAMBIADA");
  filas[1].codigo = QStringLiteral("OCUPADO");  // renamed onto another article
  const DatosVariantes::Grabacion r = d.Grabar(filas);
  EXPECT_FALSE(r.grabado);
  EXPECT_TRUE(r.aviso.error);
  EXPECT_FALSE(r.aviso.texto.isEmpty());
  EXPECT_EQ(codigos(), (QStringList{"OCUPADO", "REM01", "REM01|H|1|12"}));
  EXPECT_EQ(de(QStringLiteral("REM01|H|1|12"), "DESCRIPCION"), QStringLiteral("UNA"));
  EXPECT_TRUE(filas[0].codigoGuardado.isEmpty());
  EXPECT_EQ(filas[1].codigoGuardado, QStringLiteral("REM01|H|1|12"));
}

// Every write of a save refused in turn (a new copy of the parent, a stored
// variant updated, the family's web flag), and its commit: nothing of it
// stays, the rows keep their stored codes, and the reason is told.
TEST_P(Variantes, CadaEscrituraQueFallaNoDejaNada) {
  const QString padre = QStringLiteral("555").rightJustified(25, u' ');
  articulo(padre, QStringLiteral("CAMISA"), QStringLiteral("7700"), 40);
  articulo(QStringLiteral("CAM-R"), QStringLiteral("CAMISA ROJA"), {}, 0, padre);
  articulo(QStringLiteral("CAM-A"), QStringLiteral("CAMISA AZUL"), {}, 0, padre);
  DatosVariantes d = datos(QStringLiteral("555"), QStringLiteral("CAMISA"), true);
  const auto r = ktprueba::TodoONada(conexion(), [&] {
    FilasVariante filas = d.Generar({{QStringLiteral("H")}, {QStringLiteral("S")}, {QStringLiteral("ROJO")}}).filas;
    for (FilaVariante& f : filas)
      if (!f.codigoGuardado.isEmpty()) f.descripcion += QStringLiteral(" D'ORO");
    const DatosVariantes::Grabacion g = d.Grabar(filas, true, true);
    if (!g.grabado) {
      EXPECT_TRUE(g.aviso.error);
      EXPECT_TRUE(g.aviso.texto.contains(QLatin1String(ado::WriteFault::kMessage))) << g.aviso.texto.toStdString();
      for (const FilaVariante& f : filas)
        EXPECT_TRUE(f.codigoGuardado.isEmpty() || f.codigoGuardado.startsWith(QLatin1String("CAM-")));
    }
    return g.grabado;
  });
  EXPECT_EQ(r.escrituras, 4);  // one copy, two updates, the web flag
  EXPECT_EQ(de(QStringLiteral("CAM-R"), "DESCRIPCION"), QStringLiteral("CAMISA ROJA D'ORO"));
}

// Refused before anything is written: two rows that end under one code, the
// parent as a row, a barcode twice in the grid or on another article.
TEST_P(Variantes, RechazaCodigosRepetidosElPadreYBarrasEnUso) {
  articulo(QStringLiteral("REM01"), QStringLiteral("REMERA"), {}, 100);
  articulo(QStringLiteral("REM01|H|1|12"), QStringLiteral("UNA"), QStringLiteral("779001").rightJustified(25, u' '));
  articulo(QStringLiteral("OTRO"), QStringLiteral("OTRO ARTICULO"), QStringLiteral("555"));
  const auto fila = [](const char* codigo, const char* barra) {
    return FilaVariante{.codigo = QLatin1String(codigo), .descripcion = QStringLiteral("D"), .codigoBarra = QLatin1String(barra)};
  };
  struct Caso {
    const char* nombre;
    FilasVariante filas;
    const char* aviso;
  };
  const Caso casos[] = {
      {"codigo repetido", {fila("REM01|M|1|12", ""), fila("rem01|m|1|12 ", "")}, "esta repetido"},
      {"el padre", {fila("REM01|M|1|12", ""), fila("REM01", "")}, "padre"},
      {"barra dos veces", {fila("REM01|M|1|12", "42"), fila("REM01|M|1|13", "42")}, "REM01|M|1|12"},
      {"barra de otro", {fila("REM01|M|1|12", "555")}, "OTRO - OTRO ARTICULO"},
  };
  DatosVariantes d = datos(QStringLiteral("REM01"));
  for (const Caso& c : casos) {
    FilasVariante filas = c.filas;
    const DatosVariantes::Grabacion r = d.Grabar(filas);
    EXPECT_FALSE(r.grabado) << c.nombre;
    EXPECT_FALSE(r.aviso.error) << c.nombre;
    EXPECT_TRUE(r.aviso.texto.contains(QLatin1String(c.aviso))) << c.nombre << ": " << r.aviso.texto.toStdString();
  }
  EXPECT_EQ(codigos().size(), 3);
  EXPECT_EQ(DatosVariantes::MensajeBarraEnUso({QStringLiteral("OTRO"), QStringLiteral("OTRO ARTICULO"), QStringLiteral(" 555")}),
            QStringLiteral("Ya se informo el codigo de barras ingresado.\r\nArticulo : OTRO - OTRO ARTICULO\r\nCodigo de "
                           "Barra : 555"));

  // The editor's check: the row's own article (stored right-aligned) is no
  // conflict; another row's or another article's barcode is.
  FilasVariante filas = d.Cargar().filas;
  filas << fila("REM01|M|1|12", "42") << FilaVariante{};
  EXPECT_FALSE(d.ValidaCodigoBarra(filas, 0, QStringLiteral("779001")));
  EXPECT_FALSE(d.ValidaCodigoBarra(filas, 0, QStringLiteral("  ")));
  EXPECT_EQ(d.ValidaCodigoBarra(filas, 0, QStringLiteral("42"))->codigo, QStringLiteral("REM01|M|1|12"));
  EXPECT_EQ(d.ValidaCodigoBarra(filas, 1, QStringLiteral("555"))->codigo, QStringLiteral("OTRO"));
  EXPECT_EQ(d.ValidaCodigoBarra(filas, 1, QStringLiteral("779001"))->codigo, QStringLiteral("REM01|H|1|12"));
}

// Procedencia mode: rows are stored under their Procedencia text and linked
// to the parent; a stored article keeps its code; the parent itself is never
// written; the family's web flag goes in the same transaction.
TEST_P(Variantes, EnModoProcedenciaLasFilasSeVinculanAlPadre) {
  const QString padre = QStringLiteral("555").rightJustified(25, u' ');
  articulo(padre, QStringLiteral("CAMISA"), QStringLiteral("7700"), 40);
  articulo(QStringLiteral("SUELTA"), QStringLiteral("CAMISA SUELTA"));
  DatosVariantes d = datos(QStringLiteral("555"), QStringLiteral("CAMISA"), true);
  FilasVariante filas = d.Generar({{QStringLiteral("H")}, {QStringLiteral("S")}, {QStringLiteral("ROJO")}}).filas;
  ASSERT_EQ(filas.size(), 1);
  filas << *d.FilaDeArticulo(QStringLiteral("SUELTA")) << FilaVariante{};  // and the grid's empty row
  filas[1].sexo = QStringLiteral("M");
  filas[1].talle = QStringLiteral("L");
  d.ActualizaProcedencia(filas[1]);
  const DatosVariantes::Grabacion r = d.Grabar(filas, true, true);
  ASSERT_TRUE(r.grabado) << r.aviso.texto.toStdString();
  EXPECT_EQ(codigos(QStringLiteral("PROCEDENCIA = ") + lit(padre)), (QStringList{"555|H|S", "SUELTA"}));
  EXPECT_DOUBLE_EQ(de(QStringLiteral("555|H|S"), "COSTO").toDouble(), 40);
  EXPECT_EQ(de(QStringLiteral("SUELTA"), "TALLEDEFAULT"), QStringLiteral("L"));
  EXPECT_EQ(de(padre, "PROCEDENCIA"), QStringLiteral("NULL"));
  EXPECT_EQ(de(padre, "URL1"), QStringLiteral("1"));
  EXPECT_EQ(de(QStringLiteral("555|H|S"), "URL1"), QStringLiteral("1"));
  EXPECT_EQ(filas[0].codigoGuardado, QStringLiteral("555|H|S"));
  const DatosVariantes::WebFamilia w = d.LeeMostrarWeb();
  EXPECT_TRUE(w.visible);
  EXPECT_TRUE(w.marcado);
  EXPECT_FALSE(w.mixto);

  // A new row whose sex and size are blank would be stored under the
  // parent's own code, and the parent loaded as a row would be updated as a
  // variant: both refused.
  FilaVariante sinTalle{.codigo = QStringLiteral("X"), .descripcion = QStringLiteral("SIN TALLE")};
  d.ActualizaProcedencia(sinTalle);
  for (const FilaVariante& f : {sinTalle, *d.FilaDeArticulo(QStringLiteral("555"))}) {
    FilasVariante una{f};
    const DatosVariantes::Grabacion r2 = d.Grabar(una);
    EXPECT_FALSE(r2.grabado);
    EXPECT_TRUE(r2.aviso.texto.contains(QLatin1String("padre"))) << r2.aviso.texto.toStdString();
  }
  EXPECT_EQ(de(padre, "DESCRIPCION"), QStringLiteral("CAMISA"));
  // Two new rows of one sex and size would share their Procedencia code:
  // refused; stored ones keep their own codes and are saved.
  FilasVariante dos = d.Generar({{QStringLiteral("M")}, {QStringLiteral("M")}, {QStringLiteral("ROJO"), QStringLiteral("AZUL")}}).filas;
  EXPECT_TRUE(d.Grabar(dos).aviso.texto.contains(QLatin1String("555|M|M esta repetido")));
  EXPECT_EQ(codigos().size(), 3);
  articulo(QStringLiteral("CAM-R"), QStringLiteral("CAMISA ROJA"), {}, 0, padre);
  articulo(QStringLiteral("CAM-A"), QStringLiteral("CAMISA AZUL"), {}, 0, padre);
  FilasVariante guardadas = d.Cargar().filas;
  for (FilaVariante& f : guardadas) {
    f.sexo = QStringLiteral("M");
    f.talle = QStringLiteral("M");
    d.ActualizaProcedencia(f);
  }
  const DatosVariantes::Grabacion r3 = d.Grabar(guardadas);
  EXPECT_TRUE(r3.grabado) << r3.aviso.texto.toStdString();
  EXPECT_EQ(de(QStringLiteral("CAM-R"), "TALLEDEFAULT"), QStringLiteral("M"));
  ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO IN ('CAM-R', 'CAM-A')"));

  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET URL1 = '0' WHERE IDARTICULO = 'SUELTA'"));
  EXPECT_TRUE(d.LeeMostrarWeb().mixto);
  EXPECT_FALSE(datos(QStringLiteral("555")).LeeMostrarWeb().visible);
}

// The picker lists the articles that share the parent's significant words,
// or hold the typed text literally, never the parent itself.
TEST_P(Variantes, ElSelectorBuscaSimilaresYTextoLiteral) {
  articulo(QStringLiteral("P1"), QStringLiteral("REMERA LISA XL 42"));
  articulo(QStringLiteral("A1"), QStringLiteral("REMERA LISA ROJA"));
  articulo(QStringLiteral("A2"), QStringLiteral("LISA REMERA"));
  articulo(QStringLiteral("A3"), QStringLiteral("REMERA ESTAMPADA"));
  articulo(QStringLiteral("A4"), QStringLiteral("GORRA 50% OFF"), QStringLiteral("B50X"));
  articulo(QStringLiteral("A5"), QStringLiteral("GORRA 50 OFF"));
  const auto lista = [](const QList<articulos::variantes::ArticuloListado>& l) {
    QStringList out;
    for (const auto& a : l) out << a.codigo;
    return out;
  };
  DatosVariantes d = datos(QStringLiteral("P1"), QStringLiteral("REMERA LISA XL 42"));
  EXPECT_EQ(lista(d.BuscaArticulos({})), (QStringList{"A2", "A1"}));
  EXPECT_EQ(lista(d.BuscaArticulos(QStringLiteral("50%"))), (QStringList{"A4", "A2", "A1"}));
  EXPECT_EQ(lista(d.BuscaArticulos(QStringLiteral("REMERA LISA XL"))), (QStringList{"A2", "A1"}));
  EXPECT_EQ(lista(datos(QStringLiteral("P1"), QStringLiteral("XL 42")).BuscaArticulos({})), QStringList{});
  const auto a4 = d.BuscaArticulos(QStringLiteral("b50x"));
  ASSERT_FALSE(a4.isEmpty());
  EXPECT_EQ(a4.first().codigoBarra, QStringLiteral("B50X"));
}

// A new parent copies the shown one without its codes and barcodes and
// without being anyone's variant; a code in use is refused; a variant opened
// in Procedencia mode moves the window to its parent.
TEST_P(Variantes, CrearElegirYResolverElPadre) {
  const QString base = QStringLiteral("555").rightJustified(25, u' ');
  articulo(base, QStringLiteral("CAMISA"), QStringLiteral("7700").rightJustified(25, u' '), 40, {},
           QStringLiteral(", CODIGOARTPROVEEDOR, TALLEDEFAULT, PRESENTACION, IDRUBRO"),
           QStringLiteral(", 'PRV', 'M', 'CAJA', '  3'"));
  articulo(QStringLiteral("555|H|S"), QStringLiteral("CAMISA H S"), {}, 0, base);
  DatosVariantes d = datos(QStringLiteral("555"), QStringLiteral("CAMISA"), true);

  struct Caso {
    const char *codigo, *descripcion, *aviso;
    bool foco;
  };
  const Caso rechazos[] = {
      {" ", "X", "Debe informar el codigo del articulo padre.", true},
      {"NUEVO", "", "Debe informar la descripcion del articulo padre.", false},
      {"555", "X", "Ya existe un articulo con ese codigo.", true},
      {"7700", "X", "Ya existe un articulo con ese codigo.", true},  // a barcode names an article too
  };
  for (const Caso& c : rechazos) {
    const DatosVariantes::CreacionPadre r = d.CrearArticuloPadre(QLatin1String(c.codigo), QLatin1String(c.descripcion));
    EXPECT_FALSE(r.creado) << c.codigo;
    EXPECT_EQ(r.aviso.texto, QLatin1String(c.aviso)) << c.codigo;
    EXPECT_EQ(r.focoEnCodigo, c.foco) << c.codigo;
  }
  const DatosVariantes::CreacionPadre r = d.CrearArticuloPadre(QStringLiteral(" 777 "), QStringLiteral(" CAMISA NUEVA "));
  ASSERT_TRUE(r.creado) << r.aviso.texto.toStdString();
  const QString nuevo = QStringLiteral("777").rightJustified(25, u' ');
  EXPECT_EQ(d.contexto().codPadre, nuevo);
  EXPECT_EQ(d.contexto().descPadre, QStringLiteral("CAMISA NUEVA"));
  EXPECT_DOUBLE_EQ(de(nuevo, "COSTO").toDouble(), 40);
  EXPECT_EQ(de(nuevo, "IDRUBRO"), QStringLiteral("  3"));
  for (const char* col : {"CODIGOBARRA", "CODIGOBARRA1", "CODIGOARTPROVEEDOR", "TALLEDEFAULT", "PRESENTACION", "PROCEDENCIA"})
    EXPECT_EQ(de(nuevo, col), QStringLiteral("NULL")) << col;
  EXPECT_EQ(d.Cargar().filas.size(), 0);

  // Opened on the variant: the window moves to its parent and selects it.
  DatosVariantes v = datos(QStringLiteral("555|H|S"), QStringLiteral("?"), true);
  EXPECT_EQ(v.ResuelvePadre().seleccionado, QStringLiteral("555|H|S"));
  EXPECT_EQ(v.contexto().codPadre, QStringLiteral("555"));
  EXPECT_EQ(v.contexto().descPadre, QStringLiteral("CAMISA"));
  DatosVariantes p = datos(QStringLiteral("555"), QStringLiteral("?"), true);
  EXPECT_TRUE(p.ResuelvePadre().seleccionado.isEmpty());
  EXPECT_EQ(p.contexto().descPadre, QStringLiteral("CAMISA"));

  EXPECT_TRUE(d.EligePadre(QStringLiteral("555")));
  EXPECT_EQ(d.contexto().codPadre, QStringLiteral("555"));
  EXPECT_EQ(d.contexto().descPadre, QStringLiteral("CAMISA"));
  EXPECT_FALSE(d.EligePadre(QStringLiteral("NO EXISTE")));
  EXPECT_EQ(d.contexto().codPadre, QStringLiteral("555"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Variantes, KT_MOTORES);

}  // namespace
