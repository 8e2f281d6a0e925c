#pragma once
// The supermarket article's field rules without a window, for the fields the
// price rules (PreciosSuper) leave: the article code, the barcodes, the
// supplier's code and the line, the accounts, the stock maximum, the
// description, the units and their coefficients, the sales grid's cells and
// the component and task cells.
//
// The window reads its boxes into CajasCamposSuper (texts, as shown), asks a
// rule, and writes back what the outcome gives. A refusal carries its
// message; a fault while checking (a cell that holds no date, minutes that
// are no number) is a refusal with its message too, never a pass.
#include "articles/CargaArticulo.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class DB_Dll;
class clsTotales;

namespace articulos {
class CostosDetalle;
}

namespace articulos_super {

class LecturasPasadaSuper;

// The settings these rules read, as the window keeps them from its load.
struct AjustesCamposSuper {
  bool validaCodigoBarra = false;  // VALIDACODIGOBARRA "SI": a wrong check digit is refused
  bool rellenarCodigo = false;     // ART_RellenarCodigo: codes of digits are zero-filled
  int anchoCodigo = 0;             // ART_AnchoCodigo
};

// The boxes the rules read and write, by their texts.
struct CajasCamposSuper {
  QString idArticulo;  // untrimmed, as the code box shows it
  QString descripcion;
  // CodigoBarra, CodigoBarraDun, CodigoBarra1..CodigoBarra4
  std::array<QString, 6> codigoBarra;
  std::array<QString, 4> coefEan;  // CoefEAN1..CoefEAN4
  QString codigoArtProveedor;
  QString cuentaProveedor, cuentaContable, cuentaContableC;
  QString idRubro;
  QString puntoPedido, puntoMaximo;
  QString idUnidad, udCpra, udStock, udTte;
  std::array<QString, 3> coef;  // CoefCpra, CoefStk, CoefTTe
  bool pesable = false;         // the check box Pesable

