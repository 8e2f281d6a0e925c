// The margin arithmetic of the list and the grid's events that are neither
// editing nor loading. The margins shown are the grid's own: nothing here
// writes to the database.
#include "FrmTarifario.h"
#include "data/Accesos.h"

#include "common/Formato.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/ConsultaPaginada.h"
#include "grid/CvDbGrid.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/AsideConnection.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/RecordsetBuffer.h"
#include "platform/ado/Field.h"
#include "platform/ado/FieldType.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

using accesos::util;
using accesos::db;

constexpr int kMargenArticulo = 1;
constexpr int kMargenCosto = 9;
constexpr int kMargenUtilidad = 10;

// The key the page's VAT data are kept under: the code as the master
// compares it (without regard to case and trailing blanks).
// (UCase(RTrim(codigo)), without copying a code that has neither.)
QString claveArticulo(const QString& codigo) {
  qsizetype n = codigo.size();
  while (n > 0 && codigo[n - 1] == u' ') --n;
  return (n == codigo.size() ? codigo : codigo.left(n)).toUpper();
}

bool enBlanco(const QString& texto) {
  return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c == u' '; });
}

// FormatoCodigo(.., 25) of the cell; a code stored as it formats (digits
// after blanks, 25 wide) is that already.
QString codigoDeCelda(const ui::FlexGrid* g, int fila) {
  QString celda = g->TextMatrix(fila, kMargenArticulo);
  qsizetype blancos = 0;
  while (blancos < celda.size() && celda[blancos] == u' ') ++blancos;
  const bool digitos = blancos < celda.size() && std::all_of(celda.cbegin() + blancos, celda.cend(), [](QChar c) {
                         return c >= u'0' && c <= u'9';
                       });
  if (digitos && celda.size() == std::max<qsizetype>(25, celda.size() - blancos)) return celda;
  return util().FormatoCodigo(celda, 25);
}

// The VAT data of the rows between two keys, each row's article found by its
// unique code (one index probe per row): a join of the two tables lets
// PostgreSQL hash the whole article table, every code through the
// case-insensitive collation. SQLite probes the code's index either way, and
// the join reads each article once instead of twice (half the time).
QString ivaEntreClaves(qint64 menor, qint64 mayor, ado::Backend motor) {
  const QString sql =
      motor == ado::Backend::Sqlite
          ? QStringLiteral("select T.idarticulo, A.exento, A.TasaIVA from V_TARIFARIO T"
                           " left join v_ma_articulos A on A.idarticulo = T.idarticulo"
                           " where T.ID between %1 and %2")
          : QStringLiteral("select T.idarticulo,"
                           " (select A.exento from v_ma_articulos A where A.idarticulo = T.idarticulo) AS exento,"
                           " (select A.TasaIVA from v_ma_articulos A where A.idarticulo = T.idarticulo) AS TasaIVA"
                           " from V_TARIFARIO T where T.ID between %1 and %2");
  return sql.arg(menor).arg(mayor);
}

// The span of a page's list-row keys, over the rows that name an article:
// when they lie close together (a page in the list's order) the VAT data
// are found through them.
struct SpanClaves {
  qint64 menor = 0, mayor = 0;
  bool hay = false, numeros = true;
  void agregar(const QString& texto) {
    bool ok = false;
    const qint64 id = texto.toLongLong(&ok);
    numeros = numeros && ok;
    if (!ok) return;
    menor = hay ? std::min(menor, id) : id;
    mayor = hay ? std::max(mayor, id) : id;
    hay = true;
  }
  // The statement through the keys of a page of `filas` rows; empty when they do not serve.
  QString sentencia(qint64 filas, ado::Backend motor) const {
    return numeros && hay && mayor - menor < 2 * filas ? ivaEntreClaves(menor, mayor, motor) : QString();
  }
};

}  // namespace

vb::Currency FrmTarifario::CalPorcUtilidad(vb::Currency pBase, vb::Currency pUtilidad, vb::Currency pFinal,
                                           bool pCalUtilidad, bool VentaCIVA, bool Exento, double TasaIVA) const {
  const vb::Variant decimales(DecimalesPrecio);
  // As the amount is shown with the price's decimals.
  const auto redondear = [&](vb::Currency v) { return common::RedondeaMoneda(v, decimales); };
  float tasa = static_cast<float>(TasaIVA);
  if (tasa == 0) tasa = TasaIVAGeneral;
  const bool conIva = VentaCIVA && !Exento;
  const double base = pBase.toDouble();

  vb::Currency valor;
  if (pCalUtilidad) {
    if (pBase <= vb::Currency()) {
      valor = vb::Currency::fromInt(pFinal > vb::Currency() ? 100 : 0);
    } else if (conIva) {
      const vb::Currency sinIva = redondear(vb::Currency::fromDouble(pFinal.toDouble() / (1 + double(tasa) / 100)));
      valor = vb::Currency::fromDouble((sinIva.toDouble() / base - 1) * 100);
    } else {
      valor = vb::Currency::fromDouble((pFinal.toDouble() / base - 1) * 100);
    }
  } else {
    // A margin of 0 on a list with VAT included is the cost plus its VAT, as
    // any other margin: the margin worked out again from that price is 0.
    if (conIva) {
      valor = vb::Currency::fromDouble(base * (pUtilidad.toDouble() / 100 + 1) * (double(tasa) / 100 + 1));
    } else {
      valor = vb::Currency::fromDouble(base * (pUtilidad.toDouble() / 100 + 1));
    }
  }
  return redondear(valor);
}

