#include "ReglasGrillas.h"

#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"

namespace comprobantes {

bool AjusteActivo(const char* clave) { return vb::EqualsNoCase(Cfg(QString::fromLatin1(clave)), u"SI"); }

bool ReglasGrillas::esStock() const { return vb::EqualsNoCase(sistema, u"STOCK"); }
bool ReglasGrillas::esVentas() const { return vb::EqualsNoCase(sistema, u"VENTAS"); }
bool ReglasGrillas::esCompras() const { return vb::EqualsNoCase(sistema, u"Compras"); }
bool ReglasGrillas::es(const char* tipo) const { return vb::EqualsNoCase(tc, QString::fromLatin1(tipo)); }

bool EsPrograma(const QString& rol) {
  QString nombre = vb::Trim(Cfg(QStringLiteral("Programa") + rol));
  if (nombre.isEmpty()) nombre = rol;
  return vb::EqualsNoCase(vb::App::EXEName(), nombre);
}

ReglasGrillas LeeReglasGrillas(DB_Dll& db, const QString& TC) {
  ReglasGrillas r;
  r.tc = vb::Trim(TC);
  const QString codigo = corwprint::Utilidades::instancia().FormatoCodigo(r.tc, 4);
  ado::Recordset rs = valorsql::consulta(db.gCnn(), QStringLiteral("SELECT Sistema FROM V_TA_CPTE with(nolock) WHERE CODIGO = ?"),
                                         {vb::Variant(codigo)});
  if (valorsql::hayFila(rs))
    r.sistema = vb::Trim(valorsql::sinNulo(rs(QStringLiteral("Sistema")).Value()));
  else
    r.sistema = EsPrograma(QStringLiteral("Stock")) ? QStringLiteral("STOCK") : QStringLiteral("Ventas");
  r.deposito = AjusteActivo("PideDepositoEnCptes");
  if (r.es("OP")) {
    r.ocultaImportes = true;
  } else if (r.es("OT")) {
    r.ocultaImportes = AjusteActivo("NoMostrarImportesEnOT");
    r.deposito = false;
  } else if (r.es("PR")) {
    r.deposito = false;
  }
  return r;
}

}  // namespace comprobantes
