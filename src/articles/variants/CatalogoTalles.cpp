#include "articles/variants/CatalogoTalles.h"

#include "articles/variants/CatalogoVariantes.h"
#include "articles/variants/CondicionFamilia.h"
#include "articles/variants/LecturaVariantes.h"
#include "config/Cfg.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "lookup/TextoSql.h"
#include "pricelists/EscrituraArticulos.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace articulos::variantes {

namespace {

using accesos::util;
using namespace lectura;



long ejecutar(DB_Dll& db, const QString& sql, const QList<vb::Variant>& valores) {
  return valorsql::ejecutar(db.gCnn(), sql, valores);
}

// The rows of a kind: CLAVE begins with the prefix, its "_" taken literally.
QString deLaClase() { return QStringLiteral("CLAVE LIKE ?") + lookup::kEscapeLike; }
vb::Variant patronClase(TipoCatalogo tipo) { return vb::Variant(lookup::EscapaLike(CatalogoTalles::prefijo(tipo)) + u'%'); }

QString nombreClase(TipoCatalogo tipo) { return tipo == TipoCatalogo::Talle ? QStringLiteral("talle") : QStringLiteral("color"); }

ResultadoCatalogo rechazo(const QString& mensaje) {
  ResultadoCatalogo r;
  r.mensaje = mensaje;
  return r;
}

ResultadoCatalogo fallo(const vb::VbError& e) {
  ResultadoCatalogo r;
  r.mensaje = e.Description;
  r.icono = 0;
  r.titulo = QStringLiteral("ATENCION");
  return r;
}

}  // namespace

qint32 ValorCatalogo::colorTexto() const { return color && *color != CatalogoTalles::kBlanco ? *color : 0; }

CatalogoTalles::CatalogoTalles(DB_Dll& db) : db_(db) {}

QString CatalogoTalles::prefijo(TipoCatalogo tipo) {
  return tipo == TipoCatalogo::Talle ? QStringLiteral("TALLE_ART_") : QStringLiteral("COLOR_ART_");
}

// ---- Sexes and sides ----

QList<EntradaSexo> CatalogoTalles::Sexos(bool lados) {
  if (lados)
    return {{QStringLiteral("D"), QStringLiteral("D - DERECHA")},
            {QStringLiteral("I"), QStringLiteral("I - IZQUIERDA")},
            {QStringLiteral("U"), QStringLiteral("U - INDISTINTO")}};
  return {{QStringLiteral("H"), QStringLiteral("H - HOMBRE")},
          {QStringLiteral("M"), QStringLiteral("M - MUJER")},
          {QStringLiteral("U"), QStringLiteral("U - UNISEX")},
          {QStringLiteral("J"), QStringLiteral("J - JUNIOR")},
          {QStringLiteral("O"), QStringLiteral("O - OTROS")}};
}

QString CatalogoTalles::NormalizaSexo(const QString& palabra) {
  const QString p = vb::Trim(palabra).toUpper();
  static const struct {
    const char* clave;
    std::initializer_list<const char*> palabras;
  } tabla[] = {{"M", {"F", "FEMENINO", "MUJER"}},     {"H", {"MASCULINO", "HOMBRE"}}, {"U", {"UNISEX", "INDISTINTO"}},
               {"J", {"JUNIOR"}},                     {"O", {"OTROS", "OTRO"}},       {"D", {"DERECHA"}},
               {"I", {"IZQUIERDA"}}};
  for (const auto& fila : tabla)
    for (const char* w : fila.palabras)
      if (p == QLatin1String(w)) return QLatin1String(fila.clave);
  return p;
}

EntradaSexo CatalogoTalles::SexoDeTexto(const QString& tecleado) {
  const QString t = vb::Trim(tecleado);
  if (t.isEmpty()) return {};
  const qsizetype guion = t.indexOf(u'-');
  const QString cabeza = guion >= 0 ? vb::Trim(t.left(guion)) : t.left(1);
  QString nombre = guion >= 0 ? vb::Trim(t.mid(guion + 1)) : t;
  if (cabeza.isEmpty()) return {};
  const QString clave = cabeza.left(1).toUpper();
  if (nombre.isEmpty()) nombre = clave;
  return {clave, clave + QStringLiteral(" - ") + nombre.toUpper()};
}

