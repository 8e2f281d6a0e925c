#pragma once
// What the margins of a price-list page are worked out from: the VAT data of
// a row's article as the page gives them, a row's cost and price as amounts,
// and a margin's text as the grid shows it.
#include "MargenTarifario.h"
#include "grid/CvDbGrid_Valores.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// The VAT data of an article; `completos` false for an article missing from
// the master or without its VAT data.
struct DatosIva {
  bool completos = false;
  bool exento = false;
  double tasa = 0;
  // From the side columns as read (exemption, rate): incomplete without
  // the article or with a null.
  static DatosIva De(const std::vector<vb::Variant>& valores);
  static DatosIva De(const vb::Variant& exento, const vb::Variant& tasa);
};

struct MargenesPagina {
  // A row's cost and price as amounts; none when either is no amount.
  static std::optional<std::pair<vb::Currency, vb::Currency>> importesDe(const vb::Variant& costo,
                                                                        const vb::Variant& precio);
  // A margin as the grid shows every amount of its column.
  static QString textoMargen(const vb::Currency& margen);
  // A code cell with nothing but blanks: a row without an article.
  static bool enBlanco(const QString& texto);
};

// The margins of a page's rows worked out while the rows are read (see
// CalculoDePagina), each from its own article's VAT data as the page reads
// them beside it; kept for the window to show once the page is in, when its
// settings are still those they were worked out with.
class MargenesLeidos : public CalculoDePagina {
 public:
  struct Ajustes {
    bool conIva = false;  // the list's prices include VAT
    int colPrecio = 0;    // the grid column of the price the margin is of
    vb::Currency decimalesPrecio;
    float tasaGeneral = 0;
    bool operator==(const Ajustes&) const = default;
  };
  // A row's margin and its text from its VAT data, cost and price; none when
  // either amount is none or out of range (the cell then stays as it was).
  static std::optional<std::pair<vb::Currency, QString>> margen(const DatosIva& iva, const vb::Variant& costo,
                                                                const vb::Variant& precio, const Ajustes& ajustes);
  // A row's VAT data from the page's own VAT columns (`valor`: the row's
  // value by grid column); incomplete for a row without an article.
  static DatosIva ivaDeFila(const std::function<vb::Variant(int columna)>& valor, int colExento, int colTasa);

  // `exento`, `tasa`: the names of the page's VAT columns.
  MargenesLeidos(Ajustes ajustes, QString exento, QString tasa)
      : ajustes_(ajustes), exento_(std::move(exento)), tasa_(std::move(tasa)) {}
  void filas(const FilasDePagina& filas, qsizetype desde, qsizetype hasta) override;
  const Ajustes& ajustes() const { return ajustes_; }
  // Rows worked out so far.
  qsizetype filasHechas() const;
  // Each row with a margin: its grid row (from 1), the margin and its text.
  // A row without one (no article, no VAT data, no amounts) is left out.
  void paraCada(const std::function<void(int fila, const vb::Currency& margen, const QString& texto)>& f) const;

 private:
  struct Parte {
    qsizetype desde = 0;
    std::vector<std::optional<std::pair<vb::Currency, QString>>> margenes;
  };
  Ajustes ajustes_;
  QString exento_, tasa_;
  mutable std::mutex m_;
  std::vector<Parte> partes_;  // under m_
  qsizetype hechas_ = 0;       // under m_
};
