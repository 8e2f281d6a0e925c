#include "vouchers/LecturaCarga.h"

#include "vouchers/DatosComprobantes.h"

#include "voucher_lines/Lineas.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"

#include <QSet>
#include <QStringList>
#include <functional>

namespace comprobantes {

namespace {

// Codes bound to one statement at most: far below any engine's limit, and a
// voucher of a few hundred lines still reads each look-up in one statement.
constexpr qsizetype kCodigosPorLectura = 500;

// What the load and the repair pass read of an article.
const QString kColumnasArticulo = QStringLiteral(
    "IDARTICULO, IDTIPO, PRESENTACION, EXENTO, USASERIE, USALOTE, PERECEDERO, USATALLE, PIDEEQUIVALENCIA, PESABLE, "
    "CODIGOBARRA, CUENTACONTABLE, CODIGOARTPROVEEDOR, TASAIVA, DESCRIPABREV, PROCEDENCIA, COSTO, PIDEMEDIDAS, "
    "IMPUESTOS, IDUNIDAD");

corwprint::Utilidades& util() { return corwprint::Utilidades::instancia(); }

QString marcas(qsizetype n) { return QStringLiteral("?, ").repeated(n).chopped(2); }

// Runs `leer` once per part of `valores`: the "?" marks of the part and its
// values bound to them.
void porPartes(const QStringList& valores,
               const std::function<void(const QString& marcas, const QList<vb::Variant>& ligados)>& leer) {
  for (qsizetype desde = 0; desde < valores.size(); desde += kCodigosPorLectura) {
    const QStringList parte = valores.mid(desde, kCodigosPorLectura);
    QList<vb::Variant> ligados;
    for (const QString& c : parte) ligados << vb::Variant(c);
    leer(marcas(parte.size()), ligados);
  }
}

QString codigoArticulo(const vb::Variant& v) { return util().FormatoCodigo(vb::Trim(valorsql::sinNulo(v)), 25); }

}  // namespace

QString PalabraDeCuenta(const QString& concepto) {
  const QString t = vb::Trim(concepto);
  const qsizetype p = t.indexOf(u' ');
  return p > 0 ? t.left(p) : QString();
}

namespace {

// The column's position: the name as given first (the names are kept upper
// case, as the load mostly asks for them), so that most look-ups copy no text.
template <class Nombres>
auto buscarColumna(const Nombres& nombres, QStringView columna) {
  const QString tal = QString::fromRawData(columna.data(), columna.size());
  const auto it = nombres.constFind(tal);
  return it != nombres.cend() ? it : nombres.constFind(tal.toUpper());
}

}  // namespace

vb::Variant FilaLeida::operator[](QStringView columna) const {
  if (!nombres_) return {};
  const auto it = buscarColumna(*nombres_, columna);
  return it == nombres_->cend() ? vb::Variant() : valores_[std::size_t(*it)];
}

bool FilaLeida::tiene(QStringView columna) const {
  return nombres_ && buscarColumna(*nombres_, columna) != nombres_->cend();
}

QString FilaLeida::texto(QStringView columna) const { return vb::Trim(valorsql::sinNulo((*this)[columna])); }

bool FilaLeida::esNulo(QStringView columna) const {
  const vb::Variant v = (*this)[columna];
  return v.isNull() || v.isEmpty();
}

QString DatosLeidos::claveLista(const QString& articulo, const QString& lista) {
  return lineas::claveIndice(articulo) + QLatin1Char('|') + lineas::claveIndice(lista);
}

FilasLeidas LecturaCarga::filas(const QString& sql, const QList<vb::Variant>& valores) const {
  FilasLeidas out;
  ado::Recordset rs = valorsql::consulta(db_.gCnn(), sql, valores);
  if (!valorsql::hayFila(rs)) return out;
  const ado::Fields f = rs.Fields();
  const int n = int(f.Count());
  auto nombres = std::make_shared<QHash<QString, int>>();
  for (int i = 0; i < n; ++i) nombres->insert(f.Item(i).Name().toUpper(), i);
  for (; valorsql::hayFila(rs); rs.MoveNext()) {
    FilaLeida fila;
    fila.nombres_ = nombres;
    fila.valores_.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) fila.valores_.push_back(rs(i).Value());
    out.push_back(std::move(fila));
  }
  return out;
}

