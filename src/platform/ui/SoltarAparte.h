#pragma once
// A page's worth of values (tens of thousands of texts or rows) let go on a
// pool thread: freeing them on the window's thread costs it a millisecond or
// more of every page shown.
#include <QThreadPool>
#include <memory>

namespace ui {

// Frees `valor` on a pool thread when this is its last holder.
template <class T>
void soltarAparte(std::shared_ptr<T> valor) {
  if (!valor || valor.use_count() > 1) return;
  QThreadPool::globalInstance()->start([valor = std::move(valor)]() mutable { valor.reset(); });
}

}  // namespace ui
