// The typed values into SQL: the literal each kind of value gives, the same
// value read back from the column it was written to on either engine, and
// values bound to "?" marks.
#include "DatosPrueba.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using datosprueba::PruebaBase;

enum class Clase { Texto, Importe, Entero, Fecha };

struct CasoValor {
  const char* nombre;
  Clase clase;
  vb::Variant valor;
  const char* literal;
  const char* leido;  // the column's value read back ("NULL" for null)
};

vb::Date fechaHora(int a, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return vb::Date::fromQDateTime(QDateTime(QDate(a, m, d), QTime(h, mi, s)));
}

const CasoValor kValores[] = {
    {"TextoConApostrofo", Clase::Texto, vb::Variant("O'Brien"), "'O''Brien'", "O'Brien"},
    {"TextoDeApostrofos", Clase::Texto, vb::Variant("''"), "''''''", "''"},
    {"TextoVacio", Clase::Texto, vb::Variant(""), "''", ""},
    {"TextoNulo", Clase::Texto, vb::Variant::Null(), "NULL", "NULL"},
    {"TextoQueParecePunto", Clase::Texto, vb::Variant("a'; DELETE FROM PRUEBA; --"), "'a''; DELETE FROM PRUEBA; --'",
     "a'; DELETE FROM PRUEBA; --"},
    {"ImporteNegativo", Clase::Importe, vb::Variant(vb::Currency::fromRaw(-12345678)), "-1234.5678", "-1234.5678"},
    {"ImporteEscritoConComa", Clase::Importe, vb::Variant("-0,5"), "-0.5", "-0.5"},
    {"ImporteDeMuchosDecimales", Clase::Importe, vb::Variant(2.718281828), "2.7183", "2.7183"},
    {"ImporteNulo", Clase::Importe, vb::Variant::Null(), "0", "0"},
    {"ImporteQueNoEsNumero", Clase::Importe, vb::Variant("abc"), "0", "0"},
    {"EnteroNegativo", Clase::Entero, vb::Variant(-42), "-42", "-42"},
    {"EnteroGrande", Clase::Entero, vb::Variant(2147483647), "2147483647", "2147483647"},
    {"Fecha", Clase::Fecha, vb::Variant(fechaHora(2024, 2, 1)), "'01/02/2024'", "01/02/2024"},
    {"FechaConHora", Clase::Fecha, vb::Variant(fechaHora(2024, 12, 31, 23, 59, 58)), "'31/12/2024 23:59:58'",
     "31/12/2024 23:59:58"},
};

QString literalDe(DB_Dll& db, const CasoValor& c) {
  switch (c.clase) {
    case Clase::Texto: return c.valor.isNull() ? valorsql::texto(db, c.valor) : valorsql::texto(db, c.valor.toString());
    case Clase::Importe: return valorsql::importe(db, c.valor);
    case Clase::Entero: return valorsql::entero(db, c.valor.toLong());
    case Clase::Fecha: return valorsql::fecha(db, c.valor.toDate());
  }
  return {};
}

class ValorSqlTest : public PruebaBase {};

// Each literal is the expected text, and the database stores the value it
// names: the same text, amount, number or date comes back, and the literal
// finds its own row.
TEST_P(ValorSqlTest, CadaClaseDaSuLiteralYElValorVuelveIgual) {
  int id = 100;
  for (const CasoValor& c : kValores) {
    SCOPED_TRACE(c.nombre);
    const QString lit = literalDe(db(), c);
    EXPECT_EQ(lit, QString::fromUtf8(c.literal));
    QString clave = QString::number(++id);
    QString leer;
    QString buscar;
    switch (c.clase) {
      case Clase::Texto:
      case Clase::Importe: {
        const QString col = c.clase == Clase::Texto ? QStringLiteral("NOMBRE") : QStringLiteral("IMPORTE");
        ejecutar(QStringLiteral("INSERT INTO PRUEBA (ID, %1) VALUES (%2, %3)").arg(col, clave, lit));
        leer = QStringLiteral("SELECT %1 FROM PRUEBA WHERE ID = %2").arg(col, clave);
        buscar = QStringLiteral("SELECT ID FROM PRUEBA WHERE %1 = %2").arg(col, lit);
        break;
      }
      case Clase::Entero:
        ejecutar(QStringLiteral("INSERT INTO PRUEBA (ID) VALUES (%1)").arg(lit));
        leer = QStringLiteral("SELECT ID FROM PRUEBA WHERE ID = %1").arg(lit);
        clave = lit;
        break;
      case Clase::Fecha:
        ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, FHALTA) VALUES ('F%1', %2)").arg(clave, lit));
        leer = QStringLiteral("SELECT FHALTA FROM V_MA_ARTICULOS WHERE IDARTICULO = 'F%1'").arg(clave);
        buscar = QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE FHALTA = %1").arg(lit);
        clave = u'F' + clave;
        break;
    }
    EXPECT_EQ(valor(leer), QString::fromUtf8(c.leido));
    if (!buscar.isEmpty() && !c.valor.isNull()) {
      EXPECT_TRUE(columna(buscar).contains(clave)) << buscar.toStdString();
    }
  }
}

// Bound values reach the database as they are: an apostrophe needs no
// doubling and finds its row; a value that matches nothing leaves no row.
TEST_P(ValorSqlTest, ValoresLigadosVanTalCual) {
  ado::Connection& cn = db().gCnn();
  const QString raro = QStringLiteral("D'Arc ''");
  valorsql::consulta(cn, QStringLiteral("INSERT INTO PRUEBA (ID, NOMBRE, IMPORTE) VALUES (?, ?, ?)"),
                     {vb::Variant(7), vb::Variant(raro), vb::Variant::Null()});
  EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM PRUEBA WHERE ID = 7")), raro);

  ado::Recordset rs = valorsql::consulta(cn, QStringLiteral("SELECT ID, NOMBRE, IMPORTE FROM PRUEBA WHERE NOMBRE = ?"),
                                         {vb::Variant(raro)});
  ASSERT_TRUE(valorsql::hayFila(rs));
  EXPECT_EQ(valorsql::sinNulo(rs(QStringLiteral("NOMBRE")).Value()), raro);
  EXPECT_EQ(valorsql::sinNulo(rs(QStringLiteral("IMPORTE")).Value()), QString());

  EXPECT_FALSE(valorsql::hayFila(valorsql::consulta(cn, QStringLiteral("SELECT ID FROM PRUEBA WHERE NOMBRE = ?"),
                                                    {vb::Variant(QStringLiteral("D'Arc"))})));
}

INSTANTIATE_TEST_SUITE_P(Motores, ValorSqlTest, KT_MOTORES);

}  // namespace
