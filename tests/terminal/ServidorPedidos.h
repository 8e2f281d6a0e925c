#pragma once
// A stand-in for the terminal-orders API on 127.0.0.1, on a thread of its
// own (the client blocks the test's thread): it creates orders (one per
// idempotency key), answers their reads, cancels pending ones, and can be
// told to answer late, with another status, or with a body that is no JSON.
// It records every request as it arrived.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QThread>
#include <future>
#include <optional>
#include <vector>

class ServidorPedidos : public QThread {
 public:
  struct Pedido {
    QByteArray metodo;
    QByteArray ruta;
    QList<QPair<QByteArray, QByteArray>> cabeceras;
    QByteArray cuerpo;
    QByteArray cabecera(const QByteArray& nombre) const;
  };
  struct Orden {
    QString id;
    QString estado = QStringLiteral("created");
    QString terminal;
    QString importe;
    QString clave;
    // The payment of the order's read (JSON object text); empty: none.
    QByteArray pago;
  };
  // An answer that replaces the next one.
  struct Forzada {
    int status = 200;
    QByteArray cuerpo;
  };

  ServidorPedidos();
  ~ServidorPedidos() override;

  QString direccion() const;
  std::vector<Pedido> pedidos() const;
  std::vector<Orden> ordenes() const;
  // The order's status and payment as the next reads give them.
  void fijar(const QString& id, const QString& estado, const QByteArray& pago = {});
  // The next answers come this late (the work itself is done at once).
  void demorar(int ms, int cuantas = 1);
  void forzar(Forzada respuesta);
  // Cancels are refused (409) from now on.
  void rechazarCancelaciones(bool rechazar = true);

 protected:
  void run() override;

 private:
  QPair<int, QByteArray> responder(const Pedido& p);

  quint16 puerto_ = 0;
  std::promise<quint16> escuchando_;
  mutable QMutex mutex_;
  std::vector<Pedido> pedidos_;
  std::vector<Orden> ordenes_;
  std::vector<Forzada> forzadas_;
  int demoraMs_ = 0;
  int demoradas_ = 0;
  bool rechazaCancelar_ = false;
};
