#include "printing/EstadoImpresion.h"

#include "platform/vb/GlobalState.h"

#include <QRegularExpression>

EstadoImpresion& estadoImpresion() { return vb::Global<EstadoImpresion>::get(); }

QString ClaveEstacion() {
  const EstadoImpresion& e = estadoImpresion();
  return e.ClaveEstacion ? e.ClaveEstacion() : QString();
}

QString CadenaParaReportes() {
  const EstadoImpresion& e = estadoImpresion();
  QString cadena = e.CadenaODBC ? e.CadenaODBC() : QString();
  // The report engine signs in through its data source; the password of the
  // program's login is not its to keep.
  static const QRegularExpression clave(QStringLiteral("\\s*PWD\\s*=[^;]*;?"),
                                        QRegularExpression::CaseInsensitiveOption);
  cadena.remove(clave);
  return cadena.trimmed();
}
