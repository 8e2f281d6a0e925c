#include "articles/quick/DatosArtAlta.h"

#include "articles/ArchivosImagen.h"
#include "articles/GrabacionArticulo.h"
#include "articles/NumeracionArticulos.h"
#include "common/Formato.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "lookup/ExisteArticulo.h"
#include "pricelists/EscrituraArticulos.h"
#include "pricelists/EscrituraTarifario.h"
#include "pricelists/FilaNuevaLista.h"
#include "replication/Replicacion.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QMap>
#include <algorithm>
#include <array>

namespace articulos {

namespace {

using accesos::util;

// Attempts of a creation whose number another station took meanwhile.
constexpr int kIntentosAltaRapida = 5;
constexpr int kAnchoCatalogoAltaRapida = 4;
constexpr int kAnchoArticuloAltaRapida = 25;

const QString kColumnasAltaRapida = QStringLiteral(
    "SELECT A.IDARTICULO, A.DESCRIPCION, A.CODIGOBARRA, A.IDUNIDAD, A.IDRUBRO, A.IDTIPO, A.IDFAMILIA, A.COSTO, "
    "A.TASAIVA, A.UTILIDAD, A.EXENTO, A.PESABLE, A.CUENTAPROVEEDOR, A.CODIGOARTPROVEEDOR, A.RUTAIMAGEN, ");

// A price class is a digit from 1 to 8: it names a column.
QString claseDePrecio(const QString& c) {
  const QString t = vb::Trim(c);
  return t.size() == 1 && t[0] >= u'1' && t[0] <= u'8' ? t : QStringLiteral("1");
}

QString sinSeparadores(const QString& descripcion) {
  QString d = descripcion;
  d.remove(u'\'');
  d.remove(u'"');
  d.remove(u',');
  return d;
}

bool todoDigitos(const QString& t) {
  if (t.isEmpty()) return false;
  for (const QChar c : t)
    if (!c.isDigit()) return false;
  return true;
}

QString campoTexto(const ado::Recordset& rs, const char* columna) {
  return util().SinNulo(rs(columna).Value()).toString();
}
vb::Currency campoImporte(const ado::Recordset& rs, const char* columna) { return util().ValorMoneda(rs(columna).Value()); }
bool campoMarca(const ado::Recordset& rs, const char* columna) {
  const vb::Variant v = rs(columna).Value();
  return !v.isNull() && util().ValorMoneda(v) != vb::Currency();
}

// A number written in digits, plus one, on its digits: any length, the
// width kept unless it grows ("009" gives "010", "99" gives "100").
QString masUno(QString digitos) {
  for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
    if (digitos[i] != u'9') {
      digitos[i] = QChar(digitos[i].unicode() + 1);
      return digitos;
    }
    digitos[i] = u'0';
  }
  return u'1' + digitos;
}

vb::Variant enteroBit(bool b) { return vb::Variant(std::int32_t(b ? 1 : 0)); }

}  // namespace

// A flat catalogue: the kind the callers name it by, its table and key.
struct DatosArtAlta::Catalogo {
  QLatin1String tipo, tabla, clave;
};

