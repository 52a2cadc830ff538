#pragma once

// How the analysis window's tables fit their width: the short columns (a
// number, a plan, a value) keep their texts whole on one line, the long ones
// (departments, a corner, a verdict) share what is left and wrap; the rows
// are as tall as their wrapped texts and the table as tall as its rows, so
// that neither scrolls. The candidates' and the departments' tables share it.

#include <QHeaderView>
#include <QTableView>
#include <vector>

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

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::vector<int> wrapped_;
    int narrowest_;
    int emptyRows_;
};

// A header whose texts wrap at spaces to the width of their column, so
// that a long header needs no wider column than its longest word; it is as
// tall as its tallest wrapped text.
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
