// Checking one entered value, of a header box or of the grid's cell editor,
// before anything is stored. The box's data field names the rule; a refusal
// sets HuboError and is told in one message box.
//
// Typed values reach SQL only as literals made by SQLValue (or through the
// look-ups, which escape the value they are given).
#include "FrmTarifario.h"
#include "data/Accesos.h"

#include "ColumnasTarifario.h"
#include "FilaNuevaLista.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/CvDbGrid.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/corwprint/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

using accesos::util;
using accesos::campos;
using accesos::db;

using accesos::literal;

QString texto(const vb::Variant& v) { return util().SinNulo(v).toString(); }

bool es(const QString& campo, const QString& nombre) { return campo.compare(nombre, Qt::CaseInsensitive) == 0; }
bool es(const QString& campo, const char* nombre) { return es(campo, QLatin1String(nombre)); }


// The catalogue a code cell must name, with its key column.
struct Catalogo {
  const char* campo;
  const char* tabla;
  const char* clave;
};
constexpr Catalogo kCatalogos[] = {{"POLITICAPRECIOS", "V_TA_POLITICAPRECIOS", "Codigo"},
                                   {"RUBRO", "V_TA_RUBROS", "idrubro"},
                                   {"IDUNIDAD", "V_TA_UNIDAD", "IDUNIDAD"}};

}  // namespace

