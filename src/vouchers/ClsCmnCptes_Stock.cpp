// The stock posting of a voucher: its article lines expanded into items
// (lots, serial numbers, sizes; both sides of a transfer), a stock row per
// item, the accounting entry and the discharge of the inputs the articles
// are built from. Everything the posting reads about the voucher is read as
// sets before the rows are built; every value is bound.
#include "ClsCmnCptes.h"
#include "AyudasMotor.h"
#include "DatosStock.h"

#include "voucher_lines/Lineas.h"
#include "vouchers/lotes/ListasPipe.h"
#include "voucher_numbering/Numeracion.h"

#include "articles/costos/RutinasArticulos.h"
#include "articles/costos/Stock.h"
#include "common/Cartel.h"
#include "common/Formato.h"
#include "config/Cfg.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "pricelists/TrabajoAparte.h"

#include "platform/ado/Connection.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <cmath>
#include <QSet>
#include <map>

using namespace comprobantes;
namespace ca = lineas::colart;

namespace {

using V = vb::Variant;

const corwprint::Utilidades& util() { return corwprint::Utilidades::instancia(); }
QString fmt(const QString& codigo, int ancho) { return util().FormatoCodigo(codigo, ancho); }
bool blanco(const QString& s) { return vb::Trim(s).isEmpty(); }
bool cfgSi(const char* clave) { return vb::EqualsNoCase(Cfg(QString::fromLatin1(clave)), u"SI"); }
bool esGrilla(const QString& s) { return vb::EqualsNoCase(vb::Trim(s), u"ELDELGRID"); }
QString sinApostrofes(QString s) { return s.remove(u'\''); }
// A lot or serial number longer than its column keeps its first 25 characters.
QString corta25(const QString& s) { return vb::Trim(s).size() > 25 ? s.left(25) : s; }
V textoONulo(const QString& s) { return blanco(s) ? V::Null() : V(s); }
V importe(double v) { return V(vb::Currency::fromDouble(v)); }
V entero(double v) { return V(qlonglong(std::nearbyint(v))); }
// An identifier kept in a text column of the line, as a number.
double numeroDeTexto(const lineas::LineaArticulo& l, int col) { return util().ValorDoble(l.textoDe(col)); }

// One item of a line's expansion: the row it becomes.
struct Item {
  int pasada = 1;
  int signo = 1;
  int linea = 0;
  QString lote, serie;
  double cantidad = 0;  // the item's quantity
  std::int64_t cuenta = 0;  // the line's item count
  double secuencia = 0;
};

}  // namespace

// What a posting prepares on the window's thread before anything is
// written: its arguments as plain codes (empty for none) and the settings
// and session values its body uses, so that the body reads nothing through
// the main connection and may run on a worker's.
struct PreparacionStock {
  QString deposito_, destino_, motivo_, tcOrigen_, cpteOrigen_;
  bool depGrilla_ = false, motivoGrilla_ = false, tcGrilla_ = false, cpteGrilla_ = false;
  bool produccion_ = false, confirmaEquiv_ = false;
  int signo_ = 1;
  int pasadas_ = 1;
  double secuencia_ = 0;
  QString cuentaTexto_;
  V complemento_;
  // Settings and session values.
  QString irOblig_, cuentaCtroDist_, caja_, unegocio_;
  bool loteAutomatico_ = false, loteAutomaticoOP_ = false, sinDescargaInsumos_ = false;
};

// The state of one posting: its prepared arguments, what it read and the
// statements it writes, in order.
class PosteoStock : private PreparacionStock {
 public:
  PosteoStock(ClsCmnCptes& motor, lineas::LineasArticulos& g, const QString& tc, const QString& sucNroLetra,
              const QString& complemento, const vb::Date& fecha, ClsCmnCptes::OpcionesStock& op, double tasaIva,
              DB_Dll& db)
      : motor_(motor), g_(g), tc_(tc), snl_(sucNroLetra), fecha_(fecha), op_(op), tasaIva_(tasaIva), db_(db),
        datos_(db_) {
    const double c = vb::Val(complemento);
    complemento_ = blanco(complemento) ? V::Null() : V(qlonglong(std::nearbyint(c)));
  }
  // An attempt of a prepared posting over `g` through `db`.
  PosteoStock(const PosteoStock& preparado, lineas::LineasArticulos& g, DB_Dll& db)
      : PreparacionStock(preparado), motor_(preparado.motor_), g_(g), tc_(preparado.tc_), snl_(preparado.snl_),
        fecha_(preparado.fecha_), op_(preparado.op_), tasaIva_(preparado.tasaIva_), db_(db), datos_(db_) {}

  // Everything before the rows that writes nothing, on the window's thread:
  // false (the user told) when the posting cannot run.
  bool preparar();
  // The posting's body, inside the unit of work in immediate mode.
  void correr();

 private:
  void escribir(const SentenciaLigada& s) {
    if (op_.GeneraSentenciaSQL)
      op_.SqlTemp << s;
    else
      datos_.Ejecutar(s);
  }
  void expandir();
  void filaArticulo(const Item& it);
  void descargaInsumos(int signo, bool destino);
  void filaInsumo(const lineas::LineaArticulo& l, bool propia, const QString& codigo, const QString& textoLibre,
                  const QString& unidad, const QString& lote, double parte, int signo, bool destino);
  bool bandera(const lineas::LineaArticulo& l, int col) const {
    return common::ValorBooleano(vb::Trim(l.textoDe(col)), true);
  }
  QString cuentaDe(const QString& articulo25) const {
    const QString c = vb::Trim(articulos_.value(articulo25).cuentaProveedor);
    return c.isEmpty() ? QStringLiteral("NULL") : c;
  }

  ClsCmnCptes& motor_;
  lineas::LineasArticulos& g_;
  QString tc_, snl_;
  vb::Date fecha_;
  ClsCmnCptes::OpcionesStock& op_;
  double tasaIva_;
  DB_Dll& db_;
  DatosStock datos_;

