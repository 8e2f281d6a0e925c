#pragma once
// The saved design of a control, as its host container keeps it: typed
// values under names that compare without regard to case. Reading a missing
// name gives the reader's default; writing a value equal to the writer's
// default leaves no entry, so a design only carries what differs. Saved as
// a small JSON document that keeps each value's type.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace ui {

class PropertyBag {
 public:
  // The stored value converted to the type of `defaultValue` (when that is
  // valid), or `defaultValue` when the name is missing. A stored value that
  // cannot be converted raises run-time error 13.
  QVariant ReadProperty(const QString& name, const QVariant& defaultValue = {}) const;
  // Stores the value; a value equal to a valid `defaultValue` removes the
  // entry instead. Numbers compare by value, texts exactly.
  void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = {});

  bool Contains(const QString& name) const;
  // Names as first written, in that order.
  QStringList Names() const;
  int Count() const { return int(entries_.size()); }
  bool IsEmpty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

  QByteArray toJson() const;
  // An unreadable document gives an empty bag and *ok false.
  static PropertyBag fromJson(const QByteArray& json, bool* ok = nullptr);
  bool save(const QString& path) const;
  bool load(const QString& path);

 private:
  struct Entry {
    QString name;
    QVariant value;
  };
  std::vector<Entry>::const_iterator find(const QString& name) const;
  std::vector<Entry> entries_;
};

}  // namespace ui
