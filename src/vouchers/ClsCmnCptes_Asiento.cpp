// The accounting entry of a voucher's stock movement.
#include "ClsCmnCptes.h"
#include "AyudasMotor.h"
#include "DatosAsientoStock.h"

#include "voucher_lines/Lineas.h"
#include "voucher_numbering/DatosNumeracion.h"
#include "voucher_numbering/Numeracion.h"

#include "common/Formato.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QHash>
#include <algorithm>
#include <cmath>

using namespace comprobantes;

namespace {

using V = vb::Variant;

// Sums kept in the order their key first appeared; keys compare without case.
struct Sumas {
  QStringList claves;
  QHash<QString, vb::Currency> valores;
  void sumar(const QString& clave, vb::Currency v) {
    const QString k = clave.toUpper();
    if (!valores.contains(k)) claves << clave;
    valores[k] += v;
  }
  vb::Currency de(const QString& clave) const { return valores.value(clave.toUpper()); }
};

struct LineaAsiento {
  QString cuenta;
  std::int64_t secuencia = 0;
  vb::Currency importe;
  QString debeHaber;
};

}  // namespace

QList<SentenciaLigada> ClsCmnCptes::GeneraAsientoStock(const lineas::LineasArticulos& Grid, bool GrillaDiferencias,
                                                       QString& eMotivoStock, QString& TC, const QString& Suc,
                                                       QString& Nro, const QString& Letra, const vb::Date& Fecha,
                                                       bool& EsDebito, std::int32_t TipoMov, std::int64_t SoloRegistro,
                                                       std::int64_t& Secuencia, QString* aviso) {
  return GeneraAsientoStock(sesion().gDB(), Grid, GrillaDiferencias, eMotivoStock, TC, Suc, Nro, Letra, Fecha, EsDebito,
                            TipoMov, SoloRegistro, Secuencia, aviso);
}

