// The voucher engine: what it reads when created, the grid layouts by voucher
// type and settings, the cell editors and column visibility, on the test host.
#include "MotorPrueba.h"
#include "VentanaComprobantePrueba.h"

#include "vouchers/ClsCmnCptes.h"

#include "config/EstadoConfig.h"

#include "platform/vb/App.h"
#include "platform/vb/Regional.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QPushButton>
#include <set>

namespace motorprueba {
namespace {

using Motor = PruebaMotor;
using namespace lineas;

// A host shown (offscreen), so that its grids have their real widths.
struct Host {
  VentanaComprobantePrueba v;
  Host() {
    v.show();
    QCoreApplication::processEvents();
  }
  // "nX" in a grid's font: the article grid's unless another is named.
  int x(int n, const comprobantes::GrillaFlex* g = nullptr) const {
    return n == 0 ? 0 : (g ? g : &v.articulos)->anchoTexto(QString(n, u'X'));
  }
  int de(const char* t) const { return v.articulos.anchoTexto(QString::fromLatin1(t)); }
  void disenar(ClsCmnCptes& motor, QString tc) {
    motor.InicializaGrids(&v.tareas, &v.articulos, &v.otros, &v.editorTareas, &v.editorArticulos, &v.editorOtros, {},
                          tc, &v.items);
  }
  // The article columns that are shown, with their widths.
  std::map<int, int> visibles() const {
    std::map<int, int> r;
    for (int c = 0; c < v.MSFlexGrid2->Cols(); ++c)
      if (v.MSFlexGrid2->ColWidth(c) != 0) r[c] = v.MSFlexGrid2->ColWidth(c);
    return r;
  }
  QString titulo(int c) const { return v.MSFlexGrid2->TextMatrix(0, c); }
};

TEST_P(Motor, LaCreacionLeeLosAjustesUnaVez) {
  const struct {
    const char* valor;  // nullptr: no such setting
    std::int64_t largo;
  } casos[] = {{nullptr, 100}, {"", 100}, {"0", 100}, {"60 caracteres", 60}, {"12.5", 12},
               {"13.5", 14},   {"40000", 40000}, {"1e12", 1000000000000}};
  for (const auto& k : casos) {
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'LenDescripcion'"));
    if (k.valor) configurar(QStringLiteral("LenDescripcion"), QString::fromLatin1(k.valor));
    EXPECT_EQ(ClsCmnCptes().gLenDesc, k.largo) << (k.valor ? k.valor : "(none)");
  }
  configurar(QStringLiteral("PIVA"), QStringLiteral("21"));
  configurar(QStringLiteral("AsientosXStock"), QStringLiteral("si"));
  configurar(QStringLiteral("entregado_mostrador"), QStringLiteral("NO"));
  ClsCmnCptes motor;
  EXPECT_DOUBLE_EQ(motor.tasaIvaGeneral(), 21.0);
  EXPECT_TRUE(motor.asientosPorStock());
  EXPECT_FALSE(motor.entregadoMostrador());
  EXPECT_FALSE(motor.DebitoProveedor);
  EXPECT_TRUE(motor.NPP_Cliente.isEmpty());
  // A setting changed later reaches the next engine only.
  configurar(QStringLiteral("AsientosXStock"), QStringLiteral("NO"));
  configurar(QStringLiteral("PIVA"), QStringLiteral("10.5"));
  EXPECT_TRUE(motor.asientosPorStock());
  EXPECT_DOUBLE_EQ(motor.tasaIvaGeneral(), 21.0);
  EXPECT_DOUBLE_EQ(ClsCmnCptes().tasaIvaGeneral(), 10.5);
}

// A plain sales type shows the sales columns and nothing else.
TEST_P(Motor, FacturaMuestraLasColumnasDeVenta) {
  Host h;
  ClsCmnCptes motor;
  h.disenar(motor, QStringLiteral("FC"));
  ASSERT_EQ(h.v.MSFlexGrid2->Cols(), 120);
  EXPECT_EQ(h.v.MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(h.v.articulos.lineas().cantidad(), 1) << "the typed lines follow the grid's rows";
  const std::map<int, int> esperadas = {{0, h.x(15)},  {1, h.x(29)},  {5, h.x(4)},  {8, h.x(6)},
                                        {17, h.x(11)}, {21, h.x(10)}, {36, h.x(10)}, {43, h.x(10)},
                                        {66, h.de("XXXXX")}, {100, h.de("XXXXXXXXXXX")}};
  EXPECT_EQ(h.visibles(), esperadas);
  const std::pair<int, const char*> titulos[] = {{0, "Codigo"},  {1, "Descripcion"}, {5, "UD"},      {8, "Cant."},
                                                 {17, "Importe"}, {21, "TOTAL"},       {36, "IVA"},    {43, "Impuestos"},
                                                 {24, "AuxNroLote"}, {25, "AuxNroSerie"}, {96, "ITC"}, {49, ""},
                                                 {64, ""}, {71, ""}, {89, ""}, {90, ""}, {97, ""}, {119, "AuxCodigoPercepcion"}};
  for (const auto& [c, t] : titulos) EXPECT_EQ(h.titulo(c), QString::fromLatin1(t)) << "column " << c;
  EXPECT_FALSE(h.v.TxtEdit->isVisible());
  EXPECT_FALSE(h.v.TxtEdit2->isVisible());
  // Tasks, other concepts and item counts.
  EXPECT_EQ(h.v.MSFlexGrid1->Cols(), 24);
  EXPECT_EQ(h.v.MSFlexGrid1->ColWidth(1), h.x(37, &h.v.tareas));
  EXPECT_EQ(h.v.MSFlexGrid1->ColWidth(3), h.x(11, &h.v.tareas));
  EXPECT_EQ(h.v.MSFlexGrid1->TextMatrix(0, 23), QStringLiteral("AuxTasaIVA"));
  EXPECT_EQ(h.v.MSFlexGrid3->Cols(), 7);
  EXPECT_EQ(h.v.MSFlexGrid3->ColWidth(0), h.x(52, &h.v.otros));
  EXPECT_EQ(h.v.MSFlexGrid3->TextMatrix(0, 1), QStringLiteral("Importe S/Iva"));
  EXPECT_EQ(h.v.MSFlexGrid4->Rows(), 5);
  EXPECT_EQ(h.v.MSFlexGrid4->TextMatrix(0, 1), QStringLiteral("Cantidad ITEM'S"));
  EXPECT_EQ(h.v.items.lineas().cantidad(), 4);
}

// A stock type hides every amount and gives their room to the description.
TEST_P(Motor, StockOcultaLosImportes) {
  Host h;
  ClsCmnCptes motor;
  h.disenar(motor, QStringLiteral("AJS"));
  for (int c : {17, 18, 21, 36, 43, 96, 14}) EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(c), 0) << "column " << c;
  for (int c : {21, 36, 43, 96, 14}) EXPECT_EQ(h.titulo(c), QString()) << "column " << c;
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(1), h.x(39) + h.x(11) - 480);
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(5), h.x(4) + h.de("XXXX"));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(8), h.x(6) + h.de("XXXXXXX"));
  // The same widths with the amounts hidden by the type as well.
  const int sinOcultar = h.v.MSFlexGrid2->ColWidth(1);
  configurar(QStringLiteral("NoMostrarImportesEnOT"), QStringLiteral("SI"));
  ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET SISTEMA = 'STOCK' WHERE CODIGO = 'OT'"));
  h.disenar(motor, QStringLiteral("OT"));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(17), 0);
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(1), sinOcultar);
}

