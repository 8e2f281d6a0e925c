// Counting the rows, the page list, the page statement and loading a page.
#include "CvDbGrid.h"
#include "CvDbGrid_Internos.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/TratamientoErrores2.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Math.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>
#include <optional>

using namespace cvdbgrid;

namespace {

// Closes the override cursor however the block is left.
struct RelojDeArena {
  RelojDeArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~RelojDeArena() { QApplication::restoreOverrideCursor(); }
};

// Keeps the inner grid from painting while a page is put together. The
// progress bar repaints the window at every step, and each of those repaints
// would otherwise paint the half-built page again. A grid whose painting the
// host switched off stays off.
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

bool parentesisParejos(const QString& t) { return t.count(u'(') == t.count(u')'); }

// The row count of a SELECT as one COUNT(*) over its FROM part, so that
// counting never brings the rows over. Empty when the text is not a plain
// SELECT (TOP, DISTINCT, grouping, unions, procedure calls, sub-selects in the
// select list): those are counted by reading their result.
QString sentenciaConteo(const QString& texto) {
  const QString t = vb::Trim(Antes(texto, u"Order by"));
  if (Pos(t, u"SELECT ") != 1 || !parentesisParejos(t)) return {};
  for (const char16_t* impide : {u"SELECT TOP", u"SELECT DISTINCT", u" group by ", u" union ", u"exec ", u" having "})
    if (Tiene(t, impide)) return {};
  const qsizetype desde = Pos(t, u" FROM ");
  if (desde == 0) return {};
  const qsizetype otraSelect = Pos(t, u"select", 2);
  if (otraSelect > 0 && otraSelect < desde) return {};
  return QStringLiteral("SELECT COUNT(*) AS Registros") + t.mid(desde - 1);
}

QString textoCelda(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

}  // namespace

void CvDbGrid::ceder() { QCoreApplication::processEvents(); }

void CvDbGrid::CargarPaginas() {
  vb::ErrorProtocol e([](const vb::VbError& err) { return TratamientoErrores2(err, 18, QStringLiteral("CargarPaginas")); });
  e.run([&] {
    Pbar->setRange(0, 100);
    ceder();
    Pbar->setValue(30);
    Pbar->show();
    CmdCancel->show();
    PicMsg->hide();
  });
  if (e.left() || CancelarCarga_) return;
  if (TotalRegistros_ == 0) e.run([&] { contarRegistros(); });
  int paginas = 0;
  e.run([&] {
    Pbar->setValue(70);
    if (PageSize_ <= 0) {
      paginas = TotalRegistros_ > 0 ? 1 : 0;
    } else {
      paginas = int((std::int64_t(TotalRegistros_) + PageSize_ - 1) / PageSize_);
    }
    llenarSelectorPaginas(paginas);
    ceder();
  });
  e.run([&] {
    Pbar->setValue(90);
    const auto ultima = std::int16_t(std::min(paginas, 32767));
    if (ultima < PaginaActual_) PaginaActual_ = ultima;
    UltimaPagina_ = ultima;
  });
  e.run([&] {
    if (cboPagSelect->count() == 0) {
      const QSignalBlocker quieto(cboPagSelect);
      cboPagSelect->addItem(QStringLiteral("1"));
      cboPagSelect->setCurrentIndex(-1);
      AjustarAnchos();
    }
  });
  e.run([&] {
    ceder();
    Pbar->setValue(100);
    MostrarPagina();
  });
  e.run([&] {
    ceder();
    CmdCancel->hide();
    Pbar->hide();
  });
}

void CvDbGrid::contarRegistros() {
  QString conteo;
  if (!FiltroBusqueda_.isEmpty()) {
    const bool eleccion = !vb::Trim(CamposSel_).isEmpty();
    const QString base =
        Tiene(sql_, u"Order by")
            ? Antes(sql_, u"Order by")
            : QStringLiteral("SELECT ") + AliasCampos(eleccion ? CamposSel_ : Campos_) + vb::Mid(sql_, Pos(sql_, u" FROM"));
    conteo = base + (Tiene(sql_, u"Where") ? QStringLiteral(" and ") : QStringLiteral(" where ")) + FiltroBusqueda_;
    conteo.replace(u'|', u',');
  } else {
    conteo = sql_;
  }
  DB_Dll& db = sesion().gDB();
  ado::Recordset rs;
  QStringList nombres = nombresSonda_;
  std::int32_t total = 0;
  {
    RelojDeArena reloj;
    ceder();
    SqlExportacion_ = conteo;
    const QString rapido = sentenciaConteo(conteo);
    if (!rapido.isEmpty()) {
      db.AbrirRecordset(rapido, rs, {}, 0, 1, -1, true);
      if (rs.State() != ado::adStateClosed && !rs.Eof()) total = rs(0).Value().toLong();
    }
    if (rapido.isEmpty() || rs.State() == ado::adStateClosed) {
      db.AbrirRecordset(conteo, rs, {}, 0, 1, -1, true);
      if (rs.State() != ado::adStateClosed) {
        total = std::int32_t(rs.RecordCount());
        nombres.clear();
        for (int i = 0; i < rs.Fields().Count(); ++i) nombres << rs.Fields().Item(i).Name();
      }
    }
    ceder();
  }
  TotalRegistros_ = total;
  if (total == 0) {
    FiltroBusqueda_.clear();
    grillaVacia(nombres, true);
    ceder();
  }
  db.CierraRecordset(rs);
}

// The grid of a result without rows: the names in the header and one empty row.
void CvDbGrid::grillaVacia(const QStringList& nombres, bool columnaDeMas) {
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

void CvDbGrid::CargarPagina(std::int16_t Cual) {
  if (Cual > UltimaPagina_ || Cual < 1) return;
  PaginaActual_ = Cual;
  lblPaginas->setText(QStringLiteral(" Página %1 de %2").arg(Cual).arg(UltimaPagina_));
  if (Cual - 1 < cboPagSelect->count()) cboPagSelect->setCurrentIndex(Cual - 1);
  MostrarPagina();
}

void CvDbGrid::ArmarCondicion() {
  if (!Tiene(sql_, u"WHERE")) {
    CondicionWhere_ = FiltroBusqueda_.isEmpty() ? QString() : QStringLiteral(" where ") + FiltroBusqueda_;
    return;
  }
  const qsizetype desde = Pos(sql_, u"WHERE");
  const qsizetype orden = Pos(sql_, u"ORDER BY");
  CondicionWhere_ = orden > 0 ? vb::Mid(sql_, desde, std::max<qsizetype>(0, orden - desde)) : vb::Mid(sql_, desde);
  if (!FiltroBusqueda_.isEmpty()) CondicionWhere_ += QStringLiteral(" AND ") + FiltroBusqueda_;
}

// The order of the page statements. Rows that tie under the shown order would
// come in any order, and the skip list and the page could then disagree: the
// key goes last so that every page is the same set of rows each time.
QString CvDbGrid::ordenPagina() const {
  const QString clave = PrimaryKey_.isEmpty() ? QStringLiteral("ID") : PrimaryKey_;
  if (vb::Trim(OrderBy_).isEmpty()) return QStringLiteral(" Order by ") + clave + u' ';
  const qsizetype por = Pos(OrderBy_, u"order by");
  const QStringList terminos = vb::Mid(OrderBy_, por > 0 ? por + 8 : 1).split(u',');
  for (QString t : terminos) {
    t = vb::Trim(t);
    for (const QString& sentido : {QStringLiteral(" asc"), QStringLiteral(" desc")})
      if (t.endsWith(sentido, Qt::CaseInsensitive)) t = vb::Trim(t.left(t.size() - sentido.size()));
    t.remove(u'[').remove(u']');
    t = t.mid(t.lastIndexOf(u'.') + 1);
    if (vb::EqualsNoCase(t, clave)) return OrderBy_;
  }
  return OrderBy_ + QStringLiteral(", ") + clave + u' ';
}

QString CvDbGrid::SqlPaginacion() {
  if (Tiene(sql_, u" join ") || Tiene(sql_, u" group by ")) return {};
  const qsizetype desde = Pos(sql_, u"FROM ") + 5;
  const qsizetype blanco = vb::InStr(desde, sql_, u" ");
  const QString O = vb::Trim(blanco > 0 ? vb::Mid(sql_, desde, blanco - desde) : vb::Mid(sql_, desde));
  if (PrimaryKey_.isEmpty()) PrimaryKey_ = QStringLiteral("ID");
  const QString K = PrimaryKey_;
  const std::int32_t S = std::int32_t(vb::Round(double(PageSize_) * vb::Val(cboPagSelect->currentText()) - double(PageSize_)));
  const QString W = CondicionWhere_;
  const QString B = ordenPagina();
  const bool oracle = Tiene(sesion().gDB().gProveedor, u"ORACLE");
  const QString tam = QString::number(PageSize_);
  QString t;
  if (!oracle) {
    t = QStringLiteral(" FROM (SELECT TOP ") + tam + QStringLiteral(" *  FROM ") + O + QStringLiteral(" WHERE ") + K +
        QStringLiteral(" NOT IN (SELECT TOP ") + QString::number(S) + u' ' + K + QStringLiteral(" FROM ") + O + u' ' +
        W + u' ' + B + QStringLiteral(") ");
  } else {
    t = QStringLiteral(" FROM (SELECT *  FROM ") + O + QStringLiteral(" WHERE ROWNUM<=") + tam + QStringLiteral(" AND ") +
        K + QStringLiteral(" NOT IN (SELECT ") + K + QStringLiteral(" FROM ") + O + u' ' + W +
        (vb::Trim(W).isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + QStringLiteral(" ROWNUM<=") +
        QString::number(S) + u' ' + B + QStringLiteral(") ");
  }
  if (Find_ != 1 && !FiltroBusqueda_.isEmpty()) t += QStringLiteral(" and ") + FiltroBusqueda_;
  QString C = Cambiar(W, u"where ", u"");
  if (!vb::Trim(FiltroBusqueda_).isEmpty()) {
    C = Cambiar(C, QString(QStringLiteral(" and ") + FiltroBusqueda_), u"");
    C = Cambiar(C, FiltroBusqueda_, u"");
  }
  if (!vb::Trim(C).isEmpty()) t += QStringLiteral(" and ") + C;
  t += u' ' + B;
  t += oracle ? QStringLiteral(")  Paginacion ") : QStringLiteral(") AS Paginacion ");
  return t;
}

void CvDbGrid::CargarGrid() {
  vb::ErrorProtocol e([](const vb::VbError& err) { return TratamientoErrores2(err, 18, QStringLiteral("CargarGrid")); });
  QString sentencia;
  const bool eleccion = !vb::Trim(CamposSel_).isEmpty();
  e.run([&] {
    Pbar->setRange(0, 100);
    Pbar->setValue(10);
    ArmarOrden();
    Pbar->setValue(20);
  });
  e.run([&] {
    ArmarCondicion();
    sentencia = QStringLiteral("SELECT ");
    Pbar->setValue(30);
  });
  e.run([&] {
    // List commas travel as "|" while the statement is built; the comma of a
    // decimal type travels as "â" until then.
    if (eleccion) {
      CamposSel_.replace(u',', u'|');
    } else {
      Campos_.replace(QStringLiteral("Decimal(10,2)"), QStringLiteral("Decimal(14â2)"), Qt::CaseInsensitive);
      Campos_.replace(u',', u'|');
      Campos_.replace(u'â', u',');
    }
  });
  e.run([&] {
    sentencia += u' ' + AliasCampos(eleccion ? CamposSel_ : Campos_);
    Pbar->setValue(40);
  });
  e.run([&] { sentencia += u' ' + SqlPaginacion() + u' ' + CondicionWhere_ + u' ' + ordenPagina(); });
  if (e.left()) return;

  DB_Dll& db = sesion().gDB();
  ado::Recordset rs;
  Paso([&] {
    Pbar->setValue(50);
    if (Tiene(sql_, u"exec ") || Tiene(sql_, u" join ") || Tiene(sql_, u" group by ")) sentencia = sql_;
    sentencia.replace(u'|', u',');
    db.AbrirRecordset(sentencia, rs, {}, 0, 1, -1, true);
    Pbar->setValue(60);
  });
  Paso([&] {
    ado::Errors& errores = db.gCnn().Errors();
    if (errores.Count() > 0 && errores.Item(0).NativeError == 207) {
      // A column the page statement names does not exist: show the query whole.
      sentencia = sql_;
      errores.Clear();
      db.AbrirRecordset(sentencia, rs, {}, 0, 1, -1, true);
    }
  });
  std::optional<PinturaEnPausa> pausa(std::in_place, MsFlexGrid);
  Paso([&] {
    if (rs.State() == ado::adStateClosed || rs.Eof()) {
      QStringList nombres;
      if (rs.State() != ado::adStateClosed) {
        for (int i = 0; i < rs.Fields().Count(); ++i) nombres << rs.Fields().Item(i).Name();
      } else {
        nombres = nombresSonda_;
      }
      FiltroBusqueda_.clear();
      TotalRegistros_ = 0;
      grillaVacia(nombres, false);
    } else {
      volcarPagina(rs);
    }
  });
  Paso([&] {
    db.CierraRecordset(rs);
    Pbar->setValue(70);
  });
  Paso([&] {
    if (!AnchoColFijo_) AjustarColumnas();
    Pbar->setValue(80);
  });
  Paso([&] {
    SincronizarControles();
    Pbar->setValue(90);
  });
  Paso([&] {
    AsignarOrdinal();
    // The finished page is painted with the bar's last step.
    pausa.reset();
    Pbar->setValue(100);
  });
  pausa.reset();
  CancelarCarga_ = false;
  emit PaginaCargada(PaginaActual_);
  Pbar->setValue(0);
}

// Row 0 the field names, column 0 the ordinals, the records from row 1 in statement order.
void CvDbGrid::volcarPagina(ado::Recordset& rs) {
  const ado::Fields campos = rs.Fields();
  const int n = int(campos.Count());
  const long filas = rs.RecordCount();
  MsFlexGrid->setRedraw(false);
  MsFlexGrid->Clear();
  MsFlexGrid->setRows(int(filas) + 1);
  MsFlexGrid->setCols(n + 1);
  MsFlexGrid->setFixedRows(1);
  MsFlexGrid->setFixedCols(1);
  for (int c = 0; c < n; ++c) MsFlexGrid->setTextMatrix(0, c + 1, campos.Item(c).Name());
  int r = 1;
  for (rs.MoveFirst(); !rs.Eof() && r <= filas; rs.MoveNext(), ++r) {
    for (int c = 0; c < n; ++c) MsFlexGrid->setTextMatrix(r, c + 1, textoCelda(campos.Item(c).Value()));
  }
  MsFlexGrid->setRedraw(true);
}

void CvDbGrid::SincronizarControles() {
  Paso([&] {
    if (CboRegistros->currentText().isEmpty() && PageSize_ == 0) {
      SinRecargaPagina_ = true;
      CboRegistros->setCurrentIndex(0);
      SinRecargaPagina_ = false;
    } else {
      CboRegistros->setEditText(QString::number(PageSize_));
    }
  });
  Paso([&] {
    if (cboPagSelect->currentText().isEmpty()) {
      const int entrada = UltimaPagina_ < PaginaActual_ ? UltimaPagina_ - 1 : PaginaActual_ - 1;
      if (entrada >= 0 && entrada < cboPagSelect->count()) cboPagSelect->setCurrentIndex(entrada);
    }
  });
  Paso([&] {
    if (CboFiltroCampo->currentText().isEmpty() && CboFiltroCampo->count() > 0) CboFiltroCampo->setCurrentIndex(0);
  });
  Paso([&] {
    if (ColumnaOrden_ < MsFlexGrid->Cols()) {
      MsFlexGrid->setRow(0);
      MsFlexGrid->setCol(ColumnaOrden_);
      if (OrdenSent_ == 1) MsFlexGrid->setCellBackColor(217 | (246 << 8) | (210 << 16));
      if (OrdenSent_ == 2) MsFlexGrid->setCellBackColor(238 | (214 << 8) | (238 << 16));
    }
  });
  Paso([&] {
    for (int c = 0; c < MsFlexGrid->Cols(); ++c) {
      if (MsFlexGrid->ColWidth(c) == 0)
        MsFlexGrid->setColWidth(c, anchoTexto(int(MsFlexGrid->TextMatrix(0, c).size()) * 2));
    }
  });
}
