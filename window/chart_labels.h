#pragma once

// The labels on the plot: the departments' names along their lines, the
// value line's equation, the candidates' numbers and the names of the answer
// and the best plan. Each is queued with the places it may take, in order of
// preference, while the marks are drawn and take their own room; then each
// takes its first place clear of everything before it.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <initializer_list>
#include <vector>

class QPainter;

namespace chart {

class LabelPlacer {
  public:
    LabelPlacer(const QRectF& plot, const QFont& font, const QFont& smallFont);

    // Room a mark takes, which no label may cover.
    void Take(const QRectF& rect) { taken_.push_back(rect); }

    QSizeF Size(const QString& text, bool small) const;

    // A label beside a mark of radius `radius` at `at`, upper right first.
    // A required label is placed even where it overlaps; any other is left
    // out when it finds no clear place (the table has its numbers).
    void BesideMark(const QString& text, const QColor& colour, QPointF at, double radius,
                    bool required, bool small);
    // The same, placed before every label queued so far.
    void BesideMarkFirst(const QString& text, const QColor& colour, QPointF at, double radius);
    // A label over a line, at the first of `fractions` along it that has room.
    void AlongLine(const QString& text, const QColor& colour, QPointF from, QPointF to,
                   std::initializer_list<double> fractions, bool required);

    void Paint(QPainter& painter);

  private:
    struct Pending {
        QString text;
        QColor colour;
        std::vector<QRectF> places;
        bool required = false;
        bool small = false;
    };

    Pending AroundMark(const QString& text, const QColor& colour, QPointF at, double radius,
                       bool required, bool small) const;

    QRectF area_;
    QFont font_;
    QFont smallFont_;
    std::vector<QRectF> taken_;
    std::vector<Pending> labels_;
};

}  // namespace chart