// ---- The lists ----

QList<ValorCatalogo> CatalogoTalles::lista(TipoCatalogo tipo, bool lados) const {
  QList<ValorCatalogo> valores = CatalogoVariantes(db_).valores(tipo);
  // Sides and measures need one value of each kind to make any variant.
  if (valores.isEmpty() && lados) {
    alta(tipo, QStringLiteral("UNICO"), tipo == TipoCatalogo::Color ? std::optional<qint32>(kFondoBoton) : std::nullopt,
         false);
    valores = CatalogoVariantes(db_).valores(tipo);
  }
  return valores;
}

QList<ValorCatalogo> CatalogoTalles::Talles(bool lados) const { return lista(TipoCatalogo::Talle, lados); }
QList<ValorCatalogo> CatalogoTalles::Colores(bool lados) const { return lista(TipoCatalogo::Color, lados); }

// ---- Look-ups ----

QString CatalogoTalles::codigo(TipoCatalogo tipo, const QString& nombre) const {
  const QString n = vb::Trim(nombre);
  if (n.isEmpty()) return {};
  // A numbered row of the name before one not numbered yet.
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT DESCRIPCION FROM TA_CONFIGURACION WHERE ") + deLaClase() +
          QStringLiteral(" AND LTRIM(RTRIM(VALOR)) = ? ORDER BY CASE WHEN DESCRIPCION IS NULL THEN 1 ELSE 0 END, ID"),
      {patronClase(tipo), vb::Variant(n)});
  return valorsql::hayFila(rs) ? campo(rs, "DESCRIPCION") : QString();
}

QString CatalogoTalles::CodigoTalle(const QString& nombre) const { return codigo(TipoCatalogo::Talle, nombre); }
QString CatalogoTalles::CodigoColor(const QString& nombre) const { return codigo(TipoCatalogo::Color, nombre); }

QString CatalogoTalles::obtenerTalle(const QString& variante) const { return CatalogoVariantes(db_).talle(variante); }
QString CatalogoTalles::obtenerColor(const QString& variante) const { return CatalogoVariantes(db_).color(variante); }

QString CatalogoTalles::siguiente(TipoCatalogo tipo) const {
  // Over the numbered codes only: a lettered code (an old catalogue's "M")
  // is no number and would stop the count.
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT DESCRIPCION FROM TA_CONFIGURACION WHERE ") + deLaClase() +
          QStringLiteral(" AND NOT DESCRIPCION IS NULL"),
      {patronClase(tipo)});
  qint64 mayor = 0;
  for (; valorsql::hayFila(rs); rs.MoveNext()) {
    const QString c = vb::Trim(campo(rs, "DESCRIPCION"));
    if (todoDigitos(c)) mayor = std::max(mayor, c.toLongLong());
  }
  return util().FormatoCodigo(QString::number(mayor + 1), kAnchoCodigo);
}

QString CatalogoTalles::NuevoTalle() const { return siguiente(TipoCatalogo::Talle); }
QString CatalogoTalles::NuevoColor() const { return siguiente(TipoCatalogo::Color); }

QString CatalogoTalles::ColorGuardado(const QString& nombre) const {
  const QString n = vb::Trim(nombre);
  if (n.isEmpty()) return {};
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = ? ORDER BY ID"),
      {vb::Variant(prefijo(TipoCatalogo::Color) + n)});
  return valorsql::hayFila(rs) ? campo(rs, "VALORAUX") : QString();
}

bool CatalogoTalles::Existe(TipoCatalogo tipo, const QString& nombre) const {
  const QString n = vb::Trim(nombre);
  if (n.isEmpty()) return false;
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = ? AND LTRIM(RTRIM(VALOR)) <> ''"),
      {vb::Variant(prefijo(tipo) + n)});
  return valorsql::hayFila(rs);
}

// ---- Writes ----

