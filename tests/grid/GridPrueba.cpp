#include "GridPrueba.h"

#include "data/DB_Dll.h"
#include "grid/widgets/CvDbGrid.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace gridprueba {

PruebaGrid::PruebaGrid()
    : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_grid"),
                       .nombre = QStringLiteral("prueba"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Demo}) {}

void PruebaGrid::antesDeAbrir() {
  CvDbGrid::setLineaComando(QStringLiteral(" ; @server=sqlite:var; @dbname=demo; @usuario=ADMIN; @Password=admin;"));
}

void PruebaGrid::despuesDeAbrir() {
  db().gEsAdmin = true;
  if (esPg()) {
    QString error;
    // The whole process shares the PostgreSQL database: the rows a test added to the lists go.
    ASSERT_TRUE(directo(QStringLiteral("DELETE FROM ta_config_form; DROP TABLE IF EXISTS prueba; "
                                       "DELETE FROM v_tarifario WHERE idlista = '   9' OR tipolista IN ('A', 'B')"),
                        &error))
        << error.toStdString();
  }
}

void PruebaGrid::TearDown() {
  ventana_.reset();
  grilla_ = nullptr;
  BaseDatosPrueba::TearDown();
  CvDbGrid::setLineaComando(std::nullopt);
}

QString PruebaGrid::valor(const QString& sql) {
  const QStringList c = columna(sql);
  return c.isEmpty() ? QString() : c.first();
}

CvDbGrid& PruebaGrid::grilla(const QString& sql, int pageSize, const QString& clave) {
  ventana_ = std::make_unique<QWidget>();
  ventana_->setObjectName(QStringLiteral("FrmPrueba"));
  ventana_->resize(1000, 520);
  grilla_ = new CvDbGrid(ventana_.get());
  grilla_->setObjectName(QStringLiteral("CvDbGrid1"));
  grilla_->setGeometry(0, 0, 1000, 520);
  grilla_->setPrimaryKey(clave);
  grilla_->setPageSize(pageSize);
  grilla_->setCamposSel(QString());
  grilla_->pColorIntercalado = false;
  grilla_->setAnchoColFijo(true);
  grilla_->setSql(sql);
  ventana_->show();
  return *grilla_;
}

QStringList PruebaGrid::clavesDePagina() const {
  QStringList claves;
  const ui::FlexGrid* g = grilla_->MsFlexGrid;
  for (int r = 1; r < g->Rows(); ++r) claves << g->TextMatrix(r, g->Cols() - 1);
  return claves;
}

}  // namespace gridprueba
