#include "ReglasPago.h"

#include "payments/CuentasBanco.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/Accesos.h"
#include "lookup/Cotizaciones.h"
#include "voucher_numbering/Numeracion.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/Checked.h"
#include "platform/vb/Format.h"

#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <array>

using pagos::FilaMedioPago;
using pagos::FilasPago;

namespace {

bool esNumero(const QString& texto) { return accesos::util().EsNumero(vb::Variant(texto)); }
QString recortado(const QString& s) { return vb::Trim(s); }

QString importeTexto(const vb::Currency& c) { return vb::Variant(c).toString(); }
vb::Currency importe(const QString& texto) { return accesos::util().ValorMoneda(texto); }

// What the notes column of a row shows is its notes or its card surcharge:
// writing one takes the other out.
void notas(FilaMedioPago& f, const QString& texto) {
  f.Notas = texto;
  f.Recargo.reset();
}
void recargo(FilaMedioPago& f, const vb::Currency& monto) {
  f.Recargo = monto;
  f.Notas.clear();
}

// A card account's flag "does not ask for the card data", as read.
bool noPideDatos(const QString& flag) {
  return !(vb::EqualsNoCase(flag, u"Falso") || vb::EqualsNoCase(flag, u"False") || flag == u"0");
}

// Why the rows cannot take `texto` as the amount of row `fila`: a figure
// beyond the range of amounts, or one that carries the sum of the rows (in
// the order the payment totals add them) beyond it. Empty when they can.
QString importeFueraDeRango(const FilasPago& filas, int fila, const QString& texto) {
  const std::optional<vb::Currency> propio = vb::unlessOverflow([&] { return importe(texto); });
  if (!propio) return QStringLiteral("Campo Importe: El valor supera el maximo admitido");
  const bool cabe = vb::unlessOverflow([&] {
                      vb::Currency suma;
                      for (int i = 0; i < filas.size(); ++i) suma += i == fila ? *propio : filas[i].Importe;
                      return suma;
                    }).has_value();
  return cabe ? QString() : QStringLiteral("La suma de los medios de pago supera el importe maximo admitido");
}

ResultadoCampo falla(const QString& mensaje, const QString& aviso = {}) {
  ResultadoCampo r;
  r.valido = false;
  r.mensaje = mensaje;
  r.aviso = aviso;
  return r;
}

}  // namespace

bool ReglasPago::EsMedioDePagoCheque(const QString& cpte) {
  const std::optional<CuentaTotales> c = datos_.cuentaPorCodigoOpcional(cpte);
  return c && vb::EqualsNoCase(c->MedioDePago, u"CH");
}

bool ReglasPago::ValidaNroChequera(const QString& banco, const QString& serie, double numero, QString* aviso) {
  return bancos::ValidaNroChequera(datos_, banco, serie, numero, true, aviso);
}

bool ReglasPago::EsCuentaBancariaCheque(const QString& cpte) {
  const std::optional<CuentaTotales> c = datos_.cuentaPorCodigoOpcional(cpte);
  return c && vb::EqualsNoCase(c->TipoVista, u"BC") && vb::EqualsNoCase(c->MedioDePago, u"CH");
}

// The chart's inconsistency is told on every use that needs the bank's digits.
static void avisarDigitos(const QString& aviso) {
  if (!aviso.isEmpty()) ui::MsgBox(aviso, ui::vbCritical, QStringLiteral("Atencion"));
}

QString ReglasPago::ObtieneCuentaBanco(const QString& bancoOCuenta, bool diferido, bool esCuenta) {
  QString aviso;
  const QString cuenta = bancos::ObtieneCuentaBanco(datos_, bancoOCuenta, diferido, esCuenta, &aviso);
  avisarDigitos(aviso);
  return cuenta;
}

void ReglasPago::precargarFilas(const FilasPago& filas) {
  QList<std::pair<QString, QString>> pares;
  if (pEsProveedores_) {
    const int titulo = int(recortado(datos_.titulosBancos().TituloBancos).size());
    for (const FilaMedioPago& f : filas) {
      const QString numero = recortado(f.Numero);
      if (numero.isEmpty()) continue;
      const std::optional<CuentaTotales> cuenta = datos_.cuentaPorCodigoOpcional(recortado(f.Cpte));
      if (!cuenta || !vb::EqualsNoCase(cuenta->TipoVista, u"BC")) continue;
      // Only what a bank's chequebook names for sure; the rest is read as its
      // row is checked.
      const QString banco = recortado(f.CodBanco);
      if (banco.size() > titulo) continue;
      const QList<ChequeraTotales> chequeras = datos_.chequeras(banco);
      if (chequeras.isEmpty() || recortado(chequeras.first().CuentaBancoDiferido).isEmpty()) continue;
      pares.append({chequeras.first().CuentaBancoDiferido, recortado(f.Serie) + QStringLiteral("-") + numero});
    }
  }
  datos_.precargarChequesFirmados(pares);
  filasPrecargadas_ = &filas;
  cheques_.reset();
}