const DatosArtAlta::Catalogo* DatosArtAlta::catalogo(const QString& tipo) {
  static const std::array<Catalogo, 3> catalogos{{
      {QLatin1String("v_ta_tipoarticulo"), QLatin1String("V_TA_TIPOARTICULO"), QLatin1String("IDTIPO")},
      {QLatin1String("v_ta_rubros"), QLatin1String("V_TA_RUBROS"), QLatin1String("IDRUBRO")},
      {QLatin1String("v_ta_unidad"), QLatin1String("V_TA_UNIDAD"), QLatin1String("IDUNIDAD")},
  }};
  for (const Catalogo& c : catalogos)
    if (vb::Trim(tipo).compare(c.tipo, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

namespace {

long ejecutaAlta(DB_Dll& db, const QString& sql, const QList<vb::Variant>& valores) {
  return valorsql::ejecutar(db.gCnn(), sql, valores);
}

// A read that fails counts as "no row": the look-ups only inform.
template <typename F>
auto leyendoAlta(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const vb::VbError&) {
    return {};
  }
}

}  // namespace

// ---- Reads ----

std::optional<RegistroArtAlta> DatosArtAlta::leer(const QString& condicion, const QList<vb::Variant>& valores,
                                                 const QString& idLista, const QString& claseVenta) const {
  const QString precio = QStringLiteral("PRECIO") + claseDePrecio(claseVenta);
  const QString lista = vb::Trim(idLista);
  QList<vb::Variant> v;
  QString sql = kColumnasAltaRapida + QStringLiteral("A.") + precio + QStringLiteral(" AS PRECIOARTICULO, ");
  if (lista.isEmpty()) {
    sql += QStringLiteral("NULL AS PRECIOLISTA FROM V_MA_ARTICULOS A");
  } else {
    sql += QStringLiteral("T.") + precio +
           QStringLiteral(" AS PRECIOLISTA, T.CONIVA AS CONIVALISTA FROM V_MA_ARTICULOS A LEFT JOIN V_TARIFARIO T ON T.IDARTICULO = A.IDARTICULO "
                          "AND T.IDLISTA = ? AND T.TIPOLISTA = 'V'");
    v << vb::Variant(util().FormatoCodigo(lista, kAnchoCatalogoAltaRapida));
  }
  sql += QStringLiteral(" WHERE ") + condicion;
  v << valores;
  return leyendoAlta([&]() -> std::optional<RegistroArtAlta> {
    ado::Recordset rs = valorsql::consulta(db_.gCnn(), sql, v);
    if (rs.State() == ado::adStateClosed || rs.Eof()) return std::nullopt;
    RegistroArtAlta r;
    r.idArticulo = campoTexto(rs, "IDARTICULO");
    r.descripcion = vb::Trim(campoTexto(rs, "DESCRIPCION"));
    r.codigoBarra = vb::Trim(campoTexto(rs, "CODIGOBARRA"));
    r.idUnidad = vb::Trim(campoTexto(rs, "IDUNIDAD"));
    r.idRubro = vb::Trim(campoTexto(rs, "IDRUBRO"));
    r.idTipo = vb::Trim(campoTexto(rs, "IDTIPO"));
    r.idFamilia = vb::Trim(campoTexto(rs, "IDFAMILIA"));
    r.costo = campoImporte(rs, "COSTO");
    r.tasaIva = campoImporte(rs, "TASAIVA");
    r.utilidad = campoImporte(rs, "UTILIDAD");
    r.exento = campoMarca(rs, "EXENTO");
    r.pesable = campoMarca(rs, "PESABLE");
    r.cuentaProveedor = vb::Trim(campoTexto(rs, "CUENTAPROVEEDOR"));
    r.codigoArtProveedor = vb::Trim(campoTexto(rs, "CODIGOARTPROVEEDOR"));
    r.rutaImagen = vb::Trim(campoTexto(rs, "RUTAIMAGEN"));
    // The list's price when the article is in the list, else its own.
    const vb::Variant enLista = rs("PRECIOLISTA").Value();
    r.precio = enLista.isNull() ? campoImporte(rs, "PRECIOARTICULO") : util().ValorMoneda(enLista);
    r.precioLista = enLista.isNull() ? QString() : r.precio.toString();
    if (!enLista.isNull()) {
      // The list keeps its price on its own side of VAT; the box shows it as
      // the master keeps it, as the save takes it.
      filanueva::Iva iva = filanueva::ajustesConfigurados().iva;
      const bool clase2 = claseDePrecio(claseVenta) == QLatin1String("2") && iva.clase2ConIva;
      iva.destinoConIva = iva.origenConIva;
      iva.origenConIva = campoMarca(rs, "CONIVALISTA");
      if (!clase2) r.precio = filanueva::precioConIvaDeDestino(r.precio, iva, r.exento, r.tasaIva);
    }
    return r;
  });
}

std::optional<RegistroArtAlta> DatosArtAlta::ArticuloPorCodigoBarra(const QString& codigoBarra, const QString& idLista,
                                                                   const QString& claseVenta) const {
  const QString b = vb::Trim(codigoBarra);
  if (b.isEmpty()) return std::nullopt;
  // Both stored forms of the barcode, so that its index serves; "> ''" (the
  // barcode is not blank) lets the index of the filled barcodes serve too.
  return leer(QStringLiteral("A.CODIGOBARRA IN (?, ?) AND A.CODIGOBARRA > ''"),
              {vb::Variant(b), vb::Variant(util().FormatoCodigo(b, kAnchoArticuloAltaRapida))}, idLista, claseVenta);
}

std::optional<RegistroArtAlta> DatosArtAlta::ArticuloPorCodigo(const QString& idArticulo, const QString& idLista,
                                                              const QString& claseVenta) const {
  const QString c = vb::Trim(idArticulo);
  if (c.isEmpty()) return std::nullopt;
  return leer(QStringLiteral("A.IDARTICULO IN (?, ?)"),
              {vb::Variant(c), vb::Variant(util().FormatoCodigo(c, kAnchoArticuloAltaRapida))}, idLista, claseVenta);
}

std::optional<QString> DatosArtAlta::CodigoPorDescripcion(const QString& descripcion) const {
  const QString d = vb::Trim(descripcion);
  if (d.isEmpty()) return std::nullopt;
  return leyendoAlta([&]() -> std::optional<QString> {
    ado::Recordset rs = valorsql::consulta(db_.gCnn(), QStringLiteral("SELECT TOP 1 IDARTICULO FROM V_MA_ARTICULOS WHERE DESCRIPCION = ? ORDER BY IDARTICULO"),
        {vb::Variant(d)});
    if (rs.State() == ado::adStateClosed || rs.Eof()) return std::nullopt;
    return campoTexto(rs, "IDARTICULO");
  });
}

std::optional<QString> DatosArtAlta::NombreCatalogo(const QString& tabla, const QString& codigo) const {
  const QString c = vb::Trim(codigo);
  if (c.isEmpty()) return std::nullopt;
  QString sql;
  QList<vb::Variant> v{vb::Variant(c)};
  if (tabla.compare(QLatin1String("VT_PROVEEDORES"), Qt::CaseInsensitive) == 0) {
    sql = QStringLiteral("SELECT DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = ?");
  } else if (const Catalogo* k = catalogo(tabla)) {
    // The codes compare trimmed: one stored with blanks before its letters
    // ("  QK") is found by the letters typed.
    sql = QStringLiteral("SELECT DESCRIPCION FROM ") + k->tabla + QStringLiteral(" WHERE ") + recortada(*k);
  } else if (tabla.compare(QLatin1String("v_ta_familias"), Qt::CaseInsensitive) == 0) {
    sql = QStringLiteral("SELECT DESCRIPCION FROM V_TA_FAMILIAS WHERE IDFAMILIA = ?");
  } else {
    return std::nullopt;
  }
  return leyendoAlta([&]() -> std::optional<QString> {
    ado::Recordset rs = valorsql::consulta(db_.gCnn(), sql, v);
    if (rs.State() == ado::adStateClosed || rs.Eof()) return std::nullopt;
    return vb::Trim(campoTexto(rs, "DESCRIPCION"));
  });
}

std::optional<bool> DatosArtAlta::RubroPesable(const QString& rubro) const {
  const QString c = vb::Trim(rubro);
  if (c.isEmpty()) return std::nullopt;
  return leyendoAlta([&]() -> std::optional<bool> {
    ado::Recordset rs = valorsql::consulta(
        db_.gCnn(), QStringLiteral("SELECT PESABLE FROM V_TA_RUBROS WHERE ") + recortada(*catalogo(QStringLiteral("v_ta_rubros"))),
        {vb::Variant(c)});
    if (rs.State() == ado::adStateClosed || rs.Eof()) return std::nullopt;
    return campoMarca(rs, "PESABLE");
  });
}

bool DatosArtAlta::CodigoProveedorUsado(const QString& cuenta, const QString& codigoArtProveedor) const {
  const QString c = vb::Trim(codigoArtProveedor);
  if (c.isEmpty()) return false;
  return leyendoAlta([&]() -> bool {
    ado::Recordset rs = valorsql::consulta(db_.gCnn(), QStringLiteral("SELECT TOP 1 IDARTICULO FROM V_MA_ARTICULOS WHERE CUENTAPROVEEDOR = ? AND CODIGOARTPROVEEDOR = ? "
                                                                     "AND CODIGOARTPROVEEDOR > ''"),
        {vb::Variant(vb::Trim(cuenta)), vb::Variant(util().FormatoCodigo(c, kAnchoArticuloAltaRapida))});
    return rs.State() != ado::adStateClosed && !rs.Eof();
  });
}

QString DatosArtAlta::NombreLista(const QString& idLista) const {
  const QString l = vb::Trim(idLista);
  if (l.isEmpty()) return {};
  return leyendoAlta([&]() -> QString {
    ado::Recordset rs = valorsql::consulta(db_.gCnn(), QStringLiteral("SELECT NOMBRE FROM V_TARIFARIOCAB WHERE IDLISTA = ? AND TIPOLISTA = 'V'"),
        {vb::Variant(util().FormatoCodigo(l, kAnchoCatalogoAltaRapida))});
    if (rs.State() == ado::adStateClosed || rs.Eof()) return {};
    return vb::Trim(campoTexto(rs, "NOMBRE"));
  });
}

// ---- Catalogue codes ----

QString ClaveSexo(const QString& descripcion) {
  const QString d = descripcion.toUpper();
  for (const char* w : {"M", "MASCULINO", "MAN", "MEN"})
    if (d == QLatin1String(w)) return QStringLiteral("M");
  if (d.isEmpty()) return QStringLiteral("F");
  for (const char* w : {"F", "FEMENINO", "FEMALE"})
    if (d == QLatin1String(w)) return QStringLiteral("F");
  for (const char* w : {"D", "DERECHO", "DERECHA"})
    if (d == QLatin1String(w)) return QStringLiteral("D");
  for (const char* w : {"I", "IZQUIERDO", "IZQUIERDA"})
    if (d == QLatin1String(w)) return QStringLiteral("I");
  return QStringLiteral("U");
}

QString DatosArtAlta::SiguienteCodigoCatalogo(const QStringList& mayoresPorBloque) {
  QMap<QChar, QString> mayor;
  for (const QString& m : mayoresPorBloque)
    if (!m.isEmpty()) mayor.insert(m[0].toUpper(), m);
  // The number after a code's digits from `desde` on; none when they are no number.
  const auto siguiente = [](const QString& m, int desde) -> std::optional<qint64> {
    const QString resto = vb::Trim(m.mid(desde));
    if (!todoDigitos(resto)) return std::nullopt;
    return resto.toLongLong() + 1;
  };
  const auto cabe = [](const QString& c) { return c.size() <= kAnchoCatalogoAltaRapida ? c : QString(); };
  QString codigo;
  // After the codes that begin with a blank; that block is never started.
  if (mayor.contains(u' '))
    if (auto n = siguiente(mayor.value(u' '), 1)) codigo = cabe(QStringLiteral(" ") + QString::number(*n));
  for (char d = '1'; codigo.isEmpty() && d <= '9'; ++d) {
    const QChar b = QLatin1Char(d);
    if (!mayor.contains(b)) {
      codigo = QString(b) + QStringLiteral("000");
    } else if (auto n = siguiente(mayor.value(b), 0)) {
      codigo = cabe(QString::number(*n));
    }
    // A block that ran into the next one is full.
    if (!codigo.isEmpty() && codigo[0] != b) codigo.clear();
  }
  for (char l = 'A'; codigo.isEmpty() && l <= 'Z'; ++l) {
    const QChar b = QLatin1Char(l);
    if (!mayor.contains(b)) {
      codigo = QString(b) + u'1';
    } else if (auto n = siguiente(mayor.value(b), 1)) {
      codigo = cabe(QString(b) + QString::number(*n));
    }
  }
  if (codigo.isEmpty()) return {};
  // At least three digits after the block's character.
  return codigo.left(1) + codigo.mid(1).trimmed().rightJustified(3, u'0');
}

QString DatosArtAlta::codigoEnCatalogo(const Catalogo& c, const QString& descripcion) const {
  ado::Recordset rs = valorsql::consulta(db_.gCnn(), QStringLiteral("SELECT TOP 1 ") + c.clave + QStringLiteral(" AS CODIGO FROM ") + c.tabla +
                                   QStringLiteral(" WHERE DESCRIPCION = ? ORDER BY ") + c.clave,
                               {vb::Variant(descripcion)});
  if (rs.State() == ado::adStateClosed || rs.Eof()) return {};
  return campoTexto(rs, "CODIGO");
}

QString DatosArtAlta::siguienteCodigo(const Catalogo& c) const {
  // One read: the highest code of each first character.
  ado::Recordset rs = valorsql::consulta(db_.gCnn(), QStringLiteral("SELECT MAX(") + c.clave + QStringLiteral(") AS MAYOR FROM ") + c.tabla +
                                   QStringLiteral(" GROUP BY LEFT(") + c.clave + QStringLiteral(", 1)"),
                               {});
  QStringList mayores;
  for (; rs.State() != ado::adStateClosed && !rs.Eof(); rs.MoveNext()) mayores << campoTexto(rs, "MAYOR");
  return SiguienteCodigoCatalogo(mayores);
}

QString DatosArtAlta::recortada(const Catalogo& c) {
  return QStringLiteral("LTRIM(RTRIM(") + c.clave + QStringLiteral(")) = ?");
}

std::optional<QString> DatosArtAlta::codigoGuardado(const Catalogo& c, const QString& codigo) const {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT ") + c.clave + QStringLiteral(" FROM ") + c.tabla + QStringLiteral(" WHERE ") + recortada(c) +
          QStringLiteral(" ORDER BY ") + c.clave,
      {vb::Variant(vb::Trim(codigo))});
  if (rs.State() == ado::adStateClosed || rs.Eof()) return std::nullopt;
  return valorsql::sinNulo(rs(c.clave).Value());
}

QString DatosArtAlta::SiguienteCodigoFamilia(const QString& padre, int largo, const QString& mayor) {
  const QString p = vb::Trim(padre);
  const QString m = vb::Trim(mayor);
  if (m.isEmpty()) return p.isEmpty() ? QStringLiteral("1").rightJustified(largo, u'0') : p + QStringLiteral("01");
  const QString resto = m.mid(p.size());
  if (!todoDigitos(resto)) return {};
  // A level that reached its last code is full: a longer code would sit on the next level.
  const QString n = QString::number(resto.toLongLong() + 1).rightJustified(largo - p.size(), u'0');
  return n.size() == largo - p.size() ? p + n : QString();
}

QString DatosArtAlta::SiguienteCodigoTalleColor(const QString& mayor) {
  const QString m = vb::Trim(mayor);
  if (m.isEmpty()) return util().FormatoCodigo(QStringLiteral("1"), kAnchoArticuloAltaRapida);
  if (!todoDigitos(m)) return {};
  return util().FormatoCodigo(QString::number(m.toLongLong() + 1), kAnchoArticuloAltaRapida);
}

QString DatosArtAlta::codigoFamilia(QString& descripcion, bool crear, QStringList* creados) const {
  if (descripcion.isEmpty()) return {};
  const QStringList niveles = descripcion.split(QChar(0xFF));
  QString codigo, padre;
  for (int i = 0; i < niveles.size(); ++i) {
    descripcion = vb::Trim(niveles[i]);
    if (descripcion.isEmpty()) continue;
    const int largo = 2 * (i + 1);
    // A family of that level with the name, whatever its parent.
    ado::Recordset rs = valorsql::consulta(db_.gCnn(), QStringLiteral("SELECT TOP 1 IDFAMILIA FROM V_TA_FAMILIAS WHERE DESCRIPCION = ? "
                                                    "AND LEN(LTRIM(RTRIM(IDFAMILIA))) = ? ORDER BY IDFAMILIA"),
                                     {vb::Variant(descripcion), vb::Variant(std::int32_t(largo))});
    if (rs.State() != ado::adStateClosed && !rs.Eof()) {
      codigo = campoTexto(rs, "IDFAMILIA");
      padre = vb::Trim(codigo);
      continue;
    }
    if (!crear) return {};
    QString sql = QStringLiteral("SELECT MAX(IDFAMILIA) AS MAYOR FROM V_TA_FAMILIAS WHERE LEN(LTRIM(RTRIM(IDFAMILIA))) = ?");
    QList<vb::Variant> v{vb::Variant(std::int32_t(largo))};
    if (!padre.isEmpty()) {
      sql += QStringLiteral(" AND IDFAMILIA LIKE ?");
      v << vb::Variant(padre + u'%');
    }
    ado::Recordset max = valorsql::consulta(db_.gCnn(), sql, v);
    const QString mayor = max.State() != ado::adStateClosed && !max.Eof() ? campoTexto(max, "MAYOR") : QString();
    codigo = SiguienteCodigoFamilia(padre, largo, mayor);
    // A full level gets no family, and its children none under a missing parent.
    if (codigo.isEmpty()) return {};
    ejecutaAlta(db_, QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES (?, ?)"),
                {vb::Variant(codigo), vb::Variant(descripcion)});
    if (creados) *creados << QStringLiteral("V_TA_FAMILIAS|IDFAMILIA|") + codigo;
    padre = codigo;
  }
  return codigo;
}

QString DatosArtAlta::codigoTalleColor(const QString& prefijo, const QString& descripcion, bool crear,
                                       QStringList* creados) const {
  const QString nombre = vb::Trim(descripcion);
  if (nombre.isEmpty()) return {};
  const QString clave = prefijo + QStringLiteral("_ART_");
  ado::Recordset rs = valorsql::consulta(db_.gCnn(), QStringLiteral("SELECT DESCRIPCION FROM TA_CONFIGURACION WHERE VALOR = ? AND CLAVE LIKE '") + clave +
               QStringLiteral("%'"),
      {vb::Variant(nombre)});
  if (rs.State() != ado::adStateClosed && !rs.Eof()) return campoTexto(rs, "DESCRIPCION");
  if (!crear) return {};
  // Numbered codes only (right-aligned, so beginning with a blank): a
  // lettered code such as BL would otherwise be the highest and stop the numbering.
  ado::Recordset max = valorsql::consulta(db_.gCnn(), QStringLiteral("SELECT MAX(DESCRIPCION) AS MAYOR FROM TA_CONFIGURACION WHERE CLAVE LIKE '") + clave +
               QStringLiteral("%' AND LEFT(DESCRIPCION, 1) = ' '"),
      {});
  const QString codigo =
      SiguienteCodigoTalleColor(max.State() != ado::adStateClosed && !max.Eof() ? campoTexto(max, "MAYOR") : QString());
  if (codigo.isEmpty()) return {};
  ejecutaAlta(db_,
              QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, DESCRIPCION) VALUES ('DATOS', ?, ?, ?)"),
              {vb::Variant(clave + nombre), vb::Variant(nombre), vb::Variant(codigo)});
  if (creados) *creados << QStringLiteral("TA_CONFIGURACION|CLAVE|") + clave + nombre;
  return codigo;
}