  // The data fields of the boxes above, as the window names them.
  static const QStringList& Campos();
  // A box by its data field (letter case and outer blanks ignored); nullptr
  // for another field.
  QString* Caja(const QString& dato);
  const QString* Caja(const QString& dato) const;
  // The box of Campos()[i]; nullptr out of range.
  QString* Caja(qsizetype i);
  const QString* Caja(qsizetype i) const;
  bool operator==(const CajasCamposSuper&) const = default;
};

// The window's state around one validation.
struct EstadoCamposSuper {
  bool grabando = false;               // the session's grabando: the save validates every box
  bool esAlta = false;                 // the session in Alta mode: a new article
  bool puntoPedidoHabilitado = true;   // the minimum stock box is enabled
  bool tieneImagen = false;            // the picture panel shows a picture
  // The save's pass reads the other articles and the accounts once through
  // this; none: each box reads on its own.
  LecturasPasadaSuper* pasada = nullptr;
};

// What a rule gives back.
struct ResultadoCampoSuper {
  bool valido = true;
  // The refusal's text; with `valido` a notice to show all the same.
  QString mensaje;
  QString titulo = QStringLiteral("Aviso al operador...");
  // The data field that takes the focus ("" where the keys take it).
  QString foco;
  CajasCamposSuper cajas;  // every box after the rule
  // The picture panel's barcode box takes this text; with `descargarImagen`
  // the picture is fetched by it.
  std::optional<QString> barraImagen;
  bool descargarImagen = false;
};

// ---- the article code -------------------------------------------------------------------------

// The code before it is looked up.
struct CodigoSuper {
  bool valido = true;
  QString mensaje;       // the refusal (a save without a code)
  bool salir = false;    // an empty code: the validation ends, nothing shown
  QString codigo;        // the code to look up, zero-filled when asked
  bool rellenado = false;  // the code box takes `codigo`
};
// The code box's trimmed text, with the description box's for a save.
CodigoSuper PreparaCodigo(const QString& valor, const QString& descripcion, bool grabando,
                          const AjustesCamposSuper& ajustes);

// The code once the window has looked it up (`existe`, with the row's
// description).
struct AperturaSuper {
  bool valido = true;
  QString mensaje;               // a new article's code taken while saving
  bool codigoRepetido = false;   // the session's codigoTomado
  bool esAlta = false;           // the session in Alta mode (Modificacion its opposite)
  QString lblArt;                // the notes tab's caption
  bool cargar = false;           // AsignarDatos: the stored article into the window
  bool avisarAlta = false;       // "Se dará de alta un nuevo articulo" (title "Altas")
  bool inicializaDetalle = false;
  bool puntosPorDeposito = false;  // PuntoPedido and PuntoMaximo disabled
  bool datosPrecios = false;       // the price tab is filled and the focus goes to TASAIVA
  bool primeraSolapa = false;      // SSTab2 back to its first tab
  bool altaRapida = false;         // the quick creation is offered with this code
};
struct SituacionCodigo {
  bool grabando = false;
  bool esAlta = false;          // the session in Alta mode before the code
  bool limpiar = false;         // ChkLimpiar checked: keep the values of a new article
  int solapaPrecios = 0;        // SSTab2's current tab (1: prices)
};

// ---- the sales grid -----------------------------------------------------------------------------

// The offer dates of the grid's current row, as the cells show them.
struct FilaVentasSuper {
  QString ofertaDesde, ofertaHasta;
  bool operator==(const FilaVentasSuper&) const = default;
};
struct CeldaVentasSuper {
  QString columna;  // the column's title (the editor's data field)
  QString valor;    // the editor's text
  FilaVentasSuper fila;
  std::array<QString, 8> nombresClase;  // NOM_PCLASE1..8 as the window names them
  // The setting NOM_PCLASE of the offer class, trimmed ("" when not set).
  QString nombreClaseOferta;
  QString precioInsert;  // caption of LblPrecioInsert: the flyer price
  vb::Date ahora;        // the server's date and time
};
struct ResultadoVentasSuper {
  bool valido = true;
  QString mensaje;  // with `valido` a notice (the flyer's)
  QString titulo = QStringLiteral("Aviso al operador...");
  FilaVentasSuper fila;  // the row after the rule
};
ResultadoVentasSuper ValidaCeldaVentas(const CeldaVentasSuper& celda);

// ---- components and tasks -------------------------------------------------------------------------

struct ResultadoFilaSuper {
  bool valido = true;
  QString mensaje;
  QString titulo = QStringLiteral("Aviso al operador...");
  // The row after the rule, the edited cell included; a refused cell leaves
  // it as it was.
  articulos::FilaInsumo insumo;
  articulos::FilaTarea tarea;
  // The row's amount cell (components' column 5, tasks' column 4): its text
  // and amount; none leaves the cell as it is.
  std::optional<QString> importeTexto;
  std::optional<vb::Currency> importe;
  bool calculaCosto = false;  // the product's cost from components follows
  bool pasarCosto = false;    // ... and goes into the cost build-up (chkCosto)
};
struct SituacionInsumos {
  QString codigoArticulo;     // the code box's text
  bool porPorcentaje = false; // ChkInsumosPorPorcentaje
  bool grabando = false;
  QString moneda = QStringLiteral("1");  // the currency code the costs are asked in
  float decimales = 2;        // the settings' decimales
};

// ---- descriptions of the coded boxes --------------------------------------------------------------

// A coded box of the window: its data field, its tag (the table of its
// codes) and its text.
struct CajaCodificada {
  QString dato, tag, texto;
};
// The description labels (lblDesc 0..13), each by the data field of the box
// it describes.
inline constexpr int kEtiquetasSuper = 14;
struct RelacionesSuper {
  // Each label's caption; none for a label no box describes.
  std::array<std::optional<QString>, kEtiquetasSuper> etiquetas;
  // The family's base mark-up, when the family box was looked at.
  std::optional<vb::Currency> markUpBaseFamilia;
  // "Codigo Inexistente, Tabla " and the box's tag, one per code not found,
  // in the labels' order.
  QStringList mensajes;
  bool hayError() const { return !mensajes.isEmpty(); }
};

// The rules. Those without a database are static; the others read through
// the article core's gateways (ConsultasValidacion, CostosDetalle).
class ReglasCamposSuper {
 public:
  ReglasCamposSuper(DB_Dll& db, const AjustesCamposSuper& ajustes);
  ~ReglasCamposSuper();