void ReglasPago::olvidarFilas() {
  datos_.olvidarChequesFirmados();
  filasPrecargadas_ = nullptr;
  cheques_.reset();
}

int ReglasPago::chequeRepetido(const FilasPago& filas, int fila, const QString& banco, const QString& cheque) {
  if (&filas != filasPrecargadas_) return pagos::PagoCpteMPDuplicado(filas, fila, banco, cheque);
  if (!cheques_) cheques_.emplace(filas);
  return cheques_->duplicado(fila, banco, cheque);
}

QString ReglasPago::ObtieneBancoDeCuenta(const QString& cuenta) {
  QString aviso;
  const QString banco = bancos::ObtieneBancoDeCuenta(datos_, cuenta, &aviso);
  avisarDigitos(aviso);
  return banco == cuenta ? cuenta : recortado(banco);
}

ResultadoCampo ReglasPago::CampoValida(const QString& campo, const QString& textoEditado, FilasPago& filas, int fila) {
  const QString c = recortado(campo).toUpper();
  const QString t = recortado(textoEditado);
  FilaMedioPago& f = filas[fila];
  const QString cpte = recortado(f.Cpte);

  if (c == QLatin1String("MP_IMPORTE")) {
    if (t.isEmpty()) return falla(QStringLiteral("Debe informar el Importe"));
    // A customer's payment may be negative (change given back).
    const QString numero = pEsProveedores_ ? t : accesos::util().QuitarCaracteres(t, QStringLiteral("-"));
    if (!esNumero(numero)) return falla(QStringLiteral("Campo Importe: Se requiere un valor numerico"));
    if (const QString fuera = importeFueraDeRango(filas, fila, t); !fuera.isEmpty()) return falla(fuera);
    f.Importe = importe(t);
    if (mTotalesCongelados || !servicios_) return {};
    if (servicios_->EsMedioPagoPoint(cpte)) {
      if (!servicios_->ProcesarPagoPointFila())
        return falla(QStringLiteral("El pago con Mercado Pago Point no fue aprobado o fue cancelado."));
      return {};
    }
    const std::optional<CuentaTotales> cuenta = datos_.cuentaPorCodigoOpcional(cpte);
    if (cuenta && vb::EqualsNoCase(cuenta->MedioDePago, u"TJ")) datosTarjeta(f, *cuenta);
    return {};
  }
  if (c == QLatin1String("MP_CLEARING")) {
    if (t.isEmpty()) {
      if (!recortado(f.CodBanco).isEmpty()) f.Clearing = 48;
      return {};
    }
    if (!esNumero(t)) return falla(QStringLiteral("Campo Clearing: Se requiere un valor numerico"));
    const double horas = vb::Val(t);
    for (int h : {24, 48, 72, 96, 120, 144, 168})
      if (horas == h) return {};
    return falla(QStringLiteral("Campo Clearing: Valor incorrecto"));
  }
  if (c == QLatin1String("MP_VENCIMIENTO")) {
    if (t.isEmpty()) {
      if (EsMedioDePagoCheque(cpte)) return falla(QStringLiteral("Campo Vencimiento: Se requiere una Fecha"));
      return {};
    }
    const std::optional<vb::Date> fecha = vb::parseDate(t);
    if (!fecha) return falla(QStringLiteral("Campo Vencimiento: Se requiere una Fecha"));
    const std::optional<vb::Date> delCpte = vb::parseDate(recortado(pFechaCpte));
    if (!recortado(pFechaCpte).isEmpty() && delCpte && *fecha < *delCpte)
      return falla(QStringLiteral("Campo Vencimiento: La fecha no puede ser menor a la fecha del Comprobante (") +
                   pFechaCpte + QStringLiteral(")"));
    return {};
  }
  if (c == QLatin1String("MP_BANCO")) {
    if (t.isEmpty()) {
      if (EsMedioDePagoCheque(cpte)) return falla(QStringLiteral("Codigo de Banco: Se requiere un valor"));
      return {};
    }
    f.NombreBanco = datos_.descripcionBanco(t);
    if (recortado(f.NombreBanco).isEmpty()) return falla(QStringLiteral("Codigo de Banco Inexistente!!1"));
    // Paying with an own cheque: the bank must lead to a ledger account.
    if (pEsProveedores_ && EsCuentaBancariaCheque(cpte) && !datos_.cuentaPorCodigo(ObtieneCuentaBanco(t, false, false)))
      return falla(QStringLiteral("El Banco Informado no es correcto!!"));
    return {};
  }
  if (c == QLatin1String("MP_CUENTA")) return medioDePago(t, filas, fila);
  if (c == QLatin1String("MP_COMPROBANTE")) return comprobante(t, filas, fila);
  // The series, the description and the hidden columns pass unchecked.
  return {};
}

