// The print rows of receipts and payment orders: the rows built from what
// was read (every application and entry line printed, the payment columns,
// withholdings, blank rows and copies, the report parameters) and, on the
// demo receipt, the rows this station gets in the table.
#include "BasePruebaImpresion.h"

#include "config/EstadoConfig.h"
#include "printing/DatosRecibo.h"
#include "printing/FilasRecibo.h"
#include "printing/GeneraAuxiliarRecibo.h"
#include "printing/ImprimirComprobante.h"
#include "printing/ImprimirCpteGenerico.h"

#include "support/LecturaPdf.h"
#include "support/TodoONada.h"

#include "platform/ado/StatementLog.h"
#include "platform/ado/WriteFault.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Regional.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace recibos;

namespace {



Aplicacion apl(const char* numero, double importe) {
  return {V(t("1.1.4.0004")), V(t("FC")), V(t("0001")), V(t(numero)), V(t("A")), V(importe)};
}
LineaAsiento linea(const char* cuenta, double importe, const char* dh = "D") {
  LineaAsiento l;
  l.Cuenta = V(t(cuenta));
  l.Importe = V(importe);
  l.DebeHaber = V(t(dh));
  l.Moneda = V(t("   1"));
  l.Cotizacion = V(1.0);
  return l;
}
Lecturas inicial() {
  Lecturas d;
  auto cuenta = [&](const char* c, const char* desc, const char* medio, const char* vista = "") {
    d.cuentas.insert(ClaveCodigo(t(c)), CuentaMedio{t(c), t(desc), t(medio), t(vista)});
  };
  cuenta("EF", "CAJA PESOS", "EF");
  cuenta("CH", "CHEQUES", "CH");
  cuenta("TJ", "VISA", "TJ");
  cuenta("RI", "RET IVA", "RI");
  cuenta("RO", "RET SUSS", "RO");
  cuenta("RX", "RET OTRA", "RO");
  cuenta("CL", "CLIENTE", "");
  d.bancos.insert(ClaveCodigo(t("011")), t("BANCO NACION"));
  d.retencionOtra.insert(t("RO"), t("su"));
  return d;
}
Entrada entrada(const char* tc = "CB") { return Entrada{t(tc), t("0001"), t("00000050"), t("X"), QString(), t("K|U"), 1, -1}; }
QString col(const Fila& f, int n) { return f[n].value_or(t("<null>")); }

class ReciboTest : public BasePruebaImpresion {};

TEST_P(ReciboTest, EveryApplicationAndEveryEntryLineGetsARow) {
  struct Caso {
    int aplicaciones, lineas, filas;
  };
  for (const Caso c : {Caso{3, 5, 5}, Caso{5, 3, 5}, Caso{4, 4, 4}, Caso{0, 2, 2}, Caso{2, 0, 2}}) {
    SCOPED_TRACE(testing::Message() << c.aplicaciones << " applications, " << c.lineas << " lines");
    Lecturas d = inicial();
    for (int i = 0; i < c.aplicaciones; ++i) {
      d.aplicaciones << apl(QString::number(500 + i).rightJustified(8, u'0').toLatin1().constData(), 100);
      d.origenes << Origen{true, V(vb::DateSerial(2026, 11, 2)), V(1000.0), V(900.0)};
    }
    for (int i = 0; i < c.lineas; ++i) d.lineas << linea("EF", 10 + i);
    const Resultado r = ArmaRecibo(entrada(), d, {});
    ASSERT_EQ(r.filas.size(), c.filas);
    for (int i = 0; i < c.filas; ++i) {
      EXPECT_EQ(r.filas[i][2].has_value(), i < c.aplicaciones) << "row " << i;
      EXPECT_EQ(r.filas[i][8].has_value(), i < c.lineas) << "row " << i;
    }
    EXPECT_EQ(r.totales.aplicado, vb::Currency::fromInt(100 * c.aplicaciones));
  }
}

TEST_P(ReciboTest, PassedOverLinesShareTheRowAndWithholdingsOnlyAddUp) {
  Lecturas d = inicial();
  d.aplicaciones << apl("00000501", 10000) << apl("00000502", 20000);
  d.origenes << Origen{} << Origen{};
  d.lineas << linea("CL", 30000, "H") << linea("EF", 15000) << linea("RI", 1000) << linea("RO", 50)
           << linea("RX", 7) << linea("TJ", 8000);
  d.lineas[1].Detalle = V(t("  "));
  d.lineas[2].Detalle = V(t(" cobro d'octubre "));
  const Resultado r = ArmaRecibo(entrada(), d, {});
  // The customer's line is passed over: cash goes into the first row.
  ASSERT_EQ(r.filas.size(), 5);
  EXPECT_EQ(col(r.filas[0], 4), t("CAJA PESOS"));
  for (int i : {1, 2, 3}) EXPECT_FALSE(r.filas[i][4].has_value()) << "withholding row " << i;
  EXPECT_EQ(col(r.filas[4], 4), t("VISA(Propio)"));
  EXPECT_EQ(r.totales.retIVA, vb::Currency::fromInt(1000));
  EXPECT_EQ(r.totales.retSUSS, vb::Currency::fromInt(50));
  EXPECT_EQ(r.totales.retOtra, vb::Currency::fromInt(7));
  EXPECT_EQ(r.totales.mediosPago, vb::Currency::fromInt(23000));
  ASSERT_EQ(r.parametros.size(), 17);
  EXPECT_EQ(r.parametros[6], t("Prm_RetIVA = '1,007.00'"));
  EXPECT_EQ(r.parametros[8], t("Prm_RetSUSS = '50.00'"));
  // The concept is the first non-blank detail, normalised for printing.
  EXPECT_EQ(r.parametros[10], t("Prm_Concepto = 'cobro doctubre'"));
}

TEST_P(ReciboTest, CashRowsSignAndForeignCurrency) {
  struct Caso {
    const char *tc, *dh;
    double importe;
    const char* moneda;
    V cotizacion;
    const char *c8, *c13, *c6;
  };
  const Caso casos[] = {
      {"CB", "H", 500, "   1", V(1.0), "-500.00", "500", "<null>"},
      {"CB", "h", 500, "   1", V(1.0), "-500.00", "500", "<null>"},
      {"CBCT", "H", 500, "   1", V(1.0), "500.00", "500", "<null>"},
      {"PG", "D", 12.3, "   1", V(1.0), "-12.30", "12.3", "<null>"},
      {"PG", "H", 1234567, "   1", V(1.0), "1234567.00", "1234567", "<null>"},
      {"CB", "D", 35000, "   2", V(350.0), "35000.00", "100", "Cotiz: 350 Cant: 100"},
      {"CB", "H", 35000, "   2", V(350.0), "-35000.00", "100", "Cotiz: 350 Cant: 100"},
      // A rate of zero or none prints no quotient: no division by zero.
      {"CB", "D", 35000, "   2", V(0.0), "35000.00", "", "Cotiz: 0 Cant: "},
      {"CB", "D", 35000, "   2", V::Null(), "35000.00", "", "Cotiz:  Cant: "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.tc << " " << c.dh << " " << c.importe << " " << c.moneda);
    Lecturas d = inicial();
    d.lineas << linea("EF", c.importe, c.dh);
    d.lineas[0].Moneda = V(t(c.moneda));
    d.lineas[0].Cotizacion = c.cotizacion;
    const Resultado r = ArmaRecibo(entrada(c.tc), d, {});
    ASSERT_EQ(r.filas.size(), 1);
    EXPECT_EQ(col(r.filas[0], 8), t(c.c8));
    EXPECT_EQ(col(r.filas[0], 13), t(c.c13));
    EXPECT_EQ(col(r.filas[0], 6), t(c.c6));
    EXPECT_EQ(col(r.filas[0], 10), t(c.moneda));
  }
  // A null amount reads as zero.
  Lecturas d = inicial();
  d.lineas << linea("EF", 0);
  d.lineas[0].Importe = V::Null();
  const Resultado r = ArmaRecibo(entrada(), d, {});
  EXPECT_EQ(col(r.filas[0], 8), t("0.00"));
  EXPECT_EQ(col(r.filas[0], 13), t(""));
}

TEST_P(ReciboTest, ChequeAndCardColumns) {
  Lecturas d = inicial();
  d.incluirCuitLibrador = true;
  LineaAsiento cheque = linea("CH", 1234.5, "H");
  cheque.ChPropio = V(true);
  cheque.NroComprobanteBancario = V(t("a12"));
  cheque.TjObservaciones = V(t(" 20-123/4 "));
  cheque.IdBanco = V(t("011 "));
  cheque.Vencimiento = V(vb::DateSerial(2027, 1, 15));
  LineaAsiento tarjeta = linea("TJ", 800);
  tarjeta.TjNroCupon = V(t("ab12"));
  tarjeta.TjNroSocio = V(t("4509950012345678"));
  tarjeta.TjCuotas = V(3);
  LineaAsiento sinSocio = linea("TJ", 1);
  sinSocio.TjNroSocio = V::Null();
  d.lineas << cheque << tarjeta << sinSocio;
  const Resultado r = ArmaRecibo(entrada("PG"), d, {});
  ASSERT_EQ(r.filas.size(), 3);
  const Fila& ch = r.filas[0];
  EXPECT_EQ(col(ch, 4), t("CHEQUES(Propio)"));
  EXPECT_EQ(col(ch, 5), t("A12 (201234)"));
  EXPECT_EQ(col(ch, 6), t("011 -BANCO NACION"));
  EXPECT_EQ(col(ch, 7), t("15/01/2027"));
  EXPECT_EQ(col(ch, 8), t("1234.50")) << "a cheque keeps its stored sign";
  EXPECT_EQ(col(ch, 10), t("   1"));
  const Fila& tj = r.filas[1];
  EXPECT_EQ(col(tj, 5), t("AB12"));
  EXPECT_EQ(col(tj, 6), t("Socio: ************5678")) << "the card number is masked";
  EXPECT_EQ(col(tj, 7), t(" Nº Cuotas 3"));
  EXPECT_EQ(col(r.filas[2], 6), t("<null>"));
  EXPECT_EQ(r.totales.mediosPago, vb::Currency::fromDouble(2035.5));
}

TEST_P(ReciboTest, SkipFlagDiscountAndHeaderWithholdings) {
  // With the voucher's account given, its own cash line is no payment.
  Lecturas d = inicial();
  d.aplicaciones << apl("00000501", 100);
  d.origenes << Origen{};
  d.cuentaDescuento = t("EF");
  d.lineas << linea("EF", 100) << linea("TJ", 5);
  Entrada e = entrada();
  e.Cuenta = t("EF");
  d.aplicaciones[0].Cuenta = V(t("EF"));
  Resultado r = ArmaRecibo(e, d, {});
  EXPECT_EQ(r.totales.descuentos, vb::Currency::fromInt(100)) << "the first line sets the skip flag";
  EXPECT_EQ(col(r.filas[1], 4), t("VISA(Propio)"));

  // No entry lines: the header's withholdings and discount stand in.
  Lecturas h = inicial();
  h.aplicaciones << apl("00000501", 100);
  h.origenes << Origen{};
  h.cabecera = Cabecera{vb::Currency::fromInt(1), vb::Currency::fromInt(2), vb::Currency::fromInt(3),
                        vb::Currency::fromInt(4), vb::Currency::fromInt(5)};
  r = ArmaRecibo(entrada("PG"), h, {});
  EXPECT_EQ(r.parametros[5], t("Prm_RetGanancias = '1.00'"));
  EXPECT_EQ(r.parametros[8], t("Prm_RetSUSS = '4.00'"));
  EXPECT_EQ(r.parametros[9], t("Prm_DescuentosOtorgados = '5.00'"));
  // Withholdings and discount of 15 against 100 applied: no advance.
  EXPECT_EQ(r.parametros[11], t("Anticipo =  '0'"));
}

TEST_P(ReciboTest, ParametersBlankRowsAndCopies) {
  Lecturas d = inicial();
  d.aplicaciones << apl("00000501", 1234.5);
  d.origenes << Origen{true, V(vb::DateSerial(2026, 11, 2)), V(2000.0), std::nullopt};
  d.lineas << linea("EF", 1384.5, "H");
  d.otros << OtroDocumento{V(t("NC")), V(t("000100000009A")), V(10.0)};
  Entrada e = entrada("PG");
  e.LineasFormulario = 6;
  e.Copias = 2;
  std::vector<std::pair<QString, QString>> pedidos;
  const Resultado r = ArmaRecibo(e, d, [&](const QString& importe, const QString& moneda) {
    pedidos.emplace_back(importe, moneda);
    return t("MIL TRESCIENTOS SETENTA Y CUATRO CON 50/100");
  });
  // Two rows of its own, four blank ones up to the form's six, all twice.
  ASSERT_EQ(r.filas.size(), 12);
  EXPECT_EQ(col(r.filas[0], 1), t("02/11/2026"));
  EXPECT_EQ(col(r.filas[0], 2), t("FC-000100000501A"));
  EXPECT_EQ(col(r.filas[0], 11), t("0")) << "no balance row";
  EXPECT_EQ(col(r.filas[1], 6), t("NC 000100000009A"));
  EXPECT_EQ(col(r.filas[2], 4), t("  "));
  EXPECT_EQ(r.filas[5].Tipo, t("1"));
  EXPECT_EQ(r.filas[6].Tipo, t("2"));
  EXPECT_EQ(col(r.filas[6], 2), t("FC-000100000501A"));
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].second, t(" Pesos "));
  // Every amount in the users' form, the applied one too.
  EXPECT_EQ(r.parametros[1], t("Prm_ImporteAplicado = '1,234.50'"));
  EXPECT_EQ(r.parametros[3], t("Prm_ImporteEnLetras = 'Mil Trescientos Setenta Y Cuatro Con 50/100'"));
  EXPECT_EQ(r.parametros[11], t("Anticipo =  '160.00'"));
  // A payment order says that the business pays, and shows the advance.
  EXPECT_EQ(r.parametros.mid(12),
            (QStringList{t("Prm_Tercero = 'Pagamos a:'"), t("Prm_Valores = 'Valores entregados'"),
                         t("Prm_LaSuma = 'Pagamos la suma de'"), t("Prm_Descuentos = 'Descuentos obtenidos'"),
                         t("Prm_Anticipo = 'Anticipo: 160.00'")}));
  e.Tc = t("CB");
  // On a receipt the credit is a negative payment, and the difference is the total.
  const Resultado recibo = ArmaRecibo(e, d, {});
  EXPECT_EQ(recibo.parametros[11], t("TOTAL =  '-2,609.00'"));
  EXPECT_EQ(recibo.parametros.mid(12),
            (QStringList{t("Prm_Tercero = 'Recibimos de:'"), t("Prm_Valores = 'Valores recibidos'"),
                         t("Prm_LaSuma = 'Recibimos la suma de'"), t("Prm_Descuentos = 'Descuentos otorgados'"),
                         t("Prm_Anticipo = ''")}));
}

