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

QString codigoDeCelda(const ui::FlexGrid* g, int fila) { return codigoFormateado(g->TextMatrix(fila, kMargenArticulo)); }

// A margin as the grid shows every amount: CStr, with the regional decimal separator.
QString textoMargen(const vb::Currency& margen) { return vb::Variant(margen).toString(); }

// The VAT data of the rows between two keys, each row's article found by its
// unique code (one index probe per row): a plain join of the two tables lets
// PostgreSQL hash the whole article table, every code through the
// case-insensitive collation; the lateral look-up (kept apart by its TOP 1)
// probes once per row where two sub-selects probed twice. SQLite probes the
// code's index either way, and the join reads each article once.
QString ivaEntreClaves(qint64 menor, qint64 mayor, ado::Backend motor) {
  const QString sql =
      motor == ado::Backend::Sqlite
          ? QStringLiteral("select T.idarticulo, A.exento, A.TasaIVA from V_TARIFARIO T"
                           " left join v_ma_articulos A on A.idarticulo = T.idarticulo"
                           " where T.ID between %1 and %2")
          : QStringLiteral("select T.idarticulo, A.exento, A.TasaIVA from V_TARIFARIO T"
                           " left join lateral (select top 1 exento, TasaIVA from v_ma_articulos"
                           " where idarticulo = T.idarticulo) A on true"
                           " where T.ID between %1 and %2");
  return sql.arg(menor).arg(mayor);
}

