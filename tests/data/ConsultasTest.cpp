// Look-ups, maxima, schema checks and the column adder on SQLite and
// PostgreSQL: the statements sent and the answers they give.
#include "DatosPrueba.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using datosprueba::PruebaBase;

class ConsultasTest : public PruebaBase {
 protected:
  void SetUp() override {
    PruebaBase::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ejecutar(QStringLiteral("INSERT INTO PRUEBA (ID, NOMBRE, IMPORTE) VALUES (0, 'cero', NULL), (12, 'doce', 3.5)"));
    sentencias();
  }
};

struct CasoDatos {
  const char* nombre;
  const char* tabla;
  const char* buscado;
  const char* devuelto;
  const char* campo;
  vb::Variant tipo;
  const char* condicion;
  bool usaTrim;
  bool administrador;
  const char* sentencia;
  const char* resultado;
};

const CasoDatos kDatos[] = {
    {"TextoRecortado", "V_MA_ARTICULOS", " 9 ", "DESCRIPCION", "IDARTICULO", 8, "", true, true,
     "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(IDARTICULO)) ='9' ", "Tornillo"},
    {"TextoSinRecortar", "V_MA_ARTICULOS", "   9", "DESCRIPCION", "IDARTICULO", 8, "", false, true,
     "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE IDARTICULO ='   9' ", "Tornillo"},
    {"ComillaComoTipoTexto", "V_MA_ARTICULOS", "12", "DESCRIPCION", "IDARTICULO", vb::Variant("'"), "", true, true,
     "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(IDARTICULO)) ='12' ", "Tuerca"},
    {"ColumnaNula", "V_MA_ARTICULOS", "12", "COSTO", "IDARTICULO", 8, "", true, true,
     "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(IDARTICULO)) ='12' ", ""},
    {"NumeroComoTexto", "V_MA_ARTICULOS", "9", "COSTO", "IDARTICULO", 8, "", true, true,
     "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(IDARTICULO)) ='9' ", "10.5"},
    {"SinFila", "V_MA_ARTICULOS", "77", "DESCRIPCION", "IDARTICULO", 8, "", true, true,
     "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(IDARTICULO)) ='77' ", ""},
    {"ApostrofoEnElValor", "V_MA_ARTICULOS", "D'ARC", "DESCRIPCION", "IDARTICULO", 8, "", true, true,
     "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(IDARTICULO)) ='D''ARC' ", "Clavo"},
    {"NumeroInicial", "PRUEBA", "12abc", "NOMBRE", "ID", 3, "", true, true,
     "SELECT TOP 1 * FROM PRUEBA with(nolock)  WHERE ID = 12", "doce"},
    {"SinNumeroEsCero", "PRUEBA", "abc", "NOMBRE", "ID", vb::Variant("5"), "", true, true,
     "SELECT TOP 1 * FROM PRUEBA with(nolock)  WHERE ID = 0", "cero"},
    {"OtroTipoSeEscribeTalCual", "PRUEBA", "6*2", "NOMBRE", "ID", 0, "", true, true,
     "SELECT TOP 1 * FROM PRUEBA with(nolock)  WHERE ID = 6*2", "doce"},
    {"ConCondicion", "TA_USUARIOS", "ADMIN", "ADMINISTRADOR", "NOMBRE", 8, "SISTEMA = 'kt700zm'", true, true,
     "SELECT TOP 1 * FROM TA_USUARIOS with(nolock)  WHERE LTRIM(RTRIM(NOMBRE)) ='ADMIN'  AND SISTEMA = 'kt700zm'",
     "1 "},
    {"SinonimoParaNoAdministradores", "MA_CUENTAS", "RESERV", "RAZON_SOCIAL", "Codigo", 8, "", true, false,
     "SELECT TOP 1 * FROM SS_MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='RESERV' ", ""},
};

// A trimmed comparison goes to the server as an index search of the code as
// typed and of each right alignment of it in the widest code.
QString alineados(const QString& sentencia) {
  static const QRegularExpression recortado(QStringLiteral("LTRIM\\(RTRIM\\((\\w+)\\)\\) ='((?:[^']|'')*)'"));
  QString out = sentencia;
  for (QRegularExpressionMatch m = recortado.match(out); m.hasMatch(); m = recortado.match(out)) {
    QStringList lits;
    for (QString v = m.captured(2); v.size() <= 25 + v.count(QStringLiteral("''")); v.prepend(u' '))
      lits << u'\'' + v + u'\'';
    out.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + QStringLiteral(" IN (") + lits.join(u',') + u')');
  }
  return out;
}