  // The validation of a box by its data field, the box's text already in
  // `cajas`: CuentaProveedor, CuentaContable, CuentaContableC, PuntoMaximo,
  // CodigoBarra, CodigoBarraDun, CodigoBarra1..4, CoefEAN1..4,
  // CodigoArtProveedor, IdRubro, descripcion, IdUnidad, UD_CPRA, UD_STOCK,
  // UD_TTE, CoefCpra, CoefStk, CoefTTe. None for any other field.
  std::optional<ResultadoCampoSuper> ValidaCampo(const QString& campo, const CajasCamposSuper& cajas,
                                                 const EstadoCamposSuper& estado);

  // The code after the window's look-up: a save stops on a new article's
  // code that another user stored meanwhile; otherwise the stored article
  // loads or a new one starts. Reads the depot stock limits (one statement).
  AperturaSuper AbreCodigo(const QString& codigo, bool existe, const QString& descripcionEncontrada,
                           const SituacionCodigo& s);

  // A cell of the components grid (INSUMO_IDArticulo, INSUMO_IDUnidad,
  // INSUMO_Cantidad) of row `actual` (0-based) of `filas`, the editor's text
  // in `valor`. None for another field.
  std::optional<ResultadoFilaSuper> ValidaInsumo(const QString& campo, const QString& valor,
                                                 const QList<articulos::FilaInsumo>& filas, int actual,
                                                 const SituacionInsumos& s);
  // A cell of the tasks grid (TAREA_IDArticulo, TAREA_MINUTOS,
  // TAREA_SEGUNDOS). None for another field.
  std::optional<ResultadoFilaSuper> ValidaTarea(const QString& campo, const QString& valor,
                                                const QList<articulos::FilaTarea>& filas, int actual,
                                                bool grabando, float decimales);

  // The descriptions of the coded boxes (date boxes skipped): "..." for an
  // empty one, the description of its code else; the family's with its base
  // mark-up, its own or its prefixes'. Each table is read once.
  RelacionesSuper VerRelacion(const QList<CajaCodificada>& cajas);
  // The data field of each label, in index order.
  static const QStringList& EtiquetasSuper();

  // The unit coefficient rules: equal units carry equal coefficients, the
  // base unit's own is 1.
  static void AjustaCoeficientes(CajasCamposSuper& cajas);

 private:
  // The bodies of the validations above; a fault raised inside them is the
  // caller's refusal.
  std::optional<ResultadoCampoSuper> validaCampo(const QString& campo, const CajasCamposSuper& cajas,
                                                 const EstadoCamposSuper& estado);
  std::optional<ResultadoFilaSuper> validaInsumo(const QString& campo, const QString& valor,
                                                 const QList<articulos::FilaInsumo>& filas, int actual,
                                                 const SituacionInsumos& s);
  std::optional<ResultadoFilaSuper> validaTarea(const QString& campo, const QString& valor,
                                                const QList<articulos::FilaTarea>& filas, int actual, bool grabando,
                                                float decimales);
  ResultadoCampoSuper codigoBarra(int indice, const QString& valor, const CajasCamposSuper& cajas,
                                  const EstadoCamposSuper& estado);
  // The component row priced by `cantidad`; `r` takes the amount.
  void preciaInsumo(ResultadoFilaSuper& r, const QString& cantidad, const SituacionInsumos& s);
  void preciaTarea(ResultadoFilaSuper& r, float decimales);

  DB_Dll& db_;
  AjustesCamposSuper a_;
  std::shared_ptr<clsTotales> totales_;
};

}  // namespace articulos_super
