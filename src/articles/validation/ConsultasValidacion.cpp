#include "articles/validation/ConsultasValidacion.h"

#include "common/Formato.h"
#include "data/DB_Dll.h"
#include "lookup/BuscaRegistro.h"
#include "lookup/ExisteArticulo.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "data/Accesos.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace articulos {

namespace {

using accesos::util;

QString textoLeido(const ado::Recordset& rs, const QString& columna) {
  return util().SinNulo(rs(columna).Value()).toString();
}

bool hayFilaLeida(const ado::Recordset& rs) { return rs.State() != ado::adStateClosed && !rs.Eof(); }

// The barcode columns, in the order they name the article that holds a code.
constexpr const char* kColumnasBarra[] = {"CodigoBarra",  "CodigoBarraDun", "CodigoBarra1",
                                         "CodigoBarra2", "CodigoBarra3",   "CodigoBarra4"};

}  // namespace

std::optional<ConsultasValidacion::Cuenta> ConsultasValidacion::BuscaCuenta(const QString& codigo) {
  QString c = codigo;
  ado::Recordset rs;
  if (!lookup::ExisteCuenta(c, &rs)) return std::nullopt;
  return Cuenta{c, textoLeido(rs, QStringLiteral("Descripcion")), textoLeido(rs, QStringLiteral("TipoVista")),
                common::ValorBooleano(textoLeido(rs, QStringLiteral("Titulo")))};
}

bool ConsultasValidacion::CodigoDeProveedorTomado(const QString& proveedor, const QString& codigoArt,
                                                  const QString& articulo) {
  const QString sql =
      QStringLiteral("SELECT TOP 1 IDARTICULO FROM V_MA_ARTICULOS with(nolock) WHERE CUENTAPROVEEDOR = ") +
      db_.SQLValue(vb::Variant(proveedor)).toString() + QStringLiteral(" AND CODIGOARTPROVEEDOR = ") +
      db_.SQLValue(vb::Variant(codigoArt)).toString() +
      (vb::Trim(codigoArt).isEmpty() ? QString() : QStringLiteral(" AND CODIGOARTPROVEEDOR > ''")) +
      QStringLiteral(" AND IDARTICULO <> ") +
      db_.SQLValue(vb::Variant(util().FormatoCodigo(articulo, 25))).toString();
  ado::Recordset rs;
  db_.AbrirRecordset(sql, rs);
  return hayFilaLeida(rs);
}

std::optional<bool> ConsultasValidacion::RubroPesable(const QString& rubro) {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_RUBROS WHERE IDRUBRO = ") +
                         db_.SQLValue(vb::Variant(util().FormatoCodigo(rubro, 4))).toString(),
                     rs);
  if (!hayFilaLeida(rs)) return std::nullopt;
  return common::ValorBooleano(textoLeido(rs, QStringLiteral("Pesable")));
}

std::optional<QString> ConsultasValidacion::PoliticaDeFamilia(const QString& familia) {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT * FROM @admin_V_TA_FAMILIAS WHERE IDFAMILIA = ") +
                         db_.SQLValue(vb::Variant(familia)).toString(),
                     rs);
  if (!hayFilaLeida(rs)) return std::nullopt;
  return textoLeido(rs, QStringLiteral("idpolitica"));
}

bool ConsultasValidacion::ExistePolitica(const QString& codigo) {
  return db_.ExisteEnTabla(QStringLiteral("v_ta_politicaprecios"), codigo, QStringLiteral("codigo"));
}

PoliticaArticulo ConsultasValidacion::Politica(const QString& codigo) {
  PoliticaArticulo p;
  const QString c = vb::Trim(codigo);
  if (c.isEmpty()) return p;
  if (leidas_)
    if (const auto it = leidas_->porCodigo.constFind(c); it != leidas_->porCodigo.cend()) return *it;
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_POLITICAPRECIOS WHERE LTRIM(RTRIM(CODIGO)) = ") +
                         db_.SQLValue(vb::Variant(c)).toString(),
                     rs);
  // A read that failed is not kept: the next check reads again.
  if (rs.State() == 0) return p;
  if (!rs.Eof()) {
    p.existe = true;
    for (int k = 1; k <= 8; ++k) {
      p.factores[k - 1] = util().ValorMoneda(rs(QStringLiteral("CLASE%1").arg(k)).Value());
      p.formulasClase[k - 1] = util().SinNulo(rs(QStringLiteral("FCLASE%1").arg(k)).Value()).toString();
    }
    p.formulaCosto = util().SinNulo(rs(QStringLiteral("FCOSTO")).Value()).toString();
  }
  if (leidas_) leidas_->porCodigo.insert(c, p);
  return p;
}