QString DatosArtAlta::elCodigo(const QString& tipo, QString& descripcion, bool crear, QStringList* creados) const {
  descripcion = sinSeparadores(descripcion);
  const QString clase = vb::Trim(tipo);
  const auto es = [&](const char* k) { return clase.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
  if (es("v_ta_familias")) return codigoFamilia(descripcion, crear, creados);
  if (es("Color")) return codigoTalleColor(QStringLiteral("COLOR"), descripcion, crear, creados);
  if (es("Talle")) return codigoTalleColor(QStringLiteral("TALLE"), descripcion, crear, creados);
  if (es("Sexo")) return ClaveSexo(descripcion);
  const Catalogo* c = catalogo(tipo);
  const QString nombre = vb::Trim(descripcion);
  // A nameless entry would be no one's: nothing is made for an empty name.
  if (!c || nombre.isEmpty()) return {};
  const QString encontrado = codigoEnCatalogo(*c, nombre);
  if (!encontrado.isEmpty() || !crear) return encontrado;
  const QString codigo = siguienteCodigo(*c);
  if (vb::Trim(codigo).isEmpty()) return {};
  ejecutaAlta(db_,
          QStringLiteral("INSERT INTO ") + c->tabla + u'(' + c->clave + QStringLiteral(", DESCRIPCION) VALUES (?, ?)"),
          {vb::Variant(codigo), vb::Variant(nombre)});
  if (creados) *creados << QString(c->tabla) + u'|' + c->clave + u'|' + codigo;
  return codigo;
}

QString DatosArtAlta::CodigoCatalogo(const QString& tipo, QString& descripcion) const {
  return leyendoAlta([&]() -> QString { return elCodigo(tipo, descripcion, false, nullptr); });
}

QString DatosArtAlta::ElCodigo(const QString& tipo, QString& descripcion) const {
  return elCodigo(tipo, descripcion, true, nullptr);
}

QString DatosArtAlta::aseguraCatalogo(const QString& tipo, const QString& codigoTecleado, QString descripcion,
                                      QStringList& creados) const {
  QString codigo = vb::Trim(codigoTecleado);
  if (codigo.isEmpty()) return vb::Trim(descripcion).isEmpty() ? QString() : elCodigo(tipo, descripcion, true, &creados);
  const Catalogo* c = catalogo(tipo);
  // A typed code names its entry, as stored (blanks before letters too): one
  // missing is made with the name typed; an existing one keeps its name,
  // which other articles share.
  if (c)
    if (const std::optional<QString> guardado = codigoGuardado(*c, codigo)) return *guardado;
  codigo = util().FormatoCodigo(codigo, kAnchoCatalogoAltaRapida);
  if (c) {
    ejecutaAlta(db_,
            QStringLiteral("INSERT INTO ") + c->tabla + u'(' + c->clave + QStringLiteral(", DESCRIPCION) VALUES (?, ?)"),
            {vb::Variant(codigo), vb::Variant(vb::Trim(sinSeparadores(descripcion)))});
    creados << QString(c->tabla) + u'|' + c->clave + u'|' + codigo;
  }
  return codigo;
}

// ---- The save ----

std::optional<QString> DatosArtAlta::siguienteNumero() const {
  // Numbered codes are digits right-aligned with blanks, so the highest as
  // text is the one with the most digits (leading zeros counted) and, of
  // those, the largest: one step down the key's index, however many
  // articles there are. The number after it keeps its width (009, 010) and
  // sorts above every numbered code, so it is no article's key. A blank-led
  // code that is not all digits ("9e99") is no number and is passed over.
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT MAX(IDARTICULO) AS MAYOR FROM V_MA_ARTICULOS WHERE IDARTICULO < '!' AND "
                     "LEFT(IDARTICULO, 1) = ' ' AND LTRIM(RTRIM(IDARTICULO)) NOT LIKE '%[^0-9]%'"),
      {});
  if (rs.State() == ado::adStateClosed) return std::nullopt;
  const QString mayor = rs.Eof() ? QString() : vb::Trim(campoTexto(rs, "MAYOR"));
  if (mayor.isEmpty()) return QStringLiteral("1");
  return masUno(mayor);
}