void FrmTarifario::RecalculaUtilidad(int fila) {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const int desde = fila != 0 ? fila : 1;
  const int hasta = fila != 0 ? fila : g->Rows() - 1;
  // A whole page: each row's article key, found once (empty: no article).
  std::vector<QString> clavesFila;

  if (fila == 0) {
    // The VAT data of every article of the page in one statement: found
    // through the rows' keys when they lie close together (a page in the
    // list's order), else by the articles' codes.
    ivaPagina_.clear();
    QStringList codigos;
    const int colClave = EsCompra ? 23 : 27;
    SpanClaves span;
    span.numeros = colClave < g->Cols();
    clavesFila.resize(size_t(std::max(0, hasta - desde + 1)));
    for (int i = desde; i <= hasta; ++i) {
      const QString codigo = codigoDeCelda(g, i);
      if (enBlanco(codigo)) continue;
      if (span.numeros) span.agregar(g->TextMatrix(i, colClave));
      const QString clave = claveArticulo(codigo);
      clavesFila[size_t(i - desde)] = clave;
      if (ivaPagina_.contains(clave)) continue;
      ivaPagina_.insert(clave, {});
      codigos << codigo;
    }
    if (codigos.isEmpty()) return;
    QString sql = span.sentencia(hasta - desde + 1, db().gCnn().backend());
    if (sql.isEmpty()) {
      for (QString& c : codigos) c = db().SQLValue(vb::Variant(c), QStringLiteral("'")).toString();
      sql = QStringLiteral("select idarticulo,exento,TasaIVA from v_ma_articulos where idarticulo IN (") +
            codigos.join(u',') + u')';
    }
    // The same statement read on the second connection while the grid filled.
    const std::shared_ptr<ado::AsideRead> enCamino = std::exchange(ivaEnCamino_, nullptr);
    std::shared_ptr<ado::RecordsetBuffer> leidas = enCamino ? enCamino->wait() : nullptr;
    // Made from the page as it was read: used only when the grid asks the same.
    if (leidas && enCamino->text() != sql) leidas.reset();
    ado::Recordset rs;
    try {
      if (leidas)
        rs.attach(db().gCnn().core(), leidas, sql, ado::adOpenForwardOnly, ado::adLockReadOnly);
      else
        db().AbrirRecordset(sql, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
      if (rs.State() != ado::adStateClosed) {
        for (; !rs.Eof(); rs.MoveNext()) {
          const vb::Variant exento = rs(1).Value();
          const vb::Variant tasa = rs(2).Value();
          // A row without its article, or an article with incomplete VAT
          // data, keeps the margin it was loaded with.
          if (exento.isNull() || tasa.isNull()) continue;
          const QString clave = claveArticulo(rs(0).Value().toString());
          // Rows of other lists between the page's keys name articles the page may not have.
          auto it = ivaPagina_.find(clave);
          if (it != ivaPagina_.end()) *it = {true, exento.toBool(), tasa.toDouble()};
        }
      }
    } catch (const vb::VbError&) {
      // A page whose VAT data cannot be read keeps the margins it was loaded with.
    }
    try {
      db().CierraRecordset(rs);
    } catch (const vb::VbError&) {
    }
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
      if (it == ivaPagina_.constEnd() || !it->completos) continue;
      exento = it->exento;
      tasa = it->tasa;
    }
    try {
      // The margin cell itself is not read: a margin is worked out from cost and price alone.
      const vb::Currency margen =
          CalPorcUtilidad(util().ValorMoneda(g->TextMatrix(i, kMargenCosto)), vb::Currency(),
                          util().ValorMoneda(g->TextMatrix(i, ColClasePrecioVenta)), true, conIva, exento, tasa);
      g->setTextMatrix(i, kMargenUtilidad, margen.toString());
    } catch (const vb::VbError&) {
      // An amount out of range keeps the cell as it was.
    }
  }
}

