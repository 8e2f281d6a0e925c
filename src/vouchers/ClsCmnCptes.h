#pragma once
// The voucher engine: one per voucher-entry window (the host), which hands
// its line grids, cell editors and status bar to the members one call at a
// time. The engine keeps no grid; between calls it holds the public fields
// below and the settings read once, when it is created.
//
// Members are grouped by concern, one source file each (ClsCmnCptes_*.cpp):
// creation and state, grid layout and editors here; the further members add
// their own group below.
#include "DisenoGrillas.h"
#include "EditorCelda.h"
#include "GrillaComprobante.h"

#include <QString>
#include <cstdint>

class ClsCmnCptes {
 public:
  // Reads PIVA, AsientosXStock, entregado_mostrador and LenDescripcion.
  ClsCmnCptes();

  // Public fields, set by the host or by a load.
  bool DebitoProveedor = false;  // a debit note towards a supplier
  // The longest description a stock row takes. Not limited to 16 bits: a
  // large setting is kept as it is.
  std::int64_t gLenDesc = 100;
  QString NPP_Cliente;  // customer and number of an order invoiced sheet by sheet
  QString NPP_IDCpte;
  bool esElectronica = false;         // no line limit
  bool esCreditoElectronica = false;  // read by the host only

  // The settings as read at creation.
  double tasaIvaGeneral() const { return tasaIvaGeneral_; }
  bool asientosPorStock() const { return asientosPorStock_; }
  bool entregadoMostrador() const { return entregadoMostrador_; }

  // --- Cell editors and columns.
  // Prepares the editor for the column: data field, look-up and longest
  // entry, from a reset. False (and the missing property in `falta`) when
  // the editor lacks one of them; nothing is raised.
  bool TextPropiedades(comprobantes::EditorCelda& texto, std::int32_t& Columna, QString* falta = nullptr);
  // Shows a column at 1000 twips or hides it; a column outside the grid is
  // passed over. The last two arguments are accepted and not used.
  void SetColVisible(comprobantes::GrillaComprobante& grd, std::int32_t ColIndex, bool Visible, int anchoChars = 0,
                     const void* obj = nullptr);

  // --- Grid layout.
  // Lays out the grids given (a null grid is skipped) for voucher type TC:
  // tasks, articles, other concepts, item counts. Widths are measured with
  // `obj`, or with each grid's own font when it is empty. The editor of a
  // task or other-concepts grid being laid out is required (error 91 before
  // anything changes when it is missing); the article editor is optional.
  void InicializaGrids(comprobantes::GrillaComprobante* MSFlexGrid1, comprobantes::GrillaComprobante* MSFlexGrid2,
                       comprobantes::GrillaComprobante* MSFlexGrid3, comprobantes::EditorCelda* txtEdit,
                       comprobantes::EditorCelda* TxtEdit2, comprobantes::EditorCelda* txtEdit3,
                       const comprobantes::Medida& obj, QString& TC,
                       comprobantes::GrillaComprobante* MSFlexGrid4);

 private:
  double tasaIvaGeneral_ = 0;
  bool asientosPorStock_ = false;
  bool entregadoMostrador_ = false;
};
