#include "RecordsetState.h"

#include "ConnectionCore.h"
#include "ErrorMapper.h"
#include "FieldType.h"
#include "RecordsetBuffer.h"
#include "RecordsetFilter.h"
#include "RecordsetSort.h"
#include "RecordsetWriteBack.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <optional>
#include <utility>

namespace ado {

namespace {

const QString kNotUpdatable = QStringLiteral(
    "El conjunto de registros actual no admite actualizaciones. Puede deberse a una limitación del proveedor o del "
    "tipo de bloqueo seleccionado.");

}  // namespace

RecordsetState::RecordsetState() = default;
RecordsetState::~RecordsetState() = default;

void RecordsetState::attach(std::shared_ptr<ConnectionCore> connection, std::shared_ptr<RecordsetBuffer> rows,
                            QString text, int cursor, int lock) {
  conn = std::move(connection);
  buf = std::move(rows);
  source = std::move(text);
  cursorType = cursor == adOpenUnspecified ? adOpenForwardOnly : cursor;
  lockType = lock == adLockUnspecified ? adLockReadOnly : lock;
  open = true;
  filter.clear();
  sort.clear();
  editMode = adEditNone;
  currentDeleted = false;
  writer.reset();
  rebuildView();
  pos = 0;
}

void RecordsetState::reset() {
  if (ownsConnection && conn) conn->close();
  ownsConnection = false;
  conn.reset();
  buf.reset();
  writer.reset();
  view.clear();
  edit.clear();
  changed.clear();
  editMode = adEditNone;
  currentDeleted = false;
  filter.clear();
  sort.clear();
  open = false;
  pos = 0;
}

void RecordsetState::raiseClosed() const { vb::Raise(adErrObjectClosed); }

bool RecordsetState::bof() const {
  requireOpen();
  if (editMode == adEditAdd || currentDeleted) return false;
  return view.empty() || pos < 0;
}

bool RecordsetState::eof() const {
  requireOpen();
  if (editMode == adEditAdd || currentDeleted) return false;
  return view.empty() || pos >= qsizetype(view.size());
}

long RecordsetState::recordCount() const {
  requireOpen();
  return long(view.size()) + (editMode == adEditAdd ? 1 : 0);
}

void RecordsetState::raiseNoCurrent() const {
  if (currentDeleted)
    vb::Raise(hr::kDeletedRow, QStringLiteral("El identificador de fila hace referencia a una fila eliminada."));
  vb::Raise(adErrNoCurrentRecord);
}

int RecordsetState::columnCount() const {
  requireOpen();
  return buf->columnCount();
}

int RecordsetState::column(const QString& name) const {
  requireOpen();
  const int c = buf->indexOf(name);
  if (c < 0) vb::Raise(adErrItemNotFound);
  return c;
}

void RecordsetState::raiseNoColumn() const { vb::Raise(adErrItemNotFound); }

vb::Variant RecordsetState::originalValue(int c) const {
  requireCurrent();
  if (editMode == adEditAdd) return vb::Variant::Null();
  return FieldType::toVariant(buf->value(currentRow(), c), buf->fields()[c]);
}

void RecordsetState::requireUpdatable() const {
  requireOpen();
  if (lockType == adLockReadOnly) vb::Raise(adErrFeatureNotAvailable, kNotUpdatable);
}

void RecordsetState::setValue(int c, const vb::Variant& v) {
  requireUpdatable();
  requireCurrent();
  const FieldInfo& f = buf->fields()[c];
  // Converted now, as ADO does on assignment: a date field refuses what is no date.
  QVariant stored = FieldType::isDate(f.type) && v.type() == vb::VarType::String && !v.toString().trimmed().isEmpty()
                        ? FieldType::toStorage(vb::Variant(v.toDate()), f, conn->choice().kind)
                        : FieldType::toStorage(v, f, conn->choice().kind);
  if (editMode == adEditNone) {
    const qsizetype row = currentRow();
    edit.resize(size_t(buf->columnCount()));
    for (int k = 0; k < buf->columnCount(); ++k) edit[size_t(k)] = buf->value(row, k);
    changed.assign(size_t(buf->columnCount()), 0);
    editMode = adEditInProgress;
  }
  edit[size_t(c)] = std::move(stored);
  changed[size_t(c)] = 1;
}

// ---- movement -------------------------------------------------------------------

void RecordsetState::moveTo(qsizetype newPos) {
  currentDeleted = false;
  pos = qBound<qsizetype>(-1, newPos, qsizetype(view.size()));
}

void RecordsetState::flush() {
  if (editMode != adEditNone) update();
}

void RecordsetState::moveFirst() {
  requireOpen();
  flush();
  if (view.empty()) vb::Raise(adErrNoCurrentRecord);
  moveTo(0);
}

void RecordsetState::moveLast() {
  requireOpen();
  flush();
  if (view.empty()) vb::Raise(adErrNoCurrentRecord);
  moveTo(qsizetype(view.size()) - 1);
}

void RecordsetState::moveNext() {
  if (eof()) vb::Raise(adErrNoCurrentRecord);
  flush();
  moveTo(currentDeleted ? pos : pos + 1);
}

void RecordsetState::movePrevious() {
  if (bof()) vb::Raise(adErrNoCurrentRecord);
  flush();
  moveTo(pos - 1);
}

void RecordsetState::move(long n) {
  const bool atBof = bof(), atEof = eof();
  if ((atBof && atEof) || (n == 0 && (atBof || atEof)) || (atBof && n < 0) || (atEof && n > 0))
    vb::Raise(adErrNoCurrentRecord);
  flush();
  if (currentDeleted && n > 0) --n;  // pos already names the row after the deleted one
  moveTo(pos + n);
}

// ---- editing --------------------------------------------------------------------

RecordsetWriteBack& RecordsetState::target() {
  if (!writer) {
    auto w = std::make_unique<RecordsetWriteBack>();
    const QString table = RecordsetWriteBack::baseTableOf(source);
    QString why = QStringLiteral("El origen del conjunto de registros no lee una sola tabla.");
    if (table.isEmpty() || !w->prepare(*conn, table, *buf, &why)) {
      Error e = ErrorMapper::make(0, {}, conn->choice().kind);
      e.Number = hr::kUnspecified;
      e.SQLState = QStringLiteral("HY000");
      e.Description = QStringLiteral("Información de tabla base insuficiente para actualizar. ") + why;
      conn->fail(e);
    }
    writer = std::move(w);
  }
  return *writer;
}

void RecordsetState::addNew() {
  requireUpdatable();
  flush();
  returnPos = pos;
  edit.assign(size_t(buf->columnCount()), QVariant());
  changed.assign(size_t(buf->columnCount()), 0);
  editMode = adEditAdd;
  currentDeleted = false;
}

void RecordsetState::update() {
  requireOpen();
  if (editMode == adEditNone) return;
  requireUpdatable();
  if (!conn->isOpen()) vb::Raise(adErrObjectClosed);
  conn->errors.Clear();
  RecordsetWriteBack& w = target();
  for (int c = 0; c < buf->columnCount(); ++c) {
    if (changed[size_t(c)] && !w.isBaseColumn(c)) {
      Error e = ErrorMapper::make(0, {}, conn->choice().kind);
      e.Number = hr::kUnspecified;
      e.SQLState = QStringLiteral("HY000");
      e.Description = QStringLiteral("No se puede actualizar el campo %1: no es una columna de la tabla base.")
                          .arg(buf->fields()[c].name);
      conn->fail(e);
    }
  }
  if (editMode == adEditAdd) {
    std::vector<QVariant> stored;
    if (!w.insert(*conn, *buf, edit, changed, &stored)) conn->raiseIfErrors();
    const qsizetype row = buf->appendRow();
    for (int c = 0; c < buf->columnCount(); ++c) buf->setValue(row, c, stored[size_t(c)]);
    view.push_back(row);
    pos = qsizetype(view.size()) - 1;
  } else {
    const qsizetype row = currentRow();
    if (!w.update(*conn, *buf, row, edit, changed)) conn->raiseIfErrors();
    for (int c = 0; c < buf->columnCount(); ++c)
      if (changed[size_t(c)]) buf->setValue(row, c, edit[size_t(c)]);
  }
  editMode = adEditNone;
  edit.clear();
  changed.clear();
}

void RecordsetState::cancelUpdate() {
  requireOpen();
  if (editMode == adEditAdd) pos = returnPos;
  editMode = adEditNone;
  edit.clear();
  changed.clear();
}

void RecordsetState::remove() {
  requireUpdatable();
  if (editMode == adEditAdd) {  // the new row was never stored
    cancelUpdate();
    return;
  }
  requireCurrent();
  editMode = adEditNone;
  edit.clear();
  changed.clear();
  if (!conn->isOpen()) vb::Raise(adErrObjectClosed);
  conn->errors.Clear();
  const qsizetype row = currentRow();
  if (!target().remove(*conn, *buf, row)) conn->raiseIfErrors();
  buf->markDeleted(row);
  view.erase(view.begin() + pos);
  currentDeleted = true;
}

// ---- filter and sort --------------------------------------------------------------

void RecordsetState::rebuildView() {
  std::optional<RecordsetFilter> criteria;
  if (!filter.trimmed().isEmpty()) criteria.emplace(filter, *buf);
  std::vector<qsizetype> rows;
  rows.reserve(size_t(buf->rowCount()));
  for (qsizetype r = 0; r < buf->rowCount(); ++r)
    if (!buf->isDeleted(r) && (!criteria || criteria->matches(r))) rows.push_back(r);
  if (!sort.trimmed().isEmpty()) RecordsetSort(sort, *buf).apply(rows);
  view = std::move(rows);
}

void RecordsetState::setViewText(QString& slot, const QString& text) {
  requireOpen();
  flush();
  // Criteria that cannot be read raise and leave the view as it was.
  QString previous = std::exchange(slot, text);
  struct Restore {
    QString& slot;
    QString& previous;
    bool done = false;
    ~Restore() {
      if (!done) slot = std::move(previous);
    }
  } restore{slot, previous};
  rebuildView();
  restore.done = true;
  pos = 0;
  currentDeleted = false;
}

void RecordsetState::setFilter(const QString& criteria) { setViewText(filter, criteria); }
void RecordsetState::setSort(const QString& text) { setViewText(sort, text); }

}  // namespace ado
