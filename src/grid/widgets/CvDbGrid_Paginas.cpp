// Counting the rows, the page list and loading a page, with the progress shown.
#include "CvDbGrid.h"
#include "grid/CvDbGrid_Internos.h"
#include "AnchosDeTexto.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/TratamientoErrores2.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/AsideConnection.h"
#include "platform/ado/RecordsetBuffer.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/SoltarAparte.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Math.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace cvdbgrid;

namespace {

// Closes the override cursor however the block is left.
struct RelojDeArena {
  RelojDeArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~RelojDeArena() { QApplication::restoreOverrideCursor(); }
};

// Keeps the inner grid from painting while a page is put together: whatever
// lets events through meanwhile (the database layer yields after opening a
// statement) would otherwise paint the half-built page. A grid whose painting
// the host switched off stays off.
class PinturaEnPausa {
 public:
  explicit PinturaEnPausa(QWidget* w) : w_(w), apagadaAntes_(w->testAttribute(Qt::WA_ForceUpdatesDisabled)) {
    w_->setUpdatesEnabled(false);
  }
  ~PinturaEnPausa() {
    if (!apagadaAntes_) w_->setUpdatesEnabled(true);
  }
  PinturaEnPausa(const PinturaEnPausa&) = delete;
  PinturaEnPausa& operator=(const PinturaEnPausa&) = delete;

 private:
  QWidget* w_;
  bool apagadaAntes_;
};

}  // namespace

void CvDbGrid::ceder() { ui::letEventsRun(); }

// The bar's step, painted with the window's next paint. QProgressBar::setValue
// repaints at once, and a page load would wait for the screen at every step.
void CvDbGrid::avance(int valor) {
  if (!Pbar->updatesEnabled()) {
    Pbar->setValue(valor);
    return;
  }
  Pbar->setUpdatesEnabled(false);
  Pbar->setValue(valor);
  Pbar->setUpdatesEnabled(true);  // schedules the paint
}

void CvDbGrid::CargarPaginas() {
  // A count still to come is the query's own: taken before the load goes on.
  terminarConteo();
  const bool contar = consulta_.TotalRegistros() == 0;
  // A new query or one counted again, shown from page 1 without a search:
  // the page goes first and its count after it. A search is counted first:
  // one without rows is forgotten before its page is read.
  const bool antesDeContar = contar && consulta_.PaginaActual() <= 1 && consulta_.FiltroBusqueda().isEmpty();
  vb::ErrorProtocol e = Protocolo(QStringLiteral("CargarPaginas"));
  // A load that counts reads its page on the second connection from the
  // start, while the controls and the count are served here.
  if (contar) e.run([&] { adelantarPagina(true); });
  // Events go through once, with the bar and the cancel button shown: a
  // cancel already pressed ends the load here.
  e.run([&] {
    Pbar->setRange(0, 100);
    avance(30);
    Pbar->show();
    CmdCancel->show();
    PicMsg->hide();
    ceder();
  });
  if (e.left() || CancelarCarga_) {
    descartarAdelantada();
    return;
  }
  if (antesDeContar) {
    switch (mostrarAntesDeContar(e)) {
      case PrimeraPagina::Mostrada: return;
      case PrimeraPagina::Vacia: break;
    }
  }
  if (contar) e.run([&] { contarRegistros(); });
  e.run([&] { avance(70); });
  fijarPaginas(e);
  e.run([&] { MostrarPagina(); });
  e.run([&] { descartarAdelantada(); });
  e.run([&] {
    CmdCancel->hide();
    Pbar->hide();
  });
}

void CvDbGrid::fijarPaginas(vb::ErrorProtocol& e) {
  int paginas = 0;
  e.run([&] {
    paginas = consulta_.paginas();
    llenarSelectorPaginas(paginas);
  });
  e.run([&] { consulta_.fijarPaginas(paginas); });
  e.run([&] {
    if (cboPagSelect->count() == 0) {
      const QSignalBlocker quieto(cboPagSelect);
      cboPagSelect->addItem(QStringLiteral("1"));
      cboPagSelect->setCurrentIndex(-1);
      AjustarAnchos();
    }
  });
}

