#include "DatosTarifarioConsultas.h"

#include "common/Formato.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace {

// A price-class name as a column alias: brackets would end the alias early.
QString aliasDeClase(const QString& nombre) {
  QString a = nombre;
  return a.remove(u'[').remove(u']');
}

// The codes of a box as a list of quoted literals: every element as typed
// (blanks kept, an empty element stays empty), apostrophes doubled.
QString listaTextos(DB_Dll& db, const QString& texto) {
  QStringList piezas;
  for (const QString& valor : texto.split(u',')) piezas << valorsql::texto(db, valor);
  return piezas.join(u',');
}

// The special box holds numbers (form numbers), which go in as they were
// typed; anything else becomes a quoted literal, so it can only fail to match.
QString listaEspecial(DB_Dll& db, const QString& texto) {
  static const QRegularExpression kNumero(QStringLiteral("^\\s*-?[0-9]+(\\.[0-9]+)?\\s*$"));
  QStringList piezas;
  for (const QString& valor : texto.split(u','))
    piezas << (kNumero.match(valor).hasMatch() ? valor : valorsql::texto(db, valor));
  return piezas.join(u',');
}

// What a look-up lists, by the tag of its box (without regard to case).
struct Origen {
  const char* tag;
  const char* origen;
};
template <std::size_t N>
QString origenDeTag(const Origen (&origenes)[N], const QString& tag) {
  for (const Origen& o : origenes)
    if (vb::EqualsNoCase(tag, QString::fromLatin1(o.tag))) return QString::fromUtf8(o.origen);
  return {};
}

bool nombreDeColumna(const QString& nombre) {
  static const QRegularExpression kNombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return kNombre.match(nombre).hasMatch();
}

}  // namespace

// ---- the grid's query ---------------------------------------------------------------

QString DatosTarifarioConsultas::CondicionFiltros(DB_Dll& db, const Filtros& f) {
  corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  QString w = QStringLiteral(" TIPOLISTA = ") + valorsql::texto(db, vb::Trim(f.tipo)) + QStringLiteral(" AND IDLISTA = ") +
              valorsql::texto(db, util.FormatoCodigo(f.lista, 4)) + u' ';

  // `ancho` right-aligns codes of digits as they are stored (0: the text as typed).
  struct Filtro {
    QString Filtros::*texto;
    const char* comoLike;
    const char* comoRango;
    int ancho;
  };
  static const Filtro kFiltros[] = {
      {&Filtros::codigoDesde, " LTRIM(IDARTICULO) LIKE ", " IDARTICULO >= ", 25},
      {&Filtros::codigoHasta, " LTRIM(IDARTICULO) LIKE ", " IDARTICULO <= ", 25},
      {&Filtros::descripcion, " DESCRIPCIONARTICULO LIKE ", nullptr, 0},
      {&Filtros::rubroDesde, " LTRIM(RUBRO) LIKE ", " RUBRO >= ", 4},
      {&Filtros::rubroHasta, " LTRIM(RUBRO) LIKE ", " RUBRO <= ", 4},
      {&Filtros::tipoDesde, " LTRIM(TIPO) LIKE ", " TIPO >= ", 4},
      {&Filtros::tipoHasta, " LTRIM(TIPO) LIKE ", " TIPO <= ", 4},
      {&Filtros::proveedorDesde, " cuentaProveedor LIKE ", " cuentaProveedor >= ", 0},
      {&Filtros::proveedorHasta, " cuentaProveedor LIKE ", " cuentaProveedor <= ", 0},
      {&Filtros::familiaDesde, " idFamilia LIKE ", " idFamilia >= ", 0},
      {&Filtros::familiaHasta, " idFamilia LIKE ", " idFamilia <= ", 0},
  };
  for (const Filtro& filtro : kFiltros) {
    QString v = f.*filtro.texto;
    if (vb::Trim(v).isEmpty()) continue;
    const bool like = !filtro.comoRango || v.contains(u'*');
    if (like) v.replace(u'*', u'%');
    if (filtro.ancho > 0) v = util.FormatoCodigo(v, filtro.ancho);
    w += QStringLiteral(" AND ") + QLatin1String(like ? filtro.comoLike : filtro.comoRango) + valorsql::texto(db, v);
  }
  // Day first as typed, but written out whole: the engines read "05/03/2024", not every form a user types.
  const QString fecha = FechaDelFiltro(f.fechaAlta);
  if (!fecha.isEmpty())
    w += QStringLiteral(" AND  (FHALTA >= ") + valorsql::texto(db, fecha + QStringLiteral(" 00:00 ")) +
         QStringLiteral(" and FHALTA <= ") + valorsql::texto(db, fecha + QStringLiteral(" 23:59")) + u')';
  if (f.soloOfertas) {
    const QString d1 = vb::Format(vb::Variant(common::FechaServidor()), QStringLiteral("DD/MM/YYYY"));
    const QString d2 = vb::Format(vb::Variant(common::FechaServidor()), QStringLiteral("DD/MM/YYYY"));
    w += QStringLiteral(" AND  (FhOfertaDesde<=") + valorsql::texto(db, d1) + QStringLiteral(" and FhOfertaHasta>=") +
         valorsql::texto(db, d2) + QStringLiteral(") ");
  }
  return w;
}

