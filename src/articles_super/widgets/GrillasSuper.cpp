#include "articles_super/widgets/GrillasSuper.h"
#include "data/Accesos.h"

#include "articles/CostoProducto.h"
#include "articles/validation/CostosDetalle.h"
#include "articles/widgets/VentanaArticulo.h"
#include "articles_super/DatosArticuloSuper.h"
#include "common/Formato.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "sales/clsTotales.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <cmath>

namespace articulos_super {

namespace {

using accesos::db;
using accesos::util;

using ColInsumo = articulos::ColumnasInsumos;
using ColTarea = articulos::ColumnasTareas;
using ColAtributo = articulos::ColumnasAtributos;

constexpr long kColorEditorInsumos = 0x00E0FFFFL;
constexpr long kColorEditorTareas = 0x00E0FFC0L;
constexpr long kColorVentana = -1;  // the editor keeps the window's colours

// The grids' set-up passes over errors 30010 and 5; any other goes to the dialog.
vb::ErrorProtocol::Handler superErrorInicializa() {
  return [](const vb::VbError& err) {
    if (err.Number == vb::errGridInvalidColumn || err.Number == vb::errInvalidProcCall) return vb::ErrorProtocol::kIgnore;
    return util().TratarError(err, 18, QStringLiteral("Inicializa"));
  };
}

QString superTitulo(const char* texto) { return QString::fromUtf8(texto); }

}  // namespace

int AnchoColumnaSuper(int anchoGrilla, int columnas, int ajuste) {
  // Half twips round to even, as a whole-number property takes them.
  return static_cast<int>(std::nearbyint(static_cast<double>(anchoGrilla) / columnas + ajuste));
}

bool DifiereCostoSuper(const QString& textoCosto, const QString& textoCalculado, bool previo) {
  const vb::Variant costo(vb::Trim(textoCosto));
  const vb::Variant calculado(vb::Trim(textoCalculado));
  if (!util().EsNumero(costo) || !util().EsNumero(calculado)) return previo;
  return util().ValorDoble(costo.toString()) != util().ValorDoble(calculado.toString());
}

// ---- a grid and its editor ----------------------------------------------------------------

GrillaDetalleSuper::GrillaDetalleSuper(int columnas, const char* grilla, const char* editor, long colorEditor,
                                       QWidget* parent)
    : QWidget(parent), filas_(columnas) {
  grilla_ = new ui::FlexGrid(this);
  grilla_->setObjectName(QLatin1String(grilla));
  editor_ = new QLineEdit(this);
  editor_->setObjectName(QLatin1String(editor));
  if (colorEditor != kColorVentana) {
    QPalette p = editor_->palette();
    p.setColor(QPalette::Base, ui::ColorFromVb(colorEditor));
    editor_->setPalette(p);
  }
  editor_->setVisible(false);
}

void GrillaDetalleSuper::ponerEditor(EditorCelda::Reglas reglas) {
  reglas.leer = [this](int fila, int columna) { return Celda(fila, columna); };
  reglas.escribir = [this](int fila, int columna, const QString& texto) { PonCelda(fila, columna, texto); };
  edicion_ = std::make_unique<EditorCelda>(grilla_, editor_, std::move(reglas), this);
  connect(edicion_.get(), &EditorCelda::filaInsertada, this, [this](int fila) {
    filas_.Ajusta(grilla_->Rows() - 1);
    filas_.Inserta(fila);
  });
  connect(edicion_.get(), &EditorCelda::filaQuitada, this, [this](int fila) { filas_.Quita(fila); });
  connect(edicion_.get(), &EditorCelda::campoActual, this, &GrillaDetalleSuper::campoActual);
  connect(edicion_.get(), &EditorCelda::consultaDisponible, this, &GrillaDetalleSuper::consultaDisponible);
}

const articulos::FilasDetalle& GrillaDetalleSuper::Detalle() {
  filas_.Ajusta(grilla_->Rows());
  return filas_;
}

void GrillaDetalleSuper::PonCelda(int fila, int columna, const QString& texto, std::optional<vb::Currency> importe) {
  if (esImporte(columna) && !importe) importe = util().ValorMoneda(texto);
  filas_.Pon(*grilla_, fila, columna, texto, importe);
}

QString GrillaDetalleSuper::Celda(int fila, int columna) {
  filas_.Ajusta(grilla_->Rows());
  // A row the grid has but the rows do not (the title row) shows its own text.
  if (fila < 1) return grilla_->TextMatrix(fila, columna);
  return filas_.Texto(fila, columna);
}

void GrillaDetalleSuper::setValidacion(std::function<bool(QLineEdit*)> valida) {
  edicion_->setValidacion(std::move(valida));
}

void GrillaDetalleSuper::setHayError(std::function<bool()> hayError) { edicion_->setHayError(std::move(hayError)); }

void GrillaDetalleSuper::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  grilla_->setGeometry(rect());
}

