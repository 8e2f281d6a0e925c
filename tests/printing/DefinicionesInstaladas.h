#pragma once
// The report definitions as the build installs them next to the programs,
// copied into the test's program folder.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

inline void InstalarDefiniciones() {
  const QDir origen(QStringLiteral(KT_CARPETA_REPORTES));
  const QDir destino(QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("reportes")));
  ASSERT_TRUE(QDir().mkpath(destino.path()));
  const QStringList archivos = origen.entryList({QStringLiteral("*.json")}, QDir::Files);
  ASSERT_FALSE(archivos.isEmpty()) << KT_CARPETA_REPORTES;
  for (const QString& f : archivos) {
    QFile::remove(destino.filePath(f));
    ASSERT_TRUE(QFile::copy(origen.filePath(f), destino.filePath(f)));
  }
}
