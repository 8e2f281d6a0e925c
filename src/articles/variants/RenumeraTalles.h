#pragma once
// The repair of the size and colour catalogue and of the variant codes, over
// the whole database: catalogue rows without a code get the code of a row of
// the same name or the next one; variant codes that still carry the size and
// colour names get the codes instead; every coded variant gets its
// description (from its own parent) and size name written again.
//
// One transaction: all of it or nothing. A variant whose names are not in
// the catalogue is deleted only when nothing hangs on its code (price-list,
// stock or voucher rows); otherwise it is kept and reported.
#include <QString>
#include <QStringList>

#include <functional>

class DB_Dll;

namespace articulos::variantes {

struct ResultadoRenumeracion {
  bool ok = false;
  QString error;                   // the database's message when not ok (nothing written)
  int tallesNumerados = 0;         // size rows given a code
  int coloresNumerados = 0;        // colour rows given a code
  int variantesConvertidas = 0;    // codes with names turned into codes
  int variantesBorradas = 0;       // variants whose names are not in the catalogue, deleted
  int descripcionesReescritas = 0; // coded variants named again
  // Variants whose names are not in the catalogue but that were kept because
  // list, stock or voucher rows use their code: "CODE (TABLE, ...)".
  QStringList conservadas;
  // Variants left as they were: their new code is another article's, rows
  // of lists or stock hang on their code, or their code names no size or
  // colour of the catalogue: "CODE".
  QStringList sinConvertir;
};

// Runs the repair; `progreso` receives the status line's texts.
ResultadoRenumeracion RenumeraTalles(DB_Dll& db, const std::function<void(const QString&)>& progreso = {});

// The maintenance access code the repair asks for: the setting
// CLAVE_RENUMERAR_TALLES (group "DATOS"), "TOPK@" while it is not set.
QString ClaveRenumeracion(DB_Dll& db);
// The typed answer matches the access code (whole, without regard to case);
// an empty answer never does.
bool ClaveRenumeracionValida(DB_Dll& db, const QString& tecleada);

}  // namespace articulos::variantes
