// The margin arithmetic of the list and the grid's events that are neither
// editing nor loading. The margins shown are the grid's own: nothing here
// writes to the database.
#include "FrmTarifario.h"
#include "pricelists/ColumnasTarifario.h"
#include "pricelists/FilaTarifario.h"
#include "pricelists/MargenTarifario.h"
#include "data/Accesos.h"

#include "grid/ConsultaPaginada.h"
#include "grid/widgets/CvDbGrid.h"
#include "grid/LecturaCompanera.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/SoltarAparte.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

using accesos::util;

// The key the page's VAT data are kept under: the code as the master
// compares it (without regard to case and trailing blanks).
QString claveArticulo(const QString& codigo) { return LecturaCompanera::claveDe(codigo); }

bool enBlanco(const QString& texto) {
  return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c == u' '; });
}

// FormatoCodigo(.., 25) of a code cell; a code stored as it formats (digits
// after blanks, 25 wide) is that already.
QString codigoFormateado(const QString& celda) {
  qsizetype blancos = 0;
  while (blancos < celda.size() && celda[blancos] == u' ') ++blancos;
  const bool digitos = blancos < celda.size() && std::all_of(celda.cbegin() + blancos, celda.cend(), [](QChar c) {
                         return c >= u'0' && c <= u'9';
                       });
  if (digitos && celda.size() == std::max<qsizetype>(25, celda.size() - blancos)) return celda;
  return util().FormatoCodigo(celda, 25);
}

QString codigoDeFila(const CvDbGrid& g, int fila) {
  return codigoFormateado(FilaTarifario::texto(g.Valor(fila, columnas::kArticulo)));
}

// Two values of a cell alike: the same value, or none either.
bool mismoValor(const vb::Variant& a, const vb::Variant& b) {
  const bool sinA = a.isNull() || a.isEmpty(), sinB = b.isNull() || b.isEmpty();
  if (sinA || sinB) return sinA == sinB;
  return a.type() == b.type() && a == b;
}

// A row's cost and price as amounts; none when either is no amount.
std::optional<std::pair<vb::Currency, vb::Currency>> importesDe(const vb::Variant& costo, const vb::Variant& precio) {
  const std::optional<vb::Currency> c = FilaTarifario::importe(costo), p = FilaTarifario::importe(precio);
  if (!c || !p) return std::nullopt;
  return std::pair(*c, *p);
}

// A margin as the grid shows every amount of its column.
QString textoMargen(const vb::Currency& margen) { return ConsultaPaginada::textoCelda(vb::Variant(margen)); }


// The VAT data of the master's article, the list rows found by their keys.
LecturaCompanera::Definicion lecturaIva(bool esCompra) {
  LecturaCompanera::Definicion d;
  d.tabla = QStringLiteral("v_ma_articulos");
  d.clave = QStringLiteral("idarticulo");
  d.columnas = QStringList{QStringLiteral("exento"), QStringLiteral("TasaIVA")};
  d.tablaPagina = QStringLiteral("V_TARIFARIO");
  d.clavePagina = QStringLiteral("ID");
  d.colClave = columnas::kArticulo;
  d.colClavePagina = columnas::deClave(esCompra);
  d.valorClave = codigoFormateado;
  return d;
}

// An article's VAT data as read; incomplete without the article or with a null.
template <class Datos>
Datos datosIva(const std::vector<vb::Variant>& valores) {
  if (valores.size() < 2 || valores[0].isNull() || valores[1].isNull()) return {};
  return {true, valores[0].toBool(), valores[1].toDouble()};
}

}  // namespace

vb::Currency FrmTarifario::CalPorcUtilidad(vb::Currency pBase, vb::Currency pUtilidad, vb::Currency pFinal,
                                           bool pCalUtilidad, bool VentaCIVA, bool Exento, double TasaIVA) const {
  return PorcentajeUtilidad(pBase, pUtilidad, pFinal, pCalUtilidad, VentaCIVA, Exento, TasaIVA,
                            {Edicion.ajustes.decimalesPrecio, Edicion.ajustes.tasaIVAGeneral});
}

