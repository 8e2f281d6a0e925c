#include "ExportacionFuente.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "platform/ado/Recordset.h"

namespace {

class FuenteRecordset : public ExportacionFuente {
 public:
  explicit FuenteRecordset(ado::Recordset& rs) : rs_(rs) {}

  int Campos() const override { return int(rs_.Fields().Count()); }
  QString Nombre(int campo) const override { return rs_(campo).Name(); }
  int Tipo(int campo) const override { return rs_(campo).Type(); }
  long DefinedSize(int campo) const override { return rs_(campo).DefinedSize(); }
  bool BOF() const override { return rs_.BOF(); }
  bool Eof() const override { return rs_.Eof(); }
  void MoveNext() override { rs_.MoveNext(); }
  vb::Variant Valor(int campo) const override { return rs_(campo).Value(); }
  long AbsolutePosition() const override { return rs_.AbsolutePosition(); }
  long RecordCount() const override { return rs_.RecordCount(); }

 private:
  ado::Recordset& rs_;
};

}  // namespace

std::unique_ptr<ExportacionFuente> ExportacionFuente::DeRecordset(ado::Recordset& rs) {
  return std::make_unique<FuenteRecordset>(rs);
}

bool ExportacionFuente::AbrirConsulta(const QString& sql, ado::Recordset& rs, long opciones) {
  // Its failures are told (and trapped) by the data layer's own error dialog.
  sesion().gDB().AbrirRecordset(sql, rs, {}, 0, 1, opciones, true);
  return rs.State() != ado::adStateClosed && !rs.BOF();
}
