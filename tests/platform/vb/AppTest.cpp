#include "platform/vb/App.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(App, PathIsTheProgramFolder) {
  const QByteArray saved = qgetenv("ZKR_HOME");
  qputenv("ZKR_HOME", "/tmp/kt-programa/");
  EXPECT_EQ(vb::App::Path(), "/tmp/kt-programa");
  qunsetenv("ZKR_HOME");
  EXPECT_EQ(vb::App::Path(), QDir::cleanPath(QCoreApplication::applicationDirPath()));
  qputenv("ZKR_HOME", saved);
}

TEST(App, NamesDefaultAndCanBeSet) {
  EXPECT_EQ(vb::App::Title(), "Tarifario");
  EXPECT_EQ(vb::App::EXEName(), "tarifario");
  vb::App::setTitle("Otro");
  EXPECT_EQ(vb::App::Title(), "Otro");
  vb::App::setTitle("Tarifario");
}

}  // namespace