void ReglasPago::datosTarjeta(FilaMedioPago& f, const CuentaTotales& cuenta) {
  const auto entero = [](int n) { return n == 0 ? QString() : QString::number(n); };
  std::array<QString, 5> datos = {f.SocioNro, f.CuponNro, entero(f.CantCuotas), f.Autorizacion, f.Notas};
  // A row with its card surcharge already has its card data.
  const bool marcada = f.Recargo.has_value();
  const bool noPide = noPideDatos(cuenta.NoPideDatosTarjeta);
  if (!noPide) {
    for (QString& d : datos) d = recortado(d);
    if (!marcada) servicios_->PideDatosTarjetaCredito(cuenta.Codigo, cuenta.Descripcion, datos);
  } else {
    const auto uno = [](QString& d) {
      if (recortado(d).isEmpty()) d = QStringLiteral("1");
    };
    uno(datos[0]);
    uno(datos[1]);
    uno(datos[3]);
    if (!marcada) {
      uno(datos[4]);
      datos[2] = QStringLiteral("1");
    }
  }
  f.setTarjeta(recortado(datos[0]));
  f.CuponNro = recortado(datos[1]);
  f.CantCuotas = accesos::util().ValorEntero(recortado(datos[2]));
  f.Autorizacion = recortado(datos[3]);
  if (!marcada) notas(f, recortado(datos[4]));
}

ResultadoCampo ReglasPago::comprobante(const QString& t, FilasPago& filas, int fila) {
  const FilaMedioPago& f = filas[fila];
  const QString cpte = recortado(f.Cpte);
  if (t.isEmpty()) {
    if (EsMedioDePagoCheque(cpte)) return falla(QStringLiteral("Numero Comprobante: Se requiere un valor"));
    return {};
  }
  if (!esNumero(t)) return falla(QStringLiteral("Numero Comprobante: Se requiere un valor numerico"));
  if (!pEsProveedores_) return {};

  const std::optional<CuentaTotales> cuenta = datos_.cuentaPorCodigoOpcional(cpte);
  if (!cuenta) return {};
  if (!vb::EqualsNoCase(cuenta->MedioDePago, u"CH") && !vb::EqualsNoCase(cuenta->MedioDePago, u"DB")) return {};
  const QString banco = recortado(f.CodBanco);
  const QString serie = recortado(f.Serie);
  const QString clave = serie + QStringLiteral("-") + t;

  if (vb::EqualsNoCase(cuenta->TipoVista, u"BC")) {
    QString aviso;
    if (!ValidaNroChequera(banco, serie, accesos::util().ValorDoble(t), &aviso))
      return falla(QStringLiteral("El Numero informado no es valido, verifique el control de Chequeras"), aviso);
    const QString diferido = ObtieneCuentaBanco(banco, true, false);
    if (!diferido.isEmpty() && datos_.existeChequeFirmado(diferido, clave))
      return falla(QStringLiteral("El Numero de Cheque ya se encuentra registrado"));
    if (const int otra = chequeRepetido(filas, fila, banco, serie + t))
      return falla(pagos::AvisoChequeRepetido(otra));
    return {};
  }

  // The portfolio cheque fills the row; the same cheque in another row goes.
  const std::optional<int> otra = pagos::AgregaCheque(datos_, filas, fila, banco, clave);
  cheques_.reset();
  if (!otra) return falla(QStringLiteral("El Cheque Informado es Inexistente!!"));
  ResultadoCampo r;
  if (*otra != 0) r.aviso = pagos::AvisoChequeRepetido(*otra);
  return r;
}

