#include "DatosCuentasPago.h"

#include "config/Cfg.h"
#include "data/Accesos.h"
#include "voucher_numbering/Numeracion.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QStringList>

namespace {

QString clave(const QString& codigo) { return vb::Trim(codigo).toUpper(); }
// Bank codes are stored right-aligned in four characters: the blanks in
// front count, the ones behind do not.
QString claveBanco(const QString& codigo) { return vb::RTrim(accesos::util().FormatoCodigo(vb::Trim(codigo), 4)).toUpper(); }

QString campo(const ado::Recordset& rs, const char* nombre) {
  return valorsql::sinNulo(rs(QString::fromLatin1(nombre)).Value());
}

CuentaTotales leerCuenta(const ado::Recordset& rs) {
  return {vb::Trim(campo(rs, "CODIGO")), vb::Trim(campo(rs, "CODIGOOPCIONAL")), vb::Trim(campo(rs, "DESCRIPCION")),
          vb::Trim(campo(rs, "TIPOVISTA")), vb::Trim(campo(rs, "MEDIODEPAGO")),
          vb::Trim(campo(rs, "NOPIDEDATOSTARJETA")), campo(rs, "MONEDA"), campo(rs, "MEDIODEPAGO")};
}

const QString kColumnasCuenta =
    QStringLiteral("CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA, MEDIODEPAGO, NOPIDEDATOSTARJETA, MONEDA");

}  // namespace

const TitulosBancos& DatosCuentasPago::titulosBancos() {
  if (titulos_) return *titulos_;
  const CfgLeidas leidas({QStringLiteral("TituloBancos"), QStringLiteral("TITULOBANCOSDIFERIDO")});
  titulos_ = TitulosBancos{Cfg(QStringLiteral("TituloBancos")), Cfg(QStringLiteral("TITULOBANCOSDIFERIDO"))};
  return *titulos_;
}

const QList<CuentaTotales>& DatosCuentasPago::mediosDePago() {
  if (medios_) return *medios_;
  QList<CuentaTotales> lista;
  ado::Recordset rs = valorsql::consulta(
      cn_,
      QStringLiteral("SELECT ") + kColumnasCuenta +
          QStringLiteral(" FROM MA_CUENTAS WHERE NOT MEDIODEPAGO IS NULL AND MEDIODEPAGO <> '' ORDER BY DESCRIPCION"),
      {});
  for (; !rs.Eof(); rs.MoveNext()) {
    const CuentaTotales c = leerCuenta(rs);
    lista << c;
    // What the list read also answers the look-ups by code.
    porCodigo_.insert(clave(c.Codigo), c);
    if (!c.CodigoOpcional.isEmpty() && !porOpcional_.contains(clave(c.CodigoOpcional)))
      porOpcional_.insert(clave(c.CodigoOpcional), c);
  }
  medios_ = lista;
  return *medios_;
}

std::optional<CuentaTotales> DatosCuentasPago::cuenta(const QString& columna, const QString& valor,
                                                  QHash<QString, std::optional<CuentaTotales>>& cache) {
  const QString k = clave(valor);
  if (k.isEmpty()) return std::nullopt;
  if (const auto it = cache.constFind(k); it != cache.cend()) return *it;
  std::optional<CuentaTotales> hallada;
  // One text for every code: kept prepared on the connection.
  ado::Recordset rs = valorsql::consultaPreparada(
      cn_, QStringLiteral("SELECT ") + kColumnasCuenta + QStringLiteral(" FROM MA_CUENTAS WHERE ") + columna +
               QStringLiteral(" = ? ORDER BY CODIGO"),
      {vb::Variant(vb::Trim(valor))});
  if (valorsql::hayFila(rs)) hallada = leerCuenta(rs);
  cache.insert(k, hallada);
  return hallada;
}

const DigitosPlanCuentas& DatosCuentasPago::digitosPlan() {
  if (digitos_) return *digitos_;
  // The numbering module's reading of the levels; both loads read the same
  // six settings, in one statement.
  const CfgLeidas niveles({QStringLiteral("Digitos_Capitulo"), QStringLiteral("Digitos_SubCapitulo"),
                           QStringLiteral("Digitos_Rubro"), QStringLiteral("Digitos_SubRubro"),
                           QStringLiteral("Digitos_Cuenta"), QStringLiteral("Digitos_SubCuenta")});
  ast::CargaDigitosPlanCuentas();
  ast::CargaDigitosAcumPlanCuentas();
  DigitosPlanCuentas n;
  for (std::size_t i = 0; i < 6; ++i) {
    n.digitos[i] = ast::estadoAst().DigitosPlan[i];
    n.acumulados[i] = ast::estadoAst().DigitosPlanAcum[i];
  }
  digitos_ = n;
  return *digitos_;
}

