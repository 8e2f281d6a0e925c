#include "PropertyBag.h"

#include "platform/vb/VbError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>

namespace ui {

namespace {

bool isNumber(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
      return true;
    default:
      return false;
  }
}

bool sameValue(const QVariant& a, const QVariant& b) {
  if (isNumber(a) && isNumber(b)) return a.toDouble() == b.toDouble();
  if (a.metaType() == b.metaType()) return a == b;
  return false;
}

}  // namespace

std::vector<PropertyBag::Entry>::const_iterator PropertyBag::find(const QString& name) const {
  return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.name.compare(name, Qt::CaseInsensitive) == 0;
  });
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
  const auto it = find(name);
  if (it == entries_.end()) return defaultValue;
  QVariant value = it->value;
  if (defaultValue.isValid() && value.metaType() != defaultValue.metaType()) {
    if (!value.convert(defaultValue.metaType())) vb::Raise(vb::errTypeMismatch);
  }
  return value;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) {
  const auto it = find(name);
  const bool leaveOut = defaultValue.isValid() && sameValue(value, defaultValue);
  if (it != entries_.end()) {
    const auto pos = entries_.begin() + (it - entries_.cbegin());
    if (leaveOut)
      entries_.erase(pos);
    else
      pos->value = value;
    return;
  }
  if (!leaveOut) entries_.push_back({name, value});
}

bool PropertyBag::Contains(const QString& name) const { return find(name) != entries_.end(); }

QStringList PropertyBag::Names() const {
  QStringList names;
  for (const Entry& e : entries_) names << e.name;
  return names;
}

QByteArray PropertyBag::toJson() const {
  QJsonArray list;
  for (const Entry& e : entries_) {
    QJsonObject o;
    o.insert(QStringLiteral("name"), e.name);
    o.insert(QStringLiteral("type"), QString::fromLatin1(e.value.metaType().name()));
    o.insert(QStringLiteral("value"), QJsonValue::fromVariant(e.value));
    list.append(o);
  }
  return QJsonDocument(list).toJson(QJsonDocument::Indented);
}

PropertyBag PropertyBag::fromJson(const QByteArray& json, bool* ok) {
  PropertyBag bag;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  const bool readable = error.error == QJsonParseError::NoError && doc.isArray();
  if (ok) *ok = readable;
  if (!readable) return bag;
  for (const QJsonValue& item : doc.array()) {
    const QJsonObject o = item.toObject();
    const QString name = o.value(QStringLiteral("name")).toString();
    if (name.isEmpty()) continue;
    QVariant value = o.value(QStringLiteral("value")).toVariant();
    const QMetaType type = QMetaType::fromName(o.value(QStringLiteral("type")).toString().toLatin1());
    if (type.isValid()) value.convert(type);
    bag.WriteProperty(name, value);
  }
  return bag;
}

bool PropertyBag::save(const QString& path) const {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(toJson());
  return file.commit();
}

bool PropertyBag::load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  bool ok = false;
  PropertyBag read = fromJson(file.readAll(), &ok);
  if (ok) *this = std::move(read);
  return ok;
}

}  // namespace ui
