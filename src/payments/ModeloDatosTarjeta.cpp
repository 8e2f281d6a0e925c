#include "ModeloDatosTarjeta.h"

#include "data/Accesos.h"

#include "platform/vb/Strings.h"

#include <utility>

namespace pagos {

ModeloDatosTarjeta::ModeloDatosTarjeta(QString cuenta, QString descripcion, const DatosCupon& actuales)
    : cuenta_(std::move(cuenta)), descripcion_(std::move(descripcion)) {
  cajas = {vb::Trim(actuales.socio), vb::Trim(actuales.cupon), vb::Trim(actuales.cuotas),
           vb::Trim(actuales.autorizacion), vb::Trim(actuales.observaciones)};
}

ModeloDatosTarjeta::Foco ModeloDatosTarjeta::AvanceNumero() {
  const QString t = vb::Trim(cajas.socio);
  if (t.startsWith(QStringLiteral("%b"), Qt::CaseInsensitive)) {
    const QString r = t.mid(2);
    const qsizetype n = r.indexOf(u'&');
    if (n <= 1) return Foco::Queda;
    cajas.socio = r.left(n);
    // The holder's name runs to the next separator (or to the end).
    const QString resto = r.mid(n + 1);
    const qsizetype fin = resto.indexOf(u'&');
    cajas.observaciones = fin < 0 ? resto : resto.left(fin);
    return Foco::Cupon;
  }
  if (t.size() > 10) {
    QString normal = accesos::util().NormalizarTexto(t);
    if (normal.size() > 10) normal = normal.left(10);
    cajas.socio = normal;
  }
  return Foco::Siguiente;
}

bool ModeloDatosTarjeta::faltanObligatorios() const {
  const DatosCupon d = TomarDatos();
  return d.cupon.isEmpty() || d.socio.isEmpty() || d.cuotas.isEmpty() || d.autorizacion.isEmpty();
}

DatosCupon ModeloDatosTarjeta::TomarDatos() const {
  return {vb::Trim(cajas.socio), vb::Trim(cajas.cupon), vb::Trim(cajas.cuotas), vb::Trim(cajas.autorizacion),
          vb::Trim(cajas.observaciones)};
}

std::optional<DatosCupon> PideDatosTarjetaCredito(const QString& cuenta, const QString& descripcion,
                                                  const DatosCupon& actuales,
                                                  const std::function<bool(ModeloDatosTarjeta&)>& mostrar) {
  ModeloDatosTarjeta m(cuenta, descripcion, actuales);
  if (!mostrar || !mostrar(m)) return std::nullopt;
  return m.TomarDatos();
}

}  // namespace pagos
