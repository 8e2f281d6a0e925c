#include "vouchers/ConsultaComprobantes.h"

#include "vouchers/AyudasMotor.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <cmath>

namespace comprobantes {

const QString ConsultaComprobantes::kBuscarNombre = QStringLiteral("Buscar por nombre...");
const QString ConsultaComprobantes::kBuscarNumero = QStringLiteral("Buscar por Numero...");

namespace {

using V = vb::Variant;

const QList<V> kPrimerGrupo{"OT", "FC", "RM", "ND", "NC", "NCFP", "OP", "NP", "FP", "GF"};
const QList<V> kSegundoGrupo{"FCC", "NCC", "LNCC", "NCCP", "NDC", "LNDC", "RMC", "NCPE", "NDPR"};
const QList<V> kCompras{"FCC", "NCC", "LNCC", "NCCP", "NDC", "LNDC", "RMC"};

bool es(const QString& tc, const char16_t* codigo) { return vb::EqualsNoCase(tc, codigo); }
bool cfgEs(const char* clave, const char16_t* valor) {
  return vb::EqualsNoCase(Cfg(QString::fromLatin1(clave)), valor);
}

// A search text as a LIKE pattern that finds it anywhere, its own wildcards
// taken literally.
QString patron(const QString& texto) {
  QString t = texto;
  t.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
  t.replace(u'[', QStringLiteral("!["));
  return u'%' + t + u'%';
}

// Every "where" taken out of a caller's condition, inside words too.
void sinWhere(QString& filtro) {
  if (vb::Trim(filtro).contains(QStringLiteral("where"), Qt::CaseInsensitive))
    filtro.remove(QStringLiteral("where"), Qt::CaseInsensitive);
}

// The current record by column name (upper case); a column the statement
// lacks is absent. Only the columns a row shows are read.
struct Registro {
  ado::Recordset& rs;
  const QHash<QString, int>& indice;
  // Column names are literals: their places are kept by address.
  mutable QHash<const char*, int> lugares;
  // The last date written, short and long.
  struct Escrita {
    bool hay = false;
    vb::Date fecha;
    QString texto;
  };
  mutable Escrita escritas[2];
  int de(const char* c) const {
    auto it = lugares.constFind(c);
    if (it == lugares.cend()) it = lugares.insert(c, indice.value(QString::fromLatin1(c), -1));
    return *it;
  }
  bool tiene(const char* c) const { return de(c) >= 0; }
  V valor(const char* c) const {
    const int i = de(c);
    return i < 0 ? V() : rs(i).Value();
  }
  QString texto(const char* c) const { return valorsql::sinNulo(valor(c)); }
  // A missing column tests true, a Null false.
  bool verdadero(const char* c) const {
    if (!tiene(c)) return true;
    const V x = valor(c);
    if (x.isNull() || x.isEmpty()) return false;
    if (x.type() == vb::VarType::String) {
      const QString t = vb::Trim(x.toString());
      return !t.isEmpty() && t != u"0" && !vb::EqualsNoCase(t, u"false") && !vb::EqualsNoCase(t, u"no");
    }
    return x.toDouble() != 0;
  }
  // A date in the day/month/year form: short ("dd/mm/yy") or long, with its time.
  QString fecha(const char* c, bool larga) const {
    const V x = valor(c);
    if (x.isNull() || x.isEmpty()) return QString();
    if (x.type() == vb::VarType::Date) {
      // Straight from the day and time: no zone to look up per row. A list
      // in date order repeats its dates: the row before's text is reused.
      const vb::Date d = x.toDate();
      Escrita& e = escritas[larga ? 1 : 0];
      if (e.hay && e.fecha == d) return e.texto;
      e = {true, d, larga ? d.date().toString(QStringLiteral("dd/MM/yyyy")) + u' ' +
                                d.time().toString(QStringLiteral("hh:mm:ss"))
                          : d.date().toString(QStringLiteral("dd/MM/yy"))};
      return e.texto;
    }
    if (vb::Trim(valorsql::sinNulo(x)).isEmpty()) return QString();
    return vb::Format(x, larga ? QStringLiteral("dd/mm/yyyy hh:mm:ss") : common::FormatoFecha());
  }
};

}  // namespace

QList<ColumnaConsulta> ConsultaComprobantes::Columnas(const QString& tc) {
  using C = ColumnaConsulta;
  if (es(tc, u"RM-T"))
    return {C{"ID", 5}, C{"COMPROBANTE", 18}, C{"COMPLEMENTO", 6}, C{"FECHA", 20}, C{"CUENTA", 13}};
  if (tipoEnLista(tc, kPrimerGrupo))
    return {C{"FECHA", 20}, C{"COMPROBANTE", 18}, C{"ID", 5}, C{"NOMBRE", 21}, C{"Referencia", 15}, C{"IMPORTE", 14}};
  if (tipoEnLista(tc, kSegundoGrupo))
    return {C{"FECHA", 13},  C{"COMPROBANTE", 18}, C{"PROVEEDOR", 15},
            C{"NOMBRE", 21}, C{"CONCEPTO", 21},    C{"IMPORTE", 14}};
  if (es(tc, u"PR"))
    return {C{"FECHA", 13}, C{"COMPROBANTE", 18}, C{"NOMBRE", 21}, C{"ID", 5}, C{"Referencia", 21}, C{"IMPORTE", 14}};
  if (es(tc, u"T3"))
    return {C{"Nº Int.", 7}, C{"FECHA", 13}, C{"COMPROBANTE", 18}, C{"ID", 4}, C{"FH Envio", 10}, C{"FH Recep", 10}};
  if (es(tc, u"OC"))
    return {C{"FECHA", 13},   C{"PROVEEDOR", 13},   C{"COMPROBANTE", 20},
            C{"IMPORTE", 13}, C{"COMENTARIOS", 15}, C{"Inf. Recepción", 15}};
  return {C{"FECHA", 13}, C{"COMPROBANTE", 18}, C{"CUENTA", 15}, C{"NOMBRE", 21}, C{"CONCEPTO", 21}, C{"IMPORTE", 14}};
}

void ConsultaComprobantes::ConsultaCptes(const QString& textoNombre, const QString& textoNumero) {
  filas_.clear();
  casillas_ = false;
  bool pendientes = false, transporte = false;
  static const struct {
    const char16_t* modo;
    const char* tc;
    bool pendientes, transporte;
  } modos[] = {{u"RM/PENDIENTES", "RM", true, false},          {u"NP/PENDIENTES", "NP", true, false},
               {u"OT/PENDIENTES", "OT", true, false},          {u"RM/PENDIENTES_COMPRAS", "RMC", true, false},
               {u"PR/PENDIENTES", "PR", true, false},          {u"FC/ANTICIPOS", "FC", false, false},
               {u"RM/TRANSPORTE", "RM-T", false, true},        {u"FP/PENDIENTES", "FP", false, false}};
  for (const auto& m : modos)
    if (es(TC, m.modo)) {
      TC = QString::fromLatin1(m.tc);
      pendientes = m.pendientes;
      transporte = m.transporte;
      break;
    }
  casillas_ = es(TC, u"OC");
  columnas_ = Columnas(TC);
  if (transporte) TC = QStringLiteral("RM");

  DB_Dll& db = sesion().gDB();
  const QString tipo = codigoTipo(TC);
  QString busqueda;
  QList<V> valoresBusqueda;
  if (!textoNombre.isEmpty() && textoNombre != kBuscarNombre) {
    busqueda = QStringLiteral(" AND NOMBRE LIKE ? ESCAPE '!'");
    valoresBusqueda = {V(patron(vb::Trim(textoNombre)))};
  }
  if (!textoNumero.isEmpty() && textoNumero != kBuscarNumero) {
    busqueda = QStringLiteral(" AND IDCOMPROBANTE LIKE ? ESCAPE '!'");
    valoresBusqueda = {V(patron(vb::Trim(textoNumero)))};
  }
  const bool hayFiltro = !vb::Trim(Filtro).isEmpty();
  // The caller's condition, when there is one, after AND.
  const auto filtro = [&] { return hayFiltro ? QStringLiteral(" AND ") + Filtro : QString(); };
  const bool preparadas =
      es(TC, u"NP") && vb::EqualsNoCase(vb::Trim(Cfg(QStringLiteral("FacturaNPPreparadas"))), u"SI");
  // Orders with a prepared quantity still to invoice.
  const QString preparado = QStringLiteral(
      " AND EXISTS (SELECT 1 FROM MV_PREPARACION_DETALLES d INNER JOIN MV_PREPARACION p ON d.IDPREPARACION = "
      "p.IDPREPARACION AND p.FECHA_FINALIZACION IS NOT NULL INNER JOIN V_MV_CPTEINSUMOS i ON d.TC = i.TC AND "
      "d.IDCOMPROBANTE = i.IDCOMPROBANTE AND d.IDARTICULO = i.IDARTICULO LEFT JOIN VT_V_MV_INSUMOS_APLICACION a ON "
      "d.TC = a.TCO_ORIGEN AND d.IDCOMPROBANTE = a.IDCOMPROBANTEORIGEN AND LTRIM(d.IDARTICULO) = LTRIM(a.IDARTICULO) "
      "WHERE i.CANTIDADAFACTURAR > 0 AND i.CANTIDADAFACTURAR - COALESCE(a.CANTIDADAPLICADA, 0) > 0 AND i.TC = "
      "V_MV_CPTE.TC AND i.IDCOMPROBANTE = V_MV_CPTE.IDCOMPROBANTE)");
  // The columns the rows show, not every column of the headers.
  const QString ventas = QStringLiteral(
      "SELECT ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, CUENTA, NOMBRE, IMPORTE, ANULADA, APROBADO, COMENTARIOS, "
      "OBSERVACIONES, FECHAHORA_GRABACION, FECHAPREPARACION FROM V_MV_CPTE");
  const QString porNumero = QStringLiteral(" ORDER BY IDCOMPROBANTE DESC");
  const QString porFecha = QStringLiteral(" ORDER BY FECHA DESC, IDCOMPROBANTE DESC");
  const QString observaciones = QStringLiteral(
      ", CASE WHEN OBSERVACIONES IS NULL THEN COMENTARIOS ELSE OBSERVACIONES END AS OBSERVACIONES, CASE WHEN "
      "OBSERVACIONES IS NULL THEN COMENTARIOS ELSE OBSERVACIONES END AS COMENTARIOS");

  QString sql;
  QList<V> valores{V(tipo)};
  bool conBusqueda = true;
  if (es(TC, u"RMC") && pendientes) {
    sql = "SELECT CUENTA, ANULADA, NOMBRE, TC, IDCOMPROBANTE, ID, FECHA, IMPORTE FROM C_RemitosPendientes WHERE TC = ?" +
          busqueda + filtro() + porNumero;
  } else if (es(TC, u"RM") && pendientes) {
    const bool contado = cfgEs("UsaRemitoContado", u"SI");
    const QString pendientesCols = QStringLiteral(
        "SELECT CUENTA, ANULADA, NOMBRE, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, IMPORTE");
    if (hayFiltro && contado)
      sql = pendientesCols + ", '' AS OBSERVACIONES FROM V_RemitosPendientes WHERE TC = ?" + busqueda + filtro() +
            porNumero;
    else if (hayFiltro)
      sql = pendientesCols + observaciones +
            ", FECHAHORA_GRABACION FROM V_MV_CPTE WHERE COMPLEMENTARIO = 0 AND TC = ?" + busqueda + filtro() +
            " AND FINALIZADA = 0 AND BLOQUEADA = 0" + porNumero;
    else if (contado && !cfgEs("EntregaParcialRemito", u"SI"))
      sql = pendientesCols + " FROM V_RemitosPendientes WHERE TC = ?" + busqueda + porNumero;
    else
      sql = pendientesCols +
            ", FECHAHORA_GRABACION, FECHAHORA_MODIFICACION FROM V_MV_CPTE WHERE COMPLEMENTARIO = 0 AND TC = ?" +
            busqueda + " AND FINALIZADA = 0 AND BLOQUEADA = 0" + porNumero;
  } else if (es(TC, u"T3")) {
    sql = QStringLiteral("SELECT * FROM V_MV_CPTETERCEROS ORDER BY ID, IDCOMPROBANTE, IDCOMPLEMENTO");
    valores.clear();
    conBusqueda = false;
  } else if (tipoEnLista(TC, {"NCPE", "NDPR"})) {
    sql = "SELECT * FROM MV_ASIENTOS WHERE TC = ?" + (hayFiltro ? filtro() : QStringLiteral(" AND SECUENCIA = 1")) +
          " ORDER BY SUCURSAL, NUMERO, LETRA DESC";
    conBusqueda = false;
  } else if (tipoEnLista(TC, kCompras)) {
    sql = "SELECT ID, TC, IDCOMPROBANTE, FECHA, CUENTA, NOMBRE, IMPORTE, ANULADA FROM C_MV_CPTE WHERE TC = ?" + busqueda + filtro() + porNumero;
  } else if (es(TC, u"OT")) {
    const bool completo = pendientes || hayFiltro;
    sql = QStringLiteral("SELECT CUENTA, ANULADA, NOMBRE, APROBADO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, ID, FECHA, IMPORTE") +
          (completo ? QStringLiteral(", FECHAHORA_GRABACION, FECHAHORA_MODIFICACION") : QString()) +
          " FROM V_OT_Pendientes WHERE TC = ?" + busqueda + filtro() + porNumero;
  } else if (es(TC, u"NP") && pendientes) {
    if (preparadas)
      sql = ventas + " WHERE TC = ?" + busqueda + filtro() + " AND FINALIZADA = 0 AND ANULADA = 0" +
            preparado + porNumero;
    else
      sql = "SELECT CUENTA, ANULADA, NOMBRE, APROBADO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, ID, FECHA, IMPORTE, "
            "FECHAPREPARACION, FECHAHORA_GRABACION, IDPALM, FECHAHORA_MODIFICACION" +
            observaciones + " FROM V_MV_CPTE WHERE TC = ?" + busqueda + filtro() +
            " AND FINALIZADA = 0 AND ANULADA = 0" + porNumero;
  } else if (es(TC, u"PR") && pendientes) {
    // Quotes still valid: dated from the validity's days before the server's day.
    QString vigencia;
    const double dias = std::nearbyint(vb::Val(Cfg(QStringLiteral("VigenciaPresupuestos"))));
    QList<V> valorFecha;
    if (dias > 0) {
      vigencia = QStringLiteral(" AND FECHA >= ?");
      valorFecha = {V(vb::Date::fromQDate(common::FechaServidor().date().addDays(-qint64(dias))))};
    }
    const QString aprobados = vb::EqualsNoCase(Cfg(QStringLiteral("NPSinAprobar")), u"NO")
                                  ? QStringLiteral(" AND APROBADO = 1")
                                  : QString();
    if (hayFiltro)
      sql = "SELECT CUENTA, ANULADA, NOMBRE, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, IMPORTE, COMENTARIOS, "
            "FECHAHORA_GRABACION, FECHAHORA_MODIFICACION FROM V_MV_CPTE WHERE TC = ?" +
            busqueda + aprobados + filtro() + vigencia + " AND FINALIZADA = 0" + porNumero;
    else
      sql = "SELECT CUENTA, ANULADA, NOMBRE, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, IMPORTE, COMENTARIOS FROM "
            "V_PR_PENDIENTES WHERE TC = ?" +
            busqueda + vigencia + aprobados + porNumero;
    valoresBusqueda += valorFecha;
  } else if (es(TC, u"OC")) {
    sinWhere(Filtro);
    sql = "SELECT FECHA, CUENTA, NOMBRE, ANULADA, APROBADO, TC, IDCOMPROBANTE, ID, IMPORTE, COMENTARIOS, GARANTIA FROM "
          "C_MV_CPTE WHERE TC = ?" +
          busqueda + " AND (APROBADO = 1) AND (FINALIZADO = 0) AND (ANULADA = 0)" + filtro() + porNumero;
  } else if (es(TC, u"FP")) {
    sinWhere(Filtro);
    sql = "SELECT CUENTA, ANULADA, NOMBRE, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, IMPORTE, FECHAHORA_GRABACION, "
          "FECHAHORA_MODIFICACION FROM V_MV_CPTE WHERE TC = ?" +
          filtro() + busqueda + " AND FINALIZADA = 0" + porNumero;
  } else if (transporte) {
    sinWhere(Filtro);
    sql = "SELECT s.TC, s.IDCOMPROBANTE, s.IDCOMPLEMENTO, s.FECHA, s.CUENTAPROVEEDOR FROM V_MV_STOCK s LEFT OUTER "
          "JOIN MV_APLICACION a ON s.IDCOMPROBANTE = a.IDCOMPROBANTE_ORIGEN AND s.TC = a.TCO_ORIGEN WHERE s.TC = 'RM' "
          "AND s.IDVIAJE = 'TTE' AND s.REVISADO = 0 AND a.TC IN ('FC', 'TKFC', 'TK')" +
          filtro() +
          " GROUP BY s.TC, s.IDCOMPROBANTE, s.IDCOMPLEMENTO, s.FECHA, s.CUENTAPROVEEDOR ORDER BY s.FECHA DESC, "
          "s.IDCOMPROBANTE, s.IDCOMPLEMENTO";
    valores.clear();
    conBusqueda = false;
  } else {
    const bool rmONp = tipoEnLista(TC, {"RM", "NP"});
    const QString np = es(TC, u"NP") && preparadas ? preparado : QString();
    if (hayFiltro && rmONp)
      sql = ventas + " WHERE COMPLEMENTARIO = 0 AND TC = ?" + busqueda + filtro() +
            " AND FINALIZADA = 0 AND BLOQUEADA = 0" + np + porFecha;
    else if (es(TC, u"RM"))
      sql = ventas + " WHERE COMPLEMENTARIO = 0 AND BLOQUEADA = 0 AND TC = ?" + busqueda + porFecha;
    else
      sql = ventas + " WHERE TC = ?" + busqueda + filtro() + np + porFecha;
  }
  if (conBusqueda) valores += valoresBusqueda;

  ado::Recordset rs = valorsql::consulta(db.gCnn(), sql, valores);
  if (!valorsql::hayFila(rs)) return;
  QHash<QString, int> indice;
  const ado::Fields campos = rs.Fields();
  for (long i = campos.Count() - 1; i >= 0; --i) indice.insert(campos.Item(int(i)).Name().toUpper(), int(i));

  const bool corta = false, larga = true;
  QHash<QString, QString> proveedores;  // supplier names read once per call
  const Registro r{rs, indice, {}, {}};
  // What depends on the type alone is settled once, not per row.
  enum class Forma { Transporte, Terceros, Compras, Asientos, Presupuestos, Ordenes, Ventas };
  const Forma forma = transporte                           ? Forma::Transporte
                      : es(TC, u"T3")                      ? Forma::Terceros
                      : tipoEnLista(TC, kCompras)          ? Forma::Compras
                      : tipoEnLista(TC, {"NCPE", "NDPR"}) ? Forma::Asientos
                      : es(TC, u"PR")                      ? Forma::Presupuestos
                      : es(TC, u"OC")                      ? Forma::Ordenes
                                                           : Forma::Ventas;
  const bool npPendientes = es(TC, u"NP") && pendientes;
  const bool conReferencia = tipoEnLista(TC, {"NP", "FC", "RM"});
  const bool referenciaDestacada = conReferencia && !es(TC, u"RM");
  const bool conComplemento = tipoEnLista(TC, {"OT", "FC", "NP"});
  const bool conGrabacion = r.tiene("FECHAHORA_GRABACION");
  const bool conPreparacion = r.tiene("FECHAPREPARACION");
  for (; valorsql::hayFila(rs); rs.MoveNext()) {
    FilaConsulta f;
    const auto estado = [&](bool aprobado) {
      return r.verdadero("ANULADA") ? QStringLiteral("Anulado")
             : aprobado && r.verdadero("APROBADO") ? QStringLiteral("Aprobado")
                                                   : TC;
    };
    if (forma == Forma::Transporte) {
      f.subitems = {r.texto("IDCOMPROBANTE"), r.texto("IDCOMPLEMENTO"), r.fecha("FECHA", corta),
                    r.texto("CUENTAPROVEEDOR")};
    } else if (forma == Forma::Terceros) {
      f.texto = r.texto("ID");
      f.subitems = {r.fecha("FECHA", corta), r.texto("IDCOMPROBANTE"), r.texto("IDCOMPLEMENTO"),
                    r.texto("FECHAENVIADO"), r.texto("FECHARECIBIDO")};
    } else if (forma == Forma::Compras) {
      f.estado = estado(false);
      f.texto = r.fecha("FECHA", corta);
      // The concept column stays empty, so the amount stands under its header.
      f.subitems = {r.texto("IDCOMPROBANTE"), r.texto("CUENTA"), r.texto("NOMBRE"), QString(), r.texto("IMPORTE")};
    } else if (forma == Forma::Asientos) {
      f.estado = TC;
      f.texto = r.fecha("FECHA", corta);
      const QString cuenta = r.texto("CUENTA");
      if (!proveedores.contains(cuenta)) {
        ado::Recordset p = valorsql::consulta(
            db.gCnn(), QStringLiteral("SELECT RAZON_SOCIAL FROM VT_PROVEEDORES WHERE LTRIM(RTRIM(CODIGO)) = ?"),
            {V(vb::Trim(cuenta))});
        proveedores.insert(cuenta, valorsql::hayFila(p) ? valorsql::sinNulo(p(0).Value()) : QString());
      }
      f.subitems = {r.texto("SUCURSAL") + r.texto("NUMERO") + r.texto("LETRA"), cuenta, proveedores.value(cuenta),
                    r.texto("DETALLE"), r.texto("IMPORTE")};
    } else if (forma == Forma::Presupuestos) {
      f.estado = estado(false);
      f.texto = r.fecha("FECHA", corta);
      f.subitems = {r.texto("IDCOMPROBANTE"), r.texto("NOMBRE"), QString(), r.texto("COMENTARIOS"), r.texto("IMPORTE")};
    } else if (forma == Forma::Ordenes) {
      f.estado = r.verdadero("ANULADA")    ? QStringLiteral("Anulado")
                 : r.verdadero("GARANTIA") ? QStringLiteral("OCG")
                                           : TC;
      f.texto = r.fecha("FECHA", corta);
      ado::Recordset ir = valorsql::consulta(
          db.gCnn(),
          QStringLiteral("SELECT IDCOMPROBANTE FROM V_MV_STOCK WHERE TC = 'IR' AND TC_ORIGEN = 'OC' AND "
                         "IDCOMPROBANTE_ORIGEN = ?"),
          {V(r.texto("IDCOMPROBANTE"))});
      f.subitems = {r.texto("CUENTA") + u' ' + r.texto("NOMBRE"), r.texto("IDCOMPROBANTE"), r.texto("IMPORTE"),
                    r.texto("COMENTARIOS"), valorsql::hayFila(ir) ? valorsql::sinNulo(ir(0).Value()) : QString()};
    } else {
      f.estado = estado(true);
      if (npPendientes && vb::EqualsNoCase(r.texto("TC"), u"NP")) {
        // An order not yet prepared is not listed among the pending ones.
        if (conPreparacion && r.texto("FECHAPREPARACION").isEmpty()) continue;
        f.estado = QStringLiteral("Aprobado");
      }
      const QString grabacion = conGrabacion ? r.fecha("FECHAHORA_GRABACION", larga) : QString();
      f.texto = grabacion.isEmpty() ? r.fecha("FECHA", corta) : grabacion;
      QString referencia;
      if (conReferencia) {
        referencia = r.texto("COMENTARIOS");
        if (referencia.isEmpty()) referencia = r.texto("OBSERVACIONES");
        if (referenciaDestacada) f.destacado = 3;
      }
      // The reference column stays empty for the other types, so the amount
      // stands under its header.
      f.subitems = {r.texto("IDCOMPROBANTE"), conComplemento ? r.texto("IDCOMPLEMENTO") : QString(),
                    r.texto("NOMBRE"), referencia, r.texto("IMPORTE")};
    }
    filas_ << f;
  }
}

EleccionConsulta ConsultaComprobantes::Aceptar(int seleccionada, const QList<int>& marcadas) const {
  EleccionConsulta e;
  if (seleccionada < 0 || seleccionada >= filas_.size()) return e;
  const FilaConsulta& f = filas_[seleccionada];
  e.nroComprobante = f.columna(2);
  if (tipoEnLista(TC, kPrimerGrupo)) {
    e.idComplemento = f.columna(3);
    e.complementoDado = true;
  } else if (tipoEnLista(TC, kSegundoGrupo)) {
    e.proveedor = f.columna(3);
    e.proveedorDado = true;
  } else if (tipoEnLista(TC, {"PR", "T3", "OC"})) {
    e.idComplemento = QStringLiteral("0");
    e.complementoDado = true;
    if (es(TC, u"T3")) e.nroComprobante = f.columna(1);
    if (es(TC, u"OC")) {
      QStringList numeros;
      for (int i : marcadas)
        if (i >= 0 && i < filas_.size()) numeros << filas_[i].columna(3);
      e.nroComprobante = numeros.isEmpty() ? f.columna(3) : numeros.join(u',');
    }
  }
  return e;
}

}  // namespace comprobantes
