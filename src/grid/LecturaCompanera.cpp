#include "LecturaCompanera.h"

#include "ConsultaPaginada.h"
#include "data/DB_Dll.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/AsideConnection.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/FieldType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetBuffer.h"
#include "platform/ado/SqlTranslator.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QRegularExpression>
#include <QThreadPool>
#include <algorithm>
#include <mutex>
#include <utility>

namespace {

bool enBlanco(const QString& texto) {
  return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c == u' '; });
}

// A key as the page gave it, in its text form (a code as stored, its blanks kept).
QString textoClave(const LecturaCompanera::Filas& f, int fila, int columna) {
  return ConsultaPaginada::textoCelda(f.valor(fila, columna));
}

// The span of a page's row keys, over the rows that name a key: when they
// lie close together (a page in its table's order) the side rows are found
// through them.
struct Rango {
  qint64 menor = 0, mayor = 0;
  bool hay = false, numeros = true;
  void agregar(const vb::Variant& valor) {
    bool ok = false;
    qint64 id = 0;
    if (valor.type() == vb::VarType::Integer || valor.type() == vb::VarType::Long) {
      id = valor.toLong();
      ok = true;
    } else if (valor.type() == vb::VarType::Double) {
      // A key wider than 32 bits.
      const double d = valor.toDouble();
      ok = d == double(qint64(d));
      id = qint64(d);
    } else {
      id = ConsultaPaginada::textoCelda(valor).toLongLong(&ok);
    }
    numeros = numeros && ok;
    if (!ok) return;
    menor = hay ? std::min(menor, id) : id;
    mayor = hay ? std::max(mayor, id) : id;
    hay = true;
  }
  // Whether it serves a page of `filas` rows.
  bool sirve(qint64 filas) const { return numeros && hay && mayor - menor < 2 * filas; }
};

// The side rows of the page's rows between two row keys, each row's side row
// found by its unique key (one index probe per row): a plain join of the two
// tables lets PostgreSQL hash the whole side table, every key through the
// case-insensitive collation; the lateral look-up (kept apart by its TOP 1)
// probes once per row. SQLite probes the key's index either way, and the
// join reads each side row once.
// `claves`: a join that picks the page's rows, else `condicion` does.
QString porFilas(const LecturaCompanera::Definicion& d, bool sqlite, const QString& condicion,
                 const QString& claves = {}) {
  QString sql = QStringLiteral("select T.") + d.clave;
  if (sqlite) {
    for (const QString& c : d.columnas) sql += QStringLiteral(", A.") + c;
    sql += QStringLiteral(" from ") + d.tablaPagina + QStringLiteral(" T") + claves + QStringLiteral(" left join ") + d.tabla +
           QStringLiteral(" A on A.") + d.clave + QStringLiteral(" = T.") + d.clave;
  } else {
    for (const QString& c : d.columnas) sql += QStringLiteral(", A.") + c;
    sql += QStringLiteral(" from ") + d.tablaPagina + QStringLiteral(" T") + claves +
           QStringLiteral(" left join lateral (select top 1 ") + d.columnas.join(QStringLiteral(", ")) +
           QStringLiteral(" from ") + d.tabla + QStringLiteral(" where ") + d.clave + QStringLiteral(" = T.") + d.clave +
           QStringLiteral(") A on true");
  }
  return condicion.isEmpty() ? sql : sql + QStringLiteral(" where ") + condicion;
}

QString porRango(const LecturaCompanera::Definicion& d, bool sqlite, qint64 menor, qint64 mayor) {
  return porFilas(d, sqlite,
                  QStringLiteral("T.") + d.clavePagina + QStringLiteral(" between ") + QString::number(menor) +
                      QStringLiteral(" and ") + QString::number(mayor));
}

