#pragma once
// The rows a workbook export writes: the fields of a query (name, ADO type,
// defined size) and its records in order, read one at a time. An export of
// a query reads a recordset; other sources (a benchmark's generated rows)
// give the same answers.
#include "platform/ado/AdoConstants.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <memory>

namespace ado {
class Recordset;
}

class ExportacionFuente {
 public:
  virtual ~ExportacionFuente() = default;

  virtual int Campos() const = 0;
  virtual QString Nombre(int campo) const = 0;
  virtual int Tipo(int campo) const = 0;
  virtual long DefinedSize(int campo) const = 0;

  virtual bool BOF() const = 0;
  virtual bool Eof() const = 0;
  virtual void MoveNext() = 0;
  // The current record's value (Null for a database null).
  virtual vb::Variant Valor(int campo) const = 0;
  virtual long AbsolutePosition() const = 0;  // 1-based
  virtual long RecordCount() const = 0;

  // The records of an open recordset, which must outlive the source.
  static std::unique_ptr<ExportacionFuente> DeRecordset(ado::Recordset& rs);
  // Opens the query into `rs` through gDB as the exports read it (forward
  // only, read only, Oracle form), with the caller's options (a query a user
  // wrote: ado::adExecuteReadOnly); true when it gave rows. A failure has
  // been reported by the data-access object.
  static bool AbrirConsulta(const QString& sql, ado::Recordset& rs, long opciones = ado::adCmdUnspecified);
};
