#pragma once
// A device that hands every write on to another and remembers the first
// one that did not go through whole, short or failed. The PDF writer does
// not look at what its writes return: on a disk that fills part-way a
// write comes back short, the next fails, and later writes and the flush
// may well succeed, leaving a cut file that looks written. Once a write
// has failed, nothing more is handed on.
#include <QIODevice>
#include <QString>

namespace corwprint {

class SalidaVigilada : public QIODevice {
 public:
  explicit SalidaVigilada(QIODevice& destino);

  bool Fallo() const { return fallo_; }
  // Why the first failed write failed, in the destination's words when it
  // gave any.
  QString Motivo() const { return motivo_; }

  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* datos, qint64 largo) override;

 private:
  QIODevice& destino_;
  bool fallo_ = false;
  QString motivo_;
};

}  // namespace corwprint
