#include "printing/AyudasImpresion.h"
#include "printing/DatosImpresion.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

namespace imprimir {

namespace {

using ayudas::util;

using V = vb::Variant;

QString texto(const ado::Recordset& rs, const char* nombre) {
  return valorsql::sinNulo(rs(QString::fromLatin1(nombre)).Value());
}
V valor(const ado::Recordset& rs, const char* nombre) { return rs(QString::fromLatin1(nombre)).Value(); }
// The voucher id cut into branch, number and letter.
QList<V> partes(const QString& id) { return {V(vb::Mid(id, 1, 4)), V(vb::Mid(id, 5, 8)), V(vb::Mid(id, 13, 1))}; }

ArchivosReporte archivos(const ado::Recordset& rs) {
  return {texto(rs, "ARCHIVO"), texto(rs, "ARCHIVO2"), texto(rs, "ARCHIVO3"), texto(rs, "ARCHIVO4")};
}
UnidadNegocio unidad(const ado::Recordset& rs) {
  const V efc = valor(rs, "USAEFC");
  const bool usa = !efc.isNull() && !efc.isEmpty() && (efc.toString() == QStringLiteral("1") || efc.toBool());
  return {vb::Trim(texto(rs, "RUTA_REPORTE")), usa};
}

}  // namespace

bool DatosImpresion::TipoDeSistema(const QString& tc, const QString& sistema) {
  ado::Recordset rs = valorsql::consulta(db_.gCnn(), QStringLiteral("SELECT CODIGO FROM V_TA_CPTE WHERE CODIGO = ? AND SISTEMA = ?"),
                                         {V(tc), V(sistema)});
  return valorsql::hayFila(rs);
}

QString DatosImpresion::SistemaDelTipo(const QString& codigo) {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT SISTEMA FROM V_TA_CPTE WHERE LTRIM(RTRIM(CODIGO)) = ?"), {V(vb::Trim(codigo))});
  return valorsql::hayFila(rs) ? texto(rs, "SISTEMA") : QString();
}

bool DatosImpresion::TieneMovimientosStock(const QString& tc, const QString& id) {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT COUNT(*) AS N FROM V_MV_STOCK WHERE TC = ? AND IDCOMPROBANTE = ?"), {V(tc), V(id)});
  return valorsql::hayFila(rs) && vb::Val(texto(rs, "N")) > 0;
}

QString DatosImpresion::UnidadDelComprobante(const QString& tc, const QString& id) {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT UNEGOCIO FROM V_MV_CPTE WHERE TC = ? AND IDCOMPROBANTE = ?"), {V(tc), V(id)});
  return valorsql::hayFila(rs) ? texto(rs, "UNEGOCIO") : QString();
}

std::optional<vb::Variant> DatosImpresion::Electronico(const QString& tc, const QString& id) {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT FECHA_CPTE FROM V_MV_CPTE_ELECTRONICOS WHERE TC = ? AND IDCOMPROBANTE = ?"),
      {V(tc), V(id)});
  if (!valorsql::hayFila(rs)) return std::nullopt;
  return valor(rs, "FECHA_CPTE");
}

vb::Variant DatosImpresion::FechaComprobante(const QString& tc, const QString& id) {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT FECHA FROM V_MV_CPTE WHERE TC = ? AND IDCOMPROBANTE = ?"), {V(tc), V(id)});
  return valorsql::hayFila(rs) ? valor(rs, "FECHA") : V::Null();
}

vb::Variant DatosImpresion::ImporteComprobante(const QString& tc, const QString& id, const QString& columna) {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT %1 FROM V_MV_CPTE WHERE TC = ? AND IDCOMPROBANTE = ?").arg(columna), {V(tc), V(id)});
  return valorsql::hayFila(rs) ? valor(rs, columna.toLatin1().constData()) : V::Null();
}

QString DatosImpresion::CondicionIva(const QString& codigo) {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT DESCRIPCION FROM TA_CONDIVA WHERE LTRIM(RTRIM(CODIGO)) = ?"), {V(vb::Trim(codigo))});
  return valorsql::hayFila(rs) ? texto(rs, "DESCRIPCION") : QString();
}

std::optional<ArchivosReporte> DatosImpresion::Reportes(const QString& nombre) {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT ARCHIVO, ARCHIVO2, ARCHIVO3, ARCHIVO4 FROM TA_REPORTES WHERE NOMBRE = ? ORDER BY ID"),
      {V(nombre)});
  if (!valorsql::hayFila(rs)) return std::nullopt;
  return archivos(rs);
}

std::optional<ArchivosReporte> DatosImpresion::ReportesLiqOpg() {
  ado::Recordset rs = valorsql::consulta(db_.gCnn(),
                                         QStringLiteral("SELECT ARCHIVO, ARCHIVO2, ARCHIVO3, ARCHIVO4 FROM TA_REPORTES "
                                                        "WHERE NOMBRE = 'OPG-X' OR NOMBRE = 'PG-X' ORDER BY ID"),
                                         {});
  if (!valorsql::hayFila(rs)) return std::nullopt;
  return archivos(rs);
}

