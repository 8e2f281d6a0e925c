// The validation frame of the bound boxes: a box's value goes to the rules of
// its data field (the price rules or the field rules), the boxes take back
// what the rules give, a refusal is shown and keeps the focus. The code box
// keeps its own road (the load). Also the description labels of the coded
// boxes and the check of every box before a save.
#include "FrmMA_ArticulosSuper.h"

#include "articles_super/DatosPreciosSuper.h"
#include "articles_super/widgets/GrillasSuper.h"
#include "articles_super/widgets/PanelImagenSuper.h"
#include "articles_super/PreciosSuper.h"
#include "articles_super/PreciosVentaSuper.h"
#include "articles_super/ReglasCamposSuper.h"
#include "articles/FilasDetalle.h"
#include "common/Formato.h"
#include "config/Cfg.h"
#include "config/EstadoConfig.h"
#include "data/Sesion.h"

#include "lookup/widgets/BusquedaCodigo.h"

#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

namespace {

const QString kAvisoValidacion = QStringLiteral("Aviso al operador...");

// Restores a flag on leaving, whatever the way out.
struct BanderaValidacion {
  explicit BanderaValidacion(bool& b) : b_(b), antes_(b) { b_ = true; }
  ~BanderaValidacion() { b_ = antes_; }
  bool& b_;
  bool antes_;
};

// The boxes' texts into `c`'s boxes, in the order of its fields.
template <class Cajas>
void textosDe(const QList<QLineEdit*>& cajas, Cajas& c) {
  for (qsizetype i = 0; i < cajas.size(); ++i)
    if (const QLineEdit* box = cajas.at(i)) *c.Caja(i) = box->text();
}

}  // namespace

struct FrmMA_ArticulosSuper::Pasada {
  std::shared_ptr<articulos_super::LecturasPasadaSuper> lecturas;

  // The texts of one list of boxes as last read, and the boxes changed since
  // (each box's textChanged tells, whoever writes it: the rules, the hooks,
  // the user).
  template <class Cajas>
  struct Guardados {
    std::optional<Cajas> textos;
    QList<const QLineEdit*> cambiadas;

    // The texts of `cajas` into `c`'s boxes: the kept ones, the changed boxes
    // read again; the first time, every box.
    void leer(const QList<QLineEdit*>& cajas, Cajas& c) {
      if (!textos) {
        textosDe(cajas, c);
        textos = c;
        cambiadas.clear();
        return;
      }
      alDia(cajas);
      c = *textos;
    }
    void alDia(const QList<QLineEdit*>& cajas) {
      for (const QLineEdit* box : cambiadas)
        if (const qsizetype i = cajas.indexOf(const_cast<QLineEdit*>(box)); i >= 0) *textos->Caja(i) = box->text();
      cambiadas.clear();
    }
  };

  Guardados<articulos_super::CajasPreciosSuper> precios;
  Guardados<articulos_super::CajasCamposSuper> campos;
  // The check boxes the rules read, found once.
  bool chequesHallados = false;
  QCheckBox* exento = nullptr;
  QCheckBox* pesable = nullptr;
};

namespace {

// The boxes' texts into `c`'s boxes: through the pass's kept texts `g`
// while a pass runs, else read.
template <class Guardados, class Cajas>
void leerTextos(Guardados* g, const QList<QLineEdit*>& cajas, Cajas& c) {
  if (g) return g->leer(cajas, c);
  textosDe(cajas, c);
}

// Writes the boxes of `c` whose text differs from the box's.
template <class Guardados, class Cajas>
void escribirTextos(Guardados* g, const QList<QLineEdit*>& cajas, const Cajas& c) {
  if (g && g->textos) g->alDia(cajas);
  const Cajas* antes = g && g->textos ? &*g->textos : nullptr;
  for (qsizetype i = 0; i < cajas.size(); ++i) {
    QLineEdit* box = cajas.at(i);
    if (!box) continue;
    const QString& nuevo = *c.Caja(i);
    if ((antes ? *antes->Caja(i) : box->text()) != nuevo) box->setText(nuevo);
  }
}

}  // namespace

// ---- the boxes the rules read and write ---------------------------------------------------------