TEST_P(ConsultasTest, DatosTablaCasos) {
  for (const CasoDatos& c : kDatos) {
    SCOPED_TRACE(c.nombre);
    db().gEsAdmin = c.administrador;
    const vb::Variant r =
        db().DatosTabla(QString::fromUtf8(c.tabla), QString::fromUtf8(c.buscado), QString::fromUtf8(c.devuelto),
                        QString::fromUtf8(c.campo), c.tipo, QString::fromUtf8(c.condicion), c.usaTrim);
    EXPECT_EQ(r.toString(), QString::fromUtf8(c.resultado));
    EXPECT_EQ(sentencias(), QStringList{alineados(QString::fromUtf8(c.sentencia))});
  }
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(ConsultasTest, DatosTablaIgnoraErrorOPregunta) {
  EXPECT_EQ(db().DatosTabla(QStringLiteral("PRUEBA"), QStringLiteral("12"), QStringLiteral("NO_HAY"),
                            QStringLiteral("ID"), 3, QString(), true, true)
                .toString(),
            QString());
  EXPECT_TRUE(ui::Script::asked().empty());

  ui::Script::answer(ui::vbAbort);
  const vb::Variant r = db().DatosTabla(QStringLiteral("PRUEBA"), QStringLiteral("12"), QStringLiteral("NO_HAY"),
                                        QStringLiteral("ID"), 3);
  EXPECT_TRUE(r.isEmpty());
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Aviso al Operador"));
  EXPECT_EQ(ui::Script::asked()[0].buttons, ui::vbAbortRetryIgnore + ui::vbCritical);
}

TEST_P(ConsultasTest, ExisteEnTablaYSuVarianteSinSinonimos) {
  db().gEsAdmin = false;
  EXPECT_TRUE(db().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral(" 9"), QStringLiteral("IDARTICULO")));
  EXPECT_FALSE(db().ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("RESERV")));
  EXPECT_TRUE(db().ExisteEnTabla(QStringLiteral("PRUEBA"), QStringLiteral("12abc"), QStringLiteral("ID"), nullptr, 3));
  EXPECT_TRUE(db().ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("no se usa"), QStringLiteral("NADA"),
                                 nullptr, 8, QStringLiteral("CODIGO = 'C1'")));
  EXPECT_TRUE(db().ExisteEnTablaST(QStringLiteral("MA_CUENTAS"), QStringLiteral("RESERV"), QStringLiteral("CODIGO")));
  EXPECT_FALSE(
      db().ExisteEnTablaST(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("9"), QStringLiteral("IDARTICULO")));
  EXPECT_EQ(sentencias(),
            (QStringList{
                alineados(QStringLiteral("SELECT TOP 1  * FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(IDARTICULO)) ='9'")),
                alineados(QStringLiteral("SELECT TOP 1  * FROM SS_MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='RESERV'")),
                QStringLiteral("SELECT TOP 1 * FROM PRUEBA with(nolock)  WHERE ID = 12"),
                QStringLiteral("SELECT TOP 1  * FROM SS_MA_CUENTAS with(nolock)  WHERE CODIGO = 'C1'"),
                QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock)   WHERE CODIGO ='RESERV'"),
                QStringLiteral("SELECT * FROM V_MA_ARTICULOS with(nolock)   WHERE IDARTICULO ='9'"),
            }));
}