  bool compras_ = false, spnl_ = false;
  std::vector<Item> items_;
  QHash<QString, ArticuloStock> articulos_;
  QHash<QString, DespachoLote> despachos_;
  std::map<int, QString> depositoSalida_;  // each line's exit deposit on a transfer
  bool hayComodato_ = false;

  // The discharge voucher of the posting, taken at its first line with inputs.
  QString numeroPE_;
  QHash<QString, QList<InsumoStock>> insumos_;
  QSet<QString> sinLotes_;
  std::map<QString, std::optional<articulos::Equivalencia>> equivalencias_;
};

bool PosteoStock::preparar() {
  // The settings of the posting in one statement.
  const CfgLeidas leidas({QStringLiteral("ConfirmaUDEquiv"), QStringLiteral("DepositoDefault"),
                          QStringLiteral("MotivoStockDefault"), QStringLiteral("IR_Oblig"),
                          QStringLiteral("AsignacionAutomaticaDeLoteING"), QStringLiteral("AsignacionAutomaticaDeLoteINGOP"),
                          QStringLiteral("DescargaInsumosProduccion"), QStringLiteral("CuentaCtroDist")});
  const QString unegocio = vb::Trim(estadoConfig().gUnidadNegocio);
  if (unegocio.isEmpty()) {
    ui::MsgBox(QStringLiteral("ERROR EN ASIGNACION DE UNIDAD DE NEGOCIO\r\nVerifique si el usuario tiene asignado "
                              "una unidad de negocio"),
               ui::vbCritical, QStringLiteral("Atencion!"));
    return false;
  }
  // The sign of the voucher type; a type missing from the table (the user
  // was told) posts nothing rather than taking the goods out.
  if (op_.SignoRemota != 0) {
    if (op_.SignoRemota != 1 && op_.SignoRemota != -1) {
      ui::MsgBox(QStringLiteral("El signo de stock informado no es valido"), ui::vbCritical,
                 QStringLiteral("Aviso al operador"));
      return false;
    }
    signo_ = op_.SignoRemota;
  } else {
    signo_ = motor_.ObtieneSignoComprobante(tc_, false);
    if (signo_ == 0) return false;
  }
  confirmaEquiv_ = cfgSi("ConfirmaUDEquiv");
  produccion_ = vb::EqualsNoCase(tc_, u"OP");
  cuentaTexto_ = op_.Cuenta;

  tcGrilla_ = esGrilla(op_.TcOrigen);
  if (!tcGrilla_) tcOrigen_ = blanco(op_.TcOrigen) ? QString() : fmt(vb::Trim(sinApostrofes(op_.TcOrigen)), 4);
  cpteGrilla_ = esGrilla(op_.ComprobanteOrigen);
  if (!cpteGrilla_) cpteOrigen_ = blanco(op_.ComprobanteOrigen) ? QString() : op_.ComprobanteOrigen;

  depGrilla_ = esGrilla(op_.IdDeposito);
  if (!depGrilla_) {
    deposito_ = blanco(op_.IdDeposito) ? fmt(Cfg(QStringLiteral("DepositoDefault")), 4) : fmt(vb::Trim(op_.IdDeposito), 4);
    if (blanco(deposito_)) deposito_.clear();
  }
  motivoGrilla_ = esGrilla(op_.IdMotivoStock);
  if (!motivoGrilla_) {
    motivo_ = sinApostrofes(op_.IdMotivoStock);
    if (motivo_.isEmpty()) motivo_ = Cfg(QStringLiteral("MotivoStockDefault"));
    motivo_ = blanco(motivo_) ? QString() : fmt(vb::Trim(motivo_), 4);
  }
  destino_ = blanco(op_.IdDepositoDestino) ? QString() : fmt(vb::Trim(op_.IdDepositoDestino), 4);

  pasadas_ = op_.EsTransferencia || produccion_ ? 2 : 1;
  secuencia_ = op_.SecuenciaFija > 0 ? op_.SecuenciaFija : 0;

  irOblig_ = vb::Trim(Cfg(QStringLiteral("IR_Oblig")));
  loteAutomatico_ = cfgSi("AsignacionAutomaticaDeLoteING");
  loteAutomaticoOP_ = cfgSi("AsignacionAutomaticaDeLoteINGOP");
  sinDescargaInsumos_ = cfgSi("DescargaInsumosProduccion");
  cuentaCtroDist_ = Cfg(QStringLiteral("CuentaCtroDist"));
  caja_ = sinApostrofes(sesion().gCaja);
  unegocio_ = estadoConfig().gUnidadNegocio;
  return true;
}

