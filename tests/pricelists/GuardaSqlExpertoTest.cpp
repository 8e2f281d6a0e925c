// What the guard of the expert statement lets through, and why it refuses the rest.
#include "pricelists/GuardaSqlExperto.h"

#include <gtest/gtest.h>

namespace {

const std::vector<GuardaSqlExperto::Objeto> kObjetos = {
    {QStringLiteral("V_TARIFARIO"), false}, {QStringLiteral("TMP_REPCAR"), false},
    {QStringLiteral("MA_ARTICULOS"), false}, {QStringLiteral("V_MA_ARTICULOS"), true},
    {QStringLiteral("TA_USUARIOS"), false}, {QStringLiteral("TARIFARIO"), false}};

const QString kDos = QStringLiteral("No está permitido ejecutar más de una instrucción por lote!!!");
const QString kClase =
    QStringLiteral("Solo se permiten instrucciones SELECT, UPDATE o INSERT sobre V_TARIFARIO o TMP_REPCAR!!!");

QString comando(const char* c) { return QStringLiteral("No está permitido usar el comando %1!!!").arg(QLatin1String(c)); }
QString tabla(const char* t) {
  return QStringLiteral("No está permitido hacer referencia a la tabla %1!!!").arg(QLatin1String(t));
}

TEST(GuardaSqlExperto, AceptaSoloUnaInstruccionSobreLasTablasDeLaLista) {
  const struct {
    const char* instruccion;
    // Accepted: what runs, one statement per batch ("|" between batches).
    const char* ejecuta;
    // Refused: the message and the text selected.
    QString mensaje;
    const char* marca;
  } casos[] = {
      {"update v_tarifario set precio1 = costo * 1.3 where idlista = '   1' and tipolista = 'V'",
       "update v_tarifario set precio1 = costo * 1.3 where idlista = '   1' and tipolista = 'V'", {}, ""},
      // The prices of an outside list, read from the work table.
      {"UPDATE V_TARIFARIO SET Precio1 = (SELECT MAX(r.PRECIO) FROM TMP_REPCAR r WHERE r.IDARTICULO = "
       "V_TARIFARIO.IDARTICULO) WHERE IDLISTA = '   1' AND EXISTS (SELECT 1 FROM dbo.TMP_REPCAR x WHERE x.IDARTICULO "
       "= V_TARIFARIO.IDARTICULO)",
       "UPDATE V_TARIFARIO SET Precio1 = (SELECT MAX(r.PRECIO) FROM TMP_REPCAR r WHERE r.IDARTICULO = "
       "V_TARIFARIO.IDARTICULO) WHERE IDLISTA = '   1' AND EXISTS (SELECT 1 FROM dbo.TMP_REPCAR x WHERE x.IDARTICULO "
       "= V_TARIFARIO.IDARTICULO)",
       {}, ""},
      {"SELECT TOP 10 t.IDARTICULO, ISNULL(t.precio1, 0) AS P, CASE WHEN costo BETWEEN 1 AND 5 THEN 'b' ELSE "
       "CAST(costo AS varchar(20)) END x FROM V_TARIFARIO t WITH (NOLOCK) INNER JOIN TMP_REPCAR r ON r.IDARTICULO = "
       "t.IDARTICULO WHERE t.descripcionArticulo NOT LIKE '%DELETE%' AND t.Rubro IN ('01', '02') ORDER BY 1 DESC;",
       "SELECT TOP 10 t.IDARTICULO, ISNULL(t.precio1, 0) AS P, CASE WHEN costo BETWEEN 1 AND 5 THEN 'b' ELSE "
       "CAST(costo AS varchar(20)) END x FROM V_TARIFARIO t WITH(NOLOCK) INNER JOIN TMP_REPCAR r ON r.IDARTICULO = "
       "t.IDARTICULO WHERE t.descripcionArticulo NOT LIKE '%DELETE%' AND t.Rubro IN ('01', '02') ORDER BY 1 DESC",
       {}, ""},
      {"INSERT INTO TMP_REPCAR (IDARTICULO, PRECIO) SELECT IDARTICULO, precio1 FROM V_TARIFARIO WHERE IDLISTA = '   1'",
       "INSERT INTO TMP_REPCAR(IDARTICULO, PRECIO) SELECT IDARTICULO, precio1 FROM V_TARIFARIO WHERE IDLISTA = '   1'",
       {}, ""},
      {"insert tmp_repcar values ('A', 1.5), ('B', -2)", "insert tmp_repcar values ('A', 1.5), ('B', - 2)", {}, ""},
      // Comments never reach the server, even one that would end early on a server that does not nest them.
      {"update v_tarifario set precio1 = 1 -- delete everything\n",
       "update v_tarifario set precio1 = 1", {}, ""},
      {"SELECT 1 /* /* */ ; DROP TABLE X; -- */ FROM V_TARIFARIO", "SELECT 1 FROM V_TARIFARIO", {}, ""},
      // Batches at lines holding only GO; a final GO leaves an empty batch.
      {"SELECT COUNT(*) FROM V_TARIFARIO\n  go  \nUPDATE V_TARIFARIO SET COSTO = COSTO\r\nGO",
       "SELECT COUNT(*) FROM V_TARIFARIO|UPDATE V_TARIFARIO SET COSTO = COSTO|", {}, ""},
      // A name that only holds another table's name is not that table.
      {"SELECT * FROM V_TARIFARIO", "SELECT * FROM V_TARIFARIO", {}, ""},
      {"", "", {}, ""},
      // PostgreSQL's own quotings are read as the literals they are, and written back plainly.
      {"UPDATE V_TARIFARIO SET NOMBRE = $t$O'Brien; DROP TABLE X$t$ || $$ -- $$",
       "UPDATE V_TARIFARIO SET NOMBRE = 'O''Brien; DROP TABLE X' || ' -- '", {}, ""},
      {"UPDATE V_TARIFARIO SET NOMBRE = E'\\'; DROP TABLE X; --\\\\' + N'ñ'",
       "UPDATE V_TARIFARIO SET NOMBRE = '''; DROP TABLE X; --\\' + N'ñ'", {}, ""},
      {"UPDATE V_TARIFARIO SET NOMBRE = `NOMBRE` + \"x\"\"y\"", "UPDATE V_TARIFARIO SET NOMBRE = \"NOMBRE\" + \"x\"\"y\"",
       {}, ""},

      {"EXEC sp_who", nullptr, comando("EXEC"), "EXEC"},
      {"select 1 from v_tarifario\nGO\nexecute('drop table x')", nullptr, comando("EXECUTE"), "execute"},
      {"DROP TABLE V_TARIFARIO", nullptr, comando("DROP"), "DROP"},
      {"ALTER TABLE V_TARIFARIO ADD X INT", nullptr, comando("ALTER"), "ALTER"},
      {"GRANT SELECT ON V_TARIFARIO TO public", nullptr, comando("GRANT"), "GRANT"},
      {"TRUNCATE TABLE TMP_REPCAR", nullptr, comando("TRUNCATE"), "TRUNCATE"},
      {"DeLeTe FROM V_TARIFARIO WHERE IDLISTA = '   1'", nullptr, comando("DELETE"), "DeLeTe"},
      {"UPDATE MA_ARTICULOS SET DESCRIPCION = 'x'", nullptr, tabla("MA_ARTICULOS"), "MA_ARTICULOS"},
      {"INSERT INTO TA_USUARIOS (NOMBRE) VALUES ('x')", nullptr, tabla("TA_USUARIOS"), "TA_USUARIOS"},
      {"SELECT * FROM V_TARIFARIO t JOIN V_MA_ARTICULOS a ON a.IDARTICULO = t.IDARTICULO", nullptr,
       QStringLiteral("No está permitido hacer referencia a la vista V_MA_ARTICULOS !!!"), "V_MA_ARTICULOS"},
      {"UPDATE V_TARIFARIO SET COSTO = a.COSTO FROM V_TARIFARIO t, ma_articulos a WHERE a.IDARTICULO = t.IDARTICULO",
       nullptr, tabla("MA_ARTICULOS"), "ma_articulos"},
      {"UPDATE V_TARIFARIO SET COSTO = (SELECT COSTO FROM MA_ARTICULOS a WHERE a.IDARTICULO = V_TARIFARIO.IDARTICULO)",
       nullptr, tabla("MA_ARTICULOS"), "MA_ARTICULOS"},
      {"SELECT MA_ARTICULOS.DESCRIPCION FROM V_TARIFARIO", nullptr, tabla("MA_ARTICULOS"), "MA_ARTICULOS"},
      {"SELECT * FROM sqlite_master", nullptr, tabla("SQLITE_MASTER"), "sqlite_master"},
      {"SELECT * FROM pg_catalog.pg_authid", nullptr, tabla("PG_CATALOG.PG_AUTHID"), "pg_catalog.pg_authid"},
      {"SELECT * FROM #tmp", nullptr, tabla("#TMP"), "#tmp"},
      {"UPDATE V_TARIFARIO SET precio1 = 1; SELECT 1", nullptr, kDos, ";"},
      {"UPDATE V_TARIFARIO SET precio1 = 1 SELECT * FROM V_TARIFARIO", nullptr, kDos, "SELECT"},
      {"SELECT * FROM V_TARIFARIO /* ; */ ; UPDATE V_TARIFARIO SET precio1 = 0", nullptr, kDos, ";"},
      {"SELECT pg_read_file('/etc/passwd') FROM V_TARIFARIO", nullptr,
       QStringLiteral("No está permitido usar la función pg_read_file!!!"), "pg_read_file"},
      {"SELECT * INTO NUEVA FROM V_TARIFARIO", nullptr,
       QStringLiteral("No está permitido usar el comando SELECT INTO!!!"), "INTO"},
      {"UPDATE V_TARIFARIO SET precio1 = @x", nullptr, QStringLiteral("No está permitido usar la variable @x!!!"), "@x"},
      {"WITH x AS (SELECT 1 FROM V_TARIFARIO) SELECT * FROM x", nullptr, kClase, "WITH"},
      {"SET NOCOUNT OFF", nullptr, kClase, "SET"},
      {"SELECT 'sin cerrar FROM V_TARIFARIO", nullptr,
       QStringLiteral("La instrucción no es válida: literal de texto sin cerrar."), ""},
      {"UPDATE V_TARIFARIO SET precio1 = precio1 * 2 WHERE", nullptr,
       QStringLiteral("La instrucción no es válida: termina antes de tiempo."), ""},
      // A GO line with a count is no separator.
      {"SELECT 1 FROM V_TARIFARIO\nGO 2", nullptr, QStringLiteral("La instrucción no es válida cerca de \"GO\"."), "GO"},
      // What a dollar quote hides from a reading that takes $a$ for a name.
      {"UPDATE V_TARIFARIO SET NOMBRE = $a$||'$a$; DROP TABLE X; --'", nullptr, comando("DROP"), "DROP"},
      {"UPDATE V_TARIFARIO SET NOMBRE = $$||'$$; DROP TABLE X; --'", nullptr, comando("DROP"), "DROP"},
      {"UPDATE V_TARIFARIO SET NOMBRE = '\\'; DROP TABLE X; --'", nullptr, comando("DROP"), "DROP"},
      {"SELECT $x$ FROM V_TARIFARIO", nullptr,
       QStringLiteral("La instrucción no es válida: texto entre $x$ sin cerrar."), ""},
      {"UPDATE V_TARIFARIO SET PRECIO1 = $1", nullptr, QStringLiteral("La instrucción no es válida cerca de \"$1\"."),
       "$1"},
      {"SELECT 1::int FROM V_TARIFARIO", nullptr, QStringLiteral("La instrucción no es válida cerca de \"::\"."), "::"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.instruccion);
    const GuardaSqlExperto::Resultado r = GuardaSqlExperto::Revisar(QString::fromUtf8(c.instruccion), kObjetos);
    EXPECT_EQ(r.valida, c.ejecuta != nullptr);
    if (c.ejecuta) {
      EXPECT_EQ(r.sentencias.join(u'|'), QString::fromUtf8(c.ejecuta));
      EXPECT_EQ(r.mensaje, QString());
    } else {
      EXPECT_EQ(r.mensaje, c.mensaje);
      EXPECT_EQ(r.marca, QString::fromUtf8(c.marca));
      EXPECT_TRUE(r.sentencias.isEmpty());
    }
  }
}

TEST(GuardaSqlExperto, LasLineasGoSeparanLotes) {
  EXPECT_EQ(GuardaSqlExperto::Lotes(QStringLiteral("a\n  Go \r\nb\nGO")),
            (QStringList{QStringLiteral("a\n"), QStringLiteral("b\n"), QString()}));
  EXPECT_EQ(GuardaSqlExperto::Lotes(QStringLiteral("a\nGO;\nGO 3")), QStringList{QStringLiteral("a\nGO;\nGO 3\n")});
}

}  // namespace
