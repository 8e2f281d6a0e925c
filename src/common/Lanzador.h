#pragma once
// Starting other programs of the suite with the present connection, pages of
// the local web service, the family's web application in a browser's app
// mode, and opening addresses and commands. Programs are always started with
// an argument list, never through a command shell.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace common {

// The connection items handed to every program started:
// " ; @server=S; @dbname=D; @usuario=U; @Password=P; @ParametroAdicional=X;
// vesk@ ; @UsuarioLogeado = U; @Caja=C;". The password item carries the
// database name, which the receiving program reads as "the password stored
// for the user": the user's own password never travels in a command line.
QString TextoLanzamiento(const QString& ParametroAdicional);

// Runs a menu item: a browser item ("msedge ..."), a program by path (a text
// holding "\"), a page of the local web service ("http://localhost:5055/",
// opened on the database server's host) or a program of the suite in the
// program folder. Resultado receives the started program's task number, or 1
// for a page or browser item; when it stays 0 "Opcion no Implementada!" is
// shown. A program that cannot be started goes to the error dialog
// ("MenuExes"). ParametroAdicional loses everything up to its first blank.
void MenuExes(QString& Comando, QString& ParametroAdicional, std::int32_t& Resultado);

// Starts a Chromium-family browser (Chromium, Chrome, Edge) with the item's
// arguments ("msedge --app=ADDRESS ..."); without one, an address of the item
// goes to the default browser. True when something was started.
bool AbrirEnEdge(const QString& Item);
// The path of Edge in its Windows folders (ProgramFiles, ProgramFiles(x86),
// LocalAppData); empty when none exists.
QString RutaEdge();

// Opens the address with the desktop; "URL vacia" for a blank one and "No se
// pudo abrir la URL: " with the code when it cannot be opened.
void AbrirURL(const QString& Url);
// Opens a file, address or program named by the command (quoted when it
// holds blanks), minimised or normal.
void EjecutaComando(const QString& Comando, bool Minimizado);

// The link to the family's web application that gets the first chance at a
// browser item (the command bar installs it); true when it took the item.
using EnlaceAplicacionWeb = std::function<bool(const QString& item, bool mostrarMensajes)>;
void setEnlaceAplicacionWeb(EnlaceAplicacionWeb enlace);

// Starts a program with its arguments (never through a shell), by the
// starter below; false when it could not be started.
bool IniciarProceso(const QString& programa, const QStringList& argumentos, qint64* tarea);

// How programs are started: program, arguments, working folder; returns
// false when it could not start, else true with the task number. Tests
// replace it to see the command without starting anything; an empty one
// restores the real starter.
using Iniciador =
    std::function<bool(const QString& programa, const QStringList& argumentos, const QString& carpeta, qint64* tarea)>;
void setIniciador(Iniciador iniciador);

}  // namespace common
