#pragma once
// The export tests run on a SQLite file in the test's program folder holding
// the PRECIOS table below, with message boxes scripted, every progress
// update drawn, and files "opened with the desktop" caught instead of
// opened.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Runs `accion` once `w` is visible, looking again each time events run.
void cuandoVisible(QWidget& w, std::function<void()> accion);

// Catches the files handed to the desktop to open.
class AperturasCapturadas : public QObject {
  Q_OBJECT

 public:
  QStringList rutas;

 public slots:
  void abrir(const QUrl& url) { rutas << url.toLocalFile(); }
};

class ExportacionPrueba : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // T-SQL through the connection; fails the test when it fails.
  void ejecutar(const QString& sql);
  // A path in the test's program folder.
  static QString ruta(const QString& nombre);
  static void escribir(const QString& ruta, const QByteArray& datos);
  static QByteArray leer(const QString& ruta);
  // The save dialog of a workbook that is shown chooses `nombre` in the
  // test's program folder; an empty name cancels it.
  static void elegirArchivo(const QString& nombre);

  AperturasCapturadas abiertos;
};

// Excel's serial of 15/03/2024 and the time 13:45:10.
inline constexpr double kSerial15Marzo = 45366;
inline constexpr double kHora134510 = (13 * 3600 + 45 * 60 + 10) / 86400.0;
