#include "articles_super/DatosPreciosSuper.h"

#include "articles/validation/ConsultasValidacion.h"
#include "common/Formato.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "lookup/TextoSql.h"
#include "platform/ado/Command.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "pricelists/FormulaPrecio.h"

#include <algorithm>
#include <vector>

namespace articulos_super {

QString FamiliaSuper::Etiqueta() const {
  if (markUpBase <= vb::Currency()) return descripcion;
  return descripcion + QStringLiteral(" (MKBase=") + FormulaPrecio::TextoNumero(markUpBase) + u')';
}

std::optional<articulos::PoliticaArticulo> DatosPreciosSuper::Politica(const QString& codigo) {
  articulos::PoliticaArticulo p = articulos::ConsultasValidacion(db_).Politica(codigo);
  if (!p.existe) return std::nullopt;
  return p;
}

std::optional<TarifaFlete> DatosPreciosSuper::Tarifa(const QString& codigo) {
  // Codes are compared trimmed on both sides, so a code of digits padded to
  // its stored width finds the same row as the code typed.
  const QString c = vb::Trim(codigo);
  if (c.isEmpty()) return std::nullopt;
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT DESCRIPCION, TIPO, IMPORTE FROM V_TA_TARIFAFLETE WHERE LTRIM(RTRIM(IDTARIFAFLETE)) = ?"),
      {vb::Variant(c)});
  if (!valorsql::hayFila(rs)) return std::nullopt;
  TarifaFlete t;
  t.descripcion = valorsql::sinNulo(rs("DESCRIPCION").Value());
  t.tipo = valorsql::sinNulo(rs("TIPO").Value());
  t.importe = corwprint::Utilidades::instancia().ValorMoneda(rs("IMPORTE").Value());
  t.importeTexto = FormulaPrecio::TextoNumero(t.importe);
  return t;
}

std::optional<FamiliaSuper> DatosPreciosSuper::Familia(const QString& codigo) {
  const QString c = vb::Trim(codigo);
  if (c.isEmpty()) return std::nullopt;
  // The family and every family that shares its first character, in code
  // order: its own base, or the first of a prefix's, with one statement.
  struct Fila {
    QString id;
    QString descripcion;
    vb::Currency markUp;
  };
  std::vector<Fila> filas;
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT IDFAMILIA, DESCRIPCION, MKBASE FROM V_TA_FAMILIAS WHERE IDFAMILIA LIKE ?") +
          lookup::kEscapeLike + QStringLiteral(" ORDER BY IDFAMILIA"),
      {vb::Variant(lookup::EscapaLike(c.left(1)) + u'%')});
  for (; valorsql::hayFila(rs); rs.MoveNext())
    filas.push_back({valorsql::sinNulo(rs("IDFAMILIA").Value()), valorsql::sinNulo(rs("DESCRIPCION").Value()),
                     corwprint::Utilidades::instancia().ValorMoneda(rs("MKBASE").Value())});

  const auto propia = std::find_if(filas.begin(), filas.end(),
                                   [&c](const Fila& f) { return f.id.compare(c, Qt::CaseInsensitive) == 0; });
  if (propia == filas.end()) return std::nullopt;
  FamiliaSuper familia{propia->descripcion, propia->markUp};
  if (familia.markUpBase == vb::Currency()) {
    for (qsizetype largo = c.size() - 1; largo >= 1 && familia.markUpBase <= vb::Currency(); --largo) {
      const QString prefijo = c.left(largo);
      const auto primera = std::find_if(filas.begin(), filas.end(), [&prefijo](const Fila& f) {
        return f.id.startsWith(prefijo, Qt::CaseInsensitive);
      });
      if (primera != filas.end()) familia.markUpBase = primera->markUp;
    }
  }
  return familia;
}

// ---- one save's pass ------------------------------------------------------------------------

