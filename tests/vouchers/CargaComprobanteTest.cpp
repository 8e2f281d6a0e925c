// Loading a stored voucher into the host's grids: delivery notes turned into
// credit notes and invoices, orders that need several sheets, the repair of
// branch 9999's orders, foreign currency, lumber-yard repeats, articles of
// another business unit, values bound, failures that leave the grids alone,
// and the statements a load costs.
#include "VentanaComprobantePrueba.h"

#include "support/BaseDatosPrueba.h"
#include "support/TodoONada.h"

#include "vouchers/ClsCmnCptes.h"
#include "vouchers/ReparacionPedidos.h"

#include "articles/costos/Stock.h"

#include "config/EstadoConfig.h"

#include "platform/ui/FlexGrid.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <cmath>

namespace {

using namespace lineas;
using comprobantes::ArgumentosCarga;
using comprobantes::ResultadoCarga;

class Carga : public ktprueba::BaseDatosPrueba {
 protected:
  Carga()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_carga"),
                         .nombre = QStringLiteral("carga"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                         .vaciarEnPg = {QStringLiteral("TA_CONFIGURACION"), QStringLiteral("V_TA_CPTE"),
                                        QStringLiteral("TA_CONFIG_IMP_CPTE"), QStringLiteral("V_MV_CPTE"),
                                        QStringLiteral("V_MV_CPTEINSUMOS"), QStringLiteral("V_MV_CPTETAREAS"),
                                        QStringLiteral("V_MV_CPTE_OBSERV"), QStringLiteral("V_MA_ARTICULOS"),
                                        QStringLiteral("V_MV_STOCK"), QStringLiteral("V_TARIFARIO"),
                                        QStringLiteral("MA_CUENTAS"), QStringLiteral("S_TA_EQUIV"),
                                        QStringLiteral("MV_PREPARACION_DETALLES")}}) {}

  void despuesDeAbrir() override {
    ejecutar(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, SISTEMA) VALUES ('FC', 'VENTAS'), ('NC', 'VENTAS'), "
                            "('NP', 'VENTAS'), ('RM', 'VENTAS'), ('FCC', 'COMPRAS')"));
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CANTLINEAS) VALUES ('FC', '', 5), ('FC', 'A', 5)"));
    configurar(QStringLiteral("PIVA"), QStringLiteral("21"));
    configurar(QStringLiteral("EntregaParcialRemito"), QStringLiteral("SI"));
    articulo(QStringLiteral("                        1"), QStringLiteral("YERBA"), QStringLiteral("   1"));
    articulo(QStringLiteral("                        2"), QStringLiteral("AZUCAR"), QStringLiteral("   1"));
    articulo(QStringLiteral("TABLA"), QStringLiteral("TABLA PINO"), QStringLiteral("   1"));
    articulo(QStringLiteral("                        3"), QStringLiteral("TORNILLO"), QStringLiteral("   2"));
  }

  void configurar(const QString& clave, const QString& valor) {
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '%2')")
                 .arg(clave, valor));
  }
  void articulo(const QString& codigo, const QString& descripcion, const QString& tipo, const QString& impuestos = "0") {
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, IMPUESTOS, "
                            "TASAIVA, EXENTO) VALUES ('%1', '%2', 'UN', '%3', %4, 21, 0)")
                 .arg(codigo, descripcion, tipo, impuestos));
  }
  void cabecera(const QString& tc, const QString& id, const QString& cotizacion = "1",
                const QString& condicion = "5", int idReparto = 0) {
    ejecutar(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, COTIZACION, CONDICIONIVA, "
                            "CUENTA, IDREPARTO) VALUES ('%1', '%2', 0, %3, '%4', '1.1.4.0002', %5)")
                 .arg(tc, id, cotizacion, condicion)
                 .arg(idReparto));
  }
  // A line: its article, quantity, unit price and total; the rest as given.
  void linea(const QString& tc, const QString& id, int secuencia, const QString& art, const QString& cant,
             const QString& precio, const QString& mas = {}, const QString& valores = {}) {
    ejecutar(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                            "DESCRIPCION, IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD, IMPORTE, IMPORTE_S_IVA, "
                            "ALICIVA, EXENTO, TOTAL%7) VALUES ('%1', '%2', 0, %3, '%4', 'ART', 'UN', 'UN', %5, 1, %6, "
                            "%6, 21, 0, %5 * %6%8)")
                 .arg(tc, id)
                 .arg(secuencia)
                 .arg(art, cant, precio, mas.isEmpty() ? QString() : QStringLiteral(", ") + mas,
                      valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
  }

  // A host laid out for a voucher type.
  struct Host {
    VentanaComprobantePrueba v;
    ClsCmnCptes motor;
    explicit Host(QString tc = QStringLiteral("FC")) {
      motor.InicializaGrids(&v.tareas, &v.articulos, &v.otros, &v.editorTareas, &v.editorArticulos, &v.editorOtros,
                            {}, tc, &v.items);
    }
    ResultadoCarga cargar(ArgumentosCarga& a) { return motor.AsignarDatosComprobante(a, &v.tareas, &v.articulos, &v.otros); }
    const LineasArticulos& art() { return v.articulos.lineas(); }
    QStringList codigos() {
      QStringList c;
      for (int i = 0; i < art().cantidad(); ++i) c << art()[i].codigo();
      return c;
    }
  };

  static ArgumentosCarga args(const QString& tc, const QString& id, const QString& destino = {}) {
    ArgumentosCarga a;
    a.TC = tc;
    a.SucNroLetra = id;
    a.CpteDestino = destino;
    return a;
  }
};

