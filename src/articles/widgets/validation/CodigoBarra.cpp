// The six barcodes of an article: the check digit, the same code twice in one
// article and, while saving, a code another article already holds
// (ReglasArticulo::CodigoBarra); the main one follows into the picture panel.
#include "data/Accesos.h"

#include "articles/widgets/frmMA_Articulos.h"
#include "articles/widgets/validation/CasoValidacion.h"
#include "config/EstadoConfig.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using accesos::db;

// The barcode boxes, in the order they are compared.
constexpr const char* kCodigosBarra[] = {"CodigoBarra",  "CodigoBarraDun", "CodigoBarra1",
                                         "CodigoBarra2", "CodigoBarra3",   "CodigoBarra4"};

}  // namespace

void frmMA_Articulos::casoCodigoBarra(CasoValidacion& v) {
  if (v.Valor.isEmpty()) return;
  ControlaCodigoBarra(v);
  if (Edicion.campoInvalido) return;
  if (vb::EqualsNoCase(v.Campo, u"CodigoBarra")) {
    if (QLineEdit* principal = campoPorDato(QStringLiteral("CodigoBarra"))) txtCodigoBarra->setText(principal->text());
    // A missing picture is fetched by this barcode.
    if (imglogo->pixmap().isNull()) cmdDescargar_Click();
  }
}

void frmMA_Articulos::ControlaCodigoBarra(CasoValidacion& v) {
  articulos::ReglasArticulo::Barras b;
  // Labels of articles sold by weight carry no check digit of their own.
  const QCheckBox* pesable = ChkFields.ByDataField(QStringLiteral("Pesable"));
  b.pesable = pesable && pesable->isChecked();
  b.estricto = estadoConfig().gValidaCodigoBarra;
  b.grabando = Edicion.grabando;
  const QLineEdit* codigo = campoPorDato(QStringLiteral("IdArticulo"));
  b.articulo = codigo ? vb::Trim(codigo->text()) : QString();
  for (const char* campo : kCodigosBarra)
    if (const QLineEdit* otra = campoPorDato(QLatin1String(campo))) b.otras.append({QLatin1String(campo), otra->text()});
  const auto preguntar = [](const QString& texto, const QString& titulo) {
    return ui::MsgBox(texto, ui::vbYesNo | ui::vbQuestion, titulo) == ui::vbYes;
  };
  AplicaResultado(*this, v, articulos::ReglasArticulo(db()).CodigoBarra(v.Campo, v.Valor, b, preguntar));
}