void CatalogoTalles::ReservaNumeracion() const {
  // Taking a code reads the highest and writes the next. The first statement
  // of the transaction writes one row every station's numbering writes, so
  // a second station waits here until the first has committed its code, and
  // then reads it.
  ejecutar(db_,
           QStringLiteral("UPDATE TA_CONFIGURACION SET GRUPO = GRUPO WHERE ID = (SELECT MIN(ID) FROM "
                          "TA_CONFIGURACION)"),
           {});
}

ResultadoCatalogo CatalogoTalles::alta(TipoCatalogo tipo, const QString& nombre, std::optional<qint32> color,
                                       bool reescribir) const {
  ResultadoCatalogo r;
  r.nombre = vb::Trim(nombre);
  if (r.nombre.isEmpty()) return r;
  const QString clave = prefijo(tipo) + r.nombre;
  trabajo::UnidadDeTrabajo unidad(db_);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo&) {
    ReservaNumeracion();
    ado::Recordset rs = valorsql::consulta(
        db_.gCnn(), QStringLiteral("SELECT ID, DESCRIPCION FROM TA_CONFIGURACION WHERE CLAVE = ? ORDER BY ID"),
        {vb::Variant(clave)});
    const bool existe = valorsql::hayFila(rs);
    const vb::Variant id = existe ? rs("ID").Value() : vb::Variant();
    r.codigo = existe ? vb::Trim(campo(rs, "DESCRIPCION")) : QString();
    rs.Close();
    const vb::Variant aux = color ? vb::Variant(QString::number(*color)) : vb::Variant();
    if (!existe) {
      r.codigo = vb::Trim(siguiente(tipo));
      // The key as a setting's save keeps it: trimmed and upper-cased.
      ejecutar(db_,
               QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, "
                              "POLITICANEGOCIO) VALUES ('DATOS', ?, ?, ?, ?, 0)"),
               {vb::Variant(clave.toUpper()), vb::Variant(r.nombre), aux,
                vb::Variant(util().FormatoCodigo(r.codigo, kAnchoCodigo))});
    } else if (reescribir) {
      // A row without a code is numbered now; one with a code keeps it.
      const bool sinCodigo = r.codigo.isEmpty();
      if (sinCodigo) r.codigo = vb::Trim(siguiente(tipo));
      ejecutar(db_,
               QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = ?, VALORAUX = COALESCE(?, VALORAUX), DESCRIPCION = "
                              "COALESCE(?, DESCRIPCION) WHERE ID = ?"),
               {vb::Variant(r.nombre), aux,
                sinCodigo ? vb::Variant(util().FormatoCodigo(r.codigo, kAnchoCodigo)) : vb::Variant(), id});
    }
  });
  if (hecho.error) {
    ResultadoCatalogo f = fallo(*hecho.error);
    f.icono = 16;
    f.titulo = QStringLiteral("Aviso");
    return f;
  }
  r.ok = true;
  return r;
}

ResultadoCatalogo CatalogoTalles::Agregar(TipoCatalogo tipo, const QString& nombre) const {
  return alta(tipo, nombre, tipo == TipoCatalogo::Color ? std::optional<qint32>(kBlanco) : std::nullopt, false);
}

std::optional<ResultadoCatalogo> CatalogoTalles::rechazoAlGrabar(TipoCatalogo tipo, const QString& nombre,
                                                                 std::optional<qint32> color) {
  if (vb::Trim(nombre).isEmpty())
    return rechazo(tipo == TipoCatalogo::Talle ? QStringLiteral("Debe informar un talle!")
                                               : QStringLiteral("Debe informar el nombre del color!"));
  if (tipo == TipoCatalogo::Color && !color) return rechazo(QStringLiteral("Debe informar el color"));
  return std::nullopt;
}

ResultadoCatalogo CatalogoTalles::Grabar(TipoCatalogo tipo, const QString& nombre, std::optional<qint32> color) const {
  if (auto r = rechazoAlGrabar(tipo, nombre, color)) return *r;
  return alta(tipo, nombre, tipo == TipoCatalogo::Color ? color : std::nullopt, true);
}

