// Every voucher printed as a shop hands it out: its lines, its VAT by rate,
// its subtotal and total agree on the page; and every type and letter the
// print by type resolves has a definition that prints.
#include "BasePruebaImpresion.h"
#include "DefinicionesInstaladas.h"

#include "printing/DatosImpresion.h"
#include "printing/ImprimirComprobante.h"
#include "printing/ImprimirCpteGenerico.h"
#include "printing/SeleccionFamilia.h"
#include "vouchers/impresion/GeneraAuxiliarComprobantes.h"
#include "voucher_lines/Lineas.h"
#include "sales/ResumenIva.h"
#include "config/EstadoConfig.h"
#include "voucher_numbering/Numeracion.h"

#include "data/ProveedorConsultaBD.h"
#include "support/LecturaPdf.h"

#include "platform/corwprint/ComposicionReporte.h"
#include "platform/corwprint/DefinicionReporte.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cmath>

using namespace imprimir;

namespace {

using Impresor = corwprint::ImpresorReportes;

// An amount as the page prints it, with the program's separators.
double importe(QString s) {
  const vb::NumberSeparators sep = vb::numberSeparators();
  return s.remove(sep.thousands).replace(sep.decimal, u'.').toDouble();
}
QString patronImporte() {
  const vb::NumberSeparators sep = vb::numberSeparators();
  return QStringLiteral("(-?\\d[\\d%1]*%2\\d{2,4})")
      .arg(QRegularExpression::escape(sep.thousands), QRegularExpression::escape(sep.decimal));
}

// The figures a voucher's pages show: its line amounts, the VAT by rate and
// the closing amounts (NaN when the page has none).
struct Cifras {
  QList<double> lineas;
  QList<std::pair<double, double>> netos;  // rate, net
  QList<std::pair<double, double>> ivas;   // rate, VAT
  double subtotal = NAN, total = NAN, otrosConceptos = 0, otrosImpuestos = 0;
  double ivaSinTasa = 0;  // the VAT of lines that carry no rate (purchases)
  bool conEncabezado = false;  // the pages have the voucher's column heads
};

double uno(const QString& texto, const QString& etiqueta, const QString& antes = {}) {
  const auto m =
      QRegularExpression(antes + QRegularExpression::escape(etiqueta) + QStringLiteral("\\s*") + patronImporte()).match(texto);
  return m.hasMatch() ? importe(m.captured(1)) : NAN;
}

Cifras leerCifras(const QString& texto) {
  Cifras c;
  const QString n = patronImporte();
  const QRegularExpression linea(n + QStringLiteral("\\s*$"));
  for (const QString& pagina : texto.split(u'\f')) {
    bool enLineas = false;
    for (const QString& l : pagina.split(u'\n')) {
      if (l.contains(QStringLiteral("Código")) && l.contains(QStringLiteral("Importe"))) {
        enLineas = c.conEncabezado = true;
        continue;
      }
      for (const char* fin : {"Subtotal sin IVA", "Neto gravado", "Otros conceptos", "TOTAL:"})
        if (l.contains(QString::fromUtf8(fin))) enLineas = false;
      if (!enLineas) continue;
      if (const auto m = linea.match(l); m.hasMatch()) c.lineas << importe(m.captured(1));
    }
  }
  auto porTasa = [&](const QString& etiqueta, QList<std::pair<double, double>>& a) {
    auto it = QRegularExpression(etiqueta + QStringLiteral(" ([\\d.,]+)%:\\s*") + n).globalMatch(texto);
    while (it.hasNext()) {
      const auto m = it.next();
      a.append({importe(m.captured(1)), importe(m.captured(2))});
    }
  };
  porTasa(QStringLiteral("Neto gravado al"), c.netos);
  porTasa(QStringLiteral("IVA"), c.ivas);
  c.subtotal = uno(texto, QStringLiteral("Subtotal sin IVA:"));
  c.total = uno(texto, QStringLiteral("TOTAL:"));
  if (const double o = uno(texto, QStringLiteral("Otros conceptos y descuentos sin IVA:")); !std::isnan(o)) c.otrosConceptos = o;
  if (const double o = uno(texto, QStringLiteral("Otros impuestos:")); !std::isnan(o)) c.otrosImpuestos = o;
  if (const double o = uno(texto, QStringLiteral("IVA:"), QStringLiteral("(?<!sin )")); !std::isnan(o)) c.ivaSinTasa = o;
  return c;
}

double suma(const QList<double>& l) {
  double s = 0;
  for (double v : l) s += v;
  return s;
}

// The rows of the voucher forms, as the fill writes them, laid out by the
// shipped definitions: no database needed.
class FormularioComprobante : public ::testing::Test {
 protected:
  vb::NumberSeparators antes_ = vb::numberSeparators();
  void SetUp() override { vb::setNumberSeparators({u',', u'.'}); }
  void TearDown() override { vb::setNumberSeparators(antes_); }

