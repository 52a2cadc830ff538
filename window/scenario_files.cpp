/*
 * Reads and writes scenario files, and asks the user for a scenario's name, note and path. The
 * dialogs only return what was chosen and touch no file; the caller passes the path on to the
 * reading or writing function. Failures to open, read or write come back as text that names the
 * file in the platform's own path style.
 */
#include "window/scenario_files.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>

#include "analysis/wording.h"
#include "window/text.h"

namespace words = analysis::words;

analysis::ScenarioRead ReadScenarioFile(const QString& path) {
    const std::string shown = QDir::toNativeSeparators(path).toStdString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt,
                analysis::ScenarioUnreadable(shown, file.errorString().toStdString())};
    // One byte past the limit is enough to refuse a file as too large.
    const QByteArray data = file.read(static_cast<qint64>(analysis::kScenarioMaxBytes) + 1);
    // read() hands back whatever it got before a failure, so only error() tells a broken read from
    // a short or empty file.
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt,
                analysis::ScenarioUnreadable(shown, file.errorString().toStdString())};
    // The view borrows the bytes of `data`, which live only until this function returns.
    return analysis::ReadScenario(std::string_view(data.constData(), data.size()), shown);
}

// `status` must not be null: it is set on each return, with the reason on failure and a
// confirmation on success.
bool WriteScenarioFile(const QString& path, const std::string& text, QString* status,
                       const std::function<void()>& beforeReplacing) {
    const std::string shown = QDir::toNativeSeparators(path).toStdString();
    // QSaveFile writes beside the target and renames over it on commit; left
    // uncommitted (a failure, an exception), it removes its temporary file
    // and the old file stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *status = Text(words::CannotOpenFile(shown));
        return false;
    }
    const auto size = static_cast<qint64>(text.size());
    // A partial write counts as a failure, so a truncated scenario never replaces the old one.
    if (file.write(text.data(), size) != size) {
        file.cancelWriting();
        *status = Text(words::CannotWriteFile(shown));
        return false;
    }
    // Runs once the new text is written but before the target is touched, so the old file is still
    // there to be read. An empty function is skipped.
    if (beforeReplacing) beforeReplacing();
    // Writing out the last data and renaming can still fail here, so success is reported only
    // after this.
    if (!file.commit()) {
        *status = Text(words::CannotWriteFile(shown));
        return false;
    }
    *status = Text(words::Saved(shown));
    return true;
}

// `name` and `note` fill the fields at first and receive the edited texts only on OK; cancelling
// leaves both as they were.
bool AskScenarioDetails(QWidget* parent, QString* name, QString* note) {
    QDialog dialog(parent);
    dialog.setWindowTitle(Text(words::MnemonicFree(words::kSaveScenario)));
    auto* nameField = new QLineEdit(*name, &dialog);
    nameField->setAccessibleName(Text(words::kScenarioNameName));
    auto* noteField = new QPlainTextEdit(*note, &dialog);
    noteField->setAccessibleName(Text(words::kScenarioNoteName));
    // Tab leaves the note for the buttons rather than typing a tab into it.
    noteField->setTabChangesFocus(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* form = new QFormLayout(&dialog);
    auto* nameLabel = new QLabel(Text(words::kScenarioNameCaption), &dialog);
    nameLabel->setBuddy(nameField);
    auto* noteLabel = new QLabel(Text(words::kScenarioNoteCaption), &dialog);
    noteLabel->setBuddy(noteField);
    form->addRow(nameLabel, nameField);
    form->addRow(noteLabel, noteField);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return false;
    *name = nameField->text();
    *note = noteField->toPlainText();
    return true;
}

// An empty result means that the user cancelled.
QString AskWhereToSaveScenario(QWidget* parent, const QString& suggested) {
    const QString suffix = Text(analysis::kScenarioExtension);
    QString path =
        QFileDialog::getSaveFileName(parent, Text(words::MnemonicFree(words::kSaveScenario)),
                                     suggested, Text(words::kScenarioFilter));
    if (!path.isEmpty() && !path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
    return path;
}

// Empty when the user cancels; `folder` is where the dialog starts.
QString AskWhichScenario(QWidget* parent, const QString& folder) {
    return QFileDialog::getOpenFileName(parent, Text(words::MnemonicFree(words::kOpenScenario)),
                                        folder, Text(words::kScenarioFilter));
}
