// kt-captura SALIDA.png [--lista CODIGO] [--ancho W] [--alto H] TEXTO_DE_INICIO
// kt-captura SALIDA.png --articulo CODIGO [--pestana N[.M]] TEXTO_DE_INICIO
//
// Starts the session as the program does (the launch text as its command
// line), opens the price-list window, types the list code into its box and
// moves on with Enter, presses "Cargar Lista", waits for the page and saves
// the window's picture. With --articulo it starts the article master
// program instead, with the article as its start parameter, shows tab N of
// the window (and tab M of the general tab's inner tabs) and saves the
// window's picture at the window's own size. Ends with a non-zero code when
// the start fails, the page or the article does not arrive or the picture
// cannot be written.
#include "app/Articulos.h"
#include "app/Tarifario.h"
#include "articles/widgets/EstadoArticulos.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/TerminarPrograma.h"
#include "grid/widgets/CvDbGrid.h"
#include "pricelists/EstadoTarifario.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>
#include <QThread>

namespace {

QTextStream err(stderr);

const char* const kUso =
    "uso: kt-captura SALIDA.png [--lista CODIGO] [--ancho W] [--alto H] TEXTO_DE_INICIO\n"
    "       kt-captura SALIDA.png --articulo CODIGO [--pestana N[.M]] TEXTO_DE_INICIO\n"
    "  TEXTO_DE_INICIO  el del programa, p. ej. \" ; @server=sqlite:DIR; @dbname=demo; @usuario=ADMIN; "
    "@Password=admin;\"\n";

struct Opciones {
  QString salida;
  QString lista = QStringLiteral("1");
  int ancho = 1280;
  int alto = 800;
  QString inicio;
  QString articulo;
  int pestana = 0;
  int subpestana = 0;
};

bool leerOpciones(const QStringList& args, Opciones* o) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const auto valor = [&] { return i + 1 < args.size() ? args[++i] : QString(); };
    if (a == QLatin1String("--lista")) o->lista = valor();
    else if (a == QLatin1String("--ancho")) o->ancho = valor().toInt();
    else if (a == QLatin1String("--alto")) o->alto = valor().toInt();
    else if (a == QLatin1String("--articulo")) o->articulo = valor();
    else if (a == QLatin1String("--pestana")) {
      const QStringList partes = valor().split(u'.');
      o->pestana = partes.value(0).toInt();
      o->subpestana = partes.value(1).toInt();
    }
    else if (o->salida.isEmpty()) o->salida = a;
    else if (o->inicio.isEmpty()) o->inicio = a;
    else return false;
  }
  return !o->salida.isEmpty() && !o->inicio.isEmpty() && !o->lista.isEmpty() && o->ancho > 0 && o->alto > 0;
}

