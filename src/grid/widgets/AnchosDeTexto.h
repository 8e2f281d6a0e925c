// Fitting a column to its texts: of a page's thousands of texts only the few
// widest by an estimate are measured as drawn. The estimate is the sum of
// the text's glyph advances, each rounded up: shaping only ever narrows a
// text (kerning, ligatures) and the drawn width is the rounded sum of the
// unrounded advances, so it is a close upper bound.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace cvdbgrid {

// The rounded-up advances of a font's Latin-1 characters: made on the
// window's thread, read anywhere after.
class AvancesLatinos {
 public:
  // Made once per font and kept; on the window's thread only.
  static std::shared_ptr<const AvancesLatinos> de(const QFont& fuente);
  // The estimate of a text, or -1 when it has a character past Latin-1.
  int suma(const QString& texto) const;
  int de(QChar c) const { return avance_[c.unicode()]; }  // c in Latin-1

 private:
  std::array<int, 256> avance_{};
};

// The estimate of any text, on the window's thread: a character past
// Latin-1 is measured the first time it is met.
class SumaDeAvances {
 public:
  SumaDeAvances(const QFont& fuente, std::shared_ptr<const AvancesLatinos> latinos)
      : fm_(fuente), latinos_(std::move(latinos)) {}
  int de(const QString& texto);

 private:
  const QFontMetricsF fm_;
  std::shared_ptr<const AvancesLatinos> latinos_;
  QHash<QChar, int> otros_;
};

// The widest texts of each column of a page by the estimate, gathered in
// parts of rows (on any thread, as the page's texts are made) and read on
// the window's thread. A text with a character the table lacks is kept
// aside and estimated there.
class AnchosDePagina {
 public:
  // How many of a column's widest texts are measured as drawn.
  static constexpr size_t kCandidatos = 8;
  explicit AnchosDePagina(std::shared_ptr<const AvancesLatinos> avances) : avances_(std::move(avances)) {}

  // Rows [desde, hasta) of a page, their texts row after row from `textos`,
  // `porFila` texts a row. Any thread; parts never overlap.
  void parte(const QString* textos, qsizetype desde, qsizetype hasta, int porFila);
  // The same over texts read through `texto(fila, columna)`, for the columns named.
  void parte(qsizetype desde, qsizetype hasta, const std::vector<int>& columnas,
             const std::function<const QString&(qsizetype fila, int columna)>& texto);
  // Rows given so far.
  qsizetype filas() const;
  const std::shared_ptr<const AvancesLatinos>& avances() const { return avances_; }
  // Column `columna`'s kCandidatos widest distinct texts by the estimate,
  // widest first (the earlier row first between equals); `estimar` gives
  // the estimate of a text the table lacks.
  std::vector<std::pair<int, QString>> candidatos(int columna, const std::function<int(const QString&)>& estimar) const;

 private:
  struct Candidato {
    int ancho;
    qsizetype fila;
    QString texto;
  };
  struct Parte {
    // Per column, its widest texts in the part; and those the table lacks.
    std::vector<std::vector<Candidato>> porColumna;
    std::vector<std::vector<Candidato>> sinEstimar;
  };
  template <typename Texto>
  Parte medir(qsizetype desde, qsizetype hasta, const std::vector<int>& columnas, const Texto& texto) const;
  void guardar(Parte p, qsizetype filas);

  std::shared_ptr<const AvancesLatinos> avances_;
  mutable std::mutex m_;
  std::vector<Parte> partes_;  // under m_
  qsizetype filas_ = 0;        // under m_
};

}  // namespace cvdbgrid