QLineEdit* FrmMA_ArticulosSuper::cajaValidada(const QString& dato) const {
  // A validation reads and writes some sixty boxes: found by a map, not by
  // asking every box its data field each time.
  if (mapas_.cajas.isEmpty()) {
    // The bound boxes first, each data field to its lowest index.
    for (const ui::ControlArray<QLineEdit>* arreglo : {&txtFields, &TxtCoeficiente, &txtCoefEAN})
      for (QLineEdit* box : *arreglo) {
        const QString dato = vb::Trim(ui::DataField(box));
        mapas_.datos.insert(box, dato);
        if (!mapas_.cajas.contains(dato.toLower())) mapas_.cajas.insert(dato.toLower(), box);
      }
  }
  return mapas_.cajas.value(vb::Trim(dato).toLower());
}

QString FrmMA_ArticulosSuper::datoValidado(const QLineEdit* box) const {
  // The bound boxes' data fields are the design's; a grid's editor takes the
  // field of the cell it edits, so it is asked each time.
  if (mapas_.cajas.isEmpty()) cajaValidada(QString());
  const auto it = mapas_.datos.constFind(box);
  return it != mapas_.datos.cend() ? *it : vb::Trim(ui::DataField(box));
}

// The boxes of a list of data fields, in its order (none where no box has it).
const QList<QLineEdit*>& FrmMA_ArticulosSuper::cajasDe(const QStringList& datos) const {
  auto it = mapas_.listas.find(&datos);
  if (it == mapas_.listas.end()) {
    QList<QLineEdit*> cajas;
    for (const QString& dato : datos) cajas << cajaValidada(dato);
    it = mapas_.listas.insert(&datos, cajas);
    // A pass's kept texts learn of every change of these boxes.
    for (QLineEdit* box : cajas)
      if (box)
        connect(box, &QLineEdit::textChanged, this, [this, box] {
          if (!pasada_) return;
          pasada_->precios.cambiadas << box;
          pasada_->campos.cambiadas << box;
        });
  }
  return *it;
}

FrmMA_ArticulosSuper::Pasada* FrmMA_ArticulosSuper::pasadaEnCurso() const {
  Pasada* t = pasada_.get();
  if (t && !t->chequesHallados) {
    t->exento = ChkFields.ByDataField(QStringLiteral("Exento"));
    t->pesable = ChkFields.ByDataField(QStringLiteral("Pesable"));
    t->chequesHallados = true;
  }
  return t;
}

articulos_super::CajasPreciosSuper FrmMA_ArticulosSuper::leerCajasPrecios() const {
  articulos_super::CajasPreciosSuper c;
  Pasada* t = pasadaEnCurso();
  leerTextos(t ? &t->precios : nullptr, cajasDe(articulos_super::CajasPreciosSuper::Campos()), c);
  if (const QCheckBox* exento = t ? t->exento : ChkFields.ByDataField(QStringLiteral("Exento")))
    c.exento = exento->isChecked();
  c.precioNeto = PrecioNeto->text();
  c.descFlete = LblDescFlete->text();
  return c;
}

void FrmMA_ArticulosSuper::escribirCajasPrecios(const articulos_super::CajasPreciosSuper& c) {
  escribirTextos(pasada_ ? &pasada_->precios : nullptr,
                 cajasDe(articulos_super::CajasPreciosSuper::Campos()), c);
  PrecioNeto->setText(c.precioNeto);
  LblDescFlete->setText(c.descFlete);
}

articulos_super::CajasCamposSuper FrmMA_ArticulosSuper::leerCajasCampos() const {
  articulos_super::CajasCamposSuper c;
  Pasada* t = pasadaEnCurso();
  leerTextos(t ? &t->campos : nullptr, cajasDe(articulos_super::CajasCamposSuper::Campos()), c);
  if (const QCheckBox* pesable = t ? t->pesable : ChkFields.ByDataField(QStringLiteral("Pesable")))
    c.pesable = pesable->isChecked();
  return c;
}

void FrmMA_ArticulosSuper::escribirCajasCampos(const articulos_super::CajasCamposSuper& c) {
  escribirTextos(pasada_ ? &pasada_->campos : nullptr, cajasDe(articulos_super::CajasCamposSuper::Campos()),
                 c);
}

