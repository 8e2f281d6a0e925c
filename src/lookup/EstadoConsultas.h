#pragma once
// The look-up layer's globals, reached through estadoConsultas() (a fresh one
// after vb::resetState(); data/Sesion.h says how the layers share their state).
#include <QString>

struct EstadoConsultas {
  // The scale-label mask in force ("CCCCCPPPPPP", ...): the trimmed setting
  // TIPOEAN of group DATOS, assigned by the loading of the article master
  // windows and read by the article look-up. Empty until one of them loads:
  // labels are then recognised but not decoded.
  QString gTipoEAN;
};

EstadoConsultas& estadoConsultas();

// What the loading of an article master window does for the look-up: the
// mask from the settings into gTipoEAN.
void CargaTipoEAN();
