#pragma once
// What one piece of work cost while an object of ContarTrabajo lived: the
// statements it sent, the times the event loop ran (every path: a yield, a
// raw processEvents, a local loop), the transactions it began and committed,
// and the times the event loop ran with a transaction open on this thread.
#include "platform/ado/StatementLog.h"
#include "platform/vb/OpenTransactions.h"

#include <QAbstractEventDispatcher>
#include <QLineEdit>
#include <QMetaObject>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace ktprueba {

struct Conteo {
  QStringList sentencias;
  int vueltasDeEventos = 0;
  int vueltasEnTransaccion = 0;
  int transacciones = 0;
  int confirmadas = 0;

  std::string resumen() const {
    return QStringLiteral("%1 statements, %2 event-loop runs (%3 inside a transaction), %4 transactions begun, %5 "
                          "committed")
               .arg(sentencias.size())
               .arg(vueltasDeEventos)
               .arg(vueltasEnTransaccion)
               .arg(transacciones)
               .arg(confirmadas)
               .toStdString();
  }
  // How many statements hold `texto` (any case).
  int conTexto(const QString& texto) const {
    int n = 0;
    for (const QString& s : sentencias) n += s.contains(texto, Qt::CaseInsensitive);
    return n;
  }
};

class ContarTrabajo {
 public:
  ContarTrabajo() {
    ado::StatementLog::enable();
    ado::StatementLog::clear();
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
      despierta_ = QObject::connect(d, &QAbstractEventDispatcher::awake, [this] {
        ++conteo_.vueltasDeEventos;
        if (vb::OpenTransactions::onThisThread()) ++conteo_.vueltasEnTransaccion;
      });
  }
  ~ContarTrabajo() { terminar(); }
  ContarTrabajo(const ContarTrabajo&) = delete;
  ContarTrabajo& operator=(const ContarTrabajo&) = delete;

  // Stops counting and gives what was counted.
  const Conteo& terminar() {
    if (!terminado_) {
      terminado_ = true;
      QObject::disconnect(despierta_);
      conteo_.sentencias = ado::StatementLog::texts();
      conteo_.transacciones = ado::StatementLog::transactionsBegun();
      conteo_.confirmadas = ado::StatementLog::transactionsCommitted();
      ado::StatementLog::disable();
    }
    return conteo_;
  }

 private:
  Conteo conteo_;
  QMetaObject::Connection despierta_;
  bool terminado_ = false;
};

// One changed description saved with F2 as the user does it: the article
// window on the screen with `codigo` loaded, " XL" typed at the end of its
// description and F2 pressed there. What the F2 cost.
template <class Ventana>
Conteo DescripcionGrabadaConF2(Ventana& v, const QString& codigo) {
  v.show();
  v.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
  EXPECT_TRUE(v.CargarCodigo(codigo));
  QLineEdit* caja = v.txtFields.ByDataField(QStringLiteral("descripcion"));
  caja->setFocus();
  QTest::keyClick(caja, Qt::Key_End);
  QTest::keyClicks(caja, QStringLiteral(" XL"));
  ContarTrabajo contar;
  QTest::keyClick(caja, Qt::Key_F2);
  return contar.terminar();
}

}  // namespace ktprueba
