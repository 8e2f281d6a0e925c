// The month calendar of the code-search control: date mode for boxes tagged
// "FECHA", its 42 day cells, the month and year boxes and the date-entry
// mask. Dates go back to the host always as dd/mm/yyyy.
#include "BusquedaCodigo.h"

#include "platform/ui/ControlData.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Strings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace lookup {

namespace {

int pxc(int twips) { return ui::TwipsToPixels(twips); }

const char* const kMeses[12] = {"Enero", "Febrero", "Marzo",     "Abril",   "Mayo",      "Junio",
                                "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

}  // namespace

// One or two digits for day and month, four for the year.
QDate BusquedaCodigo::leerFecha(const QString& texto) {
  const QStringList partes = vb::Trim(texto).split(u'/');
  if (partes.size() != 3) return {};
  int v[3];
  for (int i = 0; i < 3; ++i) {
    const QString p = partes[i];
    if (p.isEmpty() || p.size() > (i == 2 ? 4 : 2)) return {};
    for (QChar c : p)
      if (!c.isDigit()) return {};
    v[i] = p.toInt();
  }
  if (partes[2].size() != 4) return {};
  return QDate(v[2], v[1], v[0]);
}

namespace {

// Column 0 is Sunday.
int columnaDe(const QDate& d) { return d.dayOfWeek() % 7; }

void pintarDia(QPushButton* b, const QColor& color) {
  QPalette p = b->palette();
  p.setColor(QPalette::ButtonText, color);
  p.setColor(QPalette::Button, Qt::white);
  b->setPalette(p);
}

}  // namespace

void BusquedaCodigo::construirCalendario() {
  Calendar = new QFrame(this);
  Calendar->setObjectName(QStringLiteral("Calendar"));
  Calendar->setFrameShape(QFrame::NoFrame);
  Calendar->setAutoFillBackground(true);
  QPalette fondo = Calendar->palette();
  fondo.setColor(QPalette::Window, Qt::white);
  Calendar->setPalette(fondo);
  Calendar->setGeometry(0, pxc(240), pxc(2775), pxc(3255));
  Calendar->setVisible(false);

  CmbMes = new QComboBox(Calendar);
  CmbMes->setObjectName(QStringLiteral("CmbMes"));
  CmbMes->setEditable(true);
  CmbMes->setGeometry(pxc(120), pxc(240), pxc(1335), pxc(315));
  CmbAnio = new QComboBox(Calendar);
  CmbAnio->setObjectName(QStringLiteral("CmbAño"));
  CmbAnio->setEditable(true);
  CmbAnio->setGeometry(pxc(1680), pxc(240), pxc(975), pxc(315));
  connect(CmbMes, &QComboBox::activated, this, [this] { CmbMes_Click(); });
  connect(CmbAnio, &QComboBox::activated, this, [this] { CmbAnio_Click(); });

  // LblDesc(6) is Sunday, over column 0; LblDesc(0) to (5) are Monday to Saturday.
  const char* const iniciales[7] = {"L", "Ma", "Mi", "J", "V", "S", "D"};
  for (int i = 0; i < 7; ++i) {
    auto* l = new QLabel(QLatin1String(iniciales[i]), Calendar);
    l->setObjectName(QStringLiteral("LblDesc_%1").arg(i));
    const int columna = (i + 1) % 7;
    l->setGeometry(pxc(120 + 360 * columna), pxc(720), pxc(360), pxc(240));
    l->setAlignment(Qt::AlignCenter);
    LblDesc[size_t(i)] = l;
  }

  grupoDias_ = new QButtonGroup(this);
  grupoDias_->setExclusive(true);
  QFont letra(QStringLiteral("Arial"), 8);
  letra.setBold(true);
  for (int i = 0; i < 42; ++i) {
    auto* b = new QPushButton(QStringLiteral("."), Calendar);
    b->setObjectName(QStringLiteral("OptDia_%1").arg(i));
    b->setCheckable(true);
    b->setFont(letra);
    b->setGeometry(pxc(120 + 360 * (i % 7)), pxc(960 + 360 * (i / 7)), pxc(360), pxc(360));
    b->setEnabled(false);
    pintarDia(b, Qt::black);
    grupoDias_->addButton(b, i);
    connect(b, &QPushButton::clicked, this, [this, i] { OptDia_Click(i); });
    OptDia[size_t(i)] = b;
  }
}

QString BusquedaCodigo::NombreMes(int Nromes) {
  return Nromes >= 1 && Nromes <= 12 ? QString::fromLatin1(kMeses[Nromes - 1]) : QString();
}

int BusquedaCodigo::Nromes(const QString& NombreMes) {
  for (int i = 0; i < 12; ++i)
    if (NombreMes.compare(QLatin1String(kMeses[i]), Qt::CaseInsensitive) == 0) return i + 1;
  return 0;
}

int BusquedaCodigo::CantidadDeDiasDelmes(int Mes, int anio) {
  if (Mes == 12) return 31;
  const QDate d(anio, Mes, 1);
  return d.isValid() ? d.daysInMonth() : 0;
}

int BusquedaCodigo::IndCaption(const QString& Caption) const {
  for (int i = 0; i < int(OptDia.size()); ++i)
    if (OptDia[size_t(i)]->text().compare(Caption, Qt::CaseInsensitive) == 0) return i;
  return 0;
}

void BusquedaCodigo::CargarMesAnio() {
  const QDate hoy = QDate::currentDate();
  for (int m = 1; m <= 12; ++m) CmbMes->addItem(NombreMes(m));
  CmbMes->setCurrentIndex(hoy.month() - 1);
  for (int a = 1930; a <= 2049; ++a) CmbAnio->addItem(QString::number(a));
  CmbAnio->setCurrentText(QString::number(hoy.year()));
}

void BusquedaCodigo::ArmarAlmanaque(int Mes, int anio) {
  const QDate primero(anio, Mes, 1);
  if (!primero.isValid()) return;  // a month or year the user typed and that does not exist
  const int desplazamiento = columnaDe(primero);
  const int dias = CantidadDeDiasDelmes(Mes, anio);
  calendarioListo_ = false;
  grupoDias_->setExclusive(false);
  int dia = 1;
  for (int i = 0; i < 42; ++i) {
    QPushButton* b = OptDia[size_t(i)];
    if (i < desplazamiento || i > desplazamiento + dias - 1) {
      b->setText(QStringLiteral("."));
      b->setEnabled(false);
      pintarDia(b, Qt::black);
    } else {
      b->setText(QString::number(dia));
      b->setEnabled(true);
      const int col = columnaDe(QDate(anio, Mes, dia));
      pintarDia(b, col == 0 || col == 6 ? QColor(255, 0, 0) : QColor(0, 0, 255));
      ++dia;
    }
    b->setChecked(false);
  }
  grupoDias_->setExclusive(true);
  calendarioListo_ = true;
}

void BusquedaCodigo::Seleccionar(int DIA, bool Asignar) {
  for (QPushButton* b : OptDia)
    if (b->text() == QLatin1String(".")) pintarDia(b, Qt::black);
  if (DIA < 0 || DIA >= int(OptDia.size())) return;
  QPushButton* cual = OptDia[size_t(DIA)];
  if (Asignar) {
    const QColor c = cual->palette().color(QPalette::ButtonText);
    pintarDia(cual, c == QColor(255, 0, 0) ? QColor(0, 0, 255) : QColor(255, 0, 0));
  }
  calendarioListo_ = false;
  cual->setChecked(true);
  calendarioListo_ = true;
}

void BusquedaCodigo::CargarCalendario() {
  Calendar->setVisible(true);
  LstBusqueda->setVisible(false);
  LblError->setVisible(false);
  TxtBusqueda->setMaxLength(10);
  if (TxtBusqueda->text() != Buscar) TxtBusqueda->setText(Buscar);
  const int largo = int(TxtBusqueda->text().size());
  TxtBusqueda->setCursorPosition(largo >= selStartInicial_ ? selStartInicial_ : largo);
  if (CmbMes->count() < 2) {
    const QDate hoy = QDate::currentDate();
    CargarMesAnio();
    ArmarAlmanaque(hoy.month(), hoy.year());
    Seleccionar(IndCaption(QString::number(hoy.day())), false);
    CmbMes->setCurrentText(NombreMes(hoy.month()));
    CmbAnio->setCurrentText(QString::number(hoy.year()));
  }
  const QDate fecha = leerFecha(Buscar);
  if (fecha.isValid() && vb::Trim(Buscar).size() == 10) {
    ArmarAlmanaque(fecha.month(), fecha.year());
    const QString texto = fecha.toString(QStringLiteral("dd/MM/yyyy"));
    if (TxtBusqueda->text() != texto) TxtBusqueda->setText(texto);
    Seleccionar(IndCaption(QString::number(fecha.day())), false);
    CmbMes->setCurrentText(NombreMes(fecha.month()));
    CmbAnio->setCurrentText(QString::number(fecha.year()));
  }
  distribuir();
  TxtBusqueda->setFocus();
}

void BusquedaCodigo::CmbMes_Click() { ArmarAlmanaque(Nromes(CmbMes->currentText()), vb::Trim(CmbAnio->currentText()).toInt()); }

void BusquedaCodigo::CmbAnio_Click() { CmbMes_Click(); }

void BusquedaCodigo::escribirDia(int Index) {
  const QString caption = vb::Trim(OptDia[size_t(Index)]->text());
  const int mes = Nromes(CmbMes->currentText());
  // Always two digits for day and month, whatever was clicked.
  TxtBusqueda->setText(QStringLiteral("%1/%2/%3")
                           .arg(caption.toInt(), 2, 10, QLatin1Char('0'))
                           .arg(mes, 2, 10, QLatin1Char('0'))
                           .arg(vb::Trim(CmbAnio->currentText())));
}

void BusquedaCodigo::OptDia_Click(int Index) {
  if (!calendarioListo_) return;
  escribirDia(Index);
  Seleccionar(IndCaption(vb::Trim(OptDia[size_t(Index)]->text())), false);
}

void BusquedaCodigo::OptDia_DblClick(int Index) {
  escribirDia(Index);
  ObtieneCodigo(false);
}

void BusquedaCodigo::OptDia_KeyPress(int /*Index*/, int KeyAscii) {
  if (KeyAscii == 13) ObtieneCodigo(false);
}

void BusquedaCodigo::ClsDatosOk(QLineEdit* Textos, int& KeyAscii) {
  if (!Textos || ui::Tag(Textos).compare(QLatin1String("FECHA"), Qt::CaseInsensitive) != 0) return;
  QString t = Textos->text().left(10);
  t = t + QString(10 - t.size(), u' ');
  t[2] = u'/';
  t[5] = u'/';
  int p = Textos->cursorPosition();
  if (p == 0) p = 1;
  const int maximo = Textos->maxLength();
  auto limpiar = [](QString& s) {
    for (int i = 0; i < s.size(); ++i)
      if (i != 2 && i != 5 && !s[i].isDigit()) s[i] = u' ';
  };
  if (KeyAscii >= '0' && KeyAscii <= '9') {
    if (p == 3) p = 4;
    if (p == 6) p = 7;
    if (p <= 10) t[p - 1] = QChar(KeyAscii);
    limpiar(t);
    Textos->setText(t);
    if (p < maximo)
      ++p;
    else
      p = Textos->cursorPosition();
  } else if (KeyAscii == 8) {
    if (p == 3) p = 2;
    if (p == 6) p = 5;
    if (p <= 10) t[p - 1] = u' ';
    limpiar(t);
    Textos->setText(t);
    if (p > 1)
      --p;
    else
      p = Textos->cursorPosition();
  } else if (KeyAscii == 13) {
    if (!leerFecha(Textos->text()).isValid()) {
      Textos->clear();
      t.clear();
    }
  }
  limpiar(t);
  if (Textos->text() != t) Textos->setText(t);
  Textos->setCursorPosition(std::min(p, int(Textos->text().size())));
  KeyAscii = 0;
}

}  // namespace lookup
