#include "vouchers/impresion/DatosImpresion.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"

#include <QVariantList>

#include <optional>

namespace impresion {

namespace {

using V = vb::Variant;

// Codes bound to one statement at most; far below any engine's limit. Every
// read here runs on each print: the connection keeps them prepared.
constexpr qsizetype kPorSentencia = 500;

QString marcas(qsizetype n) { return QStringLiteral("?, ").repeated(n).chopped(2); }

V campo(ado::Recordset& rs, int i) { return rs(i).Value(); }
QString texto(ado::Recordset& rs, int i) { return valorsql::sinNulo(rs(i).Value()); }

std::int64_t complementoNumero(const QString& c) { return static_cast<std::int64_t>(vb::Val(vb::Trim(c))); }

template <class F>
void porPartes(DB_Dll& db, const QStringList& codigos, const QString& sql, F&& fila) {
  QStringList unicos = codigos;
  unicos.removeDuplicates();
  unicos.removeAll(QString());
  for (qsizetype desde = 0; desde < unicos.size(); desde += kPorSentencia) {
    const QStringList parte = unicos.mid(desde, kPorSentencia);
    QList<V> valores;
    for (const QString& c : parte) valores << V(c);
    ado::Recordset rs = valorsql::consultaPreparada(db.gCnn(), sql.arg(marcas(parte.size())), valores);
    for (; valorsql::hayFila(rs); rs.MoveNext()) fila(rs);
  }
}

V opcional(const std::optional<QString>& t) { return t ? V(*t) : V::Null(); }

const QString kColumnasFila = QStringLiteral(
    "USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO, SECCION, ENCABEZADO, PIEDEPAGINA, COLUMNA1, COLUMNA2, COLUMNA3, "
    "COLUMNA4, COLUMNA5, COLUMNA6, COLUMNA7, COLUMNA8, COLUMNA9, COLUMNA10, COLUMNA11, COLUMNA12, COLUMNA13, "
    "COLUMNA14, COLUMNA15, COLUMNA16, COLUMNA17, CANTIDAD_ORIGEN, IMPORTEENLETRAS, FORMADEPAGO");

}  // namespace

struct DatosImpresion::Preparadas {
  std::optional<ado::Command> insertarFila;
};

DatosImpresion::DatosImpresion(DB_Dll& db) : db_(db), preparadas_(std::make_unique<Preparadas>()) {}

DatosImpresion::~DatosImpresion() = default;

QList<CabeceraComprobante> DatosImpresion::Comprobantes(const Seleccion& s) const {
  QString sql = QStringLiteral(
      "SELECT ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, IMPORTE, MONEDA, CODCPTEAFIP, DOCUMENTOTIPO, "
      "DOCUMENTONUMERO, CONDICIONIVA, UNEGOCIO, COMPROBANTEORIGEN, TCORIGEN, IMPORTE_S_IVA, LETRA FROM V_MV_CPTE WHERE ");
  QList<V> valores;
  if (!s.idComprobantes.isEmpty()) {
    sql += QStringLiteral("TC = ? AND IDCOMPROBANTE IN (%1)").arg(marcas(s.idComprobantes.size()));
    valores << V(s.tc);
    for (const QString& c : s.idComprobantes) valores << V(c);
  } else if (s.porRango) {
    sql += QStringLiteral("TC = ? AND (IDCOMPROBANTE >= ? AND IDCOMPLEMENTO >= ?)");
    valores << V(s.tc) << V(s.desde) << V(static_cast<long long>(s.complementoDesde));
    if (s.soloDesde) {
      sql += QStringLiteral(" AND (IDCOMPROBANTE <= ? AND IDCOMPLEMENTO <= ?)");
      valores << V(s.desde) << V(static_cast<long long>(s.complementoDesde));
    } else if (!s.hasta.isEmpty() || !s.desde.isEmpty()) {
      sql += QStringLiteral(" AND IDCOMPROBANTE <= ? AND IDCOMPLEMENTO <= ?");
      valores << V(s.hasta) << V(static_cast<long long>(s.complementoHasta));
    }
  } else {
    if (s.ids.isEmpty()) return {};
    sql += QStringLiteral("ID IN (%1)").arg(marcas(s.ids.size()));
    for (std::int64_t id : s.ids) valores << V(static_cast<long long>(id));
    if (!s.tc.isEmpty()) {
      sql += QStringLiteral(" AND TC = ?");
      valores << V(s.tc);
    }
  }
  sql += QStringLiteral(" ORDER BY ID");
  QList<CabeceraComprobante> out;
  for (ado::Recordset rs = valorsql::consultaPreparada(db_.gCnn(), sql, valores); valorsql::hayFila(rs); rs.MoveNext()) {
    CabeceraComprobante c;
    c.id = static_cast<std::int64_t>(campo(rs, 0).toDouble());
    c.tc = texto(rs, 1);
    c.idComprobante = texto(rs, 2);
    c.idComplemento = texto(rs, 3);
    c.fecha = campo(rs, 4);
    c.importe = campo(rs, 5);
    c.moneda = texto(rs, 6);
    c.codCpteAfip = texto(rs, 7);
    c.documentoTipo = texto(rs, 8);
    c.documentoNumero = texto(rs, 9);
    c.condicionIva = texto(rs, 10);
    c.unegocio = texto(rs, 11);
    c.comprobanteOrigen = campo(rs, 12);
    c.tcOrigen = texto(rs, 13);
    c.importeSinIva = campo(rs, 14);
    c.letra = texto(rs, 15);
    out << c;
  }
  return out;
}

QString DatosImpresion::TipoDeId(std::int64_t id) const {
  ado::Recordset rs = valorsql::consultaPreparada(db_.gCnn(), QStringLiteral("SELECT TC FROM V_MV_CPTE WHERE ID = ?"),
                                         {V(static_cast<long long>(id))});
  return valorsql::hayFila(rs) ? texto(rs, 0) : QString();
}

QString DatosImpresion::CAE(const QString& tc, const QString& idComprobante) const {
  ado::Recordset rs = valorsql::consultaPreparada(
      db_.gCnn(),
      QStringLiteral("SELECT TOP 1 CAE FROM V_MV_CPTE_ELECTRONICOS WHERE TC = ? AND IDCOMPROBANTE = ? ORDER BY ID DESC"),
      {V(tc), V(idComprobante)});
  return valorsql::hayFila(rs) ? vb::Trim(texto(rs, 0)) : QString();
}

QString DatosImpresion::NombreMoneda(const QString& codigo) const {
  ado::Recordset rs = valorsql::consultaPreparada(db_.gCnn(), QStringLiteral("SELECT DESCRIPCION FROM TA_MONEDAS WHERE CODIGO = ?"),
                                         {V(codigo)});
  return valorsql::hayFila(rs) ? texto(rs, 0) : QString();
}

std::optional<vb::Variant> DatosImpresion::Cotizacion(const QString& moneda, const vb::Date& dia) const {
  // The column is named after the currency: only the codes the table has.
  const QString codigo = vb::Trim(moneda);
  if (codigo.size() != 1 || codigo.at(0) < u'1' || codigo.at(0) > u'5') return std::nullopt;
  ado::Recordset rs = valorsql::consultaPreparada(
      db_.gCnn(),
      QStringLiteral("SELECT TOP 1 MONEDA%1 FROM TA_COTIZACION WHERE FECHA_HORA >= ? AND FECHA_HORA < ? ORDER BY ID DESC")
          .arg(codigo),
      {V(dia), V(vb::DateAdd(u"d", 1, dia))});
  if (!valorsql::hayFila(rs)) return std::nullopt;
  return campo(rs, 0);
}

QList<Observacion> DatosImpresion::Observaciones(const QString& tc, const QString& idComprobante,
                                                  const QString& complemento) const {
  QList<Observacion> out;
  for (ado::Recordset rs = valorsql::consultaPreparada(
           db_.gCnn(),
           QStringLiteral("SELECT TIPO_OBS, OBSERVACION, IDCOMPROBANTE, IMPORTE, IMPORTE_S_IVA, FECHAVJ, NROVIAJE "
                          "FROM V_MV_CPTE_OBSERV WHERE TC = ? AND IDCOMPROBANTE = ? AND IDCOMPLEMENTO = ? ORDER BY ID"),
           {V(tc), V(idComprobante), V(static_cast<long long>(complementoNumero(complemento)))});
       valorsql::hayFila(rs); rs.MoveNext())
    out << Observacion{vb::Trim(texto(rs, 0)), texto(rs, 1), texto(rs, 2), campo(rs, 3), campo(rs, 4), campo(rs, 5),
                       campo(rs, 6)};
  return out;
}

QList<Tarea> DatosImpresion::Tareas(const QString& tc, const QString& idComprobante, const QString& complemento,
                                    const QString& idTarea) const {
  QString sql = QStringLiteral(
      "SELECT IDTAREA, DESCRIPCION, DESCRIPCIONADICIONAL, HORAS, VALORHORA, TOTAL, VALORHORA_S_IVA FROM "
      "V_MV_CPTETAREAS WHERE TC = ? AND IDCOMPROBANTE = ? AND IDCOMPLEMENTO = ?");
  QList<V> valores{V(tc), V(idComprobante), V(static_cast<long long>(complementoNumero(complemento)))};
  if (!idTarea.isEmpty()) {
    sql += QStringLiteral(" AND IDTAREA = ?");
    valores << V(idTarea);
  }
  QList<Tarea> out;
  for (ado::Recordset rs = valorsql::consultaPreparada(db_.gCnn(), sql + QStringLiteral(" ORDER BY ID"), valores);
       valorsql::hayFila(rs); rs.MoveNext())
    out << Tarea{texto(rs, 0), texto(rs, 1), texto(rs, 2), campo(rs, 3), campo(rs, 4), campo(rs, 5), campo(rs, 6)};
  return out;
}

QList<Diario> DatosImpresion::Diarios(const QString& tc, const QString& idComprobante, const QString& complemento,
                                      const QString& idTarea) const {
  QList<Diario> out;
  for (ado::Recordset rs = valorsql::consultaPreparada(
           db_.gCnn(),
           QStringLiteral("SELECT IDTAREA, DESCRIPCION, OBSERVACIONES, MINUTOS FROM V_MV_DIARIOS WHERE TC = ? AND "
                          "IDCOMPROBANTE = ? AND IDCOMPLEMENTO = ? AND IDTAREA = ? ORDER BY ID"),
           {V(tc), V(idComprobante), V(static_cast<long long>(complementoNumero(complemento))), V(idTarea)});
       valorsql::hayFila(rs); rs.MoveNext())
    out << Diario{texto(rs, 0), texto(rs, 1), texto(rs, 2), campo(rs, 3)};
  return out;
}

QList<LineaInsumo> DatosImpresion::Insumos(const QString& tc, const QString& idComprobante,
                                           const std::optional<QString>& complemento) const {
  QString sql = QStringLiteral(
      "SELECT TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, NRO_LOTE, NRO_SERIE, IDUNIDAD, CANTIDAD, ENTREGADOMOSTRADOR, "
      "IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, PORCDTO, IMPUESTOS, CONTROLADOPOR, CANTIDADUD, IDUNIDADBASE, "
      "EQUIV_UDBASE, CANTIDAD_ORIGEN, UD_PR, IMPORTE_UD, EXENTO, ITC FROM V_MV_CPTEINSUMOS WHERE TC = ? AND IDCOMPROBANTE = ?");
  QList<V> valores{V(tc), V(idComprobante)};
  if (complemento) {
    sql += QStringLiteral(" AND IDCOMPLEMENTO = ?");
    valores << V(static_cast<long long>(complementoNumero(*complemento)));
  }
  QList<LineaInsumo> out;
  for (ado::Recordset rs = valorsql::consultaPreparada(db_.gCnn(), sql + QStringLiteral(" ORDER BY ID"), valores);
       valorsql::hayFila(rs); rs.MoveNext()) {
    LineaInsumo l;
    l.tc = texto(rs, 0);
    l.idComprobante = texto(rs, 1);
    l.idArticulo = texto(rs, 2);
    l.descripcion = texto(rs, 3);
    l.nroLote = texto(rs, 4);
    l.nroSerie = texto(rs, 5);
    l.idUnidad = campo(rs, 6);
    l.cantidad = campo(rs, 7);
    l.entregado = campo(rs, 8);
    l.importe = campo(rs, 9);
    l.importeSinIva = campo(rs, 10);
    l.alicIva = campo(rs, 11);
    l.total = campo(rs, 12);
    l.porcDto = campo(rs, 13);
    l.impuestos = campo(rs, 14);
    l.controladoPor = campo(rs, 15);
    l.cantidadUd = campo(rs, 16);
    l.idUnidadBase = campo(rs, 17);
    l.equivUdBase = campo(rs, 18);
    l.cantidadOrigen = campo(rs, 19);
    l.udPr = campo(rs, 20);
    l.importeUd = campo(rs, 21);
    l.exento = campo(rs, 22);
    l.itc = campo(rs, 23);
    out << l;
  }
  return out;
}

QSet<QString> DatosImpresion::PendientesPedido(const QString& idComprobante) const {
  QSet<QString> out;
  for (ado::Recordset rs = valorsql::consultaPreparada(
           db_.gCnn(),
           QStringLiteral("SELECT IDARTICULO FROM VT_V_MV_INSUMOS_NPPENDIENTE WHERE TC = 'NP' AND IDCOMPROBANTE = ?"),
           {V(idComprobante)});
       valorsql::hayFila(rs); rs.MoveNext())
    out.insert(vb::Trim(texto(rs, 0)));
  return out;
}

QHash<QString, QString> DatosImpresion::CodigosProveedor(const QStringList& articulos) const {
  QHash<QString, QString> out;
  porPartes(db_, articulos,
            QStringLiteral("SELECT IDARTICULO, CODIGOARTPROVEEDOR FROM V_MA_ARTICULOS WHERE IDARTICULO IN (%1)"),
            [&](ado::Recordset& rs) { out.insert(vb::Trim(texto(rs, 0)), texto(rs, 1)); });
  return out;
}

QHash<QString, Despacho> DatosImpresion::Despachos(const QStringList& lotes) const {
  QHash<QString, Despacho> out;
  // A lot stored among blanks is the same lot: both sides compare trimmed.
  porPartes(db_, lotes,
            QStringLiteral("SELECT NROLOTE, CONTROLADOPOR, DESCRIPCION FROM STK_DESPACHOS WHERE LTRIM(RTRIM(NROLOTE)) "
                           "IN (%1)"),
            [&](ado::Recordset& rs) {
              const QString lote = vb::Trim(texto(rs, 0));
              if (!out.contains(lote)) out.insert(lote, Despacho{campo(rs, 1), texto(rs, 2)});
            });
  return out;
}

QSet<QString> DatosImpresion::DespachosImpresos(const QString& usuario, const QString& tc,
                                                const QString& idComprobante, const QString& complemento) const {
  QSet<QString> out;
  for (ado::Recordset rs = valorsql::consultaPreparada(
           db_.gCnn(),
           QStringLiteral("SELECT SECCION FROM AUX_MV_CPTE WHERE USUARIO = ? AND TC = ? AND IDCOMPROBANTE = ? AND "
                          "IDCOMPLEMENTO = ? AND TIPO = 'XX'"),
           {V(usuario), V(tc), V(idComprobante), V(complemento)});
       valorsql::hayFila(rs); rs.MoveNext())
    out.insert(texto(rs, 0));
  return out;
}

// ---- writes ----------------------------------------------------------------------

void DatosImpresion::BorrarFilas(const QString& usuario) {
  valorsql::ejecutar(db_.gCnn(), QStringLiteral("DELETE FROM AUX_MV_CPTE WHERE USUARIO = ?"), {V(vb::Trim(usuario))});
}

void DatosImpresion::InsertarFila(const QString& usuario, const ComprobanteImpreso& c, const FilaImpresion& f) {
  std::optional<ado::Command>& cmd = preparadas_->insertarFila;
  if (!cmd) {
    // Prepared once for every row of the fill; each row's values are bound
    // while the server still runs the previous one, and a failure surfaces
    // at the latest with the commit, which then rolls back.
    cmd.emplace();
    cmd->setActiveConnection(db_.gCnn());
    cmd->setCommandText(QStringLiteral("INSERT INTO AUX_MV_CPTE (%1) VALUES (%2)").arg(kColumnasFila, marcas(28)));
    cmd->setPrepared(true);
    cmd->setPipelined(true);
  }
  QList<V> v;
  v.reserve(28);
  v << V(usuario) << V(c.tc) << V(c.idComprobante) << V(c.idComplemento) << V(f.tipo) << opcional(f.seccion)
    << opcional(f.encabezado) << opcional(f.pieDePagina);
  for (const auto& col : f.columnas) v << opcional(col);
  v << (f.cantidadOrigen ? V(*f.cantidadOrigen) : V::Null()) << opcional(f.importeEnLetras)
    << opcional(f.formaDePago);
  cmd->Execute(nullptr, v, ado::adExecuteNoRecords);
}

void DatosImpresion::ActualizarConservadas(const QString& usuario, const ComprobanteImpreso& c) {
  QString sql = QStringLiteral("UPDATE AUX_MV_CPTE SET IMPORTEENLETRAS = ?");
  QList<V> v{V(c.importeEnLetras)};
  if (c.encabezado) {
    sql += QStringLiteral(", ENCABEZADO = ?");
    v << V(*c.encabezado);
  }
  if (c.formaDePago) {
    sql += QStringLiteral(", FORMADEPAGO = ?");
    v << V(*c.formaDePago);
  }
  sql += QStringLiteral(" WHERE USUARIO = ? AND TC = ? AND IDCOMPROBANTE = ? AND IDCOMPLEMENTO = ?");
  v << V(vb::Trim(usuario)) << V(c.tc) << V(c.idComprobante) << V(c.idComplemento);
  valorsql::ejecutar(db_.gCnn(), sql, v);
}

void DatosImpresion::ReemplazarImagenes(const QString& clave, const ComprobanteImpreso& c) {
  valorsql::ejecutar(db_.gCnn(),
                     QStringLiteral("DELETE FROM AUX_MV_CPTEQR WHERE USUARIO = ? AND TC = ? AND IDCOMPROBANTE = ?"),
                     {V(clave), V(c.tc), V(c.idComprobante)});
  ado::Command cmd;
  cmd.setActiveConnection(db_.gCnn());
  cmd.setCommandText(QStringLiteral("INSERT INTO AUX_MV_CPTEQR (USUARIO, TC, IDCOMPROBANTE, MUESTRA_LOGO, QR_AFIP, "
                                    "IMG_AFIP, LOGO_EMPRESA) VALUES (?, ?, ?, ?, ?, ?, ?)"));
  const ImagenesComprobante& im = c.imagenes;
  cmd.ExecuteRaw(nullptr,
                 QVariantList{clave, c.tc, c.idComprobante, im.muestraLogo, im.qr, im.imagenAfip,
                              im.logoEmpresa ? QVariant(*im.logoEmpresa) : QVariant()},
                 ado::adExecuteNoRecords);
}

}  // namespace impresion
