#pragma once
// A control array: controls of one kind sharing one name, reached by an
// index that need not start at 0 nor be contiguous. Elements made with the
// window are registered with Add; Load makes a new one at run time, as a
// copy of the lowest element (placement, font, data field, tag, ...) that
// starts hidden. Each element carries its index as the property "Index".
//
//   ui::ControlArray<QLineEdit> txtFields;
//   txtFields.Add(0, new QLineEdit(this));
//   txtFields[0]->setText("...");
//   for (QLineEdit* t : txtFields) ...          // in index order
//   QLineEdit* prov = txtFields.ByDataField("CUENTAPROVEEDOR");
#include "ControlData.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace ui {

namespace detail {
// Load's copy of the lowest element's settings onto a new element.
void CopyForLoad(const QWidget* from, QWidget* to);
[[noreturn]] void NoSuchElement(int index);   // error 340
[[noreturn]] void AlreadyLoaded(int index);   // error 360
[[noreturn]] void CannotUnload(int index);    // error 362
}  // namespace detail

template <class T>
class ControlArray {
  using Map = std::map<int, QPointer<T>>;

 public:
  // Makes the new element for Load; by default a T on the lowest element's parent.
  using Factory = std::function<T*(QWidget* parent)>;

  ControlArray() = default;
  explicit ControlArray(Factory factory) : factory_(std::move(factory)) {}
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  // Registers an element made with the window.
  T* Add(int index, T* control) {
    if (Exists(index)) detail::AlreadyLoaded(index);
    control->setProperty("Index", index);
    items_[index] = control;
    return control;
  }

  bool Exists(int index) const {
    const auto it = items_.find(index);
    return it != items_.end() && it->second;
  }

  // The element; a missing one raises error 340.
  T* operator[](int index) const { return Item(index); }
  T* operator()(int index) const { return Item(index); }
  T* Item(int index) const {
    const auto it = items_.find(index);
    if (it == items_.end() || !it->second) detail::NoSuchElement(index);
    return it->second;
  }

  int Count() const {
    int n = 0;
    for (const auto& [index, control] : items_) n += control ? 1 : 0;
    return n;
  }
  // Lowest and highest index; 0 and -1 for an empty array, so loops run no times.
  int LBound() const {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      if (it->second) return it->first;
    }
    return 0;
  }
  int UBound() const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      if (it->second) return it->first;
    }
    return -1;
  }
  std::vector<int> Indices() const {
    std::vector<int> out;
    for (const auto& [index, control] : items_) {
      if (control) out.push_back(index);
    }
    return out;
  }

  // A new element at index, copied from the lowest element and hidden.
  T* Load(int index) {
    if (Exists(index)) detail::AlreadyLoaded(index);
    T* model = Item(LBound());
    T* control = factory_ ? factory_(model->parentWidget()) : new T(model->parentWidget());
    detail::CopyForLoad(model, control);
    control->hide();
    Add(index, control);
    loaded_.insert(index);
    return control;
  }

  // Removes an element made by Load; the window's own elements stay (error 362).
  void Unload(int index) {
    T* control = Item(index);
    if (!loaded_.count(index)) detail::CannotUnload(index);
    loaded_.erase(index);
    items_.erase(index);
    control->hide();
    control->deleteLater();
  }

  // Index of an element of this array, -1 when it is none of them.
  int IndexOf(const QObject* control) const {
    for (const auto& [index, element] : items_) {
      if (element && element == control) return index;
    }
    return -1;
  }

  // The element whose data field is field, compared without regard to case
  // (the lowest index when several share it); nullptr / -1 when none.
  int IndexOfDataField(const QString& field) const {
    for (const auto& [index, control] : items_) {
      if (control && DataField(control).compare(field, Qt::CaseInsensitive) == 0) return index;
    }
    return -1;
  }
  T* ByDataField(const QString& field) const {
    const int index = IndexOfDataField(field);
    return index < 0 ? nullptr : Item(index);
  }

  // Iteration over the elements in index order.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T* const*;
    using reference = T*;

    const_iterator() = default;
    const_iterator(typename Map::const_iterator it, typename Map::const_iterator end) : it_(it), end_(end) {
      skip();
    }
    T* operator*() const { return it_->second; }
    const_iterator& operator++() {
      ++it_;
      skip();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const const_iterator& o) const { return it_ == o.it_; }
    bool operator!=(const const_iterator& o) const { return it_ != o.it_; }
    int index() const { return it_->first; }

   private:
    void skip() {
      while (it_ != end_ && !it_->second) ++it_;
    }
    typename Map::const_iterator it_;
    typename Map::const_iterator end_;
  };
  const_iterator begin() const { return {items_.begin(), items_.end()}; }
  const_iterator end() const { return {items_.end(), items_.end()}; }

 private:
  Map items_;
  std::set<int> loaded_;
  Factory factory_;
};

}  // namespace ui