// Opened here (rs), or read on the second connection (aparte).
struct CvDbGrid::PaginaAdelantada {
  QString sentencia;
  ado::Recordset rs;
  ConsultaPaginada::PaginaAparte aparte;
  // The side data read right behind it there (see LecturaCompanera).
  std::shared_ptr<LecturaCompanera::Valores> companera;
  // The widest texts of its columns, gathered there as its texts are made;
  // and what the host works out from its rows there.
  std::shared_ptr<AnchosDePagina> anchos;
  std::shared_ptr<CalculoDePagina> calculo;
  // Or read here, through the page statement's own cut, while it is read there.
  std::shared_ptr<LecturaCompanera::ConPagina> conPagina;
};

QEvent::Type CvDbGrid::eventoConteo() {
  static const auto tipo = QEvent::Type(QEvent::registerEventType());
  return tipo;
}

CvDbGrid::PrimeraPagina CvDbGrid::mostrarAntesDeContar(vb::ErrorProtocol& e) {
  DB_Dll& db = sesion().gDB();
  // The page's side data read here while the page is still read there.
  e.run([&] {
    if (adelantada_ && adelantada_->aparte.lectura && companeraDePagina())
      adelantada_->conPagina = companeraDePagina()->leerConPagina(db, adelantada_->sentencia);
  });
  // One page known so far; the selector's entry loads it.
  e.run([&] {
    conteoPendiente_.emplace();
    consulta_.setPaginaActual(1);
    llenarSelectorPaginas(1);
    consulta_.fijarPaginas(1);
    callarPaginaVacia_ = true;
    MostrarPagina();
  });
  callarPaginaVacia_ = false;
  e.run([&] { descartarAdelantada(); });
  if (e.left() || !conteoPendiente_) return PrimeraPagina::Mostrada;
  if (paginaVacia_) {
    // Counted first after all: the load then shows the result without rows
    // as it does for every query.
    conteoPendiente_.reset();
    return PrimeraPagina::Vacia;
  }
  e.run([&] {
    CmdCancel->hide();
    Pbar->hide();
  });
  // Sent behind the page's own reads there, so that none of them waits for it.
  e.run([&] { conteoPendiente_->aparte = consulta_.contarAparte(db); });
  QCoreApplication::postEvent(this, new QEvent(eventoConteo()), Qt::LowEventPriority - 1);
  return PrimeraPagina::Mostrada;
}

void CvDbGrid::customEvent(QEvent* event) {
  if (event->type() == eventoConteo()) terminarConteo();
  else QWidget::customEvent(event);
}

void CvDbGrid::terminarConteo() {
  if (!conteoPendiente_) return;
  std::shared_ptr<ado::AsideRead> aparte = std::move(conteoPendiente_->aparte);
  conteoPendiente_.reset();
  vb::ErrorProtocol e = Protocolo(QStringLiteral("CargarPaginas"));
  ConsultaPaginada::Conteo conteo;
  e.run([&] {
    RelojDeArena reloj;
    conteo = consulta_.contar(sesion().gDB(), std::move(aparte));
  });
  // Emptied meanwhile: shown as a result without rows.
  e.run([&] {
    if (conteo.total == 0) grillaVacia(conteo.nombres, true);
  });
  fijarPaginas(e);
  // The page shown stays: only the label and the selector follow the count.
  const bool antes = SinRecargaPagina_;
  SinRecargaPagina_ = true;
  e.run([&] { MostrarPagina(); });
  SinRecargaPagina_ = antes;
}

QString CvDbGrid::textoPaginas(int actual) const {
  if (conteoPendiente_) return QStringLiteral(" Página %1 de").arg(actual);
  return QStringLiteral(" Página %1 de %2").arg(actual).arg(consulta_.UltimaPagina());
}


