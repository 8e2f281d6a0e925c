#include "PoliticasPrecios.h"
#include "data/Accesos.h"

#include "EstadoTarifario.h"

#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Format.h"
#include "platform/vb/Math.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QStringList>
#include <cmath>

namespace {

using accesos::util;

constexpr int kLargoCodigo = 4;
constexpr int kLargoDescripcion = 50;

// ---- the code generator ------------------------------------------------------

struct Generador {
  DB_Dll& db;
  QString candidato;
  QChar prefijo = u' ';
  bool faseLetras = false;

  static QString corto(const QString& c) { return c.size() > kLargoCodigo ? QString() : c; }

  // The next code under the prefix, from the highest one stored under it.
  void pasoPrefijo() {
    ado::Recordset rs;
    db.AbrirRecordset(QStringLiteral("SELECT MAX(Codigo) AS Maximo From v_ta_politicaprecios WHERE (SUBSTRING(Codigo, "
                                     "1, 1) = ") +
                          valorsql::texto(db, QString(prefijo)) + QStringLiteral(") "),
                      rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.Eof()) {
      candidato.clear();
    } else {
      const vb::Variant maximo = rs(QStringLiteral("Maximo")).Value();
      if (maximo.isNull()) {
        if (faseLetras) candidato = prefijo + QStringLiteral("1");
        else if (prefijo.isDigit()) candidato = prefijo + QStringLiteral("000");
        else candidato.clear();
      } else if (prefijo == u' ') {
        // A code that is no number raises a type mismatch here, for the caller.
        candidato = corto(u' ' + vb::Variant(maximo.toDouble() + 1).toString().trimmed());
      } else if (prefijo.isDigit()) {
        candidato = corto(vb::Variant(maximo.toDouble() + 1).toString());
      } else {
        candidato = corto(prefijo + vb::Variant(vb::Val(vb::Mid(maximo.toString(), 2)) + 1).toString().trimmed());
      }
    }
    db.CierraRecordset(rs);
  }

  // First character and the rest as at least three digits.
  void normalizar() {
    candidato = candidato.left(1) + vb::Format(vb::Variant(vb::Val(vb::Mid(candidato, 2))), QStringLiteral("000"));
  }

  void faseLetra(char desde, char hasta) {
    faseLetras = true;
    for (char c = desde; c <= hasta; ++c) {
      if (candidato.isEmpty()) {
        prefijo = QChar::fromLatin1(c);
        pasoPrefijo();
      }
      if (!candidato.isEmpty()) {
        normalizar();
        return;
      }
    }
  }

  QString generar() {
    // A series of codes that begin with a blank (digits right-aligned) goes on first.
    pasoPrefijo();
    for (char c = '1'; c <= '9'; ++c) {
      if (candidato.isEmpty()) {
        prefijo = QChar::fromLatin1(c);
        pasoPrefijo();
      }
      if (!candidato.isEmpty()) {
        if (vb::EqualsNoCase(candidato.left(1), QString(prefijo))) break;
        // The prefix's codes are used up: the next digit.
        candidato.clear();
      }
    }
    faseLetra('A', 'Z');
    faseLetra('a', 'z');
    return util().FormatoCodigo(candidato, kLargoCodigo);
  }
};

}  // namespace

QString DescripcionPolitica(const FactoresPolitica& factores) {
  QStringList partes;
  for (const vb::Currency& f : factores) partes << vb::Variant(f).toString();
  QString texto = partes.join(u'/').replace(u',', u'.');
  if (texto.size() > kLargoDescripcion) texto = util().AlinearIzquierda(texto, kLargoDescripcion);
  return texto;
}