bool DatosArtAlta::numeroOcupado(const QString& numero) const {
  // The number is no key, but it may still name another article: as its
  // barcode (or another code the look-up knows), or as a code stored
  // without the blanks in front.
  QString buscado = util().FormatoCodigo(numero, kAnchoArticuloAltaRapida);
  ado::Recordset rs;
  if (lookup::ExisteArticulo(buscado, rs, true, nullptr)) return true;
  ado::Recordset izquierda =
      valorsql::consulta(db_.gCnn(), QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"),
                         {vb::Variant(vb::Trim(numero))});
  return izquierda.State() != ado::adStateClosed && !izquierda.Eof();
}

void DatosArtAlta::escribirLista(const RegistroArtAlta& r, const AjustesArtAlta& a, const QString& codigo,
                                 const QString& rubro, const QString& unidad, bool nuevo) const {
  const QString lista = util().FormatoCodigo(vb::Trim(a.idLista), kAnchoCatalogoAltaRapida);
  const QString venta = QStringLiteral("PRECIO") + claseDePrecio(a.claseVenta);
  const bool retail = !vb::Trim(a.claseListaProveedor).isEmpty();
  const QString proveedor = QStringLiteral("PRECIO") + claseDePrecio(a.claseListaProveedor);
  // One column once: the sales price wins when both classes are the same.
  const bool conProveedor = retail && proveedor != venta;
  // The boxes' prices are the master's: the list takes them on its side of
  // VAT (a list without rows yet, with VAT), with the margin that goes with them.
  filanueva::Iva iva = filanueva::ajustesConfigurados().iva;
  const bool conIva = filanueva::listaConIva(db_, lista, QStringLiteral("V")).value_or(true);
  iva.destinoConIva = conIva;
  const int claseVenta = claseDePrecio(a.claseVenta).toInt();
  const int claseProveedor = claseDePrecio(a.claseListaProveedor).toInt();
  filanueva::Articulo art;
  art.costo = r.costo;
  art.utilidad = r.utilidad;
  if (conProveedor) art.precios[claseProveedor - 1] = r.costo;
  art.precios[claseVenta - 1] = r.precio;
  filanueva::preciosDeLista(art, iva, r.exento, r.tasaIva, claseVenta);
  const vb::Variant precio(art.precios[claseVenta - 1]), utilidad(art.utilidad),
      precioProveedor(art.precios[claseProveedor - 1]);
  if (!nuevo) {
    QString sql = QStringLiteral("DESCRIPCIONARTICULO = ?, RUBRO = ?, IDUNIDAD = ?, COSTO = ?, UTILIDAD = ?, ") + venta +
                  QStringLiteral(" = ?");
    QList<vb::Variant> v{vb::Variant(vb::Trim(r.descripcion)), vb::Variant(rubro), vb::Variant(unidad),
                         vb::Variant(r.costo), utilidad, precio};
    if (conProveedor) {
      sql += QStringLiteral(", ") + proveedor + QStringLiteral(" = ?");
      v << precioProveedor;
    }
    v << vb::Variant(codigo) << vb::Variant(lista);
    if (ejecutaAlta(db_, EscrituraTarifario::ActualizarFilaDeVenta(sql), v) > 0) return;
  }
  // The article's rubro and unit as every list row carries them: a list
  // filtered by rubro finds it.
  QString columnas =
      QStringLiteral("IDLISTA, DESDETRIGGER, DESCRIPCIONARTICULO, IDARTICULO, RUBRO, IDUNIDAD, CONIVA, TIPOLISTA, NOMBRE, "
                     "COSTO, UTILIDAD, ") +
      venta;
  QString marcas = QStringLiteral("?, 0, ?, ?, ?, ?, ?, 'V', ?, ?, ?, ?");
  QList<vb::Variant> v{vb::Variant(lista),  vb::Variant(vb::Trim(r.descripcion)), vb::Variant(codigo),
                       vb::Variant(rubro),  vb::Variant(unidad),                    vb::Variant(conIva ? 1 : 0),
                       vb::Variant(NombreLista(lista)), vb::Variant(r.costo),     utilidad,
                       precio};
  if (conProveedor) {
    columnas += QStringLiteral(", ") + proveedor;
    marcas += QStringLiteral(", ?");
    v << precioProveedor;
  }
  ejecutaAlta(db_, EscrituraTarifario::AgregarFila(columnas, marcas), v);
}