QString DatosTarifarioConsultas::FechaDelFiltro(const QString& texto) {
  const std::optional<vb::Date> d = vb::parseDate(vb::Trim(texto));
  if (!d) return {};
  const QString dia = vb::dateText(*d);
  return dia.contains(u':') ? QString() : dia;
}

QString DatosTarifarioConsultas::ConsultaLista(DB_Dll& db, const std::array<QString, 8>& nombresClase, bool esCompra,
                                               bool ofertaPorDescuento, const Filtros& f) {
  QString clases = aliasDeClase(nombresClase[0]) + QStringLiteral("] ,Precio2 AS [") + aliasDeClase(nombresClase[1]);
  for (int n = 3; n <= 8; ++n)
    clases += QStringLiteral("],Precio%1 AS [").arg(n) + aliasDeClase(nombresClase[std::size_t(n - 1)]);

  QString sql = QStringLiteral(
      "SELECT IdArticulo as Artículo ,IdArticuloProveedor as [    Artículo Proveedor], CodigoBarra, "
      "DescripcionArticulo as Descripcion,");
  if (esCompra) {
    sql += QStringLiteral("Presentacion,DescMarca as Marca,IdUnidad as Unidad,Rubro as Rubro , COSTO, Utilidad , "
                          "Precio1 AS [") +
           clases +
           QStringLiteral("],idMoneda as Moneda,PoliticaPrecios as [Política de Precios],FhOfertaDesde, FhOfertaHasta "
                          "FROM VT_TARIFARIO_ARTICULOS WHERE ");
  } else {
    sql += QStringLiteral("Presentacion,DescMarca as Marca,IdUnidad as Unidad,Rubro as Rubro ,COSTO,Utilidad,Precio1 "
                          "AS [") +
           clases +
           QStringLiteral("],idMoneda as Moneda,PoliticaPrecios as [Política de Precios],FhOfertaDesde, FhOfertaHasta , ");
    if (ofertaPorDescuento)
      sql += QStringLiteral(" CantidadOF2 as [Cant. 1], Precio9 as [% Desc. 1], CantidadOF3 as [Cant. 2], Precio10 as "
                            "[% Desc. 2] FROM VT_TARIFARIO_ARTICULOS WHERE ");
    else
      sql += QStringLiteral(" CantidadOF2, Precio9, CantidadOF3, Precio10 FROM VT_TARIFARIO_ARTICULOS WHERE ");
  }
  return sql + CondicionFiltros(db, f);
}

// ---- look-ups of the header boxes ----------------------------------------------------

QString DatosTarifarioConsultas::OrigenConsulta(DB_Dll& db, const QString& tag, const QString& tabla,
                                                const QString& tipo) {
  // Fixed texts only: nothing typed by the user reaches these statements.
  static const Origen kOrigenes[] = {
      {"V_MA_ARTICULOS", "V_MA_ARTICULOS"},
      {"V_MA_ARTICULOSDES", "SELECT Descripcion, IDARTICULO FROM V_MA_ARTICULOS ORDER BY Descripcion"},
      {"TA_MONEDAS", "SELECT CODIGO,Descripcion FROM TA_MONEDAS"},
      {"VT_PROVEEDORES", "VT_PROVEEDORES"},
      {"V_TA_RUBROS", "V_TA_RUBROS"},
      {"V_TA_TIPOARTICULO", "V_TA_TIPOARTICULO"},
      {"V_TA_POLITICAPRECIOS", "V_TA_POLITICAPRECIOS"},
      {"V_TA_UNIDAD", "V_TA_UNIDAD"},
      {"v_ta_Familias", "SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS"},
      {"GRUPOS", "SELECT GRUPO FROM V_TARIFARIO WHERE NOT GRUPO IS NULL AND GRUPO <>'' GROUP BY GRUPO"},
  };
  if (vb::EqualsNoCase(tag, u"V_TARIFARIO"))
    return QStringLiteral("SELECT IdLista,Nombre FROM ") + tabla + QStringLiteral("Cab WHERE TIPOLISTA= ") +
           valorsql::texto(db, vb::Trim(tipo)) + QStringLiteral(" GROUP BY IdLista,Nombre");
  return origenDeTag(kOrigenes, tag);
}

QString DatosTarifarioConsultas::SinComodato() { return QStringLiteral("(EnComodato = 0 or EnComodato is null)"); }

// ---- the bulk-add buttons --------------------------------------------------------------

QString DatosTarifarioConsultas::ConsultaAlta(Alta cual) {
  switch (cual) {
    case Alta::Rubro: return QStringLiteral("SELECT DESCRIPCION, IDRUBRO FROM V_TA_RUBROS ORDER BY DESCRIPCION");
    case Alta::Tipo: return QStringLiteral("SELECT DESCRIPCION, IDTIPO FROM V_TA_TIPOARTICULO ORDER BY DESCRIPCION");
    case Alta::Proveedor: return QStringLiteral("SELECT Codigo,Razon_Social FROM VT_Proveedores ORDER BY Codigo");
    case Alta::Familia: return QStringLiteral("SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS");
    case Alta::OtraLista:
      return QStringLiteral("SELECT IdLista,Nombre, TipoLista FROM V_TARIFARIOCAB GROUP BY IdLista,Nombre, TipoLista");
  }
  return {};
}

