// The demo's vouchers printed through the report definitions shipped with
// the program, read back as the user gets them: the PDF's text and its
// pictures; and the one notice of a voucher whose definition is missing.
#include "BasePruebaImpresion.h"
#include "DefinicionesInstaladas.h"

#include "printing/GeneraAuxiliarRecibo.h"
#include "printing/ImprimirComprobante.h"
#include "printing/ImprimirCpteGenerico.h"
#include "vouchers/impresion/GeneraAuxiliarComprobantes.h"
#include "voucher_numbering/Numeracion.h"

#include "data/ProveedorConsultaBD.h"
#include "support/LecturaPdf.h"

#include "platform/corwprint/ComposicionReporte.h"
#include "platform/corwprint/DefinicionReporte.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/interaction/MsgBox.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <vector>

using namespace imprimir;

namespace {

using Impresor = corwprint::ImpresorReportes;

class ReportesImpresosTest : public BasePruebaImpresion {
 protected:
  QTemporaryDir salida;

  void despuesDeAbrir() override {
    BasePruebaImpresion::despuesDeAbrir();
    corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&db()));
  }
  void TearDown() override {
    corwprint::DialogoConsulta::setProveedorFilas(nullptr);
    BasePruebaImpresion::TearDown();
  }
  void llenar(const QString& tc, const QString& id) {
    const auto r = impresion::GeneraAuxiliarComprobantes(db(), tc, id.left(4), id.mid(4, 8), id.mid(12, 1));
    ASSERT_GT(valor(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE IDCOMPROBANTE = '") + id + u'\'').toInt(), 0);
    (void)r;
  }
};

TEST_P(ReportesImpresosTest, FacturaElectronicaDelDemoAPdf) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  instalarDefiniciones();
  llenar(t("FC"), t("000700000001A"));
  Impresor& imp = Impresor::instancia();
  imp.ArchivoSalida = salida.filePath(t("factura.pdf"));
  OpcionesImpresion o;
  o.Reporte = t("FC");
  o.CodigoDestino = Impresor::DestinoArchivo;
  ImprimirComprobante(db(), t("FC"), t("000700000001A"), t("0"), o);
  ASSERT_EQ(ui::Script::prompts(), QStringList());
  ASSERT_EQ(imp.UltimoArchivo(), imp.ArchivoSalida);

  // A copy to look at, when asked for.
  if (const QString copia = qEnvironmentVariable("KT_CAPTURA_REPORTE"); !copia.isEmpty())
    QFile::copy(imp.UltimoArchivo(), copia);
  const QString texto = ktprueba::TextoPdf(imp.UltimoArchivo());
  const QString plano = texto.simplified();
  const QString letras = valor(t("SELECT MAX(IMPORTEENLETRAS) FROM AUX_MV_CPTE WHERE IDCOMPROBANTE = '000700000001A'"));
  ASSERT_FALSE(letras.trimmed().isEmpty());
  EXPECT_TRUE(plano.contains(letras.simplified())) << "the amount in words\n" << texto.toStdString();
  EXPECT_TRUE(plano.contains(t("FACTURA"))) << texto.toStdString();
  EXPECT_TRUE(plano.contains(t("CONSTRUCTORA LOS ÁLAMOS S.R.L.")));
  EXPECT_TRUE(plano.contains(t("N° 0007-00000001")));
  EXPECT_TRUE(plano.contains(t("CAE N°: 76123456789013")));
  EXPECT_TRUE(plano.contains(t("Vencimiento del CAE: 21/12/2026")));
  // Totals of the voucher, and by VAT rate over its lines.
  EXPECT_TRUE(plano.contains(t("TOTAL: 121.00")) || plano.contains(t("TOTAL: 121,00")));
  EXPECT_TRUE(plano.contains(t("Subtotal sin IVA: 100.00")) || plano.contains(t("Subtotal sin IVA: 100,00")));
  EXPECT_TRUE(plano.contains(t("IVA 21%: 21.00")) || plano.contains(t("IVA 21%: 21,00")));
  const QString descripcion =
      valor(t("SELECT MAX(COLUMNA2) FROM AUX_MV_CPTE WHERE IDCOMPROBANTE = '000700000001A' AND TIPO = 'IN'"));
  EXPECT_TRUE(plano.contains(descripcion.simplified())) << "the line";
  EXPECT_TRUE(plano.contains(t("Página 1 de 1")));
  // An electronic voucher's heading: the address under the company's name,
  // the gross-income and start-of-activities texts after its tax number; and
  // no observations line for the "." of a voucher without them.
  const auto en = [&](const char* s) { return plano.indexOf(t(s)); };
  EXPECT_GT(en("AV. SAN MARTÍN 1450"), en("ALMACÉN Y FERRETERÍA SAN MARTÍN S.R.L.")) << texto.toStdString();
  EXPECT_GT(en("Ingresos Brutos: 021-714582-1"), en("CUIT:30-71458213-1"));
  EXPECT_GT(en("Inicio de Actividades: 01/03/2015"), en("CUIT:30-71458213-1"));
  EXPECT_FALSE(plano.contains(t("Observaciones")));
  // The QR, a square picture.
  const QStringList imagenes = ktprueba::ImagenesPdf(imp.UltimoArchivo());
  ASSERT_EQ(imagenes.size(), 1) << imagenes.join(u'\n').toStdString();
  EXPECT_EQ(imagenes[0].section(u' ', 3, 3), imagenes[0].section(u' ', 4, 4)) << "width and height";
}