TEST_P(Motor, TiposYAjustesDeLasColumnas) {
  Host h;
  ClsCmnCptes motor;
  // Lots and serials are shown for returns to be posted only.
  h.disenar(motor, QStringLiteral("DVPE"));
  EXPECT_EQ(h.titulo(24), QStringLiteral("Nro. Lote"));
  EXPECT_EQ(h.titulo(25), QStringLiteral("Nro. Serie"));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(24), h.de("Nro. de Lote"));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(25), h.de("Nro. de Serie"));
  // Purchases show the supplier's columns.
  h.disenar(motor, QStringLiteral("FCC"));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(24), 0);
  for (int c : {107, 108, 109, 117, 118}) EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(c), h.x(10)) << "column " << c;
  // Settings: list, discounts, equivalences, warehouse, article name.
  configurar(QStringLiteral("V_ListaPreciosPorItemArticulos"), QStringLiteral("SI"));
  configurar(QStringLiteral("V_DescuentoPorArticulos"), QStringLiteral("SI"));
  configurar(QStringLiteral("ConfirmaUDEquiv"), QStringLiteral("si"));
  configurar(QStringLiteral("PideDepositoEnCptes"), QStringLiteral("SI"));
  configurar(QStringLiteral("NombreArticulos"), QStringLiteral(" PRODUCTO fINAL "));
  h.disenar(motor, QStringLiteral("FC"));
  EXPECT_EQ(h.titulo(0), QStringLiteral("Producto Final"));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(0), h.x(15) - h.x(1) - h.x(1));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(1), h.x(29) - h.x(3) - h.x(3));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(2), h.x(4));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(14), h.x(5));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(17), h.x(11) - h.x(1));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(6), h.x(4));
  EXPECT_EQ(h.titulo(11), QStringLiteral("UDEquiv"));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(12), h.x(9));
  // Work orders never get the warehouse column.
  h.disenar(motor, QStringLiteral("OT"));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(6), 0);
  // A type without a row is a sales type; in the stock program a stock one.
  configurar(QStringLiteral("V_ListaPreciosPorItemArticulos"), QStringLiteral("NO"));
  h.disenar(motor, QStringLiteral("ZZ"));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(17), h.x(11) - h.x(1));
  // The type reaches the query bound: a quote in it finds no type.
  h.disenar(motor, QStringLiteral("Z' OR CODIGO = 'AJS"));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(17), h.x(11) - h.x(1));
  vb::App::setEXEName(QStringLiteral("STOCK"));
  h.disenar(motor, QStringLiteral("ZZ"));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(17), 0);
  // Which program is the stock program is a setting, compared without case.
  configurar(QStringLiteral("ProgramaStock"), QStringLiteral("inventario"));
  h.disenar(motor, QStringLiteral("ZZ"));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(17), h.x(11) - h.x(1));
  vb::App::setEXEName(QStringLiteral("Inventario"));
  h.disenar(motor, QStringLiteral("ZZ"));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(17), 0);
}

