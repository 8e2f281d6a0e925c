#pragma once
// A purchase list and a sales list under the same code "  97", for the
// commands that change a whole list: they must touch the list of their own
// type only. The purchase list holds KT-A, KT-B and KT-HUERFANO (missing from
// the master), the sales list KT-A and KT-B; the master has KT-A at cost 11
// and KT-B at 22. Everything is removed afterwards, on both engines.
#include "TarifarioPrueba.h"

#include "pricelists/widgets/FrmTarifario.h"

#include "platform/interaction/MsgBox.h"

#include <QLineEdit>

namespace tarifarioprueba {

class ListasDosTipos : public PruebaTarifario {
 protected:
  void despuesDeAbrir() override {
    PruebaTarifario::despuesDeAbrir();
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  97'"));
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA = '  97'"));
    alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'KT-%'"));
    alTerminar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'ACTUALIZAARTICULODESDELISTA'"));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, EXENTO, TASAIVA, ENCOMODATO) "
                            "VALUES ('KT-A', 'ARTICULO A', 11, 0, 21, 0)"));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, EXENTO, TASAIVA, ENCOMODATO) "
                            "VALUES ('KT-B', 'ARTICULO B', 22, 0, 21, 0)"));
    const char* const filas[] = {"'C', 'KT-A', 'A-1', 1", "'C', 'KT-B', 'B-1', 2", "'C', 'KT-HUERFANO', 'H-1', 3",
                                 "'V', 'KT-A', NULL, 1", "'V', 'KT-B', NULL, 2"};
    for (const char* f : filas)
      ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, COSTO, PRECIO1, "
                              "IDLISTA, NOMBRE, CONIVA, ACTUALIZABASE, DESDETRIGGER, IDMONEDA) VALUES (") +
               QLatin1String(f) + QStringLiteral(", 5, '  97', 'PRUEBA', 0, 0, 1, 1)"));
    for (const char* t : {"C", "V"})
      ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('  97', '%1', 'PRUEBA')")
                   .arg(QLatin1String(t)));
  }

  void TearDown() override {
    for (const QString& s : quitar_) directo(s);
    quitar_.clear();
    PruebaTarifario::TearDown();
  }

  // The window of the type with list 97 typed in; loaded into the grid when asked.
  FrmTarifario& lista(const QString& tipo, bool cargar = false) {
    FrmTarifario& v = ventana(tipo == QLatin1String("C") ? QStringLiteral("C") : QString());
    v.txtFields[0]->setText(QStringLiteral("97"));
    if (cargar) {
      v.txtFields.ByDataField(QStringLiteral("Nombre"))->setText(QStringLiteral("PRUEBA"));
      v.cmdFiltrar_Click();
    }
    ui::Script::clear();
    sentencias();
    return v;
  }

  // A column of the list's rows in row order.
  QStringList deLista(const QString& columna, const QString& tipo) {
    return this->columna(QStringLiteral("SELECT ") + columna +
                         QStringLiteral(" FROM V_TARIFARIO WHERE IDLISTA = '  97' AND TIPOLISTA = '") + tipo +
                         QStringLiteral("' ORDER BY ID"));
  }

  // The stored value of a setting ("" when there is none).
  QString clave(const QString& nombre) {
    return valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = '") + nombre.toUpper() + u'\'');
  }

  // From here on the database refuses to change `columna` of the rows of
  // list 97 that meet `condicion` (a condition on NEW, in both dialects).
  // One such rule at a time: a new one replaces the last.
  void rechazarCambio(const QString& columna, const QString& condicion = QStringLiteral("NEW.IDLISTA = '  97'")) {
    for (const QString& s : quitar_) directo(s);
    quitar_.clear();
    QString error;
    if (esPg()) {
      ASSERT_TRUE(directo(QStringLiteral("CREATE OR REPLACE FUNCTION kt_rechazo() RETURNS trigger AS $$ BEGIN RAISE "
                                         "EXCEPTION 'cambio rechazado'; END $$ LANGUAGE plpgsql"),
                          &error))
          << error.toStdString();
      ASSERT_TRUE(directo(QStringLiteral("CREATE TRIGGER kt_rechazo BEFORE UPDATE OF %1 ON V_TARIFARIO FOR EACH ROW "
                                         "WHEN (%2) EXECUTE FUNCTION kt_rechazo()")
                              .arg(columna, condicion),
                          &error))
          << error.toStdString();
      quitar_ << QStringLiteral("DROP TRIGGER IF EXISTS kt_rechazo ON V_TARIFARIO");
    } else {
      ASSERT_TRUE(directo(QStringLiteral("CREATE TRIGGER kt_rechazo BEFORE UPDATE OF %1 ON V_TARIFARIO WHEN %2 BEGIN "
                                         "SELECT RAISE(ABORT, 'cambio rechazado'); END")
                              .arg(columna, condicion),
                          &error))
          << error.toStdString();
      quitar_ << QStringLiteral("DROP TRIGGER IF EXISTS kt_rechazo");
    }
  }

 private:
  QStringList quitar_;
};

// A flag as the engine gives it back ("1" or "true"; "0" or "false").
inline QString bit(const QString& s) {
  if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return QStringLiteral("1");
  if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return QStringLiteral("0");
  return s;
}
inline QStringList bits(QStringList l) {
  for (QString& s : l) s = bit(s);
  return l;
}
// Amounts compared as numbers ("NULL" kept).
inline QStringList montos(QStringList l) {
  for (QString& s : l)
    if (s != QLatin1String("NULL")) s = QString::number(s.toDouble());
  return l;
}

}  // namespace tarifarioprueba
