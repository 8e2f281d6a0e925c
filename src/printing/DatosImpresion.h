#pragma once
// Every statement the printing of a voucher needs: its type's system, its
// business unit, whether it is electronic, the report files by name, the
// printer set-up, how an invoice was paid, the accounting entries to print,
// the extra prints of order notes and what an order ticket reads. Nothing
// is written; values are bound.
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class DB_Dll;

namespace imprimir {

// A row of TA_REPORTES: ARCHIVO to ARCHIVO4, each as stored ("" for null).
using ArchivosReporte = std::array<QString, 4>;

struct UnidadNegocio {
  QString RutaReporte;  // trimmed
  bool UsaEfc = false;
};

// Printer set-up of a voucher type and letter (TA_CONFIG_IMP_CPTE).
struct ImpresoraCpte {
  QString Impresora, Destino;  // trimmed
  vb::Variant Copias, Lineas;  // as stored
};

// An invoice's payments by kind: cash, card, other, cheque.
struct PagosComprobante {
  QString DescEfectivo, DescTarjeta, DescOtros, DescCheque;
  vb::Currency Efectivo, Tarjeta, Otros, Cheque;
};

struct AsientoCpte {
  QString MesOperativo, NumeroAsiento, Periodo;
};

// Extra print of an order note: article groups and business units, and the printer.
struct ImpresionNotaPedido {
  QString ValorAux, Valor;
};

struct CabeceraComanda {
  QString Transporte, IdVendedor, Nombre;
  vb::Variant Importe;
};

struct LineaComanda {
  QString Descripcion, TalleDefault;
  vb::Variant Cantidad, Preparada, AFacturar, Importe, Pesable;
};

class DatosImpresion {
 public:
  explicit DatosImpresion(DB_Dll& db) : db_(db) {}

  // V_TA_CPTE has the type with that SISTEMA.
  bool TipoDeSistema(const QString& tc, const QString& sistema);
  // SISTEMA of a type, "" when there is none.
  QString SistemaDelTipo(const QString& codigo);
  QString UnidadDelComprobante(const QString& tc, const QString& id);
  // The voucher is electronic: its Fecha_CPTE (maybe null); nullopt when it is not.
  std::optional<vb::Variant> Electronico(const QString& tc, const QString& id);
  // The voucher's own date (V_MV_CPTE.FECHA); null when there is no row.
  vb::Variant FechaComprobante(const QString& tc, const QString& id);
  // An amount column of the voucher's row (a withholding's); null when there is no row.
  vb::Variant ImporteComprobante(const QString& tc, const QString& id, const QString& columna);
  QString CondicionIva(const QString& codigo);
  // The voucher has a stock movement (V_MV_STOCK).
  bool TieneMovimientosStock(const QString& tc, const QString& id);

  std::optional<ArchivosReporte> Reportes(const QString& nombre);
  // The first row named 'OPG-X' or 'PG-X'.
  std::optional<ArchivosReporte> ReportesLiqOpg();
  std::optional<UnidadNegocio> UnidadPorCodigo(const QString& codigo);
  std::optional<UnidadNegocio> UnidadPorPuntoDeVenta(const QString& pdv);

  // The station's row, else the common row (no user) of the type and letter.
  std::optional<ImpresoraCpte> Impresora(const QString& tc, const QString& letra, const QString& usuario);

  PagosComprobante Pagos(const QString& tc, const QString& id);
  QList<AsientoCpte> Asientos(const QString& tc, const QString& id, const QString& fecha);

  QList<ImpresionNotaPedido> ImpresionesNotaPedido();
  // The article codes of the note whose group or business unit is listed.
  QStringList ArticulosNotaPedido(const QString& tc, const QString& id, const QStringList& grupos,
                                  const QStringList& unidades);

  std::optional<CabeceraComanda> Cabecera(const QString& tc, const QString& id);
  QList<LineaComanda> Lineas(const QString& tc, const QString& id);
  QString NombreMozo(const QString& idVendedor);

 private:
  DB_Dll& db_;
};

}  // namespace imprimir