std::optional<UnidadNegocio> DatosImpresion::UnidadPorCodigo(const QString& codigo) {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT RUTA_REPORTE, USAEFC FROM V_TA_UNIDADNEGOCIO WHERE CODIGO = ?"),
      {V(util().FormatoCodigo(codigo, 4))});
  if (!valorsql::hayFila(rs)) return std::nullopt;
  return unidad(rs);
}

std::optional<UnidadNegocio> DatosImpresion::UnidadPorPuntoDeVenta(const QString& pdv) {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT RUTA_REPORTE, USAEFC FROM V_TA_UNIDADNEGOCIO WHERE LTRIM(PDV) = ?"), {V(pdv)});
  if (!valorsql::hayFila(rs)) return std::nullopt;
  return unidad(rs);
}

std::optional<ImpresoraCpte> DatosImpresion::Impresora(const QString& tc, const QString& letra,
                                                       const QString& usuario) {
  const QString sql = QStringLiteral(
      "SELECT IMPRESORA, CANTCOPIAS, CANTLINEAS, DESTINODEFAULT FROM TA_CONFIG_IMP_CPTE WHERE TC = ? AND LETRA = ? "
      "AND ");
  for (int paso = 0; paso < 2; ++paso) {
    ado::Recordset rs =
        paso == 0 ? valorsql::consulta(db_.gCnn(), sql + QStringLiteral("USUARIO = ? ORDER BY ID"), {V(tc), V(letra), V(usuario)})
                  : valorsql::consulta(db_.gCnn(), sql + QStringLiteral("USUARIO IS NULL ORDER BY ID"), {V(tc), V(letra)});
    if (valorsql::hayFila(rs))
      return ImpresoraCpte{vb::Trim(texto(rs, "IMPRESORA")), vb::Trim(texto(rs, "DESTINODEFAULT")),
                           valor(rs, "CANTCOPIAS"), valor(rs, "CANTLINEAS")};
  }
  return std::nullopt;
}

PagosComprobante DatosImpresion::Pagos(const QString& tc, const QString& id) {
  PagosComprobante p;
  const QString recibo = vb::EqualsNoCase(tc, u"FP") ? QStringLiteral("CBFP") : QStringLiteral("CBCT");
  QList<V> valores{V(recibo)};
  valores << partes(id);
  ado::Recordset apl = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT SUCURSAL, NUMERO, LETRA FROM MV_APLICACION WHERE TC = ? AND SUCURSAL_ORIGEN = ? AND "
                     "NUMERO_ORIGEN = ? AND LETRA_ORIGEN = ? ORDER BY ID"),
      valores);
  if (!valorsql::hayFila(apl)) return p;
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT a.IMPORTE, c.MEDIODEPAGO, a.[DEBE-HABER] AS DH, c.DESCRIPCION FROM MV_ASIENTOS a "
                     "INNER JOIN MA_CUENTAS c ON a.CUENTA = c.CODIGO WHERE a.TC = ? AND a.SUCURSAL = ? AND "
                     "a.NUMERO = ? AND a.LETRA = ? AND NOT c.MEDIODEPAGO IS NULL ORDER BY a.ID"),
      {V(recibo), V(texto(apl, "SUCURSAL")), V(texto(apl, "NUMERO")), V(texto(apl, "LETRA"))});
  QString primeras[4];
  for (; valorsql::hayFila(rs); rs.MoveNext()) {
    const QString medio = texto(rs, "MEDIODEPAGO");
    const int tipo = vb::EqualsNoCase(medio, u"EF") ? 0 : vb::EqualsNoCase(medio, u"TJ") ? 1 : vb::EqualsNoCase(medio, u"CH") ? 3 : 2;
    QString* desc[4] = {&p.DescEfectivo, &p.DescTarjeta, &p.DescOtros, &p.DescCheque};
    vb::Currency* total[4] = {&p.Efectivo, &p.Tarjeta, &p.Otros, &p.Cheque};
    static const char16_t* generico[4] = {u"EFECTIVO", u"TARJETA", u"OTROS", u"CHEQUE"};
    // A null description or amount reads as empty or zero.
    const QString d = texto(rs, "DESCRIPCION");
    if (primeras[tipo].isEmpty()) primeras[tipo] = d;
    *desc[tipo] = vb::EqualsNoCase(d, primeras[tipo]) ? d : QString::fromUtf16(generico[tipo]);
    const vb::Currency importe = util().ValorMoneda(texto(rs, "IMPORTE"));
    *total[tipo] += vb::EqualsNoCase(texto(rs, "DH"), u"D") ? importe : -importe;
  }
  return p;
}

