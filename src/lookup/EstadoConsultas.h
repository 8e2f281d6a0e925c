#pragma once
// The look-up layer's globals, reached through estadoConsultas() (a fresh one
// after vb::resetState(); data/Sesion.h says how the layers share their state).
#include <QHash>
#include <QString>
#include <optional>

struct EstadoConsultas {
  // The scale-label mask in force ("CCCCCPPPPPP", ...): the trimmed setting
  // TIPOEAN of group DATOS, assigned by the loading of the article master
  // windows and read by the article look-up. Empty until one of them loads:
  // labels are then recognised but not decoded.
  QString gTipoEAN;

  // What the code search learned of a database, by its connection text,
  // so that no window's first search asks again: whether it has the index
  // of short runs, and the description of the last row the walk reads.
  // Asked again after `hasta` (ten minutes on): a row added since only
  // moves where a walk stops, not what it finds.
  struct BaseBuscada {
    qint64 hasta = 0;
    std::optional<bool> indiceCorto;
    std::optional<QString> finRecorrido;
  };
  QHash<QString, BaseBuscada> basesBuscadas;
};

EstadoConsultas& estadoConsultas();

// What the loading of an article master window does for the look-up: the
// mask from the settings into gTipoEAN.
void CargaTipoEAN();