int GrillaDetalleSuper::anchoGrilla() {
  // A widget placed before it is shown gets its resize event only then: the
  // grid takes the place now, so that the columns follow the width it was given.
  if (grilla_->geometry() != rect()) grilla_->setGeometry(rect());
  return grilla_->Width();
}

// ---- components ---------------------------------------------------------------------------

GrillaInsumosSuper::GrillaInsumosSuper(QWidget* parent)
    : GrillaDetalleSuper(ColInsumo::Total, "MSFlexGrid2", "TxtEdit2", kColorEditorInsumos, parent) {
  EditorCelda::Reglas r;
  r.propiedades = [](int columna) -> std::optional<PropiedadesColumna> {
    switch (columna) {
      case ColInsumo::Codigo:
        return PropiedadesColumna{QStringLiteral("INSUMO_IdArticulo"), QStringLiteral("V_MA_ARTICULOS_Insumos"), {}};
      case ColInsumo::Descripcion:
        return PropiedadesColumna{QStringLiteral("INSUMO_Descripcion"), QString(), {}};
      case ColInsumo::Unidad:
        return PropiedadesColumna{QStringLiteral("INSUMO_IdUnidad"), QStringLiteral("v_ta_unidad"), {}};
      case ColInsumo::Cantidad:
        return PropiedadesColumna{QStringLiteral("INSUMO_Cantidad"), QString(), {}};
      case ColInsumo::Costo:
        return PropiedadesColumna{QStringLiteral("INSUMO_Costo"), QString(), {}};
      default:
        return std::nullopt;
    }
  };
  r.acceso = [this](int fila, int columna) {
    if (!porPorcentaje_) return columna == ColInsumo::Descripcion ? EditorCelda::Acceso::Nada : EditorCelda::Acceso::Editar;
    if (columna == ColInsumo::Descripcion || columna == ColInsumo::Unidad) return EditorCelda::Acceso::Pasar;
    if (columna == ColInsumo::Cantidad && vb::Trim(Celda(fila, ColInsumo::Codigo)).isEmpty())
      return EditorCelda::Acceso::Nada;
    return EditorCelda::Acceso::Editar;
  };
  r.trasEnter = [](int, int columna) {
    if (columna == ColInsumo::Cantidad || columna == ColInsumo::Costo) return EditorCelda::kProximaFila;
    if (columna == ColInsumo::Codigo) return int(ColInsumo::Cantidad);
    return columna + 1;
  };
  r.validaAlSalir = true;
  r.consultaAlEntrar = true;
  ponerEditor(std::move(r));
  // Laid out by Inicializa once it has its place: the widths follow it.
}

bool GrillaInsumosSuper::esImporte(int columna) const {
  return columna == ColInsumo::Cantidad || columna == ColInsumo::Costo;
}

