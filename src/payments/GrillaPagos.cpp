#include "GrillaPagos.h"

#include "payments/ChequesCartera.h"
#include "payments/MediosDePago.h"

#include "data/Accesos.h"
#include "lookup/Cotizaciones.h"
#include "lookup/DefinirQConsulta.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/vb/Checked.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace pagos {

namespace {

bool es(const QString& texto, const char16_t* valor) { return vb::EqualsNoCase(vb::Trim(texto), valor); }

}  // namespace

const std::array<ColumnaGrilla, kColumnas>& ColumnasGrilla() {
  static const std::array<ColumnaGrilla, kColumnas> c = {
      ColumnaGrilla{QStringLiteral("Cpte"), 6, 6},
      {QStringLiteral("Descripción"), 23, 23},
      {QStringLiteral("Cod.Bco."), 4, 6},
      {QStringLiteral("Banco"), 4, 16},
      {QStringLiteral("Serie"), 4, 4},
      {QStringLiteral("Numero"), 5, 8},
      {QStringLiteral("Vencimiento"), 7, 10},
      {QStringLiteral("Importe"), 14, 14},
      {QStringLiteral("Clearing"), 3, 6},
      {QStringLiteral("SocioNro"), 0, 0},
      {QStringLiteral("CuponNro"), 0, 0},
      {QStringLiteral("Cuotas"), 0, 0},
      {QStringLiteral("Autorizacion/Bco.Destino"), 21, 21},
      {QStringLiteral("Observaciones"), 0, 0},
      {QStringLiteral("AuxCuentaOrigen"), 0, 0},
      {QStringLiteral("AuxMedioDePago"), 0, 0},
      {QStringLiteral("Moneda"), 0, 0},
      {QStringLiteral("Cotizacion"), 0, 0}};
  return c;
}

PropiedadesEditor PropiedadesColumna(int columna) {
  switch (columna) {
    case 0: return {QStringLiteral("MP_Cuenta"), {}, 4};
    case 1: return {QStringLiteral("MP_Descripcion"), {}, 0};
    case 2: return {QStringLiteral("MP_Banco"), QStringLiteral("V_TA_BANCOS"), 4};
    case 4: return {QStringLiteral("MP_Serie"), QStringLiteral("Serie"), 8};
    case 5: return {QStringLiteral("MP_Comprobante"), {}, 0};
    case 6: return {QStringLiteral("MP_Vencimiento"), QStringLiteral("FECHA"), 10};
    case 7: return {QStringLiteral("MP_Importe"), {}, 0};
    case 8: return {QStringLiteral("MP_CLEARING"), {}, 0};
    default: return {};
  }
}

bool EsCajaDePago(const QString& nombre) {
  return es(nombre, u"TxtEdit2") || es(nombre, u"TxtAux1") || es(nombre, u"TxtAux2");
}

ClaseFila ClaseDeFila(DatosPagos& d, const FilaMedioPago& f) {
  ClaseFila c;
  const QString codigo = vb::Trim(f.Cpte);
  c.cpteVentas = es(codigo, u"NC") || es(codigo, u"CB");
  c.cpteProveedor = es(codigo, u"PG") || es(codigo, u"NCC");
  c.monedaExtranjera = f.enMonedaExtranjera();
  if (codigo.isEmpty()) return c;
  QString descripcion, cuenta;
  c.efectivoORetencion = EsMedioDePagoEfectivoORetencion(d, codigo, descripcion);
  c.tarjeta = EsMedioDePagoTarjeta(d, codigo, descripcion);
  c.chequeRecibido = EsMedioDePagoCheque(d, codigo, descripcion) && !EsCuentaBancariaCheque(d, codigo, cuenta, descripcion);
  return c;
}

