#include "CodigoBarras.h"

namespace lookup {

namespace {

// The check digit of the data: weights 3 and 1 alternate from the right, the
// last data character weighing 3.
int digito(QStringView datos) {
  int suma = 0;
  const qsizetype n = datos.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = datos[i];
    const int valor = (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
    suma += valor * (((n - 1 - i) % 2 == 0) ? 3 : 1);
  }
  const int ultimo = suma % 10;
  return ultimo == 0 ? 0 : 10 - ultimo;
}

}  // namespace

bool ValidaDigitoVerificador(const QString& Codigo) {
  const qsizetype n = Codigo.size();
  // EAN-8, EAN-13 and DUN-14 only: a 12-character code is no barcode checked here.
  if (n != 8 && n != 13 && n != 14) return false;
  const QChar control = Codigo.back();
  const int valor = (control >= u'0' && control <= u'9') ? control.unicode() - u'0' : 0;
  return valor == digito(QStringView(Codigo).first(n - 1));
}

QString CalculaDigitoVerificador(const QString& Codigo) {
  const qsizetype n = Codigo.size();
  if (n != 8 && n != 12 && n != 13) return {};
  return QString::number(digito(Codigo));
}

}  // namespace lookup
