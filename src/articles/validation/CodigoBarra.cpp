// The six barcodes of an article: the check digit, the same code twice in one
// article and, while saving, a code another article already holds.
#include "articles/validation/CodigoBarra.h"
#include "data/Accesos.h"

#include "articles/frmMA_Articulos.h"
#include "articles/validation/CasoValidacion.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/CodigoBarras.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace articulos {

bool DigitoVerificadorValido(const QString& codigo) {
  const qsizetype n = codigo.size();
  return (n == 8 || n == 13 || n == 14) && lookup::ValidaDigitoVerificador(codigo);
}

}  // namespace articulos

namespace {

using accesos::util;
using accesos::db;

// The barcode boxes and their columns, in the order they are compared.
constexpr const char* kCodigosBarra[] = {"CodigoBarra",  "CodigoBarraDun", "CodigoBarra1",
                                         "CodigoBarra2", "CodigoBarra3",   "CodigoBarra4"};

const QString kNoValido = QStringLiteral("El Código de barra ingresado no es válido.");

}  // namespace

void frmMA_Articulos::casoCodigoBarra(CasoValidacion& v) {
  if (v.Valor.isEmpty()) return;
  // Labels of articles sold by weight carry no check digit of their own.
  QCheckBox* pesable = ChkFields.ByDataField(QStringLiteral("Pesable"));
  if (!(pesable && pesable->isChecked())) {
    ControlaCodigoBarra(v);
    if (CampoInvalido) return;
  }
  if (vb::EqualsNoCase(v.Campo, u"CodigoBarra")) {
    if (QLineEdit* principal = campoPorDato(QStringLiteral("CodigoBarra"))) txtCodigoBarra->setText(principal->text());
    // A missing picture is fetched by this barcode.
    if (imglogo->pixmap().isNull()) cmdDescargar_Click();
  }
}

void frmMA_Articulos::ControlaCodigoBarra(CasoValidacion& v) {
  if (!articulos::DigitoVerificadorValido(v.Valor)) {
    if (estadoConfig().gValidaCodigoBarra) {
      v.Mensaje = kNoValido;
      CampoInvalido = true;
      return;
    }
    if (ui::MsgBox(kNoValido + QStringLiteral("\r\n¿Desea continuar igualmente?"), ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("ATENCIÓN")) != ui::vbYes) {
      v.Mensaje = QStringLiteral("Modifique el código de barra y vuelva a intentarlo.");
      CampoInvalido = true;
      return;
    }
  }

  for (const char* campo : kCodigosBarra) {
    const QString dato = QLatin1String(campo);
    if (vb::EqualsNoCase(dato, v.Campo)) continue;
    // A stored code of digits is shown right-aligned: compare the codes themselves.
    QLineEdit* otra = campoPorDato(dato);
    if (otra && vb::EqualsNoCase(v.Valor, vb::Trim(otra->text()))) {
      v.Mensaje = QStringLiteral("No puede haber dos código de barra iguales.");
      CampoInvalido = true;
      return;
    }
  }

  if (!mGrabando) return;
  // One look-up over the six columns; the first column in their order that
  // holds the code names the article.
  QLineEdit* codigo = campoPorDato(QStringLiteral("IdArticulo"));
  const QString articulo = db().SQLValue(vb::Variant(util().FormatoCodigo(codigo ? vb::Trim(codigo->text()) : QString(), 25)))
                               .toString();
  const QString barra = db().SQLValue(vb::Variant(util().FormatoCodigo(v.Valor, 25))).toString();
  QString alguna, orden;
  int n = 0;
  for (const char* campo : kCodigosBarra) {
    const QString igual = QString::fromLatin1(campo).toUpper() + QStringLiteral(" = ") + barra;
    alguna += (n ? QStringLiteral(" OR ") : QString()) + igual;
    orden += QStringLiteral(" WHEN ") + igual + QStringLiteral(" THEN ") + QString::number(++n);
  }
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT TOP 1 IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS with(nolock) WHERE "
                                     "IDARTICULO <> ") +
                          articulo + QStringLiteral(" AND (") + alguna + QStringLiteral(") ORDER BY CASE") + orden +
                          QStringLiteral(" END"),
                      rs);
  if (rs.State() == ado::adStateClosed || rs.Eof()) return;
  v.Mensaje = QStringLiteral("El código de barras se repite en el artículo ") +
              vb::Trim(util().SinNulo(rs("IdArticulo").Value()).toString()) + QStringLiteral(" - ") +
              util().SinNulo(rs("Descripcion").Value()).toString();
  CampoInvalido = true;
}
