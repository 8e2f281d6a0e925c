// Exchange rates and the payment-means accounts of a user group, on SQLite
// and PostgreSQL.
#include "BaseLookup.h"

#include "lookup/Cotizaciones.h"

#include "data/ProveedorConsultaBD.h"
#include "data/Sesion.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/VbError.h"

#include <QDialog>
#include <QTableWidget>
#include <memory>

using namespace lookup;

namespace {

class Cotizacion : public baselookup::PruebaLookup {
 protected:
  void SetUp() override {
    PruebaLookup::SetUp();
    if (IsSkipped()) return;
    // Rates of 10/12 at noon and of 12/12; currency 3 has none on 12/12.
    ejecutar(QStringLiteral("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA1, MONEDA2, MONEDA3, MONEDA4, MONEDA5) "
                            "VALUES ('10/12/2026 12:00:00', 1, 1000, 1100, 190, 26.5)"));
    ejecutar(QStringLiteral("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA1, MONEDA2, MONEDA3, MONEDA4, MONEDA5) "
                            "VALUES ('12/12/2026', 1.5, 1020.25, NULL, 195, 27)"));
  }
  // The rate, or "-" when there is none.
  QString tasa(const QString& moneda, const QString& fecha) {
    QString m = moneda;
    QString f = fecha;
    const std::optional<vb::Currency> t = BuscaCotizacion(m, f);
    return t ? t->toString() : QStringLiteral("-");
  }
};

TEST_P(Cotizacion, ExactRowElseTheLatestEarlierOne) {
  struct Caso {
    const char* moneda;
    const char* fecha;
    const char* tasa;
  };
  const Caso casos[] = {
      {"2", "12/12/2026", "1020.25"},         // exactly that date-time
      {" 2 ", "12/12/2026 00:00:00", "1020.25"},
      {"2", "11/12/2026", "1000"},            // the latest earlier row
      {"2", "10/12/2026 12:00", "1000"},
      {"4", "31/12/2026", "195"},
      {"5", "11/12/2026", "26.5"},
      {"02", "12/12/2026", "1020.25"},        // the currency as a number
      {"1", "12/12/2026", "1"},               // the local currency at an exact row
      {"1", "13/12/2026", "1.5"},             // ... and as the earlier row says
      {"1", "01/01/2020", "1"},               // ... with no row at all
      {"", "01/01/2020", "1"},                // no currency
      // No rate: nothing stored before, an empty rate, a currency not of the five.
      {"2", "10/12/2026 11:59", "-"},
      {"3", "12/12/2026", "-"},
      {"6", "12/12/2026", "-"},
      {"X", "12/12/2026", "-"},
      {"2", "no es fecha", "-"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(tasa(QString::fromLatin1(c.moneda), QString::fromLatin1(c.fecha)), QString::fromLatin1(c.tasa))
        << c.moneda << " " << c.fecha;
}

TEST_P(Cotizacion, ArgumentsComeBackTrimmedAndDated) {
  QString moneda = QStringLiteral("  2 ");
  QString fecha = QStringLiteral("   ");
  // Today is after every row: the latest one.
  EXPECT_EQ(ObtieneCotizacion(moneda, fecha), *vb::Currency::parse(u"1020.25"));
  EXPECT_EQ(moneda, QStringLiteral("2"));
  EXPECT_EQ(fecha, vb::dateText(vb::Today()));
  // The date reaches the statement as a quoted literal.
  const QStringList log = sentencias();
  ASSERT_FALSE(log.isEmpty());
  EXPECT_TRUE(log.last().contains(QStringLiteral("'") + fecha + QStringLiteral("'"))) << log.last().toStdString();
}

TEST_P(Cotizacion, AMissingRateIsAnErrorNotOneOrZero) {
  QString moneda = QStringLiteral("3");
  QString fecha = QStringLiteral("12/12/2026");
  try {
    ObtieneCotizacion(moneda, fecha);
    FAIL() << "no error";
  } catch (const vb::VbError& e) {
    EXPECT_EQ(e.Number, kErrSinCotizacion);
    EXPECT_EQ(e.Description, QStringLiteral("No hay cotización de la moneda 3 al 12/12/2026"));
  }
}

TEST_P(Cotizacion, PaymentMeansOfTheUsersGroup) {
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, MEDIODEPAGO) VALUES "
                          "('1.1.1.01', 'EF', 'CAJA PESOS', 'EF')"));
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, MEDIODEPAGO) VALUES "
                          "('1.1.3.01', 'TJ', 'TARJETAS', 'TJ')"));
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER, CUENTA) VALUES ('CAJERO', '1.1.1.01')"));
  struct Caso {
    const char* grupo;
    const char* codigo;
    bool habilitado;
    const char* cuenta;
  };
  const Caso casos[] = {
      {"CAJERO", " ef ", true, "1.1.1.01"},
      {"CAJERO", "TJ", false, "1.1.3.01"},
      {"CAJERO", "ZZ", false, ""},
      {"ADMIN", "TJ", true, "1.1.3.01"},  // a group without a list is not restricted
      {"ADMIN", "ZZ", true, ""},
      {"O'HARA", "TJ", true, "1.1.3.01"},
      {"CAJERO", "  ", false, ""},
  };
  for (const Caso& c : casos) {
    sesion().gUsuarioLogeado = QString::fromLatin1(c.grupo);
    QString codigo = QString::fromLatin1(c.codigo);
    EXPECT_EQ(MedioPagoHabilitado(codigo), c.habilitado) << c.grupo << " " << c.codigo;
    EXPECT_EQ(codigo, QString::fromLatin1(c.cuenta)) << c.grupo << " " << c.codigo;
    // The group's list read at once for a window answers alike.
    if (!codigo.isEmpty()) {
      EXPECT_EQ(CuentasHabilitadas::Leer().permite(u' ' + codigo + u' '), c.habilitado) << c.grupo << " " << c.codigo;
    }
  }
}

