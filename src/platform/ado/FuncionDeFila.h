#pragma once
// A function of the row, written in C++, that statements on a SQLite
// connection call by name while this object lives: one INSERT ... SELECT
// then applies the program's own routine to every row inside the database,
// where reading each row out and writing it back would cost more than the
// writing itself. Being the same routine, it gives the same result.
//
// Each argument reaches the body as a recordset column of the given type
// reads it (the type and scale a Field reports), and the result is stored as
// a bound parameter of its type is. A body that raises vb::VbError fails the
// statement with its description. On other engines nothing is registered
// (registrada() is false) and the caller takes its own way.
#include "platform/vb/Variant.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

struct sqlite3;

namespace ado {

class Connection;

class FuncionDeFila {
 public:
  // The type of an argument: DataTypeEnum and, for numbers, the scale.
  struct Tipo {
    int tipo;
    int escala = -1;
  };
  using Cuerpo = std::function<vb::Variant(const QList<vb::Variant>& argumentos)>;

  FuncionDeFila(Connection& cn, const QString& nombre, QList<Tipo> argumentos, Cuerpo cuerpo);
  ~FuncionDeFila();  // the name is free again
  FuncionDeFila(const FuncionDeFila&) = delete;
  FuncionDeFila& operator=(const FuncionDeFila&) = delete;

  bool registrada() const;

  struct Estado;

 private:
  // Owned by the connection once registered (freed when SQLite drops the
  // function), so a name SQLite keeps past this object never points at
  // freed memory.
  Estado* e_ = nullptr;
  sqlite3* base_ = nullptr;
  QByteArray nombre_;
  int argumentos_ = 0;
};

}  // namespace ado
