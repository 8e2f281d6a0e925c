// Analysis of the host's query: aliases, the object named after FROM, the
// column probe with the select lists, and the reset for a new use.
#include "CvDbGrid.h"
#include "CvDbGrid_Internos.h"

#include "config/EstiloFormulario.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/TratamientoErrores2.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/ErrorProtocol.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

using namespace cvdbgrid;

void CvDbGrid::LoadCvDBGrid() {
  if (Tiene(sql_, u" join ") || Tiene(sql_, u" group by ")) {
    Columnas_ = false;
    OcultarOrdenar_ = true;
  }
  Equias();
  setEnabled(true);
  cmdColumnas->setVisible(Columnas_);
  for (QWidget* w : {static_cast<QWidget*>(ImgOrdenN), static_cast<QWidget*>(ImgOrdenDesc),
                     static_cast<QWidget*>(ImgOrdenAsc), static_cast<QWidget*>(Toolbar2)})
    w->setVisible(!OcultarOrdenar_);
  sql_ += u' ';

  // The table or view: what follows " FROM " up to " where", else up to the next blank.
  const qsizetype inicio = Pos(sql_, u" FROM ") + 6;
  const qsizetype donde = Pos(sql_, u" where");
  if (donde > 0) {
    NombreObjeto_ = vb::Trim(vb::Mid(sql_, inicio, std::max<qsizetype>(0, donde - inicio)));
  } else {
    const qsizetype blanco = vb::InStr(inicio, sql_, u" ");
    NombreObjeto_ = vb::Trim(blanco > 0 ? vb::Mid(sql_, inicio, blanco - inicio) : vb::Mid(sql_, inicio));
  }

  TotalRegistros_ = 0;
  PaginaActual_ = 1;
  UltimaPagina_ = 0;
  ColumnaOrden_ = 0;
  FiltroBusqueda_.clear();
  CondicionWhere_.clear();
  CamposFecha_.clear();
  CargarCampos();
  CancelarCarga_ = false;
  if (!cmdColumnas->isHidden()) LeerCampos();
  ConfigurarFlexGridModern();
  CargarPaginas();
}

// One pair per " as " of the query, in the order of the text, then an empty pair.
void CvDbGrid::Equias() {
  Equivalencias_.assign(1, {});
  QString copia = sql_;
  vb::ErrorProtocol e([](const vb::VbError& err) { return TratamientoErrores2(err, 18, QStringLiteral("Equias")); });
  while (!e.left() && Tiene(copia, u" as ")) {
    const qsizetype p = Pos(copia, u" as ");
    QString alias, origen;
    e.run([&] {
      const QString despues = vb::Trim(vb::Mid(copia, p + 4));
      if (despues.startsWith(u'[')) {
        alias = vb::Left(despues, vb::InStr(despues, u"]"));
      } else {
        const qsizetype coma = vb::InStr(despues, u",");
        const qsizetype blanco = vb::InStr(despues, u" ");
        if (coma > 0 && (blanco == 0 || coma < blanco)) alias = vb::Left(despues, coma - 1);
        else if (blanco > 0) alias = vb::Left(despues, blanco - 1);
        else alias = despues;  // the query's very last word
      }
    });
    e.run([&] {
      const QString antes = vb::Trim(vb::Left(copia, p - 1));
      if (antes.endsWith(u']')) {
        origen = vb::Mid(antes, vb::InStrRev(antes, u"["));
      } else {
        const qsizetype blanco = vb::InStrRev(antes, u" ");
        const qsizetype coma = vb::InStrRev(antes, u",");
        origen = vb::Mid(antes, std::max(blanco, coma) + 1);
      }
    });
    e.run([&] {
      ParEquivalencia& par = Equivalencias_.back();
      par.Alias = Corchetes(QString(alias).remove(u','));
      par.Origen = Corchetes(QString(origen).remove(u',').remove(u'(').remove(u')'));
      Equivalencias_.push_back({});
    });
    // Take the pair out of the copy so the next pass finds the next alias; a
    // pair that cannot be found again (odd blanks) is passed over instead.
    const QString resto = Cambiar(copia, QString(origen + QStringLiteral(" as ") + alias), u" ");
    copia = resto != copia ? resto : vb::Mid(copia, p + 4);
  }
}

QString CvDbGrid::EquiCampo(const QString& Campo, bool Equivalencia) const {
  for (const ParEquivalencia& par : Equivalencias_) {
    if (Equivalencia) {
      if (vb::EqualsNoCase(par.Origen, Campo)) return par.Alias;
    } else {
      if (vb::EqualsNoCase(QString(par.Alias).remove(u' '), QString(Campo).remove(u' '))) return par.Origen;
    }
  }
  return Campo;
}

// Every shown name of the list that is an alias gets its source and " as " before it.
QString CvDbGrid::AliasCampos(const QString& lista) const {
  QString resultado = lista;
  const QStringList items = QString(lista).replace(QStringLiteral(", "), QStringLiteral("|")).split(u'|');
  for (const QString& item : items) {
    if (item.isEmpty()) continue;
    const QString origen = EquiCampo(item, false);
    if (!vb::EqualsNoCase(origen, item)) resultado.replace(item, origen + QStringLiteral(" as ") + item);
  }
  return resultado;
}

