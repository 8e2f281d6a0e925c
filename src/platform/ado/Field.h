#pragma once
// One column of a recordset's current row, as ADO's Field: a light handle
// that reads and writes through its recordset.
#include <QByteArray>
#include <QString>

namespace vb {
class Variant;
}

namespace ado {

class RecordsetState;

class Field {
 public:
  QString Name() const;
  int Type() const;         // DataTypeEnum
  long DefinedSize() const;
  long ActualSize() const;
  int Precision() const;
  int NumericScale() const;
  long Attributes() const;  // adFldMayBeNull, adFldUpdatable, ...

  // The value of the current row (Null for a database null); 3021 when there
  // is no current row.
  vb::Variant Value() const;
  // Assigning starts an edit (adEditInProgress); on a read-only recordset it
  // raises 3251.
  void setValue(const vb::Variant& v);
  vb::Variant OriginalValue() const;
  // The bytes of a binary column.
  QByteArray bytes() const;

 private:
  friend class Fields;
  friend class Recordset;
  Field(RecordsetState* state, int column) : state_(state), column_(column) {}
  RecordsetState* state_;
  int column_;
};

enum FieldAttributeEnum : long {
  adFldUpdatable = 0x4,
  adFldFixed = 0x10,
  adFldIsNullable = 0x20,
  adFldMayBeNull = 0x40,
  adFldLong = 0x80,
  adFldKeyColumn = 0x8000,
};

}  // namespace ado