void PosteoStock::correr() {
  compras_ = vb::EqualsNoCase(datos_.Sistema(codigoTipo(tc_)), u"COMPRAS");
  if (produccion_) {
    spnl_ = motor_.TieneSPNL(db_, tc_, snl_);
    if (spnl_) pasadas_ = 1;
  }

  // A purchase received against its order marks the order received, in
  // the same unit of work as the rows.
  if (tipoEnLista(tc_, {"FCC", "RMC"}) && vb::EqualsNoCase(tcOrigen_, u"OC") &&
      (irOblig_.isEmpty() || vb::EqualsNoCase(irOblig_, u"NO")))
    escribir(DatosStock::Recepcion(tcOrigen_, cpteOrigen_, fecha_));

  if (signo_ == 1 && ((produccion_ && loteAutomaticoOP_) || loteAutomatico_))
    op_.LoteFijo = motor_.ObtieneLoteAutomatico(db_);

  if (produccion_) {
    destino_ = deposito_;
    secuencia_ = datos_.UltimaSecuencia(codigoTipo(tc_), snl_);
    if (secuencia_ != 0) secuencia_ += 1;
  }

  expandir();

  // The voucher's articles and lot dispatches, each read once.
  QStringList codigos, lotes;
  for (int i = 0; i < g_.cantidad(); ++i)
    if (!g_.linea(i).clave().isEmpty()) codigos << fmt(g_.linea(i).clave(), 25);
  for (const Item& it : items_)
    if (!blanco(it.lote)) lotes << vb::Trim(it.lote);
  articulos_ = datos_.Articulos(codigos);
  despachos_ = datos_.Despachos(lotes);

  int lineaMostrada = -1;
  for (const Item& it : items_) {
    if (op_.MuestraCartel && it.linea != lineaMostrada) {
      lineaMostrada = it.linea;
      const lineas::LineaArticulo& l = g_.linea(it.linea);
      // The notice belongs to the window's thread; the posting does not wait for it.
      ui::postToUi([linea = vb::Trim(l.textoDe(ca::kCodigo)) + QStringLiteral("  ") + l.descripcion(),
                    avance = QStringLiteral("%1 de %2").arg(it.linea + 1).arg(g_.cantidad())] {
        bool cancelado = false;
        common::CartelMostrar(cancelado, V(QStringLiteral("Grabando Stock...")), V(linea), V(avance));
      });
    }
    filaArticulo(it);
  }

  // Inputs: a transfer takes them out of the source and into the destination.
  if (op_.EsTransferencia) {
    descargaInsumos(-1, false);
    descargaInsumos(1, true);
  } else {
    descargaInsumos(pasadas_ == 2 ? -1 : signo_, false);
  }

  // The entry of the whole voucher, once: each line's value enters it once,
  // whatever the number of its rows. Posted at once, the movement kind is 0.
  std::int32_t tipoMov = 0;
  if (op_.GeneraSentenciaSQL) {
    const QString origen = tcOrigen_.trimmed();
    if (vb::EqualsNoCase(tc_, u"IR") && vb::EqualsNoCase(origen, u"OC"))
      tipoMov = 5;
    else if (vb::EqualsNoCase(tc_, u"RMC"))
      tipoMov = 5;
    else if (vb::EqualsNoCase(tc_, u"IR") && vb::EqualsNoCase(origen, u"RM"))
      tipoMov = 4;
    else if (vb::EqualsNoCase(tc_, u"RM") && hayComodato_)
      tipoMov = 2;
    else if (vb::EqualsNoCase(tc_, u"RM") && vb::EqualsNoCase(cuentaCtroDist_, cuentaTexto_))
      tipoMov = 3;
    else if (vb::EqualsNoCase(tc_, u"RM"))
      tipoMov = 1;
  }
  QString motivo = motivo_, tc = tc_, nro = snl_.mid(4, 8);
  bool esDebito = true;
  std::int64_t secuencia = 1;
  // An entry that is wanted and cannot be made (the voucher already has
  // one, its register type could not be read) raises: nothing of the
  // posting stands.
  for (const SentenciaLigada& s : motor_.GeneraAsientoStock(db_, g_, false, motivo, tc, snl_.left(4), nro,
                                                            snl_.mid(12, 1), fecha_, esDebito, tipoMov, 0, secuencia))
    escribir(s);
  // The caller gets the origin and the reason as the rows took them: from
  // the grid, the last line's.
  op_.TcOrigen = tcOrigen_;
  op_.ComprobanteOrigen = cpteOrigen_;
  op_.IdMotivoStock = motivo_;
}

