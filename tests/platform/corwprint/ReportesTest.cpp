// The report printer: the selection formula read strictly into a bound
// statement, a definition laid out into the pages a user gets (read back
// from the PDF), the preview window, the mail message, and the one notice
// of a missing definition.
#include "platform/corwprint/ComposicionReporte.h"
#include "platform/corwprint/DefinicionReporte.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/ImpresorReportes.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/ProveedorFilas.h"
#include "platform/corwprint/SeleccionReporte.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"
#include "support/LecturaPdf.h"
#include "support/RegistroImpresor.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace corwprint;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

TEST(SeleccionReporte, LaFormulaSeLigaYLoDemasSeRechaza) {
  const QStringList tablas{t("AUX_MV_CPTE"), t("V_MV_CPTE"), t("MV_ASIENTOS")};
  struct Caso {
    const char *formula, *donde, *valores;
  };
  const Caso aceptadas[] = {
      {" {V_MV_CPTE.TC} = 'FC' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000012A' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 "
       "AND {Aux_MV_CPte.USUARIO} = 'CAJA1|o''neil'",
       "V_MV_CPTE.TC = ? AND V_MV_CPTE.IDCOMPROBANTE = ? AND V_MV_CPTE.IDCOMPLEMENTO = ? AND AUX_MV_CPTE.USUARIO = ?",
       "FC|000100000012A|0|CAJA1|o'neil"},
      {"({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = 'X' ) or {AUX_MV_CPTE.IDARTICULO}='1'",
       "(V_MV_CPTE.tc = ?) AND (V_MV_CPTE.IDCOMPROBANTE = ?) OR AUX_MV_CPTE.IDARTICULO = ?", "OT|X|1"},
      {"{MV_ASIENTOS.NUMERO ASIENTO} = 12 AND NOT {MV_ASIENTOS.PERIODO} <> -2.5",
       "MV_ASIENTOS.[NUMERO ASIENTO] = ? AND NOT MV_ASIENTOS.PERIODO <> ?", "12|-2.5"},
      {"   ", "", ""},
  };
  for (const Caso& c : aceptadas) {
    SCOPED_TRACE(c.formula);
    const CondicionReporte r = TraducirSeleccion(t(c.formula), tablas);
    EXPECT_EQ(r.error, QString());
    EXPECT_EQ(r.donde, t(c.donde));
    QStringList valores;
    for (const vb::Variant& v : r.valores) valores << v.invariantText();
    EXPECT_EQ(valores.join(u'|'), t(c.valores));
  }
  const Caso rechazadas[] = {
      {"{V_MV_CPTE.TC} = 'FC'; DROP TABLE V_MV_CPTE", "sobra texto", ""},
      {"{V_MV_CPTE.TC} = 'FC' OR 1=1", "se esperaba un campo", ""},
      {"{USUARIOS.CLAVE} = 'x'", "el reporte no lee la tabla USUARIOS", ""},
      {"{V_MV_CPTE.TC} = UPPER('fc')", "se esperaba un texto", ""},
      {"{V_MV_CPTE.TC; DELETE FROM X} = 'x'", "no es TABLA.CAMPO", ""},
      {"{V_MV_CPTE.TC} = 'abierto", "falta cerrar un texto", ""},
      {"({V_MV_CPTE.TC} = 'FC'", "falta cerrar un paréntesis", ""},
      {"{V_MV_CPTE.TC} LIKE '%'", "se esperaba un operador", ""},
  };
  for (const Caso& c : rechazadas) {
    SCOPED_TRACE(c.formula);
    const CondicionReporte r = TraducirSeleccion(t(c.formula), tablas);
    EXPECT_TRUE(r.error.contains(t(c.donde))) << r.error.toStdString();
    EXPECT_TRUE(r.error.startsWith(t("La fórmula de selección del reporte no es válida")));
    EXPECT_TRUE(r.donde.isEmpty());
  }
}

// Brackets and NOT nest 200 deep at most: a deeper formula is refused with
// a message (and a short one), never read until the stack runs out.
TEST(SeleccionReporte, UnaFormulaDemasiadoHondaSeRechaza) {
  const QString campo = t("{VENTAS.ID} = 1");
  const auto anidada = [&](int n, bool negada) {
    return negada ? t("NOT ").repeated(n) + campo : t("(").repeated(n) + campo + t(")").repeated(n);
  };
  for (const bool negada : {false, true}) {
    SCOPED_TRACE(negada ? "NOT" : "()");
    EXPECT_EQ(TraducirSeleccion(anidada(200, negada), {t("VENTAS")}).error, QString());
    for (const int n : {201, 10000, 200000}) {
      const CondicionReporte r = TraducirSeleccion(anidada(n, negada), {t("VENTAS")});
      EXPECT_TRUE(r.error.contains(t("anida más de 200 paréntesis o NOT"))) << r.error.left(300).toStdString();
      EXPECT_LT(r.error.size(), 500);
      EXPECT_TRUE(r.donde.isEmpty());
    }
  }
}

// An amount a definition works out nests a few levels at most: a deeper one
// is no amount and prints as written, without running the stack out.
TEST(ComposicionReporte, UnaCuentaDemasiadoHondaNoSeSigue) {
  DefinicionReporte d;
  d.principal = t("V");
  d.final.alto = 5;
  ElementoReporte e;
  e.caja = QRectF(0, 0, 190, 5);
  d.final.elementos << e;
  DatosReporte datos;
  datos.campos = QStringList{t("V.A")};
  datos.filas << QList<vb::Variant>{vb::Variant(2)} << QList<vb::Variant>{vb::Variant(3)};
  const auto texto = [&](const QString& cuenta) {
    d.final.elementos[0].texto = t("{calculo:") + cuenta + u'}';
    const DocumentoReporte doc = Componer(d, datos);
    return doc.paginas.value(0).isEmpty() ? QString() : doc.paginas[0].last().texto;
  };
  const QString llana = texto(t("(").repeated(60) + t("suma(V.A)*2") + t(")").repeated(60));
  EXPECT_TRUE(llana == t("10,00") || llana == t("10.00")) << llana.toStdString();
  const QString honda = t("-").repeated(60000) + t("1");
  EXPECT_TRUE(texto(honda).startsWith(t("{calculo:----")));
}

