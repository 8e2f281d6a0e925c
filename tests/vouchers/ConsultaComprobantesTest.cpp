// The voucher query: what each type and mode lists, the search boxes, the
// column layouts, what accepting hands back, and the window over it as the
// engine opens it.
#include "PruebaStock.h"

#include "vouchers/ClsCmnCptes.h"
#include "vouchers/ConsultaComprobantes.h"
#include "vouchers/widgets/FrmConsComprobantes.h"

#include "platform/corwprint/InfoSistema.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace stockprueba {
namespace {

using comprobantes::ConsultaComprobantes;
using comprobantes::FrmConsComprobantes;

class Consulta : public PruebaStock {
 protected:
  // A sales voucher: type, number, name, account, date, amount and its flags
  // (anulada, aprobado, finalizada, bloqueada, complementario).
  void venta(const QString& tc, const QString& id, const QString& nombre, const QString& fecha = "2026-12-10",
             const QString& banderas = "0, 0, 0, 0, 0", const QString& otros = "NULL, NULL, NULL") {
    ejecutar(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, NOMBRE, CUENTA, FECHA, IMPORTE, "
                            "ANULADA, APROBADO, FINALIZADA, BLOQUEADA, COMPLEMENTARIO, COMENTARIOS, "
                            "FECHAHORA_GRABACION, FECHAPREPARACION) VALUES ('%1', '%2', 0, %3, 'C1', '%4', 100, %5, %6)")
                 .arg(tc, id, nombre, fecha, banderas, otros));
  }
  void compra(const QString& tc, const QString& id, const QString& cuenta, const QString& banderas = "0, 1, 0") {
    ejecutar(QStringLiteral("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, NOMBRE, FECHA, IMPORTE, ANULADA, "
                            "APROBADO, FINALIZADO) VALUES ('%1', '%2', '%3', 'Prov %3', '2026-12-01', 50, %4)")
                 .arg(tc, id, cuenta, banderas));
  }
  // The numbers listed for TC (and its mode), in list order.
  QStringList numeros(const QString& tc, const QString& nombre = ConsultaComprobantes::kBuscarNombre,
                      const QString& numero = ConsultaComprobantes::kBuscarNumero, const QString& filtro = {},
                      ConsultaComprobantes* c = nullptr) {
    ConsultaComprobantes propia;
    ConsultaComprobantes& q = c ? *c : propia;
    q.TC = tc;
    q.Filtro = filtro;
    q.ConsultaCptes(nombre, numero);
    QStringList out;
    const int col = q.TC == u"T3" ? 1 : q.TC == u"OC" ? 3 : 2;
    for (const auto& f : q.filas()) out << f.columna(col);
    return out;
  }
};

TEST_P(Consulta, ColumnasPorTipo) {
  const struct {
    const char* tc;
    const char* titulos;
    int primera;
  } casos[] = {
      {"RM-T", "ID|COMPROBANTE|COMPLEMENTO|FECHA|CUENTA", 5},
      {"fc", "FECHA|COMPROBANTE|ID|NOMBRE|Referencia|IMPORTE", 20},
      {"NDPR", "FECHA|COMPROBANTE|PROVEEDOR|NOMBRE|CONCEPTO|IMPORTE", 13},
      {"PR", "FECHA|COMPROBANTE|NOMBRE|ID|Referencia|IMPORTE", 13},
      {"T3", "Nº Int.|FECHA|COMPROBANTE|ID|FH Envio|FH Recep", 7},
      {"OC", "FECHA|PROVEEDOR|COMPROBANTE|IMPORTE|COMENTARIOS|Inf. Recepción", 13},
      {"AJS", "FECHA|COMPROBANTE|CUENTA|NOMBRE|CONCEPTO|IMPORTE", 13},
  };
  for (const auto& k : casos) {
    QStringList titulos;
    const auto cols = ConsultaComprobantes::Columnas(QString::fromLatin1(k.tc));
    for (const auto& c : cols) titulos << c.titulo;
    EXPECT_EQ(titulos.join(u'|'), QString::fromUtf8(k.titulos)) << k.tc;
    EXPECT_EQ(cols.value(0).letras, k.primera) << k.tc;
  }
  EXPECT_EQ(ConsultaComprobantes::ObtieneIndiceImagen(QString()), 0);
}