TEST_P(ReportesImpresosTest, ReciboDelDemoSusDosCopiasConSusAplicaciones) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  instalarDefiniciones();
  QStringList parametros{QString()};
  recibos::GeneraAuxiliarRecibo_PagoCobranza(db(), t("CB"), t("0001"), t("00000050"), t("X"), QString(), parametros, 1,
                                             -1);
  Impresor& imp = Impresor::instancia();
  imp.ArchivoSalida = salida.filePath(t("recibo.pdf"));
  OpcionesImpresion o;
  o.Reporte = t("CB");
  o.CodigoDestino = Impresor::DestinoArchivo;
  o.FormulasAdicionales = parametros;
  ImprimirComprobante(db(), t("CB"), t("000100000050X"), t("0"), o);
  ASSERT_EQ(ui::Script::prompts(), QStringList());
  // Two copies of the set-up, each its own file (the table's Recibo and ReciboDuplicado).
  ASSERT_EQ(imp.ArchivosEscritos(), QStringList({salida.filePath(t("recibo.pdf")), salida.filePath(t("recibo (2).pdf"))}));
  const QStringList copias{t("ORIGINAL"), t("DUPLICADO")};
  for (int i = 0; i < 2; ++i) {
    const QString plano = ktprueba::TextoPdf(imp.ArchivosEscritos()[i]).simplified();
    SCOPED_TRACE(plano.toStdString());
    EXPECT_TRUE(plano.contains(copias[i]));
    EXPECT_FALSE(plano.contains(copias[1 - i]));
    EXPECT_TRUE(plano.contains(t("RECIBO")));
    EXPECT_TRUE(plano.contains(t("N° 0001-00000050 X")));
    EXPECT_TRUE(plano.contains(t("Recibimos de: CONSTRUCTORA LOS ÁLAMOS S.R.L.")));
    for (const char* aplicada : {"FC-000100000501A", "FC-000100000502A", "FC-000100000503A"})
      EXPECT_TRUE(plano.contains(t(aplicada))) << aplicada;
    EXPECT_TRUE(plano.contains(t("Recibimos la suma de Son Pesos 41000")));
    EXPECT_TRUE(plano.contains(t("IVA: 1,000.00")) || plano.contains(t("IVA: 1.000,00")));
  }
}

