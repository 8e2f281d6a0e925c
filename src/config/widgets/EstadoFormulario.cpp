// Saving and restoring a window's state.
#include "EstadoFormulario.h"
#include "data/Accesos.h"
#include "config/NombresGrilla.h"

#include "config/CfgInterno.h"
#include "ControlesFormulario.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>

namespace {

constexpr int kMinimoTwips = 3500;

using accesos::util;

QString nombreVentana(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString usuarioDe(const QString& otros) {
  return otros.contains(u'@') ? QString() : sesion().gUsuarioLogeado;
}

QString textoBooleano(bool b) { return vb::Variant(b).toString(); }

bool esTipo(const QString& tipo, QStringView t) { return vb::EqualsNoCase(tipo, t); }

int indiceDe(const QWidget* c) { return c->property("Index").toInt(); }

// ---- control values --------------------------------------------------------------

QString textoDe(const QWidget* c) {
  if (auto* l = qobject_cast<const QLineEdit*>(c)) return l->text();
  if (auto* t = qobject_cast<const QTextEdit*>(c)) return t->toPlainText();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(c)) return p->toPlainText();
  return c->property("Text").toString();
}

void ponerTexto(QWidget* c, const QString& texto) {
  if (auto* l = qobject_cast<QLineEdit*>(c)) l->setText(texto);
  else if (auto* t = qobject_cast<QTextEdit*>(c)) t->setPlainText(texto);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(c)) p->setPlainText(texto);
}