TEST_P(Consulta, CajasDeBusqueda) {
  venta("FC", "000100000012A", "'O''Brien'");
  venta("FC", "000100000013A", "'Obrador 100%'");
  venta("FC", "000200000120A", "'Otro'");
  venta("FC", "000200000121A", "NULL");
  venta("NC", "000100000012A", "'O''Brien'");
  const QString sin = ConsultaComprobantes::kBuscarNombre;
  const QString sinNro = ConsultaComprobantes::kBuscarNumero;
  EXPECT_EQ(numeros("FC").size(), 4) << "placeholders do not narrow";
  EXPECT_EQ(numeros("FC", QString(), QString()).size(), 4) << "nor empty boxes";
  EXPECT_EQ(numeros("FC", "O'Brien", sinNro), QStringList{"000100000012A"});
  EXPECT_EQ(numeros("FC", "100%", sinNro), QStringList{"000100000013A"}) << "a % is a character";
  EXPECT_EQ(numeros("FC", "_", sinNro), QStringList{});
  EXPECT_EQ(numeros("FC", sin, " 00013 "), QStringList{"000100000013A"});
  EXPECT_EQ(numeros("FC", "O'Brien", "0121"), QStringList{"000200000121A"}) << "the number wins";
  EXPECT_EQ(numeros("FC", "   ", sinNro).size(), 3) << "blanks drop the rows without a name";
}

TEST_P(Consulta, ModosYFiltros) {
  venta("RM", "000100000001R", "'Pendiente'");
  venta("RM", "000100000002R", "'Facturado'", "2026-12-10", "0, 0, 1, 0, 0");
  venta("RM", "000100000003R", "'Bloqueado'", "2026-12-10", "0, 0, 0, 1, 0");
  venta("OT", "000100000004T", "'Orden'");
  venta("FP", "000100000005F", "'Factura pendiente'");
  compra("RMC", "000100000006R", "P1");
  compra("RMC", "000100000007R", "P2", "0, 1, 1");
  compra("OC", "000100000008O", "P1");
  compra("OC", "000100000009O", "P2");
  compra("OC", "000100000010O", "P3", "0, 0, 0");
  ConsultaComprobantes q;
  EXPECT_EQ(numeros("rm/pendientes", {}, {}, {}, &q), QStringList{"000100000001R"});
  EXPECT_EQ(q.TC, QStringLiteral("RM"));
  EXPECT_EQ(numeros("RM").size(), 2) << "without the mode, finished notes too";
  // No dangling AND without a condition.
  EXPECT_EQ(numeros("RM/PENDIENTES_COMPRAS", {}, {}, {}, &q), QStringList{"000100000006R"});
  EXPECT_EQ(q.TC, QStringLiteral("RMC"));
  EXPECT_EQ(numeros("OT/PENDIENTES"), QStringList{"000100000004T"});
  EXPECT_EQ(numeros("FP/PENDIENTES", {}, {}, QStringLiteral("NOMBRE LIKE 'Fact%'")), QStringList{"000100000005F"});
  // A "where" in the caller's condition is dropped for purchase orders.
  EXPECT_EQ(numeros("OC", {}, {}, QStringLiteral("WHERE CUENTA = 'P1'"), &q), QStringList{"000100000008O"});
  EXPECT_EQ(q.Filtro, QStringLiteral(" CUENTA = 'P1'"));
  EXPECT_TRUE(q.casillas());
  EXPECT_EQ(numeros("OC").size(), 2) << "approved and open orders only";
  EXPECT_EQ(numeros("RM/TRANSPORTE", {}, {}, {}, &q), QStringList{});
  EXPECT_EQ(q.TC, QStringLiteral("RM"));
  EXPECT_FALSE(q.casillas());
}

TEST_P(Consulta, PedidosPreparadosYPresupuestosVigentes) {
  venta("NP", "000100000001X", "'Preparado'", "2026-12-10", "0, 0, 0, 0, 0", "NULL, NULL, '2026-12-11'");
  venta("NP", "000100000002X", "'Sin preparar'");
  ejecutar(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD, CANTIDADAFACTURAR) "
                          "VALUES ('NP', '000100000001X', 'A', 5, 5), ('NP', '000100000002X', 'A', 5, 5)"));
  ejecutar(QStringLiteral("INSERT INTO MV_PREPARACION (FECHA, FECHA_FINALIZACION) VALUES ('2026-12-11', '2026-12-11')"));
  ejecutar(QStringLiteral("INSERT INTO MV_PREPARACION_DETALLES (IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO) "
                          "SELECT MAX(IDPREPARACION), 'NP', '000100000001X', 'A' FROM MV_PREPARACION"));
  // Pending orders: those prepared (the one without a preparation date is not listed).
  EXPECT_EQ(numeros("NP/PENDIENTES"), QStringList{"000100000001X"});
  configurar(QStringLiteral("FacturaNPPreparadas"), QStringLiteral(" si "));
  EXPECT_EQ(numeros("NP/PENDIENTES"), QStringList{"000100000001X"});
  EXPECT_EQ(numeros("NP"), QStringList{"000100000001X"});
  ejecutar(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 0"));
  EXPECT_EQ(numeros("NP"), QStringList{}) << "nothing left to invoice";

  const QString hoy = valor(QStringLiteral("SELECT CONVERT(varchar(10), GETDATE(), 120)"));
  venta("PR", "000100000003X", "'Vigente'", hoy, "0, 1, 0, 0, 0");
  venta("PR", "000100000004X", "'Vencido'", "2020-01-01", "0, 1, 0, 0, 0");
  venta("PR", "000100000005X", "'Sin aprobar'", hoy, "0, 0, 0, 0, 0");
  EXPECT_EQ(numeros("PR/PENDIENTES").size(), 3);
  configurar(QStringLiteral("VigenciaPresupuestos"), QStringLiteral("30 días"));
  EXPECT_EQ(numeros("PR/PENDIENTES"), (QStringList{"000100000005X", "000100000003X"}));
  configurar(QStringLiteral("NPSinAprobar"), QStringLiteral("no"));
  EXPECT_EQ(numeros("PR/PENDIENTES"), QStringList{"000100000003X"});
  EXPECT_EQ(numeros("PR/PENDIENTES", {}, {}, QStringLiteral("NOMBRE <> 'x'")), QStringList{"000100000003X"});
}

