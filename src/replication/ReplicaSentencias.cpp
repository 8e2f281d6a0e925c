// Statement replication: the statements of a save script on every target.
#include "Replicacion.h"

#include "Destinos.h"

#include "data/DB_Dll.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QHash>

namespace replicacion {

bool EnviaSentencias(DB_Dll& destino, const QStringList& sentencias, Falla& falla) {
  ado::Connection& cn = destino.gCnn();
  return EnTransaccion(cn, falla, [&] {
    for (const QString& s : sentencias) {
      falla.sentencia = s;
      cn.Execute(SinMarcaAdminEnTexto(s), nullptr, ado::adExecuteNoRecords);
    }
  });
}

}  // namespace replicacion

using replicacion::Cambio;
using replicacion::Corrida;
using replicacion::Destino;

void ActualizaPuntosDeVenta(const QString& Tabla, const QString& Sentencia) {
  ActualizaPuntosDeVenta(Tabla, replicacion::SentenciasDeScript(Sentencia));
}

void ActualizaPuntosDeVenta(const QString& Tabla, const QStringList& todas) {
  if (todas.isEmpty()) return;
  // Each statement follows the family of the table it writes.
  QStringList tablas;
  for (const QString& s : todas) {
    const QString t = replicacion::TablaDeSentencia(s);
    tablas << (t.isEmpty() ? replicacion::SinMarcaAdmin(Tabla) : t);
  }
  auto cambioPara = [&](const Destino& d) {
    QHash<QString, bool> recibe;
    Cambio c;
    for (qsizetype i = 0; i < todas.size(); ++i) {
      const QString clave = tablas.at(i).toUpper();
      auto it = recibe.find(clave);
      if (it == recibe.end()) it = recibe.insert(clave, d.recibe(tablas.at(i), false));
      if (*it) c.sentencias << todas.at(i);
    }
    if (!c.sentencias.isEmpty()) {
      c.tipo = u'S';
      c.tabla = replicacion::SinMarcaAdmin(Tabla);
    }
    return c;
  };

  if (Corrida::pedidoFueraDeLaVentana()) return;
  Corrida corrida;
  const QList<Destino> puntos = corrida.puntosDeVenta();
  // Into every outbox first: a change that is committed is never lost on its
  // way, whatever becomes of this program before it is sent.
  QList<replicacion::Nota> notas;
  for (const Destino& d : puntos)
    if (Cambio c = cambioPara(d); !c.tipo.isNull()) notas.append({d.codigo, std::move(c)});
  if (Cambio c = cambioPara(corrida.grupoReceptor()); !c.tipo.isNull())
    notas.append({replicacion::kDestinoGrupo, std::move(c)});
  corrida.anotar(notas);
  // Inside the caller's transaction nothing leaves before its commit.
  if (Corrida::enTransaccion()) return;
  corrida.entregarTodo(QStringLiteral("Actualizando Puntos de Venta"), Tabla);
}

void EnviaReplicacionPendiente() {
  Corrida corrida;
  corrida.entregarTodo(QStringLiteral("Actualizando Puntos de Venta"), QString());
}

void ActualizaPuntosDeVenta(QString& Tabla, QString& Sentencia) {
  ActualizaPuntosDeVenta(static_cast<const QString&>(Tabla), static_cast<const QString&>(Sentencia));
}