QString DatosTarifarioConsultas::CondicionAlta(DB_Dll& db, Alta cual, const QString& clave) {
  corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  switch (cual) {
    case Alta::Rubro: return QStringLiteral(" WHERE IDRUBRO = ") + valorsql::texto(db, util.FormatoCodigo(clave, 4));
    case Alta::Tipo: return QStringLiteral(" WHERE IDTIPO = ") + valorsql::texto(db, util.FormatoCodigo(clave, 4));
    // No choice is a choice: the articles without a supplier account.
    case Alta::Proveedor: return QStringLiteral(" WHERE cuentaProveedor = ") + valorsql::texto(db, vb::Trim(clave));
    case Alta::Familia: return QStringLiteral(" WHERE IDFamilia like ") + valorsql::texto(db, clave + u'%');
    case Alta::OtraLista: return QStringLiteral(" WHERE IDLISTA = ") + valorsql::texto(db, util.FormatoCodigo(clave, 4));
  }
  return {};
}

// Both bounds are written from the date read, in the one form the data layer
// takes on every engine, never as the text typed.
QString DatosTarifarioConsultas::CondicionFechaAlta(DB_Dll& db, const vb::Date& fecha) {
  return QStringLiteral(" WHERE (FHALTA >= ") +
         valorsql::texto(db, vb::Format(vb::Variant(fecha), QStringLiteral("dd/mm/yyyy hh:nn:ss"))) +
         QStringLiteral(" AND FHALTA <= ") +
         valorsql::texto(db, vb::Format(vb::Variant(fecha), QStringLiteral("DD/MM/YYYY")) + QStringLiteral(" 23:59")) + u')';
}

QString DatosTarifarioConsultas::ListasDelTipo(DB_Dll& db, const QString& tabla, const QString& tipo) {
  return QStringLiteral("SELECT IdLista,Nombre FROM ") + tabla + QStringLiteral("cab WHERE TIPOLISTA= ") +
         valorsql::texto(db, vb::Trim(tipo)) + QStringLiteral(" GROUP BY IdLista,Nombre");
}

// ---- the load-filter dialog ---------------------------------------------------------------

QString DatosTarifarioConsultas::WhereDeCarga(DB_Dll& db, const FiltrosDeCarga& f) {
  const auto lleno = [](const QString& texto) { return !vb::Trim(texto).isEmpty(); };
  QString where;
  if (lleno(f.especial) && nombreDeColumna(f.columnaEspecial))
    where = QStringLiteral(" where ") + f.columnaEspecial + QStringLiteral(" in (") + listaEspecial(db, f.especial) +
            QStringLiteral(") ");
  if (lleno(f.familias))
    where = QStringLiteral(" where idfamilia in (") + listaTextos(db, f.familias) + QStringLiteral(") ");

  const struct {
    const QString& texto;
    const char* columna;
    bool usar;
  } piezas[] = {{f.marcas, "ltrim(IdTipo)", true},
                {f.proveedores, "CUENTAPROVEEDOR", true},
                {f.rubros, "ltrim(IdRubro)", true},
                {f.articulos, "ltrim(IdArticulo)", f.conArticulos}};
  for (const auto& p : piezas) {
    if (!lleno(p.texto) || !p.usar) continue;
    const QString pieza =
        QLatin1String(p.columna) + QStringLiteral(" in (") + listaTextos(db, p.texto) + QStringLiteral(") ");
    where = where.isEmpty() ? QStringLiteral(" where ") + pieza : where + QStringLiteral(" and ") + pieza;
  }

  if (f.sinComodato)
    where = where.isEmpty() ? QStringLiteral(" where EnComodato = 0 or EnComodato is null ")
                            : where + QStringLiteral(" and (EnComodato = 0 or EnComodato is null) ");
  return where;
}

QString DatosTarifarioConsultas::OrigenDeCarga(const QString& tag, const QString& where) {
  static const Origen kOrigenes[] = {
      {"FAMILIAS", "SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA "},
      {"MARCAS", "V_TA_TIPOARTICULO"},
      {"PROVEEDORES", "VT_PROVEEDORES"},
      {"RUBROS", "V_TA_RUBROS"},
      {"V_MV_FORMPEDIDOS",
       "SELECT IdFormPedido, FechaCarga,DepositoLocal, DepositoCD, Observaciones,TituloPrimerFiltro as [Tipo Filtro],  "
       "PrimerFiltro as Filtro from v_mv_formPedidos group by idformPedido, fechacarga, depositolocal,depositoCD, "
       "observaciones,tituloprimerfiltro, PrimerFiltro order by idformPedido"},
  };
  if (vb::EqualsNoCase(tag, u"ARTICULOS")) return QStringLiteral("SELECT DESCRIPCION, IDARTICULO FROM V_MA_ARTICULOS ") + where;
  return origenDeTag(kOrigenes, tag);
}
