#pragma once
// The run-time error the system's routines raise and trap: number,
// description and source, with the numbers the callers test.
#include <QString>
#include <exception>

namespace vb {

enum ErrNumber : long {
  errNone = 0,
  errInvalidProcCall = 5,        // "Llamada a procedimiento o argumento no válido"
  errOverflow = 6,
  errOutOfMemory = 7,
  errSubscriptOutOfRange = 9,
  errDivisionByZero = 11,
  errTypeMismatch = 13,
  errUserInterrupt = 18,         // the user cancelled the process
  errFileNotFound = 53,
  errFileAlreadyOpen = 55,
  errDeviceIO = 57,
  errPermissionDenied = 70,
  errPathFileAccess = 75,
  errPathNotFound = 76,
  errObjectRequired = 424,
  errObjectVarNotSet = 91,
  errInvalidUseOfNull = 94,
  errControlArrayElementMissing = 340,
  errObjectAlreadyLoaded = 360,
  errCannotUnloadDesignControl = 362,
  errInvalidPropertyValue = 380,
  errInvalidPropertyArrayIndex = 381,
  errInvalidPicture = 481,
  errOperationNotAllowedClosed = 3704,
  errOperationNotAllowedOpen = 3705,
  errBofOrEof = 3021,
  errDuplicateValues = 3022,     // the change would leave two rows with one key
  errItemNotFound = 3265,
  errGridInvalidColumn = 30010,  // a grid column index out of range
};

class VbError : public std::exception {
 public:
  VbError() = default;
  VbError(long number, QString description = {}, QString source = {});

  long Number = 0;
  QString Description;
  QString Source;
  // Native (driver) error when the error came from the database.
  long NativeError = 0;

  const char* what() const noexcept override;

  // The run time's own description of a standard error number (Spanish).
  static QString standardDescription(long number);

 private:
  mutable QByteArray what_;
};

// Raises a run-time error: throw VbError(number, description or the standard one).
[[noreturn]] void Raise(long number, const QString& description = {}, const QString& source = {});

}  // namespace vb
