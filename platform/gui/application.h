#pragma once

// The application object: start-up, the message loop, shut-down, and the
// general error report for whatever an event handler throws.
//
// A program makes one TApplication, calls Initialize, creates its forms with
// CreateForm (the first becomes the main form) and calls Run, which returns
// when the main form has been closed.

#include <QApplication>
#include <QLocale>
#include <QString>
#include <exception>
#include <memory>
#include <vector>

#include "platform/gui/form.h"
#include "platform/gui/notify_event.h"
#include "platform/runtime/message_sink.h"

class QTranslator;

namespace platform {

class TApplication : public QApplication {
    Q_OBJECT

  public:
    // `argc` must outlive the application object (Qt keeps a reference).
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Puts the floating-point unit into its start-up state, takes the decimal
    // separator from the user's locale (the run-time half's rule, the same as
    // the batch front end's), loads Qt's own texts in the user's language and
    // routes platform::ShowMessage to the plain message box.
    void Initialize();

    // Creates a form of class T, owned by the application until it ends, and
    // points `reference` at it. The first form created is the main form.
    template <typename T>
    void CreateForm(T*& reference) {
        auto form = std::make_unique<T>();
        reference = form.get();
        AddForm(std::move(form));
    }

    // Shows the main form and runs the message loop until it is closed.
    void Run();

    // Ends the message loop; Run returns.
    void Terminate();

    TForm* MainForm() const { return mainForm_; }

    // The caption of every message box: the program file's name without
    // folder and extension, every letter after the first in lower case.
    const QString& Title() const { return title_; }

    // Calls handler(sender) if there is a handler. An exception that leaves
    // it goes to HandleException instead of unwinding into Qt's event
    // dispatch, which is not exception-safe.
    void Dispatch(const TNotifyEvent& handler, QObject* sender);

    // The general error report: shows `error` with its text, a full stop and
    // an error icon, then returns to whatever loop is running.
    void HandleException(const std::exception_ptr& error);

    // Whether Qt can be expected to find a screen: an X or Wayland display,
    // or a platform named explicitly. Call before constructing the
    // application, which aborts the program when there is none.
    static bool DisplayAvailable();

    // The one line a program prints, on standard error, when it has no
    // display to open its window on: why, and how to run it without a
    // screen. `program` is argv[0].
    static QString NoDisplayLine(const char* program);

  private:
    void AddForm(std::unique_ptr<TForm> form);

    QString title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    MessageSink previousSink_;
    bool sinkInstalled_ = false;
};

// The one application object, while it exists.
extern TApplication* Application;

// The title TApplication derives from the program file at `path`.
QString TitleFromProgramPath(const QString& path);

// Installs Qt's own translations (the line editor's context menu, standard
// dialogs) for `locale`, when Qt ships them. Returns the translator, owned by
// the application, or nullptr when there are none for that language.
QTranslator* InstallQtTranslations(const QLocale& locale);

}  // namespace platform
