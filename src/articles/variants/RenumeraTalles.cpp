#include "articles/variants/RenumeraTalles.h"

namespace articulos::variantes {

ResultadoRenumeracion RenumeraTalles(DB_Dll&, const std::function<void(const QString&)>&) { return {}; }
QString ClaveRenumeracion(DB_Dll&) { return QStringLiteral("TOPK@"); }
bool ClaveRenumeracionValida(DB_Dll&, const QString&) { return false; }

}  // namespace articulos::variantes