  static corwprint::DocumentoReporte documento(const QString& reporte, const QList<QMap<QString, QString>>& filas,
                                               const QMap<QString, QString>& cabecera) {
    QString error;
    const auto d = corwprint::LeerDefinicion(QDir(QStringLiteral(KT_CARPETA_REPORTES)).filePath(reporte + QStringLiteral(".json")), error);
    EXPECT_TRUE(d) << error.toStdString();
    if (!d) return {};
    corwprint::DatosReporte datos;
    datos.campos = corwprint::CamposDeDefinicion(*d);
    for (const auto& f : filas) {
      QList<vb::Variant> fila;
      for (const QString& c : datos.campos) {
        const QString campo = c.section(u'.', 1);
        if (c.startsWith(QStringLiteral("V_MV_CPTE.")) && cabecera.contains(campo)) fila << vb::Variant(cabecera[campo]);
        else if (c.startsWith(QStringLiteral("AUX_MV_CPTE.")) && f.contains(campo)) fila << vb::Variant(f[campo]);
        else fila << vb::Variant::Null();
      }
      datos.filas << fila;
    }
    return corwprint::Componer(*d, datos);
  }
  static QString componer(const QString& reporte, const QList<QMap<QString, QString>>& filas,
                          const QMap<QString, QString>& cabecera) {
    QString texto;
    for (const auto& p : documento(reporte, filas, cabecera).paginas) {
      for (const auto& t : p) texto += t.texto + u'\n';
      texto += u'\f';
    }
    return texto;
  }
  static QMap<QString, QString> linea(const char* cantidad, const char* precio, const char* neto, const char* tasa,
                                      const char* dto = "0") {
    return {{"TC", "FC"}, {"TIPO", "IN"}, {"COLUMNA1", "1"}, {"COLUMNA2", "ARTICULO"}, {"COLUMNA4", cantidad},
            {"COLUMNA5", precio}, {"COLUMNA6", precio}, {"COLUMNA7", neto}, {"COLUMNA10", dto}, {"COLUMNA17", tasa}};
  }
  // A rate of the VAT summary the fill writes from the totals.
  static QMap<QString, QString> iva(const char* tasa, const char* neto, const char* importe, const char* tc = "FC") {
    return {{"TC", tc}, {"TIPO", "IV"}, {"COLUMNA1", tasa}, {"COLUMNA2", neto}, {"COLUMNA3", importe}};
  }
};

// Net and VAT by rate are the summary rows' as they stand, whatever the
// lines' rate column holds (a lumber-yard line's unit price); a line's
// amount is its quantity by its price without VAT less its discount, which
// it shows; what the lines do not make of the stored net (a discount, a
// concept) and of the stored total (other taxes) shows as its own line, so
// that the page adds up.
TEST_F(FormularioComprobante, ResumenDeIvaDeLasLineas) {
  struct Caso {
    const char* nombre;
    QList<QMap<QString, QString>> filas;
    QMap<QString, QString> cabecera;
    QStringList textos;
    QStringList ausentes;
    const char* reporte = "FC-A";
  };
  QMap<QString, QString> insumo{{"TC", "FC"}, {"TIPO", "IN"}, {"COLUMNA2", "INSUMO DEL PEDIDO"}, {"COLUMNA4", "0"},
                                {"COLUMNA6", "20,00"}, {"COLUMNA7", "20,00"}, {"CANTIDAD_ORIGEN", "3"}};
  QMap<QString, QString> concepto{{"TC", "FC"}, {"TIPO", "OC"}, {"COLUMNA2", "FLETE"}, {"COLUMNA6", "50,00"},
                                  {"COLUMNA7", "50,00"}};
  // Tasks store their hour rate with and without VAT and their total with it.
  const auto tarea = [](const char* horas, const char* conIva, const char* total, const char* sinIva, const char* tasa) {
    return QMap<QString, QString>{{"TC", "OT"}, {"TIPO", "TA"}, {"COLUMNA1", "1"}, {"COLUMNA2", "CURADO"},
                                  {"COLUMNA4", horas}, {"COLUMNA5", conIva}, {"COLUMNA6", total},
                                  {"COLUMNA7", sinIva}, {"COLUMNA17", tasa}};
  };
  QMap<QString, QString> textoDeTarea{{"TC", "OT"}, {"TIPO", "TA"}, {"COLUMNA1", "1"}, {"COLUMNA2", "CON SU TEXTO"},
                                      {"COLUMNA4", "0"}, {"COLUMNA5", "0"}, {"COLUMNA6", "0"}, {"COLUMNA7", "0"}};
  QMap<QString, QString> articuloDeLaOrden = linea("2", "100,00", "100,00", "21");
  articuloDeLaOrden["TC"] = QStringLiteral("OT");
  QMap<QString, QString> maderera = linea("4", "6696,14", "5534,00", "5534");
  maderera["COLUMNA16"] = QStringLiteral("M2");
  const Caso casos[] = {
      {"2 x 100 al 21 %", {linea("2", "100,00", "100,00", "21"), iva("21", "200,00", "42,00")},
       {{"IMPORTE_S_IVA", "200"}, {"IMPORTE", "242"}},
       {"Neto gravado al 21%: 200,00", "IVA 21%: 42,00", "Subtotal sin IVA: 200,00", "TOTAL: 242,00"},
       {"Otros"}},
      {"dos tasas, descuento de línea, un insumo sin tasa",
       {linea("4", "6696,14", "5534,00", "21"), linea("3", "110,50", "100,00", "10.5", "10"), insumo,
        iva("21", "22136,00", "4648,56"), iva("10.5", "270,00", "28,35")},
       {{"IMPORTE_S_IVA", "22406"}, {"IMPORTE", "27082,91"}},
       {"Neto gravado al 21%: 22.136,00", "IVA 21%: 4.648,56", "Neto gravado al 10,5%: 270,00", "IVA 10,5%: 28,35",
        "22.136,00", "3 10% 100,00 270,00", "Pedido: 3", "Subtotal sin IVA: 22.406,00", "TOTAL: 27.082,91"},
       {"Neto gravado al %", "Otros"}},
      {"un flete y un impuesto que las líneas no dan",
       {linea("1", "100,00", "100,00", "21"), concepto, iva("21", "150,00", "31,50")},
       {{"IMPORTE_S_IVA", "150"}, {"IMPORTE", "191,50"}},
       {"Otros conceptos y descuentos sin IVA: 50,00", "Subtotal sin IVA: 150,00", "Neto gravado al 21%: 150,00",
        "IVA 21%: 31,50", "Otros impuestos: 10,00", "TOTAL: 191,50"},
       {}},
      {"un descuento general: la diferencia de las líneas, ningún otro impuesto",
       {linea("10", "100,00", "100,00", "21"), linea("1", "200,00", "200,00", "10.5"), iva("21", "900,00", "189,00"),
        iva("10.5", "180,00", "18,90")},
       {{"IMPORTE_S_IVA", "1080"}, {"IMPORTE", "1287,90"}},
       {"Otros conceptos y descuentos sin IVA: -120,00", "Subtotal sin IVA: 1.080,00", "Neto gravado al 21%: 900,00",
        "IVA 21%: 189,00", "Neto gravado al 10,5%: 180,00", "IVA 10,5%: 18,90", "TOTAL: 1.287,90"},
       {"Otros impuestos"}},
      {"maderera: la columna de la tasa lleva el precio por unidad", {maderera, iva("21", "22136,00", "4648,56")},
       {{"IMPORTE_S_IVA", "22136"}, {"IMPORTE", "26784,56"}},
       {"Neto gravado al 21%: 22.136,00", "IVA 21%: 4.648,56", "TOTAL: 26.784,56"},
       {"Otros", "al 5.534%", "al 0%"}},
      {"una orden de trabajo: tareas sin IVA junto a los artículos, por tasa",
       {tarea("01:30", "1452,00", "2178,00", "1200,00", "21"), textoDeTarea, tarea("00:30", "1105,00", "552,50", "1000,00", "10.5"),
        articuloDeLaOrden, iva("21", "2000,00", "420,00", "OT"), iva("10.5", "500,00", "52,50", "OT")},
       {{"IMPORTE_S_IVA", "2500"}, {"IMPORTE", "2972,50"}},
       {"01:30 1.200,00 1.800,00", "00:30 1.000,00 500,00", "CON SU TEXTO", "Neto gravado al 21%: 2.000,00", "IVA 21%: 420,00",
        "Neto gravado al 10,5%: 500,00", "IVA 10,5%: 52,50", "Subtotal sin IVA: 2.500,00", "TOTAL: 2.972,50"},
       {"Otros", "2.178,00", "1.452,00", "552,50", "\n0\n"},
       "OT-A"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const QString texto = componer(QString::fromUtf8(c.reporte), c.filas, c.cabecera);
    const QString plano = texto.simplified();
    for (const QString& t : c.textos) EXPECT_TRUE(plano.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    for (const QString& t : c.ausentes) EXPECT_FALSE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
  }
  // A letter B form shows the lines as the fill wrote them, each amount in
  // the users' form, and the total, no VAT by rate; the lots of the lines
  // are said to be lots, a line's dispatch follows it as it is.
  const QMap<QString, QString> despacho{{"TC", "FC"}, {"TIPO", "XX"}, {"SECCION", "L-1 - DGA Orig.CHINA"}},
                               lotes{{"TC", "FC"}, {"TIPO", "ZZ"}, {"SECCION", "L-1 N-2"}};
  QMap<QString, QString> conDescuento = linea("10", "121,00", "100,00", "21", "10");
  conDescuento["COLUMNA6"] = QStringLiteral("1089,00");
  const QString b = componer(QStringLiteral("FC-B"),
                             {tarea("01:30", "1452,00", "2178,00", "1200,00", "21"), linea("2", "121,00", "100,00", "21"),
                              conDescuento, despacho, insumo, lotes},
                             {{"IMPORTE_S_IVA", "200"}, {"IMPORTE", "242"}});
  EXPECT_TRUE(b.contains(QStringLiteral("TOTAL: 242,00"))) << b.toStdString();
  for (const char* t : {"01:30\n1.452,00\n2.178,00", "\n10\n10%\n121,00\n1.089,00\n", "\nL-1 - DGA Orig.CHINA\n", "\nLotes: L-1 N-2\n"})
    EXPECT_TRUE(b.contains(QString::fromUtf8(t))) << t << "\n" << b.toStdString();
  for (const char* t : {"Neto gravado", "IVA 21%", "Subtotal sin IVA", "20,00"}) EXPECT_FALSE(b.contains(QString::fromUtf8(t))) << t;

  // No other taxes: the line is left out and takes no room, the total
  // follows the VAT lines as closely as it follows "Otros impuestos".
  const auto distancia = [](const corwprint::DocumentoReporte& d, const char* de, const char* a) {
    double y1 = NAN, y2 = NAN;
    for (const auto& t : d.paginas.value(0)) {
      if (t.texto.startsWith(QString::fromUtf8(de))) y1 = t.caja.top();
      if (t.texto.startsWith(QString::fromUtf8(a))) y2 = t.caja.top();
    }
    return y2 - y1;
  };
  const QList<QMap<QString, QString>> cien{linea("1", "100,00", "100,00", "21"), iva("21", "100,00", "21,00")};
  const auto sinOtros = documento(QStringLiteral("FC-A"), cien, {{"IMPORTE_S_IVA", "100"}, {"IMPORTE", "121"}});
  const auto conOtros = documento(QStringLiteral("FC-A"), cien, {{"IMPORTE_S_IVA", "100"}, {"IMPORTE", "141,50"}});
  EXPECT_NEAR(distancia(sinOtros, "IVA 21%", "TOTAL:"), distancia(conOtros, "Otros impuestos", "TOTAL:"), 0.01);
}

class ComprobantesImpresosTest : public BasePruebaImpresion {
 protected:
  QTemporaryDir salida;
  QStringList enviados;
  corwprint::PresentadorReportes antes_ = Impresor::presentador();
  vb::NumberSeparators separadores_ = vb::numberSeparators();

  void despuesDeAbrir() override {
    BasePruebaImpresion::despuesDeAbrir();
    vb::setNumberSeparators({u',', u'.'});
    corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&db()));
    InstalarDefiniciones();
    // What would go to the screen or the printer goes to a PDF to read back.
    corwprint::PresentadorReportes p = antes_;
    const auto aPdf = [this](const corwprint::DocumentoReporte& doc, QString& error) {
      enviados << salida.filePath(QStringLiteral("enviado%1.pdf").arg(enviados.size() + 1));
      return corwprint::EscribirPdf(doc, enviados.last(), error);
    };
    p.mostrar = [aPdf](const corwprint::DocumentoReporte& doc) {
      QString error;
      return aPdf(doc, error);
    };
    p.imprimir = [aPdf](const corwprint::DocumentoReporte& doc, const QString&, QString& error) { return aPdf(doc, error); };
    Impresor::setPresentador(p);
    estadoImpresion().GeneraAuxiliarComprobantes = [this](const QString& tc, const QString& sucursal,
                                                          const QString& numero, const QString& letra, const QString&) {
      impresion::GeneraAuxiliarComprobantes(db(), tc, sucursal, numero, letra);
    };
  }
  void TearDown() override {
    if (!IsSkipped()) {
      estadoImpresion().GeneraAuxiliarComprobantes = nullptr;
      Impresor::setPresentador(antes_);
      corwprint::DialogoConsulta::setProveedorFilas(nullptr);
      vb::setNumberSeparators(separadores_);
    }
    BasePruebaImpresion::TearDown();
  }
};

// Every voucher of the demo, printed by its type as the stock card prints
// it: each page readable, no notice, and its figures add up: on a form that
// discriminates VAT the lines make the subtotal, the nets by rate the
// subtotal and the VAT by rate (each its net's, rounded) the rest of the
// total; on the others the lines make the total. With them a work order A
// that charges a task beside an article.
TEST_P(ComprobantesImpresosTest, CadaComprobanteDelDemoSumaSuTotal) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  ejecutar(QStringLiteral(
      "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, FECHA, IMPORTE, IMPORTE_S_IVA, "
      "MONEDA, COTIZACION, CONDICIONIVA, UNEGOCIO, CUENTA, NOMBRE, IDREPARTO) VALUES ('OT', '000100000002A', 0, '0001', "
      "'00000002', 'A', '2026-12-15', 2420, 2000, '   1', 1, '1', '   1', '1.1.4.0004', 'CONSTRUCTORA LOS ÁLAMOS S.R.L.', 0)"));
  ejecutar(QStringLiteral(
      "INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA, DESCRIPCION, HORAS, VALORHORA, "
      "VALORHORA_S_IVA, TOTAL) VALUES ('OT', '000100000002A', 0, 1, '   1', 'CURADO DE MATE', 90, 1452, 1200, 2178)"));
  ejecutar(QStringLiteral(
      "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, DESCRIPCION, IDUNIDAD, "
      "CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL) VALUES ('OT', '000100000002A', 0, 1, '                        1', "
      "'HARINA DE TRIGO 000 DON ANSELMO 1 KG', '   1', 2, 100, 100, 21, 200)"));
  const auto borrar = qScopeGuard([this] {
    for (const char* t : {"V_MV_CPTE", "V_MV_CPTETAREAS", "V_MV_CPTEINSUMOS"})
      ejecutar(QStringLiteral("DELETE FROM %1 WHERE TC = 'OT' AND IDCOMPROBANTE = '000100000002A'").arg(QString::fromUtf8(t)));
  });
  struct Cpte {
    QString tc, id, cuenta;
  };
  QList<Cpte> cptes;
  // The sales vouchers, but for the order returns, a type the print by type has no family for.
  const QString ventas = QStringLiteral(" FROM V_MV_CPTE WHERE TC <> 'DVPE' ORDER BY TC, IDCOMPROBANTE");
  const QStringList tcs = columna(QStringLiteral("SELECT TC") + ventas), ids = columna(QStringLiteral("SELECT IDCOMPROBANTE") + ventas);
  for (qsizetype i = 0; i < tcs.size(); ++i) cptes.append({tcs[i].trimmed(), ids[i].trimmed(), QString()});
  const QString compras = QStringLiteral(" FROM C_MV_CPTE ORDER BY TC, IDCOMPROBANTE");
  const QStringList ctcs = columna(QStringLiteral("SELECT TC") + compras), cids = columna(QStringLiteral("SELECT IDCOMPROBANTE") + compras),
                    cuentas = columna(QStringLiteral("SELECT CUENTA") + compras);
  for (qsizetype i = 0; i < ctcs.size(); ++i) cptes.append({ctcs[i].trimmed(), cids[i].trimmed(), cuentas[i].trimmed()});
  ASSERT_GT(cptes.size(), 20);
  // A sale is made out to a customer, never to the business's own tax
  // number (the e-invoice's QR carries it as the receiver's).
  const QString propio = valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'CUIT'")).remove(QRegularExpression(QStringLiteral("\\D")));
  ASSERT_FALSE(propio.isEmpty());
  const QString codigoPostal = valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'CPOSTAL'")).trimmed();
  ASSERT_FALSE(codigoPostal.isEmpty());
  for (QString documento : columna(QStringLiteral("SELECT DOCUMENTONUMERO FROM V_MV_CPTE WHERE DOCUMENTONUMERO IS NOT NULL")))
    EXPECT_NE(documento.remove(QRegularExpression(QStringLiteral("\\D"))), propio);

