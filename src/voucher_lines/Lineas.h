#pragma once
// The lines of one voucher grid, in grid order, and an index of their keys
// (column 0, trimmed, without regard to case) kept in step with every
// change, so that asking whether a code is already entered reads the index
// instead of walking the lines. Line i is the grid's row i + 1 (row 0 holds
// the headers). A bound grid hears of every change through the callbacks.
#include "Linea.h"

#include <QHash>
#include <algorithm>
#include <QString>
#include <functional>
#include <vector>

namespace lineas {

// What a grid shows of a set of lines, whatever its kind.
class TablaLineas {
 public:
  virtual ~TablaLineas() = default;
  virtual const MapaColumnas& mapa() const = 0;
  virtual int cantidad() const = 0;
  // The text of a cell of line `linea` (empty outside the lines or columns).
  virtual QString texto(int linea, int columna) const = 0;
  // An entry typed into a cell, read once by the column's kind.
  virtual void ponerTexto(int linea, int columna, const QString& entrada) = 0;
  // `n` lines: those beyond are dropped, the missing ones added empty.
  virtual void ajustar(int n) = 0;
  // Every line emptied; their number stays.
  virtual void limpiar() = 0;

  // A cell changed; lines were added, removed or replaced from `desde` on
  // (the lines before it are as they were).
  std::function<void(int linea, int columna)> alCambiarCelda;
  std::function<void(int desde)> alCambiarLineas;

 protected:
  void avisarCelda(int linea, int columna) const {
    if (alCambiarCelda) alCambiarCelda(linea, columna);
  }
  void avisarLineas(int desde) const {
    if (alCambiarLineas) alCambiarLineas(desde);
  }
};

// A key as the index keeps it.
QString claveIndice(QStringView clave);
QString claveIndice(const QString& clave);  // the same text shared when it is a key already

template <class L>
class Lineas : public TablaLineas {
 public:
  const MapaColumnas& mapa() const override { return L::mapaGrilla(); }
  int cantidad() const override { return int(lineas_.size()); }
  const L& operator[](int i) const { return lineas_[std::size_t(i)]; }
  const L& linea(int i) const { return lineas_[std::size_t(i)]; }
  bool existe(int i) const { return i >= 0 && i < cantidad(); }

  QString texto(int linea, int columna) const override {
    return existe(linea) ? lineas_[std::size_t(linea)].textoDe(columna) : QString();
  }
  void ponerTexto(int linea, int columna, const QString& entrada) override {
    poner(linea, columna, valorDeEntrada(mapa().tipo(columna), entrada));
  }
  // A typed value into a cell; out of the lines or columns it is dropped.
  void poner(int linea, int columna, vb::Variant valor) {
    cambiar(linea, columna, [&](L& l) { l.poner(columna, std::move(valor)); });
  }
  // A value that shows as `mostrado`.
  void ponerMostrado(int linea, int columna, vb::Variant valor, QString mostrado) {
    cambiar(linea, columna, [&](L& l) { l.poner(columna, std::move(valor), std::move(mostrado)); });
  }
  // An amount written with fixed decimals, as FmtMoneda does (-1 the
  // configured ones, -3 the amount's own text); the cell keeps the amount
  // its text shows.
  void ponerImporte(int linea, int columna, const vb::Currency& importe, int decimales) {
    auto [valor, texto] = importeConDecimales(importe, decimales);
    ponerMostrado(linea, columna, vb::Variant(valor), std::move(texto));
  }
  // One cell's value and text into another cell of the line.
  void copiar(int linea, int desde, int hacia) {
    if (!existe(linea)) return;
    const L& l = lineas_[std::size_t(linea)];
    ponerMostrado(linea, hacia, l.valor(desde), l.textoDe(desde));
  }

