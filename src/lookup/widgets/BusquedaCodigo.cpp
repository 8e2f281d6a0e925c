// The code-search control: its parts, the set-up for a table, the search,
// the choice and the keys. The calendar is in BusquedaCodigo_Calendario.cpp,
// the placing over a host box in BusquedaCodigo_Colocar.cpp.
#include "BusquedaCodigo.h"

#include "lookup/AltaCatalogo.h"
#include "lookup/ConsultasBusqueda.h"
#include "lookup/TextoSql.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/TratamientoErrores2.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace lookup {

namespace {

constexpr int kMaximoFilas = 100;
constexpr int kRetardoPorOmision = 120;  // ms between the last key and the search
constexpr int kRolClave = Qt::UserRole;
constexpr int kRolDescripcion = Qt::UserRole + 1;

int px(int twips) { return ui::TwipsToPixels(twips); }

bool igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool unoDe(const QString& a, std::initializer_list<const char*> nombres) {
  for (const char* n : nombres)
    if (igual(a, n)) return true;
  return false;
}

bool empiezaCon(const QString& a, const char* prefijo) { return a.startsWith(QLatin1String(prefijo), Qt::CaseInsensitive); }

// "ID" and the name part, less a final S (Rubros gives IDRubro).
QString reglaId(const QString& parte) {
  QString r = QStringLiteral("ID") + parte;
  if (r.endsWith(u'S', Qt::CaseInsensitive)) r.chop(1);
  return r;
}

// The part after the first occurrence of the marker (any case).
QString despuesDe(const QString& texto, const char* marca) {
  const qsizetype i = texto.indexOf(QLatin1String(marca), 0, Qt::CaseInsensitive);
  return i < 0 ? texto : texto.mid(i + qsizetype(qstrlen(marca)));
}

// The three images are drawn, so the control needs no picture files.
QPixmap dibujarImagen(char tipo) {
  const int lado = px(195);
  QPixmap p(lado, lado);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const qreal m = lado * 0.18;
  switch (tipo) {
    case 'o': {  // accept: a green tick
      g.setPen(QPen(QColor(0, 140, 0), lado * 0.18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      QPolygonF t;
      t << QPointF(m, lado * 0.55) << QPointF(lado * 0.42, lado - m) << QPointF(lado - m, m);
      g.drawPolyline(t);
      break;
    }
    case '+': {  // create: a blue plus
      g.setPen(QPen(QColor(0, 70, 200), lado * 0.2, Qt::SolidLine, Qt::RoundCap));
      g.drawLine(QPointF(lado / 2.0, m), QPointF(lado / 2.0, lado - m));
      g.drawLine(QPointF(m, lado / 2.0), QPointF(lado - m, lado / 2.0));
      break;
    }
    default: {  // cancel: a red cross
      g.setPen(QPen(QColor(200, 0, 0), lado * 0.18, Qt::SolidLine, Qt::RoundCap));
      g.drawLine(QPointF(m, m), QPointF(lado - m, lado - m));
      g.drawLine(QPointF(lado - m, m), QPointF(m, lado - m));
      break;
    }
  }
  return p;
}

QLabel* imagen(QWidget* padre, const char* nombre, char tipo, const QString& ayuda) {
  auto* l = new QLabel(padre);
  l->setObjectName(QLatin1String(nombre));
  l->setPixmap(dibujarImagen(tipo));
  l->setFixedSize(px(195), px(195));
  l->setCursor(Qt::PointingHandCursor);
  l->setToolTip(ayuda);
  return l;
}

}  // namespace

QString PatronLike(const QString& texto) {
  // Each typed word matches only itself; blanks between words match anything.
  QStringList palabras = texto.split(u' ', Qt::SkipEmptyParts);
  for (QString& p : palabras) p = EscapaLike(p);
  return palabras.isEmpty() ? QStringLiteral("%") : u'%' + palabras.join(u'%') + u'%';
}

BusquedaCodigo::BusquedaCodigo(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("BusquedaCodigo"));
  setAutoFillBackground(true);
  resize(px(3930), px(3780));

  TxtBusqueda = new QLineEdit(this);
  TxtBusqueda->setObjectName(QStringLiteral("TxtBusqueda"));
  TxtBusqueda->setGeometry(0, 0, px(3045), px(285));
  TxtBusqueda->setFont(QFont(QStringLiteral("Arial Rounded MT Bold"), 8));
  TxtBusqueda->setMaxLength(50);
  IMGOK = imagen(this, "IMGOK", 'o', QStringLiteral("Aceptar"));
  imgMas = imagen(this, "imgMas", '+', QStringLiteral("Dar de alta"));
  ImgX = imagen(this, "ImgX", 'x', QStringLiteral("Cancelar"));
  imgMas->setVisible(false);
  LstBusqueda = new QListWidget(this);
  LstBusqueda->setObjectName(QStringLiteral("LstBusqueda"));
  LstBusqueda->setGeometry(px(30), px(280), px(3885), px(1590));
  // The code sits 50 blanks after the description, out of sight, as in a list box.
  LstBusqueda->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LblError = new QLabel(this);
  LblError->setObjectName(QStringLiteral("LblError"));
  LblError->setWordWrap(true);
  LblError->setStyleSheet(QStringLiteral("color: rgb(200,0,0); background: rgb(255,240,240);"));
  LblError->setVisible(false);
  construirCalendario();

  temporizador_ = new QTimer(this);
  temporizador_->setSingleShot(true);
  temporizador_->setInterval(kRetardoPorOmision);
  connect(temporizador_, &QTimer::timeout, this, [this] {
    Buscar = TxtBusqueda->text();
    Busqueda();
  });

  connect(TxtBusqueda, &QLineEdit::textChanged, this, [this] { TxtBusqueda_Change(); });
  connect(LstBusqueda, &QListWidget::currentRowChanged, this, [this](int fila) {
    if (fila >= 0) LstBusqueda_Click();
  });
  connect(LstBusqueda, &QListWidget::itemClicked, this, [this] { LstBusqueda_Click(); });
  connect(LstBusqueda, &QListWidget::itemDoubleClicked, this, [this] { LstBusqueda_DblClick(); });
  for (QWidget* w : {static_cast<QWidget*>(TxtBusqueda), static_cast<QWidget*>(LstBusqueda),
                     static_cast<QWidget*>(IMGOK), static_cast<QWidget*>(imgMas), static_cast<QWidget*>(ImgX),
                     static_cast<QWidget*>(CmbMes), static_cast<QWidget*>(CmbAnio)})
    w->installEventFilter(this);
  for (QPushButton* b : OptDia) b->installEventFilter(this);

  aplicarEstilo();
  setVisible(false);
}

BusquedaCodigo::~BusquedaCodigo() = default;

void BusquedaCodigo::setRetardoBusqueda(int ms) { temporizador_->setInterval(ms); }

bool BusquedaCodigo::BusquedaPendiente() const { return temporizador_->isActive(); }

ado::Connection& BusquedaCodigo::ConexionBusqueda() {
  if (!conexion_) conexion_ = std::make_unique<ado::Connection>();
  return *conexion_;
}

// ---- look and layout -----------------------------------------------------------

void BusquedaCodigo::aplicarEstilo() {
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  TxtBusqueda->setFrame(false);
  QPalette t = TxtBusqueda->palette();
  t.setColor(QPalette::Base, Qt::white);
  t.setColor(QPalette::Text, Qt::black);
  TxtBusqueda->setPalette(t);
}

void BusquedaCodigo::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  aplicarEstilo();
  distribuir();
}

