#include "articles_super/DatosArticuloSuper.h"

#include "articles_super/ReglasArticuloSuper.h"

#include "common/Formato.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"

namespace articulos_super {

namespace {

corwprint::Utilidades& superUtil() { return corwprint::Utilidades::instancia(); }

// A flag column is set when it holds a true value; Null and what is no
// number leave it clear.
bool superBandera(const vb::Variant& v) { return !v.isNull() && v.isNumeric() && v.toBool(); }

bool superHayFila(const ado::Recordset& rs) { return rs.State() != 0 && !rs.BOF() && !rs.Eof(); }

// A numbered code's value: digits-only codes are stored right-aligned with
// blanks, so exactly those begin with a blank.
const QString kSuperLibre = QStringLiteral(
    "SELECT MIN(V + 1) AS LIBRE FROM "
    "(SELECT V, LEAD(V, 1) OVER (ORDER BY V) AS S FROM "
    "(SELECT DISTINCT CAST(IDARTICULO AS bigint) AS V FROM V_MA_ARTICULOS WHERE left(IDARTICULO, 1) = ' ') "
    "NUMERADOS) SIGUIENTES WHERE V > %1 AND (S IS NULL OR S > V + 1)");

}  // namespace

// ---- one article --------------------------------------------------------------------

RegistroArticuloSuper DatosArticuloSuper::RegistroDeFila(const ado::Recordset& fila) {
  RegistroArticuloSuper r;
  const bool hayFila = r.LeerFila(fila, [&r](const QString& nombre, const vb::Variant& valor) {
    if (!articulos::EsAtributoPersonalizado(nombre)) return false;
    r.personalizados.append({nombre, valor});
    r.atributos.append({vb::Trim(nombre.mid(2)), articulos::TextoAtributo(valor)});
    return true;
  });
  if (!hayFila) return r;
  for (int i = 0; i < kBanderas; ++i) r.banderas[i] = superBandera(r.Valor(QLatin1String(kCamposBandera[i])));
  // This window reads UsaTalle as its flag box does: a text that is no
  // number leaves it clear.
  r.usaTalle = r.banderas[kBanderaUsaTalle];
  for (int i = 0; i < 4; ++i) {
    const vb::Variant u = r.Valor(QStringLiteral("UMCB%1").arg(i + 1));
    r.unidadesBarra[i] = u.isNull() ? QString() : superUtil().FormatoCodigo(articulos::SinNulo(u), 4);
    r.codigosBarra[i] = r.Texto(QStringLiteral("CODIGOBARRA%1").arg(i + 1));
  }
  r.diasCaducidad = r.Texto(QStringLiteral("Largo"));
  return r;
}

void DatosArticuloSuper::completar(RegistroArticuloSuper& r) const {
  if (r.codigo.isEmpty()) return;
  articulos::LecturaDetalle lectura(db_);
  const QString literal = valorsql::texto(db_, r.codigo);
  r.categorias = lectura.Categorias(literal);
  r.componentes = Componentes(r.codigo);
  r.tareas = lectura.Tareas(literal);
  r.limites = lectura.Limites(literal);
  r.coeficientes = Coeficientes(lectura.LeerEquivalencias(literal), r.idUnidad, r.Texto(QStringLiteral("UD_CPRA")),
                                r.Texto(QStringLiteral("UD_STOCK")), r.Texto(QStringLiteral("UD_TTE")),
                                {r.Texto(QStringLiteral("UMCB1")), r.Texto(QStringLiteral("UMCB2")),
                                 r.Texto(QStringLiteral("UMCB3")), r.Texto(QStringLiteral("UMCB4"))});
}

RegistroArticuloSuper DatosArticuloSuper::DesdeFila(const ado::Recordset& fila) const {
  RegistroArticuloSuper r = RegistroDeFila(fila);
  completar(r);
  return r;
}

std::optional<RegistroArticuloSuper> DatosArticuloSuper::LeerArticulo(const QString& codigo) const {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + valorsql::texto(db_, codigo),
                     rs);
  if (!superHayFila(rs)) return std::nullopt;
  return DesdeFila(rs);
}

// ---- what hangs off an article -----------------------------------------------------------

QList<articulos::FilaCategoria> DatosArticuloSuper::Categorias(const QString& codigo) const {
  return articulos::LecturaDetalle(db_).Categorias(valorsql::texto(db_, codigo));
}

