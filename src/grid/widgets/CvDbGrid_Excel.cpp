// The grid's own workbook export and its percentage bar, both carried out by
// the export module's grid export with the grid's controls and cancel flag.
#include "CvDbGrid.h"

#include "ExportacionGrilla.h"

void CvDbGrid::ExportarExcelPorRsOSCX(QString& sql, bool& Preview, QString& ElTitulo, QString& ElTitulo1,
                                      QString& ElNombre, QLabel* PicMsg, int& cantHojas, QString& CamposTotaliza) {
  exportacion_->ExportarExcelPorRsOSCX(sql, Preview, ElTitulo, ElTitulo1, ElNombre, PicMsg, cantHojas, CamposTotaliza);
}

void CvDbGrid::ProgressBar(QLabel* picture, double Percent, std::int32_t& Color, QString& mensaje) {
  ExportacionGrilla::ProgressBar(picture, Percent, Color, mensaje);
}
