// Look-ups, maxima, SQL literals, field-type tests and object-name helpers.
#include "DB_Dll.h"

#include "DB_Dll_Internos.h"
#include "Sesion.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"

#include <initializer_list>

using dbdll::contiene;

namespace {

// The callers' type codes are ADO's.
constexpr int kTexto = ado::adBSTR;
constexpr int kFecha = ado::adDate;
constexpr int kNumero = ado::adInteger;
constexpr int kOtro = -1;

// The kind of a searched value: 8 text, 7 date, 3 (also 4, 5) number, -1 any other.
int tipoDeValor(const vb::Variant& tipo, bool aceptaComilla) {
  if (tipo.type() == vb::VarType::String && aceptaComilla && tipo.toString() == QLatin1String("'")) return kTexto;
  if (tipo.isEmpty() || tipo.isNull() || !tipo.isNumeric()) return kOtro;
  const double n = tipo.toDouble();
  if (n == kTexto) return kTexto;
  if (n == kFecha) return kFecha;
  if (n == static_cast<double>(ado::adInteger) || n == static_cast<double>(ado::adSingle) ||
      n == static_cast<double>(ado::adDouble))
    return kNumero;
  return kOtro;
}

// The number at the beginning of the value, as plain decimal text.
QString numeroInicial(const QString& valor) { return vb::Trim(vb::Variant(vb::Val(valor)).invariantText()); }

// The WHERE piece that compares `campo` with the searched value by its kind.
// recortar: the text column and value are compared trimmed; trasTexto follows
// a text literal; marcaFecha surrounds a date.
QString parteValor(DB_Dll& db, int tipo, const QString& campo, const QString& valor, bool recortar,
                   const QString& trasTexto, const QString& marcaFecha) {
  switch (tipo) {
    case kTexto:
      return (recortar ? db.CondicionCodigoRecortado(campo, valor)
                       : campo + QStringLiteral(" =") + db.SQLValue(vb::Variant(valor)).toString()) +
             trasTexto;
    case kFecha:
      return campo + QStringLiteral(" = ") + marcaFecha + vb::Trim(valor) + marcaFecha + u' ';
    case kNumero:
      return campo + QStringLiteral(" = ") + numeroInicial(valor);
    default:
      return campo + QStringLiteral(" = ") + valor;
  }
}

bool enConjunto(const vb::Variant& qtype, std::initializer_list<int> codigos) {
  if (qtype.isEmpty() || qtype.isNull() || !qtype.isNumeric()) return false;
  const double n = qtype.toDouble();
  for (int c : codigos)
    if (n == c) return true;
  return false;
}

}  // namespace

// ---- look-ups ---------------------------------------------------------------

// The widest code the system right-aligns (the article's). An IN list of the
// value with each count of leading blanks up to that width: a search of the
// column's index per item, where LTRIM(RTRIM(campo)) reads every row.
QString DB_Dll::CondicionCodigoRecortado(const QString& campo, const QString& valor) {
  constexpr qsizetype kAnchoAlineado = 25;
  const QString codigo = vb::Trim(valor);
  QStringList literales{SQLValue(vb::Variant(codigo)).toString()};
  if (!codigo.isEmpty())
    for (qsizetype ancho = codigo.size() + 1; ancho <= kAnchoAlineado; ++ancho)
      literales << SQLValue(vb::Variant(codigo.rightJustified(ancho, u' '))).toString();
  return literales.size() == 1 ? campo + QStringLiteral(" = ") + literales.front()
                               : campo + QStringLiteral(" IN (") + literales.join(u',') + u')';
}

