// zidede-desktop: the labels tool plug-in in a window, over the same host core as zidede-host.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <iostream>

#include "DesktopApp.h"
#include "core/PluginsFolder.h"
#include "text/FontNamesRecord.h"

namespace {

constexpr const char* kDescription =
    "zidede-desktop opens an SVG drawing (or a new A4 RGB document) in a window where the labels tool "
    "plug-in labels it with the mouse: press on points or segments of the artwork and drag. The keys "
    "the tool hears: Shift, Alt (the option key), Control, and the Meta key as the command key.";

}  // namespace

// Turns the command line into DesktopOptions, builds the application from them and runs the event
// loop. Exit status: 2 for more than one drawing, 1 when Quit() returns false, otherwise what the
// loop returned.
int main(int argc, char** argv) {
    // Comes before the parser and any widget: it takes the options Qt itself knows out of argc and
    // argv, so the parser doesn't reject them.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zidede-desktop"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zidede"));
    QApplication::setApplicationVersion(QStringLiteral(ZIDEDE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("zidede-desktop"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("zidede-desktop")));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE.svg"),
                                 QStringLiteral("The drawing to open (default: a new A4 RGB document)."),
                                 QStringLiteral("[FILE.svg]"));
    const QCommandLineOption prefs(
        QStringLiteral("prefs"),
        QStringLiteral("The preference file (default: $XDG_CONFIG_HOME/zidede-host/preferences.json, the one "
                       "zidede-host uses)."),
        QStringLiteral("FILE"));
    const QCommandLineOption plugins(
        QStringLiteral("plugins"),
        QStringLiteral("The folder of plug-in modules (default: $ZIDEDE_PLUGINS when set, else the plug-ins "
                       "installed with the program: plugins beside it in a build folder, ") +
            QString::fromUtf8(emu::kInstalledPluginsFolder) + QStringLiteral(" from its folder once installed)."),
        QStringLiteral("DIR"));
    parser.addOption(prefs);
    parser.addOption(plugins);
    // Prints and exits the process itself for --help, --version or an unknown option, so the code
    // below sees only options added above.
    parser.process(app);
    // "a.svg b.svg" gives two arguments and ends here, before any window is made.
    if (parser.positionalArguments().size() > 1) {
        std::cerr << "zidede-desktop: one drawing at most (see zidede-desktop --help)\n";
        return 2;
    }

    desk::DesktopOptions options;
    std::filesystem::path program = emu::RunningProgram();
    // A relative argv[0] is resolved against the current directory: "bin/x" started in /opt
    // becomes /opt/bin/x.
    if (program.empty()) program = std::filesystem::absolute(argv[0]);
    options.pluginsDir = parser.isSet(plugins) ? std::filesystem::path(parser.value(plugins).toStdString())
                                               : emu::DefaultPluginsFolder(program);
    // Without --prefs the field keeps the value DesktopOptions gave it.
    if (parser.isSet(prefs)) options.preferencesFile = parser.value(prefs).toStdString();
    options.fontNamesFile = emu::DefaultFontNamesFile();
    if (!parser.positionalArguments().isEmpty()) options.file = parser.positionalArguments().front();

    // Declared after app, so destroyed before it: widgets must not outlive the QApplication.
    desk::DesktopApp desktop(options);
    desktop.Window().show();
    const int status = QApplication::exec();
    // Quit() runs once the loop has ended, and its failure replaces even a status of 0.
    return desktop.Quit() ? status : 1;
}
