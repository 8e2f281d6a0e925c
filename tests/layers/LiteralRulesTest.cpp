// Values become SQL literals in one place: DB_Dll::SQLValue and its typed
// entry points (data/ValorSql.h). A second routine that doubles apostrophes
// by hand, read off the sources under src/, fails here; only the platform
// layer (its own SQL translation) and the data layer may do that.
#include "Fuentes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A replace (Qt's or the run-time's Replace) of an apostrophe by two, in any
// of the spellings a character or text takes; arguments may span lines.
const QRegularExpression& doblaComillas() {
  static const QRegularExpression re(
      QStringLiteral(R"re(\b[Rr]eplace\s*\([^;]{0,120}?(?:'\\''|"'")\s*\)?\s*,[^;]{0,40}?"''")re"));
  return re;
}

// The lines of `texto` where an apostrophe is doubled by hand.
QList<int> lineasQueDoblan(const QString& texto) {
  QList<int> lineas;
  for (auto it = doblaComillas().globalMatch(texto); it.hasNext();)
    lineas << int(texto.left(it.next().capturedStart()).count(u'\n')) + 1;
  return lineas;
}

TEST(LiteralRules, EachSpellingOfAHandDoublingIsFound) {
  struct Caso {
    const char* texto;
    bool dobla;
  };
  const Caso casos[] = {
      {R"(QString(v).replace(u'\'', QStringLiteral("''")))", true},
      {R"(v.replace(u'\'', QLatin1String("''")))", true},
      {R"(v.replace(QLatin1Char('\''), u"''"_s))", true},
      {R"(v.replace(QStringLiteral("'"), QStringLiteral("''")))", true},
      {R"(vb::Replace(texto, "'", "''"))", true},
      {"v.replace(u'\\'',\n              QStringLiteral(\"''\"))", true},
      {R"(v.replace(u'*', u'%'))", false},
      {R"(v.replace(u'\'', u'`'))", false},
      {R"(w += QStringLiteral(" AND A = ''"); v.replace(u',', u'.'))", false},
      {R"(db.SQLValue(vb::Variant(texto)).toString())", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(!lineasQueDoblan(QString::fromUtf8(c.texto)).isEmpty(), c.dobla) << c.texto;
  EXPECT_EQ(lineasQueDoblan(QStringLiteral("// uno\n\nx = v.replace(\"'\", \"''\");\n")), QList<int>{3});
}

TEST(LiteralRules, OnlyTheDataAndPlatformLayersQuoteValues) {
  QStringList faltas;
  int archivos = 0;
  for (const fuentes::Fuente& f : fuentes::DeSrc()) {
    const QString& rel = f.rel;
    if (rel.startsWith(u"platform/") || rel.startsWith(u"data/")) continue;
    ASSERT_TRUE(f.leida) << rel.toStdString();
    ++archivos;
    for (int linea : lineasQueDoblan(f.texto))
      faltas << QStringLiteral("src/%1:%2: apostrophes doubled by hand (use data/ValorSql.h)").arg(rel).arg(linea);
  }
  EXPECT_GT(archivos, 100);
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
}

}  // namespace