articulos_super::AjustesPreciosSuper FrmMA_ArticulosSuper::ajustesPrecios() const {
  articulos_super::AjustesPreciosSuper a;
  a.claseListaProv = Edicion.ajustes.limpieza.claseListaProv;
  a.decimales = Edicion.ajustes.decimales;
  a.pIva = float(vb::Val(Edicion.ajustes.pIva));
  a.clase2ConIva = Edicion.ajustes.clase2ConIva;
  a.clasePrecioVenta = Edicion.ajustes.limpieza.clasePrecioVenta;
  return a;
}

// ---- the validation -----------------------------------------------------------------------------

void FrmMA_ArticulosSuper::CampoValida(QLineEdit* Texto) {
  Edicion.hayError = false;
  if (!Texto) return;
  // The sales grid's editor has a road of its own: no recomputation. (A
  // bound box, the pass's every box, is never that editor.)
  if (mapas_.cajas.isEmpty()) cajaValidada(QString());
  if (!mapas_.datos.contains(Texto) && vb::EqualsNoCase(Texto->objectName(), u"txtEditV")) {
    CampoValidaVenta(Texto);
    return;
  }
  const QString dato = datoValidado(Texto);
  if (vb::EqualsNoCase(dato, u"IdArticulo")) {
    validaCodigo(Texto);
    return;
  }
  BanderaValidacion enCurso(validando_);
  QString mensaje, titulo = kAvisoValidacion, foco;
  bool recalculado = false, refrescoMarkUp = false;
  try {
    // A component or task cell is checked and written back by its grid's case.
    if (!validaCeldaDetalle(Texto, dato, mensaje)) {
      DB_Dll& db = sesion().gDB();
      articulos_super::DatosPreciosSuper datos(db);
      articulos_super::FuentePreciosSuper& fuente =
          pasada_ ? static_cast<articulos_super::FuentePreciosSuper&>(*pasada_->lecturas) : datos;
      // The boxes are read for the rules that have a case for the box, and
      // the price boxes once more for the save's last pass.
      const bool dePrecios = articulos_super::CajasPreciosSuper::Campos().contains(dato, Qt::CaseInsensitive);
      std::optional<articulos_super::PreciosSuper> precios;
      if (dePrecios || Edicion.validacionFinal) precios.emplace(ajustesPrecios(), fuente);
      const bool deCampos = !dePrecios && articulos_super::CajasCamposSuper::Campos().contains(dato, Qt::CaseInsensitive);
      std::optional<articulos_super::EstadoPrecios> ep;
      if (dePrecios || Edicion.validacionFinal) {
        ep.emplace();
        ep->grabando = Edicion.grabando;
        ep->validacionFinal = Edicion.validacionFinal;
        ep->costoAnterior = Edicion.costoAnterior;
      }
      std::optional<articulos_super::CajasPreciosSuper> cajasPrecios;
      if (dePrecios) cajasPrecios = leerCajasPrecios();
      if (auto r = dePrecios ? precios->ValidaCampo(dato, *cajasPrecios, *ep) : std::nullopt) {
        Edicion.hayError = !r->valido;
        mensaje = r->mensaje;
        titulo = r->titulo;
        foco = r->foco;
        if (r->valido) {
          escribirCajasPrecios(r->cajas);
          cajasPrecios = r->cajas;
          if (r->costoAnterior) Edicion.costoAnterior = *r->costoAnterior;
          recalculado = r->recalculado;
          refrescoMarkUp = r->refrescoMarkUp;
          if (vb::EqualsNoCase(dato, u"PoliticaPrecios")) {
            // The policy now in the box decides which prices may be typed.
            if (alCambiarPolitica) alCambiarPolitica();
          }
        }
      } else if (deCampos) {
        articulos_super::AjustesCamposSuper ac;
        ac.validaCodigoBarra = estadoConfig().gValidaCodigoBarra;
        ac.rellenarCodigo = Edicion.ajustes.rellenarCodigo;
        ac.anchoCodigo = Edicion.ajustes.anchoCodigo;
        articulos_super::EstadoCamposSuper ec;
        ec.grabando = Edicion.grabando;
        ec.esAlta = Edicion.EsAlta();
        ec.puntoPedidoHabilitado = cajaValidada(QStringLiteral("PuntoPedido"))->isEnabled();
        ec.tieneImagen = PanelImagen->TieneImagen();
        ec.pasada = pasada_ ? pasada_->lecturas.get() : nullptr;
        articulos_super::ReglasCamposSuper reglas(db, ac);
        if (auto r = reglas.ValidaCampo(dato, leerCajasCampos(), ec)) {
          Edicion.hayError = !r->valido;
          mensaje = r->mensaje;
          titulo = r->titulo;
          foco = r->foco;
          if (r->valido) {
            escribirCajasCampos(r->cajas);
            if (r->barraImagen) txtCodigoBarra->setText(*r->barraImagen);
            if (r->descargarImagen) PanelImagen->cmdDescargar_Click();
            // The line proposes whether a new article is weighed; the save's
            // pass only checks, it never changes what the user ticked.
            if (!Edicion.grabando)
              if (QCheckBox* pesable = ChkFields.ByDataField(QStringLiteral("Pesable"));
                  pesable && pesable->isChecked() != r->cajas.pesable)
                pesable->setChecked(r->cajas.pesable);
          } else if (vb::EqualsNoCase(dato, u"CodigoArtProveedor") && r->cajas.codigoArtProveedor.isEmpty()) {
            // A supplier's code another article has is refused and emptied.
            Texto->clear();
          }
        }
      }
      // The save's last pass recomputes once, after every box was checked,
      // unless the article is saved with its prices as it was opened.
      if (!Edicion.hayError && Edicion.validacionFinal && !Edicion.PreciosComoAlCargar()) {
        if (!cajasPrecios) cajasPrecios = leerCajasPrecios();
        const articulos_super::ResultadoPrecios f = precios->PasadaFinal(*cajasPrecios, *ep);
        if (f.valido) {
          escribirCajasPrecios(f.cajas);
          if (f.costoAnterior) Edicion.costoAnterior = *f.costoAnterior;
          recalculado = recalculado || f.recalculado;
          refrescoMarkUp = refrescoMarkUp || f.refrescoMarkUp;
        } else {
          Edicion.hayError = true;
          mensaje = f.mensaje;
          titulo = f.titulo;
        }
      }
    }
  } catch (const vb::VbError& e) {
    // A fault while checking refuses the value; it never passes.
    Edicion.hayError = true;
    mensaje = e.Description;
  }
  // The sales grid follows what changed: the mark-ups after a recomputation,
  // the sales class's cells after its mark-up. Neither runs for a refusal.
  if (!Edicion.hayError) {
    if (recalculado) CalculaUtilidadGrid();
    if (refrescoMarkUp) {
      // The sales class's cells stored again, as Enter in each of them would.
      if (!MSFlexGrid6->isHidden()) CalculaUtilidadGrid(Edicion.ajustes.respetarVentaSobreMkup);
      if (txtFields.IndexOf(Texto) >= 0 && Texto->isEnabled() && Texto->isVisible()) Texto->setFocus();
    }
  }
  if (!mensaje.isEmpty()) {
    ui::MsgBox(mensaje, ui::vbInformation, titulo.isEmpty() ? kAvisoValidacion : titulo);
    if (Edicion.hayError) {
      // Back to the box the rule names (the refused one), else to the box given.
      QLineEdit* volver = foco.isEmpty() ? nullptr : campo(foco);
      if (!volver || !volver->isVisible() || !volver->isEnabled()) volver = Texto;
      volver->setFocus();
      return;
    }
  }
  if (Edicion.hayError) return;
  if (!Edicion.grabando && !vb::Trim(ui::Tag(Texto)).isEmpty()) VerRelacion();
  if (Edicion.hayError) {
    // A code its table lacks keeps the box, as any refusal does (a code-search
    // pop-up open over it closes).
    Texto->setFocus();
    return;
  }
  sinValidar_.remove(Texto);
  if (!foco.isEmpty()) Enfocar(foco);
}

