// Every demo article opened in the article window and saved at once, with
// nothing typed, is stored exactly as it was: its row and its rows in every
// price list. The demo's settings, policies and prices must agree with what
// the window computes from them, and the save must write back what it loaded.
// And what one changed description saved with F2 costs.
#include "BaseArticulos.h"
#include "support/CambiosDeFilas.h"
#include "support/ConteoTrabajo.h"

#include "articles/widgets/frmMA_Articulos.h"
#include "pricelists/PoliticasPrecios.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Variant.h"

#include <QMap>

namespace articulosprueba {
namespace {

using ktprueba::Filas;

// The flag the save hands to the database's triggers changes with every save
// by design; the row numbers are the engine's.
bool seCompara(const QString& columna) {
  const QString c = columna.toUpper();
  return c != QLatin1String("DESDETRIGGER") && c != QLatin1String("ID");
}

class GrabarSinCambios : public PruebaArticulos {
 protected:
  // Saved as in the article program, which names itself at its start: there
  // a composed article's inputs are priced at their cost, never at an offer
  // class. The program rounds class prices with the shop's step from its start.
  void despuesDeAbrir() override {
    PruebaArticulos::despuesDeAbrir();
    vb::App::setEXEName(QStringLiteral("articulos"));
    CargarRedondeoPrecios();
  }
  void TearDown() override {
    vb::App::setEXEName(programaAnterior_);
    PruebaArticulos::TearDown();
  }
  const QString programaAnterior_ = vb::App::EXEName();
  void leer(const QString& tabla, const QString& sql, Filas& filas) {
    ado::Recordset rs = conexion().Execute(sql);
    if (rs.State() == ado::adStateClosed) return;
    for (; !rs.Eof(); rs.MoveNext()) {
      const ado::Fields campos = rs.Fields();
      // A list row is known by its list; the article has one row.
      const QString fila = tabla == QLatin1String("V_TARIFARIO")
                               ? rs(QStringLiteral("TIPOLISTA")).Value().toString() +
                                     rs(QStringLiteral("IDLISTA")).Value().toString()
                               : QString();
      for (long i = 0; i < campos.Count(); ++i) {
        const ado::Field f = campos.Item(i);
        if (!seCompara(f.Name())) continue;
        const vb::Variant v = f.Value();
        filas.insert(tabla + u'|' + fila + u'|' + f.Name().toUpper(), v.isNull() ? QStringLiteral("NULL") : v.toString());
      }
    }
  }
  Filas filasDe(const QString& codigo) {
    Filas filas;
    const QString donde = QStringLiteral(" WHERE IDARTICULO = '%1'").arg(codigo);
    leer(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("SELECT * FROM V_MA_ARTICULOS") + donde, filas);
    leer(QStringLiteral("V_TARIFARIO"), QStringLiteral("SELECT * FROM V_TARIFARIO") + donde, filas);
    return filas;
  }
};

TEST_P(GrabarSinCambios, CadaArticuloDeLaDemoQuedaComoEstaba) {
  const QStringList codigos = columna(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS ORDER BY ID"));
  ASSERT_GT(codigos.size(), 100);
  frmMA_Articulos& v = ventana();
  QStringList cambios;
  int articulosCambiados = 0;
  for (const QString& codigo : codigos) {
    // A size and colour variant is kept through its parent; the window
    // refuses its code.
    if (codigo.split(u'|').size() == 4) continue;
    const Filas antes = filasDe(codigo);
    ui::Script::clear();
    ASSERT_TRUE(v.CargarCodigo(codigo.trimmed()));
    QString grabar = QStringLiteral("GRABAR");
    v.UtilCor1_click(grabar);
    const QStringList preguntas = ui::Script::prompts();
    ASSERT_FALSE(v.Edicion.campoInvalido) << codigo.trimmed().toStdString() << ": " << preguntas.join(u'|').toStdString();
    // Nothing changed, so nothing is asked.
    EXPECT_TRUE(preguntas.isEmpty()) << codigo.trimmed().toStdString() << ": " << preguntas.join(u'|').toStdString();
    const QStringList delArticulo = ktprueba::CambiosDeFilas(codigo.trimmed(), antes, filasDe(codigo));
    cambios << delArticulo;
    if (!delArticulo.isEmpty()) ++articulosCambiados;
  }
  EXPECT_EQ(articulosCambiados, 0) << cambios.mid(0, 40).join(u'\n').toStdString();
}

// Article 4 has a price policy, so every price box's check needs it.
TEST_P(GrabarSinCambios, UnaDescripcionGrabadaConF2) {
  const QString clave = QStringLiteral(" WHERE IDARTICULO = '%1'").arg(codigoDemo(4));
  const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS") + clave;
  const QString descripcion = valor(QStringLiteral("SELECT DESCRIPCION") + donde);
  ASSERT_FALSE(valor(QStringLiteral("SELECT POLITICAPRECIOS") + donde).trimmed().isEmpty());
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPCION = '%1'").arg(descripcion) + clave);
  ui::Script::clear();
  const ktprueba::Conteo c = ktprueba::DescripcionGrabadaConF2(ventana(), QStringLiteral("4"));

  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION") + donde), descripcion + QStringLiteral(" XL"));
  EXPECT_EQ(c.transacciones, 1) << c.resumen();
  EXPECT_EQ(c.confirmadas, 1) << c.resumen();
  // Every price box's check needs the policy: its row is read once.
  EXPECT_EQ(c.conTexto(QStringLiteral("FROM V_TA_POLITICAPRECIOS WHERE")), 1) << c.resumen();
  // The cost goes on to the sales rows with their margins: the settings,
  // the rows and each list's side of VAT are read for it.
  EXPECT_EQ(c.sentencias.size(), 80) << c.resumen();
  // Nothing in a save waits for the user: no event runs, inside the
  // transaction least of all.
  EXPECT_EQ(c.vueltasDeEventos, 0) << c.resumen();
  EXPECT_EQ(c.vueltasEnTransaccion, 0) << c.resumen();
}

INSTANTIATE_TEST_SUITE_P(Motores, GrabarSinCambios, KT_MOTORES);

}  // namespace
}  // namespace articulosprueba
