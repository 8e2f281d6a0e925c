#pragma once
// The article's field rules without a window: each takes the typed value
// (trimmed) and what it needs of the article and the settings as plain
// values, reads through ConsultasValidacion, and gives an outcome that an
// article window shows: the value for the box, the refusal's message, where
// the focus goes, and the other boxes that follow. Grid cells are named by
// their data fields as boxes are ("INSUMO_Descripcion").
#include "articles/validation/ConsultasValidacion.h"
#include "platform/vb/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>

class DB_Dll;

namespace articulos {

struct Resultado {
  // Where the focus goes after the rule.
  enum class Foco {
    Sigue,  // where the window's keys take it
    Campo,  // back on the validated box
    Volver  // back on the box, unless the user went on to another control
  };

  bool valido = true;
  QString mensaje;  // shown when not empty
  Foco foco = Foco::Sigue;
  std::optional<QString> valor;                   // the box's text, as found or normalized
  QList<std::pair<QString, QString>> cajas;       // other boxes (data field, text), in order
  QList<std::pair<QString, bool>> marcas;         // flag boxes (data field, ticked)
  std::optional<QString> descripcion;             // the label beside the box
  QString validarDespues;                         // a box validated next: its refusal is this one's
  bool salir = false;                             // the validation ends here: no message, no descriptions

  static Resultado Rechazo(const QString& mensaje) {
    Resultado r;
    r.valido = false;
    r.mensaje = mensaje;
    r.foco = Foco::Campo;
    return r;
  }
};

class ReglasArticulo {
 public:
  explicit ReglasArticulo(DB_Dll& db) : consultas_(db) {}
  ConsultasValidacion& consultas() { return consultas_; }

  // Asks the user (text, caption); true to go on.
  using Pregunta = std::function<bool(const QString&, const QString&)>;

  // ---- the article code ----
  // Empty: refused while saving, else the validation ends quietly; a variant's
  // code ("PARENT|SEX|SIZE|COLOUR") is changed through its parent.
  static Resultado IdArticulo(const QString& valor, bool grabando);
  // What a code that passed IdArticulo opens, from the settings.
  struct AjustesCodigo {
    bool rellenar = false;    // numbered codes take leading zeros up to `ancho`
    int ancho = 0;
    bool avisarAlta = false;  // a new article is announced (the window's clearing box)
    bool altaRapida = false;  // the quick-creation service is set
  };
  struct AperturaCodigo {
    bool nuevo = false;       // no article has the code: a new one starts
    QString codigo;           // the code from here on
    bool rellenado = false;   // the code box takes `codigo`
    bool avisarAlta = false;  // "Se dará de alta un nuevo articulo"
    bool altaRapida = false;  // a long new code is usually a barcode: the quick creation is offered
  };
  // `codigo` as the look-up left it, `escrito` the box's trimmed text,
  // `existe` whether an article has the code. Outside a save a new code is
  // padded and announced; a save changes nothing.
  static AperturaCodigo AbreCodigo(const QString& codigo, const QString& escrito, bool existe, bool grabando,
                                   const AjustesCodigo& a);

  // ---- the cost ----
  // A new cost away from the current one (`actual`) by more than the
  // tolerance (`tolerancia`, the setting's text) is confirmed first; a No
  // refuses it without a message.
  static Resultado Costo(vb::Currency actual, const QString& valor, const QString& tolerancia,
                         const Pregunta& preguntar);

  // ---- accounts, supplier's code, classification ----
  // The stored code is shown; a client passes as supplier.
  Resultado CuentaProveedor(const QString& valor);
  // A heading account is refused; the box keeps what was typed.
  Resultado CuentaContable(const QString& valor);
  // The supplier's name beside the box, "..." when refused.
  Resultado NLCCuentaProveedor(const QString& valor);
  // Refused (and the box cleared) when another article has the code for this supplier.
  Resultado CodigoArtProveedor(const QString& valor, const QString& proveedor, const QString& articulo);
  // A new article takes the category's weighable flag.
  Resultado Rubro(const QString& valor, bool nuevo);
  Resultado PoliticaPrecios(const QString& valor);
  // The family's policy goes into the policy box, which is validated then.
  Resultado Familia(const QString& valor, bool grabando);
  // 0 to 100 and enabled in the settings; empty or 0 passes.
  static Resultado TasaIva(const QString& valor);
  static Resultado Descripcion(const QString& valor);

