#pragma once
// The price list the window has open, without a window: its family for the
// whole run, what the window is doing with it (the mode), its header row as
// read, the settings read as the window opens, the VAT data and margins of
// the page shown, and the marks of a row's edit and of the fill-down. The
// window keeps one and shows it; nothing here knows a control.
//
//   EdicionTarifario edicion;
//   edicion.tipo = QStringLiteral("V");
//   edicion.PonerModo(ModoLista::Modificacion);    // a stored list shown
//   if (auto m = edicion.TomarListaMostrada(codigo)) ... its header as read
#include "AjustesTarifario.h"
#include "DatosTarifario.h"

#include "platform/vb/Strings.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// What the window does with the list in its header.
enum class ModoLista {
  Ninguno,       // no list shown yet, or the window was cleared
  Alta,          // a new list: its first load adds its header row
  Modificacion,  // a stored list
  Baja,          // the stored list is being deleted
};

class EdicionTarifario {
 public:
  // The list its code's validation showed: found, with its header row and
  // the offer setting as then read. The load that follows takes them instead
  // of reading them again; any other validation of the code drops them.
  struct ListaMostrada {
    QString codigo;  // as stored, "   1"
    QString tipo;
    std::optional<DatosTarifario::Cabecera> cabecera;
    bool ofertaPorDescuento = false;
  };

  // The table the lists are read from and written to.
  QString tabla = QStringLiteral("V_TARIFARIO");
  // "C" purchase or "V" sales, for the whole run.
  QString tipo;
  bool EsCompra() const { return tipo == QLatin1String("C"); }

  ModoLista Modo() const { return modo_; }
  void PonerModo(ModoLista modo) { modo_ = modo; }
  bool EsAlta() const { return modo_ == ModoLista::Alta; }
  bool EsModificacion() const { return modo_ == ModoLista::Modificacion; }
  bool EsBaja() const { return modo_ == ModoLista::Baja; }

  AjustesTarifario ajustes;

  // The row the header boxes are shown from: the list's, once its code is found.
  DatosTarifario::FilaLeida filaLista;
  std::optional<ListaMostrada> listaMostrada;
  // The showing of the list `codigo` (as stored) is still the one kept.
  bool MuestraLista(const QString& codigo) const {
    return listaMostrada && listaMostrada->codigo == codigo && listaMostrada->tipo == tipo;
  }
  // What showing the list read, taken once: nothing when it was of another
  // list (`tipo` trimmed as the load compares it).
  std::optional<ListaMostrada> TomarListaMostrada(const QString& codigo, const QString& tipoLista) {
    std::optional<ListaMostrada> m = std::exchange(listaMostrada, std::nullopt);
    if (m && (m->codigo != codigo || m->tipo != tipoLista)) m.reset();
    return m;
  }
  // The list's comment as loaded: leaving the box with it unchanged writes nothing.
  std::optional<QString> comentariosCargados;
  // The keys of a list's own settings: its decimals and its comment.
  QString ClaveDecimales(const QString& codigo) const {
    return QStringLiteral("DecimalesLista") + vb::Trim(tipo) + codigo;
  }
  QString ClaveComentarios(const QString& codigo) const {
    return QStringLiteral("ComentariosLista") + tipo + vb::Trim(codigo);
  }

  // ---- a row's edit ----
  // The last check or save of a value failed; its message has been given.
  bool huboError = false;
  // The header is being checked before a load: the code's check takes the
  // showing kept and reads nothing more.
  bool validandoDatos = false;
  // A value was confirmed in the cell editor: the editor losing the focus
  // next reminds of nothing.
  bool enterEnEditor = false;
  // A fill-down is confirming its cells: they derive nothing.
  bool completando = false;
  // The date chosen by the last date look-up.
  QString fechaElegida;

  // ---- the shown page ----
  // The VAT columns of the articles of the shown page as the page gave them,
  // and of articles put on a row since, by upper-case code without trailing
  // blanks (DatosIva taken per row as needed).
  QHash<QString, std::vector<vb::Variant>> ivaPagina;
  // The page's rows carry their articles' VAT columns and ivaPagina does not
  // hold them yet: kept by article when a row is first worked on, not while
  // the page is shown (its margins take each row's own).
  bool ivaEnPagina = false;

  // How often, in milliseconds, the notice of a bulk add shows the article
  // being read and looks at its cancel button (0: at every article).
  int intervaloAviso = 100;

 private:
  ModoLista modo_ = ModoLista::Ninguno;
};
