#include "articles/variants/RenumeraTalles.h"

#include "articles/variants/CatalogoTalles.h"
#include "articles/variants/LecturaVariantes.h"
#include "config/Cfg.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "pricelists/EscrituraArticulos.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QHash>
#include <QSet>

namespace articulos::variantes {

namespace {

using accesos::util;
using namespace lectura;

constexpr int kAnchoDescripcion = 100;
// Parents are read in groups of this many codes.
constexpr int kPorLectura = 200;

// Rows that hang on an article's code and that the repair must not orphan:
// price-list rows and stock movements (the vouchers' lines).
const char* const kDependientes[] = {"V_TARIFARIO", "V_MV_STOCK"};

void avisar(const std::function<void(const QString&)>& progreso, const QString& texto) {
  if (progreso) progreso(texto);
}

// Gives a code to every row of the kind that has none: the code of a row of
// the same name, or the next one.
int numerar(DB_Dll& db, const CatalogoTalles& catalogo, TipoCatalogo tipo,
            const std::function<void(const QString&)>& progreso) {
  ado::Recordset rs = valorsql::consulta(
      db.gCnn(),
      QStringLiteral("SELECT ID, VALOR FROM TA_CONFIGURACION WHERE SUBSTRING(CLAVE,1,10) = ? AND (DESCRIPCION IS NULL OR "
                     "LTRIM(RTRIM(DESCRIPCION)) = '') ORDER BY CLAVE"),
      {vb::Variant(CatalogoTalles::prefijo(tipo))});
  QList<QPair<vb::Variant, QString>> filas;
  for (; valorsql::hayFila(rs); rs.MoveNext()) filas.append({rs("ID").Value(), campo(rs, "VALOR")});
  rs.Close();
  for (const auto& [id, nombre] : filas) {
    QString codigo = vb::Trim(tipo == TipoCatalogo::Talle ? catalogo.CodigoTalle(nombre) : catalogo.CodigoColor(nombre));
    avisar(progreso, codigo);
    if (codigo.isEmpty()) codigo = tipo == TipoCatalogo::Talle ? catalogo.NuevoTalle() : catalogo.NuevoColor();
    valorsql::ejecutar(db.gCnn(), QStringLiteral("UPDATE TA_CONFIGURACION SET DESCRIPCION = ? WHERE ID = ?"),
                       {vb::Variant(util().FormatoCodigo(vb::Trim(codigo), kAnchoCodigo)), id});
  }
  return static_cast<int>(filas.size());
}

// The catalogue once numbered: codes by name and the set of codes, per kind.
struct Codigos {
  QHash<QString, QString> porNombre;  // first numbered row of a name
  QSet<QString> codigos;

