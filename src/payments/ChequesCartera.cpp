#include "ChequesCartera.h"

#include "data/Accesos.h"

#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <algorithm>

namespace cheques {

QString ClaveCheque(const QString& banco, const QString& serie, const QString& numero) {
  return vb::Trim(banco) + vb::Trim(serie) + vb::Trim(numero);
}

int FilaConCheque(qsizetype filas, qsizetype salvo, const QString& clave,
                  const std::function<QString(qsizetype)>& claveDe) {
  for (qsizetype i = 0; i < filas; ++i)
    if (i != salvo && vb::EqualsNoCase(claveDe(i), clave)) return int(i + 1);
  return 0;
}

bool CopiaChequeDeCartera(DatosTotales& d, const QString& banco, const QString& nroCheque, FilaPago& f) {
  const std::optional<ChequeEnCartera> cheque = d.chequeEnCartera(banco, vb::Trim(nroCheque));
  if (!cheque) return false;
  const QString clave = vb::Trim(nroCheque);
  const qsizetype guion = clave.indexOf(u'-');
  f[FilaPago::CodBco] = banco;
  f[FilaPago::Serie] = guion < 0 ? QString() : clave.left(guion);
  f[FilaPago::Numero] = clave.mid(guion + 1);
  f[FilaPago::Importe] = vb::Variant(cheque->Importe).toString();
  f[FilaPago::Vencimiento] = cheque->Vencimiento;
  f[FilaPago::Clearing] = cheque->Clearing;
  f[FilaPago::Banco] = d.descripcionBanco(banco);
  const std::optional<CuentaTotales> cartera = d.cuentaPorCodigo(cheque->Cuenta);
  f[FilaPago::Cpte] = cartera ? accesos::util().FormatoCodigo(cartera->CodigoOpcional, 4) : QString();
  f[FilaPago::Descripcion] = cartera ? cartera->Descripcion : QString();
  f[FilaPago::AuxMedioDePago] = cartera ? cartera->MedioDePago : QString();
  f[FilaPago::AuxCuentaOrigen] = cheque->CuentaOrigen;
  return true;
}

QString ListaMediosDePago(DatosTotales& d, QString& lista, QString& codigos) {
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

}  // namespace cheques
