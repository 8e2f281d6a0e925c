#include "printing/AyudasImpresion.h"
#include "printing/ImprimirComprobante.h"

#include "common/FormatoImporte.h"
#include "config/Cfg.h"
#include "config/CfgServicios.h"
#include "data/DB_Dll.h"
#include "data/TratamientoErrores2.h"
#include "data/ValorSql.h"
#include "printing/Comandera.h"
#include "printing/EstadoImpresion.h"
#include "printing/ReportesComprobante.h"
#include "printing/SeleccionFamilia.h"
#include "voucher_numbering/Numeracion.h"
#include "vouchers/impresion/GeneraAuxiliarComprobantes.h"

#include "platform/corwprint/DefinicionReporte.h"
#include "platform/corwprint/ImpresorReportes.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace imprimir {

namespace {

using ayudas::util;
using ayudas::en;
using impresion::UsuarioImpresion;

using V = vb::Variant;
using Impresor = corwprint::ImpresorReportes;

std::int16_t entero16(const V& v) {
  const double n = std::nearbyint(vb::Val(valorsql::sinNulo(v)));
  if (n < -32768 || n > 32767) throw vb::VbError(6);
  return static_cast<std::int16_t>(n);
}
// A printer text: the name before "|", the port after it. A text without
// "|" is a name alone.
void impresoraYPuerto(const QString& texto, QString& nombre, QString& puerto) {
  nombre.clear();
  puerto.clear();
  if (vb::Trim(texto).isEmpty()) return;
  const qsizetype barra = texto.indexOf(u'|');
  nombre = vb::Trim(barra < 0 ? texto : texto.left(barra));
  puerto = barra < 0 ? QString() : vb::Trim(texto.mid(barra + 1));
}
void fijaImpresora(const QString& texto) {
  Impresor& imp = Impresor::instancia();
  QString nombre, puerto;
  impresoraYPuerto(texto, nombre, puerto);
  imp.NombreImpresora = nombre;
  imp.ControladorImpresora = nombre;
  imp.PuertoImpresora = puerto;
}
QString formula(const QString& izquierda, const QString& valor) { return izquierda + ValorFormula(valor) + u'\''; }
QString textoImporte(const vb::Currency& c) { return c == vb::Currency() ? QString() : V(c).toString(); }
// A report file is there when its definition is (or, from before, the file itself).
bool existeArchivo(const QString& f) {
  return !f.isEmpty() && (QFileInfo(f).isFile() || Impresor::instancia().ExisteDefinicion(f));
}
// A label and its value; nothing at all when the value is blank, so that no
// lone "CUIT:" or "Tel:" is printed.
QString rotulado(const QString& rotulo, const QString& valor) {
  const QString v = vb::Trim(valor);
  return v.isEmpty() ? QString() : rotulo + v;
}
// Said once for each file of one print, naming the definition it lacks; a
// voucher whose type has no report at all is named with its type.
void faltaFormulario(const QString& archivo, const QString& reporte, const QString& tc, const QString& id,
                     QStringList& avisados) {
  if (avisados.contains(archivo)) return;
  avisados << archivo;
  if (vb::Trim(archivo).isEmpty()) {
    const QString comprobante = ayudas::comprobanteLegible(tc, id);
    const bool propio = vb::Trim(reporte).isEmpty() || vb::EqualsNoCase(vb::Trim(reporte), vb::Trim(tc));
    ui::MsgBox(QStringLiteral("No se encuentra el Formulario ") +
                   (propio ? QStringLiteral("del comprobante ") + comprobante + QStringLiteral(": el tipo ") +
                                 vb::Trim(tc) + QStringLiteral(" no tiene un reporte para imprimirse")
                           : vb::Trim(reporte) + QStringLiteral(" para el comprobante ") + comprobante),
               ui::vbInformation, QStringLiteral("Atencion"));
    return;
  }
  QString definicion = QFileInfo(archivo).completeBaseName();
  if (!definicion.isEmpty())
    definicion = QStringLiteral(" (falta su definición ") +
                 QDir(Impresor::instancia().CarpetaReportes()).filePath(definicion + QStringLiteral(".json")) + u')';
  ui::MsgBox(QStringLiteral("No se encuentra el Formulario ") + archivo + definicion, ui::vbInformation,
             QStringLiteral("Atencion"));
}

// A print without a selection reads the rows of every voucher (every
// station's print rows, every stock movement): only a report that chooses
// its own rows prints so. Said once for each file of one print.
bool eligeSusFilas(const QString& archivo, const QString& seleccion, const QString& tc, const QString& id,
                   QStringList& avisados) {
  if (!vb::Trim(seleccion).isEmpty()) return true;
  const QString definicion = corwprint::ArchivoDefinicion(Impresor::instancia().CarpetaReportes(), archivo);
  // Without a readable definition the printer itself says what is wrong.
  if (definicion.isEmpty()) return true;
  QString error;
  const auto d = corwprint::LeerDefinicion(definicion, error);
  if (!d || !vb::Trim(d->seleccion).isEmpty()) return true;
  if (avisados.contains(archivo)) return false;
  avisados << archivo;
  ui::MsgBox(QStringLiteral("No se imprime el comprobante ") + ayudas::comprobanteLegible(tc, id) +
                 QStringLiteral(": nada elige sus filas en el reporte ") + QFileInfo(definicion).completeBaseName() +
                 QStringLiteral(", que imprimiría las de todos los comprobantes."),
             ui::vbExclamation, QStringLiteral("Aviso al Operador"));
  return false;
}

}  // namespace

