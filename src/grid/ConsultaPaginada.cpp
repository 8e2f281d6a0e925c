// The query analysis, the count, the page statements, the search and the
// sort of the paged grid.
#include "ConsultaPaginada.h"
#include "CvDbGrid_Internos.h"

#include "common/FormatoImporte.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/AsideConnection.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/FieldType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetBuffer.h"
#include "platform/ado/SqlLexer.h"
#include "platform/ado/SqlTranslator.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Math.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QRegularExpression>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>

using namespace cvdbgrid;

namespace {

// Views whose rows are the rows of their first table one for one (the other
// tables are LEFT JOINed on unique keys), with the columns they take from it
// under the same name. A condition on those columns alone counts the same
// rows on the table, without the joins the view carries.
struct VistaDeTabla {
  QStringView vista;
  QStringView tabla;
  QStringList columnas;
};

const std::vector<VistaDeTabla>& vistasDeTabla() {
  static const std::vector<VistaDeTabla> vistas = {
      {u"VT_TARIFARIO_ARTICULOS", u"V_TARIFARIO",
       QStringLiteral("ID IDLISTA TIPOLISTA NOMBRE IDARTICULO IDARTICULOPROVEEDOR DESCRIPCIONARTICULO IDUNIDAD RUBRO "
                      "COSTO UTILIDAD PRECIO1 PRECIO2 PRECIO3 PRECIO4 PRECIO5 PRECIO6 PRECIO7 PRECIO8 CANTIDADOF2 "
                      "PRECIO9 CANTIDADOF3 PRECIO10 IDMONEDA POLITICAPRECIOS FHOFERTADESDE FHOFERTAHASTA CONIVA DTO1 "
                      "DTO2 DTO3 DTO4 DTO5 DTO6 DTO7 DTO8 DTO9 REC1 REC2 REC3")
           .split(u' ')},
  };
  return vistas;
}

// Words a search, a list condition or an order uses besides column names.
bool palabraDeCondicion(const QString& w) {
  static const QStringList palabras = QStringLiteral(
      "AND OR NOT LIKE IN IS NULL BETWEEN ESCAPE CONVERT CAST AS NVARCHAR VARCHAR CHAR INT DECIMAL MONEY DATETIME "
      "ISNULL UPPER LOWER LTRIM RTRIM LEN ASC DESC")
                                          .split(u' ');
  return palabras.contains(w, Qt::CaseInsensitive);
}

// The condition (the text after WHERE, or empty) names only `columnas`.
bool condicionSobre(const QString& condicion, const QStringList& columnas) {
  ado::SqlTokens tokens;
  QString error;
  if (!ado::SqlLexer::tokenize(condicion, tokens, &error)) return false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const ado::SqlToken& t = tokens[i];
    switch (t.type) {
      case ado::SqlToken::String:
      case ado::SqlToken::Number: continue;
      case ado::SqlToken::Op:
        // A qualified name or a statement inside the condition: not this table's plain columns.
        if (t.isOp(".") || t.isOp(";")) return false;
        continue;
      case ado::SqlToken::Word:
        if (palabraDeCondicion(t.text)) continue;
        [[fallthrough]];
      case ado::SqlToken::Ident:
        if (!columnas.contains(t.text, Qt::CaseInsensitive)) return false;
        continue;
      default: return false;
    }
  }
  return true;
}

// The table a view's rows come from one for one, when `condicion` (the
// text after WHERE, or empty) names only the columns the view takes from it;
// empty otherwise.
QString tablaDeLaVista(const QString& objeto, const QString& condicion) {
  for (const VistaDeTabla& v : vistasDeTabla())
    if (vb::EqualsNoCase(objeto, v.vista)) return condicionSobre(condicion, v.columnas) ? v.tabla.toString() : QString();
  return {};
}

// "COUNT(*) FROM view [WHERE ...]" counted on the view's table when the condition allows.
QString sobreLaTabla(const QString& desde) {
  // desde: " FROM OBJECT[ WHERE condition]"
  const QString resto = vb::Trim(desde.mid(6));
  const qsizetype blanco = resto.indexOf(u' ');
  const QString objeto = blanco < 0 ? resto : resto.left(blanco);
  const QString despues = blanco < 0 ? QString() : vb::Trim(resto.mid(blanco));
  QString condicion;
  if (!despues.isEmpty()) {
    if (Pos(despues, u"WHERE ") != 1) return desde;
    condicion = despues.mid(6);
  }
  const QString tabla = tablaDeLaVista(objeto, condicion);
  if (tabla.isEmpty()) return desde;
  return QStringLiteral(" FROM ") + tabla + (condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion);
}

bool parentesisParejos(const QString& t) { return t.count(u'(') == t.count(u')'); }

// A count of one whole price list ("... FROM V_TARIFARIO WHERE TIPOLISTA =
// 'type' AND IDLISTA = 'code'", either order) as PostgreSQL's
// kt_filas_lista, which gives the same number from a byte-ordered index
// instead of comparing every entry of the list through the case-insensitive
// collation. Empty for any other count.
QString conteoDeListaPg(DB_Dll& db, const QString& conteo) {
  static const QString kPrefijo = QStringLiteral("SELECT COUNT(*) AS Registros FROM V_TARIFARIO WHERE ");
  if (!conteo.startsWith(kPrefijo, Qt::CaseInsensitive)) return {};
  ado::SqlTokens t;
  if (!ado::SqlLexer::tokenize(conteo.mid(kPrefijo.size()), t, nullptr) || t.size() != 7 || !t[3].is("AND"))
    return {};
  QString lista, tipo;
  bool hayLista = false, hayTipo = false;
  for (std::size_t i : {std::size_t(0), std::size_t(4)}) {
    const ado::SqlToken& columna = t[i];
    if ((columna.type != ado::SqlToken::Word && columna.type != ado::SqlToken::Ident) || !t[i + 1].isOp("=") ||
        t[i + 2].type != ado::SqlToken::String)
      return {};
    if (vb::EqualsNoCase(columna.text, u"IDLISTA") && !hayLista) {
      lista = t[i + 2].text;
      hayLista = true;
    } else if (vb::EqualsNoCase(columna.text, u"TIPOLISTA") && !hayTipo) {
      tipo = t[i + 2].text;
      hayTipo = true;
    } else {
      return {};
    }
  }
  return QStringLiteral("SELECT kt_filas_lista(") + valorsql::texto(db, lista) + QStringLiteral(", ") +
         valorsql::texto(db, tipo) + QStringLiteral(") AS Registros");
}

}  // namespace

namespace {

// The select lists of the probes run, by ConsultaPaginada::claveSonda.
struct SondaVista {
  QString campos, camposTodos, camposFecha;
};

struct Sondas {
  std::mutex m;
  QHash<QString, SondaVista> vistas;
};

Sondas& sondas() {
  static Sondas s;
  return s;
}

}  // namespace

