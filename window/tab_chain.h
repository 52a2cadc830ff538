#pragma once

// The tab order of the analysis window, built panel by panel: each panel
// names its own controls in their order, and the window puts the panels one
// after another. Qt keeps one chain per window and setTabOrder moves one
// widget, so a panel's order holds only once each of its controls has been
// moved, in turn, behind the one before it, after the panel is in its window.

#include <QWidget>
#include <initializer_list>

// Puts `widgets` into the tab order right after `previous` (when there is
// one), each after the one before it; returns the last of them.
inline QWidget* ChainAfter(QWidget* previous, std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets) {
        if (previous != nullptr) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    return previous;
}