// A code is found as the trimmed comparison finds it, whatever its case, its
// trailing blanks, or its right alignment by leading blanks.
TEST_P(ConsultasTest, ExisteEnTablaHallaElCodigoComoLaComparacionRecortada) {
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('AbC  ', 'Mixto'), "
                          "('                   77', 'Ancho'), (' X-1', 'Uno corrido'), ('                        5', 'Pleno')"));
  const char* const buscados[] = {"9",    " 9 ",  "   9", "12",   "abc", "ABC   ", " aBc", "77", "X-1",
                                  "x-1 ", "5",    "0AB",  "0ab ", "D'ARC", "d'arc", "1",   "AB", "9 9", ""};
  int hallados = 0;
  for (const char* b : buscados) {
    const QString buscado = QString::fromUtf8(b);
    SCOPED_TRACE(b);
    const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS WHERE LTRIM(RTRIM(IDARTICULO)) = ") +
                          db().SQLValue(vb::Variant(buscado.trimmed())).toString();
    const bool esperado = valor(QStringLiteral("SELECT COUNT(*)") + donde) != QLatin1String("0");
    hallados += esperado;
    EXPECT_EQ(db().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), buscado, QStringLiteral("IDARTICULO")), esperado);
    EXPECT_EQ(db()
                  .DatosTabla(QStringLiteral("V_MA_ARTICULOS"), buscado, QStringLiteral("DESCRIPCION"),
                              QStringLiteral("IDARTICULO"))
                  .toString(),
              esperado ? valor(QStringLiteral("SELECT DESCRIPCION") + donde) : QString());
  }
  EXPECT_EQ(hallados, 15);  // all but the last four
  for (const QString& s : sentencias())
    if (s.contains(QStringLiteral("with(nolock)"))) {
      EXPECT_FALSE(s.contains(QStringLiteral("LTRIM"))) << s.toStdString();
    }
}

TEST_P(ConsultasTest, ExisteEnTablaDejaElRecordsetAbiertoEnLaPrimeraFila) {
  ado::Recordset rs;
  ASSERT_TRUE(db().ExisteEnTabla(QStringLiteral("PRUEBA"), QStringLiteral("12"), QStringLiteral("ID"), &rs, 3));
  ASSERT_EQ(rs.State(), ado::adStateOpen);
  EXPECT_EQ(rs(QStringLiteral("NOMBRE")).Value().toString(), QStringLiteral("doce"));
  // Called again with the same recordset, it is closed and opened anew.
  EXPECT_FALSE(db().ExisteEnTabla(QStringLiteral("PRUEBA"), QStringLiteral("99"), QStringLiteral("ID"), &rs, 3));
  EXPECT_EQ(rs.State(), ado::adStateOpen);
  EXPECT_TRUE(rs.Eof());
}

TEST_P(ConsultasTest, MaximosYMinimos) {
  EXPECT_EQ(db().BuscaMaximo(QStringLiteral("PRUEBA"), QStringLiteral("ID")).toDouble(), 12.0);
  EXPECT_EQ(db().BuscaMinimo(QStringLiteral("PRUEBA"), QStringLiteral("ID")).toDouble(), 0.0);
  EXPECT_EQ(db().BuscaUltimoCodigo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("IDARTICULO"), 8,
                                   QStringLiteral("left(IDARTICULO,1) = ' '"))
                .toDouble(),
            12.0);
  EXPECT_EQ(sentencias(), (QStringList{QStringLiteral("SELECT MAX(ID) AS MAYOR FROM PRUEBA"),
                                       QStringLiteral("SELECT MIN(ID) AS MENOR FROM PRUEBA  with(nolock) "),
                                       QStringLiteral("SELECT MAX(IDARTICULO) AS MAYOR FROM V_MA_ARTICULOS WHERE "
                                                      "left(IDARTICULO,1) = ' '")}));

  // Type 7 gives the raw maximum; a null maximum is 0, or "" with type 7.
  const vb::Variant fecha = db().BuscaMaximo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("FHALTA"), 7);
  ASSERT_EQ(fecha.type(), vb::VarType::Date);
  EXPECT_EQ(fecha.toDate().date(), QDate(2024, 2, 1));
  ejecutar(QStringLiteral("DELETE FROM PRUEBA"));
  EXPECT_EQ(db().BuscaMaximo(QStringLiteral("PRUEBA"), QStringLiteral("IMPORTE")).toDouble(), 0.0);
  EXPECT_EQ(db().BuscaMaximo(QStringLiteral("PRUEBA"), QStringLiteral("IMPORTE"), 7).toString(), QString());

  // A given but empty condition sends an empty WHERE: the error is the caller's.
  QString vacia;
  EXPECT_THROW(db().BuscaMaximo(QStringLiteral("PRUEBA"), QStringLiteral("ID"), {}, &vacia), vb::VbError);
}