void BusquedaCodigo::distribuir() {
  if (igual(ui::Tag(TxtBusqueda), "Fecha")) {
    const QSize deseado(Calendar->width(), TxtBusqueda->height() + Calendar->height());
    LstBusqueda->setVisible(false);
    LblError->setVisible(false);
    if (size() != deseado) {
      resize(deseado);  // comes back here through resizeEvent
      return;
    }
  } else {
    Calendar->setVisible(false);
    LstBusqueda->setVisible(true);
  }
  const int hueco = px(10);
  TxtBusqueda->resize(std::max(10, width() - (ImgX->width() + imgMas->width() + IMGOK->width() + px(100))),
                      TxtBusqueda->height());
  IMGOK->move(TxtBusqueda->x() + TxtBusqueda->width() + hueco, px(10));
  imgMas->move(IMGOK->x() + IMGOK->width() + hueco, 0);
  ImgX->move(imgMas->x() + imgMas->width() + hueco, px(10));
  const int arriba = TxtBusqueda->y() + TxtBusqueda->height() + px(20);
  LstBusqueda->setGeometry(px(20), arriba, std::max(10, width() - px(40)), std::max(10, height() - arriba));
  LblError->setGeometry(px(20), arriba, std::max(10, width() - px(40)), LblError->sizeHint().height());
  LblError->raise();
}

