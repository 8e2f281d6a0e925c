#include "ImpresorReportes.h"

#include "platform/corwprint/ComposicionReporte.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/DefinicionReporte.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/ProveedorFilas.h"
#include "platform/corwprint/SeleccionReporte.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>

#include <filesystem>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace corwprint {

namespace {
namespace impresor {

PresentadorReportes& presentadorDeReportes() {
  static PresentadorReportes p;
  return p;
}

ImpresorReportes::Observador& observadorDeReportes() {
  static ImpresorReportes::Observador o;
  return o;
}

const QString kTitulo = QStringLiteral("Impresión de reportes");

// "TABLE.FIELD" of the definition as it goes into SQL; empty when the
// table is not one the report reads or the field is no plain name.
QString columna(const QString& campo, const QStringList& tablas) {
  const qsizetype punto = campo.indexOf(u'.');
  if (punto <= 0) return {};
  const QString tabla = campo.left(punto).trimmed();
  for (const QString& t : tablas)
    if (t.compare(tabla, Qt::CaseInsensitive) == 0) {
      const QString c = CampoSql(campo.mid(punto + 1));
      return c.isEmpty() ? QString() : t + u'.' + c;
    }
  return {};
}

struct Lectura {
  QString sql;
  QString error;
};

// The sort list a print passes ("+{TABLE.FIELD}", "-{TABLE.FIELD}"), as
// ORDER BY pieces: only the fields of the tables the report reads; any
// other the report cannot sort by, and keeps its own order.
QStringList ordenDelPedido(const QStringList& orden, const QStringList& tablas) {
  QStringList piezas;
  for (QString o : orden) {
    o = o.trimmed();
    bool descendente = false;
    if (o.startsWith(u'+') || o.startsWith(u'-')) {
      descendente = o.startsWith(u'-');
      o = o.mid(1).trimmed();
    }
    if (o.startsWith(u'{') && o.endsWith(u'}')) o = o.mid(1, o.size() - 2).trimmed();
    const QString c = columna(o, tablas);
    if (!c.isEmpty() && !piezas.contains(c) && !piezas.contains(c + QStringLiteral(" DESC")))
      piezas << (descendente ? c + QStringLiteral(" DESC") : c);
  }
  return piezas;
}

Lectura sentencia(const DefinicionReporte& d, const QStringList& campos, const CondicionReporte& condicion,
                  const QStringList& ordenPedido = {}) {
  const QStringList tablas = d.Tablas();
  for (const QString& t : tablas)
    if (CampoSql(t).isEmpty() || t.contains(u' '))
      return {{}, QStringLiteral("La definición del reporte nombra una tabla no válida: ") + t};
  QStringList lista;
  for (qsizetype i = 0; i < campos.size(); ++i) {
    const QString c = columna(campos[i], tablas);
    if (c.isEmpty())
      return {{}, QStringLiteral("La definición del reporte nombra el campo ") + campos[i] +
                      QStringLiteral(", que no es de una tabla que lee")};
    lista << c + QStringLiteral(" AS c") + QString::number(i);
  }
  if (lista.isEmpty()) lista << QStringLiteral("1 AS c0");
  QString sql = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + d.principal;
  for (const UnionReporte& u : d.uniones) {
    QStringList on;
    const QString desde = u.desde.isEmpty() ? d.principal : u.desde;
    for (const auto& [propio, ajeno] : u.campos) {
      const QString a = columna(desde + u'.' + propio, tablas);
      const QString b = columna(u.tabla + u'.' + ajeno, tablas);
      if (a.isEmpty() || b.isEmpty())
        return {{}, QStringLiteral("La definición del reporte une ") + u.tabla + QStringLiteral(" por un campo no válido")};
      const bool texto = u.comoTexto.contains(propio, Qt::CaseInsensitive);
      on << (texto ? QStringLiteral("CAST(%1 AS VARCHAR(30)) = CAST(%2 AS VARCHAR(30))").arg(a, b) : a + QStringLiteral(" = ") + b);
    }
    if (on.isEmpty()) return {{}, QStringLiteral("La definición del reporte une ") + u.tabla + QStringLiteral(" sin campos")};
    sql += QStringLiteral(" LEFT JOIN ") + u.tabla + QStringLiteral(" ON ") + on.join(QStringLiteral(" AND "));
  }
  if (!condicion.donde.isEmpty()) sql += QStringLiteral(" WHERE ") + condicion.donde;
  QStringList orden = ordenPedido;
  for (const QString& o : d.orden) {
    const QString c = columna(o, tablas);
    if (c.isEmpty()) return {{}, QStringLiteral("La definición del reporte ordena por un campo no válido: ") + o};
    if (!orden.contains(c) && !orden.contains(c + QStringLiteral(" DESC"))) orden << c;
  }
  if (!orden.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orden.join(QStringLiteral(", "));
  return {sql, {}};
}

// Rows sorted by the fields grouped by, folded into one per value of those
// fields: the summed fields added up, the others as the group's first row.
QList<QList<vb::Variant>> agrupadas(const QList<QList<vb::Variant>>& filas, const QStringList& campos,
                                    const QStringList& agrupar, const QStringList& sumar) {
  QList<qsizetype> claves, sumas;
  for (const QString& c : agrupar) claves << campos.indexOf(c.toUpper());
  for (const QString& c : sumar) sumas << campos.indexOf(c.toUpper());
  QList<QList<vb::Variant>> r;
  QString anterior;
  for (const QList<vb::Variant>& f : filas) {
    QString clave;
    for (qsizetype k : claves) clave += (k < 0 || f.value(k).isNull() ? QString() : f.value(k).toString()) + u'\x1f';
    if (r.isEmpty() || clave != anterior) {
      r << f;
      anterior = clave;
      continue;
    }
    for (qsizetype k : sumas)
      if (k >= 0) r.last()[k] = vb::Variant(r.last().value(k).toDouble() + f.value(k).toDouble());
  }
  return r;
}

// The column of the print rows that tells a report's own rows ("") from
// its sections' (the section's name; with "|encabezado", "|pie" for its
// heading and closing rows).
const QString kSeccion = QStringLiteral("REPORTE.SECCION");

// The sections a print asks for, in the order it names them, and the
// definition that lays them out: the report's bands for its own rows, each
// section's bands for its rows.
struct Secciones {
  DefinicionReporte definicion;
  QList<SeccionReporte> pedidas;
  QStringList camposPrincipales;  // what the report's own statement reads
  QList<QStringList> camposSeccion;
};

void marcar(BandaReporte& b, const QString& valor) { b.condicion.cuando.append({kSeccion, {valor}}); }

Secciones prepararSecciones(const DefinicionReporte& d, const QStringList& subreportes) {
  Secciones r;
  r.definicion = d;
  for (const QString& n : subreportes) {
    const auto it = d.secciones.constFind(n.trimmed().toUpper());
    if (!n.trimmed().isEmpty() && it != d.secciones.constEnd()) r.pedidas << *it;
  }
  const QStringList propias = d.Tablas();
  if (r.pedidas.isEmpty()) {
    r.camposPrincipales = CamposDeDefinicion(d);
    return r;
  }
  for (BandaReporte& b : r.definicion.detalle) marcar(b, QString());
  for (ResumenReporte& x : r.definicion.resumen) marcar(x.banda, QString());
  for (const SeccionReporte& s : r.pedidas) {
    DefinicionReporte solo;
    solo.detalle << s.encabezado << s.pie << s.detalle;
    QStringList campos;
    for (const QString& c : CamposDeDefinicion(solo) + s.agrupar + s.sumar + s.requiere)
      if (!columna(c, s.Tablas()).isEmpty() && !campos.contains(c.toUpper())) campos << c.toUpper();
    r.camposSeccion << campos;
    BandaReporte e = s.encabezado, p = s.pie;
    marcar(e, s.nombre + QStringLiteral("|encabezado"));
    marcar(p, s.nombre + QStringLiteral("|pie"));
    r.definicion.detalle << e << p;
    for (BandaReporte b : s.detalle) {
      marcar(b, s.nombre);
      r.definicion.detalle << b;
    }
  }
  // The report's own fields, the links' included; a field of no table it
  // reads stays, for the statement to refuse.
  QStringList campos = CamposDeDefinicion(r.definicion);
  for (const SeccionReporte& s : r.pedidas) {
    for (const auto& e : s.enlace) campos << e.second.toUpper();
    if (!s.alFinalDe.isEmpty()) campos << s.alFinalDe.toUpper();
  }
  for (const QString& c : campos) {
    bool deSeccion = c == kSeccion;
    for (qsizetype i = 0; i < r.pedidas.size() && !deSeccion; ++i)
      deSeccion = r.camposSeccion[i].contains(c) && columna(c, propias).isEmpty();
    if (!deSeccion && !r.camposPrincipales.contains(c)) r.camposPrincipales << c;
  }
  return r;
}

// Reads every section's rows for each of the report's rows and puts them
// after it: the report's fields repeated (a heading may show them), the
// section's own, and the section column. Empty when read, else why not.
QString leerSecciones(const Secciones& sec, DatosReporte& datos, ProveedorFilas& proveedor) {
  if (sec.pedidas.isEmpty()) return {};
  const qsizetype propios = datos.campos.size();
  QList<qsizetype> desde;
  for (const QStringList& c : sec.camposSeccion) {
    desde << datos.campos.size();
    datos.campos << c;
  }
  const qsizetype ancho = datos.campos.size() + 1;
  datos.campos << kSeccion;
  QList<QList<vb::Variant>> filas;
  for (qsizetype n = 0; n < datos.filas.size(); ++n) {
    const QList<vb::Variant>& fila = datos.filas[n];
    auto nueva = [&](const QString& marca) {
      QList<vb::Variant> f = fila;
      while (f.size() < ancho - 1) f << vb::Variant::Null();
      f << vb::Variant(marca);
      return f;
    };
    filas << nueva(QString());
    for (qsizetype i = 0; i < sec.pedidas.size(); ++i) {
      const SeccionReporte& s = sec.pedidas[i];
      if (!s.alFinalDe.isEmpty() && n + 1 < datos.filas.size()) {
        const qsizetype j = datos.campos.indexOf(s.alFinalDe.toUpper());
        const vb::Variant a = datos.filas[n + 1].value(j), b = fila.value(j);
        if (j >= 0 && a.isNull() == b.isNull() && (a.isNull() || a.toString() == b.toString())) continue;  // not its last row yet
      }
      DefinicionReporte tablas;
      tablas.principal = s.principal;
      tablas.uniones = s.uniones;
      tablas.orden = s.agrupar + s.orden;
      CondicionReporte donde;
      QStringList partes;
      for (const auto& [propio, ajeno] : s.enlace) {
        const QString c = columna(s.principal + u'.' + propio, s.Tablas());
        const qsizetype j = datos.campos.indexOf(ajeno.toUpper());
        if (c.isEmpty() || j < 0 || j >= propios)
          return QStringLiteral("La sección ") + s.nombre + QStringLiteral(" se enlaza por un campo no válido: ") + propio;
        partes << c + QStringLiteral(" = ?");
        donde.valores << fila.value(j);
      }
      donde.donde = partes.join(QStringLiteral(" AND "));
      const Lectura l = sentencia(tablas, sec.camposSeccion[i], donde);
      if (!l.error.isEmpty()) return l.error + QStringLiteral(" (sección ") + s.nombre + u')';
      PedidoConsulta pedido;
      pedido.origen = l.sql;
      pedido.parametros = donde.valores;
      const ResultadoConsulta leidas = proveedor.Consultar(pedido);
      if (!leidas.error.isEmpty()) return leidas.error;
      QList<QList<vb::Variant>> propias = leidas.filas;
      if (!s.requiere.isEmpty()) {
        QList<qsizetype> js;
        for (const QString& c : s.requiere) js << sec.camposSeccion[i].indexOf(c.toUpper());
        propias.removeIf([&](const QList<vb::Variant>& p) {
          return std::none_of(js.cbegin(), js.cend(), [&](qsizetype j) {
            const vb::Variant v = p.value(j);
            return j >= 0 && !v.isNull() && !v.toString().trimmed().isEmpty();
          });
        });
      }
      if (!s.agrupar.isEmpty()) propias = agrupadas(propias, sec.camposSeccion[i], s.agrupar, s.sumar);
      if (propias.isEmpty()) continue;
      filas << nueva(s.nombre + QStringLiteral("|encabezado"));
      for (const QList<vb::Variant>& p : propias) {
        QList<vb::Variant> f = nueva(s.nombre);
        for (qsizetype k = 0; k < p.size(); ++k) f[desde[i] + k] = p[k];
        filas << f;
      }
      filas << nueva(s.nombre + QStringLiteral("|pie"));
    }
  }
  datos.filas = filas;
  return {};
}

// "{=Name}" in a definition's selection: the name.
const QRegularExpression& valorEnSeleccion() {
  static const QRegularExpression e(QStringLiteral("\\{=([^{}]*)\\}"));
  return e;
}

// The named values a definition refers to, by name in lower case, each as
// the caller handed it; the names it was not handed are listed in faltan.
QHash<QString, QString> valoresNombrados(const DefinicionReporte& d, bool conSeleccion,
                                         const QHash<QString, QString>& dados, QStringList& faltan) {
  QHash<QString, QString> minusculas;
  for (auto it = dados.cbegin(); it != dados.cend(); ++it) minusculas.insert(it.key().trimmed().toLower(), it.value());
  QHash<QString, QString> usados;
  const auto tomar = [&](const QString& nombre) {
    const QString n = nombre.trimmed().toLower();
    if (usados.contains(n)) return;
    if (const auto it = minusculas.constFind(n); it != minusculas.constEnd())
      usados.insert(n, *it);
    else if (!faltan.contains(nombre.trimmed()))
      faltan << nombre.trimmed();
  };
  if (conSeleccion)
    for (auto it = valorEnSeleccion().globalMatch(d.seleccion); it.hasNext();) tomar(it.next().captured(1));
  for (const auto& imagen : d.imagenes)
    if (!imagen.tabla.trimmed().isEmpty())
      for (const auto& [propio, fuente] : imagen.claves)
        if (fuente.startsWith(u'=')) tomar(fuente.mid(1));
  return usados;
}

// A mail message with the PDF attached, marked unsent so that the mail
// program opens it as a draft to send.
bool escribirMensaje(QIODevice& m, const QString& titulo, const QString& pdf, QString& error) {
  QFile adjunto(pdf);
  if (!adjunto.open(QIODevice::ReadOnly)) {
    error = adjunto.errorString();
    return false;
  }
  const QByteArray limite = "----=_reporte_" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
  const QByteArray nombre = QFileInfo(pdf).fileName().toUtf8();
  QByteArray t;
  t += "X-Unsent: 1\r\nMIME-Version: 1.0\r\nSubject: =?UTF-8?B?" + titulo.toUtf8().toBase64() + "?=\r\n";
  t += "Content-Type: multipart/mixed; boundary=\"" + limite + "\"\r\n\r\n";
  t += "--" + limite + "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
  t += QStringLiteral("Se adjunta %1.\r\n\r\n").arg(titulo).toUtf8();
  t += "--" + limite + "\r\nContent-Type: application/pdf; name=\"" + nombre + "\"\r\n";
  t += "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" + nombre + "\"\r\n\r\n";
  const QByteArray b64 = adjunto.readAll().toBase64();
  for (qsizetype i = 0; i < b64.size(); i += 76) t += b64.mid(i, 76) + "\r\n";
  t += "--" + limite + "--\r\n";
  auto* f = qobject_cast<QFileDevice*>(&m);
  if (m.write(t) != t.size() || (f && !f->flush())) {
    error = m.errorString();
    return false;
  }
  return true;
}

// A file name from a document's name: what a folder cannot hold becomes "_".
QString nombreDeArchivo(const QString& documento) {
  QString n = documento.simplified().left(120);
  for (QChar& c : n)
    if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) c = u'_';
  while (n.startsWith(u'.')) n.remove(0, 1);
  return n.trimmed();
}

// "name.pdf", "name (2).pdf", ...
QString numerado(const QString& archivo, int n) {
  if (n <= 1) return archivo;
  const QFileInfo i(archivo);
  const QString sufijo = i.suffix().isEmpty() ? QString() : u'.' + i.suffix();
  return archivo.left(archivo.size() - sufijo.size()) + QStringLiteral(" (%1)").arg(n) + sufijo;
}

// Writes a new file at destino or, when that name is taken (by a file, a
// folder or a link), at the first free numbered one, and says which in
// destino; never replaces nor follows anything there. The content is
// written under a passing name beside it and takes its own only when
// complete: a failure leaves nothing behind.
bool escribirNuevo(QString& destino, const std::function<bool(QIODevice&, QString&)>& escribir, QString& error) {
  const QFileInfo info(destino);
  QTemporaryFile tmp(QDir(info.absolutePath()).filePath(QStringLiteral(".impresion-XXXXXX.part")));
  QString motivo;
  bool escrito = tmp.open() && escribir(tmp, motivo) && tmp.flush();
#ifdef Q_OS_UNIX
  escrito = escrito && ::fsync(tmp.handle()) == 0;
#endif
  if (!escrito) {
    if (motivo.isEmpty()) motivo = tmp.errorString();
    error = QStringLiteral("No se puede escribir el archivo ") + destino + QStringLiteral(" (") + motivo + u')';
    return false;  // the passing file goes with tmp
  }
  tmp.close();
  const std::filesystem::path origen(QFile::encodeName(tmp.fileName()).toStdString());
  constexpr int kIntentos = 10000;
  for (int n = 1; n <= kIntentos; ++n) {
    const QString nombre = numerado(info.absoluteFilePath(), n);
    // The name is taken for this print first (a link there counts as taken), then the whole file moves onto it.
    QFile reserva(nombre);
    if (!reserva.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (QFileInfo(nombre).exists() || QFileInfo(nombre).isSymLink()) continue;
      error = QStringLiteral("No se puede escribir el archivo ") + nombre + QStringLiteral(" (") + reserva.errorString() + u')';
      return false;
    }
    reserva.close();
    std::error_code ec;
    std::filesystem::rename(origen, std::filesystem::path(QFile::encodeName(nombre).toStdString()), ec);
    if (ec) {
      QFile::remove(nombre);
      error = QStringLiteral("No se puede escribir el archivo ") + nombre + QStringLiteral(" (") +
              QString::fromStdString(ec.message()) + u')';
      return false;
    }
    tmp.setAutoRemove(false);
    destino = nombre;
    return true;
  }
  error = QStringLiteral("No se puede escribir el archivo ") + destino + QStringLiteral(": hay demasiados con ese nombre");
  return false;
}

// The user's name as a folder's: letters, digits, ".", "-" and "_".
QString nombreDeUsuario() {
  QString u = InfoSistema::instancia().NombreUsuarioWindows();
  for (QChar& c : u)
    if (!c.isLetterOrNumber() && c != u'.' && c != u'-' && c != u'_') c = u'_';
#ifdef Q_OS_UNIX
  if (u.isEmpty()) u = QString::number(::getuid());
#endif
  return u.isEmpty() ? QStringLiteral("usuario") : u;
}

// The folder made for this user alone, or found so: a folder (no link) of
// the user's own that no one else may enter.
bool carpetaPropia(const QString& carpeta, QString& error) {
  const QString negada = QStringLiteral("No se puede usar la carpeta de los reportes ") + carpeta;
#ifdef Q_OS_UNIX
  const QByteArray ruta = QFile::encodeName(carpeta);
  if (::mkdir(ruta.constData(), 0700) != 0 && errno != EEXIST) {
    error = negada + QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(errno)) + u')';
    return false;
  }
  struct stat st {};
  if (::lstat(ruta.constData(), &st) != 0 || S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
    error = negada + QStringLiteral(": no es una carpeta del usuario (es un enlace, un archivo o de otro usuario)");
    return false;
  }
  if ((st.st_mode & 077) != 0 && ::chmod(ruta.constData(), 0700) != 0) {
    error = negada + QStringLiteral(": otros usuarios pueden entrar en ella");
    return false;
  }
  return true;
#else
  // Elsewhere the temporary folder is the user's own already.
  const QFileInfo i(carpeta);
  if (i.isSymLink() || (i.exists() && !i.isDir()) || (!i.exists() && !QDir().mkdir(carpeta))) {
    error = negada + QStringLiteral(": no es una carpeta del usuario (es un enlace o un archivo)");
    return false;
  }
  return true;
#endif
}

}  // namespace impresor
}  // namespace
using namespace impresor;

