#include "SentenciaSQL.h"

#include "Auditoria.h"
#include "EstadoComun.h"
#include "Formato.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/TratamientoErrores2.h"
#include "data/Unidad.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace common {

namespace {

constexpr long kNativoConversion = 1010;

const QString kCrLf = QStringLiteral("\r\n");
const QString kCr = QStringLiteral("\r");

DB_Dll& db() { return sesion().gDB(); }
corwprint::Utilidades& util() { return corwprint::Utilidades::instancia(); }

QString sinCorchetes(const QString& campo) { return vb::Replace(vb::Replace(campo, u"[", u""), u"]", u""); }

std::vector<CampoSQL>& asignada(ListaCamposSQL& campos) {
  if (!campos) vb::Raise(vb::errSubscriptOutOfRange);
  return *campos;
}

// The value and type code a column's type gives (shared by the statement
// builder and AsignaCampo's text and date rules).
struct ValorTipado {
  QString valor;
  QString tipo;
};

ValorTipado tipado(int tipo, long tamano, const QString& valor) {
  if (DB_Dll::ADOText(tipo)) {
    if (vb::Trim(valor).isEmpty()) return {QStringLiteral("Null"), QStringLiteral("'")};
    return {tamano < 30 ? util().FormatoCodigo(valor, static_cast<int>(tamano)) : vb::Trim(valor), QStringLiteral("'")};
  }
  if (DB_Dll::ADONumeric(tipo) || DB_Dll::ADOCurrency(tipo)) return {valor, QStringLiteral("@")};
  if (DB_Dll::ADOBoolean(tipo))
    return {ValorBooleano(valor, true) ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("'")};
  if (DB_Dll::adodate(tipo)) {
    if (!vb::IsDate(vb::Variant(valor))) return {QStringLiteral("Null"), QStringLiteral("'")};
    return {valor, QStringLiteral("'")};
  }
  return {valor, QStringLiteral("'")};
}

QString mensajeConversion() {
  return QStringLiteral("Verifique las siguientes opciones: ") + kCrLf + kCrLf +
         QStringLiteral("1) Ha ingresado letras donde debe ingresar numeros") + kCrLf + kCrLf +
         QStringLiteral("2) Debe ingresar una fecha y el formato es incorrecto") + kCrLf + kCrLf +
         QStringLiteral("En el campo: ");
}

}  // namespace

// ---- pairs ------------------------------------------------------------------

void AgregaCampoValor(const QString& Campo, const QString& Valor, const QString& Tipo, bool Reiniciar) {
  ListaCamposSQL& campos = estadoComun().gCamposSQL;
  if (Reiniciar)
    campos.emplace(1);
  else
    asignada(campos).emplace_back();
  CampoSQL& par = campos->back();
  par.Campo = Campo;
  // Apostrophes stay in the value: SQLValue doubles them inside the quotes.
  if (vb::EqualsNoCase(Valor, u"NULL"))
    par.Valor = QStringLiteral("Null");
  else
    par.Valor = db().SQLValue(vb::Variant(Valor), Tipo).toString();
}

void AgregaCampoSegunTipo(ado::Recordset& rs, QString& Campo, const QString& Valor, bool Reiniciar) {
  Campo = sinCorchetes(Campo);
  const ado::Field f = rs(Campo);
  const ValorTipado v = tipado(f.Type(), f.DefinedSize(), Valor);
  AgregaCampoValor(Campo, v.valor, v.tipo, Reiniciar);
}

ColumnasTabla::ColumnasTabla(const ado::Recordset& rs) {
  if (rs.State() == ado::adStateClosed) return;
  const ado::Fields campos = rs.Fields();
  for (long i = 0; i < campos.Count(); ++i) {
    const ado::Field f = campos.Item(i);
    lista_.append({f.Name(), f.Type(), f.DefinedSize()});
  }
}

const ColumnaTabla& ColumnasTabla::operator()(const QString& nombre) const {
  for (const ColumnaTabla& c : lista_)
    if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return c;
  vb::Raise(ado::adErrItemNotFound);
}

bool ColumnasTabla::Tiene(const QString& nombre) const {
  for (const ColumnaTabla& c : lista_)
    if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return true;
  return false;
}

void AgregaCampoSegunTipo(const ColumnasTabla& columnas, const QString& Campo, const QString& Valor, bool Reiniciar) {
  const QString campo = sinCorchetes(Campo);
  const ColumnaTabla& c = columnas(campo);
  const ValorTipado v = tipado(c.tipo, c.tamano, Valor);
  AgregaCampoValor(campo, v.valor, v.tipo, Reiniciar);
}