void ObtieneImpresoraComprobante(DatosImpresion& d, const QString& tc, const QString& letra, QString& impresora,
                                 std::int16_t& copias, std::int16_t& lineas, QString& destino, QString& usuario) {
  vb::ErrorProtocol pasos([](const vb::VbError& err) {
    return TratamientoErrores2(err, 18, QStringLiteral("ObtieneImpresoraComprobante"));
  });
  if (vb::Trim(usuario).isEmpty()) usuario = UsuarioImpresion();
  std::optional<ImpresoraCpte> fila;
  if (!pasos.run([&] { fila = d.Impresora(tc, letra, usuario); })) return;
  if (!fila) {
    impresora.clear();
    copias = 0;
    return;
  }
  impresora = fila->Impresora;
  if (!pasos.run([&] { copias = entero16(fila->Copias); })) return;
  if (!pasos.run([&] { lineas = entero16(fila->Lineas); })) return;
  destino = fila->Destino;
}

PagosComprobante ObtienePagosComprobante(DatosImpresion& d, const QString& tc, const QString& idComprobante) {
  return d.Pagos(tc, idComprobante);
}

void ImprimeAsientosComprobante(DB_Dll& db, DatosImpresion& d, const QString& tc, const QString& idComprobante,
                                const QString& fecha, bool centroCosto) {
  // The voucher's entries are one print.
  Impresor::instancia().EmpezarImpresion();
  for (const AsientoCpte& a : d.Asientos(tc, idComprobante, fecha))
    ast::ImprimeAsiento(db, tc, vb::Mid(idComprobante, 1, 4), vb::Mid(idComprobante, 5, 8),
                        vb::Mid(idComprobante, 13, 1), a.MesOperativo, a.NumeroAsiento, V(a.Periodo), centroCosto,
                        true, false, CadenaParaReportes());
}

QHash<QString, QString> ValoresDeLosFormularios() {
  return {{QStringLiteral("Usuario"), impresion::UsuarioImpresion()},
          {QStringLiteral("ClaveEstacion"), impresion::ClaveEstacionImpresion()}};
}

QString DireccionEmpresa(const QString& calle, const QString& numero, const QString& codigoPostal,
                         const QString& localidad, const QString& provincia, const QString& telefono) {
  QString d = vb::Trim(vb::Trim(calle) + u' ' + vb::Trim(numero));
  auto sigue = [&](const QString& separador, const QString& parte) {
    if (parte.isEmpty()) return;
    d += (d.isEmpty() ? QString() : separador) + parte;
  };
  const QString cp = vb::Trim(codigoPostal);
  sigue(QStringLiteral(" "), cp.isEmpty() ? QString() : u'(' + cp + u')');
  sigue(QStringLiteral(" "), vb::Trim(localidad));
  sigue(QStringLiteral(" - "), vb::Trim(provincia));
  sigue(QStringLiteral(" "), rotulado(QStringLiteral("Tel:"), telefono));
  return d;
}

