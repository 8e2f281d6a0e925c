#include "Parameter.h"

#include "AdoConstants.h"
#include "platform/vb/Variant.h"

namespace ado {

struct Parameter::Data {
  QString name;
  long type = adEmpty;
  long direction = adParamInput;
  long size = 0;
  vb::Variant value;
};

Parameter::Parameter() : d_(std::make_shared<Data>()) {}

QString Parameter::Name() const { return d_->name; }
void Parameter::setName(const QString& name) { d_->name = name; }
long Parameter::Type() const { return d_->type; }
void Parameter::setType(long type) { d_->type = type; }
long Parameter::Direction() const { return d_->direction; }
void Parameter::setDirection(long direction) { d_->direction = direction; }
long Parameter::Size() const { return d_->size; }
void Parameter::setSize(long size) { d_->size = size; }
vb::Variant Parameter::Value() const { return d_->value; }
void Parameter::setValue(const vb::Variant& value) { d_->value = value; }

}  // namespace ado