void AgregaCampoSegunTipo(ado::Recordset& rs, const QString& Campo, const QString& Valor, bool Reiniciar) {
  QString campo = Campo;
  AgregaCampoSegunTipo(rs, campo, Valor, Reiniciar);
}

void AsignaCampo(ado::Recordset& rs, QString& Campo, const QString& Valor) {
  Campo = sinCorchetes(Campo);
  ado::Field f = rs(Campo);
  const int tipo = f.Type();
  if (DB_Dll::ADOText(tipo)) {
    const long tamano = f.DefinedSize();
    const QString texto = tamano > 29 ? vb::Trim(Valor) : util().FormatoCodigo(Valor, static_cast<int>(tamano));
    f.setValue(vb::Trim(texto).isEmpty() ? vb::Variant::Null() : vb::Variant(texto));
  } else if (DB_Dll::ADONumeric(tipo) || DB_Dll::ADOCurrency(tipo)) {
    // The amount SQLValue would write with "@", as a number.
    f.setValue(vb::Variant(util().ValorMoneda(Valor)));
  } else if (DB_Dll::ADOBoolean(tipo)) {
    f.setValue(vb::Variant(ValorBooleano(Valor, true)));
  } else if (DB_Dll::adodate(tipo)) {
    const auto fecha = vb::parseDate(Valor);
    f.setValue(fecha ? vb::Variant(*fecha) : vb::Variant::Null());
  } else {
    f.setValue(vb::Variant(Valor));
  }
}

void AsignaCampo(ado::Recordset& rs, const QString& Campo, const QString& Valor) {
  QString campo = Campo;
  AsignaCampo(rs, campo, Valor);
}

// ---- statements ---------------------------------------------------------------

void ArmaSentenciaSQL(ListaCamposSQL& Campos, QStringList& Sentencias, const QString& Tabla, bool Update,
                      QString& Condicion, bool MantenerCampos) {
  const std::vector<CampoSQL>& pares = asignada(Campos);
  QString texto;
  if (Update) {
    QStringList asignaciones;
    for (const CampoSQL& p : pares) asignaciones << p.Campo + QStringLiteral(" = ") + p.Valor;
    if (vb::InStr(Condicion, u"WHERE", vb::Compare::Text) == 0) Condicion = QStringLiteral(" WHERE ") + Condicion;
    texto = QStringLiteral("UPDATE ") + Tabla + QStringLiteral(" SET ") + asignaciones.join(u',') + u' ' + Condicion;
  } else {
    QStringList nombres;
    QStringList valores;
    for (const CampoSQL& p : pares) {
      nombres << p.Campo;
      valores << p.Valor;
    }
    texto = QStringLiteral("INSERT INTO ") + Tabla + QStringLiteral(" (") + nombres.join(u',') +
            QStringLiteral(") VALUES (") + valores.join(u',') + u')';
  }
  Sentencias << texto << QString();
  if (!MantenerCampos) Campos.emplace(1);
}

void ArmaSentenciaSQL(ListaCamposSQL& Campos, QStringList& Sentencias, const QString& Tabla, bool Update,
                      const QString& Condicion, bool MantenerCampos) {
  QString condicion = Condicion;
  ArmaSentenciaSQL(Campos, Sentencias, Tabla, Update, condicion, MantenerCampos);
}

void ArmaValuesSQL(QString& Texto, ListaCamposSQL& Campos, bool Limpiar) {
  QStringList nombres;
  QStringList valores;
  for (const CampoSQL& p : asignada(Campos)) {
    nombres << p.Campo;
    valores << p.Valor;
  }
  Texto += u'(' + nombres.join(u',') + QStringLiteral(") VALUES (") + valores.join(u',') + u')';
  if (Limpiar) Campos.reset();
}

// ---- the script transaction ---------------------------------------------------

