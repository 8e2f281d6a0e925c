#include "voucher_numbering/DatosNumeracion.h"

#include "data/DB_Dll.h"
#include "data/Unidad.h"
#include "data/ValorSql.h"

#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"

namespace numeracion {

namespace {

using V = vb::Variant;

// Entries filed without register type carry it blank or this code.
const QString kTipoRegSinTipo = QString(QChar(0xFF)) + QStringLiteral("RS");

QString tablaIdentificadores(TablaIdentificadores t) {
  switch (t) {
    case TablaIdentificadores::Viajes: return QStringLiteral("MV_VIAJES");
    case TablaIdentificadores::Stock: return QStringLiteral("V_MV_STOCK");
    case TablaIdentificadores::Ventas: return QStringLiteral("V_MV_CPTE");
  }
  return {};
}

QString tablaAsientos(TablaAsientos t) {
  switch (t) {
    case TablaAsientos::Asientos: return QStringLiteral("MV_ASIENTOS");
    case TablaAsientos::CentroCosto: return QStringLiteral("MV_ASIENTOSCCOSTO");
    case TablaAsientos::Control: return QStringLiteral("MV_ASIENTOS_CTROL");
  }
  return {};
}

// The month, period and register-type condition, with its values.
QString condicionAsiento(const ClaveAsiento& c, QList<V>& valores) {
  valores << V(c.mes) << V(c.periodo);
  if (c.tipoReg) {
    valores << V(*c.tipoReg);
    return QStringLiteral(" WHERE MES_OPERATIVO = ? AND PERIODO = ? AND TIPO_REG = ?");
  }
  valores << V(kTipoRegSinTipo);
  return QStringLiteral(" WHERE MES_OPERATIVO = ? AND PERIODO = ? AND (TIPO_REG = ? OR TIPO_REG = '')");
}

Libro libroDeFila(const ado::Recordset& rs) {
  Libro l;
  const ado::Fields f = rs.Fields();
  for (long i = 0; i < f.Count(); ++i) l.columnas.insert(rs(int(i)).Name().toUpper(), rs(int(i)).Value());
  return l;
}

std::optional<QString> textoOpcional(const ado::Recordset& rs) {
  if (!valorsql::hayFila(rs) || rs(0).Value().isNull()) return std::nullopt;
  return valorsql::sinNulo(rs(0).Value());
}

}  // namespace

bool EsLetraValida(const QString& letra) {
  return letra.size() == 1 && QStringLiteral("ABCERXM").contains(letra, Qt::CaseInsensitive);
}

QList<Libro> DatosNumeracion::Libros(const QString& codigo) const {
  ado::Recordset rs = valorsql::consultaPreparada(
      db_.gCnn(), QStringLiteral("SELECT * FROM V_TA_CPTE WHERE CODIGO = ? ORDER BY TALONARIO"), {V(codigo)});
  QList<Libro> out;
  for (; valorsql::hayFila(rs); rs.MoveNext()) out << libroDeFila(rs);
  return out;
}

std::optional<Libro> DatosNumeracion::LibroAlternativo(const QString& codigo, const QString& sistema,
                                                       long long talonario) const {
  ado::Recordset rs = valorsql::consultaPreparada(
      db_.gCnn(),
      QStringLiteral("SELECT * FROM TA_COMPROBANTES WHERE CODIGO = ? AND SISTEMA = ? AND TALONARIO = ?"),
      {V(codigo), V(sistema), V(talonario)});
  if (!valorsql::hayFila(rs)) return std::nullopt;
  return libroDeFila(rs);
}

std::optional<std::pair<QString, QString>> DatosNumeracion::DefectosUsuario(const QString& usuario) const {
  ado::Recordset rs = valorsql::consultaPreparada(
      db_.gCnn(), QStringLiteral("SELECT SUCOT, LETOT FROM TA_USUARIOS WHERE NOMBRE = ?"), {V(usuario)});
  if (!valorsql::hayFila(rs)) return std::nullopt;
  return std::pair{valorsql::sinNulo(rs(0).Value()), valorsql::sinNulo(rs(1).Value())};
}

bool DatosNumeracion::IdentificadorUsado(TablaIdentificadores tabla, const QString& tc, const QString& id) const {
  ado::Recordset rs = valorsql::consultaPreparada(
      db_.gCnn(),
      QStringLiteral("SELECT TOP 1 TC FROM %1 WHERE TC = ? AND IDCOMPROBANTE = ?").arg(tablaIdentificadores(tabla)),
      {V(tc), V(id)});
  return valorsql::hayFila(rs);
}

std::optional<QString> DatosNumeracion::UltimoIdentificador(TablaIdentificadores tabla, const QString& tc,
                                                            const QString& sucursal, const QString& letra) const {
  // The branch's identifiers are one range of the (TC, IDCOMPROBANTE)
  // index; read from its top down, the first of the letter is the highest.
  QString patron = sucursal;
  patron.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
  ado::Recordset rs = valorsql::consultaPreparada(
      db_.gCnn(),
      QStringLiteral("SELECT TOP 1 IDCOMPROBANTE FROM %1 WHERE TC = ? AND IDCOMPROBANTE >= ? AND IDCOMPROBANTE <= ? "
                     "AND IDCOMPROBANTE LIKE ? ESCAPE '\\' ORDER BY IDCOMPROBANTE DESC")
          .arg(tablaIdentificadores(tabla)),
      {V(tc), V(sucursal), V(sucursal + QStringLiteral("99999999") + letra),
       V(patron + QStringLiteral("________") + letra)});
  return textoOpcional(rs);
}

std::optional<QString> DatosNumeracion::UltimoNumeroAsientos(const QString& tc, const QString& sucursal,
                                                             const QString& letra) const {
  ado::Recordset rs = valorsql::consultaPreparada(
      db_.gCnn(), QStringLiteral("SELECT MAX(NUMERO) FROM MV_ASIENTOS WHERE TC = ? AND SUCURSAL = ? AND LETRA = ?"),
      {V(tc), V(sucursal), V(letra)});
  return textoOpcional(rs);
}

std::optional<QString> DatosNumeracion::UltimoNumeroCompra(const QString& tc, const QString& sucursal,
                                                           const QString& letra) const {
  ado::Recordset rs = valorsql::consultaPreparada(
      db_.gCnn(),
      QStringLiteral("SELECT MAX(NUMERO) FROM C_MV_CPTE WHERE TC = ? AND SUCURSAL = ? AND LETRA = ? AND NUMERO < ?"),
      {V(tc), V(sucursal), V(letra), V(QStringLiteral("99999999"))});
  return textoOpcional(rs);
}

bool DatosNumeracion::CompraUsada(const QString& tc, const QString& id) const {
  ado::Recordset rs = valorsql::consultaPreparada(
      db_.gCnn(), QStringLiteral("SELECT TOP 1 TC FROM C_MV_CPTE WHERE TC = ? AND IDCOMPROBANTE = ?"), {V(tc), V(id)});
  return valorsql::hayFila(rs);
}

std::optional<std::pair<vb::Variant, vb::Variant>> DatosNumeracion::AsientoDeComprobante(
    const QString& tc, const QString& sucursal, const QString& numero, const QString& letra,
    const QString& cuenta) const {
  QList<V> valores{V(tc), V(sucursal), V(numero), V(letra)};
  QString sql = QStringLiteral(
      "SELECT TOP 1 MES_OPERATIVO, [NUMERO ASIENTO] FROM MV_ASIENTOS WHERE TC = ? AND SUCURSAL = ? AND NUMERO = ? "
      "AND LETRA = ?");
  if (!cuenta.isEmpty()) {
    sql += QStringLiteral(" AND CUENTA = ?");
    valores << V(cuenta);
  }
  ado::Recordset rs = valorsql::consultaPreparada(db_.gCnn(), sql, valores);
  if (!valorsql::hayFila(rs)) return std::nullopt;
  return std::pair{rs(0).Value(), rs(1).Value()};
}

std::optional<long long> DatosNumeracion::UltimoAsiento(TablaAsientos tabla, const ClaveAsiento& clave) const {
  QList<V> valores;
  const QString cond = condicionAsiento(clave, valores);
  ado::Recordset rs = valorsql::consultaPreparada(
      db_.gCnn(), QStringLiteral("SELECT MAX([NUMERO ASIENTO]) FROM ") + tablaAsientos(tabla) + cond, valores);
  if (!valorsql::hayFila(rs) || rs(0).Value().isNull()) return std::nullopt;
  return static_cast<long long>(rs(0).Value().toDouble());
}

bool DatosNumeracion::AsientoUsado(TablaAsientos tabla, const ClaveAsiento& clave, long long numero) const {
  QList<V> valores;
  const QString cond = condicionAsiento(clave, valores);
  valores << V(numero);
  ado::Recordset rs = valorsql::consultaPreparada(
      db_.gCnn(),
      QStringLiteral("SELECT TOP 1 [NUMERO ASIENTO] FROM ") + tablaAsientos(tabla) + cond +
          QStringLiteral(" AND [NUMERO ASIENTO] = ?"),
      valores);
  return valorsql::hayFila(rs);
}

std::optional<QString> DatosNumeracion::Subdiario(const QString& tc) const {
  ado::Recordset rs = valorsql::consultaPreparada(
      db_.gCnn(),
      QStringLiteral("SELECT l.SUBDIARIO FROM MA_SUBDIARIOSCOMPROBANTES l INNER JOIN MA_SUBDIARIOS s "
                     "ON s.CODIGO = l.SUBDIARIO WHERE l.TC = ?"),
      {V(tc)});
  return textoOpcional(rs);
}

void DatosNumeracion::TurnoComprobante(const QString& tc, const QString& sucursal, const QString& letra) const {
  trabajo::TomarTurno(db_.gCnn(),
                      QStringLiteral("COMPROBANTE|%1|%2|%3").arg(vb::Trim(tc), vb::Trim(sucursal), vb::Trim(letra)),
                      QStringLiteral("Otra estación está numerando comprobantes de esta serie; intente nuevamente "
                                     "en unos segundos."));
}

void DatosNumeracion::TurnoAsientos(const ClaveAsiento& clave) const {
  // Per month and period: the register types share the entry lines.
  trabajo::TomarTurno(db_.gCnn(), QStringLiteral("ASIENTO|%1|%2").arg(clave.mes).arg(clave.periodo),
                      QStringLiteral("Otra estación está numerando asientos de este mes; intente nuevamente en unos "
                                     "segundos."));
}

bool DatosNumeracion::TomarControl(const QString& tc, const QString& sucursal, const QString& numero,
                                   const QString& letra) const {
  // A number another station committed is seen here and skipped; the turn
  // of the series (TurnoComprobante) keeps one it holds uncommitted from
  // being met, where the engine has turns; elsewhere the key refuses it and
  // the save is run again.
  return valorsql::ejecutar(db_.gCnn(),
                            QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) SELECT ?, ?, ?, ? "
                                           "WHERE NOT EXISTS (SELECT 1 FROM V_MV_CTROL_CPTE WHERE TC = ? AND "
                                           "SUCURSAL = ? AND LETRA = ? AND NUMERO = ?)"),
                            {V(tc), V(sucursal), V(numero), V(letra), V(tc), V(sucursal), V(letra), V(numero)}) > 0;
}