void CvDbGrid::contarRegistros() {
  ConsultaPaginada::Conteo conteo;
  {
    RelojDeArena reloj;
    DB_Dll& db = sesion().gDB();
    // The count (which may read a whole view) and the page statement run at
    // the same time, on two connections: the page read there already, or
    // the count sent there and the page opened here meanwhile.
    std::shared_ptr<ado::AsideRead> aparte = adelantada_ ? nullptr : consulta_.contarAparte(db);
    if (aparte) adelantarPagina(false);
    conteo = consulta_.contar(db, std::move(aparte));
    // The page's side data read here while the page is still read there.
    if (adelantada_ && adelantada_->aparte.lectura && companeraDePagina() && conteo.total > 0)
      adelantada_->conPagina = companeraDePagina()->leerConPagina(db, adelantada_->sentencia);
  }
  if (conteo.total == 0) grillaVacia(conteo.nombres, true);
}

void CvDbGrid::adelantarPagina(bool aparte) {
  // The statement CargarGrid will build for the current page, the sort set first as it does.
  ArmarOrden();
  const double numero = std::max<std::int16_t>(consulta_.PaginaActual(), 1);
  DB_Dll& db = sesion().gDB();
  const QString sentencia = consulta_.sentenciaPagina(numero, ConsultaPaginada::dialectoDe(db));
  // Sent before the probe already, and the probe gave the same statement.
  if (aparte && adelantada_ && adelantada_->aparte.lectura && adelantada_->sentencia == sentencia) return;
  descartarAdelantada();
  if (aparte) {
    enviarPaginaAparte(sentencia);
    return;
  }
  auto pagina = std::make_shared<PaginaAdelantada>();
  pagina->sentencia = sentencia;
  adelantada_ = pagina;
  consulta_.abrirPagina(db, pagina->sentencia, pagina->rs);
}

bool CvDbGrid::enviarPaginaAparte(const QString& sentencia) {
  // A query a user wrote is read where each read is made read-only (see
  // ConsultaPaginada::setSoloLectura).
  if (consulta_.soloLectura()) return false;
  DB_Dll& db = sesion().gDB();
  auto pagina = std::make_shared<PaginaAdelantada>();
  pagina->sentencia = sentencia;
  // Columns that open to their texts are measured from the widest of them.
  if (AnchoColFijo_) pagina->anchos = std::make_shared<AnchosDePagina>(AvancesLatinos::de(MsFlexGrid->font()));
  if (hacerCalculo_) pagina->calculo = hacerCalculo_();
  ConsultaPaginada::AlHacerTextos alHacer;
  if (pagina->anchos || pagina->calculo) {
    alHacer = [anchos = pagina->anchos, calculo = pagina->calculo](const ado::RecordsetBuffer& filas,
                                                                    const QList<ado::FieldInfo>& campos,
                                                                    const QString* t, qsizetype desde, qsizetype hasta) {
      if (anchos) anchos->parte(t, desde, hasta, int(campos.size()));
      if (calculo) calculo->filas(FilasDePagina(filas, campos), desde, hasta);
    };
  }
  if (LecturaCompanera* companera = companeraDePagina()) {
    LecturaCompanera::TrasPagina tras =
        companera->trasPagina(db, !companera->sentenciaConPagina(db, pagina->sentencia).isEmpty());
    pagina->companera = std::move(tras.valores);
    pagina->aparte = ConsultaPaginada::leerPaginaAparte(db, pagina->sentencia, std::move(tras.texto),
                                                        std::move(tras.alLeer), std::move(tras.junto),
                                                        consulta_.PageSize(), std::move(alHacer));
  } else {
    pagina->aparte =
        ConsultaPaginada::leerPaginaAparte(db, pagina->sentencia, {}, {}, {}, consulta_.PageSize(), std::move(alHacer));
  }
  if (!pagina->aparte.lectura) return false;
  adelantada_ = pagina;
  return true;
}

