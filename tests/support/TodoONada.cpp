#include "support/TodoONada.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/WriteFault.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>

namespace ktprueba {

namespace {

QStringList tablas(ado::Connection& cn, const QStringList& fuera) {
  QStringList nombres;
  ado::Recordset rs = cn.OpenSchema(ado::adSchemaTables);
  for (; !rs.Eof(); rs.MoveNext())
    if (rs("TABLE_TYPE").Value().toString() == QLatin1String("TABLE")) {
      const QString t = rs("TABLE_NAME").Value().toString();
      if (!fuera.contains(t, Qt::CaseInsensitive)) nombres << t;
    }
  nombres.sort(Qt::CaseInsensitive);
  return nombres;
}

// The first line that differs, for the message.
std::string diferencia(const QStringList& antes, const QStringList& despues) {
  for (qsizetype i = 0; i < std::max(antes.size(), despues.size()); ++i)
    if (antes.value(i) != despues.value(i))
      return "before: " + antes.value(i).left(300).toStdString() + "\nafter:  " + despues.value(i).left(300).toStdString();
  return {};
}

QList<int> elegidas(int total, const OpcionesTodoONada& o) {
  QList<int> salida;
  if (total <= o.todasHasta) {
    for (int i = 1; i <= total; ++i) salida << i;
    return salida;
  }
  salida << 1 << 2;
  for (int k = 1; k <= o.muestras; ++k) salida << 2 + int(qint64(total - 4) * k / (o.muestras + 1));
  salida << total - 1 << total;
  std::sort(salida.begin(), salida.end());
  salida.erase(std::unique(salida.begin(), salida.end()), salida.end());
  return salida;
}

}  // namespace

QStringList FotoDeLaBase(ado::Connection& cn, const QStringList& tablasFuera) {
  QStringList foto;
  for (const QString& t : tablas(cn, tablasFuera)) {
    QStringList filas;
    ado::Recordset rs = cn.Execute(QStringLiteral("SELECT * FROM ") + t);
    const long columnas = rs.Fields().Count();
    for (; !rs.Eof(); rs.MoveNext()) {
      QString fila;
      for (long c = 0; c < columnas; ++c) {
        const vb::Variant v = rs(int(c)).Value();
        fila += (v.isNull() ? QStringLiteral("\u2205") : v.toString()) + u'\x1f';
      }
      filas << fila;
    }
    filas.sort();
    foto << QStringLiteral("== %1 (%2)").arg(t).arg(filas.size());
    for (const QString& f : filas) foto << t + u'|' + f;
  }
  return foto;
}

ResultadoTodoONada TodoONada(ado::Connection& cn, const std::function<bool()>& grabar,
                             const OpcionesTodoONada& opciones) {
  ResultadoTodoONada r;
  const QStringList antes = FotoDeLaBase(cn, opciones.tablasFuera);

  // The commit refused: counts the writes and leaves nothing behind.
  bool bien = false;
  {
    ado::WriteFault::Scope falla(ado::WriteFault::kCommit);
    bien = grabar();
    r.escrituras = ado::WriteFault::writes();
    r.textos = ado::WriteFault::texts();
    if (!ado::WriteFault::fired()) {
      ADD_FAILURE() << "the save committed nothing of its own: its " << r.escrituras
                    << " writes ran outside one transaction";
      return r;
    }
  }
  EXPECT_GT(r.escrituras, 0) << "the save wrote nothing";
  EXPECT_FALSE(bien) << "the save took a refused commit for a success";
  if (const QStringList despues = FotoDeLaBase(cn, opciones.tablasFuera); despues != antes) {
    ADD_FAILURE() << "a refused commit left the database changed\n" << diferencia(antes, despues);
    return r;
  }

  for (const int n : elegidas(r.escrituras, opciones)) {
    {
      ado::WriteFault::Scope falla(n);
      bien = grabar();
      if (!ado::WriteFault::fired()) {
        ADD_FAILURE() << "write " << n << " of " << r.escrituras << " never came: the save wrote "
                      << ado::WriteFault::writes() << " this time";
        return r;
      }
    }
    r.fallidas << n;
    EXPECT_FALSE(bien) << "write " << n << " of " << r.escrituras << " failed and the save said it was done: "
                       << r.textos.value(n - 1).left(200).toStdString();
    if (const QStringList despues = FotoDeLaBase(cn, opciones.tablasFuera); despues != antes) {
      ADD_FAILURE() << "write " << n << " of " << r.escrituras << " failed ("
                    << r.textos.value(n - 1).left(200).toStdString() << ") and the database kept part of the save\n"
                    << diferencia(antes, despues);
      return r;
    }
  }

  {
    ado::WriteFault::Scope cuenta(0);
    bien = grabar();
    // After its commit a unit may send to the other databases: more, never fewer.
    EXPECT_GE(ado::WriteFault::writes(), r.escrituras) << "the whole save wrote fewer statements";
  }
  EXPECT_TRUE(bien) << "the save failed with nothing made to fail";
  EXPECT_NE(FotoDeLaBase(cn, opciones.tablasFuera), antes) << "the save changed nothing";
  std::printf("[ todo o nada ] %d writes; failed at the commit and at %d of them\n", r.escrituras,
              int(r.fallidas.size()));
  return r;
}

}  // namespace ktprueba