namespace {

constexpr const char* kPasadaColumnasBarra[] = {"CODIGOBARRA",  "CODIGOBARRADUN", "CODIGOBARRA1",
                                               "CODIGOBARRA2", "CODIGOBARRA3",   "CODIGOBARRA4"};

QString pasadaClave(const QString& codigo) { return vb::Trim(codigo).toUpper(); }

// A read of the pass, prepared: the window checks the same article save
// after save, and the connection keeps the statement and its plan.
ado::Recordset pasadaConsulta(DB_Dll& db, const QString& sql, const QList<vb::Variant>& valores) {
  ado::Command cmd;
  cmd.setActiveConnection(db.gCnn());
  cmd.setCommandText(sql);
  cmd.setPrepared(true);
  return cmd.Execute(nullptr, valores);
}

// A list of "?" marks for `n` values.
QString pasadaMarcas(qsizetype n) {
  QStringList m;
  for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
  return m.join(u',');
}

}  // namespace

LecturasPasadaSuper::LecturasPasadaSuper(DB_Dll& db, Valores v) : db_(db), v_(std::move(v)), datos_(db) {}

std::optional<articulos::PoliticaArticulo> LecturasPasadaSuper::Politica(const QString& codigo) {
  const QString k = pasadaClave(codigo);
  if (!politicas_.contains(k)) politicas_.insert(k, datos_.Politica(codigo));
  return politicas_.value(k);
}

std::optional<TarifaFlete> LecturasPasadaSuper::Tarifa(const QString& codigo) {
  const QString k = pasadaClave(codigo);
  if (!tarifas_.contains(k)) tarifas_.insert(k, datos_.Tarifa(codigo));
  return tarifas_.value(k);
}

void LecturasPasadaSuper::leerArticulos() {
  otros_.emplace();
  const corwprint::Utilidades& u = corwprint::Utilidades::instancia();
  QList<vb::Variant> valores{vb::Variant(u.FormatoCodigo(vb::Trim(v_.articulo), 25))};
  QStringList barras;
  for (const QString& b : v_.barras)
    if (!vb::Trim(b).isEmpty()) barras << u.FormatoCodigo(vb::Trim(b), 25);
  QStringList condiciones;
  for (const char* columna : kPasadaColumnasBarra) {
    if (barras.isEmpty()) break;
    // The barcodes are not blank: "> ''" lets the index of the filled rows serve.
    condiciones << u'(' + QLatin1String(columna) + QStringLiteral(" IN (") + pasadaMarcas(barras.size()) +
                       QStringLiteral(") AND ") + QLatin1String(columna) + QStringLiteral(" > '')");
    for (const QString& b : barras) valores << vb::Variant(b);
  }
  if (!v_.codigoArtProveedor.isEmpty()) {
    condiciones << (vb::Trim(v_.codigoArtProveedor).isEmpty()
                        ? QStringLiteral("(CUENTAPROVEEDOR = ? AND CODIGOARTPROVEEDOR = ?)")
                        : QStringLiteral("(CUENTAPROVEEDOR = ? AND CODIGOARTPROVEEDOR = ? AND CODIGOARTPROVEEDOR > '')"));
    valores << vb::Variant(v_.cuentaProveedor) << vb::Variant(v_.codigoArtProveedor);
  }
  if (condiciones.isEmpty()) return;
  ado::Recordset rs = pasadaConsulta(
      db_,
      QStringLiteral("SELECT IDARTICULO, DESCRIPCION, CODIGOBARRA, CODIGOBARRADUN, CODIGOBARRA1, CODIGOBARRA2, "
                     "CODIGOBARRA3, CODIGOBARRA4, CUENTAPROVEEDOR, CODIGOARTPROVEEDOR FROM V_MA_ARTICULOS WHERE "
                     "IDARTICULO <> ? AND (") +
          condiciones.join(QStringLiteral(" OR ")) + u')',
      valores);
  for (; valorsql::hayFila(rs); rs.MoveNext()) {
    OtroArticulo o;
    o.codigo = vb::Trim(valorsql::sinNulo(rs("IDARTICULO").Value()));
    o.descripcion = valorsql::sinNulo(rs("DESCRIPCION").Value());
    for (std::size_t k = 0; k < o.barras.size(); ++k)
      o.barras[k] = vb::Trim(valorsql::sinNulo(rs(QLatin1String(kPasadaColumnasBarra[k])).Value()));
    o.cuentaProveedor = valorsql::sinNulo(rs("CUENTAPROVEEDOR").Value());
    o.codigoArtProveedor = valorsql::sinNulo(rs("CODIGOARTPROVEEDOR").Value());
    otros_->append(o);
  }
}

