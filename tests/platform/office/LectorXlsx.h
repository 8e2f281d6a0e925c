#pragma once
// Reads back what a test wrote into an .xlsx: the zip parts, the first
// sheet's cells with their resolved styles, column widths and styles, and
// the sheet names. Only what the writer produces is understood (deflated or
// stored parts, inline or shared strings).
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QList>
#include <map>

struct EstiloXlsx {
  QString formato;      // number format code; "" General
  bool negrita = false;
  QString colorFuente;  // "FFRRGGBB"; "" automatic
  double tamano = 11;
  QString relleno;      // "FFRRGGBB" of a solid fill; "" none
  bool borde = false;   // thin line on the four sides
};

struct CeldaXlsx {
  QString tipo;     // "n", "s", "inlineStr", "str", "" (no value)
  QString valor;    // strings resolved
  QString formula;  // without "="
  int estilo = 0;
};

class LectorXlsx {
 public:
  explicit LectorXlsx(const QString& ruta);
  bool ok() const { return ok_; }

  QByteArray parte(const QString& nombre) const { return partes_.value(nombre); }
  QStringList hojas() const { return hojas_; }

  // The cells of the first sheet by reference ("B3").
  const std::map<QString, CeldaXlsx>& celdas() const { return celdas_; }
  bool existe(const QString& ref) const { return celdas_.count(ref) > 0; }
  QString valor(const QString& ref) const;
  QString formula(const QString& ref) const;
  EstiloXlsx estilo(const QString& ref) const;
  int ultimaFila() const { return ultimaFila_; }
  // Column widths (characters of the default font, to a pixel) and styles
  // from <cols>, by column number (1 = A); -1 / the default style when absent.
  double ancho(int columna) const;
  EstiloXlsx estiloColumna(int columna) const;

 private:
  void leerEstilos();
  void leerHoja();
  EstiloXlsx resolver(int xf) const;

  bool ok_ = false;
  QMap<QString, QByteArray> partes_;
  QStringList hojas_;
  QStringList compartidas_;
  std::map<QString, CeldaXlsx> celdas_;
  std::map<int, std::pair<double, int>> columnas_;
  int ultimaFila_ = 0;
  struct Xf {
    int formato = 0, fuente = 0, relleno = 0, borde = 0;
  };
  QMap<int, QString> formatos_;
  QList<EstiloXlsx> fuentes_;  // negrita, colorFuente, tamano
  QStringList rellenos_;
  QList<bool> bordes_;
  QList<Xf> xfs_;
};
