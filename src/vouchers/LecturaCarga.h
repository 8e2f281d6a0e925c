#pragma once
// The reads of loading a stored voucher into the line grids: its header, task
// lines, article lines and other concepts, and what the article lines look up
// (article master, unit equivalences, applied quantities, the lists' VAT
// flag, the lot a stock movement of the voucher carries), each as one set for the whole voucher, so
// that a voucher of any size costs the same few statements. Every value is
// bound; the host's further conditions come with their values bound too.
// Database errors are raised to the caller.
#include "platform/vb/Variant.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DB_Dll;

namespace comprobantes {

// One row as read, its columns by name without regard to case.
class FilaLeida {
 public:
  // Empty for a column the row lacks.
  vb::Variant operator[](QStringView columna) const;
  bool tiene(QStringView columna) const;
  // The value through SinNulo, trimmed.
  QString texto(QStringView columna) const;
  bool esNulo(QStringView columna) const;

 private:
  friend class LecturaCarga;
  // The names are shared by every row of one read.
  std::shared_ptr<const QHash<QString, int>> nombres_;
  std::vector<vb::Variant> valores_;
};
using FilasLeidas = std::vector<FilaLeida>;

// A condition the host adds to the key of a query ("AND ..." with "?" marks)
// and the values for its marks.
struct CondicionLigada {
  QString sql;
  QList<vb::Variant> valores;
};

// Which stored voucher: type, number (branch 4, number 8, letter 1), and the
// complement of a sales voucher or the supplier of a purchase one.
struct ClaveCarga {
  QString tc;
  QString sucNroLetra;
  std::int64_t idComplemento = 0;
  bool compras = false;
  QString proveedor;
};

// How the article lines are chosen and ordered.
struct SeleccionInsumos {
  // Only the lines still to invoice of a prepared order (quantity not
  // negative, something to invoice); the host's condition is not used then.
  bool soloPorFacturar = false;
  bool porCodigo = false;  // by article code, else in the order of entry
  std::optional<CondicionLigada> condicion;
};

struct PedidoLectura {
  ClaveCarga clave;
  QString cpteDestino;
  QString letraDestino;
  std::optional<CondicionLigada> condicionTareas;
  SeleccionInsumos insumos;
};

// Everything one load reads.
struct DatosLeidos {
  std::optional<FilaLeida> cabecera;
  FilasLeidas tareas;
  FilasLeidas insumos;
  FilasLeidas otrosConceptos;
  // Lines per printed sheet of the destination type and letter; 9999 when
  // it has none.
  long long limite = 9999;
  // The voucher type belongs to the purchase system.
  bool tipoCompras = false;

  // By article code as lineas::claveIndice keeps it.
  QHash<QString, FilaLeida> articulos;          // master rows of the lines' articles
  QHash<QString, QString> tiposArticulo;        // article type key -> description
  QHash<QString, double> aplicado;              // applied by later vouchers of this one
  QHash<QString, QString> loteDeStock;          // lot of the voucher's first stock movement
  QSet<QString> conEquivalencias;               // articles with unit equivalences of their own
  FilasLeidas equivalencias;                    // their rows of S_TA_EQUIV
  // Accounts named by the leading word of an other concept, by that word:
  // the account's main code, found by it or by its optional code, when the
  // account is not a title one.
  QHash<QString, QString> cuentasDeConceptos;
  // Whether a sales list's prices include VAT, by claveLista(article, list);
  // a pair the view lacks is absent.
  QHash<QString, bool> listaConIva;

  static QString claveLista(const QString& articulo, const QString& lista);
};

// The leading word of an other concept, which may name its account; empty
// for a concept of one word.
QString PalabraDeCuenta(const QString& concepto);

class LecturaCarga {
 public:
  explicit LecturaCarga(DB_Dll& db) : db_(db) {}

  DatosLeidos Leer(const PedidoLectura& pedido) const;

  // The voucher's header and article lines alone (the repair pass's reads).
  std::optional<FilaLeida> Cabecera(const ClaveCarga& clave) const;
  FilasLeidas Insumos(const ClaveCarga& clave) const;
  // Master rows of the codes (stored form, as the lines hold them).
  QHash<QString, FilaLeida> Articulos(const QStringList& codigos) const;

 private:
  // The rows a statement with " IN (%1)" gives for these codes: the list of
  // codes bound, or `enVez` (a sub-query and its values) when given.
  struct Subconsulta {
    QString sql;
    QList<vb::Variant> valores;
  };
  void porCodigos(const QStringList& codigos, const Subconsulta* enVez, const QString& sql,
                  const std::function<void(FilaLeida&)>& fila) const;
  QHash<QString, FilaLeida> articulos(const QStringList& codigos, const Subconsulta* enVez) const;
  FilasLeidas filas(const QString& sql, const QList<vb::Variant>& valores) const;
  QString condicionClave(const ClaveCarga& clave, QList<vb::Variant>& valores) const;

  DB_Dll& db_;
};

}  // namespace comprobantes
