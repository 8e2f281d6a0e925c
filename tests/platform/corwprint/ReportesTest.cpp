// The report printer: the selection formula read strictly into a bound
// statement, a definition laid out into the pages a user gets (read back
// from the PDF), the preview window, the mail message, and the one notice
// of a missing definition.
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/ImpresorReportes.h"
#include "platform/corwprint/ProveedorFilas.h"
#include "platform/corwprint/SeleccionReporte.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "support/LecturaPdf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
  EXPECT_EQ(ImpresorReportes::instancia().Pedidos().size(), 3) << "every call is still kept";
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

}  // namespace