std::optional<CuentaTotales> DatosCuentasPago::cuentaPorCodigo(const QString& codigo) {
  return cuenta(QStringLiteral("CODIGO"), codigo, porCodigo_);
}

std::optional<CuentaTotales> DatosCuentasPago::cuentaPorCodigoOpcional(const QString& codigoOpcional) {
  // The optional codes are stored right-aligned like every code.
  return cuenta(QStringLiteral("CODIGOOPCIONAL"), accesos::util().FormatoCodigo(vb::Trim(codigoOpcional), 4), porOpcional_);
}

QString DatosCuentasPago::descripcionBanco(const QString& idBanco) {
  if (!bancos_) {
    QHash<QString, QString> todos;
    ado::Recordset rs = valorsql::consulta(cn_, QStringLiteral("SELECT IDBANCO, DESCRIPCION FROM V_TA_BANCOS"), {});
    for (; !rs.Eof(); rs.MoveNext()) todos.insert(claveBanco(campo(rs, "IDBANCO")), vb::Trim(campo(rs, "DESCRIPCION")));
    bancos_ = todos;
  }
  return bancos_->value(claveBanco(idBanco));
}

const QList<ChequeraTotales>& DatosCuentasPago::todasLasChequeras() {
  if (chequeras_) return *chequeras_;
  QList<ChequeraTotales> lista;
  ado::Recordset rs = valorsql::consulta(
      cn_,
      QStringLiteral("SELECT IDBANCO, SERIE, NUMERO_DESDE, NUMERO_HASTA, CUENTABANCO, CUENTABANCODIFERIDO "
                     "FROM V_TA_CTRL_CHEQUERAS ORDER BY IDBANCO, SERIE, NUMERO_DESDE"),
      {});
  for (; !rs.Eof(); rs.MoveNext())
    lista << ChequeraTotales{campo(rs, "IDBANCO"),
                             vb::Trim(campo(rs, "SERIE")),
                             rs(QStringLiteral("NUMERO_DESDE")).Value().toDouble(),
                             rs(QStringLiteral("NUMERO_HASTA")).Value().toDouble(),
                             vb::Trim(campo(rs, "CUENTABANCO")),
                             vb::Trim(campo(rs, "CUENTABANCODIFERIDO"))};
  clavesChequeras_.clear();
  for (const ChequeraTotales& c : lista)
    clavesChequeras_ << ClavesChequera{claveBanco(c.IdBanco), clave(c.Serie), clave(c.CuentaBanco),
                                       clave(c.CuentaBancoDiferido)};
  chequeras_ = lista;
  return *chequeras_;
}

QList<ChequeraTotales> DatosCuentasPago::chequeras(const QString& idBanco, const QString& serie) {
  const QString banco = claveBanco(idBanco);
  const QString s = clave(serie);
  QList<ChequeraTotales> halladas;
  const QList<ChequeraTotales>& todas = todasLasChequeras();
  for (qsizetype i = 0; i < todas.size(); ++i) {
    const ClavesChequera& k = clavesChequeras_.at(i);
    if (k.banco == banco && (s.isEmpty() || k.serie == s)) halladas << todas.at(i);
  }
  return halladas;
}

QList<ChequeraTotales> DatosCuentasPago::chequerasDeCuenta(const QString& cuenta) {
  const QString k = clave(cuenta);
  QList<ChequeraTotales> halladas;
  if (k.isEmpty()) return halladas;
  const QList<ChequeraTotales>& todas = todasLasChequeras();
  for (qsizetype i = 0; i < todas.size(); ++i)
    if (clavesChequeras_.at(i).cuenta == k || clavesChequeras_.at(i).diferido == k) halladas << todas.at(i);
  return halladas;
}

