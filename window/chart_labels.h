#pragma once

// The labels on the plot: the names of the answer and the best plan, each
// whole plan's candidates ("3, 5") and the number of a corner without a
// whole plan, the departments' names along their lines and the value line's
// equation. Each is queued with the places it may take, in order of
// preference, while the marks are drawn and take their own room; then they
// are placed in that order (by kind, then as queued), each at its first
// place that is clear. The web page places its labels by the same rules:
//
// - No label ever covers another label (they stay a pixel apart), the
//   answer's ring or the best plan's star; every label lies on the plot.
// - A name and a point's label stand beside their point, nearer to it than
//   to any other labelled point; where no place beside it is clear, on
//   rings ever farther out (kRings), with a leader line to the edge of the
//   point's mark. Where no place is clear of the marks, the one over the
//   least of them; where every place covers a label, the ring or the star,
//   the one over the least of everything (labels counting a hundred times
//   the marks): they are always placed.
// - A department's name is centred on its line at one of kLineFractions
//   along it: the first clear of everything that crosses no other
//   department's line, else the first clear of everything, else the one
//   over the least of the marks; where every place covers a label, the
//   ring or the star it is left out (the legend names every line by its
//   colour).
// - The value line's equation goes by the same rule, every department's
//   line counting as another, but only where it touches nothing.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace chart {

// How much farther out than beside its mark each ring of places around a
// point lies, in pixels; eight places on each, the corners first.
inline constexpr std::array<double, 6> kRings = {0, 10, 22, 36, 54, 76};

// The places along a line, as fractions of it from its start: every 5 %
// from 5 to 95 %, nearest the middle first, of two alike the nearer the
// start.
inline constexpr std::array<double, 19> kLineFractions = [] {
    std::array<double, 19> fractions{};
    fractions[0] = 0.5;
    for (std::size_t step = 1; step <= 9; ++step) {
        fractions[2 * step - 1] = static_cast<double>(10 - step) / 20;
        fractions[2 * step] = static_cast<double>(10 + step) / 20;
    }
    return fractions;
}();

// The kinds of label, in the order they are placed.
enum class LabelKind {
    kMarkName,   // "ответ программы", "лучший целый план"
    kPoint,      // "3, 5"
    kLine,       // a department's name
    kValueLine,  // "15x + 12,5y = 830"
};

// A label as placed: its text, its box, and where its leader line ends
// (at the edge of the point's mark) when it stands away from its point.
struct PlacedLabel {
    QString text;
    QRectF rect;
    QPointF point;  // the point it names (a line's label: its line's middle)
    LabelKind kind = LabelKind::kPoint;
    std::optional<QPointF> leader;
};

class LabelPlacer {
  public:
    LabelPlacer(const QRectF& plot, const QFont& font, const QFont& smallFont);

    // Room a mark takes, which a label covers only where it finds no clear
    // place, least of all places.
    void Take(const QRectF& rect) { taken_.push_back(rect); }
    // Room that no label covers (the answer's ring, the best plan's star).
    void TakeForGood(const QRectF& rect) {
        taken_.push_back(rect);
        blocked_.push_back(rect);
    }

    QSizeF Size(const QString& text, bool small) const;

    // The name of the mark of radius `radius` at `at` (the answer's ring,
    // the best plan's star).
    void ForMark(const QString& text, const QColor& colour, QPointF at, double radius);
    // A point's own label (small), for a mark of radius `radius` at `at`.
    void ForPoint(const QString& text, const QColor& colour, QPointF at, double radius);
    // A department's name on its line from `from` to `to`.
    void AlongLine(const QString& text, const QColor& colour, QPointF from, QPointF to);
    // The value line's equation.
    void ForValueLine(const QString& text, const QColor& colour, QPointF from, QPointF to);

    // Decides every label's place; Paint draws them there.
    std::vector<PlacedLabel> Place();
    void Paint(QPainter& painter, const std::vector<PlacedLabel>& placed) const;

  private:
    struct Pending {
        QString text;
        QColor colour;
        LabelKind kind = LabelKind::kPoint;
        bool small = false;
        QPointF point;
        double radius = 0;  // of the mark a name or a point's label stands by
        std::vector<QRectF> places;
        // From this place on, the label stands away from its point.
        std::size_t firstAway = 0;
        int line = -1;  // a department's name: its line among lines_
    };

    // The rings of places around a mark, beside it first.
    Pending AroundMark(const QString& text, const QColor& colour, LabelKind kind, QPointF at,
                       double radius, bool small) const;
    Pending OnLine(const QString& text, const QColor& colour, LabelKind kind, QPointF from,
                   QPointF to) const;
    // The place a label takes, or none.
    std::optional<std::size_t> Choose(const Pending& label, const std::vector<QRectF>& labels,
                                      const std::vector<QPointF>& points) const;

    QRectF area_;
    QFont font_;
    QFont smallFont_;
    std::vector<QRectF> taken_;
    std::vector<QRectF> blocked_;
    std::vector<Pending> labels_;
    std::vector<std::pair<QPointF, QPointF>> lines_;  // the departments' lines
    std::vector<QColor> colours_;                     // of the placed labels, in Place()'s order
    std::vector<bool> small_;
};

}  // namespace chart
