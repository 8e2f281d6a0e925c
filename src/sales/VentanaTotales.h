#pragma once
// What the totals engine exchanges with the sales totals window: the
// window's public values it fills before the show and reads back after an
// accept, and the few operations it calls. The window implements this; the
// engine never sees a widget, and tests hand it a double.
#include "platform/vb/Currency.h"

#include <QString>
#include <array>

struct VariablesTotales {
  // Filled by the engine.
  QString apTC, apCpte, pCondicionIVA;
  QString pIdPercepIVA, pIdPercepIB;
  bool pesModificacion = false;
  bool pTotalManual = false;
  vb::Currency pParcial, pImpuestoInterno, pimpuestoITC, pNetoGravado, pNetoGravado1, pNetoGravado2, pNetoGravado3,
      pNetoNoGravado;
  QString pAlicIVA, pAlicIVARec, pAlicIVA2, pAlicIVA3;
  vb::Currency pImporteIVA, pImporteIVARec, pImporteIVA2, pImporteIVA3;
  vb::Currency pImporteFCAnticipo;
  double pDescuento = 0, pDescuento1 = 0, pDescuento2 = 0, pDescuento3 = 0;
  vb::Currency pServiciosSinIVA, pRepuestosSinIVA, pOtrosSinIVA;
  bool pNoHabilitarMediosDePago = false, pEsProveedores = false, pEsFacturaContado = false,
       pTieneTasaIVADiferencial = false;
  vb::Currency pImporteIvaServicios, pNetoGravadoServicios, pNetoNOGravadoServicios;
  vb::Currency pImporteIvaInsumos, pNetoGravadoInsumos, pNetoNOGravadoInsumos;
  vb::Currency pImporteIvaOtrosC, pNetoGravadoOtrosC, pNetoNOGravadoOtrosC;
  vb::Currency pPercepcionIVA, pPercepcionIBrutos, pPercepcionOTRAS, pPercepcionGan;
  vb::Currency pTotalCobrarComanda, pTotal, pCotizacion;
  std::array<double, 5> PorcMDescuento{};
  bool YaPaso = false;
  QString TcCtrol, pTipoCpte;
  int pModoPedido = 0;
  bool PEnControladorFiscal = false;

  // Read back after an accept.
  bool pAcepto = false;
  vb::Currency pImporteDescuento, pImporteDescuento1, pImporteDescuento2, pImporteDescuento3, pSubtotal;
  vb::Currency pNetoGravado1CDto, pNetoGravado2CDto, pNetoGravado3CDto;
  QString pCtaPercepcionesOtras;
  int scCuotas = 0;
  bool esSolicitudCredito = false;
  vb::Currency scImporte;
  vb::Currency mTotalRetGan, mTotalRetIB, mTotalRetIVA, mTotalRetOTRAS;
  bool pCargoMediosDePago = false;
  bool pImprimirRecibo = false;
  std::array<vb::Currency, 5> ImpMDescuento{};
  QString MpNombreEfectivo, MpNombreTarjeta;
  bool IvaComputable = false;
};

class VentanaTotales {
 public:
  virtual ~VentanaTotales() = default;
  VariablesTotales v;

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