  for (const Cpte& c : cptes) {
    SCOPED_TRACE((c.tc + u' ' + c.id).toStdString());
    enviados.clear();
    ui::Script::clear();
    QString tc = c.tc;
    ImprimirCpteGenerico(db(), tc, c.id, c.cuenta);
    EXPECT_EQ(ui::Script::prompts(), QStringList()) << "no notice";
    ASSERT_FALSE(enviados.isEmpty()) << "printed";
    for (const QString& pdf : enviados) {
      // A copy to look at, when asked for.
      if (const QString carpeta = qEnvironmentVariable("KT_CAPTURA_CARPETA"); !carpeta.isEmpty())
        QFile::copy(pdf, QDir(carpeta).filePath(c.tc + u'-' + c.id + u'-' + QFileInfo(pdf).fileName()));
      const QString texto = ktprueba::TextoPdf(pdf);
      const int paginas = ktprueba::PaginasPdf(pdf);
      ASSERT_GT(paginas, 0);
      for (const QString& p : texto.split(u'\f').mid(0, paginas)) {
        EXPECT_FALSE(p.trimmed().isEmpty()) << "a blank page";
        EXPECT_LE(p.count(codigoPostal), 1) << "the postal code in the address alone\n" << p.toStdString();
      }
      // RTF markup of task texts: cleared on the branch that prints them as plain text.
      EXPECT_FALSE(texto.contains(QStringLiteral("{\\rtf"))) << "[RTF] markup printed";
      const Cifras f = leerCifras(texto);
      if (c.tc == u"OT") {  // the task at its net hour rate and amount; the article in its unit, by name
        for (const char* l : {"CURADO DE MATE 01:30 1.200,00 1.800,00", "DON ANSELMO 1 KG UNIDAD 2 100,00 200,00"})
          EXPECT_TRUE(texto.simplified().contains(QString::fromUtf8(l))) << l << "\n" << texto.toStdString();
      }
      if (c.tc == u"CB") continue;  // the receipt's figures are its own test's
      ASSERT_FALSE(std::isnan(f.total)) << texto.toStdString();
      const double total = valor(QStringLiteral("SELECT IMPORTE FROM %1 WHERE TC = '%2' AND IDCOMPROBANTE = '%3'")
                                     .arg(c.cuenta.isEmpty() ? QStringLiteral("V_MV_CPTE") : QStringLiteral("C_MV_CPTE"), c.tc, c.id))
                                 .replace(u',', u'.')
                                 .toDouble();
      EXPECT_NEAR(f.total, total, 0.001) << "the stored total";
      if (!f.conEncabezado) continue;
      if (c.cuenta.isEmpty()) {
        // A voucher in a foreign currency says which, and at what rate.
        const QString donde = QStringLiteral(" FROM V_MV_CPTE WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(c.tc, c.id);
        const QString moneda = valor(QStringLiteral("SELECT MONEDA") + donde).trimmed();
        const bool extranjera = !moneda.isEmpty() && moneda != u"0" && moneda != u"1";
        const auto m = QRegularExpression(QStringLiteral("Moneda: (.+) - Cotización: ([\\d.,]+)")).match(texto.simplified());
        ASSERT_EQ(m.hasMatch(), extranjera) << texto.toStdString();
        if (extranjera) {
          EXPECT_EQ(m.captured(1), valor(QStringLiteral("SELECT DESCRIPCION FROM TA_MONEDAS WHERE CODIGO = '%1'")
                                             .arg(QStringLiteral("%1").arg(moneda, 4))).trimmed());
          EXPECT_EQ(importe(m.captured(2)), valor(QStringLiteral("SELECT COTIZACION") + donde).replace(u',', u'.').toDouble());
        }
      }
      ASSERT_FALSE(f.lineas.isEmpty()) << texto.toStdString();
      if (std::isnan(f.subtotal)) {
        EXPECT_TRUE(f.netos.isEmpty() && f.ivas.isEmpty() && f.ivaSinTasa == 0);
        EXPECT_NEAR(suma(f.lineas), f.total, 0.001) << "the lines make the total\n" << texto.toStdString();
        continue;
      }
      EXPECT_NEAR(suma(f.lineas), f.subtotal, 0.001) << "the lines make the subtotal\n" << texto.toStdString();
      ASSERT_EQ(f.netos.size(), f.ivas.size());
      double netos = 0, ivas = 0;
      for (qsizetype i = 0; i < f.netos.size(); ++i) {
        EXPECT_EQ(f.netos[i].first, f.ivas[i].first);
        // Its net's VAT, rounded either way at half a cent.
        EXPECT_LE(std::fabs(f.ivas[i].second - f.netos[i].second * f.netos[i].first / 100.0), 0.005 + 1e-9) << f.netos[i].first;
        netos += f.netos[i].second;
        ivas += f.ivas[i].second;
      }
      // The nets by rate, the untaxed one at 0 %, make the subtotal.
      if (!f.netos.isEmpty()) {
        EXPECT_NEAR(netos, f.subtotal, 0.001) << texto.toStdString();
      }
      EXPECT_NEAR(f.subtotal + ivas + f.ivaSinTasa + f.otrosImpuestos, f.total, 0.001) << texto.toStdString();
      // The demo's own vouchers need no balancing line.
      EXPECT_EQ(f.otrosConceptos, 0);
      EXPECT_EQ(f.otrosImpuestos, 0.0);
    }
  }
}

// Vouchers made for the purpose, each totalled by the totals engine as its
// window totals it, stored with the engine's net and total and printed as a
// shop hands it out (the form of an invoice A): the page's nets and VAT by
// rate are the engine's, and no other taxes show that the voucher does not
// hold; a line's discount reads on its line; amounts keep the configured
// decimals.
TEST_P(ComprobantesImpresosTest, IvaPorTasaComoLoDanLosTotales) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  struct Linea {
    double cantidad, precio, tasa, dto = 0;
    bool exento = false;
  };
  struct Tarea {
    int minutos;
    double precioHora, tasa;
  };
  struct Caso {
    const char* nombre;
    QList<Linea> lineas;
    QList<Tarea> tareas;
    double descuento = 0;
    const char* moneda = "   1";
    bool maderera = false;
    const char* decimales = "2";
    QStringList textos;    // figures the page must show besides the engine's
    QStringList ausentes;  // and texts it must not
  };
  const Caso casos[] = {
      {"descuento general", {{10, 100, 21}, {1, 200, 10.5}}, {}, 10, "   1", false, "2",
       {"Subtotal sin IVA: 1.080,00", "IVA 21%: 189,00", "IVA 10,5%: 18,90", "TOTAL: 1.287,90",
        "Otros conceptos y descuentos sin IVA: -120,00"},
       {"Otros impuestos"}},
      {"descuentos de línea", {{10, 100, 21, 10}, {3, 50, 10.5, 5}}, {}, 0, "   1", false, "2",
       {"10 10% 100,00 900,00", "3 5% 50,00 142,50", "Neto gravado al 21%: 900,00"}, {"Otros"}},
      {"dos tasas y exento", {{2, 100, 21}, {4, 50, 10.5}, {3, 100, 0, 0, true}}, {}, 5, "   1", false, "2", {}, {"Otros impuestos"}},
      {"una tarea junto a un artículo", {{2, 100, 21}}, {{90, 1200, 10.5}}, 0, "   1", false, "2",
       {"Neto gravado al 10,5%: 1.800,00", "IVA 10,5%: 189,00"}, {"Otros"}},
      {"maderera", {{4, 5534, 21}, {2, 100, 10.5}}, {}, 0, "   1", true, "2", {"IVA 21%: 4.648,56"}, {"al 5.534%", "al 0%", "Otros"}},
      {"otra moneda", {{3, 19.99, 21}}, {}, 0, "   2", false, "2", {"Moneda: DÓLARES"}, {"Otros"}},
      {"tres decimales", {{2.125, 10.125, 21}, {1, 3.333, 10.5}}, {}, 0, "   1", false, "3", {"2,125 10,125 21,516"}, {"21,52 ", "Otros"}},
  };
  EstadoConfig& cfg = estadoConfig();
  const EstadoConfig antes = cfg;
  const auto reponer = qScopeGuard([&] { cfg = antes; });
  const AjustesTotales ajustes = DatosTotales(db().gCnn(), QString()).ajustes();
  int numero = 900;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    cfg.gMaderera = c.maderera;
    cfg.gCantidadDecimales = QString::fromLatin1(c.decimales);
    ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE = 'CantidadDecimales'").arg(cfg.gCantidadDecimales));

