#include "articles/variants/DatosVariantes.h"

#include "articles/variants/CatalogoVariantes.h"
#include "articles/variants/CondicionFamilia.h"
#include "articles/variants/LecturaVariantes.h"
#include "common/Formato.h"
#include "data/Accesos.h"
#include "lookup/ExisteArticulo.h"
#include "lookup/TextoSql.h"
#include "pricelists/EscrituraArticulos.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace articulos::variantes {

namespace {

using accesos::util;
using valorsql::sinNulo;

using lectura::campo;
using lectura::kAnchoCodigo;
using lectura::llave;
// Codes named in one statement; far below every engine's limit of marks.
constexpr int kPorSentencia = 500;

const QString kSinColor = QStringLiteral("Debe seleccionar al menos un color.");
const QString kSinPadre = QStringLiteral("Debe grabar el articulo para poder ingresar al detalle.");

QString recorte(const QString& texto, int ancho) { return vb::Trim(util().AlinearIzquierda(vb::Trim(texto), ancho)); }
QString comoCodigo(const QString& codigo) { return util().FormatoCodigo(vb::Trim(codigo), kAnchoCodigo); }
bool iguales(const QString& a, const QString& b) { return llave(a) == llave(b); }

// A write of the open transaction, prepared once for all its rows: each
// row's values are bound while the server still runs the previous one; a
// failure surfaces at the latest with the commit, which then rolls back.
ado::Command escritura(ado::Connection& cn, const QString& sql) {
  ado::Command c;
  c.setActiveConnection(cn);
  c.setCommandText(sql);
  c.setPrepared(true);
  c.setPipelined(true);
  return c;
}

QString marcas(qsizetype n);

// Reads `select` + "(?,...)" + `resto` once per group of values, each row
// handed to `fila`.
template <typename Fila>
void leerPorGrupos(ado::Connection& cn, const QStringList& valores, const QString& select, const QString& resto,
                   Fila&& fila) {
  for (qsizetype desde = 0; desde < valores.size(); desde += kPorSentencia) {
    const QStringList grupo = valores.mid(desde, kPorSentencia);
    QList<vb::Variant> v;
    for (const QString& t : grupo) v << vb::Variant(t);
    ado::Recordset rs = valorsql::consulta(cn, select + u'(' + marcas(grupo.size()) + u')' + resto, v);
    for (; valorsql::hayFila(rs); rs.MoveNext()) fila(rs);
  }
}

QString marcas(qsizetype n) {
  QString s = QStringLiteral("?");
  for (qsizetype i = 1; i < n; ++i) s += QStringLiteral(",?");
  return s;
}

bool bandera(const QString& texto) { return common::ValorBooleano(vb::Trim(texto), false); }

// The keys a code may carry as its sex or side.
const char* const kClaves[] = {"H", "M", "D", "I", "J", "U", "O"};

// The stored columns a row of the grid shows, in the order they are read.
const QString kColumnasFila = QStringLiteral(
    "IDARTICULO, DESCRIPCION, CODIGOBARRA, CODIGOARTPROVEEDOR, SUSPENDIDO, URL1, SEXODEFAULT, TALLEDEFAULT, "
    "COLORDEFAULT, PROCEDENCIA");

}  // namespace

DatosVariantes::DatosVariantes(DB_Dll& db, ContextoVariantes contexto) : db_(db), ctx_(std::move(contexto)) {}

void DatosVariantes::CambiaPadre(const QString& codigo, const QString& descripcion) {
  ctx_.codPadre = codigo;
  ctx_.descPadre = descripcion;
}

bool DatosVariantes::HayPadre() const { return !vb::Trim(ctx_.codPadre).isEmpty(); }

// ---- Codes and conditions ----

Condicion DatosVariantes::ArmaCondicionVariantes() const {
  const CondicionFamilia familia(ctx_);
  if (!familia.valida()) return {QStringLiteral("1 = 0"), {}};
  return {familia.condicion(), familia.valores()};
}

namespace {
QString codigoUnido(const QString& padre, const QString& sexo, const QString& codigoTalle, const QString& codigoColor) {
  const auto sinBlancos = [](const QString& t) { return QString(t).remove(u' '); };
  return vb::Trim(padre) + u'|' + vb::Trim(sexo) + u'|' + sinBlancos(codigoTalle) + u'|' + sinBlancos(codigoColor);
}
}  // namespace

QString DatosVariantes::CodigoVariante(const QString& padre, const QString& sexo, const QString& codigoTalle,
                                       const QString& codigoColor) {
  return comoCodigo(recorte(codigoUnido(padre, sexo, codigoTalle, codigoColor), kAnchoCodigo));
}

bool DatosVariantes::CodigoCortado(const QString& padre, const QString& sexo, const QString& codigoTalle,
                                   const QString& codigoColor) {
  return codigoUnido(padre, sexo, codigoTalle, codigoColor).size() > kAnchoCodigo;
}

QString DatosVariantes::DescripcionVariante(const QString& descPadre, const QString& sexo, const QString& talle,
                                            const QString& color) {
  QString d = vb::Trim(descPadre) + u' ';
  if (!vb::EqualsNoCase(vb::Trim(sexo), u"U")) d += vb::Trim(sexo) + u' ';
  return d + vb::Trim(talle) + u' ' + vb::Trim(color);
}

