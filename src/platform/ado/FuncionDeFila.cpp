#include "FuncionDeFila.h"

#include "BackendChoice.h"
#include "Connection.h"
#include "ConnectionCore.h"
#include "FieldInfo.h"
#include "FieldType.h"
#include "platform/vb/VbError.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace ado {

// Command.cpp: a bound parameter's value as the connection stores it.
QVariant boundValue(const vb::Variant& v, long type, BackendChoice::Kind kind);

struct FuncionDeFila::Estado {
  QList<FieldInfo> tipos;
  Cuerpo cuerpo;
};

namespace {

// A value as the row reader takes it from SQLite (see readSqliteRows).
QVariant valorLeido(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
  }
}

void resultado(sqlite3_context* ctx, const QVariant& r) {
  if (r.isNull()) {
    sqlite3_result_null(ctx);
    return;
  }
  switch (r.typeId()) {
    case QMetaType::Double: sqlite3_result_double(ctx, r.toDouble()); return;
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
      sqlite3_result_int64(ctx, r.toLongLong());
      return;
    case QMetaType::QByteArray: {
      const QByteArray b = r.toByteArray();
      sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
      return;
    }
    default: {
      const QByteArray t = r.toString().toUtf8();
      sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
      return;
    }
  }
}

void llamar(sqlite3_context* ctx, int n, sqlite3_value** args) {
  const auto* e = static_cast<const FuncionDeFila::Estado*>(sqlite3_user_data(ctx));
  if (!e->cuerpo) {  // its owner is gone; SQLite could not drop the name yet
    sqlite3_result_error(ctx, "function no longer available", -1);
    return;
  }
  try {
    QList<vb::Variant> valores;
    valores.reserve(n);
    for (int i = 0; i < n; ++i) valores << FieldType::toVariant(valorLeido(args[i]), e->tipos[i]);
    resultado(ctx, boundValue(e->cuerpo(valores), adEmpty, BackendChoice::Kind::Sqlite));
  } catch (const vb::VbError& err) {
    const QByteArray t = err.Description.toUtf8();
    sqlite3_result_error(ctx, t.constData(), int(t.size()));
  } catch (const std::exception& err) {
    sqlite3_result_error(ctx, err.what(), -1);
  }
}

void liberar(void* p) { delete static_cast<FuncionDeFila::Estado*>(p); }

}  // namespace

FuncionDeFila::FuncionDeFila(Connection& cn, const QString& nombre, QList<Tipo> argumentos, Cuerpo cuerpo) {
  if (!cn.core()) return;
  const QVariant h = cn.core()->db().driver() ? cn.core()->db().driver()->handle() : QVariant();
  if (qstrcmp(h.typeName(), "sqlite3*") != 0) return;
  sqlite3* base = *static_cast<sqlite3* const*>(h.constData());
  if (!base) return;
  auto* e = new Estado;
  for (const Tipo& t : argumentos) {
    FieldInfo f;
    f.type = t.tipo;
    f.numericScale = t.escala;
    e->tipos << f;
  }
  e->cuerpo = std::move(cuerpo);
  nombre_ = nombre.toUtf8();
  argumentos_ = int(argumentos.size());
  // Not deterministic: the body may keep count, and runs once per call.
  // SQLite frees the state through liberar(), also when registering fails.
  if (sqlite3_create_function_v2(base, nombre_.constData(), argumentos_, SQLITE_UTF8, e, llamar, nullptr, nullptr,
                                 liberar) == SQLITE_OK) {
    e_ = e;
    base_ = base;
  }
}

FuncionDeFila::~FuncionDeFila() {
  if (!base_) return;
  // The body may refer to what its caller is about to free: never run it
  // again, even if SQLite must keep the name while a statement still runs.
  e_->cuerpo = nullptr;
  sqlite3_create_function_v2(base_, nombre_.constData(), argumentos_, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                             nullptr);
}

bool FuncionDeFila::registrada() const { return base_ != nullptr; }

}  // namespace ado
