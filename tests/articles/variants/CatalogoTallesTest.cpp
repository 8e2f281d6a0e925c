// The size and colour catalogue of the variants: codes, look-ups, the
// writes of the maintenance panels and the stock matrix, on the demo
// database of both engines.
#include "CatalogoPrueba.h"

#include "articles/DatosArticulo.h"
#include "articles/variants/CatalogoTalles.h"
#include "articles/variants/MatrizStock.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "support/TodoONada.h"

#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"
#include "platform/ado/WriteFault.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"

namespace articulosprueba {
namespace {

using namespace articulos::variantes;

const QString kCodigo1 = QStringLiteral("1").rightJustified(25, u' ');

TEST(SexosVariantes, PalabrasYTextosTecleados) {
  const struct {
    const char* palabra;
    const char* clave;
  } palabras[] = {{"  femenino ", "M"}, {"hombre", "H"}, {"Otro", "O"}, {"H", "H"}, {"xl", "XL"},
                  {"indistinto", "U"},  {"F", "M"},      {"izquierda", "I"}};
  for (const auto& p : palabras)
    EXPECT_EQ(CatalogoTalles::NormalizaSexo(QString::fromUtf8(p.palabra)), QString::fromUtf8(p.clave)) << p.palabra;

  const struct {
    const char* tecleado;
    const char* clave;
    const char* texto;
  } textos[] = {{"Hombre", "H", "H - HOMBRE"}, {"bebe", "B", "B - BEBE"}, {"x - extra", "X", "X - EXTRA"},
                {"- X", "", ""},                {"Z -", "Z", "Z - Z"},    {"   ", "", ""}};
  for (const auto& t : textos) {
    const EntradaSexo e = CatalogoTalles::SexoDeTexto(QString::fromUtf8(t.tecleado));
    EXPECT_EQ(e.clave, QString::fromUtf8(t.clave)) << t.tecleado;
    EXPECT_EQ(e.texto, QString::fromUtf8(t.texto)) << t.tecleado;
  }
  ASSERT_EQ(CatalogoTalles::Sexos(false).size(), 5);
  EXPECT_EQ(CatalogoTalles::Sexos(false).at(1).texto, QStringLiteral("M - MUJER"));
  ASSERT_EQ(CatalogoTalles::Sexos(true).size(), 3);
  EXPECT_EQ(CatalogoTalles::Sexos(true).at(2).texto, QStringLiteral("U - INDISTINTO"));
}

class Catalogo : public PruebaCatalogo {};

// Codes are numbers right-aligned to 25; the next one follows the greatest
// number, whatever lettered codes an old catalogue holds.
TEST_P(Catalogo, CodigosYNombres) {
  ocultarCatalogo();
  CatalogoTalles c(db());
  EXPECT_EQ(c.NuevoTalle(), kCodigo1) << "an empty catalogue starts at 1";
  talle(QStringLiteral("  XL "), QStringLiteral("9"));
  talle(QStringLiteral("XXL"), QStringLiteral("10"));
  talle(QStringLiteral("MEDIANO"), QStringLiteral("M"), false);
  talle(QStringLiteral("SIN CODIGO"), {});
  color(QStringLiteral("ROJO"), QStringLiteral("12"), QStringLiteral("255"));
  EXPECT_EQ(c.NuevoTalle(), QStringLiteral("11").rightJustified(25, u' '));
  EXPECT_EQ(c.NuevoColor(), QStringLiteral("13").rightJustified(25, u' '));
  EXPECT_EQ(c.CodigoTalle(QStringLiteral("xl")), QStringLiteral("9").rightJustified(25, u' ')) << "blanks and case";
  EXPECT_EQ(c.CodigoTalle(QStringLiteral("SIN CODIGO")), QString());
  EXPECT_EQ(c.CodigoTalle(QStringLiteral("ROJO")), QString()) << "a colour is no size";
  EXPECT_EQ(c.CodigoColor(QStringLiteral("ROJO")), QStringLiteral("12").rightJustified(25, u' '));

  const struct {
    const char* variante;
    const char* talle;
    const char* color;
  } casos[] = {{"REM01|H|9|12", "XL", "ROJO"}, {"REM01|H|10|99", "XXL", ""}, {"REM01|H|9", "", ""},
               {"REM01|H|M|12", "MEDIANO", "ROJO"}, {"REM01", "", ""}};
  for (const auto& k : casos) {
    const QString v = QString::fromUtf8(k.variante);
    EXPECT_EQ(c.obtenerTalle(v), QString::fromUtf8(k.talle)) << k.variante;
    EXPECT_EQ(c.obtenerColor(v), QString::fromUtf8(k.color)) << k.variante;
  }
}

// The lists come by name; the sides wording makes "UNICO" of an empty kind,
// the other wording writes nothing.
TEST_P(Catalogo, ListasYUnicoDeLados) {
  ocultarCatalogo();
  CatalogoTalles c(db());
  EXPECT_TRUE(c.Talles(false).isEmpty());
  EXPECT_TRUE(c.Colores(false).isEmpty());
  EXPECT_EQ(contarCatalogo(), 0);

  const QList<ValorCatalogo> talles = c.Talles(true);
  ASSERT_EQ(talles.size(), 1);
  EXPECT_EQ(talles.at(0).nombre, QStringLiteral("UNICO"));
  EXPECT_EQ(talles.at(0).codigo, QStringLiteral("1"));
  const QList<ValorCatalogo> colores = c.Colores(true);
  ASSERT_EQ(colores.size(), 1);
  EXPECT_EQ(colores.at(0).color, CatalogoTalles::kFondoBoton);
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM TA_CONFIGURACION WHERE CLAVE = 'COLOR_ART_UNICO'")), kCodigo1);
  EXPECT_EQ(c.Talles(true).size(), 1) << "made once";

  color(QStringLiteral("BLANCO"), QStringLiteral("2"), QStringLiteral("16777215"));
  color(QStringLiteral("AZUL"), QStringLiteral("3"), QStringLiteral("16711680"));
  color(QStringLiteral("GRIS"), QStringLiteral("4"), {});
  const QList<ValorCatalogo> lista = c.Colores(false);
  QStringList nombres;
  for (const ValorCatalogo& v : lista) nombres << v.nombre;
  EXPECT_EQ(nombres, (QStringList{"AZUL", "BLANCO", "GRIS", "UNICO"}));
  EXPECT_EQ(lista.at(0).colorTexto(), 16711680);
  EXPECT_EQ(lista.at(1).colorTexto(), 0) << "white is written black";
  EXPECT_FALSE(lista.at(2).color.has_value());
  EXPECT_EQ(lista.at(2).colorTexto(), 0);
}

// A value made by name takes the next code; one that exists (keys compare
// without regard to case) is left alone. Names travel bound.
TEST_P(Catalogo, AgregarYGrabarUnValorNuevo) {
  CatalogoTalles c(db());
  const QString siguiente = vb::Trim(c.NuevoColor());
  ResultadoCatalogo r = c.Agregar(TipoCatalogo::Color, QStringLiteral(" Verde D'Agua "));
  ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
  EXPECT_EQ(r.nombre, QStringLiteral("Verde D'Agua"));
  EXPECT_EQ(r.codigo, siguiente);
  EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'COLOR_ART_VERDE D''AGUA'")),
            QStringLiteral("Verde D'Agua"));
  EXPECT_EQ(valor(QStringLiteral("SELECT VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = 'COLOR_ART_VERDE D''AGUA'")),
            QStringLiteral("16777215"));
  EXPECT_EQ(c.CodigoColor(QStringLiteral("verde d'agua")), siguiente.rightJustified(25, u' '));