void FrmTarifario::CampoValida(QLineEdit* Campo) {
  HuboError = false;
  QString mensaje;
  const QString valor = vb::Trim(Campo->text());
  const QString campo = vb::Trim(ui::DataField(Campo));
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  vb::ErrorProtocol e(tratarError(QStringLiteral("CAMPO_VALIDA")));
  const auto rechazar = [&](const QString& m) {
    HuboError = true;
    mensaje = m;
  };

  const auto reglas = [&] {
    // A control character (a NUL pasted in) is nothing a user means, and the
    // server refuses it in any statement.
    if (std::any_of(valor.cbegin(), valor.cend(), [](QChar c) { return c.unicode() < 0x20; })) {
      rechazar(QStringLiteral("El texto ingresado contiene caracteres no válidos."));
      return;
    }
    if (es(campo, "FechaAlta")) {
      if (!valor.isEmpty() && FechaDelFiltro(valor).isEmpty())
        rechazar(QStringLiteral("Debe ingresar un formato de fecha válido."));
      return;
    }
    if (!campo.isEmpty() && QStringLiteral("IdLista , Nombre").contains(campo, Qt::CaseInsensitive) &&
        valor.isEmpty()) {
      rechazar(QStringLiteral("Se debe informar el Campo: ") + campo);
      return;
    }

    if (es(campo, "IdLista")) {
      const QString codigo = util().FormatoCodigo(valor, 4);
      const QString otroTipo = TipoLista == QLatin1String("V") ? QStringLiteral("C") : QStringLiteral("V");
      bool existe = false;
      if (!e.run([&] {
            existe = db().ExisteEnTabla(TablaActiva, QString(), QString(), &RsLista, 8,
                                        QStringLiteral(" WHERE IDLISTA = ") + literal(codigo) +
                                            QStringLiteral(" AND TIPOLISTA = '") + TipoLista + u'\'',
                                        true);
          }))
        return;
      if (!existe) {
        bool deOtroTipo = false;
        if (!e.run([&] {
              deOtroTipo = db().ExisteEnTabla(QStringLiteral("V_TARIFARIOCAB"), QString(), QString(), &RsLista, 8,
                                              QStringLiteral(" WHERE IDLISTA = ") + literal(codigo) +
                                                  QStringLiteral(" AND TIPOLISTA = '") + otroTipo + u'\'',
                                              true);
            }))
          return;
        if (deOtroTipo) {
          rechazar(TipoLista == QLatin1String("C")
                       ? QStringLiteral("El código ingresado ya existe para ventas. Seleccione otro por favor.")
                       : QStringLiteral("El código ingresado ya existe para compras. Seleccione otro por favor."));
          return;
        }
      }
      EsAlta = !existe;
      EsBaja = false;
      EsModificacion = existe;
      if (!e.run([&] { HabilitaFiltros(true); })) return;
      if (ValidandoDatos) return;
      if (!EsAlta) {
        if (!e.run([&] { AsignarDatos(); })) return;
        // The stored supplier was refused while the list was shown: its own
        // message has been given.
        if (HuboError) return;
        e.run([&] {
          QLineEdit* rubroHasta = txtFields[campos().IndiceCampo(QStringLiteral("RUBROHASTA"), txtFields)];
          QLineEdit* codigoLista = txtFields[campos().IndiceCampo(QStringLiteral("IDLISTA"), txtFields)];
          // A box validated because the focus left it does not take the focus
          // back: the focus is already on its way to the control chosen.
          if (!(TipoLista == QLatin1String("C") && rubroHasta->isEnabled()) && codigoLista != validandoAlSalir_)
            codigoLista->setFocus();
        });
      }
      e.run([&] {
        txtFields[campos().IndiceCampo(QStringLiteral("nombre"), txtFields)]->setText(
            db().DatosTabla(QStringLiteral("V_TARIFARIOCAB"), codigo, QStringLiteral("NOMBRE"),
                            QStringLiteral("IDLISTA"), 8,
                            QStringLiteral(" IDLISTA = ") + literal(codigo) + QStringLiteral(" AND TIPOLISTA = '") +
                                TipoLista + u'\'')
                .toString());
      });
      return;
    }

    if (es(campo, "NOMBRE")) {
      if (vb::EqualsNoCase(sesion().gParametroAdicional, u"V") && EsAlta) e.run([&] { DetalleOn(true); });
      return;
    }

    if (es(campo, "CUENTAPROVEEDOR")) {
      if (!vb::EqualsNoCase(sesion().gParametroAdicional, u"C")) return;
      if (valor.isEmpty()) {
        lblProv->clear();
        if (EsAlta) e.run([&] { DetalleOn(true); });
        return;
      }
      bool existe = false;
      if (!e.run([&] { existe = db().ExisteEnTabla(QStringLiteral("VT_PROVEEDORES"), valor, QStringLiteral("CODIGO")); }))
        return;
      if (!existe) {
        lblProv->clear();
        rechazar(QStringLiteral("El código ingresado no corresponde a ningún proveedor!!!"));
        return;
      }
      e.run([&] {
        lblProv->setText(db().DatosTabla(QStringLiteral("VT_PROVEEDORES"), valor, QStringLiteral("RAZON_SOCIAL"),
                                         QStringLiteral("CODIGO"))
                             .toString());
      });
      if (EsAlta) e.run([&] { DetalleOn(true); });
      return;
    }

    if (es(campo, "IdArticulo")) {
      if (valor.isEmpty()) return;
      ado::Recordset art;
      bool existe = false;
      if (!e.run([&] {
            existe = db().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), valor, QStringLiteral("IDARTICULO"), &art);
          }))
        return;
      if (!existe) {
        const int r = ui::MsgBox(QStringLiteral("El código ingresado no existe en el maestro de artículos.\r\n"
                                                "¿Desea darlo de Alta?"),
                                 ui::vbYesNo + ui::vbQuestion, QStringLiteral("ATENCIÓN"));
        // Declined: refused without a further message.
        if (r != ui::vbYes) HuboError = true;
        return;
      }
      if (TipoLista == QLatin1String("V")) {
        const vb::Variant comodato = art("EnComodato").Value();
        if (!comodato.isNull() && comodato.toBool()) {
          rechazar(QStringLiteral("El código ingresado está en comodato."));
          return;
        }
      }
      const int f = g->Row();
      // The master's prices as this list keeps them, with VAT or without.
      filanueva::Iva iva = IvaParaLista();
      iva.origenConIva = PreciosMaestroConIva();
      const auto precio = [&](int n) {
        const vb::Variant p = art(QStringLiteral("precio%1").arg(n)).Value();
        if (p.isNull() || (n == 2 && iva.clase2ConIva)) return texto(p);
        const vb::Variant exento = art("Exento").Value();
        return vb::Variant(filanueva::precioConIvaDeDestino(util().ValorMoneda(p), iva,
                                                            !exento.isNull() && exento.toBool(),
                                                            util().ValorMoneda(art("TasaIVA").Value())))
            .toString();
      };
      if (!e.run([&] {
            g->setTextMatrix(f, columnas::kCosto, art("Costo").Value().toString());
            if (ChkImportes->isChecked()) {
              for (int n = 1; n <= 8; ++n) g->setTextMatrix(f, columnas::kPrecio1 + n - 1, precio(n));
              g->setTextMatrix(f, columnas::kUtilidad, texto(art("Utilidad").Value()));
              g->setTextMatrix(f, columnas::kMoneda, vb::Trim(texto(art("Moneda").Value())));
            }
            g->setTextMatrix(f, columnas::kDescripcion, art("Descripcion").Value().toString());
            g->setTextMatrix(f, columnas::kRubro, vb::Trim(texto(art("idRubro").Value())));
            g->setTextMatrix(f, columnas::kPolitica, vb::Trim(texto(art("PoliticaPrecios").Value())));
            g->setTextMatrix(f, columnas::kUnidad, vb::Trim(texto(art("IdUnidad").Value())));
            // Prices the article's policy computes cannot be typed on the row:
            // they come from the master, where the policy put them, also when
            // the list does not take the master's prices.
            const QString politica = g->TextMatrix(f, columnas::kPolitica);
            if (!ChkImportes->isChecked() && !politica.isEmpty()) {
              const std::bitset<19> calculadas = ColumnasDePolitica(politica);
              for (int n = 1; n <= 8; ++n)
                if (calculadas.test(std::size_t(columnas::kPrecio1 + n - 1)))
                  g->setTextMatrix(f, columnas::kPrecio1 + n - 1, precio(n));
            }
            // The row is stored as a new list row.
            g->setTextMatrix(f, g->Cols() - 1, QString());
          }))
        return;
      e.run([&] {
        const vb::Variant exento = art("Exento").Value();
        if (!exento.isNull() && exento.toBool() && ChkConIVa->isChecked())
          ui::MsgBox(QStringLiteral("Atención, el Artículo informado es un Articulo EXENTO DE IVA, por tanto, por mas "
                                    "que en la lista se incluya que la misma es CON IVA Incluido, el precio que se "
                                    "ingrese es el precio FINAL"),
                     ui::vbQuestion + ui::vbOKOnly, QStringLiteral("Aviso al operador!!!"));
      });
      return;
    }

    const bool esPrecio1 = es(campo, "Precio1");
    const bool esPrecio2 = es(campo, "Precio2");
    bool esImporte = es(campo, "COSTO") || es(campo, "Utilidad");
    for (int n = 1; n <= 8; ++n) esImporte = esImporte || es(campo, QStringLiteral("Precio%1").arg(n));
    if (esImporte) {
      if (!util().EsNumero(vb::Variant(valor))) {
        rechazar(QStringLiteral("Se requiere un valor numerico, Campo: ") + campo);
        return;
      }
      if (!PrecioClase2ConIVA || !(esPrecio1 || esPrecio2)) return;
      // Class 2 is class 1 with VAT: the other class follows.
      e.run([&] {
        const QString articulo = util().FormatoCodigo(vb::Trim(g->TextMatrix(g->Row(), columnas::kArticulo)), 25);
        const QString tasaArticulo = db().DatosTabla(QStringLiteral("v_ma_articulos"), articulo,
                                                     QStringLiteral("tasaiva"), QStringLiteral("IdArticulo"), 8,
                                                     QString(), false)
                                         .toString();
        const vb::Currency precio = util().ValorMoneda(valor);
        vb::Currency tasa = util().ValorMoneda(Cfg(QStringLiteral("PIVA")));
        if (util().ValorMoneda(tasaArticulo) > vb::Currency()) tasa = util().ValorMoneda(tasaArticulo);
        if (tasa == vb::Currency() || precio == vb::Currency()) return;
        const vb::Currency factor = vb::Currency::fromInt(1) + tasa / vb::Currency::fromInt(100);
        const vb::Variant decimales(DecimalesPrecio);
        if (esPrecio1)
          g->setTextMatrix(g->Row(), columnas::kPrecio2, common::FmtMoneda(vb::Variant(precio * factor), decimales, false, 0));
        else
          g->setTextMatrix(g->Row(), columnas::kPrecio1, common::FmtMoneda(vb::Variant(precio / factor), decimales, false, 0));
      });
      return;
    }

    if (es(campo, "Moneda")) {
      if (!util().EsNumero(vb::Variant(valor)) || vb::Val(valor) < 1 || vb::Val(valor) > 5)
        rechazar(QStringLiteral("Se requiere un valor numerico (1 a 5), Campo: ") + campo);
      return;
    }

    if (es(campo, "IDARTICULOPRO")) {
      if (valor.isEmpty()) return;
      bool deOtro = false;
      e.run([&] {
        deOtro = db().ExisteEnTabla(
            TablaActiva, QString(), QString(), nullptr, 8,
            QStringLiteral("IDARTICULOPROVEEDOR = ") + literal(util().FormatoCodigo(valor, 25)) +
                QStringLiteral(" AND TIPOLISTA = '") + TipoLista + QStringLiteral("' AND IDLISTA = ") +
                literal(util().FormatoCodigo(txtFields[0]->text(), 4)) + QStringLiteral(" AND IDARTICULO <> ") +
                literal(util().FormatoCodigo(g->TextMatrix(g->Row(), columnas::kArticulo), 25)));
      });
      if (deOtro) rechazar(QStringLiteral("Este código no pertenece a este artículo!!!"));
      return;
    }

    for (const Catalogo& c : kCatalogos) {
      if (!es(campo, c.campo)) continue;
      if (valor.isEmpty()) return;
      bool existe = true;
      e.run([&] {
        existe = db().ExisteEnTabla(QLatin1String(c.tabla), util().FormatoCodigo(valor, 4), QLatin1String(c.clave));
      });
      if (!existe) rechazar(QStringLiteral("Código incorrecto!!!"));
      return;
    }

    if (es(campo, "FHOFERTADESDE") || es(campo, "FHOFERTAHASTA")) {
      if (!valor.isEmpty() && !vb::IsDate(vb::Variant(valor)))
        rechazar(QStringLiteral("Debe ingresar un formato de fecha válido."));
      return;
    }
  };
  reglas();

  if (HuboError && !mensaje.isEmpty())
    ui::MsgBox(mensaje, ui::vbCritical + ui::vbOKOnly, QStringLiteral("Aviso al operador..."));
}