vb::Variant DB_Dll::DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                               const QString& Campo, const vb::Variant& Tipodato, const QString& Condicion,
                               bool UsaTrim, bool IgnoraError) {
  vb::Variant resultado;
  const int tipo = tipoDeValor(Tipodato, true);
  const QString valor = parteValor(*this, tipo, Campo, ValorBuscado, UsaTrim, QStringLiteral(" "), QStringLiteral("#"));
  const QString condicion = vb::Trim(Condicion).isEmpty() ? Condicion : QStringLiteral(" AND ") + Condicion;
  const QString sql =
      QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") + valor + condicion;

  const bool enTransaccion = gCnn().TransactionLevel() > 0;
  std::int16_t contador = 0;
  ado::Recordset rs;
  vb::ErrorProtocol e([&](const vb::VbError& err) -> int {
    if (IgnoraError) {
      resultado = QString();
      return 3;
    }
    return errorEnConsulta(err, gCnn(), contador, enTransaccion);
  });
  e.run([&] { AbrirRecordset(sql, rs, ConexionActiva(gCnn()), 0, 1, -1, true); });
  if (!gOpenFlag || e.left()) return resultado;
  e.run([&] { resultado = rs.Eof() ? QString() : util().SinNulo(rs(CampoDevuelto).Value()).toString(); });
  e.run([&] { CierraRecordset(rs); });
  return resultado;
}

bool DB_Dll::ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                           ado::Recordset* LRCS, const vb::Variant& Tipodato, const QString& Condicion,
                           bool SoloLectura) {
  return existeEnTabla(true, Tabla, ValorBuscado, Campo, LRCS, Tipodato, Condicion, SoloLectura);
}

bool DB_Dll::ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                             ado::Recordset* LRCS, const vb::Variant& Tipodato, const QString& Condicion,
                             bool SoloLectura) {
  return existeEnTabla(false, Tabla, ValorBuscado, Campo, LRCS, Tipodato, Condicion, SoloLectura);
}

