#pragma once
// What a recordset knows of one of its columns.
#include "AdoConstants.h"

#include <QString>

namespace ado {

struct FieldInfo {
  QString name;
  int type = adVarWChar;  // DataTypeEnum
  long definedSize = 0;   // characters for texts, bytes for the others
  int precision = 0;
  int numericScale = -1;  // -1: not known
  bool nullable = true;
  bool nativeBoolean = false;  // the database's own Boolean type (PostgreSQL boolean)
  bool typeFromValues = false;  // no declared type: told from the values read
};

}  // namespace ado