TEST_P(Consulta, FilasYLoQueSeAcepta) {
  venta("FC", "000100000001A", "'Con hora'", "2026-12-10", "0, 0, 0, 0, 0", "'Ref', '2026-12-10 09:08:07', NULL");
  venta("FC", "000100000002A", "'Anulada'", "2026-12-09", "1, 0, 0, 0, 0");
  compra("FCC", "000100000003A", "P9");
  compra("OC", "000100000004O", "P1");
  compra("OC", "000100000005O", "P2");
  compra("OC", "000100000006O", "P3");
  ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDARTICULO, TC_ORIGEN, IDCOMPROBANTE_ORIGEN) "
                          "VALUES ('IR', '000100000077X', 'A', 'OC', '000100000005O')"));
  ejecutar(QStringLiteral("INSERT INTO V_MV_CPTETERCEROS (TC, IDCOMPROBANTE, FECHA) VALUES ('T3', '000100000009A', "
                          "'2026-12-01')"));

  ConsultaComprobantes fc;
  fc.TC = QStringLiteral("FC");
  fc.ConsultaCptes({}, {});
  ASSERT_EQ(fc.filas().size(), 2);
  EXPECT_EQ(fc.filas()[0].texto, QStringLiteral("10/12/2026 09:08:07"));
  EXPECT_EQ(fc.filas()[0].subitems, (QStringList{"000100000001A", "0", "Con hora", "Ref", fc.filas()[0].subitems.value(4)}));
  EXPECT_EQ(fc.filas()[0].destacado, 3);
  EXPECT_EQ(fc.filas()[1].texto, QStringLiteral("09/12/26"));
  EXPECT_EQ(fc.filas()[1].estado, QStringLiteral("Anulado"));
  const auto e = fc.Aceptar(0, {});
  EXPECT_EQ(e.nroComprobante, QStringLiteral("000100000001A"));
  EXPECT_EQ(e.idComplemento, QStringLiteral("0"));
  EXPECT_FALSE(e.proveedorDado);
  EXPECT_TRUE(fc.Aceptar(-1, {}).nroComprobante.isEmpty());

  ConsultaComprobantes fcc;
  fcc.TC = QStringLiteral("fcc");
  fcc.ConsultaCptes({}, {});
  const auto c = fcc.Aceptar(0, {});
  EXPECT_EQ(c.nroComprobante, QStringLiteral("000100000003A"));
  EXPECT_EQ(c.proveedor, QStringLiteral("P9"));
  EXPECT_FALSE(c.complementoDado);

  ConsultaComprobantes oc;
  oc.TC = QStringLiteral("OC");
  oc.ConsultaCptes({}, {});
  ASSERT_EQ(oc.filas().size(), 3);
  EXPECT_EQ(oc.filas()[1].subitems.value(4), QStringLiteral("000100000077X")) << "the reception made from it";
  EXPECT_EQ(oc.Aceptar(1, {2, 0}).nroComprobante, QStringLiteral("000100000004O,000100000006O"));
  EXPECT_EQ(oc.Aceptar(1, {}).nroComprobante, QStringLiteral("000100000005O"));
  EXPECT_EQ(oc.Aceptar(1, {}).idComplemento, QStringLiteral("0"));

  ConsultaComprobantes t3;
  t3.TC = QStringLiteral("T3");
  t3.ConsultaCptes({}, {});
  ASSERT_EQ(t3.filas().size(), 1);
  EXPECT_EQ(t3.Aceptar(0, {}).nroComprobante, t3.filas()[0].texto);
}

