#pragma once
// The action log (V_MV_CPTEACCIONES: who did what to which voucher or record,
// when, from which machine and program) and the log of failed SQL (AUX_ERR).
// Neither routine raises nor shows anything: a failing step is passed over,
// and the result (true when the row was written) tells the caller.
#include <QString>
#include <cstdint>

namespace vb {
class Variant;
}

namespace common {

// Tipo_accion: 'ER' with EsError, else 'A' with Alta, else 'M' with
// Modificacion, else 'B'. An empty complement is written as 0 (and the
// caller's variable becomes "0"). The pair list gCamposSQL is not touched,
// so a statement being built survives an audit row.
bool GrabaAccionCpte(const QString& TC, const QString& IdComprobante, QString& IdComplemento, bool Alta,
                     bool Modificacion, const vb::Variant& NoSeLee, const QString& Descripcion, const QString& Cuenta,
                     bool EsError);
bool GrabaAccionCpte(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, bool Alta,
                     bool Modificacion, const vb::Variant& NoSeLee, const QString& Descripcion, const QString& Cuenta,
                     bool EsError);

// An empty process name is replaced by the program's name, in the caller's
// variable too. The description is stored fitted to exactly 250 characters.
bool GrabaAuxErr(const QString& Sql, QString& Proceso, std::int32_t Error, const QString& Descripcion);
bool GrabaAuxErr(const QString& Sql, const QString& Proceso, std::int32_t Error, const QString& Descripcion);

bool ContieneApostrofe(const QString& Texto);

}  // namespace common
