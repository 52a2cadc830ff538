#pragma once

// The labels on the plot: the departments' names along their lines, the
// value line's equation, each whole plan's candidates ("3, 5") and the
// names of the answer and the best plan. Each is queued with the places it
// may take, in order of preference, while the marks are drawn and take
// their own room; then each takes its first place clear of everything
// before it. A point's label tries rings of places ever farther out, and
// one placed away from its point gets a leader line to it, so that where
// points crowd every label is still there and says whose it is.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

class QPainter;

namespace chart {

// A label as placed: its text, its box, and where its leader line ends
// (at the edge of the point's mark) when it stands away from its point.
struct PlacedLabel {
    QString text;
    QRectF rect;
    QPointF point;  // the point it names (a line's label: its place's centre)
    bool ofPoint = false;
    std::optional<QPointF> leader;
};

class LabelPlacer {
  public:
    LabelPlacer(const QRectF& plot, const QFont& font, const QFont& smallFont);

    // Room a mark takes, which no label may cover; a label that finds no
    // clear place may still overlap it, least of all places.
    void Take(const QRectF& rect) { taken_.push_back(rect); }
    // Room that no label covers at all (the answer's ring, the best plan's
    // star): a place over it is never taken.
    void TakeForGood(const QRectF& rect) {
        taken_.push_back(rect);
        blocked_.push_back(rect);
    }

    QSizeF Size(const QString& text, bool small) const;

    // A label beside a mark of radius `radius` at `at`, upper right first.
    // A required label is placed even where it overlaps; any other is left
    // out when it finds no clear place.
    void BesideMark(const QString& text, const QColor& colour, QPointF at, double radius,
                    bool required, bool small);
    // The same, placed before every label queued so far.
    void BesideMarkFirst(const QString& text, const QColor& colour, QPointF at, double radius);
    // A point's own label (small): beside it where there is room, else
    // farther out with a leader line; always placed.
    void ForPoint(const QString& text, const QColor& colour, QPointF at, double radius);
    // A label over a line, at the first of `fractions` along it that has room.
    void AlongLine(const QString& text, const QColor& colour, QPointF from, QPointF to,
                   std::initializer_list<double> fractions, bool required);

    // Decides every label's place; Paint draws them there.
    std::vector<PlacedLabel> Place();
    void Paint(QPainter& painter, const std::vector<PlacedLabel>& placed) const;

  private:
    struct Pending {
        QString text;
        QColor colour;
        std::vector<QRectF> places;
        bool required = false;
        bool small = false;
        QPointF point;
        bool ofPoint = false;
        // From this place on, the label stands away from its point.
        std::size_t firstAway = 0;
        // Placed in this order: the answer's and the best plan's names,
        // then the points' labels, then the lines'.
        int rank = 2;
        double radius = 0;  // of the mark a point's label names
    };

    Pending AroundMark(const QString& text, const QColor& colour, QPointF at, double radius,
                       bool required, bool small, double extra = 0) const;

    QRectF area_;
    QFont font_;
    QFont smallFont_;
    std::vector<QRectF> taken_;
    std::vector<QRectF> blocked_;
    std::vector<Pending> labels_;
    std::vector<QColor> colours_;  // of the placed labels, in Place()'s order
    std::vector<bool> small_;
};

}  // namespace chart
