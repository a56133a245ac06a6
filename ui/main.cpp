// The program quorvi. SIGTERM, SIGINT and SIGHUP close it as its close box does
// (TerminationSignals, TMainWindowForm::EndOnSignal); the desktop's log-out saves the
// configuration when the session asks for it.
//
// QUORVI_CLOSE_AFTER_MS (tests only): when set to a number of milliseconds, the main window
// is closed that long after it is shown, exactly as a user's close would, so that a test can
// run the whole program and check what closing saved.
#include "Classes/mlog.h"
#include "ui/MainWindowForm.h"
#include "ui/PopupSliders.h"
#include "ui/ProgramIcons.h"
#include "ui/TerminationSignals.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// "/c <file>" names the start configuration, whatever the length of its path.
void ParseStartOptions(int argc, char** argv)
{
    StartConfigPath.clear();
    if (argc < 2)
        return;
    std::string option = argv[1];
    for (char& c : option)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (option != "/c")
        return;
    StartConfigPath = argc > 2 ? argv[2] : "";
}

void CloseLaterWhenAsked(TMainWindowForm& window)
{
    const char* delay = std::getenv("QUORVI_CLOSE_AFTER_MS");
    if (delay && *delay)
        QTimer::singleShot(std::atoi(delay), &window, [&window] { window.close(); });
}

}  // namespace

int main(int argc, char** argv)
{
    LogEnabled = ReadLogMode();
    ParseStartOptions(argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(AppTitle));
    // The About box's picture, installed as the icon of the desktop entry quorvi.desktop.
    QApplication::setWindowIcon(ProgramIcon("about-program"));
    QApplication::setDesktopFileName("quorvi");
    // Made before the start-up: a signal that comes while the program starts waits in the
    // pipe for the first event loop, a question's or the program's.
    const TerminationSignals terminationSignals;
    try {
        auto window = std::make_unique<TMainWindowForm>();
        const PopupSliderWindows sliders;
        QObject::connect(&terminationSignals, &TerminationSignals::Received, window.get(),
                         &TMainWindowForm::EndOnSignal);
        QObject::connect(&application, &QGuiApplication::commitDataRequest, window.get(),
                         [&window](QSessionManager&) { window->SaveConfigurationForLogOut(); });
        switch (window->Start()) {
        case TMainWindowForm::StartupResult::Failed: return 1;
        case TMainWindowForm::StartupResult::Declined: return 0;
        case TMainWindowForm::StartupResult::Ready: break;
        }
        window->show();
        CloseLaterWhenAsked(*window);
        // A signal taken during the start-up has left the loops already; a new one would wait.
        const int result = window->EndingOnSignal() ? 0 : QApplication::exec();
        // Whatever ended the loop, the close box's close runs, once.
        window->close();
        return result;
    } catch (...) {
        return 1;
    }
}
