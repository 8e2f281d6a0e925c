#include "ParametrosInicio.h"

#include "data/Credenciales.h"
#include "data/Sesion.h"

#include "platform/vb/Strings.h"


namespace {

enum class Corte { Ausente, Fallido, Cortado };

// The value of one tag, into `valor` when the cut succeeds.
Corte cortar(const QString& texto, const QString& etiqueta, QString& valor) {
  const qsizetype posicion = texto.indexOf(etiqueta, 0, Qt::CaseInsensitive);
  if (posicion < 0) return Corte::Ausente;
  const qsizetype inicio = posicion + etiqueta.size();
  const qsizetype fin = texto.indexOf(u';', posicion);
  QString bruto;
  if (fin >= 0)
    bruto = texto.mid(inicio, fin - inicio);
  else if (etiqueta.compare(QLatin1String("@ParametroAdicional"), Qt::CaseInsensitive) == 0)
    bruto = texto.mid(inicio, etiqueta.size());
  else
    return Corte::Fallido;
  valor = vb::Trim(bruto.remove(u'='));
  return Corte::Cortado;
}

}  // namespace

ParametrosInicio LeerParametros(const QString& texto, QString& ConnString) {
  Sesion& s = sesion();
  ParametrosInicio p;

  if (cortar(texto, QStringLiteral("@ParametroAdicional"), s.gParametroAdicional) == Corte::Ausente)
    s.gParametroAdicional.clear();
  if (cortar(texto, QStringLiteral("@Menu"), s.gMenu) == Corte::Ausente) s.gMenu.clear();
  cortar(texto, QStringLiteral("@Server"), p.Servidor);
  cortar(texto, QStringLiteral("@DbName"), p.Base);
  cortar(texto, QStringLiteral("@Usuario"), p.Usuario);
  if (cortar(texto, QStringLiteral("@UsuarioLogeado"), s.gUsuarioLogeado) == Corte::Ausente ||
      vb::Trim(s.gUsuarioLogeado).isEmpty())
    s.gUsuarioLogeado = vb::Trim(p.Usuario);
  if (cortar(texto, QStringLiteral("@Password"), p.Password) != Corte::Ausente) {
    // Only the configured database password, never a guessable value such as
    // the database's name, vouches for a user checked elsewhere.
    s.gSesionPrevia = Credenciales::EsClaveBaseDatos(p.Password);
    s.gPasswordUsuario = s.gSesionPrevia ? kMarcaClaveVerificada : p.Password;
  }
  if (cortar(texto, QStringLiteral("@Caja"), s.gCaja) == Corte::Ausente) s.gCaja = QStringLiteral("1");

  const QString servidor = vb::Trim(p.Servidor);
  if (servidor.startsWith(u'#')) {
    p.Servidor = servidor.mid(1);
    if (ConnString.isEmpty())
      ConnString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + p.Base + QStringLiteral(";User Id=") +
                   p.Usuario + QStringLiteral(";Password=") + p.Password + u';';
  }
  return p;
}
