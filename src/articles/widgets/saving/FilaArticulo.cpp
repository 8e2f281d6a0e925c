// The article row of a save: every bound box, flag and setting of the window
// as one INSERT or UPDATE of V_MA_ARTICULOS, and the article's categories
// rewritten whole. Values reach SQL only through the literal routine.
#include "articles/widgets/frmMA_Articulos.h"
#include "articles/widgets/saving/Grabacion.h"
#include "articles/validation/PreciosArticulo.h"
#include "data/Accesos.h"

#include "common/EstadoComun.h"
#include "common/Formato.h"
#include "common/SentenciaSQL.h"

#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>

namespace {

using accesos::util;

bool es(const QString& campo, std::initializer_list<QStringView> nombres) {
  for (QStringView n : nombres)
    if (vb::EqualsNoCase(campo, n)) return true;
  return false;
}

// Whether `campo` is `base` followed by a digit from 1 to `hasta`.
bool numerado(const QString& campo, QStringView base, int hasta) {
  if (campo.size() != base.size() + 1 || !vb::EqualsNoCase(QStringView(campo).left(base.size()), base)) return false;
  const int n = campo.back().digitValue();
  return n >= 1 && n <= hasta;
}

// A whole number of `digitos` digits with zeros on the left; any other text
// stays as typed.
QString rellenaConCeros(const QString& texto, int digitos) {
  bool ok = false;
  const qlonglong n = texto.toLongLong(&ok);
  if (!ok || n < 0 || texto.contains(u'+')) return texto;
  return QString::number(n).rightJustified(digitos, u'0');
}

// The server's date and time in the one form every engine reads the same.
QString fechaServidorSql() { return common::FechaServidor().toQDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

}  // namespace

void frmMA_Articulos::PreparaFilaArticulo() {
  QCheckBox* usaTalle = ChkFields.ByDataField(QStringLiteral("UsaTalle"));
  QCheckBox* pideMedidas = ChkFields.ByDataField(QStringLiteral("PideMedidas"));
  if (!(usaTalle && usaTalle->isChecked()) && !(pideMedidas && pideMedidas->isChecked())) {
    campoPorDato(QStringLiteral("Ancho"))->setText(vb::Trim(TxtCondicionMayor->text()));
    campoPorDato(QStringLiteral("Espesor"))->setText(vb::Trim(TxtCondicionClase->text()));
  }
  QCheckBox* pesable = ChkFields.ByDataField(QStringLiteral("Pesable"));
  QLineEdit* barra = campoPorDato(QStringLiteral("CodigoBarra"));
  if (pesable && pesable->isChecked() && vb::Trim(barra->text()).isEmpty())
    barra->setText(rellenaConCeros(vb::Trim(campoPorDato(QStringLiteral("IdArticulo"))->text()), Edicion.ajustes.digitosBalanza));
}

namespace articulos::grabacion {

QList<ValorFila> valoresFilaArticulo(frmMA_Articulos& v, const vb::Currency& costoGuardado) {
  QList<ValorFila> valores;
  // Text pairs keep the value as given; the builder quotes and escapes it.
  auto textoSql = [&](const QString& columna, const QString& valor) {
    valores.append({columna, valor, ValorFila::Texto});
  };
  auto segunTipo = [&](const QString& columna, const QString& valor) {
    valores.append({columna, valor, ValorFila::SegunTipo});
  };
  auto marcada = [](const QCheckBox* c) { return c && c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };

  QCheckBox* perecedero = v.ChkFields.ByDataField(QStringLiteral("Perecedero"));
  QString costoTexto;
  for (QLineEdit* caja : v.txtFields) {
    const QString dato = vb::Trim(ui::DataField(caja));
    if (dato.isEmpty()) continue;
    const QString valor = caja->text();
    const QString recortado = vb::Trim(valor);
    if (es(dato, {u"IdArticulo"})) {
      QString codigo = recortado;
      if (v.Edicion.EsAlta() && v.Edicion.ajustes.rellenarCodigo && v.Edicion.ajustes.anchoCodigo > 0) codigo = rellenaConCeros(codigo, v.Edicion.ajustes.anchoCodigo);
      textoSql(dato, util().FormatoCodigo(codigo, 25));
    } else if (es(dato, {u"CuentaProveedor", u"IdFamilia"})) {
      textoSql(dato, recortado.isEmpty() ? QStringLiteral("NULL") : recortado);
    } else if (es(dato, {u"TasaIVA"})) {
      valores.append({dato, valor, ValorFila::Numero});
    } else if (numerado(dato, u"UMCB", 4)) {
      textoSql(dato, util().FormatoCodigo(valor, 4));
    } else if (numerado(dato, u"CODIGOBARRA", 4)) {
      textoSql(dato, util().FormatoCodigo(valor, 25));
    } else if (es(dato, {u"CuentaContable"})) {
      textoSql(dato, recortado.isEmpty() ? v.Edicion.ajustes.cuentaVentas : valor);
    } else if (es(dato, {u"CuentaContableC"})) {
      textoSql(dato, recortado.isEmpty() ? v.Edicion.ajustes.cuentaCompras : valor);
    } else if (es(dato, {u"Procedencia"})) {
      if (v.ChkProduccion->isChecked())
        caja->setText(QStringLiteral("PRODUCCION"));
      else if (vb::EqualsNoCase(recortado, u"PRODUCCION"))
        caja->clear();
      textoSql(dato, caja->text());
    } else if (es(dato, {u"IDCategoria", u"Utl_P1", u"Utl_P2", u"Utl_P3", u"Utl_P4", u"Utl_P5", u"Utl_P6", u"Utl_P7",
                         u"Utl_P8", u"FhUltimoCosto", u"FhAlta", u"NLCCuentaProveedor", u"NLCCodigoArt", u"NLCCosto"})) {
      continue;
    } else if (es(dato, {u"Largo"})) {
      // Days to expiry for a perishable article; a blank length is no length.
      if (perecedero && perecedero->isChecked())
        segunTipo(dato, util().ValorMoneda(v.TxtDiasCaducidad->text()).toString());
      else
        segunTipo(dato, recortado.isEmpty() ? QStringLiteral("NULL") : valor);
    } else if (es(dato, {u"URL1"})) {
      if (!v.UsaProcedenciaComoId()) segunTipo(dato, valor);
    } else {
      if (es(dato, {u"Costo"})) costoTexto = valor;
      segunTipo(dato, valor);
    }
  }

  for (QCheckBox* box : v.ChkFields) {
    const QString dato = vb::Trim(ui::DataField(box));
    if (dato.isEmpty() || vb::EqualsNoCase(dato, u"URL1")) continue;
    textoSql(dato, !box->isHidden() && box->checkState() != Qt::Unchecked ? QStringLiteral("1") : QStringLiteral("0"));
  }

  // Custom attributes: only columns the table really has.
  using Atributo = articulos::ColumnasAtributos;
  for (int fila = 1; fila < v.MSFlexGrid5->Rows(); ++fila) {
    const QString nombre = QStringLiteral("P_") + vb::Trim(v.Edicion.filasAtributos.Texto(fila, Atributo::Campo));
    if (nombre.size() > 2 && v.Edicion.columnas.Tiene(nombre))
      textoSql(nombre, v.Edicion.filasAtributos.Texto(fila, Atributo::Valor));
  }
  textoSql(QStringLiteral("Usuario"), vb::Trim(v.LblUsuario->text()));
  textoSql(QStringLiteral("ActualizaCosto"), marcada(v.chkCosto));
  textoSql(QStringLiteral("InsumosPorPorcentaje"), marcada(v.ChkInsumosPorPorcentaje));
  QCheckBox* usaTalle = v.ChkFields.ByDataField(QStringLiteral("UsaTalle"));
  if (usaTalle && usaTalle->isChecked()) {
    textoSql(QStringLiteral("TalleDefault"), vb::Trim(v.dpdTalle->currentText()));
    textoSql(QStringLiteral("ColorDefault"), vb::Trim(v.dpdColor->currentText()));
    textoSql(QStringLiteral("SexoDefault"), v.dpdSexo->currentText().right(1));
  } else {
    textoSql(QStringLiteral("ColorDefault"), vb::Trim(v.TxtCondicionMayor1->text()));
    textoSql(QStringLiteral("SexoDefault"), vb::Trim(v.TxtCondicionClase1->text()));
  }
  if (!v.CmbMoneda->isHidden())
    textoSql(QStringLiteral("Moneda"), util().FormatoCodigo(QString::number(v.CmbMoneda->currentIndex() + 1), 4));
  if (util().ValorMoneda(costoTexto) != costoGuardado) textoSql(QStringLiteral("FhUltimoCosto"), fechaServidorSql());
  if (v.Edicion.EsAlta()) textoSql(QStringLiteral("FhAlta"), fechaServidorSql());
  return valores;
}

}  // namespace articulos::grabacion

bool frmMA_Articulos::ComparaPreciosConGuardado() const {
  if (!Edicion.guardado) return true;
  const articulos::ArticuloLeido& guardado = *Edicion.guardado;
  QList<std::pair<QString, QString>> cajas;
  for (const QString& dato : articulos::CamposDePrecio())
    if (const QLineEdit* caja = campoPorDato(dato)) cajas.append({dato, caja->text()});
  const QLineEdit* politica = campoPorDato(QStringLiteral("PoliticaPrecios"));
  return articulos::PreciosCambiados(cajas, politica ? std::optional<QString>(politica->text()) : std::nullopt,
                                     [&guardado](const QString& columna) { return guardado.Valor(columna); });
}