ResultadoCatalogo CatalogoTalles::Renombrar(TipoCatalogo tipo, const QString& codigo, const QString& nombreAnterior,
                                            const QString& nombre, const ContextoVariantes& contexto,
                                            std::optional<qint32> color) const {
  if (auto r = rechazoAlGrabar(tipo, nombre, color)) return *r;
  ResultadoCatalogo r;
  r.nombre = vb::Trim(nombre);
  r.codigo = vb::Trim(codigo);
  const QString columna = tipo == TipoCatalogo::Talle ? QStringLiteral("TALLEDEFAULT") : QStringLiteral("COLORDEFAULT");
  // A refusal found inside the unit: nothing of it stays written.
  std::optional<ResultadoCatalogo> rechazado;
  trabajo::UnidadDeTrabajo unidad(db_);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo& t) {
    // Two values of one name could no longer be told apart: another value
    // (another code) with the name refuses the rename.
    ado::Recordset otro = valorsql::consulta(
        db_.gCnn(),
        QStringLiteral("SELECT ID FROM TA_CONFIGURACION WHERE ") + deLaClase() +
            QStringLiteral(" AND (UPPER(CLAVE) = UPPER(?) OR UPPER(LTRIM(RTRIM(VALOR))) = UPPER(?)) AND (DESCRIPCION IS "
                           "NULL OR DESCRIPCION <> ?)"),
        {patronClase(tipo), vb::Variant(prefijo(tipo) + r.nombre), vb::Variant(r.nombre),
         vb::Variant(util().FormatoCodigo(r.codigo, kAnchoCodigo))});
    if (valorsql::hayFila(otro)) {
      rechazado = rechazo(QStringLiteral("Ya existe un ") + nombreClase(tipo) + QStringLiteral(" con ese nombre!"));
      t.Rechazar(rechazado->mensaje);
      return;
    }
    otro.Close();
    QString sql = QStringLiteral("UPDATE TA_CONFIGURACION SET CLAVE = ?, VALOR = ?");
    QList<vb::Variant> valores{vb::Variant(prefijo(tipo) + r.nombre), vb::Variant(r.nombre)};
    if (tipo == TipoCatalogo::Color) {
      sql += QStringLiteral(", VALORAUX = ?");
      valores << vb::Variant(QString::number(*color));
    }
    sql += QStringLiteral(" WHERE DESCRIPCION = ? AND ") + deLaClase();
    valores << vb::Variant(util().FormatoCodigo(r.codigo, kAnchoCodigo)) << patronClase(tipo);
    if (r.codigo.isEmpty() || ejecutar(db_, sql, valores) == 0) {
      // Another station deleted it meanwhile: there is nothing to carry.
      r.mensaje = QStringLiteral("El ") + nombreClase(tipo) + QStringLiteral(" ya no esta en el catalogo.");
      r.icono = 0;
      r.titulo = QStringLiteral("ATENCION");
      rechazado = r;
      t.Rechazar(r.mensaje);
      return;
    }
    // The parent's variants that bore the old name; no parent, no variant.
    const CondicionFamilia familia(contexto);
    const QString anterior = vb::Trim(nombreAnterior);
    if (familia.valida() && !anterior.isEmpty()) {
      QList<vb::Variant> v{vb::Variant(r.nombre)};
      v << familia.valores() << vb::Variant(anterior);
      r.variantesRenombradas = static_cast<int>(ejecutar(
          db_,
          EscrituraArticulos::CopiarAVariantes({columna + QStringLiteral(" = ?")},
                                               u'(' + familia.condicion() + QStringLiteral(") AND ") + columna +
                                                   QStringLiteral(" = ?")),
          v));
    }
  });
  if (rechazado) return *rechazado;
  if (hecho.error) {
    ResultadoCatalogo f = fallo(*hecho.error);
    f.nombre = r.nombre;
    f.codigo = r.codigo;
    return f;
  }
  r.ok = true;
  return r;
}