// The probe needs the columns, not the rows: one row is enough.
QString CvDbGrid::sentenciaSonda() const {
  if (Tiene(sql_, u"Order by") && !Tiene(sql_, u"SELECT TOP"))
    return Cambiar(Antes(sql_, u"Order By"), u"SELECT", u"SELECT TOP 1");
  const QString t = vb::LTrim(sql_);
  if (Pos(t, u"SELECT ") == 1 && !Tiene(t, u"SELECT TOP") && !Tiene(t, u"SELECT DISTINCT") && !Tiene(t, u"exec ") &&
      !Tiene(t, u" union "))
    return QStringLiteral("SELECT TOP 1 ") + t.mid(7);
  return sql_;
}

void CvDbGrid::CargarCampos() {
  vb::ErrorProtocol e([](const vb::VbError& err) { return TratamientoErrores2(err); });
  e.run([&] {
    txtBuscar->setText(QStringLiteral("Ingrese el texto a buscar..."));
    CamposTodos_.clear();
    CboFiltroCampo->clear();
    CboFiltroCampo->addItem(QStringLiteral("Todos"));
    CboFiltroCampo->setCurrentIndex(-1);
  });
  e.run([&] { Campos_.clear(); });
  const bool conEleccion = !vb::Trim(CamposSel_).isEmpty();
  const QString sonda = sentenciaSonda();
  const QString fd = QString::number(FormatDate_);
  ado::Recordset rs;
  DB_Dll& db = sesion().gDB();
  e.run([&] { db.AbrirRecordset(sonda, rs, {}, 0, 1, -1, true); });
  e.run([&] {
    nombresSonda_.clear();
    if (rs.State() == ado::adStateClosed) return;
    const ado::Fields campos = rs.Fields();
    for (int i = 0; i < campos.Count(); ++i) {
      const int tipo = campos.Item(i).Type();
      const QString n = campos.Item(i).Name();
      nombresSonda_ << n;
      if (tipo == ado::adLongVarWChar || tipo == ado::adLongVarBinary) continue;
      const bool primero = Campos_.isEmpty();
      if (tipo == ado::adDBTimeStamp) {
        if (!conEleccion) {
          CboFiltroCampo->addItem(n);
          CamposFecha_ += u'|' + QString::number(i) + u'|';
        }
        CamposTodos_ += (CamposTodos_.isEmpty() ? QStringLiteral("[") : QStringLiteral(",[")) + n + u']';
        // A date shown under an alias converts its source column: the alias
        // inside the conversion would be rewritten as "source as alias".
        const QString fuente = EquiCampo(u'[' + n + u']', false);
        if (!conEleccion)
          Campos_ += (primero ? QStringLiteral(" CONVERT(NVARCHAR,") : QStringLiteral(", CONVERT(NVARCHAR,")) + fuente +
                     u',' + fd + QStringLiteral(") AS [") + n + u']';
        else
          Campos_ += (primero ? QStringLiteral("convert(nvarchar,") : QStringLiteral(",convert(nvarchar,")) + fuente +
                     u',' + fd + QStringLiteral(") as [") + n + u']';
      } else if (tipo == ado::adNumeric || tipo == ado::adCurrency) {
        if (!conEleccion) CboFiltroCampo->addItem(n);
        CamposTodos_ += (CamposTodos_.isEmpty() ? QStringLiteral("[") : QStringLiteral(",[")) + n + u']';
        const bool conAlias = Tiene(sonda, QString(QStringLiteral(" AS ") + n)) ||
                              Tiene(sonda, QString(QStringLiteral(" AS [") + n + u']'));
        if (conEleccion || conAlias)
          Campos_ += (primero ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
        else
          Campos_ += (primero ? QStringLiteral(" CONVERT(decimal(14â2),[") : QStringLiteral(", CONVERT(Decimal(14â2),[")) +
                     n + QStringLiteral("]) AS [") + n + u']';
      } else {
        if (!conEleccion) CboFiltroCampo->addItem(n);
        CamposTodos_ += (CamposTodos_.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
        Campos_ += (primero ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
      }
    }
  });
  const QString clave = PrimaryKey_.isEmpty() ? QStringLiteral("ID") : PrimaryKey_;
  auto agregar = [&](QString& lista) { lista += (lista.isEmpty() ? QString() : QStringLiteral(", ")) + clave; };
  e.run([&] {
    if (!conEleccion) {
      if (!Tiene(CamposTodos_, u"[ID],") && !Tiene(CamposTodos_, u", [ID]")) agregar(CamposTodos_);
      if (!Tiene(Campos_, QString(u'[' + clave + u']'))) agregar(Campos_);
    } else if (!Tiene(CamposTodos_, u"[ID],")) {
      agregar(Campos_);
      agregar(CamposTodos_);
    }
  });
  e.run([&] { db.CierraRecordset(rs); });
  if (conEleccion) {
    // The chosen columns, the key (always last) left out.
    e.run([&] {
      const QStringList nombres = QString(CamposSelNombres_).replace(QStringLiteral(", "), QStringLiteral("|"))
                                      .replace(u',', u'|')
                                      .split(u'|');
      for (const QString& n : nombres) {
        if (!n.isEmpty()) CboFiltroCampo->addItem(QString(n).remove(u'[').remove(u']'));
      }
      if (CboFiltroCampo->count() > 1) CboFiltroCampo->removeItem(CboFiltroCampo->count() - 1);
      CboFiltroCampo->setCurrentIndex(-1);
    });
  }
}

void CvDbGrid::Inicializa() {
  Paso([&] { MsFlexGrid->Clear(); });
  Paso([&] { setEnabled(false); });
  Paso([&] {
    txtEdit->clear();
    txtEdit->hide();
  });
  Paso([&] { OrdenSent_ = 3; });
  Paso([&] {
    AplicarEstiloFormulario(this, true, -1);
  });
}
