#include "CvDbGrid_Valores.h"

#include "platform/ado/FieldType.h"
#include "platform/ado/RecordsetBuffer.h"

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

vb::Variant ValoresPagina::valor(int fila, int columna) const {
  if (!fijados_.isEmpty()) {
    const auto it = fijados_.constFind(clave(fila, columna));
    if (it != fijados_.constEnd()) return *it;
  }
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

void ValoresPagina::fijar(int fila, int columna, vb::Variant v) { fijados_.insert(clave(fila, columna), std::move(v)); }