// The margins of a page read on the second connection, worked out there
// from the page's cells (the texts the grid is filled with) and the VAT data
// read right behind it, with the window's settings at the load.
struct FrmTarifario::MargenesAparte {
  // A margin worked out, and its text.
  struct MargenFila {
    vb::Currency valor;
    QString texto;
    explicit MargenFila(const vb::Currency& m) : valor(m), texto(textoMargen(m)) {}
  };
  // The settings.
  bool conIva = false;
  vb::Currency decimales;
  float tasaGeneral = 0;
  int colPrecio = 0;
  int colClave = 0;
  // Made from the page: the grid's columns, and per row the values of the
  // cells they were worked out from.
  int columnas = 0;
  std::vector<vb::Variant> codigos, claves, costos, precios;
  // Per row, its article key (empty: no article), its cost and price (none:
  // no article, or an amount out of range) and its margin as it most likely
  // is (see previsto()); the VAT data by key.
  std::vector<QString> clavesFila;
  std::vector<std::optional<std::pair<vb::Currency, vb::Currency>>> importes;
  std::vector<std::optional<MargenFila>> previstos;
  // Whether they are worked out ahead: while the VAT data are read beside
  // them; else they come right after, on the same thread.
  bool adelantados = false;
  QHash<QString, std::vector<vb::Variant>> iva;
  // Per row, the margin; none: the cell keeps what it has.
  std::vector<std::optional<MargenFila>> margenes;

  // Whether a row's margin with these VAT data is the one worked out before
  // they came: on a list without VAT the data play no part, on one with VAT
  // that of an article that is not exempt, at the general rate (or 0, which
  // stands for it; the margin works with the rate as a float).
  bool previsto(const DatosIva& datos) const {
    const float tasa = static_cast<float>(datos.tasa);
    return adelantados && (!conIva || (!datos.exento && (tasa == 0 || tasa == tasaGeneral)));
  }

  // Room for a page of `filas` rows, made once (a page is thousands of rows).
  void reservar(size_t filas) {
    for (auto* v : {&codigos, &claves, &costos, &precios}) v->reserve(filas);
    clavesFila.reserve(filas);
    importes.reserve(filas);
    previstos.reserve(filas);
  }

  void olvidar() {
    columnas = 0;
    for (auto* v : {&codigos, &claves, &costos, &precios}) v->clear();
    clavesFila.clear();
    importes.clear();
    previstos.clear();
    iva.clear();
    margenes.clear();
  }
};

void FrmTarifario::RecalculaUtilidad(int fila) {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const int desde = fila != 0 ? fila : 1;
  const int hasta = fila != 0 ? fila : g->Rows() - 1;
  // A whole page: each row's article key, found once (empty: no article).
  std::vector<QString> clavesFila;

  if (fila == 0) {
    // The VAT data read right behind the page, and the margins worked out there.
    if (CvDbGrid1->companeraTrasPagina() && margenesAparte_ && ponerMargenesAparte(*margenesAparte_)) return;
    // The VAT data of every article of the page, in one statement.
    LecturaCompanera::Valores iva = CvDbGrid1->leerCompanera();
    ivaPagina_ = std::move(iva.porClave);
    if (ivaPagina_.isEmpty()) return;
    clavesFila = std::move(iva.clavesFila);
  }

  const bool conIva = ChkConIVa->checkState() != Qt::Unchecked;
  for (int i = desde; i <= hasta; ++i) {
    bool exento = false;
    double tasa = 0;
    if (clavesFila.empty()) {
      if (!IvaDeFila(i, exento, tasa)) continue;
    } else {
      // Every key of the page was read above.
      const QString& clave = clavesFila[size_t(i - desde)];
      if (clave.isEmpty()) continue;
      const auto it = ivaPagina_.constFind(clave);
      if (it == ivaPagina_.constEnd()) continue;
      const DatosIva datos = datosIva<DatosIva>(*it);
      if (!datos.completos) continue;
      exento = datos.exento;
      tasa = datos.tasa;
    }
    // The margin cell itself is not read: a margin is worked out from cost and price alone.
    const auto importes = importesDe(CvDbGrid1->Valor(i, columnas::kCosto), CvDbGrid1->Valor(i, Edicion.ajustes.colClasePrecioVenta));
    // An amount out of range keeps the cell as it was.
    if (!importes) continue;
    try {
      const vb::Currency margen =
          CalPorcUtilidad(importes->first, vb::Currency(), importes->second, true, conIva, exento, tasa);
      CvDbGrid1->setValor(i, columnas::kUtilidad, vb::Variant(margen), textoMargen(margen));
    } catch (const vb::VbError&) {
      // An amount out of range keeps the cell as it was.
    }
  }
}

