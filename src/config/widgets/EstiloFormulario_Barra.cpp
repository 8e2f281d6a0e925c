// The window icon, the bars' flat style and the status bar panels.
#include "EstiloFormulario.h"

#include "config/DatosCaja.h"
#include "config/EstadoConfig.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"

#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStatusBar>
#include <QStringList>
#include <array>

namespace {

QLabel* panel(const QList<QLabel*>& paneles, QStringView clave) {
  for (QLabel* p : paneles) {
    if (vb::EqualsNoCase(p->objectName(), clave)) return p;
  }
  return nullptr;
}

void ponerTextoEtiqueta(QLabel* p, const QString& texto, bool conAyuda = false) {
  if (!p) return;
  p->setText(texto);
  if (conAyuda) p->setToolTip(texto);
}

// "V." and the program's major, minor and revision numbers.
QString textoVersion() {
  const QStringList partes = QCoreApplication::applicationVersion().split(u'.');
  QStringList numeros;
  for (int i = 0; i < 3; ++i) numeros << QString::number(partes.value(i).toInt());
  return QStringLiteral("V.") + numeros.join(u'.');
}

}  // namespace

void AsignaIconoFormulario(QWidget* Formulario) {
  if (!Formulario) return;
  // The program carries no icon of its own: a window without one takes the
  // icon file of the current folder.
  if (Formulario->windowIcon().isNull()) {
    const QString archivo = QDir::current().filePath(QStringLiteral("corvane.ico"));
    if (QFile::exists(archivo)) Formulario->setWindowIcon(QIcon(archivo));
  }
  if (vb::EqualsNoCase(Formulario->objectName(), u"FRMMDI")) return;
  const QVariant plano = estadoConfig().gFlatToolbars.toQVariant();
  for (const char* nombre : {"UtilCor1", "TBarRep1", "Util0011"}) {
    QWidget* barra = Formulario->findChild<QWidget*>(QString::fromLatin1(nombre));
    if (barra && barra->metaObject()->indexOfProperty("StyleBar") >= 0) barra->setProperty("StyleBar", plano);
  }
}

void CrearPanelesBarraEstado(QWidget* Barra) {
  if (!Barra) return;
  auto* barraEstado = qobject_cast<QStatusBar*>(Barra);
  QHBoxLayout* fila = nullptr;
  if (!barraEstado) {
    fila = new QHBoxLayout(Barra);
    fila->setContentsMargins(0, 0, 0, 0);
  }
  for (const char* clave : {"VERSION", "SERVER", "BASEDEDATOS", "USUARIO", "CAJA", "PANEL6", "MENSAJE"}) {
    auto* p = new QLabel(Barra);
    p->setObjectName(QString::fromLatin1(clave));
    if (barraEstado)
      barraEstado->addWidget(p);
    else
      fila->addWidget(p);
  }
}

void ActualizaBarraEstado(QWidget* Barra, const QString& Mensaje) {
  if (!Barra) return;
  const QList<QLabel*> paneles = Barra->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  ponerTextoEtiqueta(panel(paneles, u"MENSAJE"), Mensaje);
  QLabel* servidor = panel(paneles, u"SERVER");
  if (servidor && !servidor->text().isEmpty()) return;

  const int ancho = ui::PixelsToTwips(Barra->width());
  constexpr std::array<double, 7> kPartes{0.05, 0.15, 0.15, 0.15, 0.10, 0.10, 0.30};
  for (int i = 0; i < paneles.size() && i < int(kPartes.size()); ++i)
    paneles[i]->setFixedWidth(ui::TwipsToPixels(int(ancho * kPartes[size_t(i)])));

  Sesion& s = sesion();
  DB_Dll& db = s.gDB();
  ponerTextoEtiqueta(servidor, QStringLiteral("Srv: ") + db.gServidor, true);
  ponerTextoEtiqueta(panel(paneles, u"USUARIO"),
             QStringLiteral("Uid: ") + (s.gUsuarioLogeado.isEmpty() ? db.gUsuario : s.gUsuarioLogeado), true);
  ponerTextoEtiqueta(panel(paneles, u"BASEDEDATOS"), QStringLiteral("Db: ") + db.gDBName, true);

  if (s.gCaja.isEmpty()) s.gCaja = QStringLiteral("1");
  const DatosCaja caja(db);
  // Without its row the cash box shows no description: the user is told why.
  if (!caja.AsegurarFila(s.gCaja))
    db.TratamientoErrores(db.ErrorDeEjecucion(), ui::vbOKOnly + ui::vbCritical, QStringLiteral("EstiloBarra"));
  ponerTextoEtiqueta(panel(paneles, u"CAJA"), s.gCaja + u' ' + caja.Descripcion(s.gCaja), true);
  ponerTextoEtiqueta(panel(paneles, u"VERSION"), textoVersion());
}