// ---- the detail grids' cells ---------------------------------------------------------------------

bool FrmMA_ArticulosSuper::validaCeldaDetalle(QLineEdit* Texto, const QString& dato, QString& mensaje) {
  const bool insumo = dato.startsWith(QLatin1String("INSUMO_"), Qt::CaseInsensitive);
  const bool tarea = dato.startsWith(QLatin1String("TAREA_"), Qt::CaseInsensitive);
  if (!insumo && !tarea) return false;
  articulos_super::ReglasCamposSuper reglas(sesion().gDB(), articulos_super::AjustesCamposSuper{});
  if (insumo) {
    using Col = articulos::ColumnasInsumos;
    articulos_super::GrillaInsumosSuper* g = Insumos->Insumos;
    const int fila = g->Grilla()->Row();
    const articulos::FilasDetalle& d = g->Detalle();
    QList<articulos::FilaInsumo> filas;
    for (int k = 1; k <= d.Filas(); ++k)
      filas.append({d.Texto(k, Col::Codigo), d.Texto(k, Col::Descripcion), d.Texto(k, Col::Unidad),
                    d.Texto(k, Col::Cantidad), d.Texto(k, Col::Clase)});
    articulos_super::SituacionInsumos s;
    s.codigoArticulo = txtFields[0]->text();
    s.porPorcentaje = ChkInsumosPorPorcentaje->isChecked();
    s.grabando = Edicion.grabando;
    if (!Edicion.moneda.isEmpty()) s.moneda = Edicion.moneda;
    s.decimales = Edicion.ajustes.decimales;
    const auto r = reglas.ValidaInsumo(dato, Texto->text(), filas, fila - 1, s);
    if (!r) return false;  // the description and amount cells have no case
    Edicion.hayError = !r->valido;
    mensaje = r->mensaje;
    if (!r->valido) return true;
    g->PonCelda(fila, Col::Codigo, r->insumo.codigo);
    g->PonCelda(fila, Col::Descripcion, r->insumo.descripcion);
    g->PonCelda(fila, Col::Unidad, r->insumo.unidad);
    g->PonCelda(fila, Col::Cantidad, r->insumo.cantidad);
    // By percentage the grid has no amount column.
    if (r->importeTexto && g->Grilla()->Cols() > Col::Costo) g->PonCelda(fila, Col::Costo, *r->importeTexto, r->importe);
    if (r->calculaCosto) {
      // Passing the cost validates the cost boxes; the cell itself was taken.
      Insumos->CalculaCostoConInsumos(r->pasarCosto);
      Edicion.hayError = false;
    }
    return true;
  }
  using Col = articulos::ColumnasTareas;
  articulos_super::GrillaTareasSuper* g = Insumos->Tareas;
  const int fila = g->Grilla()->Row();
  const articulos::FilasDetalle& d = g->Detalle();
  QList<articulos::FilaTarea> filas;
  for (int k = 1; k <= d.Filas(); ++k)
    filas.append({d.Texto(k, Col::Codigo), d.Texto(k, Col::Descripcion), d.Texto(k, Col::Minutos),
                  d.Texto(k, Col::Segundos), std::nullopt});
  const auto r = reglas.ValidaTarea(dato, Texto->text(), filas, fila - 1, Edicion.grabando, Edicion.ajustes.decimales);
  if (!r) return false;
  Edicion.hayError = !r->valido;
  mensaje = r->mensaje;
  if (!r->valido) return true;
  g->PonCelda(fila, Col::Codigo, r->tarea.tarea);
  g->PonCelda(fila, Col::Descripcion, r->tarea.descripcion);
  g->PonCelda(fila, Col::Minutos, r->tarea.minutos);
  g->PonCelda(fila, Col::Segundos, r->tarea.segundos);
  if (r->importeTexto) g->PonCelda(fila, Col::Costo, *r->importeTexto, r->importe);
  if (r->importe) Edicion.costoTarea = *r->importe;
  if (r->calculaCosto) Insumos->CalculaCostoConInsumos(false);
  return true;
}

