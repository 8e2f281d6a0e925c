#include "vouchers/lotes/CargaLotesSeries.h"

#include "vouchers/lotes/DatosLotes.h"
#include "vouchers/lotes/ListasPipe.h"

#include "articles/CargaArticulo.h"
#include "config/Cfg.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <cmath>

namespace lotes {

namespace {

const QString kAviso = QStringLiteral("Aviso al Operador");
const QString kAvisoPregunta = QStringLiteral("Aviso al Operador!!!");
const QString kAjustar = QStringLiteral("¿Desea Ajustar la Cantidad Solicitada en el Formulario?");

const corwprint::Utilidades& utilCarga() { return corwprint::Utilidades::instancia(); }

QString plegar(const QString& s) { return s.toCaseFolded(); }

// A typed serial, lot or code may not hold the characters that separate
// list items and key parts: the parallel lists would shift.
bool textoSeguro(const QString& t) { return !t.contains(u'|') && !t.contains(kSeparadorClave); }

}  // namespace

Ajuste AjustarCantidad(double total, double& pedida, bool mostrarForm, const QString& avisoMenor) {
  if (total < pedida && !mostrarForm) {
    ui::MsgBox(avisoMenor, ui::vbInformation, kAvisoPregunta);
    return Ajuste::Menor;
  }
  const QString primera = total > pedida
                              ? QStringLiteral("La suma de las cantidades Informadas, supera a la solicitada en el "
                                               "Formulario de Carga de Datos")
                              : QStringLiteral("La suma de las cantidades Informadas, Es Menor a la solicitada en "
                                               "el Formulario de Carga de Datos");
  if (ui::MsgBox(primera + QStringLiteral("\r\n") + kAjustar, ui::vbYesNo | ui::vbQuestion, kAvisoPregunta) !=
      ui::vbYes) {
    ui::MsgBox(QStringLiteral("Debe Ajustar la suma de las cantidades a :") + TextoCantidad(pedida), ui::vbCritical,
               kAviso);
    return Ajuste::SigueAbierta;
  }
  pedida = total;
  return Ajuste::Ajustada;
}

QString TextoCantidad(double cantidad) {
  // Whole quantities, the usual case, need no regional form.
  if (cantidad == std::trunc(cantidad) && std::fabs(cantidad) < 1e15) return QString::number(qint64(cantidad));
  return vb::Variant(cantidad).toString();
}

double LeeCantidad(const QString& texto) { return utilCarga().ValorDoble(vb::Trim(texto)); }

CargaLotesSeries::CargaLotesSeries(DB_Dll& db) : db_(db) {}

void CargaLotesSeries::Cargar() {
  FormatoSerieAsterisco = vb::EqualsNoCase(vb::Trim(Cfg(QStringLiteral("ART_FormatoSerieAsterisco"))), u"SI");
}

void CargaLotesSeries::CargaDatos() {
  EsSerieYLote = EsSerie && EsLote;
  const QString dep = QStringLiteral(" (Deposito: ") + Deposito + u')';
  if (EsTalle) {
    Caption = QStringLiteral("Talles, Colores, Sexo") + dep;
    if (EsSerieYLote) EsSerieYLote = EsLote = false;
  } else if (EsSerieYLote) {
    Caption = QStringLiteral("Números de Lote y Serie") + dep;
  } else if (EsSerie) {
    Caption = QStringLiteral("Números de Serie") + dep;
  } else if (EsLote) {
    Caption = QStringLiteral("Números de Lote") + dep;
  }
  lblArticulo = articulos::MayusculaInicial(ArticuloDescripcion);
  InicializaGrid();
  VerificaAnteriores();
  VerificaExistenciasEnGrilla();
}

void CargaLotesSeries::InicializaGrid() {
  filas.clear();
  if (EsConsultaDeSerieLote) return;
  const double n = std::nearbyint(Cantidad);
  filas.resize(n > 0 ? std::size_t(n) : 0);
}

int CargaLotesSeries::Cols() const {
  if (EsConsultaDeSerieLote) return 4;
  return EsSerieYLote ? 3 : 2;
}

QString CargaLotesSeries::titulo(int col) const {
  if (EsConsultaDeSerieLote) {
    switch (col) {
      case 0: return EsTalle ? QStringLiteral("TALLE-COLOR-SEXO") : QStringLiteral("LOTE");
      case 1: return QStringLiteral("SERIE");
      case 2: return QStringLiteral("CANT. STOCK");
      case 3: return QStringLiteral("CANT. ");
      default: return {};
    }
  }
  if (EsSerieYLote) {
    if (col == 1) return QStringLiteral("Número de Lote");
    if (col == 2) return QStringLiteral("Número de Serie");
    return {};
  }
  return col == 1 && EsSerie ? QStringLiteral("Número de Serie") : QString();
}

int CargaLotesSeries::anchoEnX(int col) const {
  if (EsConsultaDeSerieLote) {
    // A column the article does not use stays hidden, whatever its header.
    switch (col) {
      case 0: return EsLote || EsTalle ? 18 : 0;
      case 1: return EsSerie ? 25 : 0;
      case 2: return 12;
      case 3: return 25;
      default: return 0;
    }
  }
  if (col == 0) return 0;
  return 25;
}


QString CargaLotesSeries::texto(int fila, int col) const {
  if (fila < 1 || fila > int(filas.size())) return {};
  const FilaCarga& f = filas[std::size_t(fila - 1)];
  if (EsConsultaDeSerieLote) {
    switch (col) {
      case 0: return f.lote;
      case 1: return f.serie;
      case 2: return f.stock ? TextoCantidad(*f.stock) : QString();
      case 3: return f.cantidad ? TextoCantidad(*f.cantidad) : QString();
      default: return {};
    }
  }
  if (EsSerieYLote && col == 1) return f.lote;
  return col == Cols() - 1 ? f.serie : QString();
}

bool CargaLotesSeries::editable(int col) const {
  if (EsConsultaDeSerieLote) return col == 3;
  return col >= 1 && col < Cols();
}

void CargaLotesSeries::poner(int fila, int col, const QString& valor) {
  if (fila < 1 || fila > int(filas.size()) || !editable(col)) return;
  FilaCarga& f = filas[std::size_t(fila - 1)];
  if (EsConsultaDeSerieLote) {
    if (vb::Trim(valor).isEmpty())
      f.cantidad.reset();
    else
      f.cantidad = LeeCantidad(valor);
  } else if (EsSerieYLote && col == 1) {
    f.lote = valor;
  } else {
    f.serie = valor;
  }
}

QString CargaLotesSeries::claveFila(const FilaCarga& f) { return Clave(f.lote, f.serie); }

void CargaLotesSeries::VerificaAnteriores() {
  if (EsConsultaDeSerieLote) {
    const std::vector<FilaStockLote> stock = DatosLotes(db_).FilasStock(Articulo, Deposito);
    huboStock_ = !stock.empty();
    filas.reserve(stock.size() + 1);
    for (const FilaStockLote& s : stock) {
      if (EsSerie)
        filas.push_back({QString(), s.serie, std::nullopt, std::nullopt});
      else
        filas.push_back({s.lote, s.serie, s.cantidad, std::nullopt});
    }
    // Earlier keys no longer in stock come back as rows of their own. Keys
    // are compared whole (lot and serial), so a serial finds its row.
    const QStringList anteriores = Descomponer(Lotes);
    QHash<QString, int> claves;
    if (!anteriores.isEmpty()) {
      claves.reserve(qsizetype(filas.size()));
      for (int i = 0; i < int(filas.size()); ++i) claves.insert(plegar(claveFila(filas[std::size_t(i)])), i);
    }
    for (const QString& item : anteriores) {
      if (item == QString(kSeparadorClave) || claves.contains(plegar(item))) continue;
      const qsizetype sep = item.indexOf(kSeparadorClave);
      FilaCarga f{sep < 0 ? item : item.left(sep), sep < 0 ? QString() : item.mid(sep + 1), 0.0, 0.0};
      claves.insert(plegar(claveFila(f)), int(filas.size()));
      filas.push_back(f);
    }
    if (!huboStock_) return;
    filas.push_back({});
    if (vb::Trim(Lotes).isEmpty()) return;
    // The earlier quantities back on the rows with the same key.
    const QStringList cantidades = Descomponer(Series);
    QHash<QString, qsizetype> posicion;
    for (qsizetype i = anteriores.size() - 1; i >= 0; --i) posicion.insert(plegar(anteriores[i]), i);
    for (FilaCarga& f : filas) {
      const auto it = posicion.constFind(plegar(claveFila(f)));
      const qsizetype i = it == posicion.cend() ? -1 : it.value();
      f.cantidad = i >= 0 && i < cantidades.size() ? LeeCantidad(cantidades[i]) : 0.0;
    }
    return;
  }
  // Entry mode: the earlier texts, one per row, as many as there are rows.
  const auto llenar = [&](QString lista, bool enLote) {
    if (vb::Trim(utilCarga().QuitarCaracteres(lista, QStringLiteral("|"))).isEmpty()) return;
    const QString recortada = vb::Trim(lista);
    QStringView t = recortada;
    for (int i = 0; i < 2 && t.startsWith(u'|'); ++i) t = t.mid(1);
    std::size_t fila = 0;
    while (!vb::Trim(t).isEmpty() && fila < filas.size()) {
      const qsizetype p = t.indexOf(u'|');
      if (p < 0) break;
      (enLote ? filas[fila].lote : filas[fila].serie) = t.left(p).toString();
      ++fila;
      t = t.mid(p + 1);
    }
  };
  if (EsSerieYLote) {
    llenar(LotesAnteriores, true);
    llenar(SeriesAnteriores, false);
  } else {
    llenar(SeriesAnteriores + LotesAnteriores, false);
  }
}

void CargaLotesSeries::VerificaExistenciasEnGrilla() {
  if (!EsConsultaDeSerieLote) return;
  if (!vb::Trim(LotesExistentes).isEmpty()) {
    // What the voucher's other lines took comes off the stock shown: each
    // key's quantities off the first row with that key.
    const QStringList claves = Descomponer(LotesExistentes);
    const QStringList cantidades = Descomponer(SeriesExistentes);
    QHash<QString, double> tomado;
    tomado.reserve(claves.size());
    for (qsizetype i = 0; i < claves.size(); ++i)
      tomado[plegar(claves[i])] += i < cantidades.size() ? LeeCantidad(cantidades[i]) : 0.0;
    for (FilaCarga& f : filas) {
      if (tomado.isEmpty()) break;
      const auto it = tomado.find(plegar(claveFila(f)));
      if (it == tomado.end()) continue;
      if (f.stock) *f.stock -= it.value();
      tomado.erase(it);
    }
  }
  if (vb::Trim(Lotes).isEmpty()) {
    for (FilaCarga& f : filas) f.cantidad = 0.0;
    DistribuyeCantidad();
  }
}

void CargaLotesSeries::DistribuyeCantidad() {
  // A row without stock shown (a serial) offers nothing.
  Distribuir(filas, Cantidad, [](const FilaCarga& f) { return f.stock.value_or(0); });
}

void CargaLotesSeries::CompletaCantidades() {
  double resto = Cantidad;
  for (FilaCarga& f : filas) {
    double v = std::min(std::max(0.0, f.stock.value_or(0)), resto);
    if (v == 0 && resto > 0) v = Cantidad;
    resto -= v;
    f.cantidad = v;
    if (resto <= 0) break;
  }
}

void CargaLotesSeries::CompletaTodoIgual() {
  if (filas.empty() || EsConsultaDeSerieLote) return;
  const auto completar = [&](QString FilaCarga::*campo) {
    const QString primero = vb::Trim(filas[0].*campo);
    for (FilaCarga& f : filas)
      if (vb::Trim(f.*campo).isEmpty()) f.*campo = primero;
  };
  completar(&FilaCarga::serie);
  if (EsSerieYLote) completar(&FilaCarga::lote);
}

double CargaLotesSeries::SumaFilas(int MenosCual) const {
  double s = 0;
  for (int i = 0; i < int(filas.size()); ++i)
    if (i + 1 != MenosCual) s += filas[std::size_t(i)].cantidad.value_or(0);
  return s;
}

bool CargaLotesSeries::ValidaCantidadCantidadPedida() const { return SumaFilas(-1) == Cantidad; }

bool CargaLotesSeries::CampoValida(int fila, int col, const QString& valor) {
  const QString t = vb::Trim(valor);
  const auto rechazo = [](const QString& mensaje) {
    ui::MsgBox(mensaje, ui::vbCritical, kAviso);
    return false;
  };
  if (fila < 1 || fila > int(filas.size()) || !editable(col)) return false;
  if (esCantidad(col)) {
    const double v = LeeCantidad(t);
    if (v < 0) return rechazo(QStringLiteral("La Cantidad no puede ser Menor a Cero"));
    if (v != std::nearbyint(v)) return rechazo(QStringLiteral("No Puede Informase Cantidades que no Sean Enteras"));
    if (!vb::Trim(Deposito).isEmpty())
      IdDeposito = Deposito;
    else if (vb::Trim(IdDeposito).isEmpty())
      IdDeposito = QStringLiteral("Ignorar");
    const FilaCarga& f = filas[std::size_t(fila - 1)];
    QString lote = f.lote, serie = f.serie;
    if (!EsSerieYLote) {
      if (EsLote) serie = QStringLiteral("Ignorar");
      if (EsSerie) lote = QStringLiteral("Ignorar");
    }
    if (v > f.stock.value_or(0) && !vb::Trim(lote).isEmpty() && vb::EqualsNoCase(serie, u"ignorar"))
      return rechazo(QStringLiteral("La Cantidad supera a la cantidad disponible en Stock"));
    return true;
  }
  if (!textoSeguro(t)) return rechazo(QStringLiteral("El texto no puede contener el carácter \"|\" ni el carácter \"") +
                                      kSeparadorClave + u'"');
  if (fila == 1) {
    poner(fila, col, t);
    CompletaTodoIgual();
  }
  return true;
}

void CargaLotesSeries::LlenarAbajo(int fila, int col) {
  if (!editable(col)) return;
  const QString t = vb::Trim(texto(fila, col));
  for (int r = fila + 1; r <= int(filas.size()); ++r) poner(r, col, t);
}

void CargaLotesSeries::BlanquearAbajo(int fila, int col) {
  if (!editable(col)) return;
  for (int r = fila + 1; r <= int(filas.size()); ++r) poner(r, col, QString());
}

CargaLotesSeries::Aceptacion CargaLotesSeries::CmdAceptar_Click() {
  // A list whose items are all blank is no list (a grid without rows).
  const auto armar = [](const QStringList& items) {
    for (const QString& i : items)
      if (!vb::Trim(i).isEmpty()) return Armar(items);
    return QString();
  };
  if (EsConsultaDeSerieLote) {
    if (!ValidaCantidadCantidadPedida()) {
      const Ajuste a = AjustarCantidad(SumaFilas(-1), Cantidad, MostrarForm,
                                       QStringLiteral("El Stock es Menor a la cantidad solicitada "));
      if (a == Ajuste::Menor) return Aceptacion::StockMenor;
      if (a == Ajuste::SigueAbierta) return Aceptacion::SigueAbierta;
    }
    QStringList claves, cantidades;
    claves.reserve(qsizetype(filas.size()));
    cantidades.reserve(qsizetype(filas.size()));
    for (const FilaCarga& f : filas) {
      claves << claveFila(f);
      cantidades << (f.cantidad ? TextoCantidad(*f.cantidad) : QStringLiteral("-"));
    }
    Lotes = armar(claves);
    Series = armar(cantidades);
    aceptado_ = true;
    return Aceptacion::Aceptada;
  }
  CompletaTodoIgual();
  if (EsSerie && FormatoSerieAsterisco) {
    for (const FilaCarga& f : filas) {
      const QString t = vb::Trim(f.serie);
      if (!t.isEmpty() && !t.contains(u'*')) {
        ui::MsgBox(QStringLiteral("Segun configuracion del sistema, debe informar NRODESERIE * CANTIDAD \r\n"
                                  "Verifique la configuracion del sistema - Stock / Otros"),
                   ui::vbOKOnly);
        return Aceptacion::SigueAbierta;
      }
    }
  }
  const auto lista = [&](QString FilaCarga::*campo) {
    QStringList items;
    items.reserve(qsizetype(filas.size()));
    for (const FilaCarga& f : filas) {
      const QString t = vb::Trim(f.*campo);
      items << (t.isEmpty() ? QStringLiteral("-") : t);
    }
    return armar(items);
  };
  if (EsSerieYLote) {
    Lotes = lista(&FilaCarga::lote);
    Series = lista(&FilaCarga::serie);
  } else if (EsLote) {
    Lotes = lista(&FilaCarga::serie);
    Series.clear();
  } else {
    Series = lista(&FilaCarga::serie);
    Lotes.clear();
  }
  aceptado_ = true;
  return Aceptacion::Aceptada;
}

}  // namespace lotes