  const int antes = contarCatalogo();
  r = c.Agregar(TipoCatalogo::Color, QStringLiteral("VERDE D'AGUA"));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(contarCatalogo(), antes) << "an existing value is not made twice";
  EXPECT_FALSE(c.Agregar(TipoCatalogo::Talle, QStringLiteral("  ")).ok);

  // The panel's save: refusals, then a rewrite that keeps the code.
  const struct {
    TipoCatalogo tipo;
    const char* nombre;
    bool conColor;
    const char* mensaje;
  } rechazos[] = {{TipoCatalogo::Talle, " ", false, "Debe informar un talle!"},
                  {TipoCatalogo::Color, "", true, "Debe informar el nombre del color!"},
                  {TipoCatalogo::Color, "CELESTE", false, "Debe informar el color"}};
  for (const auto& k : rechazos) {
    r = c.Grabar(k.tipo, QString::fromUtf8(k.nombre), k.conColor ? std::optional<qint32>(255) : std::nullopt);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensaje, QString::fromUtf8(k.mensaje));
  }
  EXPECT_EQ(contarCatalogo(), antes);
  r = c.Grabar(TipoCatalogo::Color, QStringLiteral("Verde D'Agua"), 65280);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.codigo, siguiente) << "a saved value keeps its code";
  EXPECT_EQ(c.ColorGuardado(QStringLiteral("VERDE D'AGUA")), QStringLiteral("65280"));
  EXPECT_EQ(contarCatalogo(), antes);
}