    // The engine's figures, from the lines as the voucher window holds them.
    lineas::LineasTareas tareas;
    lineas::LineasArticulos articulos;
    lineas::LineasOtrosConceptos otros;
    articulos.setMaderera(c.maderera);
    for (const Linea& l : c.lineas) {
      const int i = articulos.agregar();
      articulos.poner(i, lineas::colart::kCodigo, V(QStringLiteral("1")));
      articulos.poner(i, lineas::colart::kCantidad, V(l.cantidad));
      articulos.poner(i, lineas::colart::kPrecioSinIva, V(vb::Currency::fromDouble(l.precio)));
      articulos.poner(i, lineas::colart::kImporte, V(vb::Currency::fromDouble(l.precio * (1 + l.tasa / 100))));
      articulos.poner(i, lineas::colart::kTasaIva, V(l.tasa));
      articulos.poner(i, lineas::colart::kPorcDto, V(l.dto));
      if (l.exento) articulos.poner(i, lineas::colart::kEsExento, V(true));
    }
    for (const Tarea& t : c.tareas) {
      const int i = tareas.agregar();
      tareas.poner(i, lineas::coltar::kCodigo, V(QStringLiteral("1")));
      tareas.poner(i, lineas::coltar::kCantidad, V(double(t.minutos)));
      tareas.poner(i, lineas::coltar::kImporteSinIva, V(vb::Currency::fromDouble(t.precioHora)));
      tareas.poner(i, lineas::coltar::kTasaIva, V(t.tasa));
    }
    EdicionComprobante sesion;
    sesion.cabecera.tc = QStringLiteral("FC");
    sesion.cabecera.letra = QStringLiteral("A");
    sesion.cabecera.condicionIVA = QStringLiteral("1");
    clsTotales::Opciones o;
    o.CondIVACliente = QStringLiteral("1");
    o.Letra = QStringLiteral("A");
    const ResumenIva r = TotalizarResumenIva(sesion, {&tareas, &articulos, &otros}, o, ajustes, cfg.gCondIvaEmpresa, c.descuento);
    ASSERT_FALSE(r.tasas.isEmpty());

