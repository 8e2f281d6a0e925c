// One owner for the writes of each central table, read off the sources under
// src/: a statement that writes V_TARIFARIO (UPDATE, INSERT INTO, DELETE)
// appears only in pricelists/EscrituraTarifario.cpp, one that writes
// V_MA_ARTICULOS only in pricelists/EscrituraArticulos.cpp. Comments do not
// count. The database tool's schema upgrade and the guard of the user's own
// expert statement are not the program's writes.
#include "Fuentes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString kDueno[] = {QStringLiteral("pricelists/EscrituraTarifario.cpp"),
                          QStringLiteral("pricelists/EscrituraArticulos.cpp")};
const char* const kTablas[] = {"V_TARIFARIO", "V_MA_ARTICULOS"};

bool exceptuado(const QString& rel) {
  return rel.startsWith(QStringLiteral("tools/kt-initdb/")) || rel == QStringLiteral("pricelists/GuardaSqlExperto.cpp");
}

// The text without its comments; string literals are kept (the statements
// are in them), so that a "//" inside one is no comment.
QString sinComentarios(const QString& t) {
  QString out;
  out.reserve(t.size());
  for (qsizetype i = 0; i < t.size();) {
    if (t.mid(i, 2) == u"//") {
      while (i < t.size() && t[i] != u'\n') ++i;
    } else if (t.mid(i, 2) == u"/*") {
      const qsizetype fin = t.indexOf(QStringLiteral("*/"), i + 2);
      i = fin < 0 ? t.size() : fin + 2;
      out += u' ';
    } else if (t[i] == u'"') {
      qsizetype j = i + 1;
      while (j < t.size() && t[j] != u'"' && t[j] != u'\n') j += t[j] == u'\\' ? 2 : 1;
      out += t.mid(i, j + 1 - i);
      i = j + 1;
    } else {
      out += t[i++];
    }
  }
  return out;
}

// The lines (1-based, of the text given) holding a write of `tabla`.
QList<int> escrituras(const QString& fuente, const char* tabla) {
  const QRegularExpression re(QStringLiteral(R"(\b(UPDATE|INSERT\s+INTO|DELETE(\s+FROM)?)\s+(\[?dbo\]?\.)?\[?%1\b)")
                                  .arg(QLatin1String(tabla)),
                              QRegularExpression::CaseInsensitiveOption);
  const QString codigo = sinComentarios(fuente);
  QList<int> lineas;
  for (auto it = re.globalMatch(codigo); it.hasNext();) {
    const auto m = it.next();
    lineas << int(codigo.left(m.capturedStart()).count(u'\n')) + 1;
  }
  return lineas;
}

TEST(CentralWrites, EachWriteIsFoundAndNothingElse) {
  struct Caso {
    const char* texto;
    int encontradas;
  };
  const Caso casos[] = {
      {R"c(s = QStringLiteral("UPDATE V_TARIFARIO SET COSTO = 1");)c", 1},
      {R"c(s = "update v_tarifario set x = 1";)c", 1},
      {R"c(s = "INSERT INTO V_TARIFARIO (A) VALUES (1)";)c", 1},
      {R"c(s = "DELETE V_TARIFARIO WHERE ID IN (1)";)c", 1},
      {R"c(s = "DELETE FROM dbo.V_TARIFARIO WHERE 1 = 1";)c", 1},
      {R"c(s = "INSERT INTO V_TARIFARIO (A) SELECT A WHERE NOT EXISTS (SELECT * FROM V_TARIFARIO)";)c", 1},
      {R"c(s = "UPDATE V_TARIFARIO_BORRADOR SET COSTO = 1";)c", 0},
      {R"c(s = "UPDATE V_TARIFARIOCAB SET NOMBRE = NOMBRE";)c", 0},
      {R"c(s = "SELECT * FROM V_TARIFARIO WHERE 1 = 1";)c", 0},
      {"// an UPDATE V_TARIFARIO in a comment\n/* DELETE FROM V_TARIFARIO */ x = 1;", 0},
      {R"c(s = "http://host/"; t = "UPDATE V_TARIFARIO SET A = 1";)c", 1},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(escrituras(QString::fromUtf8(c.texto), "V_TARIFARIO").size(), c.encontradas) << c.texto;
  EXPECT_EQ(escrituras(QStringLiteral("x;\n\ns = \"UPDATE V_MA_ARTICULOS SET A = 1\";"), "V_MA_ARTICULOS"),
            QList<int>{3});
}

TEST(CentralWrites, OnlyTheirOwnersWriteThem) {
  QStringList faltas;
  int enDuenos[2] = {0, 0};
  for (const fuentes::Fuente& f : fuentes::DeSrc()) {
    const QString& rel = f.rel;
    if (exceptuado(rel)) continue;
    ASSERT_TRUE(f.leida) << rel.toStdString();
    const QString& texto = f.texto;
    for (int t = 0; t < 2; ++t) {
      for (int linea : escrituras(texto, kTablas[t])) {
        if (rel == kDueno[t])
          ++enDuenos[t];
        else
          faltas << QStringLiteral("src/%1:%2: writes %3 (its statements belong in src/%4)")
                        .arg(rel)
                        .arg(linea)
                        .arg(QLatin1String(kTablas[t]), kDueno[t]);
      }
    }
  }
  // The owners are where the writes are: a renamed owner must not empty the check.
  EXPECT_GT(enDuenos[0], 0);
  EXPECT_GT(enDuenos[1], 0);
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
}

}  // namespace
