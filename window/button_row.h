#pragma once

// The row under the analysis window's scrolling part: the buttons that copy
// the text and save the report and the chart, left to right in tab order,
// and under them the status line (what was saved or copied, or why not)
// while it has something to say.

#include <QWidget>

class FlowLayout;
class TabChain;
class QLabel;
class QPushButton;

class ButtonRow : public QWidget {
    Q_OBJECT

  public:
    explicit ButtonRow(QWidget* parent = nullptr);

    QLabel* Status() const { return status_; }
    void SetStatus(const QString& text);
    // Nothing to save after a bad entry.
    void SetSavingEnabled(bool enabled);
    // Another button at the end of the row (the comparison's, the CSV's);
    // its owner chains its focus.
    void Append(QPushButton* button);

    // Puts the buttons into the tab order after `previous`, left to right;
    // returns the last of them.
    void ChainFocus(TabChain& chain) const;

  signals:
    void CopyClicked();
    void SavePdfClicked();
    void SavePngClicked();
    void SaveSvgClicked();
    void OpenScenarioClicked();
    void SaveScenarioClicked();

  private:
    FlowLayout* row_;
    QLabel* status_;
    QPushButton* copy_;
    QPushButton* savePdf_;
    QPushButton* savePng_;
    QPushButton* saveSvg_;
    QPushButton* openScenario_;
    QPushButton* saveScenario_;
};
