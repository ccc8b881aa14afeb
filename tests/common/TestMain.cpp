// The main of every test program: the application and its eight windows, made once as the
// program makes them, then the tests.
#include "Okna.h"
#include "Platform.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    VytvorOknaBezObsluhy();
    return RUN_ALL_TESTS();
}
