#include "ExportacionHtml.h"

#include "grid/ExportacionExcel.h"

#include "data/TratamientoErrores2.h"
#include "platform/corwprint/Cp1252.h"
#include "platform/corwprint/widgets/DialogoArchivo.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QSaveFile>
#include <QWidget>

#include <algorithm>

namespace {

// A text as markup: & < > " escaped, and characters the code page lacks as
// character references, so that nothing is lost to "?".
QString html(const QString& texto) {
  QString s;
  s.reserve(texto.size());
  for (const char32_t c : texto.toUcs4()) {
    switch (c) {
      case U'&': s += QStringLiteral("&amp;"); continue;
      case U'<': s += QStringLiteral("&lt;"); continue;
      case U'>': s += QStringLiteral("&gt;"); continue;
      case U'"': s += QStringLiteral("&quot;"); continue;
      default: break;
    }
    const QString caracter = QString::fromUcs4(&c, 1);
    if (c < 0x80 || corwprint::Cp1252::encode(caracter) != "?")
      s += caracter;
    else
      s += QStringLiteral("&#%1;").arg(std::uint32_t(c));
  }
  return s;
}

QString celda(const QString& texto) {
  const QString t = vb::Trim(texto);
  return t.isEmpty() ? ExportacionHtml::EspaciosHtml(1) : html(t);
}

}  // namespace

QString ExportacionHtml::EspaciosHtml(std::int16_t n) {
  QString s;
  for (int i = 0; i < n; ++i) s += QStringLiteral("&#160;");
  return s;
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
    // The picture by its name alone: the file travels, and a folder of this
    // machine (user name included) is no part of what is sent.
    const QString fondo = QStringLiteral("stone.jpg");
    linea(QStringLiteral("<html>"));
    linea(QStringLiteral("<head>"));
    linea(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\" />"));
    linea(QStringLiteral("<title>") + html(titulo) + QStringLiteral("</title>"));
    linea(QStringLiteral("</head>"));
    linea(QStringLiteral("<body background=\"%1\" text=\"navy\">").arg(html(fondo)));
    linea(QStringLiteral("<br />"));
    linea(QStringLiteral("<h1 align=\"center\">") + html(titulo) + QStringLiteral("</h1>"));
    linea(QStringLiteral("<hr />"));
    linea(QStringLiteral("<br />"));
    linea(QStringLiteral("<br />"));
    linea(QStringLiteral("<table border=\"2\" align=\"center\">"));
    linea(QStringLiteral("<tr>"));
    const int cols = grilla.Cols();
    for (int c = 0; c < cols; ++c)
      linea(QStringLiteral("<th bgcolor=\"yellow\">") + EspaciosHtml(6) + html(vb::Trim(grilla.TextMatrix(0, c))) +
            EspaciosHtml(6) + QStringLiteral("</th>"));
    linea(QStringLiteral("</tr>"));
    for (int r = 1; r < grilla.Rows(); ++r) {
      grilla.setRow(r);
      QString fila = QStringLiteral("<tr>");
      for (int c = 0; c < cols; ++c) {
        grilla.setCol(c);
        fila += QStringLiteral("<td>") + celda(grilla.TextMatrix(r, c)) + QStringLiteral("</td>");
      }
      linea(fila + QStringLiteral("</tr>"));
    }
    linea(QStringLiteral("</table>"));
    linea(QStringLiteral("</body>"));
    linea(QStringLiteral("</html>"));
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
