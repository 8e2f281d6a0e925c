// Oracle forms of statements, the restricted synonyms and the schema checks.
#include "DB_Dll.h"

#include "DB_Dll_Internos.h"
#include "Sesion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"

#include <QDate>

using dbdll::contiene;
using dbdll::reemplazar;

namespace {

qsizetype buscar(const QString& texto, QStringView buscado, qsizetype desde = 0) {
  return texto.indexOf(buscado, desde, Qt::CaseInsensitive);
}

// TOP n becomes a ROWNUM condition after the body, ahead of GROUP BY or ORDER BY.
QString topComoRownum(const QString& valor) {
  const qsizetype top = buscar(valor, u"top");
  const QString cabeza = valor.left(top);
  const QString resto = vb::Trim(valor.mid(top + 3));
  const qsizetype blanco = resto.indexOf(u' ');
  const QString limite = blanco < 0 ? resto : resto.left(blanco);
  QString cuerpo = blanco < 0 ? QString() : resto.mid(blanco + 1);
  QString grupo, orden;
  if (const qsizetype g = buscar(valor, u" GROUP BY "); g >= 0)
    grupo = valor.mid(g);
  else if (const qsizetype o = buscar(valor, u"ORDER BY "); o >= 0)
    orden = valor.mid(o);
  const QString clausula =
      (contiene(valor, u" WHERE ") ? QStringLiteral(" AND ROWNUM <= ") : QStringLiteral(" WHERE ROWNUM <= ")) + limite;
  const QString cola = vb::Trim(grupo.isEmpty() ? orden : grupo);
  if (!cola.isEmpty()) cuerpo = reemplazar(cuerpo, cola, u" ");
  return cabeza + u' ' + cuerpo + u' ' + clausula + u' ' + grupo + u' ' + orden;
}

// Quoted literals that read as dates become TO_DATE('dd/mm/yyyy','DD/MM/YYYY').
QString fechasComoToDate(const QString& texto) {
  QString copia = texto;
  qsizetype desde = 0;
  for (;;) {
    const qsizetype abre = texto.indexOf(u'\'', desde);
    if (abre < 0) break;
    const qsizetype cierra = texto.indexOf(u'\'', abre + 1);
    if (cierra < 0) vb::Raise(vb::errInvalidProcCall);
    const QString literal = texto.mid(abre + 1, cierra - abre - 1);
    if (const auto fecha = vb::parseDate(literal)) {
      copia = copia.replace(u'\'' + literal + u'\'', QStringLiteral("TO_DATE('") +
                                                         fecha->date().toString(QStringLiteral("dd/MM/yyyy")) +
                                                         QStringLiteral("','DD/MM/YYYY')"));
    }
    desde = cierra + 1;
  }
  // A literal that was already wrapped stays wrapped once.
  while (contiene(copia, u"TO_DATE(TO_DATE(")) {
    copia = reemplazar(copia, u"TO_DATE(TO_DATE(", u"TO_DATE(");
    copia = reemplazar(copia, u"'DD/MM/YYYY'),'DD/MM/YYYY')", u"'DD/MM/YYYY')");
  }
  return copia;
}

// "= ''" after the first WHERE means a null text on Oracle.
QString vaciosComoNulos(QString texto) {
  for (QStringView igual : {QStringView(u"= ''"), QStringView(u"=''")}) {
    const qsizetype donde = buscar(texto, u"WHERE ");
    if (donde < 0) return texto;
    texto = texto.left(donde) + reemplazar(texto.mid(donde), igual, u" IS NULL ");
  }
  return texto;
}

// Style 103 of a date converted to text reads day/month/year.
QString estilo103(QString texto) {
  qsizetype desde = 0;
  for (;;) {
    const qsizetype en = texto.indexOf(QLatin1String("103"), desde);
    if (en < 0) return texto;
    const qsizetype parentesis = texto.lastIndexOf(u'(', en);
    if (parentesis >= 0 && texto.left(parentesis + 1).endsWith(QLatin1String("TO_CHAR("), Qt::CaseInsensitive))
      texto.replace(en, 3, QStringLiteral("'DD/MM/YYYY'"));
    desde = en + 3;
  }
}

using dbdll::sinMarcador;

struct Restringida {
  QStringView tabla;
  QStringView sinonimo;
  bool formaLlave;  // {TABLE.FIELD} of report formulas
};

// Some programs of the suite are exempt from the deposits and families rows;
// this program is exempt from none.
const Restringida kRestringidas[] = {
    {u"MA_CUENTAS", u"SS_MA_CUENTAS", true},
    {u"V_TA_DEPOSITO", u"SS_V_TA_DEPOSITO", false},
    {u"MV_ASIENTOS", u"SS_MV_ASIENTOS", false},
    {u"V_TA_FAMILIAS", u"SS_V_TA_FAMILIAS", false},
    {u"V_TA_CAJAS", u"SS_V_TA_CAJAS", false},
    {u"AC_CUENTASDIARIO", u"SS_AC_CUENTASDIARIO", false},
    {u"AC_CUENTASDIARIO_CCOSTO", u"SS_AC_CUENTAS_DIARIO_CCOSTO", false},
};

}  // namespace

