#include "Recordset.h"

#include "Connection.h"
#include "ConnectionCore.h"
#include "RecordsetBuffer.h"
#include "RecordsetState.h"
#include "platform/vb/VbError.h"

namespace ado {

Recordset::Recordset() : d_(std::make_unique<RecordsetState>()) {}
Recordset::~Recordset() {
  if (d_) d_->reset();
}
Recordset::Recordset(Recordset&& o) noexcept : d_(std::move(o.d_)) { o.d_ = std::make_unique<RecordsetState>(); }
Recordset& Recordset::operator=(Recordset&& o) noexcept {
  if (this != &o) {
    d_->reset();
    std::swap(d_, o.d_);
  }
  return *this;
}

void Recordset::openOn(std::shared_ptr<ConnectionCore> core, const QString& source, long cursorType, long lockType,
                       long options) {
  core->requireOpen();
  core->errors.Clear();
  // Arguments left out take the recordset's own properties.
  if (cursorType == adOpenUnspecified) cursorType = d_->cursorType;
  if (lockType == adLockUnspecified) lockType = d_->lockType;
  const bool tableName = options != adCmdUnspecified && (options & adCmdTable) && !(options & adCmdText);
  const QString text = tableName ? QStringLiteral("SELECT * FROM ") + source : source;
  const bool readOnly = options != adCmdUnspecified && (options & adExecuteReadOnly);
  const ConnectionCore::Result r = core->runBatch(text, true, true, {}, readOnly);
  core->raiseIfErrors();
  if (r.rows) attach(std::move(core), r.rows, text, cursorType, lockType);
}

void Recordset::Open(const QString& source, Connection& activeConnection, long cursorType, long lockType,
                     long options) {
  if (d_->open) vb::Raise(adErrObjectOpen);
  const int location = d_->cursorLocation;
  openOn(activeConnection.core(), source, cursorType, lockType, options);
  d_->cursorLocation = location;
}

void Recordset::Open(const QString& source, const QString& connectionString, long cursorType, long lockType,
                     long options) {
  if (d_->open) vb::Raise(adErrObjectOpen);
  auto core = std::make_shared<ConnectionCore>();
  core->open(connectionString, {}, {});
  openOn(core, source, cursorType, lockType, options);
  if (d_->open) d_->ownsConnection = true;
  else core->close();
}

void Recordset::attach(std::shared_ptr<ConnectionCore> connection, std::shared_ptr<RecordsetBuffer> rows,
                       const QString& source, long cursorType, long lockType) {
  d_->attach(std::move(connection), std::move(rows), source, int(cursorType), int(lockType));
}

std::shared_ptr<const RecordsetBuffer> Recordset::rows() const {
  const RecordsetState& d = *d_;
  if (!d.open || !d.buf || !d.filter.isEmpty() || !d.sort.isEmpty() || d.editMode != adEditNone) return nullptr;
  qsizetype shown = 0;
  for (qsizetype r = 0; r < d.buf->rowCount(); ++r) {
    if (d.buf->isDeleted(r)) continue;
    if (shown >= qsizetype(d.view.size()) || d.view[size_t(shown)] != r) return nullptr;
    ++shown;
  }
  return shown == qsizetype(d.view.size()) ? d.buf : nullptr;
}

void Recordset::Close() {
  d_->requireOpen();
  if (d_->editMode != adEditNone) vb::Raise(adErrIllegalOperation);
  const int location = d_->cursorLocation;
  d_->reset();
  d_->cursorLocation = location;
}

long Recordset::State() const { return d_->open ? adStateOpen : adStateClosed; }

bool Recordset::BOF() const { return d_->bof(); }
bool Recordset::Eof() const { return d_->eof(); }

void Recordset::MoveFirst() { d_->moveFirst(); }
void Recordset::MoveLast() { d_->moveLast(); }
void Recordset::MoveNext() { d_->moveNext(); }
void Recordset::MovePrevious() { d_->movePrevious(); }
void Recordset::Move(long numRecords) { d_->move(numRecords); }

long Recordset::RecordCount() const { return d_->recordCount(); }

long Recordset::AbsolutePosition() const {
  if (d_->bof()) return adPosBOF;
  if (d_->eof()) return adPosEOF;
  if (d_->editMode == adEditAdd || d_->currentDeleted) return adPosUnknown;
  return long(d_->pos) + 1;
}

void Recordset::setAbsolutePosition(long position) {
  d_->requireOpen();
  if (position < 1 || position > long(d_->view.size())) vb::Raise(adErrInvalidArgument);
  d_->flush();
  d_->moveTo(position - 1);
}

long Recordset::PageSize() const { return d_->pageSize; }

void Recordset::setPageSize(long rows) {
  if (rows < 1) vb::Raise(adErrInvalidArgument);
  d_->pageSize = rows;
}

long Recordset::PageCount() const {
  const long count = d_->recordCount();
  return (count + d_->pageSize - 1) / d_->pageSize;
}

long Recordset::AbsolutePage() const {
  const long position = AbsolutePosition();
  if (position < 0) return position;
  return (position - 1) / d_->pageSize + 1;
}

void Recordset::setAbsolutePage(long page) {
  d_->requireOpen();
  if (page < 1 || page > PageCount()) vb::Raise(adErrInvalidArgument);
  d_->flush();
  d_->moveTo(qsizetype(page - 1) * d_->pageSize);
}

ado::Fields Recordset::Fields() const {
  d_->requireOpen();
  return ado::Fields(d_.get());
}

Field Recordset::operator()(const QString& name) const { return Fields().Item(name); }
Field Recordset::operator()(const char* name) const { return Fields().Item(name); }
Field Recordset::operator()(int index) const { return Fields().Item(index); }

void Recordset::AddNew() { d_->addNew(); }
void Recordset::Update() { d_->update(); }
void Recordset::CancelUpdate() { d_->cancelUpdate(); }
void Recordset::Delete() { d_->remove(); }

long Recordset::EditMode() const {
  d_->requireOpen();
  return d_->editMode;
}

QString Recordset::Filter() const { return d_->filter; }
void Recordset::setFilter(const QString& criteria) { d_->setFilter(criteria); }
void Recordset::setFilter(FilterGroupEnum group) {
  if (group != adFilterNone) vb::Raise(adErrInvalidArgument);
  d_->setFilter(QString());
}

QString Recordset::Sort() const { return d_->sort; }
void Recordset::setSort(const QString& text) { d_->setSort(text); }

long Recordset::CursorType() const { return d_->cursorType; }
void Recordset::setCursorType(long type) {
  if (d_->open) vb::Raise(adErrObjectOpen);
  d_->cursorType = int(type);
}
long Recordset::LockType() const { return d_->lockType; }
void Recordset::setLockType(long type) {
  if (d_->open) vb::Raise(adErrObjectOpen);
  d_->lockType = int(type);
}
long Recordset::CursorLocation() const { return d_->cursorLocation; }
void Recordset::setCursorLocation(long location) {
  if (d_->open) vb::Raise(adErrObjectOpen);
  d_->cursorLocation = int(location);
}
QString Recordset::Source() const { return d_->source; }

}  // namespace ado
