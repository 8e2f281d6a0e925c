#pragma once
// The detail grids of the supermarket article window: components (with the
// tab's check boxes and buttons), tasks and custom attributes. Each grid is
// a widget holding its flex grid and its editor, filled from typed rows and
// read back as typed rows: the rows are kept beside the grid (FilasDetalle),
// never parsed back from its texts. The window places them on its tabs and
// sets the hooks of EnlaceGrillasSuper.
#include "articles/CargaArticulo.h"
#include "articles/FilasDetalle.h"
#include "articles_super/widgets/GrillasSuperEditor.h"
#include "articles_super/RegistroArticuloSuper.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class clsTotales;

namespace ui {
class FlexGrid;
}

namespace articulos {
class CostosDetalle;
}

namespace articulos_super {

// What the grids ask of the window. Every hook may stay empty.
struct EnlaceGrillasSuper {
  // The window's validation of a cell editor (CampoValida): true when accepted.
  std::function<bool(QLineEdit* editor)> valida;
  // The window's failure flag (the session's hayError).
  std::function<bool()> hayError;
  // The currency the component costs are asked in (the code, as text).
  std::function<QString()> moneda;
  // The text of the COSTO field.
  std::function<QString()> textoCosto;
  // The computed cost, already formatted: into the CostoInsumos field and
  // after "Calculo Insumos $ " on the price tab's label.
  std::function<void(const QString& costo)> mostrarCosto;
  // Passing the cost into the cost build-up: the supplier's list price field
  // takes `costo`, it and COSTO are disabled and, when `difiere`, both are
  // validated (the cost and prices are recomputed).
  std::function<void(const QString& costo, bool difiere)> pasarCosto;
  // ChkProduccion: the origin field reads "PRODUCCION" and is disabled, or
  // is emptied and enabled.
  std::function<void(bool produccion)> produccion;
  // The components of another product, for "Copiar de..." (a component
  // without article row included), `codigo` as chosen; none: they are read
  // from the database (DatosArticuloSuper::ComponentesParaCopiar).
  std::function<QList<ComponenteSuper>(const QString& codigo)> insumosDe;
  // The current field (mCampoActual) and the look-up command.
  std::function<void(QLineEdit* editor)> campoActual;
  std::function<void(bool disponible)> consultaDisponible;
};

// Width of a detail grid's column: the grid's width over its columns plus
// `ajuste` twips, to the nearest twip (halves to even).
int AnchoColumnaSuper(int anchoGrilla, int columnas, int ajuste);

// Whether the computed cost differs from the COSTO field's text, both read
// as numbers; `previo` stands when either is no number.
bool DifiereCostoSuper(const QString& textoCosto, const QString& textoCalculado, bool previo);

// One grid and its editor, with its rows kept beside it.
class GrillaDetalleSuper : public QWidget {
  Q_OBJECT

 public:
  ui::FlexGrid* Grilla() const { return grilla_; }
  QLineEdit* EditorTexto() const { return editor_; }
  EditorCelda& Editor() const { return *edicion_; }
  // The rows as entered or loaded; rows of the grid numbered from 1.
  const articulos::FilasDetalle& Detalle();
  // A value into a cell and its row (`importe` for an amount column).
  void PonCelda(int fila, int columna, const QString& texto, std::optional<vb::Currency> importe = std::nullopt);
  QString Celda(int fila, int columna);
  void setValidacion(std::function<bool(QLineEdit*)> valida);
  void setHayError(std::function<bool()> hayError);

 signals:
  void campoActual(QLineEdit* editor);
  void consultaDisponible(bool disponible);

 protected:
  GrillaDetalleSuper(int columnas, const char* grilla, const char* editor, long colorEditor, QWidget* parent);
  void ponerEditor(EditorCelda::Reglas reglas);
  // Whether a column holds an amount the row keeps as a number.
  virtual bool esImporte(int columna) const = 0;
  void resizeEvent(QResizeEvent* event) override;
  // The grid's width in twips, the grid laid over the whole widget first.
  int anchoGrilla();

  ui::FlexGrid* grilla_;
  QLineEdit* editor_;
  std::unique_ptr<EditorCelda> edicion_;
  articulos::FilasDetalle filas_;
};

// MSFlexGrid2 and TxtEdit2: the components, by quantity or by percentage.
class GrillaInsumosSuper : public GrillaDetalleSuper {
  Q_OBJECT

 public:
  explicit GrillaInsumosSuper(QWidget* parent = nullptr);

  // Emptied to its title row and one empty row, in the layout of the mode,
  // the columns after the grid's width (so once it has its place).
  void Inicializa(bool porPorcentaje);
  bool PorPorcentaje() const { return porPorcentaje_; }
  // The rows into the grid (the first into the empty row), each priced by
  // quantity in the currency `moneda`; the articles are read once for all
  // rows. A line whose code begins with "*" shows "*" and its text. A copy
  // leaves the quantity column current. A row's refusal goes into
  // `rechazos` and the next row follows.
  void Llenar(const QList<articulos::FilaInsumo>& filas, const QString& moneda, int decimales, bool copia = false,
              QStringList* rechazos = nullptr);
  // A row's amount from its code, unit and quantity (by quantity only): the
  // cost of the article in the currency, through its unit's equivalence.
  // False with the refusal in `mensaje`; an article no longer there changes
  // nothing and gives true with `precio` false.
  bool PreciaFila(int fila, const QString& moneda, int decimales, QString* mensaje = nullptr, bool* precio = nullptr);
  // Every row with a code and a quantity, as the save writes them: code,
  // unit and quantity as the grid shows them (trimmed; the save stores the
  // code in its stored form), a text line as "*" and its text.
  QList<articulos::FilaInsumo> Filas();
  // The total of the shares; the amounts of the rows.
  double SumaPorcentajes();
  vb::Currency SumaImportes();