TEST_P(Carga, RemitoParcialComoNotaDeCreditoYComoFactura) {
  cabecera(QStringLiteral("RM"), QStringLiteral("000100000007R"));
  linea(QStringLiteral("RM"), QStringLiteral("000100000007R"), 1, QStringLiteral("                        1"),
        QStringLiteral("10"), QStringLiteral("100"));
  // 4 of the 10 went out on a later voucher.
  ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD, TC_ORIGEN, "
                          "IDCOMPROBANTE_ORIGEN) VALUES ('FC', '000100000099A', '                        1', -4, "
                          "'RM', '000100000007R')"));
  struct Caso {
    const char* destino;
    double cantidad;
    double resto;
  };
  for (const Caso& c : {Caso{"NC", -6, 14}, Caso{"FC", 6, 6}}) {
    Host h;
    ArgumentosCarga a = args(QStringLiteral("RM"), QStringLiteral("000100000007R"), QString::fromLatin1(c.destino));
    const ResultadoCarga r = h.cargar(a);
    ASSERT_TRUE(r.cargado) << (r.error ? r.error->Description.toStdString() : "");
    ASSERT_GE(h.art().cantidad(), 1);
    EXPECT_EQ(h.art()[0].codigo(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(h.art()[0].cantidad(), c.cantidad) << c.destino;
    EXPECT_DOUBLE_EQ(h.art()[0].numeroDe(colart::kRestoPorAplicar), c.resto) << c.destino;
    EXPECT_EQ(h.art()[0].textoDe(colart::kSucNroLetra), QStringLiteral("000100000007R"));
    EXPECT_EQ(r.lineas.negado, QString::fromLatin1(c.destino) == u"NC");
  }
}

TEST_P(Carga, RepartoPendienteDeLaEntrega) {
  // A delivery round (-1): what is still to deliver comes from the posting
  // members, here more than the line holds (12 of 10, 3 delivered): capped
  // to the line but in the voucher-entry program, which shows it as it is.
  cabecera(QStringLiteral("RM"), QStringLiteral("000100000008R"), "1", "5", -1);
  linea(QStringLiteral("RM"), QStringLiteral("000100000008R"), 1, QStringLiteral("                        1"),
        QStringLiteral("10"), QStringLiteral("100"));
  struct Caso {
    const char* programa;
    double cantidad;
    double resto;
  };
  for (const Caso& c : {Caso{"VENTAS", 10, 10}, Caso{"Comprobantes", 12, 12}}) {
    vb::App::setEXEName(QString::fromLatin1(c.programa));
    Host h;
    QStringList pedidos;
    h.motor.pendienteReparto = [&](const QString& tc, const QString& id, const QString& art, double& aplicado) {
      pedidos << tc + u'|' + id + u'|' + art;
      aplicado = 3;
      return 12.0;
    };
    ArgumentosCarga a = args(QStringLiteral("RM"), QStringLiteral("000100000008R"), QStringLiteral("FC"));
    const ResultadoCarga r = h.cargar(a);
    ASSERT_TRUE(r.cargado) << c.programa;
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("RM|000100000008R|1")});
    EXPECT_DOUBLE_EQ(h.art()[0].cantidad(), c.cantidad) << c.programa;
    EXPECT_DOUBLE_EQ(h.art()[0].numeroDe(colart::kRestoPorAplicar), c.resto) << c.programa;
    EXPECT_EQ(a.IdRepartoRM, -1);
  }
  vb::App::setEXEName(QString());

  // By default the engine asks its own posting members.
  {
    Host propio;
    ArgumentosCarga a = args(QStringLiteral("RM"), QStringLiteral("000100000008R"), QStringLiteral("FC"));
    EXPECT_TRUE(propio.cargar(a).cargado);
  }
  // Without where to ask, the load says so and leaves the grids alone.
  Host h;
  h.motor.pendienteReparto = nullptr;
  ArgumentosCarga a = args(QStringLiteral("RM"), QStringLiteral("000100000008R"), QStringLiteral("FC"));
  const ResultadoCarga r = h.cargar(a);
  EXPECT_FALSE(r.cargado);
  ASSERT_TRUE(r.error.has_value());
  EXPECT_EQ(h.art().conClave(), 0);
}

