#pragma once
// The typed values of the page a grid shows: per row and column what the
// page statement gave (Currency, number, text, date as the recordset typed
// them), and what the program put into a cell since. The grid shows their
// text; a host reads a row's data here, never back from the cells.
//
// Grid row r (from 1) is the page's r-th row, grid column c (from 1) its
// field c - 1, as the grid is filled. Rows the host adds after the page's
// rows have the values it sets alone.
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace ado {
class RecordsetBuffer;
struct FieldInfo;
}

// A page's rows as read, with the columns they were read with: each value
// as ValoresPagina gives it. Read on any thread.
class FilasDePagina {
 public:
  FilasDePagina(const ado::RecordsetBuffer& filas, const QList<ado::FieldInfo>& campos)
      : filas_(filas), campos_(campos) {}
  // Row `fila` (from 0), grid column `columna` (from 1); Empty past the columns.
  vb::Variant valor(qsizetype fila, int columna) const;
  // The grid column of a field (without regard to case); 0: none.
  int columna(const QString& campo) const;

 private:
  const ado::RecordsetBuffer& filas_;
  const QList<ado::FieldInfo>& campos_;
};

// What a host works out from a page's rows while they are read on the second
// connection, on the threads that make their texts, so that it is ready
// when the page is shown (see CvDbGrid::setCalculoDePagina).
class CalculoDePagina {
 public:
  virtual ~CalculoDePagina() = default;
  // Rows [desde, hasta) of the page (grid rows desde + 1 and on). Any
  // thread; parts never overlap, every row once.
  virtual void filas(const FilasDePagina& filas, qsizetype desde, qsizetype hasta) = 0;
};

class ValoresPagina {
 public:
  // The page as the second connection read it: its rows, the deleted ones
  // left out, kept as they are (converted when asked for).
  void tomar(std::shared_ptr<const ado::RecordsetBuffer> filas);
  // The page as read here: its values row after row, `nombres` its fields.
  void tomar(std::vector<vb::Variant> valores, QStringList nombres);
  // No page; the rows read before are handed back, to be let go elsewhere.
  std::shared_ptr<const ado::RecordsetBuffer> olvidar();

  // The value of a cell; Empty past the page and where nothing was set.
  vb::Variant valor(int fila, int columna) const;
  // The value the page statement gave the cell, whatever was set there since.
  vb::Variant leido(int fila, int columna) const;
  // The value of a cell by its field's name (without regard to case); Empty
  // for a name the page lacks.
  vb::Variant valor(int fila, const QString& campo) const;
  // The grid column of a field of the page (0: none).
  int columna(const QString& campo) const;
  // A cell's value from now on (the host shows its text).
  void fijar(int fila, int columna, vb::Variant v);

  int filas() const { return filas_; }

 private:
  // The values set in one column, by row: a page's margins or totals fill
  // a whole column, one value per row.
  struct Fijados {
    int columna = 0;
    std::vector<vb::Variant> valores;
    std::vector<char> puestos;
  };
  const vb::Variant* fijado(int fila, int columna) const;

  std::shared_ptr<const ado::RecordsetBuffer> leidas_;
  std::vector<qsizetype> vivas_;  // per page row, its row in leidas_
  std::vector<vb::Variant> valores_;
  QStringList nombres_;
  int filas_ = 0;
  std::vector<Fijados> fijados_;  // the few columns set, each once
};