// `restringida`: ExisteEnTabla (synonyms, trimmed text, TOP 1, this object's
// connection); otherwise ExisteEnTablaST (as written, on the main connection).
bool DB_Dll::existeEnTabla(bool restringida, const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                           ado::Recordset* LRCS, const vb::Variant& Tipodato, const QString& Condicion,
                           bool SoloLectura) {
  bool resultado = false;
  const int tipo = tipoDeValor(Tipodato, false);
  const QString seleccion = !restringida     ? QStringLiteral("SELECT * FROM ")
                            : tipo == kTexto ? QStringLiteral("SELECT TOP 1  * FROM ")
                                             : QStringLiteral("SELECT TOP 1 * FROM ");
  QString sql;
  if (Condicion.isEmpty()) {
    const QString valor = parteValor(*this, tipo, Campo, ValorBuscado, restringida, QString(), QString());
    sql = seleccion + Tabla +
          (restringida ? QStringLiteral(" with(nolock)  WHERE ") : QStringLiteral(" with(nolock)   WHERE ")) + valor;
  } else {
    sql = seleccion + Tabla + (restringida ? QStringLiteral(" with(nolock) ") : QStringLiteral(" with(nolock)  ")) +
          (contiene(Condicion, u" WHERE ") ? QStringLiteral(" ") : QStringLiteral(" WHERE ")) + Condicion;
  }

  ado::Connection& cn = restringida ? gCnn() : sesion().gDB().gCnn();
  const bool enTransaccion = cn.TransactionLevel() > 0;
  std::int16_t contador = 0;
  vb::ErrorProtocol e([&](const vb::VbError& err) { return errorEnConsulta(err, cn, contador, enTransaccion); });
  if (restringida) e.run([&] { sql = SS_TSinonimos(sql); });
  if (LRCS) {
    e.run([&] {
      if (LRCS->State() != ado::adStateClosed) LRCS->Close();
    });
    e.run([&] {
      if (SoloLectura)
        LRCS->Open(sql, cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
      else
        LRCS->Open(sql, cn, LRCS->CursorType(), LRCS->LockType());
    });
    e.run([&] { resultado = !LRCS->BOF(); });
    return resultado;
  }
  ado::Recordset rs;
  e.run([&] { rs.Open(restringida ? ORACLE_Dicc(sql) : sql, cn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1); });
  e.run([&] { resultado = !rs.Eof(); });
  e.run([&] {
    if (rs.State() != ado::adStateClosed) rs.Close();
  });
  return resultado;
}

// ---- maxima and minima -----------------------------------------------------

vb::Variant DB_Dll::BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const vb::Variant& Tipo,
                                QString* Condicion) {
  static const QString kSinCero = QStringLiteral("substring(ltrim(idarticulo),1,1)<>'0'");
  QString propia;  // the condition added when the caller gave none
  QString* condicion = Condicion;
  for (;;) {
    QString sql = QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
    if (condicion) sql += QStringLiteral(" WHERE ") + vb::Trim(*condicion);
    ado::Recordset rs;
    rs.Open(sql, gCnn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
    if (rs.State() == ado::adStateClosed || rs.Eof()) return {};
    const vb::Variant mayor = util().SinNulo(rs(QStringLiteral("MAYOR")).Value());
    // Codes beginning with "0" are not numbered automatically: look past them
    // once (again would never end on another column).
    const bool yaExcluidos = condicion && contiene(*condicion, kSinCero);
    if (vb::EqualsNoCase(QueTabla, u"V_MA_ARTICULOS") && !yaExcluidos && vb::Trim(mayor.toString()).startsWith(u'0')) {
      if (!condicion) condicion = &propia;
      *condicion = condicion->isEmpty() ? u' ' + kSinCero : *condicion + QStringLiteral(" and ") + kSinCero;
      continue;
    }
    if (tipoDeValor(Tipo, false) == kFecha) return mayor;
    return vb::Val(mayor.invariantText());
  }
}

vb::Variant DB_Dll::BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const vb::Variant&,
                                QString* Condicion) {
  QString sql = QStringLiteral("SELECT MIN(") + QueCampo + QStringLiteral(") AS MENOR FROM ") + QueTabla +
                QStringLiteral("  with(nolock) ");
  if (Condicion) sql += QStringLiteral(" WHERE ") + vb::Trim(*Condicion);
  ado::Recordset rs;
  rs.Open(sql, gCnn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
  if (rs.State() == ado::adStateClosed || rs.Eof()) return {};
  return vb::Val(util().SinNulo(rs(QStringLiteral("MENOR")).Value()).invariantText());
}

vb::Variant DB_Dll::BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const vb::Variant&,
                                      const QString& Condicion) {
  QString sql = QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
  if (!vb::Trim(Condicion).isEmpty()) sql += QStringLiteral(" WHERE ") + Condicion;
  ado::Recordset rs;
  rs.Open(sql, gCnn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
  if (rs.State() == ado::adStateClosed || rs.Eof()) return {};
  return vb::Val(util().SinNulo(rs(QStringLiteral("MAYOR")).Value()).invariantText());
}

// ---- literals ---------------------------------------------------------------

vb::Variant DB_Dll::SQLValue(vb::Variant valor, const QString& Tipo) {
  if (Tipo == QLatin1String("@")) {
    if (valor.isNull()) valor = 0;
    return util().ValorMoneda(valor).toString().replace(u',', u'.');
  }
  if (valor.isNull()) return QStringLiteral("NULL");
  // Numbers go in with a decimal point whatever the regional settings.
  // Apostrophes doubled, so that a value between quotes stays a value.
  if (Tipo == QLatin1String("'")) return u'\'' + valor.invariantText().replace(u'\'', QStringLiteral("''")) + u'\'';
  return valor.invariantText();
}

vb::Variant DB_Dll::SQLValue2(vb::Variant valor, const QString& Tipo) { return SQLValue(std::move(valor), Tipo); }

// ---- ADO field types ------------------------------------------------------

bool DB_Dll::adodate(const vb::Variant& Qtype) {
  return enConjunto(Qtype, {ado::adDate, ado::adFileTime, ado::adDBDate, ado::adDBTime, ado::adDBTimeStamp,
                            ado::adDBFileTime});
}
bool DB_Dll::ADOText(const vb::Variant& Qtype) {
  return enConjunto(Qtype, {ado::adBSTR, ado::adChar, ado::adWChar, ado::adVarChar, ado::adLongVarChar,
                            ado::adVarWChar, ado::adLongVarWChar});
}
bool DB_Dll::ADONumeric(const vb::Variant& Qtype) {
  return enConjunto(Qtype, {ado::adSmallInt, ado::adInteger, ado::adSingle, ado::adDouble, ado::adDecimal,
                            ado::adTinyInt, ado::adUnsignedTinyInt, ado::adUnsignedSmallInt, ado::adUnsignedInt,
                            ado::adBigInt, ado::adUnsignedBigInt, ado::adNumeric});
}
bool DB_Dll::ADOCurrency(const vb::Variant& Qtype) { return enConjunto(Qtype, {ado::adCurrency}); }
bool DB_Dll::ADOBoolean(const vb::Variant& Qtype) { return enConjunto(Qtype, {ado::adBoolean}); }
QString DB_Dll::ADOComilla(const vb::Variant& Qtype) {
  return adodate(Qtype) || ADOText(Qtype) ? QStringLiteral("'") : QString();
}

// ---- recordsets and columns -----------------------------------------------

void DB_Dll::CierraRecordset(ado::Recordset* LrcsTemp) {
  vb::ErrorProtocol e([&](const vb::VbError& err) -> int {
    if (err.Number == ado::adErrIllegalOperation) {
      // An edit is pending: drop it and close.
      // Each on its own: a pending edit that cannot be cancelled or a
      // recordset that cannot close is being thrown away anyway.
      try {
        LrcsTemp->CancelUpdate();
      } catch (const vb::VbError&) {
        // Thrown away anyway: the close below decides.
      }
      try {
        if (LrcsTemp->State() != ado::adStateClosed) LrcsTemp->Close();
      } catch (const vb::VbError&) {
        // Thrown away anyway: the caller no longer reads it.
      }
      return 3;
    }
    return TratamientoErrores(err, 18, QStringLiteral("CierraRecordset"));
  });
  e.run([&] {
    if (!LrcsTemp) vb::Raise(vb::errObjectVarNotSet);
    if (LrcsTemp->State() != ado::adStateClosed) LrcsTemp->Close();
  });
}

void DB_Dll::AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                      const std::optional<vb::Variant>& ValorDefault) {
  vb::ErrorProtocol e([](const vb::VbError& err) -> int {
    return sesion().gDB().TratamientoErrores(err, 18, QStringLiteral("errAddField"));
  });
  QString sql;
  e.run([&] {
    sql = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo + u' ' + Tipo +
          (PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null "));
    if (ValorDefault)
      sql += QStringLiteral(" CONSTRAINT DF_") + vb::Trim(Tabla) + u'_' + vb::Trim(Campo) +
             QStringLiteral(" DEFAULT (") + ValorDefault->invariantText() + u')';
  });
  e.run([&] {
    if (!EjecutaConsultaSQL(sql)) throw ErrorDeEjecucion();
  });
}

void DB_Dll::QConsulta(const QString&, const vb::Variant&, const QString&, const QString&, const QString&,
                       const vb::Variant&) {}

void DB_Dll::QGridConsulta(const QString&, const QString&, const QString&, const vb::Variant&, const vb::Variant&) {}

// ---- object names -----------------------------------------------------------

QString DB_Dll::stSTF(QString& rsName, std::int16_t rnPart) {
  const qsizetype punto = rsName.indexOf(u'.');
  if (punto < 0) return rsName;
  if (rsName.indexOf(u'.', punto + 1) >= 0) return StripOwner(rsName);
  return rnPart != 0 ? rsName.mid(punto + 1) : rsName.left(punto);
}

QString DB_Dll::AddBrackets(const QString& rObjName) {
  if (!rObjName.startsWith(u'[') && rObjName.contains(u' ')) return u'[' + rObjName + u']';
  return rObjName;
}

QString DB_Dll::StripConnect(const QString& rsTblName) {
  const qsizetype flecha = vb::InStr(rsTblName, u"->");
  if (flecha == 0) return rsTblName;
  return vb::Left(rsTblName, flecha - 2);
}

QString DB_Dll::StripBrackets(const QString& rsObjName) {
  if (!rsObjName.startsWith(u'[')) return rsObjName;
  if (rsObjName.size() < 2) vb::Raise(vb::errInvalidProcCall);
  return rsObjName.mid(1, rsObjName.size() - 2);
}

QString DB_Dll::StripOwner(QString& rsTblName) {
  const qsizetype punto = rsTblName.indexOf(u'.');
  if (punto >= 0) rsTblName = rsTblName.mid(punto + 1);
  return rsTblName;
}

QString DB_Dll::StripFileName(const QString& rsFileName) {
  const qsizetype barra = rsFileName.lastIndexOf(u'\\');
  return barra < 0 ? QString() : rsFileName.left(barra);
}