void GrillaInsumosSuper::Inicializa(bool porPorcentaje) {
  porPorcentaje_ = porPorcentaje;
  vb::ErrorProtocol e(superErrorInicializa());
  ui::FlexGrid* g = grilla_;
  e.run([&] { filas_.Vaciar(*g, 6); });
  const int w = anchoGrilla();
  e.run([&] {
    g->setColWidth(0, AnchoColumnaSuper(w, 6, -500));
    g->setTextMatrix(0, 0, superTitulo("Codigo"));
    g->setColWidth(1, AnchoColumnaSuper(w, 6, 1500));
    g->setTextMatrix(0, 1, superTitulo("Descripción"));
    g->setColWidth(2, AnchoColumnaSuper(w, 6, -500));
    g->setTextMatrix(0, 2, superTitulo("UD"));
  });
  e.run([&] {
    g->setColWidth(3, AnchoColumnaSuper(w, 6, -500));
    if (porPorcentaje) {
      g->setTextMatrix(0, 3, superTitulo("Porc."));
      g->setCols(4);
    } else {
      g->setTextMatrix(0, 3, superTitulo("Cant."));
      g->setColWidth(5, AnchoColumnaSuper(w, 6, -500));
      g->setTextMatrix(0, 5, superTitulo("Importe"));
    }
  });
  e.run([&] {
    g->Refresh();
    editor_->setVisible(false);
  });
}

void GrillaInsumosSuper::Llenar(const QList<articulos::FilaInsumo>& filas, const QString& moneda, int decimales,
                                bool copia, QStringList* rechazos) {
  if (filas.isEmpty()) return;
  ui::FlexGrid* g = grilla_;
  // The component articles and their equivalences are read once for all rows.
  QStringList codigos;
  for (const articulos::FilaInsumo& f : filas) codigos << f.codigo;
  lectura_ = std::make_shared<articulos::CostosDetalle>(db());
  lectura_->LeerArticulos(codigos);
  bool primera = true;
  for (const articulos::FilaInsumo& f : filas) {
    if (!primera) {
      g->setRows(g->Rows() + 1);
      g->setRow(g->Rows() - 1);
    }
    primera = false;
    const int fila = g->Rows() - 1;
    const QString codigo = vb::Trim(f.codigo);
    // A line given by its text: "*" and the text.
    if (f.codigo.startsWith(u'*')) {
      PonCelda(fila, ColInsumo::Codigo, QStringLiteral("*"));
      PonCelda(fila, ColInsumo::Descripcion, codigo.mid(1));
    } else {
      PonCelda(fila, ColInsumo::Codigo, codigo);
      PonCelda(fila, ColInsumo::Descripcion, vb::Trim(f.descripcion));
    }
    PonCelda(fila, ColInsumo::Unidad, vb::Trim(f.unidad));
    PonCelda(fila, ColInsumo::Cantidad, vb::Trim(f.cantidad));
    if (copia) g->setCol(ColInsumo::Cantidad);
    if (porPorcentaje_ || codigo.isEmpty()) continue;
    QString mensaje;
    if (!PreciaFila(fila, moneda, decimales, &mensaje) && rechazos) rechazos->append(mensaje);
  }
  lectura_.reset();
}

bool GrillaInsumosSuper::PreciaFila(int fila, const QString& moneda, int decimales, QString* mensaje, bool* precio) {
  if (precio) *precio = false;
  const QString codigo = vb::Trim(Celda(fila, ColInsumo::Codigo));
  const std::shared_ptr<articulos::CostosDetalle> lectura = articulos::CostosDetalle::ConArticulo(db(), lectura_, codigo);
  if (!totales_) totales_ = std::make_shared<clsTotales>();
  // The cost of the article (class 0) in the currency.
  const articulos::CostoFila f =
      articulos::CostoInsumo(*lectura, *totales_, Celda(fila, ColInsumo::Codigo), Celda(fila, ColInsumo::Unidad),
                             QString(), Celda(fila, ColInsumo::Cantidad), moneda);
  if (f.resultado.salir) return true;  // no longer there: nothing changes
  if (!f.resultado.valido) {
    if (mensaje) *mensaje = f.resultado.mensaje;
    return false;
  }
  if (precio) *precio = true;
  if (!porPorcentaje_ && f.costo)
    PonCelda(fila, ColInsumo::Costo, common::FmtMoneda(vb::Variant(*f.costo), decimales, false, 0),
             common::RedondeaMoneda(*f.costo, vb::Variant(decimales)));
  return true;
}