bool FrmTarifario::IvaDeFila(int fila, bool& Exento, double& TasaIVA) {
  const QString codigo = codigoDeFila(*CvDbGrid1, fila);
  if (enBlanco(codigo)) return false;
  auto it = ivaPagina_.constFind(claveArticulo(codigo));
  if (it == ivaPagina_.constEnd()) {
    // An article put on the row after the page was read.
    const std::optional<std::vector<vb::Variant>> leidos = CvDbGrid1->leerCompaneraDe(codigo);
    if (!leidos) return false;
    it = ivaPagina_.insert(claveArticulo(codigo), *leidos);
  }
  const DatosIva datos = datosIva<DatosIva>(*it);
  if (!datos.completos) return false;
  Exento = datos.exento;
  TasaIVA = datos.tasa;
  return true;
}

// ---- the grid's events ---------------------------------------------------------------

void FrmTarifario::ivaDePagina() {
  // They run beside the page's read, on other threads (see LecturaCompanera):
  // they hold the state and copies of the settings, nothing of the window.
  // The window reads the state only once the read they belong to is done.
  auto m = std::make_shared<MargenesAparte>();
  m->conIva = ChkConIVa->checkState() != Qt::Unchecked;
  m->decimales = Edicion.ajustes.decimalesPrecio;
  m->tasaGeneral = Edicion.ajustes.tasaIVAGeneral;
  m->colPrecio = Edicion.ajustes.colClasePrecioVenta;
  m->colClave = columnas::deClave(Edicion.EsCompra());
  margenesAparte_ = m;
  // Per row, the values of the cells the margin comes from, its amounts and
  // its margin as it most likely is.
  auto entradas = [m](const LecturaCompanera::Filas& filas, const std::vector<QString>& claves, bool simultaneo) {
    m->olvidar();
    m->adelantados = simultaneo;
    if (!(m->colPrecio >= 1 && m->colPrecio < filas.columnas() && columnas::kCosto < filas.columnas())) return;
    m->columnas = filas.columnas();
    const bool conClave = m->colClave < m->columnas;
    m->reservar(size_t(std::max(0, filas.filas())));
    for (int r = 0; r < filas.filas(); ++r) {
      m->codigos.push_back(filas.valor(r, columnas::kArticulo));
      m->claves.push_back(conClave ? filas.valor(r, m->colClave) : vb::Variant());
      m->costos.push_back(filas.valor(r, columnas::kCosto));
      m->precios.push_back(filas.valor(r, m->colPrecio));
      m->clavesFila.push_back(claves[size_t(r)]);
      m->importes.emplace_back();
      m->previstos.emplace_back();
      if (m->clavesFila.back().isEmpty()) continue;
      // An amount out of range: the row keeps its margin.
      m->importes.back() = importesDe(m->costos.back(), m->precios.back());
      if (!m->importes.back() || !m->adelantados) continue;
      // Worked out here, before the VAT data come.
      try {
        m->previstos.back().emplace(PorcentajeUtilidad(m->importes.back()->first, vb::Currency(),
                                                       m->importes.back()->second, true, m->conIva, false,
                                                       m->tasaGeneral, {m->decimales, m->tasaGeneral}));
      } catch (const vb::VbError&) {
        // Out of range at the general rate: worked out again with the article's.
      }
    }
  };
  // The VAT data by article, then every row's margin.
  auto margenes = [m](const LecturaCompanera::Valores& valores) {
    // Shared with the read, not copied: the window keeps them for the page.
    m->iva = valores.porClave;
    m->margenes.resize(m->clavesFila.size());
    for (size_t i = 0; i < m->clavesFila.size(); ++i) {
      if (m->clavesFila[i].isEmpty() || !m->importes[i]) continue;
      const auto it = m->iva.constFind(m->clavesFila[i]);
      if (it == m->iva.constEnd()) continue;
      const DatosIva datos = datosIva<DatosIva>(*it);
      if (!datos.completos) continue;
      if (m->previsto(datos)) {
        m->margenes[i] = m->previstos[i];
        continue;
      }
      try {
        m->margenes[i].emplace(PorcentajeUtilidad(m->importes[i]->first, vb::Currency(), m->importes[i]->second, true,
                                                  m->conIva, datos.exento, datos.tasa, {m->decimales, m->tasaGeneral}));
      } catch (const vb::VbError&) {
        // An amount out of range keeps the cell as it was.
      }
    }
  };
  CvDbGrid1->setLecturaCompanera(lecturaIva(Edicion.EsCompra()), {std::move(entradas), std::move(margenes)});
}

