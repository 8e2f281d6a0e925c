#include "CvDbGrid_Valores.h"

#include "platform/ado/FieldType.h"
#include "platform/ado/RecordsetBuffer.h"

#include <algorithm>

void ValoresPagina::tomar(std::shared_ptr<const ado::RecordsetBuffer> filas) {
  olvidar();
  if (!filas) return;
  vivas_.reserve(size_t(filas->rowCount()));
  for (qsizetype r = 0; r < filas->rowCount(); ++r)
    if (!filas->isDeleted(r)) vivas_.push_back(r);
  for (const ado::FieldInfo& f : filas->fields()) nombres_ << f.name;
  filas_ = int(vivas_.size());
  leidas_ = std::move(filas);
}

void ValoresPagina::tomar(std::vector<vb::Variant> valores, QStringList nombres) {
  olvidar();
  nombres_ = std::move(nombres);
  filas_ = nombres_.isEmpty() ? 0 : int(valores.size() / size_t(nombres_.size()));
  valores_ = std::move(valores);
}

std::shared_ptr<const ado::RecordsetBuffer> ValoresPagina::olvidar() {
  vivas_.clear();
  valores_.clear();
  nombres_.clear();
  filas_ = 0;
  fijados_.clear();
  return std::move(leidas_);
}

const vb::Variant* ValoresPagina::fijado(int fila, int columna) const {
  for (const Fijados& f : fijados_) {
    if (f.columna != columna) continue;
    if (fila < 0 || size_t(fila) >= f.puestos.size() || !f.puestos[size_t(fila)]) return nullptr;
    return &f.valores[size_t(fila)];
  }
  return nullptr;
}

vb::Variant ValoresPagina::valor(int fila, int columna) const {
  if (const vb::Variant* v = fijados_.empty() ? nullptr : fijado(fila, columna)) return *v;
  return leido(fila, columna);
}

vb::Variant FilasDePagina::valor(qsizetype fila, int columna) const {
  if (columna < 1 || columna > campos_.size()) return {};
  return ado::FieldType::toVariant(filas_.value(fila, columna - 1), campos_[columna - 1]);
}

int FilasDePagina::columna(const QString& campo) const {
  for (qsizetype c = 0; c < campos_.size(); ++c)
    if (campos_[c].name.compare(campo, Qt::CaseInsensitive) == 0) return int(c) + 1;
  return 0;
}

vb::Variant ValoresPagina::leido(int fila, int columna) const {
  const int n = int(nombres_.size());
  if (fila < 1 || fila > filas_ || columna < 1 || columna > n) return {};
  if (leidas_) {
    const qsizetype r = vivas_[size_t(fila - 1)];
    return ado::FieldType::toVariant(leidas_->value(r, columna - 1), leidas_->fields()[columna - 1]);
  }
  return valores_[size_t(fila - 1) * size_t(n) + size_t(columna - 1)];
}

int ValoresPagina::columna(const QString& campo) const {
  for (int c = 0; c < nombres_.size(); ++c)
    if (nombres_[c].compare(campo, Qt::CaseInsensitive) == 0) return c + 1;
  return 0;
}

vb::Variant ValoresPagina::valor(int fila, const QString& campo) const {
  const int c = columna(campo);
  return c == 0 ? vb::Variant() : valor(fila, c);
}

void ValoresPagina::fijar(int fila, int columna, vb::Variant v) {
  if (fila < 0) return;
  auto it = std::find_if(fijados_.begin(), fijados_.end(), [&](const Fijados& f) { return f.columna == columna; });
  if (it == fijados_.end()) {
    it = fijados_.insert(fijados_.end(), Fijados{columna, {}, {}});
    // Room for the page's rows at once: a column is mostly set on all of them.
    it->valores.reserve(size_t(std::max(filas_ + 1, fila + 1)));
    it->puestos.reserve(it->valores.capacity());
  }
  if (size_t(fila) >= it->puestos.size()) {
    it->valores.resize(size_t(fila) + 1);
    it->puestos.resize(size_t(fila) + 1, 0);
  }
  it->valores[size_t(fila)] = std::move(v);
  it->puestos[size_t(fila)] = 1;
}