// ---- the sales grid's cell -----------------------------------------------------------------------

void FrmMA_ArticulosSuper::CampoValidaVenta(QLineEdit* Texto) {
  Edicion.hayError = false;
  if (!Texto) return;
  BanderaValidacion enCurso(validando_);
  ui::FlexGrid* g = MSFlexGrid6;
  QStringList titulos;
  for (int c = 0; c < g->Cols(); ++c) titulos << (g->Rows() > 0 ? g->TextMatrix(0, c) : QString());
  const int fila = g->Row();
  const auto columna = [&](const char* titulo) {
    const int c = articulos_super::IndiceGrid6(titulos, QLatin1String(titulo));
    return c < g->Cols() && fila > 0 && fila < g->Rows() ? c : -1;
  };
  const int desde = columna("Oferta_Desde");
  const int hasta = columna("Oferta_Hasta");
  articulos_super::CeldaVentasSuper c;
  c.columna = ui::DataField(Texto);
  c.valor = Texto->text();
  if (desde >= 0) c.fila.ofertaDesde = g->TextMatrix(fila, desde);
  if (hasta >= 0) c.fila.ofertaHasta = g->TextMatrix(fila, hasta);
  for (int n = 1; n <= 8; ++n) c.nombresClase[std::size_t(n - 1)] = NombreClase(n);
  c.precioInsert = LblPrecioInsert->text();
  articulos_super::ResultadoVentasSuper r;
  try {
    // The offer class's own name, read at each validation; without one no
    // column is the offer's.
    c.nombreClaseOferta = vb::Trim(Cfg(QStringLiteral("NOM_PCLASE") + vb::Trim(Edicion.ajustes.claseOferta)));
    if (!c.nombreClaseOferta.isEmpty() && vb::EqualsNoCase(c.nombreClaseOferta, vb::Trim(c.columna)))
      c.ahora = common::FechaServidor();
    r = articulos_super::ValidaCeldaVentas(c);
  } catch (const vb::VbError& e) {
    r.valido = false;
    r.mensaje = e.Description;
  }
  Edicion.hayError = !r.valido;
  if (r.valido && hasta >= 0 && r.fila.ofertaHasta != c.fila.ofertaHasta) g->setTextMatrix(fila, hasta, r.fila.ofertaHasta);
  if (!r.mensaje.isEmpty()) ui::MsgBox(r.mensaje, ui::vbInformation, r.titulo.isEmpty() ? kAvisoValidacion : r.titulo);
  if (Edicion.hayError) {
    Texto->setFocus();
    return;
  }
  if (!Edicion.grabando && !vb::Trim(ui::Tag(Texto)).isEmpty()) VerRelacion();
}