QList<articulos::FilaInsumo> GrillaInsumosSuper::Filas() {
  QList<articulos::FilaInsumo> out;
  const articulos::FilasDetalle& d = Detalle();
  for (int r = 1; r <= d.Filas(); ++r) {
    articulos::FilaInsumo f;
    f.codigo = vb::Trim(d.Texto(r, ColInsumo::Codigo));
    f.descripcion = d.Texto(r, ColInsumo::Descripcion);
    // A line given by its text is stored as "*" and the text: the text is
    // not lost when the article is saved.
    if (f.codigo == u"*") f.codigo += vb::Trim(f.descripcion);
    f.unidad = vb::Trim(d.Texto(r, ColInsumo::Unidad));
    f.cantidad = vb::Trim(d.Texto(r, ColInsumo::Cantidad));
    if (f.codigo.isEmpty() || f.cantidad.isEmpty()) continue;
    out.append(f);
  }
  return out;
}

double GrillaInsumosSuper::SumaPorcentajes() { return articulos::SumaPorcentajes(Detalle()); }

vb::Currency GrillaInsumosSuper::SumaImportes() { return Detalle().Suma(ColInsumo::Costo); }

// ---- tasks --------------------------------------------------------------------------------

GrillaTareasSuper::GrillaTareasSuper(QWidget* parent)
    : GrillaDetalleSuper(ColTarea::Total, "MSFlexGrid4", "txtEdit3", kColorEditorTareas, parent) {
  EditorCelda::Reglas r;
  r.propiedades = [](int columna) -> std::optional<PropiedadesColumna> {
    switch (columna) {
      case ColTarea::Codigo:
        return PropiedadesColumna{QStringLiteral("TAREA_IDArticulo"), QStringLiteral("V_TA_TAREAS"), {}};
      case ColTarea::Descripcion:
        return PropiedadesColumna{QStringLiteral("TAREA_Descripcion"), QString(), {}};
      case ColTarea::Minutos:
        return PropiedadesColumna{QStringLiteral("TAREA_Minutos"), QString(), {}};
      case ColTarea::Segundos:
        return PropiedadesColumna{QStringLiteral("TAREA_Segundos"), QString(), {}};
      default:
        return std::nullopt;
    }
  };
  r.trasEnter = [](int, int columna) {
    if (columna == ColTarea::Segundos || columna == ColTarea::Costo) return EditorCelda::kProximaFila;
    if (columna == ColTarea::Codigo) return int(ColTarea::Minutos);
    return columna + 1;
  };
  ponerEditor(std::move(r));
}

bool GrillaTareasSuper::esImporte(int columna) const {
  return columna == ColTarea::Minutos || columna == ColTarea::Segundos || columna == ColTarea::Costo;
}

void GrillaTareasSuper::Inicializa() {
  vb::ErrorProtocol e(superErrorInicializa());
  ui::FlexGrid* t = grilla_;
  e.run([&] { filas_.Vaciar(*t, 5); });
  const int w = anchoGrilla();
  e.run([&] {
    const char* titulos[] = {"Codigo", "Descripción", "Minutos", "Segundos", "Costo"};
    for (int c = 0; c < 5; ++c) {
      t->setColWidth(c, AnchoColumnaSuper(w, 5, c == 1 ? 1500 : -500));
      t->setTextMatrix(0, c, superTitulo(titulos[c]));
    }
    t->Refresh();
  });
  e.run([&] { editor_->setVisible(false); });
}

