#include "platform/gui/application.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <QTranslator>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/gui/message_box.h"
#include "platform/runtime/arithmetic.h"
#include "platform/runtime/error_report.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/float_format.h"

namespace platform {

TApplication* Application = nullptr;

namespace {

// Qt cannot start without a platform to draw on: when the display it is
// pointed at cannot be reached, it prints a page of plugin diagnostics and
// aborts. While QApplication is being constructed, its messages are held
// back; if it gives up on its platform, the program says so in one line and
// exits with status 1, and otherwise the held messages go out as usual.
class PlatformStartGuard {
  public:
    static void Begin(const char* program) {
        Instance().program_ = program;
        Instance().previous_ = qInstallMessageHandler(&PlatformStartGuard::Hold);
    }

    static void End() {
        PlatformStartGuard& guard = Instance();
        qInstallMessageHandler(guard.previous_);
        std::vector<Held> held;
        {
            const std::lock_guard lock(guard.mutex_);
            held.swap(guard.held_);
        }
        for (const Held& message : held) message.SendTo(guard.previous_);
    }

  private:
    struct Held {
        QtMsgType type;
        QByteArray file, function, category;
        int line;
        QString text;

        void SendTo(QtMessageHandler handler) const {
            handler(type,
                    QMessageLogContext(file.constData(), line, function.constData(),
                                       category.constData()),
                    text);
        }
    };

    static PlatformStartGuard& Instance() {
        static PlatformStartGuard guard;
        return guard;
    }

    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        PlatformStartGuard& guard = Instance();
        if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
            const QByteArray line = TApplication::NoDisplayLine(guard.program_).toLocal8Bit();
            std::fprintf(stderr, "%s\n", line.constData());
            std::fflush(stderr);
            // Nothing half-built is torn down: the application object is
            // still inside its constructor.
            std::_Exit(1);
        }
        if (type == QtFatalMsg) {
            // Any other fatal error keeps Qt's own report, after what led to it.
            End();
            guard.previous_(type, context, text);
            return;
        }
        const std::lock_guard lock(guard.mutex_);
        guard.held_.push_back(
            {type, context.file, context.function, context.category, context.line, text});
    }

    const char* program_ = nullptr;
    QtMessageHandler previous_ = nullptr;
    std::mutex mutex_;  // Qt may report from a thread it starts
    std::vector<Held> held_;
};

// Drops the notices a user can do nothing about and passes every other
// message on. Without XDG_RUNTIME_DIR Qt picks a private folder of its own
// and works as well; saying so on every start is only noise.
QtMessageHandler nextHandler = nullptr;

void DropUnactionable(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg &&
        text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    nextHandler(type, context, text);
}

// Starts the guard on the way into QApplication's constructor, which must
// run under it; hands `argc` on unchanged.
int& GuardPlatformStart(int& argc, char** argv) {
    if (nextHandler == nullptr) nextHandler = qInstallMessageHandler(&DropUnactionable);
    PlatformStartGuard::Begin(argc > 0 ? argv[0] : "");
    return argc;
}

// The Wayland display named by WAYLAND_DISPLAY, when its socket is not
// there, or empty. Nothing can be drawn on it, and asking the Wayland
// library to try makes it print an error line of its own.
QString unreachableWayland;

bool WaylandSocketMissing() {
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty()) return false;
    QString path = name;
    if (!QDir::isAbsolutePath(path)) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty()) return true;
        path = runtime + QLatin1Char('/') + name;
    }
    return !QFileInfo::exists(path);
}

// Qt's own dialogs keep a history (the file dialog's recent folders) in a
// settings file, ~/.config/QtProject.conf, and read it back the next time;
// this program reads and writes no file of its own accord. Settings files
// are put under the null device, where none can be read or made. (On
// Windows, Qt's native settings are the registry, which this does not
// reach.)
void KeepNoSettings() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, QProcess::nullDevice());
}

}  // namespace

QString TitleFromProgramPath(const QString& path) {
    // completeBaseName drops only the last extension, as a program file has one.
    const QString name = QFileInfo(path).completeBaseName();
    return name.left(1) + name.mid(1).toLower();
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(GuardPlatformStart(argc, argv), argv) {
    PlatformStartGuard::End();
    assert(Application == nullptr);
    Application = this;
    title_ = TitleFromProgramPath(applicationFilePath());
    // The program ends when its main form closes, not when its last window
    // does; Run and TForm's close event see to that.
    setQuitOnLastWindowClosed(false);
    KeepNoSettings();
    // Form descriptions name the original system's dialog font, which no
    // free system has. Liberation Sans has its widths, so that labels laid
    // out for it fit their cells; any default sans serif is much wider.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

TApplication::~TApplication() {
    // Forms are widgets and must go before QApplication does.
    forms_.clear();
    if (sinkInstalled_) SetMessageSink(std::move(previousSink_));
    Application = nullptr;
}

void TApplication::Initialize() {
    SetFpuState();
    LoadFormatSettingsFromLocale();
    InstallQtTranslations(QLocale::system());
    previousSink_ = SetMessageSink([](std::string_view text) {
        ShowPlainMessage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    });
    sinkInstalled_ = true;
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
    if (mainForm_ == nullptr) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::Run() {
    if (mainForm_ == nullptr) return;
    mainForm_->show();
    exec();
}

void TApplication::Terminate() {
    quit();
}

void TApplication::Dispatch(const TNotifyEvent& handler, QObject* sender) {
    if (!handler) return;
    try {
        handler(sender);
    } catch (...) {
        HandleException(std::current_exception());
    }
}

void TApplication::HandleException(const std::exception_ptr& error) {
    // A failed run may have left the floating-point unit in any state; the
    // box and everything after it run with the start-up setting again.
    SetFpuState();
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = QString::fromStdString(ErrorReportText(e));
    } catch (...) {
        text = QString::fromStdString(ErrorReportText(Exception("Unknown exception")));
    }
    ShowErrorReport(text);
}

QString TApplication::NoDisplayLine(const char* program) {
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString wayland =
        unreachableWayland.isEmpty() ? qEnvironmentVariable("WAYLAND_DISPLAY") : unreachableWayland;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    QStringList unreachable;
    if (!display.isEmpty()) unreachable.append(QStringLiteral("DISPLAY=") + display);
    if (!wayland.isEmpty()) unreachable.append(QStringLiteral("WAYLAND_DISPLAY=") + wayland);
    QString why;
    if (!unreachable.isEmpty())
        why = unreachable.join(QStringLiteral(" and ")) + QStringLiteral(" cannot be reached");
    else if (!platform.isEmpty())
        why = QStringLiteral("the Qt platform \"%1\" could not be started").arg(platform);
    else
        why = QStringLiteral("DISPLAY is not set");
    const QString path = QString::fromLocal8Bit(program);
    return QStringLiteral(
               "%1: no display to open the window on (%2); "
               "to run it without a screen use: xvfb-run -a %3")
        .arg(QFileInfo(path).fileName(), why, path);
}

bool TApplication::DisplayAvailable() {
    // A Wayland display without its socket is left out of Qt's reach, so
    // that the X display, if any, is tried without the Wayland library's
    // error line first; the line about no display still names it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && WaylandSocketMissing()) {
        unreachableWayland = qEnvironmentVariable("WAYLAND_DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
    }
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QTranslator* InstallQtTranslations(const QLocale& locale) {
    // qtbase holds the texts of every Qt module this program uses. The
    // translator lives as long as the application.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

}  // namespace platform