void CvDbGrid::anticiparPagina() {
  descartarAdelantada();
  // Only a load that reads its page there from the start (see CargarPaginas).
  if (consulta_.TotalRegistros() != 0 || consulta_.sinPaginar()) return;
  DB_Dll& db = sesion().gDB();
  // Built on a copy: the query itself is probed as always.
  ConsultaPaginada prevista = consulta_;
  if (!prevista.preverSonda(db)) return;
  prevista.ArmarOrden(MsFlexGrid->TextMatrix(0, MsFlexGrid->Col()));
  const double numero = std::max<std::int16_t>(prevista.PaginaActual(), 1);
  enviarPaginaAparte(prevista.sentenciaPagina(numero, ConsultaPaginada::dialectoDe(db)));
}

void CvDbGrid::descartarAdelantada() {
  if (!adelantada_) return;
  // A read still under way on the second connection is left to end there.
  const std::shared_ptr<PaginaAdelantada> pagina = std::move(adelantada_);
  if (pagina->rs.State() != ado::adStateClosed) sesion().gDB().CierraRecordset(pagina->rs);
}

// The grid of a result without rows: the names in the header and one empty row.
void CvDbGrid::grillaVacia(const QStringList& nombres, bool columnaDeMas) {
  ui::soltarAparte(std::const_pointer_cast<ado::RecordsetBuffer>(valores_.olvidar()));
  MsFlexGrid->setRedraw(false);
  MsFlexGrid->Clear();
  if (columnaDeMas) {
    MsFlexGrid->setRows(std::max(2, MsFlexGrid->Rows()));
    MsFlexGrid->setCols(2);
    MsFlexGrid->setFixedCols(1);
    for (int i = 0; i < nombres.size(); ++i) {
      MsFlexGrid->setCols(i + 3);
      MsFlexGrid->setTextMatrix(0, i + 1, nombres[i]);
    }
  } else {
    if (MsFlexGrid->Cols() < nombres.size() + 1) MsFlexGrid->setCols(int(nombres.size()) + 1);
    for (int i = 0; i < nombres.size(); ++i) MsFlexGrid->setTextMatrix(0, i + 1, nombres[i]);
  }
  MsFlexGrid->setRows(2);
  for (int c = 0; c < MsFlexGrid->Cols(); ++c) MsFlexGrid->setTextMatrix(1, c, QString());
  MsFlexGrid->setRedraw(true);
}

namespace {

// The rows the grid shows, as the companion read takes them.
class FilasGrilla final : public LecturaCompanera::Filas {
 public:
  FilasGrilla(const ui::FlexGrid& g, const ValoresPagina& v) : g_(g), v_(v) {}
  int filas() const override { return std::max(0, g_.Rows() - 1); }
  int columnas() const override { return g_.Cols(); }
  QString texto(int fila, int columna) const override { return g_.TextMatrix(fila + 1, columna); }
  vb::Variant valor(int fila, int columna) const override { return v_.valor(fila + 1, columna); }

 private:
  const ui::FlexGrid& g_;
  const ValoresPagina& v_;
};

}  // namespace

LecturaCompanera* CvDbGrid::companeraDePagina() {
  return consulta_.ColumnasDeMas().isEmpty() ? companera_.get() : nullptr;
}

void CvDbGrid::setLecturaCompanera(LecturaCompanera::Definicion definicion, LecturaCompanera::Anexos anexos) {
  companera_ = std::make_unique<LecturaCompanera>(std::move(definicion), std::move(anexos));
}

std::shared_ptr<const LecturaCompanera::Valores> CvDbGrid::companeraTrasPagina() {
  return companera_ ? companera_->valoresTrasPagina() : nullptr;
}

LecturaCompanera::Valores CvDbGrid::leerCompanera() {
  if (!companera_) return {};
  return companera_->leer(sesion().gDB(), FilasGrilla(*MsFlexGrid, valores_));
}

std::optional<std::vector<vb::Variant>> CvDbGrid::leerCompaneraDe(const QString& valor) {
  if (!companera_) return std::nullopt;
  return companera_->leerClave(sesion().gDB(), valor);
}