QString DatosVariantes::ProcedenciaVariante(const QString& sexo, const QString& talle) const {
  if (!ctx_.usaProcedencia) return {};
  QString p = vb::Trim(ctx_.codPadre);
  if (!vb::Trim(sexo).isEmpty()) p += u'|' + vb::Trim(sexo);
  if (!vb::Trim(talle).isEmpty()) p += u'|' + vb::Trim(talle);
  return p;
}

void DatosVariantes::ActualizaProcedencia(FilaVariante& fila) const {
  if (ctx_.usaProcedencia) fila.procedencia = ProcedenciaVariante(fila.sexo, fila.talle);
}

QString DatosVariantes::TextoSiNo(const QString& texto) {
  const QString t = vb::Trim(texto).toUpper();
  for (const char* si : {"1", "SI", "S", "TRUE", "VERDADERO"})
    if (t == QLatin1String(si)) return QStringLiteral("SI");
  return QStringLiteral("NO");
}

// ---- Reading stored articles ----

namespace {

// A stored article as the grid shows it: the readers of its sex, size and
// colour take its own columns in Procedencia mode and its code otherwise.
class Lector {
 public:
  Lector(const DatosVariantes& datos, const CatalogoVariantes& catalogo) : datos_(datos), catalogo_(catalogo) {}

  // Every recordset given to one reader has the same columns.
  FilaVariante fila(const ado::Recordset& rs) const {
    if (pos_.empty()) {
      // Columns by position, found once: a read of hundreds of rows.
      const ado::Fields campos = rs.Fields();
      for (const char* nombre : kLeidas) {
        int p = -1;
        for (long i = 0; i < campos.Count() && p < 0; ++i)
          if (vb::EqualsNoCase(campos.Item(i).Name(), QString::fromLatin1(nombre))) p = int(i);
        pos_.push_back(p);
      }
    }
    const auto col = [&](int n) { return pos_[n] < 0 ? QString() : sinNulo(rs(pos_[n]).Value()); };
    const bool procedencia = datos_.contexto().usaProcedencia;
    FilaVariante f;
    f.codigoGuardado = col(0);
    f.codigo = vb::Trim(f.codigoGuardado);
    f.descripcion = vb::Trim(col(1));
    f.codigoBarra = vb::Trim(col(2));
    f.codigoProveedor = vb::Trim(col(3));
    f.suspendido = bandera(col(4));
    f.mostrarWeb = DatosVariantes::TextoSiNo(col(5)) == u"SI";
    const QString sexo = vb::Trim(col(6));
    f.sexo = procedencia && !sexo.isEmpty() ? sexo : sexoDelCodigo(f.codigo);
    const QString talle = vb::Trim(col(7));
    f.talle = procedencia && !talle.isEmpty() ? talle : catalogo_.talle(f.codigo);
    const QString color = vb::Trim(col(8));
    f.color = procedencia && !color.isEmpty() ? color : catalogo_.color(f.codigo);
    f.procedencia = datos_.ProcedenciaVariante(f.sexo, f.talle);
    return f;
  }

  // The key the code carries in its place, between its first and second "|"
  // (parent|sex|size|colour): a size or colour code that is also a key
  // letter ("284|H|M|NE", size M) is no sex.
  static QString sexoDelCodigo(const QString& codigo) {
    const QStringList partes = codigo.split(u'|');
    if (partes.size() < 2) return {};
    const QString clave = vb::Trim(partes.at(1)).toUpper();
    for (const char* k : kClaves)
      if (clave == QLatin1String(k)) return clave;
    return {};
  }

 private:
  // The columns read, in the order of kColumnasFila.
  static constexpr const char* kLeidas[] = {"IDARTICULO", "DESCRIPCION",  "CODIGOBARRA",  "CODIGOARTPROVEEDOR",
                                            "SUSPENDIDO", "URL1",         "SEXODEFAULT",  "TALLEDEFAULT",
                                            "COLORDEFAULT"};
  const DatosVariantes& datos_;
  const CatalogoVariantes& catalogo_;
  mutable std::vector<int> pos_;
};

}  // namespace

namespace {
// The parent's stored variants in code order, as the grid shows them.
FilasVariante leerGuardadas(DB_Dll& db, const DatosVariantes& d, const CatalogoVariantes& catalogo) {
  FilasVariante filas;
  if (!d.HayPadre()) return filas;
  const Condicion c = d.ArmaCondicionVariantes();
  ado::Recordset rs = valorsql::consulta(db.gCnn(),
                                         QStringLiteral("SELECT ") + kColumnasFila +
                                             QStringLiteral(" FROM V_MA_ARTICULOS WHERE ") + c.sql +
                                             QStringLiteral(" ORDER BY IDARTICULO"),
                                         c.valores);
  const Lector lector(d, catalogo);
  for (; valorsql::hayFila(rs); rs.MoveNext()) filas.append(lector.fila(rs));
  return filas;
}

void agregaFaltantes(FilasVariante& filas, const FilasVariante& guardadas) {
  QSet<QString> presentes;
  for (const FilaVariante& f : filas)
    if (f.esVariante()) presentes.insert(llave(f.codigo));
  for (const FilaVariante& g : guardadas)
    if (!presentes.contains(llave(g.codigo))) {
      presentes.insert(llave(g.codigo));
      filas.append(g);
    }
}
}  // namespace

