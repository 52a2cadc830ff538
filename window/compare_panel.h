#pragma once

// Two scenarios side by side in the analysis window: the grid as pinned
// ("А") beside the grid as edited on ("Б"). The section shows what the core
// decided (analysis/compare.h): the sentences, the table of both columns,
// and one chart with both regions in their own colours; and it holds the
// row of controls that starts and ends a comparison and saves the
// departments' table and the curve's points as CSV.

#include <QObject>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "analysis/compare.h"
#include "analysis/view.h"

class QAction;
class QLabel;
class QPainter;
class QPushButton;
class QTableWidget;
class TabChain;

// The chart of both regions. Paints itself, on screen and into a PDF.
class CompareChartWidget : public QWidget {
  public:
    explicit CompareChartWidget(QWidget* parent = nullptr);
    void SetChart(const analysis::CompareChart* chart, const analysis::Format& format);
    // Paints the chart into `bounds`: plot, ticks, regions, best plans,
    // labels, then the legend and notes under the plot.
    void Render(QPainter& painter, const QRectF& bounds) const;
    QSize sizeHint() const override { return {640, 400}; }
    QSize minimumSizeHint() const override { return {300, 260}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<analysis::CompareChart> chart_;
    analysis::Format format_;
};

// What the CSV buttons save.
enum class CsvFile { kDepartments, kCurve };

class CompareSection : public QObject {
    Q_OBJECT

  public:
    explicit CompareSection(QWidget* window);

    // The comparison itself, for the scrolling part (hidden until a grid is
    // pinned), and the buttons, for the window's row of buttons: "Сравнить…"
    // and the CSV files' menu.
    QWidget* Panel() const { return panel_; }
    std::array<QPushButton*, 2> Buttons() const { return {compare_, csv_}; }
    // The panel's controls, where it stands, and the row's, before the
    // window's buttons.
    void ChainPanel(TabChain& chain) const;
    void ChainControls(TabChain& chain) const;

    // Follows the window's view (which must outlive this section): the
    // comparison is made again against the pinned grid.
    void Show(const analysis::View& current);
    // Pins the view shown as "А"; what is edited from now on is "Б".
    void Pin();
    // Pins the scenario in the file at `path` as "А", named by its name (or
    // the file's); the grid as it is stays "Б". False, with the reason as
    // the status, when the file is refused: nothing changes then.
    bool PinFile(const QString& path);
    void End();

    bool Comparing() const { return pinned_.has_value(); }
    const analysis::Comparison* Comparison() const { return comparison_ ? &*comparison_ : nullptr; }
    CompareChartWidget* Chart() const { return chart_; }
    QTableWidget* Table() const { return table_; }
    QLabel* Sentences() const { return sentences_; }
    // The comparison as the clipboard takes it; empty when not comparing.
    std::string AsText() const;

    // Writes the CSV file; false, with the reason as the status, when there
    // is nothing to write or the file cannot be written.
    bool SaveCsv(CsvFile kind, const QString& path);

  signals:
    void StatusChanged(const QString& status);

  private:
    void Update();
    void AskAndSaveCsv(CsvFile kind);
    void AskAndPinFile();
    void ShowPanel();

    QWidget* window_;
    const analysis::View* current_ = nullptr;
    std::optional<analysis::View> pinned_;
    std::string pinnedName_;
    std::optional<analysis::Comparison> comparison_;
    QWidget* panel_;
    QLabel* title_;
    QLabel* sentences_;
    QTableWidget* table_;
    CompareChartWidget* chart_;
    QPushButton* end_;
    QPushButton* compare_;
    QAction* pinGrid_;
    QAction* pinFile_;
    QPushButton* csv_;
    QAction* departmentsCsv_;
    QAction* curveCsv_;
};

// The comparison on an A4 page of its own, for the PDF: the title, the
// sentences, the table and the chart.
void RenderComparePage(QPainter& painter, const QRectF& page,
                       const analysis::Comparison& comparison, const CompareChartWidget& chart);
