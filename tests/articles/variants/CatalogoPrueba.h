#pragma once
// The variants' catalogue tests: the demo database with catalogue rows and
// articles of the test's own, taken away afterwards (PostgreSQL keeps one
// database for the whole run).
#include "../BaseArticulos.h"

#include <QString>
#include <atomic>
#include <functional>
#include <thread>

namespace articulosprueba {

// How another station reaches the test database, outside the program.
struct ConexionNativa {
  bool pg = false;
  QString archivo;                      // SQLite
  QString host, puerto, usuario, base;  // PostgreSQL
};

class PruebaCatalogo : public PruebaArticulos {
 protected:
  void despuesDeAbrir() override;
  ConexionNativa conexionNativa();

  // Hides the catalogue the demo holds until the test ends.
  void ocultarCatalogo();
  // A catalogue row: the code as stored (digits right-aligned to 25, unless
  // `numerico` is false; NULL when empty).
  void talle(const QString& nombre, const QString& codigo, bool numerico = true);
  void color(const QString& nombre, const QString& codigo, const QString& valorAux);
  int contarCatalogo();
  // An article row of the test: code, default size and colour, PROCEDENCIA.
  void articulo(const QString& codigo, const char* talle, const char* color = nullptr, const QString& procedencia = {});
  // A stock movement (`cantidad` as SQL: "2.5", "NULL").
  void stock(const QString& codigo, const QString& deposito, const QString& cantidad);

 private:
  void fila(const QString& clave, const QString& nombre, const QString& codigo, const QString& valorAux);
};

// Another station, on a connection of its own in a thread of its own, that
// takes a catalogue code as the program does and holds its transaction open
// while this station works.
class EstacionEnCurso {
 public:
  explicit EstacionEnCurso(ConexionNativa conexion) : conexion_(std::move(conexion)) {}
  ~EstacionEnCurso();
  // Begins, takes the numbering and writes `clave` with the code `codigo`.
  void tomaCodigo(const QString& clave, qint64 codigo);
  // Runs `trabajo` while the other station holds its code, which it commits
  // a moment after `trabajo` began; true when it committed.
  template <typename F>
  auto mientrasEspera(F&& trabajo) {
    liberar_ = true;
    auto r = trabajo();
    if (hilo_.joinable()) hilo_.join();
    return r;
  }
  bool comprometio() const { return comprometio_; }
  const QString& error() const { return error_; }

 private:
  ConexionNativa conexion_;
  std::thread hilo_;
  std::atomic<bool> tomado_{false}, liberar_{false}, comprometio_{false};
  QString error_;
};

}  // namespace articulosprueba
