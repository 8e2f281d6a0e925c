#include "AnchosDeTexto.h"

#include <algorithm>
#include <cmath>

namespace cvdbgrid {

std::shared_ptr<const AvancesLatinos> AvancesLatinos::de(const QFont& fuente) {
  static QHash<QString, std::shared_ptr<const AvancesLatinos>> hechas;
  std::shared_ptr<const AvancesLatinos>& hecha = hechas[fuente.key()];
  if (!hecha) {
    auto a = std::make_shared<AvancesLatinos>();
    const QFontMetricsF fm(fuente);
    for (int c = 0; c < int(a->avance_.size()); ++c) a->avance_[size_t(c)] = int(std::ceil(fm.horizontalAdvance(QChar(c))));
    hecha = std::move(a);
  }
  return hecha;
}

int AvancesLatinos::suma(const QString& texto) const {
  int suma = 0;
  for (const QChar c : texto) {
    if (c.unicode() >= avance_.size()) return -1;
    suma += avance_[c.unicode()];
  }
  return suma;
}

int SumaDeAvances::de(const QString& texto) {
  int suma = 0;
  for (const QChar c : texto) {
    if (c.unicode() < 256) {
      suma += latinos_->de(c);
      continue;
    }
    auto it = otros_.find(c);
    if (it == otros_.end()) it = otros_.insert(c, int(std::ceil(fm_.horizontalAdvance(c))));
    suma += *it;
  }
  return suma;
}

namespace {

// Ranks before: wider, or as wide and from an earlier row.
template <typename C>
bool antes(const C& a, const C& b) {
  return a.ancho > b.ancho || (a.ancho == b.ancho && a.fila < b.fila);
}

}  // namespace

template <typename Texto>
AnchosDePagina::Parte AnchosDePagina::medir(qsizetype desde, qsizetype hasta, const std::vector<int>& columnas,
                                            const Texto& texto) const {
  Parte p;
  int ancho = 0;
  for (int c : columnas) ancho = std::max(ancho, c + 1);
  p.porColumna.resize(size_t(ancho));
  p.sinEstimar.resize(size_t(ancho));
  // A text the row above shares in the same column (a repeated brand or
  // unit) was weighed there already: it is in the list or cannot enter it.
  std::vector<const QString*> arriba(size_t(ancho), nullptr);
  for (qsizetype f = desde; f < hasta; ++f) {
    for (int c : columnas) {
      const QString& t = texto(f, c);
      const QString* anterior = std::exchange(arriba[size_t(c)], &t);
      if (anterior && anterior->constData() == t.constData() && anterior->size() == t.size()) continue;
      const int w = avances_->suma(t);
      if (w < 0) {
        p.sinEstimar[size_t(c)].push_back({w, f, t});
        continue;
      }
      // The list's front is its last: a text from a later row enters only wider.
      auto& lista = p.porColumna[size_t(c)];
      if (lista.size() == kCandidatos && w <= lista.front().ancho) continue;
      if (std::any_of(lista.begin(), lista.end(), [&](const Candidato& x) { return x.texto == t; })) continue;
      if (lista.size() == kCandidatos) {
        std::pop_heap(lista.begin(), lista.end(), antes<Candidato>);
        lista.pop_back();
      }
      lista.push_back({w, f, t});
      std::push_heap(lista.begin(), lista.end(), antes<Candidato>);
    }
  }
  return p;
}

void AnchosDePagina::guardar(Parte p, qsizetype filas) {
  const std::lock_guard<std::mutex> l(m_);
  partes_.push_back(std::move(p));
  filas_ += filas;
}

void AnchosDePagina::parte(const QString* textos, qsizetype desde, qsizetype hasta, int porFila) {
  if (hasta <= desde || porFila <= 0) return;
  std::vector<int> columnas(static_cast<size_t>(porFila));
  for (int c = 0; c < porFila; ++c) columnas[size_t(c)] = c;
  const auto texto = [&](qsizetype f, int c) -> const QString& { return textos[(f - desde) * porFila + c]; };
  guardar(medir(desde, hasta, columnas, texto), hasta - desde);
}

void AnchosDePagina::parte(qsizetype desde, qsizetype hasta, const std::vector<int>& columnas,
                           const std::function<const QString&(qsizetype, int)>& texto) {
  if (hasta <= desde) return;
  guardar(medir(desde, hasta, columnas, texto), hasta - desde);
}

qsizetype AnchosDePagina::filas() const {
  const std::lock_guard<std::mutex> l(m_);
  return filas_;
}

std::vector<std::pair<int, QString>> AnchosDePagina::candidatos(
    int columna, const std::function<int(const QString&)>& estimar) const {
  // Ranked by reference: the parts' lists stay where they are.
  std::vector<Candidato> estimados;  // texts the table lacked, estimated now
  std::vector<const Candidato*> todos;
  const std::lock_guard<std::mutex> l(m_);
  for (const Parte& p : partes_) {
    if (size_t(columna) >= p.porColumna.size()) continue;
    for (const Candidato& x : p.porColumna[size_t(columna)]) todos.push_back(&x);
    for (const Candidato& x : p.sinEstimar[size_t(columna)]) estimados.push_back({estimar(x.texto), x.fila, x.texto});
  }
  for (const Candidato& x : estimados) todos.push_back(&x);
  // Each part kept its widest: the page's widest are among them.
  std::sort(todos.begin(), todos.end(), [](const Candidato* a, const Candidato* b) { return antes(*a, *b); });
  std::vector<std::pair<int, QString>> elegidos;
  for (const Candidato* x : todos) {
    if (elegidos.size() == kCandidatos) break;
    if (std::any_of(elegidos.begin(), elegidos.end(), [&](const auto& e) { return e.second == x->texto; })) continue;
    elegidos.emplace_back(x->ancho, x->texto);
  }
  return elegidos;
}

}  // namespace cvdbgrid