// Lets the window finish what it posted (layout, painting) for a while.
void asentar(int ms) {
  const QDeadlineTimer fin(ms);
  while (!fin.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
}

void tecla(QWidget* w, int key) {
  QKeyEvent baja(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &baja);
  QKeyEvent sube(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &sube);
}

// The article master program with the article loaded by its start
// parameter, as `scripts/run articulos "@IdArticulo=7;"` shows it.
int capturaArticulo(const Opciones& o) {
  const QString codigo = o.articulo.trimmed();
  if (codigo.isEmpty() || codigo.contains(u';')) {
    err << kUso;
    return 2;
  }
  vb::App::setEXEName(QStringLiteral("articulos"));
  vb::App::setTitle(QStringLiteral("Maestro de Articulos"));
  ui::SetAppTitle(vb::App::Title());
  vb::App::setCommand(o.inicio + QStringLiteral(" @IdArticulo=") + codigo + u';');
  bool terminado = false;
  setTerminarPrograma([&terminado] { terminado = true; });
  if (!MainArticulos() || terminado) {
    err << "kt-captura: el programa de artículos no arrancó con ese texto de inicio\n";
    return 1;
  }
  frmMA_Articulos& v = Articulos();
  v.move(0, 0);
  v.activateWindow();
  asentar(500);
  if (!v.Edicion.EsModificacion()) {
    err << "kt-captura: no se cargó el artículo " << codigo << "\n";
    return 1;
  }
  if (o.pestana < 0 || o.pestana >= v.SSTab1->count() || o.subpestana < 0 || o.subpestana >= v.SSTab2->count()) {
    err << "kt-captura: no hay pestaña " << o.pestana << "." << o.subpestana << "\n";
    return 2;
  }
  v.SSTab1->setCurrentIndex(o.pestana);
  v.SSTab2->setCurrentIndex(o.subpestana);
  asentar(500);
  const bool grabada = v.grab().save(o.salida, "PNG");
  v.close();
  asentar(50);
  if (!grabada) {
    err << "kt-captura: no se pudo escribir " << o.salida << "\n";
    return 1;
  }
  QTextStream(stdout) << o.salida << ": artículo " << codigo << ", pestaña " << o.pestana << "." << o.subpestana
                      << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Opciones o;
  if (!leerOpciones(app.arguments().mid(1), &o)) {
    err << kUso;
    return 2;
  }
  if (!o.articulo.isNull()) return capturaArticulo(o);
  ui::SetAppTitle(vb::App::Title());
  vb::App::setCommand(o.inicio);
  // A failed start ends here with an error code, not the program's silent end.
  bool terminado = false;
  setTerminarPrograma([&terminado] { terminado = true; });
  if (!Main() || terminado) {
    err << "kt-captura: el programa no arrancó con ese texto de inicio\n";
    return 1;
  }
  FrmTarifario* v = estadoTarifario().ventana;
  if (!v) {
    err << "kt-captura: no se abrió la ventana de listas de precios\n";
    return 1;
  }
  // The program shows the window maximized; without a window manager the
  // screen's size has to be given.
  v->setGeometry(0, 0, o.ancho, o.alto);
  v->activateWindow();
  asentar(300);
  if (v->width() != o.ancho || v->height() != o.alto)
    err << "kt-captura: la ventana mide " << v->width() << "x" << v->height() << ", no " << o.ancho << "x" << o.alto
        << "\n";

  // The list code as a user types it, then Enter to move on.
  QLineEdit* codigo = v->txtFields[0];
  codigo->setFocus(Qt::OtherFocusReason);
  asentar(50);
  codigo->setText(o.lista);
  tecla(codigo, Qt::Key_Return);
  asentar(100);
  if (!v->Edicion.EsModificacion()) {
    // The code box's validation did not show the list: show it as that
    // validation does, on the list's first row.
    err << "kt-captura: la validación del código no mostró la lista; se muestra con AsignarDatos\n";
    v->Edicion.filaLista = DatosTarifario::PrimeraFilaDeLista(
        sesion().gDB(), corwprint::Utilidades::instancia().FormatoCodigo(o.lista, 4), v->Edicion.tipo);
    if (v->Edicion.filaLista.columnas.isEmpty()) {
      err << "kt-captura: no hay lista " << o.lista << " de tipo " << v->Edicion.tipo << "\n";
      return 1;
    }
    v->AsignarDatos();
    asentar(100);
  }

  bool cargada = false;
  QObject::connect(v->CvDbGrid1, &CvDbGrid::PaginaCargada, v, [&cargada](std::int16_t&) { cargada = true; });
  v->cmdFiltrar->click();
  const QDeadlineTimer limite(120000);
  while (!cargada && !limite.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(10);
  }
  if (!cargada || v->CvDbGrid1->MsFlexGrid->Rows() < 2) {
    err << "kt-captura: la lista " << o.lista << " no se cargó\n";
    return 1;
  }
  asentar(500);

  const int filas = v->CvDbGrid1->MsFlexGrid->Rows() - 1;
  const bool grabada = v->grab().save(o.salida, "PNG");
  v->close();
  asentar(50);
  if (!grabada) {
    err << "kt-captura: no se pudo escribir " << o.salida << "\n";
    return 1;
  }
  QTextStream(stdout) << o.salida << ": lista " << o.lista << ", " << filas << " filas en la página\n";
  return 0;
}