// An amount by what the row holds: the first on a row holding the value,
// the second on any other; one that is no such amount prints as written.
TEST(ComposicionReporte, UnaCuentaSegunLaFila) {
  DefinicionReporte d;
  d.principal = t("V");
  ElementoReporte e;
  e.caja = QRectF(0, 0, 190, 5);
  BandaReporte b;
  b.alto = 5;
  b.elementos << e;
  d.detalle << b;
  DatosReporte datos;
  datos.campos = QStringList{t("V.TIPO"), t("V.A"), t("V.B")};
  datos.filas << QList<vb::Variant>{vb::Variant(t("TA")), vb::Variant(2), vb::Variant(3)}
              << QList<vb::Variant>{vb::Variant(t("IN")), vb::Variant(2), vb::Variant(3)};
  const struct {
    const char *cuenta, *tarea, *articulo;
  } casos[] = {
      {"si(V.TIPO=TA; V.A*10; V.B)", "20", "3"},
      {"si(V.TIPO = ta; (V.A+1)*(V.B+1); si(V.TIPO=IN; 7; 8))", "12", "7"},
      {"si(V.TIPO=TA; V.A)", "{calculo:si(V.TIPO=TA; V.A)}", "{calculo:si(V.TIPO=TA; V.A)}"},
      {"si(V.TIPO; 1; 2)", "{calculo:si(V.TIPO; 1; 2)}", "{calculo:si(V.TIPO; 1; 2)}"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cuenta);
    d.detalle[0].elementos[0].texto = t("{calculo:") + t(c.cuenta) + u'}';
    const DocumentoReporte doc = Componer(d, datos);
    ASSERT_EQ(doc.paginas.value(0).size(), 2);
    for (int i = 0; i < 2; ++i) {
      QString v = doc.paginas[0][i].texto;
      if (!v.startsWith(u'{')) v = v.section(u'.', 0, 0).section(u',', 0, 0);
      EXPECT_EQ(v, t(i == 0 ? c.tarea : c.articulo));
    }
  }
}

// A definition of one detail band over rows of the fields given.
struct Ensayo {
  DefinicionReporte d;
  DatosReporte datos;
  Ensayo(const QStringList& campos, const QList<QList<vb::Variant>>& filas) {
    d.principal = t("V");
    d.detalle << BandaReporte{5, {}, {}};
    datos.campos = campos;
    datos.filas = filas;
  }
  ElementoReporte& elemento(const char* texto, CondicionFila c = {}) {
    ElementoReporte e;
    e.caja = QRectF(0, 0, 190, 5);
    e.texto = t(texto);
    e.condicion = std::move(c);
    d.detalle.last().elementos << e;
    return d.detalle.last().elementos.last();
  }
  // The texts printed, in the order of the rows and of their elements.
  QStringList textos() const {
    QStringList l;
    for (const auto& p : Componer(d, datos).paginas)
      for (const TrazoReporte& tr : p) l << tr.texto;
    return l;
  }
};

// One condition for bands and elements: "cuando" lists the values that let
// it print, "salvo" those that keep it from printing; "" is the empty value,
// "*" any other; values compare trimmed and whatever the case.
TEST(ComposicionReporte, LaCondicionDeUnaBandaYDeUnElemento) {
  const auto fila = [](const char* tipo, const char* obs) { return QList<vb::Variant>{vb::Variant(t(tipo)), vb::Variant(t(obs))}; };
  Ensayo e({t("V.TIPO"), t("V.OBS")},
           {fila("M", "Sección"), fila("IN", ""), fila("IN", " . "), fila("in", "Nota"), fila("TA", "Otra")});
  // The first band a row meets prints it: a heading for "M", the rest for other rows but "TA".
  e.d.detalle.prepend(BandaReporte{5, {}, {}});
  e.d.detalle.first().condicion.cuando = {{t("V.TIPO"), {t("m")}}};
  e.d.detalle.first().elementos << ElementoReporte{};
  e.d.detalle.first().elementos.first().caja = QRectF(0, 0, 190, 5);
  e.d.detalle.first().elementos.first().texto = t("== {V.OBS}");
  e.d.detalle.last().condicion.salvo = {{t("V.TIPO"), {t("TA")}}};
  e.elemento("obs {V.OBS}", {{}, {{t("V.OBS"), {t(""), t(".")}}}});
  e.elemento("sin obs", {{{t("V.OBS"), {t("")}}}, {}});
  e.elemento("con algo", {{{t("V.OBS"), {t("*")}}}, {}});
  e.elemento("nota de IN", {{{t("V.OBS"), {t("NOTA")}}, {t("V.TIPO"), {t("IN")}}}, {}});
  EXPECT_EQ(e.textos(), (QStringList{t("== Sección"), t("sin obs"), t("con algo"), t("obs Nota"), t("con algo"),
                                     t("nota de IN")}));
  // The statement reads every field a condition names.
  const QStringList campos = CamposDeDefinicion(e.d);
  EXPECT_TRUE(campos.contains(t("V.TIPO")) && campos.contains(t("V.OBS"))) << campos.join(u',').toStdString();
}