// Lumber-yard mode shows the measures, and column 4 shows the line's width.
TEST_P(Motor, ModoMadereraMuestraLasMedidas) {
  Host h;
  ClsCmnCptes motor;
  estadoConfig().gMaderera = true;
  h.disenar(motor, QStringLiteral("FC"));
  const std::pair<int, const char*> medidas[] = {{3, "Espesor"}, {4, "Ancho"}, {10, "Largo"}};
  for (const auto& [c, t] : medidas) {
    EXPECT_EQ(h.titulo(c), QString::fromLatin1(t));
    EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(c), h.de("XXXXXXX")) << t;
  }
  EXPECT_EQ(h.titulo(90), QStringLiteral("ML/M2"));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(16), h.de("XXXXXXXXX"));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(17), 0);
  LineasArticulos& l = h.v.articulos.lineas();
  l.ponerPosicion(0, QStringLiteral("P-1"));
  l.ponerTexto(0, colart::kAncho, QStringLiteral("3"));
  EXPECT_EQ(h.v.MSFlexGrid2->TextMatrix(1, 4), QStringLiteral("3"));
  EXPECT_EQ(l[0].posicion(), QStringLiteral("P-1"));
  // Purchases have no measures; column 4 is the position again.
  h.disenar(motor, QStringLiteral("FCC"));
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(3), 0);
  l.ponerTexto(0, colart::kPosicion, QStringLiteral("P-2"));
  EXPECT_EQ(h.v.MSFlexGrid2->TextMatrix(1, 4), QStringLiteral("P-2"));
}