bool FrmTarifario::IvaDeFila(int fila, bool& Exento, double& TasaIVA) {
  const QString codigo = codigoDeCelda(CvDbGrid1->MsFlexGrid, fila);
  if (enBlanco(codigo)) return false;
  auto it = ivaPagina_.constFind(claveArticulo(codigo));
  if (it == ivaPagina_.constEnd()) {
    // An article put on the row after the page was read.
    ado::Recordset rs;
    try {
      db().AbrirRecordset(QStringLiteral("select exento,TasaIVA from v_ma_articulos where idarticulo=") +
                              db().SQLValue(vb::Variant(codigo), QStringLiteral("'")).toString(),
                          rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
      DatosIva datos;
      if (rs.State() != ado::adStateClosed && !rs.Eof() && !rs(0).Value().isNull() && !rs(1).Value().isNull())
        datos = {true, rs(0).Value().toBool(), rs(1).Value().toDouble()};
      it = ivaPagina_.insert(claveArticulo(codigo), datos);
      db().CierraRecordset(rs);
    } catch (const vb::VbError&) {
    }
    if (it == ivaPagina_.constEnd()) return false;
  }
  if (!it->completos) return false;
  Exento = it->exento;
  TasaIVA = it->tasa;
  return true;
}

// ---- the grid's events ---------------------------------------------------------------

std::function<QString(const ado::RecordsetBuffer&)> FrmTarifario::ivaTrasPagina() const {
  // Runs on the second connection's worker: it holds copies, nothing of the window.
  return [colClave = (EsCompra ? 23 : 27) - 1, motor = db().gCnn().backend()](const ado::RecordsetBuffer& filas) {
    if (colClave >= filas.columnCount()) return QString();
    const auto texto = [&filas](qsizetype r, int c) {
      return ConsultaPaginada::textoCelda(ado::FieldType::toVariant(filas.value(r, c), filas.fields()[c]));
    };
    SpanClaves span;
    qint64 n = 0;
    for (qsizetype r = 0; r < filas.rowCount(); ++r) {
      if (filas.isDeleted(r)) continue;
      ++n;
      if (!vb::Trim(texto(r, 0)).isEmpty()) span.agregar(texto(r, colClave));
    }
    return span.sentencia(n, motor);
  };
}

void FrmTarifario::adelantarIva(ado::Recordset& pagina) {
  // Read right behind the page on the second connection, when the page was read there.
  ivaEnCamino_ = CvDbGrid1->tomarLecturaTrasPagina();
  if (ivaEnCamino_) return;
  if (pagina.State() == ado::adStateClosed || pagina.Eof()) return;
  // A page read on the first connection: on SQLite its VAT statement (a few
  // milliseconds with the join) is read there too, with the margins; sent to
  // the second one only now, the pages took no less (measured).
  if (db().gCnn().backend() == ado::Backend::Sqlite) return;
  // The keys RecalculaUtilidad will find in the filled grid: the rows with an article code.
  const int colClave = (EsCompra ? 23 : 27) - 1;
  if (colClave >= pagina.Fields().Count()) return;
  SpanClaves span;
  qint64 filas = 0;
  for (pagina.MoveFirst(); !pagina.Eof(); pagina.MoveNext()) {
    ++filas;
    const vb::Variant codigo = pagina(0).Value();
    if (codigo.isNull() || vb::Trim(codigo.toString()).isEmpty()) continue;
    span.agregar(pagina(colClave).Value().toString());
  }
  pagina.MoveFirst();
  const QString sql = span.sentencia(filas, db().gCnn().backend());
  if (!sql.isEmpty()) ivaEnCamino_ = db().gCnn().core()->readAside(sql);
}

void FrmTarifario::CvDbGrid1_PaginaCargada(std::int16_t&) {
  // The page is painted once, with its margins: not also while their VAT
  // data are read (the database layer lets events through).
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const bool apagada = g->testAttribute(Qt::WA_ForceUpdatesDisabled);
  g->setUpdatesEnabled(false);
  RecalculaUtilidad(0);
  // A read sent for a page without articles is not left for a later recalculation.
  ivaEnCamino_.reset();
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
  // The row key is never the current cell (column 23 of a purchase list,
  // 27 of a sales list).
  const int colClave = EsCompra ? 23 : 27;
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
  const auto paso = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const vb::VbError&) {
    }
  };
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
  if (EnterEnEditor) {
    EnterEnEditor = false;
    return;
  }
  ui::MsgBox(QStringLiteral("Para grabar los datos, finalice con la tecla ENTER"), ui::vbInformation,
             QStringLiteral("Aviso al operador"));
}

void FrmTarifario::chkRetorno_Click() {
  chkRetorno->setText(chkRetorno->isChecked() ? QStringLiteral("Próxima &Fila") : QStringLiteral("Próxima &Columna"));
  if (isVisible()) CvDbGrid1->MsFlexGrid->setFocus();
}