// ---- Generation ----

DatosVariantes::Generacion DatosVariantes::Generar(const Combinaciones& marcadas) const {
  Generacion g;
  const auto noVacios = [](const QStringList& l) {
    QStringList out;
    for (const QString& t : l)
      if (!vb::Trim(t).isEmpty()) out << vb::Trim(t);
    return out;
  };
  const QStringList sexos = noVacios(marcadas.sexos), talles = noVacios(marcadas.talles),
                    colores = noVacios(marcadas.colores);
  if (colores.isEmpty()) {
    g.aviso = kSinColor;
    return g;
  }
  if (!HayPadre()) {
    g.aviso = kSinPadre;
    return g;
  }
  const CatalogoVariantes catalogo(db_);
  const FilasVariante guardadas = leerGuardadas(db_, *this, catalogo);
  QHash<QString, qsizetype> guardada;
  for (qsizetype i = 0; i < guardadas.size(); ++i) guardada.insert(llave(guardadas[i].codigo), i);

  QSet<QString> tomados;
  for (const QString& s : sexos)
    for (const QString& t : talles)
      for (const QString& c : colores) {
        FilaVariante f;
        f.codigo = vb::Trim(CodigoVariante(ctx_.codPadre, s, catalogo.codigoTalle(t), catalogo.codigoColor(c)));
        f.descripcion = DescripcionVariante(ctx_.descPadre, s, t, c);
        f.sexo = s;
        f.talle = t;
        f.color = c;
        f.procedencia = ProcedenciaVariante(s, t);
        // A code cut to its first characters may fall on an earlier
        // combination's: the later one is refused, never given that code.
        if (tomados.contains(llave(f.codigo))) {
          g.repetidos << f.descripcion;
          continue;
        }
        tomados.insert(llave(f.codigo));
        g.filas.append(f);
      }

  // The web flag and barcode of codes already stored: the parent's variants
  // were read; other codes (a cut code without its "|", Procedencia mode)
  // in one more read.
  QStringList otros;
  for (const FilaVariante& f : g.filas)
    if (!guardada.contains(llave(f.codigo))) otros << comoCodigo(f.codigo);
  QHash<QString, FilaVariante> existentes;
  if (!otros.isEmpty() && (ctx_.usaProcedencia || std::any_of(otros.cbegin(), otros.cend(), [this](const QString& o) {
                             return !o.startsWith(vb::Trim(ctx_.codPadre) + u'|');
                           }))) {
    const Lector lector(*this, catalogo);
    leerPorGrupos(db_.gCnn(), otros,
                  QStringLiteral("SELECT ") + kColumnasFila + QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO IN "),
                  {}, [&](const ado::Recordset& rs) {
                    const FilaVariante e = lector.fila(rs);
                    existentes.insert(llave(e.codigo), e);
                  });
  }
  for (FilaVariante& f : g.filas) {
    const QString k = llave(f.codigo);
    const FilaVariante* e = guardada.contains(k) ? &guardadas[guardada.value(k)]
                            : existentes.contains(k) ? &existentes[k]
                                                     : nullptr;
    if (!e) continue;
    f.codigoGuardado = e->codigoGuardado;
    f.mostrarWeb = e->mostrarWeb;
    f.codigoBarra = e->codigoBarra;
  }
  agregaFaltantes(g.filas, guardadas);
  return g;
}

DatosVariantes::Suspension DatosVariantes::Suspender(const Combinaciones& desmarcadas) const {
  if (!HayPadre()) return {};
  if (desmarcadas.sexos.isEmpty() && desmarcadas.talles.isEmpty() && desmarcadas.colores.isEmpty()) return {};
  const CatalogoVariantes catalogo(db_);
  QSet<QString> sexos, talles, colores;
  for (const QString& s : desmarcadas.sexos) sexos.insert(llave(s));
  for (const QString& t : desmarcadas.talles)
    talles.insert(llave(catalogo.codigoTalle(QString(t).remove(QStringLiteral("TALLE "), Qt::CaseInsensitive))));
  for (const QString& c : desmarcadas.colores) colores.insert(llave(catalogo.codigoColor(c)));

  const Condicion c = ArmaCondicionVariantes();
  QStringList codigos;
  {
    ado::Recordset rs = valorsql::consulta(
        db_.gCnn(),
        QStringLiteral("SELECT IDARTICULO, SUSPENDIDO FROM V_MA_ARTICULOS WHERE ") + c.sql +
            QStringLiteral(" ORDER BY IDARTICULO"),
        c.valores);
    for (; valorsql::hayFila(rs); rs.MoveNext()) {
      const QString codigo = sinNulo(rs(0).Value());
      const vb::Variant suspendido = rs(1).Value();
      const QStringList partes = vb::Trim(codigo).split(u'|');
      // Only a four-part code is a variant code; a null or set flag is left.
      if (partes.size() != 4 || suspendido.isNull() || bandera(sinNulo(suspendido))) continue;
      if (sexos.contains(llave(partes[1])) || talles.contains(llave(partes[2])) || colores.contains(llave(partes[3])))
        codigos << codigo;
    }
  }
  if (codigos.isEmpty()) return {};
  trabajo::UnidadDeTrabajo unidad(db_);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo&) {
    ado::Connection& cn = db_.gCnn();
    for (qsizetype desde = 0; desde < codigos.size(); desde += kPorSentencia) {
      const QStringList grupo = codigos.mid(desde, kPorSentencia);
      QList<vb::Variant> valores;
      for (const QString& k : grupo) valores << vb::Variant(k);
      ado::Command cmd = escritura(cn, EscrituraArticulos::SuspenderArticulos(int(grupo.size())));
      cmd.Execute(nullptr, valores, ado::adExecuteNoRecords);
    }
  });
  if (hecho.error) return {0, hecho.error};
  return {int(codigos.size()), std::nullopt};
}

