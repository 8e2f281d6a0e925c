#pragma once
// A statement with its values apart from the text, handed to the caller to
// run inside its own unit of work.
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>

namespace comprobantes {

struct SentenciaLigada {
  QString sql;
  QList<vb::Variant> valores;
};

}  // namespace comprobantes