ResultadoCatalogo CatalogoTalles::Eliminar(TipoCatalogo tipo, const QString& nombre) const {
  const QString n = vb::Trim(nombre);
  if (n.isEmpty())
    return rechazo(tipo == TipoCatalogo::Talle ? QStringLiteral("No selecciono un talle!")
                                               : QStringLiteral("No selecciono un color!"));
  ResultadoCatalogo r;
  r.nombre = n;
  const QString clave = prefijo(tipo) + n;
  std::optional<ResultadoCatalogo> rechazado;
  trabajo::UnidadDeTrabajo unidad(db_);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo& t) {
    ado::Recordset rs = valorsql::consulta(
        db_.gCnn(),
        QStringLiteral("SELECT DESCRIPCION FROM TA_CONFIGURACION WHERE CLAVE = ? AND LTRIM(RTRIM(VALOR)) <> ''"),
        {vb::Variant(clave)});
    if (!valorsql::hayFila(rs)) {  // not in the catalogue: nothing to do
      rechazado = r;
      t.Rechazar(QString());
      return;
    }
    QStringList codigos;
    for (; valorsql::hayFila(rs); rs.MoveNext())
      if (const QString c = vb::Trim(campo(rs, "DESCRIPCION")); !c.isEmpty()) codigos << c;
    rs.Close();
    r.codigo = codigos.value(0);
    if (enUso(tipo, n, codigos)) {
      rechazado = rechazo(QStringLiteral("No puede eliminar el ") + nombreClase(tipo) +
                          QStringLiteral(" ya que hay articulos que lo utilizan!"));
      t.Rechazar(rechazado->mensaje);
      return;
    }
    ejecutar(db_, QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = ?"), {vb::Variant(clave)});
  });
  if (rechazado) return *rechazado;
  if (hecho.error) return fallo(*hecho.error);
  r.ok = true;
  return r;
}

bool CatalogoTalles::enUso(TipoCatalogo tipo, const QString& nombre, const QStringList& codigos) const {
  const QString columna = tipo == TipoCatalogo::Talle ? QStringLiteral("TALLEDEFAULT") : QStringLiteral("COLORDEFAULT");
  QString sql = QStringLiteral("SELECT IDARTICULO, ") + columna + QStringLiteral(" AS NOMBRE FROM V_MA_ARTICULOS WHERE ") +
                columna + QStringLiteral(" = ?");
  QList<vb::Variant> valores{vb::Variant(nombre)};
  // A variant code ends in "|COLOUR" or holds "|SIZE|", by code or, in the
  // codes of old, by name; the candidates are then split to be sure of the
  // part.
  const QStringList partes = codigos + QStringList{nombre};
  for (const QString& c : partes) {
    sql += QStringLiteral(" OR IDARTICULO LIKE ?") + lookup::kEscapeLike;
    const QString parte = lookup::EscapaLike(u'|' + c);
    valores << vb::Variant(tipo == TipoCatalogo::Color ? u'%' + parte : u'%' + parte + QStringLiteral("|%"));
  }
  ado::Recordset rs = valorsql::consulta(db_.gCnn(), sql, valores);
  const int n = tipo == TipoCatalogo::Talle ? 2 : 3;
  for (; valorsql::hayFila(rs); rs.MoveNext()) {
    if (vb::EqualsNoCase(vb::Trim(campo(rs, "NOMBRE")), nombre)) return true;
    const QString parte = CatalogoVariantes::parte(campo(rs, "IDARTICULO"), n);
    for (const QString& c : partes)
      if (vb::EqualsNoCase(parte, c)) return true;
  }
  return false;
}

// ---- The colour list's view ----

bool CatalogoTalles::VistaDetalle() const { return vb::Trim(Cfg(QStringLiteral("TIPO_LISTA_COLORES"))) == u"1"; }

void CatalogoTalles::GrabaVistaDetalle(bool detalle) const {
  GrabaCfg(QStringLiteral("TIPO_LISTA_COLORES"), vb::Variant(detalle ? QStringLiteral("1") : QStringLiteral("2")));
}

}  // namespace articulos::variantes