ResultadoCampo ReglasPago::medioDePago(const QString& t, FilasPago& filas, int fila) {
  FilaMedioPago& f = filas[fila];
  const auto listaMedios = [this] {
    QString lista, codigos;
    pagos::ListaMediosDePago(datos_, lista, codigos);
    return lista;
  };
  if (t.isEmpty()) return falla(QStringLiteral("Debe informar el Medio de Pago\r") + listaMedios());
  const std::optional<CuentaTotales> cuenta = datos_.cuentaPorCodigoOpcional(t);
  if (!cuenta) {
    const QString lista = listaMedios();
    if (lista.isEmpty()) return falla(QStringLiteral("No se ha definido las cuentas a utilizar para medios de Pago"));
    return falla(QStringLiteral("Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\r") + lista);
  }
  // The group's accounts, read once per window.
  leerHabilitadas();
  if (!habilitadas_->permite(cuenta->Codigo))
    return falla(QStringLiteral("No esta Autorizado para utilizar este Medio de Pago"));
  const bool tarjeta = cuenta->TipoVista.isEmpty() && vb::EqualsNoCase(cuenta->MedioDePago, u"TJ");
  if (mTotalesCongelados) {
    // Accepting: a card row without data gets placeholders, nothing else.
    if (tarjeta && recortado(f.SocioNro).isEmpty()) {
      f.SocioNro = f.CuponNro = f.Autorizacion = QStringLiteral("1");
      notas(f, QStringLiteral("1"));
    }
    return {};
  }
  cheques_.reset();  // the row's bank may change below
  f.Descripcion = cuenta->Descripcion;
  f.MedioDePago = cuenta->MedioDePago;
  leerSolicitudCredito();
  esSolicitudCredito = vb::EqualsNoCase(cuenta->MedioDePago, u"TJ") && cuenta->Codigo == *ctaSolicitudCredito_;
  if (vb::EqualsNoCase(cuenta->TipoVista, u"BC"))
    f.CodBanco = ObtieneBancoDeCuenta(cuenta->Codigo);
  else if (tarjeta && !cuenta->NoPideDatosTarjeta.isEmpty())
    cuotasTarjeta(f, *cuenta);
  f.CotizacionMoneda = vb::Currency::fromInt(1);
  f.CodMoneda = static_cast<int>(vb::Val(cuenta->Moneda));
  if (!cuenta->Moneda.isEmpty() && vb::Val(cuenta->Moneda) > 1 && servicios_) {
    // A cancelled prompt answers nothing: the row keeps its amount and rate.
    QString moneda = cuenta->Moneda, cotizacion = QStringLiteral("1"), cantidad, monto = importeTexto(f.Importe);
    // The server's date, asked once per window.
    servicios_->PideCotizacionMoneda(moneda, cotizacion, cantidad, monto, fechaServidor());
    // The prompt's amount joins the other rows as a typed one does.
    if (const QString fuera = importeFueraDeRango(filas, fila, monto); !fuera.isEmpty()) return falla(fuera);
    f.CodMoneda = static_cast<int>(vb::Val(moneda));
    f.CotizacionMoneda = pagos::ImportePlano(vb::Trim(cotizacion));
    f.Importe = importe(monto);
    servicios_->MostrarImporteRapido(monto);
  }
  return {};
}

void ReglasPago::cuotasTarjeta(FilaMedioPago& f, const CuentaTotales& cuenta) {
  QString socio = f.SocioNro, cupon = f.CuponNro, autorizacion = f.Autorizacion;
  if (servicios_)
    servicios_->VerCuotas(cuenta.Codigo, mCuotasTarjeta, mImporteTarjeta, mRecargoTarjeta, f.Importe, socio, cupon,
                          autorizacion);
  if (mCuotasTarjeta == 0) mCuotasTarjeta = 1;
  for (QString* d : {&socio, &cupon, &autorizacion})
    if (recortado(*d).isEmpty()) *d = QStringLiteral("1");
  if (noPideDatos(cuenta.NoPideDatosTarjeta)) {
    f.setTarjeta(socio);
    f.CuponNro = cupon;
    f.Autorizacion = autorizacion;
    notas(f, QStringLiteral("1"));
  }
  if (mRecargoTarjeta > vb::Currency()) {
    recargo(f, mRecargoTarjeta);
    f.CantCuotas = mCuotasTarjeta;
    f.Importe = mImporteTarjeta;
    f.Autorizacion = autorizacion;
    f.setTarjeta(socio);
    f.CuponNro = cupon;
  } else if (f.Importe == vb::Currency()) {
    f.Importe = servicios_ ? servicios_->SaldoAPagar() : vb::Currency();
  }
  if (servicios_) servicios_->MostrarImporteRapido(importeTexto(f.Importe));
}

void ReglasPago::leerHabilitadas() {
  if (!habilitadas_) habilitadas_ = lookup::CuentasHabilitadas::Leer();
}

void ReglasPago::leerSolicitudCredito() {
  if (!ctaSolicitudCredito_) ctaSolicitudCredito_ = recortado(Cfg(QStringLiteral("CtaSolicitudCredito")));
}

const QString& ReglasPago::fechaServidor() {
  if (!fechaServidor_) fechaServidor_ = vb::Format(vb::Variant(common::FechaServidor()), QStringLiteral("dd/mm/yyyy"));
  return *fechaServidor_;
}

bool ReglasPago::leerComunes() {
  if (comunesLeidos_) return false;
  comunesLeidos_ = true;
  leerHabilitadas();
  leerSolicitudCredito();
  // Asked of every amount: the terminal's list is read with its first question.
  if (servicios_) servicios_->EsMedioPagoPoint({});
  fechaServidor();
  datos_.todasLasChequeras();
  return true;
}