QList<SentenciaLigada> ClsCmnCptes::GeneraAsientoStock(DB_Dll& db, const lineas::LineasArticulos& Grid,
                                                       bool GrillaDiferencias, QString& eMotivoStock, QString& TC,
                                                       const QString& Suc, QString& Nro, const QString& Letra,
                                                       const vb::Date& Fecha, bool& EsDebito, std::int32_t TipoMov,
                                                       std::int64_t SoloRegistro, std::int64_t& Secuencia,
                                                       QString* aviso) {
  QList<SentenciaLigada> out;
  if (!asientosPorStock_) return out;
  eMotivoStock.remove(u'\'');
  // Sales vouchers post their cost of goods as kind 99 only; purchases none.
  if (TipoMov != 99 && tipoEnLista(TC, {"FC", "TK", "TKFC", "FP", "NC", "NCP", "ND"})) return out;
  if (tipoEnLista(TC, {"FCC", "FPC", "NCC", "LNCC", "NCCP", "NDC", "LNDC"})) return out;

  // Errors reach the caller: a posting whose entry failed must not be
  // committed without it. An entry that is wanted and cannot be made is
  // refused the same way, so the movement it goes with falls with it. The
  // settings and the type's sign are read on the window's thread: a posting
  // run as a job writes on its worker's connection.
  const auto avisar = [&](const QString& texto) {
    if (aviso)
      *aviso = texto;
    else
      ui::MsgBox(texto, ui::vbInformation, QStringLiteral("Aviso al Operador"));
  };
  [&] {
    int columnaValor = lineas::colart::kCosto;
    bool cmv = false;
    QString tcOrigen, cpteOrigen;
    if (TipoMov >= 1 && TipoMov <= 5) {
      static const struct {
        const char* motivo;
        bool debito;
      } tipos[] = {{"MotivoStockRemito", true},
                   {"MotivoStockComodato", true},
                   {"MotivoStockTransferencias", true},
                   {"MotivoStockTransferencias", false},
                   {"MotivoStockRecepcionOC", false}};
      const auto& t = tipos[TipoMov - 1];
      if (TipoMov == 5) columnaValor = lineas::colart::kPrecioSinIva;
      if (GrillaDiferencias) {
        EsDebito = !t.debito;
      } else {
        eMotivoStock = ast::CfgDeVentana(QString::fromLatin1(t.motivo));
        EsDebito = t.debito;
      }
    } else if (TipoMov == 99) {
      if (tipoEnLista(TC, {"FC", "TK", "TKFC", "FP", "ND"}))
        EsDebito = true;
      else if (tipoEnLista(TC, {"NC", "NCFP"}))
        EsDebito = false;
      else
        return;
      tcOrigen = codigoTipo(TC);
      cpteOrigen = Suc + Nro + Letra;
      TC = QStringLiteral("CMV");
      cmv = true;
    } else if (vb::EqualsNoCase(TC, u"RMC")) {
      columnaValor = lineas::colart::kPrecioSinIva;
      if (GrillaDiferencias) {
        EsDebito = true;
      } else {
        eMotivoStock = ast::CfgDeVentana(QStringLiteral("MotivoStockRecepcionOC"));
        EsDebito = false;
      }
    } else if (tipoEnLista(TC, {"IR", "AJP", "SI"})) {
      EsDebito = false;
    } else if (tipoEnLista(TC, {"VS", "AJN"})) {
      EsDebito = true;
    } else {
      // Goods leaving stock debit the reason, as VS and AJN do; an unknown
      // type (the user was told) posts nothing.
      std::int32_t signo = 0;
      ui::runOnUi([&] { signo = ObtieneSignoComprobante(TC, false); });
      if (signo == 0) return;
      EsDebito = signo < 0;
    }

    const DatosAsientoStock datos(db);
    const QString motivo = codigoTipo(eMotivoStock);
    const std::optional<MotivoAsiento> razon = cmv ? datos.MotivoVenta(motivo) : datos.MotivoStock(motivo);
    if (!razon) return;
    if (cmv && razon->cuenta.isEmpty()) {
      avisar(QStringLiteral("No se puede generar el asiento de Costo de mercaderia!.. no esta configurada la cuenta"));
      return;
    }
    if (razon->cuenta.isEmpty()) return;

    // The entry is numbered within the voucher type's register type.
    const QString tipoReg = ast::ObtieneTipoRegCont(db, TC);
    if (tipoReg.isEmpty())
      vb::Raise(vb::errInvalidProcCall,
                QStringLiteral("No se ha informado El Tipo de Registro que generara el Asiento, corrija esto desde "
                               "configuracion y vuelva a intentarlo"));
    const V periodo(std::int32_t(estadoConfig().gPeriodo));
    const int mes = Fecha.date().month();
    if (SoloRegistro == 0 && !cmv) {
      // In turn with the other stations' entries of the month: a station
      // posting the same voucher at the same moment is seen once it commits.
      ast::TurnoAsientos(db, V(mes), periodo);
      QString existente;
      if (ast::ObtieneNroAsientoComprobante(db, TC, Suc, Nro, Letra, existente))
        vb::Raise(vb::errInvalidProcCall, QStringLiteral("El comprobante ya ha Sido Cargado. Asiento ") + existente);
    }

    // Value of each article: unit value times quantity.
    Sumas articulos;
    const auto agregar = [&](int i) {
      const lineas::LineaArticulo& l = Grid.linea(i);
      if (l.clave().isEmpty()) return;
      articulos.sumar(corwprint::Utilidades::instancia().FormatoCodigo(l.clave(), 25),
                      l.importeDe(columnaValor) * l.importeDe(lineas::colart::kCantidad));
    };
    if (SoloRegistro != 0) {
      if (!Grid.existe(int(SoloRegistro - 1))) vb::Raise(vb::errSubscriptOutOfRange);
      agregar(int(SoloRegistro - 1));
    } else {
      for (int i = 0; i < Grid.cantidad(); ++i) agregar(i);
    }
    if (articulos.claves.isEmpty()) return;

    // Articles of one cost account add up; those without one stay out.
    QHash<QString, QString> cuentaDe;
    const QHash<QString, QString> leidas = datos.CuentasDeCosto(articulos.claves);
    for (auto it = leidas.begin(); it != leidas.end(); ++it) cuentaDe.insert(it.key().toUpper(), vb::Trim(it.value()));
    Sumas cuentas;
    for (const QString& a : articulos.claves) {
      const QString cuenta = cuentaDe.value(a.toUpper());
      if (!cuenta.isEmpty()) cuentas.sumar(cuenta, articulos.de(a));
    }
    vb::Currency total;
    for (const QString& c : cuentas.claves) total += cuentas.de(c);

    const QString lado = EsDebito ? QStringLiteral("D") : QStringLiteral("H");
    const QString otro = EsDebito ? QStringLiteral("H") : QStringLiteral("D");
    QList<LineaAsiento> asiento{{razon->cuenta, Secuencia, total, lado}};
    std::int64_t secuencia = Secuencia;
    for (const QString& c : cuentas.claves) {
      const vb::Currency suma = cuentas.de(c);
      asiento << LineaAsiento{c, ++secuencia, suma < vb::Currency() ? -suma : suma,
                             suma < vb::Currency() ? lado : otro};
    }

    // Numbers are taken here, inside the caller's unit, and only for an entry
    // that writes something. A cost-of-goods entry is a voucher of its own.
    // Every voucher takes an entry number of its own; the later lines of a
    // voucher posted line by line keep the first line's.
    const bool escribe = std::any_of(asiento.begin(), asiento.end(),
                                     [](const LineaAsiento& l) { return l.importe > vb::Currency(); });
    if (cmv && escribe) {
      // The highest entry of the type, branch and letter plus one; a number
      // another station took meanwhile is skipped when it is taken.
      const std::optional<QString> ultimo =
          numeracion::DatosNumeracion(db).UltimoNumeroAsientos(codigoTipo(TC), Suc, Letra);
      const double siguiente = ultimo ? std::floor(vb::Val(*ultimo)) + 1 : 1;
      Nro = ast::TomarNroComprobante(db, TC, Suc, QString::number(siguiente, 'f', 0), Letra);
    }
    if (SoloRegistro == 1 || (SoloRegistro == 0 && escribe) || (SoloRegistro > 1 && NroAsientoActual == 0))
      NroAsientoActual = ast::TomarNroAsiento(db, mes, periodo, tipoReg);

    const Sesion& s = sesion();
    // The user's unit as it stands, as the stock rows of the posting carry it.
    const QString unegocio = estadoConfig().gUnidadNegocio;
    const QString caja = QString(s.gCaja).remove(u' ');
    const QString tcAsiento = codigoTipo(TC);
    const QString grabacion = vb::Format(V(vb::Now()), common::FormatoFechaHora());
    for (const LineaAsiento& l : asiento) {
      if (l.importe <= vb::Currency()) continue;
      const ClaveLineaAsiento clave{tcAsiento, Suc, Nro, Letra, l.cuenta, l.debeHaber};
      const QList<V> donde{V(clave.tc), V(Suc), V(Nro), V(Letra), V(l.cuenta), V(l.debeHaber)};
      if (SoloRegistro != 0 && datos.ExisteLinea(clave)) {
        out << SentenciaLigada{QStringLiteral("UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + ? WHERE TC = ? AND "
                                              "SUCURSAL = ? AND NUMERO = ? AND LETRA = ? AND CUENTA = ? AND "
                                              "[DEBE-HABER] = ?"),
                               QList<V>{V(l.importe)} + donde};
        continue;
      }
      QStringList columnas{QStringLiteral("CUENTA"),        QStringLiteral("SECUENCIA"),
                           QStringLiteral("MES_OPERATIVO"), QStringLiteral("[NUMERO ASIENTO]"),
                           QStringLiteral("FECHA"),         QStringLiteral("FECHASUBDIARIO"),
                           QStringLiteral("DETALLE"),       QStringLiteral("TC"),
                           QStringLiteral("SUCURSAL"),      QStringLiteral("NUMERO"),
                           QStringLiteral("LETRA"),         QStringLiteral("PERIODO"),
                           QStringLiteral("TIPO_REG"),      QStringLiteral("[DEBE-HABER]"),
                           QStringLiteral("FECHAHORA_GRABACION"), QStringLiteral("USUARIO_LOGEADO"),
                           QStringLiteral("IMPORTE"),       QStringLiteral("MONEDA"),
                           QStringLiteral("COTIZACION"),    QStringLiteral("CABIMPORTE"),
                           QStringLiteral("CABCUENTA"),     QStringLiteral("CABNOMBRE"),
                           QStringLiteral("UNEGOCIO"),      QStringLiteral("IDCAJAS")};
      QList<V> valores{V(l.cuenta),
                       V(l.secuencia),
                       V(mes),
                       V(NroAsientoActual),
                       V(Fecha),
                       V(Fecha),
                       V(razon->descripcion),
                       V(tcAsiento),
                       V(Suc),
                       V(Nro),
                       V(Letra),
                       periodo,
                       V(tipoReg),
                       V(l.debeHaber),
                       V(grabacion),
                       V(s.gUsuarioLogeado),
                       V(l.importe),
                       V("   1"),
                       V(1),
                       V(total),
                       V(razon->cuenta),
                       V(eMotivoStock),
                       vb::Trim(unegocio).isEmpty() || vb::EqualsNoCase(vb::Trim(unegocio), u"Null") ? V::Null()
                                                                                                       : V(unegocio),
                       caja.isEmpty() ? V::Null() : V(corwprint::Utilidades::instancia().FormatoCodigo(caja, 4))};
      if (cmv) {
        columnas << QStringLiteral("TC_ORIGEN") << QStringLiteral("CPTE_ORIGEN");
        valores << V(tcOrigen) << V(cpteOrigen);
      }
      out << SentenciaLigada{QStringLiteral("INSERT INTO MV_ASIENTOS (%1) VALUES (%2)")
                                 .arg(columnas.join(u','), QStringLiteral("?,").repeated(columnas.size()).chopped(1)),
                             valores};
    }
    Secuencia = secuencia + 1;
  }();
  return out;
}
