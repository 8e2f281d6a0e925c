#pragma once
// An ADO recordset with a client-side cursor: every row of the result is
// read when it opens, so RecordCount, paging, Filter and Sort work on all of
// them. Opened with a lock type other than read-only, AddNew/Update/Delete
// write back to the single table its SELECT reads (after AddNew + Update the
// new row's identity and defaults are in its fields).
//
// BOF and EOF keep ADO's names except Eof(): EOF is a macro of the C library.
// Like ADO objects, a Recordset is movable, not copyable; Field and Fields
// handles stay valid while it lives (also after a move).
#include "AdoConstants.h"
#include "Fields.h"

#include <QString>
#include <memory>

namespace vb {
class Variant;
}

namespace ado {

class Connection;
class ConnectionCore;
class RecordsetBuffer;
class RecordsetState;

class Recordset {
 public:
  Recordset();
  ~Recordset();
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;

  // Runs the source on the connection (options adCmdTable: the source is a
  // table name; adExecuteReadOnly: see ConnectionCore::runBatch). A source
  // that returns no rows leaves the recordset closed.
  // Errors are raised and stay in the connection's error collection.
  void Open(const QString& source, Connection& activeConnection, long cursorType = adOpenUnspecified,
            long lockType = adLockUnspecified, long options = adCmdUnspecified);
  // The same on a connection of its own, opened with the connection string
  // and closed with the recordset.
  void Open(const QString& source, const QString& connectionString, long cursorType = adOpenUnspecified,
            long lockType = adLockUnspecified, long options = adCmdUnspecified);
  // Raises 3219 while an edit is pending (CancelUpdate first), 3704 when closed.
  void Close();
  long State() const;

  bool BOF() const;
  bool Bof() const { return BOF(); }
  bool Eof() const;

  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  void Move(long numRecords);

  long RecordCount() const;
  long AbsolutePosition() const;  // 1-based; adPosBOF, adPosEOF
  void setAbsolutePosition(long position);
  long PageSize() const;
  void setPageSize(long rows);
  long PageCount() const;
  long AbsolutePage() const;  // 1-based; adPosBOF, adPosEOF
  void setAbsolutePage(long page);

  ado::Fields Fields() const;
  Field operator()(const QString& name) const;
  Field operator()(const char* name) const;
  Field operator()(int index) const;

  void AddNew();
  void Update();
  void CancelUpdate();
  void Delete();
  long EditMode() const;

  QString Filter() const;
  void setFilter(const QString& criteria);  // empty: no filter
  void setFilter(FilterGroupEnum group);    // adFilterNone
  QString Sort() const;
  void setSort(const QString& text);

  long CursorType() const;
  void setCursorType(long type);
  long LockType() const;
  void setLockType(long type);
  long CursorLocation() const;
  void setCursorLocation(long location);
  QString Source() const;

  // The data layer's own: makes this recordset show rows already read.
  void attach(std::shared_ptr<ConnectionCore> connection, std::shared_ptr<RecordsetBuffer> rows,
              const QString& source, long cursorType, long lockType);
  // The data layer's own: the rows read, when the recordset shows them as
  // they are (every row not deleted, in order: no filter, sort or edit);
  // null otherwise.
  std::shared_ptr<const RecordsetBuffer> rows() const;

 private:
  void openOn(std::shared_ptr<ConnectionCore> core, const QString& source, long cursorType, long lockType,
              long options);
  std::unique_ptr<RecordsetState> d_;
};

}  // namespace ado
