#include "frmPlanillaDatos.h"

#include "CvDbGrid.h"

#include "config/widgets/EstiloFormulario.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ErrorProtocol.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace {

// The window's handlers pass over their failures and go on with the next step.
int seguir(const vb::VbError&) { return 5; }

}  // namespace

// No icon of its own: the window shows the program's.
frmPlanillaDatos::frmPlanillaDatos(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmPlanillaDatos"));
  setWindowTitle(QStringLiteral("Planilla de Datos"));
  resize(ui::TwipsToPixels(QSize(10560, 6135)));

  CvDbGridUDB1 = new CvDbGrid(this);
  CvDbGridUDB1->setObjectName(QStringLiteral("CvDbGridUDB1"));
  CvDbGridUDB1->move(0, 0);
  Form_Resize();
}

frmPlanillaDatos::~frmPlanillaDatos() = default;

QString frmPlanillaDatos::SqlEnUnaLinea(const QString& texto) {
  const corwprint::Utilidades& u = corwprint::Utilidades::instancia();
  const auto limpiar = [&u](QString t) {
    for (const char* salto : {"\n", "\r\n", "\r"}) t = u.Reemplazar(t, QString::fromLatin1(salto), QStringLiteral(" "));
    for (const char* blancos : {"  ", "   ", "    "})
      t = u.Reemplazar(t, QString::fromLatin1(blancos), QStringLiteral(" "));
    return t;
  };
  // Quoted values and bracketed names keep their blanks: codes are stored
  // right-aligned with blanks ('   1'), and a heading may start with blanks.
  QString salida;
  QString fuera;
  QChar cierre;
  for (const QChar c : texto) {
    if (!cierre.isNull()) {
      salida += c;
      if (c == cierre) cierre = QChar();
    } else if (c == u'\'' || c == u'[') {
      salida += limpiar(fuera) + c;
      fuera.clear();
      cierre = c == u'[' ? QChar(u']') : c;
    } else {
      fuera += c;
    }
  }
  return salida + limpiar(fuera);
}

void frmPlanillaDatos::Form_Load() {
  cargada_ = true;
  vb::ErrorProtocol e(seguir);
  e.run([&] {
    CvDbGridUDB1->pColorIntercalado = true;
    CvDbGridUDB1->setColumnas(true);
    CvDbGridUDB1->setPrimaryKey(PrimaryKey);
    CvDbGridUDB1->setPageSize(2000);
  });
  QString limpia;
  e.run([&] { limpia = SqlEnUnaLinea(sql); });
  e.run([&] {
    CvDbGridUDB1->setSql(limpia);
    CvDbGridUDB1->pConnString = sesion().gDB().gConnString;
    CvDbGridUDB1->LoadCvDBGrid();
  });
  e.run([&] { AplicarEstiloFormulario(this, true, -1); });
  e.run([&] {
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
      const QRect area = pantalla->geometry();
      move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
  });
}

void frmPlanillaDatos::Form_Resize() {
  // The margins are measured from the window's outer size, as its figures
  // always were; the grid stays inside the client area all the same.
  const QSize exterior = ui::PixelsToTwips(frameGeometry().size());
  const QSize grilla = ui::TwipsToPixels(QSize(exterior.width() - 100, exterior.height() - 250));
  CvDbGridUDB1->resize(grilla.boundedTo(size()).expandedTo(QSize(0, 0)));
}

void frmPlanillaDatos::showEvent(QShowEvent* event) {
  if (!cargada_) Form_Load();
  QWidget::showEvent(event);
}

void frmPlanillaDatos::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

void frmPlanillaDatos::closeEvent(QCloseEvent* event) {
  cargada_ = false;
  QWidget::closeEvent(event);
}