// The cut of a page statement that picks its rows' keys out of its table,
// "... WHERE key IN (SELECT key FROM ... LIMIT n OFFSET m) ..." or
// "... JOIN (SELECT key AS kt_clave FROM ... LIMIT n OFFSET m) kt_pagina ...";
// empty when the statement has none.
QString seleccionDeClaves(const QString& sentencia, const QString& clave) {
  const QString k = QRegularExpression::escape(clave);
  const QRegularExpression inicio(QStringLiteral("(?:\\bWHERE\\s+%1\\s+IN\\s*|\\bJOIN\\s*)\\((SELECT\\s+%1(?:\\s+AS\\s+kt_clave)?\\s+FROM\\s)")
                                      .arg(k),
                                  QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = inicio.match(sentencia);
  if (!m.hasMatch()) return {};
  const qsizetype desde = m.capturedStart(1);
  // To its closing parenthesis, over those of the cut and its quoted texts.
  int abiertos = 1;
  bool comillas = false;
  qsizetype i = desde;
  for (; i < sentencia.size() && abiertos > 0; ++i) {
    const QChar c = sentencia[i];
    if (c == u'\'') comillas = !comillas;
    else if (!comillas && c == u'(') ++abiertos;
    else if (!comillas && c == u')') --abiertos;
  }
  if (abiertos > 0) return {};
  const QString seleccion = sentencia.mid(desde, i - 1 - desde);
  static const QRegularExpression lugar(QStringLiteral("\\sLIMIT\\s+\\d+\\s+OFFSET\\s+\\d+\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
  return lugar.match(seleccion).hasMatch() ? seleccion : QString();
}

// Whether the values hold every key of the page.
bool cubre(const LecturaCompanera::Valores& v) {
  return std::all_of(v.porClave.cbegin(), v.porClave.cend(), [](const std::vector<vb::Variant>& f) { return !f.empty(); });
}

bool esSqlite(DB_Dll& db) { return db.gCnn().backend() == ado::Backend::Sqlite; }

// The rows of a page read on the second connection, the deleted ones left out.
class FilasLeidas final : public LecturaCompanera::Filas {
 public:
  explicit FilasLeidas(const ado::RecordsetBuffer& b) : b_(b) {
    vivas_.reserve(size_t(b.rowCount()));
    for (qsizetype r = 0; r < b.rowCount(); ++r)
      if (!b.isDeleted(r)) vivas_.push_back(r);
  }
  int filas() const override { return int(vivas_.size()); }
  int columnas() const override { return b_.columnCount() + 1; }
  // Grid column c shows the page's column c - 1.
  QString texto(int fila, int columna) const override { return ConsultaPaginada::textoCelda(valor(fila, columna)); }
  vb::Variant valor(int fila, int columna) const override {
    return ado::FieldType::toVariant(b_.value(vivas_[size_t(fila)], columna - 1), b_.fields()[columna - 1]);
  }

 private:
  const ado::RecordsetBuffer& b_;
  std::vector<qsizetype> vivas_;
};

// Per row its key and per key of the page an entry without values; gives
// the keys' values, each once, and the span of the row keys.
QStringList recorrer(const LecturaCompanera::Definicion& d, const LecturaCompanera::Filas& f,
                     LecturaCompanera::Valores& v, Rango* rango) {
  v.clavesFila.assign(size_t(std::max(0, f.filas())), QString());
  v.porClave.clear();
  QStringList valores;
  const bool conRango = d.colClavePagina > 0 && d.colClavePagina < f.columnas();
  if (rango) rango->numeros = conRango;
  if (d.colClave <= 0 || d.colClave >= f.columnas()) return valores;
  for (int i = 0; i < f.filas(); ++i) {
    const QString texto = textoClave(f, i, d.colClave);
    const QString valor = d.valorClave ? d.valorClave(texto) : texto;
    if (enBlanco(valor)) continue;
    if (rango && rango->numeros) rango->agregar(f.valor(i, d.colClavePagina));
    QString clave = LecturaCompanera::claveDe(valor);
    v.clavesFila[size_t(i)] = clave;
    if (v.porClave.contains(clave)) continue;
    v.porClave.insert(std::move(clave), {});
    valores << valor;
  }
  return valores;
}

// The side rows read (key first, then the side columns), kept under their
// keys when the page has them: rows of other pages between the page's row
// keys name keys the page may not have.
void anotarFilas(const ado::RecordsetBuffer& b, LecturaCompanera::Valores& v) {
  const int n = b.columnCount();
  if (n < 1) return;
  // The side columns take few values: each converted once, as the one before it.
  struct Ultimo {
    QVariant leido;
    vb::Variant valor;
  };
  std::vector<Ultimo> ultimos(static_cast<size_t>(n));
  for (qsizetype r = 0; r < b.rowCount(); ++r) {
    if (b.isDeleted(r)) continue;
    const auto it = v.porClave.find(LecturaCompanera::claveDe(ado::FieldType::toVariant(b.value(r, 0), b.fields()[0]).toString()));
    if (it == v.porClave.end()) continue;
    std::vector<vb::Variant> fila;
    fila.reserve(size_t(n - 1));
    for (int c = 1; c < n; ++c) {
      const QVariant& leido = b.value(r, c);
      Ultimo& u = ultimos[size_t(c)];
      if (!(leido.typeId() == u.leido.typeId() && leido == u.leido && !u.leido.isNull()))
        u = {leido, ado::FieldType::toVariant(leido, b.fields()[c])};
      fila.push_back(u.valor);
    }
    *it = std::move(fila);
  }
}

void anotarFilas(ado::Recordset& rs, LecturaCompanera::Valores& v) {
  const int n = int(rs.Fields().Count());
  for (; !rs.Eof(); rs.MoveNext()) {
    const auto it = v.porClave.find(LecturaCompanera::claveDe(rs(0).Value().toString()));
    if (it == v.porClave.end()) continue;
    std::vector<vb::Variant> fila;
    fila.reserve(size_t(std::max(0, n - 1)));
    for (int c = 1; c < n; ++c) fila.push_back(rs(c).Value());
    *it = std::move(fila);
  }
}

// The side rows read with the page into `v`: whether they hold every key of
// the page, the host told of them then.
bool tomarLeidasConPagina(const ado::RecordsetBuffer& filas, LecturaCompanera::Valores& v,
                    const std::function<void(const LecturaCompanera::Valores&)>& alLeer) {
  anotarFilas(filas, v);
  const bool sirve = cubre(v);
  if (sirve && alLeer) alLeer(v);
  return sirve;
}

}  // namespace

class LecturaCompanera::ConPagina {
 public:
  std::shared_ptr<ado::AsideRead> aparte;
  std::shared_ptr<const ado::RecordsetBuffer> filas;
  // Its rows, waited for once, whichever thread asks first; null when the read failed.
  std::shared_ptr<const ado::RecordsetBuffer> esperar() {
    const std::lock_guard<std::mutex> cerrojo(mutex_);
    if (aparte && !esperada_) {
      esperada_ = true;
      try {
        filas = aparte->wait();
      } catch (const std::exception&) {
        // A read that failed there: the side rows are read as without it.
      }
    }
    return filas;
  }

 private:
  std::mutex mutex_;
  bool esperada_ = false;
};

LecturaCompanera::LecturaCompanera(Definicion definicion, Anexos anexos)
    : def_(std::move(definicion)), anexos_(std::move(anexos)) {}

QString LecturaCompanera::claveDe(const QString& valor) {
  qsizetype n = valor.size();
  while (n > 0 && valor[n - 1] == u' ') --n;
  return (n == valor.size() ? valor : valor.left(n)).toUpper();
}

QString LecturaCompanera::sentenciaPorValores(DB_Dll& db, const QStringList& valores) const {
  QStringList literales;
  literales.reserve(valores.size());
  for (const QString& v : valores) literales << db.SQLValue(vb::Variant(v), QStringLiteral("'")).toString();
  return QStringLiteral("select ") + def_.clave + u',' + def_.columnas.join(u',') + QStringLiteral(" from ") + def_.tabla +
         QStringLiteral(" where ") + def_.clave + QStringLiteral(" IN (") + literales.join(u',') + u')';
}

QString LecturaCompanera::sentenciaPorRango(DB_Dll& db, qint64 menor, qint64 mayor) const {
  return porRango(def_, esSqlite(db), menor, mayor);
}

LecturaCompanera::TrasPagina LecturaCompanera::trasPagina(DB_Dll& db, bool conPagina) const {
  TrasPagina t;
  t.valores = std::make_shared<Valores>();
  // The second connection reads the side rows while the anexos run beside
  // it, but SQLite's, in this process, one after the other.
  const bool sqlite = esSqlite(db);
  // Only the row keys of the rows that name a key are needed for the
  // statement: the keys themselves are found beside it while it runs.
  t.texto = [d = def_, sqlite, conPagina](const ado::RecordsetBuffer& b) {
    if (conPagina) return QString();
    const FilasLeidas f(b);
    if (d.colClavePagina <= 0 || d.colClavePagina >= f.columnas() || d.colClave >= f.columnas()) return QString();
    Rango rango;
    for (int i = 0; i < f.filas(); ++i) {
      // A key whose text is blank names no key (the key's own form of it is blank too).
      if (enBlanco(textoClave(f, i, d.colClave))) continue;
      rango.agregar(f.valor(i, d.colClavePagina));
      if (!rango.numeros) return QString();
    }
    return rango.sirve(f.filas()) ? porRango(d, sqlite, rango.menor, rango.mayor) : QString();
  };
  // Read with the page on the other connection, the side rows are on their way meanwhile.
  t.junto = [d = def_, junto = anexos_.junto, valores = t.valores, simultaneo = !sqlite || conPagina](
                const ado::RecordsetBuffer& b) {
    const FilasLeidas f(b);
    recorrer(d, f, *valores, nullptr);
    if (junto) junto(f, valores->clavesFila, simultaneo);
  };
  t.alLeer = [alLeer = anexos_.alLeer, valores = t.valores](const ado::RecordsetBuffer& b) {
    anotarFilas(b, *valores);
    if (alLeer) alLeer(*valores);
  };
  return t;
}

void LecturaCompanera::tomarTrasPagina(std::shared_ptr<ado::AsideRead> lectura, std::shared_ptr<Valores> valores) {
  olvidar();
  enCamino_ = std::move(lectura);
  if (enCamino_) tras_ = std::move(valores);
}

std::shared_ptr<ado::RecordsetBuffer> LecturaCompanera::esperar() {
  if (enCamino_ && !esperada_) {
    leidas_ = enCamino_->wait();
    esperada_ = true;
  }
  return leidas_;
}

std::shared_ptr<const LecturaCompanera::Valores> LecturaCompanera::valoresTrasPagina() {
  if (!tras_) return nullptr;
  if (anexosConPagina_) return anexosConPagina_->get() ? tras_ : nullptr;
  if (esperar()) return tras_;
  return valoresConPagina() ? tras_ : nullptr;
}

bool LecturaCompanera::valoresConPagina() {
  if (!conPaginaSirve_) {
    // Behind the page nothing was read: the anexos ran there on its rows
    // (junto), over once the read behind it was given; the values come from
    // the read sent with the page, when they hold every key it shows.
    bool sirve = false;
    const std::shared_ptr<const ado::RecordsetBuffer> filas = conPagina_ && esperada_ ? conPagina_->esperar() : nullptr;
    if (filas) sirve = tomarLeidasConPagina(*filas, *tras_, anexos_.alLeer);
    conPaginaSirve_ = sirve;
  }
  return *conPaginaSirve_;
}

QString LecturaCompanera::sentenciaConPagina(DB_Dll& db, const QString& sentenciaPagina) const {
  const QString seleccion = seleccionDeClaves(sentenciaPagina, def_.clavePagina);
  if (seleccion.isEmpty()) return {};
  const bool sqlite = esSqlite(db);
  if (sqlite)
    return porFilas(def_, sqlite, QStringLiteral("T.") + def_.clavePagina + QStringLiteral(" in (") + seleccion + u')');
  // PostgreSQL reads the keys joined a little faster than through IN (measured).
  static const QRegularExpression conAlias(QStringLiteral("^SELECT\\s+\\S+\\s+AS\\s+kt_clave\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
  const QString columna = conAlias.match(seleccion).hasMatch() ? QStringLiteral("kt_clave") : def_.clavePagina;
  return porFilas(def_, sqlite, {},
                  QStringLiteral(" join (") + seleccion + QStringLiteral(") kt_pagina on T.") + def_.clavePagina +
                      QStringLiteral(" = kt_pagina.") + columna);
}

std::shared_ptr<LecturaCompanera::ConPagina> LecturaCompanera::enviarConPagina(DB_Dll& db,
                                                                              const QString& sentenciaPagina) const {
  const QString sql = sentenciaConPagina(db, sentenciaPagina);
  if (sql.isEmpty()) return nullptr;
  auto con = std::make_shared<ConPagina>();
  con->aparte = db.gCnn().core()->readAside(db.SS_TSinonimos(sql));
  return con->aparte ? con : nullptr;
}

std::shared_ptr<LecturaCompanera::ConPagina> LecturaCompanera::leerConPagina(DB_Dll& db,
                                                                            const QString& sentenciaPagina) const {
  const QString sql = sentenciaConPagina(db, sentenciaPagina);
  if (sql.isEmpty()) return nullptr;
  auto con = std::make_shared<ConPagina>();
  ado::Recordset rs;
  try {
    db.AbrirRecordset(sql, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.State() != ado::adStateClosed) con->filas = rs.rows();
  } catch (const vb::VbError& err) {
    // Read as without it, once the page is shown; the log says why.
    vb::ErrorProtocol::log(QStringLiteral("LecturaCompanera::leerConPagina"), err);
  }
  try {
    db.CierraRecordset(rs);
  } catch (const vb::VbError&) {
    // Closing what did not open: nothing to close.
  }
  return con->filas ? con : nullptr;
}

void LecturaCompanera::tomarConPagina(std::shared_ptr<ConPagina> lectura) {
  conPagina_ = std::move(lectura);
  conPaginaSirve_.reset();
}

void LecturaCompanera::enviar(DB_Dll& db, ado::Recordset& pagina) {
  if (conPagina_) {
    // The side rows are on their way with the page: the anexos run on
    // another thread while this one fills the grid, on the page's rows, then
    // on the values once read, when they hold every key of the page.
    if (anexosConPagina_ || tras_ || pagina.State() == ado::adStateClosed || pagina.Eof()) return;
    const std::shared_ptr<const ado::RecordsetBuffer> filas = pagina.rows();
    if (!filas) return;
    auto valores = std::make_shared<Valores>();
    auto hecho = std::make_shared<std::promise<bool>>();
    anexosConPagina_ = std::make_shared<std::shared_future<bool>>(hecho->get_future().share());
    tras_ = valores;
    QThreadPool::globalInstance()->start([filas, d = def_, junto = anexos_.junto, alLeer = anexos_.alLeer, valores,
                                          con = conPagina_, hecho] {
      bool sirve = false;
      try {
        const FilasLeidas f(*filas);
        recorrer(d, f, *valores, nullptr);
        if (junto) junto(f, valores->clavesFila, true);
        if (const std::shared_ptr<const ado::RecordsetBuffer> leidas = con->esperar())
          sirve = tomarLeidasConPagina(*leidas, *valores, alLeer);
      } catch (const std::exception&) {
        // Nothing leaves the thread: the window reads the side rows itself.
        sirve = false;
      }
      hecho->set_value(sirve);
    });
    return;
  }
  // SQLite's second connection, in this process, read beside the filling
  // only slowed the page (measured): it is read on the first once filled.
  if (enCamino_ || esSqlite(db)) return;
  if (pagina.State() == ado::adStateClosed || pagina.Eof()) return;
  const std::shared_ptr<const ado::RecordsetBuffer> filas = pagina.rows();
  if (!filas) return;
  TrasPagina t = trasPagina(db);
  // Through the row keys of the rows the grid will show with a key.
  const QString sql = t.texto(*filas);
  if (sql.isEmpty()) return;
  // The host's work on the page's rows and on the values runs there once
  // they are read, while this thread fills the grid: the rows are only read
  // on both threads.
  enCamino_ = db.gCnn().core()->readAside(
      sql, [filas, d = def_, junto = anexos_.junto, alLeer = std::move(t.alLeer), valores = t.valores](
               const ado::RecordsetBuffer& b) {
        const FilasLeidas f(*filas);
        recorrer(d, f, *valores, nullptr);
        if (junto) junto(f, valores->clavesFila, false);
        alLeer(b);
      });
  esperada_ = false;
  if (enCamino_) tras_ = std::move(t.valores);
}

LecturaCompanera::Valores LecturaCompanera::leer(DB_Dll& db, const Filas& filas) {
  Valores v;
  Rango rango;
  const QStringList valores = recorrer(def_, filas, v, &rango);
  if (valores.isEmpty()) {
    olvidar();
    return v;
  }
  const QString sql = rango.sirve(filas.filas()) ? sentenciaPorRango(db, rango.menor, rango.mayor)
                                                 : sentenciaPorValores(db, valores);
  // Read with the page: taken when it holds every key of the rows shown.
  if (const std::shared_ptr<const ado::RecordsetBuffer> conPagina = conPagina_ ? conPagina_->esperar() : nullptr) {
    Valores w = v;
    anotarFilas(*conPagina, w);
    if (cubre(w)) {
      olvidar();
      return w;
    }
  }
  // A read sent alone is waited for only now: it ran while the keys were found.
  std::shared_ptr<ado::RecordsetBuffer> leidas = esperar();
  // Made from the page as it was read: taken only when the grid asks the same.
  if (leidas && enCamino_->text() != sql) leidas.reset();
  olvidar();
  if (leidas) {
    anotarFilas(*leidas, v);
    return v;
  }
  ado::Recordset rs;
  try {
    db.AbrirRecordset(sql, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.State() != ado::adStateClosed) anotarFilas(rs, v);
  } catch (const vb::VbError& err) {
    // Side data that cannot be read are left out: the host keeps what its rows
    // show, and the log says why.
    vb::ErrorProtocol::log(QStringLiteral("LecturaCompanera::leer"), err);
  }
  try {
    db.CierraRecordset(rs);
  } catch (const vb::VbError&) {
    // Closing what did not open: nothing to close.
  }
  return v;
}

std::optional<std::vector<vb::Variant>> LecturaCompanera::leerClave(DB_Dll& db, const QString& valor) const {
  std::optional<std::vector<vb::Variant>> fila;
  ado::Recordset rs;
  try {
    db.AbrirRecordset(QStringLiteral("select ") + def_.columnas.join(u',') + QStringLiteral(" from ") + def_.tabla +
                          QStringLiteral(" where ") + def_.clave + u'=' +
                          db.SQLValue(vb::Variant(valor), QStringLiteral("'")).toString(),
                      rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    std::vector<vb::Variant> valores;
    if (rs.State() != ado::adStateClosed && !rs.Eof())
      for (int c = 0; c < rs.Fields().Count(); ++c) valores.push_back(rs(c).Value());
    fila = std::move(valores);
  } catch (const vb::VbError& err) {
    // Values that cannot be read: the caller asks again next time; the row
    // keeps its margin, and the log says why.
    vb::ErrorProtocol::log(QStringLiteral("LecturaCompanera::leerClave"), err);
  }
  try {
    db.CierraRecordset(rs);
  } catch (const vb::VbError&) {
    // Closing what did not open: nothing to close.
  }
  return fila;
}

void LecturaCompanera::olvidar() {
  // The anexos of a page run on the host's state: over before another page's start.
  if (anexosConPagina_) anexosConPagina_->wait();
  anexosConPagina_.reset();
  conPagina_.reset();
  conPaginaSirve_.reset();
  enCamino_.reset();
  leidas_.reset();
  tras_.reset();
  esperada_ = false;
}