TEST_P(Carga, PedidoQueNoEntraEnUnaHojaNombraLoQueQueda) {
  for (int i = 1; i <= 12; ++i) {
    const QString cod = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
    articulo(cod, QStringLiteral("ARTICULO %1").arg(i), QStringLiteral("   1"));
    linea(QStringLiteral("NP"), QStringLiteral("000100000030X"), i, cod, QStringLiteral("1"), QStringLiteral("10"));
  }
  cabecera(QStringLiteral("NP"), QStringLiteral("000100000030X"));

  Host h;
  ArgumentosCarga a = args(QStringLiteral("NP"), QStringLiteral("000100000030X"), QStringLiteral("FC"));
  sentencias();
  const ResultadoCarga r = h.cargar(a);
  ASSERT_TRUE(r.cargado);
  EXPECT_EQ(r.lineas.hojas, 3);
  EXPECT_EQ(r.limite, 5);
  EXPECT_EQ(h.codigos(), (QStringList{"P01", "P02", "P03", "P04", "P05", ""}));
  ASSERT_EQ(r.lineas.fueraDeHoja.size(), 7u);
  EXPECT_EQ(r.lineas.fueraDeHoja.front().codigo, QStringLiteral("P06"));
  const QStringList avisos = r.avisos();
  ASSERT_EQ(avisos.size(), 2);
  EXPECT_EQ(avisos[0], QStringLiteral("Recuerde que para facturar este pedido completo necesita 3 Hojas (El sistema "
                                      "tiene configurado 5 por hoja)"));
  EXPECT_TRUE(avisos[1].contains(QStringLiteral("P12 - ART"))) << avisos[1].toStdString();
  EXPECT_EQ(a.LetraDestino, QStringLiteral("A"));
  EXPECT_EQ(h.motor.NPP_IDCpte, QStringLiteral("000100000030X"));
  // Besides the settings, one statement per table, none per line.
  QStringList enviadas = sentencias();
  enviadas.removeIf([](const QString& s) { return s.contains(QStringLiteral("TA_CONFIGURACION")); });
  EXPECT_LE(enviadas.size(), 14) << enviadas.join(QStringLiteral("\n")).toStdString();

  // For modifying the order every line stays.
  Host m;
  ArgumentosCarga b = args(QStringLiteral("NP"), QStringLiteral("000100000030X"), QStringLiteral("FC"));
  b.esModificacion = true;
  const ResultadoCarga rm = m.cargar(b);
  ASSERT_TRUE(rm.cargado);
  EXPECT_EQ(m.art().conClave(), 12);
  EXPECT_TRUE(rm.lineas.fueraDeHoja.empty());
}

// The settings come in one statement and read as each of them would alone:
// a key kept in another group, its value in another case, still counts.
TEST_P(Carga, AjustesDeLaCargaEnUnaSentencia) {
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('VENTAS', 'OrdenaPorCodigo', 'si')"));
  cabecera(QStringLiteral("FC"), QStringLiteral("000100000040A"), "1", "1");
  linea(QStringLiteral("FC"), QStringLiteral("000100000040A"), 1, QStringLiteral("                        2"),
        QStringLiteral("1"), QStringLiteral("10"));
  linea(QStringLiteral("FC"), QStringLiteral("000100000040A"), 2, QStringLiteral("                        1"),
        QStringLiteral("1"), QStringLiteral("10"));
  Host h;
  ArgumentosCarga a = args(QStringLiteral("FC"), QStringLiteral("000100000040A"));
  sentencias();
  const ResultadoCarga r = h.cargar(a);
  ASSERT_TRUE(r.cargado) << (r.error ? r.error->Description.toStdString() : "");
  EXPECT_EQ(sentencias().filter(QStringLiteral("TA_CONFIGURACION")).size(), 1);
  EXPECT_EQ(h.codigos(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QString()}));
  // Gone with the load: a later read goes to the table again.
  EXPECT_TRUE(estadoConfig().gCfgLeidas.isEmpty());
}

// The lines' equivalent quantities come from the equivalences read with the
// voucher, the base units from its article rows: the same as the unit
// routines' own reads give, without a statement per line.
TEST_P(Carga, EquivalenciasLeidasConElComprobante) {
  EstadoConfig& cfg = estadoConfig();
  const QString antes[] = {cfg.gUnidadMedidaKG, cfg.gUnidadMedidaM3, cfg.gUnidadMedidaBL};
  const auto devueltas = qScopeGuard([&] {
    cfg.gUnidadMedidaKG = antes[0];
    cfg.gUnidadMedidaM3 = antes[1];
    cfg.gUnidadMedidaBL = antes[2];
  });
  cfg.gUnidadMedidaKG = QStringLiteral("KG");
  cfg.gUnidadMedidaM3 = QStringLiteral("M3");
  cfg.gUnidadMedidaBL = QStringLiteral("BL");
  const QString yerba = QStringLiteral("                        1");
  const QString azucar = QStringLiteral("                        2");
  ejecutar(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES "
                          "('%1', 'CJ', 'UN', 12), ('%1', 'KG', 'UN', 2), ('%1', 'BL', 'CJ', 10), "
                          "('%2', 'UN', 'KG', 0.5), ('%2', 'M3', 'UN', 4), ('                        3', 'UN', 'KG', 0.25)")
               .arg(yerba, azucar));
  struct Caso {
    QString articulo;
    const char* unidad;
    const char* cantidad;
  };
  // A box of an article kept in units reaches kilograms through its base
  // unit; a line keeping its code unaligned finds its article all the same.
  const Caso casos[] = {{yerba, "CJ", "3"},
                        {yerba, "UN", "5"},
                        {azucar, "UN", "4"},
                        {QStringLiteral("TABLA"), "UN", "7"},
                        {QStringLiteral("3"), "UN", "6"}};
  cabecera(QStringLiteral("FC"), QStringLiteral("000100000050A"));
  int sec = 0;
  for (const Caso& c : casos) {
    ++sec;
    linea(QStringLiteral("FC"), QStringLiteral("000100000050A"), sec, c.articulo, QString::fromLatin1(c.cantidad),
          QStringLiteral("10"));
    ejecutar(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET IDUNIDAD = '%1' WHERE IDCOMPROBANTE = '000100000050A' AND "
                            "SECUENCIA = %2")
                 .arg(QString::fromLatin1(c.unidad))
                 .arg(sec));
  }
  Host h;
  ArgumentosCarga a = args(QStringLiteral("FC"), QStringLiteral("000100000050A"));
  sentencias();
  const ResultadoCarga r = h.cargar(a);
  ASSERT_TRUE(r.cargado) << (r.error ? r.error->Description.toStdString() : "");
  const QStringList enviadas = sentencias();
  EXPECT_EQ(enviadas.filter(QStringLiteral("S_TA_EQUIV")).size(), 1) << enviadas.join(u'\n').toStdString();
  EXPECT_EQ(enviadas.filter(QStringLiteral("V_MA_ARTICULOS")).size(), 1) << enviadas.join(u'\n').toStdString();
  articulos::Stock propias(db());
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    const Caso& c = casos[i];
    SCOPED_TRACE(c.articulo.trimmed().toStdString() + " " + c.unidad);
    const LineaArticulo& l = h.art()[int(i)];
    const std::pair<int, const char*> columnas[] = {{colart::kCantidadBl, "BL"}, {colart::kCantidadM3, "M3"},
                                                    {colart::kCantidadKg, "KG"}};
    for (const auto& [col, hacia] : columnas) {
      QString unidad = QString::fromLatin1(c.unidad);
      const double esperada = propias.ConvierteUnidadEquivalente(c.articulo, unidad, QString::fromLatin1(c.cantidad).toDouble(),
                                                                 QString::fromLatin1(hacia));
      EXPECT_DOUBLE_EQ(l.valor(col).toDouble(), esperada) << hacia;
    }
  }
  // The rows do count: the box in kilograms, the sugar in cubic metres, the
  // unaligned line in kilograms.
  QString cj = QStringLiteral("CJ"), un = QStringLiteral("UN"), un3 = un;
  EXPECT_NE(propias.ConvierteUnidadEquivalente(yerba, cj, 3, QStringLiteral("KG")), 0);
  EXPECT_NE(propias.ConvierteUnidadEquivalente(azucar, un, 4, QStringLiteral("M3")), 0);
  EXPECT_NE(propias.ConvierteUnidadEquivalente(QStringLiteral("3"), un3, 6, QStringLiteral("KG")), 0);
}