void PosteoStock::expandir() {
  const bool transfer = op_.EsTransferencia;
  const QString loteFijo = vb::Trim(op_.LoteFijo);
  for (int pasada = 1; pasada <= pasadas_; ++pasada) {
    int signo = signo_;
    if (transfer) signo = pasada == 1 ? -1 : 1;
    if (produccion_) signo = pasada == 1 ? 1 : -1;
    for (int i = 0; i < g_.cantidad(); ++i) {
      const lineas::LineaArticulo& l = g_.linea(i);
      if (l.textoDe(ca::kCodigo).isEmpty()) continue;
      if (l.importeDe(ca::kCantidad) == vb::Currency() && l.importeDe(ca::kCantidadBl) == vb::Currency()) continue;
      if (produccion_ && (l.textoDe(ca::kCantidadInsumo) == u"-1") != (pasada == 1)) continue;

      const QString listaLotes = l.textoDe(ca::kNroLote), listaSeries = l.textoDe(ca::kNroSerie);
      const bool pideSerie = bandera(l, ca::kPideSerie), pideLote = bandera(l, ca::kPideLote);
      const double L = l.importeDe(ca::kCantidad).toDouble();
      if (signo == -1 && blanco(l.textoDe(ca::kPideTalle))) g_.ponerTexto(i, ca::kPideTalle, QStringLiteral("0"));
      const bool talle = bandera(g_.linea(i), ca::kPideTalle);
      // Every lot is an item, two lots of equal quantity too.
      std::int64_t cuenta = 0;
      if (signo == 1 && !talle && pideSerie && !transfer)
        cuenta = motor_.Cuenta_Series_Lotes(listaSeries, listaLotes, true);
      else if (signo == 1 && !talle && !pideSerie && !transfer)
        cuenta = motor_.Cuenta_Series_Lotes(listaSeries, listaLotes, true);
      else
        cuenta = motor_.Cuenta_Series_Lotes(listaLotes, QString(), false);

      QString lote;
      for (std::int64_t j = 1;; ++j) {
        secuencia_ += 1;
        double cantidad = l.numeroDe(ca::kCantidad);
        QString serie;
        bool descartado = false;
        const QString entradaLote = motor_.ExtraeSerieLote(listaLotes, j);
        const QString entradaSerie = motor_.ExtraeSerieLote(listaSeries, j);
        const auto partir = [&](const QString& t) {
          const qsizetype p = t.indexOf(lotes::kSeparadorClave);
          if (p >= 0) {
            lote = t.left(p);
            serie = t.mid(p + 1);
          } else {
            lote = t;
          }
        };
        if (signo == 1) {
          lote = fmt(vb::Trim(entradaLote), 25);
          // The serial list of a line without serial numbers holds its lots' quantities.
          if (pideSerie) serie = fmt(vb::Trim(entradaSerie), 25);
          if (common::ValorBooleano(vb::Trim(l.textoDe(ca::kPerecedero).isEmpty() ? QStringLiteral("0")
                                                                                   : l.textoDe(ca::kPerecedero)),
                                    true)) {
            lote = fmt(vb::Trim(listaLotes), 25);
            if (blanco(lote) && !loteFijo.isEmpty()) lote = fmt(loteFijo, 25);
          } else if (talle) {
            if (!blanco(entradaLote)) {
              partir(entradaLote);
              lote = fmt(vb::Trim(lote), 25);
              serie.clear();
              cantidad = util().ValorDoble(entradaSerie);
              descartado = cantidad == 0;
            }
          } else {
            if (!blanco(lote) && lote.contains(lotes::kSeparadorClave)) lote = fmt(vb::Trim(lote.chopped(1)), 25);
            if (blanco(lote) && !loteFijo.isEmpty()) lote = fmt(loteFijo, 25);
            if (pideSerie) {
              const QString t = transfer ? entradaLote : entradaSerie;
              if (!blanco(t)) {
                // Coming in, an entry without a lot of its own is only the
                // serial number: the line's lot (or none) stays.
                const qsizetype p = t.indexOf(lotes::kSeparadorClave);
                if (p >= 0) {
                  lote = t.left(p);
                  serie = t.mid(p + 1);
                }
                lote = fmt(vb::Trim(lote), 25);
                serie = fmt(vb::Trim(serie), 25);
                cantidad = transfer ? util().ValorDoble(entradaSerie) : 1;
                descartado = cantidad == 0;
              }
            } else if (loteFijo.isEmpty() && (j >= 2 || pideLote)) {
              // Each lot posts its own quantity; a single lot listed without
              // one takes the line's.
              double q = util().ValorDoble(entradaSerie);
              if (q == 0 && j == 1 && !transfer) q = cantidad;
              cantidad = q;
              if (cantidad == 0) {
                if (pideLote)
                  descartado = true;
                else
                  cantidad = L;
              }
            }
          }
        } else {
          if (talle) {
            lote = fmt(vb::Trim(entradaLote), 25);
            if (!blanco(lote)) lote.chop(1);
            cantidad = util().ValorDoble(entradaSerie);
            descartado = cantidad == 0;
          } else if (!blanco(entradaLote)) {
            partir(entradaLote);
            lote = fmt(vb::Trim(lote), 25);
            serie = fmt(vb::Trim(serie), 25);
            cantidad = util().ValorDoble(entradaSerie);
            descartado = cantidad == 0;
          }
        }

        if (descartado) {
          secuencia_ -= 1;
        } else if (cantidad < 0 && produccion_ && spnl_) {
          secuencia_ -= 1;
          break;
        } else {
          items_.push_back(Item{pasada, signo, i, lote, serie, cantidad, cuenta, secuencia_});
        }

        bool sigue = false;
        if (signo == 1 && (talle || pideSerie))
          sigue = j < cuenta && cuenta > 1;
        else if (signo == 1 && pideLote && loteFijo.isEmpty())
          sigue = j < cuenta && cuenta > 1;  // every lot, whatever the line's quantity
        else if (signo == 1)
          sigue = j < L && cuenta > 1 && j <= cuenta;
        else
          sigue = j < cuenta && cuenta > 1;
        if (!sigue) break;
      }
    }
  }
}

