#pragma once
// The progress display of a workbook export and the user's cancel, asked
// before and after every cell. Drawing and letting the window run its events
// costs far more than writing a cell, so an update reaches the screen at
// most once per interval (the first one always); a cancel pressed meanwhile
// is seen at the next update that reaches the screen.
#include <QElapsedTimer>

class ExportacionAvance {
 public:
  virtual ~ExportacionAvance() = default;

  // `fila`: the sheet row counter (header row plus the records finished);
  // `posicion` and `cantidad`: the record's AbsolutePosition and the
  // RecordCount. True: stop the export here.
  virtual bool AntesDeCelda(long fila, long posicion, long cantidad) = 0;
  virtual bool DespuesDeCelda(long fila, long posicion, long cantidad) = 0;

  // Milliseconds between updates on the screen; 0 updates at every call.
  static int Intervalo();
  static void setIntervalo(int ms);
  static constexpr int kIntervaloPorDefecto = 100;

 protected:
  // True when an update is due now.
  bool Toca();

 private:
  QElapsedTimer reloj_;
  unsigned llamadas_ = 0;
};