void CvDbGrid::CargarPagina(std::int16_t Cual) {
  terminarConteo();
  if (Cual > consulta_.UltimaPagina() || Cual < 1) return;
  consulta_.setPaginaActual(Cual);
  lblPaginas->setText(textoPaginas(Cual));
  if (Cual - 1 < cboPagSelect->count()) cboPagSelect->setCurrentIndex(Cual - 1);
  MostrarPagina();
}

double CvDbGrid::paginaElegida() const { return vb::Val(cboPagSelect->currentText()); }

QString CvDbGrid::SqlPaginacion() {
  return consulta_.SqlPaginacion(paginaElegida(), ConsultaPaginada::dialectoDe(sesion().gDB()));
}

void CvDbGrid::CargarGrid() {
  vb::ErrorProtocol e = Protocolo(QStringLiteral("CargarGrid"));
  QString sentencia;
  // Three steps of the bar a page, none painted on the spot.
  paginaVacia_ = true;
  e.run([&] {
    Pbar->setRange(0, 100);
    avance(10);
    ArmarOrden();
  });
  e.run([&] { sentencia = consulta_.sentenciaPagina(paginaElegida(), ConsultaPaginada::dialectoDe(sesion().gDB())); });
  if (e.left()) return;

  DB_Dll& db = sesion().gDB();
  ado::Recordset rs;
  // The cells' texts, when the rows were read on the second connection.
  std::shared_ptr<std::vector<QString>> textos;
  // Those rows, let go off this thread once the page is in the grid.
  std::shared_ptr<ado::RecordsetBuffer> leidas;
  // The widest of those texts, and the host's work on those rows, done there.
  std::shared_ptr<AnchosDePagina> anchos;
  std::shared_ptr<CalculoDePagina> calculo;
  if (companera_) companera_->olvidar();
  LecturaCompanera* const companera = companeraDePagina();
  std::optional<ConsultaPaginada::TextosAlLeer> alLeer;
  e.run([&] {
    const bool adelantada = adelantada_ && adelantada_->sentencia == sentencia;
    if (adelantada && adelantada_->aparte.lectura) {
      // A read that failed there (a busy file, a broken link) is done here.
      // The texts still to make there are shared with this thread meanwhile.
      adelantada_->aparte.ayudar();
      if ((leidas = adelantada_->aparte.lectura->wait())) {
        textos = adelantada_->aparte.textos;
        anchos = adelantada_->anchos;
        calculo = adelantada_->calculo;
        if (companera) {
          companera->tomarTrasPagina(adelantada_->aparte.lectura->followUp(), adelantada_->companera);
          companera->tomarConPagina(adelantada_->conPagina);
        }
        rs.setCursorLocation(ado::adUseClient);
        rs.attach(db.gCnn().core(), leidas, db.SS_TSinonimos(sentencia), ado::adOpenForwardOnly, ado::adLockReadOnly);
      } else {
        consulta_.abrirPagina(db, sentencia, rs);
      }
    } else if (adelantada) {
      rs = std::move(adelantada_->rs);
    } else {
      // The page's side data read on the second connection meanwhile.
      std::shared_ptr<LecturaCompanera::ConPagina> conPagina =
          companera ? companera->enviarConPagina(db, sentencia) : nullptr;
      // The cells' texts made on a pool thread while the page is read.
      alLeer.emplace(db, consulta_.PageSize());
      consulta_.abrirPagina(db, sentencia, rs);
      if (companera) companera->tomarConPagina(std::move(conPagina));
    }
    descartarAdelantada();
    avance(60);
  });
  // The page's side data sent to the second connection while the grid fills.
  e.run([&] {
    if (companera) companera->enviar(db, rs);
  });
  // Rows read here: their texts made from them as they are, and the page
  // keeps them (no value converted for a cell that is only shown).
  e.run([&] {
    if (textos || rs.State() == ado::adStateClosed) return;
    const std::shared_ptr<const ado::RecordsetBuffer> filas = rs.rows();
    if (!filas) return;
    if (alLeer) textos = alLeer->tomar(filas);
    if (!textos) {
      textos = std::make_shared<std::vector<QString>>();
      textos->reserve(size_t(filas->rowCount()) * size_t(filas->columnCount()));
      ConsultaPaginada::textosFilasRepartidas(*filas, *textos);
    }
    leidas = std::const_pointer_cast<ado::RecordsetBuffer>(filas);
  });
  alLeer.reset();
  std::optional<PinturaEnPausa> pausa(std::in_place, MsFlexGrid);
  e.run([&] {
    if (rs.State() == ado::adStateClosed || rs.Eof()) {
      QStringList nombres;
      if (rs.State() != ado::adStateClosed) {
        for (int i = 0; i < rs.Fields().Count(); ++i)
          if (!ConsultaPaginada::esColumnaDeMas(rs.Fields().Item(i).Name())) nombres << rs.Fields().Item(i).Name();
      } else {
        nombres = consulta_.nombresSonda();
      }
      consulta_.olvidarBusqueda();
      consulta_.olvidarConteo();
      grillaVacia(nombres, false);
    } else {
      if (!volcarPagina(rs, textos.get(), textos.use_count() == 1, leidas)) anchos.reset();
      paginaVacia_ = false;
    }
  });
  e.run([&] { db.CierraRecordset(rs); });
  ui::soltarAparte(std::move(leidas));  // when the page did not keep them
  e.run([&] {
    if (!AnchoColFijo_) AjustarColumnas();
    else if (consulta_.TotalRegistros() > 0 || (conteoPendiente_ && !paginaVacia_)) ajustarColumnasNuevas(anchos.get());
  });
  e.run([&] { SincronizarControles(); });
  e.run([&] {
    AsignarOrdinal();
    pausa.reset();
    avance(100);
  });
  pausa.reset();
  CancelarCarga_ = false;
  std::int16_t pagina = consulta_.PaginaActual();
  if (!(callarPaginaVacia_ && paginaVacia_)) {
    calculoPagina_ = std::move(calculo);
    const auto soltar = qScopeGuard([this] { calculoPagina_.reset(); });
    emit PaginaCargada(pagina);
  }
  // A side read the host did not take serves no later page.
  if (companera_) companera_->olvidar();
  consulta_.setPaginaActual(pagina);
  avance(0);
}

