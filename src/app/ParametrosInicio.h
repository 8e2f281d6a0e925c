#pragma once
// The launch text every program of the suite writes and reads:
//   " ; @server=S; @dbname=D; @usuario=U; @Password=P; @ParametroAdicional=X;
//     vesk@ ; @UsuarioLogeado = L; @Caja=C;"
// A tag is found at its first occurrence, in any case and whatever follows
// it (so "@Usuario" also finds "@UsuarioLogeado" when that comes first); its
// value runs to the first ";" after it, loses every "=" and its surrounding
// blanks. A tag without a ";" after it keeps the value it had, except
// "@ParametroAdicional", which then takes the 19 characters after the tag.
#include <QString>

// The connection of this start: what the tags gave, or empty.
struct ParametrosInicio {
  QString Servidor;
  QString Base;
  QString Usuario;
  QString Password;
};

// Cuts the tags of `texto` into the session (gParametroAdicional, gMenu,
// gUsuarioLogeado, gPasswordUsuario, gSesionPrevia, gCaja) and the result.
// A server beginning with "#" is Oracle's: the "#" goes, and an empty
// `ConnString` receives the Oracle connection text. A password that is the
// configured database login password stands for "already logged in": the
// session keeps the marker "* *" in its place.
ParametrosInicio LeerParametros(const QString& texto, QString& ConnString);

// The marker of a password the launching program has already checked.
inline const QString kMarcaClaveVerificada = QStringLiteral("* *");
