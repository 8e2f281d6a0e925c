#pragma once
// What the totals engine asks of the sales totals window. The figures are
// not here: the window is made over the voucher's session and shows and
// edits its totals there (sales/EdicionComprobante.h). The window implements
// this; the engine never sees a widget, and tests hand it a double.
#include <QString>

class VentanaTotales {
 public:
  virtual ~VentanaTotales() = default;

  virtual void CalcularTotales(bool CalcularIVA, bool ReCalcularNeto) = 0;
  virtual void InicializaGrids() = 0;
  virtual void MediosPagoDefault() = 0;
  // Totals the payments; shows the window only when asked to.
  virtual void ObtieneTotales(bool Mostrar) = 0;
  // Modal: returns once the window's accept or cancel hid it.
  virtual void MostrarModal() = 0;
  virtual void Ocultar() = 0;
  // The totals tab shown or hidden (only the payments are left).
  virtual void setTabTotalesVisible(bool visible) = 0;
  // The boxes "PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec"
  // and "AlicIva2", by the user's discount rights.
  virtual void habilitarDescuentos(bool habilitar) = 0;
  // The box "AlicIVA".
  virtual void setTextoAlicIva(const QString& texto) = 0;
  // A box's text by its data field ("TxtTot_Debitos", "TxtTot_Cobrado",
  // "TxtTot_Creditos", "TxtTot_Descuentos", "TxtAnticipo"). Reading or
  // writing a box loads a window not yet loaded, which fills its boxes.
  virtual QString texto(const QString& campo) = 0;
  virtual void setTexto(const QString& campo, const QString& texto) = 0;
  // The check box "ChkNoPasarACosto": 0 clear, 1 ticked, 2 greyed (it
  // loads the window as a box does).
  virtual int noPasarACosto() = 0;
};