// Check box states as the saved numbers: 0 clear, 1 ticked, 2 greyed.
int estadoCasilla(const QCheckBox* c) {
  switch (c->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}

void ponerEstadoCasilla(QCheckBox* c, int estado) {
  static const Qt::CheckState kEstados[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
  if (estado < 0 || estado > 2) vb::Raise(vb::errInvalidPropertyValue);
  c->setCheckState(kEstados[estado]);
}

// The inner grid of a paged grid: its child of that name.
ui::FlexGrid* grillaInterna(QWidget* c) {
  const auto grillas = c->findChildren<ui::FlexGrid*>();
  for (ui::FlexGrid* g : grillas) {
    if (vb::EqualsNoCase(g->objectName(), QString::fromLatin1(nombresgrilla::kGrillaInterna))) return g;
  }
  return grillas.isEmpty() ? nullptr : grillas.first();
}

// A declared property of the control, converted to its type; error 380 when
// the control has no such property or refuses the value.
void escribirPropiedad(QObject* c, const char* nombre, const QString& valor) {
  const int i = c->metaObject()->indexOfProperty(nombre);
  if (i < 0) vb::Raise(vb::errInvalidPropertyValue);
  const QMetaProperty p = c->metaObject()->property(i);
  QVariant v(valor);
  if (p.metaType().id() != QMetaType::QString) {
    const vb::Variant numero(valor);
    if (!numero.isNumeric() || valor.isEmpty()) vb::Raise(vb::errTypeMismatch);
    v = QVariant(numero.toDouble());
  }
  if (!v.convert(p.metaType()) || !p.write(c, v)) vb::Raise(vb::errInvalidPropertyValue);
}

int columnasDe(const QAbstractItemView* v) { return v->model() ? v->model()->columnCount() : 0; }
QString encabezado(const QAbstractItemView* v, int col) {
  return v->model()->headerData(col, Qt::Horizontal).toString();
}

// ---- saving ------------------------------------------------------------------------

using Fila = FilaEstado;

// Index 0 of "Txtfields" shows the record's key, which a saved value must
// never replace.
bool esClaveDeTxtfields(const QWidget* c, const QString& datafield) {
  if (!vb::EqualsNoCase(controles::NombreControl(c), u"Txtfields")) return false;
  if (!util().EsElementoDeArreglo(c) || indiceDe(c) != 0) return false;
  return util().EstaEnLista(datafield, {vb::Variant("Codigo"), vb::Variant("Cuenta")}) ||
         util().EstaEnLista(vb::Left(datafield, 2), {vb::Variant("ID")});
}

// The rows of one control; `llevado` takes the data-field part the window's
// own rows carry.
void filasDeControl(QWidget* c, bool listas, QList<Fila>& filas, QString& llevado) {
  const QString tipo = controles::TipoControl(c);
  const QString nombre = controles::NombreControl(c);
  const bool enArreglo = util().EsElementoDeArreglo(c);
  auto fila = [&](const QString& propiedad, const QString& df, const QString& valor) {
    filas << Fila{tipo, nombre, propiedad, df, valor};
  };
  if (esTipo(tipo, u"TextBox")) {
    const QString df = ui::DataField(c);
    llevado = df;
    if (!esClaveDeTxtfields(c, df)) fila(QStringLiteral("Text"), df, textoDe(c));
  } else if (esTipo(tipo, u"CheckBox")) {
    llevado = enArreglo ? QString::number(indiceDe(c)) : ui::DataField(c);
    auto* casilla = qobject_cast<QCheckBox*>(c);
    fila(QStringLiteral("Value"), llevado, QString::number(casilla ? estadoCasilla(casilla) : 0));
  } else if (esTipo(tipo, u"OptionButton")) {
    llevado = enArreglo ? QString::number(indiceDe(c)) : nombre;
    auto* opcion = qobject_cast<QAbstractButton*>(c);
    fila(QStringLiteral("Value"), llevado, textoBooleano(opcion && opcion->isChecked()));
  } else if (esTipo(tipo, u"ComboBox")) {
    llevado = ui::DataField(c);
    auto* combo = qobject_cast<QComboBox*>(c);
    fila(QStringLiteral("ListIndex"), llevado, QString::number(combo ? combo->currentIndex() : -1));
  } else if (esTipo(tipo, u"ListBox")) {
    if (!listas) return;
    llevado = ui::DataField(c);
    auto* vista = qobject_cast<QAbstractItemView*>(c);
    if (!vista || !vista->model()) return;
    for (int i = 0; i < vista->model()->rowCount(); ++i) {
      const QModelIndex item = vista->model()->index(i, 0);
      fila(QStringLiteral("List"), llevado, item.data().toString());
      fila(QStringLiteral("Selected"), llevado,
           textoBooleano(vista->selectionModel() && vista->selectionModel()->isSelected(item)));
    }
  } else if (esTipo(tipo, u"ListView")) {
    auto* vista = qobject_cast<QTreeView*>(c);
    if (!vista || columnasDe(vista) == 0) return;
    const int n = columnasDe(vista);
    for (int i = 0; i < n; ++i)
      fila(QStringLiteral("ColWidth"), encabezado(vista, i),
           QString::number(ui::PixelsToTwips(vista->header()->sectionSize(i))));
    for (int i = 0; i < n; ++i)
      fila(QStringLiteral("ColPosition"), encabezado(vista, i), QString::number(vista->header()->visualIndex(i) + 1));
    llevado = encabezado(vista, n - 1);
  } else if (esTipo(tipo, QString::fromLatin1(nombresgrilla::kTipo))) {
    llevado.clear();
    fila(QString::fromLatin1(nombresgrilla::kPageSize), {}, c->property(nombresgrilla::kPageSize).toString());
    fila(QString::fromLatin1(nombresgrilla::kCamposSel), {}, c->property(nombresgrilla::kCamposSel).toString());
    if (ui::FlexGrid* g = grillaInterna(c)) {
      for (int col = 0; col < g->Cols(); ++col)
        fila(QStringLiteral("ColWidth"), {}, col == g->Cols() - 1 ? QStringLiteral("0") : QString::number(g->ColWidth(col)));
    }
  }
}

// ---- restoring ---------------------------------------------------------------------

QString claveMapa(const QString& tipo, const QString& nombre, const QString& df, const QString& propiedad) {
  return vb::UCase(vb::Trim(tipo)) + u'|' + vb::UCase(vb::Trim(nombre)) + u'|' + vb::UCase(vb::Trim(df)) + u'|' +
         vb::UCase(vb::Trim(propiedad));
}

using Mapa = QHash<QString, QStringList>;

// Reads the saved rows; false when they could not be read.
bool leerFilas(DB_Dll& db, const QString& clave, const QString& usuario, Mapa& mapa) {
  const std::optional<QList<FilaEstado>> filas = DatosEstadoFormulario(db).Leer(clave, usuario);
  if (!filas) return false;
  for (const FilaEstado& f : *filas) mapa[claveMapa(f.tipo, f.nombre, f.datafield, f.propiedad)] << f.valor;
  return true;
}

void ponerAnchos(QWidget* grilla, const QStringList& anchos) {
  ui::FlexGrid* g = grillaInterna(grilla);
  if (!g) vb::Raise(vb::errObjectVarNotSet);
  int col = 0;
  for (const QString& ancho : anchos) g->setColWidth(col++, int(vb::Val(ancho)));
  if (col > 0) g->setColWidth(col - 1, 0);
}

// Saved widths and positions of a list view's columns, found by their header.
void ponerColumnas(QTreeView* vista, const QString& tipo, const QString& nombre, const Mapa& mapa) {
  const int n = columnasDe(vista);
  for (int i = 0; i < n; ++i) {
    const auto ancho = mapa.constFind(claveMapa(tipo, nombre, encabezado(vista, i), QStringLiteral("ColWidth")));
    if (ancho != mapa.constEnd()) vista->header()->resizeSection(i, ui::TwipsToPixels(int(vb::Val(ancho->first()))));
  }
  for (int i = 0; i < n; ++i) {
    const auto posicion = mapa.constFind(claveMapa(tipo, nombre, encabezado(vista, i), QStringLiteral("ColPosition")));
    const int destino = int(vb::Val(posicion != mapa.constEnd() ? posicion->first() : QString())) - 1;
    if (destino >= 0 && destino < n) vista->header()->moveSection(vista->header()->visualIndex(i), destino);
  }
}

// One control; `llevado` takes the data-field part the window's rows use.
void restaurarControl(QWidget* c, const Mapa& mapa, const QString& soloNombre, QString& llevado) {
  const QString tipo = controles::TipoControl(c);
  const QString nombre = controles::NombreControl(c);
  const bool enArreglo = util().EsElementoDeArreglo(c);
  const bool consultar = soloNombre.isEmpty() || vb::EqualsNoCase(soloNombre, nombre);
  auto buscar = [&](const QString& df, const QString& propiedad) -> const QStringList* {
    if (!consultar) return nullptr;
    const auto it = mapa.constFind(claveMapa(tipo, nombre, df, propiedad));
    return it == mapa.constEnd() ? nullptr : &*it;
  };
  if (esTipo(tipo, u"TextBox")) {
    llevado = ui::DataField(c);
    if (const auto* v = buscar(llevado, QStringLiteral("Text"))) ponerTexto(c, vb::Trim(v->first()));
  } else if (esTipo(tipo, u"CheckBox")) {
    llevado = enArreglo ? QString::number(indiceDe(c)) : ui::DataField(c);
    if (const auto* v = buscar(llevado, QStringLiteral("Value"))) {
      if (auto* casilla = qobject_cast<QCheckBox*>(c)) ponerEstadoCasilla(casilla, int(vb::Val(v->first())));
    }
  } else if (esTipo(tipo, u"OptionButton")) {
    llevado = enArreglo ? QString::number(indiceDe(c)) : nombre;
    if (const auto* v = buscar(llevado, QStringLiteral("Value"))) {
      const bool marcado = vb::Variant(vb::Trim(v->first())).toBool();
      if (auto* opcion = qobject_cast<QAbstractButton*>(c)) opcion->setChecked(marcado);
    }
  } else if (esTipo(tipo, u"ComboBox")) {
    llevado = ui::DataField(c);
    // The template list is never restored: selecting in it applies a template.
    if (vb::EqualsNoCase(nombre, u"CboPlantilla")) return;
    if (const auto* v = buscar(llevado, QStringLiteral("ListIndex"))) {
      const int indice = int(vb::Val(v->first()));
      auto* combo = qobject_cast<QComboBox*>(c);
      if (combo && indice > 0) {
        if (indice >= combo->count()) vb::Raise(vb::errInvalidPropertyValue);
        combo->setCurrentIndex(indice);
      }
    }
  } else if (esTipo(tipo, u"ListView")) {
    auto* vista = qobject_cast<QTreeView*>(c);
    if (!vista || columnasDe(vista) == 0) return;
    // The save carried the last header into the window's rows; so does the restore.
    llevado = encabezado(vista, columnasDe(vista) - 1);
    if (consultar && !c->property("CheckBoxes").toBool()) ponerColumnas(vista, tipo, nombre, mapa);
  } else if (esTipo(tipo, QString::fromLatin1(nombresgrilla::kTipo))) {
    llevado.clear();
    for (const char* propiedad : {nombresgrilla::kPageSize, nombresgrilla::kCamposSel})
      if (const auto* v = buscar({}, QString::fromLatin1(propiedad))) escribirPropiedad(c, propiedad, vb::Trim(v->first()));
    if (const auto* v = buscar({}, QStringLiteral("ColWidth"))) ponerAnchos(c, *v);
  }
}

bool bordeFijo(const QWidget* ventana) {
  const QVariant borde = ventana->property("BorderStyle");
  if (borde.isValid()) {
    const int b = borde.toInt();
    return b == 1 || b == 3 || b == 4;
  }
  return ventana->minimumSize() == ventana->maximumSize();
}

void restaurarVentana(QWidget* ventana, const Mapa& mapa, const QString& llevado) {
  const QString nombre = nombreVentana(ventana);
  auto valor = [&](const char* propiedad, int actual) {
    const auto it = mapa.constFind(claveMapa(nombre, nombre, llevado, QString::fromLatin1(propiedad)));
    return it == mapa.constEnd() ? actual : ui::TwipsToPixels(int(vb::Val(it->first())));
  };
  ventana->move(valor("Left", ventana->x()), valor("Top", ventana->y()));
  if (!bordeFijo(ventana)) ventana->resize(valor("Width", ventana->width()), valor("Height", ventana->height()));

  // Keep the window on the screen and usable.
  const QScreen* pantalla = ventana->screen();
  if (!pantalla) return;
  const int anchoPantalla = ui::PixelsToTwips(pantalla->geometry().width());
  const int altoPantalla = ui::PixelsToTwips(pantalla->geometry().height());
  int izquierda = ui::PixelsToTwips(ventana->x());
  int arriba = ui::PixelsToTwips(ventana->y());
  int ancho = ui::PixelsToTwips(ventana->width());
  int alto = ui::PixelsToTwips(ventana->height());
  if (izquierda < 0 || izquierda > anchoPantalla) izquierda = 0;
  if (arriba < 0 || arriba > altoPantalla) arriba = 0;
  if (ancho > anchoPantalla) ancho = anchoPantalla;
  if (ancho < kMinimoTwips) ancho = kMinimoTwips;
  if (alto < kMinimoTwips) alto = kMinimoTwips;
  ventana->move(ui::TwipsToPixels(izquierda), ui::TwipsToPixels(arriba));
  ventana->resize(ui::TwipsToPixels(ancho), ui::TwipsToPixels(alto));
}

}  // namespace

bool GuardaUltimosValoresDB(QWidget* Form, const QString& OtrosParametros, const QString& OnlyObjectName,
                            bool GuardaListas) {
  if (!Form) return false;
  const QString nombre = nombreVentana(Form);
  const QString clave = nombre + OtrosParametros;
  const QString usuario = usuarioDe(OtrosParametros);

  // Every row is built before the table is touched.
  QList<Fila> filas;
  QString llevado;
  for (QWidget* c : controles::ControlesDe(Form)) filasDeControl(c, GuardaListas, filas, llevado);
  if (OtrosParametros.isEmpty()) {
    const QRect g(ui::PixelsToTwips(Form->x()), ui::PixelsToTwips(Form->y()), ui::PixelsToTwips(Form->width()),
                  ui::PixelsToTwips(Form->height()));
    filas << Fila{nombre, nombre, QStringLiteral("Top"), llevado, QString::number(g.y())}
          << Fila{nombre, nombre, QStringLiteral("Left"), llevado, QString::number(g.x())}
          << Fila{nombre, nombre, QStringLiteral("Width"), llevado, QString::number(g.width())}
          << Fila{nombre, nombre, QStringLiteral("Height"), llevado, QString::number(g.height())};
  }

  if (OnlyObjectName.isEmpty()) return ReemplazaEstadoGuardado(clave, usuario, {}, filas);
  QList<Fila> delObjeto;
  for (const Fila& f : filas)
    if (vb::EqualsNoCase(OnlyObjectName, f.tipo) || vb::EqualsNoCase(OnlyObjectName, f.nombre)) delObjeto << f;
  return ReemplazaEstadoGuardado(clave, usuario, OnlyObjectName, delObjeto);
}

bool ReemplazaEstadoGuardado(const QString& Clave, const QString& Usuario, const QString& Nombre,
                             const QList<FilaEstado>& Filas) {
  try {
    DatosEstadoFormulario(sesion().gDB()).Reemplazar(Clave, Usuario, Nombre, Filas);
    return true;
  } catch (const vb::VbError&) {
    // A refused statement, or a transaction that could not begin or end:
    // nothing was kept, and the caller is told so.
    return false;
  }
}

void RecuperaUltimosValoresDB(QWidget* Form, const QString& OtrosParametros, const QString& OnlyObjectName) {
  if (!Form) return;
  const QString clave = nombreVentana(Form) + OtrosParametros;
  Mapa mapa;
  if (!leerFilas(sesion().gDB(), clave, usuarioDe(OtrosParametros), mapa)) return;

  QString llevado;
  for (QWidget* c : controles::ControlesDe(Form)) {
    // A value the control refuses ends the work on that control only.
    try {
      restaurarControl(c, mapa, OnlyObjectName, llevado);
    } catch (const vb::VbError&) {
      // A saved value that no longer fits its control is dropped without a word: restoring is a convenience.
    }
  }
  if (OtrosParametros.isEmpty()) restaurarVentana(Form, mapa, llevado);
}