TEST(ComposicionReporte, LosFormatosDeUnCampo) {
  const vb::NumberSeparators antes = vb::numberSeparators();
  vb::setNumberSeparators({u',', u'.'});
  const struct {
    vb::Variant valor;
    const char *formato, *impreso;
  } casos[] = {
      {vb::Variant(1234.5), "importe", "1.234,50"},
      {vb::Variant(-0.001), "importe", "0,00"},
      {vb::Variant(t("-1234567.125")), "importe", "-1.234.567,13"},
      {vb::Variant(2.125), "cantidad", "2,125"},
      {vb::Variant(3.0), "cantidad", "3"},
      {vb::Variant(2.5), "entero", "3"},
      {vb::Variant(t("2026-12-17 10:30:00")), "fecha", "17/12/2026"},
      {vb::Variant(t("01/12/26")), "fecha", "01/12/2026"},
      {vb::Variant(t("000100004521A")), "####-######## @", "0001-00004521 A"},
      {vb::Variant(t("0001-00000012")), "####-######## @", "0001-00000012"},
      {vb::Variant(t("00010000452A")), "####-######## @", "00010000452A"},
      {vb::Variant(t("000100004521AB")), "####-######## @", "000100004521AB"},
      {vb::Variant(t("{\\rtf1\\ansi Cambio de {\\b aceite}\\par}")), "", "Cambio de aceite"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.formato);
    Ensayo e({t("V.A")}, {{c.valor}});
    e.elemento(*c.formato ? (std::string("{V.A:") + c.formato + "}").c_str() : "{V.A}");
    EXPECT_EQ(e.textos(), QStringList{t(c.impreso)});
  }
  vb::setNumberSeparators(antes);
}

// An amount over the rows that hold a value: suma over si(...), the field
// tested read whole whatever its name holds.
TEST(ComposicionReporte, UnaSumaDeLasFilasQueTienenUnValor) {
  Ensayo e({t("V.DEBE-HABER"), t("V.IMPORTE")},
           {{vb::Variant(t("D")), vb::Variant(10.0)}, {vb::Variant(t("H")), vb::Variant(5.0)}, {vb::Variant(t("d")), vb::Variant(2.5)}});
  e.d.detalle.clear();
  e.d.final.alto = 5;
  ElementoReporte el;
  el.caja = QRectF(0, 0, 190, 5);
  el.texto = t("Debe {suma:si(V.DEBE-HABER=D; V.IMPORTE; 0)} Haber {suma:si(V.DEBE-HABER=H; V.IMPORTE; 0):entero}");
  e.d.final.elementos << el;
  const QStringList campos = CamposDeDefinicion(e.d);
  EXPECT_EQ(campos, (QStringList{t("V.DEBE-HABER"), t("V.IMPORTE")}));
  const QStringList textos = e.textos();
  ASSERT_EQ(textos.size(), 1);
  EXPECT_TRUE(textos[0] == t("Debe 12,50 Haber 5") || textos[0] == t("Debe 12.50 Haber 5")) << textos[0].toStdString();
}

