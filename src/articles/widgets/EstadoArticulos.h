#pragma once
// The article master's own globals: the services of the start-up layer that
// it calls without including it (the station key, the end of the run), set
// by the program's start, and the window's one instance for the run.
#include <QPointer>
#include <QString>
#include <functional>

class frmMA_Articulos;

struct EstadoArticulos {
  // The station key (upper-case computer name, "|", upper-case user); unset: empty.
  std::function<QString()> ClaveEstacion;
  // Closes the session row and releases the shared objects; unset: nothing.
  std::function<void()> FinalizaAplicacion;
  // The window, made on first use (Articulos()).
  QPointer<frmMA_Articulos> ventana;
};

EstadoArticulos& estadoArticulos();

// The window of the run, made on first use. Its load handling has not run
// until it is shown or Cargar() is called.
frmMA_Articulos& Articulos();

// Tells the window of the run (when there is one) that another window
// changed an article's heading, barcode or description.
void AvisaNovedadPrecios(const QString& articulo);

// The window with its load handling run, as another window that reads or
// writes one of its controls needs it (the window is not shown).
frmMA_Articulos& ArticulosCargado();