void PosteoStock::filaArticulo(const Item& it) {
  const int i = it.linea;
  const lineas::LineaArticulo& l = g_.linea(i);
  const QString articulo = fmt(l.clave(), 25);
  const ArticuloStock& art = articulos_[articulo];
  const bool pideSerie = bandera(l, ca::kPideSerie);
  const bool conNumero = !blanco(it.lote) || !blanco(it.serie);
  FilaStock f;

  // --- voucher, place, article, lot and quantity
  f.poner(QStringLiteral("TC"), V(codigoTipo(tc_)));
  f.poner(QStringLiteral("IdComprobante"), V(snl_));
  if (!compras_) f.poner(QStringLiteral("IdComplemento"), complemento_);
  f.poner(QStringLiteral("Secuencia"), entero(it.secuencia));
  f.poner(QStringLiteral("Fecha"), V(fecha_));
  if (!blanco(caja_)) f.poner(QStringLiteral("IdCaja"), V(fmt(caja_, 4)));
  QString deposito;
  if (it.pasada == 1) {
    deposito = op_.SignoRemota == 1 && !depGrilla_ ? deposito_
               : blanco(l.deposito())               ? deposito_
                                                     : fmt(vb::Trim(l.deposito()), 4);
    depositoSalida_[i] = deposito;
  } else {
    deposito = destino_;
  }
  f.poner(QStringLiteral("IdDeposito"), textoONulo(deposito));
  if (op_.EsTransferencia) {
    // The entry row names the deposit its own line left.
    const QString otro = it.pasada == 1 ? destino_ : depositoSalida_[i];
    f.poner(QStringLiteral("IDDEPOSITO_DESTINO"), textoONulo(otro));
  }
  f.poner(QStringLiteral("IdPosicion"), V(vb::Trim(sinApostrofes(l.posicion()))));
  f.poner(QStringLiteral("IdArticulo"), V(articulo));
  QString descripcion = vb::Trim(l.descripcion());
  if (descripcion.size() > motor_.gLenDesc) descripcion = descripcion.left(qsizetype(motor_.gLenDesc));
  f.poner(QStringLiteral("Descripcion"), V(sinApostrofes(descripcion)));
  f.poner(QStringLiteral("NroLote"), textoONulo(corta25(it.lote)));
  // The customs data of the item's own lot; an item without lot has none.
  const DespachoLote despacho = blanco(it.lote) ? DespachoLote{} : despachos_.value(vb::Trim(it.lote));
  QString controlado;
  if (!blanco(l.textoDe(ca::kControladoPor)))
    controlado = vb::Trim(l.textoDe(ca::kControladoPor));
  else if (!blanco(l.textoDe(ca::kLoteAduana)))
    controlado = vb::Trim(sinApostrofes(l.textoDe(ca::kLoteAduana)));
  else if (!blanco(op_.Aduana))
    controlado = vb::Trim(sinApostrofes(op_.Aduana));
  else
    controlado = despacho.controladoPor;
  f.poner(QStringLiteral("ControladoPor"), V(controlado));
  QString origen;
  if (!blanco(l.textoDe(ca::kLoteOrigen)))
    origen = fmt(vb::Trim(l.textoDe(ca::kLoteOrigen)), 4);
  else if (!blanco(op_.LoteOrigen))
    origen = fmt(vb::Trim(op_.LoteOrigen), 4);
  else if (!blanco(despacho.descripcion) && !blanco(despacho.origen))
    origen = fmt(despacho.origen, 4);
  f.poner(QStringLiteral("IdOrigen"), textoONulo(origen));
  const bool serieNula = op_.EsTransferencia && it.signo == 1 && !pideSerie;
  f.poner(QStringLiteral("NroSerie"), serieNula ? V::Null() : textoONulo(corta25(it.serie)));
  f.poner(QStringLiteral("IdUnidad"), blanco(l.unidad()) ? V::Null() : V(fmt(vb::Trim(l.unidad()), 4)));

  const double L = l.importeDe(ca::kCantidad).toDouble();
  const double I = it.cantidad;
  double Q = L;
  if (it.signo == 1) {
    if (bandera(l, ca::kPideTalle) || (blanco(it.lote) && !blanco(it.serie)))
      Q = I;
    else if (pideSerie && conNumero)
      Q = it.cuenta > 1 ? 1 : L;
    else
      Q = I;
  } else if (conNumero || I > 0) {
    // An empty coefficient is the 1 this posting writes into it below: the
    // first lot must not read it as another unit and take the whole line.
    const vb::Currency coeficiente = l.textoDe(ca::kCoeficiente).isEmpty() ? vb::Currency::fromDouble(1)
                                                                             : l.importeDe(ca::kCoeficiente);
    if (!vb::EqualsNoCase(vb::Trim(l.unidad()), vb::Trim(l.textoDe(ca::kUnidadBase))) &&
        coeficiente != vb::Currency::fromDouble(1)) {
      Q = L;
    } else {
      Q = I;
      g_.poner(i, ca::kCantidadBase, V(I));
    }
  }
  const double C = Q * it.signo;
  f.poner(QStringLiteral("Cantidad"), importe(C));

  g_.ponerTexto(i, ca::kUnidadEquiv, fmt(vb::Trim(l.textoDe(ca::kUnidadEquiv)), 4));
  if (l.textoDe(ca::kPesable).isEmpty()) g_.ponerTexto(i, ca::kPesable, QStringLiteral("0"));
  const lineas::LineaArticulo& lr = g_.linea(i);
  const double base = lr.importeDe(ca::kCantidadBase).toDouble();
  const QString unidadBase = lr.textoDe(ca::kUnidadBase);
  if (bandera(lr, ca::kPesable)) {
    if (!blanco(unidadBase)) {
      f.poner(QStringLiteral("CantidadUD"), importe(it.signo * base));
      f.poner(QStringLiteral("IdUnidadBase"), V(fmt(vb::Trim(unidadBase), 4)));
    }
  } else if (confirmaEquiv_) {
    f.poner(QStringLiteral("CantidadUD"), importe(it.signo * lr.importeDe(ca::kCantidadEquiv).toDouble()));
    f.poner(QStringLiteral("IdUnidadBase"), V(fmt(vb::Trim(lr.unidadEquiv()), 4)));
  } else if (!blanco(unidadBase)) {
    double ud = it.signo * base;
    if (conNumero || (it.signo != -1 && C != 0 && base == 0)) ud = C;
    f.poner(QStringLiteral("CantidadUD"), importe(ud));
    f.poner(QStringLiteral("IdUnidadBase"), V(fmt(vb::Trim(unidadBase), 4)));
  } else {
    f.poner(QStringLiteral("CantidadUD"), importe(conNumero ? C : it.signo * L));
    f.poner(QStringLiteral("IdUnidadBase"), V(fmt(vb::Trim(lr.unidad()), 4)));
  }

  // --- account, prices, origins and attributes
  cuentaTexto_ = vb::Trim(op_.Cuenta);
  if (vb::EqualsNoCase(cuentaTexto_, u"PorDefault")) cuentaTexto_ = cuentaDe(articulo);
  if (!vb::EqualsNoCase(vb::Trim(cuentaTexto_), u"NULL")) f.poner(QStringLiteral("CuentaProveedor"), V(cuentaTexto_));
  if (motivoGrilla_) motivo_ = fmt(vb::Trim(lr.textoDe(ca::kMotivoStock)), 4);
  motivo_ = sinApostrofes(motivo_);
  f.poner(QStringLiteral("IdMotivoStock"), blanco(motivo_) ? V::Null() : V(fmt(vb::Trim(motivo_), 4)));
  f.poner(QStringLiteral("PrecioVenta"), V(lr.importeDe(ca::kImporte)));
  f.poner(QStringLiteral("Importe_S_Iva"), V(lr.importeDe(ca::kPrecioSinIva)));
  vb::Currency costo = lr.importeDe(ca::kCosto);
  if (costo == vb::Currency()) costo = art.costo;
  f.poner(QStringLiteral("Costo"), V(costo));
  f.poner(QStringLiteral("Impuestos"), V(lr.importeDe(ca::kImpuestos) + lr.importeDe(ca::kItc)));
  f.poner(QStringLiteral("DtoItem"), V(lr.importeDe(ca::kPorcDto)));
  const QString cpteGrilla = lr.textoDe(ca::kCpteOrigen);
  if (tcGrilla_) tcOrigen_ = vb::Trim(cpteGrilla.left(4));
  tcOrigen_ = sinApostrofes(tcOrigen_);
  f.poner(QStringLiteral("Tc_Origen"), textoONulo(tcOrigen_));
  if (cpteGrilla_) cpteOrigen_ = vb::Trim(cpteGrilla.mid(4, 13));
  f.poner(QStringLiteral("IdComprobante_Origen"), textoONulo(cpteOrigen_));
  f.poner(QStringLiteral("Id_Origen"), entero(numeroDeTexto(lr, ca::kIdCpteOrigen)));
  const bool exento = std::nearbyint(lr.numeroDe(ca::kEsExento)) == -1;
  const vb::Currency tasa = lr.importeDe(ca::kTasaIva);
  f.poner(QStringLiteral("IVARI"), tasa == vb::Currency() && !exento ? importe(tasaIva_) : V(tasa));
  f.poner(QStringLiteral("IVARNI"), V(lr.importeDe(ca::kIvaRni)));
  if (!vb::EqualsNoCase(vb::Trim(op_.IdTecnico), u"NULL"))
    f.poner(QStringLiteral("IdTecnico"), V(fmt(op_.IdTecnico, 4)));
  if (lr.textoDe(ca::kCoeficiente).isEmpty()) g_.ponerTexto(i, ca::kCoeficiente, QStringLiteral("1"));
  f.poner(QStringLiteral("EQUIV_UDBASE"), V(g_.linea(i).importeDe(ca::kCoeficiente)));
  f.poner(QStringLiteral("IDINSERT"), entero(numeroDeTexto(lr, ca::kIdInsert)));
  f.poner(QStringLiteral("IDCOMPULSA"), entero(numeroDeTexto(lr, ca::kIdCompulsa)));
  f.poner(QStringLiteral("Oferta"), entero(lr.numeroDe(ca::kOferta)));
  f.poner(QStringLiteral("IdVendedor"), V(op_.IdVendedor));
  f.poner(QStringLiteral("Importe_Ud"), V(lr.importeDe(ca::kImporteUd)));
  f.poner(QStringLiteral("Ud_Pr"), V(fmt(lr.textoDe(ca::kUnidadPrecio), 4)));
  f.poner(QStringLiteral("UNEGOCIO"), V(fmt(vb::Trim(unegocio_), 4)));
  f.poner(QStringLiteral("ARTMONEDA"), V(fmt(op_.ArtMoneda, 4)));
  f.poner(QStringLiteral("ARTCOTIZACION"), V(op_.ArtCotizacion));
  const bool comodato = lr.numeroDe(ca::kEnComodato) == 1;
  f.poner(QStringLiteral("EnComodato"), V(comodato));
  hayComodato_ = hayComodato_ || comodato;
  f.poner(QStringLiteral("CANT_BL"), entero(std::nearbyint(util().ValorDoble(lr.textoDe(ca::kCantidadBl))) * it.signo));
  f.poner(QStringLiteral("CANT_KG"), entero(std::nearbyint(util().ValorDoble(lr.textoDe(ca::kCantidadKg))) * it.signo));
  f.poner(QStringLiteral("CANT_M3"), entero(std::nearbyint(util().ValorDoble(lr.textoDe(ca::kCantidadM3))) * it.signo));

  escribir(f.sentencia());
}