QString LecturaCarga::condicionClave(const ClaveCarga& clave, QList<vb::Variant>& valores) const {
  valores << vb::Variant(util().FormatoCodigo(vb::Trim(clave.tc), 4)) << vb::Variant(vb::Trim(clave.sucNroLetra));
  if (clave.compras) {
    valores << vb::Variant(clave.proveedor);
    return QStringLiteral(" WHERE TC = ? AND IDCOMPROBANTE = ? AND CUENTA = ?");
  }
  valores << vb::Variant(static_cast<long long>(clave.idComplemento));
  return QStringLiteral(" WHERE TC = ? AND IDCOMPROBANTE = ? AND IDCOMPLEMENTO = ?");
}

std::optional<FilaLeida> LecturaCarga::Cabecera(const ClaveCarga& clave) const {
  QList<vb::Variant> v;
  const QString donde = condicionClave(clave, v);
  const QString prefijo = clave.compras ? QStringLiteral("C_") : QStringLiteral("V_");
  FilasLeidas f = filas(QStringLiteral("SELECT * FROM %1MV_CPTE%2 ORDER BY ID").arg(prefijo, donde), v);
  if (f.empty()) return std::nullopt;
  return std::move(f.front());
}

FilasLeidas LecturaCarga::Insumos(const ClaveCarga& clave) const {
  QList<vb::Variant> v;
  const QString donde = condicionClave(clave, v);
  const QString prefijo = clave.compras ? QStringLiteral("C_") : QStringLiteral("V_");
  return filas(QStringLiteral("SELECT * FROM %1MV_CPTEINSUMOS%2 ORDER BY ID").arg(prefijo, donde), v);
}

void LecturaCarga::porCodigos(const QStringList& codigos, const Subconsulta* enVez, const QString& sql,
                             const std::function<void(FilaLeida&)>& fila) const {
  if (enVez) {
    for (FilaLeida& f : filas(sql.arg(enVez->sql), enVez->valores)) fila(f);
    return;
  }
  porPartes(codigos, [&](const QString& marcas, const QList<vb::Variant>& valores) {
    for (FilaLeida& f : filas(sql.arg(marcas), valores)) fila(f);
  });
}

QHash<QString, FilaLeida> LecturaCarga::Articulos(const QStringList& codigos) const { return articulos(codigos, nullptr); }

QHash<QString, FilaLeida> LecturaCarga::articulos(const QStringList& codigos, const Subconsulta* enVez) const {
  QHash<QString, FilaLeida> out;
  QStringList buscados;
  QSet<QString> vistos;
  for (const QString& c : codigos) {
    const QString k = lineas::claveIndice(c);
    if (k.isEmpty() || vistos.contains(k)) continue;
    vistos.insert(k);
    buscados << util().FormatoCodigo(vb::Trim(c), 25);
  }
  porCodigos(buscados, enVez, QStringLiteral("SELECT %1 FROM V_MA_ARTICULOS WHERE IDARTICULO IN (%2)").arg(kColumnasArticulo),
             [&](FilaLeida& f) {
               const QString k = lineas::claveIndice(f.texto(u"IDARTICULO"));
               if (!out.contains(k)) out.insert(k, std::move(f));
             });
  return out;
}

