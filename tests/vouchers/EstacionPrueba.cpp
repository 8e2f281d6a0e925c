// One station of the shop for the tests of stations working at once: a
// process of its own with its own connection, as each station runs its own
// copy of the program against the shared database. Started by a test with
// the database and the work; it connects, says "LISTO", waits until the
// start file exists (so that every station starts at the same moment) and
// then does the work, one line per save on its output:
//
//   numeros N   a voucher number ("FC", branch 1, letter A) and an entry
//               number, taken together in one save, N times:
//               "TOMADO <voucher number> <entry number>"
//   posteos N L an incoming voucher "ING" of L lines posted to stock N times
//               (automatic lot, entry, inputs discharged): "POSTEO <lot>"
//   mismo N L   the same, always voucher 0054-00000001-X
//   altas N     N new articles through quick creation: "ALTA <code>"
//
// A save that failed gives "FALLA <why>"; every message box the work asked
// comes last, one "CAJA <text>" each.
//
//   kt-estacion-prueba SERVIDOR BASE ESTACION ARCHIVO_DE_SALIDA numeros|posteos|mismo|altas N [L]
#include "articles/quick/DatosArtAlta.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "replication/UnidadDeTrabajo.h"
#include "vouchers/ClsCmnCptes.h"
#include "voucher_lines/Lineas.h"
#include "voucher_numbering/Numeracion.h"

#include "platform/ado/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

namespace {

QTextStream out(stdout);

void linea(const QString& texto) {
  out << QString(texto).replace(u'\r', u' ').replace(u'\n', u' ') << '\n';
  out.flush();
}

QString articulo(int i) { return QStringLiteral("EST%1").arg(i, 5, 10, QChar(u'0')); }

void numeros(DB_Dll& db, int veces) {
  for (int i = 0; i < veces; ++i) {
    QString tc = QStringLiteral("FC"), sucursal, numero, letra = QStringLiteral("A");
    bool modifica = false;
    ast::Obtener_Nro_Comprobante(db, tc, sucursal, numero, letra, modifica, true, {});
    QString tomado;
    long asiento = 0;
    const trabajo::Resultado r = ast::ConNumeroTomado(db, [&](trabajo::UnidadDeTrabajo&) {
      tomado = ast::TomarNroComprobante(db, QStringLiteral("FC"), sucursal, numero, letra);
      asiento = ast::TomarNroAsiento(db, vb::Variant(12), vb::Variant(2026));
    });
    if (r)
      linea(QStringLiteral("TOMADO %1 %2").arg(tomado).arg(asiento));
    else
      linea(QStringLiteral("FALLA ") + (r.error ? r.error->Description : r.mensaje));
  }
}

// `mismo`: every posting is of voucher 0054-00000001-X, as when two
// stations post the same voucher.
void posteos(int estacion, int veces, int lineas, bool mismo) {
  ClsCmnCptes motor;
  for (int v = 0; v < veces; ++v) {
    lineas::LineasArticulos g;
    for (int i = 0; i < lineas; ++i) {
      using namespace lineas;
      const int k = g.agregar();
      g.poner(k, colart::kCodigo, vb::Variant(articulo(i)));
      g.poner(k, colart::kDescripcion, vb::Variant(QStringLiteral("Articulo ") + articulo(i)));
      g.poner(k, colart::kCantidad, vb::Variant(12.0));
      g.poner(k, colart::kCosto, vb::Variant(vb::Currency::fromDouble(3)));
      g.ponerTexto(k, colart::kUnidad, QStringLiteral("UN"));
      g.ponerTexto(k, colart::kDeposito, QStringLiteral("1"));
    }
    ClsCmnCptes::OpcionesStock op;
    op.IdDeposito = QStringLiteral("1");
    op.IdMotivoStock = QStringLiteral("90");
    const QString comprobante = QStringLiteral("0054%1X").arg(mismo ? 1 : estacion * 1000 + v + 1, 8, 10, QChar(u'0'));
    motor.ActualizaStock(g, QStringLiteral("ING"), comprobante, QStringLiteral("0"), vb::DateSerial(2026, 12, 16), op);
    linea(op.HayError ? QStringLiteral("FALLA ") + comprobante : QStringLiteral("POSTEO ") + op.LoteFijo);
  }
}

void altas(DB_Dll& db, int estacion, int veces) {
  QTemporaryDir carpeta;
  articulos::AjustesArtAlta a;
  a.idLista = QStringLiteral("1");
  a.usuario = QStringLiteral("ADMIN");
  a.carpetaImagenes = carpeta.path();
  for (int i = 0; i < veces; ++i) {
    articulos::RegistroArtAlta r;
    r.descripcion = QStringLiteral("PRUEBA ESTACION %1-%2").arg(estacion).arg(i);
    r.costo = vb::Currency::fromInt(100);
    r.utilidad = vb::Currency::fromInt(30);
    r.precio = vb::Currency::fromInt(130);
    r.tasaIva = vb::Currency::fromInt(21);
    const articulos::ResultadoAlta hecho = articulos::DatosArtAlta(db).Grabar(r, a);
    linea(hecho.hecho ? QStringLiteral("ALTA ") + vb::Trim(hecho.codigo) : QStringLiteral("FALLA ") + hecho.mensaje);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 7) {
    linea(QStringLiteral("uso: kt-estacion-prueba SERVIDOR BASE ESTACION ARCHIVO_DE_SALIDA numeros|posteos|mismo|altas N [L]"));
    return 2;
  }
  ui::Script::enable();
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  estadoConfig().gUnidadNegocio = QStringLiteral("1");
  estadoConfig().gPeriodo = 2026;
  DB_Dll& db = sesion().gDB();
  db.gServidor = a[1];
  db.gDBName = db.gUsuario = db.gUserPassWord = a[2];
  db.OpenServerADODB(false, 3, QString(), false, false);
  if (!db.gOpenFlag) {
    linea(QStringLiteral("FALLA no se pudo abrir la base"));
    return 1;
  }
  const int estacion = a[3].toInt();
  linea(QStringLiteral("LISTO"));
  while (!QFile::exists(a[4])) QThread::msleep(2);

  const QString modo = a[5];
  const int veces = a[6].toInt();
  if (modo == u"numeros")
    numeros(db, veces);
  else if (modo == u"posteos" || modo == u"mismo")
    posteos(estacion, veces, a.value(7).toInt(), modo == u"mismo");
  else if (modo == u"altas")
    altas(db, estacion, veces);
  for (const QString& p : ui::Script::prompts()) linea(QStringLiteral("CAJA ") + p);
  db.gCnn().Close();
  reiniciarSesion();
  return 0;
}