  // `n` empty lines in place of all (the layout leaves one).
  void vaciar(int n = 0) {
    lineas_.assign(std::size_t(n < 0 ? 0 : n), L());
    indice_.clear();
    conClave_ = 0;
    avisarLineas(0);
  }
  void ajustar(int n) override {
    if (n < 0) n = 0;
    const int antes = cantidad();
    if (n == antes) return;
    lineas_.resize(std::size_t(n));
    if (n < antes) reindexar();
    avisarLineas(std::min(n, antes));
  }
  void limpiar() override { vaciar(cantidad()); }
  // An empty line at the end; its number.
  int agregar() {
    lineas_.emplace_back();
    avisarLineas(cantidad() - 1);
    return cantidad() - 1;
  }
  void insertar(int antesDe) {
    if (antesDe < 0 || antesDe > cantidad()) return;
    lineas_.insert(lineas_.begin() + antesDe, L());
    reindexar();
    avisarLineas(antesDe);
  }
  void quitar(int linea) {
    if (!existe(linea)) return;
    lineas_.erase(lineas_.begin() + linea);
    reindexar();
    avisarLineas(linea);
  }

  // The lines whose key is `clave`, in grid order.
  const std::vector<int>& lineasDe(QStringView clave) const { return lineasDeClave(claveIndice(clave)); }
  const std::vector<int>& lineasDe(const QString& clave) const { return lineasDeClave(claveIndice(clave)); }
  // Whether a line other than `excepto` has the key; a blank key never is.
  bool contiene(QStringView clave, int excepto = -1) const {
    const std::vector<int>& v = lineasDe(clave);
    for (int i : v)
      if (i != excepto) return true;
    return false;
  }
  // Lines that have a key.
  int conClave() const { return conClave_; }

 private:
  const std::vector<int>& lineasDeClave(const QString& clave) const {
    static const std::vector<int> ninguna;
    const auto it = indice_.constFind(clave);
    return it == indice_.cend() ? ninguna : it.value();
  }

 protected:
  L& editable(int i) { return lineas_[std::size_t(i)]; }

 private:
  void agregarAlIndice(const QString& clave, int linea) {
    if (clave.isEmpty()) return;
    std::vector<int>& v = indice_[claveIndice(clave)];
    v.insert(std::lower_bound(v.begin(), v.end(), linea), linea);
    ++conClave_;
  }
  void quitarDelIndice(const QString& clave, int linea) {
    if (clave.isEmpty()) return;
    const auto it = indice_.find(claveIndice(clave));
    if (it == indice_.end()) return;
    std::vector<int>& v = it.value();
    const auto p = std::lower_bound(v.begin(), v.end(), linea);
    if (p == v.end() || *p != linea) return;
    v.erase(p);
    --conClave_;
    if (v.empty()) indice_.erase(it);
  }
  void reindexar() {
    indice_.clear();
    conClave_ = 0;
    for (int i = 0; i < cantidad(); ++i) agregarAlIndice(lineas_[std::size_t(i)].clave(), i);
  }

  template <class F>
  void cambiar(int linea, int columna, F&& cambio) {
    if (!existe(linea) || columna < 0 || columna >= mapa().cantidad()) return;
    L& l = lineas_[std::size_t(linea)];
    if (columna == 0) quitarDelIndice(l.clave(), linea);
    cambio(l);
    if (columna == 0) agregarAlIndice(l.clave(), linea);
    avisarCelda(linea, columna);
  }

  std::vector<L> lineas_;
  QHash<QString, std::vector<int>> indice_;
  int conClave_ = 0;
};

using LineasTareas = Lineas<LineaTarea>;
using LineasOtrosConceptos = Lineas<LineaOtroConcepto>;
using LineasItems = Lineas<LineaItems>;

// The article lines, with column 4 shown as the width in lumber-yard mode
// and as the stock position otherwise (the line keeps both).
class LineasArticulos : public Lineas<LineaArticulo> {
 public:
  bool maderera() const { return maderera_; }
  void setMaderera(bool on) { maderera_ = on; }

  QString texto(int linea, int columna) const override;
  void ponerTexto(int linea, int columna, const QString& entrada) override;
  void ponerPosicion(int linea, const QString& posicion);

 private:
  bool maderera_ = false;
};

}  // namespace lineas