// The engine opens a fresh window; the user's actions come from a script.
TEST_P(Consulta, LaVentanaDevuelveLoElegido) {
  compra("OC", "000100000004O", "P1");
  compra("OC", "000100000005O", "P2");
  compra("OC", "000100000006O", "P3");
  ClsCmnCptes motor;
  motor.crearVentanaConsulta = [] { return std::make_unique<FrmConsComprobantes>(); };
  QString respuesta = QStringLiteral("x"), complemento = QStringLiteral("x"), proveedor = QStringLiteral("x");

  ui::Script::onModal([](QWidget* w) {
    auto* f = dynamic_cast<FrmConsComprobantes*>(w);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(f->ListView1->headerItem()->text(2), QStringLiteral("COMPROBANTE"));
    // A search asked while the window's work waits is refused, not nested.
    {
      ui::BusyScope otra(f);
      f->TxtNumero->setText(QStringLiteral("0005"));
      QTimer::singleShot(0, f, [f] { f->CmdBuscar->click(); });
      ui::letEventsRun();
      EXPECT_EQ(f->ListView1->topLevelItemCount(), 3);
    }
    f->TxtNumero->setText(ConsultaComprobantes::kBuscarNumero);
    // Sorting by the number, descending then ascending; the first column does not sort.
    f->OrdenarPor(0);
    f->OrdenarPor(2);
    EXPECT_EQ(f->ListView1->topLevelItem(0)->text(2), QStringLiteral("000100000006O"));
    f->OrdenarPor(2);
    EXPECT_EQ(f->ListView1->topLevelItem(0)->text(2), QStringLiteral("000100000004O"));
    f->ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    f->ListView1->topLevelItem(2)->setCheckState(0, Qt::Checked);
    f->ListView1->setCurrentItem(f->ListView1->topLevelItem(1));
    f->CmdAceptar->click();
  });
  motor.ConsultaComprobante(QStringLiteral("OC"), respuesta, std::nullopt, complemento, proveedor);
  EXPECT_EQ(respuesta, QStringLiteral("000100000004O,000100000006O"));
  EXPECT_EQ(complemento, QStringLiteral("0"));
  EXPECT_TRUE(proveedor.isEmpty());

  // Digits in the number box narrow the list; cancelling gives nothing back.
  ui::Script::onModal([](QWidget* w) {
    auto* f = dynamic_cast<FrmConsComprobantes*>(w);
    ASSERT_NE(f, nullptr);
    f->TxtNumero->setText(QStringLiteral("05"));
    f->CmdBuscar->click();
    ASSERT_EQ(f->ListView1->topLevelItemCount(), 1);
    f->ListView1->setCurrentItem(f->ListView1->topLevelItem(0));
    f->CmdCancelar->click();
  });
  motor.ConsultaComprobante(QStringLiteral("OC"), respuesta, QStringLiteral(""), complemento, proveedor);
  EXPECT_TRUE(respuesta.isEmpty());
  EXPECT_TRUE(complemento.isEmpty());
  EXPECT_EQ(ui::Script::pending(), 0);
}

TEST_P(Consulta, DisposicionTactil) {
  compra("OC", "000100000004O", "P1");
  ClsCmnCptes motor;
  motor.crearVentanaConsulta = [] { return std::make_unique<FrmConsComprobantes>(); };
  QString respuesta, complemento, proveedor;
  const auto abrir = [&](bool tactil) {
    ui::Script::onModal([tactil](QWidget* w) {
      auto* f = dynamic_cast<FrmConsComprobantes*>(w);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->modoTactil(), tactil);
      const QFontMetrics fm(f->ListView1->font());
      const int letras = fm.horizontalAdvance(QString(13, u'X'));
      if (!tactil) {
        EXPECT_EQ(f->ListView1->columnWidth(0), letras);
        return;
      }
      EXPECT_EQ(f->ListView1->font().pointSize(), 14);
      EXPECT_TRUE(f->ListView1->font().bold());
      EXPECT_EQ(f->ListView1->columnWidth(0), 2200 / 15);
      EXPECT_EQ(f->ListView1->columnWidth(3), 3500 / 15);
      EXPECT_EQ(f->width(), 13730 / 15);
      // A search lays the columns out by their letters again, in the large font.
      f->CmdBuscar->click();
      EXPECT_EQ(f->ListView1->columnWidth(0), letras);
      EXPECT_EQ(f->ListView1->font().pointSize(), 14);
    });
    motor.ConsultaComprobante(QStringLiteral("OC"), respuesta, std::nullopt, complemento, proveedor);
  };
  abrir(false);
  configurar(QStringLiteral("FLAV_USATOUCH_") + corwprint::InfoSistema::instancia().NombreEquipo(),
             QStringLiteral("si"));
  abrir(true);
  EXPECT_EQ(ui::Script::pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, Consulta, KT_MOTORES);

}  // namespace
}  // namespace stockprueba