namespace {

// A run with what only the out-argument form needs besides the outcome.
struct CorridaScript {
  ResultadoScript r;
  bool imprevisto = false;  // stopped by a run-time error of the runner
};

CorridaScript correrScript(const QStringList& Sentencias, bool SilenciarClaveDuplicada, bool SilenciarRestriccion,
                           bool ConAviso) {
  CorridaScript c;
  ResultadoScript& r = c.r;
  QString unidas;
  for (const QString& s : Sentencias)
    if (!vb::Trim(s).isEmpty()) unidas += kCr + s;
  if (unidas.isEmpty()) return c;
  // The text keeps its own BEGIN: it is what is kept and replicated. The
  // transaction itself is the scope's.
  r.script = QStringLiteral("BEGIN TRANSACTION ") + kCr + kCr + unidas + kCr;

  ado::Connection& cn = db().gCnn();
  QString errores;
  std::optional<ado::TransactionScope> tx;
  // Reads the connection's errors into the outcome; true when there were any.
  const auto leerErrores = [&] {
    ado::Errors& col = cn.Errors();
    const long n = col.Count();
    if (n == 0) return false;
    r.error = db().ErrorDeEjecucion();
    const long nativo = r.error->NativeError;
    errores.clear();
    // One line per error; of several, the last is left out.
    const long hasta = n == 1 ? 0 : n - 2;
    for (long i = 0; i <= hasta; ++i)
      errores += QString::number(col.Item(i).NativeError) + QStringLiteral(" : ") + col.Item(i).Description + kCrLf;
    r.textoError = errores;
    if ((SilenciarClaveDuplicada && nativo == ado::native::kDuplicateKey) ||
        (SilenciarRestriccion && nativo == ado::native::kConstraintConflict)) {
      r.textoError = col.Item(0).Description;
      errores.clear();
    }
    col.Clear();
    return true;
  };
  // Ends the transaction the statements ran in when the runner began it. A
  // caller's transaction is the caller's to end: it can no longer commit,
  // and the unit that opened it rolls it back.
  const auto deshacer = [&] {
    try {
      if (tx && tx->owns()) tx->rollback();
    } catch (const vb::VbError&) {
      // The link is gone: the server drops the transaction with it.
      cn.Errors().Clear();
    }
  };
  // The failed batch is logged outside the transaction that failed, so that
  // the row stands: at once after the runner's own rollback, or once the
  // caller's unit has ended. The lines are the caller's to show.
  const auto registrar = [&] {
    if (!r.error) r.error = vb::VbError(ado::hr::kUnspecified);
    const auto grabar = [script = r.script, nativo = static_cast<std::int32_t>(r.error->NativeError), errores] {
      GrabaAuxErr(script, vb::App::EXEName(), nativo, errores);
    };
    if (cn.TransactionLevel() == 0)
      grabar();
    else if (trabajo::Unidad* unidad = trabajo::Unidad::EnCurso(cn))
      unidad->AlTerminar(grabar);
    // A transaction that no unit opened cannot take the row; the caller has
    // the batch and its error in the outcome.
    if (ConAviso && !vb::Trim(errores).isEmpty()) r.aviso = errores;
  };
  try {
    bool ejecutado = false;
    try {
      tx.emplace(cn);
      ejecutado = true;
    } catch (const vb::VbError&) {
      // A begin the server refuses leaves its error in the collection, read
      // below as a statement's would be.
    }
    for (const QString& s : Sentencias) {
      if (!ejecutado) break;
      if (vb::Trim(s).isEmpty()) continue;
      // A copy: the runner may rewrite its text (Oracle consumes it).
      QString sentencia = s;
      // The transaction cannot commit after a failure: the rest is not sent.
      if (!db().EjecutaConsultaSQL(sentencia)) ejecutado = false;
    }
    if (leerErrores() || !ejecutado) {
      deshacer();
      registrar();
      return c;
    }
    try {
      tx->commit();
    } catch (const vb::VbError&) {
      // A commit the server refuses leaves nothing written: it is a failure.
      leerErrores();
      deshacer();
      registrar();
    }
  } catch (const vb::VbError& e) {
    // Anything else stops the run as well: nothing stays half-written, and
    // the caller learns why.
    c.imprevisto = true;
    r.error = e;
    deshacer();
    if (ConAviso) r.aviso = e.Description;
  }
  return c;
}

}  // namespace

ResultadoScript EjecutaScript(const QStringList& Sentencias, bool SilenciarClaveDuplicada, bool SilenciarRestriccion,
                              bool ConAviso) {
  return correrScript(Sentencias, SilenciarClaveDuplicada, SilenciarRestriccion, ConAviso).r;
}

void MuestraAvisoScript(const QString& aviso) {
  if (!vb::Trim(aviso).isEmpty()) ui::MsgBox(aviso, ui::vbCritical, QStringLiteral("Aviso al Operador!"));
}

void GActualizarDatoScript(const QStringList& Sentencias, bool& HayError, std::int32_t& ErrorNativo,
                           bool SilenciarClaveDuplicada, bool SilenciarRestriccion, QString& Script,
                           QString& TextoError) {
  HayError = false;
  const CorridaScript c = correrScript(Sentencias, SilenciarClaveDuplicada, SilenciarRestriccion, false);
  if (c.r.script.isEmpty()) return;
  Script = c.r.script;
  HayError = c.r.error.has_value();
  if (HayError) TextoError = c.r.textoError;
  if (!c.imprevisto) ErrorNativo = HayError ? static_cast<std::int32_t>(c.r.error->NativeError) : 0;
}

