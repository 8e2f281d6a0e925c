#include "ExportacionHtml.h"

#include "ExportacionExcel.h"

#include "data/TratamientoErrores2.h"
#include "platform/corwprint/Cp1252.h"
#include "platform/corwprint/DialogoArchivo.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QSaveFile>
#include <QWidget>

#include <algorithm>

namespace {

QString celda(const QString& texto, const QString& vacia) {
  const QString t = vb::Trim(texto);
  return t.isEmpty() ? vacia : t;
}

}  // namespace

QString ExportacionHtml::EspaciosHtml(std::int16_t n) {
  QString s;
  for (int i = 0; i < n; ++i) s += QStringLiteral("&nbsp");
  return n == 1 ? s : s + u';';
}

QString ExportacionHtml::ConExtensionXls(const QString& ruta) {
  const qsizetype barra = std::max(ruta.lastIndexOf(u'\\'), ruta.lastIndexOf(u'/'));
  const qsizetype punto = ruta.indexOf(u'.', barra + 1);
  return (punto < 0 ? ruta : ruta.left(punto)) + QStringLiteral(".xls");
}

bool ExportacionHtml::ExportarGrillaHtml(const QString& ruta, ui::FlexGrid& grilla, const QString& titulo,
                                         QString* causa) {
  QSaveFile archivo(ruta);
  const auto fallo = [&](const QString& por) {
    if (causa) *causa = por;
    return false;  // the unfinished file goes with archivo
  };
  if (!archivo.open(QIODevice::WriteOnly)) return fallo(archivo.errorString());
  const auto linea = [&archivo](const QString& texto) {
    archivo.write(corwprint::Cp1252::encode(texto));
    archivo.write("\r\n", 2);
  };
  try {
    const QString fondo = corwprint::Utilidades().ConBarra(vb::App::Path()) + QStringLiteral("stone.jpg");
    linea(QStringLiteral("<html>"));
    linea({});
    linea(QStringLiteral("</head>"));
    linea({});
    linea(QStringLiteral("<body background=\"%1\" text=\"navy\">").arg(fondo));
    linea(QStringLiteral("<br>"));
    linea(QStringLiteral("<H1 ALIGN = CENTER>") + titulo + QStringLiteral("</H1>"));
    linea(QStringLiteral("<HR>"));
    linea(QStringLiteral("<br>"));
    linea(QStringLiteral("<br>"));
    linea(QStringLiteral("<TABLE Border=2 ALIGN = CENTER>"));
    linea(QStringLiteral("<TR>"));
    const int cols = grilla.Cols();
    for (int c = 0; c < cols; ++c)
      linea(QStringLiteral("<TH bgcolor = \"yellow\">") + EspaciosHtml(6) + vb::Trim(grilla.TextMatrix(0, c)) +
            EspaciosHtml(6));
    for (int r = 1; r < grilla.Rows(); ++r) {
      grilla.setRow(r);
      QString fila = QStringLiteral("<TR> ");
      for (int c = 0; c < cols; ++c) {
        grilla.setCol(c);
        fila += QStringLiteral("<TD>") + celda(grilla.TextMatrix(r, c), QStringLiteral("&nbsp"));
      }
      linea(fila);
    }
    linea(QStringLiteral("</TABLE>"));
    linea(QStringLiteral("</BODY>"));
    linea(QStringLiteral("</HTML>"));
  } catch (const vb::VbError& e) {
    return fallo(e.Description);
  }
  return archivo.commit() || fallo(archivo.errorString());
}

void ExportacionHtml::CmdExcel(QWidget* ventana, ui::FlexGrid& grilla) {
  corwprint::DialogoArchivo2 dialogo;
  dialogo.FiltroArchivos = QStringLiteral("Ingrese un nombre|*.xls");
  dialogo.TituloDialogo = QStringLiteral("Buscar Archivos");
  dialogo.IndiceFiltro = 1;
  dialogo.OpcionDialogo = true;
  dialogo.MostrarGuardar(ventana);
  if (dialogo.NombreArchivo.isEmpty()) return;
  const QString ruta = ConExtensionXls(dialogo.NombreArchivo);
  QString causa;
  if (!ExportarGrillaHtml(ruta, grilla, ventana ? ventana->windowTitle() : QString(), &causa)) {
    TratamientoErrores2(vb::VbError(ExportacionExcel::kErrorArchivo,
                                    QStringLiteral("No se pudo grabar la planilla %1: %2").arg(ruta, causa)),
                        ui::vbCritical, QStringLiteral("CmdExcel"));
    return;
  }
  const int respuesta = ui::MsgBox(QStringLiteral("Se ha creado la planilla: ") + ruta +
                                       QStringLiteral("\r\n-Desea abrirla ahora?"),
                                   ui::vbQuestion + ui::vbYesNo, QStringLiteral("Atención"));
  if (respuesta == ui::vbYes)
    corwprint::InfoSistema::instancia().EjecutarArchivo(nullptr, QStringLiteral("open"), ruta, {}, {}, 6);
}
