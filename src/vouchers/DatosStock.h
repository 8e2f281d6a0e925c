#pragma once
// The reads and writes of a voucher's stock posting: the articles, inputs
// and lot dispatches of the whole voucher read as sets (one statement per
// 500 codes, never one per line), and the stock rows written through one
// prepared statement per column list. Every value is bound; errors are the
// database's, raised to the caller.
#include "SentenciaLigada.h"

#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class DB_Dll;

namespace comprobantes {

// What the posting reads of an article.
struct ArticuloStock {
  QString cuentaProveedor;  // trimmed
  vb::Currency costo;
  QString descripcion;
  QString procedencia;  // trimmed
};

// One input of an article, in the order stored.
struct InsumoStock {
  QString articulo;  // trimmed
  QString unidad;    // trimmed
  double cantidad = 0;
};

// A lot's customs dispatch.
struct DespachoLote {
  QString controladoPor;  // trimmed
  QString descripcion;
  QString origen;  // trimmed
};

// A stock row: its columns and their values, in order.
struct FilaStock {
  QStringList columnas;
  QList<vb::Variant> valores;
  void poner(const QString& columna, vb::Variant valor) {
    columnas << columna;
    valores << std::move(valor);
  }
  SentenciaLigada sentencia() const;
};

class DatosStock {
 public:
  explicit DatosStock(DB_Dll& db);
  ~DatosStock();

  // Keyed by the code as given (the stored form, 25 places).
  QHash<QString, ArticuloStock> Articulos(const QStringList& codigos) const;
  // Keyed by the article code as given; articles without inputs are absent.
  QHash<QString, QList<InsumoStock>> Insumos(const QStringList& articulos) const;
  // Keyed by the trimmed lot number.
  QHash<QString, DespachoLote> Despachos(const QStringList& lotes) const;
  // The voucher type's system, trimmed.
  QString Sistema(const QString& tc) const;
  // The highest sequence stored for the voucher (0 when none).
  double UltimaSecuencia(const QString& tc, const QString& idComprobante) const;
  // The purchase order's reception date, only while it has none.
  static SentenciaLigada Recepcion(const QString& tcOrigen, const QString& cpteOrigen, const vb::Date& fecha);

  // Runs a statement, the INSERTs of one column list kept prepared.
  void Ejecutar(const SentenciaLigada& s);

 private:
  DB_Dll& db_;
  struct Preparadas;
  std::unique_ptr<Preparadas> preparadas_;
};

}  // namespace comprobantes
