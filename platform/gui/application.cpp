#include "platform/gui/application.h"

#include <QFileInfo>
#include <QLocale>
#include <cassert>
#include <string_view>

#include "platform/gui/message_box.h"
#include "platform/runtime/arithmetic.h"
#include "platform/runtime/error_report.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/float_format.h"

namespace platform {

TApplication* Application = nullptr;

QString TitleFromProgramPath(const QString& path) {
    // completeBaseName drops only the last extension, as a program file has one.
    const QString name = QFileInfo(path).completeBaseName();
    return name.left(1) + name.mid(1).toLower();
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    assert(Application == nullptr);
    Application = this;
    title_ = TitleFromProgramPath(applicationFilePath());
    // The program ends when its main form closes, not when its last window
    // does; Run and TForm's close event see to that.
    setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    // Forms are widgets and must go before QApplication does.
    forms_.clear();
    if (sinkInstalled_) SetMessageSink(std::move(previousSink_));
    Application = nullptr;
}

void TApplication::Initialize() {
    SetFpuState();
    CurrentFormatSettings().decimalSeparator = QLocale::system().decimalPoint().toStdString();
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

bool TApplication::DisplayAvailable() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace platform
