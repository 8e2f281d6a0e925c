#pragma once
// The settings the price-list window works with, read here and nowhere else:
// those it takes as it opens and again at each clearing, those it reads
// afresh at each use, and a list's own (its decimals and its comment).
//
//   edicion.ajustes.LeerAlAbrir();     // one statement, as the window opens
//   edicion.ajustes.LeerAlLimpiar();   // at each clearing
#include "platform/vb/Currency.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

struct AjustesTarifario {
  // [1]..[8]: the configured class names, "Precio n" where blank.
  std::array<QString, 9> nombreClase;
  // The eight names as configured, for their check.
  QStringList nombresConfigurados;
  // ClasePrecioVenta as configured, trimmed: a value that is no class is told.
  QString clasePrecioVentaConfigurada;
  // The sales class ("1".."8") the margins follow; blank: none.
  QString clasePrecioVenta;
  // Its grid column.
  std::int32_t colClasePrecioVenta = 10;
  // A row may be given a price policy.
  bool politicaHabilitada = false;
  // Class 2 is class 1 with VAT.
  bool precioClase2ConIVA = false;
  vb::Currency decimalesPrecio;
  float tasaIVAGeneral = 0;
  // Every list feeds the article master (ActualizaArticuloDesdeLista).
  bool actualizaArticulos = false;

  // As the window opens, in one statement: the class names, the sales class
  // and the policy switch, with what LeerAlLimpiar reads.
  void LeerAlAbrir();
  // Again at each clearing: Clase2ConIVA, the price decimals, the general
  // VAT rate; the sales class's column follows the class read at opening.
  // An amount that cannot be read keeps its value; its error is raised once
  // every other value is read.
  void LeerAlLimpiar();

  // Read afresh at each use: the sales class as now configured ("1".."8",
  // blank when none: 0 stands for the cost, no sales price);
  static QString ClaseVentaAhora();
  // every list feeds the article master;
  static bool ActualizaArticulosAhora();
  // a sales list shows its quantity offers as discounts.
  static bool OfertaPorDescuento();
};

// A list's own settings, under the keys the session builds for it.
struct AjustesLista {
  // Its decimals; the program's where the list has none.
  double decimales = 0;
  // Its comment, trimmed.
  QString comentarios;
  static AjustesLista Leer(const QString& claveDecimales, const QString& claveComentarios);
  // The keys showing a stored list reads (its own and the offer setting its
  // load takes), to be read ahead in one statement.
  static QStringList ClavesAlMostrar(const QString& claveDecimales, const QString& claveComentarios);
};
