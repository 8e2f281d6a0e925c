#include "ChequesCartera.h"

#include "payments/TotalesPago.h"

#include "data/Accesos.h"

#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <algorithm>

namespace pagos {

QString ClaveCheque(const FilaMedioPago& f) {
  return vb::Trim(f.CodBanco) + vb::Trim(f.Serie) + vb::Trim(f.Numero);
}

int PagoCpteMPDuplicado(const FilasPago& filas, int fila, const QString& banco, const QString& cheque) {
  const QString clave = vb::Trim(banco) + vb::Trim(cheque);
  for (qsizetype i = 0; i < filas.size(); ++i)
    if (i != fila && vb::EqualsNoCase(ClaveCheque(filas[i]), clave)) return int(i + 1);
  return 0;
}

namespace {

QString digitos(const QString& clave) {
  QString d = clave;
  for (QChar& c : d)
    if (c < u'0' || c > u'9') c = u'*';
  return d;
}

}  // namespace

ChequesDeLasFilas::ChequesDeLasFilas(const FilasPago& filas) {
  for (qsizetype i = 0; i < filas.size(); ++i) {
    QString clave = ClaveCheque(filas[i]);
    porDigitos_[digitos(clave)].append({int(i), std::move(clave)});
  }
}

int ChequesDeLasFilas::duplicado(int fila, const QString& banco, const QString& cheque) const {
  const QString clave = vb::Trim(banco) + vb::Trim(cheque);
  const auto it = porDigitos_.constFind(digitos(clave));
  if (it == porDigitos_.cend()) return 0;
  for (const Fila& f : *it)
    if (f.indice != fila && vb::EqualsNoCase(f.clave, clave)) return f.indice + 1;
  return 0;
}

namespace {

bool copiaChequeDeCartera(DatosCuentasPago& d, const QString& banco, const QString& nroCheque, FilaMedioPago& f) {
  const QString clave = vb::Trim(nroCheque);
  const std::optional<ChequeEnCartera> cheque = d.chequeEnCartera(banco, clave);
  if (!cheque) return false;
  const qsizetype guion = clave.indexOf(u'-');
  f.CodBanco = banco;
  f.Serie = guion < 0 ? QString() : clave.left(guion);
  f.Numero = clave.mid(guion + 1);
  f.Importe = cheque->Importe;
  f.Vencimiento.reset();
  if (const auto v = vb::parseDate(cheque->Vencimiento)) f.Vencimiento = v->date();
  f.Clearing = accesos::util().ValorEntero(cheque->Clearing);
  f.NombreBanco = d.descripcionBanco(banco);
  const std::optional<CuentaTotales> cartera = d.cuentaPorCodigo(cheque->Cuenta);
  f.Cpte = cartera ? accesos::util().FormatoCodigo(cartera->CodigoOpcional, 4) : QString();
  f.Descripcion = cartera ? cartera->Descripcion : QString();
  f.MedioDePago = cartera ? cartera->MedioDePago : QString();
  f.CuentaOrigen = cheque->CuentaOrigen;
  return true;
}

}  // namespace

std::optional<int> AgregaCheque(DatosCuentasPago& d, FilasPago& filas, int& fila, const QString& banco,
                                const QString& nroCheque) {
  if (!copiaChequeDeCartera(d, banco, nroCheque, filas[fila])) return std::nullopt;
  const FilaMedioPago& f = filas[fila];
  const QString codBanco = f.CodBanco, serieNumero = vb::Trim(f.Serie) + vb::Trim(f.Numero);
  filas.append(FilaMedioPago{});
  const int otra = PagoCpteMPDuplicado(filas, fila, codBanco, serieNumero);
  if (otra != 0) {
    PagoCpteMPVaciaLinea(filas, otra - 1);
    if (otra - 1 < fila) --fila;
  }
  return otra;
}

QString ListaMediosDePago(DatosCuentasPago& d, QString& lista, QString& codigos) {
  lista.clear();
  codigos.clear();
  QString resultado;
  QList<CuentaTotales> medios;
  for (CuentaTotales c : d.mediosDePago()) {
    if (c.CodigoOpcional.isEmpty()) continue;
    c.CodigoOpcional = accesos::util().FormatoCodigo(c.CodigoOpcional, 4);
    medios << c;
  }
  std::stable_sort(medios.begin(), medios.end(), [](const CuentaTotales& a, const CuentaTotales& b) {
    return a.CodigoOpcional.toUpper() < b.CodigoOpcional.toUpper();
  });
  for (const CuentaTotales& c : medios) {
    lista += c.CodigoOpcional + QStringLiteral(": ") + c.Descripcion + QStringLiteral("\r\n");
    resultado += QStringLiteral(" , ") + c.CodigoOpcional;
    codigos += QStringLiteral(" , ") + c.Codigo;
  }
  return resultado;
}

}  // namespace pagos
