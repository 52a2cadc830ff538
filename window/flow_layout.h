#pragma once

// A layout that sets its items in a line, left to right, and starts a new
// line where the next item would not fit: a row of controls that stays
// whole, on more lines, when the window is narrow or the scale large. Each
// item keeps its preferred size; a group that must stay together (a label
// and its field) goes in as one widget.

#include <QLayout>
#include <QList>
#include <initializer_list>

class FlowLayout : public QLayout {
  public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;
    FlowLayout(const FlowLayout&) = delete;
    FlowLayout& operator=(const FlowLayout&) = delete;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    // As narrow as the widest item, on as many lines as it takes.
    QSize minimumSize() const override;
    // Everything on one line.
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

    // Each line's items at its right end rather than its left.
    void SetRightAligned(bool right) { rightAligned_ = right; }

  private:
    // Places the items in `rect` (or only measures, when `place` is false);
    // returns the height they take.
    int Arrange(const QRect& rect, bool place) const;
    // Between items and between lines.
    int Gap() const;

    QList<QLayoutItem*> items_;
    bool rightAligned_ = false;
};

// A new widget under `parent` that holds `widgets` side by side, for a flow
// to keep on one line.
QWidget* KeptTogether(QWidget* parent, std::initializer_list<QWidget*> widgets);
