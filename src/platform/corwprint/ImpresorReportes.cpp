#include "ImpresorReportes.h"

#include "platform/interaction/MsgBox.h"

namespace corwprint {

QString ImpresorReportes::TextoFormula(const QString& valor) {
  return QString(valor).replace(u'\'', QStringLiteral("''"));
}

void ImpresorReportes::FormulasReporte(const QStringList& formulas, int desde) {
  formulas_ = formulas.mid(qMax(0, desde));
}

bool ImpresorReportes::ImprimirReporte(const QString& reporte, const QStringList& orden, const QString& seleccion,
                                       const QString& conexion, const QList<vb::Variant>& opcionales,
                                       const QString& subreporte1, const QString& subreporte2,
                                       const QString& subreporte3) {
  QList<vb::Variant> cinco = opcionales.mid(0, 5);
  while (cinco.size() < 5) cinco << vb::Variant();
  ultimo_ = {reporte, orden, seleccion, conexion, cinco, {subreporte1, subreporte2, subreporte3}, formulas_,
             DestinoReporte, NombreImpresora, ControladorImpresora, PuertoImpresora};
  pedidos_ << ultimo_;
  ui::MsgBox(QStringLiteral("No se puede imprimir el reporte ") + reporte +
                 QStringLiteral(": la impresión de reportes no está disponible en esta versión."),
             ui::vbExclamation, QStringLiteral("Impresión de reportes"));
  return false;
}

}  // namespace corwprint
