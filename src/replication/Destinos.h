#pragma once
// The targets of one replication call: the points of sale of V_TA_TPV and the
// company-group database, each opened once per call, their outboxes, and the
// one notice the call gives the user.
#include "Replicacion.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class DB_Dll;
namespace ado {
class Connection;
}
namespace vb {
class VbError;
}

namespace replicacion {

// The outbox name of the company-group database (codes of V_TA_TPV are
// shorter and never begin with "*").
inline const QString kDestinoGrupo = QStringLiteral("*GRUPO");

// The table name without the marker "@ADMIN_" (anywhere, any case), brackets,
// owner and blanks.
QString SinMarcaAdmin(const QString& Tabla);
// A statement without the marker "@ADMIN_": on a target it always reads the real table.
QString SinMarcaAdminEnTexto(const QString& Sentencia);

// The company-group settings that say which tables it takes
// (GRP_Deshabilitado, GRP_Tablas, GRP_CHECKS), each read once, when first asked for.
class AjustesGrupo {
 public:
  bool incluye(const QString& tabla);

 private:
  std::optional<QString> deshabilitado_, tablas_, checks_;
};

struct Destino {
  QString codigo;  // CODIGO, or kDestinoGrupo
  QString servidor;
  QString base;
  QString usuario;
  QString clave;
  QString descripcion;
  bool baja = false;
  bool exceptoArticulos = false;
  bool exceptoPrecios = false;
  bool exceptoCuentas = false;
  bool exceptoTablas = false;
  bool grupo = false;
  // CONECTADO as read: the point of sale answered last time.
  bool conectado = false;
  // Insert, update, delete: "1" enables each.
  QString interruptor = QStringLiteral("111");
  // The group's settings as its call read them (read afresh without).
  std::shared_ptr<AjustesGrupo> ajustesGrupo;

  // Whether this target receives the table: statement replication (filas
  // false) or row replication.
  bool recibe(const QString& tabla, bool filas) const;
  bool permite(int operacion) const { return interruptor.mid(operacion, 1) == QLatin1String("1"); }
};

// One change for a target: statements (tipo 'S') or the rows of a table that
// a selection names (tipo 'F').
struct Cambio {
  QChar tipo;
  QString tabla;
  std::int32_t operacion = 0;
  QString condicion;
  QStringList sentencias;
};

// Why a target did not take a change.
struct Falla {
  QString descripcion;
  long nativo = 0;
  QString sentencia;
  bool alInsertar = false;
};

// The reason a statement on `cn` raised `e`: the provider's first error.
void AnotaFalla(ado::Connection& cn, const vb::VbError& e, Falla& falla);

// Runs `trabajo` on the target; false, with the reason, when a statement raised.
bool Capturando(ado::Connection& cn, Falla& falla, const std::function<void()>& trabajo);
// The same inside one transaction that commits when it ends (rolled back
// when a statement raised).
bool EnTransaccion(ado::Connection& cn, Falla& falla, const std::function<void()>& trabajo);

// The column lists of one target's tables, each read from the target's
// catalogue once while its connection lasts: reading it costs more than the
// rows a save sends. After the target refused a change its lists are read
// again (a column may have been added or dropped there); a new connection
// starts without them, and a missing table is never kept.
class ColumnasDestino {
 public:
  // The columns of `tabla` on `destino`, in its order; empty when it has no such table.
  QStringList de(DB_Dll& destino, const QString& tabla);
  void olvidar();

 private:
  QHash<QString, QStringList> porTabla_;
};

// The main database's rows of the changes one call sends, each selection
// read once however many targets take it.
class FilasDeOrigen {
 public:
  FilasDeOrigen();
  ~FilasDeOrigen();
  FilasDeOrigen(const FilasDeOrigen&) = delete;
  FilasDeOrigen& operator=(const FilasDeOrigen&) = delete;
  struct Leidas;
  Leidas& leidas() { return *leidas_; }
  // Reads the main database's rows a change of rows sends, when it has not
  // read them yet (on the main connection's thread). A read that fails is
  // left for the sending, where it counts as the target's refusal.
  void leerPara(const Cambio& c);

