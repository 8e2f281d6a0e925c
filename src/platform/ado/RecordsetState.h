#pragma once
// The inside of a Recordset: its rows, the order and filter they are shown
// in, the current position, the pending edit and the write-back target.
// Field and Fields handles point here.
#include "AdoConstants.h"
#include "FieldType.h"
#include "RecordsetBuffer.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace ado {

class ConnectionCore;
class RecordsetBuffer;
class RecordsetWriteBack;

class RecordsetState {
 public:
  RecordsetState();
  ~RecordsetState();

  std::shared_ptr<ConnectionCore> conn;
  std::shared_ptr<RecordsetBuffer> buf;
  bool open = false;
  bool ownsConnection = false;  // opened on a connection string of its own
  QString source;
  int cursorType = adOpenForwardOnly;
  int lockType = adLockReadOnly;
  int cursorLocation = adUseServer;
  long pageSize = 10;
  QString filter;
  QString sort;

  std::vector<qsizetype> view;  // rows shown, in order
  qsizetype pos = 0;            // index into view: -1 before the first row, view.size() after the last
  bool currentDeleted = false;  // the current row was deleted; pos already names the next one
  int editMode = adEditNone;
  std::vector<QVariant> edit;   // the row being edited or added
  std::vector<char> changed;
  qsizetype returnPos = 0;      // where AddNew came from
  std::unique_ptr<RecordsetWriteBack> writer;

  void attach(std::shared_ptr<ConnectionCore> connection, std::shared_ptr<RecordsetBuffer> rows, QString text,
              int cursor, int lock);
  void reset();

  // The checks and reads of a field's value are inline: a page's values are
  // read cell by cell.
  void requireOpen() const {
    if (!open) raiseClosed();
  }
  bool bof() const;
  bool eof() const;
  long recordCount() const;
  // Raises 3021 (no current row) or the deleted-row error.
  void requireCurrent() const {
    requireOpen();
    if (editMode == adEditAdd) return;
    if (currentDeleted || view.empty() || pos < 0 || pos >= qsizetype(view.size())) raiseNoCurrent();
  }
  // storage row of the current record (not while adding)
  qsizetype currentRow() const { return view[size_t(pos)]; }

  int columnCount() const;
  // Column by name (first of duplicates) or index; raises 3265 when there is none.
  int column(const QString& name) const;
  int column(long index) const {
    requireOpen();
    if (index < 0 || index >= buf->columnCount()) raiseNoColumn();
    return int(index);
  }
  const QVariant& raw(int column) const {
    requireCurrent();
    if (editMode != adEditNone) return edit[size_t(column)];
    return buf->value(currentRow(), column);
  }
  vb::Variant value(int column) const { return FieldType::toVariant(raw(column), buf->fields()[column]); }
  vb::Variant originalValue(int column) const;
  void setValue(int column, const vb::Variant& v);

  void flush();  // saves a pending edit
  // Movement as ADO allows it for the BOF/EOF state; a pending edit is saved first.
  void moveTo(qsizetype newPos);
  void moveFirst();
  void moveLast();
  void moveNext();
  void movePrevious();
  void move(long n);

  void addNew();
  void update();
  void cancelUpdate();
  void remove();

  void setFilter(const QString& criteria);
  void setSort(const QString& text);

 private:
  [[noreturn]] void raiseClosed() const;
  [[noreturn]] void raiseNoCurrent() const;
  [[noreturn]] void raiseNoColumn() const;
  void rebuildView();
  void setViewText(QString& slot, const QString& text);
  RecordsetWriteBack& target();
  void requireUpdatable() const;
};

}  // namespace ado