TEST_P(Carga, PedidoDeLaSucursal9999SeReparaUnaVez) {
  configurar(QStringLiteral("PreciosFinales"), QStringLiteral("SI"));
  configurar(QStringLiteral("CONDIVA"), QStringLiteral("1"));
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET IMPUESTOS = 3.5 WHERE IDARTICULO = '                        2'"));
  cabecera(QStringLiteral("NP"), QStringLiteral("999900000001X"), "1", "1");
  linea(QStringLiteral("NP"), QStringLiteral("999900000001X"), 1, QStringLiteral("                        1"),
        QStringLiteral("2"), QStringLiteral("100"));
  linea(QStringLiteral("NP"), QStringLiteral("999900000001X"), 2, QStringLiteral("                        2"),
        QStringLiteral("1"), QStringLiteral("50"), QStringLiteral("IMPUESTOS"), QStringLiteral("0"));
  const auto fila = [&](const char* campo, int sec) {
    return valor(QStringLiteral("SELECT %1 FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '999900000001X' AND SECUENCIA = %2")
                     .arg(QString::fromLatin1(campo))
                     .arg(sec))
        .toDouble();
  };

  Host h;
  ArgumentosCarga a = args(QStringLiteral("NP"), QStringLiteral("999900000001X"));
  const ResultadoCarga r = h.cargar(a);
  ASSERT_TRUE(r.cargado) << (r.error ? r.error->Description.toStdString() : "");
  EXPECT_TRUE(r.reparacionCorrida);
  EXPECT_DOUBLE_EQ(fila("IMPORTE", 1), 121);
  EXPECT_DOUBLE_EQ(fila("TOTAL", 1), 242);
  EXPECT_DOUBLE_EQ(fila("IMPUESTOS", 2), 3.5);
  EXPECT_DOUBLE_EQ(h.art()[0].importeDe(colart::kImporte).toDouble(), 121);

  // A second pass finds nothing to do.
  comprobantes::ClaveCarga clave{QStringLiteral("NP"), QStringLiteral("999900000001X"), 0, false, {}};
  const auto otra = comprobantes::ReparaPedidoSucursal9999(db(), clave, {false, true, false, QStringLiteral("1")});
  ASSERT_TRUE(otra.hecho);
  EXPECT_EQ(otra.precios + otra.impuestos, 0);
  EXPECT_DOUBLE_EQ(fila("IMPORTE", 1), 121);

  // A purchase voucher is never repaired through the sales lines' ids.
  clave.compras = true;
  EXPECT_FALSE(comprobantes::ReparaPedidoSucursal9999(db(), clave, {false, true, false, QStringLiteral("1")}).corrida);
}