    // Stored as the voucher window stores it: the lines, the net after the
    // discounts and the total.
    const QString id = QStringLiteral("0001%1A").arg(++numero, 8, 10, QChar(u'0'));
    const auto plano = [](double v) { return QString::number(v, 'f', 4); };
    ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, FECHA, IMPORTE, IMPORTE_S_IVA, "
        "MONEDA, COTIZACION, CONDICIONIVA, UNEGOCIO, CUENTA, NOMBRE, IDREPARTO) VALUES ('FC', '%1', 0, '0001', '%2', 'A', "
        "'2026-12-15', %3, %4, '%5', %6, '1', '   1', '1.1.4.0004', 'CONSTRUCTORA LOS ALAMOS S.R.L.', 0)")
                 .arg(id, id.mid(4, 8), r.total.toString(), (r.netoGravado + r.netoNoGravado).toString(),
                      QString::fromLatin1(c.moneda), QString::fromLatin1(c.moneda).trimmed() == u"1" ? QStringLiteral("1") : QStringLiteral("1050")));
    int secuencia = 0;
    for (const Linea& l : c.lineas)
      ejecutar(QStringLiteral(
          "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, DESCRIPCION, IDUNIDAD, "
          "CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, EXENTO, PORCDTO, TOTAL, UD_PR, IMPORTE_UD) VALUES ('FC', '%1', 0, %2, "
          "'                        1', 'TABLA DE PINO', '   1', %3, %4, %4, %5, %6, %7, %8, 'M2', %4)")
                   .arg(id, QString::number(++secuencia), plano(l.cantidad), plano(l.precio), plano(l.tasa),
                        l.exento ? QStringLiteral("1") : QStringLiteral("0"), plano(l.dto),
                        plano(l.cantidad * l.precio * (1 - l.dto / 100))));
    for (const Tarea& t : c.tareas)
      ejecutar(QStringLiteral(
          "INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA, DESCRIPCION, HORAS, VALORHORA, "
          "VALORHORA_S_IVA, TOTAL) VALUES ('FC', '%1', 0, 1, '   1', 'COLOCACION', %2, %3, %4, %5)")
                   .arg(id, QString::number(t.minutos), plano(t.precioHora * (1 + t.tasa / 100)), plano(t.precioHora),
                        plano(t.minutos / 60.0 * t.precioHora * (1 + t.tasa / 100))));
    const auto borrar = qScopeGuard([&] {
      for (const char* tabla : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_CPTETAREAS"})
        ejecutar(QStringLiteral("DELETE FROM %1 WHERE TC = 'FC' AND IDCOMPROBANTE = '%2'").arg(QString::fromLatin1(tabla), id));
    });

    enviados.clear();
    ui::Script::clear();
    QString tc = QStringLiteral("FC");
    ImprimirCpteGenerico(db(), tc, id, QString());
    EXPECT_EQ(ui::Script::prompts(), QStringList());
    ASSERT_EQ(enviados.size(), 1);
    // A copy to look at, when asked for.
    if (const QString carpeta = qEnvironmentVariable("KT_CAPTURA_CARPETA"); !carpeta.isEmpty())
      QFile::copy(enviados[0], QDir(carpeta).filePath(QStringLiteral("iva-%1.pdf").arg(QString::fromUtf8(c.nombre)).replace(u' ', u'_')));
    const QString texto = ktprueba::TextoPdf(enviados[0]);
    const Cifras f = leerCifras(texto);

    QList<std::pair<double, double>> netos, ivas;
    for (const TasaResumenIva& t : r.tasas) {
      const double tasa = corwprint::Utilidades::instancia().ValorMoneda(t.tasa).toDouble();
      netos.append({tasa, t.neto.toDouble()});
      ivas.append({tasa, t.iva.toDouble()});
    }
    if (r.netoNoGravado != vb::Currency()) {
      netos.append({0.0, r.netoNoGravado.toDouble()});
      ivas.append({0.0, 0.0});
    }
    const auto redondeado = [](QList<std::pair<double, double>> l) {
      for (auto& [tasa, importe] : l) importe = std::round(importe * 1000) / 1000;
      return l;
    };
    EXPECT_EQ(redondeado(f.netos), redondeado(netos)) << texto.toStdString();
    EXPECT_EQ(redondeado(f.ivas), redondeado(ivas)) << texto.toStdString();
    EXPECT_NEAR(f.subtotal, (r.netoGravado + r.netoNoGravado).toDouble(), 0.0001);
    EXPECT_NEAR(f.total, r.total.toDouble(), 0.0001);
    EXPECT_EQ(f.otrosImpuestos, 0) << texto.toStdString();
    const QString simple = texto.simplified();
    for (const QString& t : c.textos) EXPECT_TRUE(simple.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    for (const QString& t : c.ausentes) EXPECT_FALSE(simple.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
  }
}

// Every type the print by type hands a voucher form, in every letter: the
// report it resolves to has a definition, and that definition prints with
// the selection the family builds (no voucher of the kind: an empty form).
// That selection, or the definition's own, chooses the voucher's rows
// (never none), and on the print rows, which hold every station's fills,
// only their owner's, also when the print is by type.
TEST_P(ComprobantesImpresosTest, CadaTipoYLetraTieneSuDefinicion) {
  const QStringList tipos{"OT", "PR", "RM", "FC", "FCE", "NC", "NCFP", "ND", "NDFP", "FP", "NP", "GF", "TK", "TKFC",
                          "REC", "EEFC", "EENC", "EEND", "OP", "STK5", "STK7", "OPG", "CB", "CBCT", "CBFP", "RMC",
                          "OC", "FCC", "NCC", "LNCC", "NCCP", "NDC", "LNDC", "FPC", "LQCO", "PE", "IR", "AutOt"};
  Impresor& imp = Impresor::instancia();
  imp.ValoresDefinicion = ValoresDeLosFormularios();
  DatosImpresion d(db());
  for (const QString& tipo : tipos)
    for (const QChar letra : QStringLiteral("ABCEMRX")) {
      SCOPED_TRACE((tipo + u'-' + letra).toStdString());
      ui::Script::clear();
      Seleccion s;
      const QString id = QStringLiteral("99990000000") + QStringLiteral("1") + letra;
      SeleccionPorFamilia(DatosSeleccion{tipo, id, QStringLiteral("0"), false, false, usuarioImpresion(),
                                         QStringLiteral("CAJA1|OPERADOR")},
                          s, [&](const QString& n, const QString& c, CopiasReporte& r, const QString& i) {
                            return NombreReporte(d, n, c, r, i);
                          });
      EXPECT_EQ(ui::Script::prompts(), QStringList());
      ASSERT_TRUE(imp.ExisteDefinicion(s.reporte)) << s.reporte.toStdString();
      for (const QString& copia : s.reportes)
        EXPECT_TRUE(copia.isEmpty() || imp.ExisteDefinicion(copia)) << copia.toStdString();
      enviados.clear();
      imp.EmpezarImpresion();
      imp.DestinoReporte = Impresor::DestinoPantalla;
      EXPECT_TRUE(imp.ImprimirReporte(s.reporte, s.orden, s.formula, QString(), {})) << s.formula.toStdString();
      EXPECT_EQ(ui::Script::prompts(), QStringList()) << s.formula.toStdString();
      EXPECT_EQ(enviados.size(), 1);

      for (const bool soloPorTipo : {false, true}) {
        Seleccion p;
        SeleccionPorFamilia(DatosSeleccion{tipo, id, QStringLiteral("0"), soloPorTipo, false, usuarioImpresion(),
                                           QStringLiteral("CAJA1|OPERADOR")},
                            p, [&](const QString& n, const QString& c, CopiasReporte& r, const QString& i) {
                              return NombreReporte(d, n, c, r, i);
                            });
        QString error;
        const auto def = corwprint::LeerDefinicion(corwprint::ArchivoDefinicion(imp.CarpetaReportes(), p.reporte), error);
        ASSERT_TRUE(def) << error.toStdString();
        const QString elige = p.formula.trimmed().isEmpty() ? def->seleccion : p.formula;
        SCOPED_TRACE((QStringLiteral("by type %1: ").arg(soloPorTipo) + elige).toStdString());
        if (!soloPorTipo) {
          EXPECT_FALSE(elige.trimmed().isEmpty());
        }
        if (def->Tablas().contains(QStringLiteral("AUX_MV_CPTE"), Qt::CaseInsensitive)) {
          EXPECT_TRUE(elige.contains(QStringLiteral("AUX_MV_CPTE.USUARIO} = '"), Qt::CaseInsensitive));
        }
      }
    }
}

// A production order filled at two stations and printed at one: the page
// holds the printing station's rows alone, each line once, and its lines
// make its total.
TEST_P(ComprobantesImpresosTest, UnaOrdenLlenadaEnDosEstacionesImprimeSoloLasFilasPropias) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  ejecutar(QStringLiteral(
      "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, FECHA, IMPORTE, IMPORTE_S_IVA, "
      "MONEDA, COTIZACION, CONDICIONIVA, UNEGOCIO, CUENTA, NOMBRE, IDREPARTO) VALUES ('OP', '000100000007X', 0, '0001', "
      "'00000007', 'X', '2026-12-15', 1310, 1310, '   1', 1, '1', '   1', '1.1.4.0004', 'CONSTRUCTORA LOS ÁLAMOS S.R.L.', 0)"));
  const auto linea = [this](int secuencia, const char* articulo, const char* descripcion, int cantidad, int precio) {
    ejecutar(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                            "DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL) VALUES ('OP', "
                            "'000100000007X', 0, %1, '%2', '%3', '   1', %4, %5, %5, 0, %6)")
                 .arg(secuencia)
                 .arg(QStringLiteral("%1").arg(QString::fromUtf8(articulo), 25), QString::fromUtf8(descripcion))
                 .arg(cantidad)
                 .arg(precio)
                 .arg(cantidad * precio));
  };
  linea(1, "1", "TABLÓN DE PINO 2X4", 2, 400);
  linea(2, "2", "TORNILLO AUTOPERFORANTE", 3, 170);
  const auto borrar = qScopeGuard([this] {
    for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS"})
      ejecutar(QStringLiteral("DELETE FROM %1 WHERE TC = 'OP' AND IDCOMPROBANTE = '000100000007X'").arg(QString::fromUtf8(t)));
  });

  impresion::ArgumentosImpresion otra;
  otra.TC = QStringLiteral("OP");
  otra.SucursalDesde = QStringLiteral("0001");
  otra.NumeroDesde = QStringLiteral("00000007");
  otra.LetraDesde = QStringLiteral("X");
  otra.Usuario = QStringLiteral("DEPOSITO|encargado");
  otra.ClaveEstacion = QStringLiteral("DEPOSITO|ENCARGADO");
  ASSERT_TRUE(impresion::GeneraAuxiliarComprobantes(db(), otra));

  QString tc = QStringLiteral("OP");
  ImprimirCpteGenerico(db(), tc, QStringLiteral("000100000007X"), QString());
  EXPECT_EQ(ui::Script::prompts(), QStringList());
  // Both stations' rows are there to be read.
  for (const QString& dueno : {QStringLiteral("DEPOSITO|encargado"), usuarioImpresion()})
    EXPECT_NE(valor(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE TC = 'OP' AND USUARIO = '%1'").arg(dueno)).toInt(), 0)
        << dueno.toStdString();
  ASSERT_EQ(enviados.size(), 1);
  const QString texto = ktprueba::TextoPdf(enviados[0]);
  for (const char* d : {"TABLÓN DE PINO 2X4", "TORNILLO AUTOPERFORANTE"})
    EXPECT_EQ(texto.count(QString::fromUtf8(d)), 1) << d << "\n" << texto.toStdString();
  const Cifras f = leerCifras(texto);
  EXPECT_EQ(f.lineas, (QList<double>{800, 510})) << texto.toStdString();
  EXPECT_NEAR(f.total, 1310, 0.001);
}

// A stock voucher whose type the voucher types do not mark as stock prints
// its own movements, not every voucher's; one without movements, or a report
// given no selection of its rows, is said and not printed.
TEST_P(ComprobantesImpresosTest, UnComprobanteDeStockImprimeSusMovimientos) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  ASSERT_NE(valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK")).toInt(), 0) << "other vouchers' movements";
  ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_CPTE WHERE CODIGO = 'STK7'")).toInt(), 0);
  for (const char* fila : {"1, '                        1', 'HARINA DE TRIGO 000 DON ANSELMO 1 KG', 4",
                           "2, '                        2', 'YERBA DEL MOVIMIENTO PROPIO', 6"})
    ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDARTICULO, DESCRIPCION, CANTIDAD, "
                            "FECHA, IDDEPOSITO, IDUNIDAD, COSTO) VALUES ('STK7', '000100000001X', %1, '2026-12-15', '   1', '   1', 10)")
                 .arg(QString::fromUtf8(fila)));
  const auto borrar = qScopeGuard([this] { ejecutar(QStringLiteral("DELETE FROM V_MV_STOCK WHERE TC = 'STK7'")); });

  QString tc = QStringLiteral("STK7");
  ImprimirCpteGenerico(db(), tc, QStringLiteral("000100000001X"), QString());
  EXPECT_EQ(ui::Script::prompts(), QStringList());
  ASSERT_EQ(enviados.size(), 1);
  EXPECT_EQ(ktprueba::PaginasPdf(enviados[0]), 1);
  const QString plano = ktprueba::TextoPdf(enviados[0]).simplified();
  EXPECT_EQ(plano.count(QStringLiteral(" N° ")), 1) << "one voucher\n" << plano.toStdString();
  for (const char* d : {"STK7 N° 0001-00000001", "HARINA DE TRIGO 000 DON ANSELMO 1 KG", "YERBA DEL MOVIMIENTO PROPIO"})
    EXPECT_TRUE(plano.contains(QString::fromUtf8(d))) << d << "\n" << plano.toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Unidades: 10([,.]0+)?\\b")).match(plano).hasMatch()) << plano.toStdString();

  struct Caso {
    const char *tc, *id, *opcion, *aviso;
  };
  for (const Caso& c :
       {Caso{"STK7", "000100000002X", "",
             "El comprobante STK7 0001-00000002 X no tiene movimientos de stock: no hay nada que imprimir."},
        Caso{"ZZ", "000100000001X", "STK5",
             "No se imprime el comprobante ZZ 0001-00000001 X: nada elige sus filas en el reporte STK5, que "
             "imprimiría las de todos los comprobantes."}}) {
    SCOPED_TRACE(c.tc);
    enviados.clear();
    ui::Script::clear();
    OpcionesImpresion o;
    o.Reporte = QString::fromUtf8(c.tc);
    o.OpcionImpresion = QString::fromUtf8(c.opcion);
    ImprimirComprobante(db(), QString::fromUtf8(c.tc), QString::fromUtf8(c.id), QStringLiteral("0"), o);
    EXPECT_EQ(ui::Script::prompts(), QStringList{QString::fromUtf8(c.aviso)});
    EXPECT_TRUE(enviados.isEmpty());
  }
}