// The totals add the amounts as the rows show them: rounded, half to even,
// to the decimals shown, not the amounts read.
TEST_P(ReciboTest, TotalsAddTheAmountsAsTheRowsShowThem) {
  QString& decimales = estadoConfig().gCantidadDecimales;
  const QString antes = std::exchange(decimales, t("2"));
  Lecturas d = inicial();
  d.aplicaciones << apl("00000501", 0.125) << apl("00000502", 0.125);
  d.origenes << Origen{true, V(vb::DateSerial(2026, 11, 2)), V(0.375), V(0.125)}
             << Origen{true, V(vb::DateSerial(2026, 11, 3)), V(0.375), V(0.125)};
  const Resultado r = ArmaRecibo(entrada(), d, {});
  decimales = antes;
  ASSERT_EQ(r.filas.size(), 2);
  EXPECT_EQ(col(r.filas[0], 3), t("0.12"));
  EXPECT_EQ(col(r.filas[0], 9), t("0.38"));
  EXPECT_EQ(col(r.filas[1], 11), t("0.12"));
  EXPECT_EQ(r.parametros[0], t("Prm_ImporteCpte = '0.76'"));
  EXPECT_EQ(r.parametros[1], t("Prm_ImporteAplicado = '0.24'"));
  EXPECT_EQ(r.parametros[2], t("Prm_ImporteSaldo = '0.24'"));
}

