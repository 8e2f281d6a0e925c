#include "articles/AsignacionImagen.h"

#include "articles/ArchivosImagen.h"
#include "articles/CargaArticulo.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "pricelists/EscrituraArticulos.h"
#include "replication/Replicacion.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace articulos {

using accesos::util;

namespace {
constexpr int kAnchoCodigo = 25;
}

AsignacionImagenArticulos::AsignacionImagenArticulos(DB_Dll& db) : db_(db) {}

QString AsignacionImagenArticulos::ConsultaArticulos() {
  return QStringLiteral("SELECT top 1000 idArticulo,Descripcion FROM V_MA_ARTICULOS  with(nolock) ");
}

AsignacionImagenArticulos::Resultado AsignacionImagenArticulos::Asignar(const QString& ruta, const QString& carpeta,
                                                                         const QString& actual,
                                                                         const QStringList& otros) {
  Resultado r;
  struct Fila {
    QString codigo;  // as stored
    QString guardado;
  };
  QList<Fila> filas;
  QString absoluta = ruta;
  absoluta = RutaCompletaImagenes(absoluta);
  QStringList codigos{actual};
  codigos << otros;
  for (int i = 0; i < codigos.size(); ++i) {
    const QString codigo = vb::Trim(codigos[i]);
    if (codigo.isEmpty()) continue;
    const QString clave = util().FormatoCodigo(codigo, kAnchoCodigo);
    bool existe = false;
    try {
      existe = valorsql::hayFila(valorsql::consulta(
          db_.gCnn(), QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"), {vb::Variant(clave)}));
    } catch (const vb::VbError& e) {
      r.errores << codigo + QStringLiteral(": ") + e.Description;
      continue;
    }
    if (!existe) continue;
    // The shown article's picture is found in place; the others take a copy.
    QString enCarpeta = carpeta;
    const ImagenArchivada a = ArchivarImagen(enCarpeta, i == 0 ? ruta : absoluta, codigo, 0, true);
    if (!a.hecho) {
      r.errores << a.mensaje;
      continue;
    }
    filas << Fila{clave, a.guardado};
  }
  if (filas.isEmpty()) {
    r.grabado = true;
    return r;
  }
  // The rows and their notes for the other databases as one unit of work:
  // sent once it is committed.
  trabajo::UnidadDeTrabajo unidad(db_);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo& t) {
    const EscrituraArticulos escritura(db_);
    for (const Fila& f : filas)
      t.Ejecutar(escritura.ImagenYCodigoBarra(QStringLiteral("V_MA_ARTICULOS"), f.codigo, f.guardado, QString()));
    for (const Fila& f : filas) ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 2, valorsql::texto(db_, f.codigo));
  });
  if (hecho.error) {
    r.errores << hecho.error->Description;
    return r;
  }
  r.grabado = true;
  for (const Fila& f : filas) r.asignados << vb::Trim(f.codigo);
  return r;
}

void AsignarImagenArticulos(const QString& ruta, const QString& carpeta, const QString& codigo, QObject* propietario) {
  if (vb::Trim(ruta).isEmpty()) {
    ui::MsgBox(QStringLiteral("Debe seleccionar una imagen!"), ui::vbInformation, QStringLiteral("Aviso"));
    return;
  }
  corwprint::DialogoConsulta& d = corwprint::DialogoConsulta::instancia();
  d.SeleccionMultiple = true;
  d.CampoClave = QStringLiteral("idArticulo");
  const QStringList columnas = d.ColumnasConsulta;
  d.MostrarConsulta(AsignacionImagenArticulos::ConsultaArticulos(), columnas.isEmpty() ? nullptr : &columnas, {}, {},
                    {}, {}, 0, {}, propietario);
  d.SeleccionMultiple = false;
  QStringList elegidos;
  for (const vb::Variant& v : d.FilaElegida) elegidos << v.toString();
  const bool eligio = !d.FilaElegida.isEmpty();

  const auto r = AsignacionImagenArticulos(accesos::db()).Asignar(ruta, carpeta, codigo, elegidos);
  if (!r.errores.isEmpty())
    ui::MsgBox(QStringLiteral("No se pudo asignar la imagen:\n") + r.errores.join(u'\n'), ui::vbExclamation,
               QStringLiteral("Aviso"));
  if (eligio) ui::MsgBox(QStringLiteral("Finalizado"), ui::vbInformation, QStringLiteral("Aviso"));
}

}  // namespace articulos