 protected:
  bool esImporte(int columna) const override;

 private:
  bool porPorcentaje_ = false;
  std::shared_ptr<articulos::CostosDetalle> lectura_;  // what a load read at once
  std::shared_ptr<clsTotales> totales_;
};

// MSFlexGrid4 and txtEdit3: the tasks.
class GrillaTareasSuper : public GrillaDetalleSuper {
  Q_OBJECT

 public:
  explicit GrillaTareasSuper(QWidget* parent = nullptr);

  void Inicializa();
  // The rows into the grid, each with its cost from the task's hourly cost;
  // from the first loaded task on the editor writes through (mReflejarEditorTareas).
  // A task without an hourly cost (not in the catalogue) is shown unpriced.
  void Llenar(const QList<articulos::FilaTarea>& filas, int decimales, QStringList* rechazos = nullptr);
  // A row's cost from its hourly cost and its minutes and seconds (empty:
  // 0); false with the refusal in `mensaje` for minutes or seconds that are
  // no number.
  bool PreciaFila(int fila, vb::Currency valorHora, int decimales, QString* mensaje = nullptr);
  // Every row with a code, as the save writes them (code, description,
  // minutes, seconds; valorHora unset).
  QList<articulos::FilaTarea> Filas();
  vb::Currency SumaCostos();

 protected:
  bool esImporte(int columna) const override;
};

// MSFlexGrid5 and txtEdit: the custom attributes ("P_" columns).
class GrillaAtributosSuper : public GrillaDetalleSuper {
  Q_OBJECT

 public:
  explicit GrillaAtributosSuper(QWidget* parent = nullptr);

  // Lists the article's custom attributes (the record's "P_" columns, in
  // its order), with their values when `ConValores`; what was listed before
  // goes.
  void AsignarPersonalizados(const QList<AtributoPersonalizado>& atributos, bool ConValores);
  // Every value emptied, the names kept (the window was cleared: nothing of
  // the article shown last stays for a new one).
  void LimpiarValores();
  QList<AtributoPersonalizado> Filas();

 protected:
  bool esImporte(int) const override { return false; }
};

// The tab "&Insumos": the components and tasks grids, the percentage mode,
// the cost from components and tasks, "Copiar de...", "Aplicar" and the
// production flag.
class PestanaInsumosSuper : public QWidget {
  Q_OBJECT

 public:
  explicit PestanaInsumosSuper(QWidget* parent = nullptr);

  GrillaInsumosSuper* Insumos = nullptr;
  GrillaTareasSuper* Tareas = nullptr;
  QCheckBox* ChkInsumosPorPorcentaje = nullptr;
  QLabel* lblAcumPorcentaje = nullptr;
  QCheckBox* chkCosto = nullptr;
  QLabel* LblCostoTitulo = nullptr;
  QLabel* lblCosto = nullptr;
  QPushButton* CmdAplicarCostosInsumos = nullptr;
  QPushButton* CmdCopiarInsumos = nullptr;
  QCheckBox* ChkProduccion = nullptr;
  QLabel* LblTareas = nullptr;
  QLabel* LblCostoInsumos = nullptr;  // "Costo de Insumos:"

  // The window's CostoInsumos data box, placed beside its label.
  void PonerCajaCosto(QLineEdit* caja);

  void setEnlace(EnlaceGrillasSuper enlace);
  // The window's amount decimals (the settings' decimales).
  void setDecimales(int decimales) { decimales_ = decimales; }

  // Both grids emptied and laid out for the mode.
  void InicializaGrids();
  // The tasks shown or not (setting UsaTareasEnArticulos): without them the
  // components grid takes their place. The grids are laid out again.
  void setUsaTareas(bool usa);
  // The article's components, once between two clearings (mInsumosCargados).
  void CargarInsumos(const QList<ComponenteSuper>& componentes);
  bool InsumosCargados() const { return mInsumosCargados; }
  // The window was cleared: the next load runs.
  void Limpia();
  // The article's tasks, each priced, then the cost shown.
  void CargarTareas(const QList<articulos::FilaTarea>& filas);
  // The cost from components and tasks, shown; with `Pasar` and chkCosto
  // checked it goes into the cost build-up.
  void CalculaCostoConInsumos(bool Pasar);
  // The total of the shares, by percentage only.
  void SumaPorcentajeInsumos();
  // The origin field from ChkProduccion.
  void VerSiProduccion();
  // The flags as the load sets them (each runs its click).
  void setPorPorcentaje(bool on);
  void setCalculaCosto(bool on);
  void setProduccion(bool on);

  // The click handlers.
  void ChkInsumosPorPorcentaje_Click();
  void chkCosto_Click();
  void ChkProduccion_Click();
  void CmdAplicarCostosInsumos_Click();
  void CmdCopiarInsumos_Click();
  // The copy once a product is chosen: both grids emptied, then its
  // components (the message when it has none).
  void CopiarInsumosDe(const QString& codigo);

 private:
  QString moneda() const;
  void avisar(const QStringList& rechazos);

  EnlaceGrillasSuper enlace_;
  int decimales_ = 2;
  bool mInsumosCargados = false;
  bool difiere_ = false;
};

}  // namespace articulos_super