// A definition written with the element keys the format had before is
// told, not printed with those elements always showing.
TEST(DefinicionReporte, UnaClaveQueElFormatoYaNoTieneSeDice) {
  QTemporaryDir dir;
  for (const char* clave : {"\"requiere\": \"V.A\"", "\"vacios\": [\".\"]"}) {
    SCOPED_TRACE(clave);
    const QString archivo = dir.filePath(t("X.json"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(R"({"tablas": {"principal": "V"}, "final": {"alto": 5, "elementos": [{"texto": "x", )") + clave + "}]}}");
    f.close();
    QString error;
    EXPECT_FALSE(LeerDefinicion(archivo, error));
    EXPECT_TRUE(error.contains(t("ya no existe")) && error.contains(t("\"cuando\" y \"salvo\""))) << error.toStdString();
  }
}

// Rows by field name, answered to the statement the printer builds: its
// select list says which field each column is. Keeps every request.
class FilasDePrueba : public ProveedorFilas {
 public:
  QList<QMap<QString, vb::Variant>> filas;
  QList<PedidoConsulta> pedidos;
  QByteArray imagen;
  ResultadoConsulta Consultar(const PedidoConsulta& p) override {
    pedidos << p;
    ResultadoConsulta r;
    if (p.conBytes) {
      r.columnas << t("c0");
      r.filas << QList<vb::Variant>{vb::Variant()};
      r.bytes << QList<QByteArray>{imagen};
      return r;
    }
    static const QRegularExpression kColumna(QStringLiteral("([A-Za-z_]+\\.[A-Za-z_]+) AS c(\\d+)"));
    QStringList campos;
    for (auto it = kColumna.globalMatch(p.origen); it.hasNext();) campos << it.next().captured(1).toUpper();
    r.columnas = campos;
    for (const auto& f : filas) {
      QList<vb::Variant> fila;
      for (const QString& c : campos) fila << f.value(c, vb::Variant::Null());
      r.filas << fila;
    }
    return r;
  }
};

class ReportesTest : public ::testing::Test {
 protected:
  std::shared_ptr<FilasDePrueba> filas = std::make_shared<FilasDePrueba>();
  QTemporaryDir salida;
  PresentadorReportes presentador = ImpresorReportes::presentador();

  void SetUp() override {
    DialogoConsulta::setProveedorFilas(filas);
    QDir(vb::App::Path()).mkpath(t("reportes"));
    definicion(t("Ventas"), t(R"({
      "titulo": "Ventas del día",
      "tablas": {"principal": "VENTAS", "uniones": [{"tabla": "CLIENTES", "campos": {"CLIENTE": "CODIGO"}}],
                 "orden": ["VENTAS.ID"]},
      "imagenes": {"SELLO": {"tabla": "SELLOS", "campo": "PNG", "claves": {"CLIENTE": "VENTAS.CLIENTE"}}},
      "formulas": {"Empresa": "sin nombre"},
      "encabezado": {"alto": 12, "elementos": [
        {"texto": "{@Empresa} - Página {pagina} de {paginas}", "x": 0, "y": 0, "ancho": 190, "alto": 5}]},
      "grupos": [{"campo": "VENTAS.CLIENTE",
        "encabezado": {"alto": 6, "elementos": [{"texto": "Cliente {CLIENTES.NOMBRE}", "x": 0, "y": 0, "ancho": 100, "alto": 5},
                                                {"imagen": "SELLO", "x": 150, "y": 0, "ancho": 5, "alto": 5}]},
        "pie": {"alto": 6, "elementos": [{"texto": "Subtotal {CLIENTES.NOMBRE}: {suma:VENTAS.IMPORTE}", "x": 0, "y": 0, "ancho": 150, "alto": 5}]}}],
      "detalle": [
        {"cuando": {"VENTAS.TIPO": ["X"]}, "alto": 0},
        {"alto": 5, "elementos": [{"texto": "Venta {VENTAS.ID} {VENTAS.IMPORTE:importe}", "x": 0, "y": 0, "ancho": 100, "alto": 5}]}],
      "resumen": [{"agrupar": "VENTAS.TASA", "alto": 5, "elementos": [
        {"texto": "Al {grupo}%: {porcentaje:VENTAS.IMPORTE}", "x": 0, "y": 0, "ancho": 100, "alto": 5}]}],
      "final": {"alto": 6, "elementos": [{"texto": "Total {cuenta} ventas: {suma:VENTAS.IMPORTE}", "x": 0, "y": 0, "ancho": 150, "alto": 5}]}
    })"));
    // 60 sales of two customers (one row of kind X left out), 10 and 21 per cent.
    for (int i = 1; i <= 61; ++i)
      filas->filas << QMap<QString, vb::Variant>{
          {t("VENTAS.ID"), vb::Variant(i)},
          {t("VENTAS.CLIENTE"), vb::Variant(i <= 40 ? t("C1") : t("C2"))},
          {t("CLIENTES.NOMBRE"), vb::Variant(i <= 40 ? t("Ana") : t("Beto"))},
          {t("VENTAS.IMPORTE"), vb::Variant(i == 61 ? 1000.0 : 10.0)},
          {t("VENTAS.TASA"), vb::Variant(i % 2 ? t("10") : t("21"))},
          {t("VENTAS.TIPO"), vb::Variant(i == 61 ? t("X") : t(""))}};
    QImage sello(8, 8, QImage::Format_RGB32);
    sello.fill(Qt::red);
    QBuffer b(&filas->imagen);
    sello.save(&b, "PNG");
  }
  void TearDown() override {
    DialogoConsulta::setProveedorFilas(nullptr);
    ImpresorReportes::setPresentador(presentador);
    ImpresorReportes::instancia().ValoresDefinicion.clear();
  }
  static void definicion(const QString& nombre, const QString& json) {
    QFile f(QDir(vb::App::Path()).filePath(t("reportes/") + nombre + t(".json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(json.toUtf8());
  }
  bool imprimir(int destino, const QString& reporte = t("C:\\Reportes\\VENTAS.rpt"),
                const QString& seleccion = t("{VENTAS.FECHA} = '2026-12-17' AND {clientes.ZONA} <> 'x'';DROP'")) {
    ImpresorReportes& imp = ImpresorReportes::instancia();
    imp.DestinoReporte = destino;
    imp.ArchivoSalida = salida.filePath(t("ventas.pdf"));
    imp.FormulasReporte({t("Empresa = 'Ferretería O''Brien'"), QString()});
    return imp.ImprimirReporte(reporte, {QString()}, seleccion, t("DSN=x"), {vb::Variant(t("Nada = 'x'"))});
  }
};

TEST_F(ReportesTest, UnPdfConLoQueLaDefinicionPideDeLasFilasElegidas) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  ASSERT_TRUE(imprimir(ImpresorReportes::DestinoArchivo)) << ui::Script::prompts().join(u'\n').toStdString();
  // The rows' statement: the formula's values bound, its text nowhere.
  const PedidoConsulta& lectura = filas->pedidos.first();
  EXPECT_TRUE(lectura.origen.contains(t("FROM VENTAS LEFT JOIN CLIENTES ON VENTAS.CLIENTE = CLIENTES.CODIGO WHERE "
                                        "VENTAS.FECHA = ? AND CLIENTES.ZONA <> ? ORDER BY VENTAS.ID")))
      << lectura.origen.toStdString();
  EXPECT_FALSE(lectura.origen.contains(t("DROP")));
  ASSERT_EQ(lectura.parametros.size(), 2);
  EXPECT_EQ(lectura.parametros[1].toString(), t("x';DROP"));
  // One picture read for each customer, by its key.
  ASSERT_EQ(filas->pedidos.size(), 3);
  EXPECT_EQ(filas->pedidos[1].origen, t("SELECT PNG FROM SELLOS WHERE CLIENTE = ?"));

  const QString pdf = ImpresorReportes::instancia().UltimoArchivo();
  const QString texto = ktprueba::TextoPdf(pdf);
  const int paginas = ktprueba::PaginasPdf(pdf);
  EXPECT_EQ(paginas, 2) << texto.toStdString();
  EXPECT_TRUE(texto.contains(t("Ferretería O'Brien - Página 1 de 2"))) << "the caller's formula over the definition's";
  EXPECT_TRUE(texto.contains(t("Ferretería O'Brien - Página 2 de 2")));
  EXPECT_TRUE(texto.contains(t("Subtotal Ana: 400.00")) || texto.contains(t("Subtotal Ana: 400,00"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(t("Subtotal Beto: 1,200.00")) || texto.contains(t("Subtotal Beto: 1.200,00")));
  EXPECT_FALSE(texto.contains(t("Venta 61"))) << "a row of kind X prints no band";
  EXPECT_TRUE(texto.contains(t("Venta 60")));
  EXPECT_TRUE(texto.contains(t("Al 10%: 130.00")) || texto.contains(t("Al 10%: 130,00"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(t("Al 21%: 63.00")) || texto.contains(t("Al 21%: 63,00")));
  EXPECT_TRUE(texto.contains(t("Total 61 ventas: 1,600.00")) || texto.contains(t("Total 61 ventas: 1.600,00")));
  EXPECT_EQ(ktprueba::ImagenesPdf(pdf).size(), 2) << "the customers' pictures print as pictures";
}

// The values a definition names come from the caller alone: the default
// selection reads the handed owner's rows (its apostrophe kept inside the
// text), the picture the handed station's; a print not handed them is told
// which and reads nothing.
TEST_F(ReportesTest, LosValoresNombradosSonLosQueElLlamadorDa) {
  definicion(t("Propias"), t(R"({
    "tablas": {"principal": "VENTAS"},
    "seleccion": "{VENTAS.DUENO} = '{=usuario}' AND {VENTAS.TIPO} <> 'X'",
    "imagenes": {"SELLO": {"tabla": "SELLOS", "campo": "PNG",
                           "claves": {"ESTACION": "=ClaveEstacion", "CLIENTE": "VENTAS.CLIENTE"}}},
    "detalle": [{"alto": 5, "elementos": [{"imagen": "SELLO", "x": 0, "y": 0, "ancho": 5, "alto": 5}]}]
  })"));
  ImpresorReportes& imp = ImpresorReportes::instancia();
  imp.ValoresDefinicion = {{t("Usuario"), t("Caja|O'Neil")}, {t("ClaveEstacion"), t("CAJA|ONEIL")}};
  ASSERT_TRUE(imprimir(ImpresorReportes::DestinoArchivo, t("Propias"), QString()))
      << ui::Script::prompts().join(u'\n').toStdString();
  ASSERT_GE(filas->pedidos.size(), 2);
  EXPECT_TRUE(filas->pedidos[0].origen.contains(t("WHERE VENTAS.DUENO = ? AND VENTAS.TIPO <> ?")))
      << filas->pedidos[0].origen.toStdString();
  EXPECT_EQ(filas->pedidos[0].parametros.value(0).toString(), t("Caja|O'Neil"));
  EXPECT_EQ(filas->pedidos[1].origen, t("SELECT PNG FROM SELLOS WHERE CLIENTE = ? AND ESTACION = ?"));
  EXPECT_EQ(filas->pedidos[1].parametros.value(1).toString(), t("CAJA|ONEIL"));

  filas->pedidos.clear();
  imp.ValoresDefinicion.clear();
  EXPECT_FALSE(imprimir(ImpresorReportes::DestinoArchivo, t("Propias"), QString()));
  EXPECT_EQ(ui::Script::prompts(), QStringList{t("No se puede imprimir el reporte Propias: su definición usa los "
                                                 "valores usuario, ClaveEstacion, que no se le dieron.")});
  EXPECT_TRUE(filas->pedidos.isEmpty()) << "nothing is read";
}

TEST_F(ReportesTest, LaVistaPreviaMuestraLasMismasPaginasYElCorreoAdjuntaElPdf) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  int paginasVista = -1;
  QString titulo;
  ui::Script::onModal([&](QWidget* w) {
    titulo = w->windowTitle();
    auto* vista = w->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(vista, nullptr);
    vista->updatePreview();
    paginasVista = vista->pageCount();
    const QString captura = qEnvironmentVariable("KT_CAPTURA_REPORTE");
    if (!captura.isEmpty()) w->grab().save(captura);
  });
  EXPECT_TRUE(imprimir(ImpresorReportes::DestinoPantalla));
  EXPECT_EQ(titulo, t("Ventas del día"));
  EXPECT_EQ(paginasVista, 2);

  QString abierto;
  PresentadorReportes p = presentador;
  p.abrirCorreo = [&](const QString& m) {
    abierto = m;
    return true;
  };
  ImpresorReportes::setPresentador(p);
  ASSERT_TRUE(imprimir(ImpresorReportes::DestinoCorreo));
  const ImpresorReportes& imp = ImpresorReportes::instancia();
  EXPECT_EQ(abierto, imp.UltimoMensaje());
  EXPECT_EQ(ktprueba::PaginasPdf(imp.UltimoArchivo()), 2);
  QFile m(imp.UltimoMensaje());
  ASSERT_TRUE(m.open(QIODevice::ReadOnly));
  const QByteArray mensaje = m.readAll();
  EXPECT_TRUE(mensaje.startsWith("X-Unsent: 1\r\n")) << "opened as a draft to send";
  EXPECT_TRUE(mensaje.contains("Content-Disposition: attachment; filename=\"ventas.pdf\""));
  QFile f(imp.UltimoArchivo());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(mensaje.contains(f.read(57).toBase64())) << "the PDF itself attached";
}

TEST_F(ReportesTest, SinDefinicionOConFormulaAjenaUnAvisoYNadaSeLee) {
  // The copies of one print ask three times: the user is told once, with the file's name.
  for (int copia = 0; copia < 3; ++copia)
    EXPECT_FALSE(ImpresorReportes::instancia().ImprimirReporte(t("C:\\R\\FC-Z.rpt"), {QString()}, QString(), {}, {}));
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_EQ(ui::Script::prompts()[0],
            t("No se puede imprimir el reporte FC-Z: no se encuentra su definición, el archivo ") +
                QDir(vb::App::Path()).filePath(t("reportes/FC-Z.json")) + u'.');
  EXPECT_EQ(ktprueba::pedidosImpresor().Pedidos().size(), 3) << "every call is still kept";
  // The next print, however soon, is told again; and once for its own copies.
  for (const bool formulas : {false, true}) {
    ui::Script::clear();
    if (formulas)
      ImpresorReportes::instancia().FormulasReporte({t("Titulo = 'FACTURA'")});
    else
      ImpresorReportes::instancia().EmpezarImpresion();
    for (int copia = 0; copia < 2; ++copia)
      EXPECT_FALSE(ImpresorReportes::instancia().ImprimirReporte(t("C:\\R\\FC-Z.rpt"), {QString()}, QString(), {}, {}));
    EXPECT_EQ(ui::Script::prompts().size(), 1) << formulas;
  }
  ui::Script::clear();

  EXPECT_FALSE(imprimir(ImpresorReportes::DestinoArchivo, t("Ventas"), t("{VENTAS.ID} = 1 OR 1=1")));
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts()[0].startsWith(t("La fórmula de selección del reporte no es válida")));
  EXPECT_TRUE(filas->pedidos.isEmpty()) << "nothing is read";
  EXPECT_FALSE(QFile::exists(salida.filePath(t("ventas.pdf"))));
}

// A definition far larger than any is refused before it is read (a sparse
// 100 MB file, in well under a second), and so is one with more elements
// than a report lays out; the print says why, once.
TEST_F(ReportesTest, UnaDefinicionDesmedidaSeRechazaSinLeerla) {
  const QString carpeta = QDir(vb::App::Path()).filePath(t("reportes"));
  {
    QFile f(QDir(carpeta).filePath(t("Enorme.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"tablas\": {\"principal\": \"VENTAS\"}, \"x\": \"");
    ASSERT_TRUE(f.resize(100LL * 1024 * 1024));
  }
  QString muchos;
  for (int i = 0; i < 25000; ++i) muchos += t(R"({"texto": "x", "x": 0, "y": 0, "ancho": 1},)");
  muchos.chop(1);
  definicion(t("Muchos"), t(R"({"tablas": {"principal": "VENTAS"}, "detalle": [{"alto": 5, "elementos": [)") + muchos +
                              t("]}]}"));
  const struct {
    const char* reporte;
    const char* motivo;
  } casos[] = {{"Enorme", " es demasiado grande (102400 KB; a lo sumo 2048 KB)"},
               {"Muchos", " tiene demasiados elementos (25001; a lo sumo 20000)"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.reporte);
    const QString archivo = QDir(carpeta).filePath(t(c.reporte) + t(".json"));
    QElapsedTimer reloj;
    reloj.start();
    QString error;
    EXPECT_FALSE(LeerDefinicion(archivo, error));
    EXPECT_LT(reloj.elapsed(), 1000);
    EXPECT_EQ(error, t("La definición del reporte ") + archivo + t(c.motivo));
    ui::Script::clear();
    EXPECT_FALSE(imprimir(ImpresorReportes::DestinoArchivo, t(c.reporte), QString()));
    EXPECT_EQ(ui::Script::prompts(), QStringList{error + u'.'});
    EXPECT_TRUE(filas->pedidos.isEmpty()) << "nothing is read";
  }
}

// Where a print writes when the caller names no file: the user's own folder
// in a temporary folder this fixture makes (TMPDIR), each file new.
class SalidaReportes : public ReportesTest {
 protected:
  QTemporaryDir temporal;
  const bool habiaTmpdir = qEnvironmentVariableIsSet("TMPDIR");
  const QByteArray tmpdir = qgetenv("TMPDIR");
  QString carpeta_;

  void SetUp() override {
    ReportesTest::SetUp();
    ASSERT_TRUE(temporal.isValid());
    qputenv("TMPDIR", temporal.path().toLocal8Bit());
    QString error;
    carpeta_ = ImpresorReportes::CarpetaSalida(error);
    ASSERT_TRUE(carpeta_.startsWith(QDir(temporal.path()).canonicalPath() + t("/ZKR_RPT_PDF-"))) << error.toStdString();
    ASSERT_TRUE(QDir().rmdir(carpeta_));
  }
  void TearDown() override {
    if (habiaTmpdir)
      qputenv("TMPDIR", tmpdir);
    else
      qunsetenv("TMPDIR");
    ReportesTest::TearDown();
  }
  // The user's folder there, not made yet.
  QString carpeta() const { return carpeta_; }
  // A print of Ventas named after `documento` (none: after the report).
  bool imprimirDocumento(int destino, const QString& documento = {}, const QString& archivo = {}) {
    ImpresorReportes& imp = ImpresorReportes::instancia();
    imp.DestinoReporte = destino;
    imp.FormulasReporte({t("Empresa = 'Ferretería'")});
    imp.ArchivoSalida = archivo;
    imp.NombreDocumento = documento;
    return imp.ImprimirReporte(t("Ventas"), {QString()}, QString(), t("DSN=x"));
  }
  static QStringList archivos(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }
  static QByteArray contenido(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// Two prints of one voucher, and of a report, leave a file each; a file or a
// link found under the name is neither replaced nor followed.
TEST_F(SalidaReportes, CadaImpresionDejaSuArchivoSinReemplazarNada) {
  const ImpresorReportes& imp = ImpresorReportes::instancia();
  const QString victima = QDir(temporal.path()).filePath(t("privado.txt"));
  {
    QFile v(victima);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("secreto");
  }
  ASSERT_TRUE(QDir().mkpath(carpeta()));
  {
    QFile ajeno(QDir(carpeta()).filePath(t("Ventas.pdf")));
    ASSERT_TRUE(ajeno.open(QIODevice::WriteOnly));
    ajeno.write("anterior");
  }
  ASSERT_TRUE(QFile::link(victima, QDir(carpeta()).filePath(t("Ventas (2).pdf"))));

  QStringList escritos;
  for (const char* documento : {"FC A 0001-00000012", "FC A 0001-00000012", "ND/B: 0002*00000003", ""}) {
    SCOPED_TRACE(documento);
    ASSERT_TRUE(imprimirDocumento(ImpresorReportes::DestinoArchivo, t(documento)))
        << ui::Script::prompts().join(u'\n').toStdString();
    escritos << QFileInfo(imp.UltimoArchivo()).fileName();
    EXPECT_EQ(QFileInfo(imp.UltimoArchivo()).absolutePath(), carpeta());
  }
  EXPECT_EQ(escritos, QStringList({t("FC A 0001-00000012.pdf"), t("FC A 0001-00000012 (2).pdf"),
                                   t("ND_B_ 0002_00000003.pdf"), t("Ventas (3).pdf")}));
  EXPECT_EQ(contenido(QDir(carpeta()).filePath(t("Ventas.pdf"))), "anterior");
  EXPECT_EQ(contenido(victima), "secreto") << "a link is not followed";
  EXPECT_EQ(archivos(carpeta()).size(), 6) << archivos(carpeta()).join(u',').toStdString();
  if (ktprueba::HayPoppler()) {
    for (const QString& f : escritos.mid(0, 2)) {
      EXPECT_EQ(ktprueba::PaginasPdf(QDir(carpeta()).filePath(f)), 2);
    }
  }
  EXPECT_EQ(QFile::permissions(carpeta()) & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                              QFile::WriteUser | QFile::ExeUser),
            QFile::Permissions()) << "the folder is the user's alone";

  // A file the caller names is not replaced either.
  const QString nombrado = salida.filePath(t("ventas.pdf"));
  ASSERT_TRUE(imprimirDocumento(ImpresorReportes::DestinoArchivo, t("FC A 0001-00000012"), nombrado));
  ASSERT_TRUE(imprimirDocumento(ImpresorReportes::DestinoArchivo, t("FC A 0001-00000012"), nombrado));
  EXPECT_EQ(imp.UltimoArchivo(), salida.filePath(t("ventas (2).pdf")));
  EXPECT_EQ(archivos(salida.path()), QStringList({t("ventas (2).pdf"), t("ventas.pdf")}));
  EXPECT_EQ(ui::Script::prompts(), QStringList());
}

// A folder under the user's name that is a link or another user's is not
// written in; one open to others is closed first; a TMPDIR that names no
// folder is told, and nothing lands in the working folder.
TEST_F(SalidaReportes, UnaCarpetaAjenaOUnTemporalQueFaltaSeDicen) {
  const QString otra = QDir(temporal.path()).filePath(t("otra"));
  ASSERT_TRUE(QDir().mkpath(otra));
  const QString negada = t("No se puede usar la carpeta de los reportes ") + carpeta() +
                         t(": no es una carpeta del usuario (es un enlace, un archivo o de otro usuario).");
  ASSERT_TRUE(QFile::link(otra, carpeta()));
  EXPECT_FALSE(imprimirDocumento(ImpresorReportes::DestinoArchivo));
  EXPECT_EQ(ui::Script::prompts(), QStringList{negada});
  EXPECT_TRUE(archivos(otra).isEmpty());
  ASSERT_TRUE(QFile::remove(carpeta()));

  ASSERT_TRUE(QDir().mkpath(carpeta()));
  ASSERT_TRUE(QFile::setPermissions(carpeta(), QFile::Permissions(0x7777)));
  ui::Script::clear();
  EXPECT_TRUE(imprimirDocumento(ImpresorReportes::DestinoArchivo));
  EXPECT_EQ(ui::Script::prompts(), QStringList());
  EXPECT_FALSE(QFile::permissions(carpeta()) & (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup));
#ifdef Q_OS_UNIX
  if (::geteuid() == 0) {  // only the administrator can give a folder away
    ASSERT_EQ(::chown(QFile::encodeName(carpeta()).constData(), 4321, 4321), 0);
    ui::Script::clear();
    const QStringList antes = archivos(carpeta());
    EXPECT_FALSE(imprimirDocumento(ImpresorReportes::DestinoArchivo));
    EXPECT_EQ(ui::Script::prompts(), QStringList{negada});
    EXPECT_EQ(archivos(carpeta()), antes);
  }
#endif

  const QStringList trabajo = archivos(QDir::currentPath());
  const QString falta = QDir(temporal.path()).filePath(t("no-existe"));
  qputenv("TMPDIR", falta.toLocal8Bit());
  for (const int destino : {ImpresorReportes::DestinoArchivo, ImpresorReportes::DestinoCorreo}) {
    ui::Script::clear();
    EXPECT_FALSE(imprimirDocumento(destino));
    EXPECT_EQ(ui::Script::prompts(), QStringList{t("No se encuentra la carpeta temporal ") + falta +
                                                 t(" (TMPDIR): no se pueden escribir los reportes.")});
  }
  EXPECT_EQ(archivos(QDir::currentPath()), trabajo);
  EXPECT_FALSE(QFileInfo::exists(falta));
}

// Mail with no mail program to open the message: the files are there, and
// the user is told where, in one message.
TEST_F(SalidaReportes, ElCorreoSinProgramaDiceDondeQuedanLosArchivos) {
  for (const int abre : {0, 1, 2}) {  // no way to open, one that fails, one that opens
    SCOPED_TRACE(abre);
    PresentadorReportes p = presentador;
    p.abrirCorreo = nullptr;
    if (abre > 0) p.abrirCorreo = [abre](const QString&) { return abre == 2; };
    ImpresorReportes::setPresentador(p);
    ui::Script::clear();
    ASSERT_TRUE(imprimirDocumento(ImpresorReportes::DestinoCorreo, t("PRE X 0001-00000001")));
    const ImpresorReportes& imp = ImpresorReportes::instancia();
    EXPECT_TRUE(QFileInfo(imp.UltimoArchivo()).size() > 0);
    EXPECT_TRUE(contenido(imp.UltimoMensaje()).startsWith("X-Unsent: 1\r\n"));
    EXPECT_EQ(QFileInfo(imp.UltimoMensaje()).completeBaseName(), QFileInfo(imp.UltimoArchivo()).completeBaseName());
    const QStringList aviso{t("No se pudo abrir el programa de correo. El reporte quedó en ") + imp.UltimoArchivo() +
                            t(" y el mensaje para enviarlo, con el reporte adjunto, en ") + imp.UltimoMensaje() + u'.'};
    EXPECT_EQ(ui::Script::prompts(), abre == 2 ? QStringList() : aviso);
  }
}

#ifdef Q_OS_UNIX
// The files this process may write are cut at `bytes`, as on a full disk; a
// write past it fails instead of ending the process.
class LimiteDeArchivo {
 public:
  explicit LimiteDeArchivo(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &antes_);
    senal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = antes_;
    r.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &r);
  }
  ~LimiteDeArchivo() {
    ::setrlimit(RLIMIT_FSIZE, &antes_);
    std::signal(SIGXFSZ, senal_);
  }

 private:
  rlimit antes_{};
  void (*senal_)(int) = nullptr;
};
#endif

// A print that cannot be written whole says so and leaves nothing cut: not
// the PDF, not the mail message (its PDF, written whole, stays and is named),
// and an earlier file of the name stays as it was.
TEST_F(SalidaReportes, UnDiscoLlenoNoDejaArchivosCortados) {
#ifndef Q_OS_UNIX
  GTEST_SKIP() << "the file size limit is a POSIX one";
#else
  ASSERT_TRUE(imprimirDocumento(ImpresorReportes::DestinoArchivo, t("medida")));
  const qint64 tamano = QFileInfo(ImpresorReportes::instancia().UltimoArchivo()).size();
  ASSERT_GT(tamano, 4000);
  ASSERT_TRUE(QFile::remove(ImpresorReportes::instancia().UltimoArchivo()));
  {
    LimiteDeArchivo limite(static_cast<rlim_t>(tamano / 2));
    EXPECT_FALSE(imprimirDocumento(ImpresorReportes::DestinoArchivo, t("FC A 0001-00000001")));
  }
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts()[0].startsWith(t("No se puede escribir el archivo ") + carpeta() +
                                                  t("/FC A 0001-00000001.pdf (")))
      << ui::Script::prompts()[0].toStdString();
  EXPECT_TRUE(ui::Script::prompts()[0].endsWith(t("): el reporte no se imprimió.")));
  EXPECT_EQ(archivos(carpeta()), QStringList());

  ui::Script::clear();
  {
    // Room for the PDF, not for the message that carries it in base 64.
    LimiteDeArchivo limite(static_cast<rlim_t>(tamano + 1024));
    EXPECT_FALSE(imprimirDocumento(ImpresorReportes::DestinoCorreo, t("FC A 0001-00000001")));
  }
  const QString pdf = QDir(carpeta()).filePath(t("FC A 0001-00000001.pdf"));
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts()[0].startsWith(t("No se puede escribir el archivo ") + carpeta() +
                                                  t("/FC A 0001-00000001.eml (")))
      << ui::Script::prompts()[0].toStdString();
  EXPECT_TRUE(ui::Script::prompts()[0].endsWith(t("): no se pudo preparar el mensaje. El reporte quedó en ") + pdf + u'.'));
  EXPECT_EQ(archivos(carpeta()), QStringList{QFileInfo(pdf).fileName()});
  EXPECT_TRUE(contenido(pdf).trimmed().endsWith("%%EOF"));
  if (ktprueba::HayPoppler()) {
    EXPECT_EQ(ktprueba::PaginasPdf(pdf), 2);
  }

  // Written to a name of the caller's: the earlier file stays whole.
  DocumentoReporte doc;
  TrazoReporte texto;
  texto.caja = QRectF(10, 10, 100, 10);
  texto.texto = t("Página de prueba");
  texto.puntos = 10;
  doc.paginas << QList<TrazoReporte>{texto};
  const QString propio = salida.filePath(t("propio.pdf"));
  QString error;
  ASSERT_TRUE(EscribirPdf(doc, propio, error)) << error.toStdString();
  const QByteArray antes = contenido(propio);
  {
    LimiteDeArchivo limite(static_cast<rlim_t>(antes.size() / 2));
    EXPECT_FALSE(EscribirPdf(doc, propio, error));
  }
  EXPECT_TRUE(error.startsWith(t("No se puede escribir el archivo ") + propio)) << error.toStdString();
  EXPECT_EQ(contenido(propio), antes);
  EXPECT_EQ(archivos(salida.path()), QStringList{t("propio.pdf")});
#endif
}

// A disk that fills part-way: the write that reaches the end of its room
// goes in short, the next one fails, and from then on writes go in again
// (the room a failed write left), as does the final flush. The PDF writer
// looks at none of it: the first write that did not go through whole is
// what tells the document was not written.
class DiscoQueSeLlena : public QIODevice {
 public:
  explicit DiscoQueSeLlena(qint64 lugar) : lugar_(lugar) { open(QIODevice::WriteOnly); }
  QByteArray escrito;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* datos, qint64 largo) override {
    if (estado_ == 1) {
      estado_ = 2;
      setErrorString(t("No queda espacio en el dispositivo"));
      return -1;
    }
    qint64 n = largo;
    if (estado_ == 0 && escrito.size() + largo > lugar_) {
      n = lugar_ - escrito.size();
      estado_ = 1;
      if (n == 0) return writeData(datos, largo);
    }
    escrito.append(datos, n);
    return n;
  }

 private:
  qint64 lugar_;
  int estado_ = 0;  // room left; the short write made; the failed write made
};

TEST(EscrituraPdf, UnaEscrituraCortaOFallidaNoPasaPorEscrita) {
  DocumentoReporte doc;
  for (int i = 0; i < 3; ++i) {
    TrazoReporte texto;
    texto.caja = QRectF(10, 10, 150, 10);
    texto.texto = t("Página %1 de una factura de prueba").arg(i + 1);
    texto.puntos = 10;
    doc.paginas << QList<TrazoReporte>{texto};
  }
  QBuffer entero;
  entero.open(QIODevice::WriteOnly);
  QString error;
  ASSERT_TRUE(EscribirPdf(doc, entero, error)) << error.toStdString();
  const qint64 tamano = entero.data().size();
  ASSERT_GT(tamano, 1500);

  struct Caso {
    const char* nombre;
    qint64 lugar;
    bool escrito;
    const char* motivo;
  };
  for (const Caso& c : {Caso{"room for it all", tamano + 1, true, ""},
                        Caso{"full from the start", 0, false, "No queda espacio en el dispositivo"},
                        Caso{"fills a third of the way", tamano / 3, false, "el disco puede estar lleno"},
                        Caso{"fills on the last bytes", tamano - 10, false, "el disco puede estar lleno"}}) {
    SCOPED_TRACE(c.nombre);
    DiscoQueSeLlena disco(c.lugar);
    error.clear();
    EXPECT_EQ(EscribirPdf(doc, disco, error), c.escrito);
    if (c.escrito) {
      EXPECT_EQ(disco.escrito, entero.data());
    } else {
      EXPECT_TRUE(error.endsWith(t(c.motivo))) << error.toStdString();
    }
  }
}

}  // namespace
