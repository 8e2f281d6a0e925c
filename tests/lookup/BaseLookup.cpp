#include "BaseLookup.h"

#include "data/DB_Dll.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionCore.h"

#include "data/ProveedorConsultaBD.h"

#include "platform/corwprint/DialogoConsulta.h"

#include <QDialog>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>

namespace baselookup {

PruebaLookup::PruebaLookup()
    : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_lookup"),
                       .nombre = QStringLiteral("lookup"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                       .vaciarEnPg = {QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("V_TARIFARIO"),
                                      QStringLiteral("TA_COTIZACION"), QStringLiteral("MA_CUENTAS"),
                                      QStringLiteral("MA_CUENTAS_USUARIOS"), QStringLiteral("TA_CONFIGURACION"),
                                      QStringLiteral("MA_CUENTASSUC"), QStringLiteral("MA_DESTINATARIOS"),
                                      QStringLiteral("MA_CONTACTOS"), QStringLiteral("V_MV_TROPA")}}) {}

void PruebaLookup::antesDeAbrir() {
  // The error dialog's log goes to the temporary folder: this test's own.
  qputenv("TEMP", qgetenv("ZKR_HOME"));
}

QStringList PruebaLookup::nativo(const QString& sql) {
  QSqlQuery q(db().gCnn().core()->db());
  QStringList out;
  if (!q.exec(sql)) {
    ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return out;
  }
  while (q.next()) out << q.value(esPg() ? 0 : 3).toString();
  return out;
}

void PruebaLookup::TearDown() {
  auto& dc = corwprint::DialogoConsulta::instancia();
  corwprint::DialogoConsulta::setProveedorFilas(nullptr);
  dc.ColumnasConsulta.clear();
  dc.ParametrosConsulta.clear();
  BaseDatosPrueba::TearDown();
}

corwprint::ResultadoConsulta FilasRegistradas::Consultar(const corwprint::PedidoConsulta& pedido) {
  pedidos << pedido;
  resultados << ProveedorConsultaBD().Consultar(pedido);
  return resultados.last();
}

QStringList FilasRegistradas::ofrecidos(const QString& columna) const {
  QStringList out;
  if (resultados.isEmpty()) return out;
  const corwprint::ResultadoConsulta& r = resultados.last();
  qsizetype c = -1;
  for (qsizetype i = 0; i < r.columnas.size(); ++i)
    if (r.columnas[i].compare(columna, Qt::CaseInsensitive) == 0) c = i;
  if (c < 0) return out;
  for (const auto& fila : r.filas) out << fila.value(c).toString().trimmed();
  return out;
}

std::shared_ptr<FilasRegistradas> registrarFilas() {
  auto filas = std::make_shared<FilasRegistradas>();
  corwprint::DialogoConsulta::setProveedorFilas(filas);
  return filas;
}

std::function<void(QWidget*)> elegirFila(const QString& columna, const QString& valor) {
  return [columna, valor](QWidget* w) {
    auto* d = qobject_cast<QDialog*>(w);
    auto* t = d ? d->findChild<QTableWidget*>(QStringLiteral("grdConsulta")) : nullptr;
    if (!t) return;
    int c = -1;
    for (int i = 0; i < t->columnCount(); ++i)
      if (t->horizontalHeaderItem(i)->text().compare(columna, Qt::CaseInsensitive) == 0) c = i;
    for (int f = 0; c >= 0 && f < t->rowCount(); ++f) {
      if (t->item(f, c) && t->item(f, c)->text().trimmed() == valor) {
        t->selectRow(f);
        d->accept();
        return;
      }
    }
    d->reject();
  };
}

}  // namespace baselookup