// ---- Loading ----

DatosVariantes::Carga DatosVariantes::Cargar() const {
  Carga c;
  if (!HayPadre()) return c;
  const CatalogoVariantes catalogo(db_);
  c.filas = leerGuardadas(db_, *this, catalogo);
  QSet<QString> vistos;
  const auto marca = [&vistos](QStringList& lista, QStringView dimension, const QString& valor) {
    if (vb::Trim(valor).isEmpty()) return;
    const QString k = dimension.toString() + llave(valor);
    if (vistos.contains(k)) return;
    vistos.insert(k);
    lista << vb::Trim(valor);
  };
  for (const FilaVariante& f : c.filas) {
    if (f.suspendido) continue;
    marca(c.marcadas.sexos, u"S", f.sexo);
    marca(c.marcadas.talles, u"T", f.talle);
    marca(c.marcadas.colores, u"C", f.color);
  }
  return c;
}

void DatosVariantes::AgregaGuardadas(FilasVariante& filas) const {
  if (!HayPadre()) return;
  const CatalogoVariantes catalogo(db_);
  agregaFaltantes(filas, leerGuardadas(db_, *this, catalogo));
}

std::optional<FilaVariante> DatosVariantes::FilaDeArticulo(const QString& codigo) const {
  QString buscado = codigo;
  ado::Recordset rs;
  if (vb::Trim(buscado).isEmpty() || !lookup::ExisteArticulo(buscado, rs, true)) return std::nullopt;
  const CatalogoVariantes catalogo(db_);
  return Lector(*this, catalogo).fila(rs);
}

// ---- The family's web flag ----

DatosVariantes::WebFamilia DatosVariantes::LeeMostrarWeb() const {
  WebFamilia w;
  w.visible = ctx_.usaProcedencia;
  if (!w.visible || !HayPadre()) return w;
  const Condicion c = ArmaCondicionVariantes();
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT URL1 FROM V_MA_ARTICULOS WHERE IDARTICULO = ? OR (") + c.sql + u')',
      QList<vb::Variant>{vb::Variant(comoCodigo(ctx_.codPadre))} + c.valores);
  bool primero = true;
  for (; valorsql::hayFila(rs); rs.MoveNext()) {
    const bool marca = bandera(sinNulo(rs(0).Value()));
    if (primero) w.marcado = marca;
    else if (marca != w.marcado) w.mixto = true;
    primero = false;
  }
  return w;
}

// ---- Saving ----

namespace {

// A row as it goes to the table.
struct Escritura {
  int fila = 0;
  QString codigo;   // C, as stored
  QString clave;    // K, the stored code looked up
  QString guardadoComo;  // the code the article ends under
  QString descripcion, barra, sexo, talle, color, proveedor, web;
  bool suspendido = false;
};

// The stored values of the rows' articles, to leave unchanged rows alone.
struct Guardado {
  QString codigo, descripcion, barra, sexo, talle, color, proveedor, web, procedencia;
  bool suspendido = false;
};

}  // namespace

