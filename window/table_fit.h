#pragma once

// How the analysis window's tables fit their width: the short columns (a
// number, a plan, a value) keep their texts whole on one line, the long ones
// (departments, a corner, a verdict) share what is left and wrap, each as
// wide as its longest word where the room allows; the rows are as tall as
// their wrapped texts and the table as tall as its rows, so that it never
// scrolls up and down. No column is narrower than its longest word (a
// number, "99.13 %" as one, is a word): where the room does not hold them
// side by side, the table scrolls sideways inside itself, and no number or
// word is ever broken. The candidates' and the departments' tables share it.

#include <QHeaderView>
#include <QSizeF>
#include <QString>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

class QFont;
class QPainter;

// `text` wrapped to `width` in `font`, at spaces where it can be, anywhere
// in a word too long for the width: the size it takes; painted into
// `rect` (aligned as `alignment` says) when `painter` is given.
QSizeF WrappedText(const QString& text, const QFont& font, double width,
                   QPainter* painter = nullptr, const QRectF& rect = {},
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// Paints a cell's text wrapped as WrappedText does; its height is the
// wrapped text's at the column's width.
class WrappingDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height the cell takes at a column `width` wide.
    int HeightAt(const QStyleOptionViewItem& base, const QModelIndex& index, int width) const;
    // Its longest word, with the cell's margins.
    int LongestWord(const QStyleOptionViewItem& base, const QModelIndex& index) const;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

class FittedTable : public QTableView {
    Q_OBJECT

  public:
    // `wrapped`: the long columns, the last of which takes whatever room is
    // over, none narrower than `narrowest` (narrower, it would take a line
    // for every word); `emptyRows`: the lines kept for a table without
    // rows, so that it does not jump when rows come back.
    FittedTable(std::vector<int> wrapped, int narrowest, int emptyRows, QWidget* parent = nullptr);

    // Gives the columns their widths for the table's width now and the rows
    // and the table their heights.
    void Fit();
    // Where the table has less room than its long columns take at their
    // narrowest: by default it keeps that width (the window then scrolls
    // sideways); with this set, in a place that never scrolls sideways, it
    // takes what room there is and scrolls sideways inside itself.
    void SetShrinksToFit(bool shrinks) { shrinksToFit_ = shrinks; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::vector<int> wrapped_;
    int narrowest_;
    int emptyRows_;
    bool shrinksToFit_ = false;
    WrappingDelegate* delegate_;
};

// A header whose texts wrap at spaces to the width of their column, so
// that a long header needs no wider column than its longest word (and a
// word longer than a narrow column wraps too); it is as tall as its tallest
// wrapped text.
class WrappingHeader : public QHeaderView {
    Q_OBJECT

  public:
    explicit WrappingHeader(QWidget* parent = nullptr);
    // As tall as the tallest text wrapped to its column's width now.
    void Fit();

  protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
