#include "ArchivoIni.h"

#include "Cp1252.h"
#include "platform/vb/App.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <optional>
#include <vector>

namespace corwprint {

namespace {

// One line of the file: its bytes and its own line end ("" on a last line without one).
struct Linea {
  QByteArray texto;
  QByteArray fin;
};

std::vector<Linea> partirLineas(const QByteArray& datos) {
  std::vector<Linea> lineas;
  qsizetype desde = 0;
  while (desde < datos.size()) {
    const qsizetype nl = datos.indexOf('\n', desde);
    if (nl < 0) {
      lineas.push_back({datos.mid(desde), {}});
      break;
    }
    const bool cr = nl > desde && datos[nl - 1] == '\r';
    lineas.push_back({datos.mid(desde, nl - desde - (cr ? 1 : 0)), cr ? QByteArray("\r\n") : QByteArray("\n")});
    desde = nl + 1;
  }
  return lineas;
}

bool esBlancoEnLinea(QChar c) { return c == u' ' || c == u'\t' || c == u'\r'; }

QString recortar(const QString& t) {
  qsizetype a = 0, b = t.size();
  while (a < b && esBlancoEnLinea(t[a])) ++a;
  while (b > a && esBlancoEnLinea(t[b - 1])) --b;
  return t.mid(a, b - a);
}

// What a line is: a section header, a key or nothing that counts.
struct Clasificada {
  enum Tipo { Nada, Seccion, Clave } tipo = Nada;
  QString nombre;     // section or key name
  QString valor;      // the key's value as Windows gives it back
  qsizetype igual = -1;  // byte position of the key's "="
};

Clasificada clasificar(const QByteArray& bytes) {
  const QString linea = Cp1252::decode(bytes);
  const QString t = recortar(linea);
  Clasificada c;
  if (t.startsWith(u'[')) {
    const qsizetype cierre = t.indexOf(u']');
    if (cierre > 0) {
      c.tipo = Clasificada::Seccion;
      c.nombre = recortar(t.mid(1, cierre - 1));
    }
    return c;
  }
  if (t.startsWith(u';')) return c;
  const qsizetype igual = linea.indexOf(u'=');
  if (igual < 0) return c;
  c.nombre = recortar(linea.left(igual));
  if (c.nombre.isEmpty()) return c;
  c.tipo = Clasificada::Clave;
  c.igual = igual;  // one byte per character in this code page
  c.valor = recortar(linea.mid(igual + 1));
  if (c.valor.size() >= 2 && (c.valor.front() == u'"' || c.valor.front() == u'\'') &&
      c.valor.back() == c.valor.front())
    c.valor = c.valor.mid(1, c.valor.size() - 2);
  return c;
}

bool mismoNombre(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Where the section and the key lie among the lines.
struct Ubicacion {
  std::optional<std::size_t> seccion;   // header line
  std::optional<std::size_t> clave;     // key line
  std::size_t finSeccion = 0;           // last non-blank line of the section
  QString valor;
};

Ubicacion ubicar(const std::vector<Linea>& lineas, const QString& seccion, const QString& clave) {
  Ubicacion u;
  const QString s = recortar(seccion), k = recortar(clave);
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const Clasificada c = clasificar(lineas[i].texto);
    if (c.tipo == Clasificada::Seccion) {
      if (u.seccion) break;  // only the first section of the name counts
      if (mismoNombre(c.nombre, s)) {
        u.seccion = i;
        u.finSeccion = i;
      }
      continue;
    }
    if (!u.seccion) continue;
    if (!recortar(Cp1252::decode(lineas[i].texto)).isEmpty()) u.finSeccion = i;
    if (c.tipo == Clasificada::Clave && !u.clave && mismoNombre(c.nombre, k)) {
      u.clave = i;
      u.valor = c.valor;
    }
  }
  return u;
}

// The file's bytes: empty when it does not exist, none when it cannot be read.
std::optional<QByteArray> leerArchivo(const QString& ruta) {
  QFile f(ruta);
  if (!f.exists()) return QByteArray();
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

}  // namespace

QString ArchivoIni::RutaArchivo(const QString& archivo) {
  if (archivo.contains(u'/') || archivo.contains(u'\\') || QDir::isAbsolutePath(archivo)) return archivo;
  const QDir carpeta(vb::App::Path());
  if (!carpeta.exists(archivo)) {
    const QStringList iguales = carpeta.entryList(QDir::Files | QDir::Hidden);
    for (const QString& nombre : iguales) {
      if (mismoNombre(nombre, archivo)) return carpeta.filePath(nombre);
    }
  }
  return carpeta.filePath(archivo);
}

QString ArchivoIni::LeerValorIni(const QString& archivo, const QString& seccion, const QString& clave,
                                 const QString& defecto) const {
  const auto datos = leerArchivo(RutaArchivo(archivo));
  if (!datos) return defecto;
  const Ubicacion u = ubicar(partirLineas(*datos), seccion, clave);
  return u.clave ? u.valor : defecto;
}

bool ArchivoIni::GrabarValorIni(const QString& archivo, const QString& seccion, const QString& clave,
                                const QString& valor) const {
  const QString ruta = RutaArchivo(archivo);
  const auto leidos = leerArchivo(ruta);
  if (!leidos) return false;  // a file we cannot read is not overwritten
  const QByteArray& datos = *leidos;
  std::vector<Linea> lineas = partirLineas(datos);
  const QByteArray fin = datos.contains("\r\n") || !datos.contains('\n') ? QByteArray("\r\n") : QByteArray("\n");
  const Ubicacion u = ubicar(lineas, seccion, clave);
  const QByteArray valorBytes = Cp1252::encode(valor);
  const QByteArray nuevaClave = Cp1252::encode(recortar(clave)) + '=' + valorBytes;

  if (u.clave) {
    Linea& l = lineas[*u.clave];
    l.texto = l.texto.left(clasificar(l.texto).igual + 1) + valorBytes;
  } else if (u.seccion) {
    Linea& ultima = lineas[u.finSeccion];
    if (ultima.fin.isEmpty()) ultima.fin = fin;
    lineas.insert(lineas.begin() + std::ptrdiff_t(u.finSeccion + 1), Linea{nuevaClave, fin});
  } else {
    if (!lineas.empty()) {
      if (lineas.back().fin.isEmpty()) lineas.back().fin = fin;
      if (!recortar(Cp1252::decode(lineas.back().texto)).isEmpty()) lineas.push_back({{}, fin});
    }
    lineas.push_back({'[' + Cp1252::encode(recortar(seccion)) + ']', fin});
    lineas.push_back({nuevaClave, fin});
  }

  QByteArray salida;
  salida.reserve(datos.size() + nuevaClave.size() + 64);
  for (const Linea& l : lineas) salida += l.texto + l.fin;
  QSaveFile f(ruta);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(salida);
  return f.commit();
}

}  // namespace corwprint
