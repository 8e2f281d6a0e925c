#include "UtilidadesVentana.h"

#include "platform/ui/Dialogos.h"
#include "platform/vb/DateTime.h"

#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace corwprint {

void UbicarFormulario(QWidget* ventana, bool sobrePropietario) {
  if (!ventana) return;
  QRect area;
  QWidget* dueno = ventana->parentWidget() ? ventana->parentWidget()->window() : nullptr;
  if (sobrePropietario && dueno) {
    area = dueno->frameGeometry();
  } else {
    QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    area = pantalla->availableGeometry();
  }
  const QSize tam = ventana->frameGeometry().size();
  ventana->move(area.center() - QPoint(tam.width() / 2, tam.height() / 2));
}

bool ElegirFecha(QDate& fecha, QWidget* propietario) {
  QDialog dialogo(propietario);
  dialogo.setObjectName(QStringLiteral("ElegirFecha"));
  dialogo.setWindowTitle(QStringLiteral("Elegir fecha"));
  auto* calendario = new QCalendarWidget(&dialogo);
  calendario->setObjectName(QStringLiteral("calFecha"));
  calendario->setSelectedDate(fecha.isValid() ? fecha : QDate::currentDate());
  auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
  auto* capa = new QVBoxLayout(&dialogo);
  capa->addWidget(calendario);
  capa->addWidget(botones);
  QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
  QObject::connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
  QObject::connect(calendario, &QCalendarWidget::activated, &dialogo, &QDialog::accept);
  ui::ShowModal(&dialogo, propietario);
  if (dialogo.result() != QDialog::Accepted) return false;
  fecha = calendario->selectedDate();
  return true;
}

bool ElegirFecha(QString& fecha, QWidget* propietario) {
  QDate d;
  if (const auto leida = vb::parseDate(fecha)) d = leida->date();
  if (!ElegirFecha(d, propietario)) return false;
  fecha = vb::dateText(vb::Date::fromQDate(d));
  return true;
}

}  // namespace corwprint