std::optional<ConsultasValidacion::Articulo> ConsultasValidacion::BarraEnOtroArticulo(const QString& articulo,
                                                                                     const QString& barra) {
  // One look-up over the six columns; the first column in their order that
  // holds the code names the article.
  const QString propio = db_.SQLValue(vb::Variant(util().FormatoCodigo(articulo, 25))).toString();
  const QString codigo = db_.SQLValue(vb::Variant(util().FormatoCodigo(barra, 25))).toString();
  QString alguna, orden;
  int n = 0;
  for (const char* campo : kColumnasBarra) {
    const QString igual = QString::fromLatin1(campo).toUpper() + QStringLiteral(" = ") + codigo;
    alguna += (n ? QStringLiteral(" OR ") : QString()) + igual;
    orden += QStringLiteral(" WHEN ") + igual + QStringLiteral(" THEN ") + QString::number(++n);
  }
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT TOP 1 IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS with(nolock) WHERE "
                                    "IDARTICULO <> ") +
                         propio + QStringLiteral(" AND (") + alguna + QStringLiteral(") ORDER BY CASE") + orden +
                         QStringLiteral(" END"),
                     rs);
  if (!hayFilaLeida(rs)) return std::nullopt;
  return Articulo{vb::Trim(textoLeido(rs, QStringLiteral("IdArticulo"))), textoLeido(rs, QStringLiteral("Descripcion")), {}};
}

std::optional<ConsultasValidacion::Articulo> ConsultasValidacion::BuscaArticulo(const QString& codigo) {
  QString c = codigo;
  ado::Recordset rs;
  if (!lookup::ExisteArticulo(c, rs)) return std::nullopt;
  const auto columna = [&rs](const char* nombre) {
    const vb::Variant v = rs(QString::fromLatin1(nombre)).Value();
    return v.isNull() ? QString() : v.toString();
  };
  return Articulo{vb::Trim(c), columna("Descripcion"), vb::Trim(columna("IdUnidad"))};
}

bool ConsultasValidacion::StockPorDeposito(const QString& articulo) {
  const QString sql = QStringLiteral("SELECT TOP 1 IdArticulo FROM V_TA_DEPOSITO_MM WHERE IdArticulo = ") +
                      db_.SQLValue(vb::Variant(util().FormatoCodigo(articulo, 25))).toString();
  ado::Recordset rs;
  db_.AbrirRecordset(sql, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  const bool hay = hayFilaLeida(rs);
  db_.CierraRecordset(rs);
  return hay;
}

bool ConsultasValidacion::ExisteUnidad(const QString& unidad) {
  return db_.ExisteEnTabla(QStringLiteral("V_TA_UNIDAD"), unidad, QStringLiteral("IdUnidad"));
}

std::optional<QString> ConsultasValidacion::DescripcionTarea(const QString& tarea) {
  ado::Recordset rs;
  if (!db_.ExisteEnTabla(QStringLiteral("V_TA_TAREAS"), tarea, QStringLiteral("IdTAREA"), &rs)) return std::nullopt;
  const vb::Variant d = rs(QStringLiteral("Descripcion")).Value();
  return d.isNull() ? QString() : d.toString();
}

QString ConsultasValidacion::ConsultaFamilias() {
  return QStringLiteral("SELECT IDFAMILIA,DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA");
}

QString ConsultasValidacion::DescripcionCategoria(const QString& categoria) {
  return db_.DatosTabla(QStringLiteral("v_ta_categoriaarticulo"), categoria, QStringLiteral("descripcion"),
                        QStringLiteral("idcategoria"))
      .toString();
}

ConsultasValidacion::Descripciones ConsultasValidacion::LeerDescripciones(const QString& tabla, const QString& clave,
                                                                          const QStringList& columnas,
                                                                          const QStringList& codigos) {
  QStringList literales;
  for (const QString& c : codigos) literales << db_.SQLValue(vb::Variant(c)).toString();
  const QString sql = QStringLiteral("SELECT ") + clave + u',' + columnas.join(u',') + QStringLiteral(" FROM ") +
                      tabla + QStringLiteral(" with(nolock)  WHERE LTRIM(RTRIM(") + clave + QStringLiteral(")) IN (") +
                      literales.join(u',') + u')';
  Descripciones d;
  ado::Recordset rs;
  db_.AbrirRecordset(sql, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed) return d;
  for (; !rs.Eof(); rs.MoveNext()) {
    QHash<QString, QString>& fila = d[vb::Trim(util().SinNulo(rs(0).Value()).toString()).toUpper()];
    for (int i = 0; i < columnas.size(); ++i)
      fila.insert(columnas[i].toUpper(), util().SinNulo(rs(i + 1).Value()).toString());
  }
  db_.CierraRecordset(rs);
  return d;
}

}  // namespace articulos