DatosVariantes::Grabacion DatosVariantes::Grabar(FilasVariante& filas, bool cambioWeb, bool mostrarWeb) const {
  Grabacion r;
  if (!HayPadre()) {
    r.aviso = {kSinPadre, false};
    return r;
  }
  const bool procedencia = ctx_.usaProcedencia;
  const QString padre = comoCodigo(ctx_.codPadre);

  QList<Escritura> escrituras;
  for (int i = 0; i < filas.size(); ++i) {
    FilaVariante& f = filas[i];
    // The code is the one the row shows; a row without one is no article.
    const QString celda = procedencia ? f.procedencia : f.codigo;
    const QString c = recorte(celda, kAnchoCodigo);
    if (c.isEmpty()) continue;
    ActualizaProcedencia(f);
    Escritura e;
    e.fila = i;
    e.codigo = comoCodigo(c);
    e.clave = comoCodigo(vb::Trim(f.codigoGuardado).isEmpty() ? celda : f.codigoGuardado);
    e.descripcion = recorte(f.descripcion, 150);
    e.barra = comoCodigo(f.codigoBarra);
    e.sexo = recorte(f.sexo, 1);
    e.talle = recorte(f.talle, 50);
    e.color = recorte(f.color, 50);
    e.proveedor = recorte(f.codigoProveedor, 50);
    e.web = f.mostrarWeb ? QStringLiteral("1") : QStringLiteral("0");
    e.suspendido = f.suspendido;
    escrituras.append(e);
  }
  if (!procedencia)
    if (const std::optional<BarraEnUso> b = ValidaCodigosBarra(filas)) {
      r.aviso = {MensajeBarraEnUso(*b), false};
      return r;
    }

  ado::Connection& cn = db_.gCnn();
  try {
    // Which rows name a stored article, and what it holds: one read.
    QHash<QString, Guardado> guardados;
    QStringList claves;
    for (const Escritura& e : escrituras) claves << e.clave;
    leerPorGrupos(
        cn, claves, QStringLiteral("SELECT ") + kColumnasFila + QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO IN "),
        {}, [&](const ado::Recordset& rs) {
          Guardado g;
          g.codigo = campo(rs, "IDARTICULO");
          g.descripcion = vb::Trim(campo(rs, "DESCRIPCION"));
          g.barra = campo(rs, "CODIGOBARRA");
          g.proveedor = vb::Trim(campo(rs, "CODIGOARTPROVEEDOR"));
          g.suspendido = bandera(campo(rs, "SUSPENDIDO"));
          g.web = TextoSiNo(campo(rs, "URL1")) == u"SI" ? QStringLiteral("1") : QStringLiteral("0");
          g.sexo = vb::Trim(campo(rs, "SEXODEFAULT"));
          g.talle = vb::Trim(campo(rs, "TALLEDEFAULT"));
          g.color = vb::Trim(campo(rs, "COLORDEFAULT"));
          g.procedencia = campo(rs, "PROCEDENCIA");
          guardados.insert(llave(g.codigo), g);
        });

    // Each row ends under its code, but in Procedencia mode a stored article
    // keeps its own. The parent is never written as one of its variants, and
    // two rows never end under one code.
    QHash<QString, int> porCodigo;
    for (Escritura& e : escrituras) {
      const auto g = guardados.constFind(llave(e.clave));
      const bool existe = g != guardados.cend();
      e.guardadoComo = existe && procedencia ? g->codigo : e.codigo;
      if (iguales(e.guardadoComo, padre) || (existe && iguales(g->codigo, padre))) {
        r.aviso = {QStringLiteral("El articulo padre no puede grabarse como variante: ") + vb::Trim(padre) + u'.',
                   false};
        return r;
      }
      if (porCodigo.contains(llave(e.guardadoComo))) {
        r.aviso = {QStringLiteral("El codigo ") + vb::Trim(e.guardadoComo) +
                       QStringLiteral(" esta repetido en el listado. Corrijalo antes de grabar."),
                   false};
        return r;
      }
      porCodigo.insert(llave(e.guardadoComo), e.fila);
    }

    // A new variant copies every column of the parent but those it keeps as
    // its own and those the row gives.
    QStringList propias = {QStringLiteral("IDARTICULO"),   QStringLiteral("DESCRIPCION"),
                           QStringLiteral("CODIGOBARRA"),  QStringLiteral("SUSPENDIDO"),
                           QStringLiteral("SEXODEFAULT"),  QStringLiteral("TALLEDEFAULT"),
                           QStringLiteral("COLORDEFAULT"), QStringLiteral("CODIGOARTPROVEEDOR"),
                           QStringLiteral("URL1")};
    if (procedencia) propias << QStringLiteral("PROCEDENCIA");
    QStringList copiadas;
    bool hayNuevas = false;
    for (const Escritura& e : escrituras) hayNuevas = hayNuevas || !guardados.contains(llave(e.clave));
    if (hayNuevas) {
      ado::Recordset rs = valorsql::consulta(cn, QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"),
                                             {vb::Variant(padre)});
      // The parent is gone: nothing can be copied from it.
      if (!valorsql::hayFila(rs)) {
        r.aviso = {QStringLiteral("No se pudo encontrar el articulo base a copiar."), true};
        return r;
      }
      const ado::Fields campos = rs.Fields();
      for (long i = 0; i < campos.Count(); ++i) {
        const QString col = campos.Item(i).Name();
        if (EsColumnaPropiaDeVariante(col) || propias.contains(col, Qt::CaseInsensitive)) continue;
        copiadas << col;
      }
    }

    QStringList asignaciones;
    if (!procedencia) asignaciones << QStringLiteral("IDARTICULO = ?");
    for (const char* c : {"DESCRIPCION", "CODIGOBARRA", "SUSPENDIDO", "SEXODEFAULT", "TALLEDEFAULT", "COLORDEFAULT",
                          "CODIGOARTPROVEEDOR", "URL1"})
      asignaciones << QLatin1String(c) + QStringLiteral(" = ?");
    if (procedencia) asignaciones << QStringLiteral("PROCEDENCIA = ?");

    // The rows as one unit of work: all of them, or none.
    trabajo::UnidadDeTrabajo unidad(db_);
    const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo&) {
      ado::Command actualizar = escritura(cn, EscrituraArticulos::Actualizar(asignaciones.join(QStringLiteral(", "))));
      ado::Command agregar = escritura(cn, EscrituraArticulos::CopiaDeArticulo(propias, copiadas));
      QList<vb::Variant> v;
      for (const Escritura& e : escrituras) {
        const auto g = guardados.constFind(llave(e.clave));
        const vb::Variant suspendido(e.suspendido ? 1 : 0);
        if (g != guardados.cend()) {
          // An unchanged article is left as it is.
          if ((procedencia || g->codigo == e.codigo) && g->descripcion == e.descripcion &&
              vb::Trim(g->barra) == vb::Trim(e.barra) && g->suspendido == e.suspendido && g->sexo == e.sexo &&
              g->talle == e.talle && g->color == e.color && g->proveedor == e.proveedor && g->web == e.web &&
              (!procedencia || g->procedencia == padre))
            continue;
          v.clear();
          if (!procedencia) v << vb::Variant(e.codigo);
          v << vb::Variant(e.descripcion) << vb::Variant(e.barra) << suspendido << vb::Variant(e.sexo)
            << vb::Variant(e.talle) << vb::Variant(e.color) << vb::Variant(e.proveedor) << vb::Variant(e.web);
          if (procedencia) v << vb::Variant(padre);
          v << vb::Variant(g->codigo);
          actualizar.Execute(nullptr, v, ado::adExecuteNoRecords);
          ++r.actualizados;
        } else {
          v.clear();
          v << vb::Variant(e.codigo) << vb::Variant(e.descripcion) << vb::Variant(e.barra) << suspendido
            << vb::Variant(e.sexo) << vb::Variant(e.talle) << vb::Variant(e.color) << vb::Variant(e.proveedor)
            << vb::Variant(e.web);
          if (procedencia) v << vb::Variant(padre);
          v << vb::Variant(padre);
          agregar.Execute(nullptr, v, ado::adExecuteNoRecords);
          ++r.agregados;
        }
      }
      if (cambioWeb && procedencia) {
        const Condicion c = ArmaCondicionVariantes();
        ado::Command web = escritura(cn, EscrituraArticulos::MarcaWebDeFamilia(c.sql));
        web.Execute(nullptr,
                    QList<vb::Variant>{vb::Variant(mostrarWeb ? QStringLiteral("1") : QStringLiteral("0")),
                                       vb::Variant(padre)} +
                        c.valores,
                    ado::adExecuteNoRecords);
        r.huboSentencias = true;
      }
    });
    if (hecho.error) throw *hecho.error;
  } catch (const vb::VbError& e) {
    r.aviso = {e.Description.isEmpty() ? QStringLiteral("No se pudieron grabar los articulos.") : e.Description, true};
    return r;
  }
  r.huboSentencias = r.huboSentencias || r.agregados + r.actualizados > 0;
  for (const Escritura& e : escrituras) filas[e.fila].codigoGuardado = e.guardadoComo;
  r.grabado = true;
  return r;
}