TEST_P(ReciboTest, DemoReceiptRowsReplaceOnlyThisStationsRows) {
  ejecutar(QStringLiteral("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA4) VALUES "
                          "('CB', 'OTRA|CAJA', '1', '000100000050X', 0, 'ajena')"));
  ejecutar(QStringLiteral("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA4) VALUES "
                          "('FC', 'CAJA1|OPERADOR', '1', '000100000412B', 0, 'vieja')"));
  ado::StatementLog::clear();
  QStringList parametros{QString()};
  GeneraAuxiliarRecibo_PagoCobranza(db(), t("CB"), t("0001"), t("00000050"), t("X"), QString(), parametros, 1, 6);
  const QStringList lecturas = sentencias().filter(QRegularExpression(t("^\\s*SELECT"), QRegularExpression::CaseInsensitiveOption));
  // Each table once for the whole receipt (settings apart), never per row.
  EXPECT_LE(lecturas.filter(t("MA_CUENTAS")).size(), 2) << lecturas.join(u'\n').toStdString();
  EXPECT_LE(lecturas.filter(t("FROM V_MV_CPTE")).size(), 2);
  EXPECT_EQ(lecturas.filter(t("VE_SALDOAPLICACION")).size(), 1);
  EXPECT_EQ(valor(t("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = 'OTRA|CAJA'")), t("1"));
  // Four rows (three applications beside cash, cheque and card; the
  // withholding's row), two blank ones up to the form's six.
  EXPECT_EQ(valor(t("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = 'CAJA1|OPERADOR'")), t("6"));
  EXPECT_EQ(columna(t("SELECT COLUMNA2 FROM AUX_MV_CPTE WHERE USUARIO = 'CAJA1|OPERADOR' ORDER BY ID")),
            (QStringList{t("FC-000100000501A"), t("FC-000100000502A"), t("FC-000100000503A"), t("NULL"), t("NULL"),
                         t("NULL")}));
  EXPECT_EQ(columna(t("SELECT COLUMNA4 FROM AUX_MV_CPTE WHERE USUARIO = 'CAJA1|OPERADOR' ORDER BY ID")),
            (QStringList{t("CAJA PESOS"), t("VALORES A DEPOSITAR"), t("TARJETAS DE CRÉDITO(Propio)"), t("NULL"),
                         t("  "), t("  ")}));
  EXPECT_EQ(columna(t("SELECT COLUMNA6 FROM AUX_MV_CPTE WHERE USUARIO = 'CAJA1|OPERADOR' ORDER BY ID")).mid(1, 2),
            (QStringList{t("   1-BANCO DE LA NACIÓN ARGENTINA"), t("Socio: ************5678")}));
  EXPECT_EQ(columna(t("SELECT COLUMNA11 FROM AUX_MV_CPTE WHERE USUARIO = 'CAJA1|OPERADOR' ORDER BY ID")).mid(0, 3),
            (QStringList{t("0.00"), t("0.00"), t("3000.00")}));
  ASSERT_EQ(parametros.size(), 18);
  EXPECT_EQ(parametros[0], QString());
  EXPECT_EQ(parametros[7], t("Prm_RetIVA = '1,000.00'"));
  EXPECT_EQ(parametros[4], t("Prm_ImporteEnLetras = 'Son Pesos 41000'"));
  EXPECT_EQ(parametros[12], t("TOTAL =  '0.00'"));
}

