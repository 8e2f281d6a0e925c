#pragma once
// The edit of one value of a price-list row, without a window: what the
// value writes (the list row, inserted at its first confirmed value; what
// the list passes on to the article master and to the sales lists), the
// margin or sales price that follows from a cost, a margin or a sales price,
// and the row's stored cost and prices read back. Everything one confirmed
// value writes, the derived value included, is one transaction: when a
// statement fails none of them stays and the outcome says so.
//
// Typed values reach SQL only as literals made by SQLValue, or as the values
// of a recordset's new row.
#include <QList>
#include <QString>
#include <bitset>
#include <optional>
#include <utility>

#include "FilaTarifario.h"
#include "MargenTarifario.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Variant.h"

class DB_Dll;

// The list the row belongs to, and the settings its save and derivations follow.
struct ListaEdicion {
  QString lista;              // the list code as stored (four characters)
  QString tipo;               // "C" or "V"
  bool vinculada = false;     // the list feeds the article master
  QString proveedor;          // the list's supplier account, trimmed
  bool conIva = false;        // the list's prices include VAT
  int claseVenta = 0;         // the configured sales class, 1 to 8; 0: none
  bool clase2ConIva = false;  // class 2 is class 1 with VAT
  AjustesMargen margen;
  filanueva::Cabecera cabecera;  // what a row added from the grid takes from the header

  bool esCompra() const { return tipo == QLatin1String("C"); }
};

// A message for the user.
struct AvisoEdicion {
  QString texto;
  int botones = 0;
  QString titulo;
};

struct ResultadoEdicion {
  FilaTarifario fila;  // the row's values after the edit
  // The grid cells whose text follows the row, in the order they are shown.
  QList<std::pair<int, QString>> celdas;
  // The derived margin or price: its column (0: none) and its text.
  int columnaDerivada = 0;
  QString textoDerivado;
  QString nuevaClave;  // the key of a row inserted now
  std::optional<AvisoEdicion> aviso;
  bool error = false;  // the save failed: nothing of it stays
  // After a failed save the row is read back once the user is told (Releer).
  bool releer = false;
  QString clave;           // the row's key as the statements write it
  bool rechazada = false;  // the article is already in the list: nothing added
  // Where the cursor stays: the code column after a refused article, else 0
  // (the cursor moves on as the key asks).
  int foco = 0;
};

class EdicionFilaTarifario {
 public:
  // `tratarError`: the error dialog of the save's reads (the existence of
  // the row, the read-back), as the routine's error protocol asks it.
  EdicionFilaTarifario(DB_Dll& db, ListaEdicion lista, vb::ErrorProtocol::Handler tratarError);

  // The value `texto` typed for the field `campo` (the editor's data field)
  // in grid column `columna` of the row, saved. With `derivar` (Enter on the
  // cost, the margin or the sales class's price) the margin or sales price
  // that follows is worked out and saved with it, in the same transaction;
  // `guardarTecleado` false saves the derived value alone (an empty entry on
  // a row not stored yet has nothing to store).
  ResultadoEdicion Confirmar(const FilaTarifario& fila, int columna, const QString& campo, const QString& texto,
                             bool derivar, bool guardarTecleado = true);
  // The derivation alone, for a value already saved: the margin or the
  // sales price that follows from `tecleado` in `columna`, saved. Nothing
  // (columnaDerivada 0) when the column derives nothing.
  ResultadoEdicion Derivar(const FilaTarifario& fila, int columna, const vb::Currency& tecleado);

  // The row's stored cost and prices into the outcome (its row and cells).
  void Releer(ResultadoEdicion& r);

  // The derived value without saving it: its column and field, and value.
  struct Derivado {
    int columna = 0;
    QString campo;
    vb::Currency valor;
  };
  // A value of that column derives another: the cost, the margin or the
  // sales class's price, with a sales class configured.
  bool Deriva(int columna) const;
  std::optional<Derivado> Derivacion(const FilaTarifario& fila, int columna, const vb::Currency& tecleado) const;

  // The grid columns whose values a price policy computes (the cost 9, the
  // classes 11 to 18): those cells cannot be typed. None for an unknown code.
  static std::bitset<19> ColumnasDePolitica(DB_Dll& db, const QString& politica);
  // Holds the list, in the caller's transaction, against another station
  // adding rows to it until that transaction ends. False when the list has
  // no header row to hold.
  static bool ReservarLista(DB_Dll& db, const QString& lista, const QString& tipo);
  // The grid column of a field of the row (0: none).
  static int ColumnaDeCampo(const QString& campo);

 private:
  struct Estado;
  // One value's writes inside the open transaction.
  // `valor` the value written (an amount as such, a text as typed), `celda`
  // the text its cell shows.
  void escribir(Estado& st, const QString& campo, const vb::Variant& valor, const QString& celda, int columna);
  bool agregarFila(Estado& st);
  void altaArticulo(const Estado& st, const QString& codigo);
  // The new list row's article: the row's values, its margin in step with its prices.
  filanueva::Articulo articuloAgregado(const FilaTarifario& fila) const;
  // What the sales rows' margins follow when a purchase cost reaches them:
  // the list's settings as the window read them, not read again in the save.
  filanueva::AjustesLista ajustesVentas() const;
  ResultadoEdicion guardar(const FilaTarifario& fila, int columna, const QString& campo, const vb::Variant& valor,
                           const QString& texto, bool guardarTecleado, std::optional<Derivado> derivado, bool derivar,
                           const vb::Currency& tecleado);
  // What follows from `tecleado` in `columna`, worked out from the row as
  // stored now (inside the save's transaction, which holds the row); none
  // when the row is gone.
  std::optional<Derivado> derivacionGuardada(const Estado& st, int columna, const vb::Currency& tecleado);

  DB_Dll& db_;
  ListaEdicion lista_;
  vb::ErrorProtocol::Handler tratarError_;
};
