// Statement replication: the statements of a save script on every target.
#include "Replicacion.h"

#include "Destinos.h"

#include "common/Dll_Display.h"
#include "data/DB_Dll.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"
#include "platform/vb/VbError.h"

#include <QHash>

namespace replicacion {

bool EnviaSentencias(DB_Dll& destino, const QStringList& sentencias, Falla& falla) {
  ado::Connection& cn = destino.gCnn();
  try {
    ado::TransactionScope tx(cn);
    for (const QString& s : sentencias) {
      falla.sentencia = s;
      cn.Execute(SinMarcaAdminEnTexto(s), nullptr, ado::adExecuteNoRecords);
    }
    falla.sentencia.clear();
    tx.commit();
    return true;
  } catch (const vb::VbError& e) {
    AnotaFalla(cn, e, falla);
    return false;
  }
}

}  // namespace replicacion

using replicacion::Cambio;
using replicacion::Corrida;
using replicacion::Destino;

void ActualizaPuntosDeVenta(const QString& Tabla, const QString& Sentencia) {
  const QStringList todas = replicacion::SentenciasDeScript(Sentencia);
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

  Corrida corrida(false);
  const QList<Destino> puntos = corrida.puntosDeVenta();
  common::Dll_Display& cartel = common::gDisplay();
  if (!puntos.isEmpty()) cartel.CartelInicio(QStringLiteral("Actualizando Puntos de Venta"), false);
  for (const Destino& d : puntos) {
    const Cambio c = cambioPara(d);
    if (c.tipo.isNull() && !corrida.tienePendientes(d.codigo)) continue;
    bool cancelado = false;
    cartel.CartelMostrar(cancelado, QStringLiteral("Servidor remoto:") + d.servidor, QStringLiteral("Base:") + d.base,
                         Tabla);
    corrida.entregar(d, c);
  }
  cartel.CartelCerrar();

  const Destino grupo = corrida.grupo();
  const Cambio c = cambioPara(grupo);
  if (!c.tipo.isNull() || corrida.tienePendientes(grupo.codigo)) corrida.entregar(grupo, c);
  corrida.avisar();
}

void ActualizaPuntosDeVenta(QString& Tabla, QString& Sentencia) {
  ActualizaPuntosDeVenta(static_cast<const QString&>(Tabla), static_cast<const QString&>(Sentencia));
}
