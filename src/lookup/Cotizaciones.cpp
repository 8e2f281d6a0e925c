#include "Cotizaciones.h"
#include "data/Accesos.h"
#include "data/ValorSql.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace lookup {

namespace {

using accesos::db;
QString grupo() { return sesion().gUsuarioLogeado; }

void abrir(const QString& sql, ado::Recordset& rs) {
  db().AbrirRecordset(sql, rs, ConexionActiva(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
}
using valorsql::hayFila;

// The currency's number, 0 when the text names none of the five.
int numeroMoneda(const QString& moneda) {
  if (!vb::IsNumeric(moneda)) return 0;
  const double n = vb::Val(moneda);
  return (n >= 1 && n <= 5 && n == static_cast<int>(n)) ? static_cast<int>(n) : 0;
}

}  // namespace

std::optional<vb::Currency> BuscaCotizacion(QString& Moneda, QString& FechaHora) {
  Moneda = vb::Trim(Moneda);
  if (Moneda.isEmpty()) return vb::Currency::fromInt(1);
  if (vb::Trim(FechaHora).isEmpty()) FechaHora = vb::dateText(vb::Today());

  const int numero = numeroMoneda(Moneda);
  const std::optional<vb::Date> fecha = vb::parseDate(vb::Trim(FechaHora));
  if (numero == 0 || !fecha) return std::nullopt;

  // The row of exactly that date-time is the latest one not after it.
  const QString momento = vb::dateText(*fecha);
  ado::Recordset rs;
  abrir(QStringLiteral("select top 1 * from ta_Cotizacion  with(nolock)  where fecha_hora <= ") + valorsql::texto(db(), momento) +
            QStringLiteral(" order by fecha_hora desc"),
        rs);
  std::optional<vb::Currency> tasa;
  if (hayFila(rs)) {
    const vb::Variant guardada = rs(QStringLiteral("fecha_hora")).Value();
    const bool exacta = !guardada.isNull() && vb::dateText(guardada.toDate()) == momento;
    const vb::Variant valor = rs(QStringLiteral("Moneda%1").arg(numero)).Value();
    // The local currency is 1 at its own date and wherever no rate says otherwise.
    if (numero == 1 && (exacta || valor.isNull())) {
      tasa = vb::Currency::fromInt(1);
    } else if (!valor.isNull() && valor.toCurrency() > vb::Currency()) {
      tasa = valor.toCurrency();
    }
  } else if (numero == 1) {
    tasa = vb::Currency::fromInt(1);
  }
  db().CierraRecordset(rs);
  return tasa;
}

vb::Currency ObtieneCotizacion(QString& Moneda, QString& FechaHora) {
  const std::optional<vb::Currency> tasa = BuscaCotizacion(Moneda, FechaHora);
  if (!tasa)
    vb::Raise(kErrSinCotizacion,
              QStringLiteral("No hay cotización de la moneda %1 al %2").arg(Moneda, vb::Trim(FechaHora)),
              QStringLiteral("ObtieneCotizacion"));
  return *tasa;
}

QString CargaMediosPagoUsuario() {
  ado::Recordset rs;
  abrir(QStringLiteral("select * from ma_cuentas_usuarios where grupouser = ") + valorsql::texto(db(), grupo()), rs);
  const bool restringido = hayFila(rs);
  db().CierraRecordset(rs);

  corwprint::DialogoConsulta& dialogo = corwprint::DialogoConsulta::instancia();
  dialogo.CampoClave = QStringLiteral("CodigoOpcional");
  const QStringList columnas = dialogo.ColumnasConsulta;
  const QString consulta =
      restringido
          ? QStringLiteral(
                "SELECT dbo.MA_CUENTAS.DESCRIPCION, dbo.MA_CUENTAS.CodigoOpcional,dbo.MA_CUENTAS_USUARIOS.Cuenta, "
                "dbo.MA_CUENTAS_USUARIOS.GrupoUser, dbo.MA_CUENTAS.MedioDePago "
                " FROM dbo.MA_CUENTAS_USUARIOS LEFT OUTER JOIN dbo.MA_CUENTAS ON dbo.MA_CUENTAS_USUARIOS.Cuenta = "
                "dbo.MA_CUENTAS.CODIGO"
                " WHERE  (dbo.MA_CUENTAS.MedioDePago <> N'' OR NOT (dbo.MA_CUENTAS.MedioDePago IS NULL)) AND     "
                "(dbo.MA_CUENTAS_USUARIOS.GrupoUser = ") +
                valorsql::texto(db(), grupo()) + QStringLiteral(")")
          : QStringLiteral(
                "Select Descripcion ,CodigoOpcional, Codigo from ma_cuentas where (MedioDePago is not null AND "
                "mediodepago <> '')  order by Descripcion, CodigoOpcional ");
  dialogo.MostrarConsulta(consulta, &columnas, {}, {}, {}, {}, 0, {});
  return dialogo.ValorElegido;
}

bool MedioPagoHabilitado(QString& Codigo) {
  Codigo = vb::Trim(Codigo);
  if (Codigo.isEmpty()) return false;
  // The optional code is indexed; compared as typed (trimmed) so the index serves.
  ado::Recordset cuenta = valorsql::consulta(
      accesos::cn(), QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE CODIGOOPCIONAL = ?"), {vb::Variant(Codigo)});
  Codigo = hayFila(cuenta) ? valorsql::sinNulo(cuenta(QStringLiteral("CODIGO")).Value()) : QString();
  return CuentaHabilitada(Codigo);
}

bool CuentaHabilitada(const QString& Codigo) {
  // One read answers both questions: does the group have a list, and is the account on it.
  ado::Recordset rs = valorsql::consulta(
      accesos::cn(),
      QStringLiteral("SELECT COUNT(*) AS FILAS, SUM(CASE WHEN CUENTA = ? THEN 1 ELSE 0 END) AS PERMITIDA "
                     "FROM MA_CUENTAS_USUARIOS WHERE GRUPOUSER = ?"),
      {vb::Variant(vb::Trim(Codigo)), vb::Variant(grupo())});
  bool habilitado = false;
  if (hayFila(rs)) {
    const vb::Variant filas = rs(QStringLiteral("FILAS")).Value();
    const vb::Variant permitida = rs(QStringLiteral("PERMITIDA")).Value();
    habilitado = filas.toDouble() == 0 || (!permitida.isNull() && permitida.toDouble() > 0);
  }
  return habilitado;
}

CuentasHabilitadas CuentasHabilitadas::Leer() {
  CuentasHabilitadas h;
  // Read by every payments window and every accept: kept prepared.
  ado::Recordset rs = valorsql::consultaPreparada(
      accesos::cn(), QStringLiteral("SELECT CUENTA FROM MA_CUENTAS_USUARIOS WHERE GRUPOUSER = ?"), {vb::Variant(grupo())});
  for (; !rs.Eof(); rs.MoveNext()) {
    h.todas_ = false;
    h.cuentas_.insert(vb::Trim(valorsql::sinNulo(rs(QStringLiteral("CUENTA")).Value())).toUpper());
  }
  return h;
}

bool CuentasHabilitadas::permite(const QString& codigo) const {
  return todas_ || cuentas_.contains(vb::Trim(codigo).toUpper());
}

}  // namespace lookup
