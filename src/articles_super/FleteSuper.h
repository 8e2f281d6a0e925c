#pragma once
// The freight (or insurance) percentage from a supplier's purchase invoice
// and its run over a list of articles, without a window. The reads bind
// every box and keep apart from the window's loaded article; the run is
// one at a time, stops on Esc pressed during it (not on one left from
// before) and lets the window's events through between articles.
#include "platform/vb/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class DB_Dll;

namespace articulos_super {

// One article of the run's list.
struct ArticuloFleteSuper {
  QString codigo;       // trimmed
  QString descripcion;  // trimmed
  QString porcSeguro;   // the article's current PorcSeguro, trimmed ("% seg actual")
};

// The invoice's boxes: branch zero-filled to 4, number to 8 (the leading
// number of the text; 0 when none); blank stays blank.
QString FormatoSucursalFlete(const QString& texto);
QString FormatoNumeroFlete(const QString& texto);

// The freight over the invoice's amount without VAT, in percent, rounded to
// 2 decimals: 500 on 20000 gives 2.50. None when the amount is not above 0.
std::optional<vb::Currency> PorcentajeFlete(vb::Currency netoFactura, vb::Currency flete);

class DatosFleteSuper {
 public:
  explicit DatosFleteSuper(DB_Dll& db) : db_(db) {}

  // The supplier's name (trimmed) by its account (by code, then optional code).
  std::optional<QString> Proveedor(const QString& cuenta);
  // The purchase invoice ('FCC') of the account: its amount without VAT.
  // `sucursal`, `numero` and `letra` as the boxes hold them.
  std::optional<vb::Currency> Factura(const QString& cuenta, const QString& sucursal, const QString& numero,
                                      const QString& letra);
  // The invoice's lines whose article is in the master, in line order.
  std::vector<ArticuloFleteSuper> LineasFactura(const QString& cuenta, const QString& sucursal,
                                                const QString& numero, const QString& letra);
  // The articles created on that day, the whole day.
  std::vector<ArticuloFleteSuper> ArticulosDelDia(const QDate& dia);
  // The articles of the supplier account (blank: those without one).
  std::vector<ArticuloFleteSuper> ArticulosDelProveedor(const QString& cuenta);

 private:
  DB_Dll& db_;
};

// The run "Aplicar porcentajes".
class CorridaFleteSuper {
 public:
  enum class Fin {
    Terminada,
    Cancelada,      // "Proceso cancelado."
    SinPorcentaje,  // "debe completar el % del campo seguro"
    SinArticulos,   // "No hay articulos para procesar."
    YaEnCurso,      // a second run while one runs: nothing done
  };
  // The message the window shows for an end (empty for Terminada and YaEnCurso).
  static QString Mensaje(Fin fin);

  // Each article whose current percentage differs (as numbers) from
  // `porcentaje` goes to `aplicar` (the window loads it, sets the percentage
  // and saves it); `eventos` lets the window's events through before each
  // article, where an Esc calls Cancelar. Articles with a blank code are
  // passed over.
  Fin Ejecutar(const std::vector<ArticuloFleteSuper>& articulos, const QString& porcentaje,
               const std::function<void(const ArticuloFleteSuper&, const QString& porcentaje)>& aplicar,
               const std::function<void()>& eventos);
  // Esc: stops the run at its next article; nothing when no run is going on.
  void Cancelar();
  bool EnCurso() const { return enCurso_; }

 private:
  bool enCurso_ = false;
  bool cancelar_ = false;
};

}  // namespace articulos_super
