#pragma once
// The article's stock card without a window: its standing movements from a
// date in date order, then its balances by deposit, lot and serial number
// over every standing movement, then its reservations. The balances and the
// reservations show whether or not a movement falls after the date. Three
// statements.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class DB_Dll;

namespace articulos_super {

constexpr int kColumnasFicha = 9;

QStringList TitulosFicha();
const std::array<int, kColumnasFicha>& AnchosFicha();  // in letters "X"

enum class TipoFilaFicha { Movimiento, TituloSaldos, Saldo, TituloReservas, Reserva };

struct FilaFichaSuper {
  TipoFilaFicha tipo = TipoFilaFicha::Movimiento;
  std::array<QString, kColumnasFicha> celdas;
  // Balance and reservation rows are painted yellow.
  bool Resaltada() const { return tipo == TipoFilaFicha::Saldo || tipo == TipoFilaFicha::Reserva; }
  // Only a movement shows its voucher.
  bool TieneComprobante() const { return tipo == TipoFilaFicha::Movimiento && !celdas[1].trimmed().isEmpty(); }
};

// The first day of the movements: the box's date, else 30 days before the
// server's date.
QDate DesdeFicha(const QString& texto, const QDate& hoyServidor);

class DatosFichaStockSuper {
 public:
  explicit DatosFichaStockSuper(DB_Dll& db) : db_(db) {}
  // `idArticulo` as typed, formatted to 25.
  std::vector<FilaFichaSuper> Cargar(const QString& idArticulo, const QDate& desde);
  // The account of the first purchase voucher header of that type and
  // number, for "FCC" and "FPC" (case ignored); empty otherwise.
  QString CuentaComprobante(const QString& tc, const QString& numero);

 private:
  DB_Dll& db_;
};

}  // namespace articulos_super
