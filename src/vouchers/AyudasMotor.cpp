#include "vouchers/AyudasMotor.h"

#include "voucher_numbering/Numeracion.h"

#include "data/DB_Dll.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"

namespace comprobantes {

vb::ErrorProtocol protocoloMotor(DB_Dll& db, const char* rutina) { return ast::ProtocoloErrores(db, rutina); }

QString codigoTipo(const QString& tc) { return corwprint::Utilidades::instancia().FormatoCodigo(vb::Trim(tc), 4); }

bool tipoEnLista(const QString& tc, const QList<vb::Variant>& codigos) {
  return corwprint::Utilidades::instancia().EstaEnLista(tc, codigos);
}

}  // namespace comprobantes