// ---- Barcode check ----

namespace {

// The row's own article: its stored code, or its code when never saved.
QString codigoDeFila(const FilaVariante& f) {
  return vb::Trim(f.codigoGuardado).isEmpty() ? vb::Trim(f.codigo) : vb::Trim(f.codigoGuardado);
}

}  // namespace

std::optional<BarraEnUso> DatosVariantes::ValidaCodigoBarra(const FilasVariante& filas, int fila,
                                                           const QString& barra) const {
  const QString b = vb::Trim(barra);
  if (b.isEmpty()) return std::nullopt;
  for (int j = 0; j < filas.size(); ++j)
    if (j != fila && filas[j].esVariante() && iguales(filas[j].codigoBarra, b))
      return BarraEnUso{vb::Trim(filas[j].codigo), vb::Trim(filas[j].descripcion), b};
  QSet<QString> deLaGrilla;
  for (const FilaVariante& f : filas)
    if (f.esVariante()) deLaGrilla.insert(llave(codigoDeFila(f)));
  if (fila >= 0 && fila < filas.size()) deLaGrilla.insert(llave(codigoDeFila(filas[fila])));
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS WHERE LTRIM(CODIGOBARRA) = ?"),
      {vb::Variant(b)});
  // An article of the grid carries the barcode the grid gives it.
  for (; valorsql::hayFila(rs); rs.MoveNext())
    if (!deLaGrilla.contains(llave(campo(rs, "IDARTICULO"))))
      return BarraEnUso{vb::Trim(campo(rs, "IDARTICULO")), vb::Trim(campo(rs, "DESCRIPCION")), b};
  return std::nullopt;
}