QString BuscarPoliticaPrecios(DB_Dll& db, const FactoresPolitica& factores) {
  QString sql = QStringLiteral("select * from v_ta_politicaprecios where clase1=") + valorsql::importe(db, factores[0]);
  for (int n = 2; n <= 8; ++n)
    sql += QStringLiteral(" and clase%1= ").arg(n) + valorsql::importe(db, factores[std::size_t(n - 1)]);
  ado::Recordset rs;
  db.AbrirRecordset(sql, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  const QString codigo = rs.Eof() ? QString() : rs(QStringLiteral("codigo")).Value().toString();
  db.CierraRecordset(rs);
  return codigo;
}

QString CodigoNuevoPolitica(DB_Dll& db) { return Generador{db, {}}.generar(); }

QString CrearPoliticaPrecios(DB_Dll& db, const FactoresPolitica& factores, QString codigo) {
  QString valores = db.SQLValue(vb::Variant(DescripcionPolitica(factores)), QStringLiteral("'")).toString();
  for (const vb::Currency& f : factores) valores += u',' + valorsql::importe(db, f);
  QStringList probados;
  for (;;) {
    if (codigo.isEmpty()) {
      ui::MsgBox(QStringLiteral("No quedan códigos libres para una nueva política de precios."), ui::vbExclamation);
      return {};
    }
    if (db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO v_ta_politicaprecios (CODIGO,DESCRIPCION, "
                                             "CLASE1,CLASE2,CLASE3,CLASE4,CLASE5,CLASE6,CLASE7,CLASE8) VALUES(") +
                              db.SQLValue(vb::Variant(codigo), QStringLiteral("'")).toString() + u',' + valores +
                              u')'))
      return codigo;
    const ado::Error error = db.gCnn().Errors().Item(0);
    probados << codigo;
    if (error.NativeError == ado::native::kDuplicateKey) {
      // Another station took the code since it was chosen: perhaps for these
      // very factors; else the next free code.
      const QString suya = BuscarPoliticaPrecios(db, factores);
      if (!suya.isEmpty()) return suya;
      codigo = CodigoNuevoPolitica(db);
      if (!probados.contains(codigo)) continue;
    }
    // The article must not refer to a policy that was not written.
    ui::MsgBox(error.Description, ui::vbOKOnly);
    return {};
  }
}

QString ObtenerPoliticaPrecios(DB_Dll& db, const FactoresPolitica& factores) {
  const QString codigo = BuscarPoliticaPrecios(db, factores);
  if (!codigo.isEmpty()) return codigo;
  return CrearPoliticaPrecios(db, factores, CodigoNuevoPolitica(db));
}

QString ObtenerPoliticaPrecios(const FactoresPolitica& factores) {
  return ObtenerPoliticaPrecios(sesion().gDB(), factores);
}

// ---- rounding ------------------------------------------------------------------

namespace {

// The price raised to the next multiple of the step (greater than 0), the
// multiples counted from zero. The step is single precision: compared and
// divided as such, as the setting holds it.
vb::Currency RedondearAlPaso(const vb::Currency& precio, float paso) {
  const vb::Currency entero = vb::Round(precio, 0);
  const vb::Currency fraccion = precio - entero;
  if (fraccion.toDouble() == double(paso)) return precio;
  const double cociente = std::trunc(precio.toDouble() / double(paso));
  const vb::Currency multiplo = vb::Currency::fromDouble(cociente * double(paso));
  const vb::Currency resto = precio - multiplo;
  vb::Currency falta = vb::Currency::fromDouble(double(paso)) - resto;
  if (float(falta.toDouble()) == paso) falta = vb::Currency();
  return precio + falta;
}

vb::Currency RedondearPasoDecimales(const vb::Currency& precio, std::int16_t decimales, float paso) {
  const vb::Currency movido = RedondearAlPaso(precio, paso);
  return decimales > 0 ? vb::Round(movido, decimales) : movido;
}

}  // namespace

void CargarRedondeoPrecios() {
  EstadoTarifario& e = estadoTarifario();
  e.gRedondeoDecimales = util().ValorSimple(Cfg(QStringLiteral("RedondeoDecimalesArticulos")));
  e.gDecimalesArticulos =
      static_cast<float>(util().ValorMoneda(Cfg(QStringLiteral("CantidadDecimalesArticulos"))).toDouble());
}

vb::Currency RedondearPrecio(const vb::Currency& precio) {
  const EstadoTarifario& e = estadoTarifario();
  const auto decimales = static_cast<std::int16_t>(vb::Round(e.gDecimalesArticulos, 0));
  if (e.gRedondeoDecimales > 0) return RedondearPasoDecimales(precio, decimales, e.gRedondeoDecimales);
  return precio;
}