// The station's old rows go and the new ones come in one transaction: any
// write refused, or the commit, keeps the old rows, adds none, hands back no
// parameters and tells the user.
TEST_P(ReciboTest, ReplacingTheRowsIsAllOrNothing) {
  ejecutar(QStringLiteral("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA4) VALUES "
                          "('FC', 'CAJA1|OPERADOR', '1', '000100000412B', 0, 'vieja')"));
  const auto r = ktprueba::TodoONada(conexion(), [&] {
    ui::Script::clear();
    QStringList parametros{QString()};
    GeneraAuxiliarRecibo_PagoCobranza(db(), t("CB"), t("0001"), t("00000050"), t("X"), QString(), parametros, 1, 6);
    const bool hecho = parametros.size() > 1;
    if (!hecho) {
      EXPECT_TRUE(ui::Script::prompts().join(u'|').contains(QLatin1String(ado::WriteFault::kMessage)))
          << ui::Script::prompts().join(u'|').toStdString();
    }
    return hecho;
  });
  EXPECT_EQ(r.escrituras, 7);  // the delete, six rows
  EXPECT_EQ(valor(t("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE COLUMNA4 = 'vieja'")), t("0"));
}

TEST_P(ReciboTest, AReceiptWithNothingLeavesNoRows) {
  ejecutar(QStringLiteral("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO) VALUES "
                          "('CB', 'CAJA1|OPERADOR', '1', '000100000099X', 0)"));
  QStringList parametros{QString()};
  GeneraAuxiliarRecibo_PagoCobranza(db(), t("CB"), t("0001"), t("00000099"), t("X"), QString(), parametros, 1, 10);
  EXPECT_EQ(valor(t("SELECT COUNT(*) FROM AUX_MV_CPTE")), t("0"));
  EXPECT_EQ(parametros, QStringList{QString()});
}