std::optional<BarraEnUso> DatosVariantes::ValidaCodigosBarra(const FilasVariante& filas) const {
  QHash<QString, int> primera;
  QSet<QString> deLaGrilla;
  QStringList barras;
  for (int i = 0; i < filas.size(); ++i) {
    const FilaVariante& f = filas[i];
    if (!f.esVariante()) continue;
    deLaGrilla.insert(llave(codigoDeFila(f)));
    const QString b = vb::Trim(f.codigoBarra);
    if (b.isEmpty()) continue;
    if (primera.contains(llave(b))) {
      const FilaVariante& otra = filas[primera.value(llave(b))];
      return BarraEnUso{vb::Trim(otra.codigo), vb::Trim(otra.descripcion), b};
    }
    primera.insert(llave(b), i);
    barras << b;
  }
  std::optional<BarraEnUso> enUso;
  leerPorGrupos(db_.gCnn(), barras,
                QStringLiteral("SELECT IDARTICULO, DESCRIPCION, CODIGOBARRA FROM V_MA_ARTICULOS WHERE LTRIM(CODIGOBARRA) IN "),
                QStringLiteral(" ORDER BY IDARTICULO"), [&](const ado::Recordset& rs) {
                  if (!enUso && !deLaGrilla.contains(llave(campo(rs, "IDARTICULO"))))
                    enUso = BarraEnUso{vb::Trim(campo(rs, "IDARTICULO")), vb::Trim(campo(rs, "DESCRIPCION")),
                                       vb::Trim(campo(rs, "CODIGOBARRA"))};
                });
  return enUso;
}

QString DatosVariantes::MensajeBarraEnUso(const BarraEnUso& b) {
  return QStringLiteral("Ya se informo el codigo de barras ingresado.\r\nArticulo : ") + b.codigo + QStringLiteral(" - ") +
         b.descripcion + QStringLiteral("\r\nCodigo de Barra : ") + vb::Trim(b.barra);
}

// ---- Editing ----

bool DatosVariantes::ColumnaNumerica(int columna) { return columna == ColumnasVariante::Talle; }

std::optional<QChar> DatosVariantes::CaracterEditado(int columna, QChar tecleado, const QString& texto,
                                                     QChar separador) {
  if (tecleado != u',' && tecleado != u'.') return tecleado;
  // Only a size or measure that is a number so far takes the separator.
  if (!ColumnaNumerica(columna)) return tecleado;
  const QString t = vb::Trim(texto);
  for (qsizetype i = 0; i < t.size(); ++i)
    if (!t[i].isDigit() && t[i] != separador && !(i == 0 && (t[i] == u'-' || t[i] == u'+'))) return tecleado;
  if (t.contains(separador)) return std::nullopt;
  return separador;
}

// ---- The picker ----

bool DatosVariantes::EsPalabraTalle(const QString& palabra) {
  const QString p = vb::Trim(palabra).toUpper();
  if (p.isEmpty()) return false;
  for (const char* t : {"XS", "S", "M", "L", "XL", "XXL", "XXXL"})
    if (p == QLatin1String(t)) return true;
  // A number: optional sign, digits, one decimal separator.
  qsizetype i = (p[0] == u'-' || p[0] == u'+') ? 1 : 0;
  bool digitos = false, separador = false;
  for (; i < p.size(); ++i) {
    if (p[i].isDigit()) digitos = true;
    else if ((p[i] == u',' || p[i] == u'.') && !separador) separador = true;
    else return false;
  }
  return digitos;
}

QList<ArticuloListado> DatosVariantes::BuscaArticulos(const QString& texto) const {
  QList<ArticuloListado> out;
  if (!HayPadre()) return out;
  const auto contiene = [](const QString& t) { return vb::Variant(u'%' + lookup::EscapaLike(t) + u'%'); };
  QList<vb::Variant> valores{vb::Variant(comoCodigo(ctx_.codPadre))};
  QString similares;
  const QString desc = vb::Trim(ctx_.descPadre);
  for (const QString& palabra : desc.split(u' ')) {
    if (vb::Trim(palabra).isEmpty() || EsPalabraTalle(palabra)) continue;
    similares += QStringLiteral(" AND DESCRIPCION LIKE ?") + lookup::kEscapeLike;
    valores << contiene(vb::Trim(palabra));
  }
  if (similares.isEmpty()) {
    similares = QStringLiteral(" AND DESCRIPCION LIKE ?") + lookup::kEscapeLike;
    valores << contiene(desc);
  }
  // The parent is never listed: it cannot be one of its own variants.
  QString sql = QStringLiteral("SELECT IDARTICULO, DESCRIPCION, CODIGOBARRA FROM V_MA_ARTICULOS WHERE IDARTICULO <> ? "
                               "AND ((1 = 1") +
                similares + u')';
  const QString t = vb::Trim(texto);
  if (!t.isEmpty()) {
    sql += QStringLiteral(" OR IDARTICULO LIKE ?") + lookup::kEscapeLike + QStringLiteral(" OR DESCRIPCION LIKE ?") +
           lookup::kEscapeLike + QStringLiteral(" OR CODIGOBARRA LIKE ?") + lookup::kEscapeLike;
    valores << contiene(t) << contiene(t) << contiene(t);
  }
  sql += QStringLiteral(") ORDER BY DESCRIPCION, IDARTICULO");
  ado::Recordset rs = valorsql::consulta(db_.gCnn(), sql, valores);
  for (; valorsql::hayFila(rs); rs.MoveNext())
    out.append({vb::Trim(sinNulo(rs(0).Value())), vb::Trim(sinNulo(rs(1).Value())), vb::Trim(sinNulo(rs(2).Value()))});
  return out;
}

