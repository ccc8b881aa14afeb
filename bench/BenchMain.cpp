// The main of the benchmark program: the application and its nine windows, made once as the
// program makes them, then the benchmarks. Dialogs answer from the script, so nothing blocks.
#include "Okna.h"
#include "Platform.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The default machine profile, whatever the user keeps in the settings.
    QApplication::setOrganizationName(QStringLiteral("DirkomatBench"));
    QApplication::setApplicationName(QStringLiteral("DirkomatBench"));
    VytvorOknaBezObsluhy();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
