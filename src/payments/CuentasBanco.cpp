#include "CuentasBanco.h"

#include "data/Accesos.h"

#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace bancos {

namespace {

QString numeroPlano(double d) { return vb::Variant(d).toString(); }

}  // namespace

int DigitosBanco(DatosCuentasPago& d, const QString& titulo, QString* aviso) {
  const DigitosPlanCuentas& n = d.digitosPlan();
  const int largo = static_cast<int>(titulo.size());
  for (int k = 0; k < 5; ++k)
    if (largo == n.acumulados[std::size_t(k)]) return n.digitos[std::size_t(k) + 1];
  if (aviso) *aviso = kMensajeDigitos;
  return 0;
}

QString ObtieneBancoDeCuenta(DatosCuentasPago& d, const QString& cuenta, QString* aviso) {
  const int digitos = DigitosBanco(d, d.titulosBancos().TituloBancos, aviso);
  if (vb::Trim(cuenta).size() < digitos) return cuenta;
  const QList<ChequeraTotales> chequeras = d.chequerasDeCuenta(cuenta);
  return chequeras.isEmpty() ? cuenta : chequeras.first().IdBanco;
}

QString ObtieneCuentaBanco(DatosCuentasPago& d, const QString& bancoOCuenta, bool diferido, bool esCuenta, QString* aviso) {
  const TitulosBancos& a = d.titulosBancos();
  QString titulo = a.TituloBancos;
  if (esCuenta || vb::Trim(bancoOCuenta).size() > vb::Trim(titulo).size())
    return d.chequerasDeCuenta(bancoOCuenta).isEmpty() ? QString() : bancoOCuenta;
  if (diferido) titulo = a.TituloBancosDiferido;
  const int digitos = DigitosBanco(d, titulo, aviso);
  QString relleno = bancoOCuenta;
  if (accesos::util().TextoEsNumerico(bancoOCuenta))
    relleno = (QString(digitos, u'0') + vb::Trim(bancoOCuenta)).right(digitos);
  const QList<ChequeraTotales> chequeras = d.chequeras(bancoOCuenta);
  if (chequeras.isEmpty()) return titulo + relleno;
  return diferido ? chequeras.first().CuentaBancoDiferido : chequeras.first().CuentaBanco;
}

bool ValidaNroChequera(DatosCuentasPago& d, const QString& banco, const QString& serie, double numero, bool mostrar,
                       QString* aviso) {
  const QList<ChequeraTotales> deLaSerie = d.chequeras(banco, vb::Trim(serie));
  if (!deLaSerie.isEmpty()) {
    for (const ChequeraTotales& c : deLaSerie)
      if (c.NumeroDesde <= numero && numero <= c.NumeroHasta) return true;
    const ChequeraTotales& ultima = deLaSerie.last();
    if (mostrar && aviso)
      *aviso = QStringLiteral("Rangos Habilitados: \r\nSerie: ") + serie + QStringLiteral(" Desde: ") +
               numeroPlano(ultima.NumeroDesde) + QStringLiteral(" Hasta: ") + numeroPlano(ultima.NumeroHasta);
    return false;
  }
  const QList<ChequeraTotales> delBanco = d.chequeras(banco);
  if (!aviso) return false;
  if (delBanco.isEmpty()) {
    *aviso = QStringLiteral("No hay Chequeras Habilitadas ");
    return false;
  }
  QString lineas;
  for (const ChequeraTotales& c : delBanco)
    lineas = QStringLiteral("Serie: ") + c.Serie + QStringLiteral(" Desde: ") + numeroPlano(c.NumeroDesde) +
             QStringLiteral(" Hasta: ") + numeroPlano(c.NumeroHasta) + QStringLiteral("\r\n") + lineas;
  *aviso = QStringLiteral("Chequeras Habilitadas:\r\n") + lineas;
  return false;
}

}  // namespace bancos