// ---- The parent ----

DatosVariantes::Resolucion DatosVariantes::ResuelvePadre() {
  Resolucion r;
  if (!ctx_.usaProcedencia || !HayPadre()) return r;
  const auto leer = [this](const QString& codigo) {
    return valorsql::consulta(
        db_.gCnn(), QStringLiteral("SELECT IDARTICULO, DESCRIPCION, PROCEDENCIA FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"),
        {vb::Variant(comoCodigo(codigo))});
  };
  ado::Recordset rs = leer(ctx_.codPadre);
  if (!valorsql::hayFila(rs)) return r;
  const QString p = vb::Trim(campo(rs, "PROCEDENCIA"));
  if (!p.isEmpty() && !iguales(p, ctx_.codPadre)) {
    r.seleccionado = vb::Trim(campo(rs, "IDARTICULO"));
    ctx_.codPadre = p;
    ado::Recordset padre = leer(p);
    if (valorsql::hayFila(padre)) ctx_.descPadre = vb::Trim(campo(padre, "DESCRIPCION"));
  } else {
    ctx_.descPadre = vb::Trim(campo(rs, "DESCRIPCION"));
  }
  return r;
}

DatosVariantes::CreacionPadre DatosVariantes::CrearArticuloPadre(const QString& codigo, const QString& descripcion) {
  CreacionPadre r;
  const QString c = vb::Trim(codigo), d = vb::Trim(descripcion);
  if (c.isEmpty()) {
    r.aviso = {QStringLiteral("Debe informar el codigo del articulo padre."), false};
    r.focoEnCodigo = true;
    return r;
  }
  if (d.isEmpty()) {
    r.aviso = {QStringLiteral("Debe informar la descripcion del articulo padre."), false};
    return r;
  }
  const QString base = comoCodigo(ctx_.codPadre);
  {
    ado::Recordset rs = valorsql::consulta(
        db_.gCnn(), QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"), {vb::Variant(base)});
    if (!HayPadre() || !valorsql::hayFila(rs)) {
      r.aviso = {QStringLiteral("No se pudo encontrar el articulo base a copiar."), true};
      return r;
    }
  }
  {
    QString nuevo = c;
    ado::Recordset rs;
    if (lookup::ExisteArticulo(nuevo, rs, true)) {
      r.aviso = {QStringLiteral("Ya existe un articulo con ese codigo."), false};
      r.focoEnCodigo = true;
      return r;
    }
  }
  // Every column of the base but its row number, code, name, codes and
  // barcodes, sex, size, colour, presentation and Procedencia, which stay
  // empty: the new article is a parent of its own.
  const auto excluida = [](const QString& col) {
    for (const char* x : {"ID", "IDARTICULO", "DESCRIPCION", "CODIGOARTPROVEEDOR", "SEXODEFAULT", "TALLEDEFAULT",
                          "COLORDEFAULT", "PRESENTACION", "PROCEDENCIA"})
      if (vb::EqualsNoCase(col, QString::fromLatin1(x))) return true;
    return col.startsWith(QLatin1String("CODIGOBARRA"), Qt::CaseInsensitive);
  };
  try {
    ado::Recordset rs;
    db_.AbrirRecordset(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE 1 = 0"), rs, {}, ado::adOpenForwardOnly,
                       ado::adLockReadOnly, -1, true);
    if (rs.State() == ado::adStateClosed) throw db_.ErrorDeEjecucion();
    QStringList copiadas;
    const ado::Fields campos = rs.Fields();
    for (long i = 0; i < campos.Count(); ++i)
      if (!excluida(campos.Item(i).Name())) copiadas << campos.Item(i).Name();
    db_.CierraRecordset(rs);
    trabajo::UnidadDeTrabajo unidad(db_);
    const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo&) {
      ado::Command cmd = escritura(db_.gCnn(), EscrituraArticulos::CopiaDeArticulo(
                                                   {QStringLiteral("IDARTICULO"), QStringLiteral("DESCRIPCION")}, copiadas));
      cmd.Execute(nullptr, {vb::Variant(comoCodigo(c)), vb::Variant(d), vb::Variant(base)}, ado::adExecuteNoRecords);
    });
    if (hecho.error) throw *hecho.error;
  } catch (const vb::VbError& e) {
    r.aviso = {e.Description, true};
    return r;
  }
  ctx_.codPadre = comoCodigo(c);
  ctx_.descPadre = d;
  r.creado = true;
  return r;
}

bool DatosVariantes::EligePadre(const QString& codigo) {
  QString buscado = codigo;
  ado::Recordset rs;
  if (vb::Trim(buscado).isEmpty() || !lookup::ExisteArticulo(buscado, rs, true)) return false;
  ctx_.codPadre = vb::Trim(campo(rs, "IDARTICULO"));
  ctx_.descPadre = vb::Trim(campo(rs, "DESCRIPCION"));
  return true;
}

}  // namespace articulos::variantes