std::optional<articulos::ConsultasValidacion::Articulo> LecturasPasadaSuper::BarraEnOtroArticulo(
    const QString& articulo, const QString& barra) {
  bool preparada = vb::Trim(articulo) == vb::Trim(v_.articulo);
  preparada = preparada && std::any_of(v_.barras.begin(), v_.barras.end(),
                                       [&barra](const QString& b) { return vb::Trim(b) == vb::Trim(barra); });
  if (!preparada) return articulos::ConsultasValidacion(db_).BarraEnOtroArticulo(articulo, barra);
  if (!otros_) leerArticulos();
  const QString buscada = vb::Trim(barra);
  for (std::size_t k = 0; k < 6; ++k)
    for (const OtroArticulo& o : *otros_)
      if (vb::EqualsNoCase(o.barras[k], buscada)) return articulos::ConsultasValidacion::Articulo{o.codigo, o.descripcion, {}};
  return std::nullopt;
}

bool LecturasPasadaSuper::CodigoDeProveedorTomado(const QString& proveedor, const QString& codigoArt,
                                                  const QString& articulo) {
  if (proveedor != v_.cuentaProveedor || codigoArt != v_.codigoArtProveedor ||
      vb::Trim(articulo) != vb::Trim(v_.articulo))
    return articulos::ConsultasValidacion(db_).CodigoDeProveedorTomado(proveedor, codigoArt, articulo);
  if (!otros_) leerArticulos();
  return std::any_of(otros_->begin(), otros_->end(), [&](const OtroArticulo& o) {
    return vb::EqualsNoCase(o.cuentaProveedor, proveedor) && vb::EqualsNoCase(o.codigoArtProveedor, codigoArt);
  });
}

void LecturasPasadaSuper::leerCuentas() {
  cuentas_.emplace();
  QList<vb::Variant> valores;
  for (const QString& c : v_.cuentas)
    if (!c.isEmpty()) valores << vb::Variant(c);
  if (valores.isEmpty()) return;
  const QString marcas = pasadaMarcas(valores.size());
  valores += valores;
  ado::Recordset rs = pasadaConsulta(
      db_,
      QStringLiteral("SELECT CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA, TITULO FROM MA_CUENTAS WHERE CODIGO IN (") +
          marcas + QStringLiteral(") OR CODIGOOPCIONAL IN (") + marcas + u')',
      valores);
  for (; valorsql::hayFila(rs); rs.MoveNext()) {
    cuentas_->append({valorsql::sinNulo(rs("CODIGO").Value()), valorsql::sinNulo(rs("DESCRIPCION").Value()),
                      valorsql::sinNulo(rs("TIPOVISTA").Value()),
                      common::ValorBooleano(valorsql::sinNulo(rs("TITULO").Value()))});
    opcionales_ << valorsql::sinNulo(rs("CODIGOOPCIONAL").Value());
  }
}

std::optional<articulos::ConsultasValidacion::Cuenta> LecturasPasadaSuper::Cuenta(const QString& codigo) {
  if (!v_.cuentas.contains(codigo)) return articulos::ConsultasValidacion(db_).BuscaCuenta(codigo);
  if (!cuentas_) leerCuentas();
  // By its code first, then by its optional code.
  for (const auto& c : *cuentas_)
    if (vb::EqualsNoCase(c.codigo, codigo)) return c;
  for (qsizetype i = 0; i < cuentas_->size(); ++i)
    if (vb::EqualsNoCase(opcionales_.at(i), codigo)) return cuentas_->at(i);
  return std::nullopt;
}

}  // namespace articulos_super