// ---- messages ---------------------------------------------------------------------

std::int16_t MensajeErrorADO(const vb::VbError& Error, const vb::Variant& DataField) {
  const auto campo = [&] { return DataField.isNull() || DataField.isEmpty() ? QString() : DataField.toString(); };
  if (Error.Number == ado::adErrDataConversion) {
    ui::MsgBox(mensajeConversion() + campo(), ui::vbCritical, QStringLiteral("Error en conversion de datos"));
    return 0;
  }
  ado::Errors& col = db().gCnn().Errors();
  const long nativo = col.Count() > 0 ? col.Item(0).NativeError : 0;
  if (col.Count() == 0 || (nativo != kNativoConversion && nativo != ado::native::kNullNotAllowed &&
                           nativo != ado::native::kDuplicateKey)) {
    const int r = TratamientoErrores2(Error, 18, QStringLiteral("Actualizar Datos"));
    return r == 4 || r == 5 || r == 3 ? static_cast<std::int16_t>(r) : 0;
  }
  const QString descripcion = QStringLiteral("Descripcion del Error: ") + QString::number(nativo) +
                              QStringLiteral(" - ") + col.Item(0).Description;
  if (nativo == kNativoConversion)
    ui::MsgBox(mensajeConversion() + campo(), ui::vbCritical, QStringLiteral("Error en conversion de datos "));
  else if (nativo == ado::native::kNullNotAllowed)
    ui::MsgBox(descripcion, ui::vbCritical, QStringLiteral("Error en conversion de datos - NULOS NO PERMITIDO"));
  else
    ui::MsgBox(descripcion + kCrLf + kCrLf +
                   QStringLiteral("La grabacion se ha cancelado... Cambie el campo principal e intente grabar "
                                  "nuevamente"),
               ui::vbCritical, QStringLiteral("Clave Duplicada"));
  col.Clear();
  return 0;
}

// ---- conditions and lists ---------------------------------------------------------

QString ArmaCondicionWhere(const QString& Campo, const QString& Operador, const QStringList& Valores,
                           const QString& Union, const QString& Comilla, bool AgregarNulo, bool OmitirVacios) {
  if (Valores.isEmpty()) return QStringLiteral("1=1");
  const bool comillaSimple = Comilla == QLatin1String("'");
  const auto comparacion = [&](const QString& valor) {
    if (comillaSimple) return Campo + Operador + db().SQLValue(vb::Variant(valor)).toString();
    return Campo + Operador + Comilla + valor + Comilla;
  };
  QString condicion = comparacion(Valores.first());
  for (qsizetype i = 1; i < Valores.size(); ++i) {
    if (OmitirVacios && vb::Trim(Valores[i]).isEmpty()) continue;
    condicion += Union + comparacion(Valores[i]);
  }
  if (AgregarNulo) condicion += Union + Campo + QStringLiteral(" is null ");
  return condicion;
}

QString SqlTop(const QString& Texto) {
  if (!vb::InStr(db().gCnn().ConnectionString(), u"oracle", vb::Compare::Text)) return Texto;
  if (util().CantidadPalabras(Texto) < 2) return vb::EqualsNoCase(Texto, u"LEN") ? QStringLiteral("LENGTH") : Texto;
  if (vb::InStr(Texto, u"top ", vb::Compare::Text) == 0) return Texto;
  const qsizetype top = vb::InStr(Texto, u"top", vb::Compare::Text);
  const QString antes = vb::Left(Texto, top - 1);
  const QString despues = vb::Mid(Texto, top + 3);
  const qsizetype estrella = vb::InStr(despues, u"*");
  const QString cantidad = vb::Left(despues, estrella - 1);
  const QString resto = vb::Mid(despues, estrella + 1);
  return antes + QStringLiteral(" * ") + resto + QStringLiteral(" WHERE ROWNUM <= ") + cantidad;
}

int BuscaEnArreglo(const QStringList& Lista, const QString& Texto, int Desde) {
  if (Desde < 0) vb::Raise(vb::errSubscriptOutOfRange);
  for (qsizetype i = Desde; i < Lista.size(); ++i)
    if (vb::EqualsNoCase(Lista[i], Texto)) return static_cast<int>(i);
  return -1;
}

}  // namespace common
