// The voucher line model: the column maps, the values a cell keeps and shows,
// and the index of codes kept with the lines.
#include "voucher_lines/Lineas.h"

#include "platform/vb/Regional.h"

#include <gtest/gtest.h>

namespace {

using namespace lineas;

// Keeps the regional separators of a test to that test.
class Separadores {
 public:
  explicit Separadores(vb::NumberSeparators s) : antes_(vb::numberSeparators()) { vb::setNumberSeparators(s); }
  ~Separadores() { vb::setNumberSeparators(antes_); }

 private:
  vb::NumberSeparators antes_;
};

TEST(MapaColumnas, CadaNombreLlevaASuColumnaYLaColumnaASuNombre) {
  const MapaColumnas& m = mapaArticulos();
  ASSERT_EQ(m.cantidad(), 120);
  // A name given twice would send one of the columns to the other.
  for (int c = 0; c < m.cantidad(); ++c)
    if (!m.nombre(c).isEmpty()) {
      EXPECT_EQ(m.numero(m.nombre(c)), c) << m.nombre(c).toStdString();
    }
  for (const MapaColumnas* g : {&mapaTareas(), &mapaOtrosConceptos(), &mapaItems()})
    for (int c = 0; c < g->cantidad(); ++c)
      if (!g->nombre(c).isEmpty()) {
        EXPECT_EQ(g->numero(g->nombre(c)), c) << g->nombre(c).toStdString();
      }

  const struct {
    const char* nombre;
    int columna;
  } casos[] = {
      {"Codigo", colart::kCodigo},         {" cant. ", colart::kCantidad},   {"AUXNROLOTE", colart::kNroLote},
      {"Bl/Pq", colart::kCantidadBl},      {"Tot.Sin Imp.Int", 118},         {"AuxCodigoPercepcion", 119},
      {"Ancho", 4},                        {"Posicion", 4},                  {"Largo", 10},
      {"AuxCoeficiente", 10},              {"ML/M2", 90},                    {"no existe", -1},
      {"", -1},
  };
  for (const auto& k : casos) EXPECT_EQ(m.numero(QString::fromUtf8(k.nombre)), k.columna) << k.nombre;
  EXPECT_EQ(mapaTareas().cantidad(), 24);
  EXPECT_EQ(mapaOtrosConceptos().cantidad(), 7);
  EXPECT_EQ(mapaItems().cantidad(), 3);
  EXPECT_EQ(m.tipo(colart::kImporte), Tipo::Importe);
  EXPECT_EQ(m.tipo(colart::kPideEquivalencia), Tipo::Bandera);
  EXPECT_EQ(m.tipo(200), Tipo::Texto);
}

// A cell keeps the value and shows it in the user's locale; nothing a cell
// shows is read back.
TEST(LineaValores, SeGuardanTipadosYSeMuestranEnLaRegion) {
  const Separadores es({u',', u'.'});
  LineasArticulos a;
  a.vaciar(1);
  a.ponerTexto(0, colart::kImporte, QStringLiteral("1234,5"));
  a.poner(0, colart::kPrecioSinIva, vb::Variant(12.5));  // a double becomes an amount
  a.ponerTexto(0, colart::kCantidad, QStringLiteral("2,25"));
  a.poner(0, colart::kPideEquivalencia, vb::Variant(true));
  a.ponerTexto(0, colart::kEsExento, QStringLiteral("0"));
  a.ponerTexto(0, colart::kTotalFinal, QStringLiteral("doce"));
  a.ponerTexto(0, colart::kDescripcion, QStringLiteral(" Tornillo 3,5 "));

  const LineaArticulo& l = a[0];
  EXPECT_EQ(l.importe(), vb::Currency::fromRaw(12345000));
  EXPECT_EQ(a.texto(0, colart::kImporte), QStringLiteral("1234,5"));
  EXPECT_EQ(l.valor(colart::kPrecioSinIva).type(), vb::VarType::Currency);
  EXPECT_EQ(a.texto(0, colart::kPrecioSinIva), QStringLiteral("12,5"));
  EXPECT_DOUBLE_EQ(l.cantidad(), 2.25);
  EXPECT_EQ(a.texto(0, colart::kPideEquivalencia), QStringLiteral("-1"));
  EXPECT_TRUE(l.pideEquivalencia());
  EXPECT_EQ(a.texto(0, colart::kEsExento), QStringLiteral("0"));
  EXPECT_FALSE(l.exento());
  // What is typed and is no number stays as typed and counts as nothing.
  EXPECT_EQ(a.texto(0, colart::kTotalFinal), QStringLiteral("doce"));
  EXPECT_EQ(l.totalFinal(), vb::Currency());
  // Texts are kept as given: a decimal comma in a description is no number.
  EXPECT_EQ(l.descripcion(), QStringLiteral(" Tornillo 3,5 "));
  // Empty cells and cells outside the grid show nothing.
  EXPECT_EQ(a.texto(0, colart::kCosto), QString());
  EXPECT_EQ(a.texto(0, 500), QString());
  EXPECT_EQ(a.texto(7, 0), QString());
  a.ponerTexto(0, colart::kImporte, QStringLiteral("  "));
  EXPECT_TRUE(l.valor(colart::kImporte).isEmpty());
}

TEST(LineaValores, LasHorasDeUnaTareaSonMinutos) {
  const struct {
    const char* entrada;
    double minutos;
    const char* texto;
  } casos[] = {{"1:30", 90, "1:30"}, {"0:45", 45, "0:45"}, {"2", 120, "2:00"}, {"10:05", 605, "10:05"}};
  LineasTareas t;
  t.vaciar(1);
  for (const auto& k : casos) {
    t.ponerTexto(0, coltar::kCantidad, QString::fromUtf8(k.entrada));
    EXPECT_DOUBLE_EQ(t[0].minutos(), k.minutos) << k.entrada;
    EXPECT_EQ(t.texto(0, coltar::kCantidad), QString::fromUtf8(k.texto)) << k.entrada;
  }
}

// Repeats are found in the index of codes, which follows every change.
TEST(LineasIndice, SigueCadaCambioDeLasLineas) {
  LineasArticulos a;
  int avisosCelda = 0;
  int avisosLineas = 0;
  int desde = -1;
  a.alCambiarCelda = [&](int, int) { ++avisosCelda; };
  a.alCambiarLineas = [&](int d) {
    ++avisosLineas;
    desde = d;
  };
  a.vaciar(1);
  EXPECT_EQ(avisosLineas, 1);
  EXPECT_EQ(a.conClave(), 0);
  a.ponerTexto(0, 0, QStringLiteral("A1"));
  a.ponerTexto(a.agregar(), 0, QStringLiteral(" b2 "));
  a.ponerTexto(a.agregar(), 0, QStringLiteral("a1"));
  a.agregar();  // the empty line a grid keeps at its end
  EXPECT_EQ(desde, 3) << "only the new line needs showing";
  EXPECT_EQ(a.conClave(), 3);
  EXPECT_EQ(a.lineasDe(QStringLiteral("A1")), (std::vector<int>{0, 2}));
  EXPECT_EQ(a.lineasDe(QStringLiteral("B2  ")), std::vector<int>{1});
  EXPECT_TRUE(a.contiene(QStringLiteral("b2")));
  EXPECT_FALSE(a.contiene(QStringLiteral("b2"), 1)) << "a line is no repeat of itself";
  EXPECT_FALSE(a.contiene(QString())) << "a blank code is never entered";
  EXPECT_FALSE(a.contiene(QStringLiteral("Codigo"))) << "the header row is no line";

  // A changed code leaves its old key.
  a.ponerTexto(2, 0, QStringLiteral("C3"));
  EXPECT_EQ(a.lineasDe(QStringLiteral("a1")), std::vector<int>{0});
  EXPECT_EQ(a.lineasDe(QStringLiteral("c3")), std::vector<int>{2});
  // Lines after an inserted or removed one move with it.
  a.insertar(0);
  EXPECT_EQ(desde, 0);
  EXPECT_EQ(a.lineasDe(QStringLiteral("c3")), std::vector<int>{3});
  a.quitar(2);
  EXPECT_EQ(desde, 2);
  EXPECT_TRUE(a.lineasDe(QStringLiteral("b2")).empty());
  EXPECT_EQ(a.lineasDe(QStringLiteral("c3")), std::vector<int>{2});
  EXPECT_EQ(a.conClave(), 2);
  // Blanking a code takes the line out of the count.
  a.ponerTexto(1, 0, QStringLiteral("   "));
  EXPECT_EQ(a.conClave(), 1);
  EXPECT_FALSE(a.contiene(QStringLiteral("A1")));
  EXPECT_EQ(avisosCelda, 5);
  EXPECT_EQ(avisosLineas, 6);
  a.vaciar(1);
  EXPECT_EQ(a.conClave(), 0);
  EXPECT_FALSE(a.contiene(QStringLiteral("c3")));
}

// A code is found whatever its case and outer blanks, accented or not, typed
// as a text or as a view of one.
TEST(LineasIndice, UnCodigoSeHallaSinMirarMayusculasNiBlancos) {
  LineasArticulos a;
  const QString codigos[] = {QStringLiteral("ab-1"), QStringLiteral("Ñandú 7"), QStringLiteral(" x9"),
                             QStringLiteral("ǅ2")};
  for (const QString& c : codigos) a.ponerTexto(a.agregar(), 0, c);
  const std::pair<QString, int> buscados[] = {
      {QStringLiteral("AB-1"), 0},  {QStringLiteral("ab-1 "), 0}, {QStringLiteral("ñANDÚ 7"), 1},
      {QStringLiteral("X9"), 2},    {QStringLiteral("x9"), 2},    {QStringLiteral("ǆ2"), 3},
      {QStringLiteral("ab-2"), -1}, {QStringLiteral("ab -1"), -1}};
  for (const auto& [codigo, linea] : buscados) {
    SCOPED_TRACE(codigo.toStdString());
    const std::vector<int> esperadas = linea < 0 ? std::vector<int>{} : std::vector<int>{linea};
    EXPECT_EQ(a.lineasDe(codigo), esperadas);
    EXPECT_EQ(a.lineasDe(QStringView(codigo)), esperadas);
  }
}

// Column 4 is the width of a lumber-yard line and the stock position of any
// line: the grid shows and takes the one of its mode, the line keeps both.
TEST(LineasArticulos, LaColumnaCuatroGuardaAnchoYPosicion) {
  const Separadores punto({u'.', u','});
  LineasArticulos a;
  a.vaciar(1);
  a.ponerTexto(0, colart::kPosicion, QStringLiteral("P-ART"));
  EXPECT_EQ(a[0].posicion(), QStringLiteral("P-ART"));
  EXPECT_EQ(a.texto(0, 4), QStringLiteral("P-ART"));
  a.setMaderera(true);
  EXPECT_EQ(a.texto(0, 4), QString());
  a.ponerTexto(0, colart::kAncho, QStringLiteral("0.15"));
  EXPECT_DOUBLE_EQ(a[0].ancho(), 0.15);
  EXPECT_EQ(a.texto(0, 4), QStringLiteral("0.15"));
  EXPECT_EQ(a[0].posicion(), QStringLiteral("P-ART")) << "the width leaves the position alone";
  a.setMaderera(false);
  EXPECT_EQ(a.texto(0, 4), QStringLiteral("P-ART"));
  a.ponerPosicion(0, QStringLiteral("P-2"));
  EXPECT_DOUBLE_EQ(a[0].ancho(), 0.15);
}

}  // namespace