bool DatosNumeracion::TomarAsiento(const ClaveAsiento& clave, long long numero) const {
  const V tipo(clave.tipoReg.value_or(QString()));
  return valorsql::ejecutar(db_.gCnn(),
                            QStringLiteral("INSERT INTO MV_ASIENTOS_CTROL (MES_OPERATIVO, PERIODO, TIPO_REG, "
                                           "[NUMERO ASIENTO]) SELECT ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM "
                                           "MV_ASIENTOS_CTROL WHERE MES_OPERATIVO = ? AND PERIODO = ? AND "
                                           "TIPO_REG = ? AND [NUMERO ASIENTO] = ?)"),
                            {V(clave.mes), V(clave.periodo), tipo, V(numero), V(clave.mes), V(clave.periodo), tipo,
                             V(numero)}) > 0;
}

long DatosNumeracion::AvanzarLibro(const QString& codigo, long long talonario, const QString& letra,
                                   long long proximo, const QString& fechaHora) const {
  return avanzar(QStringLiteral("V_TA_CPTE"), {}, codigo, talonario, letra, proximo, fechaHora);
}

long DatosNumeracion::AvanzarLibroAlternativo(const QString& codigo, const QString& sistema, long long talonario,
                                              const QString& letra, long long proximo,
                                              const QString& fechaHora) const {
  return avanzar(QStringLiteral("TA_COMPROBANTES"), sistema, codigo, talonario, letra, proximo, fechaHora);
}

long DatosNumeracion::avanzar(const QString& tabla, const std::optional<QString>& sistema, const QString& codigo,
                              long long talonario, const QString& letra, long long proximo,
                              const QString& fechaHora) const {
  if (!EsLetraValida(letra)) return 0;
  const QString col = letra.toUpper() + QStringLiteral("_ULTIMO_NRO");
  QList<V> valores{V(proximo), V(fechaHora), V(codigo)};
  if (sistema) valores << V(*sistema);
  valores << V(talonario) << V(proximo);
  return valorsql::ejecutar(db_.gCnn(),
                            QStringLiteral("UPDATE %1 SET %2 = ?, FECHAHORA_MODIFICACION = ? WHERE CODIGO = ?%3 "
                                           "AND TALONARIO = ? AND (%2 IS NULL OR %2 < ?)")
                                .arg(tabla, col, sistema ? QStringLiteral(" AND SISTEMA = ?") : QString()),
                            valores);
}

}  // namespace numeracion
