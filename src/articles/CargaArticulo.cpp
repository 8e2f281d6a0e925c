#include "articles/CargaArticulo.h"
#include "data/Accesos.h"

#include "articles/DatosArticulo.h"
#include "common/Formato.h"
#include "data/DB_Dll.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"

#include <QRegularExpression>

namespace articulos {

namespace {

using accesos::util;

// Runs fn on every row of the statement; a statement that fails has already
// been reported by the data layer and gives no rows.
template <class Fn>
void porFila(DB_Dll& db, const QString& sql, Fn fn) {
  ado::Recordset rs;
  db.AbrirRecordset(sql, rs);
  if (rs.State() == 0) return;
  for (; !rs.Eof(); rs.MoveNext()) fn(rs);
}

QString texto(const ado::Recordset& rs, const char* columna) { return SinNulo(Columna(rs, QString::fromLatin1(columna))); }

// Codes compare as the database compares them: case and trailing blanks aside.
bool mismoCodigo(const QString& a, const QString& b) { return vb::EqualsNoCase(vb::RTrim(a), vb::RTrim(b)); }

}  // namespace

vb::Variant Columna(const ado::Recordset& rs, const QString& nombre) {
  if (rs.State() == 0 || rs.BOF() || rs.Eof()) return vb::Variant::Null();
  const ado::Fields f = rs.Fields();
  for (int i = 0; i < f.Count(); ++i)
    if (vb::EqualsNoCase(f.Item(i).Name(), nombre)) return f.Item(i).Value();
  return vb::Variant::Null();
}

QString SinNulo(const vb::Variant& v) { return v.isNull() ? QString() : v.toString(); }

vb::Variant ArticuloLeido::Valor(const QString& columna) const {
  return columnas.value(vb::UCase(columna), vb::Variant::Null());
}

QString ArticuloLeido::Texto(const QString& columna) const { return SinNulo(Valor(columna)); }

bool ArticuloLeido::Tiene(const QString& columna) const { return columnas.contains(vb::UCase(columna)); }

ArticuloLeido ArticuloLeido::DeFila(const ado::Recordset& rs) {
  ArticuloLeido r;
  r.LeerFila(rs);
  return r;
}

bool ArticuloLeido::LeerFila(const ado::Recordset& rs, const Aparte& aparte) {
  if (rs.State() == 0 || rs.BOF() || rs.Eof()) return false;
  const ado::Fields f = rs.Fields();
  for (int i = 0; i < f.Count(); ++i) {
    const QString nombre = f.Item(i).Name();
    const vb::Variant valor = f.Item(i).Value();
    if (aparte && aparte(nombre, valor)) continue;
    nombres << nombre;
    if (!columnas.contains(vb::UCase(nombre))) columnas.insert(vb::UCase(nombre), valor);
  }
  auto texto = [this](const char* c) { return Texto(QLatin1String(c)); };
  auto opcional = [this](const char* c) -> std::optional<QString> {
    const vb::Variant v = Valor(QLatin1String(c));
    if (v.isNull()) return std::nullopt;
    return SinNulo(v);
  };
  // Null reads as an empty text, which clears the flag too.
  auto salvoFalso = [&texto](const char* c) { return common::ValorBooleano(texto(c), true); };
  codigo = texto("IdArticulo");
  procedencia = texto("procedencia");
  codigoArtProveedor = texto("CodigoArtProveedor");
  rutaImagen = texto("RutaImagen");
  politicaPrecios = texto("PoliticaPrecios");
  idUnidad = texto("IdUnidad");
  idRubro = texto("idRubro");
  codigoBarra = texto("codigobarra");
  descripcion = texto("Descripcion");
  costo = util().ValorMoneda(Valor(QStringLiteral("Costo")));
  if (const vb::Variant m = Valor(QStringLiteral("Moneda")); !m.isNull())
    moneda = static_cast<int>(vb::Val(m.invariantText()));
  const vb::Variant talle = Valor(QStringLiteral("UsaTalle"));
  usaTalle = !talle.isNull() && talle.toBool();
  talleDefault = opcional("talledefault");
  colorDefault = opcional("ColorDefault");
  sexoDefault = opcional("SexoDefault");
  insumosPorPorcentaje = salvoFalso("InsumosPorPorcentaje");
  actualizaCosto = salvoFalso("ActualizaCosto");
  return true;
}

QString SentenciaInsumos(const QString& literal) {
  return QStringLiteral(
             "SELECT v_ma_insumos.*, V_MA_ARTICULOS.DESCRIPCION AS Descripcion, V_MA_ARTICULOS.COSTO AS Costo "
             "FROM V_MA_INSUMOS left JOIN V_MA_ARTICULOS ON V_MA_INSUMOS.IdArticuloInsumo = V_MA_Articulos.IDARTICULO "
             "WHERE V_MA_INSUMOS.idarticulo = ") +
         literal;
}

QString ElegirProductoConInsumos() {
  corwprint::DialogoConsulta& d = corwprint::DialogoConsulta::instancia();
  d.CampoClave = QStringLiteral("IdArticulo");
  d.MostrarConsulta(DatosArticulo::ConsultaArticulosConInsumos());
  return vb::Trim(d.ValorElegido);
}

QList<FilaInsumo> LecturaDetalle::Insumos(const QString& literal) {
  QList<FilaInsumo> out;
  porFila(db_, SentenciaInsumos(literal), [&](const ado::Recordset& rs) {
    out.append({texto(rs, "IdArticuloInsumo"), texto(rs, "Descripcion"), texto(rs, "IdUnidadInsumo"),
                texto(rs, "Cantidad"), texto(rs, "ClasePR")});
  });
  return out;
}

QList<FilaCategoria> LecturaDetalle::Categorias(const QString& literal) {
  QList<FilaCategoria> out;
  porFila(db_,
          QStringLiteral("SELECT V_MA_ARTCATREL.IDCATEGORIA AS IDCATEGORIA, V_TA_CATEGORIAARTICULO.DESCRIPCION AS "
                         "DESCRIPCION FROM V_MA_ARTCATREL LEFT JOIN V_TA_CATEGORIAARTICULO ON "
                         "V_TA_CATEGORIAARTICULO.IDCATEGORIA = V_MA_ARTCATREL.IDCATEGORIA WHERE "
                         "V_MA_ARTCATREL.IDARTICULO = ") +
              literal,
          [&](const ado::Recordset& rs) { out.append({texto(rs, "IDCATEGORIA"), texto(rs, "DESCRIPCION")}); });
  return out;
}

QList<FilaTarea> LecturaDetalle::Tareas(const QString& literal) {
  QList<FilaTarea> out;
  porFila(db_,
          QStringLiteral("SELECT V_MA_INSUMOSTAREAS.IDTAREA AS IDTAREA, V_MA_INSUMOSTAREAS.DESCRIPCION AS DESCRIPCION, "
                         "V_MA_INSUMOSTAREAS.MINUTOS AS MINUTOS, V_MA_INSUMOSTAREAS.SEGUNDOS AS SEGUNDOS, "
                         "V_TA_TAREAS.IDTAREA AS TAREACATALOGO, V_TA_TAREAS.VALORCOSTO AS VALORHORA "
                         "FROM V_MA_INSUMOSTAREAS LEFT JOIN V_TA_TAREAS ON V_TA_TAREAS.IDTAREA = "
                         "V_MA_INSUMOSTAREAS.IDTAREA WHERE V_MA_INSUMOSTAREAS.idarticulo = ") +
              literal,
          [&](const ado::Recordset& rs) {
            FilaTarea f{texto(rs, "IDTAREA"), texto(rs, "DESCRIPCION"), texto(rs, "MINUTOS"), texto(rs, "SEGUNDOS"),
                        std::nullopt};
            if (!Columna(rs, QStringLiteral("TAREACATALOGO")).isNull())
              f.valorHora = util().ValorMoneda(Columna(rs, QStringLiteral("VALORHORA")));
            out.append(f);
          });
  return out;
}

Equivalencias LecturaDetalle::LeerEquivalencias(const QString& literal) {
  QList<Equivalencias::Fila> filas;
  porFila(db_,
          QStringLiteral("SELECT IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE FROM S_TA_EQUIV WHERE IDARTICULO = ") + literal,
          [&](const ado::Recordset& rs) {
            filas.append({texto(rs, "IDUNIDAD"), texto(rs, "IDUNIDAD_EQUIV"), vb::Trim(texto(rs, "COEFICIENTE"))});
          });
  return Equivalencias(filas);
}

LimitesStock LecturaDetalle::Limites(const QString& literal) {
  LimitesStock l;
  porFila(db_,
          QStringLiteral("select count(*) as Filas, isnull(sum (minimo),0) as Minimo, isnull(sum (Maximo),0) as Maximo "
                         "from V_TA_DEPOSITO_MM where idarticulo=") +
              literal,
          [&](const ado::Recordset& rs) {
            l.filas = static_cast<long>(vb::Val(Columna(rs, QStringLiteral("Filas")).invariantText()));
            l.minimo = texto(rs, "Minimo");
            l.maximo = texto(rs, "Maximo");
          });
  return l;
}

const Equivalencias::Fila* Equivalencias::buscar(const QString& unidad, const QString& equivalente) const {
  for (const Fila& f : filas_)
    if (mismoCodigo(f.unidad, unidad) && mismoCodigo(f.equivalente, equivalente)) return &f;
  return nullptr;
}

QString Equivalencias::Coeficiente(const QString& unidad, const QString& base, bool inversa) const {
  if (const Fila* f = buscar(unidad, base)) return f->coeficiente;
  if (!inversa) return {};
  const Fila* f = buscar(base, unidad);
  if (!f) return {};
  const vb::Currency c = util().ValorMoneda(f->coeficiente);
  if (c <= vb::Currency()) return {};
  return vb::Variant(vb::Currency::fromInt(1) / c).toString();
}

QString TextoAtributo(const vb::Variant& v) {
  const QString valor = v.isNull() ? QString() : vb::Trim(v.toString());
  if (vb::EqualsNoCase(valor, u"Verdadero") || vb::EqualsNoCase(valor, u"True")) return QStringLiteral("1");
  if (vb::EqualsNoCase(valor, u"Falso") || vb::EqualsNoCase(valor, u"False")) return QStringLiteral("0");
  return valor;
}

bool EsAtributoPersonalizado(const QString& columna) {
  // Only plain identifiers: the save writes the name into an UPDATE.
  static const QRegularExpression identificador(QStringLiteral("^[Pp]_[A-Za-z0-9_]+$"));
  return identificador.match(columna).hasMatch();
}

QString MayusculaInicial(const QString& texto) {
  QString r = texto.toLower();
  bool inicio = true;
  for (QChar& c : r) {
    if (c.isLetterOrNumber()) {
      if (inicio) c = c.toUpper();
      inicio = false;
    } else {
      inicio = true;
    }
  }
  return r;
}

int PosicionSexo(const QString& letra) {
  const QString l = vb::UCase(vb::Trim(letra));
  if (l == u"M" || l == u"I") return 1;
  if (l == u"U") return 2;
  if (l == u"J") return 3;
  if (l == u"O") return 4;
  return 0;  // "H", "D" and any other letter
}

QString RutaCompletaImagenes(QString& Ruta) {
  if (Ruta.size() < 3) return {};
  const bool absoluta = Ruta.startsWith(QStringLiteral("\\\\")) || Ruta.startsWith(u'/') || Ruta.at(1) == u':';
  const QString ruta = absoluta ? Ruta : util().ConBarra(vb::App::Path()) + Ruta;
  const bool conPunto = Ruta.indexOf(u'.', 1) >= 0;
  return conPunto ? ruta : util().ConBarra(ruta);
}

}  // namespace articulos