void PosteoStock::descargaInsumos(int signo, bool destino) {
  if ((produccion_ && spnl_) || tipoEnLista(tc_, {"SPL", "AJP", "AJN"}) || sinDescargaInsumos_ ||
      produccion_)
    return;
  if (!destino) secuencia_ = 0;

  QStringList codigos;
  for (int i = 0; i < g_.cantidad(); ++i)
    if (!g_.linea(i).clave().isEmpty()) codigos << fmt(g_.linea(i).clave(), 25);
  if (insumos_.isEmpty()) {
    insumos_ = datos_.Insumos(codigos);
    // The inputs' own articles, read with the voucher's.
    QStringList deInsumos;
    for (const QList<InsumoStock>& lista : std::as_const(insumos_))
      for (const InsumoStock& in : lista)
        if (!in.articulo.startsWith(u'*')) deInsumos << fmt(in.articulo, 25);
    const QHash<QString, ArticuloStock> mas = datos_.Articulos(deInsumos);
    for (auto it = mas.begin(); it != mas.end(); ++it) articulos_.insert(it.key(), it.value());
  }
  const articulos::RT_ARTICULOS rutinas(db_);

  for (int i = 0; i < g_.cantidad(); ++i) {
    const lineas::LineaArticulo& l = g_.linea(i);
    if (l.importeDe(ca::kCantidad) == vb::Currency() || l.textoDe(ca::kCodigo).isEmpty()) continue;
    const QString articulo = fmt(l.clave(), 25);
    double base = l.importeDe(ca::kCantidad).toDouble();
    const bool porcentaje =
        !l.textoDe(ca::kInsumosPorPorcentaje).isEmpty() && bandera(l, ca::kInsumosPorPorcentaje);
    if (porcentaje && l.importeDe(ca::kCantidadBase) > vb::Currency()) base = l.importeDe(ca::kCantidadBase).toDouble();
    if (vb::EqualsNoCase(articulos_.value(articulo).procedencia, u"PRODUCCION")) continue;
    const auto insumos = insumos_.constFind(articulo);
    if (insumos == insumos_.cend() || insumos->isEmpty()) continue;
    if (numeroPE_.isEmpty()) numeroPE_ = rutinas.AsignarNumeroComprobante(QStringLiteral("PE"), QStringLiteral("0001"), QStringLiteral("X"));

    if (porcentaje) filaInsumo(l, true, articulo, {}, {}, {}, base, signo, destino);
    for (const InsumoStock& in : *insumos) {
      QString codigo = common::LimpiaCaracteres(in.articulo);
      if (codigo.isEmpty()) continue;
      QString libre;
      if (codigo.size() > 1 && codigo.startsWith(u'*')) {
        libre = codigo.mid(1);
        codigo = QStringLiteral("*");
      }
      double cantidad = base * in.cantidad;
      if (porcentaje) cantidad /= 100;
      if (codigo != u"*" && !articulos_.contains(fmt(codigo, 25))) continue;  // no such article: passed over
      QList<articulos::ItemCantidad> lotes;
      // An input found without lots in the deposit is not asked again.
      const bool conLotes = codigo != u"*" && !deposito_.isEmpty() && !sinLotes_.contains(fmt(codigo, 25)) &&
                            rutinas.ArticuloTieneLotes(codigo, deposito_, lotes, cantidad);
      if (!conLotes && codigo != u"*") sinLotes_.insert(fmt(codigo, 25));
      if (conLotes) {
        for (const articulos::ItemCantidad& e : lotes)
          if (e.asignado() && e.Cantidad != 0)
            filaInsumo(l, false, codigo, libre, in.unidad, vb::Trim(e.Codigo), e.Cantidad, signo, destino);
      } else {
        filaInsumo(l, false, codigo, libre, in.unidad, {}, cantidad, signo, destino);
      }
    }
  }
}

