#pragma once
// One row of the variants grid as typed values. The grid only shows their
// text; nothing is read back from its cells. The window, the generation, the
// load and the save all speak in these rows.
#include <QString>
#include <QVector>

namespace articulos::variantes {

// The grid's columns, in order; the hidden ones too.
struct ColumnasVariante {
  enum : int {
    CodigoGuardado,   // the code the row's article is stored under (hidden)
    MostrarWeb,       // "SI"/"NO"
    Codigo,
    Descripcion,
    Sexo,             // sex or side key
    Talle,            // size or measure
    Color,
    CodigoBarra,
    CodigoProveedor,
    Procedencia,      // shown only when variants are linked by Procedencia
    Suspendido,       // hidden
    Total
  };
};

// Every member has its initializer: a row named field by field leaves the
// others empty.
struct FilaVariante {
  QString codigoGuardado{};
  bool mostrarWeb = false;
  QString codigo{};
  QString descripcion{};
  QString sexo{};
  QString talle{};
  QString color{};
  QString codigoBarra{};
  QString codigoProveedor{};
  QString procedencia{};
  bool suspendido = false;

  // A row without a code is the grid's trailing empty row, not a variant.
  bool esVariante() const { return !codigo.trimmed().isEmpty(); }
};

using FilasVariante = QVector<FilaVariante>;

// What fixes the window for its whole life: the parent and the two switches.
struct ContextoVariantes {
  QString codPadre{};      // as typed, untrimmed
  QString descPadre{};
  bool usaProcedencia = false;  // variants linked through PROCEDENCIA, not by code
  bool lados = false;           // side/measure wording instead of sex/size
};

}  // namespace articulos::variantes
