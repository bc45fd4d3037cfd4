/*
 * Runs the tests under one offscreen QApplication; platform and runtime folder are set before it
 * exists, the translation flag before any test.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "OffscreenMain.h"
#include "PrivateRuntimeFolder.h"
#include "qt/Application.h"

bool qtTranslationLoaded = false;

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  PrivateRuntimeFolder runtime;
  QApplication app(argc, argv);
  qtTranslationLoaded = qtfront::prepareApplication();
  return RUN_ALL_TESTS();
}
