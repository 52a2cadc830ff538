#pragma once

// The scenario file on disk, for the window: asking for its name, note and
// place; reading it (refused files say why and change nothing) and writing
// it safely, a temporary file renamed over the old one, so that a save that
// fails or is cut short never leaves half a file.

#include <QString>
#include <functional>

#include "analysis/scenario.h"

class QWidget;

// Reads the file at `path`; the refusal names it as the user knows it.
analysis::ScenarioRead ReadScenarioFile(const QString& path);

// Writes `text` to `path` through a temporary file in the same folder that
// replaces the old file only once it is whole; `status` says what came of
// it. `beforeReplacing`, when set, runs between the writing and the renaming
// (a test cuts the save short there).
bool WriteScenarioFile(const QString& path, const std::string& text, QString* status,
                       const std::function<void()>& beforeReplacing = {});

// Asks for the scenario's name and note, filled in with the current ones;
// false when the user cancelled.
bool AskScenarioDetails(QWidget* parent, QString* name, QString* note);
// Asks where to save (the suffix added when left out) or which file to open;
// empty when the user cancelled.
QString AskWhereToSaveScenario(QWidget* parent, const QString& suggested);
QString AskWhichScenario(QWidget* parent, const QString& folder);
