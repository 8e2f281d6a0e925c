#include "voucher_numbering/Numeracion.h"

#include "voucher_numbering/DatosNumeracion.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/corwprint/ImpresorReportes.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Format.h"
#include "platform/vb/GlobalState.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <optional>

namespace ast {

using numeracion::DatosNumeracion;
using numeracion::Libro;
using numeracion::TablaIdentificadores;

EstadoAst& estadoAst() { return vb::Global<EstadoAst>::get(); }

namespace {

// The suite's stock-voucher program, which is not told that the books are used up.
constexpr char16_t kProgramaStock[] = u"MovStock";
// Tries of a save whose number another station took at the same moment.
constexpr int kIntentosGrabacion = 5;
// Numbers skipped at most while taking one (taken or stored meanwhile).
constexpr int kNumerosSaltados = 1000;

QString formatoCodigo(const QString& codigo) {
  return corwprint::Utilidades::instancia().FormatoCodigo(vb::Trim(codigo), 4);
}

// The leading-number value of a text; a null column reads as "".
double valor(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? 0.0 : vb::Val(v.toString()); }
double valor(const QString& s) { return vb::Val(s); }

// A whole number zero-padded to `ancho` digits, halves to even.
QString enPatron(double v, int ancho) {
  return QString::number(static_cast<long long>(std::nearbyint(v))).rightJustified(ancho, u'0');
}

bool enLista(const QString& tc, std::initializer_list<const char16_t*> lista) {
  const QString t = vb::Trim(tc);
  for (const char16_t* x : lista)
    if (vb::EqualsNoCase(t, QStringView(x))) return true;
  return false;
}

// A flag column: null or blank is false, a number is its truth, a text
// is true unless it says no.
bool bandera(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return false;
  if (v.isNumber(true)) return v.toDouble() != 0;
  const QString t = vb::Trim(v.toString());
  return !t.isEmpty() && common::ValorBooleano(t, true);
}

QString texto(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

// The next number after a text: its value + 1, at least 8 digits.
QString siguiente(const QString& numero) {
  return enPatron(corwprint::Utilidades::instancia().ValorMoneda(numero).toDouble() + 1, 8);
}

vb::ErrorProtocol protocolo(DB_Dll& db, const char* rutina) { return ProtocoloErrores(db, rutina); }

// A date of the day/month/year form, or a stored date.
std::optional<QDate> comoFecha(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return std::nullopt;
  if (v.type() == vb::VarType::Date) return v.toDate().date();
  const QString t = vb::Trim(v.toString());
  if (t.isEmpty()) return std::nullopt;
  for (const char* f : {"d/M/yyyy", "yyyy-M-d"}) {
    const QDate d = QDate::fromString(t.section(u' ', 0, 0), QString::fromLatin1(f));
    if (d.isValid()) return d;
  }
  if (const auto d = vb::parseDate(t)) return d->date();
  return std::nullopt;
}

// The book that issued `numero` of the letter at the branch: the last in
// book order whose range holds it, books without range aside.
const Libro* libroDelNumero(const QList<Libro>& libros, const QString& L, double sucursal, double numero,
                            bool* paradaExterna = nullptr) {
  const Libro* hallado = nullptr;
  for (const Libro& l : libros) {
    const vb::Variant suc = l.deLetra(L, QStringLiteral("_SUC_DEFAULT"));
    if (suc.isNull() || valor(suc) != sucursal) continue;
    const vb::Variant desde = l.deLetra(L, QStringLiteral("_NRO_DESDE"));
    const vb::Variant hasta = l.deLetra(L, QStringLiteral("_NRO_HASTA"));
    const bool externo = bandera(l.valor(QStringLiteral("EXTERNO")));
    if (externo || (bandera(l.valor(QStringLiteral("MODIFICANUMERACION"))) && valor(desde) == 0 && valor(hasta) == 0)) {
      if (paradaExterna) *paradaExterna = externo;
      break;
    }
    if (!desde.isNull() && !hasta.isNull() && numero >= valor(desde) && numero <= valor(hasta)) hallado = &l;
  }
  return hallado;
}

const Libro* libroNumero(const QList<Libro>& libros, long long talonario) {
  for (const Libro& l : libros)
    if (static_cast<long long>(valor(l.valor(QStringLiteral("TALONARIO")))) == talonario) return &l;
  return nullptr;
}

// Two stations met on a number (its key), or on each other's locks, and
// the server undid this one's transaction: running it again succeeds.
bool esEncuentroDeEstaciones(const vb::VbError& e) {
  return e.NativeError == ado::native::kDuplicateKey || e.Number == vb::errDuplicateValues ||
         e.NativeError == ado::native::kDeadlock || e.NativeError == ado::native::kLockTimeout;
}

}  // namespace

// ---- letter --------------------------------------------------------------------

QString ObtieneLetraComprobante(const QString& condicionEmpresa, const QString& condicionCliente, vb::Date ahora) {
  if (valor(condicionEmpresa) != 1) return QStringLiteral("C");
  const double cliente = valor(condicionCliente);
  if (cliente == 1) return QStringLiteral("A");
  if (cliente == 5)
    return ahora.toQDateTime() < QDateTime(QDate(2021, 7, 1), QTime(0, 0)) ? QStringLiteral("B") : QStringLiteral("A");
  return QStringLiteral("B");
}

QString ObtieneLetraComprobante(DB_Dll& db, const QString& condicionEmpresa, const QString& condicionCliente) {
  QString letra;
  vb::ErrorProtocol e = protocolo(db, "ObtieneLetraComprobante");
  e.run([&] { letra = ObtieneLetraComprobante(condicionEmpresa, condicionCliente, common::FechaServidor()); });
  return letra;
}

// ---- book choice ---------------------------------------------------------------

vb::ErrorProtocol ProtocoloErrores(DB_Dll& db, const char* rutina) {
  return vb::ErrorProtocol([&db, rutina](const vb::VbError& e) {
    // Inside a save the whole unit fails and says so once: a step retried or
    // passed over would leave a transaction the server has already undone
    // (PostgreSQL) or half a save (SQLite).
    if (trabajo::Unidad::EnCurso(db.gCnn())) throw e;
    // The dialog and its log only: the connection is not used there.
    int respuesta = 0;
    ui::runOnUi([&] { respuesta = int(db.TratamientoErrores(e, 18, QString::fromLatin1(rutina))); });
    return respuesta;
  });
}

QString CfgDeVentana(const QString& clave) {
  QString valor;
  ui::runOnUi([&] { valor = Cfg(clave); });
  return valor;
}

QString ObtieneTCNumeracion(const QString& tc) {
  const QString numeracion = vb::Trim(CfgDeVentana(QStringLiteral("NUM_") + vb::Trim(tc)));
  return numeracion.isEmpty() ? tc : numeracion;
}

void Obtener_Nro_Comprobante_Contable(DB_Dll& db, const QString& tc, QString& sucursal, QString& numero,
                                      QString& letra, bool& modificaNumeracion, const QString& fechaReferencia,
                                      const QString& unidadNegocio, QString& hasta) {
  DatosNumeracion datos(db);
  vb::ErrorProtocol e = protocolo(db, "Obtener_Nro_Comprobante_Contable");
  const QString tipo = vb::Trim(tc);
  const QString codigo = formatoCodigo(tc);
  QList<Libro> libros;
  if (!e.run([&] {
        if (enLista(tipo, {u"OT", u"FC", u"NC", u"ND"}) && vb::Trim(sucursal).isEmpty()) {
          if (const auto d = datos.DefectosUsuario(sesion().gUsuarioLogeado)) {
            if (!d->first.isEmpty() && d->first != QStringLiteral("0000")) sucursal = QStringLiteral("*") + d->first;
            if (!vb::Trim(d->second).isEmpty()) letra = d->second;
          }
        }
        if (vb::Trim(letra).isEmpty()) letra = QStringLiteral("X");
        // "*" before a letter or a branch keeps only the books of it, when there are any.
        std::function<bool(const Libro&)> filtro;
        if (vb::Trim(letra).size() > 1 && letra.startsWith(u'*')) {
          letra = letra.mid(1);
          const QString buscada = letra;
          filtro = [buscada](const Libro& l) {
            return texto(l.valor(QStringLiteral("LETRAS"))).contains(buscada, Qt::CaseInsensitive) &&
                   !l.valor(QStringLiteral("LETRAS")).isNull();
          };
        }
        if (vb::Trim(sucursal).size() > 1 && sucursal.startsWith(u'*')) {
          sucursal = sucursal.mid(1);
          const double buscada = valor(sucursal);
          filtro = [buscada](const Libro& l) {
            const vb::Variant v = l.valor(QStringLiteral("A_SUC_DEFAULT"));
            return !v.isNull() && valor(v) == buscada;
          };
        }
        const QList<Libro> todos = datos.Libros(codigo);
        if (filtro && std::none_of(todos.begin(), todos.end(), filtro)) filtro = nullptr;
        const auto pasa = [&](const Libro& l) { return !filtro || filtro(l); };
        const QString unidad = vb::Trim(unidadNegocio);
        if (unidad.isEmpty()) {
          for (const Libro& l : todos)
            if (pasa(l)) libros << l;
        } else {
          // The unit's own books first, then those of every unit.
          const QString propia = formatoCodigo(unidadNegocio);
          const auto deUnidad = [](const Libro& l) { return vb::Trim(texto(l.valor(QStringLiteral("UNEGOCIO")))); };
          for (const Libro& l : todos)
            if (pasa(l) && vb::EqualsNoCase(deUnidad(l), vb::Trim(propia))) libros << l;
          for (const Libro& l : todos)
            if (pasa(l) && deUnidad(l).isEmpty()) libros << l;
          if (libros.isEmpty()) libros = todos;
        }
      }))
    return;
  if (libros.isEmpty()) {
    sucursal = QStringLiteral("1");
    numero = QStringLiteral("1");
    letra = QStringLiteral("X");
    return;
  }
  bool lleno = false;
  QString candidataSucursal;
  QString candidatoNumero;
  e.run([&] {
    for (const Libro& l : libros) {
      const vb::Variant letras = l.valor(QStringLiteral("LETRAS"));
      if (!letras.isNull() && !texto(letras).contains(letra, Qt::CaseInsensitive) && !vb::EqualsNoCase(tipo, u"OT"))
        letra = texto(letras).left(1);
      if (vb::Trim(letra).isEmpty()) letra = QStringLiteral("X");
      const QString L = vb::Trim(letra).toUpper();
      if (!numeracion::EsLetraValida(L)) vb::Raise(3265, QStringLiteral("No existe la columna ") + L + QStringLiteral("_ULTIMO_NRO"));
      const vb::Variant ultimo = l.deLetra(L, QStringLiteral("_ULTIMO_NRO"));
      const vb::Variant tope = l.deLetra(L, QStringLiteral("_NRO_HASTA"));
      if (ultimo.isNull() || tope.isNull() || valor(ultimo) >= valor(tope)) {
        lleno = true;
        continue;
      }
      // Expiry dates compare as dates; a range is good through its last day.
      if (const auto ref = comoFecha(vb::Variant(fechaReferencia))) {
        const auto vence = comoFecha(l.valor(QStringLiteral("VENCE") + L));
        if (vence && *ref > *vence) continue;
      }
      const vb::Variant suc = l.deLetra(L, QStringLiteral("_SUC_DEFAULT"));
      candidataSucursal = enPatron(valor(suc), 4);
      candidatoNumero = valor(ultimo) == 0 ? QStringLiteral("00000001") : enPatron(valor(ultimo), 8);
      if (enLista(tipo, {u"FP", u"FC", u"NC", u"ND", u"OT", u"PR"}) && !vb::Trim(sucursal).isEmpty() && !suc.isNull() &&
          valor(suc) != valor(sucursal))
        continue;
      sucursal = candidataSucursal;
      numero = candidatoNumero;
      hasta = enPatron(valor(tope), 8);
      estadoAst().gTalonarioActual = static_cast<std::int16_t>(valor(l.valor(QStringLiteral("TALONARIO"))));
      const vb::Variant modifica = l.valor(QStringLiteral("MODIFICANUMERACION"));
      modificaNumeracion = bandera(modifica);
      lleno = false;
      break;
    }
  });
  letra = vb::Trim(letra);
  if (numero.isEmpty()) {
    sucursal = candidataSucursal;
    numero = candidatoNumero;
  }
  if (lleno && !vb::EqualsNoCase(vb::App::EXEName(), QStringView(kProgramaStock)))
    ui::runOnUi([&] {
      ui::MsgBox(QStringLiteral("Todos los talonarios del comprobante ") + tc +
                     QStringLiteral(" se encuentran utilizados, debe dar de alta un nuevo talonario para el "
                                    "comprobante ") +
                     tc,
                 ui::vbOKOnly, vb::App::Title());
    });
}

// ---- proposed number -----------------------------------------------------------

bool ObtieneNroAsientoComprobante(DB_Dll& db, const QString& tc, const QString& sucursal, const QString& numero,
                                  const QString& letra, QString& asiento, const QString& cuenta) {
  if (enLista(tc, {u"OC"})) return false;
  const auto fila = DatosNumeracion(db).AsientoDeComprobante(formatoCodigo(tc), sucursal, numero, letra, cuenta);
  if (!fila) return false;
  const auto parte = [](const vb::Variant& v, int ancho) { return v.isNull() ? QString() : enPatron(valor(v), ancho); };
  asiento = parte(fila->first, 2) + QStringLiteral(" - ") + parte(fila->second, 6);
  return true;
}

void Obtener_Nro_Comprobante(DB_Dll& db, QString& tc, QString& sucursal, QString& numero, QString& letra,
                             bool& modificaNumeracion, bool verificar, const QString& unidadNegocio,
                             bool mantenerTipo) {
  if (tc.isEmpty()) return;
  vb::ErrorProtocol e = protocolo(db, "Obtener_Nro_Comprobante");
  const QString propio = tc;
  if (!e.run([&] {
        if (!mantenerTipo) tc = ObtieneTCNumeracion(tc);
        QString hasta = QStringLiteral("99999999");
        Obtener_Nro_Comprobante_Contable(db, tc, sucursal, numero, letra, modificaNumeracion, {}, unidadNegocio, hasta);
        tc = propio;
      }))
    return;
  if (!verificar) return;
  DatosNumeracion datos(db);
  const auto identificadorUsado = [&](TablaIdentificadores tabla) {
    if (!datos.IdentificadorUsado(tabla, tc, sucursal + numero + letra)) return;
    const auto ultimo = datos.UltimoIdentificador(tabla, tc, sucursal, letra);
    if (ultimo && valor(numero) <= valor(ultimo->mid(4, 8))) numero = siguiente(ultimo->mid(4, 8));
  };
  e.run([&] {
    if (enLista(tc, {u"VJ"})) return identificadorUsado(TablaIdentificadores::Viajes);
    if (enLista(tc, {u"AJP", u"AJN", u"VS", u"IR", u"TR"})) return identificadorUsado(TablaIdentificadores::Stock);
    QString asiento;
    if (ObtieneNroAsientoComprobante(db, tc, sucursal, numero, letra, asiento)) {
      const auto ultimo = datos.UltimoNumeroAsientos(formatoCodigo(tc), sucursal, letra);
      numero = ultimo ? siguiente(*ultimo) : QStringLiteral("00000001");
      if (ultimo && enLista(tc, {u"CBFP"})) {
        const auto venta = datos.UltimoIdentificador(TablaIdentificadores::Ventas, tc, sucursal, letra);
        if (venta && valor(numero) < valor(venta->mid(4, 8))) numero = siguiente(venta->mid(4, 8));
      }
      return;
    }
    if (enLista(tc, {u"OC"}) && datos.CompraUsada(tc, sucursal + numero + letra)) {
      const auto ultimo = datos.UltimoNumeroCompra(tc, sucursal, letra);
      numero = ultimo ? siguiente(*ultimo) : QStringLiteral("00000001");
    }
    // Every other type keeps the book's number. A proposal frees no number:
    // the control rows stand for numbers vouchers being saved have taken.
  });
}

// ---- checking and recording a number --------------------------------------------

bool ValidaLetraTalonario(DB_Dll& db, const QString& tc, const QString& sucursal, const QString& numero,
                          QString& letra, QString& mensaje, const QString& fechaReferencia) {
  const double n = valor(numero);
  const QString dada = vb::Trim(letra);
  if (!dada.isEmpty() && !numeracion::EsLetraValida(dada)) {
    mensaje = QStringLiteral(" La letra Informada no es Valida, la misma debe ser A,B,C,E,R,X,M");
    return false;
  }
  if (dada.isEmpty()) letra = QStringLiteral("X");
  const QString L = vb::Trim(letra).toUpper();
  const QList<Libro> libros = DatosNumeracion(db).Libros(formatoCodigo(tc));
  bool resultado = false;
  if (!libros.isEmpty() && bandera(libros.first().valor(QStringLiteral("EXTERNO")))) {
    resultado = !(enLista(L, {u"R", u"X"}) && enLista(tc, {u"FCC", u"NDC", u"NCC"}));
  } else {
    bool paradaExterna = false;
    if (const Libro* l = libroDelNumero(libros, L, valor(sucursal), n, &paradaExterna))
      estadoAst().gTalonarioActual = static_cast<std::int16_t>(valor(l->valor(QStringLiteral("TALONARIO"))));
    const std::int16_t g = estadoAst().gTalonarioActual;
    const Libro* libro = libroNumero(libros, g);
    if (!libro) {
      mensaje = QStringLiteral("Debe configurar la numeracioN de Comprobantes");
      return false;
    }
    const vb::Variant desde = libro->deLetra(L, QStringLiteral("_NRO_DESDE"));
    const vb::Variant hasta = libro->deLetra(L, QStringLiteral("_NRO_HASTA"));
    if (paradaExterna ||
        (bandera(libro->valor(QStringLiteral("MODIFICANUMERACION"))) && valor(desde) == 0 && valor(hasta) == 0)) {
      resultado = true;
    } else {
      bool valido = n > 0;
      const auto ref = comoFecha(vb::Variant(fechaReferencia));
      const auto vence = comoFecha(libro->valor(QStringLiteral("VENCE") + L));
      if (ref && vence && *vence < *ref) {
        valido = false;
        mensaje = QStringLiteral("El rango de numeracion del comprobante ") + tc + QStringLiteral(" Control nro: ") +
                  QString::number(g) +
                  QStringLiteral(" se encuenta vencida...! Debe dar de alta un nuevo talonario para el comprobante ") + tc;
      }
      const QString enDecimal = QString::number(n, 'f', 0);
      if (valido && !desde.isNull() && n < valor(desde)) {
        mensaje += QStringLiteral("\rEl Nomero de comprobante (") + enDecimal +
                   QStringLiteral(") no respeta el parametro NRO DESDE del comprobante (") + texto(desde) +
                   QStringLiteral(") , Nro de Control: ") + QString::number(g);
        valido = false;
      }
      if (valido && !hasta.isNull() && n > valor(hasta)) {
        mensaje += QStringLiteral("\rEl Nomero de comprobante (") + enDecimal +
                   QStringLiteral(") no respeta el parametro NRO HASTA del comprobante (") + texto(hasta) +
                   QStringLiteral(") , Nro de Control: ") + QString::number(g);
        valido = false;
      }
      mensaje += QStringLiteral("\r\rVerifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo");
      resultado = valido;
    }
  }
  if (resultado) mensaje.clear();
  return resultado;
}

Registro ActualizaUltimoNroComprobante(DB_Dll& db, const QString& tc, const QString& sistema,
                                       const QString& sucursal, const QString& proximo, QString& letra,
                                       bool controlSiempre, bool sinActualizarLibro) {
  Registro r;
  DatosNumeracion datos(db);
  vb::ErrorProtocol e = protocolo(db, "ConsultaComprobante");
  e.run([&] {
    const QString tipo = ObtieneTCNumeracion(tc);
    const QString codigo = formatoCodigo(tipo);
    QString mensaje;
    ValidaLetraTalonario(db, tipo, sucursal, proximo, letra, mensaje, {});
    const std::int16_t g = estadoAst().gTalonarioActual;
    if (vb::Trim(letra).isEmpty()) letra = QStringLiteral("X");
    const QString L = vb::Trim(letra).toUpper();
    const auto& util = corwprint::Utilidades::instancia();
    const long long siguienteNro = static_cast<long long>(util.ValorMoneda(proximo).toDouble());
    const QString fechaHora = vb::Format(vb::Variant(vb::Now()), QStringLiteral("dd/mm/yy hh:mm"));
    const auto registrar = [&](const Libro& libro, bool alternativo) {
      datos.TurnoComprobante(codigo, enPatron(util.ValorMoneda(sucursal).toDouble(), 4), L);
      if (util.ValorDoble(texto(libro.deLetra(L, QStringLiteral("_SUC_DEFAULT")))) != util.ValorDoble(sucursal)) {
        r.mensaje = QStringLiteral("El punto de venta ") + sucursal + QStringLiteral(" no corresponde al talonario ") +
                    QString::number(g) + QStringLiteral(" del comprobante ") + tc;
        return;
      }
      // The book moves forward only: a number recorded late never sets it back.
      if (alternativo)
        datos.AvanzarLibroAlternativo(codigo, vb::Trim(sistema), g, L, siguienteNro, fechaHora);
      else if (!sinActualizarLibro)
        datos.AvanzarLibro(codigo, g, L, siguienteNro, fechaHora);
      if (vb::EqualsNoCase(vb::Trim(texto(libro.valor(QStringLiteral("SISTEMA")))), u"Contable") || controlSiempre ||
          enLista(tipo, {u"OC"}))
        datos.TomarControl(codigo, enPatron(util.ValorMoneda(sucursal).toDouble(), 4), enPatron(siguienteNro - 1, 8), L);
      r.registrado = true;
    };
    const QList<Libro> libros = datos.Libros(codigo);
    if (const Libro* libro = libroNumero(libros, g)) return registrar(*libro, false);
    if (const auto alternativo = datos.LibroAlternativo(codigo, vb::Trim(sistema), g))
      return registrar(*alternativo, true);
    if (!libros.isEmpty()) {
      // An external type records nothing.
      if (!bandera(libros.first().valor(QStringLiteral("EXTERNO"))))
        r.mensaje = QStringLiteral("El comprobante ") + tc + QStringLiteral(" no tiene un talonario para el punto de venta ") +
                    sucursal + QStringLiteral(" y la letra ") + L;
      return;
    }
    r.mensaje = QStringLiteral("Error en grabacion del Comprobante, no se ha encontrado el comprobante configurado");
    // Never while the save's transaction is open: the user may leave the box
    // up longer than the server lets a transaction sit idle.
    const auto avisar = [mensaje = r.mensaje] {
      ui::runOnUi([&] { ui::MsgBox(mensaje, ui::vbCritical, QStringLiteral("ATENCION")); });
    };
    if (trabajo::Unidad* unidad = trabajo::Unidad::EnCurso(db.gCnn()))
      unidad->AlTerminar(avisar);
    else
      avisar();
  });
  return r;
}

QString TomarNroComprobante(DB_Dll& db, const QString& tc, const QString& sucursal, const QString& numero,
                            const QString& letra, const std::function<bool(const QString&)>& usado) {
  DatosNumeracion datos(db);
  const QString tipo = ObtieneTCNumeracion(tc);
  const QString codigo = formatoCodigo(tipo);
  const QString L = vb::Trim(letra).isEmpty() ? QStringLiteral("X") : vb::Trim(letra).toUpper();
  const double suc = valor(sucursal);
  const QString sucTexto = enPatron(suc, 4);
  datos.TurnoComprobante(codigo, sucTexto, L);
  const QList<Libro> libros = datos.Libros(codigo);
  double n = std::max(1.0, std::floor(valor(numero)));
  for (int i = 0; i < kNumerosSaltados; ++i, ++n) {
    const QString num = enPatron(n, 8);
    if (usado && usado(num)) continue;
    if (!datos.TomarControl(codigo, sucTexto, num, L)) continue;
    const Libro* libro = libroDelNumero(libros, L, suc, n);
    if (!libro) {
      const Libro* elegido = libroNumero(libros, estadoAst().gTalonarioActual);
      if (elegido && valor(elegido->deLetra(L, QStringLiteral("_SUC_DEFAULT"))) == suc) libro = elegido;
    }
    if (libro)
      datos.AvanzarLibro(codigo, static_cast<long long>(valor(libro->valor(QStringLiteral("TALONARIO")))), L,
                         static_cast<long long>(n) + 1, vb::Format(vb::Variant(vb::Now()), QStringLiteral("dd/mm/yy hh:mm")));
    return num;
  }
  vb::Raise(vb::errDuplicateValues, QStringLiteral("No se pudo asignar un número al comprobante ") + tc);
}

trabajo::Resultado ConNumeroTomado(DB_Dll& db, const std::function<void(trabajo::UnidadDeTrabajo&)>& cuerpo) {
  trabajo::Resultado r;
  if (trabajo::Unidad::EnCurso(db.gCnn())) {
    // Part of a save already running: its transaction is the one to run
    // again, so a failure goes on up to the unit that opened it.
    trabajo::UnidadDeTrabajo unidad(db);
    r = unidad.Correr(cuerpo);
    if (r.error) throw *r.error;
    return r;
  }
  const long espera = db.gCnn().CommandTimeout();
  for (int intento = 0; intento < kIntentosGrabacion; ++intento) {
    QElapsedTimer reloj;
    reloj.start();
    trabajo::UnidadDeTrabajo unidad(db);
    r = unidad.Correr(cuerpo);
    if (r || !r.error || !esEncuentroDeEstaciones(*r.error)) return r;
    // A lock waited for the whole command time-out (SQLite's busy file) is
    // not stations meeting but one holding its save open: running it again
    // would only wait as long again.
    if (r.error->NativeError == ado::native::kLockTimeout && espera > 0 && reloj.elapsed() >= espera * 900) {
      r.error->Description = QStringLiteral(
          "Otra estación tiene ocupada la base de datos con una grabación; intente nuevamente en unos segundos.");
      return r;
    }
  }
  // Stations kept meeting on the same numbers: said once, in the system's
  // words, not in the server's.
  r.error->Description = QStringLiteral(
      "No se pudo grabar: otras estaciones tomaron los mismos números al mismo tiempo. Vuelva a intentarlo.");
  return r;
}

// ---- accounting entries --------------------------------------------------------

namespace {

numeracion::ClaveAsiento claveAsiento(const vb::Variant& mes, const vb::Variant& periodo, const vb::Variant& tipoReg) {
  numeracion::ClaveAsiento c;
  c.mes = static_cast<long long>(valor(mes));
  c.periodo = static_cast<long long>(valor(periodo));
  const QString tipo = vb::Trim(texto(tipoReg));
  if (!tipo.isEmpty()) c.tipoReg = tipo;
  return c;
}

long siguienteAsiento(const DatosNumeracion& datos, const numeracion::ClaveAsiento& clave) {
  using numeracion::TablaAsientos;
  const auto ultimo = datos.UltimoAsiento(TablaAsientos::Asientos, clave);
  long n = ultimo ? static_cast<long>(*ultimo + 1) : 1;
  if (datos.AsientoUsado(TablaAsientos::CentroCosto, clave, n)) {
    if (const auto cc = datos.UltimoAsiento(TablaAsientos::CentroCosto, clave)) n = static_cast<long>(*cc + 1);
  }
  return n;
}

}  // namespace

long ValidaTCRegistraciones(DB_Dll& db, const vb::Variant& mes, const vb::Variant& periodo,
                            const vb::Variant& tipoReg) {
  long n = 0;
  vb::ErrorProtocol e = protocolo(db, "ValidaTCRegistraciones");
  if (!e.run([&] { n = siguienteAsiento(DatosNumeracion(db), claveAsiento(mes, periodo, tipoReg)); })) return 0;
  return n;
}

void TurnoAsientos(DB_Dll& db, const vb::Variant& mes, const vb::Variant& periodo) {
  DatosNumeracion(db).TurnoAsientos(claveAsiento(mes, periodo, vb::Variant()));
}

long TomarNroAsiento(DB_Dll& db, const vb::Variant& mes, const vb::Variant& periodo, const vb::Variant& tipoReg) {
  using numeracion::TablaAsientos;
  const DatosNumeracion datos(db);
  const numeracion::ClaveAsiento clave = claveAsiento(mes, periodo, tipoReg);
  datos.TurnoAsientos(clave);
  long n = siguienteAsiento(datos, clave);
  // Past the numbers already taken in one step, not one by one: a save may
  // take an entry number before its lines are written.
  if (const auto tomado = datos.UltimoAsiento(TablaAsientos::Control, clave))
    n = std::max(n, static_cast<long>(*tomado + 1));
  for (int i = 0; i < kNumerosSaltados; ++i, ++n) {
    if (datos.AsientoUsado(TablaAsientos::Asientos, clave, n) || datos.AsientoUsado(TablaAsientos::CentroCosto, clave, n))
      continue;
    if (datos.TomarAsiento(clave, n)) return n;
  }
  vb::Raise(vb::errDuplicateValues, QStringLiteral("No se pudo asignar un número de asiento"));
}

QString ObtieneTipoRegCont(DB_Dll& db, const QString& tc) {
  QString tipo;
  vb::ErrorProtocol e = protocolo(db, "ObtieneTipoRegCont$");
  e.run([&] { tipo = DatosNumeracion(db).Subdiario(formatoCodigo(tc)).value_or(QStringLiteral("    ")); });
  return tipo;
}

// ---- code levels ---------------------------------------------------------------

namespace {

std::int16_t digitos(double v) {
  const double r = std::nearbyint(v);
  if (r > 32767 || r < -32768) vb::Raise(vb::errOverflow);
  return static_cast<std::int16_t>(r);
}

void cargar(Digitos& d, std::initializer_list<const char*> claves, bool acumulado) {
  QStringList lista;
  for (const char* clave : claves) lista << QString::fromLatin1(clave);
  const CfgLeidas leidas(lista);  // the six levels in one statement
  int i = 0;
  double suma = 0;
  for (const char* clave : claves) {
    const std::int16_t v = digitos(vb::Val(Cfg(QString::fromLatin1(clave))));
    suma += v;
    d[i] = acumulado ? digitos(suma) : v;
    ++i;
  }
  d[6] = acumulado ? d[5] : digitos(suma);
}

constexpr std::initializer_list<const char*> kPlan = {"Digitos_Capitulo", "Digitos_SubCapitulo", "Digitos_Rubro",
                                                      "Digitos_SubRubro", "Digitos_Cuenta",      "Digitos_SubCuenta"};
constexpr std::initializer_list<const char*> kFamilia = {"FLIA_NIVEL1", "FLIA_NIVEL2", "FLIA_NIVEL3",
                                                         "FLIA_NIVEL4", "FLIA_NIVEL5", "FLIA_NIVEL6"};

}  // namespace

void CargaDigitosPlanCuentas() { cargar(estadoAst().DigitosPlan, kPlan, false); }
void CargaDigitosAcumPlanCuentas() { cargar(estadoAst().DigitosPlanAcum, kPlan, true); }
void CargaDigitosFamilia() { cargar(estadoAst().DigitosFamilia, kFamilia, false); }
void CargaDigitosAcumFamilia() { cargar(estadoAst().DigitosFamiliaAcum, kFamilia, true); }

QString ObtieneFamiliaPadre(const QString& familia) {
  const Digitos& a = estadoAst().DigitosFamiliaAcum;
  const qsizetype n = familia.size();
  if (n == a[0]) return {};
  for (int k = 1; k < 6; ++k)
    if (n == a[k]) return familia.left(a[k - 1]);
  return {};
}

// ---- printing ------------------------------------------------------------------

void ImprimeAsiento(DB_Dll& db, const QString& tc, const QString& sucursal, const QString& numero, const QString& letra,
                    const QString& mesOperativo, const QString& nroAsiento, const vb::Variant& periodo,
                    bool centroCosto, bool pantalla, bool formato80mm, const QString& cadenaOdbc) {
  // Texts quoted with their apostrophes doubled; month and entry number
  // stand unquoted, so only their numbers go in.
  const auto cita = [&db](const QString& v) { return valorsql::texto(db, v); };
  const auto numeroDe = [](const QString& v) { return QString::number(static_cast<long long>(vb::Val(vb::Trim(v)))); };
  const QString clave = QStringLiteral("{MV_ASIENTOS.TC} = ") + cita(vb::Trim(tc)) +
                        QStringLiteral(" AND {MV_ASIENTOS.SUCURSAL} = ") + cita(vb::Trim(sucursal)) +
                        QStringLiteral(" AND {MV_ASIENTOS.NUMERO} = ") + cita(vb::Trim(numero)) +
                        QStringLiteral(" AND {MV_ASIENTOS.LETRA} = ") + cita(vb::Trim(letra));
  const bool sinPeriodo = periodo.isEmpty() || (!periodo.isNull() && periodo.isNumeric() && periodo.toDouble() == 0);
  QString seleccion;
  if (sinPeriodo) {
    seleccion = clave;
  } else {
    seleccion = QStringLiteral("{MV_ASIENTOS.PERIODO} = ") + valorsql::texto(db, periodo) +
                QStringLiteral(" AND ") + clave + QStringLiteral(" AND {MV_ASIENTOS.MES_OPERATIVO} = ") +
                numeroDe(mesOperativo) + QStringLiteral(" AND {MV_ASIENTOS.NUMERO ASIENTO} = ") + numeroDe(nroAsiento);
  }
  auto& impresor = corwprint::ImpresorReportes::instancia();
  impresor.DestinoReporte = pantalla ? corwprint::ImpresorReportes::DestinoPantalla : corwprint::ImpresorReportes::DestinoImpresora;
  impresor.OpcionReporte = true;
  const QString reporte = centroCosto  ? QStringLiteral("AsientoCCosto")
                          : formato80mm ? QStringLiteral("Asientos_80mm")
                                        : QStringLiteral("Asientos");
  const QString empresa = Cfg(QStringLiteral("NOMBRE"));
  impresor.ImprimirReporte(reporte, {QString()}, seleccion, cadenaOdbc,
                           {vb::Variant(QStringLiteral("EMPRESA = ") + cita(empresa)),
                            vb::Variant(QStringLiteral("ENQUEMONEDA = '1'")), vb::Variant(), vb::Variant(), vb::Variant()},
                           centroCosto ? QStringLiteral("AsientoSueldosCC") : QString(), QString(), QString());
  impresor.AjusteReporte = 10;
}

}  // namespace ast
