#pragma once
// A changed cost carried up the bill of materials: every composed article
// that uses the changed article and follows its inputs' costs gets its cost
// rebuilt in full from its current components and tasks, optionally a price
// class of the master and its sales-list prices with their own margins, and
// then the same once more for the articles built from it.
#include "platform/vb/Currency.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace articulos {

// Where the roll-up shows how far it went (the window's progress bar): the
// range once, then each value.
struct AvanceCostos {
  std::function<void(int minimo, int maximo)> rango;
  std::function<void(int valor)> valor;
};

// The composed articles that list `codigo` (as stored: digits-only codes
// right-aligned to 25) among their components and whose cost follows their
// inputs (ActualizaCosto = 1), with their description and cost. The code
// reaches the text as an escaped literal.
QString ConsultaPadres(const QString& codigo);

// An article code as stored: trimmed, and right-aligned to 25 when it is all digits.
QString CodigoGuardado(const QString& codigo);
// The same for several articles at once, each row naming the component it
// was found by (IDARTICULOINSUMO).
QString ConsultaPadres(const QStringList& codigos);

// Rolls the cost of `codigo` up to the composed articles built from it. The
// inputs' costs are taken in `moneda` (currency number as text). With
// `primerNivel` the bar (when given) shows the progress and each composed
// article's own parents are rolled up once more; the nested level goes no
// deeper, so components that form a cycle end there. Each composed article's
// writes (its cost and class price, its sales rows or drafts) stand or fall
// together; the drafts are copied to the other databases after they are
// stored.
void ActualizaCostosPorInsumos(const AvanceCostos* barra, const QString& codigo, const QString& moneda,
                               bool primerNivel);

}  // namespace articulos