// Any write of the repair refused (a tax, a price with VAT, a quantity to
// invoice) or its commit: no line keeps a correction, the load fails with
// the repair's error, and the grids stay empty.
TEST_P(Carga, ReparacionQueFallaNoDejaNadaNiLlenaLasGrillas) {
  configurar(QStringLiteral("PreciosFinales"), QStringLiteral("SI"));
  configurar(QStringLiteral("CONDIVA"), QStringLiteral("1"));
  configurar(QStringLiteral("FacturaNPPreparadas"), QStringLiteral("SI"));
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET IMPUESTOS = 3.5 WHERE IDARTICULO = '                        2'"));
  cabecera(QStringLiteral("NP"), QStringLiteral("999900000002X"), "1", "1");
  linea(QStringLiteral("NP"), QStringLiteral("999900000002X"), 1, QStringLiteral("                        1"),
        QStringLiteral("2"), QStringLiteral("100"));
  linea(QStringLiteral("NP"), QStringLiteral("999900000002X"), 2, QStringLiteral("                        2"),
        QStringLiteral("5"), QStringLiteral("50"), QStringLiteral("IMPUESTOS, CANTIDADAFACTURAR"),
        QStringLiteral("0, 5"));
  ejecutar(QStringLiteral("INSERT INTO MV_PREPARACION_DETALLES (IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO, "
                          "CANTIDADPREPARADA) VALUES (1, 'NP', '999900000002X', '                        2', 3)"));
  const auto r = ktprueba::TodoONada(conexion(), [&] {
    Host h;
    ArgumentosCarga a = args(QStringLiteral("NP"), QStringLiteral("999900000002X"));
    const ResultadoCarga c = h.cargar(a);
    if (c.cargado) return true;
    EXPECT_TRUE(c.error.has_value());
    EXPECT_TRUE(c.errorReparacion.has_value());
    EXPECT_EQ(h.art().conClave(), 0);
    return false;
  });
  EXPECT_EQ(r.escrituras, 4) << r.textos.join(u'\n').toStdString();
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT CANTIDADAFACTURAR FROM V_MV_CPTEINSUMOS WHERE SECUENCIA = 2")).toDouble(),
                   3);

  // A voucher that is not there: an outcome to read, the grids as they were.
  Host h;
  ArgumentosCarga b = args(QStringLiteral("FC"), QStringLiteral("000100009999A"));
  const ResultadoCarga nada = h.cargar(b);
  EXPECT_FALSE(nada.cargado);
  EXPECT_TRUE(nada.error.has_value());
  EXPECT_EQ(h.art().conClave(), 0);
}

TEST_P(Carga, FacturaEnOtraMonedaConvierteLosImportes) {
  configurar(QStringLiteral("CONDIVA"), QStringLiteral("1"));
  cabecera(QStringLiteral("FC"), QStringLiteral("000100000050B"), "2", "4");
  linea(QStringLiteral("FC"), QStringLiteral("000100000050B"), 1, QStringLiteral("                        1"),
        QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("COSTO, IMPUESTOS, ITC"),
        QStringLiteral("4, 0.5, NULL"));
  ejecutar(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, DESCRIPCION, HORAS, "
                          "VALORHORA, VALORHORA_S_IVA, TOTAL) VALUES ('FC', '000100000050B', 0, '   1', 'ARMADO', 90, "
                          "50, NULL, 75)"));
  ejecutar(QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION, "
                          "IMPORTE, IMPORTE_S_IVA) VALUES ('FC', '000100000050B', 0, 'OC', 'FLETE', 100, NULL)"));
  Host h;
  ArgumentosCarga a = args(QStringLiteral("FC"), QStringLiteral("000100000050B"));
  a.ConvertirMoneda = true;
  const ResultadoCarga r = h.cargar(a);
  ASSERT_TRUE(r.cargado) << (r.error ? r.error->Description.toStdString() : "");
  const LineaArticulo& l = h.art()[0];
  EXPECT_DOUBLE_EQ(l.importeDe(colart::kImporte).toDouble(), 20);
  EXPECT_DOUBLE_EQ(l.importeDe(colart::kPrecioConIva).toDouble(), 20);  // letter B
  EXPECT_DOUBLE_EQ(l.importeDe(colart::kTotal).toDouble(), 60);
  EXPECT_DOUBLE_EQ(l.importeDe(colart::kCosto).toDouble(), 8);
  EXPECT_DOUBLE_EQ(l.importeDe(colart::kImpuestos).toDouble(), 1);
  EXPECT_DOUBLE_EQ(l.importeDe(colart::kItc).toDouble(), 0);  // Null reads 0
  // Typed values, not texts read back.
  EXPECT_EQ(l.valor(colart::kImporte).type(), vb::VarType::Currency);

  const LineasTareas& t = h.v.tareas.lineas();
  ASSERT_EQ(t.cantidad(), 2);
  EXPECT_DOUBLE_EQ(t[0].minutos(), 90);
  EXPECT_DOUBLE_EQ(t[0].importe().toDouble(), 100);
  EXPECT_DOUBLE_EQ(t[0].total().toDouble(), 150);
  EXPECT_TRUE(t[0].valor(coltar::kImporteSinIva).isEmpty());
  const LineasOtrosConceptos& o = h.v.otros.lineas();
  ASSERT_EQ(o.cantidad(), 2);
  EXPECT_EQ(o[0].detalle(), QStringLiteral("FLETE"));
  EXPECT_DOUBLE_EQ(o[0].importe().toDouble(), 200);
}

TEST_P(Carga, OtrosConceptosConLaCuentaDeSuPrimeraPalabra) {
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TITULO) VALUES "
                          "('4110', NULL, 'FLETES', 0), ('4120', NULL, 'SEGUROS', 1), ('4130', 'F1', 'ACARREOS', 0), "
                          "('4140', NULL, 'VARIOS', NULL)"));
  cabecera(QStringLiteral("FC"), QStringLiteral("000100000055A"));
  struct Caso {
    const char* concepto;
    const char* cuenta;
  };
  const Caso casos[] = {{"4110 Fletes", "4110"}, {"4120 Seguro", ""}, {"F1 Acarreo", "4130"},
                        {"4140 Varios", ""},     {"FLETE", ""},         {"9999 Otro", ""}};
  for (const Caso& c : casos)
    ejecutar(QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION, "
                            "IMPORTE, IMPORTE_S_IVA) VALUES ('FC', '000100000055A', 0, 'OC', '%1', 10, 10)")
                 .arg(QString::fromLatin1(c.concepto)));
  Host h;
  ArgumentosCarga a = args(QStringLiteral("FC"), QStringLiteral("000100000055A"));
  ASSERT_TRUE(h.cargar(a).cargado);
  const LineasOtrosConceptos& o = h.v.otros.lineas();
  ASSERT_EQ(o.cantidad(), int(std::size(casos)) + 1);
  for (std::size_t i = 0; i < std::size(casos); ++i)
    EXPECT_EQ(o[int(i)].cuenta(), QString::fromLatin1(casos[i].cuenta)) << casos[i].concepto;
}

