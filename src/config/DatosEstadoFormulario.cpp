#include "DatosEstadoFormulario.h"
#include "data/ValorSql.h"

#include "CfgInterno.h"

#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/Unidad.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace {

constexpr int kFilasPorInsert = 500;

using accesos::util;

QString ajustar(const QString& texto, int ancho) { return util().AlinearIzquierda(texto, ancho); }

}  // namespace


std::optional<QList<FilaEstado>> DatosEstadoFormulario::Leer(const QString& clave, const QString& usuario) const {
  const QString sql =
      QStringLiteral("SELECT TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, VALOR FROM TA_CONFIG_FORM with(nolock) "
                     "WHERE FORMULARIO = ") +
      valorsql::texto(db_, ajustar(clave, 100)) + QStringLiteral(" AND USUARIO = ") + valorsql::texto(db_, ajustar(usuario, 50)) +
      QStringLiteral(" ORDER BY ID");
  QList<FilaEstado> filas;
  ado::Recordset rs;
  try {
    db_.AbrirRecordset(sql, rs, ConexionActiva(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.State() == ado::adStateClosed) return std::nullopt;
    for (; !rs.Eof(); rs.MoveNext()) {
      const auto texto = [&](const char* campo) { return util().SinNulo(rs(QString::fromLatin1(campo)).Value()).toString(); };
      filas << FilaEstado{texto("TIPOOBJETO"), texto("NOMBRE"), texto("PROPIEDAD"), texto("DATAFIELD"), texto("VALOR")};
    }
    rs.Close();
  } catch (const vb::VbError&) {
    // Restoring is a convenience: the window keeps its design.
    cfgsql::cerrarCallado(rs);
    return std::nullopt;
  }
  return filas;
}

void DatosEstadoFormulario::Reemplazar(const QString& clave, const QString& usuario, const QString& nombre,
                                       const QList<FilaEstado>& filas) const {
  QStringList valores;
  for (const FilaEstado& f : filas)
    valores << u'(' + valorsql::texto(db_, ajustar(clave, 100)) + u',' + valorsql::texto(db_, ajustar(usuario, 50)) + u',' +
                   valorsql::texto(db_, ajustar(f.tipo, 50)) + u',' + valorsql::texto(db_, ajustar(f.nombre, 50)) + u',' +
                   valorsql::texto(db_, ajustar(f.propiedad, 50)) + u',' + valorsql::texto(db_, ajustar(f.datafield, 50)) + u',' +
                   valorsql::texto(db_, f.valor) + u')';
  QString borrado = QStringLiteral("DELETE TA_CONFIG_FORM WHERE FORMULARIO = ") + valorsql::texto(db_, clave) +
                    QStringLiteral(" AND USUARIO= ") + valorsql::texto(db_, usuario);
  if (!nombre.isEmpty()) borrado += QStringLiteral(" and Nombre = ") + valorsql::texto(db_, nombre);

  // The delete and the inserts stand or fall together, so a failed insert
  // never leaves the window without its saved state.
  QStringList sentencias{borrado};
  for (qsizetype desde = 0; desde < valores.size(); desde += kFilasPorInsert)
    sentencias << QStringLiteral("INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,"
                                 "PROPIEDAD,DATAFIELD,VALOR) VALUES ") +
                      valores.mid(desde, kFilasPorInsert).join(u',');
  trabajo::Unidad unidad(db_);
  const trabajo::Resultado r = unidad.Correr([&](trabajo::Unidad&) {
    for (const QString& sentencia : sentencias) {
      // Raised here, the error is still the refused statement's.
      if (!db_.EjecutaConsultaSQL(sentencia)) throw db_.ErrorDeEjecucion();
    }
  });
  if (r.error) throw *r.error;
}

std::optional<QString> DatosEstadoFormulario::Valor(const QString& clave, const QString& usuario,
                                                    const QString& nombre) const {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT * FROM TA_CONFIG_FORM WHERE FORMULARIO = ") + valorsql::texto(db_, ajustar(clave, 100)) +
                         QStringLiteral(" AND USUARIO= ") + valorsql::texto(db_, ajustar(usuario, 50)) +
                         QStringLiteral(" and Nombre = ") + valorsql::texto(db_, ajustar(nombre, 50)),
                     rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  std::optional<QString> valor;
  if (rs.State() != ado::adStateClosed && !rs.Eof())
    valor = util().SinNulo(rs(QStringLiteral("valor")).Value()).toString();
  db_.CierraRecordset(rs);
  return valor;
}

void DatosEstadoFormulario::NombresPlantilla(const QString& clave, QStringList& nombres) const {
  ado::Recordset rs;
  try {
    db_.AbrirRecordset(QStringLiteral("select formulario from ta_config_form where formulario like ") +
                           valorsql::texto(db_, QStringLiteral("%@") + clave + QStringLiteral("@%")) +
                           QStringLiteral(" group by formulario"),
                       rs, ConexionActiva(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    const QString marca = u'@' + clave + u'@';
    for (; rs.State() != ado::adStateClosed && !rs.Eof(); rs.MoveNext()) {
      const QString ventana = vb::Trim(util().SinNulo(rs(QStringLiteral("formulario")).Value()).toString());
      const qsizetype en = ventana.indexOf(marca, 0, Qt::CaseInsensitive);
      if (en >= 0) nombres << ventana.mid(en + marca.size());
    }
  } catch (const vb::VbError&) {
    cfgsql::cerrarCallado(rs);
    throw;
  }
  cfgsql::cerrarCallado(rs);
}

bool DatosEstadoFormulario::BorrarPlantilla(const QString& formulario) const {
  return db_.EjecutaConsultaSQL(QStringLiteral("Delete ta_config_form where formulario = ") + valorsql::texto(db_, formulario));
}
