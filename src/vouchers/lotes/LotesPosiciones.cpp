#include "vouchers/lotes/LotesPosiciones.h"

#include "vouchers/lotes/CargaLotesSeries.h"
#include "vouchers/lotes/DatosLotes.h"
#include "vouchers/lotes/ListasPipe.h"

#include "articles/CargaArticulo.h"
#include "articles/costos/Stock.h"
#include "data/DB_Dll.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QHash>

namespace lotes {

namespace {

const QString kAvisoPos = QStringLiteral("Aviso al Operador");

QString plegarPos(const QString& s) { return vb::Trim(s).toCaseFolded(); }

}  // namespace

LotesPosiciones::LotesPosiciones(DB_Dll& db) : db_(db) {}

void LotesPosiciones::CargaDatos() {
  EsPosicionYLote = EsPosicion && EsLote;
  const QString dep = QStringLiteral(" (Deposito: ") + Deposito + u')';
  if (EsPosicionYLote)
    Caption = QStringLiteral("Posiciones y Lotes") + dep;
  else if (EsPosicion)
    Caption = QStringLiteral("Posiciones") + dep;
  else if (EsLote)
    Caption = QStringLiteral("Números de Lote") + dep;
  lblArticulo = articulos::MayusculaInicial(ArticuloDescripcion);
  InicializaGrid();
  VerificaAnteriores();
}

void LotesPosiciones::InicializaGrid() { filas.clear(); }

QString LotesPosiciones::titulo(int col) const {
  switch (col) {
    case 0: return QStringLiteral("POSICION");
    case 1: return conLotes() ? QStringLiteral("LOTE") : QString();
    case 2: return QStringLiteral("UNIDAD");
    case 3: return QStringLiteral("DISPONIBLE");
    case 4: return QStringLiteral("CANT.");
    default: return {};
  }
}

bool LotesPosiciones::columnaOculta(int col) const { return col == 1 && !conLotes(); }

QString LotesPosiciones::texto(int fila, int col) const {
  if (fila < 1 || fila > int(filas.size())) return {};
  const FilaPosicion& f = filas[std::size_t(fila - 1)];
  switch (col) {
    case 0: return f.deposito ? QStringLiteral("DEPOSITO ") + Deposito : f.posicion;
    case 1: return f.lote;
    case 2: return f.unidad;
    case 3: return TextoCantidad(f.disponible);
    case 4: return f.cantidad ? TextoCantidad(*f.cantidad) : QString();
    default: return {};
  }
}

void LotesPosiciones::poner(int fila, const QString& valor) {
  if (fila < 1 || fila > int(filas.size())) return;
  FilaPosicion& f = filas[std::size_t(fila - 1)];
  if (vb::Trim(valor).isEmpty())
    f.cantidad.reset();
  else
    f.cantidad = LeeCantidad(valor);
}

void LotesPosiciones::VerificaAnteriores() {
  if (!EsPosicion && !EsLote) return;
  // Lots alone are taken like positions and lots: the rows say where each
  // lot is kept, and both lists come back.
  const bool lotes = conLotes();
  DatosLotes datos(db_);
  const articulos::Stock stock(db_);
  const corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  for (const FilaLayout& l : datos.FilasLayout(Articulo, Deposito, lotes)) {
    QString base = util.FormatoCodigo(l.unidadBase, 4);
    double disponible = 0;
    try {
      disponible = stock.ConvierteUnidadEquivalenteInversa(Articulo, base, l.disponible, IUNIDAD);
    } catch (const vb::VbError& e) {
      if (e.Number != vb::errDivisionByZero) throw;
      // A stock kept in a unit that converts by 0 has no quantity to offer:
      // the loading ends here, as at any failure, and the user is told why.
      ui::MsgBox(QStringLiteral("El coeficiente de equivalencia entre las unidades ") + vb::Trim(base) +
                     QStringLiteral(" y ") + vb::Trim(IUNIDAD) +
                     QStringLiteral(" es cero, verifique las equivalencias del articulo"),
                 ui::vbCritical, kAvisoPos);
      return;
    }
    filas.push_back({l.posicion, l.lote, IUNIDAD, disponible, lotes ? std::optional<double>(0.0) : std::nullopt, false});
  }
  if (const std::optional<double> sinPosicion = datos.SaldoSinPosicion(Articulo, Deposito))
    filas.push_back({QString(), QString(), QString(), *sinPosicion, 0.0, true});

  if (!EsConsultaDePosicionLote) {
    DistribuyeCantidad();
    return;
  }
  const PosicionesLotes anteriores = DescomponerPosiciones(PosicionesAnteriores, LotesAnteriores);
  if (anteriores.malformada) {
    db_.TratamientoErrores(vb::VbError(vb::errInvalidProcCall, vb::VbError::standardDescription(vb::errInvalidProcCall)),
                           18, QStringLiteral("Cuenta_Series_Y_Lotes%"));
    return;
  }
  // Each earlier item on the first row of its position (and lot); an empty
  // position on the depot row. An item matching no row is not shown.
  QHash<QString, int> primera;
  for (int i = int(filas.size()) - 1; i >= 0; --i) {
    const FilaPosicion& f = filas[std::size_t(i)];
    primera.insert(f.deposito ? QString(kSeparadorClave) : plegarPos(f.posicion) + kSeparadorClave + (lotes ? plegarPos(f.lote) : QString()), i);
  }
  for (qsizetype i = 0; i < anteriores.posiciones.size(); ++i) {
    const QString pos = anteriores.posiciones[i];
    const QString lote = i < anteriores.lotes.size() ? anteriores.lotes[i] : QString();
    const QString clave = vb::Trim(pos).isEmpty() ? QString(kSeparadorClave)
                                                   : plegarPos(pos) + kSeparadorClave + (lotes ? plegarPos(lote) : QString());
    const auto it = primera.constFind(clave);
    if (it != primera.cend()) filas[std::size_t(it.value())].cantidad = LeeCantidad(anteriores.cantidades[i]);
  }
}

void LotesPosiciones::DistribuyeCantidad() {
  Distribuir(filas, Cantidad1, [](const FilaPosicion& f) { return f.disponible; });
}

double LotesPosiciones::SumaFilas(int MenosCual) const {
  double s = 0;
  for (int i = 0; i < int(filas.size()); ++i)
    if (i + 1 != MenosCual) s += filas[std::size_t(i)].cantidad.value_or(0);
  return s;
}

bool LotesPosiciones::ValidaCantidadCantidadPedida() const { return SumaFilas(-1) == Cantidad1; }

bool LotesPosiciones::CampoValida(int fila, const QString& valor) {
  if (fila < 1 || fila > int(filas.size())) return false;
  const double v = LeeCantidad(valor);
  QString mensaje;
  if (v < 0)
    mensaje = QStringLiteral("La Cantidad no puede ser Menor a Cero");
  else if (v > filas[std::size_t(fila - 1)].disponible)
    mensaje = QStringLiteral("No hay disponible para esa posicion");
  if (mensaje.isEmpty()) return true;
  ui::MsgBox(mensaje, ui::vbCritical, kAvisoPos);
  return false;
}

void LotesPosiciones::Toolbar1_ButtonClick(int boton, int fila) {
  if (boton == 3) {
    for (FilaPosicion& f : filas) f.cantidad = 0.0;
    DistribuyeCantidad();
    return;
  }
  if (fila < 1 || fila > int(filas.size())) return;
  const std::optional<double> valor = boton == 1 ? filas[std::size_t(fila - 1)].cantidad : std::optional<double>(0.0);
  if (boton != 1 && boton != 2) return;
  for (std::size_t r = std::size_t(fila); r < filas.size(); ++r) filas[r].cantidad = valor;
}

LotesPosiciones::Aceptacion LotesPosiciones::CmdAceptar_Click() {
  if (!ValidaCantidadCantidadPedida() &&
      AjustarCantidad(SumaFilas(-1), Cantidad1, MostrarForm,
                      QStringLiteral("La suma de cantidades informadas es Menor a la cantidad solicitada ")) !=
          Ajuste::Ajustada)
    return Aceptacion::SigueAbierta;
  QString posiciones(u'|'), lotes(u'|');
  for (const FilaPosicion& f : filas) {
    if (!f.cantidad || *f.cantidad == 0) continue;
    posiciones += (f.deposito ? QString() : vb::Trim(f.posicion)) + u'*' + TextoCantidad(*f.cantidad) + u'|';
    lotes += (f.deposito ? QString() : vb::Trim(f.lote)) + u'|';
  }
  if (EsPosicion || EsLote) Posiciones = posiciones;
  if (conLotes()) Lotes = lotes;
  aceptado_ = true;
  return Aceptacion::Aceptada;
}

}  // namespace lotes
