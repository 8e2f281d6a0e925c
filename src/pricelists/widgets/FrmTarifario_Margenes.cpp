// The margin arithmetic of the list and the grid's events that are neither
// editing nor loading. The margins shown are the grid's own: nothing here
// writes to the database.
#include "FrmTarifario.h"
#include "pricelists/ColumnasTarifario.h"
#include "pricelists/FilaTarifario.h"
#include "pricelists/MargenTarifario.h"
#include "pricelists/MargenesPagina.h"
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

}  // namespace

vb::Currency FrmTarifario::CalPorcUtilidad(vb::Currency pBase, vb::Currency pUtilidad, vb::Currency pFinal,
                                           bool pCalUtilidad, bool VentaCIVA, bool Exento, double TasaIVA) const {
  return PorcentajeUtilidad(pBase, pUtilidad, pFinal, pCalUtilidad, VentaCIVA, Exento, TasaIVA,
                            {Edicion.ajustes.decimalesPrecio, Edicion.ajustes.tasaIVAGeneral});
}

void FrmTarifario::RecalculaUtilidad(int fila) {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const int desde = fila != 0 ? fila : 1;
  const int hasta = fila != 0 ? fila : g->Rows() - 1;
  // A whole page: each row's article key, found once (empty: no article).
  std::vector<QString> clavesFila;

  if (fila == 0) {
    // The VAT data read right behind the page, and the margins worked out there.
    if (CvDbGrid1->companeraTrasPagina() && Edicion.margenesPagina && ponerMargenesAparte(*Edicion.margenesPagina)) return;
    // The VAT data of every article of the page, in one statement.
    LecturaCompanera::Valores iva = CvDbGrid1->leerCompanera();
    Edicion.ivaPagina = std::move(iva.porClave);
    if (Edicion.ivaPagina.isEmpty()) return;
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
      const auto it = Edicion.ivaPagina.constFind(clave);
      if (it == Edicion.ivaPagina.constEnd()) continue;
      const DatosIva datos = DatosIva::De(*it);
      if (!datos.completos) continue;
      exento = datos.exento;
      tasa = datos.tasa;
    }
    // The margin cell itself is not read: a margin is worked out from cost and price alone.
    const auto importes = MargenesPagina::importesDe(CvDbGrid1->Valor(i, columnas::kCosto), CvDbGrid1->Valor(i, Edicion.ajustes.colClasePrecioVenta));
    // An amount out of range keeps the cell as it was.
    if (!importes) continue;
    try {
      const vb::Currency margen =
          CalPorcUtilidad(importes->first, vb::Currency(), importes->second, true, conIva, exento, tasa);
      CvDbGrid1->setValor(i, columnas::kUtilidad, vb::Variant(margen), MargenesPagina::textoMargen(margen));
    } catch (const vb::VbError&) {
      // An amount out of range keeps the cell as it was.
    }
  }
}

bool FrmTarifario::IvaDeFila(int fila, bool& Exento, double& TasaIVA) {
  const QString codigo = codigoDeFila(*CvDbGrid1, fila);
  if (enBlanco(codigo)) return false;
  auto it = Edicion.ivaPagina.constFind(claveArticulo(codigo));
  if (it == Edicion.ivaPagina.constEnd()) {
    // An article put on the row after the page was read.
    const std::optional<std::vector<vb::Variant>> leidos = CvDbGrid1->leerCompaneraDe(codigo);
    if (!leidos) return false;
    it = Edicion.ivaPagina.insert(claveArticulo(codigo), *leidos);
  }
  const DatosIva datos = DatosIva::De(*it);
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
  auto m = std::make_shared<MargenesPagina>();
  m->conIva = ChkConIVa->checkState() != Qt::Unchecked;
  m->decimales = Edicion.ajustes.decimalesPrecio;
  m->tasaGeneral = Edicion.ajustes.tasaIVAGeneral;
  m->colPrecio = Edicion.ajustes.colClasePrecioVenta;
  m->colClave = columnas::deClave(Edicion.EsCompra());
  Edicion.margenesPagina = m;
  auto entradas = [m](const LecturaCompanera::Filas& filas, const std::vector<QString>& claves, bool simultaneo) {
    m->anotar(filas, claves, simultaneo);
  };
  auto margenes = [m](const LecturaCompanera::Valores& valores) { m->calcular(valores); };
  CvDbGrid1->setLecturaCompanera(lecturaIva(Edicion.EsCompra()), {std::move(entradas), std::move(margenes)});
}

bool FrmTarifario::ponerMargenesAparte(const MargenesPagina& m) {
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
  ui::soltarAparte(std::make_shared<QHash<QString, std::vector<vb::Variant>>>(std::exchange(Edicion.ivaPagina, m.iva)));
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