// One row of the page's VAT statement, kept under its article's key when the
// page has that article. A row without its article, or an article with
// incomplete VAT data, leaves the margin the row was loaded with.
template <class Iva>
void anotarIva(Iva& iva, const vb::Variant& codigo, const vb::Variant& exento, const vb::Variant& tasa) {
  if (exento.isNull() || tasa.isNull()) return;
  // Rows of other lists between the page's keys name articles the page may not have.
  auto it = iva.find(claveArticulo(codigo.toString()));
  if (it != iva.end()) *it = {true, exento.toBool(), tasa.toDouble()};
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

// The window's margin arithmetic with its settings given (it also runs on the
// second connection's worker, for a page read there).
static vb::Currency porcentajeUtilidad(vb::Currency pBase, vb::Currency pUtilidad, vb::Currency pFinal, bool pCalUtilidad,
                                       bool VentaCIVA, bool Exento, double TasaIVA, const vb::Currency& decimalesPrecio,
                                       float tasaGeneral) {
  const vb::Variant decimales(decimalesPrecio);
  // As the amount is shown with the price's decimals.
  const auto redondear = [&](vb::Currency v) { return common::RedondeaMoneda(v, decimales); };
  float tasa = static_cast<float>(TasaIVA);
  if (tasa == 0) tasa = tasaGeneral;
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

vb::Currency FrmTarifario::CalPorcUtilidad(vb::Currency pBase, vb::Currency pUtilidad, vb::Currency pFinal,
                                           bool pCalUtilidad, bool VentaCIVA, bool Exento, double TasaIVA) const {
  return porcentajeUtilidad(pBase, pUtilidad, pFinal, pCalUtilidad, VentaCIVA, Exento, TasaIVA, DecimalesPrecio,
                            TasaIVAGeneral);
}

// The margins of a page read on the second connection, worked out there
// from the page's cells (the texts the grid is filled with) and the VAT data
// read right behind it, with the window's settings at the load.
struct FrmTarifario::MargenesAparte {
  // The settings.
  bool conIva = false;
  vb::Currency decimales;
  float tasaGeneral = 0;
  int colPrecio = 0;
  int colClave = 0;
  // Made by the worker from the page: the grid's columns, and per row the
  // texts of the cells they were read from.
  int columnas = 0;
  std::vector<QString> codigos, claves, costos, precios;
  // Per row, its article key (empty: no article), its cost and price (none:
  // no article, or an amount out of range) and its margin as it most likely
  // is (see previsto()); the VAT data by key.
  std::vector<QString> clavesFila;
  std::vector<std::optional<std::pair<vb::Currency, vb::Currency>>> importes;
  std::vector<std::optional<QString>> previstos;
  // Whether they are worked out ahead: beside PostgreSQL's VAT statement;
  // SQLite's is read in this process, right after, on the same thread.
  bool adelantados = false;
  QHash<QString, DatosIva> iva;
  // Per row, the margin's text; none: the cell keeps what it has.
  std::vector<std::optional<QString>> margenes;

  // Whether a row's margin with these VAT data is the one worked out before
  // they came: on a list without VAT the data play no part, on one with VAT
  // that of an article that is not exempt, at the general rate (or 0, which
  // stands for it; the margin works with the rate as a float).
  bool previsto(const DatosIva& datos) const {
    const float tasa = static_cast<float>(datos.tasa);
    return adelantados && (!conIva || (!datos.exento && (tasa == 0 || tasa == tasaGeneral)));
  }

  void olvidar() {
    columnas = 0;
    for (auto* v : {&codigos, &claves, &costos, &precios, &clavesFila}) v->clear();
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
    const std::shared_ptr<ado::AsideRead> enCamino = std::exchange(ivaEnCamino_, nullptr);
    std::shared_ptr<ado::RecordsetBuffer> leidas;
    if (enCamino && std::exchange(ivaConMargenes_, false)) {
      leidas = enCamino->wait();
      if (leidas && margenesAparte_ && ponerMargenesAparte(*margenesAparte_)) return;
    }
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
    // A read sent alone is waited for only now: it runs while the keys are found.
    if (enCamino && !leidas) leidas = enCamino->wait();
    // Made from the page as it was read: used only when the grid asks the same.
    if (leidas && enCamino->text() != sql) leidas.reset();
    ado::Recordset rs;
    try {
      if (leidas)
        rs.attach(db().gCnn().core(), leidas, sql, ado::adOpenForwardOnly, ado::adLockReadOnly);
      else
        db().AbrirRecordset(sql, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
      if (rs.State() != ado::adStateClosed) {
        for (; !rs.Eof(); rs.MoveNext()) anotarIva(ivaPagina_, rs(0).Value(), rs(1).Value(), rs(2).Value());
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
      g->setTextMatrix(i, kMargenUtilidad, textoMargen(margen));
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
    } catch (const vb::VbError& err) {
      // The row keeps its margin; the failure is not silent.
      vb::ErrorProtocol::log(QStringLiteral("IvaDeFila"), err);
    }
    if (it == ivaPagina_.constEnd()) return false;
  }
  if (!it->completos) return false;
  Exento = it->exento;
  TasaIVA = it->tasa;
  return true;
}

// ---- the grid's events ---------------------------------------------------------------

ado::AsideFollowUp FrmTarifario::ivaTrasPagina() {
  // They run on the second connection's worker and its helpers (see
  // ado::AsideConnection::send): they hold the state and copies of the settings,
  // nothing of the window. The window reads the state only once the read
  // they belong to is done.
  auto m = std::make_shared<MargenesAparte>();
  m->conIva = ChkConIVa->checkState() != Qt::Unchecked;
  m->decimales = DecimalesPrecio;
  m->tasaGeneral = TasaIVAGeneral;
  m->colPrecio = ColClasePrecioVenta;
  m->colClave = EsCompra ? 23 : 27;
  m->adelantados = db().gCnn().backend() != ado::Backend::Sqlite;
  margenesAparte_ = m;
  const auto celda = [](const ado::RecordsetBuffer& filas, qsizetype r, int col) {
    // Grid column c shows the page's column c - 1.
    return ConsultaPaginada::textoCelda(ado::FieldType::toVariant(filas.value(r, col - 1), filas.fields()[col - 1]));
  };
  const auto sirve = [m](const ado::RecordsetBuffer& filas) {
    const int n = filas.columnCount();
    return m->colPrecio >= 1 && m->colPrecio <= n && kMargenCosto <= n;
  };
  // The page's VAT statement, as RecalculaUtilidad builds it from the filled
  // grid: only the keys of the rows with an article are needed for it, the
  // rest is made beside it while it runs.
  auto texto = [m, motor = db().gCnn().backend(), celda, sirve](const ado::RecordsetBuffer& filas) {
    if (!sirve(filas) || m->colClave > filas.columnCount()) return QString();
    SpanClaves span;
    qint64 cuenta = 0;
    for (qsizetype r = 0; r < filas.rowCount(); ++r) {
      if (filas.isDeleted(r)) continue;
      ++cuenta;
      // A code formats blank only when it is blank.
      if (enBlanco(celda(filas, r, kMargenArticulo))) continue;
      span.agregar(celda(filas, r, m->colClave));
      if (!span.numeros) return QString();
    }
    return span.sentencia(cuenta, motor);
  };
  // Per row, the texts of the cells the margin comes from, its article key,
  // its amounts and its margin as it most likely is.
  auto entradas = [m, celda, sirve](const ado::RecordsetBuffer& filas) {
    m->olvidar();
    if (!sirve(filas)) return;
    m->columnas = filas.columnCount() + 1;
    const bool conClave = m->colClave < m->columnas;
    for (qsizetype r = 0; r < filas.rowCount(); ++r) {
      if (filas.isDeleted(r)) continue;
      m->codigos.push_back(celda(filas, r, kMargenArticulo));
      m->claves.push_back(conClave ? celda(filas, r, m->colClave) : QString());
      m->costos.push_back(celda(filas, r, kMargenCosto));
      m->precios.push_back(celda(filas, r, m->colPrecio));
      const QString codigo = codigoFormateado(m->codigos.back());
      m->importes.emplace_back();
      m->previstos.emplace_back();
      if (enBlanco(codigo)) {
        m->clavesFila.emplace_back();
        continue;
      }
      m->clavesFila.push_back(claveArticulo(codigo));
      m->iva[m->clavesFila.back()];
      try {
        m->importes.back() = std::pair(util().ValorMoneda(m->costos.back()), util().ValorMoneda(m->precios.back()));
      } catch (const vb::VbError&) {
        // An amount out of range: the row keeps its margin.
        continue;
      }
      if (!m->adelantados) continue;
      // Worked out here, before the VAT data come.
      try {
        m->previstos.back() = textoMargen(porcentajeUtilidad(m->importes.back()->first, vb::Currency(),
                                                             m->importes.back()->second, true, m->conIva, false,
                                                             m->tasaGeneral, m->decimales, m->tasaGeneral));
      } catch (const vb::VbError&) {
      }
    }
  };
  // The VAT data by article, then every row's margin.
  auto margenes = [m](const ado::RecordsetBuffer& filas) {
    // The VAT columns take few values: each converted once, as the one before it.
    struct Ultimo {
      QVariant leido;
      vb::Variant valor;
    };
    Ultimo exento, tasa;
    const auto valor = [&filas](qsizetype r, int c, Ultimo* u) {
      const QVariant& leido = filas.value(r, c);
      if (u && leido.typeId() == u->leido.typeId() && leido == u->leido && !u->leido.isNull()) return u->valor;
      vb::Variant v = ado::FieldType::toVariant(leido, filas.fields()[c]);
      if (u) *u = {leido, v};
      return v;
    };
    for (qsizetype r = 0; r < filas.rowCount(); ++r) {
      if (filas.isDeleted(r) || filas.columnCount() < 3) continue;
      anotarIva(m->iva, valor(r, 0, nullptr), valor(r, 1, &exento), valor(r, 2, &tasa));
    }
    m->margenes.resize(m->clavesFila.size());
    for (size_t i = 0; i < m->clavesFila.size(); ++i) {
      if (m->clavesFila[i].isEmpty() || !m->importes[i]) continue;
      const auto it = m->iva.constFind(m->clavesFila[i]);
      if (it == m->iva.constEnd() || !it->completos) continue;
      if (m->previsto(*it)) {
        m->margenes[i] = m->previstos[i];
        continue;
      }
      try {
        m->margenes[i] = textoMargen(porcentajeUtilidad(m->importes[i]->first, vb::Currency(), m->importes[i]->second,
                                                        true, m->conIva, it->exento, it->tasa, m->decimales,
                                                        m->tasaGeneral));
      } catch (const vb::VbError&) {
      }
    }
  };
  return {std::move(texto), std::move(margenes), std::move(entradas)};
}

bool FrmTarifario::ponerMargenesAparte(const MargenesAparte& m) {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const size_t filas = size_t(std::max(0, g->Rows() - 1));
  // Worked out with the settings of now, from the cells the grid shows.
  if (m.columnas != g->Cols() || m.margenes.size() != filas || m.conIva != (ChkConIVa->checkState() != Qt::Unchecked) ||
      m.decimales != DecimalesPrecio || m.tasaGeneral != TasaIVAGeneral || m.colPrecio != ColClasePrecioVenta ||
      m.colClave != (EsCompra ? 23 : 27))
    return false;
  const bool conClave = m.colClave < g->Cols();
  for (size_t i = 0; i < filas; ++i) {
    const int fila = int(i) + 1;
    if (g->TextMatrix(fila, kMargenArticulo) != m.codigos[i] || g->TextMatrix(fila, kMargenCosto) != m.costos[i] ||
        g->TextMatrix(fila, m.colPrecio) != m.precios[i] || (conClave && g->TextMatrix(fila, m.colClave) != m.claves[i]))
      return false;
  }
  ivaPagina_ = m.iva;
  for (size_t i = 0; i < filas; ++i)
    if (m.margenes[i]) g->setTextMatrix(int(i) + 1, kMargenUtilidad, *m.margenes[i]);
  return true;
}

void FrmTarifario::adelantarIva(ado::Recordset& pagina) {
  // Read right behind the page on the second connection, when the page was
  // read there, with the margins.
  ivaEnCamino_ = CvDbGrid1->tomarLecturaTrasPagina();
  ivaConMargenes_ = bool(ivaEnCamino_);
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
  ivaConMargenes_ = false;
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