QString ConsultaPaginada::claveSonda(DB_Dll& db) const {
  const std::shared_ptr<ado::ConnectionCore> core = db.gCnn().core();
  const quint64 apertura = core ? core->opening() : 0;
  if (apertura == 0) return {};
  QString sonda = sentenciaSonda();
  // The condition does not make the columns: the lists of one query serve
  // each of its conditions (the probe tells when they do not).
  if (const qsizetype w = sonda.indexOf(QLatin1String(" where "), 0, Qt::CaseInsensitive); w >= 0) sonda.truncate(w);
  return QString::number(apertura) + u'\x1f' + sonda + u'\x1f' + CamposSel_ + u'\x1f' + QString::number(FormatDate_) +
         u'\x1f' + clave();
}

bool ConsultaPaginada::preverSonda(DB_Dll& db) {
  const QString k = claveSonda(db);
  if (k.isEmpty()) return false;
  Sondas& s = sondas();
  const std::lock_guard<std::mutex> l(s.m);
  const auto it = s.vistas.constFind(k);
  if (it == s.vistas.constEnd()) return false;
  Campos_ = it->campos;
  CamposTodos_ = it->camposTodos;
  CamposFecha_ = it->camposFecha;
  return true;
}

QString ConsultaPaginada::clave() const { return PrimaryKey_.isEmpty() ? QStringLiteral("ID") : PrimaryKey_; }

// ---------------------------------------------------------------- analysis

bool ConsultaPaginada::sinPaginar() const { return Tiene(sql_, u" join ") || Tiene(sql_, u" group by "); }

void ConsultaPaginada::nuevaCarga() {
  Equias();
  sql_ += u' ';
  // The table or view: what follows " FROM " up to " where", else up to the next blank.
  const qsizetype inicio = Pos(sql_, u" FROM ") + 6;
  const qsizetype donde = Pos(sql_, u" where");
  if (donde > 0) {
    NombreObjeto_ = vb::Trim(vb::Mid(sql_, inicio, std::max<qsizetype>(0, donde - inicio)));
  } else {
    const qsizetype blanco = vb::InStr(inicio, sql_, u" ");
    NombreObjeto_ = vb::Trim(blanco > 0 ? vb::Mid(sql_, inicio, blanco - inicio) : vb::Mid(sql_, inicio));
  }
  TotalRegistros_ = 0;
  PaginaActual_ = 1;
  UltimaPagina_ = 0;
  FiltroBusqueda_.clear();
  CondicionWhere_.clear();
  CamposFecha_.clear();
}

void ConsultaPaginada::Equias() {
  Equivalencias_.assign(1, {});
  QString copia = sql_;
  while (Tiene(copia, u" as ")) {
    const qsizetype p = Pos(copia, u" as ");
    QString alias, origen;
    const QString despues = vb::Trim(vb::Mid(copia, p + 4));
    if (despues.startsWith(u'[')) {
      alias = vb::Left(despues, vb::InStr(despues, u"]"));
    } else {
      const qsizetype coma = vb::InStr(despues, u",");
      const qsizetype blanco = vb::InStr(despues, u" ");
      if (coma > 0 && (blanco == 0 || coma < blanco)) alias = vb::Left(despues, coma - 1);
      else if (blanco > 0) alias = vb::Left(despues, blanco - 1);
      else alias = despues;  // the query's very last word
    }
    const QString antes = vb::Trim(vb::Left(copia, p - 1));
    if (antes.endsWith(u']')) {
      origen = vb::Mid(antes, vb::InStrRev(antes, u"["));
    } else {
      const qsizetype blanco = vb::InStrRev(antes, u" ");
      const qsizetype coma = vb::InStrRev(antes, u",");
      origen = vb::Mid(antes, std::max(blanco, coma) + 1);
    }
    ParEquivalencia& par = Equivalencias_.back();
    par.Alias = Corchetes(QString(alias).remove(u','));
    par.Origen = Corchetes(QString(origen).remove(u',').remove(u'(').remove(u')'));
    Equivalencias_.push_back({});
    // Take the pair out of the copy so the next pass finds the next alias; a
    // pair that cannot be found again (odd blanks) is passed over instead.
    const QString resto = Cambiar(copia, QString(origen + QStringLiteral(" as ") + alias), u" ");
    copia = resto != copia ? resto : vb::Mid(copia, p + 4);
  }
}

QString ConsultaPaginada::EquiCampo(const QString& Campo, bool Equivalencia) const {
  for (const ParEquivalencia& par : Equivalencias_) {
    if (Equivalencia) {
      if (vb::EqualsNoCase(par.Origen, Campo)) return par.Alias;
    } else {
      if (vb::EqualsNoCase(QString(par.Alias).remove(u' '), QString(Campo).remove(u' '))) return par.Origen;
    }
  }
  return Campo;
}

QString ConsultaPaginada::AliasCampos(const QString& lista) const {
  QString resultado = lista;
  const QStringList items = QString(lista).replace(QStringLiteral(", "), QStringLiteral("|")).split(u'|');
  for (const QString& item : items) {
    if (item.isEmpty()) continue;
    const QString origen = EquiCampo(item, false);
    if (!vb::EqualsNoCase(origen, item)) resultado.replace(item, origen + QStringLiteral(" as ") + item);
  }
  return resultado;
}

QString ConsultaPaginada::sentenciaSonda(bool sinFilas) const {
  // The columns of a query read page by page, with a condition nothing
  // passes: the planner reads no row for it. Its first row, asked for in no
  // order, may cost a scan up to the first match (a list's rows lie after
  // those of the lists stored before it).
  const QString t = vb::LTrim(sql_);
  if (sinFilas && !sinPaginar() && Pos(t, u"SELECT ") == 1 && !Tiene(t, u"SELECT TOP") &&
      !Tiene(t, u"SELECT DISTINCT") && !Tiene(t, u" union ") && !Tiene(t, u"exec ") &&
      Pos(sql_, u" where") >= Pos(sql_, u" FROM "))
    return Antes(Antes(sql_, u" where"), u"Order by") + QStringLiteral(" WHERE 1 = 0");
  if (Tiene(sql_, u"Order by") && !Tiene(sql_, u"SELECT TOP"))
    return Cambiar(Antes(sql_, u"Order By"), u"SELECT", u"SELECT TOP 1");
  if (Pos(t, u"SELECT ") == 1 && !Tiene(t, u"SELECT TOP") && !Tiene(t, u"SELECT DISTINCT") && !Tiene(t, u"exec ") &&
      !Tiene(t, u" union "))
    return QStringLiteral("SELECT TOP 1 ") + t.mid(7);
  return sql_;
}

