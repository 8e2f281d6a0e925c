#include "ListaPropia.h"

#include "grid/widgets/CvDbGrid.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "platform/ui/FlexGrid.h"

#include <QLineEdit>

namespace tarifarioprueba {

namespace {
QString literal(QString texto) { return u'\'' + texto.replace(u'\'', QStringLiteral("''")) + u'\''; }
}  // namespace

FrmTarifario& PruebaListaPropia::cargarLista(const QString& tipo, const QList<Fila>& filas) {
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  77'"));
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA = '  77'"));
  alTerminar(QStringLiteral("DELETE FROM V_MV_PRECIOSHIS WHERE IDLISTA = '  77'"));
  for (const Fila& f : filas)
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, IDUNIDAD, COSTO, UTILIDAD, "
                            "PRECIO1, PRECIO2, IDMONEDA, CONIVA, ACTUALIZABASE) VALUES ('  77', '%1', %2, 'PRUEBA 77', "
                            "'UN', %3, %4, %5, 7, 1, 0, 0)")
                 .arg(tipo, literal(f.articulo))
                 .arg(f.costo)
                 .arg(f.utilidad)
                 .arg(f.precio1));
  FrmTarifario& v = ventana(tipo);
  v.txtFields[0]->setText(QStringLiteral("77"));
  v.txtFields.ByDataField(QStringLiteral("Nombre"))->setText(QStringLiteral("PRUEBA 77"));
  v.cmdFiltrar_Click();
  sentencias();
  return v;
}

QStringList PruebaListaPropia::articulos(int cantidad) {
  QStringList codigos = columna(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS ORDER BY IDARTICULO"));
  EXPECT_GE(codigos.size(), cantidad);
  return codigos.mid(0, cantidad);
}

void confirmarCelda(FrmTarifario& v) {
  std::int16_t k = 13, s = 0;
  v.CvDbGrid1_txtEditKeyDown(k, s);
}

void teclearEnCelda(FrmTarifario& v, int fila, int col, int caracter) {
  v.CvDbGrid1->MsFlexGrid->setRow(fila);
  v.CvDbGrid1->MsFlexGrid->setCol(col);
  std::int16_t k = std::int16_t(caracter);
  v.CvDbGrid1_MSFlexGridKeyPress(k);
}

int PruebaListaPropia::filaDe(const QString& articulo) {
  const ui::FlexGrid* g = ventana_->CvDbGrid1->MsFlexGrid;
  for (int i = 1; i < g->Rows(); ++i)
    if (g->TextMatrix(i, 1).trimmed() == articulo.trimmed()) return i;
  return 0;
}

}  // namespace tarifarioprueba
