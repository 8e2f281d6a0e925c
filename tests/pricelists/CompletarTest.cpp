// Fill-down of a column (each cell checked and saved as a typed one, all of
// it or none of it), the other lists that feed the article master, and
// starting the catalogue-publishing program.
#include "ListasDosTipos.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "support/Espera.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace tarifarioprueba {
namespace {

using Completar = ListasDosTipos;

QStringList celdas(const ui::FlexGrid& g, int col) {
  QStringList l;
  for (int r = 1; r < g.Rows(); ++r) l << g.TextMatrix(r, col);
  return l;
}

const QString kPregunta = QStringLiteral(
    "Muy importante...\r\nEsta opcion copia el contenido el primer campo seleccionado, al resto de los campos "
    "seleccionados\r\n-Esta seguro de Continuar...?");
const QString kFin = QStringLiteral("Proceso Finalizado!!!");

TEST_P(Completar, CadaCeldaSeValidaYSeGuardaTodoONada) {
  const QStringList cinco = QStringList(3, QStringLiteral("5"));
  const QStringList codigos = {QStringLiteral("A-1"), QStringLiteral("B-1"), QStringLiteral("H-1")};
  const struct {
    const char* caso;
    int col;
    const char* valor;
    int desde, hasta;
    bool rechazarB;  // the database refuses the new price of KT-B
    const char* columna;  // what is read back from the purchase rows
    QStringList guardado;
    QStringList avisos;  // after the question, in order ("*" ends a prefix)
  } casos[] = {
      {"tres filas", 11, "7.5", 1, 3, false, "PRECIO1", QStringList(3, QStringLiteral("7.5")), {kFin}},
      {"una celda", 11, "8", 1, 1, false, "PRECIO1", {QStringLiteral("8"), QStringLiteral("5"), QStringLiteral("5")},
       {kFin}},
      {"hacia arriba", 11, "9", 3, 1, false, "PRECIO1", cinco, {kFin}},
      // Checked as a price, not under the class name the column shows.
      {"no es un importe", 11, "abc", 1, 3, false, "PRECIO1", cinco,
       {QStringLiteral("Se requiere un valor numerico, Campo: Precio1"),
        QStringLiteral("No se pudo completar el artículo KT-A; no se modificó ninguna celda.")}},
      // KT-A takes its own supplier's code, KT-B may not: neither keeps it.
      {"codigo de otro articulo", 2, "A-1", 1, 2, false, "IDARTICULOPROVEEDOR", codigos,
       {QStringLiteral("Este código no pertenece a este artículo!!!"),
        QStringLiteral("No se pudo completar el artículo KT-B; no se modificó ninguna celda.")}},
      {"grabacion rechazada", 11, "9", 1, 3, true, "PRECIO1", cinco,
       {QStringLiteral("No se pudo grabar el dato; no se modificó nada.*"),
        QStringLiteral("No se pudo completar el artículo KT-B; no se modificó ninguna celda.")}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    if (c.rechazarB) rechazarCambio(QStringLiteral("PRECIO1"), QStringLiteral("NEW.IDARTICULO = 'KT-B'"));
    FrmTarifario& v = lista(QStringLiteral("C"), true);
    ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
    ASSERT_EQ(g.Rows(), 4);
    const QStringList antes = celdas(g, c.col);
    g.setRow(c.desde);
    g.setCol(c.col);
    g.setRowSel(c.hasta);
    v.ponerEntrada(c.desde, c.col, QLatin1String(c.valor));
    ui::Script::answer(ui::vbYes);
    v.cmdCompletar_Click();

    const QStringList leido = deLista(QLatin1String(c.columna), QStringLiteral("C"));
    EXPECT_EQ(c.col == 2 ? leido : montos(leido), c.guardado);
    EXPECT_EQ(montos(deLista(QStringLiteral("PRECIO1"), QStringLiteral("V"))), QStringList(2, QStringLiteral("5")));
    const std::vector<ui::Asked>& a = ui::Script::asked();
    ASSERT_GE(a.size(), 1u);
    EXPECT_EQ(a[0].prompt, kPregunta);
    EXPECT_EQ(a[0].title, QStringLiteral("Atención!"));
    EXPECT_EQ(a[0].buttons, ui::vbYesNo + ui::vbQuestion);
    const QStringList avisos = ui::Script::prompts().mid(1);
    ASSERT_GE(avisos.size(), c.avisos.size()) << avisos.join(u'\n').toStdString();
    // On PostgreSQL the refused save also spoils the read-back that follows it:
    // its error dialog may stand between the two messages.
    EXPECT_TRUE(avisos.first().startsWith(c.avisos.first().chopped(c.avisos.first().endsWith(u'*') ? 1 : 0)))
        << avisos.join(u'\n').toStdString();
    EXPECT_EQ(avisos.last(), c.avisos.last());
    if (c.avisos.last() != kFin) {
      // The grid as it was before the fill: the first cell with the value given.
      QStringList comoAntes = antes;
      comoAntes[c.desde - 1] = QLatin1String(c.valor);
      EXPECT_EQ(celdas(g, c.col), comoAntes);
      EXPECT_FALSE(avisos.contains(kFin));
    }
    // The cursor is back where the fill began.
    EXPECT_EQ(g.Row(), c.desde);
    EXPECT_EQ(g.Col(), c.col);
    EXPECT_FALSE(v.Edicion.completando);
    // The refusing rule (last case) stays until the end.
    if (!c.rechazarB) ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET PRECIO1 = 5 WHERE IDLISTA = '  97'"));
  }
}

// The answer No changes nothing.
TEST_P(Completar, SinConfirmarNoSeCompletaNada) {
  FrmTarifario& v = lista(QStringLiteral("C"), true);
  ui::FlexGrid& g = *v.CvDbGrid1->MsFlexGrid;
  g.setRow(1);
  g.setCol(11);
  g.setRowSel(3);
  v.ponerEntrada(1, 11, QStringLiteral("6"));
  ui::Script::answer(ui::vbNo);
  v.cmdCompletar_Click();
  EXPECT_EQ(ui::Script::prompts(), QStringList{kPregunta});
  EXPECT_TRUE(escrituras().isEmpty());
  EXPECT_EQ(montos(deLista(QStringLiteral("PRECIO1"), QStringLiteral("C"))), QStringList(3, QStringLiteral("5")));
}

// The other lists feeding the master that share an article with this one,
// whatever their type, but never this list's own code; the prices under the
// names of the classes.
TEST_P(Completar, OtrasListasQueAlimentanAlMaestro) {
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA IN ('  98', '  99')"));
  // The purchase list of the same code feeds the master: not another list.
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET ACTUALIZABASE = 1 WHERE IDLISTA = '  97' AND TIPOLISTA = 'C'"));
  FrmTarifario& v = lista(QStringLiteral("V"));
  ui::FlexGrid& g = *v.MSHFlexGrid1;
  v.CmdBuscarOtras_Click();
  EXPECT_EQ(g.Rows(), 1);

  const char* const filas[] = {"'  98', 'V', 'KT-A', 1, 40", "'  99', 'C', 'KT-B', 1, 41", "'  99', 'C', 'KT-X', 1, 42",
                               "'  98', 'V', 'KT-B', 0, 43"};
  for (const char* f : filas)
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, ACTUALIZABASE, PRECIO1, NOMBRE, "
                            "IDMONEDA) VALUES (") +
             QLatin1String(f) + QStringLiteral(", 'OTRA', 1)"));
  sentencias();
  v.CmdBuscarOtras_Click();
  EXPECT_EQ(sentencias().size(), 1);
  ASSERT_EQ(g.Rows(), 3);
  ASSERT_GE(g.Cols(), 20);
  EXPECT_EQ(g.TextMatrix(0, 1).toUpper(), QStringLiteral("IDLISTA"));
  // The demo business names its classes.
  EXPECT_EQ(v.Edicion.ajustes.nombreClase[1], QStringLiteral("Minorista"));
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(g.TextMatrix(0, 9 + n), v.Edicion.ajustes.nombreClase[n]);
  const struct {
    const char *lista, *tipo, *articulo;
    double precio;
  } esperadas[] = {{"98", "V", "KT-A", 40}, {"99", "C", "KT-B", 41}};
  for (int r = 1; r <= 2; ++r) {
    const auto& e = esperadas[r - 1];
    EXPECT_EQ(g.TextMatrix(r, 1).trimmed(), QLatin1String(e.lista));
    EXPECT_EQ(g.TextMatrix(r, 3).trimmed(), QLatin1String(e.tipo));
    EXPECT_EQ(g.TextMatrix(r, 4).trimmed(), QLatin1String(e.articulo));
    EXPECT_EQ(g.TextMatrix(r, 10).toDouble(), e.precio);
  }
}

