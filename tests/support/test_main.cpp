// Shared main for every test executable: a QApplication on the offscreen
// platform and a fresh program folder (ZKR_HOME) for each test.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {
class ProgramFolderPerTest : public ::testing::EmptyTestEventListener {
  std::unique_ptr<QTemporaryDir> dir_;
  void OnTestStart(const ::testing::TestInfo&) override {
    dir_ = std::make_unique<QTemporaryDir>();
    qputenv("ZKR_HOME", dir_->path().toLocal8Bit());
  }
  void OnTestEnd(const ::testing::TestInfo&) override { dir_.reset(); }
};
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramFolderPerTest);
  return RUN_ALL_TESTS();
}