TEST_P(Cotizacion, PickingAPaymentMeansOffersTheGroupsAccounts) {
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, MEDIODEPAGO) VALUES "
                          "('1.1.1.01', 'EF', 'CAJA PESOS', 'EF')"));
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, MEDIODEPAGO) VALUES "
                          "('1.1.3.01', 'TJ', 'TARJETAS', 'TJ')"));
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, MEDIODEPAGO) VALUES "
                          "('4.1.1.01', 'VT', 'VENTAS', NULL)"));
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER, CUENTA) VALUES ('CAJERO', '1.1.3.01')"));

  corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>());
  // What the look-up window offered (the first column of its rows), and the user's choice.
  QList<QStringList> ofrecidas;
  auto elegir = [&ofrecidas](const char* descripcion) {
    ui::Script::onModal([&ofrecidas, descripcion](QWidget* w) {
      auto* d = qobject_cast<QDialog*>(w);
      ASSERT_NE(d, nullptr);
      auto* t = d->findChild<QTableWidget*>(QStringLiteral("grdConsulta"));
      ASSERT_NE(t, nullptr);
      QStringList filas;
      for (int f = 0; f < t->rowCount(); ++f) filas << t->item(f, 0)->text().trimmed();
      ofrecidas << filas;
      const int f = filas.indexOf(QString::fromLatin1(descripcion));
      if (f < 0) return d->reject();
      t->selectRow(f);
      d->accept();
    });
  };

  sesion().gUsuarioLogeado = QStringLiteral("CAJERO");
  elegir("TARJETAS");
  EXPECT_EQ(CargaMediosPagoUsuario(), QStringLiteral("TJ"));
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  elegir("CAJA PESOS");
  EXPECT_EQ(CargaMediosPagoUsuario(), QStringLiteral("EF"));
  elegir("nada");
  EXPECT_EQ(CargaMediosPagoUsuario(), QString());
  corwprint::DialogoConsulta::setProveedorFilas(nullptr);

  ASSERT_EQ(ofrecidas.size(), 3);
  EXPECT_EQ(ofrecidas[0], QStringList({QStringLiteral("TARJETAS")}));
  // Every payment means, by description; the account without one is left out.
  EXPECT_EQ(ofrecidas[1], QStringList({QStringLiteral("CAJA PESOS"), QStringLiteral("TARJETAS")}));
}

INSTANTIATE_TEST_SUITE_P(Motores, Cotizacion, KT_MOTORES);

}  // namespace
