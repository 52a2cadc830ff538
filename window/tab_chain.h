#pragma once

// The tab order of the analysis window, built panel by panel: each panel
// adds its own controls in their order, and the window adds the panels one
// after another. Qt keeps one circular chain for all of a window's widgets,
// the scroll areas and the tab widget included; from the last control, Tab
// would go on through those to whatever the chain holds next (the tab bar,
// behind the tab widget), never back to the first price. So the window
// moves the focus along this chain itself: every control in reading order,
// the last one followed by the first.

#include <QWidget>
#include <initializer_list>
#include <vector>

class TabChain {
  public:
    // Puts `widgets` next in the order, each after the one before it (in
    // Qt's chain too, for whatever else reads it).
    void Add(std::initializer_list<QWidget*> widgets) {
        for (QWidget* widget : widgets) {
            if (!widgets_.empty()) QWidget::setTabOrder(widgets_.back(), widget);
            widgets_.push_back(widget);
        }
    }

    // The control after `from` (before it, going back) that can take the
    // focus now: shown (its tab is the current one), enabled, taking Tab;
    // round from the last to the first. `from` may be a control of the
    // chain or inside one; from anywhere else, the first (the last, going
    // back). Null when none can take the focus.
    QWidget* Next(const QWidget* from, bool forward) const {
        const int count = static_cast<int>(widgets_.size());
        int at = IndexOf(from);
        if (at < 0) at = forward ? count - 1 : 0;
        for (int step = 1; step <= count; ++step) {
            const int i = ((forward ? at + step : at - step) % count + count) % count;
            QWidget* widget = widgets_[static_cast<std::size_t>(i)];
            if (widget->isVisible() && widget->isEnabled() &&
                (widget->focusPolicy() & Qt::TabFocus) != 0)
                return widget;
        }
        return nullptr;
    }

    // Whether `widget` is a control of the chain or inside one.
    bool Holds(const QWidget* widget) const { return IndexOf(widget) >= 0; }

  private:
    int IndexOf(const QWidget* from) const {
        for (const QWidget* widget = from; widget != nullptr; widget = widget->parentWidget()) {
            for (std::size_t i = 0; i < widgets_.size(); ++i)
                if (widgets_[i] == widget) return static_cast<int>(i);
        }
        return -1;
    }

    std::vector<QWidget*> widgets_;
};