// A payment order's withholding certificates, one per tax: the business,
// the supplier, the tax, the amount withheld in figures and in words, the
// same amount.
TEST_P(ReportesImpresosTest, CadaCertificadoDeRetencionDiceSuImporteEnCifrasYEnLetras) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  instalarDefiniciones();
  ejecutar(t("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, FECHA, IMPORTE, MONEDA, "
             "COTIZACION, UNEGOCIO, CUENTA, NOMBRE, RETGAN_IMPORTE, RETIBR_IMPORTE, RETIVA_IMPORTE, RETSUSS_IMPORTE) "
             "VALUES ('PG', '000100000031X', 0, '0001', '00000031', 'X', '2026-12-15', 20000, '   1', 1, '   1', "
             "'2.1.1.0008', 'PAPELERA MITRE S.R.L.', 1234.56, 310.5, 2100, 87.25)"));
  struct Caso {
    const char* reporte;
    const char* impuesto;
    const char* importe;
    double valor;
  };
  const Caso casos[] = {{"RETIGAN", "RETENCIÓN DEL IMPUESTO A LAS GANANCIAS", "1.234,56", 1234.56},
                        {"RETIBR", "RETENCIÓN DE INGRESOS BRUTOS", "310,50", 310.5},
                        {"RETIVA", "RETENCIÓN DEL IMPUESTO AL VALOR AGREGADO", "2.100,00", 2100},
                        {"RETSUSS", "RETENCIÓN DEL SISTEMA ÚNICO DE LA SEGURIDAD SOCIAL", "87,25", 87.25}};
  Impresor& imp = Impresor::instancia();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.reporte);
    ui::Script::clear();
    imp.ArchivoSalida = salida.filePath(t(c.reporte) + t(".pdf"));
    OpcionesImpresion o;
    o.Reporte = t(c.reporte);
    o.CodigoDestino = Impresor::DestinoArchivo;
    ImprimirComprobante(db(), t("PG"), t("000100000031X"), t("0"), o);
    ASSERT_EQ(ui::Script::prompts(), QStringList());
    ASSERT_EQ(imp.UltimoArchivo(), imp.ArchivoSalida);
    // Amounts read alike in either locale.
    const QString plano = ktprueba::TextoPdf(imp.UltimoArchivo()).simplified();
    const QString importe = t(c.importe);
    QString enCifras = importe;
    enCifras.replace(u'.', u'#').replace(u',', u'.').replace(u'#', u',');
    EXPECT_TRUE(plano.contains(t("ALMACÉN Y FERRETERÍA SAN MARTÍN S.R.L."))) << plano.toStdString();
    EXPECT_TRUE(plano.contains(t("CERTIFICADO DE RETENCIÓN"))) << plano.toStdString();
    EXPECT_TRUE(plano.contains(t(c.impuesto)));
    EXPECT_TRUE(plano.contains(t("Sujeto retenido: PAPELERA MITRE S.R.L.")));
    EXPECT_TRUE(plano.contains(t("Importe retenido: ") + importe) || plano.contains(t("Importe retenido: ") + enCifras))
        << plano.toStdString();
    // The words, as the words of the amount the test puts them ("SON PESOS 1234.56"): the same figure.
    const QRegularExpressionMatch letras = QRegularExpression(t("Son SON PESOS ([0-9]+(?:[.,][0-9]+)?) ")).match(plano);
    ASSERT_TRUE(letras.hasMatch()) << plano.toStdString();
    EXPECT_DOUBLE_EQ(letras.captured(1).replace(u',', u'.').toDouble(), c.valor);
  }
  ejecutar(t("DELETE FROM V_MV_CPTE WHERE TC = 'PG' AND IDCOMPROBANTE = '000100000031X'"));
}

// What the preview would show, written to a PDF to read it back.
QString vistaEnPdf(const QString& archivo, int& vistas) {
  corwprint::PresentadorReportes p = Impresor::presentador();
  p.mostrar = [archivo, &vistas](const corwprint::DocumentoReporte& doc) {
    QString error;
    ++vistas;
    return corwprint::EscribirPdf(doc, archivo, error);
  };
  Impresor::setPresentador(p);
  return archivo;
}

