#pragma once
// The ADO enumerations the program's routines pass and test, with ADO's own
// names and numbers, and the provider error numbers (HRESULTs) callers compare
// the error collection against.

namespace ado {

enum CursorTypeEnum : int {
  adOpenUnspecified = -1,
  adOpenForwardOnly = 0,
  adOpenKeyset = 1,
  adOpenDynamic = 2,
  adOpenStatic = 3,
};

enum LockTypeEnum : int {
  adLockUnspecified = -1,
  adLockReadOnly = 1,
  adLockPessimistic = 2,
  adLockOptimistic = 3,
  adLockBatchOptimistic = 4,
};

enum CursorLocationEnum : int {
  adUseNone = 1,
  adUseServer = 2,
  adUseClient = 3,
};

enum ObjectStateEnum : int {
  adStateClosed = 0,
  adStateOpen = 1,
  adStateConnecting = 2,
  adStateExecuting = 4,
  adStateFetching = 8,
};

enum EditModeEnum : int {
  adEditNone = 0,
  adEditInProgress = 1,
  adEditAdd = 2,
  adEditDelete = 4,
};

enum PositionEnum : int {
  adPosUnknown = -1,
  adPosBOF = -2,
  adPosEOF = -3,
};

enum FilterGroupEnum : int {
  adFilterNone = 0,
};

enum SchemaEnum : int {
  adSchemaColumns = 4,
  adSchemaTables = 20,
};

enum CommandTypeEnum : int {
  adCmdUnspecified = -1,
  adCmdText = 1,
  adCmdTable = 2,
  adCmdStoredProc = 4,
  adCmdUnknown = 8,
};

enum ExecuteOptionEnum : int {
  adOptionUnspecified = -1,
  adExecuteNoRecords = 128,
  // This layer's own, with a command type (adCmdText | adExecuteReadOnly):
  // the text only reads, whatever functions it calls (see
  // ConnectionCore::runBatch).
  adExecuteReadOnly = 0x10000,
};

enum IsolationLevelEnum : int {
  adXactUnspecified = -1,
  adXactChaos = 16,
  adXactReadUncommitted = 256,
  adXactBrowse = 256,
  adXactCursorStability = 4096,
  adXactReadCommitted = 4096,
  adXactRepeatableRead = 65536,
  adXactSerializable = 1048576,
  adXactIsolated = 1048576,
};

// Field types (Field.Type, DATA_TYPE of the columns schema).
enum DataTypeEnum : int {
  adEmpty = 0,
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adCurrency = 6,
  adDate = 7,
  adBSTR = 8,
  adIDispatch = 9,
  adError = 10,
  adBoolean = 11,
  adVariant = 12,
  adIUnknown = 13,
  adDecimal = 14,
  adTinyInt = 16,
  adUnsignedTinyInt = 17,
  adUnsignedSmallInt = 18,
  adUnsignedInt = 19,
  adBigInt = 20,
  adUnsignedBigInt = 21,
  adFileTime = 64,
  adGUID = 72,
  adBinary = 128,
  adChar = 129,
  adWChar = 130,
  adNumeric = 131,
  adUserDefined = 132,
  adDBDate = 133,
  adDBTime = 134,
  adDBTimeStamp = 135,
  adChapter = 136,
  adDBFileTime = 137,
  adPropVariant = 138,
  adVarNumeric = 139,
  adVarChar = 200,
  adLongVarChar = 201,
  adVarWChar = 202,
  adLongVarWChar = 203,
  adVarBinary = 204,
  adLongVarBinary = 205,
};

// ADO's own error numbers (raised, never placed in the error collection).
enum ErrorValueEnum : long {
  adErrProviderFailed = 3000,
  adErrInvalidArgument = 3001,
  adErrNoCurrentRecord = 3021,
  adErrIllegalOperation = 3219,
  adErrFeatureNotAvailable = 3251,
  adErrItemNotFound = 3265,
  adErrDataConversion = 3421,
  adErrObjectClosed = 3704,
  adErrObjectOpen = 3705,
  adErrProviderNotFound = 3706,
  adErrInvalidConnection = 3709,
};

// Provider error numbers (Error.Number and the raised Err.Number) as the SQL
// Server provider reports them.
namespace hr {
constexpr long kUnspecified = -2147467259;        // 80004005: failure, lost or refused connection
constexpr long kCommandText = -2147217900;        // 80040E14: error in the command text
constexpr long kNoTable = -2147217865;            // 80040E37: table or view not found
constexpr long kIntegrity = -2147217873;          // 80040E2F: integrity violation
constexpr long kTimeout = -2147217871;            // 80040E31: query time-out expired
constexpr long kRowNotLocated = -2147217864;      // 80040E38: row cannot be located for updating
constexpr long kDeletedRow = -2147217885;         // 80040E23: row handle refers to a deleted row
constexpr long kDataOverflow = -2147217833;       // 80040E57: value too long for the column
constexpr long kNoTransaction = -2147168242;      // 8004D00E: no transaction is active
constexpr long kNestedTransaction = -2147168227;  // 8004D01D: a transaction is already open
}  // namespace hr

// Native error numbers, as SQL Server gives them, that the program tests.
namespace native {
constexpr long kConnectionLost = 11;
constexpr long kServerNotFound = 17;
constexpr long kSyntax = 102;
constexpr long kInvalidColumn = 207;
constexpr long kDatabaseNotFound = 911;
constexpr long kInvalidObject = 208;
constexpr long kUnknownFunction = 195;
constexpr long kDateConversion = 241;
constexpr long kConversion = 245;
constexpr long kNullNotAllowed = 515;
constexpr long kConstraintConflict = 547;
constexpr long kDiskFull = 1105;
constexpr long kDeadlock = 1205;
constexpr long kLockTimeout = 1222;
constexpr long kDuplicateKey = 2627;
constexpr long kCommitWithoutBegin = 3902;
constexpr long kRollbackWithoutBegin = 3903;
constexpr long kReadOnlyDatabase = 3906;
constexpr long kUncommittableTransaction = 3930;
constexpr long kCannotOpenDatabase = 4060;
constexpr long kArithmeticOverflow = 8115;
constexpr long kDivideByZero = 8134;
constexpr long kStringTruncation = 8152;
constexpr long kLoginFailed = 18456;
}  // namespace native

}  // namespace ado