// Printed as the user gets them: the PDF of the first copy, read back.
class ReciboImpresoTest : public BasePruebaImpresion {
 protected:
  QTemporaryDir salida;

  // The regional separators in force while it lives.
  struct Separadores {
    vb::NumberSeparators antes = vb::numberSeparators();
    explicit Separadores(vb::NumberSeparators s) { vb::setNumberSeparators(s); }
    ~Separadores() { vb::setNumberSeparators(antes); }
  };
  // Statements run when the test ends, whatever it came to (the PostgreSQL
  // database is shared by the run).
  struct AlTerminar {
    ReciboImpresoTest& prueba;
    QStringList sentencias;
    ~AlTerminar() {
      for (const QString& s : sentencias) prueba.ejecutar(s);
    }
  };

  QString imprimir(const QString& tc, const QString& id) {
    QStringList parametros{QString()};
    const auto filas = recibos::GeneraAuxiliarRecibo_PagoCobranza(db(), tc, id.left(4), id.mid(4, 8), id.mid(12, 1),
                                                                  QString(), parametros, 1, -1);
    EXPECT_EQ(filas, recibos::PreparacionRecibo::Listas);
    corwprint::ImpresorReportes& imp = corwprint::ImpresorReportes::instancia();
    imp.ArchivoSalida = salida.filePath(tc + t(".pdf"));
    imprimir::OpcionesImpresion o;
    o.Reporte = tc.startsWith(t("CB")) ? tc : t("LiqOPG");
    o.CodigoDestino = corwprint::ImpresorReportes::DestinoArchivo;
    o.FormulasAdicionales = parametros;
    const FilasDeLaBase filasDeLaBase(db());
    imprimir::ImprimirComprobante(db(), tc, id, t("0"), o);
    EXPECT_EQ(ui::Script::prompts(), QStringList());
    // A copy to look at, when asked for.
    const QString copia = qEnvironmentVariable("KT_CAPTURA_REPORTE");
    if (!copia.isEmpty() && !imp.ArchivosEscritos().isEmpty()) {
      QFile::remove(copia + u'-' + tc + t(".pdf"));
      QFile::copy(imp.ArchivosEscritos().first(), copia + u'-' + tc + t(".pdf"));
    }
    return imp.ArchivosEscritos().isEmpty() ? QString() : ktprueba::TextoPdf(imp.ArchivosEscritos().first());
  }
};