// ---- set-up for a table -----------------------------------------------------------

bool BusquedaCodigo::BusquedaDisponible(QString& tabla) {
  ui::SetTag(TxtBusqueda, tabla);
  if (DeshabilitarBCTodos) return false;
  // Each step goes on after a failure, leaving the definition as far as it got.
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  bool resultado = true;
  bool terminar = false;
  e.run([&] {
    Calendar->setVisible(false);
    tabla_ = vb::Trim(tabla);
  });
  e.run([&] { definirTabla(tabla, resultado, terminar); });
  if (terminar) return resultado;
  e.run([&] { aplicarCondiciones(tabla, resultado); });
  e.run([&] {
    if (!conexionAbierta_) AbrirConexion();
  });
  bool alta = true;  // a failing check offers creation all the same
  e.run([&] { alta = AltaDisponible(); });
  imgMas->setVisible(alta);
  TxtBusqueda->setMaxLength(!Calendar->isHidden() ? 10 : 50);
  e.run([&] {
    if (!tabla_.isEmpty() && !Buscar.isEmpty()) TxtBusqueda->setText(vb::Trim(Buscar));
  });
  distribuir();
  return resultado;
}

void BusquedaCodigo::definirTabla(QString& arg, bool& resultado, bool& terminar) {
  auto columnas = [this](const QString& descripcion, const QString& clave) {
    columnaDescripcion_ = descripcion;
    columnaClave_ = clave;
  };
  const QString may = arg.toUpper();
  const QString s = QStringLiteral("DESCRIPCION");

  if (igual(arg, "vt_clientes") || igual(arg, "vt_proveedores")) {
    columnas(QStringLiteral("Razon_Social"), QStringLiteral("Codigo"));
  } else if (igual(arg, "VT_CLIENTES_TEL")) {
    columnas(QStringLiteral("TELEFONO"), QStringLiteral("CODIGO"));
    tabla_ = ConsultasBusqueda::TablaTelefonos(Cuenta);
  } else if (unoDe(arg, {"V_TA_Cpte", "TA_COMPROBANTES"})) {
    columnas(QStringLiteral("Descripcion"), QStringLiteral("Codigo"));
    arg = QStringLiteral("VT_TA_Cpte");
  } else if (igual(arg, "V_TA_PERCEPCION")) {
    columnas(s, QStringLiteral("IDPERCEPCION"));
  } else if (igual(arg, "V_TA_RETENCIONES")) {
    columnas(s, QStringLiteral("IDRETENCION"));
  } else if (igual(arg, "V_TA_UNIDADNEGOCIO")) {
    columnas(s, QStringLiteral("CODIGO"));
  } else if (igual(arg, "V_ta_PoliticaPrecios")) {
    columnas(QStringLiteral("Descripcion"), QStringLiteral("codigo"));
  } else if (igual(arg, "V_TA_CATEGORIAARTICULO")) {
    columnas(s, QStringLiteral("idcategoria"));
  } else if (unoDe(arg, {"V_TA_ORIGEN", "V_TA_DESTINO", "V_TA_CATEGORIA", "V_TA_CPRA_VTA", "V_TA_MotivoStock",
                         "V_TA_Rubros", "V_TA_TipoArticulo", "V_TA_Unidad", "V_TA_Tareas", "V_TA_Tecnicos",
                         "V_TA_Deposito", "V_TA_MotivoCpra", "V_TA_MotivoVta", "V_TA_Bancos", "V_TA_Cajas"})) {
    QString clave = reglaId(despuesDe(arg, "V_TA_"));
    if (igual(arg, "V_TA_CPRA_VTA")) clave = QStringLiteral("IDCOND_CPRA_VTA");
    if (igual(arg, "V_TA_TipoArticulo")) clave = QStringLiteral("IDTIPO");
    if (igual(arg, "V_TA_Cajas")) clave = QStringLiteral("IDCajas");
    columnas(igual(arg, "V_TA_Tecnicos") ? QStringLiteral("NOMBRE") : s, clave);
  } else if (unoDe(arg, {"P_TA_EstadoCivil", "P_TA_Parentesco", "P_TA_ESTADOPOSTULANTE", "P_TA_TITULOs",
                         "P_TA_IDIOMAS", "P_TA_Areas", "P_TA_EstadoBusqueda", "P_TA_Grupos", "P_TA_MotivoEgreso",
                         "P_TA_ObraSocial", "P_TA_ZONARESIDENCIA", "P_MA_Empresas", "P_TA_FormasDePago",
                         "P_TA_CentroMedico", "P_TA_Categorizacion", "P_TA_CONOCIMIENTOS", "P_TA_NIVELESTUDIO"})) {
    const QString clave = igual(arg, "P_TA_Areas") ? QStringLiteral("ID") + arg.mid(5) : reglaId(arg.mid(5));
    columnas(igual(arg, "P_MA_Empresas") ? QStringLiteral("NombreEmpresa") : QStringLiteral("Descripcion"), clave);
  } else if (igual(arg, "P_SINDICATOS")) {
    columnas(QStringLiteral("Descripcion"), QStringLiteral("IdSindicato"));
  } else if (igual(arg, "P_TA_Funciones")) {
    columnas(s, QStringLiteral("ID") + arg.mid(5));
  } else if (unoDe(arg, {"TA_Rubros", "TA_TipoArticulo", "TA_MotivoStock", "TA_Deposito", "TA_Categoria"})) {
    columnas(s, igual(arg, "TA_TipoArticulo") ? QStringLiteral("IDTIPO") : reglaId(despuesDe(arg, "TA_")));
  } else if (igual(arg, "P_MA_Clientes")) {
    columnas(QStringLiteral("RAZON_SOCIAL"), QStringLiteral("IDCLIENTE"));
  } else if (igual(arg, "TA_Cpte") || igual(arg, "V_MA_MANTENIMIENTOS")) {
    columnas(s, QStringLiteral("CODIGO"));
  } else if (igual(arg, "V_TA_VENDEDORES")) {
    columnas(QStringLiteral("NOMBRE"), QStringLiteral("idvendedor"));
  } else if (igual(arg, "V_MA_ARTICULOS")) {
    columnas(s, reglaId(despuesDe(arg, "V_MA_")));
    if (DeshabilitarBCArticulos) {
      resultado = false;
      terminar = true;
    }
  } else if (igual(arg, "V_MV_COTIZAR")) {
    columnas(QStringLiteral("COT_OBSERVACIONES"), QStringLiteral("IDARTICULO"));
  } else if (igual(arg, "MA_ARTICULOS")) {
    columnas(s, reglaId(despuesDe(arg, "MA_")));
  } else if (igual(arg, "MA_MODELOS")) {
    columnas(QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"));
  } else if (igual(arg, "MA_CHOFERES")) {
    columnas(QStringLiteral("APELLIDO"), QStringLiteral("CODIGO"));
  } else if (igual(arg, "MA_DESTINATARIOS")) {
    columnas(QStringLiteral("NOMBRE"), QStringLiteral("CODIGO"));
  } else if (igual(arg, "MA_VEHICULOS")) {
    // A list of columns cannot be matched with LIKE: vehicles are found and
    // shown by their plate.
    columnas(QStringLiteral("PATENTE"), QStringLiteral("PATENTE"));
  } else if (igual(arg, "MV_EJERCICIOS")) {
    columnas(s, QStringLiteral("PERIODO"));
  } else if (igual(arg, "TA_USUARIOS")) {
    columnas(QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"));
  } else if (may.mid(0, 3) == QLatin1String("TA_") || may.mid(4, 3) == QLatin1String("TA_")) {
    columnas(s, QStringLiteral("CODIGO"));
    if (empiezaCon(arg, "FIS_")) {
      arg = arg.mid(4);
      tabla_ = arg;
    }
    if (igual(arg, "TA_COMPROBANTES_1")) {
      arg = QStringLiteral("TA_COMPROBANTES");
      tabla_ = arg;
    }
  } else if (empiezaCon(arg, "MA_")) {
    const QString seis = may.left(6);
    const bool razon = unoDe(seis, {"MA_PRO", "MA_VEN", "MA_TRA", "MA_CON", "MA_AGE", "MA_CLI"});
    columnas(razon ? QStringLiteral("Razon_Social") : QStringLiteral("Descripcion"), QStringLiteral("Codigo"));
  } else if (empiezaCon(arg, "[MA")) {
    // Only [MA_CA... has columns; searching another with the previous
    // table's columns would only fail, so it offers no search.
    if (may.left(6) == QLatin1String("[MA_CA"))
      columnas(QStringLiteral("nombre"), QStringLiteral("Codigo"));
    else
      resultado = false;
  } else if (empiezaCon(arg, "MV_")) {
    if (may.left(6) == QLatin1String("MV_PRO"))
      columnas(QStringLiteral("ASUNTO"), QStringLiteral("ID"));
    else
      resultado = false;
  } else if (unoDe(arg, {"SERIE", "MPAGO"})) {
    columnas(QStringLiteral("Descripcion"), QStringLiteral("CodigoOpcional"));
    tabla_ = QStringLiteral("VT_MP_PAGOS");
  } else if (igual(arg, "TC")) {
    columnas(s, QStringLiteral("CODIGO"));
    arg = QStringLiteral("TA_COMPROBANTES");
    tabla_ = arg;
  } else if (igual(arg, "V_TA_MOTIVOS")) {
    columnas(s, QStringLiteral("CODIGO"));
  } else if (igual(arg, "FECHA")) {
    CargarCalendario();
  } else {
    resultado = false;
  }
}

void BusquedaCodigo::aplicarCondiciones(const QString& argumento, bool& resultado) {
  filtroAdicional_.clear();
  const QString t = tabla_;
  if (unoDe(t, {"MA_CUENTAS_CAJAYBANCO", "MA_CUENTAS/SOLOIMPUTABLES"})) {
    tabla_ = QStringLiteral("MA_CUENTAS");
    filtroAdicional_ = ConsultasBusqueda::Filtro(t);
    resultado = true;
  } else if (igual(t, "MA_CUENTAS")) {
    filtroAdicional_ = ConsultasBusqueda::Filtro(t);
    resultado = true;
  } else if (unoDe(t, {"VT_PROVEEDORES", "VT_CLIENTES"})) {
    filtroAdicional_ = ConsultasBusqueda::Filtro(t) + condicionVendedor();
  } else if (unoDe(t, {"V_MA_ARTICULOS", "VT_MA_ARTICULOS"})) {
    // VT_MA_ARTICULOS has no definition of its own: the article columns.
    if (igual(t, "VT_MA_ARTICULOS")) {
      columnaDescripcion_ = QStringLiteral("DESCRIPCION");
      columnaClave_ = QStringLiteral("IDARTICULO");
    }
    filtroAdicional_ = ConsultasBusqueda::Filtro(t);
    resultado = true;
  } else if (igual(t, "MA_CONTACTOS")) {
    columnaDescripcion_ = QStringLiteral("Nombre_y_Apellido");
    columnaClave_ = QStringLiteral("IdContacto");
    resultado = true;
  } else if (igual(t, "V_TA_FAMILIAS")) {
    columnaDescripcion_ = QStringLiteral("DESCRIPCION");
    columnaClave_ = QStringLiteral("IDFAMILIA");
    tabla_ = argumento;
    resultado = true;
  }
}

QString BusquedaCodigo::condicionVendedor() {
  const QString usuario = vb::Trim(Usuario);
  if (usuario.isEmpty()) return {};
  if (!conexionAbierta_) AbrirConexion();
  return ConsultasBusqueda(ConexionBusqueda()).CondicionVendedor(usuario);
}

// ---- connection and settings --------------------------------------------------------

void BusquedaCodigo::AbrirConexion() {
  if (vb::Trim(connString_).isEmpty()) {
    conexionAbierta_ = false;
    return;
  }
  vb::ErrorProtocol e([this](const vb::VbError& err) { return TratamientoErrores(err); });
  QString base;
  e.run([&] { base = ado::ConnectionString::parse(connString_).database(); });
  e.run([&] {
    ado::Connection& cn = ConexionBusqueda();
    if (cn.State() == ado::adStateOpen) cn.Close();
    cn.Open(connString_);
    conexionAbierta_ = true;
  });
  e.run([&] {
    if (!vb::Trim(base).isEmpty()) ConexionBusqueda().setDefaultDatabase(vb::Trim(base));
    ConexionBusqueda().setCommandTimeout(60);
  });
  e.run([&] {
    QString aux;
    DeshabilitarBCArticulos = igual(sp_Cfg(QStringLiteral("DeshabilitaBusquedaCodigoArt"), aux), "SI");
  });
  e.run([&] {
    QString aux;
    DeshabilitarBCTodos = igual(sp_Cfg(QStringLiteral("DeshabilitaBusquedaCodigo"), aux), "SI");
  });
}

QString BusquedaCodigo::sp_Cfg(const QString& Campo, QString& ValorAux) {
  return LeerCfg(ConexionBusqueda(), Campo, ValorAux,
                 [this](const vb::VbError& err) { return TratamientoErrores(err, -1, QStringLiteral("sp_Cfg")); },
                 false);
}

QString LeerCfg(ado::Connection& cn, const QString& Campo, QString& ValorAux,
                const std::function<int(const vb::VbError&)>& dialogo, bool conTextosConexion) {
  QString resultado;
  // Only "ignore" goes on; retry, like any other answer, leaves with "".
  vb::ErrorProtocol e([&dialogo](const vb::VbError& err) {
    const int r = dialogo(err);
    return r == vb::ErrorProtocol::kIgnore ? r : ui::vbAbort;
  });
  std::optional<ConsultasBusqueda::Ajuste> ajuste;
  e.run([&] { ajuste = ConsultasBusqueda(cn).Configuracion(Campo); });
  e.run([&] {
    if (!ajuste) {
      resultado = QStringLiteral(" ");
      ValorAux.clear();
    } else {
      resultado = ajuste->valor;
      ValorAux = ajuste->valorAux;
    }
  });
  e.run([&] {
    // Long texts live in ValorAux.
    const bool largo = unoDe(Campo, {"Mensaje_Respuesta", "Mensaje_Recibido", "Mensaje_Bienvenida",
                                     "Mensaje_FueraHorario", "Mensaje_ContactosIgnorados"}) ||
                       (conTextosConexion && unoDe(Campo, {"TEXTOCONEXION_DEFAULT", "TEXTOCONEXION_DEFAULT2"}));
    if (largo && resultado.isEmpty() && !ValorAux.isEmpty()) resultado = ValorAux;
  });
  if (e.left()) return {};
  return resultado;
}

int BusquedaCodigo::TratamientoErrores(const vb::VbError& CodErr, int Botones, const QString& Rutina) {
  // The program's dialog, without a log line (an empty log path writes none).
  return DialogoErrorConLog(CodErr, Botones < 0 ? ui::vbAbortRetryIgnore + ui::vbCritical : Botones,
                            Rutina.isEmpty() ? std::nullopt : std::optional<QString>(Rutina), QString(),
                            QStringLiteral(" Aviso al operador!!! "), false);
}

QString BusquedaCodigo::FmtLeerCodigo(const QString& codigo, int Largo) {
  const int ancho = Largo > 0 ? Largo : int(codigo.size());
  const QString t = vb::Trim(codigo);
  if (!vb::IsNumeric(codigo)) return t;
  if (t.size() >= ancho) return t.left(ancho);
  return QString(ancho - t.size(), u' ') + t;
}

QString BusquedaCodigo::FieldVal(const vb::Variant& valor) { return ConsultasBusqueda::Texto(valor); }

bool BusquedaCodigo::AltaDisponible() {
  return lookup::AltaDisponible(ConexionBusqueda(), tabla_, Usuario, largoCodigoAlta_);
}

void BusquedaCodigo::imgMas_Click() {
  const QString texto = vb::Trim(TxtBusqueda->text());
  if (texto.isEmpty() || vb::Trim(tabla_).isEmpty()) return;
  ejecutarPendiente();
  const QString nuevo = AltaRegistro(ConexionBusqueda(), vb::Trim(tabla_), columnaClave_, columnaDescripcion_, texto,
                                     Cuenta, largoCodigoAlta_);
  if (nuevo.isEmpty()) return;  // the user was told why
  // The new code, leading blanks and all, lists the new entry; the host gets it trimmed.
  TxtBusqueda->setText(nuevo);
  ejecutarPendiente();
  ObtieneCodigo(true);
}

// ---- the search -------------------------------------------------------------------------

void BusquedaCodigo::mostrarError(const QString& texto) {
  errorBusqueda_ = texto;
  LblError->setText(texto);
  LblError->setVisible(!texto.isEmpty());
  distribuir();
}

void BusquedaCodigo::Busqueda() {
  temporizador_->stop();
  if (!Calendar->isHidden()) {
    if (!vb::Trim(TxtBusqueda->text()).isEmpty()) {
      TextoIngresado = TxtBusqueda->text();
      Buscar = TextoIngresado;
    } else {
      TextoIngresado = Buscar;
    }
    CargarCalendario();
    TxtBusqueda->setFocus();
    return;
  }
  if (omitirBusqueda_) {
    omitirBusqueda_ = false;
    return;
  }
  {
    const QSignalBlocker b(LstBusqueda);
    LstBusqueda->clear();
  }
  mostrarError({});
  TextoIngresado = TxtBusqueda->text();
  if (igual(tabla_, "FECHA")) return;
  if (Buscar.isEmpty() || tabla_.isEmpty()) {
    Buscar.clear();
    return;
  }
  const QString patron = PatronLike(Buscar);
  const ConsultasBusqueda::Definicion definicion{
      tabla_, columnaDescripcion_, columnaClave_, filtroAdicional_,
      vb::Trim(idLista).isEmpty() ? QString() : FmtLeerCodigo(idLista, 4)};
  Buscar.clear();
  try {
    if (!consultas_) consultas_ = std::make_unique<ConsultasBusqueda>(ConexionBusqueda());
    const auto filas = consultas_->Buscar(definicion, patron, kMaximoFilas);
    if (!filas) return;
    const QSignalBlocker b(LstBusqueda);
    LstBusqueda->setVisible(true);
    for (const ConsultasBusqueda::Fila& f : *filas) {
      auto* item = new QListWidgetItem(f.descripcion + QString(50, u' ') + f.clave);
      item->setData(kRolClave, f.clave);
      item->setData(kRolDescripcion, vb::Trim(f.descripcion));
      LstBusqueda->addItem(item);
    }
  } catch (const vb::VbError& err) {
    // The list stays empty, but the user is told the search failed rather
    // than left to believe nothing matched.
    mostrarError(QStringLiteral("No se pudo realizar la búsqueda: ") + vb::Trim(err.Description));
  }
}

void BusquedaCodigo::ejecutarPendiente() {
  if (temporizador_->isActive()) {
    Buscar = TxtBusqueda->text();
    Busqueda();
  }
}

// ---- choosing -------------------------------------------------------------------------------

void BusquedaCodigo::ObtieneCodigo(bool DesdeTxt) {
  cancelado_ = false;
  if (DesdeTxt || !Calendar->isHidden()) {
    codigo = vb::Trim(TxtBusqueda->text());
    // A date goes back as dd/mm/yyyy however it was typed or picked.
    const QDate fecha = igual(ui::Tag(TxtBusqueda), "FECHA") ? leerFecha(codigo) : QDate();
    if (fecha.isValid()) codigo = fecha.toString(QStringLiteral("dd/MM/yyyy"));
    if (!DesdeTxt) Calendar->setVisible(false);
  } else {
    // The whole key kept with the entry, whatever its length.
    const QListWidgetItem* item = LstBusqueda->currentItem();
    codigo = item && item->isSelected() ? vb::Trim(item->data(kRolClave).toString()) : QString();
  }
  emit CodigoSeleccionado();
}

void BusquedaCodigo::cancelar() {
  temporizador_->stop();
  {
    const QSignalBlocker b(TxtBusqueda);
    TxtBusqueda->clear();
  }
  Buscar.clear();
  {
    const QSignalBlocker b(LstBusqueda);
    LstBusqueda->clear();
  }
  // The field gets back the value it had before the search, not an empty text.
  codigo = vb::Trim(ValorPrevio);
  cancelado_ = true;
  emit CodigoSeleccionado();
}

// ---- keyboard and mouse ----------------------------------------------------------------------

void BusquedaCodigo::TxtBusqueda_Change() {
  Buscar = TxtBusqueda->text();
  CodigoNoConfirmado = Buscar;
  if (!Calendar->isHidden() || omitirBusqueda_)
    Busqueda();  // no query: the calendar, or a list pick
  else
    temporizador_->start();
}

bool BusquedaCodigo::TxtBusqueda_KeyPress(int& KeyAscii) {
  if (KeyAscii == 13) {
    ejecutarPendiente();
    const QString texto = vb::Trim(TxtBusqueda->text());
    if (imgMas->isHidden() || LstBusqueda->count() > 0 || texto.size() <= 4) {
      ObtieneCodigo(true);
      return true;
    }
    QString nombre = tabla_;
    for (const char* p : {"v_ta_", "v_ma_", "ta_", "ma_"}) nombre.remove(QLatin1String(p), Qt::CaseInsensitive);
    const int r = ui::MsgBox(nombre + u'\n' + QStringLiteral("Desea dar de alta un registro nuevo?"), ui::vbYesNo,
                             QStringLiteral("Aviso al operador"));
    if (r == ui::vbYes)
      imgMas_Click();
    else
      ObtieneCodigo(true);
    return true;
  }
  if (KeyAscii == 27) {
    cancelar();
    return true;
  }
  ClsDatosOk(TxtBusqueda, KeyAscii);
  return KeyAscii == 0;
}

void BusquedaCodigo::TxtBusqueda_KeyDown(int KeyCode) {
  if (KeyCode != 40 || !Calendar->isHidden()) return;
  ejecutarPendiente();
  LstBusqueda->setFocus();
  if (LstBusqueda->count() > 0) {
    LstBusqueda->setCurrentRow(0);
    LstBusqueda->item(0)->setSelected(true);
    LstBusqueda_Click();  // also when the first entry was current already
  }
}

void BusquedaCodigo::LstBusqueda_Click() {
  const QListWidgetItem* item = LstBusqueda->currentItem();
  if (!item) return;
  const QString desc = item->data(kRolDescripcion).toString();
  // Only a real change of the text starts the search that is to be skipped.
  if (TxtBusqueda->text() == desc) return;
  omitirBusqueda_ = true;
  TxtBusqueda->setText(desc);
}

void BusquedaCodigo::LstBusqueda_DblClick() { ObtieneCodigo(false); }

void BusquedaCodigo::LstBusqueda_KeyUp(int KeyCode) {
  if (KeyCode != 8 || vb::Trim(TxtBusqueda->text()).isEmpty()) return;
  const qsizetype n = vb::Trim(TxtBusqueda->text()).size();
  TxtBusqueda->setText(TxtBusqueda->text().left(n - 1));
}

void BusquedaCodigo::IMGOK_Click() {
  ejecutarPendiente();
  const QListWidgetItem* item = LstBusqueda->currentItem();
  if (item && item->isSelected() && !vb::Trim(item->text()).isEmpty()) {
    LstBusqueda_DblClick();
  } else {
    int tecla = 13;
    TxtBusqueda_KeyPress(tecla);
  }
}

void BusquedaCodigo::ImgX_Click() { cancelar(); }

void BusquedaCodigo::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    cancelar();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool BusquedaCodigo::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type tipo = event->type();
  if (tipo == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // The control sees Esc first, wherever the focus is inside it.
    if (k->key() == Qt::Key_Escape) {
      cancelar();
      return true;
    }
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (watched == TxtBusqueda) {
      if (k->key() == Qt::Key_Down) {
        TxtBusqueda_KeyDown(40);
        return true;
      }
      int ascii = enter ? 13 : (k->key() == Qt::Key_Backspace ? 8 : (k->text().size() == 1 ? k->text().at(0).unicode() : 0));
      if (ascii == 0) return false;
      return TxtBusqueda_KeyPress(ascii);
    }
    if (watched == LstBusqueda && enter) {
      LstBusqueda_DblClick();
      return true;
    }
    for (int i = 0; i < int(OptDia.size()); ++i) {
      if (watched == OptDia[size_t(i)] && enter) {
        OptDia_KeyPress(i, 13);
        return true;
      }
    }
  } else if (tipo == QEvent::KeyRelease && watched == LstBusqueda) {
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) LstBusqueda_KeyUp(8);
  } else if (tipo == QEvent::MouseButtonRelease) {
    if (watched == IMGOK) IMGOK_Click();
    if (watched == ImgX) ImgX_Click();
    if (watched == imgMas) imgMas_Click();
    if (watched == IMGOK || watched == ImgX || watched == imgMas) return true;
  } else if (tipo == QEvent::MouseButtonPress && watched == TxtBusqueda) {
    // The selection collapses to the caret.
    QTimer::singleShot(0, TxtBusqueda, [t = TxtBusqueda] { t->deselect(); });
  } else if (tipo == QEvent::FocusIn && watched == TxtBusqueda) {
    const int largo = int(TxtBusqueda->text().size());
    const int pos = !Calendar->isHidden() && selStartInicial_ <= largo ? selStartInicial_ : largo;
    // After the box's own focus handling; a key typed before the loop turns
    // has placed the caret already, and the next key goes after it.
    QTimer::singleShot(0, TxtBusqueda, [t = TxtBusqueda, pos, texto = TxtBusqueda->text()] {
      if (t->text() == texto) t->setCursorPosition(pos);
    });
  } else if (tipo == QEvent::MouseButtonDblClick) {
    for (int i = 0; i < int(OptDia.size()); ++i) {
      if (watched == OptDia[size_t(i)]) {
        OptDia_DblClick(i);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace lookup