TEST_P(ConsultasTest, MaximoDeArticulosSaltaLosCodigosQueEmpiezanConCero) {
  QString condicion = QStringLiteral("IDARTICULO <> 'D''ARC'");
  EXPECT_EQ(db().BuscaMaximo(QStringLiteral("v_ma_articulos"), QStringLiteral("IDARTICULO"), 8, &condicion).toDouble(),
            12.0);
  EXPECT_EQ(condicion, QStringLiteral("IDARTICULO <> 'D''ARC' and substring(ltrim(idarticulo),1,1)<>'0'"));
  EXPECT_EQ(
      sentencias(),
      (QStringList{QStringLiteral("SELECT MAX(IDARTICULO) AS MAYOR FROM v_ma_articulos WHERE IDARTICULO <> 'D''ARC'"),
                   QStringLiteral("SELECT MAX(IDARTICULO) AS MAYOR FROM v_ma_articulos WHERE IDARTICULO <> "
                                  "'D''ARC' and substring(ltrim(idarticulo),1,1)<>'0'")}));

  // On another column the rule would never end: one extra query at most.
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPCION = '0 x'"));
  sentencias();
  QString otra = QStringLiteral("1=1");
  EXPECT_EQ(db().BuscaMaximo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("DESCRIPCION"), 8, &otra).toDouble(),
            0.0);
  EXPECT_EQ(sentencias().size(), 2);
}

TEST_P(ConsultasTest, EsquemaYColumnaAgregada) {
  EXPECT_TRUE(db().ExisteTablaDB(QStringLiteral(" ta_usuarios ")));
  EXPECT_FALSE(db().ExisteTablaDB(QStringLiteral("dbo.TA_USUARIOS")));
  EXPECT_FALSE(db().ExisteTablaDB(QStringLiteral("NO_EXISTE")));
  EXPECT_TRUE(db().ExisteCampoDB(QStringLiteral("PRUEBA"), QStringLiteral(" importe")));
  EXPECT_FALSE(db().ExisteCampoDB(QStringLiteral("PRUEBA"), QStringLiteral("OBS")));

  EXPECT_TRUE(db().VerCampoDB(QStringLiteral("PRUEBA"), QStringLiteral("OBS"), true, QStringLiteral("varchar(20)"),
                              true, vb::Variant("'-'")));
  EXPECT_EQ(sentencias(),
            QStringList{QStringLiteral(
                "ALTER TABLE dbo.PRUEBA ADD OBS varchar(20) Null  CONSTRAINT DF_PRUEBA_OBS DEFAULT ('-')")});
  EXPECT_TRUE(db().ExisteCampoDB(QStringLiteral("PRUEBA"), QStringLiteral("OBS")));
  ejecutar(QStringLiteral("INSERT INTO PRUEBA (ID) VALUES (5)"));
  EXPECT_EQ(valor(QStringLiteral("SELECT OBS FROM PRUEBA WHERE ID = 5")), QStringLiteral("-"));

  // An existing column is left alone; a missing table adds nothing.
  EXPECT_TRUE(db().VerCampoDB(QStringLiteral("PRUEBA"), QStringLiteral("OBS"), true, QStringLiteral("int"), false));
  EXPECT_TRUE(db().VerCampoDB(QStringLiteral("NO_EXISTE"), QStringLiteral("X"), true, QStringLiteral("int"), false));
  sentencias();
  db().AddField(QStringLiteral("PRUEBA"), QStringLiteral("OTRA"), QStringLiteral("int"), false);
  EXPECT_EQ(sentencias(), QStringList{QStringLiteral("ALTER TABLE dbo.PRUEBA ADD OTRA int Not Null ")});

  // On Oracle every column is taken as present.
  db().gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
  EXPECT_TRUE(db().ExisteCampoDB(QStringLiteral("NO_EXISTE"), QStringLiteral("X")));
}

TEST_P(ConsultasTest, CierraRecordsetCancelaUnaEdicionPendiente) {
  ado::Recordset rs;
  db().CierraRecordset(rs);  // closed: nothing happens
  db().AbrirRecordset(QStringLiteral("SELECT * FROM PRUEBA"), rs, {}, ado::adOpenDynamic, ado::adLockOptimistic);
  rs.AddNew();
  rs(QStringLiteral("ID")).setValue(40);
  db().CierraRecordset(rs);
  EXPECT_EQ(rs.State(), ado::adStateClosed);
  EXPECT_TRUE(ui::Script::asked().empty());
  EXPECT_EQ(contar(QStringLiteral("PRUEBA")), 2);
}

INSTANTIATE_TEST_SUITE_P(Motores, ConsultasTest, KT_MOTORES);

}  // namespace