// Every amount as the users write them, the applied total too (never
// "42.000.00"), in either regional form; the company's heading whole.
TEST_P(ReciboImpresoTest, ReceiptAmountsInTheUsersForm) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  instalarDefiniciones();
  struct Caso {
    vb::NumberSeparators separadores;
    const char *aplicado, *valores, *iva;
  };
  for (const Caso& c : {Caso{{u',', u'.'}, "42.000,00", "41.000,00", "1.000,00"},
                        Caso{{u'.', u','}, "42,000.00", "41,000.00", "1,000.00"}}) {
    SCOPED_TRACE(c.aplicado);
    const Separadores regionales(c.separadores);
    const QString plano = imprimir(t("CB"), t("000100000050X")).simplified();
    SCOPED_TRACE(plano.toStdString());
    EXPECT_TRUE(plano.contains(t("Total aplicado: ") + t(c.aplicado)));
    EXPECT_TRUE(plano.contains(t("Total de valores: ") + t(c.valores)));
    EXPECT_TRUE(plano.contains(t("IVA: ") + t(c.iva)));
    EXPECT_FALSE(plano.contains(QRegularExpression(t("\\d\\.\\d{3}\\.\\d{2}(?!\\d)|\\d,\\d{3},\\d{2}(?!\\d)"))))
        << "an amount with two separators of a kind";
    EXPECT_TRUE(plano.contains(t("AV. SAN MARTÍN 1450 (S2000) ROSARIO - SANTA FE Tel:0341 421-5566")));
    EXPECT_TRUE(plano.contains(t("Recibimos de: CONSTRUCTORA LOS ÁLAMOS S.R.L.")));
    EXPECT_TRUE(plano.contains(t("Valores recibidos")));
    EXPECT_FALSE(plano.contains(t("Anticipo")));
  }
}