void GrillaTareasSuper::Llenar(const QList<articulos::FilaTarea>& filas, int decimales, QStringList* rechazos) {
  ui::FlexGrid* g = grilla_;
  bool primera = true;
  for (const articulos::FilaTarea& f : filas) {
    // The loaded cells are written, not typed: nothing goes through the editor.
    edicion_->setReflejar(false);
    if (!primera) {
      g->setRows(g->Rows() + 1);
      g->setRow(g->Rows() - 1);
    }
    primera = false;
    const int fila = g->Rows() - 1;
    PonCelda(fila, ColTarea::Codigo, vb::Trim(f.tarea));
    PonCelda(fila, ColTarea::Descripcion, vb::Trim(f.descripcion));
    PonCelda(fila, ColTarea::Minutos, vb::Trim(f.minutos));
    PonCelda(fila, ColTarea::Segundos, vb::Trim(f.segundos));
    if (f.valorHora) {
      QString mensaje;
      if (!PreciaFila(fila, *f.valorHora, decimales, &mensaje) && rechazos && !mensaje.isEmpty())
        rechazos->append(mensaje);
    }
    edicion_->setReflejar(true);
  }
}

bool GrillaTareasSuper::PreciaFila(int fila, vb::Currency valorHora, int decimales, QString* mensaje) {
  const QString m = vb::Trim(Celda(fila, ColTarea::Minutos));
  const QString s = vb::Trim(Celda(fila, ColTarea::Segundos));
  const auto esNumero = [](const QString& t) { return t.isEmpty() || util().EsNumero(vb::Variant(t)); };
  if (!esNumero(m)) {
    if (mensaje) *mensaje = QStringLiteral(" Campo Minutos: Ingrese un dato numerico!");
    return false;
  }
  if (!esNumero(s)) {
    if (mensaje) *mensaje = QStringLiteral("Debe ingresar un valor entre 0 y 60 !!!");
    return false;
  }
  const vb::Currency costo = articulos::CostoTarea(valorHora, m, s);
  PonCelda(fila, ColTarea::Costo, common::FmtMoneda(vb::Variant(costo), decimales, false, 0),
           common::RedondeaMoneda(costo, vb::Variant(decimales)));
  return true;
}

QList<articulos::FilaTarea> GrillaTareasSuper::Filas() {
  QList<articulos::FilaTarea> out;
  const articulos::FilasDetalle& d = Detalle();
  for (int r = 1; r <= d.Filas(); ++r) {
    articulos::FilaTarea f;
    f.tarea = vb::Trim(d.Texto(r, ColTarea::Codigo));
    if (f.tarea.isEmpty()) continue;
    f.descripcion = d.Texto(r, ColTarea::Descripcion);
    f.minutos = vb::Trim(d.Texto(r, ColTarea::Minutos));
    f.segundos = vb::Trim(d.Texto(r, ColTarea::Segundos));
    out.append(f);
  }
  return out;
}

vb::Currency GrillaTareasSuper::SumaCostos() { return Detalle().Suma(ColTarea::Costo); }

// ---- custom attributes --------------------------------------------------------------------

GrillaAtributosSuper::GrillaAtributosSuper(QWidget* parent)
    : GrillaDetalleSuper(ColAtributo::Total, "MSFlexGrid5", "txtEdit", kColorVentana, parent) {
  EditorCelda::Reglas r;
  // No data field and no look-up: the window's validation never sees a value.
  r.acceso = [](int, int columna) {
    return columna == ColAtributo::Valor ? EditorCelda::Acceso::Editar : EditorCelda::Acceso::Nada;
  };
  r.trasEnter = [](int, int) { return EditorCelda::kFilaAbajo; };
  r.validaAlAvanzar = false;
  r.teclasDeFila = false;
  r.columnaAlBajar = ColAtributo::Valor;
  ponerEditor(std::move(r));
  AsignarPersonalizados({}, false);
}

void GrillaAtributosSuper::AsignarPersonalizados(const QList<AtributoPersonalizado>& atributos, bool ConValores) {
  editor_->setVisible(false);
  QList<std::pair<QString, QString>> filas;
  for (const AtributoPersonalizado& a : atributos) filas.append({a.nombre, ConValores ? a.valor : QString()});
  VentanaArticulo::MostrarAtributos(grilla_, &filas_, filas);
}