// The sort list a print passes orders the report by the fields it names of
// the report's tables, before the definition's own order; a field of any
// other table is passed over.
TEST_P(ComprobantesImpresosTest, OrdenQuePasaLaImpresion) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  Impresor& imp = Impresor::instancia();
  const QString seleccion = QStringLiteral(
      "{V_MA_ARTICULOS.IDARTICULO} = '                        2' OR {V_MA_ARTICULOS.IDARTICULO} = '                        3'");
  struct Caso {
    QStringList orden;
    bool descendente;
  };
  const Caso casos[] = {{{QString()}, false},
                        {{QStringLiteral("-{V_MA_ARTICULOS.IDARTICULO}")}, true},
                        {{QStringLiteral("+{V_Mv_CpteInsumos.Id}"), QStringLiteral("-{V_MA_ARTICULOS.IdArticulo}")}, true}};
  const QString d2 = valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '                        2'")).simplified();
  const QString d3 = valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '                        3'")).simplified();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.orden.join(u' ').toStdString());
    enviados.clear();
    ui::Script::clear();
    imp.EmpezarImpresion();
    imp.DestinoReporte = Impresor::DestinoPantalla;
    ASSERT_TRUE(imp.ImprimirReporte(QStringLiteral("MA_ART5"), c.orden, seleccion, QString(), {}));
    EXPECT_EQ(ui::Script::prompts(), QStringList());
    ASSERT_EQ(enviados.size(), 1);
    const QString plano = ktprueba::TextoPdf(enviados[0]).simplified();
    EXPECT_EQ(plano.indexOf(d3) < plano.indexOf(d2), c.descendente) << plano.toStdString();
  }
}