std::optional<ChequeEnCartera> DatosCuentasPago::chequeEnCartera(const QString& idBanco, const QString& clave,
                                                             const vb::Currency& importe) {
  ado::Recordset rs = valorsql::consulta(
      cn_,
      QStringLiteral("SELECT IDBANCO, NROCOMPROBANTEBANCARIO, IMPORTE, VENCIMIENTO, CLEARING, CUENTA, CUENTAORIGEN, "
                     "CHPROPIO FROM V_CHEQUESENCARTERA WHERE IDBANCO = ? AND NROCOMPROBANTEBANCARIO = ?"),
      {vb::Variant(accesos::util().FormatoCodigo(vb::Trim(idBanco), 4)), vb::Variant(vb::Trim(clave))});
  std::optional<ChequeEnCartera> elegido;
  for (; !rs.Eof(); rs.MoveNext()) {
    ChequeEnCartera c;
    c.IdBanco = campo(rs, "IDBANCO");
    c.NroComprobanteBancario = vb::Trim(campo(rs, "NROCOMPROBANTEBANCARIO"));
    c.Importe = rs(QStringLiteral("IMPORTE")).Value().toCurrency();
    const vb::Variant venc = rs(QStringLiteral("VENCIMIENTO")).Value();
    if (!venc.isNull() && !venc.isEmpty()) c.Vencimiento = vb::Format(venc, QStringLiteral("dd/mm/yyyy"));
    c.Clearing = vb::Trim(campo(rs, "CLEARING"));
    c.Cuenta = vb::Trim(campo(rs, "CUENTA"));
    c.CuentaOrigen = vb::Trim(campo(rs, "CUENTAORIGEN"));
    c.ChPropio = rs(QStringLiteral("CHPROPIO")).Value().toBool();
    if (!elegido) elegido = c;
    if (importe > vb::Currency() && c.Importe == importe) return c;
  }
  return elegido;
}

namespace {
QString parFirmado(const QString& cuenta, const QString& clave) {
  return vb::Trim(cuenta) + QChar(0x1f) + vb::Trim(clave);
}
}  // namespace

void DatosCuentasPago::precargarChequesFirmados(const QList<std::pair<QString, QString>>& pares) {
  olvidarChequesFirmados();
  if (pares.isEmpty()) return;
  QSet<QString> cuentas, claves;
  for (const auto& [cuenta, clave] : pares) {
    cuentas << vb::Trim(cuenta);
    claves << vb::Trim(clave);
  }
  QList<vb::Variant> valores;
  const auto marcas = [&](const QSet<QString>& textos) {
    QStringList m;
    for (const QString& t : textos) {
      valores << vb::Variant(t);
      m << QStringLiteral("?");
    }
    return m.join(u',');
  };
  const QString sql = QStringLiteral("SELECT CUENTA, NROCOMPROBANTEBANCARIO FROM V_CHEQUESFIRMADOS WHERE CUENTA IN (") +
                      marcas(cuentas) + QStringLiteral(") AND NROCOMPROBANTEBANCARIO IN (") + marcas(claves) +
                      QStringLiteral(")");
  // One text for every accept with as many cheques: kept prepared.
  for (ado::Recordset rs = valorsql::consultaPreparada(cn_, sql, valores); !rs.Eof(); rs.MoveNext())
    firmados_ << parFirmado(rs(QStringLiteral("CUENTA")).Value().toString(),
                            rs(QStringLiteral("NROCOMPROBANTEBANCARIO")).Value().toString());
  for (const auto& [cuenta, clave] : pares) firmadosLeidos_ << parFirmado(cuenta, clave);
}

void DatosCuentasPago::olvidarChequesFirmados() {
  firmadosLeidos_.clear();
  firmados_.clear();
}

bool DatosCuentasPago::existeChequeFirmado(const QString& cuenta, const QString& clave) {
  if (const QString par = parFirmado(cuenta, clave); firmadosLeidos_.contains(par)) return firmados_.contains(par);
  return valorsql::hayFila(valorsql::consulta(
      cn_, QStringLiteral("SELECT CUENTA FROM V_CHEQUESFIRMADOS WHERE CUENTA = ? AND NROCOMPROBANTEBANCARIO = ?"),
      {vb::Variant(vb::Trim(cuenta)), vb::Variant(vb::Trim(clave))}));
}

const QList<PlanTarjeta>& DatosCuentasPago::planesTarjeta(const QString& cuenta) {
  const QString k = clave(cuenta);
  if (const auto it = planes_.constFind(k); it != planes_.cend()) return *it;
  QList<PlanTarjeta> planes;
  // One text for every card account: kept prepared.
  ado::Recordset rs = valorsql::consultaPreparada(
      cn_, QStringLiteral("SELECT DENOMINACION, RECARGO FROM TA_MONEDAS_BILLETE WHERE CUENTA = ? ORDER BY DENOMINACION"),
      {vb::Variant(vb::Trim(cuenta))});
  for (; !rs.Eof(); rs.MoveNext())
    planes << PlanTarjeta{rs(QStringLiteral("DENOMINACION")).Value().toInteger(),
                          rs(QStringLiteral("RECARGO")).Value().isNull() ? 0.0
                                                                         : rs(QStringLiteral("RECARGO")).Value().toDouble()};
  return *planes_.insert(k, planes);
}
