#include "window/flow_layout.h"

#include <QHBoxLayout>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kFallbackSpacing = 6;

}  // namespace

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int FlowLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return items_.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    return items_.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const {
    return {};
}

bool FlowLayout::hasHeightForWidth() const {
    return true;
}

int FlowLayout::heightForWidth(int width) const {
    return Arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size.grownBy(margins);
}

QSize FlowLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        if (width > 0) width += Gap();
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    return QSize(width, height).grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int FlowLayout::Arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.left();
    int y = area.top();
    int lineHeight = 0;
    // The items of the line being filled, placed once it is full: to the
    // right of the area when the flow is right-aligned.
    std::vector<std::pair<QLayoutItem*, QRect>> line;
    const auto flush = [&] {
        const int shift = rightAligned_ && !line.empty()
                              ? std::max(0, area.right() - line.back().second.right())
                              : 0;
        if (place)
            for (const auto& [item, geometry] : line)
                item->setGeometry(geometry.translated(shift, 0));
        line.clear();
    };
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        // Never wider than the line: a lone item too wide for it shrinks,
        // and one whose text wraps grows taller for it.
        QSize hint = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
        if (item->hasHeightForWidth()) hint.setHeight(item->heightForWidth(hint.width()));
        if (x > area.left() && x + hint.width() > area.right() + 1) {
            flush();
            x = area.left();
            y += lineHeight + Gap();
            lineHeight = 0;
        }
        line.emplace_back(item, QRect(QPoint(x, y), hint));
        x += hint.width() + Gap();
        lineHeight = std::max(lineHeight, hint.height());
    }
    flush();
    return y + lineHeight - rect.top() + contentsMargins().bottom();
}

int FlowLayout::Gap() const {
    // The style's spacing where it has one; some styles leave it to pairs of
    // controls, which a flow of mixed items cannot use.
    const int styled = spacing();
    return styled >= 0 ? styled : kFallbackSpacing;
}

QWidget* KeptTogether(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* group = new QWidget(parent);
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) layout->addWidget(widget);
    return group;
}