Apertura AbrirCelda(const ClaseFila& c, int columna, bool proveedores) {
  const auto en = [columna](std::initializer_list<int> cols) {
    for (int x : cols)
      if (x == columna) return true;
    return false;
  };
  if (proveedores ? en({1, 3, 15}) : en({1, 3})) return Apertura::Cerrada;
  if ((c.efectivoORetencion || c.tarjeta) && en({2, 4, 5, 6, 8})) return Apertura::Cerrada;
  if (proveedores) {
    if (c.chequeRecibido && en({6, 7, 8})) return Apertura::Cerrada;
    if (c.cpteProveedor && en({4, 8})) return Apertura::Cerrada;
  } else if (c.cpteVentas && en({4, 8})) {
    return Apertura::Cerrada;
  }
  if (columna == Importe && c.monedaExtranjera) return Apertura::SiguienteFila;
  return Apertura::Abrir;
}

int ColumnaTrasEnter(const ClaseFila& c, int columna) {
  const bool directo = c.efectivoORetencion || c.tarjeta;
  switch (columna) {
    case Clearing: return -1;
    case Cpte: return directo ? int(Importe) : int(CodBco);
    case CodBco: return Serie;
    case Numero: return c.cpteVentas ? int(Importe) : int(Vencimiento);
    case Importe: return directo || c.cpteVentas ? -1 : int(Clearing);
    default: return columna + 1;
  }
}

void PasoSiguienteFila(PestanaPagos& p) {
  if (p.filaActual + 1 >= p.filas.size()) p.filas.append(FilaMedioPago{});
  ++p.filaActual;
  p.colActual = 0;
}

void InsertarFila(PestanaPagos& p) { p.filas.insert(p.filaActual + 1, FilaMedioPago{}); }

void FilaArriba(PestanaPagos& p) {
  if (p.filaActual > 0) --p.filaActual;
}

void FilaAbajo(PestanaPagos& p) {
  if (p.filaActual + 1 >= p.filas.size()) return;
  ++p.filaActual;
  p.colActual = 0;
}

void PonerTexto(PestanaPagos& p, int fila, int columna, const QString& texto) {
  if (fila < 0 || fila >= p.filas.size() || columna < 0 || columna >= kColumnas) return;
  if (p.filas[fila].celdas(p.decimales)[static_cast<std::size_t>(columna)] == texto) return;
  // A figure the row cannot hold (an amount beyond the range of amounts) is
  // not stored: the row keeps what it had.
  if (const std::optional<FilaMedioPago> f = vb::unlessOverflow([&] {
        FilaMedioPago nueva = p.filas[fila];
        nueva.ponerCelda(columna, texto);
        return nueva;
      }))
    p.filas[fila] = *f;
}

ResultadoCampo ValidarCelda(FilasPago& t, int& fila, ReglasPago& reglas, const QString& campo,
                            const QString& texto) {
  const qsizetype antes = t.size();
  const ResultadoCampo r = reglas.CampoValida(campo, texto, t, fila);
  // A portfolio cheque appends a row; the same cheque taken out of a row
  // above the checked one leaves the count as it was and moves the checked
  // row up by one.
  if (r.valido && !r.aviso.isEmpty() && t.size() == antes && fila > 0 && fila < t.size()) {
    const QString suya = ClaveCheque(t[fila - 1]);
    if (!suya.isEmpty() && !vb::EqualsNoCase(ClaveCheque(t[fila]), suya) &&
        vb::EqualsNoCase(vb::Trim(t[fila - 1].Numero), vb::Trim(texto)))
      --fila;
  }
  if (fila >= t.size()) fila = static_cast<int>(t.size()) - 1;
  return r;
}

PasoRapido CodigoRapido(PestanaPagos& p, const QString& codigo, const Validador& validar) {
  PasoRapido paso;
  const QString c = vb::Trim(codigo);
  if (c.isEmpty()) return paso;
  p.filaActual = static_cast<int>(p.filas.size()) - 1;
  p.colActual = 0;
  if (!p.filas[p.filaActual].vacia()) {
    p.filas.append(FilaMedioPago{});
    ++p.filaActual;
  }
  paso.r = validar(QStringLiteral("MP_Cuenta"), codigo);
  if (!paso.r.valido) {
    p.filas[p.filaActual].Cpte.clear();
    paso.estado = PasoRapido::Rechazado;
    return paso;
  }
  FilaMedioPago& f = p.filas[p.filaActual];
  f.Cpte = accesos::util().FormatoCodigo(c, 4);
  paso.estado = PasoRapido::AlImporte;
  paso.marcada = f.Recargo.has_value();
  return paso;
}