QStringList ConsultaPaginada::sondear(DB_Dll& db) {
  CamposTodos_.clear();
  Campos_.clear();
  QStringList filtro;
  const bool conEleccion = !vb::Trim(CamposSel_).isEmpty();
  // PostgreSQL types a result's columns from the statement alone; SQLite
  // from the row read as well. A query the user wrote (the data sheet's, read
  // only) is probed as written: its text is not cut.
  const QString sonda = sentenciaSonda(!soloLectura_ && db.gCnn().backend() == ado::Backend::Postgres);
  const QString fd = QString::number(FormatDate_);
  ado::Recordset rs;
  db.AbrirRecordset(sonda, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, opcionesLectura(), true);
  nombresSonda_.clear();
  if (rs.State() != ado::adStateClosed) {
    const ado::Fields campos = rs.Fields();
    for (int i = 0; i < campos.Count(); ++i) {
      const int tipo = campos.Item(i).Type();
      const QString n = campos.Item(i).Name();
      nombresSonda_ << n;
      if (tipo == ado::adLongVarWChar || tipo == ado::adLongVarBinary) continue;
      const bool primero = Campos_.isEmpty();
      if (!conEleccion) filtro << n;
      if (tipo == ado::adDBTimeStamp) {
        if (!conEleccion) CamposFecha_ += u'|' + QString::number(i) + u'|';
        CamposTodos_ += (CamposTodos_.isEmpty() ? QStringLiteral("[") : QStringLiteral(",[")) + n + u']';
        // A date shown under an alias converts its source column: the alias
        // inside the conversion would be rewritten as "source as alias".
        const QString fuente = EquiCampo(u'[' + n + u']', false);
        if (!conEleccion)
          Campos_ += (primero ? QStringLiteral(" CONVERT(NVARCHAR,") : QStringLiteral(", CONVERT(NVARCHAR,")) + fuente +
                     u',' + fd + QStringLiteral(") AS [") + n + u']';
        else
          Campos_ += (primero ? QStringLiteral("convert(nvarchar,") : QStringLiteral(",convert(nvarchar,")) + fuente +
                     u',' + fd + QStringLiteral(") as [") + n + u']';
      } else if (tipo == ado::adNumeric || tipo == ado::adCurrency) {
        CamposTodos_ += (CamposTodos_.isEmpty() ? QStringLiteral("[") : QStringLiteral(",[")) + n + u']';
        const bool conAlias = Tiene(sonda, QString(QStringLiteral(" AS ") + n)) ||
                              Tiene(sonda, QString(QStringLiteral(" AS [") + n + u']'));
        if (conEleccion || conAlias)
          Campos_ += (primero ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
        else
          Campos_ += (primero ? QStringLiteral(" CONVERT(decimal(14â2),[") : QStringLiteral(", CONVERT(Decimal(14â2),[")) +
                     n + QStringLiteral("]) AS [") + n + u']';
      } else {
        CamposTodos_ += (CamposTodos_.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
        Campos_ += (primero ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
      }
    }
  }
  const QString k = clave();
  auto agregar = [&](QString& lista) { lista += (lista.isEmpty() ? QString() : QStringLiteral(", ")) + k; };
  if (!conEleccion) {
    if (!Tiene(CamposTodos_, u"[ID],") && !Tiene(CamposTodos_, u", [ID]")) agregar(CamposTodos_);
    if (!Tiene(Campos_, QString(u'[' + k + u']'))) agregar(Campos_);
  } else if (!Tiene(CamposTodos_, u"[ID],")) {
    agregar(Campos_);
    agregar(CamposTodos_);
  }
  if (rs.State() != ado::adStateClosed) {
    if (const QString k = claveSonda(db); !k.isEmpty()) {
      Sondas& s = sondas();
      const std::lock_guard<std::mutex> l(s.m);
      // Kept for the queries of a session, not for every one a long run met.
      if (s.vistas.size() >= 256) s.vistas.clear();
      s.vistas.insert(k, {Campos_, CamposTodos_, CamposFecha_});
    }
  }
  db.CierraRecordset(rs);
  if (conEleccion) {
    // The chosen columns, the key (always last) left out.
    const QStringList nombres =
        QString(CamposSelNombres_).replace(QStringLiteral(", "), QStringLiteral("|")).replace(u',', u'|').split(u'|');
    for (const QString& n : nombres)
      if (!n.isEmpty()) filtro << QString(n).remove(u'[').remove(u']');
    if (!filtro.isEmpty()) filtro.removeLast();
  }
  return filtro;
}

void ConsultaPaginada::elegirCampos(DB_Dll& db, const QString& elegidos) {
  CamposSel_.clear();
  CamposSelNombres_.clear();
  ado::Recordset rs;
  db.AbrirRecordset(QStringLiteral("SELECT TOP 1 ") + AliasCampos(elegidos) + QStringLiteral(" FROM ") + NombreObjeto_, rs,
                    {}, ado::adOpenForwardOnly, ado::adLockReadOnly, opcionesLectura(), true);
  if (rs.State() != ado::adStateClosed) {
    const ado::Fields campos = rs.Fields();
    for (int i = 0; i < campos.Count() - 1; ++i) {
      const QString n = campos.Item(i).Name();
      if (campos.Item(i).Type() == ado::adDBTimeStamp) {
        CamposSelNombres_ += (CamposSelNombres_.isEmpty() ? QStringLiteral("[") : QStringLiteral(",[")) + n + u']';
        CamposSel_ += (CamposSel_.isEmpty() ? QStringLiteral(" CONVERT(NVARCHAR,") : QStringLiteral(", CONVERT(NVARCHAR,")) +
                      EquiCampo(u'[' + n + u']', false) + u',' + QString::number(FormatDate_) + QStringLiteral(") AS [") +
                      n + u']';
      } else {
        CamposSelNombres_ += (CamposSelNombres_.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
        CamposSel_ += (CamposSel_.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
      }
    }
  }
  db.CierraRecordset(rs);
  const QString k = clave();
  CamposSel_ += (CamposSel_.isEmpty() ? QString() : QStringLiteral(", ")) + k;
  CamposSelNombres_ += (CamposSelNombres_.isEmpty() ? QString() : QStringLiteral(", ")) + k;
}

// ---------------------------------------------------------------- counting

QString ConsultaPaginada::consultaConteo() const {
  if (FiltroBusqueda_.isEmpty()) return sql_;
  const bool eleccion = !vb::Trim(CamposSel_).isEmpty();
  const QString base =
      Tiene(sql_, u"Order by")
          ? Antes(sql_, u"Order by")
          : QStringLiteral("SELECT ") + AliasCampos(eleccion ? CamposSel_ : Campos_) + vb::Mid(sql_, Pos(sql_, u" FROM"));
  QString conteo = base + (Tiene(sql_, u"Where") ? QStringLiteral(" and ") : QStringLiteral(" where ")) + FiltroBusqueda_;
  conteo.replace(u'|', u',');
  return conteo;
}

QString ConsultaPaginada::sentenciaConteo(const QString& consulta) {
  const QString t = vb::Trim(Antes(consulta, u"Order by"));
  if (Pos(t, u"SELECT ") != 1 || !parentesisParejos(t)) return {};
  for (const char16_t* impide : {u"SELECT TOP", u"SELECT DISTINCT", u" group by ", u" union ", u"exec ", u" having "})
    if (Tiene(t, impide)) return {};
  const qsizetype desde = Pos(t, u" FROM ");
  if (desde == 0) return {};
  const qsizetype otraSelect = Pos(t, u"select", 2);
  if (otraSelect > 0 && otraSelect < desde) return {};
  return QStringLiteral("SELECT COUNT(*) AS Registros") + sobreLaTabla(t.mid(desde - 1));
}

QString ConsultaPaginada::conteoRapido(DB_Dll& db, const QString& conteo) {
  const QString rapido = sentenciaConteo(conteo);
  if (!rapido.isEmpty() && db.gCnn().backend() == ado::Backend::Postgres) {
    const QString deLista = conteoDeListaPg(db, rapido);
    if (!deLista.isEmpty()) return deLista;
  }
  return rapido;
}

std::shared_ptr<ado::AsideRead> ConsultaPaginada::contarAparte(DB_Dll& db) const {
  if (soloLectura_) return nullptr;  // read where each read is made read-only
  const QString rapido = conteoRapido(db, consultaConteo());
  if (rapido.isEmpty()) return nullptr;
  return db.gCnn().core()->readAside(rapido);
}

ConsultaPaginada::Conteo ConsultaPaginada::contar(DB_Dll& db, std::shared_ptr<ado::AsideRead> aparte) {
  const QString conteo = consultaConteo();
  Conteo c;
  c.nombres = nombresSonda_;
  SqlExportacion_ = conteo;
  if (const std::shared_ptr<ado::RecordsetBuffer> filas = aparte ? aparte->wait() : nullptr;
      filas && filas->rowCount() == 1 && filas->columnCount() == 1) {
    c.total = std::int32_t(filas->value(0, 0).toLongLong());
  } else {
    ado::Recordset rs;
    const QString rapido = conteoRapido(db, conteo);
    if (!rapido.isEmpty()) {
      db.AbrirRecordset(rapido, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, opcionesLectura(), true);
      if (rs.State() != ado::adStateClosed && !rs.Eof()) c.total = rs(0).Value().toLong();
    }
    if (rapido.isEmpty() || rs.State() == ado::adStateClosed) {
      db.AbrirRecordset(conteo, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, opcionesLectura(), true);
      if (rs.State() != ado::adStateClosed) {
        c.total = std::int32_t(rs.RecordCount());
        c.nombres.clear();
        for (int i = 0; i < rs.Fields().Count(); ++i) c.nombres << rs.Fields().Item(i).Name();
      }
    }
    db.CierraRecordset(rs);
  }
  TotalRegistros_ = c.total;
  if (c.total == 0) FiltroBusqueda_.clear();
  return c;
}

int ConsultaPaginada::paginas() const {
  if (PageSize_ <= 0) return TotalRegistros_ > 0 ? 1 : 0;
  return int((std::int64_t(TotalRegistros_) + PageSize_ - 1) / PageSize_);
}

void ConsultaPaginada::fijarPaginas(int paginas) {
  const auto ultima = std::int16_t(std::min(paginas, 32767));
  if (ultima < PaginaActual_) PaginaActual_ = ultima;
  UltimaPagina_ = ultima;
}

// ---------------------------------------------------------------- pages

void ConsultaPaginada::ArmarCondicion() {
  if (!Tiene(sql_, u"WHERE")) {
    CondicionWhere_ = FiltroBusqueda_.isEmpty() ? QString() : QStringLiteral(" where ") + FiltroBusqueda_;
    return;
  }
  const qsizetype desde = Pos(sql_, u"WHERE");
  const qsizetype orden = Pos(sql_, u"ORDER BY");
  CondicionWhere_ = orden > 0 ? vb::Mid(sql_, desde, std::max<qsizetype>(0, orden - desde)) : vb::Mid(sql_, desde);
  if (!FiltroBusqueda_.isEmpty()) CondicionWhere_ += QStringLiteral(" AND ") + FiltroBusqueda_;
}

// Rows that tie under the shown order would come in any order, and the skip
// list and the page could then disagree: the key goes last so that every
// page is the same set of rows each time.
QString ConsultaPaginada::ordenPagina() const {
  const QString k = clave();
  if (vb::Trim(OrderBy_).isEmpty()) return QStringLiteral(" Order by ") + k + u' ';
  const qsizetype por = Pos(OrderBy_, u"order by");
  const QStringList terminos = vb::Mid(OrderBy_, por > 0 ? por + 8 : 1).split(u',');
  for (QString t : terminos) {
    t = vb::Trim(t);
    for (const QString& sentido : {QStringLiteral(" asc"), QStringLiteral(" desc")})
      if (t.endsWith(sentido, Qt::CaseInsensitive)) t = vb::Trim(t.left(t.size() - sentido.size()));
    t.remove(u'[').remove(u']');
    t = t.mid(t.lastIndexOf(u'.') + 1);
    if (vb::EqualsNoCase(t, k)) return OrderBy_;
  }
  return OrderBy_ + QStringLiteral(", ") + k + u' ';
}

ConsultaPaginada::Dialecto ConsultaPaginada::dialectoDe(DB_Dll& db) {
  if (Tiene(db.gProveedor, u"ORACLE")) return Dialecto::Oracle;
  const ado::Backend motor = db.gCnn().backend();
  if (motor == ado::Backend::Postgres) return Dialecto::LimitOffsetJoin;
  return motor == ado::Backend::Sqlite ? Dialecto::LimitOffset : Dialecto::TopNotIn;
}

QString ConsultaPaginada::SqlPaginacion(double pagina, Dialecto dialecto) {
  if (sinPaginar()) return {};
  const bool oracle = dialecto == Dialecto::Oracle;
  const qsizetype desde = Pos(sql_, u"FROM ") + 5;
  const qsizetype blanco = vb::InStr(desde, sql_, u" ");
  const QString O = vb::Trim(blanco > 0 ? vb::Mid(sql_, desde, blanco - desde) : vb::Mid(sql_, desde));
  if (PrimaryKey_.isEmpty()) PrimaryKey_ = QStringLiteral("ID");
  const QString K = PrimaryKey_;
  const std::int32_t S = std::int32_t(vb::Round(double(PageSize_) * pagina - double(PageSize_)));
  const QString W = CondicionWhere_;
  const QString B = ordenPagina();
  const QString tam = QString::number(PageSize_);
  QString t;
  if (porLugar(dialecto)) {
    // The rows at that place of the ordered result, their keys found on the
    // view's table when it can answer alone.
    const QString lugar = QStringLiteral(" LIMIT ") + tam + QStringLiteral(" OFFSET ") + QString::number(S);
    QString orden = vb::Trim(B);
    if (Pos(orden, u"Order by") == 1) orden = orden.mid(8);
    QString condicion = vb::Trim(W);
    if (Pos(condicion, u"where ") == 1) condicion = condicion.mid(6);
    const QString tabla = tablaDeLaVista(O, vb::Trim(condicion + u' ' + orden));
    if (tabla.isEmpty())
      return QStringLiteral(" FROM ") + O + u' ' + W + u' ' + B + lugar;
    // "*" would show the joined key as one more column.
    if (dialecto == Dialecto::LimitOffsetJoin && !(vb::Trim(CamposSel_).isEmpty() ? Campos_ : CamposSel_).contains(u'*'))
      return QStringLiteral(" FROM ") + O + QStringLiteral(" JOIN (SELECT ") + K + QStringLiteral(" AS kt_clave FROM ") +
             tabla + u' ' + W + u' ' + B + lugar + QStringLiteral(") kt_pagina ON ") + K +
             QStringLiteral(" = kt_pagina.kt_clave ") + B;
    return QStringLiteral(" FROM ") + O + QStringLiteral(" WHERE ") + K + QStringLiteral(" IN (SELECT ") + K +
           QStringLiteral(" FROM ") + tabla + u' ' + W + u' ' + B + lugar + QStringLiteral(") ") + B;
  }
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

bool ConsultaPaginada::porLugar(Dialecto dialecto) const {
  // A search in the current page only filters the rows the page would show
  // without it: that cut is kept as it is written.
  return (dialecto == Dialecto::LimitOffset || dialecto == Dialecto::LimitOffsetJoin) &&
         !(Find_ == 1 && !FiltroBusqueda_.isEmpty());
}

QString ConsultaPaginada::sentenciaPagina(double pagina, Dialecto dialecto) {
  ArmarCondicion();
  // List commas travel as "|" while the statement is built; the comma of a
  // decimal type travels as "â" until then.
  const bool eleccion = !vb::Trim(CamposSel_).isEmpty();
  if (eleccion) {
    CamposSel_.replace(u',', u'|');
  } else {
    Campos_.replace(QStringLiteral("Decimal(10,2)"), QStringLiteral("Decimal(14â2)"), Qt::CaseInsensitive);
    // The type of a list built here before stays whole when the statement is built again.
    static const QRegularExpression hecho(QStringLiteral("(decimal)\\(14,2\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    Campos_.replace(hecho, QStringLiteral("\\1(14â2)"));
    Campos_.replace(u',', u'|');
    Campos_.replace(u'â', u',');
  }
  QString sentencia = QStringLiteral("SELECT  ") + AliasCampos(eleccion ? CamposSel_ : Campos_);
  for (const QString& columna : ColumnasDeMas_) sentencia += QStringLiteral("| ") + columna;
  if (porLugar(dialecto) && !sinPaginar())
    sentencia += u' ' + SqlPaginacion(pagina, dialecto);
  else
    sentencia += u' ' + SqlPaginacion(pagina, dialecto) + u' ' + CondicionWhere_ + u' ' + ordenPagina();
  if (Tiene(sql_, u"exec ") || sinPaginar()) sentencia = sql_;
  sentencia.replace(u'|', u',');
  return sentencia;
}

long ConsultaPaginada::opcionesLectura() const {
  return soloLectura_ ? long(ado::adCmdText) | long(ado::adExecuteReadOnly) : long(ado::adCmdUnspecified);
}

QString ConsultaPaginada::abrirPagina(DB_Dll& db, const QString& sentencia, ado::Recordset& rs) {
  db.AbrirRecordset(sentencia, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, opcionesLectura(), true);
  ado::Errors& errores = db.gCnn().Errors();
  if (errores.Count() > 0 && errores.Item(0).NativeError == ado::native::kInvalidColumn) {
    // A column the page statement names does not exist: show the query whole.
    errores.Clear();
    db.AbrirRecordset(sql_, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, opcionesLectura(), true);
    return sql_;
  }
  return sentencia;
}

// The texts of rows made in parts of kFilasParte rows, each written straight
// to its place: the thread that read the rows and another one (the one
// waiting for the read, PaginaAparte::ayudar, or a pool thread) take parts in
// turn. The rows are given whole once read (abrir), or as they are read
// (crecer: handed over while the later ones are stepped or still arrive).
struct ConsultaPaginada::Reparto {
  static constexpr qsizetype kFilasParte = 128;
  // The most rows whose texts' places are made before the rows are known:
  // a page's, not a whole query's of any size.
  static constexpr qsizetype kMaxFilasAlLeer = 65536;
  std::mutex m;
  std::condition_variable cv;
  // All under m.
  const ado::RecordsetBuffer* filas = nullptr;  // set once parts may be taken
  QList<ado::FieldInfo> campos;                 // their columns, as given
  QString* destino = nullptr;                   // the texts of row `desde`
  qsizetype desde = 0, hasta = 0;               // the rows given
  int partes = 0;                               // parts that may be taken
  int siguiente = 0;                            // the next part to take
  int hechas = 0;                               // parts done
  bool completo = false;   // every row given: the last part may be short
  bool terminado = false;  // the read's work ended: nothing more to take
  // Rows given while they are read, kept for whoever still takes a part of
  // them should the read fail meanwhile.
  std::shared_ptr<const ado::RecordsetBuffer> vivas;
  // Given each part's texts once made (set before any part is given).
  AlHacerTextos alHacer;
  // Ends the sharing however the read ends (the work holding it is let go).
  struct Fin {
    explicit Fin(std::shared_ptr<Reparto> reparto) : r(std::move(reparto)) {}
    Fin(const Fin&) = delete;
    Fin& operator=(const Fin&) = delete;
    ~Fin() { r->terminar(); }
    std::shared_ptr<Reparto> r;
  };
  // Takes the parts given until none is left. A part taken counts as done
  // however it ends: the other thread never waits for it in vain.
  // With `fallo`, an error is kept there (before its part is counted) for
  // the thread that set the parts; without, it is thrown.
  void tomarPartes(std::exception_ptr* fallo = nullptr) {
    bool tomada = false;  // the part taken last, not yet counted
    struct Cuenta {
      Reparto& r;
      bool& tomada;
      ~Cuenta() {
        if (tomada) r.contar(1);
      }
    } cuenta{*this, tomada};
    try {
      for (;;) {
        qsizetype r0, r1;
        const ado::RecordsetBuffer* f;
        const QList<ado::FieldInfo>* c;
        QString* d;
        {
          std::unique_lock<std::mutex> l(m);
          if (tomada) {
            ++hechas;
            tomada = false;
            cv.notify_all();
          }
          if (siguiente >= partes) return;
          r0 = desde + qsizetype(siguiente++) * kFilasParte;
          r1 = std::min(hasta, r0 + kFilasParte);
          f = filas;
          c = &campos;
          d = destino + (r0 - desde) * f->columnCount();
          tomada = true;
        }
        textosEn(*f, *c, r0, r1, d);
        if (alHacer) alHacer(*f, *c, d, r0, r1);
      }
    } catch (...) {
      if (!fallo) throw;
      *fallo = std::current_exception();  // passed to the other thread
    }
  }
  // Takes parts as they are given until every row was given and taken, the
  // sharing ends or a part fails (kept in `fallo`).
  void tomarMientrasLleguen(std::exception_ptr* fallo) {
    for (;;) {
      {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return siguiente < partes || completo || terminado; });
        if (siguiente >= partes || terminado) return;
      }
      tomarPartes(fallo);
      if (*fallo) return;
    }
  }
  void contar(int n) {
    {
      const std::lock_guard<std::mutex> l(m);
      hechas += n;
    }
    cv.notify_all();
  }
  void terminar() {
    {
      const std::lock_guard<std::mutex> l(m);
      terminado = true;
    }
    cv.notify_all();
  }
  static bool sinBorradas(const ado::RecordsetBuffer& f, qsizetype d, qsizetype h) {
    for (qsizetype r = d; r < h; ++r)
      if (f.isDeleted(r)) return false;
    return true;
  }
  // Whether rows [desde, hasta) are worth sharing: enough of them, none deleted.
  static bool repartibles(const ado::RecordsetBuffer& f, qsizetype d, qsizetype h) {
    return h - d >= 2 * kFilasParte && f.columnCount() > 0 && sinBorradas(f, d, h);
  }
  // Gives rows [d, h) of columns `c`, their texts written from `t` on:
  // every row, or (`todas` false) the first of more to come, whose parts
  // are whole.
  void dar(const ado::RecordsetBuffer& f, QList<ado::FieldInfo> c, qsizetype d, qsizetype h, QString* t, bool todas) {
    {
      const std::lock_guard<std::mutex> l(m);
      destino = t;
      desde = d;
      filas = &f;
      campos = std::move(c);
    }
    crecer(h, todas);
  }
  // The rows given now end at `h`.
  void crecer(qsizetype h, bool todas) {
    {
      const std::lock_guard<std::mutex> l(m);
      if (terminado) return;
      hasta = h;
      completo = todas;
      partes = int((h - desde + (todas ? kFilasParte - 1 : 0)) / kFilasParte);
    }
    cv.notify_all();
  }
  void abrir(const ado::RecordsetBuffer& f, qsizetype d, qsizetype h, QString* t) { dar(f, f.fields(), d, h, t, true); }
  // Called by the thread that set the parts, once it takes no more: gives up
  // the parts left untaken and waits for those the other thread took.
  void cerrar() {
    std::unique_lock<std::mutex> l(m);
    hechas += std::max(0, partes - siguiente);
    siguiente = partes;
    cv.wait(l, [&] { return hechas >= partes; });
    terminado = true;
    l.unlock();
    cv.notify_all();
  }
  // Closes the parts however the thread that opened them leaves.
  struct Cierre {
    Reparto* r;
    ~Cierre() { r->cerrar(); }
  };
};

void ConsultaPaginada::PaginaAparte::ayudar() const {
  if (!reparto) return;
  std::exception_ptr fallo;
  reparto->tomarMientrasLleguen(&fallo);
  if (fallo) std::rethrow_exception(fallo);
}

void ConsultaPaginada::textosFilasRepartidas(const ado::RecordsetBuffer& filas, std::vector<QString>& textos) {
  textosRepartidosDesde(filas, 0, textos);
}

void ConsultaPaginada::textosRepartidosDesde(const ado::RecordsetBuffer& filas, qsizetype desde,
                                             std::vector<QString>& textos) {
  const qsizetype hasta = filas.rowCount();
  if (!Reparto::repartibles(filas, desde, hasta)) {
    textosFilas(filas, desde, hasta, textos);
    return;
  }
  const size_t antes = textos.size();
  textos.resize(antes + size_t(hasta - desde) * size_t(filas.columnCount()));
  // On an error the texts made go: a page with blank cells in their place
  // would pass for one read whole.
  struct Deshacer {
    std::vector<QString>& t;
    size_t antes;
    bool hecho = false;
    ~Deshacer() {
      if (!hecho) t.resize(antes);
    }
  } deshacer{textos, antes};
  auto r = std::make_shared<Reparto>();
  r->abrir(filas, desde, hasta, textos.data() + antes);
  auto fallo = std::make_shared<std::exception_ptr>();
  // A pool thread that starts late finds no part left and touches no row.
  QThreadPool::globalInstance()->start([r, fallo] { r->tomarPartes(fallo.get()); });
  {
    const Reparto::Cierre cierre{r.get()};
    r->tomarPartes();
  }
  // Kept before its part was counted, under the lock cerrar() waited on.
  if (*fallo) std::rethrow_exception(*fallo);
  deshacer.hecho = true;
}

struct ConsultaPaginada::TextosAlLeer::Estado {
  Reparto reparto;
  qsizetype capacidad = 0;  // rows whose texts have their place
  // The rows handed over, kept until their texts are made; their texts.
  std::shared_ptr<const ado::RecordsetBuffer> filas;
  std::vector<QString> textos;
  std::exception_ptr fallo;  // the pool thread's
};

struct ConsultaPaginada::TextosAlLeer::Entrega {
  std::shared_ptr<ado::ConnectionCore> conexion;
  ado::ConnectionCore::HandOverScope alcance;
};

ConsultaPaginada::TextosAlLeer::TextosAlLeer(DB_Dll& db, qsizetype filasPagina) {
  std::shared_ptr<ado::ConnectionCore> conexion = db.gCnn().core();
  if (filasPagina < 2 * Reparto::kFilasParte || !conexion) return;
  auto e = std::make_shared<Estado>();
  e->capacidad = std::min(filasPagina, Reparto::kMaxFilasAlLeer);
  estado_ = e;
  // On the reading thread: kept short, the step goes on meanwhile.
  auto dar = [e](const ado::RecordsetBuffer& f, qsizetype, qsizetype hasta) {
    const qsizetype h = std::min(hasta, e->capacidad);
    if (e->filas) {
      e->reparto.crecer(h, false);
      return;
    }
    if (f.columnCount() == 0) return;
    e->filas = f.shared_from_this();
    e->textos.resize(size_t(e->capacidad) * size_t(f.columnCount()));
    // The columns as they are now: the reading thread may type one later,
    // and the rows given have no value in it.
    e->reparto.dar(f, f.fields(), 0, h, e->textos.data(), false);
    QThreadPool::globalInstance()->start([e] { e->reparto.tomarMientrasLleguen(&e->fallo); });
  };
  ado::ConnectionCore& c = *conexion;
  entrega_.reset(new Entrega{std::move(conexion), {c, Reparto::kFilasParte, std::move(dar)}});
}

ConsultaPaginada::TextosAlLeer::~TextosAlLeer() {
  entrega_.reset();
  // The pool thread keeps what it works on: it ends its part and leaves.
  if (estado_) estado_->reparto.terminar();
}

std::shared_ptr<std::vector<QString>> ConsultaPaginada::TextosAlLeer::tomar(
    const std::shared_ptr<const ado::RecordsetBuffer>& filas) {
  entrega_.reset();
  if (!estado_) return nullptr;
  const std::shared_ptr<Estado> e = std::move(estado_);
  Reparto& r = e->reparto;
  if (!filas || e->filas != filas || !Reparto::sinBorradas(*filas, 0, filas->rowCount())) {
    r.terminar();
    return nullptr;
  }
  // The rows given, in whole parts; the rest (after the last step, past the
  // texts' places, or after a column got its type) with the columns as they
  // are in the end.
  qsizetype dadas;
  {
    const std::lock_guard<std::mutex> l(r.m);
    dadas = r.hasta;
  }
  r.crecer(dadas, true);
  {
    const Reparto::Cierre cierre{&r};
    r.tomarPartes();
  }
  // Kept before its part was counted, under the lock cerrar() waited on.
  if (e->fallo) std::rethrow_exception(e->fallo);
  auto textos = std::make_shared<std::vector<QString>>(std::move(e->textos));
  textos->resize(size_t(dadas) * size_t(filas->columnCount()));
  textosRepartidosDesde(*filas, dadas, *textos);
  return textos;
}

ConsultaPaginada::PaginaAparte ConsultaPaginada::leerPaginaAparte(
    DB_Dll& db, const QString& sentencia, std::function<QString(const ado::RecordsetBuffer&)> despues,
    std::function<void(const ado::RecordsetBuffer&)> alLeerDespues,
    std::function<void(const ado::RecordsetBuffer&)> junto, qsizetype filasPagina, AlHacerTextos alHacer) {
  PaginaAparte p;
  const std::shared_ptr<ado::ConnectionCore> conexion = db.gCnn().core();
  if (!conexion) return p;
  auto textos = std::make_shared<std::vector<QString>>();
  auto reparto = std::make_shared<Reparto>();
  reparto->alHacer = alHacer;
  auto fin = std::make_shared<Reparto::Fin>(reparto);
  // Texts made here outside the parts.
  const auto hechos = [alHacer](const ado::RecordsetBuffer& filas, const std::vector<QString>& t, qsizetype desde,
                                qsizetype hasta) {
    if (alHacer && hasta > desde)
      alHacer(filas, filas.fields(), t.data() + size_t(desde) * size_t(filas.columnCount()), desde, hasta);
  };
  // The rows handed over while the later ones are read (SQLite steps them
  // there, PostgreSQL's arrive while the server makes the later ones) are
  // given in whole parts to the thread waiting for the page (ayudar), into
  // places kept for a page's rows: the reading thread keeps up with the rows.
  const qsizetype capacidad =
      filasPagina >= 2 * Reparto::kFilasParte ? std::min(filasPagina, Reparto::kMaxFilasAlLeer) : 0;
  ado::RowsArriving llegan;
  if (capacidad > 0) {
    llegan = [textos, reparto, capacidad](const ado::RecordsetBuffer& filas, qsizetype, qsizetype hasta) {
      const qsizetype h = std::min(hasta, capacidad);
      if (reparto->vivas) {
        // PostgreSQL hands rows over one by one: given on a part at a time.
        if (h % Reparto::kFilasParte == 0) reparto->crecer(h, false);
        return;
      }
      if (filas.columnCount() == 0) return;
      reparto->vivas = filas.shared_from_this();
      textos->resize(size_t(capacidad) * size_t(filas.columnCount()));
      // The columns as they are now: a column typed later ends the handing over.
      reparto->dar(filas, filas.fields(), 0, h, textos->data(), false);
    };
  }
  p.lectura = conexion->readAside(
      db.SS_TSinonimos(sentencia),
      [textos, hechos, r = reparto.get(), fin](const ado::RecordsetBuffer& filas) {
        const auto n = size_t(filas.columnCount());
        if (r->vivas) {
          // The parts given are made by whichever thread takes them; the rows
          // not given (after the last step, past the places kept, after a
          // column got its type) here, with the columns as they are in the end.
          qsizetype dadas;
          {
            const std::lock_guard<std::mutex> l(r->m);
            dadas = r->hasta;
          }
          r->crecer(dadas, true);
          {
            const Reparto::Cierre cierre{r};
            r->tomarPartes();
          }
          textos->resize(size_t(dadas) * n);
          textosRepartidosDesde(filas, dadas, *textos);
          hechos(filas, *textos, dadas, filas.rowCount());
          return;
        }
        const qsizetype hasta = filas.rowCount();
        if (!Reparto::repartibles(filas, 0, hasta)) {
          // Nothing to share: the waiting thread waits for the rows alone.
          r->terminar();
          textos->reserve(size_t(hasta) * n);
          textosFilas(filas, 0, hasta, *textos);
          hechos(filas, *textos, 0, hasta);
          return;
        }
        // Each row's texts have their place: the parts are written there by
        // whichever thread takes them.
        textos->resize(size_t(hasta) * n);
        r->abrir(filas, 0, hasta, textos->data());
        // The parts the other thread took are written before the rows are
        // given (or let go, should a text fail here): those left untaken then
        // are given up.
        const Reparto::Cierre cierre{r};
        r->tomarPartes();
      },
      ado::AsideFollowUp{std::move(despues), std::move(alLeerDespues), std::move(junto)}, std::move(llegan));
  fin.reset();  // the read's own copy ends the sharing once its work is let go
  if (p.lectura) {
    p.textos = std::move(textos);
    p.reparto = std::move(reparto);
  }
  return p;
}

namespace {

std::atomic<int> gDecimalesImportes{2};

// Amounts beyond this are no amount of this system: shown as they come.
constexpr double kMayorImporte = 900000000000000.0;

// A stored number as an amount; none for a value that is not one.
std::optional<vb::Currency> importeDe(const QVariant& v) {
  // Whole numbers read straight from the value: a page has thousands.
  const auto entero = [](qlonglong n) -> std::optional<vb::Currency> {
    constexpr auto kMayor = static_cast<qlonglong>(kMayorImporte);
    if (n <= -kMayor || n >= kMayor) return std::nullopt;
    return vb::Currency::fromInt(n);
  };
  switch (v.typeId()) {
    case QMetaType::LongLong: return entero(*static_cast<const qlonglong*>(v.constData()));
    case QMetaType::Int: return entero(*static_cast<const int*>(v.constData()));
    case QMetaType::UInt: return entero(*static_cast<const uint*>(v.constData()));
    case QMetaType::ULongLong: {
      const qulonglong n = *static_cast<const qulonglong*>(v.constData());
      if (n >= qulonglong(kMayorImporte)) return std::nullopt;
      return entero(qlonglong(n));
    }
    case QMetaType::QString: {
      if (auto c = vb::Currency::parse(*static_cast<const QString*>(v.constData()))) return c;
      bool ok = false;
      const double d = v.toString().toDouble(&ok);
      if (!ok || !std::isfinite(d) || std::abs(d) >= kMayorImporte) return std::nullopt;
      return vb::Currency::fromDouble(d);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = v.toDouble();
      if (!std::isfinite(d) || std::abs(d) >= kMayorImporte) return std::nullopt;
      return vb::Currency::fromDouble(d);
    }
    default: return std::nullopt;
  }
}

}  // namespace

int ConsultaPaginada::decimalesImportes() { return gDecimalesImportes.load(std::memory_order_relaxed); }

void ConsultaPaginada::fijarDecimalesImportes(int decimales) {
  gDecimalesImportes.store(std::max(decimales, 0), std::memory_order_relaxed);
}

bool ConsultaPaginada::esImporte(const ado::FieldInfo& campo) {
  switch (campo.type) {
    case ado::adCurrency: return true;
    case ado::adNumeric:
    case ado::adDecimal:
    case ado::adVarNumeric: return campo.numericScale != 0;
    case ado::adDouble:
    case ado::adSingle: return campo.typeFromValues;
    default: return false;
  }
}

QString ConsultaPaginada::textoCelda(const vb::Variant& v, bool importe) {
  if (v.isNull() || v.isEmpty()) return QString();
  if (v.type() == vb::VarType::Currency) return common::TextoImporte(v.toCurrency(), decimalesImportes());
  if (importe) {
    if (const auto c = importeDe(v.toQVariant())) return common::TextoImporte(*c, decimalesImportes());
  }
  return v.toString();
}

namespace {

// A number the row above has in the same column (a margin, a currency)
// takes that row's text, made once.
bool mismoNumero(const QVariant& a, const QVariant& b) {
  if (a.typeId() != b.typeId()) return false;
  switch (a.typeId()) {
    case QMetaType::LongLong:
      return *static_cast<const qlonglong*>(a.constData()) == *static_cast<const qlonglong*>(b.constData());
    case QMetaType::Int: return *static_cast<const int*>(a.constData()) == *static_cast<const int*>(b.constData());
    // Bit for bit: 0 and -0 compare equal and may read differently.
    case QMetaType::Double: return std::memcmp(a.constData(), b.constData(), sizeof(double)) == 0;
    default: return false;
  }
}

// The text of each cell of rows [desde, hasta) of columns `campos`, row
// after row, given to `poner`; deleted rows left out, unless they are known
// to be none (`todas`: rows still being read, whose marks are the reading
// thread's).
template <bool todas = false, typename Poner>
void textosDe(const ado::RecordsetBuffer& filas, const QList<ado::FieldInfo>& campos, qsizetype desde,
              qsizetype hasta, Poner&& poner) {
  const int n = filas.columnCount();
  // A text column's text is the value itself: shared, not converted; an
  // amount column's is written with the amounts' decimals.
  std::vector<char> esTexto(static_cast<size_t>(n)), esImporte(static_cast<size_t>(n));
  for (int c = 0; c < n; ++c) {
    esTexto[size_t(c)] = ado::FieldType::isText(campos[c].type);
    esImporte[size_t(c)] = ConsultaPaginada::esImporte(campos[c]);
  }
  const int decimales = ConsultaPaginada::decimalesImportes();
  struct Arriba {
    const QVariant* valor = nullptr;
    const QString* texto = nullptr;
  };
  std::vector<Arriba> arriba(static_cast<size_t>(n));
  for (qsizetype r = desde; r < hasta; ++r) {
    if constexpr (!todas) {
      if (filas.isDeleted(r)) continue;
    }
    for (int c = 0; c < n; ++c) {
      const QVariant& v = filas.value(r, c);
      Arriba& a = arriba[size_t(c)];
      if (v.isNull()) {
        poner(QString());
      } else if (esTexto[size_t(c)] && v.typeId() == QMetaType::QString) {
        poner(QString(*static_cast<const QString*>(v.constData())));
      } else if (a.valor && mismoNumero(*a.valor, v)) {
        poner(QString(*a.texto));
      } else if (std::optional<vb::Currency> importe; esImporte[size_t(c)] && (importe = importeDe(v))) {
        a = {&v, &poner(common::TextoImporte(*importe, decimales))};
      } else {
        a = {&v, &poner(ConsultaPaginada::textoCelda(ado::FieldType::toVariant(v, campos[c])))};
      }
    }
  }
}

}  // namespace

void ConsultaPaginada::textosFilas(const ado::RecordsetBuffer& filas, qsizetype desde, qsizetype hasta,
                                   std::vector<QString>& textos) {
  // Room for every text first (growing as a vector grows): the texts
  // reused from the row above stay where they are meanwhile.
  const size_t hace = textos.size() + size_t(std::max<qsizetype>(0, hasta - desde)) * size_t(filas.columnCount());
  if (hace > textos.capacity()) textos.reserve(std::max(hace, 2 * textos.capacity()));
  textosDe(filas, filas.fields(), desde, hasta, [&textos](QString&& t) -> const QString& {
    textos.push_back(std::move(t));
    return textos.back();
  });
}

void ConsultaPaginada::textosEn(const ado::RecordsetBuffer& filas, const QList<ado::FieldInfo>& campos,
                                qsizetype desde, qsizetype hasta, QString* destino) {
  textosDe<true>(filas, campos, desde, hasta, [&destino](QString&& t) -> const QString& {
    *destino = std::move(t);
    return *destino++;
  });
}

// ---------------------------------------------------------------- search and sort

ConsultaPaginada::Busqueda ConsultaPaginada::buscar(const QString& campo, int indiceCampo, const QString& texto,
                                                    const QStringList& columnas) {
  if (!vb::Trim(texto).isEmpty()) {
    const QString literal = valorsql::texto(sesion().gDB(), texto);
    const QString parte = valorsql::texto(sesion().gDB(), u'%' + texto + u'%');
    const bool esFecha = vb::IsDate(vb::Variant(texto));
    auto esColumnaFecha = [&](int i) { return Tiene(CamposFecha_, QString(u'|' + QString::number(i) + u'|')); };
    auto contiene = [&](const QString& columna) {
      return QStringLiteral(" CONVERT(NVARCHAR,") + columna + QStringLiteral(") LIKE ") + parte;
    };
    QString termino;
    if (!vb::EqualsNoCase(campo, u"Todos")) {
      const QString columna = EquiCampo(u'[' + campo + u']', false);
      if (esColumnaFecha(indiceCampo - 1)) {
        if (!esFecha) return Busqueda::FechaInvalida;
        termino = u' ' + columna + QStringLiteral(" = ") + literal;
      } else {
        termino = contiene(columna);
      }
    } else {
      termino = QStringLiteral(" (");
      bool primero = true;
      for (int c = 0; c < columnas.size(); ++c) {
        const QString columna = EquiCampo(u'[' + columnas[c] + u']', false);
        const QString separador = primero ? QString() : QStringLiteral(" or ");
        if (esColumnaFecha(c)) {
          if (!esFecha) continue;
          termino += separador + u' ' + columna + QStringLiteral(" = ") + literal;
        } else {
          termino += separador + contiene(columna);
        }
        primero = false;
      }
      termino += QStringLiteral(") ");
    }
    FiltroBusqueda_ += (vb::Trim(FiltroBusqueda_).isEmpty() ? QString() : QStringLiteral(" and ")) + termino;
  }
  TotalRegistros_ = 0;
  return vb::Trim(texto).isEmpty() ? Busqueda::SinTexto : Busqueda::Filtrada;
}

void ConsultaPaginada::ArmarOrden(const QString& titulo) {
  if (OrdenSent_ == 3) return;
  if (OrdenSent_ == 0) {
    const qsizetype p = Pos(sql_, u" Order by");
    OrderBy_ = Tiene(sql_, u"Order by") && p > 0 ? vb::Mid(sql_, p) : QString();
    return;
  }
  if (OrdenSent_ != 1 && OrdenSent_ != 2) return;
  const QString k = EquiCampo(u'[' + titulo + u']', false);
  const QString d = OrdenSent_ == 1 ? QStringLiteral(" Asc ") : QStringLiteral(" Desc ");
  if (Order_ == 1 || (Order_ == 2 && vb::Trim(OrderBy_).isEmpty())) {
    OrderBy_ = QStringLiteral(" Order by ") + k + d;
    return;
  }
  if (Order_ != 2) return;
  for (const QString& s : {k + QStringLiteral(" Asc ,"), QStringLiteral(", ") + k + QStringLiteral(" Asc "),
                           QStringLiteral(", ") + k + QStringLiteral(" Asc"), u' ' + k + QStringLiteral(" Asc "),
                           u' ' + k + QStringLiteral(" Asc"), k + QStringLiteral(" Desc ,"),
                           QStringLiteral(", ") + k + QStringLiteral(" Desc "), QStringLiteral(", ") + k + QStringLiteral(" Desc"),
                           u' ' + k + QStringLiteral(" Desc "), u' ' + k + QStringLiteral(" Desc")})
    OrderBy_ = Cambiar(OrderBy_, s, u"");
  OrderBy_ += vb::EqualsNoCase(vb::Trim(OrderBy_), u"Order by") ? u' ' + k + d : QStringLiteral(", ") + k + d;
}
