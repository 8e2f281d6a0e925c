#pragma once
// The supermarket article's price rules without a window. The cost is built
// in the cost frame from the supplier's list price, nine discounts (4 to 6
// only inside the bonus dates), three surcharges, the internal taxes, the
// freight and the insurance; the eight price classes follow from the price
// policy: its factors as mark-ups over the cost, or, when they add up to 0,
// its formulas.
//
// The window reads its boxes into CajasPreciosSuper (texts, as shown), asks a
// rule, and writes back the boxes of the outcome. A rule never half applies:
// when a step fails (a formula that divides by zero, an amount out of range)
// the outcome is a refusal with its message and the boxes as they were.
#include "articles/validation/ConsultasValidacion.h"
#include "platform/vb/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace articulos_super {

// The settings the rules read, as the window keeps them from its load.
struct AjustesPreciosSuper {
  QString claseListaProv;    // ClasePrecioListaProv: the class holding the supplier's list price ("" none)
  float decimales = 2;       // CantidadDecimalesArticulos: decimals of every price written
  float pIva = 0;            // piva: the general VAT rate
  bool clase2ConIva = false; // Clase2ConIVA "SI": class 2 is typed with VAT
  QString clasePrecioVenta;  // ClasePrecioVenta: the sales class ("" none)
};

// The place of a data field (outer blanks and letter case ignored) in a
// list of the rules' data fields; -1 for another field.
class IndiceCampos {
 public:
  explicit IndiceCampos(const QStringList& campos);
  qsizetype operator()(const QString& dato) const;

 private:
  QHash<QString, qsizetype> indices_;
};

// The boxes of the cost frame and those the formulas read, by their texts.
struct CajasPreciosSuper {
  QString costo;
  std::array<QString, 8> precio;  // precio1..precio8 (2: freight, 3: insurance)
  QString impuestos;
  QString porcSeguro;
  std::array<QString, 9> dto;  // Dto1..Dto9 (4 to 6: the bonuses)
  std::array<QString, 3> rec;  // Rec1..Rec3
  QString fhDtoDesde, fhDtoHasta;
  QString politicaPrecios;
  QString tasaIva;
  QString kilos, m3;
  QString utilidad;       // the sales class's mark-up
  QString idTarifaFlete;
  bool exento = false;    // the check box Exento
  QString precioNeto;     // caption of the label PrecioNeto
  QString descFlete;      // caption of the label LblDescFlete

  // The data fields of the boxes above, as the window names them.
  static const QStringList& Campos();
  // A box by its data field (letter case ignored); nullptr for another field.
  QString* Caja(const QString& dato);
  const QString* Caja(const QString& dato) const;
  // The box of Campos()[i]; nullptr out of range.
  QString* Caja(qsizetype i);
  const QString* Caja(qsizetype i) const;
  bool operator==(const CajasPreciosSuper&) const = default;
};

// The window's state around one validation.
struct EstadoPrecios {
  bool grabando = false;         // the session's grabando: the save validates every box
  bool validacionFinal = false;  // the session's validacionFinal: the save's last pass
  vb::Currency costoAnterior;    // the session's costoAnterior
  QDate hoy;  // the day the bonuses are checked on; none: today, asked when a recomputation needs it
};

// What a rule gives back.
struct ResultadoPrecios {
  bool valido = true;
  // The refusal's text; with `valido` a notice to show all the same.
  QString mensaje;
  QString titulo = QStringLiteral("Aviso al operador...");
  // The data field that takes the focus back ("" where the keys take it).
  QString foco;
  CajasPreciosSuper cajas;                    // every box after the rule
  std::optional<vb::Currency> costoAnterior;  // the session's costoAnterior, new value
  bool recalculado = false;    // the prices were recomputed: the sales grid's mark-ups follow
  bool refrescoMarkUp = false; // the mark-up of the sales class was refreshed: so are its grid cells
};

// A freight tariff of V_TA_TARIFAFLETE.
struct TarifaFlete {
  QString descripcion;
  QString tipo;           // "M": per cubic metre, else per kilo
  vb::Currency importe;
  QString importeTexto;   // the amount as the caption shows it
};

// Where the rules read the policies and tariffs (DatosPreciosSuper on the
// database).
class FuentePreciosSuper {
 public:
  virtual ~FuentePreciosSuper() = default;
  // The policy's row; none when it has no row.
  virtual std::optional<articulos::PoliticaArticulo> Politica(const QString& codigo) = 0;
  virtual std::optional<TarifaFlete> Tarifa(const QString& codigo) = 0;
};

