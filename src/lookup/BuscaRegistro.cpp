#include "BuscaRegistro.h"
#include "data/Accesos.h"

#include "TextoSql.h"

#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <cmath>
#include <optional>

namespace lookup {

namespace {

using accesos::db;

// A number as SQL writes it: whole numbers as digits, fractions with a point.
QString numero(double valor) {
  if (std::isfinite(valor) && valor == std::floor(valor) && std::fabs(valor) < 1e15)
    return QString::number(static_cast<qint64>(valor));
  return QString::number(valor, 'g', 15);
}

// The value of BuscaRegistro's column test, by ADO data type.
QString valorPorTipo(const QString& valor, int tipo) {
  switch (tipo) {
    case ado::adBSTR: return valorsql::texto(db(), valor);
    case ado::adDate: {
      QString fecha = vb::Trim(valor);
      if (fecha.size() >= 2 && fecha.startsWith(u'\'') && fecha.endsWith(u'\'')) fecha = fecha.mid(1, fecha.size() - 2);
      return valorsql::texto(db(), fecha);
    }
    case ado::adInteger:
    case ado::adSingle:
    case ado::adDouble: return numero(vb::Val(vb::Trim(valor)));
    default: return vb::IsNumeric(vb::Trim(valor)) ? numero(vb::Val(vb::Trim(valor))) : valorsql::texto(db(), valor);
  }
}

bool conFila(const ado::Recordset& rs) { return rs.State() != ado::adStateClosed && !rs.BOF() && !rs.Eof(); }

// Opens one query of the client/supplier and account look-ups into `rs`;
// AbrirRecordset reports its own failures and leaves `rs` closed.
bool abrir(const QString& sql, ado::Recordset& rs, bool soloLectura) {
  sesion().gDB().AbrirRecordset(sql, rs, ConexionActiva(), soloLectura ? ado::adOpenForwardOnly : ado::adOpenDynamic,
                                soloLectura ? ado::adLockReadOnly : ado::adLockOptimistic, -1, true);
  return conFila(rs);
}

QString codigoDe(const ado::Recordset& rs) {
  return corwprint::Utilidades::instancia().SinNulo(rs(QStringLiteral("codigo")).Value()).toString();
}

}  // namespace

bool BuscaRegistro(const QString& Tabla, const QString& Valor, const QString& Campo, ado::Recordset* Rs,
                   int Tipodato, const QString& Condicion, bool SoloLectura) {
  bool encontrado = false;
  QString sql;
  vb::ErrorProtocol e([](const vb::VbError& err) {
    return ui::MsgBox(err.Description, ui::vbAbortRetryIgnore | ui::vbCritical, QStringLiteral("Aviso al Operador"));
  });

  e.run([&] {
    ExigeNombreTabla(vb::Trim(Tabla));
    if (Condicion.isEmpty()) {
      ExigeListaColumnas(vb::Trim(Campo));
      const QString desde = QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral("  with(nolock)  WHERE ");
      sql = Tipodato == 8 ? desde + QStringLiteral("LTRIM(RTRIM(") + Campo + QStringLiteral(")) =") +
                                valorPorTipo(Valor, Tipodato)
                          : desde + Campo + QStringLiteral(" = ") + valorPorTipo(Valor, Tipodato) + u' ';
    } else {
      const bool conWhere = Condicion.contains(QStringLiteral(" WHERE "), Qt::CaseInsensitive);
      sql = QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" with(nolock)  ") +
            (conWhere ? QStringLiteral(" ") : QStringLiteral(" WHERE ")) + Condicion;
    }
  });
  e.run([&] { sql = sesion().gDB().SS_TSinonimos(sql); });
  e.run([&] {
    ado::Recordset propio;
    ado::Recordset& rs = Rs ? *Rs : propio;
    if (rs.State() != ado::adStateClosed) rs.Close();
    long cursor = ado::adOpenForwardOnly, bloqueo = ado::adLockReadOnly;
    if (Rs && !SoloLectura) {
      cursor = rs.CursorType();
      bloqueo = rs.LockType();
    }
    rs.Open(sql, sesion().gDB().gCnn(), cursor, bloqueo, ado::adCmdUnspecified);
    encontrado = conFila(rs);
    if (!Rs && rs.State() != ado::adStateClosed) rs.Close();
  });
  return encontrado;
}

bool ExisteCliPro(const QString& Tabla, QString& Codigo, ado::Recordset* Rs, bool SoloLectura, std::int32_t Sucursal) {
  ado::Recordset propio;
  ado::Recordset& rs = Rs ? *Rs : propio;
  const QString codigo = vb::Trim(Codigo);
  if (Sucursal > 0)
    return abrir(QStringLiteral("SELECT * FROM ma_cuentassuc  with(nolock)  WHERE CODIGO = ") + valorsql::texto(db(), codigo) +
                     QStringLiteral(" and SUCURSAL = ") + QString::number(Sucursal),
                 rs, SoloLectura);

  QString tabla = vb::Trim(Tabla);
  if (vb::EqualsNoCase(tabla, u"MA_CUENTASSUC")) tabla = QStringLiteral("MA_CUENTAS");
  if (!EsNombreTabla(tabla)) {
    ui::MsgBox(QStringLiteral("Nombre de tabla no válido: ") + tabla, ui::vbCritical,
               QStringLiteral("Aviso al Operador"));
    return false;
  }
  if (abrir(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral("  with (nolock)  WHERE CODIGO = ") +
                valorsql::texto(db(), codigo),
            rs, SoloLectura))
    return true;

  // An account coded under the clients' ledger title that the client view
  // does not show yet still names a client; it is read where it stands.
  const QString titulo = vb::Left(estadoConfig().gTituloClientes, 3);
  if (codigo.size() > 3 && vb::EqualsNoCase(tabla, u"vt_clientes") && vb::EqualsNoCase(vb::Left(codigo, 3), titulo) &&
      abrir(QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock)   WHERE CODIGO = ") + valorsql::texto(db(), codigo), rs,
            SoloLectura))
    return true;

  if (!abrir(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" with(nolock)   WHERE CODIGOOPCIONAL = ") +
                 valorsql::texto(db(), codigo),
             rs, SoloLectura))
    return false;
  Codigo = codigoDe(rs);
  return true;
}

bool ExisteCuenta(QString& Codigo, ado::Recordset* Rs, bool SoloLectura, bool* PorCodigoOpcional) {
  ado::Recordset propio;
  ado::Recordset& rs = Rs ? *Rs : propio;
  bool opcionalLocal = false;
  bool& porOpcional = PorCodigoOpcional ? *PorCodigoOpcional : opcionalLocal;
  const auto consulta = [&](const char* columna) {
    return QStringLiteral("SELECT * FROM MA_CUENTAS  with(nolock)  WHERE ") + QLatin1String(columna) +
           QStringLiteral(" =  ") + valorsql::texto(db(), Codigo);
  };
  if (abrir(consulta(porOpcional ? "CodigoOpcional" : "Codigo"), rs, SoloLectura)) {
    Codigo = codigoDe(rs);
    return true;
  }
  if (porOpcional) return abrir(consulta("Codigo"), rs, SoloLectura);
  if (!abrir(consulta("CodigoOpcional"), rs, SoloLectura)) return false;
  porOpcional = true;
  Codigo = codigoDe(rs);
  return true;
}

}  // namespace lookup
