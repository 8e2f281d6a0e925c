#include "BusquedaCodigoPrueba.h"

#include "data/DB_Dll.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "support/Espera.h"

#include <QListWidget>
#include <QTest>

namespace busqprueba {

PruebaBusqueda::PruebaBusqueda()
    : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_busq"),
                       .nombre = QStringLiteral("busqueda"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                       .vaciarEnPg = {QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("V_TA_RUBROS"),
                                      QStringLiteral("MA_CUENTAS"), QStringLiteral("TA_CONFIGURACION"),
                                      QStringLiteral("TA_USUARIOS"), QStringLiteral("V_TARIFARIO")}}) {}

void PruebaBusqueda::despuesDeAbrir() {
  // The error dialog's log goes to this test's own folder.
  qputenv("TEMP", qgetenv("ZKR_HOME"));
}

void PruebaBusqueda::TearDown() {
  ventana.reset();
  BaseDatosPrueba::TearDown();
}

void PruebaBusqueda::armarVentana(const QString& tag) {
  ventana = std::make_unique<QWidget>();
  ventana->resize(700, 500);
  caja = new QLineEdit(ventana.get());
  caja->setObjectName(QStringLiteral("txtCodigo"));
  caja->setGeometry(40, 30, 120, 22);
  ui::SetTag(caja, tag);
  control = new lookup::BusquedaCodigo(ventana.get());
  control->setRetardoBusqueda(0);
  control->setGConnString(db().gConnString);
  QObject::connect(control, &lookup::BusquedaCodigo::CodigoSeleccionado, control, [this] {
    ++elegidos;
    caja->setText(control->codigo);
    control->setVisible(false);
  });
  ventana->show();
  QString t = tag;
  ASSERT_TRUE(control->BusquedaDisponible(t)) << tag.toStdString();
  control->show();
  control->TxtBusqueda->setFocus();
}

void PruebaBusqueda::tipear(const QString& texto) {
  QTest::keyClicks(control->TxtBusqueda, texto);
  ASSERT_TRUE(ktprueba::esperar([this] { return !control->BusquedaPendiente(); }));
}

QStringList PruebaBusqueda::busquedas() {
  QStringList r;
  for (const QString& s : sentencias())
    if (s.startsWith(QLatin1String("select top 100"), Qt::CaseInsensitive)) r << s;
  return r;
}

}  // namespace busqprueba