// The entry with cost centres: under each account its distribution, the
// section the print asks for; the totals count the entry's lines alone.
TEST_P(ComprobantesImpresosTest, AsientoConSusCentrosDeCosto) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  ejecutar(QStringLiteral("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('ADM', 'ADMINISTRACION')"));
  ejecutar(QStringLiteral("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('VTA', 'VENTAS')"));
  for (const auto& [cc, importe] : {std::pair{"ADM", "10000"}, std::pair{"VTA", "8000"}})
    ejecutar(QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO (TC, SUCURSAL, NUMERO, LETRA, CUENTA, CCOSTO, PERIODO, "
                            "MES_OPERATIVO, [NUMERO ASIENTO], IMPORTE) VALUES ('CB', '0001', '00000050', 'X', "
                            "'1.1.1.03', '%1', 2026, 12, 90, %2)").arg(QString::fromUtf8(cc), QString::fromUtf8(importe)));
  ast::ImprimeAsiento(db(), QStringLiteral("CB"), QStringLiteral("0001"), QStringLiteral("00000050"), QStringLiteral("X"),
                      QStringLiteral("12"), QStringLiteral("90"), vb::Variant(2026), true, true, false, QString());
  ejecutar(QStringLiteral("DELETE FROM MV_ASIENTOSCCOSTO"));
  ejecutar(QStringLiteral("DELETE FROM TA_CCOSTO WHERE CODIGO IN ('ADM', 'VTA')"));
  EXPECT_EQ(ui::Script::prompts(), QStringList());
  ASSERT_EQ(enviados.size(), 1);
  const QString plano = ktprueba::TextoPdf(enviados[0]).simplified();
  EXPECT_TRUE(plano.contains(QStringLiteral("Centro de costo ADM ADMINISTRACION 10.000,00 Centro de costo VTA VENTAS 8.000,00")))
      << plano.toStdString();
  EXPECT_LT(plano.indexOf(QStringLiteral("1.1.1.03")), plano.indexOf(QStringLiteral("Centro de costo ADM")));
  EXPECT_TRUE(plano.contains(QStringLiteral("Totales 42.000,00 42.000,00"))) << plano.toStdString();
}

// A purchase voucher's observations, the section its print asks for, after
// its own lines and before its totals, once for the voucher.
TEST_P(ComprobantesImpresosTest, ObservacionesDeLaCompraTrasSusLineas) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  for (int i = 1; i <= 2; ++i)
    ejecutar(QStringLiteral("INSERT INTO C_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, CUENTA, SECUENCIA, TIPO_OBS, OBSERVACION) "
                            "VALUES ('FCC', '000100004521A', '2.1.1.0008', %1, 'OB', 'NOTA %1 DEL PROVEEDOR')").arg(i));
  QString tc = QStringLiteral("FCC");
  ImprimirCpteGenerico(db(), tc, QStringLiteral("000100004521A"), QStringLiteral("2.1.1.0008"));
  ejecutar(QStringLiteral("DELETE FROM C_MV_CPTE_OBSERV"));
  EXPECT_EQ(ui::Script::prompts(), QStringList());
  ASSERT_FALSE(enviados.isEmpty());
  const QString plano = ktprueba::TextoPdf(enviados[0]).simplified();
  EXPECT_EQ(plano.count(QStringLiteral("Observaciones NOTA 1 DEL PROVEEDOR NOTA 2 DEL PROVEEDOR")), 1) << plano.toStdString();
  const qsizetype nota = plano.indexOf(QStringLiteral("NOTA 1"));
  EXPECT_LT(plano.indexOf(QStringLiteral("CUADERNO ESPIRAL A4 84 HOJAS")), nota);
  EXPECT_GT(plano.indexOf(QStringLiteral("TOTAL: 24.200,00")), nota);
  EXPECT_LT(plano.indexOf(QStringLiteral("Subtotal sin IVA: 20.000,00")), plano.indexOf(QStringLiteral("TOTAL: 24.200,00")));
}