TEST_P(ReportesImpresosTest, AsientoDelReciboFichaDelArticuloYCotizacion) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  instalarDefiniciones();
  const corwprint::PresentadorReportes antes = Impresor::presentador();
  int vistas = 0;
  const QString pdf = vistaEnPdf(salida.filePath(t("vista.pdf")), vistas);
  // An entry of branch 0001 printed on the screen (with its cost centres or
  // not), the text of its pages.
  const auto asiento = [&](const char* tc, const char* numero, const char* letra, const char* mes, const char* nro,
                           int periodo, bool centros = false) {
    QFile::remove(pdf);
    ast::ImprimeAsiento(db(), t(tc), t("0001"), t(numero), t(letra), t(mes), t(nro), V(periodo), centros, true, false,
                        QString());
    return ktprueba::TextoPdf(pdf).simplified();
  };
  // The receipt's entry, on the screen, with its period, month and number.
  QString plano = asiento("CB", "00000050", "X", "12", "90", 2026);
  ASSERT_EQ(ui::Script::prompts(), QStringList());
  ASSERT_EQ(vistas, 1);
  EXPECT_TRUE(plano.contains(t("Comprobante: CB 0001-00000050 X"))) << plano.toStdString();
  EXPECT_TRUE(plano.contains(t("Asiento N° 90 - Período 2026, mes 12")));
  EXPECT_TRUE(plano.contains(t("COBRANZA FACTURAS NOVIEMBRE")));
  // Debit and credit, each 42,000.00, the debit of four lines.
  EXPECT_TRUE(plano.contains(t("Totales 42,000.00 42,000.00")) || plano.contains(t("Totales 42.000,00 42.000,00")));
  EXPECT_TRUE(plano.contains(t("ALMACÉN Y FERRETERÍA SAN MARTÍN S.R.L."))) << plano.toStdString();
  EXPECT_EQ(ktprueba::PaginasPdf(pdf), 1);
  // With its cost centres: each under its account, apart from the entry's totals.
  ejecutar(t("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('1', 'ADMINISTRACION'), ('2', 'SALON')"));
  ejecutar(t("INSERT INTO MV_ASIENTOSCCOSTO (TC, SUCURSAL, NUMERO, LETRA, CUENTA, CCOSTO, PERIODO, MES_OPERATIVO, "
             "[NUMERO ASIENTO], IMPORTE) VALUES ('CB', '0001', '00000050', 'X', '1.1.1.01', '1', 2026, 12, 90, 10000), "
             "('CB', '0001', '00000050', 'X', '1.1.1.01', '2', 2026, 12, 90, 5000)"));
  plano = asiento("CB", "00000050", "X", "12", "90", 2026, true).replace(u',', u'.');
  ejecutar(t("DELETE FROM MV_ASIENTOSCCOSTO WHERE TC = 'CB' AND NUMERO = '00000050'"));
  ejecutar(t("DELETE FROM TA_CCOSTO WHERE CODIGO IN ('1', '2')"));
  ASSERT_EQ(ui::Script::prompts(), QStringList());
  EXPECT_TRUE(plano.contains(t("1.1.1.01 CAJA PESOS 15.000.00 Centro de costo 1 ADMINISTRACION 10.000.00 "
                               "Centro de costo 2 SALON 5.000.00 1.1.1.03")))
      << plano.toStdString();
  EXPECT_TRUE(plano.contains(t("Totales 42.000.00 42.000.00"))) << plano.toStdString();
  // The demo's sales entry: on its invoice's date, its accounts by name, the
  // customer's debit made of the sales and the VAT owed.
  plano = asiento("FC", "00000412", "B", "12", "1", 2026);
  EXPECT_TRUE(plano.contains(t("Asiento N° 1 - Período 2026, mes 12 "))) << plano.toStdString();
  EXPECT_TRUE(plano.contains(t("10/12/2026"))) << plano.toStdString();
  for (const char* cuenta : {"1.1.4.0002 ALMACÉN DOÑA ROSA", "4.1.1.01 VENTAS DE MERCADERÍAS", "2.1.4.01 IVA DÉBITO FISCAL"})
    EXPECT_TRUE(plano.contains(QString::fromUtf8(cuenta))) << cuenta << "\n" << plano.toStdString();
  const double total =
      valor(t("SELECT IMPORTE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000412B'")).toDouble();
  ASSERT_GT(total, 0);
  // Either separator the machine writes: both read as points.
  const QString cifra = QLocale(QLocale::English).toString(total, 'f', 2).replace(u',', u'.');
  EXPECT_TRUE(QString(plano).replace(u',', u'.').contains(t("Totales %1 %1").arg(cifra)))
      << cifra.toStdString() << "\n" << plano.toStdString();
  // An entry stored without its date prints no date label; its debit still makes its credit.
  ejecutar(t("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], "
             "TIPO_REG, [DEBE-HABER], IMPORTE) VALUES ('FC', '0001', '00000999', 'B', '1.1.4.0002', 2024, 3, 1, '01', "
             "'D', 60500), ('FC', '0001', '00000999', 'B', '4.1.1.01', 2024, 3, 1, '01', 'H', 50000), ('FC', '0001', "
             "'00000999', 'B', '2.1.4.01', 2024, 3, 1, '01', 'H', 10500)"));
  plano = asiento("FC", "00000999", "B", "3", "1", 2024);
  ejecutar(t("DELETE FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '00000999'"));
  EXPECT_TRUE(plano.contains(t("Asiento N° 1 - Período 2024, mes 3 "))) << plano.toStdString();
  EXPECT_FALSE(plano.contains(t("Fecha"))) << plano.toStdString();
  EXPECT_TRUE(plano.contains(t("Totales 60,500.00 60,500.00")) || plano.contains(t("Totales 60.500,00 60.500,00")));

  // The article report of the article window, with the selection and the business its command gives.
  QFile::remove(pdf);
  const QList<V> empresa{V(t("NombreEmpresa = 'ALMACÉN Y FERRETERÍA SAN MARTÍN S.R.L.'"))};
  Impresor::instancia().ImprimirReporte(t("MA_ART5"), {QString(), QString()},
                                        t("{V_MA_ARTICULOS.IdArticulo}='                        7'"), QString(), empresa,
                                        t("PreciosHistoricos"), t("Saldos"), t("Lista de Precios"));
  ASSERT_EQ(ui::Script::prompts(), QStringList());
  plano = ktprueba::TextoPdf(pdf).simplified();
  const QString descripcion = valor(t("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '                        7'"));
  EXPECT_TRUE(plano.contains(t("FICHA DEL ARTÍCULO ALMACÉN Y FERRETERÍA SAN MARTÍN S.R.L. Página 1 de 1")))
      << plano.toStdString();
  EXPECT_TRUE(plano.contains(t("Descripción ") + descripcion.simplified())) << plano.toStdString();
  EXPECT_EQ(plano.count(t("Código de barras")), 1) << "that article alone";
  // Codes with their names; no label of a field left empty.
  const QString rubro = valor(t("SELECT R.DESCRIPCION FROM V_MA_ARTICULOS A JOIN V_TA_RUBROS R ON R.IDRUBRO = A.IDRUBRO "
                                "WHERE A.IDARTICULO = '                        7'"));
  ASSERT_FALSE(rubro.trimmed().isEmpty());
  EXPECT_TRUE(plano.contains(t(" ") + rubro.trimmed() + t(" "))) << plano.toStdString();
  EXPECT_FALSE(plano.contains(t("Descripción abreviada")));
  // The sections the print asks for, with that article's rows.
  EXPECT_TRUE(plano.contains(t("Historial de precios"))) << plano.toStdString();
  EXPECT_TRUE(plano.contains(t("LISTA DE INVIERNO")));
  EXPECT_LT(plano.indexOf(t("AUMENTO DE PROVEEDOR")), plano.indexOf(t("AJUSTE MAYORISTA"))) << "by date";
  EXPECT_TRUE(plano.contains(t("Listas de precios")));
  EXPECT_FALSE(plano.contains(t("Stock por depósito"))) << "no movement: no section";
  // The mate's stock, by depot: five movements in one, two in the other.
  QFile::remove(pdf);
  Impresor::instancia().ImprimirReporte(t("MA_ART5"), {QString(), QString()},
                                        t("{V_MA_ARTICULOS.IdArticulo}='                      393'"), QString(), {},
                                        t("PreciosHistoricos"), t("Saldos"), t("Lista de Precios"));
  ASSERT_EQ(ui::Script::prompts(), QStringList());
  plano = ktprueba::TextoPdf(pdf).simplified();
  EXPECT_TRUE(plano.contains(t("Stock por depósito Depósito Descripción Saldo 1 DEPÓSITO CENTRAL 20 2 SALÓN DE VENTAS -6")))
      << plano.toStdString();
  // Asked for nothing, it prints the article alone.
  QFile::remove(pdf);
  Impresor::instancia().ImprimirReporte(t("MA_ART5"), {QString(), QString()},
                                        t("{V_MA_ARTICULOS.IdArticulo}='                      393'"), QString(), {});
  plano = ktprueba::TextoPdf(pdf).simplified();
  EXPECT_FALSE(plano.contains(t("Stock por depósito"))) << plano.toStdString();

  // The quotation report of the quotation window.
  QFile::remove(pdf);
  Impresor::instancia().ImprimirReporte(t("MA_ART5Cot"), {QString(), QString()},
                                        t("{V_MV_Cotizar.IdArticulo}='                      232'"), QString(), empresa);
  ASSERT_EQ(ui::Script::prompts(), QStringList());
  plano = ktprueba::TextoPdf(pdf).simplified();
  EXPECT_TRUE(plano.contains(t("COTIZACIÓN ALMACÉN Y FERRETERÍA SAN MARTÍN S.R.L. Página 1 de 1"))) << plano.toStdString();
  EXPECT_TRUE(plano.contains(t("Fecha 01/12/2026"))) << "stored with a two-digit year";
  EXPECT_TRUE(plano.contains(t("Lista 1 LISTA MINORISTA"))) << plano.toStdString();
  EXPECT_FALSE(plano.contains(t("Extrusión"))) << "no label of an empty field";
  EXPECT_TRUE(plano.contains(t("Observaciones BOLSAS DE RESIDUOS 50 X 70 BRILLEX X 10")));
  EXPECT_TRUE(plano.contains(t("Color NEGRO")));
  Impresor::setPresentador(antes);
}

