#pragma once
// The voucher query: the stored vouchers of one type (or one mode such as
// "RM/PENDIENTES"), narrowed by the caller's condition and two search texts,
// as the rows and columns of a list, and the voucher the user picks from it.
// The window (FrmConsComprobantes) only shows what this model holds.
//
// The caller's condition is program-written SQL and is joined as it is; the
// search texts are bound as LIKE patterns with their wildcards escaped.
#include <QList>
#include <QString>
#include <QStringList>

namespace comprobantes {

// A column of the list: its header and its width in letters "X".
struct ColumnaConsulta {
  QString titulo;
  int letras = 0;
};

// One voucher of the list: the first column's text and the further columns.
struct FilaConsulta {
  QString texto;
  QStringList subitems;
  QString estado;  // the type, "Anulado", "Aprobado" or "OCG"
  // The sub-item shown in bold orange (the reference of "NP" and "FC"); -1: none.
  int destacado = -1;
  // The value of column n (1 = the row's text); "" beyond the last.
  QString columna(int n) const { return n == 1 ? texto : subitems.value(n - 2); }
};

// What the user chose.
struct EleccionConsulta {
  QString nroComprobante;
  QString idComplemento;
  QString proveedor;
  bool complementoDado = false;  // idComplemento carries a value
  bool proveedorDado = false;
};

class ConsultaComprobantes {
 public:
  // The placeholder texts of the two search boxes.
  static const QString kBuscarNombre;
  static const QString kBuscarNumero;

  // The column layout of a type (the plain code, or "RM-T" for transport).
  static QList<ColumnaConsulta> Columnas(const QString& tc);
  // The picture of a row's state: none, for every state.
  static int ObtieneIndiceImagen(const QString& /*tc*/) { return 0; }

  QString TC;
  QString Filtro;

  // Fills the list: resolves a mode of TC (which then holds the plain code),
  // lays out the columns, reads the vouchers. A box still holding its
  // placeholder, or empty, does not narrow; with both, the number wins.
  // Errors are the database's, raised to the caller.
  void ConsultaCptes(const QString& textoNombre, const QString& textoNumero);

  const QList<ColumnaConsulta>& columnas() const { return columnas_; }
  const QList<FilaConsulta>& filas() const { return filas_; }
  // Rows carry check boxes (type "OC": several may be picked).
  bool casillas() const { return casillas_; }

  // The choice for the selected row (-1: none) and the ticked rows, in the
  // order the list shows them.
  EleccionConsulta Aceptar(int seleccionada, const QList<int>& marcadas) const;

 private:
  QList<ColumnaConsulta> columnas_;
  QList<FilaConsulta> filas_;
  bool casillas_ = false;
};

}  // namespace comprobantes

#include <optional>

namespace comprobantes {

// The query window as the engine sees it (FrmConsComprobantes): shown
// modally over a query whose TC and Filtro are set, it fills the list first
// (errors of that filling reach the caller) and returns the choice, or
// nothing when cancelled or closed.
class VentanaConsultaComprobantes {
 public:
  virtual ~VentanaConsultaComprobantes() = default;
  virtual std::optional<EleccionConsulta> Mostrar(ConsultaComprobantes& consulta) = 0;
};

}  // namespace comprobantes