QList<articulos::FilaTarea> DatosArticuloSuper::Tareas(const QString& codigo) const {
  return articulos::LecturaDetalle(db_).Tareas(valorsql::texto(db_, codigo));
}

articulos::LimitesStock DatosArticuloSuper::Limites(const QString& codigo) const {
  return articulos::LecturaDetalle(db_).Limites(valorsql::texto(db_, codigo));
}

articulos::Equivalencias DatosArticuloSuper::Equivalencias(const QString& codigo) const {
  return articulos::LecturaDetalle(db_).LeerEquivalencias(valorsql::texto(db_, codigo));
}

QList<ComponenteSuper> DatosArticuloSuper::Componentes(const QString& codigo) const {
  ado::Recordset rs;
  db_.AbrirRecordset(articulos::SentenciaInsumos(valorsql::texto(db_, codigo)), rs);
  QList<ComponenteSuper> out;
  if (rs.State() == 0) return out;
  for (; !rs.Eof(); rs.MoveNext()) {
    auto texto = [&](const char* c) { return articulos::SinNulo(articulos::Columna(rs, QLatin1String(c))); };
    ComponenteSuper c{{texto("IdArticuloInsumo"), vb::Trim(texto("Descripcion")), vb::Trim(texto("IdUnidadInsumo")),
                       vb::Trim(texto("Cantidad")), vb::Trim(texto("ClasePR"))},
                      std::nullopt};
    const vb::Variant costo = articulos::Columna(rs, QStringLiteral("Costo"));
    if (!costo.isNull()) c.costo = superUtil().ValorMoneda(costo);
    out.append(c);
  }
  return out;
}

QList<ComponenteSuper> DatosArticuloSuper::ComponentesParaCopiar(const QString& codigo) const {
  return Componentes(superUtil().FormatoCodigo(vb::Trim(codigo), 25));
}

QString DatosArticuloSuper::ConsultaProductosConComponentes() {
  return articulos::DatosArticulo::ConsultaArticulosConInsumos();
}

// ---- the window's other reads ------------------------------------------------------------

QStringList DatosArticuloSuper::ColumnasPersonalizadas() const {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE 1 = 0"), rs);
  QStringList out;
  if (rs.State() == 0) return out;
  const ado::Fields campos = rs.Fields();
  for (long i = 0; i < campos.Count(); ++i)
    if (articulos::EsAtributoPersonalizado(campos.Item(i).Name())) out << campos.Item(i).Name();
  return out;
}

QList<AtributoPersonalizado> DatosArticuloSuper::AtributosSinValores() const {
  QList<AtributoPersonalizado> out;
  for (const QString& columna : ColumnasPersonalizadas()) out.append({vb::Trim(columna.mid(2)), QString()});
  return out;
}

QString DatosArticuloSuper::ConsultaPlanillaArticulos() { return articulos::DatosArticulo::ConsultaPlanillaArticulos(); }

articulos::UsuarioArticulos DatosArticuloSuper::Usuario(const QString& usuario) const {
  return articulos::DatosArticulo(db_).LeerUsuario(usuario);
}

std::optional<std::int64_t> DatosArticuloSuper::PrimerCodigoLibre(std::int64_t cota) const {
  ado::Recordset rs;
  db_.AbrirRecordset(kSuperLibre.arg(valorsql::entero(db_, cota)), rs);
  if (!superHayFila(rs)) return std::nullopt;
  const vb::Variant libre = rs(QStringLiteral("LIBRE")).Value();
  if (libre.isNull()) return std::nullopt;
  return static_cast<std::int64_t>(vb::Val(libre.invariantText()));
}

namespace {

std::optional<QStringList> superHabilitados(DB_Dll& db, const QString& clave) {
  const std::optional<vb::Variant> valor = articulos::DatosArticulo(db).ValorConfiguracion(clave);
  if (!valor) return std::nullopt;
  QStringList items;
  common::SeparaTexto(articulos::SinNulo(*valor), QStringLiteral(","), items);
  // The split always ends with one spare empty item.
  if (!items.isEmpty()) items.removeLast();
  return items;
}

}  // namespace

std::optional<QStringList> DatosArticuloSuper::TallesHabilitados() const {
  return superHabilitados(db_, QStringLiteral("TallesHabilitados"));
}

std::optional<QStringList> DatosArticuloSuper::ColoresHabilitados() const {
  return superHabilitados(db_, QStringLiteral("ColoresHabilitados"));
}

}  // namespace articulos_super