void FrmMA_ArticulosSuper::rechazaCodigo(QLineEdit* Texto, const QString& mensaje) {
  Edicion.hayError = true;
  ui::MsgBox(mensaje, ui::vbInformation, kAvisoValidacion);
  Texto->setFocus();
}

void FrmMA_ArticulosSuper::validaAlSalir(QLineEdit* box) {
  // The box may have been validated meanwhile (Enter) or the window cleared.
  if (validando_ || !sinValidar_.contains(box) || txtFields.IndexOf(box) < 0) return;
  // The code-search pop-up took the typing: the box is being filled, not left.
  // It is validated when the pop-up gives a code back or is left for another control.
  if (!BusquedaCodigo1->isHidden()) {
    const QWidget* foco = QApplication::focusWidget();
    if (foco && (foco == BusquedaCodigo1 || BusquedaCodigo1->isAncestorOf(foco))) return;
  }
  mIndiceCampo = txtFields.IndexOf(box);
  CampoValida(box);
}

// ---- the description labels ---------------------------------------------------------------------

void FrmMA_ArticulosSuper::VerRelacion() {
  QList<articulos_super::CajaCodificada> cajas;
  for (QLineEdit* box : txtFields) {
    const QString tag = vb::Trim(ui::Tag(box));
    if (tag.isEmpty() || vb::EqualsNoCase(tag, u"FECHA")) continue;
    cajas.append({ui::DataField(box), tag, box->text()});
  }
  articulos_super::RelacionesSuper r;
  try {
    r = articulos_super::ReglasCamposSuper(sesion().gDB(), articulos_super::AjustesCamposSuper{}).VerRelacion(cajas);
  } catch (const vb::VbError& e) {
    r.mensajes << e.Description;
  }
  for (int i = 0; i < articulos_super::kEtiquetasSuper && lblDesc.Exists(i); ++i) {
    // The labels are found by the data field of the box they describe.
    const QString dato = articulos_super::ReglasCamposSuper::EtiquetasSuper().value(i);
    QLabel* l = lblDesc.ByDataField(dato);
    if (!l || !r.etiquetas[size_t(i)]) continue;
    l->setText(*r.etiquetas[size_t(i)]);
    l->setToolTip(*r.etiquetas[size_t(i)]);
  }
  if (r.markUpBaseFamilia) Edicion.markUpBaseFamilia = *r.markUpBaseFamilia;
  if (!r.hayError()) return;
  Edicion.hayError = true;
  for (const QString& m : r.mensajes) ui::MsgBox(m, ui::vbInformation, kAvisoValidacion);
  if (txtFields.Exists(mIndiceCampo)) txtFields[mIndiceCampo]->selectAll();
}