// Row 0 the field names, column 0 the ordinals, the records from row 1 in statement order.
bool CvDbGrid::volcarPagina(ado::Recordset& rs, std::vector<QString>* textos, bool propios,
                            std::shared_ptr<ado::RecordsetBuffer> leidas) {
  // The rows of the page before are let go off this thread.
  ui::soltarAparte(std::const_pointer_cast<ado::RecordsetBuffer>(valores_.olvidar()));
  const ado::Fields campos = rs.Fields();
  // The values the host asked for with the page come last and are not shown.
  const int todas = int(campos.Count());
  int n = todas;
  while (n > 0 && ConsultaPaginada::esColumnaDeMas(campos.Item(n - 1).Name())) --n;
  const long filas = rs.RecordCount();
  MsFlexGrid->setRedraw(false);
  MsFlexGrid->Clear();
  // Columns first, while the grid may still have few rows: a change of
  // columns moves every row's cells.
  MsFlexGrid->setCols(n + 1);
  MsFlexGrid->setRows(int(filas) + 1);
  MsFlexGrid->setFixedRows(1);
  MsFlexGrid->setFixedCols(1);
  std::vector<ado::Field> columnas;  // looked up once, not for every cell
  columnas.reserve(size_t(todas));
  for (int c = 0; c < todas; ++c) {
    columnas.push_back(campos.Item(c));
    if (c < n) MsFlexGrid->setTextMatrix(0, c + 1, columnas.back().Name());
  }
  // The values: the rows read on the second connection as they are; those
  // read here as each cell is shown.
  const bool leidasAqui = !leidas;
  std::vector<vb::Variant> valores;
  if (leidasAqui) valores.reserve(size_t(filas) * size_t(todas));
  else valores_.tomar(std::move(leidas));
  const bool hechos = textos && textos->size() == size_t(filas) * size_t(todas);
  if (hechos) {
    // Made where the rows were read: only moved into the grid here. Taken
    // from the vector when it is this load's alone: neither the grid's copy
    // nor the vector's release then touches every text's count.
    if (propios) {
      MsFlexGrid->takeTextMatrix(1, 1, int(filas), n, textos->data(), size_t(todas));
    } else {
      size_t i = 0;
      for (int r = 1; r <= filas; ++r, i += size_t(todas - n))
        for (int c = 0; c < n; ++c, ++i) MsFlexGrid->setTextMatrix(r, c + 1, (*textos)[i]);
    }
  } else {
    // Amount columns as the texts made elsewhere write them.
    std::vector<char> importe(size_t(n), 0);
    if (const std::shared_ptr<const ado::RecordsetBuffer> b = rs.rows(); b && b->columnCount() == todas)
      for (int c = 0; c < n; ++c) importe[size_t(c)] = ConsultaPaginada::esImporte(b->fields()[c]);
    int r = 1;
    for (rs.MoveFirst(); !rs.Eof() && r <= filas; rs.MoveNext(), ++r) {
      for (int c = 0; c < todas; ++c) {
        vb::Variant v = columnas[size_t(c)].Value();
        if (c < n) MsFlexGrid->setTextMatrix(r, c + 1, ConsultaPaginada::textoCelda(v, importe[size_t(c)]));
        if (leidasAqui) valores.push_back(std::move(v));
      }
    }
  }
  if (leidasAqui) {
    QStringList nombres;
    for (const ado::Field& f : columnas) nombres << f.Name();
    valores_.tomar(std::move(valores), std::move(nombres));
  }
  MsFlexGrid->setRedraw(true);
  return hechos;
}

