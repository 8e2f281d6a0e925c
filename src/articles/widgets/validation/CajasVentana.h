#pragma once
// The article window's price boxes and settings as the price core takes them.
#include "articles/widgets/frmMA_Articulos.h"
#include "articles/validation/PreciosArticulo.h"
#include "config/Cfg.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/VbError.h"

#include <QLineEdit>

namespace articulos {

class CajasVentana : public CajasPrecios {
 public:
  explicit CajasVentana(const frmMA_Articulos& w) : w_(w) {}
  QString Texto(const QString& dato) const override { return caja(dato)->text(); }
  void Escribe(const QString& dato, const QString& texto) override { caja(dato)->setText(texto); }
  bool Existe(const QString& dato) const override { return w_.txtFields.ByDataField(dato) != nullptr; }

 private:
  QLineEdit* caja(const QString& dato) const {
    QLineEdit* c = w_.txtFields.ByDataField(dato);
    if (!c) vb::Raise(vb::errSubscriptOutOfRange);
    return c;
  }
  const frmMA_Articulos& w_;
};

// `claseProveedor` and `exento` as the window works them out.
inline AjustesPrecios AjustesVentana(const frmMA_Articulos& w, int claseProveedor, bool exento) {
  AjustesPrecios a;
  a.claseListaProveedor = claseProveedor;
  a.preciosConIva = w.Edicion.ajustes.preciosConIva;
  a.costoConIva = w.Edicion.ajustes.costoConIva;
  a.exento = exento;
  a.decimales = w.Edicion.ajustes.decimales;
  a.ivaGeneral = [] { return corwprint::Utilidades::instancia().ValorMoneda(Cfg(QStringLiteral("PIVA"))); };
  return a;
}

}  // namespace articulos