  // ---- barcodes ----
  struct Barras {
    bool pesable = false;   // labels sold by weight carry no check digit of their own
    bool estricto = false;  // a wrong check digit is refused without asking
    bool grabando = false;  // then no other article may hold the code
    QString articulo;       // the article's code as typed
    QList<std::pair<QString, QString>> otras;  // the article's barcode boxes (data field, text)
  };
  Resultado CodigoBarra(const QString& campo, const QString& valor, const Barras& b, const Pregunta& preguntar);

  // ---- units and coefficients ----
  static Resultado IdUnidad(const QString& valor);
  static Resultado Coeficiente(const QString& valor);
  // The coefficients of the purchase, stock and transport units: equal units
  // carry equal coefficients, the base unit's own is 1.
  static std::array<QString, 3> CoeficientesUnidades(const QString& base, const QString& compra, const QString& stock,
                                                     const QString& transporte, std::array<QString, 3> coeficientes);

  // ---- component and task cells ----
  // `libres`: the descriptions of the other rows given by description only ("*").
  static Resultado InsumoDescripcion(const QString& valor, const QStringList& libres);
  // The row keeps the article's own code; its description and unit follow
  // ("INSUMO_Descripcion", "INSUMO_IDUnidad"). `otros`: the other rows' codes.
  Resultado InsumoArticulo(const QString& valor, const QString& propio, const QStringList& otros);
  Resultado InsumoUnidad(const QString& valor);
  static Resultado InsumoClase(const QString& valor);
  // With a value the cell takes it and the row is priced; by percentages the
  // other rows' quantities (`otras`) and this one add up to at most 100, and
  // to 100 while saving.
  static Resultado InsumoCantidad(const QString& valor, const QString& codigoFila, bool porPorcentaje,
                                  const QStringList& otras, bool grabando);
  // The task's description follows ("TAREA_Descripcion") unless saving.
  Resultado TareaArticulo(const QString& valor, bool grabando);
  static Resultado TareaSegundos(const QString& valor);

  // ---- discounts and the checks before a save ----
  static Resultado Descuento(const QString& valor);
  // The conditional quantities with their price classes, as typed.
  static Resultado CondicionesMayor(const QString& cantidad, const QString& clase, const QString& cantidad1,
                                    const QString& clase1);
  // The components' percentages must add up to 100.
  static Resultado SumaPorcentajesInsumos(const QStringList& porcentajes);

  // ---- typing and flags ----
  // The class prices 1 to 7, typed through their own filter.
  static bool EsPrecioFiltrado(const QString& dato);
  // A character typed into such a box (`texto` its text): digits, "-", "%"
  // and backspace pass; either decimal key gives the regional separator once;
  // anything else is dropped (0).
  static int TeclaPrecio(const QString& texto, int keyAscii, const QString& separador);
  // Perishable, batch and size/colour exclude each other: the flags a ticked
  // one clears (none for any other flag).
  static QStringList MarcasExcluidas(const QString& dato);

  // ---- descriptions of coded boxes ----
  struct Relacion {
    QString tabla;
    QString clave;    // key column
    QString columna;  // column shown
    QString codigo;   // the box's trimmed text
  };
  // The key column of a label's coded field.
  static QString ColumnaClave(const QString& dato);
  // The description of each relation, in order ("..." for an empty code, ""
  // for a code not found); each table is read once for all its codes.
  QStringList Descripciones(const QList<Relacion>& relaciones);

 private:
  ConsultasValidacion consultas_;
};

}  // namespace articulos
