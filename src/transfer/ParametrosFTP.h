#pragma once
// The text that describes an FTP job: items of a key, "=", a value and ";".
// Keys are whole names, compared without regard to case (PROXY is not
// PROXYPASS); a value is everything between the "=" and the next ";", as it
// stands, and may hold any character but ";". The last item may go without
// its ";".
#include <QString>

struct ParametrosFTP {
  QString Download;    // "SI" download, "NO" upload, "BORRAR" delete
  QString Server;
  QString Usuario;
  QString Password;
  QString Puerto;      // "21" when blank
  QString Archivo;     // a file, "TODOS", or "ComandosI.txt" (the list file)
  QString DirWeb;      // the remote folder, always beginning with "/"
  QString DirDestino;  // the local folder, joined directly in front of file names
  QString Proxy;
  QString ProxyPass;

  static ParametrosFTP Leer(const QString& texto);
  // The value of one key; empty when the text does not hold it.
  static QString Valor(const QString& texto, const QString& clave);
  // The remote folder as the job uses it: "/" when blank, a "/" put in front.
  static QString NormalizaDirWeb(const QString& dir);
};