void CvDbGrid::setValor(int fila, int columna, const vb::Variant& valor) {
  setValor(fila, columna, valor, ConsultaPaginada::textoCelda(valor));
}

void CvDbGrid::setValor(int fila, int columna, const vb::Variant& valor, const QString& texto) {
  valores_.fijar(fila, columna, valor);
  MsFlexGrid->setTextMatrix(fila, columna, texto);
}

void CvDbGrid::SincronizarControles() {
  vb::ErrorProtocol e = Protocolo(QStringLiteral("SincronizarControles"));
  e.run([&] {
    if (CboRegistros->currentText().isEmpty() && consulta_.PageSize() == 0) {
      SinRecargaPagina_ = true;
      CboRegistros->setCurrentIndex(0);
      SinRecargaPagina_ = false;
    } else {
      CboRegistros->setEditText(QString::number(consulta_.PageSize()));
    }
  });
  e.run([&] {
    if (cboPagSelect->currentText().isEmpty()) {
      const int ultima = consulta_.UltimaPagina(), actual = consulta_.PaginaActual();
      const int entrada = ultima < actual ? ultima - 1 : actual - 1;
      if (entrada >= 0 && entrada < cboPagSelect->count()) cboPagSelect->setCurrentIndex(entrada);
    }
  });
  e.run([&] {
    if (CboFiltroCampo->currentText().isEmpty() && CboFiltroCampo->count() > 0) CboFiltroCampo->setCurrentIndex(0);
  });
  e.run([&] {
    if (ColumnaOrden_ < MsFlexGrid->Cols()) {
      MsFlexGrid->setRow(0);
      MsFlexGrid->setCol(ColumnaOrden_);
      if (consulta_.OrdenSent() == 1) MsFlexGrid->setCellBackColor(217 | (246 << 8) | (210 << 16));
      if (consulta_.OrdenSent() == 2) MsFlexGrid->setCellBackColor(238 | (214 << 8) | (238 << 16));
    }
  });
  e.run([&] {
    for (int c = 0; c < MsFlexGrid->Cols(); ++c) {
      if (MsFlexGrid->ColWidth(c) == 0)
        MsFlexGrid->setColWidth(c, anchoTexto(int(MsFlexGrid->TextMatrix(0, c).size()) * 2));
    }
  });
}