void PosteoStock::filaInsumo(const lineas::LineaArticulo& l, bool propia, const QString& codigo,
                             const QString& textoLibre, const QString& unidad, const QString& lote, double parte,
                             int signo, bool destino) {
  secuencia_ += 1;
  const QString articulo = fmt(codigo, 25);
  const QString unidadLinea = vb::Trim(l.unidad());
  FilaStock f;
  f.poner(QStringLiteral("TC"), V(QStringLiteral("PE")));
  f.poner(QStringLiteral("IdComprobante"), V(numeroPE_));
  if (!compras_) f.poner(QStringLiteral("IdComplemento"), complemento_);
  f.poner(QStringLiteral("Secuencia"), entero(secuencia_));
  f.poner(QStringLiteral("Fecha"), V(fecha_));
  QString deposito = destino ? destino_ : (blanco(l.deposito()) ? deposito_ : fmt(vb::Trim(l.deposito()), 4));
  f.poner(QStringLiteral("IdDeposito"), textoONulo(deposito));
  f.poner(QStringLiteral("IdArticulo"), V(propia ? fmt(l.clave(), 25) : articulo));
  QString descripcion = propia                  ? vb::Trim(l.descripcion())
                        : codigo == u"*"        ? textoLibre
                                                : articulos_.value(articulo).descripcion;
  if (!(codigo == u"*" && !propia)) descripcion = sinApostrofes(descripcion);
  f.poner(QStringLiteral("Descripcion"), V(descripcion));
  f.poner(QStringLiteral("NroLote"), V(lote.isEmpty() ? QString() : fmt(lote, 25)));
  double coeficiente = 1;
  if (propia) {
    f.poner(QStringLiteral("IdUnidad"), V(fmt(l.unidad(), 4)));
    const double q = l.importeDe(ca::kCantidad).toDouble() * (signo == -1 ? 1 : -1);
    const double vuelta = signo == -1 ? 1 : -1;
    if (bandera(l, ca::kPesable)) {
      f.poner(QStringLiteral("CantidadUD"), importe(l.importeDe(ca::kCantidadBase).toDouble() * vuelta));
      f.poner(QStringLiteral("IdUnidadBase"), V(fmt(vb::Trim(l.textoDe(ca::kUnidadBase)), 4)));
    } else if (confirmaEquiv_) {
      f.poner(QStringLiteral("CantidadUD"), importe(l.importeDe(ca::kCantidadEquiv).toDouble() * vuelta));
      f.poner(QStringLiteral("IdUnidadBase"), V(fmt(vb::Trim(l.unidadEquiv()), 4)));
    } else {
      f.poner(QStringLiteral("CantidadUD"), importe(q));
      f.poner(QStringLiteral("IdUnidadBase"), V(fmt(vb::Trim(l.textoDe(ca::kUnidadBase)), 4)));
    }
  } else {
    f.poner(QStringLiteral("IdUnidad"), unidad.isEmpty() ? V::Null() : V(fmt(unidad, 4)));
    double r = parte * signo;
    if (codigo != u"*" && !vb::EqualsNoCase(unidad, unidadLinea)) {
      const QString clave = articulo + u'|' + unidad.toUpper() + u'|' + unidadLinea.toUpper();
      auto e = equivalencias_.find(clave);
      if (e == equivalencias_.end()) {
        QString operador, desde = unidad;
        double coef = 0;
        bool sinUnidad = false;
        std::optional<articulos::Equivalencia> eq;
        if (articulos::Stock(db_).IdArticuloTieneEquivalencias(articulo, unidadLinea, operador, desde, coef, sinUnidad))
          eq = articulos::Equivalencia{operador, coef};
        e = equivalencias_.emplace(clave, eq).first;
      }
      if (e->second) {
        // A quantity is never divided by a coefficient of 0.
        if (e->second->coeficiente == 0)
          vb::Raise(vb::errInvalidProcCall,
                    QStringLiteral("El insumo %1 tiene un coeficiente de equivalencia nulo").arg(vb::Trim(codigo)));
        coeficiente = e->second->coeficiente;
        if (e->second->operador == u"*")
          r /= coeficiente;
        else
          r *= coeficiente;
      }
    }
    f.poner(QStringLiteral("CantidadUd"), importe(r));
    f.poner(QStringLiteral("IdUnidadBase"), V(fmt(unidadLinea, 4)));
  }
  f.poner(QStringLiteral("equiv_udbase"), importe(coeficiente));
  f.poner(QStringLiteral("Cantidad"), importe(propia ? parte * -signo : parte * signo));
  if (!blanco(caja_)) f.poner(QStringLiteral("IdCaja"), V(fmt(caja_, 4)));
  // Under "PorDefault" each row carries its own article's supplier.
  QString cuenta = vb::Trim(op_.Cuenta);
  if (vb::EqualsNoCase(cuenta, u"PorDefault")) cuenta = cuentaDe(propia ? fmt(l.clave(), 25) : articulo);
  if (!vb::EqualsNoCase(cuenta, u"NULL")) f.poner(QStringLiteral("CuentaProveedor"), V(cuenta));
  QString motivo = motivoGrilla_ ? fmt(vb::Trim(l.textoDe(ca::kMotivoStock)), 4) : motivo_;
  motivo = vb::Trim(sinApostrofes(motivo));
  f.poner(QStringLiteral("IdMotivoStock"), motivo.isEmpty() ? V::Null() : V(fmt(motivo, 4)));
  f.poner(QStringLiteral("PrecioVenta"), importe(0));
  f.poner(QStringLiteral("Importe_S_iva"), importe(0));
  f.poner(QStringLiteral("Costo"),
          V(propia ? l.importeDe(ca::kCosto) : codigo == u"*" ? vb::Currency() : articulos_.value(articulo).costo));
  f.poner(QStringLiteral("Tc_Origen"), V(codigoTipo(tc_)));
  f.poner(QStringLiteral("IdComprobante_Origen"), V(snl_));
  f.poner(QStringLiteral("ControladoPor"), V(l.clave()));
  f.poner(QStringLiteral("Unegocio"), vb::EqualsNoCase(vb::Trim(unegocio_), u"Null") ? V::Null() : V(unegocio_));
  f.poner(QStringLiteral("ARTMONEDA"), V(fmt(op_.ArtMoneda, 4)));
  f.poner(QStringLiteral("ARTCOTIZACION"), V(op_.ArtCotizacion));
  escribir(f.sentencia());
}