DatosLeidos LecturaCarga::Leer(const PedidoLectura& pedido) const {
  DatosLeidos d;
  const ClaveCarga& clave = pedido.clave;
  const QString prefijo = clave.compras ? QStringLiteral("C_") : QStringLiteral("V_");

  if (const auto porHoja = DatosComprobantes(db_).LineasPorHoja(pedido.cpteDestino, pedido.letraDestino))
    d.limite = *porHoja;

  {
    ado::Recordset rs = valorsql::consulta(
        db_.gCnn(), QStringLiteral("SELECT SISTEMA FROM V_TA_CPTE WHERE LTRIM(RTRIM(CODIGO)) = ? ORDER BY CODIGO"),
        {vb::Variant(vb::Trim(clave.tc))});
    d.tipoCompras =
        valorsql::hayFila(rs) && vb::EqualsNoCase(vb::Trim(valorsql::sinNulo(rs(0).Value())), u"COMPRAS");
  }

  QList<vb::Variant> vClave;
  const QString donde = condicionClave(clave, vClave);

  d.cabecera = Cabecera(clave);

  {
    QList<vb::Variant> v = vClave;
    QString sql = QStringLiteral("SELECT * FROM %1MV_CPTETAREAS%2").arg(prefijo, donde);
    if (pedido.condicionTareas) {
      sql += QLatin1Char(' ') + pedido.condicionTareas->sql;
      v << pedido.condicionTareas->valores;
    }
    d.tareas = filas(sql + QStringLiteral(" ORDER BY ID"), v);
  }

  {
    QList<vb::Variant> v = vClave;
    QString sql = QStringLiteral("SELECT * FROM %1MV_CPTEINSUMOS%2").arg(prefijo, donde);
    const SeleccionInsumos& s = pedido.insumos;
    if (s.soloPorFacturar) {
      sql += QStringLiteral(" AND CANTIDAD >= 0 AND CANTIDADAFACTURAR > 0");
    } else if (s.condicion) {
      sql += QLatin1Char(' ') + s.condicion->sql;
      v << s.condicion->valores;
    }
    sql += s.porCodigo && !s.soloPorFacturar ? QStringLiteral(" ORDER BY IDARTICULO, ID") : QStringLiteral(" ORDER BY ID");
    d.insumos = filas(sql, v);
  }

  d.otrosConceptos =
      filas(QStringLiteral("SELECT * FROM %1MV_CPTE_OBSERV%2 AND TIPO_OBS = 'OC' ORDER BY ID").arg(prefijo, donde),
            vClave);

  QStringList palabras;
  for (const FilaLeida& o : d.otrosConceptos)
    if (const QString w = PalabraDeCuenta(o.texto(u"OBSERVACION")); !w.isEmpty()) palabras << w;
  palabras.removeDuplicates();
  if (!palabras.isEmpty()) {
    QList<vb::Variant> valores;
    for (const QString& w : palabras) valores << vb::Variant(w);
    valores << valores;
    ado::Recordset rs = valorsql::consulta(
        db_.gCnn(),
        QStringLiteral("SELECT CODIGO, CODIGOOPCIONAL, TITULO FROM MA_CUENTAS WHERE CODIGO IN (%1) OR CODIGOOPCIONAL IN (%1)")
            .arg(marcas(palabras.size())),
        valores);
    // The main code is looked at first, the optional one after it.
    QHash<QString, std::pair<QString, vb::Variant>> porCodigo, porOpcional;
    for (; valorsql::hayFila(rs); rs.MoveNext()) {
      const QString codigo = valorsql::sinNulo(rs(0).Value());
      const QString opcional = valorsql::sinNulo(rs(1).Value());
      if (palabras.contains(codigo) && !porCodigo.contains(codigo)) porCodigo.insert(codigo, {codigo, rs(2).Value()});
      if (palabras.contains(opcional) && !porOpcional.contains(opcional))
        porOpcional.insert(opcional, {codigo, rs(2).Value()});
    }
    for (const QString& w : palabras) {
      const auto& fuente = porCodigo.contains(w) ? porCodigo : porOpcional;
      const auto it = fuente.constFind(w);
      if (it == fuente.cend()) continue;
      const vb::Variant& titulo = it->second;
      if (!titulo.isNull() && !titulo.isEmpty() && !titulo.toBool()) d.cuentasDeConceptos.insert(w, vb::Trim(it->first));
    }
  }

  if (d.insumos.empty()) return d;

  // The lines' look-ups, each one set for the whole voucher.
  QStringList codigos;
  QStringList conLista;
  // Lines that keep their codes as the master does are looked up by a
  // sub-query on the voucher's key: a few values bound instead of every
  // code. It may name articles of lines the load left out; they are not
  // asked for.
  bool comoElMaestro = true;
  for (const FilaLeida& l : d.insumos) {
    const QString codigo = codigoArticulo(l[u"IDARTICULO"]);
    comoElMaestro = comoElMaestro && codigo == valorsql::sinNulo(l[u"IDARTICULO"]);
    codigos << codigo;
    if (!l.esNulo(u"IDLISTA")) conLista << codigo;
  }
  const QString deLineas = QStringLiteral("SELECT IDARTICULO FROM %1MV_CPTEINSUMOS%2").arg(prefijo, donde);
  const Subconsulta todas{deLineas, vClave};
  const Subconsulta conListas{deLineas + QStringLiteral(" AND IDLISTA IS NOT NULL"), vClave};
  d.articulos = articulos(codigos, comoElMaestro ? &todas : nullptr);

  {
    // The equivalence rows whole: the load's unit routines take them from
    // here rather than reading them again.
    QStringList distintos = codigos;
    distintos.removeDuplicates();
    porCodigos(distintos, comoElMaestro ? &todas : nullptr,
               QStringLiteral("SELECT IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE FROM S_TA_EQUIV WHERE "
                              "IDARTICULO IN (%1)"),
               [&](FilaLeida& f) {
                 d.conEquivalencias.insert(lineas::claveIndice(f.texto(u"IDARTICULO")));
                 d.equivalencias.push_back(std::move(f));
               });
  }

  QStringList tipos;
  for (const FilaLeida& a : std::as_const(d.articulos))
    if (!a.texto(u"IDTIPO").isEmpty()) tipos << a.texto(u"IDTIPO");
  if (!tipos.isEmpty()) d.tiposArticulo = DatosComprobantes(db_).Descripciones(Catalogo::TiposArticulo, tipos);

  if (!clave.compras) {
    ado::Recordset rs = valorsql::consulta(
        db_.gCnn(),
        QStringLiteral("SELECT IDARTICULO, CANTIDADAPLICADA FROM VT_V_MV_INSUMOS_APLICACION "
                       "WHERE (TCO_ORIGEN = 'RM' OR TCO_ORIGEN = 'NP') AND IDCOMPROBANTEORIGEN = ? "
                       "ORDER BY TCO_ORIGEN"),
        {vb::Variant(vb::Trim(clave.sucNroLetra))});
    for (; valorsql::hayFila(rs); rs.MoveNext()) {
      const QString k = lineas::claveIndice(valorsql::sinNulo(rs(0).Value()));
      if (!d.aplicado.contains(k))
        d.aplicado.insert(k, util().ValorMoneda(valorsql::sinNulo(rs(1).Value())).toDouble());
    }
  }

  if (!conLista.isEmpty()) {
    conLista.removeDuplicates();
    porCodigos(conLista, comoElMaestro ? &conListas : nullptr,
               QStringLiteral("SELECT IDARTICULO, IDLISTA, CONIVA FROM VT_TARIFARIO_ARTICULOS WHERE TIPOLISTA = 'V' AND "
                              "IDARTICULO IN (%1) ORDER BY ID"),
               [&](FilaLeida& f) {
                 const QString k = DatosLeidos::claveLista(f.texto(u"IDARTICULO"), f.texto(u"IDLISTA"));
                 if (d.listaConIva.contains(k)) return;
                 const vb::Variant c = f[u"CONIVA"];
                 d.listaConIva.insert(k, !c.isNull() && !c.isEmpty() && c.toBool());
               });
  }

  // The lot a purchase's perishable line lacks is the one its stock
  // movements carry.
  if (d.tipoCompras) {
    ado::Recordset rs = valorsql::consulta(
        db_.gCnn(), QStringLiteral("SELECT IDARTICULO, NROLOTE FROM V_MV_STOCK WHERE TC = ? AND IDCOMPROBANTE = ? ORDER BY ID"),
        {vb::Variant(clave.tc), vb::Variant(clave.sucNroLetra)});
    for (; valorsql::hayFila(rs); rs.MoveNext()) {
      const QString k = lineas::claveIndice(valorsql::sinNulo(rs(0).Value()));
      if (!d.loteDeStock.contains(k)) d.loteDeStock.insert(k, valorsql::sinNulo(rs(1).Value()));
    }
  }
  return d;
}

}  // namespace comprobantes