void GrillaAtributosSuper::LimpiarValores() {
  editor_->setVisible(false);
  const int filas = Detalle().Filas();
  for (int r = 1; r <= filas; ++r) PonCelda(r, ColAtributo::Valor, QString());
}

QList<AtributoPersonalizado> GrillaAtributosSuper::Filas() {
  QList<AtributoPersonalizado> out;
  const articulos::FilasDetalle& d = Detalle();
  for (int r = 1; r <= d.Filas(); ++r) out.append({d.Texto(r, ColAtributo::Campo), d.Texto(r, ColAtributo::Valor)});
  return out;
}

// ---- the tab ------------------------------------------------------------------------------

PestanaInsumosSuper::PestanaInsumosSuper(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PestanaInsumos"));
  auto etiqueta = [this](const char* nombre, const QString& texto) {
    auto* l = new QLabel(texto, this);
    l->setObjectName(QLatin1String(nombre));
    return l;
  };
  auto marca = [this](const char* nombre, const QString& texto) {
    auto* c = new QCheckBox(texto, this);
    c->setObjectName(QLatin1String(nombre));
    return c;
  };
  auto boton = [this](const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QLatin1String(nombre));
    return b;
  };
  ChkInsumosPorPorcentaje = marca("ChkInsumosPorPorcentaje", QStringLiteral("Por Porcentaje"));
  lblAcumPorcentaje = etiqueta("lblAcumPorcentaje", QString());
  lblAcumPorcentaje->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblAcumPorcentaje->setVisible(false);
  chkCosto = marca("chkCosto", superTitulo("Calcular Costo Automáticamente."));
  LblCostoTitulo = etiqueta("LblCostoTitulo", QStringLiteral("Costo:"));
  lblCosto = etiqueta("lblCosto", QString());
  LblCostoTitulo->setVisible(false);
  lblCosto->setVisible(false);
  Insumos = new GrillaInsumosSuper(this);
  LblTareas = etiqueta("LblTareas", QStringLiteral("Tareas"));
  Tareas = new GrillaTareasSuper(this);
  CmdCopiarInsumos = boton("CmdCopiarInsumos", QStringLiteral("Copiar de..."));
  CmdCopiarInsumos->setToolTip(QStringLiteral("Permite copiar los insumos de otro producto terminado"));
  CmdAplicarCostosInsumos = boton("CmdAplicarCostosInsumos", QStringLiteral("Aplicar"));
  ChkProduccion = marca("ChkProduccion", QStringLiteral("Estos insumos dscuentan Stock solo por produccion"));
  LblCostoInsumos = etiqueta("LblCostoInsumos", QStringLiteral("Costo de Insumos:"));

  ui::PlaceTwips(ChkInsumosPorPorcentaje, 120, 90, 1800, 285);
  ui::PlaceTwips(lblAcumPorcentaje, 1980, 90, 1200, 285);
  ui::PlaceTwips(chkCosto, 3360, 90, 3400, 285);
  ui::PlaceTwips(LblCostoTitulo, 6840, 90, 700, 285);
  ui::PlaceTwips(lblCosto, 7560, 90, 1515, 285);
  ui::PlaceTwips(Insumos, 120, 450, 8955, 2100);
  ui::PlaceTwips(LblTareas, 120, 2610, 1500, 255);
  ui::PlaceTwips(Tareas, 120, 2880, 8955, 1400);
  ui::PlaceTwips(CmdCopiarInsumos, 120, 4350, 1400, 375);
  ui::PlaceTwips(CmdAplicarCostosInsumos, 1620, 4350, 1000, 375);
  ui::PlaceTwips(LblCostoInsumos, 5520, 4410, 2250, 255);
  LblCostoInsumos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ui::PlaceTwips(ChkProduccion, 120, 4785, 6000, 285);
  // The grids are laid out for the width they were given.
  InicializaGrids();

  connect(ChkInsumosPorPorcentaje, &QCheckBox::toggled, this, [this] { ChkInsumosPorPorcentaje_Click(); });
  connect(chkCosto, &QCheckBox::toggled, this, [this] { chkCosto_Click(); });
  connect(ChkProduccion, &QCheckBox::toggled, this, [this] { ChkProduccion_Click(); });
  connect(CmdAplicarCostosInsumos, &QAbstractButton::clicked, this, [this] { CmdAplicarCostosInsumos_Click(); });
  connect(CmdCopiarInsumos, &QAbstractButton::clicked, this, [this] { CmdCopiarInsumos_Click(); });
  // A component cell accepted by an advance key or on leaving its editor.
  connect(&Insumos->Editor(), &EditorCelda::celdaAceptada, this, [this] { SumaPorcentajeInsumos(); });
  for (GrillaDetalleSuper* g : {static_cast<GrillaDetalleSuper*>(Insumos), static_cast<GrillaDetalleSuper*>(Tareas)}) {
    connect(g, &GrillaDetalleSuper::campoActual, this, [this](QLineEdit* editor) {
      if (enlace_.campoActual) enlace_.campoActual(editor);
    });
    connect(g, &GrillaDetalleSuper::consultaDisponible, this, [this](bool disponible) {
      if (enlace_.consultaDisponible) enlace_.consultaDisponible(disponible);
    });
  }
}

