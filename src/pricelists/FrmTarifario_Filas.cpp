// Inserting and deleting rows of the price-list grid. A deleted list row
// leaves one price-history row "BAJA DE LA LISTA" with the values shown in
// the grid; the rows and their history rows are written in one transaction.
#include "FrmTarifario.h"
#include "data/Accesos.h"

#include "common/Dll_Display.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/CvDbGrid.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Field.h"
#include "platform/ado/TransactionScope.h"
#include "platform/corwprint/CamposForm.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/BusyScope.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QLineEdit>
#include <QSet>
#include <QStringList>

namespace {

using accesos::util;
using accesos::db;

// Rows of one history statement: SQL Server takes at most 1000 rows in a
// VALUES list.
constexpr int kFilasPorInsert = 1000;

// The first error of the last statement on the main connection, or "" when
// it succeeded.
QString errorDeSentencia() {
  const ado::Errors& errores = db().gCnn().Errors();
  if (errores.Count() == 0) return {};
  const QString d = errores.Item(0).Description;
  return d.isEmpty() ? QStringLiteral("Error al eliminar los registros.") : d;
}

struct FilaBorrada {
  qint64 id = 0;
  QString valores;  // the history row's VALUES tuple
};

}  // namespace

void FrmTarifario::MsflexKey(ui::FlexGrid* Grid, std::int16_t& KeyCode) {
  vb::ErrorProtocol e(tratarError(QStringLiteral("MSFlexGrid1_KeyDown")));
  // Keys on the row key's column are ignored, on either family.
  if (Grid->Col() == (EsCompra ? 23 : 27)) return;
  if (KeyCode == 46) {
    e.run([&] {
      if (ui::MsgBox(QStringLiteral("Está segura que desea eliminar el registro seleccionado?"),
                     ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("ATENCIÓN")) == ui::vbYes)
        EliminaFilas();
    });
  } else if (KeyCode == 45) {
    e.run([&] {
      if (CvDbGrid1->PaginaActual() != CvDbGrid1->UltimaPagina()) {
        ui::MsgBox(QStringLiteral("Para agregar artículos a la lista deberá moverse al final de la misma.\n"
                                  "Una vez allí vuelva a intentarlo."),
                   ui::vbInformation, QStringLiteral("Aviso al Usuario"));
        return;
      }
      Grid->AddItem(QString(), Grid->Rows());
      CvDbGrid1->AsignarOrdinal();
    });
  }
}