TEST_P(Carga, PreciosFinalesSinDividirPorCero) {
  configurar(QStringLiteral("PreciosFinales"), QStringLiteral("SI"));
  cabecera(QStringLiteral("FC"), QStringLiteral("000100000090B"));
  struct Caso {
    const char* cantidad;
    const char* precio;
    const char* total;
    const char* totalFinal;
    const char* lista;
    double unitario;  // column 17 after the load
    double totalLinea;
    const char* texto;  // column 17 as the grid shows it, when worked out here
  };
  const Caso casos[] = {
      {"2", "100", "200", "242", "NULL", 100, 242, "100.00"},    // Total / Cantidad
      {"0", "10", "50", "60", "NULL", 10, 60, nullptr},          // no quantity: the stored price stays
      {"0", "10", "0", "50", "NULL", 50, 50, "50.00"},           // the final total itself
      {"2", "100", "200", "242", "'   1'", 121, 242, "121.00"},  // a list line: TotalFinal / Cantidad
      {"0", "100", "200", "242", "'   1'", 100, 242, nullptr},   // the same without quantity
  };
  const auto restaurar = qScopeGuard([d = estadoConfig().gCantidadDecimales] { estadoConfig().gCantidadDecimales = d; });
  estadoConfig().gCantidadDecimales = QStringLiteral("2");
  int sec = 0;
  for (const Caso& c : casos) {
    ++sec;
    linea(QStringLiteral("FC"), QStringLiteral("000100000090B"), sec, QStringLiteral("P%1").arg(sec),
          QString::fromLatin1(c.cantidad), QString::fromLatin1(c.precio), QStringLiteral("TOTALFINAL, IDLISTA"),
          QStringLiteral("%1, %2").arg(QString::fromLatin1(c.totalFinal), QString::fromLatin1(c.lista)));
  }
  // The stored totals are the cases' own, not quantity times price.
  sec = 0;
  for (const Caso& c : casos)
    ejecutar(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET TOTAL = %1 WHERE IDCOMPROBANTE = '000100000090B' AND "
                            "SECUENCIA = %2")
                 .arg(QString::fromLatin1(c.total))
                 .arg(++sec));
  Host h;
  ArgumentosCarga a = args(QStringLiteral("FC"), QStringLiteral("000100000090B"));
  const ResultadoCarga r = h.cargar(a);
  ASSERT_TRUE(r.cargado) << (r.error ? r.error->Description.toStdString() : "");
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    const LineaArticulo& l = h.art()[int(i)];
    EXPECT_DOUBLE_EQ(l.importeDe(colart::kImporte).toDouble(), casos[i].unitario) << i;
    EXPECT_DOUBLE_EQ(l.importeDe(colart::kTotal).toDouble(), casos[i].totalLinea) << i;
    EXPECT_TRUE(std::isfinite(l.importeDe(colart::kImporte).toDouble()));
    if (casos[i].texto) {
      EXPECT_EQ(h.v.MSFlexGrid2->TextMatrix(int(i) + 1, colart::kImporte), QString::fromLatin1(casos[i].texto)) << i;
    }
  }
}

// Tasks and other concepts show their amounts with the amounts' decimals
// and the hours in the form the settings ask; the values are the stored ones.
TEST_P(Carga, TareasYConceptosConSusDecimalesYLasHorasConfiguradas) {
  cabecera(QStringLiteral("FC"), QStringLiteral("000100000060B"));
  ejecutar(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, DESCRIPCION, HORAS, "
                          "VALORHORA, VALORHORA_S_IVA, TOTAL) VALUES "
                          "('FC', '000100000060B', 0, '   1', 'ARMADO', 90, 1500, 1239.6694, 2250), "
                          "('FC', '000100000060B', 0, '   2', 'AJUSTE', 30, 12.1, 10, 6.05), "
                          "('FC', '000100000060B', 0, '   3', 'OBRA', 6000, 1, 1, 100)"));
  ejecutar(QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION, "
                          "IMPORTE, IMPORTE_S_IVA) VALUES ('FC', '000100000060B', 0, 'OC', 'FLETE', 121, 100)"));
  const vb::NumberSeparators antes = vb::numberSeparators();
  const QString decimalesAntes = estadoConfig().gCantidadDecimales;
  const auto restaurar = qScopeGuard([&] {
    vb::setNumberSeparators(antes);
    estadoConfig().gCantidadDecimales = decimalesAntes;
  });
  vb::setNumberSeparators({u',', u'.'});  // es_AR
  estadoConfig().gCantidadDecimales = QStringLiteral("2");
  const struct {
    const char* separador;
    const char* horas[3];
  } casos[] = {{"", {"01:30", "00:30", "100:00"}}, {":", {"01:30", "00:30", "100:00"}}, {".", {"1.50", ".50", "100.00"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.separador);
    configurar(QStringLiteral("SeparadorHora"), QString::fromLatin1(c.separador));
    Host h;
    ArgumentosCarga a = args(QStringLiteral("FC"), QStringLiteral("000100000060B"));
    const ResultadoCarga r = h.cargar(a);
    ASSERT_TRUE(r.cargado) << (r.error ? r.error->Description.toStdString() : "");
    const ui::FlexGrid& g = *h.v.MSFlexGrid1;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g.TextMatrix(i + 1, coltar::kCantidad), QString::fromLatin1(c.horas[i]));
    EXPECT_EQ(g.TextMatrix(1, coltar::kImporte), QStringLiteral("1500,00"));
    EXPECT_EQ(g.TextMatrix(1, coltar::kImporteSinIva), QStringLiteral("1239,67"));
    EXPECT_EQ(g.TextMatrix(1, coltar::kTotal), QStringLiteral("2250,00"));
    EXPECT_EQ(g.TextMatrix(2, coltar::kImporte), QStringLiteral("12,10"));
    EXPECT_EQ(g.TextMatrix(2, coltar::kTotal), QStringLiteral("6,05"));
    const LineasTareas& t = h.v.tareas.lineas();
    EXPECT_DOUBLE_EQ(t[0].minutos(), 90);
    EXPECT_DOUBLE_EQ(t[2].minutos(), 6000);
    EXPECT_EQ(t[0].importeSinIva(), vb::Currency::fromDouble(1239.67));
    EXPECT_EQ(h.v.MSFlexGrid3->TextMatrix(1, coloc::kImporte), QStringLiteral("121,00"));
    EXPECT_EQ(h.v.MSFlexGrid3->TextMatrix(1, coloc::kImporteSinIva), QStringLiteral("100,00"));
  }
}