  static Codigos leer(DB_Dll& db, TipoCatalogo tipo) {
    Codigos c;
    ado::Recordset rs = valorsql::consulta(
        db.gCnn(),
        QStringLiteral("SELECT VALOR, DESCRIPCION FROM TA_CONFIGURACION WHERE SUBSTRING(CLAVE,1,10) = ? AND NOT "
                       "DESCRIPCION IS NULL ORDER BY ID"),
        {vb::Variant(CatalogoTalles::prefijo(tipo))});
    for (; valorsql::hayFila(rs); rs.MoveNext()) {
      const QString codigo = vb::Trim(campo(rs, "DESCRIPCION"));
      if (codigo.isEmpty()) continue;
      c.codigos.insert(codigo.toCaseFolded());
      if (!c.porNombre.contains(llave(campo(rs, "VALOR")))) c.porNombre.insert(llave(campo(rs, "VALOR")), codigo);
    }
    return c;
  }
  QString de(const QString& nombre) const { return porNombre.value(llave(nombre)); }
  bool esCodigo(const QString& parte) const { return codigos.contains(llave(parte)); }
};

struct Variante {
  QString codigo, descripcion, talle;
};

// The tables among kDependientes that hold rows of the article.
QStringList dependientes(DB_Dll& db, const QString& articulo) {
  QStringList tablas;
  for (const char* t : kDependientes) {
    ado::Recordset rs = valorsql::consulta(
        db.gCnn(), QStringLiteral("SELECT COUNT(*) AS N FROM ") + QLatin1String(t) + QStringLiteral(" WHERE IDARTICULO = ?"),
        {vb::Variant(articulo)});
    if (valorsql::hayFila(rs) && rs("N").Value().toLong() > 0) tablas << QLatin1String(t);
  }
  return tablas;
}

bool existe(DB_Dll& db, const QString& articulo) {
  return valorsql::hayFila(valorsql::consulta(
      db.gCnn(), QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"), {vb::Variant(articulo)}));
}

// The descriptions of the parents of these variants, by trimmed parent code.
QHash<QString, QString> descripcionesDePadres(DB_Dll& db, const QList<Variante>& variantes) {
  QStringList padres;
  QSet<QString> vistos;
  for (const Variante& v : variantes) {
    const QString p = util().FormatoCodigo(vb::Trim(v.codigo.section(u'|', 0, 0)), kAnchoCodigo);
    if (!vb::Trim(p).isEmpty() && !vistos.contains(p)) {
      vistos.insert(p);
      padres << p;
    }
  }
  QHash<QString, QString> descripciones;
  for (qsizetype desde = 0; desde < padres.size(); desde += kPorLectura) {
    const QStringList grupo = padres.mid(desde, kPorLectura);
    QList<vb::Variant> valores;
    for (const QString& p : grupo) valores << vb::Variant(p);
    ado::Recordset rs = valorsql::consulta(
        db.gCnn(),
        QStringLiteral("SELECT IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO IN (") +
            QStringList(grupo.size(), QStringLiteral("?")).join(u',') + u')',
        valores);
    for (; valorsql::hayFila(rs); rs.MoveNext())
      descripciones.insert(vb::Trim(campo(rs, "IDARTICULO")).toCaseFolded(), vb::Trim(campo(rs, "DESCRIPCION")));
  }
  return descripciones;
}

void borraSatelites(DB_Dll& db, const QString& articulo) {
  for (const char* t : {"S_TA_EQUIV", "V_TARIFARIO_BORRADOR"})
    valorsql::ejecutar(db.gCnn(), QStringLiteral("DELETE FROM ") + QLatin1String(t) + QStringLiteral(" WHERE IDARTICULO = ?"),
                       {vb::Variant(articulo)});
}

void repasaVariantes(DB_Dll& db, ResultadoRenumeracion& r, const std::function<void(const QString&)>& progreso) {
  const Codigos talles = Codigos::leer(db, TipoCatalogo::Talle);
  const Codigos colores = Codigos::leer(db, TipoCatalogo::Color);
  const CatalogoVariantes nombres(db);

  QList<Variante> variantes;
  {
    ado::Recordset rs = valorsql::consulta(
        db.gCnn(),
        QStringLiteral("SELECT IDARTICULO, DESCRIPCION, TALLEDEFAULT FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE ? AND NOT "
                       "TALLEDEFAULT IS NULL ORDER BY IDARTICULO"),
        {vb::Variant(QStringLiteral("%|%"))});
    for (; valorsql::hayFila(rs); rs.MoveNext())
      variantes.append({campo(rs, "IDARTICULO"), campo(rs, "DESCRIPCION"), campo(rs, "TALLEDEFAULT")});
  }
  const QHash<QString, QString> padres = descripcionesDePadres(db, variantes);
  EscrituraArticulos escritura(db);

  for (Variante v : variantes) {
    QStringList partes = v.codigo.split(u'|');
    if (partes.size() != 4) continue;
    const QString talle = vb::Trim(partes.at(2));
    QString color = vb::Trim(partes.at(3));
    // A code with names: both parts longer than two characters, unless both
    // are codes of the catalogue (codes of three digits and more).
    const bool conCodigos = talles.esCodigo(talle) && colores.esCodigo(color);
    if (!conCodigos && talle.size() > 2 && color.size() > 2) {
      // Codes are cut to 25 characters; these are the cuts seen of AMARILLO.
      if (vb::EqualsNoCase(color, u"AMARILL") || vb::EqualsNoCase(color, u"AMARIL")) color = QStringLiteral("AMARILLO");
      const QString codTalle = talles.de(talle), codColor = colores.de(color);
      const QStringList usan = dependientes(db, v.codigo);
      if (codTalle.isEmpty() || codColor.isEmpty()) {
        // Names the catalogue lacks: the variant goes, unless rows hang on it.
        if (!usan.isEmpty()) {
          r.conservadas << vb::Trim(v.codigo) + QStringLiteral(" (") + usan.join(QStringLiteral(", ")) + u')';
          continue;
        }
        borraSatelites(db, v.codigo);
        valorsql::ejecutar(db.gCnn(), escritura.Borrar(v.codigo), {});
        ++r.variantesBorradas;
        continue;
      }
      const QString nuevo = partes.at(0) + u'|' + partes.at(1) + u'|' + codTalle + u'|' + codColor;
      if (!usan.isEmpty() || existe(db, nuevo)) {
        r.sinConvertir << vb::Trim(v.codigo);
        continue;
      }
      borraSatelites(db, v.codigo);
      valorsql::ejecutar(
          db.gCnn(),
          EscrituraArticulos::CopiarAVariantes({QStringLiteral("IDARTICULO = ?"), QStringLiteral("TALLEDEFAULT = ?")},
                                               QStringLiteral("IDARTICULO = ?")),
          {vb::Variant(nuevo), vb::Variant(partes.at(2)), vb::Variant(v.codigo)});
      ++r.variantesConvertidas;
      // Named at once, not only at the next run.
      v.codigo = nuevo;
      v.talle = partes.at(2);
      partes = nuevo.split(u'|');
    }

    // A coded variant: named again after its own parent, its sex key (but
    // the unisex one), its size and its colour.
    const auto padre = padres.constFind(vb::Trim(partes.at(0)).toCaseFolded());
    const QString nombreTalle = nombres.talle(v.codigo);
    // A short name taken for a code ("XL"): nothing to name it by.
    if (nombreTalle.isEmpty() || nombres.color(v.codigo).isEmpty()) {
      r.sinConvertir << vb::Trim(v.codigo);
      continue;
    }
    QString descripcion = v.descripcion;
    if (padre != padres.constEnd()) {
      avisar(progreso, QStringLiteral("Arreglando descripcion ") + *padre);
      const QString sexo = vb::Trim(partes.at(1));
      descripcion = *padre + u' ' + (vb::EqualsNoCase(sexo, u"U") ? QString() : partes.at(1) + u' ') + nombreTalle + u' ' +
                    nombres.color(v.codigo);
      descripcion = vb::Trim(util().AlinearIzquierda(descripcion, kAnchoDescripcion));
    }
    if (descripcion == v.descripcion && nombreTalle == v.talle) continue;
    valorsql::ejecutar(
        db.gCnn(),
        EscrituraArticulos::CopiarAVariantes({QStringLiteral("DESCRIPCION = ?"), QStringLiteral("TALLEDEFAULT = ?")},
                                             QStringLiteral("IDARTICULO = ?")),
        {vb::Variant(descripcion), vb::Variant(nombreTalle), vb::Variant(v.codigo)});
    ++r.descripcionesReescritas;
  }
}

}  // namespace

ResultadoRenumeracion RenumeraTalles(DB_Dll& db, const std::function<void(const QString&)>& progreso) {
  ResultadoRenumeracion r;
  avisar(progreso, QStringLiteral("Inicia correccion"));
  trabajo::UnidadDeTrabajo unidad(db);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo&) {
    const CatalogoTalles catalogo(db);
    catalogo.ReservaNumeracion();
    r.tallesNumerados = numerar(db, catalogo, TipoCatalogo::Talle, progreso);
    r.coloresNumerados = numerar(db, catalogo, TipoCatalogo::Color, progreso);
    repasaVariantes(db, r, progreso);
  });
  if (hecho.error) {
    ResultadoRenumeracion fallido;
    fallido.error = hecho.error->Description;
    avisar(progreso, {});
    return fallido;
  }
  avisar(progreso, {});
  r.ok = true;
  return r;
}

QString ClaveRenumeracion(DB_Dll&) {
  const QString clave = vb::Trim(Cfg(QStringLiteral("CLAVE_RENUMERAR_TALLES")));
  return clave.isEmpty() ? QStringLiteral("TOPK@") : clave;
}

bool ClaveRenumeracionValida(DB_Dll& db, const QString& tecleada) {
  return !tecleada.isEmpty() && vb::EqualsNoCase(tecleada, ClaveRenumeracion(db));
}

}  // namespace articulos::variantes