// A heading prints the parts of the address there are: no empty "()", no
// lone "Tel:" or "Telefono:".
TEST_P(ReciboImpresoTest, HeadingLeavesOutTheEmptyParts) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  instalarDefiniciones();
  AlTerminar restaura{*this, {}};
  for (const char* clave : {"CPOSTAL", "LOCALIDAD", "PROVINCIA", "TELEFONO"}) {
    restaura.sentencias << t("UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE = '%2'")
                               .arg(valor(t("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(t(clave))),
                                    t(clave));
    ejecutar(t("UPDATE TA_CONFIGURACION SET VALOR = '' WHERE CLAVE = '%1'").arg(t(clave)));
  }
  const QString texto = imprimir(t("CB"), t("000100000050X"));
  const QString plano = texto.simplified();
  SCOPED_TRACE(texto.toStdString());
  EXPECT_TRUE(plano.contains(t("ALMACÉN Y FERRETERÍA SAN MARTÍN S.R.L.")));
  EXPECT_TRUE(plano.contains(t("AV. SAN MARTÍN 1450")));
  for (const char* suelto : {"()", "Tel:", "Telefono:", "1450 -"}) EXPECT_FALSE(plano.contains(t(suelto))) << suelto;
}

// A payment order says that the business pays, and what it paid beyond
// the vouchers it settles is an advance, printed.
TEST_P(ReciboImpresoTest, PaymentOrderSaysTheBusinessPays) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  instalarDefiniciones();
  AlTerminar borra{*this,
                   {t("DELETE FROM V_MV_CPTE WHERE TC = 'PG'"), t("DELETE FROM MV_APLICACION WHERE TC = 'PG'"),
                    t("DELETE FROM MV_ASIENTOS WHERE TC = 'PG'")}};
  ejecutar(t("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, FECHA, IMPORTE, MONEDA, "
             "COTIZACION, UNEGOCIO, CUENTA, NOMBRE, IDREPARTO) VALUES ('PG', '000100000007X', 0, '0001', '00000007', "
             "'X', '2026-12-16', 30000, '   1', 1, '   1', '2.1.1.0001', 'DISTRIBUIDORA DEL LITORAL S.A.', 0)"));
  ejecutar(t("INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA, CUENTA, TCO_ORIGEN, "
             "IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, TC_PRINT, "
             "IDCOMPROBANTE_PRINT) VALUES ('PG', '000100000007X', '0001', '00000007', 'X', '2.1.1.0001', 'FCC', "
             "'000100004321A', '0001', '00004321', 'A', 20000, 'PG', '000100000007X')"));
  // The supplier's line, then the cash handed over.
  for (const char* linea : {"'2.1.1.0001', 1, 'D'", "'1.1.1.01', 2, 'H'"})
    ejecutar(t("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, SECUENCIA, [DEBE-HABER], FECHA, "
               "IMPORTE, MONEDA, COTIZACION, DETALLE) VALUES ('PG', '0001', '00000007', 'X', %1, '2026-12-16', "
               "30000, '   1', 1, 'PAGO FACTURA 4321')")
                 .arg(t(linea)));
  const Separadores regionales({u',', u'.'});
  const QString texto = imprimir(t("PG"), t("000100000007X"));
  const QString plano = texto.simplified();
  SCOPED_TRACE(texto.toStdString());
  for (const char* dice : {"ORDEN DE PAGO", "Pagamos a: DISTRIBUIDORA DEL LITORAL S.A.", "Valores entregados",
                           "Pagamos la suma de Son Pesos 30000", "Total aplicado: 20.000,00",
                           "Total de valores: 30.000,00", "Anticipo: 10.000,00", "Descuentos obtenidos: 0,00"})
    EXPECT_TRUE(plano.contains(t(dice))) << dice;
  for (const char* noDice : {"Recibimos", "recibidos", "otorgados"}) EXPECT_FALSE(plano.contains(t(noDice))) << noDice;
}

// A receipt or payment order with neither applications nor entry lines is
// not printed as a blank form: the user is told.
TEST_P(ReciboImpresoTest, NothingToPrintIsSaid) {
  struct Caso {
    const char *tc, *aviso;
  };
  for (const Caso c :
       {Caso{"CB", "El recibo CB 0001-00000099 X"}, Caso{"OPG", "La orden de pago OPG 0001-00000099 X"}}) {
    ui::Script::clear();
    ktprueba::pedidosImpresor().OlvidarPedidos();
    QString tc = t(c.tc);
    imprimir::ImprimirCpteGenerico(db(), tc, t("000100000099X"), QString());
    EXPECT_EQ(ui::Script::prompts(),
              QStringList{t(c.aviso) + t(" no tiene comprobantes aplicados ni valores: no hay nada que imprimir.")});
    EXPECT_TRUE(ktprueba::pedidosImpresor().Pedidos().isEmpty()) << "no blank form";
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, ReciboTest, KT_MOTORES);
INSTANTIATE_TEST_SUITE_P(Motores, ReciboImpresoTest, KT_MOTORES);

}  // namespace