// A purchase's lots and serials, the section its print asks for: the stock
// rows the purchase brought in from its own supplier that carry a lot or a
// serial, after its lines and before its totals; none, no heading.
TEST_P(ComprobantesImpresosTest, LotesYSeriesDeLaCompraTrasSusLineas) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  const QString alta = QStringLiteral(
      "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, FECHA, IDDEPOSITO, IDARTICULO, DESCRIPCION, NROLOTE, NROSERIE, "
      "IDUNIDAD, CANTIDAD, CUENTAPROVEEDOR) VALUES ('FCC', '000300001210A', %1, '2026-11-02', '   1', "
      "'                      393', 'MATE DE CALABAZA PUNTA ALTA', %2, %3, '   1', 1, '%4')");
  struct Caso {
    const char* id;
    const char* cuenta;
    QStringList filas;  // rows of stock added for the case
    const char* esperado;  // the section's text, empty when it must not print
    const char* linea;     // the voucher's last line, above the section
  };
  const Caso casos[] = {
      {"000100004521A", "2.1.1.0008", {}, "Lotes y series Código Descripción Lote Serie Cantidad 393 MATE DE CALABAZA PUNTA ALTA UNIDAD L2611-A 2",
       "CUADERNO ESPIRAL A4 84 HOJAS"},
      // A box of twelve: the line in its unit, by name; the lot's quantity in
      // the line's unit, as the line.
      {"000100004610A", "2.1.1.0002", {}, "Lotes y series Código Descripción Lote Serie Cantidad S01 LATA DE GALLETITAS SURTIDAS REGALO L2611-C 1 Subtotal",
       "S01 LATA DE GALLETITAS SURTIDAS REGALO CAJA 1 86.400,00 86.400,00"},
      // Its only stock row has neither lot nor serial.
      {"000300001210A", "2.1.1.0008", {}, "", "MATE DE CALABAZA PUNTA ALTA"},
      // A serial without a lot prints; the same voucher number of another
      // supplier's purchase does not.
      {"000300001210A",
       "2.1.1.0008",
       {alta.arg(QStringLiteral("2"), QStringLiteral("NULL"), QStringLiteral("'SN-7781'"), QStringLiteral("2.1.1.0008")),
        alta.arg(QStringLiteral("3"), QStringLiteral("'AJENO-1'"), QStringLiteral("NULL"), QStringLiteral("2.1.1.0002"))},
       "Lotes y series Código Descripción Lote Serie Cantidad 393 MATE DE CALABAZA PUNTA ALTA SN-7781 1",
       "MATE DE CALABAZA PUNTA ALTA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.id);
    for (const QString& f : c.filas) ejecutar(f);
    enviados.clear();
    ui::Script::clear();
    QString tc = QStringLiteral("FCC");
    ImprimirCpteGenerico(db(), tc, QString::fromUtf8(c.id), QString::fromUtf8(c.cuenta));
    ejecutar(QStringLiteral("DELETE FROM V_MV_STOCK WHERE TC = 'FCC' AND IDCOMPROBANTE = '000300001210A' AND SECUENCIA > 1"));
    EXPECT_EQ(ui::Script::prompts(), QStringList());
    ASSERT_EQ(enviados.size(), 1);
    const QString plano = ktprueba::TextoPdf(enviados[0]).simplified();
    const QString esperado = QString::fromUtf8(c.esperado);
    if (esperado.isEmpty()) {
      EXPECT_FALSE(plano.contains(QStringLiteral("Lotes y series"))) << plano.toStdString();
      continue;
    }
    EXPECT_EQ(plano.count(esperado), 1) << plano.toStdString();
    EXPECT_FALSE(plano.contains(QStringLiteral("AJENO"))) << plano.toStdString();
    const qsizetype seccion = plano.indexOf(esperado);
    EXPECT_LT(plano.indexOf(QString::fromUtf8(c.linea)), seccion);
    EXPECT_GT(plano.indexOf(QStringLiteral("Subtotal sin IVA:")), seccion);
  }
}

// Every purchase form the print hands its lots and observations to keeps
// both sections, whatever it replaces of its base.
TEST_P(ComprobantesImpresosTest, FormulariosDeCompraConSusSecciones) {
  const QDir carpeta(QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("reportes")));
  for (const char* tipo : {"RMC", "OC", "FCC", "NCCP", "NCC", "LNCC", "NDC", "LNDC", "FPC"}) {
    SCOPED_TRACE(tipo);
    QString error;
    const auto d = corwprint::LeerDefinicion(corwprint::ArchivoDefinicion(carpeta.path(), QString::fromUtf8(tipo)), error);
    ASSERT_TRUE(d.has_value()) << error.toStdString();
    EXPECT_TRUE(d->secciones.contains(QStringLiteral("RP_CPTESER")));
    EXPECT_TRUE(d->secciones.contains(QStringLiteral("RP_CPTEOBS")));
  }
}

// An electronic voucher with the e-invoice forms folder set takes that
// folder's form of its type and letter, with the QR from the QR's start date
// and without it before: each of those has a definition too.
TEST_P(ComprobantesImpresosTest, FormulariosElectronicosDeCadaTipoYLetra) {
  Impresor& imp = Impresor::instancia();
  DatosImpresion d(db());
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES "
                          "('DATOS', 'RUTA_FORMULARIOS_EFACTURA', 'C:\\Formularios', '', 0)"));
  struct Fecha {
    const char* fecha;
    const char* sufijo;  // before the QR's start, the form without it
  };
  for (const Fecha f : {Fecha{"2021-02-01", "_SINQR"}, Fecha{"2026-12-11", ""}})
    for (const QString& tipo : {QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("FCE")})
      for (const QChar letra : QStringLiteral("ABCEM")) {
        if (tipo == u"FCE" && letra == u'E') continue;  // a credit e-invoice is never an export one
        SCOPED_TRACE((tipo + u'-' + letra + u' ' + QString::fromUtf8(f.fecha)).toStdString());
        const QString id = QStringLiteral("999900000001") + letra;
        ejecutar(QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CAE, FECHA_CPTE) "
                                "VALUES ('%1', '%2', 0, '1', '%3')").arg(tipo, id, QString::fromUtf8(f.fecha)));
        ui::Script::clear();
        Seleccion s;
        SeleccionPorFamilia(DatosSeleccion{tipo, id, QStringLiteral("0"), false, false, usuarioImpresion(),
                                           QStringLiteral("CAJA1|OPERADOR")},
                            s, [&](const QString& n, const QString& c, CopiasReporte& r, const QString& i) {
                              return NombreReporte(d, n, c, r, i);
                            });
        ejecutar(QStringLiteral("DELETE FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '%1'").arg(id));
        EXPECT_EQ(ui::Script::prompts(), QStringList());
        const QString esperado = QStringLiteral("e") + tipo + u'-' + letra + QString::fromUtf8(f.sufijo);
        EXPECT_EQ(QFileInfo(s.reporte).completeBaseName().compare(esperado, Qt::CaseInsensitive), 0) << s.reporte.toStdString();
        EXPECT_TRUE(imp.ExisteDefinicion(s.reporte)) << s.reporte.toStdString();
      }
  ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'RUTA_FORMULARIOS_EFACTURA'"));
}

INSTANTIATE_TEST_SUITE_P(Motores, ComprobantesImpresosTest, KT_MOTORES);

}  // namespace
