// The payment-means code of a payment row, the bank of a supplier's own
// cheque and the ledger accounts of banks, on a small chart of accounts with
// codes of 1, 1, 1, 2, 2 and 2 digits (banks under the heading 112), and the
// fixed-asset test of an account.
#include "TotalesPrueba.h"

#include "payments/ChequesCartera.h"
#include "payments/ReglasPago.h"
#include "sales/BienesDeUso.h"
#include "sales/DatosTotales.h"

#include "common/Formato.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

namespace {

using pagos::FilaMedioPago;
using pagos::FilasPago;
using totalesprueba::m;

QString texto(const vb::Currency& c) { return vb::Variant(c).toString(); }

class CuentasPago : public ktprueba::BaseDatosPrueba {
 protected:
  CuentasPago()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_cuentaspago"),
                         .nombre = QStringLiteral("cuentaspago"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                         .vaciarEnPg = {QStringLiteral("MA_CUENTAS"), QStringLiteral("V_TA_BANCOS"),
                                        QStringLiteral("V_TA_CTRL_CHEQUERAS"), QStringLiteral("TA_CONFIGURACION"),
                                        QStringLiteral("MA_CUENTAS_USUARIOS")}}) {}
  void despuesDeAbrir() override {
    ejecutar(QStringLiteral(
        "INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA, MEDIODEPAGO, NOPIDEDATOSTARJETA, "
        "MONEDA, BIENES, CODIGO_DEPREC_ACUMULADA, CODIGO_DEPREC_EJERCICIO) VALUES "
        "('11101', 'EF', 'CAJA', NULL, 'EF', 0, '   1', 0, NULL, NULL), "
        "('11102', 'US', 'CAJA DOLARES', NULL, 'EF', 0, '   2', 0, NULL, NULL), "
        "('11201', 'BN', 'BANCO NACION', 'BC', 'CH', 0, '   1', 0, NULL, NULL), "
        "('11207', NULL, 'BANCO SIETE', 'BC', NULL, 0, NULL, 0, NULL, NULL), "
        "('11401', 'TJ', 'TARJETA', NULL, 'TJ', 1, '   1', 0, NULL, NULL), "
        "('11402', 'TN', 'TARJETA SIN DATOS', NULL, 'TJ', NULL, '   1', 0, NULL, NULL), "
        "('11403', 'SC', 'SOLICITUD DE CREDITO', NULL, 'TJ', 0, '   1', 0, NULL, NULL), "
        "('15101', NULL, 'RODADOS', NULL, NULL, 0, NULL, 1, '15102', '55101'), "
        "('15103', NULL, 'MUEBLES', NULL, NULL, 0, NULL, NULL, '15104', NULL)"));
    ejecutar(QStringLiteral("INSERT INTO V_TA_BANCOS (IDBANCO, DESCRIPCION) VALUES ('   1', 'NACION'), ('   7', "
                            "'SIETE'), ('   8', 'OCHO')"));
    ejecutar(QStringLiteral("INSERT INTO V_TA_CTRL_CHEQUERAS (IDBANCO, SERIE, NUMERO_DESDE, NUMERO_HASTA, CUENTABANCO, "
                            "CUENTABANCODIFERIDO) VALUES ('   1', 'A', 1, 50, '11201', '11301')"));
    ajustes(QStringLiteral("112"));
  }
  void ajustes(const QString& tituloBancos) {
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
    ejecutar(QStringLiteral(
                 "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'Digitos_Capitulo', '1'), "
                 "('DATOS', 'Digitos_SubCapitulo', '1'), ('DATOS', 'Digitos_Rubro', '1'), ('DATOS', "
                 "'Digitos_SubRubro', '2'), ('DATOS', 'Digitos_Cuenta', '2'), ('DATOS', 'Digitos_SubCuenta', '2'), "
                 "('DATOS', 'TituloBancos', '%1'), ('DATOS', 'TITULOBANCOSDIFERIDO', '113'), "
                 "('DATOS', 'CtaSolicitudCredito', '11403')")
                 .arg(tituloBancos));
  }
  static FilasPago fila(const char* cpte, const char* banco = "") {
    FilaMedioPago f;
    f.Cpte = QString::fromLatin1(cpte);
    f.CodBanco = QString::fromLatin1(banco);
    return {f};
  }
};

