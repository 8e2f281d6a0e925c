// The engine's lots, serial numbers and positions: the pipe lists of a line,
// the automatic lot number and the stock by lot, serial number and position.
#include "vouchers/ClsCmnCptes.h"

#include "vouchers/lotes/CargaLotesSeries.h"
#include "vouchers/lotes/DatosLotes.h"
#include "vouchers/lotes/LotesPosiciones.h"
#include "vouchers/lotes/PresentadorLotes.h"
#include "vouchers/lotes/ListasPipe.h"

#include "articles/costos/Stock.h"
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/Unidad.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace {

int reportarLotes(const char* rutina, const vb::VbError& e) {
  return int(sesion().gDB().TratamientoErrores(e, 18, QString::fromLatin1(rutina)));
}

vb::ErrorProtocol::Handler tratamientoLotes(const char* rutina) {
  return [rutina](const vb::VbError& e) { return reportarLotes(rutina, e); };
}

// A malformed list is told once; repeating or skipping the step would only
// meet it again, so every answer leaves with what was reached.
void listaMalformada(const char* rutina) {
  reportarLotes(rutina, vb::VbError(vb::errInvalidProcCall,
                                    vb::VbError::standardDescription(vb::errInvalidProcCall), QString::fromLatin1(rutina)));
}

// The reader's array: the items and one further empty element.
QStringList conElementoFinal(QStringList items) {
  items << QString();
  return items;
}

bool ignorarValor(const QString& valor) { return vb::EqualsNoCase(vb::Trim(valor), u"Ignorar"); }
// A filter value that restricts: neither blank nor "Ignorar".
bool restringe(const QString& valor) { return !vb::Trim(valor).isEmpty() && !ignorarValor(valor); }

const corwprint::Utilidades& utilLotes() { return corwprint::Utilidades::instancia(); }

}  // namespace

// ---- pipe lists ------------------------------------------------------------------

void ClsCmnCptes::DescomponeSerieLote(const QString& Serie_Lote, QStringList& arreglo) {
  arreglo = conElementoFinal(lotes::Descomponer(Serie_Lote));
}

std::int64_t ClsCmnCptes::Cantidad_Series_Lotes(const QString& Pipes) { return lotes::Cantidad(Pipes); }

QString ClsCmnCptes::StrSerieLote(const QString& Serie_Lote) { return lotes::Distintos(Serie_Lote); }

QString ClsCmnCptes::ExtraeSerieLote(const QString& Serie_Lote, std::int64_t QuePosicion) {
  return lotes::Extraer(Serie_Lote, QuePosicion);
}

std::int64_t ClsCmnCptes::Busca_Lotes_Series(const QString& PipeSeriesLotes, const QString& QueSerieLote) {
  const lotes::Busqueda b = lotes::Buscar(PipeSeriesLotes, QueSerieLote);
  if (b.malformada) listaMalformada("Cuenta_Series_Lotes");
  return b.posicion;
}

void ClsCmnCptes::DescomponePosicionCantidadLote(const QString& Posicion_Lote, const QString& PIPELotes,
                                                 QStringList& ArrPosiciones, QStringList& ArrCantidades,
                                                 QStringList& ArrLote) {
  lotes::PosicionesLotes p = lotes::DescomponerPosiciones(Posicion_Lote, PIPELotes);
  ArrPosiciones = conElementoFinal(std::move(p.posiciones));
  ArrCantidades = conElementoFinal(std::move(p.cantidades));
  ArrLote = conElementoFinal(std::move(p.lotes));
  if (p.malformada) listaMalformada("Cuenta_Series_Y_Lotes%");
}

std::int64_t ClsCmnCptes::Cuenta_Series_Lotes(const QString& PipeSeries, const QString& PIPELotes,
                                              bool SinConsolidar) {
  return lotes::Contar(PipeSeries, PIPELotes, SinConsolidar);
}

QString ClsCmnCptes::ExtraeSerieLoteConValor(QString& Serie, QString& Lote) {
  return lotes::LoteConCantidad(Serie, Lote);
}

QString ClsCmnCptes::InsertaCHR255(const QString& iPipe) { return lotes::ComoClaves(iPipe); }

// ---- automatic lots and stock ----------------------------------------------------

QString ClsCmnCptes::ObtieneLoteAutomatico() { return ObtieneLoteAutomatico(sesion().gDB()); }

QString ClsCmnCptes::ObtieneLoteAutomatico(DB_Dll& db) {
  const lotes::DatosLotes datos(db);
  const std::int64_t n = trabajo::Unidad::EnCurso() ? datos.TomarLoteAutomatico() : datos.ProximoLoteAutomatico();
  return QString::number(n);
}

