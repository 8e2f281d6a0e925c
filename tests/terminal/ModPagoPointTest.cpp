// The terminal's texts and classes, without a server.
#include "terminal/ModPagoPoint.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace terminal;

namespace {

TEST(ModPagoPoint, OrderStatusesFallIntoFourClasses) {
  struct Caso {
    const char* estado;
    ClaseEstadoPoint clase;
  };
  for (const Caso& c : {Caso{" processed ", ClaseEstadoPoint::Aprobado}, Caso{"PROCESSED", ClaseEstadoPoint::Aprobado},
                        Caso{"at_terminal", ClaseEstadoPoint::Pendiente}, Caso{"", ClaseEstadoPoint::Pendiente},
                        Caso{"whatever", ClaseEstadoPoint::Pendiente}, Caso{"EXPIRED", ClaseEstadoPoint::Rechazado},
                        Caso{"refunded", ClaseEstadoPoint::Rechazado}, Caso{"CANCELED", ClaseEstadoPoint::Cancelado},
                        Caso{"cancelled", ClaseEstadoPoint::Cancelado}}) {
    SCOPED_TRACE(c.estado);
    EXPECT_EQ(ClasificarEstadoPoint(QString::fromLatin1(c.estado)), c.clase);
  }
}

TEST(ModPagoPoint, ObservationTellsKindBrandInstalmentsTerminalAndPayment) {
  struct Caso {
    const char *tipo, *marca, *cuotas, *esperada;
  };
  for (const Caso& c : {Caso{"credit_card", "visa", "3", "Point|Tarjeta|VISA|Credito|3 cuotas|Term T1|Pago 123"},
                        Caso{"CREDIT_CARD", "visa", "1", "Point|Tarjeta|VISA|Credito|Term T1|Pago 123"},
                        Caso{"debit_card", "maestro", "6", "Point|Tarjeta|MAESTRO|Debito|Term T1|Pago 123"},
                        Caso{"account_money", "", "", "Point|QR|Term T1|Pago 123"},
                        Caso{"", "", "", "Point|Point|Term T1|Pago 123"},
                        Caso{" ticket ", "x", "", "Point|ticket|Term T1|Pago 123"}}) {
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(ObservacionPoint(QString::fromLatin1(c.tipo), QString::fromLatin1(c.marca), QString::fromLatin1(c.cuotas),
                               QStringLiteral("123"), QStringLiteral(" T1 ")),
              QString::fromLatin1(c.esperada));
  }
  EXPECT_EQ(CombinarObservacionPoint(QStringLiteral(" 1 "), QStringLiteral(" P ")), QStringLiteral("P"));
  EXPECT_EQ(CombinarObservacionPoint(QStringLiteral("cliente"), QStringLiteral("P")), QStringLiteral("cliente | P"));
  EXPECT_EQ(CombinarObservacionPoint(QString(300, u'x'), QStringLiteral("P")).size(), 200);
}

TEST(ModPagoPoint, TheOrderBodyIsValidJsonWhateverTheReferenceHolds) {
  const QByteArray cuerpo =
      CuerpoOrdenPoint(QStringLiteral("T\"1\\"), ImportePointTexto(vb::Currency::fromRaw(12345050)),
                       QStringLiteral("VTA\r\n1\n\"x\""));
  EXPECT_TRUE(cuerpo.startsWith("{\"type\":\"point\",\"external_reference\":\"VTA 1 \\\"x\\\"\",\"description\""))
      << cuerpo.constData();
  QJsonParseError error;
  const QJsonObject o = QJsonDocument::fromJson(cuerpo, &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << cuerpo.constData();
  EXPECT_EQ(o[u"type"].toString(), QStringLiteral("point"));
  EXPECT_EQ(o[u"external_reference"].toString(), QStringLiteral("VTA 1 \"x\""));
  EXPECT_EQ(o[u"transactions"][u"payments"][0][u"amount"].toString(), QStringLiteral("1234.51"));
  EXPECT_EQ(o[u"config"][u"point"][u"terminal_id"].toString(), QStringLiteral("T\"1\\"));
  EXPECT_EQ(o[u"config"][u"point"][u"print_on_terminal"].toString(), QStringLiteral("no_ticket"));

  EXPECT_EQ(ImportePointTexto(vb::Currency::fromInt(100)), QStringLiteral("100.00"));
  EXPECT_EQ(ImportePointTexto(vb::Currency::fromRaw(-50)), QStringLiteral("-0.01"));
  const QString clave = ClaveIdempotenciaPoint();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{24}$")).match(clave).hasMatch()) << clave.toStdString();
  EXPECT_NE(clave, ClaveIdempotenciaPoint());
}

}  // namespace