// The payments tab's prompts as a cashier answers them.
class Prompts : public ServiciosPago {
 public:
  int cuotasVistas = 0;
  int cuotas = 0;
  vb::Currency importe, recargo;
  QString fechaCotizacion, importeRapido, importeCotizado = QStringLiteral("3500");
  bool cancelaCotizacion = false;
  bool EsMedioPagoPoint(const QString&) override { return false; }
  bool ProcesarPagoPointFila() override { return false; }
  void PideDatosTarjetaCredito(const QString&, const QString&, std::array<QString, 5>&) override {}
  void VerCuotas(const QString& cuenta, int& c, vb::Currency& i, vb::Currency& r, const vb::Currency&, QString& socio,
                 QString&, QString&) override {
    if (cuenta != QLatin1String("11401")) return;
    ++cuotasVistas;
    if (recargo > vb::Currency()) {
      c = cuotas;
      i = importe;
      r = recargo;
      socio = QStringLiteral("4509");
    }
  }
  void PideCotizacionMoneda(QString& moneda, QString& cotizacion, QString&, QString& imp, const QString& fecha) override {
    fechaCotizacion = fecha;
    if (cancelaCotizacion) return;
    moneda = moneda.trimmed();
    cotizacion = QStringLiteral("350");
    imp = importeCotizado;
  }
  vb::Currency SaldoAPagar() override { return m(1234.5); }
  void MostrarImporteRapido(const QString& i) override { importeRapido = i; }
};

TEST_P(CuentasPago, APaymentMeansCodeMustExistAndBeAllowed) {
  DatosTotales datos(db().gCnn(), QStringLiteral("ventas"));
  ReglasPago venta(datos, false);
  const QString lista = QStringLiteral(
      "BN: BANCO NACION\r\nEF: CAJA\r\nSC: SOLICITUD DE CREDITO\r\nTJ: TARJETA\r\nTN: TARJETA SIN DATOS\r\nUS: CAJA "
      "DOLARES\r\n");
  QString listada, codigos;
  pagos::ListaMediosDePago(datos, listada, codigos);
  EXPECT_EQ(listada, lista);
  sesion().gUsuarioLogeado = QStringLiteral("CAJA");
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER, CUENTA) VALUES ('CAJA', '11101')"));
  struct Caso {
    const char* texto;
    QString mensaje;
  } casos[] = {
      {"", QStringLiteral("Debe informar el Medio de Pago\r") + lista},
      {"ZZ", QStringLiteral("Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\r") + lista},
      {"US", QStringLiteral("No esta Autorizado para utilizar este Medio de Pago")},
      {" EF ", QString()},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    FilasPago filas = fila("X");
    filas[0].Importe = m(10);
    const FilaMedioPago antes = filas[0];
    const ResultadoCampo r = venta.CampoValida(QStringLiteral("MP_CUENTA"), QString::fromLatin1(c.texto), filas, 0);
    EXPECT_EQ(r.valido, c.mensaje.isEmpty());
    EXPECT_EQ(r.mensaje, c.mensaje);
    if (!r.valido) {
      EXPECT_EQ(filas[0], antes) << "a refused code changes nothing";
    }
  }
  // Without any payment means the code is refused as undefined.
  ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET MEDIODEPAGO = NULL"));
  DatosTotales vacios(db().gCnn(), QStringLiteral("ventas"));
  FilasPago filas = fila("");
  EXPECT_EQ(ReglasPago(vacios, false).CampoValida(QStringLiteral("MP_CUENTA"), QStringLiteral("ZZ"), filas, 0).mensaje,
            QStringLiteral("No se ha definido las cuentas a utilizar para medios de Pago"));
}