// Publishing starts the catalogue program with one launch text, the list
// code as typed, and never the database password.
TEST_P(Completar, PublicarArrancaElProgramaDeCatalogoSinLaClave) {
  const QString programa = QDir(qEnvironmentVariable("ZKR_HOME")).filePath(FrmTarifario::ProgramaCatalogo());
  DB_Dll& d = sesion().gDB();
  d.gUserPassWord = QStringLiteral("clave-secreta-9");
  FrmTarifario& v = lista(QStringLiteral("V"));

  // Not installed: told, nothing started.
  v.cmdSubirLista_Click();
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_TRUE(ui::Script::asked()[0].prompt.startsWith(
      QStringLiteral("No está instalado el programa de publicación de catálogos:\r\n") + programa));
  EXPECT_EQ(ui::Script::asked()[0].buttons, ui::vbCritical);

  ASSERT_TRUE(QFile::copy(QStringLiteral(KT_ECO_ARGUMENTOS), programa));
  QFile::setPermissions(programa, QFile::permissions(QStringLiteral(KT_ECO_ARGUMENTOS)));
  const QString salida = programa + QStringLiteral(".args");
  const struct {
    const char* codigo;
    const char* parametro;
  } casos[] = {{" 12 ", "12|modocatalogo"}, {"", "|modocatalogo"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    QFile::remove(salida);
    ui::Script::clear();
    v.txtFields[0]->setText(QLatin1String(c.codigo));
    v.cmdSubirLista_Click();
    EXPECT_TRUE(ui::Script::asked().empty());
    ASSERT_TRUE(ktprueba::esperar([&] { return QFile::exists(salida); }));
    QFile f(salida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString argumentos = QString::fromUtf8(f.readAll());
    EXPECT_EQ(argumentos, QStringLiteral("@server=") + d.gServidor + QStringLiteral("; @dbname=") + d.gDBName +
                              QStringLiteral(";@usuario=") + d.gUsuario + QStringLiteral("; @Password=") + d.gDBName +
                              QStringLiteral("; @ParametroAdicional=") + QLatin1String(c.parametro) +
                              QStringLiteral("; vesk@\n"));
    EXPECT_FALSE(argumentos.contains(d.gUserPassWord));
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, Completar, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