bool FrmTarifario::ponerMargenesAparte(const MargenesAparte& m) {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const size_t filas = size_t(std::max(0, g->Rows() - 1));
  // Worked out with the settings of now, from the values the grid holds.
  if (m.columnas != g->Cols() || m.margenes.size() != filas || m.conIva != (ChkConIVa->checkState() != Qt::Unchecked) ||
      m.decimales != Edicion.ajustes.decimalesPrecio || m.tasaGeneral != Edicion.ajustes.tasaIVAGeneral || m.colPrecio != Edicion.ajustes.colClasePrecioVenta ||
      m.colClave != columnas::deClave(Edicion.EsCompra()))
    return false;
  const bool conClave = m.colClave < g->Cols();
  for (size_t i = 0; i < filas; ++i) {
    const int fila = int(i) + 1;
    const auto igual = [&](int columna, const vb::Variant& v) { return mismoValor(CvDbGrid1->Valor(fila, columna), v); };
    if (!igual(columnas::kArticulo, m.codigos[i]) || !igual(columnas::kCosto, m.costos[i]) ||
        !igual(m.colPrecio, m.precios[i]) || (conClave && !igual(m.colClave, m.claves[i])))
      return false;
  }
  // The page before's go on another thread.
  ui::soltarAparte(std::make_shared<QHash<QString, std::vector<vb::Variant>>>(std::exchange(ivaPagina_, m.iva)));
  for (size_t i = 0; i < filas; ++i)
    if (m.margenes[i]) CvDbGrid1->setValor(int(i) + 1, columnas::kUtilidad, vb::Variant(m.margenes[i]->valor), m.margenes[i]->texto);
  return true;
}

void FrmTarifario::CvDbGrid1_PaginaCargada(std::int16_t&) {
  // The page is painted once, with its margins: not also while their VAT
  // data are read (the database layer lets events through).
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const bool apagada = g->testAttribute(Qt::WA_ForceUpdatesDisabled);
  g->setUpdatesEnabled(false);
  RecalculaUtilidad(0);
  if (!apagada) g->setUpdatesEnabled(true);
}

void FrmTarifario::CvDbGrid1_MsFlexGridClick() {
  CampoActivo = CvDbGrid1->txtEdit;
  TextPropiedades(CampoActivo, CvDbGrid1->MsFlexGrid->Col());
}

void FrmTarifario::CvDbGrid1_MsFlexGridEnterCell() {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  CampoActivo = CvDbGrid1->txtEdit;
  TextPropiedades(CampoActivo, g->Col());
  // The row key is never the current cell.
  const int colClave = columnas::deClave(Edicion.EsCompra());
  if (g->Col() == colClave) g->setCol(colClave - 1);
  cmdCompletar->setEnabled(ColEdit(g->Col(), g->Row()));
}

void FrmTarifario::CvDbGrid1_MSFlexGridKeyDown(std::int16_t& KeyCode, std::int16_t&) {
  MsflexKey(CvDbGrid1->MsFlexGrid, KeyCode);
  CampoActivo = CvDbGrid1->txtEdit;
  TextPropiedades(CampoActivo, CvDbGrid1->MsFlexGrid->Col());
  CampoActivo->setText(vb::Trim(CampoActivo->text()));
}

void FrmTarifario::CvDbGrid1_MSFlexGridMouseDown(std::int16_t& Button, std::int16_t&, float&, float&) {
  if (Button == ui::vbRightButton) CmdConsultar();
}

void FrmTarifario::CvDbGrid1_MSFlexGridRowColChange() {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  // The ruler under the row is a nicety: a step that fails is passed over.
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  const auto paso = [&e](const std::function<void()>& f) { e.run(f); };
  paso([&] { PicRegla->setFixedWidth(std::max(0, CvDbGrid1->width() - ui::TwipsToPixels(400))); });
  paso([&] {
    PicRegla->move(CvDbGrid1->x() + ui::TwipsToPixels(100),
                   CvDbGrid1->y() + g->y() + ui::TwipsToPixels(g->CellTop() + g->CellHeight()));
  });
  paso([&] {
    PicRegla->setVisible(true);
    PicRegla->raise();
  });
}

void FrmTarifario::CvDbGrid1_txtEditLostFocus() {
  if (Edicion.enterEnEditor) {
    Edicion.enterEnEditor = false;
    return;
  }
  ui::MsgBox(QStringLiteral("Para grabar los datos, finalice con la tecla ENTER"), ui::vbInformation,
             QStringLiteral("Aviso al operador"));
}

void FrmTarifario::chkRetorno_Click() {
  chkRetorno->setText(chkRetorno->isChecked() ? QStringLiteral("Próxima &Fila") : QStringLiteral("Próxima &Columna"));
  if (isVisible()) CvDbGrid1->MsFlexGrid->setFocus();
}