TEST_P(Motor, ImportesOcultosEnTareasYOtrosConceptos) {
  Host h;
  ClsCmnCptes motor;
  const struct {
    const char* tc;
    const char* noMostrarOT;
    bool sinImportes;
    bool sinCantidad;
  } casos[] = {{"OP", "NO", true, false}, {"OT", "SI", true, true}, {"ot", "SI", true, true}, {"OT", "NO", false, false},
               {"FC", "SI", false, false}};
  for (const auto& k : casos) {
    configurar(QStringLiteral("NoMostrarImportesEnOT"), QString::fromLatin1(k.noMostrarOT));
    h.disenar(motor, QString::fromLatin1(k.tc));
    const auto t = [&](int n) { return h.x(n, &h.v.tareas); };
    const auto o = [&](int n) { return h.x(n, &h.v.otros); };
    const int cantidad = k.sinCantidad ? 0 : t(7);
    const int importes = k.sinImportes ? 0 : t(11);
    EXPECT_EQ(h.v.MSFlexGrid1->ColWidth(2), cantidad) << k.tc;
    EXPECT_EQ(h.v.MSFlexGrid1->ColWidth(3), importes) << k.tc;
    EXPECT_EQ(h.v.MSFlexGrid1->ColWidth(1), t(37) + (t(7) - cantidad) + 2 * (t(11) - importes)) << k.tc;
    EXPECT_EQ(h.v.MSFlexGrid3->ColWidth(2), k.sinImportes ? 0 : o(8)) << k.tc;
    EXPECT_EQ(h.v.MSFlexGrid3->ColWidth(0), o(52) + (k.sinImportes ? 2 * o(8) : 0)) << k.tc;
    EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(21), k.sinImportes ? 0 : h.x(10)) << k.tc;
  }
}

TEST_P(Motor, GrillasOmitidasYEditoresQueFaltan) {
  Host h;
  ClsCmnCptes motor;
  QString tc = QStringLiteral("FC");
  h.v.TxtEdit3->setText(QStringLiteral("algo"));
  motor.InicializaGrids(nullptr, &h.v.articulos, &h.v.otros, nullptr, nullptr, &h.v.editorOtros, {}, tc, nullptr);
  EXPECT_EQ(h.v.MSFlexGrid1->Cols(), 2) << "a grid not given is left alone";
  EXPECT_EQ(h.v.MSFlexGrid4->Cols(), 2);
  EXPECT_EQ(h.v.MSFlexGrid2->Cols(), 120);
  EXPECT_EQ(h.v.TxtEdit3->text(), QString());
  // The task grid's editor is required: the call fails before any change.
  h.v.MSFlexGrid1->setCols(5);
  try {
    motor.InicializaGrids(&h.v.tareas, nullptr, nullptr, nullptr, nullptr, nullptr, {}, tc, &h.v.items);
    ADD_FAILURE() << "no error raised";
  } catch (const vb::VbError& e) {
    EXPECT_EQ(e.Number, vb::errObjectVarNotSet);
  }
  EXPECT_EQ(h.v.MSFlexGrid1->Cols(), 5);
  EXPECT_EQ(h.v.MSFlexGrid4->Cols(), 2);
}

// No column is wider than the grid shows, save the code.
TEST_P(Motor, NingunaColumnaMasAnchaQueLaGrilla) {
  VentanaComprobantePrueba v;
  v.MSFlexGrid2->setWidth(3000);
  ClsCmnCptes motor;
  QString tc = QStringLiteral("FC");
  motor.InicializaGrids(nullptr, &v.articulos, nullptr, nullptr, nullptr, nullptr, {}, tc, nullptr);
  const int limite = v.MSFlexGrid2->Width() - 400;
  ASSERT_LT(limite, v.articulos.anchoTexto(QString(29, u'X')));
  EXPECT_EQ(v.MSFlexGrid2->ColWidth(1), limite);
  EXPECT_EQ(v.MSFlexGrid2->ColWidth(0), v.articulos.anchoTexto(QString(15, u'X')));
  for (int c = 1; c < 120; ++c) EXPECT_LE(v.MSFlexGrid2->ColWidth(c), limite) << "column " << c;
}