QString DB_Dll::ORACLE_Dicc(const QString& valor) {
  if (!contiene(gConnString, u"ORACLE")) return valor;
  if (util().CantidadPalabras(valor) <= 1)
    return vb::EqualsNoCase(vb::Trim(valor), u"LEN") ? reemplazar(valor, u"LEN", u"LENGTH") : valor;

  QString texto = contiene(valor, u"top ") ? topComoRownum(valor) : valor;
  for (QStringView len : {u" LEN(", u" LEN (", u" LEN  (", u" LEN   (", u" LEN    ("})
    texto = reemplazar(texto, len, u" LENGTH(");
  texto.replace(u'[', u'"').replace(u']', u'"');
  texto = fechasComoToDate(texto);
  texto = reemplazar(texto, u"Charindex", u"InStr");
  texto = reemplazar(texto, u"CONVERT(NVARCHAR,", u"TO_CHAR(");
  texto = reemplazar(texto, u"CONVERT(INT,", u"TO_NUMBER(");
  texto = vaciosComoNulos(texto);
  texto = estilo103(texto);
  texto = reemplazar(texto, u"SUBSTRING(", u"SUBSTR(");
  return reemplazar(texto, u"ISNULL(", u"NVL(");
}

QString DB_Dll::SS_TSinonimos(const QString& sql) {
  if (gEsAdmin) return sinMarcador(sql);
  if (contiene(sql, u"MV_ASIENTOS") && !sesion().gConfidencialidad) return sinMarcador(sql);
  static const QStringView kEntornos[][2] = {{u" ", u" "}, {u"(", u" "}, {u" ", u"."},
                                             {u"(", u"."}, {u",", u"."}, {u"{", u"."}};
  QString texto = sql;
  for (const Restringida& r : kRestringidas) {
    const int entornos = r.formaLlave ? 6 : 5;
    for (int i = 0; i < entornos; ++i) {
      const QString antes = kEntornos[i][0].toString(), despues = kEntornos[i][1].toString();
      texto = reemplazar(texto, antes + r.tabla.toString() + despues, antes + r.sinonimo.toString() + despues);
    }
    // A marker anywhere asks for the real accounts table throughout.
    if (r.formaLlave && contiene(texto, u"@admin_")) {
      texto = reemplazar(texto, u"@Admin_MA_CUENTAS", u"MA_CUENTAS");
      texto = reemplazar(texto, u"SS_MA_CUENTAS", u"MA_CUENTAS");
    }
  }
  return sinMarcador(texto);
}

bool DB_Dll::ExisteTablaDB(const QString& Tabla) {
  bool existe = false;
  ado::Recordset rs;
  vb::ErrorProtocol e([](const vb::VbError& err) -> int {
    return sesion().gDB().TratamientoErrores(err, 18, QStringLiteral("VerificaCampos"));
  });
  e.run([&] { rs = gCnn().OpenSchema(ado::adSchemaTables); });
  e.run([&] {
    for (; !rs.Eof() && !existe; rs.MoveNext())
      existe = vb::EqualsNoCase(vb::Trim(rs(QStringLiteral("TABLE_NAME")).Value().toString()), vb::Trim(Tabla));
  });
  return existe && !e.left();
}

bool DB_Dll::ExisteCampoDB(const QString& Tabla, const QString& Campo) {
  if (contiene(sesion().gDB().gProveedor, u"ORACLE")) return true;
  bool existe = false;
  ado::Recordset rs;
  vb::ErrorProtocol e([](const vb::VbError& err) -> int {
    return sesion().gDB().TratamientoErrores(err, 18, QStringLiteral("VerificaCampos"));
  });
  e.run([&] { rs = gCnn().OpenSchema(ado::adSchemaColumns, {gDBName, QString(), Tabla, QString()}); });
  e.run([&] {
    for (; !rs.Eof() && !existe; rs.MoveNext())
      existe = vb::EqualsNoCase(vb::Trim(rs(QStringLiteral("COLUMN_NAME")).Value().toString()), vb::Trim(Campo));
  });
  return existe && !e.left();
}

bool DB_Dll::VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo,
                        bool PermiteNulos, const std::optional<vb::Variant>& ValorDefault) {
  if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar)
    AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
  return true;
}