TEST_P(Carga, LineasRepetidasDeMaderaSeFunden) {
  configurar(QStringLiteral("MADERERA"), QStringLiteral("SI"));
  estadoConfig().gMaderera = true;
  cabecera(QStringLiteral("NP"), QStringLiteral("000100000060X"));
  const QString id = QStringLiteral("000100000060X");
  linea(QStringLiteral("NP"), id, 1, QStringLiteral("TABLA"), QStringLiteral("1"), QStringLiteral("10"),
        QStringLiteral("IMPORTE_UD"), QStringLiteral("5"));
  linea(QStringLiteral("NP"), id, 2, QStringLiteral("                        1"), QStringLiteral("5"),
        QStringLiteral("7"), QStringLiteral("IMPORTE_UD"), QStringLiteral("5"));
  linea(QStringLiteral("NP"), id, 3, QStringLiteral("tabla "), QStringLiteral("2"), QStringLiteral("20"),
        QStringLiteral("IMPORTE_UD, CANT_BL"), QStringLiteral("5, 7"));
  // Quantities that add up to 0 are not merged (no division by zero).
  linea(QStringLiteral("NP"), id, 4, QStringLiteral("                        2"), QStringLiteral("0"),
        QStringLiteral("1"), QStringLiteral("IMPORTE_UD"), QStringLiteral("5"));
  linea(QStringLiteral("NP"), id, 5, QStringLiteral("                        2"), QStringLiteral("0"),
        QStringLiteral("1"), QStringLiteral("IMPORTE_UD"), QStringLiteral("5"));
  configurar(QStringLiteral("PideBultosAPP"), QStringLiteral("SI"));

  Host h(QStringLiteral("NP"));
  ArgumentosCarga a = args(QStringLiteral("NP"), id);
  const ResultadoCarga r = h.cargar(a);
  estadoConfig().gMaderera = false;
  ASSERT_TRUE(r.cargado) << (r.error ? r.error->Description.toStdString() : "");
  EXPECT_EQ(h.codigos(), (QStringList{"TABLA", "1", "2", "2", ""}));
  const LineaArticulo& t = h.art()[0];
  EXPECT_DOUBLE_EQ(t.cantidad(), 3);
  EXPECT_DOUBLE_EQ(t.importeDe(colart::kImporte).toDouble(), 16.6667);
  EXPECT_DOUBLE_EQ(t.importeDe(colart::kPrecioSinIva).toDouble(), 16.6667);
  EXPECT_DOUBLE_EQ(t.importeDe(colart::kTotal).toDouble(), 50);
  // The merged line's packages went to the absorbing line, not to the last.
  EXPECT_DOUBLE_EQ(t.numeroDe(colart::kCantidadBl), 7);
  EXPECT_TRUE(h.art()[1].valor(colart::kCantidadBl).isEmpty());
  EXPECT_DOUBLE_EQ(h.art()[1].cantidad(), 5);
}

