#include "Command.h"

#include "Connection.h"
#include "ConnectionCore.h"
#include "ErrorMapper.h"
#include "FieldInfo.h"
#include "FieldType.h"
#include "Recordset.h"
#include "SqlColumnHints.h"
#include "SqlTranslator.h"
#include "StatementLog.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QRegularExpression>
#include <cmath>

namespace ado {

namespace {

using Kind = BackendChoice::Kind;

constexpr long kErrConnectionInvalid = 3709;    // ADO: no usable connection for the operation
constexpr long kNoValueGiven = -2147217904;     // 80040E10: values missing for the parameters

int typeOfValue(const vb::Variant& v) {
  switch (v.type()) {
    case vb::VarType::Integer: return adSmallInt;
    case vb::VarType::Long: return adInteger;
    case vb::VarType::Single: return adSingle;
    case vb::VarType::Double: return adDouble;
    case vb::VarType::Currency: return adCurrency;
    case vb::VarType::Date: return adDate;
    case vb::VarType::Boolean: return adBoolean;
    default: return adVarWChar;
  }
}

}  // namespace

// The value converted to the parameter's type as ADO converts it, then in the
// form the connection stores that type (FuncionDeFila stores its results so).
QVariant boundValue(const vb::Variant& v, long type, Kind kind) {
  if (v.isNull() || v.isEmpty()) return QVariant();
  if (FieldType::isText(int(type)) || ((type == adEmpty || type == adVariant) && v.type() == vb::VarType::String))
    return FieldType::storedText(v.toString());
  FieldInfo f;
  f.type = int(type);
  vb::Variant c;
  switch (type) {
    case adTinyInt: case adUnsignedTinyInt: case adSmallInt: case adUnsignedSmallInt: case adInteger:
      c = vb::Variant(v.toLong());
      break;
    case adBigInt: case adUnsignedInt: case adUnsignedBigInt: {
      if (v.type() == vb::VarType::Currency)
        return QVariant(qlonglong(v.toCurrency().roundTo(0).raw() / vb::Currency::kScale));
      const double d = std::nearbyint(v.toDouble());  // half to even, as CLng
      if (!(std::fabs(d) < 9.2e18)) vb::Raise(vb::errOverflow);
      return QVariant(qlonglong(d));
    }
    case adSingle: c = vb::Variant(v.toSingle()); break;
    case adDouble: c = vb::Variant(v.toDouble()); break;
    case adCurrency: c = vb::Variant(v.toCurrency()); break;
    case adDecimal: case adNumeric: case adVarNumeric:
      // Amounts stay exact; other values go as the number they are.
      c = v.type() == vb::VarType::Currency ? v : vb::Variant(v.toDouble());
      break;
    case adBoolean: c = vb::Variant(v.toBool()); break;
    case adDate: case adDBDate: case adDBTime: case adDBTimeStamp:
      c = vb::Variant(v.toDate());
      break;
    default:
      c = v;  // adEmpty, adVariant and the rest: the value's own type
      f.type = typeOfValue(v);
      break;
  }
  if (kind != Kind::SqlServer && c.type() == vb::VarType::Date && FieldType::isDate(f.type)) {
    // Stored as text; written from the day and the time themselves, as a
    // local QDateTime would be moved out of a daylight-saving gap.
    const vb::Date d = c.toDate();
    const QTime t = d.time();
    return QVariant(d.date().toString(Qt::ISODate) + u' ' +
                    t.toString(t.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss")));
  }
  if (kind == Kind::Sqlite && c.type() == vb::VarType::Currency) {
    // SQLite keeps amounts as 8-byte numbers: the nearest one to the exact
    // amount, as the text of it would give, without the text.
    return QVariant(double(c.toCurrency().raw()) / double(vb::Currency::kScale));
  }
  return FieldType::toStorage(c, f, kind);
}

namespace {

bool plainProcedureName(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^(dbo\\.)?[A-Za-z_][A-Za-z0-9_]*$"),
                                     QRegularExpression::CaseInsensitiveOption);
  return re.match(name).hasMatch();
}

}  // namespace

Command::Command() = default;
Command::~Command() = default;
Command::Command(Command&&) noexcept = default;
Command& Command::operator=(Command&&) noexcept = default;

void Command::setActiveConnection(Connection& cn) {
  core_ = cn.core();
  translated_ = false;
}

void Command::clearActiveConnection() {
  core_.reset();
  translated_ = false;
}

void Command::setCommandText(const QString& text) {
  if (text != text_) translated_ = false;
  text_ = text;
}

void Command::setCommandType(long type) {
  if (type != type_) translated_ = false;
  type_ = type;
}

Parameter Command::CreateParameter(const QString& name, long type, long direction, long size) const {
  Parameter p;
  p.setName(name);
  p.setType(type);
  p.setDirection(direction);
  p.setSize(size);
  return p;
}

Parameter Command::CreateParameter(const QString& name, long type, long direction, long size,
                                   const vb::Variant& value) const {
  Parameter p = CreateParameter(name, type, direction, size);
  p.setValue(value);
  return p;
}

QString Command::statementText(qsizetype values) const {
  if (type_ == adCmdTable) return QStringLiteral("SELECT * FROM ") + text_;
  if (type_ != adCmdStoredProc) return text_;
  // The procedure's arguments, named as the parameters are when they carry
  // an @name, positional otherwise.
  static const QRegularExpression argName(QStringLiteral("^@[A-Za-z_][A-Za-z0-9_]*$"));
  QString call = QStringLiteral("EXEC ") + text_.trimmed();
  for (qsizetype i = 0; i < values; ++i) {
    const QString name = values == parameters_.Count() ? parameters_.Item(long(i)).Name() : QString();
    call += i == 0 ? QStringLiteral(" ") : QStringLiteral(", ");
    call += argName.match(name).hasMatch() ? name + QStringLiteral(" = ?") : QStringLiteral("?");
  }
  return call;
}

void Command::translate(qsizetype values) {
  const Backend backend = core_->backend();
  std::shared_ptr<const void> hints = SqlColumnHints::snapshot();
  if (translated_ && backend_ == backend && hints_ == hints && (type_ != adCmdStoredProc || valuesFor_ == values))
    return;
  translated_ = false;
  const Kind kind = core_->choice().kind;
  if (type_ == adCmdStoredProc && !plainProcedureName(text_.trimmed()))
    core_->fail(ErrorMapper::make(native::kSyntax, QStringLiteral("Nombre de procedimiento no válido: %1").arg(text_),
                                  kind));
  const QString sql = statementText(values);
  // A command made afresh for each call (the usual bound read) finds its
  // text among the connection's kept translations.
  ConnectionCore::Marks marks;
  const TranslatedBatch batch = core_->translate(sql, &marks);
  if (!batch.ok()) core_->fail(ErrorMapper::make(native::kSyntax, batch.error, kind));
  // The translation must keep every placeholder, in order, once.
  if (marks.total != marks.written)
    core_->fail(ErrorMapper::make(
        native::kSyntax, QStringLiteral("El comando no admite parámetros en esa posición: %1").arg(text_), kind));
  statements_ = batch.statements;
  placeholders_ = marks.perStatement;
  placeholderCount_ = marks.total;
  backend_ = backend;
  hints_ = std::move(hints);
  valuesFor_ = values;
  translated_ = true;
}

Recordset Command::run(long* recordsAffected, const QVariantList& binds, long options) {
  core_->errors.Clear();
  const StatementLog::Timed timed(core_->name(), text_);
  StatementLog::toFile(text_, binds);
  translate(binds.size());
  if (placeholderCount_ != binds.size()) {
    Error e = ErrorMapper::make(0, {}, core_->choice().kind);
    e.Number = kNoValueGiven;
    e.SQLState = QStringLiteral("07002");
    e.Description = QStringLiteral("El comando tiene %1 parámetros y recibió %2 valores.")
                        .arg(placeholderCount_)
                        .arg(binds.size());
    core_->fail(e);
  }
  const bool wantRows = options == adOptionUnspecified || !(options & adExecuteNoRecords);
  const bool pipelined = pipelined_ && prepared_ && !recordsAffected && !wantRows;
  const ConnectionCore::Result r =
      core_->runPrepared(statements_, placeholders_, binds, prepared_, wantRows, pipelined);
  if (recordsAffected) *recordsAffected = r.affected;
  core_->raiseIfErrors();
  Recordset rs;
  if (r.rows) rs.attach(core_, r.rows, text_, adOpenForwardOnly, adLockReadOnly);
  return rs;
}

Recordset Command::Execute(long* recordsAffected, long options) {
  if (!core_) vb::Raise(kErrConnectionInvalid);
  core_->requireOpen();
  const Kind kind = core_->choice().kind;
  QVariantList binds;
  binds.reserve(parameters_.Count());
  for (long i = 0; i < parameters_.Count(); ++i) {
    const Parameter p = parameters_.Item(i);
    if (p.Direction() != adParamInput && p.Direction() != adParamUnknown) vb::Raise(adErrFeatureNotAvailable);
    binds << boundValue(p.Value(), p.Type(), kind);
  }
  return run(recordsAffected, binds, options);
}

Recordset Command::Execute(long* recordsAffected, const QList<vb::Variant>& values, long options) {
  if (!core_) vb::Raise(kErrConnectionInvalid);
  core_->requireOpen();
  const Kind kind = core_->choice().kind;
  QVariantList binds;
  binds.reserve(values.size());
  for (const vb::Variant& v : values) binds << boundValue(v, adEmpty, kind);
  return run(recordsAffected, binds, options);
}

Recordset Command::ExecuteRaw(long* recordsAffected, const QVariantList& values, long options) {
  if (!core_) vb::Raise(kErrConnectionInvalid);
  core_->requireOpen();
  const Kind kind = core_->choice().kind;
  QVariantList binds;
  binds.reserve(values.size());
  for (const QVariant& v : values) {
    if (v.typeId() == QMetaType::QByteArray)
      binds << (v.isNull() ? QVariant() : v);
    else
      binds << boundValue(vb::Variant::fromQVariant(v), adEmpty, kind);
  }
  return run(recordsAffected, binds, options);
}

}  // namespace ado