class PreciosSuper {
 public:
  PreciosSuper(const AjustesPreciosSuper& ajustes, FuentePreciosSuper& fuente) : a_(ajustes), fuente_(fuente) {}

  // One formula over the boxes, strictly left to right. <IVA> is the VAT box
  // (the general rate when it reads 0), and 0 as an operand of an exempt
  // article. Raises (vb::VbError) what the formula cannot give: a box that
  // holds no number, a division by zero, an amount out of range.
  vb::Currency EvaluaFormulaPrecio(const QString& formula, const CajasPreciosSuper& cajas) const;

  // The cost from the supplier's list price, the insurance, the discounted
  // price label, then the prices from the policy. Idle while the save
  // validates box by box. A policy code without a row changes no price and
  // says so; so does a missing supplier's list class, for the cost.
  ResultadoPrecios CalculaCostoYPrecios(const CajasPreciosSuper& cajas, const EstadoPrecios& estado) const;

  // The policy's formulas, cost first (less `importeDescuento`), then the
  // eight classes, each reading the boxes as the ones before it left them.
  // Raises as EvaluaFormulaPrecio.
  void AplicaFormulasPolitica(CajasPreciosSuper& cajas, const articulos::PoliticaArticulo& politica,
                              vb::Currency importeDescuento) const;

  // The validation of a price box by its data field, the box's text already
  // in `cajas`: Costo, PRECIO1..8, IMPUESTOS, PorcSeguro, Dto1..9, Rec1..3,
  // TasaIVA, UTILIDAD, PoliticaPrecios, IdTarifaFlete, FhDtoDesde,
  // FhDtoHasta. None for any other field.
  std::optional<ResultadoPrecios> ValidaCampo(const QString& campo, const CajasPreciosSuper& cajas,
                                              const EstadoPrecios& estado) const;

  // The end of every validation in the save's last pass (`validacionFinal`):
  // the recomputation, then the sales class's mark-up. Nothing otherwise.
  ResultadoPrecios PasadaFinal(const CajasPreciosSuper& cajas, const EstadoPrecios& estado) const;

  // The sales class's mark-up from the cost and its price (nothing without a
  // sales class, or while the save validates box by box); true when it ran.
  bool RefrescaMarkUp(CajasPreciosSuper& cajas, const EstadoPrecios& estado) const;

  // The tariff's freight into the freight box (class 2) and its label; a code
  // without a tariff empties the label and keeps the amount.
  void CalculaFlete(CajasPreciosSuper& cajas) const;

  // Whether the bonuses 4 to 6 apply on `hoy`: both dates blank, or both
  // dates with `hoy` between them.
  static bool DescuentoVigente(const QString& desde, const QString& hasta, const QDate& hoy);

 private:
  int claseLista() const;  // 1..8; 0 when not set or out of range
  int claseVenta() const;
  void aplicaFormulas(CajasPreciosSuper& cajas, const articulos::PoliticaArticulo& politica,
                      vb::Currency importeDescuento, const QString& codigo, QString* etapa) const;
  using Politica = std::optional<articulos::PoliticaArticulo>;
  // `leida`: the policy's row when the caller has read it already.
  ResultadoPrecios recalcula(const QString& campo, const CajasPreciosSuper& cajas, const EstadoPrecios& estado,
                             const Politica* leida = nullptr) const;

  AjustesPreciosSuper a_;
  FuentePreciosSuper& fuente_;
};

// The checks of a save that look across the window. The real mark-up of each
// sales list (the grid's "MK REAL" texts; a blank one is skipped) against the
// family's base mark-up, when the setting asks for it and the base is above 0.
ResultadoPrecios ControlaMarkUpBase(const QStringList& markUpsReales, vb::Currency markUpBaseFamilia,
                                    bool controlaMarkUpBase);

// The checks of a save after its pass over the boxes (`camposValidos`: no
// box refused): the mark-up check when it applies (a refusal there ends the
// checks, and so does a box refused before it), then, with components given
// by percentage (`porPorcentaje`), their percentages must add up to 100.
ResultadoPrecios ChequeosAntesDeGrabar(bool camposValidos, const QStringList& markUpsReales,
                                       vb::Currency markUpBaseFamilia, bool controlaMarkUpBase, bool porPorcentaje,
                                       const QStringList& porcentajesInsumos);

}  // namespace articulos_super
