#pragma once
// Kitchen, bar and order tickets on a small serial printer (ESC/POS): the
// station's printers in Comanderas.cfg (records of 910 bytes, Windows-1252,
// in the program folder), the ticket's bytes, and the print itself, whose
// port work runs off the window's thread under the busy scope.
#include "printing/DatosImpresion.h"

#include <QByteArray>
#include <QList>
#include <QString>

class DB_Dll;

namespace imprimir {

// One record of Comanderas.cfg, each field without its blank fill.
struct RegComandera {
  QString Estacion, NombreComandera, Puerto, TextoNombre, TextoDomicilio, TextoPie;
  bool ImprimeNombre = false, ImprimeDomicilio = false, ImprimeComprobante = false, ImprimeCliente = false,
       ImprimePie = false, DetalleDosLineas = false;
  QString PuertoCrudo;  // the 5 characters as stored
};

inline constexpr int kLargoRegistro = 910;

// The station's record named `nombre` (empty: its first named one); false
// when there is none. Never raises.
bool ObtieneComandera(RegComandera& registro, const QString& nombre);
// One record as the file holds it (for the set-up tools and the tests).
QByteArray RegistroComandera(const RegComandera& r);

// The priced line of a full ticket: the text fitted to ancho - 9, "$ ", the
// amount right-aligned in 7.
QString ArmaLineaComandera(const QString& texto, const vb::Currency& importe, double ancho);

struct DatosTicket {
  QString tc, idComprobante;
  bool cocina = false, barra = false;
  QString nombreEmpresa, domicilio;  // used when the record's texts are blank
  QString mozo;
  QString fechaHora;                 // "DD/MM/YY HH:MM"
};

// The writes of the ticket, in order (each one write to the port).
QList<QByteArray> ArmaTicket(const RegComandera& r, const CabeceraComanda& cabecera,
                             const QList<LineaComanda>& lineas, const DatosTicket& t);

// The device of a port "COMn": the setting PUERTO_COMn when set, else /dev/ttyS(n-1).
QString DispositivoPuerto(const QString& puerto);

void ImprimeEnComandera(DB_Dll& db, const QString& TC, const QString& IdComprobante, const QString& Destino,
                        bool Cocina, bool Barra);

}  // namespace imprimir