ResultadoAlta DatosArtAlta::Grabar(const RegistroArtAlta& r, const AjustesArtAlta& a) const {
  ResultadoAlta res;
  const QString barra = vb::Trim(r.codigoBarra);
  const QString descripcion = vb::Trim(r.descripcion);
  std::optional<QString> existente;
  if (!barra.isEmpty()) {
    if (auto f = ArticuloPorCodigoBarra(barra, {}, a.claseVenta)) existente = f->idArticulo;
  } else {
    existente = CodigoPorDescripcion(descripcion);
  }
  res.creado = !existente;
  const QString venta = QStringLiteral("PRECIO") + claseDePrecio(a.claseVenta);
  const bool retail = !vb::Trim(a.claseListaProveedor).isEmpty();
  const QString proveedor = QStringLiteral("PRECIO") + claseDePrecio(a.claseListaProveedor);
  const bool conProveedor = retail && proveedor != venta;
  const bool conLista = !vb::Trim(a.idLista).isEmpty();

  for (int intento = 0; intento < kIntentosAltaRapida; ++intento) {
    QStringList creados;
    QString codigo, numero, barraGuardada = barra;
    // What the row was stored with: given back once committed.
    struct {
      QString codigo, codigoBarra, rubro, tipo, unidad;
    } guardado;
    trabajo::UnidadDeTrabajo alta(db_);
    const trabajo::Resultado hecho = alta.Correr([&](trabajo::UnidadDeTrabajo& t) {
      if (existente) {
        codigo = *existente;
      } else {
        // The number is taken in this transaction, in turn with the other
        // stations: the next one waits for this save to end and then reads
        // past it. The key still refuses it where the engine has no turns.
        // A station stopped while it holds the turn is not waited for.
        trabajo::TomarTurno(db_.gCnn(), QStringLiteral("ARTICULO NUMERADO"),
                            QStringLiteral("Otra estación está numerando códigos de artículo; intente nuevamente "
                                           "en unos segundos."));
        const std::optional<QString> siguiente = siguienteNumero();
        if (!siguiente) {
          t.Rechazar(QStringLiteral("No se pudo dar de alta automaticamente"));
          return;
        }
        numero = *siguiente;
        codigo = util().FormatoCodigo(numero, kAnchoArticuloAltaRapida);
        if (numeroOcupado(numero)) {
          t.Rechazar(QStringLiteral("Error al obtener el nuevo codigo ") + numero);
          return;
        }
      }
      const QString rubro = aseguraCatalogo(QStringLiteral("v_ta_rubros"), r.idRubro, r.descRubro, creados);
      const QString tipo = aseguraCatalogo(QStringLiteral("V_TA_TipoArticulo"), r.idTipo, r.descTipo, creados);
      const bool sinUnidad = vb::Trim(r.idUnidad).isEmpty() && vb::Trim(sinSeparadores(r.descUnidad)).isEmpty();
      const QString unidad = sinUnidad ? aseguraCatalogo(QStringLiteral("v_ta_unidad"), QStringLiteral("UD"),
                                                         QStringLiteral("UNIDAD"), creados)
                                       : aseguraCatalogo(QStringLiteral("v_ta_unidad"), r.idUnidad, r.descUnidad, creados);
      if (existente) {
        QString sql = QStringLiteral(
                          "DESCRIPCION = ?, IDUNIDAD = ?, IDRUBRO = ?, "
                          "IDTIPO = ?, EXENTO = ?, PESABLE = ?, COSTO = ?, TASAIVA = ?, UTILIDAD = ?, "
                          "CUENTAPROVEEDOR = ?, CODIGOARTPROVEEDOR = ?, USUARIO = ?, ") +
                      venta + QStringLiteral(" = ?");
        QList<vb::Variant> v{vb::Variant(descripcion), vb::Variant(unidad), vb::Variant(rubro), vb::Variant(tipo),
                             enteroBit(r.exento), enteroBit(r.pesable), vb::Variant(r.costo), vb::Variant(r.tasaIva),
                             vb::Variant(r.utilidad), vb::Variant(vb::Trim(r.cuentaProveedor)),
                             vb::Variant(util().FormatoCodigo(vb::Trim(r.codigoArtProveedor), kAnchoArticuloAltaRapida)),
                             vb::Variant(a.usuario), vb::Variant(r.precio)};
        if (conProveedor) {
          sql += QStringLiteral(", ") + proveedor + QStringLiteral(" = ?");
          v << vb::Variant(r.costo);
        }
        v << vb::Variant(codigo);
        ejecutaAlta(db_, EscrituraArticulos::Actualizar(sql), v);
      } else {
        if (barra.isEmpty() && r.pesable)
          barraGuardada = numero.rightJustified(a.largoCodigoBalanza, u'0');
        else
          barraGuardada = util().FormatoCodigo(barra, kAnchoArticuloAltaRapida);
        const vb::Variant ahora(common::FechaServidor());
        // The picture is filed once the number is this station's (below).
        QString columnas = QStringLiteral(
                               "IDARTICULO, DESDETRIGGER, CODIGOBARRA, DESCRIPCION, IDUNIDAD, USASERIE, USALOTE, EXENTO, "
                               "SUSPENDIDO, PESABLE, IDTIPO, IDRUBRO, FHULTIMOCOSTO, FHALTA, COSTO, TASAIVA, UTILIDAD, "
                               "CUENTAPROVEEDOR, CODIGOARTPROVEEDOR, RUTAIMAGEN, USUARIO, ") +
                           venta;
        QString marcas = QStringLiteral("?, 0, ?, ?, ?, 0, 0, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?");
        QList<vb::Variant> v{vb::Variant(codigo),       vb::Variant(barraGuardada), vb::Variant(descripcion),
                             vb::Variant(unidad),       enteroBit(r.exento),           enteroBit(r.pesable),
                             vb::Variant(tipo),         vb::Variant(rubro),         ahora,
                             ahora,                     vb::Variant(r.costo),       vb::Variant(r.tasaIva),
                             vb::Variant(r.utilidad),   vb::Variant(vb::Trim(r.cuentaProveedor)),
                             vb::Variant(util().FormatoCodigo(vb::Trim(r.codigoArtProveedor), kAnchoArticuloAltaRapida)),
                             vb::Variant(a.usuario),    vb::Variant(r.precio)};
        if (conProveedor) {
          columnas += QStringLiteral(", ") + proveedor;
          marcas += QStringLiteral(", ?");
          v << vb::Variant(r.costo);
        }
        ejecutaAlta(db_, EscrituraArticulos::Agregar(columnas, marcas), v);
      }
      if (conLista) escribirLista(r, a, codigo, rubro, unidad, !existente);
      // The rows for the other databases: noted with them, sent once committed.
      const QString clave = db_.SQLValue(vb::Variant(codigo), QStringLiteral("'")).toString();
      for (const QString& c : creados) {
        const QStringList p = c.split(u'|');
        ActualizaGEmpresas(p[0], 1, {}, {}, {}, {}, {}, {},
                           p[1] + QStringLiteral(" = ") + db_.SQLValue(vb::Variant(p[2]), QStringLiteral("'")).toString());
      }
      ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, clave);
      if (conLista)
        ActualizaGEmpresas(QStringLiteral("V_TARIFARIO"), 1, {}, {}, {}, {}, {}, {},
                           QStringLiteral("IDARTICULO = ") + clave + QStringLiteral(" AND IDLISTA = ") +
                               db_.SQLValue(vb::Variant(util().FormatoCodigo(vb::Trim(a.idLista), kAnchoCatalogoAltaRapida)),
                                            QStringLiteral("'")).toString() +
                               QStringLiteral(" AND TIPOLISTA = 'V'"));
      guardado = {codigo, barraGuardada, rubro, tipo, unidad};
    });
    if (!hecho && !hecho.error) {
      res.mensaje = hecho.mensaje;
      return res;
    }
    if (const std::optional<vb::VbError>& e = hecho.error) {
      if (e->NativeError != ado::native::kDuplicateKey || existente) {
        res.mensaje = e->Description;
        return res;
      }
      if (intento + 1 < kIntentosAltaRapida) continue;
      // Other stations kept taking the numbers: say so, with the next one.
      const CodigoOcupado ocupado = GrabacionArticulo(db_).CodigoTomado(numero);
      res.mensaje = vb::Trim(ocupado.mensaje);
      res.codigoSiguiente = ocupado.codigoNuevo;
      return res;
    }
    res.codigo = guardado.codigo;
    res.codigoBarra = guardado.codigoBarra;
    res.idRubro = guardado.rubro;
    res.idTipo = guardado.tipo;
    res.idUnidad = guardado.unidad;
    res.hecho = true;
    archivarImagen(r, a, res);
    return res;
  }
  res.mensaje = QStringLiteral("No se pudo dar de alta automaticamente");
  return res;
}