TEST_P(CuentasPago, APaymentMeansCodePreparesItsRow) {
  DatosTotales datos(db().gCnn(), QStringLiteral("ventas"));
  Prompts prompts;
  ReglasPago venta(datos, false, &prompts);
  const auto tipear = [&](FilasPago& filas, const char* codigo) {
    return venta.CampoValida(QStringLiteral("MP_CUENTA"), QString::fromLatin1(codigo), filas, 0);
  };
  // A bank account: its description, kind, bank and the local currency.
  FilasPago banco = fila("BN");
  EXPECT_TRUE(tipear(banco, "BN").valido);
  EXPECT_EQ(banco[0].Descripcion, QStringLiteral("BANCO NACION"));
  EXPECT_EQ(banco[0].MedioDePago, QStringLiteral("CH"));
  EXPECT_EQ(banco[0].CodBanco, QStringLiteral("1"));
  EXPECT_EQ(banco[0].CotizacionMoneda, m(1));
  EXPECT_EQ(banco[0].CodMoneda, 1);

  // A foreign currency asks its rate at today's server date.
  FilasPago dolares = fila("US");
  EXPECT_TRUE(tipear(dolares, "US").valido);
  EXPECT_EQ(prompts.fechaCotizacion, vb::Format(vb::Variant(common::FechaServidor()), QStringLiteral("dd/mm/yyyy")));
  EXPECT_EQ(dolares[0].CodMoneda, 2);
  EXPECT_EQ(dolares[0].CotizacionMoneda, m(350));
  EXPECT_EQ(dolares[0].Importe, m(3500));
  EXPECT_EQ(prompts.importeRapido, QStringLiteral("3500"));
  // Cancelled, the prompt leaves the row's amount as typed.
  prompts.cancelaCotizacion = true;
  FilasPago cancelada = fila("US");
  cancelada[0].Importe = m(20);
  EXPECT_TRUE(tipear(cancelada, "US").valido);
  EXPECT_EQ(cancelada[0].Importe, m(20));
  EXPECT_EQ(cancelada[0].CotizacionMoneda, m(1));
  prompts.cancelaCotizacion = false;
  // The prompt's amount joins the other rows: one their sum cannot take
  // refuses the code and leaves the row's amount.
  FilasPago excedida = fila("EF") + fila("US");
  excedida[0].Importe = m(900000000000000.0);
  prompts.importeCotizado = QStringLiteral("900000000000000");
  const ResultadoCampo r = venta.CampoValida(QStringLiteral("MP_CUENTA"), QStringLiteral("US"), excedida, 1);
  EXPECT_FALSE(r.valido);
  EXPECT_EQ(r.mensaje, QStringLiteral("La suma de los medios de pago supera el importe maximo admitido"));
  EXPECT_EQ(excedida[1].Importe, vb::Currency());
  prompts.importeCotizado = QStringLiteral("3500");

  // A card whose data flag is Null: no instalments.
  FilasPago sinDatos = fila("TN");
  EXPECT_TRUE(tipear(sinDatos, "TN").valido);
  EXPECT_EQ(prompts.cuotasVistas, 0);
  EXPECT_EQ(sinDatos[0].Importe, vb::Currency());

  // A card without surcharge on a new row proposes what is still to pay.
  FilasPago tarjeta = fila("TJ");
  EXPECT_TRUE(tipear(tarjeta, "TJ").valido);
  EXPECT_EQ(prompts.cuotasVistas, 1);
  EXPECT_EQ(tarjeta[0].Importe, m(1234.5));
  EXPECT_EQ(prompts.importeRapido, texto(m(1234.5)));
  EXPECT_EQ(tarjeta[0].SocioNro, QStringLiteral("1")) << "the account asks for no card data";
  EXPECT_EQ(tarjeta[0].Notas, QStringLiteral("1"));
  EXPECT_FALSE(tarjeta[0].Recargo);
  EXPECT_EQ(venta.mCuotasTarjeta, 1);

  // Three instalments with a surcharge of 150.
  prompts.cuotas = 3;
  prompts.importe = m(1150);
  prompts.recargo = m(150);
  FilasPago recargo = fila("TJ");
  recargo[0].Importe = m(1000);
  EXPECT_TRUE(tipear(recargo, "TJ").valido);
  EXPECT_EQ(recargo[0].Recargo, m(150));
  EXPECT_EQ(recargo[0].Notas, QString()) << "the surcharge takes the notes' place";
  EXPECT_EQ(recargo[0].CantCuotas, 3);
  EXPECT_EQ(recargo[0].Importe, m(1150));
  EXPECT_EQ(recargo[0].SocioNro, QStringLiteral("4509"));

  // The credit-application card marks the voucher; another code clears it,
  // the accept check leaves it.
  FilasPago solicitud = fila("SC");
  EXPECT_TRUE(tipear(solicitud, "SC").valido);
  EXPECT_TRUE(venta.esSolicitudCredito);
  venta.mTotalesCongelados = true;
  FilasPago aceptando = fila("TJ");
  EXPECT_TRUE(tipear(aceptando, "TJ").valido);
  EXPECT_TRUE(venta.esSolicitudCredito);
  for (const QString* c : {&aceptando[0].SocioNro, &aceptando[0].CuponNro, &aceptando[0].Autorizacion, &aceptando[0].Notas})
    EXPECT_EQ(*c, QStringLiteral("1"));
  EXPECT_EQ(aceptando[0].Descripcion, QString()) << "accepting only completes the card data";
  venta.mTotalesCongelados = false;
  EXPECT_TRUE(tipear(aceptando, "EF").valido);
  EXPECT_FALSE(venta.esSolicitudCredito);
}

