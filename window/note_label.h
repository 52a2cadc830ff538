#pragma once

// A note that shows only now and then (a refused price, a refused
// percentage, results shown at other prices): it carries its accessible name
// only while it shows, so that a screen reader, which lists a hidden widget
// too, never announces an error that is not there.

#include <QLabel>
#include <QString>

inline void SetNote(QLabel& note, const QString& text, const QString& name) {
    note.setText(text);
    note.setVisible(!text.isEmpty());
    note.setAccessibleName(text.isEmpty() ? QString() : name);
    note.setAccessibleDescription(text);
}