void ClsCmnCptes::ActualizaStock(lineas::LineasArticulos& MSFlexGrid2, const QString& TC, const QString& SucNroLetra,
                                 const QString& IdComplemento, const vb::Date& Fecha, OpcionesStock& op) {
  op.HayError = false;
  // A posting started from an event served while other work holds the
  // window is refused: never one posting inside another.
  ui::BusyScope ocupado;
  if (!ocupado) {
    op.HayError = true;
    return;
  }
  DB_Dll& db = sesion().gDB();
  PosteoStock posteo(*this, MSFlexGrid2, TC, SucNroLetra, IdComplemento, Fecha, op, tasaIvaGeneral_, db);
  if (!posteo.preparar()) {
    op.HayError = true;
    return;
  }
  // What the posting hands back, as the caller gave it: a failed posting leaves it so.
  const struct {
    QString LoteFijo, TcOrigen, ComprobanteOrigen, IdMotivoStock;
  } dadas{op.LoteFijo, op.TcOrigen, op.ComprobanteOrigen, op.IdMotivoStock};
  const auto comoDadas = [&] {
    op.LoteFijo = dadas.LoteFijo;
    op.TcOrigen = dadas.TcOrigen;
    op.ComprobanteOrigen = dadas.ComprobanteOrigen;
    op.IdMotivoStock = dadas.IdMotivoStock;
  };
  const qsizetype antes = op.SqlTemp.size();
  std::optional<vb::VbError> error;
  if (op.MuestraCartel) common::CartelInicio(QStringLiteral("Grabando Stock...."), false);
  // Each attempt starts afresh: a number another station took at the same
  // moment undoes everything and the posting runs again.
  const auto enUnidad = [&](DB_Dll& propia, lineas::LineasArticulos& g) {
    try {
      const trabajo::Resultado r = ast::ConNumeroTomado(propia, [&](trabajo::UnidadDeTrabajo&) {
        comoDadas();
        PosteoStock intento(posteo, g, propia);
        intento.correr();
      });
      if (r.error) error = r.error;
    } catch (const vb::VbError& e) {
      // Joined to the caller's unit, which fails with it.
      error = e;
    }
  };
  if (op.GeneraSentenciaSQL) {
    // Collecting mode only hands statements back: it stays on this thread.
    try {
      posteo.correr();
    } catch (const vb::VbError& e) {
      error = e;
    }
  } else if (db.gCnn().TransactionLevel() > 0) {
    // Inside the caller's own transaction on this thread: the posting joins
    // it here (a second connection would wait for its locks).
    enUnidad(db, MSFlexGrid2);
  } else {
    // A job on the worker with a connection of its own holds the unit's
    // transaction; this thread keeps serving its events and the notice. The
    // job works on a copy of the lines, so the window never reads them while
    // they change; what the posting fills in them comes back afterwards.
    lineas::LineasArticulos copia = MSFlexGrid2;
    try {
      trabajoaparte::Correr(db, [&](DB_Dll& propia) {
        enUnidad(propia, copia);
        return !error;
      });
    } catch (const vb::VbError& e) {
      // The worker's connection could not be opened: nothing was written.
      error = e;
    }
    MSFlexGrid2 = std::move(copia);
  }
  if (op.MuestraCartel) common::CartelCerrar();
  if (error) {
    comoDadas();
    op.SqlTemp.resize(antes);
    op.HayError = true;
    ui::MsgBox(error->Description, ui::vbCritical, QStringLiteral("Aviso al operador"));
  }
}
