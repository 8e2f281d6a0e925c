#pragma once
// The checks of one value typed into a price-list row before anything is
// stored, without a window: each field's rule gives an outcome (refused and
// why, the cells the value fills in, what the user must be asked or told).
// Also the look-ups the list's header boxes are checked with.
//
// Typed values reach SQL only as literals made by SQLValue (or through the
// look-ups, which escape the value they are given).
#include <QHash>
#include <QList>
#include <QString>
#include <utility>

#include "DatosTarifario.h"
#include "FilaNuevaLista.h"
#include "FilaTarifario.h"
#include "platform/vb/Currency.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Variant.h"

class DB_Dll;
namespace ado {
class Recordset;
}

struct ResultadoValidacion {
  bool rechazado = false;
  QString mensaje;  // why, when there is something to say
  // The article code the master lacks: the user is asked whether to create
  // it, and a No refuses the value without a further message.
  bool preguntarAlta = false;
  // The cells the value fills in, in the order they are shown.
  QList<std::pair<int, QString>> celdas;
  // Their values, by column: what the row holds from then on.
  QHash<int, vb::Variant> valores;
  bool filaNueva = false;    // the row is stored as a new list row: its key is blanked
  bool avisoExento = false;  // the article is exempt from VAT on a list with VAT
};

class ValidacionFilaTarifario {
 public:
  struct Lista {
    QString lista;              // the list code as stored (four characters)
    QString tipo;               // "C" or "V"
    QString tabla;              // the table of list rows
    bool tomaImportes = false;  // an article typed takes the master's amounts
    bool conIva = false;        // the list's prices include VAT
    bool clase2ConIva = false;  // class 2 is class 1 with VAT
    vb::Currency decimalesPrecio;
    filanueva::Iva iva;  // how the master's prices reach the list (their side is read when needed)
  };

  // `tratarError`: the error dialog of the look-ups, as the routine's error
  // protocol asks it; a look-up that fails leaves the rule there.
  ValidacionFilaTarifario(DB_Dll& db, Lista lista, vb::ErrorProtocol::Handler tratarError);

  // The rule of the field `campo` (the editor's data field) for the value
  // typed (trimmed) on the row. Fields of no rule are accepted.
  ResultadoValidacion Validar(const FilaTarifario& fila, const QString& campo, const QString& valor);

  // The look-ups of the header boxes. The list's header of the type, its
  // row read into `fila`; a header of the other type; the list's name; a supplier and its name.
  static bool ExisteLista(DB_Dll& db, const QString& tabla, const QString& codigo, const QString& tipo,
                          DatosTarifario::FilaLeida* fila);
  static bool ExisteListaDeTipo(DB_Dll& db, const QString& codigo, const QString& tipo,
                                DatosTarifario::FilaLeida* fila);
  static QString NombreLista(DB_Dll& db, const QString& codigo, const QString& tipo);
  static bool ExisteProveedor(DB_Dll& db, const QString& cuenta);
  static QString NombreProveedor(DB_Dll& db, const QString& cuenta);
  // The article master's prices include VAT (MaestroArticuloConIva).
  static bool PreciosMaestroConIva();

 private:
  void articulo(const QString& valor, ResultadoValidacion& r, vb::ErrorProtocol& e);
  void claseConIva(const FilaTarifario& fila, bool esPrecio1, const QString& valor, ResultadoValidacion& r);

  DB_Dll& db_;
  Lista lista_;
  vb::ErrorProtocol::Handler tratarError_;
};
