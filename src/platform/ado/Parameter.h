#pragma once
// One parameter of a Command, as ADO's Parameter: name, type, direction, size
// and value. A Parameter is a handle: copies share one parameter, so the one
// appended to a command's Parameters can be given new values afterwards
// through any copy, as with an object reference.
//
// Only input parameters are sent; a command with an output or return-value
// parameter raises 3251 when it runs. Size is kept, not enforced.
#include <QString>
#include <memory>

namespace vb {
class Variant;
}

namespace ado {

enum ParameterDirectionEnum : int {
  adParamUnknown = 0,
  adParamInput = 1,
  adParamOutput = 2,
  adParamInputOutput = 3,
  adParamReturnValue = 4,
};

class Parameter {
 public:
  // An input parameter of no declared type (adEmpty) and Empty value.
  Parameter();

  QString Name() const;
  void setName(const QString& name);
  long Type() const;  // DataTypeEnum
  void setType(long type);
  long Direction() const;  // ParameterDirectionEnum
  void setDirection(long direction);
  long Size() const;
  void setSize(long size);
  vb::Variant Value() const;
  void setValue(const vb::Variant& value);

  // Both handles name the same parameter.
  bool sameAs(const Parameter& other) const { return d_ == other.d_; }

 private:
  struct Data;
  std::shared_ptr<Data> d_;
};

}  // namespace ado
