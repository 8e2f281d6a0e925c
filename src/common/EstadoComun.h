#pragma once
// The common routines' globals: the statement builder's pair list and the
// running totals, named as the system names them, reached through
// estadoComun() (a fresh one after vb::resetState(); data/Sesion.h says how
// the layers share their state).
#include <QString>
#include <optional>
#include <vector>

// One pair of the SQL statement builder: a column and its value written as a
// finished SQL literal.
struct CampoSQL {
  QString Campo;
  QString Valor;
};

// The pair list: nullopt while unallocated.
using ListaCamposSQL = std::optional<std::vector<CampoSQL>>;

// One running total of the voucher engine's control totals.
struct ClaveTotal {
  QString ClaveGrupo;
  QString TotalGrupo;
};

struct EstadoComun {
  // The statement builder's shared pair list; nullopt while it is unallocated
  // (at start and after ArmaValuesSQL erased it).
  ListaCamposSQL gCamposSQL;
  // Group keys and running totals, searched by IndiceEnArreglo.
  std::vector<ClaveTotal> gListaTextos;
};

EstadoComun& estadoComun();