// Two stations adding a value at the same moment: the second waits for the
// first one's code and takes the next.
TEST_P(Catalogo, DosEstacionesNoTomanElMismoCodigo) {
  CatalogoTalles c(db());
  const qint64 siguiente = vb::Trim(c.NuevoTalle()).toLongLong();
  EstacionEnCurso otra(conexionNativa());
  otra.tomaCodigo(QStringLiteral("TALLE_ART_OTRA ESTACION"), siguiente);
  ASSERT_TRUE(otra.error().isEmpty()) << otra.error().toStdString();
  const ResultadoCatalogo r = otra.mientrasEspera([&] { return c.Agregar(TipoCatalogo::Talle, QStringLiteral("ESTA")); });
  ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
  EXPECT_TRUE(otra.comprometio());
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM TA_CONFIGURACION WHERE CLAVE = 'TALLE_ART_OTRA ESTACION'")),
            QString::number(siguiente).rightJustified(25, u' '));
  EXPECT_EQ(r.codigo, QString::number(siguiente + 1));
}

// A rename goes by code, reaches the open parent's variants that bore the
// old name and no one else's; "_" and "%" of a parent code are no wildcards.
TEST_P(Catalogo, RenombrarLlegaALasVariantesDelPadre) {
  CatalogoTalles c(db());
  const QString m = c.Agregar(TipoCatalogo::Talle, QStringLiteral("TSTM")).codigo;
  articulo(QStringLiteral("RE_1|H|") + m + QStringLiteral("|1"), "TSTM");
  articulo(QStringLiteral("RE_1|M|") + m + QStringLiteral("|1"), "TSTM");
  articulo(QStringLiteral("RE_1|H|99|1"), "OTRO");
  articulo(QStringLiteral("REX1|H|") + m + QStringLiteral("|1"), "TSTM");
  articulo(QStringLiteral("RE_10|H|") + m + QStringLiteral("|1"), "TSTM");

  ContextoVariantes familia{QStringLiteral(" RE_1 "), QStringLiteral("REMERA")};
  ResultadoCatalogo r = c.Renombrar(TipoCatalogo::Talle, m, QStringLiteral(" TSTM"), QStringLiteral("TST MED"), familia);
  ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
  EXPECT_EQ(r.variantesRenombradas, 2);
  EXPECT_EQ(c.CodigoTalle(QStringLiteral("TST MED")), m.rightJustified(25, u' '));
  EXPECT_EQ(c.CodigoTalle(QStringLiteral("TSTM")), QString());
  EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'TALLE_ART_TST MED'")),
            QStringLiteral("TST MED"));
  const auto talleDe = [&](const QString& codigo) {
    return valor(QStringLiteral("SELECT TALLEDEFAULT FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo));
  };
  EXPECT_EQ(talleDe(QStringLiteral("RE_1|H|") + m + QStringLiteral("|1")), QStringLiteral("TST MED"));
  EXPECT_EQ(talleDe(QStringLiteral("RE_1|M|") + m + QStringLiteral("|1")), QStringLiteral("TST MED"));
  EXPECT_EQ(talleDe(QStringLiteral("RE_1|H|99|1")), QStringLiteral("OTRO"));
  EXPECT_EQ(talleDe(QStringLiteral("REX1|H|") + m + QStringLiteral("|1")), QStringLiteral("TSTM")) << "_ is no wildcard";
  EXPECT_EQ(talleDe(QStringLiteral("RE_10|H|") + m + QStringLiteral("|1")), QStringLiteral("TSTM")) << "another parent";

  // A blank parent renames the catalogue and no article.
  r = c.Renombrar(TipoCatalogo::Talle, m, QStringLiteral("TST MED"), QStringLiteral("TSTM"), ContextoVariantes{});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.variantesRenombradas, 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE TALLEDEFAULT = 'TST MED'")),
            QStringLiteral("2"));

  // A code no row has any more: the catalogue update changes nothing, so
  // neither do the articles.
  sentencias();
  r = c.Renombrar(TipoCatalogo::Talle, QStringLiteral("987654"), QStringLiteral("TST MED"), QStringLiteral("NADA"), familia);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.titulo, QStringLiteral("ATENCION"));
  for (const QString& s : sentencias()) EXPECT_FALSE(s.contains(QStringLiteral("V_MA_ARTICULOS"))) << s.toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE TALLEDEFAULT = 'TST MED'")),
            QStringLiteral("2"));

  // A colour rename takes the new screen colour along; Procedencia links
  // by PROCEDENCIA, the parent as stored.
  const QString rojo = c.Agregar(TipoCatalogo::Color, QStringLiteral("TSTROJO")).codigo;
  articulo(QStringLiteral("TST-HIJO-1"), "TSTM", "TSTROJO", QStringLiteral("4242").rightJustified(25, u' '));
  articulo(QStringLiteral("TST-HIJO-2"), "TSTM", "TSTROJO", QStringLiteral("42421").rightJustified(25, u' '));
  r = c.Renombrar(TipoCatalogo::Color, rojo, QStringLiteral("TSTROJO"), QStringLiteral("TSTBORDO"),
                  ContextoVariantes{QStringLiteral("4242"), {}, true}, 128);
  ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
  EXPECT_EQ(r.variantesRenombradas, 1);
  EXPECT_EQ(c.ColorGuardado(QStringLiteral("TSTBORDO")), QStringLiteral("128"));
  EXPECT_EQ(columna(QStringLiteral("SELECT COLORDEFAULT FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'TST-HIJO-%' ORDER BY "
                                   "IDARTICULO")),
            (QStringList{"TSTBORDO", "TSTROJO"}));
}