QString ImpresorReportes::TextoFormula(const QString& valor) {
  return QString(valor).replace(u'\'', QStringLiteral("''"));
}

QString ImpresorReportes::Formula(const QString& nombre, const QString& valor) {
  return nombre + QStringLiteral(" = '") + TextoFormula(valor) + u'\'';
}

void ImpresorReportes::FormulasReporte(const QStringList& formulas, int desde) {
  formulas_ = formulas.mid(qMax(0, desde));
  NombreDocumento.clear();
  EmpezarImpresion();
}

void ImpresorReportes::EmpezarImpresion() {
  avisados_.clear();
  escritos_.clear();
}

void ImpresorReportes::setPresentador(PresentadorReportes presentador) { presentadorDeReportes() = std::move(presentador); }
const PresentadorReportes& ImpresorReportes::presentador() { return presentadorDeReportes(); }
void ImpresorReportes::setObservador(Observador observador) { observadorDeReportes() = std::move(observador); }

QString ImpresorReportes::CarpetaSalida(QString& error) {
  // Qt gives no temporary folder (an empty one) when TMPDIR names a missing folder.
  const QString temporal = QDir::tempPath();
  if (temporal.isEmpty() || !QDir::isAbsolutePath(temporal) || !QFileInfo(temporal).isDir()) {
    const QString variable = qEnvironmentVariable("TMPDIR");
    error = QStringLiteral("No se encuentra la carpeta temporal") +
            (variable.isEmpty() ? QString() : QStringLiteral(" ") + variable + QStringLiteral(" (TMPDIR)")) +
            QStringLiteral(": no se pueden escribir los reportes");
    return {};
  }
  const QString carpeta = QDir(temporal).filePath(QStringLiteral("ZKR_RPT_PDF-") + nombreDeUsuario());
  return carpetaPropia(carpeta, error) ? carpeta : QString();
}