// The demo's vouchers through the generic voucher print, as the mate's
// stock card hands them (type, 13-character id, supplier account), and the
// restaurant order's consumption sheet, whose print gives no selection (its
// definition keeps to this station's print rows): each shown on the screen
// once, read back from what was shown.
TEST_P(ReportesImpresosTest, ComprobantesPorTipoDelDemo) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  instalarDefiniciones();
  const corwprint::PresentadorReportes antes = Impresor::presentador();
  QStringList enviados;
  corwprint::PresentadorReportes p = antes;
  const auto aPdf = [&](const corwprint::DocumentoReporte& doc, QString& error) {
    enviados << salida.filePath(QStringLiteral("enviado%1.pdf").arg(enviados.size() + 1));
    return corwprint::EscribirPdf(doc, enviados.last(), error);
  };
  p.mostrar = [&](const corwprint::DocumentoReporte& doc) {
    QString error;
    return aPdf(doc, error);
  };
  p.imprimir = [&](const corwprint::DocumentoReporte& doc, const QString&, QString& error) {
    ADD_FAILURE() << "sent to a printer";
    return aPdf(doc, error);
  };
  Impresor::setPresentador(p);
  estadoImpresion().GeneraAuxiliarComprobantes = [this](const QString& tc, const QString& sucursal,
                                                        const QString& numero, const QString& letra, const QString&) {
    impresion::GeneraAuxiliarComprobantes(db(), tc, sucursal, numero, letra);
  };
  struct Caso {
    const char* tc;
    const char* id;
    const char* cuenta;
    std::vector<const char*> textos;
  };
  // Another station's print rows of an order.
  ejecutar(t("INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO, COLUMNA2) "
             "VALUES ('OTRA|CAJA', 'PE', '000100000099X', 0, 'IN', 'FILA DE OTRA ESTACION')"));
  const Caso casos[] = {
      {"FCC", "000100004521A", "2.1.1.0008",
       {"FACTURA DE COMPRA", "FCC A N° 0001-00004521", "Proveedor: PAPELERA MITRE S.R.L.", "Cuenta: 2.1.1.0008",
        "MATE DE CALABAZA PUNTA ALTA", "CUADERNO ESPIRAL A4 84 HOJAS", "7,410.00", "TOTAL: 24,200.00"}},
      {"FCC", "000300001210A", "2.1.1.0008",
       {"FCC A N° 0003-00001210", "Fecha: 02/11/2026", "MATE DE CALABAZA PUNTA ALTA", "1,850.00", "TOTAL: 13,431.00"}},
      {"FC", "000100000402B", "",
       {"FACTURA", "ORIGINAL", "N° 0001-00000402", "Cliente: CONSUMIDOR FINAL", "MATE DE CALABAZA PUNTA ALTA", "TOTAL: 6,052.50"}},
      {"PE", "000100000007X", "",
       {"PARTE DE CONSUMO", "N° 0001-00000007", "BIFE DE CHORIZO CON PAPAS", "ENSALADA MIXTA", "TOTAL: 25,800.00"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.id);
    enviados.clear();
    ui::Script::clear();
    QString tc = t(c.tc);
    ImprimirCpteGenerico(db(), tc, t(c.id), t(c.cuenta));
    ASSERT_EQ(ui::Script::prompts(), QStringList());
    ASSERT_EQ(enviados.size(), 1) << "its copies are one report, shown once";
    // Thousands and decimal marks alike, so that an amount reads the same in either locale.
    const QString plano = ktprueba::TextoPdf(enviados[0]).simplified().replace(t("."), t(",")).replace(t(","), t("."));
    for (const char* texto : c.textos)
      EXPECT_TRUE(plano.contains(t(texto).replace(t(","), t(".")))) << texto << "\n" << plano.toStdString();
    EXPECT_FALSE(plano.contains(t("OTRA ESTACION")));
  }
  ejecutar(t("DELETE FROM AUX_MV_CPTE WHERE USUARIO = 'OTRA|CAJA'"));
  estadoImpresion().GeneraAuxiliarComprobantes = nullptr;
  Impresor::setPresentador(antes);
}