void FrmMA_ArticulosSuper::Enfocar(const QString& dato) {
  QLineEdit* box = campo(dato);
  if (!box || !box->isEnabled()) return;
  // A box hidden, or in a hidden frame, cannot take the focus (a tab page
  // not shown is no such frame).
  for (const QWidget* w = box; w && w != this; w = w->parentWidget())
    if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget())) return;
  box->setFocus();
}

void FrmMA_ArticulosSuper::EnfocaProveedor() { Enfocar(QStringLiteral("cuentaproveedor")); }

// The sales grid's real mark-ups ("MK REAL" column), as the rows show them.
QStringList FrmMA_ArticulosSuper::markUpsReales() const {
  QStringList r;
  for (int c = 0; c < MSFlexGrid6->Cols(); ++c) {
    if (!vb::EqualsNoCase(vb::Trim(MSFlexGrid6->TextMatrix(0, c)), u"MK REAL")) continue;
    for (int f = 1; f < MSFlexGrid6->Rows(); ++f) r << MSFlexGrid6->TextMatrix(f, c);
  }
  return r;
}

// ---- every box before a save --------------------------------------------------------------------

bool FrmMA_ArticulosSuper::DatosValidos() {
  Edicion.hayError = false;
  // The pass reads the other articles, the accounts, the policy and the
  // tariff once; the boxes' own reads follow in their cases.
  articulos_super::LecturasPasadaSuper::Valores v;
  v.articulo = txtFields[0]->text();
  for (const char* b : {"CodigoBarra", "CodigoBarraDun", "CodigoBarra1", "CodigoBarra2", "CodigoBarra3", "CodigoBarra4"})
    v.barras << campo(QLatin1String(b))->text();
  v.cuentaProveedor = vb::Trim(campo(QStringLiteral("CuentaProveedor"))->text());
  v.codigoArtProveedor = vb::Trim(campo(QStringLiteral("CodigoArtProveedor"))->text());
  for (const char* c : {"CuentaProveedor", "CuentaContable", "CuentaContableC"})
    v.cuentas << vb::Trim(campo(QLatin1String(c))->text());
  pasada_ = std::make_shared<Pasada>();
  pasada_->lecturas = std::make_shared<articulos_super::LecturasPasadaSuper>(sesion().gDB(), v);
  struct FinPasada {
    std::shared_ptr<Pasada>& p;
    ~FinPasada() { p.reset(); }
  } finPasada{pasada_};
  QLineEdit* ultimo = nullptr;
  bool validos = true;
  for (QLineEdit* box : txtFields) {
    CampoValida(box);
    if (Edicion.hayError) {
      validos = false;
      break;
    }
    ultimo = box;
  }
  if (validos && ultimo) {
    Edicion.validacionFinal = true;
    CampoValida(ultimo);
    Edicion.validacionFinal = false;
    validos = !Edicion.hayError;
  }
  // The mark-up check runs after a refused box too; the shares only when
  // every box passed.
  QStringList porcentajes;
  const articulos::FilasDetalle& d = Insumos->Insumos->Detalle();
  for (int k = 1; k <= d.Filas(); ++k)
    if (!vb::Trim(d.Texto(k, articulos::ColumnasInsumos::Codigo)).isEmpty())
      porcentajes << d.Texto(k, articulos::ColumnasInsumos::Cantidad);
  articulos::CierreArticulo c;
  c.camposValidos = validos;
  c.markUpsReales = markUpsReales();
  c.markUpBaseFamilia = Edicion.markUpBaseFamilia;
  c.controlaMarkUpBase = Edicion.ajustes.markUpBase;
  c.insumosPorPorcentaje = ChkInsumosPorPorcentaje->isChecked();
  c.porcentajesInsumos = porcentajes;
  const articulos::ResultadoEdicion r = Edicion.Validar(c);
  if (!r) {
    Edicion.hayError = true;
    if (!r.mensaje.isEmpty()) ui::MsgBox(r.mensaje, ui::vbInformation, r.titulo);
    if (!r.foco.isEmpty()) Enfocar(r.foco);
    return false;
  }
  return true;
}
