#include "frmPlanillaDatos.h"

#include "CvDbGrid.h"

#include "config/widgets/EstiloFormulario.h"
#include "data/DB_Dll.h"
#include "data/ProveedorConsultaBD.h"
#include "data/Sesion.h"
#include "grid/ConsultaPaginada.h"
#include "platform/ado/AdoConstants.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/corwprint/VisorPlanilla.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <memory>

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
    // The query is the user's: whatever it calls, it only reads.
    CvDbGridUDB1->setSoloLectura(true);
    CvDbGridUDB1->setColumnas(true);
    CvDbGridUDB1->setPrimaryKey(PrimaryKey);
    CvDbGridUDB1->setPageSize(2000);
  });
  QString limpia;
  e.run([&] { limpia = SqlEnUnaLinea(sql); });
  falla_.reset();
  e.run([&] {
    CvDbGridUDB1->setSql(limpia);
    CvDbGridUDB1->pConnString = sesion().gDB().gConnString;
    // A query that cannot be read fails at every statement of the load: the
    // caller tells the user once, in its own words.
    const DB_Dll::FallasAlLlamador fallas(sesion().gDB());
    try {
      // Without a key named, the rows are told apart by the query's first
      // column (a table's rows need not have the "ID" the grid pages by).
      if (vb::Trim(PrimaryKey).isEmpty()) {
        ConsultaPaginada sonda;
        sonda.setSoloLectura(true);
        sonda.setSql(CvDbGridUDB1->sql());
        sonda.sondear(sesion().gDB());
        fallas.lanzar();
        if (!sonda.nombresSonda().isEmpty()) CvDbGridUDB1->setPrimaryKey(sonda.nombresSonda().front());
      }
      CvDbGridUDB1->LoadCvDBGrid();
      fallas.lanzar();
    } catch (const vb::VbError& err) {
      falla_ = err;
    }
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

namespace {

bool mostrarPlanilla(const corwprint::VisorPlanilla::Pedido& pedido) {
  const QString titulo = pedido.titulo.isEmpty() ? QStringLiteral("Planilla de Datos") : pedido.titulo;
  // A SELECT as it stands, or every row of the table or view named: a name
  // is never pasted into the statement unchecked.
  corwprint::PedidoConsulta origen;
  origen.origen = pedido.consulta;
  const QString sql = ProveedorConsultaBD::Sentencia(origen);
  if (sql.isEmpty()) {
    ui::MsgBox(QStringLiteral("El origen de la planilla de datos no es válido."), ui::vbExclamation, titulo);
    return false;
  }
  auto ventana = std::make_unique<frmPlanillaDatos>(QApplication::activeWindow());
  ventana->setAttribute(Qt::WA_DeleteOnClose);
  ventana->setWindowTitle(titulo);
  ventana->sql = sql;
  ventana->PrimaryKey = pedido.clave;
  ventana->Form_Load();
  if (const auto& falla = ventana->FallaDeCarga()) {
    // The engine's words would blame the database: the query is what wrote.
    const QString motivo = falla->NativeError == ado::native::kReadOnlyDatabase
                               ? QStringLiteral("La consulta intenta modificar datos, y la planilla solo los lee.")
                               : falla->Description;
    ui::MsgBox(QStringLiteral("No se pudo leer la planilla de datos:\r\n") + motivo, ui::vbExclamation, titulo);
    return false;
  }
  ventana.release()->show();
  return true;
}

}  // namespace

void RegistrarPlanillaDatos() { corwprint::VisorPlanilla::setPresentador(&mostrarPlanilla); }