// Each write of a rename refused in turn (the catalogue's row, the parent's
// variants), and its commit: the catalogue and the variants stay as they
// were, and the reason is told.
TEST_P(Catalogo, UnRenombreRechazadoNoDejaNadaEscrito) {
  CatalogoTalles c(db());
  const QString m = c.Agregar(TipoCatalogo::Talle, QStringLiteral("TSTM")).codigo;
  const QString variante = QStringLiteral("RE_1|H|") + m + QStringLiteral("|1");
  articulo(variante, "TSTM");
  const auto r = ktprueba::TodoONada(conexion(), [&] {
    const ResultadoCatalogo res = c.Renombrar(TipoCatalogo::Talle, m, QStringLiteral("TSTM"), QStringLiteral("TST MED"),
                                              ContextoVariantes{QStringLiteral("RE_1"), QStringLiteral("REMERA")});
    if (!res.ok) {
      EXPECT_TRUE(res.mensaje.contains(QLatin1String(ado::WriteFault::kMessage))) << res.mensaje.toStdString();
    }
    return res.ok;
  });
  EXPECT_EQ(r.escrituras, 2);
  EXPECT_EQ(c.CodigoTalle(QStringLiteral("TST MED")), m.rightJustified(25, u' '));
  EXPECT_EQ(valor(QStringLiteral("SELECT TALLEDEFAULT FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(variante)),
            QStringLiteral("TST MED"));
}

// A rename to the name of another value of the kind (any capitals, any
// blanks) is refused and changes nothing; the value's own name in other
// capitals, or a name only the other kind has, is taken.
TEST_P(Catalogo, RenombrarAUnNombreDeOtroValorSeRechaza) {
  CatalogoTalles c(db());
  const QString chico = c.Agregar(TipoCatalogo::Talle, QStringLiteral("TSTCH")).codigo;
  c.Agregar(TipoCatalogo::Talle, QStringLiteral("TSTGR"));
  c.Agregar(TipoCatalogo::Color, QStringLiteral("TSTCELESTE"));
  articulo(QStringLiteral("RE_1|H|") + chico + QStringLiteral("|1"), "TSTCH");
  const ContextoVariantes familia{QStringLiteral("RE_1"), QStringLiteral("REMERA")};
  const struct {
    const char* nombre;
    bool ok;
  } casos[] = {{"TSTGR", false}, {" tstgr ", false}, {"TstGr", false}, {"tstch", true}, {"TSTCELESTE", true}};
  QString actual = QStringLiteral("TSTCH");
  for (const auto& caso : casos) {
    const QString nombre = QString::fromUtf8(caso.nombre);
    const ResultadoCatalogo r = c.Renombrar(TipoCatalogo::Talle, chico, actual, nombre, familia);
    EXPECT_EQ(r.ok, caso.ok) << caso.nombre;
    if (!caso.ok) {
      EXPECT_EQ(r.mensaje, QStringLiteral("Ya existe un talle con ese nombre!")) << caso.nombre;
      EXPECT_EQ(r.icono, 64);
      EXPECT_EQ(r.titulo, QStringLiteral("Aviso"));
      EXPECT_EQ(c.CodigoTalle(actual), chico.rightJustified(25, u' ')) << caso.nombre;
      EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE UPPER(VALOR) = 'TSTGR'")),
                QStringLiteral("1"));
    } else {
      actual = vb::Trim(nombre);
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT TALLEDEFAULT FROM V_MA_ARTICULOS WHERE IDARTICULO = 'RE_1|H|%1|1'").arg(chico)),
              actual)
        << caso.nombre;
  }
  const ResultadoCatalogo color = c.Renombrar(TipoCatalogo::Color, c.CodigoColor(QStringLiteral("TSTCELESTE")),
                                              QStringLiteral("TSTCELESTE"), QStringLiteral("TSTCELESTE"), familia, 0);
  EXPECT_TRUE(color.ok) << "its own name again: " << color.mensaje.toStdString();
  const ResultadoCatalogo otro = c.Renombrar(TipoCatalogo::Color, c.CodigoColor(QStringLiteral("TSTCELESTE")),
                                             QStringLiteral("TSTCELESTE"), QStringLiteral("tstceleste2"), familia, 0);
  EXPECT_TRUE(otro.ok);
  c.Agregar(TipoCatalogo::Color, QStringLiteral("TSTCELESTE"));
  const ResultadoCatalogo doble = c.Renombrar(TipoCatalogo::Color, c.CodigoColor(QStringLiteral("tstceleste2")),
                                              QStringLiteral("tstceleste2"), QStringLiteral("TSTCeleste"), familia, 0);
  EXPECT_FALSE(doble.ok);
  EXPECT_EQ(doble.mensaje, QStringLiteral("Ya existe un color con ese nombre!"));
}

// A value that a variant code carries, or that an article keeps as its
// default, stays; one that only looks alike goes.
TEST_P(Catalogo, BorrarUnValorEnUsoSeRechaza) {
  CatalogoTalles c(db());
  const QString azul = c.Agregar(TipoCatalogo::Color, QStringLiteral("TSTAZUL")).codigo;
  const QString verde = c.Agregar(TipoCatalogo::Color, QStringLiteral("TSTVERDE")).codigo;
  const QString gris = c.Agregar(TipoCatalogo::Color, QStringLiteral("TSTGRIS")).codigo;
  const QString chico = c.Agregar(TipoCatalogo::Talle, QStringLiteral("TSTCHICO")).codigo;
  const QString grande = c.Agregar(TipoCatalogo::Talle, QStringLiteral("TSTGRANDE")).codigo;
  // The size code equals the green colour's code and the green's code is
  // the start of the blue's... only the colour part counts.
  articulo(QStringLiteral("TSTP|H|") + verde + u'|' + azul, "X");
  articulo(QStringLiteral("TSTQ|H|1|1"), "Y", "TSTGRIS");
  articulo(QStringLiteral("TSTR|H|") + chico + QStringLiteral("|1"), "Z");
  const QString lila = c.Agregar(TipoCatalogo::Color, QStringLiteral("TSTLILA")).codigo;
  articulo(QStringLiteral("TSTS|H|MEDIANO|TSTLILA"), "W");  // a code of old, with names

  const struct {
    TipoCatalogo tipo;
    const char* nombre;
    bool borrado;
    const char* mensaje;
  } casos[] = {
      {TipoCatalogo::Color, "tstazul", false, "No puede eliminar el color ya que hay articulos que lo utilizan!"},
      {TipoCatalogo::Color, "TSTGRIS", false, "No puede eliminar el color ya que hay articulos que lo utilizan!"},
      {TipoCatalogo::Talle, "TSTCHICO", false, "No puede eliminar el talle ya que hay articulos que lo utilizan!"},
      {TipoCatalogo::Color, "TSTLILA", false, "No puede eliminar el color ya que hay articulos que lo utilizan!"},
      {TipoCatalogo::Color, "TSTVERDE", true, ""},
      {TipoCatalogo::Talle, "TSTGRANDE", true, ""},
      {TipoCatalogo::Talle, "NO EXISTE", false, ""},
      {TipoCatalogo::Talle, " ", false, "No selecciono un talle!"},
      {TipoCatalogo::Color, "", false, "No selecciono un color!"},
  };
  for (const auto& k : casos) {
    const QString nombre = QString::fromUtf8(k.nombre);
    const bool antes = c.Existe(k.tipo, nombre);
    const ResultadoCatalogo r = c.Eliminar(k.tipo, nombre);
    EXPECT_EQ(r.ok, k.borrado) << k.nombre;
    EXPECT_EQ(r.mensaje, QString::fromUtf8(k.mensaje)) << k.nombre;
    EXPECT_EQ(c.Existe(k.tipo, nombre), antes && !k.borrado) << k.nombre;
  }
  Q_UNUSED(gris);
  Q_UNUSED(grande);
  Q_UNUSED(lila);
}

// The stock matrix: sizes by colours of one parent; variants that differ in
// the sex key add up, a variant without stock (or with null stock) shows 0,
// cells no variant reaches are empty.
TEST_P(Catalogo, MatrizDeStockDeLaFamilia) {
  ocultarCatalogo();
  talle(QStringLiteral("S"), QStringLiteral("1"));
  talle(QStringLiteral("M"), QStringLiteral("2"));
  talle(QStringLiteral("L"), QStringLiteral("3"));
  color(QStringLiteral("ROJO"), QStringLiteral("1"), QStringLiteral("255"));
  color(QStringLiteral("AZUL"), QStringLiteral("2"), QStringLiteral("986895"));
  articulo(QStringLiteral("ST_1|H|1|1"), "S");
  articulo(QStringLiteral("ST_1|M|1|1"), "S");
  articulo(QStringLiteral("ST_1|H|2|2"), "M");
  articulo(QStringLiteral("ST_1|H|3|2"), "L");
  articulo(QStringLiteral("ST_1|H|3|9"), "L");  // a colour the catalogue lacks
  articulo(QStringLiteral("STX1|H|1|1"), "S");  // another parent
  // The first variant read has a whole stock, a later one a fraction.
  stock(QStringLiteral("ST_1|H|1|1"), QStringLiteral("   1"), QStringLiteral("5"));
  stock(QStringLiteral("ST_1|H|1|1"), QStringLiteral("   2"), QStringLiteral("2"));
  stock(QStringLiteral("ST_1|M|1|1"), QStringLiteral("   1"), QStringLiteral("1.5"));
  stock(QStringLiteral("ST_1|H|3|2"), QStringLiteral("   1"), QStringLiteral("NULL"));
  stock(QStringLiteral("STX1|H|1|1"), QStringLiteral("   1"), QStringLiteral("100"));

  const vb::NumberSeparators separadores = vb::numberSeparators();
  vb::setNumberSeparators({u',', u'.'});
  sentencias();
  const MatrizStock m = MatrizStock::Leer(db(), ContextoVariantes{QStringLiteral("ST_1"), QStringLiteral("REMERA")});
  const QStringList leidas = sentencias();
  EXPECT_EQ(m.talles(), (QStringList{"L", "M", "S"}));
  ASSERT_EQ(m.colores().size(), 2);
  EXPECT_EQ(m.colores().at(0).nombre, QStringLiteral("AZUL"));
  EXPECT_FALSE(m.colores().at(0).fondo.has_value()) << "the grid's own grey is no colour";
  EXPECT_EQ(m.colores().at(1).fondo, 255);
  const int rojo = m.queFila(QStringLiteral(" rojo ")), azul = m.queFila(QStringLiteral("AZUL"));
  const int s = m.queColumna(QStringLiteral("s")), med = m.queColumna(QStringLiteral("M")),
            l = m.queColumna(QStringLiteral("L"));
  EXPECT_EQ(m.texto(rojo, s), QStringLiteral("8,5"));
  EXPECT_EQ(m.texto(azul, med), QStringLiteral("0"));
  EXPECT_EQ(m.texto(azul, l), QStringLiteral("0")) << "null stock reads 0";
  EXPECT_EQ(m.texto(rojo, med), QString());
  EXPECT_FALSE(m.stock(azul, s).has_value());
  EXPECT_EQ(m.sinCelda(), QStringList{QStringLiteral("ST_1|H|3|9")});
  EXPECT_EQ(m.queFila(QStringLiteral("VERDE")), -1);
  vb::setNumberSeparators(separadores);
  int deArticulos = 0;
  for (const QString& q : leidas) deArticulos += q.contains(QStringLiteral("V_MA_ARTICULOS"), Qt::CaseInsensitive);
  EXPECT_EQ(deArticulos, 1) << "the variants and their stock in one read";

  const MatrizStock vacia = MatrizStock::Leer(db(), ContextoVariantes{QStringLiteral("  ")});
  EXPECT_EQ(vacia.talles().size(), 3);
  EXPECT_FALSE(vacia.stock(rojo, s).has_value()) << "a blank parent has no variants";
}

// The demo's family of work gloves: its matrix, and a save of the parent
// that leaves its variants as they are.
TEST_P(Catalogo, LaFamiliaDelDemo) {
  const MatrizStock m = MatrizStock::Leer(db(), ContextoVariantes{QStringLiteral("284")});
  const auto celda = [&](const char* color, const char* talle) {
    return m.texto(m.queFila(QLatin1String(color)), m.queColumna(QLatin1String(talle)));
  };
  EXPECT_EQ(celda("ROJO", "MEDIANO"), QStringLiteral("7")) << "men's and women's add up";
  EXPECT_EQ(celda("ROJO", "CHICO"), QStringLiteral("6"));
  EXPECT_EQ(celda("NEGRO", "GRANDE"), QStringLiteral("5"));
  EXPECT_EQ(celda("NEGRO", "MEDIANO"), QStringLiteral("0"));
  EXPECT_EQ(celda("VERDE", "MEDIANO"), QString());
  EXPECT_TRUE(m.sinCelda().isEmpty());

  const QString filas = QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE '284|%' ORDER BY IDARTICULO");
  const auto leer = [&] {
    QStringList todo;
    ado::Recordset rs = valorsql::consulta(db().gCnn(), filas, {});
    for (; valorsql::hayFila(rs); rs.MoveNext())
      for (long i = 0; i < rs.Fields().Count(); ++i) todo << valorsql::sinNulo(rs(int(i)).Value());
    return todo;
  };
  const QStringList antes = leer();
  ASSERT_FALSE(antes.isEmpty());
  {
    ado::TransactionScope tx(db().gCnn());
    articulos::DatosArticulo(db()).CopiaAVariantes(QStringLiteral("284"));
    EXPECT_EQ(leer(), antes);
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, Catalogo, KT_MOTORES);

}  // namespace
}  // namespace articulosprueba