 private:
  std::unique_ptr<Leidas> leidas_;
};

// Whether this is the window's thread (true without an application).
bool EnElHiloDeLaVentana();

// Sends one change to a connected target; false with the reason when refused.
bool EnviaSentencias(DB_Dll& destino, const QStringList& sentencias, Falla& falla);
bool EnviaFilas(DB_Dll& destino, ColumnasDestino& columnas, FilasDeOrigen& origen, const Destino& d,
                const Cambio& c, Falla& falla);

// The statements of a script without its transaction words.
QStringList SentenciasDeScript(const QString& script);
// The table a statement writes, or empty.
QString TablaDeSentencia(const QString& sentencia);

// One change noted for one target's outbox.
struct Nota {
  QString destino;  // Destino::codigo
  Cambio cambio;
};

class Corrida {
 public:
  Corrida();
  ~Corrida();
  Corrida(const Corrida&) = delete;
  Corrida& operator=(const Corrida&) = delete;
  struct Lecturas;

  // What a call reads of V_TA_TPV and of the group's settings is read once,
  // and once for all the calls made inside one transaction of the connection
  // the notes go through (a save notes its changes table by table).

  // The points of sale with INTERNET = 0 and not withdrawn (BAJA), in CODIGO
  // order, read through conexionDeNotas().
  QList<Destino> puntosDeVenta();
  // The company-group database with its server, login and switches, read
  // from its settings.
  Destino grupo() const;
  // The company-group database as a receiver only: which tables it takes is
  // read from its settings when asked; its server and login are read when
  // something goes to it.
  Destino grupoReceptor() const;
  bool grupoIncluye(const QString& tabla) const;
  // Whether the target had entries waiting when the outboxes were read.
  bool tienePendientes(const QString& codigo) const { return entradas_.contains(codigo); }

  // Writes the changes into their targets' outboxes in one statement, inside
  // the transaction open on conexionDeNotas() when there is one: the
  // changes and their entries are committed, or undone, together. False when
  // the entries could not be written.
  bool anotar(const QList<Nota>& notas);
  // How many times this thread asked to note changes (with targets or not):
  // a unit of work sends after its commit only when its body asked.
  static std::uint64_t pedidosDeAnotar();
  // A transaction is open on the connection the notes go through: what is
  // noted waits for its commit (EnviaReplicacionPendiente).
  static bool enTransaccion();
  // The connection the notes go through, and the targets are read from: the
  // one of the unit of work whose body runs on this thread, else the main one.
  static ado::Connection& conexionDeNotas();
  // A unit of work runs on a thread other than the window's: a change asked
  // for there is counted (so the unit refuses it) and neither read nor noted,
  // as the targets' settings and the sending belong to the window's thread.
  static bool pedidoFueraDeLaVentana();

  // Sends the outboxes of the points of sale and of the group that hold
  // entries, each in ID order, taking every entry out once its target took
  // it; a target that cannot be reached, or refuses an entry, keeps the rest.
  // `aviso`: the notice shown over the points of sale (none when empty).
  // Then the one message of the call, when something went wrong.
  // The points of sale are read only when something waits.
  void entregarTodo(const QString& aviso, const QString& detalle);

 private:
  struct Abierto;
  struct Entrada {
    long id = 0;
    Cambio cambio;
    bool rechazada = false;  // a target refused it before (its ERROR)
    QString error;           // ERROR as stored
  };
  struct Quitados;
  Abierto* conectar(const Destino& d);
  void abrir(const Destino& d, Abierto& a);
  void entregar(const Destino& d);
  bool vaciarPendientes(const Destino& d, Abierto& a);
  // A kept connection that no longer answers is opened again (a.ok tells
  // whether it did); false when it still answered, or was not kept.
  // `f`: why the change failed; a target that refused it answered.
  bool caida(Abierto& a, const Destino& d, const Falla& f);
  bool aplicar(Abierto& a, const Destino& d, const Cambio& c, Falla& f, bool& sinConexion);
  bool aplicarJuntas(Abierto& a, const Destino& d, const QList<Entrada>& entradas);
  void rechazado(const Destino& d, const Entrada& en, const Falla& f);
  void leerPendientes(const QStringList& destinos);
  // The same before the points of sale are known: of those V_TA_TPV names with INTERNET = 0.
  void leerPendientesDeTodos();
  void leerFilasDeOrigen();
  void avisar();
  // Closes the connections of this call that are not kept (on the thread that opened them).
  void soltarAbiertos();

  std::shared_ptr<Lecturas> lecturas_;
  QHash<QString, std::shared_ptr<Abierto>> abiertos_;
  FilasDeOrigen origen_;
  // The first page of each target's outbox, read before the sending.
  QHash<QString, QList<Entrada>> entradas_;
  std::shared_ptr<Quitados> quitados_;
  QStringList sinConexion_;
  QStringList rechazos_;
  bool quedanPendientes_ = false;
};

}  // namespace replicacion