// Deletes the selected rows that are stored, with their history rows, all or
// none. A row whose key no longer exists (deleted meanwhile) gets no history
// row.
void FrmTarifario::EliminaFilas() {
  // A second Delete key while a deletion runs does nothing.
  const ui::BusyScope ocupado(this);
  if (!ocupado) return;

  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const int primera = g->Row();
  const int ultima = g->RowSel();
  const int paso = primera > ultima ? -1 : 1;
  const int colClave = g->Cols() - 1;

  const auto texto = [](const QString& v) { return db().SQLValue(vb::Variant(v), QStringLiteral("'")).toString(); };
  const auto importe = [](const QString& celda) {
    return db().SQLValue(vb::Variant(util().ValorMoneda(celda)), QStringLiteral("@")).toString();
  };
  const corwprint::InfoSistema& info = corwprint::InfoSistema::instancia();
  const QString fechaHora = texto(vb::dateText(vb::Now()));
  const QString lista = texto(util().FormatoCodigo(
      txtFields[corwprint::CamposForm::instancia().IndiceCampo(QStringLiteral("IdLista"), txtFields)]->text(), 4));
  const QString usuario =
      texto(info.NombreUsuarioWindows() + u'|' + info.NombreEquipo() + u'|' + sesion().gUsuarioLogeado);

  // The rows of the selection, from the current row towards the other end.
  QList<FilaBorrada> filas;
  QSet<qint64> vistas;
  for (int i = primera; i != ultima + paso; i += paso) {
    bool ok = false;
    const qint64 id = vb::Trim(g->TextMatrix(i, colClave)).toLongLong(&ok);
    // A row never stored has nothing to delete.
    if (!ok || vistas.contains(id)) continue;
    vistas.insert(id);
    QStringList v{fechaHora,
                  texto(util().FormatoCodigo(g->TextMatrix(i, 1), 25)),
                  texto(util().FormatoCodigo(g->TextMatrix(i, 7), 4)),
                  lista,
                  texto(QStringLiteral("BAJA DE LA LISTA")),
                  texto(g->TextMatrix(i, 19)),
                  usuario,
                  importe(g->TextMatrix(i, 9))};
    for (int c = 11; c <= 18; ++c) v << importe(g->TextMatrix(i, c));
    filas.append({id, u'(' + v.join(u',') + u')'});
  }

  common::gDisplay().CartelInicio(QStringLiteral("Eliminando Registros!!!"), false);
  QString error;
  bool hecho = false;
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err); });
  {
    ado::TransactionScope tx(db().gCnn());
    QList<FilaBorrada> existentes;
    if (!filas.isEmpty()) {
      QStringList ids;
      for (const FilaBorrada& f : filas) ids << QString::number(f.id);
      e.run([&] {
        // Only the rows still stored are deleted and recorded.
        ado::Recordset rs;
        db().AbrirRecordset(QStringLiteral("SELECT ID FROM V_TARIFARIO WHERE ID IN (") + ids.join(u',') + u')', rs, {},
                            ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        if (rs.State() == ado::adStateClosed) {
          error = errorDeSentencia();
          if (error.isEmpty()) error = QStringLiteral("No se pudieron leer los registros a eliminar.");
          return;
        }
        QSet<qint64> guardadas;
        for (; !rs.Eof(); rs.MoveNext()) guardadas.insert(static_cast<qint64>(rs(0).Value().toDouble()));
        db().CierraRecordset(rs);
        for (const FilaBorrada& f : filas)
          if (guardadas.contains(f.id)) existentes.append(f);
      });
    }
    if (!existentes.isEmpty() && error.isEmpty()) {
      e.run([&] {
        QStringList ids;
        for (const FilaBorrada& f : existentes) ids << QString::number(f.id);
        long borradas = 0;
        if (!db().EjecutaConsultaSQL(QStringLiteral("DELETE V_TARIFARIO WHERE ID IN (") + ids.join(u',') + u')',
                                     &borradas))
          error = errorDeSentencia();
        // A row deleted by someone else between the read and the delete
        // would get a history row it does not own.
        if (error.isEmpty() && borradas != existentes.size())
          error = QStringLiteral("Otro usuario modificó la lista. Vuelva a intentarlo.");
      });
      for (int desde = 0; desde < existentes.size() && error.isEmpty() && !e.left(); desde += kFilasPorInsert) {
        e.run([&] {
          QStringList tuplas;
          for (int i = desde; i < std::min<int>(desde + kFilasPorInsert, existentes.size()); ++i)
            tuplas << existentes[i].valores;
          if (!db().EjecutaConsultaSQL(
                  QStringLiteral("INSERT INTO V_MV_PRECIOSHIS (FECHAHORA,IDARTICULO,IDUNIDAD,IDLISTA,OBSERVACIONES,"
                                 "MONEDA, USUARIO,COSTO,PRECIO1,PRECIO2,PRECIO3,PRECIO4,PRECIO5,PRECIO6,PRECIO7,"
                                 "PRECIO8) VALUES ") +
                  tuplas.join(u',')))
            error = errorDeSentencia();
        });
      }
    }
    if (error.isEmpty() && !e.left()) e.run([&] {
        tx.commit();
        hecho = true;
      });
  }
  if (!hecho) {
    common::gDisplay().CartelCerrar();
    // Nothing was deleted: the grid stays as it is.
    if (!error.isEmpty()) ui::MsgBox(error, ui::vbOKOnly);
    return;
  }
  e.run([&] {
    CvDbGrid1->OlvidarConteo();
    CvDbGrid1->CargarPaginas();
  });
  e.run([&] { g->Refresh(); });
  common::gDisplay().CartelCerrar();
  ui::MsgBox(QStringLiteral("Proceso Finalizado!!!"), ui::vbInformation, QStringLiteral("Aviso al Usuario"));
}
