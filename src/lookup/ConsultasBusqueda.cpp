#include "ConsultasBusqueda.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SubstringIndex.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace lookup {

namespace {

bool igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

QString ConsultasBusqueda::RestriccionSubcadenas(const QString& patron, const QString& columnaId,
                                                  QList<vb::Variant>& valores) const {
  const QString consulta = ado::SubstringIndex::matchQuery(patron, u'\\');
  if (consulta.isEmpty() || !ado::SubstringIndex::inSqliteFile(cn_)) return {};
  // Reading and sorting the candidates costs some microseconds each (20,000:
  // under 0.1 s); past that many, the matches are common enough for the
  // description order to meet the first hundred soon.
  const QString tabla = QString::fromLatin1(ado::SubstringIndex::kTable);
  ado::Recordset rs = valorsql::consulta(
      cn_,
      QStringLiteral("SELECT COUNT(*) FROM (SELECT TOP %1 rowid FROM %2 WHERE %2 MATCH ?) AS candidatos")
          .arg(kMaximoCandidatos + 1)
          .arg(tabla),
      {vb::Variant(consulta)});
  if (rs.State() != ado::adStateOpen || rs.Eof() || rs.Fields().Item(0).Value().toLong() > kMaximoCandidatos) return {};
  valores << vb::Variant(consulta);
  return QStringLiteral(" and ") + columnaId + QStringLiteral(" in (select rowid from ") + tabla +
         QStringLiteral(" where ") + tabla + QStringLiteral(" match ?) ");
}

std::optional<QList<ConsultasBusqueda::Fila>> ConsultasBusqueda::Buscar(const Definicion& definicion,
                                                                         const QString& patron, int maximo) const {
  const QString& d = definicion.columnaDescripcion;
  const QString& k = definicion.columnaClave;
  QString sql;
  QList<vb::Variant> valores{vb::Variant(patron), vb::Variant(patron)};
  // The article master's substring index, where it serves: the rows LIKE
  // finds, among the candidates, in the order the description's index gives
  // them (ties by ID).
  const bool articulos = igual(definicion.tabla, "V_MA_ARTICULOS") && igual(d, "DESCRIPCION") && igual(k, "IDARTICULO");
  QString indice, desempate;
  if (!definicion.lista.isEmpty() || articulos) {
    indice = RestriccionSubcadenas(patron, QStringLiteral("v_ma_articulos.ID"), valores);
    if (!indice.isEmpty()) desempate = QStringLiteral(", v_ma_articulos.ID");
  }
  if (!definicion.lista.isEmpty()) {
    sql = QStringLiteral("select top 100 DESCRIPCION, v_ma_articulos.IDarticulo from v_ma_articulos inner join "
                         "v_tarifario on v_ma_articulos.idarticulo = v_tarifario.idarticulo and idlista = ") +
          valorsql::texto(sesion().gDB(), definicion.lista) +
          QStringLiteral("   where (v_ma_articulos.idarticulo like ? ESCAPE '\\' or Descripcion like ? ESCAPE '\\')  ") +
          indice + definicion.filtro + QStringLiteral(" order by DESCRIPCION ") + desempate;
  } else if (igual(definicion.tabla, "MA_MODELOS")) {
    sql = QStringLiteral("select top 100 NOMBRE from MA_MODELOS where NOMBRE like ? ESCAPE '\\'  GROUP BY NOMBRE ");
    valores.removeLast();
  } else {
    sql = QStringLiteral("select top 100 ") + d + u',' + k + QStringLiteral(" from ") + definicion.tabla +
          QStringLiteral(" where (") + d + QStringLiteral(" like ? ESCAPE '\\' or ") + k +
          QStringLiteral(" like ? ESCAPE '\\' )  ") + indice + definicion.filtro + QStringLiteral(" order by ") + d +
          desempate;
  }
  ado::Recordset rs = valorsql::consulta(cn_, sql, valores);
  if (rs.State() != ado::adStateOpen) return std::nullopt;
  QList<Fila> filas;
  const bool unaColumna = rs.Fields().Count() < 2;
  while (!rs.Eof() && filas.size() < maximo) {
    filas << Fila{Texto(rs.Fields().Item(0).Value()), Texto(rs.Fields().Item(unaColumna ? 0 : 1).Value())};
    rs.MoveNext();
  }
  rs.Close();
  return filas;
}

QString ConsultasBusqueda::Filtro(const QString& catalogo) {
  if (igual(catalogo, "MA_CUENTAS_CAJAYBANCO"))
    return QStringLiteral("and (MEDIODEPAGO='' or MEDIODEPAGO IS NULL) and titulo = 0 AND CAJAYBANCO = 1");
  if (igual(catalogo, "MA_CUENTAS")) return QStringLiteral(" and Dada_De_Baja = 0 ");
  if (igual(catalogo, "MA_CUENTAS/SOLOIMPUTABLES"))
    return QStringLiteral(
        " and (TIPOVISTA IS NULL OR TIPOVISTA = '') AND (MEDIODEPAGO IS NULL OR MEDIODEPAGO = '' OR MEDIODEPAGO = "
        "'RI' OR MEDIODEPAGO = 'RG' OR MEDIODEPAGO = 'RB')  AND TITULO = 0 AND Dada_De_Baja = 0 ");
  if (igual(catalogo, "VT_PROVEEDORES") || igual(catalogo, "VT_CLIENTES")) return QStringLiteral("and Dada_De_Baja = 0");
  if (igual(catalogo, "V_MA_ARTICULOS") || igual(catalogo, "VT_MA_ARTICULOS")) return QStringLiteral("and SUSPENDIDO = 0");
  return {};
}

QString ConsultasBusqueda::CondicionVendedor(const QString& usuario) const {
  const QString nombre = vb::Trim(usuario);
  if (nombre.isEmpty()) return {};
  ado::Recordset rs =
      valorsql::consulta(cn_, QStringLiteral("SELECT * FROM ta_USUARIOS where LTRIM(RTRIM(NOMBRE)) = ?"), {vb::Variant(nombre)});
  if (rs.State() != ado::adStateOpen || rs.Eof()) return {};
  const QString vendedor = Texto(rs.Fields().Item(QStringLiteral("IdVendedor")).Value());
  rs.Close();
  if (vendedor.isEmpty()) return {};
  return QStringLiteral(" and IDVENDEDOR = ") + valorsql::texto(sesion().gDB(), vendedor);
}

QString ConsultasBusqueda::TablaTelefonos(const QString& cuenta) {
  const QString c = QStringLiteral(
      "TELEFONO IS NOT NULL AND TELEFONO NOT LIKE '%[a-zA-Z]%' AND "
      "(LEN(TELEFONO) - LEN(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE("
      "TELEFONO,'0',''),'1',''),'2',''),'3',''),'4',''),'5',''),'6',''),'7',''),'8',''),'9',''))) >= 6");
  return QStringLiteral("(SELECT CODIGO, (TELEFONO + ISNULL(' - ' + NULLIF(LTRIM(RTRIM(RAZON_SOCIAL)), ''), '')) "
                        "AS TELEFONO FROM VT_CLIENTES WHERE ") +
         c +
         QStringLiteral(" UNION SELECT DISTINCT IDCOMPROBANTE AS CODIGO, (TELEFONO + ISNULL(' - ' + "
                        "NULLIF(LTRIM(RTRIM(NOMBRE)), ''), '')) AS TELEFONO FROM V_MV_CPTE WHERE CUENTA = ") +
         valorsql::texto(sesion().gDB(), vb::Trim(cuenta)) + QStringLiteral(" AND ") + c + QStringLiteral(") AS X");
}

std::optional<ConsultasBusqueda::Ajuste> ConsultasBusqueda::Configuracion(const QString& clave) const {
  ado::Recordset rs = valorsql::consulta(cn_, QStringLiteral("SELECT TOP 1 VALOR AS Valor, VALORAUX AS ValorAux FROM TA_CONFIGURACION WHERE CLAVE = ?"),
      {vb::Variant(clave)});
  if (rs.State() != ado::adStateOpen || rs.Eof()) return std::nullopt;
  return Ajuste{Texto(rs.Fields().Item(QStringLiteral("Valor")).Value()),
                Texto(rs.Fields().Item(QStringLiteral("ValorAux")).Value())};
}

QString ConsultasBusqueda::Texto(const vb::Variant& valor) {
  if (valor.isNull() || valor.isEmpty()) return {};
  try {
    return valor.toString();
  } catch (const vb::VbError&) {
    // A value with no text of its own shows as blank.
    return {};
  }
}

}  // namespace lookup