void PestanaInsumosSuper::setEnlace(EnlaceGrillasSuper enlace) {
  enlace_ = std::move(enlace);
  for (GrillaDetalleSuper* g : {static_cast<GrillaDetalleSuper*>(Insumos), static_cast<GrillaDetalleSuper*>(Tareas)}) {
    g->setValidacion(enlace_.valida);
    g->setHayError(enlace_.hayError);
  }
}

void PestanaInsumosSuper::PonerCajaCosto(QLineEdit* caja) {
  caja->setParent(this);
  ui::PlaceTwips(caja, 7875, 4380, 1200, 315);
  caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  caja->setEnabled(false);
  caja->setVisible(true);
}

QString PestanaInsumosSuper::moneda() const {
  return enlace_.moneda ? enlace_.moneda() : QStringLiteral("1");
}

void PestanaInsumosSuper::avisar(const QStringList& rechazos) {
  for (const QString& m : rechazos) ui::MsgBox(m, ui::vbInformation, QStringLiteral("Aviso al operador..."));
}

void PestanaInsumosSuper::InicializaGrids() {
  Insumos->Inicializa(ChkInsumosPorPorcentaje->isChecked());
  Tareas->Inicializa();
}

void PestanaInsumosSuper::setUsaTareas(bool usa) {
  LblTareas->setVisible(usa);
  Tareas->setVisible(usa);
  ui::PlaceTwips(Insumos, 120, 450, 8955, usa ? 2100 : 3830);
  InicializaGrids();
}

void PestanaInsumosSuper::Limpia() { mInsumosCargados = false; }

namespace {

QList<articulos::FilaInsumo> superFilasDe(const QList<ComponenteSuper>& componentes) {
  QList<articulos::FilaInsumo> filas;
  for (const ComponenteSuper& c : componentes) filas.append(c.fila);
  return filas;
}

}  // namespace

void PestanaInsumosSuper::CargarInsumos(const QList<ComponenteSuper>& componentes) {
  const QList<articulos::FilaInsumo> filas = superFilasDe(componentes);
  if (mInsumosCargados) return;
  mInsumosCargados = true;
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err, 18, QStringLiteral("cargarinsumos")); });
  e.run([&] { InicializaGrids(); });
  QStringList rechazos;
  e.run([&] { Insumos->Llenar(filas, moneda(), decimales_, false, &rechazos); });
  avisar(rechazos);
}

void PestanaInsumosSuper::CargarTareas(const QList<articulos::FilaTarea>& filas) {
  QStringList rechazos;
  Tareas->Llenar(filas, decimales_, &rechazos);
  avisar(rechazos);
  SumaPorcentajeInsumos();
  CalculaCostoConInsumos(false);
}