QString PieDePagina(const PagosComprobante& p, const QString& leyendaCfg) {
  QString prefijo = QStringLiteral("Su pago: ");
  if (vb::Trim(p.DescEfectivo) + vb::Trim(p.DescTarjeta) + vb::Trim(p.DescOtros) + vb::Trim(p.DescCheque) ==
      QString())
    prefijo.clear();
  QString leyenda = vb::Trim(leyendaCfg);
  if (!leyenda.isEmpty()) {
    if (p.Efectivo + p.Tarjeta + p.Otros + p.Cheque != vb::Currency())
      leyenda = QStringLiteral("                      -> (") + leyenda + u')';
    else
      prefijo.clear();
  }
  return formula(QStringLiteral("PieDePagina = '"),
                 prefijo + p.DescEfectivo + u' ' + textoImporte(p.Efectivo) + u' ' + p.DescTarjeta + u' ' +
                     textoImporte(p.Tarjeta) + u' ' + p.DescOtros + u' ' + textoImporte(p.Otros) + p.DescCheque +
                     u' ' + textoImporte(p.Cheque) + leyenda);
}

void ImprimirComprobante(DB_Dll& db, const QString& TC, const QString& IdComprobante, const QString& IdComplemento,
                         OpcionesImpresion& o) {
  DatosImpresion d(db);
  Impresor& imp = Impresor::instancia();
  vb::ErrorProtocol pasos([](const vb::VbError& err) {
    return TratamientoErrores2(err, 18, QStringLiteral("ImprimirComprobante"));
  });
  const QString reporteRecibido = o.Reporte;
  QStringList faltantes, sinSeleccion;
  const QString tipo = vb::Trim(TC);
  bool esStock = false;

  pasos.run([&] {
    if (d.TipoDeSistema(TC, QStringLiteral("CONTABLE")) || en(TC, {u"NCPE", u"RN"})) o.EsContable = true;
  });
  pasos.run([&] { esStock = d.TipoDeSistema(TC, QStringLiteral("STOCK")); });
  if (pasos.left()) return;
  if (o.EsContable) {
    pasos.run([&] {
      ImprimeAsientosComprobante(db, d, TC, IdComprobante, o.Fecha,
                                 o.OpcionImpresion == QStringLiteral("Asientos con Centro de Costo"));
    });
    return;
  }

  QString unidad, razon, cuit, inicio, brutos, condIva, pdv, domicilio;
  pasos.run([&] {
    if (en(TC, {u"OT", u"PR", u"RM", u"FC", u"FCE", u"NC", u"NCFP", u"ND", u"NDFP", u"FP", u"NP", u"GF", u"TK",
                u"TKFC", u"CB", u"CBFP", u"CBCT", u"OPG", u"PG", u"REC"}))
      unidad = d.UnidadDelComprobante(TC, IdComprobante);
    DatosEmpresaUnidadNegocio(unidad, razon, cuit, inicio, brutos, condIva, pdv, domicilio);
  });
  const QString direccion = DireccionEmpresa(Cfg(QStringLiteral("CALLE")), Cfg(QStringLiteral("NUMERO")),
                                             Cfg(QStringLiteral("CPOSTAL")), Cfg(QStringLiteral("Localidad")),
                                             Cfg(QStringLiteral("PROVINCIA")), Cfg(QStringLiteral("TELEFONO")));
  QStringList formulas{QString()};
  auto agrega = [&](const QString& f) {
    formulas.last() = f;
    formulas << QString();
  };
  if (!en(TC, {u"IR"}) && !esStock) {
    agrega(formula(QStringLiteral("NombreEmpresa = '"), razon));
    agrega(formula(QStringLiteral("Direccion = '"), direccion));
    agrega(formula(QStringLiteral("Localidad= '"), Cfg(QStringLiteral("LOCALIDAD"))));
    agrega(formula(QStringLiteral("CodigoPostal= '"), Cfg(QStringLiteral("CPOSTAL"))));
    agrega(formula(QStringLiteral("Telefono= '"),
                   rotulado(QStringLiteral("Telefono:"), Cfg(QStringLiteral("TELEFONO")))));
  } else {
    // A stock voucher's form names the business too.
    agrega(formula(QStringLiteral("NombreEmpresa = '"), razon));
    agrega(formula(QStringLiteral("Direccion = '"), direccion));
  }
  if (!en(vb::Trim(o.Reporte), {u"STK5", u"STK7", u"RMC", u"STK5CLIENTE"}) && !en(TC, {u"T3", u"IR"}) && !esStock) {
    QString condicion;
    pasos.run([&] { condicion = d.CondicionIva(condIva); });
    agrega(formula(QStringLiteral("Condicion IVA= '"), rotulado(QStringLiteral("IVA:"), condicion)));
    agrega(formula(QStringLiteral("CUIT= '"), rotulado(QStringLiteral("CUIT:"), cuit)));
  }
  if (!esStock)
    for (const QString& f : o.FormulasAdicionales) agrega(f);

  const QString letra = vb::Mid(IdComprobante, 13, 1);
  QString impresora, destinoDefault, usuario;
  std::int16_t copias = 0, lineas = 0;
  ObtieneImpresoraComprobante(d, en(TC, {u"PEC"}) ? QStringLiteral("PE") : TC, letra, impresora, copias, lineas,
                              destinoDefault, usuario);
  bool electronico = false;
  pasos.run([&] {
    if (d.Electronico(TC, IdComprobante)) {
      electronico = true;
      copias = static_cast<std::int16_t>(std::nearbyint(util().ValorMoneda(Cfg(QStringLiteral("copias_efactura"))).toDouble()));
      if (copias == 0) copias = 1;
    }
  });
  if (o.UnaCopia) copias = 1;

  Seleccion sel;
  sel.formula = o.Seleccion;
  sel.reporte = o.Reporte;
  sel.orden = o.Orden.isEmpty() ? QStringList{QString()} : o.Orden;
  pasos.run([&] {
    SeleccionPorFamilia(
        DatosSeleccion{TC, IdComprobante, IdComplemento, o.SoloPorTipo, esStock, UsuarioImpresion(), ClaveEstacion()}, sel,
        [&](const QString& n, const QString& c, CopiasReporte& r, const QString& id) {
          return NombreReporte(d, n, c, r, id);
        });
  });
  o.Seleccion = sel.formula;
  o.Reporte = sel.reporte;
  o.Orden = sel.orden;
  // A stock voucher prints its own movements; one that has none is said,
  // not printed as a blank form.
  if (sel.porMovimientos && !o.SoloPorTipo) {
    bool conMovimientos = true;
    pasos.run([&] { conMovimientos = d.TieneMovimientosStock(TC, vb::Trim(IdComprobante)); });
    if (pasos.left()) return;
    if (!conMovimientos) {
      ui::MsgBox(QStringLiteral("El comprobante ") + ayudas::comprobanteLegible(TC, IdComprobante) +
                     QStringLiteral(" no tiene movimientos de stock: no hay nada que imprimir."),
                 ui::vbInformation, QStringLiteral("Aviso al Operador"));
      return;
    }
  }
  if (sel.reglaPEC && vb::EqualsNoCase(destinoDefault, u"Impresora")) o.CodigoDestino = Impresor::DestinoImpresora;

  if (en(TC, {u"FC", u"FP"}))
    pasos.run([&] {
      agrega(PieDePagina(ObtienePagosComprobante(d, TC, IdComprobante), Cfg(QStringLiteral("LEYENDACOMPROBANTES"))));
    });
  if (pasos.left()) return;
  imp.FormulasReporte(formulas, 0);
  // Amounts on the forms at the configured decimals, as the print rows carry theirs.
  imp.DecimalesImporte = common::DecimalesDeFmtMoneda(vb::Variant(-1));
  imp.ValoresDefinicion = ValoresDeLosFormularios();

  if (o.CodigoDestino == -1) {
    if (vb::EqualsNoCase(destinoDefault, u"Pantalla") || vb::EqualsNoCase(destinoDefault, u"Ninguno"))
      o.CodigoDestino = Impresor::DestinoPantalla;
    else if (vb::EqualsNoCase(destinoDefault, u"Impresora"))
      o.CodigoDestino = Impresor::DestinoImpresora;
    else if (vb::EqualsNoCase(destinoDefault, u"E-M@ail"))
      o.CodigoDestino = Impresor::DestinoCorreo;
    if (o.CodigoDestino == -1) o.CodigoDestino = 0;
  }
  imp.DestinoReporte = o.CodigoDestino;
  imp.NombreDocumento = tipo + u' ' + letra + u' ' + vb::Mid(IdComprobante, 1, 4) + u'-' + vb::Mid(IdComprobante, 5, 8);
  const bool aImpresora = imp.DestinoReporte == Impresor::DestinoImpresora;
  if (aImpresora) fijaImpresora(impresora);
  if (copias == 0) copias = 1;

  const bool termina = [&] {
    // The deferred-printing program is not this one: a fiscal printer's vouchers wait for it.
    if (vb::EqualsNoCase(destinoDefault, u"Selectivo") || vb::EqualsNoCase(destinoDefault, u"Controlador Fiscal:"))
      return true;
    if (destinoDefault.contains(QStringLiteral("Comandera"), Qt::CaseInsensitive)) {
      const bool pe = vb::EqualsNoCase(vb::Left(TC, 2), u"PE");
      pasos.run([&] {
        ImprimeEnComandera(db, pe ? QStringLiteral("PE") : TC, IdComprobante, destinoDefault, en(TC, {u"PECO"}),
                           en(TC, {u"PEBA", u"PEBR"}));
      });
      return true;
    }
    return false;
  }();
  const QString conexion = CadenaParaReportes();
  const QString vacio;
  auto imprime = [&](const QString& archivo, const QList<V>& opcionales, const QString& s1, const QString& s3,
                     const QString& seleccion) {
    if (!eligeSusFilas(archivo, seleccion, TC, IdComprobante, sinSeleccion)) return;
    imp.ImprimirReporte(archivo, o.Orden, seleccion, conexion, opcionales, s1, vacio, s3);
  };
  const QList<V> empresaT3{V(formula(QStringLiteral("Empresa='"), Cfg(QStringLiteral("Nombre")))), V(vacio), V(vacio),
                           V(vacio), V(vacio)};
  auto electronicas = [&](const QString& etiqueta, bool blancoFinal) {
    return QList<V>{V(formula(QStringLiteral("NombreEmpresa='"), razon)),
                    V(formula(QStringLiteral("Localidad='"), rotulado(QStringLiteral("Ingresos Brutos: "), brutos))),
                    V(formula(QStringLiteral("Direccion='"),
                              rotulado(QStringLiteral("Inicio de Actividades: "), inicio))),
                    V(formula(QStringLiteral("Encabezado='"), direccion)),
                    V(formula(QStringLiteral("CodigoPostal='"), etiqueta) + (blancoFinal ? QStringLiteral(" ") : QString()))};
  };
  const bool subreportesCompra = en(TC, {u"RMC", u"OC", u"FCC", u"NCCP", u"NCC", u"LNCC", u"NDC", u"LNDC", u"FPC"});
  // A withholding certificate prints its own report, whatever the copy list
  // holds (nothing, for a payment order "OPG").
  const bool retencion = en(reporteRecibido, {u"RETIGAN", u"RETIBR", u"RETIVA", u"RETSUSS", u"STK5CLIENTE"});
  // A withholding certificate states the amount withheld in words too.
  const QList<V> retenidoEnLetras = [&]() -> QList<V> {
    const QString columna = en(reporteRecibido, {u"RETIGAN"})  ? QStringLiteral("RETGAN_IMPORTE")
                            : en(reporteRecibido, {u"RETIBR"})  ? QStringLiteral("RETIBR_IMPORTE")
                            : en(reporteRecibido, {u"RETIVA"})  ? QStringLiteral("RETIVA_IMPORTE")
                            : en(reporteRecibido, {u"RETSUSS"}) ? QStringLiteral("RETSUSS_IMPORTE")
                                                                : QString();
    const auto& enLetras = estadoImpresion().ImporteEnLetras;
    if (columna.isEmpty() || !enLetras) return {};
    vb::Currency importe;
    pasos.run([&] { importe = util().ValorMoneda(d.ImporteComprobante(TC, IdComprobante, columna)); });
    if (importe == vb::Currency()) return {};
    return {V(formula(QStringLiteral("ImporteRetenidoEnLetras = '"),
                      QStringLiteral("Son ") + enLetras(V(importe).toString(), QStringLiteral(" Pesos "))))};
  }();

  if (!termina && (vb::Trim(o.OpcionImpresion).isEmpty() || vb::EqualsNoCase(vb::Trim(o.OpcionImpresion), u"Todos"))) {
    int indice = 0;
    QString anterior;
    for (int copia = 1; copia <= copias && !pasos.left(); ++copia) {
      pasos.run([&] {
        if (imp.DestinoReporte == Impresor::DestinoImpresora) fijaImpresora(impresora);
        indice = std::min(indice + 1, 4);
        const QString archivo = sel.reportes[indice - 1];
        const QString etiqueta = copia == 1   ? QStringLiteral("ORIGINAL")
                                 : copia == 2 ? QStringLiteral("DUPLICADO")
                                              : QStringLiteral("TRIPLICADO");
        if (en(TC, {u"T3", u"LQ"})) {
          if (!existeArchivo(archivo))
            faltaFormulario(archivo, reporteRecibido, TC, IdComprobante, faltantes);
          else
            imprime(archivo, empresaT3, vacio, vacio, o.Seleccion);
        } else if (const QString f = retencion && !subreportesCompra ? o.Reporte : archivo; !existeArchivo(f)) {
          faltaFormulario(f, reporteRecibido, TC, IdComprobante, faltantes);
        } else if (imp.DestinoReporte == Impresor::DestinoPantalla && !anterior.isEmpty() && anterior == archivo) {
          // The same report is shown on the screen once.
        } else if (subreportesCompra) {
          imprime(archivo, {}, QStringLiteral("RP_CPTESER"), QStringLiteral("RP_CpteObs"), o.Seleccion);
        } else if (retencion) {
          imprime(o.Reporte, retenidoEnLetras, vacio, vacio, o.Seleccion);
        } else if (en(tipo, {u"OPG", u"PG"})) {
          const bool sub = vb::EqualsNoCase(vb::Trim(Cfg(QStringLiteral("ImpresionPagosConSubReporte"))), u"SI");
          imprime(archivo, {}, sub ? QStringLiteral("OPGSR") : vacio, vacio, o.Seleccion);
        } else if (en(TC, {u"OP"})) {
          imprime(archivo, {}, QStringLiteral("opSub"), vacio, o.Seleccion);
        } else if (electronico) {
          imprime(archivo, electronicas(etiqueta, true), vacio, vacio, o.Seleccion);
        } else {
          imprime(archivo, {V(), V(), V(), V(formula(QStringLiteral("Encabezado = '"), etiqueta)), V()}, vacio, vacio,
                  o.Seleccion);
          if (en(TC, {u"NP"})) {
            // One more print per printer configured for the note's article groups or business units.
            for (const ImpresionNotaPedido& n : d.ImpresionesNotaPedido()) {
              const QString aux = vb::Trim(n.ValorAux);
              const qsizetype barra = aux.indexOf(u'|');
              if (aux.isEmpty() || barra < 0) continue;
              auto lista = [](const QString& t) {
                QStringList l;
                for (const QString& x : t.split(u','))
                  if (!vb::Trim(x).isEmpty()) l << vb::Trim(x);
                return l;
              };
              const QStringList articulos =
                  d.ArticulosNotaPedido(TC, IdComprobante, lista(aux.left(barra)), lista(aux.mid(barra + 1)));
              if (articulos.isEmpty()) continue;
              QStringList filtro;
              for (const QString& a : articulos)
                filtro << QStringLiteral("{AUX_MV_CPTE.IDARTICULO}='") + ValorFormula(a) + u'\'';
              fijaImpresora(n.Valor);
              const QString seleccion = vb::Trim(o.Seleccion).isEmpty()
                                            ? u'(' + filtro.join(QStringLiteral(" OR ")) + u')'
                                            : u'(' + o.Seleccion + QStringLiteral(") AND (") +
                                                  filtro.join(QStringLiteral(" OR ")) + u')';
              imprime(archivo, {V(), V(), V(), V(formula(QStringLiteral("Encabezado = '"), etiqueta)), V()}, vacio,
                      vacio, seleccion);
            }
          }
        }
        anterior = archivo;
      });
    }
  } else if (!termina) {
    const QString archivo = o.OpcionImpresion;
    pasos.run([&] {
      if (!existeArchivo(archivo)) {
        faltaFormulario(archivo, reporteRecibido, TC, IdComprobante, faltantes);
      } else if (en(TC, {u"T3", u"LQ"})) {
        imprime(archivo, empresaT3, vacio, vacio, o.Seleccion);
      } else if (en(TC, {u"RMC", u"OC", u"FCC", u"NCC", u"LNCC", u"LNDC", u"NDC", u"FPC"})) {
        imprime(archivo, {}, QStringLiteral("RP_CPTESER"), QStringLiteral("RP_CpteObs"), o.Seleccion);
      } else if (en(o.Reporte, {u"RETIGAN", u"RETIBR", u"RETIVA", u"STK5CLIENTE"})) {
        imprime(o.Reporte, retenidoEnLetras, vacio, vacio, o.Seleccion);
      } else if (electronico) {
        imprime(archivo, electronicas(QString(), false), vacio, vacio, o.Seleccion);
      } else {
        imprime(archivo, {}, vacio, vacio, o.Seleccion);
      }
    });
  }
  if (pasos.left()) return;
  imp.AjusteReporte = 30;
}

}  // namespace imprimir
