// Showing a list's header and loading the list's rows into the grid.
//
// Whatever the user typed (list code, name, filters) reaches SQL only as a
// literal made by the data-access object's SQLValue.
#include "FrmTarifario.h"
#include "data/Accesos.h"

#include "config/EstadoConfig.h"
#include "config/Cfg.h"
#include "common/Formato.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/CvDbGrid.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/corwprint/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <optional>

namespace {

using accesos::util;
using accesos::campos;
using accesos::db;

using accesos::literal;

// Header boxes that showing a list leaves alone: the filters, the expert
// statement and fields this window does not have.
bool noSeMuestra(const QString& campo) {
  static const char* const kCampos[] = {"FechaAlta",      "CodigoDesde",    "CodigoHasta",  "Descripcion",
                                        "RubroDesde",     "RubroHasta",     "TipoDesde",    "TipoHasta",
                                        "ProveedorDesde", "ProveedorHasta", "FamiliaDesde", "FamiliaHasta",
                                        "RUTAARCHIVO",    "PASSWORD",       "SQL"};
  for (const char* c : kCampos)
    if (campo.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
  return false;
}

const char* const kFormulas[] = {"FCOSTO",  "FCLASE1", "FCLASE2", "FCLASE3", "FCLASE4",
                                 "FCLASE5", "FCLASE6", "FCLASE7", "FCLASE8"};

// A price-class name as a column alias: brackets would end the alias early.
QString alias(const QString& nombre) {
  QString a = nombre;
  return a.remove(u'[').remove(u']');
}

}  // namespace

// ---- showing a list ------------------------------------------------------------

void FrmTarifario::AbrirRecordset(const QString& lTablaActiva) {
  vb::ErrorProtocol e(tratarError(QStringLiteral("Abrir Recordser")));
  e.run([&] {
    db().AbrirRecordset(QStringLiteral("SELECT TOP 1 * FROM ") + lTablaActiva, RsLista, db().gCnn(),
                        ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
  });
}

void FrmTarifario::AsignarDatos() {
  vb::ErrorProtocol e(tratarError(QStringLiteral("Asignar Datos")));
  const QString codigo = util().FormatoCodigo(txtFields[0]->text(), 4);
  const QString condicionLista =
      QStringLiteral("TIPOLISTA = '") + TipoLista + QStringLiteral("' AND IDLISTA = ") + literal(codigo);

  e.run([&] {
    EsModificacion = true;
    InicializaGrids();
  });
  for (QLineEdit* box : txtFields) {
    const QString campo = ui::DataField(box);
    if (noSeMuestra(campo)) continue;
    if (!e.run([&] { box->setText(vb::Trim(util().SinNulo(RsLista(campo).Value()).toString())); })) return;
    if (vb::EqualsNoCase(campo, u"CUENTAPROVEEDOR") && !e.run([&] { CampoValida(box); })) return;
  }

  ado::Recordset formulas;
  e.run([&] {
    db().AbrirRecordset(QStringLiteral("SELECT TOP 1 FCOSTO,FCLASE1,FCLASE2,FCLASE3,FCLASE4,FCLASE5,FCLASE6,FCLASE7,"
                                       "FCLASE8,MODIFICAPRECIOS FROM V_TARIFARIO WHERE ") +
                            condicionLista + QStringLiteral(" AND (POLITICAPRECIOS IS NULL OR POLITICAPRECIOS='')"),
                        formulas, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  });
  e.run([&] {
    const bool mostrar = Mostrar;
    Mostrar = false;
    if (formulas.State() == ado::adStateClosed || formulas.Eof()) {
      for (QCheckBox* c : chkAct) c->setChecked(false);
    } else {
      for (const char* f : kFormulas)
        txtFields[campos().IndiceCampo(QLatin1String(f), txtFields)]->setText(
            util().SinNulo(formulas(f).Value()).toString());
      const QString marcas = util().SinNulo(formulas("MODIFICAPRECIOS").Value()).toString();
      for (QCheckBox* c : chkAct) c->setChecked(marcas.contains(QString::number(chkAct.IndexOf(c))));
    }
    Mostrar = mostrar;
  });
  e.run([&] {
    const QString valor = Cfg(claveDecimales());
    TxtDecimales->setText(QString::number(vb::Val(vb::Trim(valor).isEmpty() ? estadoConfig().gCantidadDecimales : valor)));
  });
  e.run([&] {
    // A Null flag reads as unticked.
    const vb::Variant conIva = RsLista("ConIva").Value();
    ChkConIVa->setChecked(!conIva.isNull() && conIva.toBool());
  });
  e.run([&] {
    Cargando = true;
    ChkActualizaBase->setChecked(false);
    Cargando = false;
  });
  // The VAT flag of the list's rows is only shown here: showing a list
  // writes nothing to it.
  e.run([&] {
    const vb::Variant base = RsLista("ActualizaBase").Value();
    if (base.isNull()) return;
    Cargando = true;
    ChkActualizaBase->setChecked(base.toBool());
    Cargando = false;
  });
  e.run([&] { txtComentarios->setPlainText(vb::Trim(Cfg(claveComentarios()))); });

  ado::Recordset guion;
  e.run([&] {
    db().AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_SCRIPT WHERE IDLISTA = ") + literal(codigo) +
                            QStringLiteral(" AND TIPO = '") + TipoLista + QStringLiteral("' AND MARCA = 'LP'"),
                        guion, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  });
  e.run([&] {
    if (guion.State() != ado::adStateClosed && !guion.Eof())
      txtFields[campos().IndiceCampo(QStringLiteral("SQL"), txtFields)]->setText(
          util().SinNulo(guion("sql").Value()).toString());
    db().CierraRecordset(guion);
  });
  e.run([&] { SSTab1->setTabEnabled(1, true); });
}

// ---- loading the rows ------------------------------------------------------------

QString FrmTarifario::CondicionFiltros() const {
  const auto texto = [&](const char* campo) {
    return txtFields[campos().IndiceCampo(QLatin1String(campo), txtFields)]->text();
  };
  QString w = QStringLiteral(" TIPOLISTA = '") + vb::Trim(TipoLista) + QStringLiteral("' AND IDLISTA = ") +
              literal(util().FormatoCodigo(texto("IdLista"), 4)) + u' ';

  // A field with "*" compares with LIKE ("*" standing for any text); without
  // one it is a bound of a range. `ancho` right-aligns codes of digits as
  // they are stored (0: the text as typed).
  struct Filtro {
    const char* campo;
    const char* comoLike;
    const char* comoRango;
    int ancho;
  };
  static const Filtro kFiltros[] = {
      {"CodigoDesde", " LTRIM(IDARTICULO) LIKE ", " IDARTICULO >= ", 25},
      {"CodigoHasta", " LTRIM(IDARTICULO) LIKE ", " IDARTICULO <= ", 25},
      {"Descripcion", " DESCRIPCIONARTICULO LIKE ", nullptr, 0},
      {"RubroDesde", " LTRIM(RUBRO) LIKE ", " RUBRO >= ", 4},
      {"RubroHasta", " LTRIM(RUBRO) LIKE ", " RUBRO <= ", 4},
      {"TipoDesde", " LTRIM(TIPO) LIKE ", " TIPO >= ", 4},
      {"TipoHasta", " LTRIM(TIPO) LIKE ", " TIPO <= ", 4},
      {"ProveedorDesde", " cuentaProveedor LIKE ", " cuentaProveedor >= ", 0},
      {"ProveedorHasta", " cuentaProveedor LIKE ", " cuentaProveedor <= ", 0},
      {"FamiliaDesde", " idFamilia LIKE ", " idFamilia >= ", 0},
      {"FamiliaHasta", " idFamilia LIKE ", " idFamilia <= ", 0},
  };
  for (const Filtro& f : kFiltros) {
    QString v = texto(f.campo);
    if (vb::Trim(v).isEmpty()) continue;
    const bool like = !f.comoRango || v.contains(u'*');
    if (like) v.replace(u'*', u'%');
    if (f.ancho > 0) v = util().FormatoCodigo(v, f.ancho);
    w += QStringLiteral(" AND ") + QLatin1String(like ? f.comoLike : f.comoRango) + literal(v);
  }
  // Day first as typed, but written out whole: the engines read "05/03/2024", not every form a user types.
  const QString fecha = FechaDelFiltro(texto("FechaAlta"));
  if (!fecha.isEmpty())
    w += QStringLiteral(" AND  (FHALTA >= ") + literal(fecha + QStringLiteral(" 00:00 ")) +
         QStringLiteral(" and FHALTA <= ") + literal(fecha + QStringLiteral(" 23:59")) + u')';
  if (chkSoloOfertas->isChecked()) {
    const QString d1 = vb::Format(vb::Variant(common::FechaServidor()), QStringLiteral("DD/MM/YYYY"));
    const QString d2 = vb::Format(vb::Variant(common::FechaServidor()), QStringLiteral("DD/MM/YYYY"));
    w += QStringLiteral(" AND  (FhOfertaDesde<='") + d1 + QStringLiteral("' and FhOfertaHasta>='") + d2 +
         QStringLiteral("') ");
  }
  return w;
}

QString FrmTarifario::FechaDelFiltro(const QString& texto) {
  const std::optional<vb::Date> d = vb::parseDate(vb::Trim(texto));
  if (!d) return {};
  const QString dia = vb::dateText(*d);
  return dia.contains(u':') ? QString() : dia;
}

QString FrmTarifario::ConsultaLista() const {
  QString clases = alias(NombreClase[1]) + QStringLiteral("] ,Precio2 AS [") + alias(NombreClase[2]);
  for (int n = 3; n <= 8; ++n) clases += QStringLiteral("],Precio%1 AS [").arg(n) + alias(NombreClase[n]);

  QString sql = QStringLiteral(
      "SELECT IdArticulo as Artículo ,IdArticuloProveedor as [    Artículo Proveedor], CodigoBarra, "
      "DescripcionArticulo as Descripcion,");
  if (EsCompra) {
    sql += QStringLiteral("Presentacion,DescMarca as Marca,IdUnidad as Unidad,Rubro as Rubro , COSTO, Utilidad , "
                          "Precio1 AS [") +
           clases +
           QStringLiteral("],idMoneda as Moneda,PoliticaPrecios as [Política de Precios],FhOfertaDesde, FhOfertaHasta "
                          "FROM VT_TARIFARIO_ARTICULOS WHERE ");
  } else {
    sql += QStringLiteral("Presentacion,DescMarca as Marca,IdUnidad as Unidad,Rubro as Rubro ,COSTO,Utilidad,Precio1 "
                          "AS [") +
           clases +
           QStringLiteral("],idMoneda as Moneda,PoliticaPrecios as [Política de Precios],FhOfertaDesde, FhOfertaHasta , ");
    if (vb::EqualsNoCase(Cfg(QStringLiteral("OfertaPorDescuento")), u"SI"))
      sql += QStringLiteral(" CantidadOF2 as [Cant. 1], Precio9 as [% Desc. 1], CantidadOF3 as [Cant. 2], Precio10 as "
                            "[% Desc. 2] FROM VT_TARIFARIO_ARTICULOS WHERE ");
    else
      sql += QStringLiteral(" CantidadOF2, Precio9, CantidadOF3, Precio10 FROM VT_TARIFARIO_ARTICULOS WHERE ");
  }
  return sql + CondicionFiltros();
}

void FrmTarifario::cmdFiltrar_Click() {
  vb::ErrorProtocol e([](const vb::VbError& err) { return err.Number == 5 ? 5 : util().TratarError(err, 18, {}); });

  ValidandoDatos = true;
  bool valido = false;
  e.run([&] { valido = DatosValidos(); });
  ValidandoDatos = false;
  if (!valido || e.left()) return;

  if (EsAlta) {
    e.run([&] {
      if (vb::EqualsNoCase(TipoLista, u"V")) {
        ChkImportes->setChecked(true);
        if (ui::MsgBox(QStringLiteral("¿Los Precios Ingresados son Con IVA Incluido?"),
                       ui::vbYesNo + ui::vbInformation, QStringLiteral("Aviso al Operador")) == ui::vbYes)
          ChkConIVa->setChecked(true);
      } else {
        ChkImportes->setChecked(false);
      }
    });
  }

  // The header row: added when missing, and given the name now shown. One
  // statement either way, none when the row already holds exactly the code,
  // type and name shown.
  const QString codigo = util().FormatoCodigo(vb::Trim(txtFields[campos().IndiceCampo(QStringLiteral("IdLista"), txtFields)]->text()), 4);
  const QString nombre = vb::Trim(txtFields[campos().IndiceCampo(QStringLiteral("Nombre"), txtFields)]->text());
  const QString tipo = vb::Trim(TipoLista);
  ado::Recordset cabecera;
  e.run([&] {
    db().AbrirRecordset(QStringLiteral("SELECT TOP 1 * FROM V_TARIFARIOCAB WHERE IDLISTA =") + literal(codigo) +
                            QStringLiteral(" AND TIPOLISTA = '") + tipo + u'\'',
                        cabecera, {}, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
  });
  bool igual = false;
  e.run([&] {
    if (cabecera.BOF()) {
      cabecera.AddNew();
      return;
    }
    const auto tiene = [&](const char* campo, const QString& texto) {
      const vb::Variant v = cabecera(campo).Value();
      return !v.isNull() && v.toString() == texto;
    };
    igual = tiene("idLista", codigo) && tiene("TipoLista", tipo) && tiene("Nombre", nombre);
  });
  if (!igual) {
    e.run([&] {
      cabecera("idLista").setValue(vb::Variant(codigo));
      cabecera("Nombre").setValue(vb::Variant(nombre));
      cabecera("TipoLista").setValue(vb::Variant(tipo));
      cabecera.Update();
    });
  }
  e.run([&] { db().CierraRecordset(cabecera); });
  if (e.left()) return;

  // The controls switched from here on are painted once the grid has sent
  // the page's read, not at each statement's yield before it.
  std::optional<DB_Dll::SinCeder> sinCeder(std::in_place, db());
  e.run([&] { DetalleOn(true); });
  e.run([&] {
    CvDbGrid1->pConnString = db().gCnn().ConnectionString();
    ivaDePagina();
    CvDbGrid1->setCamposSel(QString());
    CvDbGrid1->setPageSize(2000);
    CvDbGrid1->pColorIntercalado = false;
    CvDbGrid1->setColumnas(false);
    CvDbGrid1->setAnchoColFijo(true);
    CvDbGrid1->setSql(ConsultaLista());
  });
  sinCeder.reset();  // the grid holds its own until it sends the page
  e.run([&] { CvDbGrid1->LoadCvDBGrid(); });
}