void DatosArtAlta::archivarImagen(const RegistroArtAlta& r, const AjustesArtAlta& a, ResultadoAlta& res) const {
  // Only now is the number this station's: a file under it, filed or
  // deleted earlier, could have been another station's that took it first.
  const QString numero = vb::Trim(res.codigo);
  QString ruta = vb::Trim(r.rutaImagen);
  res.rutaImagen = res.creado ? QString() : ruta;
  if (!r.hayImagen || ruta.isEmpty()) {
    // A new article's number may have had a picture before (a deleted
    // article): it is not this one's.
    if (res.creado) BorrarImagenesArticulo(a.carpetaImagenes, numero, 0);
    return;
  }
  QString carpeta = a.carpetaImagenes, guardado;
  // A file that is no picture is not the article's.
  if (!GenerarMiniaturas(carpeta, ruta, numero, 0, guardado, true)) {
    res.rutaImagen.clear();
    return;
  }
  trabajo::UnidadDeTrabajo unidad(db_);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo&) {
    ejecutaAlta(db_, EscrituraArticulos::Actualizar(QStringLiteral("RUTAIMAGEN = ?, IMAGEN = NULL")),
                {vb::Variant(guardado), vb::Variant(res.codigo)});
    ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 2,
                       db_.SQLValue(vb::Variant(res.codigo), QStringLiteral("'")).toString());
  });
  if (hecho.error) throw *hecho.error;
  res.rutaImagen = guardado;
}

}  // namespace articulos
