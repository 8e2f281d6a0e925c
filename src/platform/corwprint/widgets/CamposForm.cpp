#include "CamposForm.h"

#include "platform/corwprint/FilaDatos.h"
#include "platform/corwprint/Propiedades.h"
#include "platform/corwprint/ProveedorEsquema.h"
#include "platform/ui/ControlData.h"
#include "platform/vb/Regional.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace corwprint {

namespace {

std::shared_ptr<ProveedorEsquema>& proveedor() {
  static std::shared_ptr<ProveedorEsquema> p;
  return p;
}

QString campoDe(const QWidget* w) { return w ? ui::DataField(w) : QString(); }

bool esMiembroDe(const QWidget* w, const QString& arreglo) {
  const QString nombre = w->objectName();
  if (nombre.compare(arreglo, Qt::CaseInsensitive) == 0) return true;
  if (nombre.size() <= arreglo.size() || !nombre.startsWith(arreglo, Qt::CaseInsensitive)) return false;
  const QChar sigue = nombre[arreglo.size()];
  return sigue == u'(' || sigue == u'[' || sigue == u'_';
}

bool esMiembroCero(const QWidget* w) {
  const QVariant indice = w->property(kPropIndex);
  return indice.isValid() && indice.toInt() == 0;
}

QString textoDe(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

bool marcado(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return false;
  if (v.type() == vb::VarType::String) {
    const QString t = v.toString().trimmed();
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok ? n != 0 : t.compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0;
  }
  return v.toDouble() != 0;
}

// Puts a value into a control as the user would see it; a Null or Empty
// value blanks it.
void asignar(QWidget* w, const vb::Variant& valor) {
  const QString texto = textoDe(valor);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(texto);
  else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setPlainText(texto);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(texto);
  else if (auto* c = qobject_cast<QCheckBox*>(w)) c->setCheckState(marcado(valor) ? Qt::Checked : Qt::Unchecked);
  else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(texto);
  else if (auto* s = qobject_cast<QAbstractSpinBox*>(w); s && texto.isEmpty()) s->clear();
  else if (auto* cb = qobject_cast<QComboBox*>(w)) {
    if (cb->isEditable()) cb->setEditText(texto);
    else cb->setCurrentIndex(texto.isEmpty() ? -1 : cb->findText(texto, Qt::MatchFixedString));
  }
}

QString textoSinSeleccion(const QWidget* control) {
  if (const auto* e = qobject_cast<const QLineEdit*>(control)) {
    QString t = e->text();
    if (e->hasSelectedText()) t.remove(e->selectionStart(), e->selectedText().size());
    return t;
  }
  if (const auto* t = qobject_cast<const QTextEdit*>(control)) return t->toPlainText();
  if (const auto* p = qobject_cast<const QPlainTextEdit*>(control)) return p->toPlainText();
  if (const auto* c = qobject_cast<const QComboBox*>(control)) return c->currentText();
  return {};
}

bool puedeRecibirFoco(const QWidget* w, const QWidget* ventana) {
  return w->window() == ventana && w->isEnabled() && w->isVisibleTo(ventana) && !w->focusProxy() &&
         (w->focusPolicy() & Qt::TabFocus);
}

}  // namespace

void CamposForm::setProveedorEsquema(std::shared_ptr<ProveedorEsquema> p) { proveedor() = std::move(p); }
std::shared_ptr<ProveedorEsquema> CamposForm::proveedorEsquema() { return proveedor(); }

int CamposForm::IndiceCampo(const QString& campo, const QList<QWidget*>& arreglo) const {
  for (int i = 0; i < arreglo.size(); ++i) {
    const QWidget* w = arreglo[i];
    if (!w || campoDe(w).compare(campo, Qt::CaseInsensitive) != 0) continue;
    const QVariant indice = w->property(kPropIndex);
    return indice.isValid() ? indice.toInt() : i;
  }
  return -1;
}

bool CamposForm::EsTeclaAvance(int keyCode) const {
  return keyCode == kEnter || keyCode == kAbajo || keyCode == kArriba;
}

bool CamposForm::MoverFoco(int keyCode, QWidget* desde) const {
  if (!EsTeclaAvance(keyCode)) return false;
  QWidget* inicio = desde ? desde : QApplication::focusWidget();
  if (!inicio) return false;
  const bool adelante = keyCode != kArriba;
  const QWidget* ventana = inicio->window();
  for (QWidget* w = inicio;;) {
    w = adelante ? w->nextInFocusChain() : w->previousInFocusChain();
    if (!w || w == inicio) return false;
    if (puedeRecibirFoco(w, ventana)) {
      w->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
}

void CamposForm::FiltrarTecla(QWidget* control, int& keyAscii) const {
  if (!control || keyAscii < 32 || keyAscii == 127) return;
  const QString tipo = control->property(kPropTipoDato).toString().trimmed().toUpper();
  const bool digito = keyAscii >= '0' && keyAscii <= '9';
  if (tipo == QStringLiteral("N")) {
    if (digito || keyAscii == '-') return;
    if (keyAscii == '.' || keyAscii == ',') {
      const QString separador = CaracterDecimal();
      keyAscii = textoSinSeleccion(control).contains(separador) ? 0 : separador.at(0).unicode();
      return;
    }
    keyAscii = 0;
  } else if (tipo == QStringLiteral("F")) {
    if (!digito && keyAscii != '/') keyAscii = 0;
  }
}

// The regional one: a number typed reads and shows as every other number does.
QString CamposForm::CaracterDecimal() const { return QString(vb::numberSeparators().decimal); }

void CamposForm::SeleccionarTexto(QWidget* control) const {
  if (auto* e = qobject_cast<QLineEdit*>(control)) e->selectAll();
  else if (auto* t = qobject_cast<QTextEdit*>(control)) t->selectAll();
  else if (auto* p = qobject_cast<QPlainTextEdit*>(control)) p->selectAll();
  else if (auto* s = qobject_cast<QAbstractSpinBox*>(control)) s->selectAll();
  else if (auto* c = qobject_cast<QComboBox*>(control); c && c->lineEdit()) c->lineEdit()->selectAll();
}

void CamposForm::LimpiarCampos(QWidget* ventana, int modo, const QString& respetar, const QString& arreglo) const {
  if (!ventana) return;
  QStringList respetados;
  for (const QString& r : respetar.split(u',', Qt::SkipEmptyParts)) respetados << r.trimmed();
  for (QWidget* w : ventana->findChildren<QWidget*>()) {
    const QString campo = campoDe(w);
    if (arreglo.isEmpty() ? campo.isEmpty() : !esMiembroDe(w, arreglo)) continue;
    if (modo == 1 && esMiembroCero(w)) continue;
    if (!campo.isEmpty() && respetados.contains(campo, Qt::CaseInsensitive)) continue;
    asignar(w, vb::Variant());
  }
}

void CamposForm::PrepararCampos(const QList<QWidget*>& arreglo, const QString& tabla, const QString& conexion) const {
  const auto p = proveedor();
  if (!p) return;
  QHash<QString, ColumnaTabla> columnas;
  for (const ColumnaTabla& c : p->ColumnasTabla(tabla, conexion)) columnas.insert(c.nombre.toUpper(), c);
  for (QWidget* w : arreglo) {
    const auto c = columnas.constFind(campoDe(w).toUpper());
    if (!w || c == columnas.cend()) continue;
    const char* tipo = c->tipo == ColumnaTabla::Tipo::Numero ? "N" : c->tipo == ColumnaTabla::Tipo::Fecha ? "F" : "T";
    w->setProperty(kPropTipoDato, QString::fromLatin1(tipo));
    if (auto* e = qobject_cast<QLineEdit*>(w); e && c->tipo == ColumnaTabla::Tipo::Texto && c->ancho > 0)
      ui::SetMaxLength(e, c->ancho);
  }
}

void CamposForm::MostrarRegistro(const QList<QWidget*>& arreglo, const FilaDatos& fila) const {
  QHash<QString, QString> columnas;  // upper-case name -> name as the row gives it
  for (const QString& c : fila.Columnas()) columnas.insert(c.toUpper(), c);
  for (QWidget* w : arreglo) {
    const auto c = columnas.constFind(campoDe(w).toUpper());
    if (!w || c == columnas.cend()) continue;
    asignar(w, fila.Valor(*c));
  }
}

}  // namespace corwprint
