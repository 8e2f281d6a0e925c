#include "articles/variants/DialogoRenumerar.h"

namespace articulos::variantes {

bool PideYRenumera(QWidget*, DB_Dll&) { return false; }

}  // namespace articulos::variantes