TEST_P(Motor, PropiedadesDelEditorPorColumna) {
  VentanaComprobantePrueba v;
  ClsCmnCptes motor;
  const struct {
    const char* editor;
    int columna;
    const char* campo;
    const char* tag;
    int largo;
  } casos[] = {
      {"TxtEdit2", 0, "IdArticulo", "v_ma_articulos", 35},
      {"TxtEdit2", 1, "Descripcion", "", 50},  // every call starts from the reset
      {" txtedit2 ", 5, "IdUnidad", "V_TA_UNIDAD", 4},
      {"TXTAUX3", 122, "porcentaje_cantidad", "", 0},
      {"TxtEdit", 0, "IdTarea", "v_ta_tareas", 4},
      {"TxtEdit", 7, "", "", 0},
      {"TxtEdit3", 0, "OCDescripcion", "MA_CUENTAS/SOLOIMPUTABLES", 200},
      {"OtroEditor", 0, "", "", 0},
  };
  for (const auto& k : casos) {
    v.TxtEdit2->setObjectName(QString::fromLatin1(k.editor));
    std::int32_t columna = k.columna;
    ASSERT_TRUE(motor.TextPropiedades(v.editorArticulos, columna)) << k.editor;
    EXPECT_EQ(v.TxtEdit2->property("DataField").toString(), QString::fromLatin1(k.campo)) << k.editor << k.columna;
    EXPECT_EQ(v.TxtEdit2->property("Tag").toString(), QString::fromLatin1(k.tag)) << k.editor << k.columna;
    EXPECT_EQ(v.TxtEdit2->maxLength(), k.largo == 0 ? 32767 : k.largo) << k.editor << k.columna;
  }
  // A control that is no text box lacks the longest entry: reported, not raised.
  QPushButton boton;
  boton.setObjectName(QStringLiteral("TxtEdit2"));
  comprobantes::EditorTexto editor(&boton);
  std::int32_t columna = 0;
  QString falta;
  EXPECT_FALSE(motor.TextPropiedades(editor, columna, &falta));
  EXPECT_EQ(falta, QStringLiteral("MaxLength"));
  comprobantes::EditorTexto ninguno(nullptr);
  EXPECT_FALSE(motor.TextPropiedades(ninguno, columna, &falta));
}

TEST_P(Motor, MostrarUOcultarUnaColumna) {
  Host h;
  ClsCmnCptes motor;
  h.disenar(motor, QStringLiteral("FC"));
  motor.SetColVisible(h.v.articulos, 1, true);
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(1), 1000);
  motor.SetColVisible(h.v.articulos, 17, false);
  EXPECT_EQ(h.v.MSFlexGrid2->ColWidth(17), 0);
  motor.SetColVisible(h.v.articulos, 40000, true);
  motor.SetColVisible(h.v.articulos, -1, true);
  EXPECT_TRUE(h.v.MSFlexGrid2->Redraw());
}

// The grid shows the typed lines as they change, numbers in the user's locale.
TEST_P(Motor, LaGrillaMuestraLasLineasTipadas) {
  Host h;
  ClsCmnCptes motor;
  h.disenar(motor, QStringLiteral("FC"));
  const vb::NumberSeparators antes = vb::numberSeparators();
  vb::setNumberSeparators({u',', u'.'});
  LineasArticulos& l = h.v.articulos.lineas();
  l.ponerTexto(0, colart::kCodigo, QStringLiteral("ART"));
  l.poner(0, colart::kImporte, vb::Variant(vb::Currency::fromRaw(125000)));
  l.poner(l.agregar(), colart::kCodigo, vb::Variant(QStringLiteral("B")));
  EXPECT_EQ(h.v.MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(h.v.MSFlexGrid2->TextMatrix(1, 0), QStringLiteral("ART"));
  EXPECT_EQ(h.v.MSFlexGrid2->TextMatrix(1, 17), QStringLiteral("12,5"));
  EXPECT_EQ(h.v.MSFlexGrid2->TextMatrix(2, 0), QStringLiteral("B"));
  l.quitar(0);
  EXPECT_EQ(h.v.MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(h.v.MSFlexGrid2->TextMatrix(1, 0), QStringLiteral("B"));
  EXPECT_EQ(h.v.MSFlexGrid2->TextMatrix(1, 17), QString());
  EXPECT_EQ(h.v.MSFlexGrid2->TextMatrix(0, 17), QStringLiteral("Importe")) << "the headers stay";
  // A new layout empties the lines and their index.
  h.disenar(motor, QStringLiteral("FC"));
  EXPECT_FALSE(l.contiene(QStringLiteral("B")));
  EXPECT_EQ(h.v.MSFlexGrid2->TextMatrix(1, 0), QString());
  vb::setNumberSeparators(antes);
}

INSTANTIATE_TEST_SUITE_P(Motores, Motor, KT_MOTORES);

}  // namespace
}  // namespace motorprueba
