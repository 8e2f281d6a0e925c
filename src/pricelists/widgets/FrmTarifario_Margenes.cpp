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
#include "grid/CvDbGrid_Valores.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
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

// The page's own VAT columns (not shown): the view gives the article's.
const QString kExento = QStringLiteral("kt_demas_exento");
const QString kTasaIva = QStringLiteral("kt_demas_tasaiva");

bool enBlanco(const QString& texto) { return MargenesPagina::enBlanco(texto); }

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
  // The page's own VAT columns, when its rows came with them.
  int colExento = 0, colTasa = 0;
  // A list shown whole: each row's article key, found once (empty: no article).
  std::vector<QString> clavesFila;

  if (fila == 0) {
    const ValoresPagina& pagina = CvDbGrid1->ValoresDePagina();
    colExento = pagina.columna(kExento);
    colTasa = pagina.columna(kTasaIva);
    Edicion.ivaPagina.clear();
    Edicion.ivaEnPagina = colExento > 0 && colTasa > 0;
    if (!Edicion.ivaEnPagina) {
      // A list shown whole: the VAT data of every article of the page, in one statement.
      LecturaCompanera::Valores iva = CvDbGrid1->leerCompanera();
      Edicion.ivaPagina = std::move(iva.porClave);
      clavesFila = std::move(iva.clavesFila);
      if (Edicion.ivaPagina.isEmpty()) return;
    }
  }

  const MargenesLeidos::Ajustes ajustes = ajustesMargenes();
  // The margin column is written whole and announced once.
  const ui::FlexGrid::Changes cambios(*g);
  // Worked out already while the page was read, with the same settings.
  if (const auto* leidos = dynamic_cast<const MargenesLeidos*>(CvDbGrid1->calculoDePagina());
      fila == 0 && colExento > 0 && leidos && leidos->filasHechas() == hasta && leidos->ajustes() == ajustes) {
    leidos->paraCada([&](int i, const vb::Currency& margen, const QString& texto) {
      CvDbGrid1->setValor(i, columnas::kUtilidad, vb::Variant(margen), texto);
    });
    return;
  }
  for (int i = desde; i <= hasta; ++i) {
    DatosIva iva;
    if (colExento > 0) {
      // Each row with its own article's VAT data, as the page read them.
      iva = MargenesLeidos::ivaDeFila([&](int c) { return CvDbGrid1->Valor(i, c); }, colExento, colTasa);
    } else if (clavesFila.empty()) {
      iva.completos = IvaDeFila(i, iva.exento, iva.tasa);
    } else if (const QString& clave = clavesFila[size_t(i - desde)]; !clave.isEmpty()) {
      // Every key of the page was read above.
      if (const auto it = Edicion.ivaPagina.constFind(clave); it != Edicion.ivaPagina.constEnd()) iva = DatosIva::De(*it);
    }
    if (!iva.completos) continue;
    const auto margen = MargenesLeidos::margen(iva, CvDbGrid1->Valor(i, columnas::kCosto),
                                               CvDbGrid1->Valor(i, ajustes.colPrecio), ajustes);
    if (margen) CvDbGrid1->setValor(i, columnas::kUtilidad, vb::Variant(margen->first), margen->second);
  }
}

void FrmTarifario::ivaDeLaPaginaPorArticulo() {
  if (!Edicion.ivaEnPagina) return;
  Edicion.ivaEnPagina = false;
  // The rows as the page read them: a row given another article since has
  // its old article's data in the page's columns.
  const ValoresPagina& pagina = CvDbGrid1->ValoresDePagina();
  const int colExento = pagina.columna(kExento), colTasa = pagina.columna(kTasaIva);
  if (colExento == 0 || colTasa == 0) return;
  for (int i = 1; i <= pagina.filas(); ++i) {
    const QString codigo = codigoFormateado(FilaTarifario::texto(pagina.leido(i, columnas::kArticulo)));
    if (enBlanco(codigo)) continue;
    QString clave = claveArticulo(codigo);
    if (!Edicion.ivaPagina.contains(clave))
      Edicion.ivaPagina.insert(std::move(clave), {pagina.leido(i, colExento), pagina.leido(i, colTasa)});
  }
}

bool FrmTarifario::IvaDeFila(int fila, bool& Exento, double& TasaIVA) {
  const QString codigo = codigoDeFila(*CvDbGrid1, fila);
  if (enBlanco(codigo)) return false;
  ivaDeLaPaginaPorArticulo();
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
  // A paged list reads them with its rows, from the view's own join to the
  // article: no second statement over the page's keys. An article put on a
  // row later, or a list shown whole, goes through the companion read.
  CvDbGrid1->setLecturaCompanera(lecturaIva(Edicion.EsCompra()));
  CvDbGrid1->setColumnasDeMas({QStringLiteral("EXENTO AS ") + kExento, QStringLiteral("TASAIVA AS ") + kTasaIva});
  // The margins of a page read on the second connection are worked out there
  // with its texts; shown if the settings are still the same.
  CvDbGrid1->setCalculoDePagina(
      [this] { return std::make_shared<MargenesLeidos>(ajustesMargenes(), kExento, kTasaIva); });
}

MargenesLeidos::Ajustes FrmTarifario::ajustesMargenes() const {
  return {ChkConIVa->checkState() != Qt::Unchecked, Edicion.ajustes.colClasePrecioVenta, Edicion.ajustes.decimalesPrecio,
          Edicion.ajustes.tasaIVAGeneral};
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