QList<AsientoCpte> DatosImpresion::Asientos(const QString& tc, const QString& id, const QString& fecha) {
  // The date compares as a date, whatever time of day the lines carry; a
  // text that is no date finds nothing.
  const std::optional<vb::Date> dia = vb::parseDate(vb::Trim(fecha));
  if (!dia) return {};
  QList<V> valores{V(tc)};
  valores << partes(id) << V(vb::Format(V(*dia), QStringLiteral("dd/mm/yyyy")));
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT [NUMERO ASIENTO] AS NUMEROASIENTO, MES_OPERATIVO, PERIODO FROM MV_ASIENTOS WHERE TC = ? "
                     "AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ? AND CONVERT(varchar(10), FECHA, 103) = ? GROUP BY TC, SUCURSAL, NUMERO, "
                     "LETRA, [NUMERO ASIENTO], MES_OPERATIVO, PERIODO ORDER BY [NUMERO ASIENTO]"),
      valores);
  QList<AsientoCpte> lista;
  for (; valorsql::hayFila(rs); rs.MoveNext())
    lista << AsientoCpte{texto(rs, "MES_OPERATIVO"), texto(rs, "NUMEROASIENTO"), texto(rs, "PERIODO")};
  return lista;
}

QList<ImpresionNotaPedido> DatosImpresion::ImpresionesNotaPedido() {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT VALORAUX, VALOR FROM TA_CONFIGURACION WHERE CLAVE LIKE 'NPS_IMPRESION_%' ORDER BY CLAVE"),
      {});
  QList<ImpresionNotaPedido> lista;
  for (; valorsql::hayFila(rs); rs.MoveNext()) lista << ImpresionNotaPedido{texto(rs, "VALORAUX"), texto(rs, "VALOR")};
  return lista;
}

QStringList DatosImpresion::ArticulosNotaPedido(const QString& tc, const QString& id, const QStringList& grupos,
                                                const QStringList& unidades) {
  QList<V> valores{V(tc), V(id)};
  auto lista = [&](const QString& columna, const QStringList& codigos) {
    QStringList marcas;
    for (const QString& c : codigos) {
      marcas << columna + QStringLiteral(" = ?");
      valores << V(util().FormatoCodigo(c, 4));
    }
    return marcas.isEmpty() ? QString() : u'(' + marcas.join(QStringLiteral(" OR ")) + u')';
  };
  const QString g = lista(QStringLiteral("c.IDRUBRO"), grupos);
  const QString u = lista(QStringLiteral("a.UNEGOCIO"), unidades);
  const QString condicion = g.isEmpty() ? u : u.isEmpty() ? g : g + QStringLiteral(" AND ") + u;
  if (condicion.isEmpty()) return {};
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT b.IDARTICULO FROM V_MV_CPTE a LEFT JOIN V_MV_CPTEINSUMOS b ON a.TC = b.TC AND "
                     "a.IDCOMPROBANTE = b.IDCOMPROBANTE AND a.IDCOMPLEMENTO = b.IDCOMPLEMENTO LEFT JOIN V_MA_ARTICULOS "
                     "c ON b.IDARTICULO = c.IDARTICULO WHERE a.TC = ? AND a.IDCOMPROBANTE = ? AND ") +
          condicion + QStringLiteral(" ORDER BY b.ID"),
      valores);
  QStringList codigos;
  for (; valorsql::hayFila(rs); rs.MoveNext()) {
    const QString c = vb::Trim(texto(rs, "IDARTICULO"));
    if (!c.isEmpty() && !codigos.contains(c)) codigos << c;
  }
  return codigos;
}

std::optional<CabeceraComanda> DatosImpresion::Cabecera(const QString& tc, const QString& id) {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT TRANSPORTE, IDVENDEDOR, NOMBRE, IMPORTE FROM V_MV_CPTE WHERE TC = ? AND IDCOMPROBANTE = ?"),
      {V(tc), V(id)});
  if (!valorsql::hayFila(rs)) return std::nullopt;
  return CabeceraComanda{texto(rs, "TRANSPORTE"), texto(rs, "IDVENDEDOR"), texto(rs, "NOMBRE"), valor(rs, "IMPORTE")};
}

QList<LineaComanda> DatosImpresion::Lineas(const QString& tc, const QString& id) {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT i.DESCRIPCION, i.CANTIDAD, i.CANTIDADPREPARADA, i.CANTIDADAFACTURAR, i.IMPORTE, "
                     "a.PESABLE, a.TALLEDEFAULT FROM V_MV_CPTEINSUMOS i LEFT OUTER JOIN V_MA_ARTICULOS a ON "
                     "i.IDARTICULO = a.IDARTICULO WHERE i.TC = ? AND i.IDCOMPROBANTE = ? ORDER BY i.ID"),
      {V(tc), V(id)});
  QList<LineaComanda> lista;
  for (; valorsql::hayFila(rs); rs.MoveNext())
    lista << LineaComanda{texto(rs, "DESCRIPCION"),      texto(rs, "TALLEDEFAULT"),   valor(rs, "CANTIDAD"),
                          valor(rs, "CANTIDADPREPARADA"), valor(rs, "CANTIDADAFACTURAR"), valor(rs, "IMPORTE"),
                          valor(rs, "PESABLE")};
  return lista;
}

QString DatosImpresion::NombreMozo(const QString& idVendedor) {
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(), QStringLiteral("SELECT NOMBRE FROM V_TA_VENDEDORES WHERE LTRIM(RTRIM(IDVENDEDOR)) = ?"),
      {V(vb::Trim(idVendedor))});
  return valorsql::hayFila(rs) ? texto(rs, "NOMBRE") : QString();
}

}  // namespace imprimir