void ClsCmnCptes::ObtieneStockxEquiv(const QString& IdDeposito, const QString& IdArticulo, const QString& UdBase,
                                     const QString& udEquivBuscada, double& StockUdBase, double& StockEquiv) {
  const articulos::Stock stock(sesion().gDB());
  stock.ControlStock(IdDeposito, IdArticulo, UdBase, StockUdBase);
  QString unidad = UdBase;
  StockEquiv = udEquivBuscada.isEmpty()
                   ? 0
                   : stock.ConvierteUnidadEquivalente(IdArticulo, unidad, StockUdBase, udEquivBuscada);
}

double ClsCmnCptes::ObtieneStockLOTE(const QString& IdArticulo, const QString& IdDeposito, const QString& NroLote) {
  double saldo = 0;
  vb::ErrorProtocol e(tratamientoLotes("ObtieneStock"));
  e.run([&] { saldo = lotes::DatosLotes(sesion().gDB()).SaldoLote(IdArticulo, IdDeposito, NroLote); });
  return saldo;
}

double ClsCmnCptes::ObtieneStock(const QString& IdArticulo, QString& IdDeposito, const QString& NroLote,
                                 const QString& NroSerie, const QString& IdPosicion, QString& IdUnidad) {
  double saldo = 0;
  DB_Dll& db = sesion().gDB();
  vb::ErrorProtocol e(tratamientoLotes("ObtieneStock"));
  if (ignorarValor(NroLote) && ignorarValor(NroSerie)) {
    const articulos::Stock stock(db);
    if (ignorarValor(IdDeposito))
      e.run([&] { IdDeposito = utilLotes().FormatoCodigo(vb::Trim(Cfg(QStringLiteral("DepositoDefault"))), 4); });
    if (ignorarValor(IdUnidad))
      e.run([&] { IdUnidad = utilLotes().FormatoCodigo(vb::Trim(stock.UnidadBaseArticulo(IdArticulo)), 4); });
    e.run([&] { stock.ControlStock(IdDeposito, IdArticulo, IdUnidad, saldo); });
    return saldo;
  }
  const lotes::DatosLotes datos(db);
  lotes::FiltroStock f;
  f.articulo = IdArticulo;
  if (!e.run([&] {
        const auto seguimiento = datos.SeguimientoArticulo(IdArticulo);
        if (!seguimiento)
          vb::Raise(vb::errBofOrEof, QStringLiteral("El artículo ") + vb::Trim(IdArticulo) +
                                         QStringLiteral(" no existe en la tabla de artículos"));
        f.sinLote = seguimiento->serie && !seguimiento->lote;
        f.sinSerie = seguimiento->lote && !seguimiento->serie;
      }))
    return saldo;
  if (restringe(IdDeposito)) f.deposito = IdDeposito;
  if (restringe(NroLote)) f.lote = NroLote;
  if (restringe(NroSerie)) f.serie = NroSerie;
  if (restringe(IdPosicion)) f.posicion = IdPosicion;
  e.run([&] { saldo = datos.Saldo(f); });
  return saldo;
}

// ---- requests --------------------------------------------------------------------

ClsCmnCptes::ResultadoLotes ClsCmnCptes::PideSerieLote(const QString& Articulo, double Cantidad,
                                                       const QString& SerieAnt, const QString& LoteAnt,
                                                       QString& SerieNvo, QString& LoteNvo, bool Serie, bool Lote,
                                                       bool Talle) {
  if (Cantidad == 0) {
    SerieNvo.clear();
    LoteNvo.clear();
    return ResultadoLotes::SinPedido;
  }
  lotes::CargaLotesSeries f(sesion().gDB());
  f.Cargar();
  f.Cantidad = Cantidad;
  f.EsSerie = Serie;
  f.EsLote = Lote;
  f.EsTalle = Talle;
  f.Articulo = Articulo;
  f.SeriesAnteriores = SerieAnt;
  f.LotesAnteriores = LoteAnt;
  vb::ErrorProtocol e(tratamientoLotes("PideSerieLote"));
  if (!e.run([&] { f.CargaDatos(); })) return ResultadoLotes::Cancelado;
  f.lblArticulo = Articulo;
  if (const auto& mostrar = lotes::presentador().cargaLotesSeries) mostrar(f);
  // Cancelled, the line keeps what it had.
  if (!f.aceptado()) {
    SerieNvo = SerieAnt;
    LoteNvo = LoteAnt;
    return ResultadoLotes::Cancelado;
  }
  SerieNvo = vb::Trim(f.Series);
  LoteNvo = vb::Trim(f.Lotes);
  return ResultadoLotes::Aceptado;
}