QString ImpresorReportes::CarpetaReportes() const {
  const QString base = CarpetaAplicacion.trimmed().isEmpty() ? vb::App::Path() : CarpetaAplicacion;
  return QDir(base).filePath(QStringLiteral("reportes"));
}

bool ImpresorReportes::ExisteDefinicion(const QString& reporte) const {
  return !ArchivoDefinicion(CarpetaReportes(), reporte).isEmpty();
}

bool ImpresorReportes::avisar(const QString& texto) {
  // The copies of one print ask for the same file one after the other: told once.
  if (!avisados_.contains(texto)) {
    avisados_ << texto;
    ui::MsgBox(texto, ui::vbExclamation, kTitulo);
  }
  return false;
}

bool ImpresorReportes::ImprimirReporte(const QString& reporte, const QStringList& orden, const QString& seleccion,
                                       const QString& conexion, const QList<vb::Variant>& opcionales,
                                       const QString& subreporte1, const QString& subreporte2,
                                       const QString& subreporte3) {
  QList<vb::Variant> cinco = opcionales.mid(0, 5);
  while (cinco.size() < 5) cinco << vb::Variant();
  if (const Observador& o = observadorDeReportes())
    o({reporte, orden, seleccion, conexion, cinco, {subreporte1, subreporte2, subreporte3}, formulas_, DestinoReporte,
       NombreImpresora, ControladorImpresora, PuertoImpresora});
  ultimoArchivo_.clear();
  ultimoMensaje_.clear();

  const QString carpeta = CarpetaReportes();
  const QString archivo = ArchivoDefinicion(carpeta, reporte);
  if (archivo.isEmpty()) {
    QString base = reporte.trimmed();
    base = base.mid(std::max(base.lastIndexOf(u'\\'), base.lastIndexOf(u'/')) + 1);
    if (base.endsWith(QStringLiteral(".rpt"), Qt::CaseInsensitive)) base.chop(4);
    return avisar(QStringLiteral("No se puede imprimir el reporte ") + base +
                  QStringLiteral(": no se encuentra su definición, el archivo ") +
                  QDir(carpeta).filePath(base + QStringLiteral(".json")) + u'.');
  }
  QString error;
  const auto d = LeerDefinicion(archivo, error);
  if (!d) return avisar(error + u'.');
  const bool conSeleccion = seleccion.trimmed().isEmpty() && !d->seleccion.trimmed().isEmpty();
  QStringList faltan;
  const QHash<QString, QString> nombrados = valoresNombrados(*d, conSeleccion, ValoresDefinicion, faltan);
  // Without them the selection would pick another's rows, or none.
  if (!faltan.isEmpty())
    return avisar(QStringLiteral("No se puede imprimir el reporte ") + QFileInfo(archivo).completeBaseName() +
                  QStringLiteral(": su definición usa ") +
                  (faltan.size() == 1 ? QStringLiteral("el valor ") : QStringLiteral("los valores ")) +
                  faltan.join(QStringLiteral(", ")) +
                  (faltan.size() == 1 ? QStringLiteral(", que no se le dio.") : QStringLiteral(", que no se le dieron.")));
  QString efectiva = seleccion;
  if (conSeleccion) {
    efectiva.clear();
    qsizetype desde = 0;
    for (auto it = valorEnSeleccion().globalMatch(d->seleccion); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      efectiva += d->seleccion.mid(desde, m.capturedStart() - desde) +
                  TextoFormula(nombrados.value(m.captured(1).trimmed().toLower()));
      desde = m.capturedEnd();
    }
    efectiva += d->seleccion.mid(desde);
  }
  const CondicionReporte condicion = TraducirSeleccion(efectiva, d->Tablas());
  if (!condicion.error.isEmpty()) return avisar(condicion.error);
  const Secciones secciones = prepararSecciones(*d, {subreporte1, subreporte2, subreporte3});
  const QStringList& campos = secciones.camposPrincipales;
  const Lectura lectura = sentencia(*d, campos, condicion, ordenDelPedido(orden, d->Tablas()));
  if (!lectura.error.isEmpty()) return avisar(lectura.error + QStringLiteral(" (") + archivo + QStringLiteral(")."));
  // The rows come through the look-up's provider: the program's own connection.
  const std::shared_ptr<ProveedorFilas> proveedor = DialogoConsulta::proveedorFilas();
  if (!proveedor) return avisar(QStringLiteral("No se puede imprimir el reporte: no hay conexión con la base de datos."));

  PedidoConsulta pedido;
  pedido.origen = lectura.sql;
  pedido.parametros = condicion.valores;
  const ResultadoConsulta filas = proveedor->Consultar(pedido);
  if (!filas.error.isEmpty()) return avisar(filas.error);

  DatosReporte datos;
  datos.campos = campos;
  datos.filas = filas.filas;
  if (const QString e = leerSecciones(secciones, datos, *proveedor); !e.isEmpty()) return avisar(e);
  datos.carpetaImagenes = carpeta;
  datos.decimalesImporte = std::clamp(DecimalesImporte, 0, 4);
  QString nombre, valor;
  for (const QString& f : formulas_)
    if (LeerFormula(f, nombre, valor)) datos.formulas.insert(nombre, valor);
  for (const vb::Variant& v : cinco)
    if (!v.isEmpty() && !v.isNull() && LeerFormula(v.toString(), nombre, valor)) datos.formulas.insert(nombre, valor);
  auto cache = std::make_shared<QHash<QString, QImage>>();
  const QStringList tablas = d->Tablas();
  datos.imagen = [&, cache](const QString& imagen, int fila) -> QImage {
    const auto it = d->imagenes.constFind(imagen);
    if (it == d->imagenes.constEnd() || CampoSql(it->tabla).isEmpty() || CampoSql(it->campo).isEmpty()) return {};
    PedidoConsulta p;
    p.conBytes = true;
    QStringList donde;
    for (const auto& [propio, fuente] : it->claves) {
      const QString c = CampoSql(propio);
      if (c.isEmpty()) return {};
      donde << c + QStringLiteral(" = ?");
      if (fuente.startsWith(u'=')) {
        p.parametros << vb::Variant(nombrados.value(fuente.mid(1).trimmed().toLower()));
      } else {
        const qsizetype i = campos.indexOf(fuente.toUpper());
        p.parametros << (i < 0 ? vb::Variant::Null() : datos.filas[fila].value(i));
      }
    }
    QString clave = imagen;
    for (const vb::Variant& v : p.parametros) clave += u'\x1f' + (v.isNull() ? QString() : v.toString());
    if (cache->contains(clave)) return cache->value(clave);
    p.origen = QStringLiteral("SELECT ") + CampoSql(it->campo) + QStringLiteral(" FROM ") + it->tabla +
               (donde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND ")));
    const ResultadoConsulta r = proveedor->Consultar(p);
    QImage img;
    if (r.error.isEmpty() && !r.bytes.isEmpty() && !r.bytes.first().isEmpty())
      img = QImage::fromData(r.bytes.first().first());
    cache->insert(clave, img);
    return img;
  };
  const DocumentoReporte doc = Componer(secciones.definicion, datos);

  const PresentadorReportes& pres = presentadorDeReportes();
  switch (DestinoReporte) {
    case DestinoArchivo:
    case DestinoCorreo: {
      QString pdf = ArchivoSalida;
      if (pdf.trimmed().isEmpty()) {
        const QString carpetaSalida = CarpetaSalida(error);
        if (carpetaSalida.isEmpty()) return avisar(error + u'.');
        QString nombre = nombreDeArchivo(NombreDocumento);
        if (nombre.isEmpty()) nombre = QFileInfo(archivo).completeBaseName();
        pdf = QDir(carpetaSalida).filePath(nombre + QStringLiteral(".pdf"));
      } else {
        QDir().mkpath(QFileInfo(pdf).absolutePath());
      }
      // The copies of one print, and every later print, each keep their own file.
      if (!escribirNuevo(pdf, [&](QIODevice& f, QString& motivo) { return EscribirPdf(doc, f, motivo); }, error))
        return avisar(error + QStringLiteral(": el reporte no se imprimió."));
      ultimoArchivo_ = pdf;
      escritos_ << pdf;
      if (DestinoReporte == DestinoArchivo) return true;
      QString mensaje = pdf.left(pdf.size() - QFileInfo(pdf).suffix().size()) + QStringLiteral("eml");
      if (!escribirNuevo(mensaje, [&](QIODevice& m, QString& motivo) { return escribirMensaje(m, d->titulo, pdf, motivo); },
                         error))
        return avisar(error + QStringLiteral(": no se pudo preparar el mensaje. El reporte quedó en ") + pdf + u'.');
      ultimoMensaje_ = mensaje;
      // Written either way: when no mail program opens the message, the user learns where both files are.
      if (!pres.abrirCorreo || !pres.abrirCorreo(mensaje))
        avisar(QStringLiteral("No se pudo abrir el programa de correo. El reporte quedó en ") + pdf +
               QStringLiteral(" y el mensaje para enviarlo, con el reporte adjunto, en ") + mensaje + u'.');
      return true;
    }
    case DestinoImpresora: {
      if (!pres.imprimir) return false;
      if (!pres.imprimir(doc, NombreImpresora.trimmed(), error)) return avisar(error);
      return true;
    }
    default:
      return pres.mostrar ? pres.mostrar(doc) : false;
  }
}

}  // namespace corwprint