TEST_P(CuentasPago, ABanksLedgerAccountFromItsChequebookOrTheChart) {
  DatosTotales datos(db().gCnn(), QStringLiteral("compras"));
  ReglasPago reglas(datos, true);
  struct Caso {
    const char* codigo;
    bool diferido, esCuenta;
    const char* cuenta;
  } casos[] = {
      {"1", false, false, "11201"},  {"1", true, false, "11301"},   {"7", false, false, "11207"},
      {"7", true, false, "11307"},   {"123", false, false, "11223"}, {"A7", false, false, "112A7"},
      {"11201", false, false, "11201"}, {"11299", false, false, ""}, {"11", false, true, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(reglas.ObtieneCuentaBanco(QString::fromLatin1(c.codigo), c.diferido, c.esCuenta),
              QString::fromLatin1(c.cuenta));
  }
  for (auto [cuenta, banco] : {std::pair{"11201", "1"}, {"11301", "1"}, {"11101", "11101"}, {"1", "1"}}) {
    SCOPED_TRACE(cuenta);
    EXPECT_EQ(reglas.ObtieneBancoDeCuenta(QString::fromLatin1(cuenta)), QString::fromLatin1(banco));
  }
  EXPECT_TRUE(ui::Script::asked().empty());

  // A heading that fits no level of the chart is reported on every use.
  ajustes(QStringLiteral("1122"));
  DatosTotales otros(db().gCnn(), QStringLiteral("compras"));
  ReglasPago incoherente(otros, true);
  EXPECT_EQ(incoherente.ObtieneCuentaBanco(QStringLiteral("7"), false, false), QStringLiteral("1122"));
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Atencion"));
}

TEST_P(CuentasPago, ASuppliersOwnChequeBankMustLeadToAnAccount) {
  DatosTotales datos(db().gCnn(), QStringLiteral("compras"));
  ReglasPago compra(datos, true), venta(datos, false);
  struct Caso {
    ReglasPago* reglas;
    const char *cpte, *banco;
    bool valido;
  } casos[] = {
      {&compra, "BN", "1", true},   // its chequebook's account
      {&compra, "BN", "7", true},   // the chart's account under the heading
      {&compra, "BN", "8", false},  // 11208 is no account
      {&compra, "EF", "8", true},   // not paying by own cheque
      {&venta, "BN", "8", true},    // a customer's cheque
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cpte) + " " + c.banco);
    FilasPago filas = fila(c.cpte);
    const ResultadoCampo r = c.reglas->CampoValida(QStringLiteral("MP_BANCO"), QString::fromLatin1(c.banco), filas, 0);
    EXPECT_EQ(r.valido, c.valido);
    EXPECT_EQ(r.mensaje, c.valido ? QString() : QStringLiteral("El Banco Informado no es correcto!!"));
  }
}

TEST_P(CuentasPago, FixedAssetAccountsAndTheirDepreciationAccounts) {
  struct Caso {
    QString cuenta;
    bool bien;
    const char *acumulada, *ejercicio;
  } casos[] = {
      {QStringLiteral("15101"), true, "15102", "55101"},
      {QStringLiteral(" 15101") + QChar(0) + QStringLiteral(" "), true, "15102", "55101"},
      {QStringLiteral("15103"), false, "15104", ""},  // the flag never set
      {QStringLiteral("11101"), false, "", ""},
      {QStringLiteral("99'99"), false, "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cuenta.toStdString());
    QString acumulada = QStringLiteral("x"), ejercicio = QStringLiteral("x");
    EXPECT_EQ(EsBiendeUso(db(), c.cuenta, acumulada, ejercicio), c.bien);
    EXPECT_EQ(acumulada, QString::fromLatin1(c.acumulada));
    EXPECT_EQ(ejercicio, QString::fromLatin1(c.ejercicio));
  }
  EXPECT_TRUE(ui::Script::asked().empty());
}

INSTANTIATE_TEST_SUITE_P(Motores, CuentasPago, KT_MOTORES);

}  // namespace