// Every definition shipped with the program reads on the demo database:
// its base, its tables, joins, fields and order make a statement the engine
// runs, and a PDF comes out without a notice (a selection that matches no
// row keeps it short).
TEST_P(ReportesImpresosTest, CadaDefinicionSeLeeEnElDemo) {
  instalarDefiniciones();
  const QHash<QString, QString> ninguno{
      {t("AUX_MV_CPTE"), t("{AUX_MV_CPTE.TC} = 'ZZ'")},
      {t("V_MV_CPTE"), t("{V_MV_CPTE.TC} = 'ZZ'")},
      {t("C_MV_CPTE"), t("{C_MV_CPTE.TC} = 'ZZ'")},
      {t("V_MV_STOCK"), t("{V_MV_STOCK.TC} = 'ZZ'")},
      {t("MV_ASIENTOS"), t("{MV_ASIENTOS.TC} = 'ZZ'")},
      {t("V_MA_ARTICULOS"), t("{V_MA_ARTICULOS.IDARTICULO} = 'ZZ'")},
      {t("V_MV_COTIZAR"), t("{V_MV_COTIZAR.IDARTICULO} = 'ZZ'")},
  };
  const QDir carpeta(Impresor::instancia().CarpetaReportes());
  const QStringList definiciones = carpeta.entryList({t("*.json")}, QDir::Files);
  ASSERT_FALSE(definiciones.isEmpty());
  Impresor& imp = Impresor::instancia();
  imp.DestinoReporte = Impresor::DestinoArchivo;
  imp.ValoresDefinicion = ValoresDeLosFormularios();
  for (const QString& f : definiciones) {
    SCOPED_TRACE(f.toStdString());
    QString error;
    const auto d = corwprint::LeerDefinicion(carpeta.filePath(f), error);
    ASSERT_TRUE(d) << error.toStdString();
    ASSERT_TRUE(ninguno.contains(d->principal.toUpper())) << d->principal.toStdString();
    ui::Script::clear();
    imp.EmpezarImpresion();
    imp.ArchivoSalida = salida.filePath(QFileInfo(f).completeBaseName() + t(".pdf"));
    EXPECT_TRUE(imp.ImprimirReporte(QFileInfo(f).completeBaseName(), {QString()}, ninguno[d->principal.toUpper()],
                                    QString(), {}));
    EXPECT_EQ(ui::Script::prompts(), QStringList());
    EXPECT_TRUE(QFileInfo(imp.ArchivoSalida).size() > 0);
  }
  imp.DestinoReporte = Impresor::DestinoPantalla;
  imp.ArchivoSalida.clear();
}