void PestanaInsumosSuper::CalculaCostoConInsumos(bool Pasar) {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore, QStringLiteral("CalculaCostoConInsumos"));
  QString texto;
  e.run([&] {
    const vb::Currency total =
        articulos::CostoConInsumos(Insumos->Detalle(), Tareas->Detalle(), ChkInsumosPorPorcentaje->isChecked());
    texto = common::FmtMoneda(vb::Variant(total), decimales_, false, 0);
    lblCosto->setText(texto);
    if (enlace_.mostrarCosto) enlace_.mostrarCosto(texto);
  });
  const auto difiere = [&] {
    difiere_ = DifiereCostoSuper(enlace_.textoCosto ? enlace_.textoCosto() : QString(), texto, difiere_);
  };
  e.run(difiere);
  if (!chkCosto->isChecked() || !Pasar) return;
  e.run(difiere);
  e.run([&] {
    if (enlace_.pasarCosto) enlace_.pasarCosto(texto, difiere_);
  });
}

void PestanaInsumosSuper::SumaPorcentajeInsumos() {
  if (!ChkInsumosPorPorcentaje->isChecked()) return;
  lblAcumPorcentaje->setText(vb::Variant(Insumos->SumaPorcentajes()).toString() + QStringLiteral(" %"));
  lblAcumPorcentaje->setVisible(true);
}

void PestanaInsumosSuper::VerSiProduccion() {
  if (enlace_.produccion) enlace_.produccion(ChkProduccion->isChecked());
}

void PestanaInsumosSuper::setPorPorcentaje(bool on) { ChkInsumosPorPorcentaje->setChecked(on); }
void PestanaInsumosSuper::setCalculaCosto(bool on) { chkCosto->setChecked(on); }
void PestanaInsumosSuper::setProduccion(bool on) {
  ChkProduccion->setChecked(on);
  // The load sets it: the origin field follows even when the box did not change.
  VerSiProduccion();
}

void PestanaInsumosSuper::ChkInsumosPorPorcentaje_Click() {
  const bool marcado = ChkInsumosPorPorcentaje->isChecked();
  lblAcumPorcentaje->setVisible(marcado);
  if (marcado) SumaPorcentajeInsumos();
  InicializaGrids();
}

void PestanaInsumosSuper::chkCosto_Click() {
  const bool marcado = chkCosto->isChecked();
  LblCostoTitulo->setVisible(marcado);
  lblCosto->setVisible(marcado);
  if (marcado) CalculaCostoConInsumos(false);
}

void PestanaInsumosSuper::ChkProduccion_Click() { VerSiProduccion(); }

void PestanaInsumosSuper::CmdAplicarCostosInsumos_Click() { CalculaCostoConInsumos(true); }

void PestanaInsumosSuper::CmdCopiarInsumos_Click() {
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err, 18); });
  QString elegido;
  e.run([&] { elegido = articulos::ElegirProductoConInsumos(); });
  if (e.left() || elegido.isEmpty()) return;
  CopiarInsumosDe(elegido);
}

void PestanaInsumosSuper::CopiarInsumosDe(const QString& codigo) {
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err, 18); });
  e.run([&] { InicializaGrids(); });
  QList<articulos::FilaInsumo> filas;
  e.run([&] {
    filas = superFilasDe(enlace_.insumosDe ? enlace_.insumosDe(codigo)
                                           : DatosArticuloSuper(db()).ComponentesParaCopiar(codigo));
  });
  if (e.left()) return;
  if (filas.isEmpty()) {
    ui::MsgBox(QStringLiteral("El Articulo Seleccionado no contiene insumos"), ui::vbCritical,
               QStringLiteral("Aviso al Operador"));
    return;
  }
  QStringList rechazos;
  e.run([&] { Insumos->Llenar(filas, moneda(), decimales_, true, &rechazos); });
  avisar(rechazos);
}

}  // namespace articulos_super
