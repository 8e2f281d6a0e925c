#pragma once
// The two connections besides the main one. The statistics database
// (gDBEstadisticas) lies on the main server; its configuration gives the
// main connection's command time-out (gTimeOut) and the company-group
// database. The company-group connection (gDBGrupo) reaches a point-of-sale
// database, or that remote database, and notes in V_TA_TPV of the main
// database whether a point of sale could be reached.
//
// The statistics configuration is read and written by the settings store,
// which sits above this library: the program hands its routines in at start.
// Without them every key reads blank and nothing is written.
#include "platform/vb/DateTime.h"

#include <QString>
#include <functional>

struct ServiciosEstadisticas {
  // The value of a key of the statistics configuration.
  std::function<QString(const QString& Clave)> CfgCV;
  // Writes a key of it, in the group given.
  std::function<void(const QString& Clave, const QString& Valor, const QString& Grupo)> GrabaCfgCV;
  // The database server's date and time.
  std::function<vb::Date()> FechaServidor;
};

void setServiciosEstadisticas(ServiciosEstadisticas servicios);

// Opens the statistics connection on the main server and sets gTimeOut from
// its key TimeOut (45 seconds when the connection cannot be opened, or the
// key is no positive number; a blank or zero key is written back as 0).
// Its key TimeOutInactividad gives the seconds a transaction may sit idle
// before the server ends the session (PostgreSQL): 60 when the key is blank,
// no number, below 0 or above a day; 0 the server's own setting. It holds for the session's
// connections and every one opened later. Never fails.
void VerificaConexionCV();

// Opens gDBGrupo on the given server and database (with the given login), or,
// when no server is given, on the remote database of the statistics
// configuration (keys grServer, grdbname, gruser, grpass, then the second
// try with grServer1 ... grpass1); blank keys get their defaults, passwords
// excepted, which are never written. With a CodigoTPV the point of sale's
// row of V_TA_TPV is marked reachable or not. Port 3306 is refused at once.
// True when gDBGrupo is open.
// Notes in the point of sale's row of V_TA_TPV whether it could be reached:
// CONECTADO, and on a failure the time of the detection and the pending
// flags of the running program.
void AnotaDeteccionPuntoDeVenta(const QString& CodigoTPV, bool Conectado);

bool ConexionBaseRemota(const QString& Servidor, const QString& BaseDatos, const QString& Usuario,
                        const QString& Clave, const QString& CodigoTPV, const QString& Puerto,
                        bool NoSeLee = false);