TEST_P(ReportesImpresosTest, SinDefinicionUnSoloAvisoQueNombraElArchivo) {
  llenar(t("FC"), t("000700000001A"));
  ejecutar(t("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES "
             "('DATOS', 'copias_efactura', '3', '', 0)"));
  OpcionesImpresion o;
  o.Reporte = t("FC");
  o.CodigoDestino = Impresor::DestinoImpresora;
  ImprimirComprobante(db(), t("FC"), t("000700000001A"), t("0"), o);
  ejecutar(t("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'copias_efactura'"));
  const QString home = qEnvironmentVariable("ZKR_HOME");
  ASSERT_EQ(ui::Script::prompts().size(), 1) << ui::Script::prompts().join(u'\n').toStdString();
  EXPECT_EQ(ui::Script::prompts()[0], t("No se encuentra el Formulario ") + QDir(home).filePath(t("FC-A.rpt")) +
                                          t(" (falta su definición ") + QDir(home).filePath(t("reportes/FC-A.json")) +
                                          u')');
}

// A voucher printed to file with no file named goes to the user's own folder
// under the voucher's type, letter and number; printing it again keeps both.
TEST_P(ReportesImpresosTest, UnComprobanteAArchivoLlevaSuNombreYNoReemplazaElAnterior) {
  instalarDefiniciones();
  llenar(t("FC"), t("000700000001A"));
  QTemporaryDir temporal;
  const QByteArray tmpdir = qgetenv("TMPDIR");
  qputenv("TMPDIR", temporal.path().toLocal8Bit());
  Impresor& imp = Impresor::instancia();
  imp.ArchivoSalida.clear();
  QStringList escritos;
  for (int vez = 0; vez < 2; ++vez) {
    OpcionesImpresion o;
    o.Reporte = t("FC");
    o.CodigoDestino = Impresor::DestinoArchivo;
    o.UnaCopia = true;
    ImprimirComprobante(db(), t("FC"), t("000700000001A"), t("0"), o);
    escritos << imp.UltimoArchivo();
  }
  QString error;
  const QString carpeta = Impresor::CarpetaSalida(error);
  if (tmpdir.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", tmpdir);
  EXPECT_EQ(ui::Script::prompts(), QStringList());
  EXPECT_EQ(escritos, QStringList({QDir(carpeta).filePath(t("FC A 0007-00000001.pdf")),
                                   QDir(carpeta).filePath(t("FC A 0007-00000001 (2).pdf"))}));
  for (const QString& f : escritos) EXPECT_GT(QFileInfo(f).size(), 0) << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, ReportesImpresosTest, KT_MOTORES);

}  // namespace