ClsCmnCptes::ResultadoLotes ClsCmnCptes::PideSerieLote_Salidas(
    comprobantes::GrillaComprobante& Grilla, const QString& Articulo, const QString& Descripcion, double& Cantidad,
    const QString& SeriesLoteAnt, const QString& CantidadANT, QString& SeriesLoteNvo, QString& CantidadesNvo,
    bool Lote, bool Serie, bool Talle, QString& Deposito, bool MostrarForm) {
  if (Deposito.isEmpty()) Deposito = Cfg(QStringLiteral("DepositoDefault"));
  if (Cantidad == 0) return ResultadoLotes::SinPedido;
  lotes::CargaLotesSeries f(sesion().gDB());
  f.Cargar();
  f.Cantidad = Cantidad;
  f.Articulo = Articulo;
  f.EsConsultaDeSerieLote = true;
  f.EsLote = Lote;
  f.EsSerie = Serie;
  f.EsTalle = Talle;
  f.Deposito = utilLotes().FormatoCodigo(vb::Trim(Deposito), 4);
  f.Lotes = SeriesLoteAnt;
  f.Series = CantidadANT;
  vb::ErrorProtocol e(tratamientoLotes("PideSerieLote"));
  if (!e.run([&] { CuentaLotesEnGrilla(Grilla, Articulo, f.LotesExistentes, f.SeriesExistentes); }))
    return ResultadoLotes::Cancelado;
  if (!e.run([&] { f.CargaDatos(); })) return ResultadoLotes::Cancelado;
  f.lblArticulo = Articulo + QStringLiteral(" - ") + Descripcion;
  f.MostrarForm = MostrarForm;
  ResultadoLotes r = ResultadoLotes::Cancelado;
  if (!MostrarForm) {
    if (f.CmdAceptar_Click() == lotes::CargaLotesSeries::Aceptacion::StockMenor) r = ResultadoLotes::StockInsuficiente;
  } else if (const auto& mostrar = lotes::presentador().cargaLotesSeries) {
    mostrar(f);
  }
  if (f.aceptado()) r = ResultadoLotes::Aceptado;
  // The earlier lists travel in the dialog's result fields: a pick not
  // accepted hands them back unchanged.
  SeriesLoteNvo = f.Lotes;
  CantidadesNvo = f.Series;
  Cantidad = f.Cantidad;
  return r;
}

void ClsCmnCptes::CuentaLotesEnGrilla(comprobantes::GrillaComprobante& Grilla, const QString& Articulo,
                                      QString& LotesEnGrid, QString& CantidadesEnGrid) {
  using namespace lineas::colart;
  LotesEnGrid.clear();
  CantidadesEnGrid.clear();
  const auto agregar = [](QString& lista, const QString& texto) {
    if (lista.isEmpty())
      lista = texto;
    else
      lista += QStringView(texto).mid(1);
  };
  const auto tomar = [&](const QString& codigo, const QString& lotes, const QString& cantidades) {
    // The code as entered, letter case aside, blanks not.
    if (!vb::EqualsNoCase(codigo, Articulo)) return;
    agregar(LotesEnGrid, lotes);
    agregar(CantidadesEnGrid, cantidades);
  };
  if (const lineas::LineasArticulos* l = Grilla.lineasComo<lineas::LineasArticulos>()) {
    for (int i : l->lineasDe(Articulo)) {
      const lineas::LineaArticulo& a = l->linea(i);
      tomar(a.textoDe(kCodigo), a.nroLote(), a.nroSerie());
    }
    return;
  }
  const lineas::TablaLineas& t = Grilla.tabla();
  for (int i = 0; i < t.cantidad(); ++i) tomar(t.texto(i, kCodigo), t.texto(i, kNroLote), t.texto(i, kNroSerie));
}

ClsCmnCptes::ResultadoLotes ClsCmnCptes::PidePosicionLote(const QString& Articulo, const QString& IdUnidad,
                                                          double Cantidad, const QString& Deposito,
                                                          const QString& PosicionAnt, const QString& LoteAnt,
                                                          QString& PosicionNVO, QString& LoteNvo, bool Posicion,
                                                          bool Lote) {
  if (Cantidad == 0) {
    PosicionNVO.clear();
    LoteNvo.clear();
    return ResultadoLotes::SinPedido;
  }
  lotes::LotesPosiciones f(sesion().gDB());
  f.Cantidad1 = Cantidad;
  f.EsConsultaDePosicionLote = !PosicionAnt.isEmpty() || !LoteAnt.isEmpty();
  f.EsPosicion = Posicion;
  f.EsLote = Lote;
  f.IUNIDAD = IdUnidad;
  f.Articulo = Articulo;
  f.Deposito = Deposito;
  f.PosicionesAnteriores = PosicionAnt;
  f.LotesAnteriores = LoteAnt;
  vb::ErrorProtocol e(tratamientoLotes("PideSerieLote"));
  if (!e.run([&] { f.CargaDatos(); })) return ResultadoLotes::Cancelado;
  f.lblArticulo = Articulo;
  if (const auto& mostrar = lotes::presentador().lotesPosiciones) mostrar(f);
  if (!f.aceptado()) {
    PosicionNVO = PosicionAnt;
    LoteNvo = LoteAnt;
    return ResultadoLotes::Cancelado;
  }
  PosicionNVO = vb::Trim(f.Posiciones);
  LoteNvo = vb::Trim(f.Lotes);
  return ResultadoLotes::Aceptado;
}