PasoRapido ImporteRapido(PestanaPagos& p, DatosPagos& d, const QString& importe, const Validador& validar) {
  PasoRapido paso;
  p.recalcular();
  if (p.Debitos + p.totales.Recargo == vb::Currency()) {
    paso.estado = PasoRapido::Aceptar;
    return paso;
  }
  p.filaActual = static_cast<int>(p.filas.size()) - 1;
  p.colActual = Importe;
  // An amount beyond the range of amounts reaches the check, which refuses it.
  const std::optional<vb::Currency> monto = vb::unlessOverflow([&] { return accesos::util().ValorMoneda(importe); });
  if (monto && *monto > vb::Currency()) p.filas[p.filaActual].Importe = *monto;
  paso.r = validar(QStringLiteral("MP_Importe"), importe);
  if (!paso.r.valido) {
    paso.estado = PasoRapido::Rechazado;
    return paso;
  }
  MediosPagoDefault(p, d);
  p.filas.append(FilaMedioPago{});
  p.filaActual = static_cast<int>(p.filas.size()) - 1;
  paso.estado = PasoRapido::Completo;
  return paso;
}

Consulta Consultar(const QString& tag, bool proveedores) {
  Consulta c;
  const QString t = vb::Trim(tag);
  if (t.isEmpty()) {
    c.tipo = Consulta::Valor;
    c.valor = vb::Trim(lookup::CargaMediosPagoUsuario());
    return c;
  }
  auto& dialogo = corwprint::DialogoConsulta::instancia();
  if (es(t, u"V_TA_BANCOS")) {
    dialogo.CampoClave = QStringLiteral("IDBANCO");
    dialogo.MostrarConsulta(QStringLiteral("SELECT DESCRIPCION,IDBANCO FROM V_TA_BANCOS ORDER BY DESCRIPCION"));
    c.tipo = Consulta::Valor;
    c.valor = vb::Trim(dialogo.ValorElegido);
    return c;
  }
  if (es(t, u"Serie")) {
    if (!proveedores) return c;
    dialogo.CampoClave = QStringLiteral("NROCOMPROBANTEBANCARIO");
    const QStringList columnas = {QStringLiteral("Banco"), QStringLiteral("ChPropio")};
    dialogo.MostrarConsulta(
        QStringLiteral(
            " SELECT V_ChequesEnCartera.VENCIMIENTO,V_ChequesEnCartera.IMPORTE,V_ChequesEnCartera.IdBanco AS Banco, "
            " COALESCE(V_ChequesEnCartera.CuentaOrigen,V_ChequesEnCartera.CUENTA) AS Cuenta,COALESCE(MA_CUENTAS1.DESCRIPCION, "
            "MA_CUENTAS.DESCRIPCION) AS cDescripcion, "
            " V_ChequesEnCartera.NroComprobanteBancario, V_ChequesEnCartera.ChPropio FROM V_ChequesEnCartera LEFT OUTER "
            "JOIN MA_CUENTAS MA_CUENTAS1 ON V_ChequesEnCartera.CuentaOrigen = MA_CUENTAS1.CODIGO LEFT "
            " Outer Join MA_CUENTAS ON V_ChequesEnCartera.Cuenta = MA_CUENTAS.Codigo ORDER BY V_ChequesEnCartera.VENCIMIENTO"),
        &columnas);
    if (vb::Trim(dialogo.ValorElegido).isEmpty() || dialogo.FilaElegida.isEmpty()) return c;
    c.tipo = Consulta::Cheque;
    c.banco = dialogo.FilaElegida.value(0).toString();
    c.cheque = dialogo.ValorElegido;
    return c;
  }
  // The generic look-up of the Tag's table (the due date's never gives a value).
  QString tabla = t, descripcion, clave, extra;
  lookup::DefinirQConsulta(tabla, descripcion, clave, extra, true, {});
  if (es(t, u"Fecha")) return c;
  c.tipo = Consulta::Valor;
  c.valor = vb::Trim(clave);
  return c;
}

}  // namespace pagos
