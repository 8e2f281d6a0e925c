#pragma once
// Every statement of the voucher print data: the reads of the stored
// vouchers (headers, observations, tasks, work diary, lines, the related
// order, supplier codes, dispatches, rates) and the writes of the print rows
// and picture rows. Values are bound; the reads of a voucher's lines ask for
// all its articles' supplier codes and all its lots' dispatches at once.
#include "vouchers/impresion/ArmadoImpresion.h"

#include "platform/vb/DateTime.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class DB_Dll;

namespace impresion {

struct CabeceraComprobante {
  std::int64_t id = 0;
  QString tc;
  QString idComprobante;
  QString idComplemento;  // as text
  vb::Variant fecha;
  vb::Variant importe;
  vb::Variant importeSinIva;  // the net after the discounts
  QString letra;
  QString moneda;
  QString codCpteAfip;
  QString documentoTipo;
  QString documentoNumero;
  QString condicionIva;
  QString unegocio;
  vb::Variant comprobanteOrigen;
  QString tcOrigen;
};

struct Observacion {
  QString tipo;
  QString texto;
  QString idComprobante;
  vb::Variant importe, importeSinIva, fechaViaje, nroViaje;
};

struct Tarea {
  QString idTarea, descripcion, adicional;
  vb::Variant horas, valorHora, total, valorHoraSinIva;
};

struct Diario {
  QString idTarea, descripcion, observaciones;
  vb::Variant minutos;
};

struct LineaInsumo {
  QString tc, idComprobante, idArticulo, descripcion, nroLote, nroSerie;
  vb::Variant idUnidad, cantidad, entregado, importe, importeSinIva, alicIva, total, porcDto, impuestos, controladoPor,
      cantidadUd, idUnidadBase, equivUdBase, cantidadOrigen, udPr, importeUd, exento, itc;
};

struct Despacho {
  vb::Variant controladoPor;
  QString descripcion;
};

// Which vouchers a fill selects.
struct Seleccion {
  QString tc;  // prepared type; empty with ids for any type
  QStringList idComprobantes;
  QList<std::int64_t> ids;
  bool porRango = false;
  QString desde, hasta;
  std::int64_t complementoDesde = 0, complementoHasta = 0;
  bool soloDesde = false;  // the range's last end is empty
};

class DatosImpresion {
 public:
  explicit DatosImpresion(DB_Dll& db);
  ~DatosImpresion();

  QList<CabeceraComprobante> Comprobantes(const Seleccion& s) const;
  QString TipoDeId(std::int64_t id) const;
  QString CAE(const QString& tc, const QString& idComprobante) const;
  QString NombreMoneda(const QString& codigo) const;
  // The latest rate of that day of the currency ("2" reads MONEDA2).
  std::optional<vb::Variant> Cotizacion(const QString& moneda, const vb::Date& dia) const;

  // Observations, task lines and lines of one voucher, in ID order.
  QList<Observacion> Observaciones(const QString& tc, const QString& idComprobante, const QString& complemento) const;
  QList<Tarea> Tareas(const QString& tc, const QString& idComprobante, const QString& complemento,
                      const QString& idTarea) const;
  QList<Diario> Diarios(const QString& tc, const QString& idComprobante, const QString& complemento,
                        const QString& idTarea) const;
  QList<LineaInsumo> Insumos(const QString& tc, const QString& idComprobante,
                             const std::optional<QString>& complemento) const;
  // Articles of the order still pending, by code trimmed.
  QSet<QString> PendientesPedido(const QString& idComprobante) const;
  // Supplier codes by article code trimmed.
  QHash<QString, QString> CodigosProveedor(const QStringList& articulos) const;
  // Dispatches by lot number trimmed.
  QHash<QString, Despacho> Despachos(const QStringList& lotes) const;
  // 'XX' texts the user's kept rows of the voucher already hold.
  QSet<QString> DespachosImpresos(const QString& usuario, const QString& tc, const QString& idComprobante,
                                  const QString& complemento) const;

  // ---- writes, inside the caller's transaction ----
  void BorrarFilas(const QString& usuario);
  void InsertarFila(const QString& usuario, const ComprobanteImpreso& c, const FilaImpresion& f);
  void ActualizarConservadas(const QString& usuario, const ComprobanteImpreso& c);
  void ReemplazarImagenes(const QString& clave, const ComprobanteImpreso& c);

 private:
  struct Preparadas;
  DB_Dll& db_;
  std::unique_ptr<Preparadas> preparadas_;
};

}  // namespace impresion