// Lumber-yard measures that do not apply keep their value but are drawn
// white: the length of a piece not sold in strips, every measure of an
// article not sold by measures. Lumber-yard mode off paints nothing.
TEST_P(Carga, MedidasQueNoCorrespondenSeVenEnBlanco) {
  estadoConfig().gMadTiras = QStringLiteral("TI");
  const auto fin = qScopeGuard([] {
    estadoConfig().gMaderera = false;
    estadoConfig().gMadTiras.clear();
  });
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET PIDEMEDIDAS = 1 WHERE IDARTICULO = 'TABLA'"));
  const QString id = QStringLiteral("000100000061X");
  cabecera(QStringLiteral("NP"), id);
  linea(QStringLiteral("NP"), id, 1, QStringLiteral("TABLA"), QStringLiteral("1"), QStringLiteral("10"),
        QStringLiteral("IMPORTE_UD, ESPESOR, ANCHO, EQUIV_UDBASE"), QStringLiteral("5, 1, 4, 3.2"));
  linea(QStringLiteral("NP"), id, 2, QStringLiteral("TABLA"), QStringLiteral("1"), QStringLiteral("10"),
        QStringLiteral("IMPORTE_UD, ESPESOR, ANCHO, EQUIV_UDBASE"), QStringLiteral("6, 2, 6, 2.5"));
  linea(QStringLiteral("NP"), id, 3, QStringLiteral("                        1"), QStringLiteral("1"),
        QStringLiteral("7"));
  // The first piece in strips, written in another case than the setting.
  ejecutar(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET IDUNIDAD = 'ti' WHERE IDCOMPROBANTE = '%1' AND SECUENCIA = 1")
               .arg(id));
  const long blanco = comprobantes::kColorTextoOculto;
  for (const bool maderera : {true, false}) {
    estadoConfig().gMaderera = maderera;
    Host h(QStringLiteral("NP"));
    ArgumentosCarga a = args(QStringLiteral("NP"), id);
    ASSERT_TRUE(h.cargar(a).cargado);
    const auto color = [&](int fila, int columna) {
      h.v.MSFlexGrid2->setCol(columna);
      h.v.MSFlexGrid2->setRow(fila);
      return h.v.MSFlexGrid2->CellForeColor();
    };
    const struct {
      int fila;
      bool espesor, ancho, largo;  // drawn white
    } casos[] = {{1, false, false, false}, {2, false, false, true}, {3, true, true, true}};
    for (const auto& c : casos) {
      EXPECT_EQ(color(c.fila, colart::kEspesor) == blanco, maderera && c.espesor) << c.fila;
      EXPECT_EQ(color(c.fila, colart::kAncho) == blanco, maderera && c.ancho) << c.fila;
      EXPECT_EQ(color(c.fila, colart::kLargo) == blanco, maderera && c.largo) << c.fila;
    }
    if (maderera) {
      EXPECT_DOUBLE_EQ(h.art()[0].numeroDe(colart::kLargo), 3.2) << "the strip's length";
      EXPECT_DOUBLE_EQ(h.art()[1].numeroDe(colart::kEspesor), 2) << "a white cell keeps its value";
    }
  }
}

TEST_P(Carga, ArticuloDeOtraUnidadSeNombra) {
  vb::App::setEXEName(QStringLiteral("VENTAS"));
  estadoConfig().gRazonSocialPorUnidad = true;
  estadoConfig().gUnidadNegocio = QStringLiteral("   1");
  cabecera(QStringLiteral("FC"), QStringLiteral("000100000070A"));
  const QString id = QStringLiteral("000100000070A");
  linea(QStringLiteral("FC"), id, 1, QStringLiteral("                        1"), QStringLiteral("1"), QStringLiteral("10"));
  linea(QStringLiteral("FC"), id, 2, QStringLiteral("                        3"), QStringLiteral("1"), QStringLiteral("10"));
  linea(QStringLiteral("FC"), id, 3, QStringLiteral("                        2"), QStringLiteral("1"), QStringLiteral("10"));

  Host h;
  ArgumentosCarga a = args(QStringLiteral("FC"), id, QStringLiteral("FC"));
  const ResultadoCarga r = h.cargar(a);
  Host fp;
  ArgumentosCarga b = args(QStringLiteral("FC"), id, QStringLiteral("FP"));
  const ResultadoCarga rfp = fp.cargar(b);
  estadoConfig().gRazonSocialPorUnidad = false;
  vb::App::setEXEName(QString());
  ASSERT_TRUE(r.cargado);
  EXPECT_EQ(h.codigos(), (QStringList{"1", "2", ""}));
  ASSERT_EQ(r.lineas.otraUnidad.size(), 1u);
  EXPECT_EQ(r.lineas.otraUnidad[0].codigo, QStringLiteral("3"));
  EXPECT_TRUE(r.avisos().join(QString()).contains(QStringLiteral("3 - ART")));
  ASSERT_TRUE(rfp.cargado);
  EXPECT_EQ(fp.codigos(), (QStringList{"1", "3", "2", ""}));
}

TEST_P(Carga, ValoresYCondicionesLigados) {
  cabecera(QStringLiteral("FC"), QStringLiteral("000100000080A"));
  const QString id = QStringLiteral("000100000080A");
  linea(QStringLiteral("FC"), id, 1, QStringLiteral("                        1"), QStringLiteral("1"), QStringLiteral("10"));
  linea(QStringLiteral("FC"), id, 2, QStringLiteral("                        2"), QStringLiteral("4"), QStringLiteral("10"));

  // A condition of the host, its value bound.
  Host h;
  ArgumentosCarga a = args(QStringLiteral("FC"), id);
  a.WhrInsumos = comprobantes::CondicionLigada{QStringLiteral("AND CANTIDAD > ?"), {vb::Variant(2)}};
  ASSERT_TRUE(h.cargar(a).cargado);
  EXPECT_EQ(h.codigos(), (QStringList{"2", ""}));

  // Texts that would change the statement if pasted into it find nothing.
  Host x;
  ArgumentosCarga b = args(QStringLiteral("FC"), QStringLiteral("' OR '1'='1"));
  b.IdComplemento = 0;
  EXPECT_FALSE(x.cargar(b).cargado);
  ArgumentosCarga c = args(QStringLiteral("FC"), id);
  c.Compras = true;
  c.Proveedor = QStringLiteral("x' OR '1'='1");
  EXPECT_FALSE(x.cargar(c).cargado);
  EXPECT_EQ(x.art().conClave(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, Carga, KT_MOTORES);

}  // namespace
