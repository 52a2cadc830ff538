/*
 * Works out where labels, axis ticks and plot rectangles go in the two pictures, as plain pixel
 * geometry without drawing anything. LayOutChart first settles the frame, whose left margin
 * depends on the widest value tick, then hands the plot to ChartLabels, which queues labels and
 * occupied room in a LabelPlacer and finishes with Place. Place sorts the queue by kind and asks
 * Choose for one place per label, feeding it the boxes already placed, so earlier labels limit
 * later ones. Every Take and queueing call therefore has to come before Place. LayOutCurve builds
 * its frame in the same order, but PlaceCurveLabels searches directly against the pixel rows the
 * curve lines occupy.
 */
#include "analysis/placement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "analysis/font_widths.h"
#include "analysis/wording.h"

namespace analysis {

namespace {

// --- Rectangles -------------------------------------------------------------

PixelPoint NearestOnRect(const PixelRect& rect, PixelPoint to) {
    // Clamping each axis on its own gives the nearest point, and a point already inside maps to
    // itself. std::clamp needs its lower bound not above its upper one, so the width and height
    // must not be negative.
    return {std::clamp(to.x, rect.left, rect.Right()), std::clamp(to.y, rect.top, rect.Bottom())};
}

double Distance(const PixelRect& rect, PixelPoint to) {
    // Zero for a point inside or on the edge. For a box 20 by 10 at (10, 10) and the point (33,
    // 24), the nearest point is (30, 20) and the distance is hypot(3, 4) = 5.
    const PixelPoint from = NearestOnRect(rect, to);
    return std::hypot(from.x - to.x, from.y - to.y);
}

// `rect` moved the least way that puts it inside `area` (as far as it fits).
PixelRect Inside(PixelRect rect, const PixelRect& area) {
    // The inner std::max keeps the upper bound from falling below the lower one, which std::clamp
    // forbids. A rectangle wider than the area is thus pinned to its left edge and sticks out on
    // the right.
    rect.left = std::clamp(rect.left, area.left, std::max(area.left, area.Right() - rect.width));
    rect.top = std::clamp(rect.top, area.top, std::max(area.top, area.Bottom() - rect.height));
    return rect;
}

// Areas are summed per rectangle, so a spot under two overlapping rectangles counts twice.
double Overlap(const PixelRect& place, const std::vector<PixelRect>& rects) {
    double overlap = 0;
    for (const PixelRect& rect : rects) overlap += place.Overlap(rect);
    return overlap;
}

bool Covers(const PixelRect& place, const std::vector<PixelRect>& rects) {
    return std::any_of(rects.begin(), rects.end(),
                       [&place](const PixelRect& rect) { return place.Intersects(rect); });
}

// Whether the segment from `a` to `b` passes through `rect` (Liang and
// Barsky).
bool Crosses(const PixelRect& rect, PixelPoint a, PixelPoint b) {
    // The part of the segment still inside the sides checked so far, as fractions from `a` to `b`.
    // Each side narrows it, and the segment misses the rectangle once the range is empty.
    double low = 0;
    double high = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Each pair states the condition p * t <= q for one side. For a segment from (0, 5) to (20, 5)
    // and a box 10 by 10 at (5, 0), the left side gives t >= 0.25 and the right t <= 0.75, so it
    // crosses.
    const std::pair<double, double> sides[] = {{-dx, a.x - rect.left},
                                               {dx, rect.Right() - a.x},
                                               {-dy, a.y - rect.top},
                                               {dy, rect.Bottom() - a.y}};
    for (const auto& [p, q] : sides) {
        // The segment runs parallel to this side: it is outside for its whole length or not
        // limited by it at all. Handling it here also avoids dividing by zero.
        if (p == 0) {
            if (q < 0) return false;
        } else if (p < 0) {
            low = std::max(low, q / p);
        } else {
            high = std::min(high, q / p);
        }
        // Equality passes, so a segment that just touches a corner or an edge counts as crossing.
        if (low > high) return false;
    }
    return true;
}

// These kinds get rings of places around a point, may have a leader line and are never left out.
// Choose and Place both branch on this.
bool StandsBy(LabelKind kind) {
    return kind == LabelKind::kMarkName || kind == LabelKind::kPoint;
}

// Whether `place` lies nearer to `own` than to any other labelled point: a
// label beside its point must, or it would seem to name the other one.
bool NearestItsOwn(const PixelRect& place, PixelPoint own, const std::vector<PixelPoint>& points) {
    // Points equal to `own` are skipped, so a plan's label and the name of a mark on the same
    // point do not rule each other out. A tie with another point is accepted.
    const double mine = Distance(place, own);
    return std::none_of(points.begin(), points.end(), [&](PixelPoint other) {
        return other != own && Distance(place, other) < mine;
    });
}

// A square rather than a disc, so the room of a round mark includes its corners.
PixelRect Around(PixelPoint at, double radius) {
    return {at.x - radius, at.y - radius, 2 * radius, 2 * radius};
}

// --- Text ----------------------------------------------------------------------

// The next code point of UTF-8 `text` from `i`; a byte that starts no
// character counts as one.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the
    // comparisons below.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char first = byte(i);
    std::size_t length = 1;
    char32_t code = first;
    // The lead byte gives the length and the top bits of the code. Bytes 0x80 to 0xBF match no
    // branch and keep length 1. For C3 A9 the lead leaves 3, and 3 * 64 + 0x29 gives 0xE9.
    if (first >= 0xF0) {
        length = 4;
        code = first & 0x07;
    } else if (first >= 0xE0) {
        length = 3;
        code = first & 0x0F;
    } else if (first >= 0xC0) {
        length = 2;
        code = first & 0x1F;
    }
    // A sequence cut off by the end of the text is taken as a single byte, because reading on
    // would run past the view. The index advances on every path, which is what ends the loop in
    // TextWidth.
    if (length == 1 || i + length > text.size()) {
        ++i;
        return first;
    }
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (byte(i + k) & 0x3F);
    i += length;
    return code;
}

int AdvanceUnits(char32_t code) {
    const auto& table = font::kAdvances;
    // A binary search, so the table has to stay sorted by ascending code. It yields the first
    // entry not below `code`, which may be a different character, hence the equality check that
    // follows.
    const auto found =
        std::lower_bound(table.begin(), table.end(), code,
                         [](const font::Advance& a, char32_t c) { return a.code < c; });
    if (found != table.end() && found->code == code) return found->units;
    return font::kAverageAdvance;
}

}  // namespace

bool PixelRect::Intersects(const PixelRect& other) const {
    // The strict comparisons let rectangles share an edge without intersecting. The size checks
    // are needed because a zero-width rectangle lying within another would pass all four
    // comparisons.
    return left < other.Right() && other.left < Right() && top < other.Bottom() &&
           other.top < Bottom() && width > 0 && height > 0 && other.width > 0 && other.height > 0;
}

bool PixelRect::Contains(const PixelRect& other) const {
    return other.left >= left && other.top >= top && other.Right() <= Right() &&
           other.Bottom() <= Bottom();
}

double PixelRect::Overlap(const PixelRect& other) const {
    const double w = std::min(Right(), other.Right()) - std::max(left, other.left);
    const double h = std::min(Bottom(), other.Bottom()) - std::max(top, other.top);
    // Both extents must be positive: for rectangles apart on both axes they are both negative, and
    // their product would look like a shared area. The exact 0 returned otherwise is what Choose
    // compares with.
    return w > 0 && h > 0 ? w * h : 0;
}

double TextWidth(std::string_view text, double pixelSize) {
    // Summed in whole font units and scaled once at the end, so no rounding builds up over a long
    // text. Advances are simply added, with no kerning between pairs.
    long units = 0;
    for (std::size_t i = 0; i < text.size();) units += AdvanceUnits(NextCodePoint(text, i));
    return static_cast<double>(units) * pixelSize / font::kUnitsPerEm;
}

double LineHeight(double pixelSize) {
    // The descender is added, so it has to be stored as a positive depth below the baseline.
    return static_cast<double>(font::kAscender + font::kDescender) * pixelSize / font::kUnitsPerEm;
}

double SmallPixelSize(double pixelSize) {
    // At 12 pixels this is 10.5, rounded to 11; at 6 it would be 5, which the lower limit raises
    // back to 6.
    return std::max(6.0, std::round(pixelSize * kSmallScale));
}

double LabelWidth(std::string_view text, double pixelSize) {
    return TextWidth(text, pixelSize) + 6;
}

double LabelHeight(double pixelSize) {
    return LineHeight(pixelSize) + 2;
}

// The view must have a width and height other than zero, as both scales divide by them.
PixelTransform::PixelTransform(const PixelRect& plot, const WorldRect& view)
    : plot_(plot),
      view_(view),
      scaleX_(plot.width / view.Width()),
      scaleY_(plot.height / view.Height()) {}

PixelPoint PixelTransform::ToPixel(WorldPoint p) const {
    // World y grows upwards and pixel y downwards, so height is subtracted from the plot's bottom.
    // With the bottom at 120 and 2 pixels a unit, a point 10 units above the view's bottom lands
    // at 100.
    const WorldPoint q = view_.Clamp(p);
    return {plot_.left + (q.x - view_.left) * scaleX_,
            plot_.Bottom() - (q.y - view_.bottom) * scaleY_};
}

// Undoes ToPixel for points in the view, but does not clamp: a pixel outside the plot gives a
// world point outside the view, which ToPixel would not send back to the same pixel.
WorldPoint PixelTransform::ToWorld(PixelPoint p) const {
    return {view_.left + (p.x - plot_.left) / scaleX_,
            view_.bottom + (plot_.Bottom() - p.y) / scaleY_};
}

// --- LabelPlacer -------------------------------------------------------------

LabelPlacer::LabelPlacer(const PixelRect& plot, double pixelSize)
    : area_(plot.Adjusted(2, 2, -2, -2)), pixelSize_(pixelSize) {}

LabelPlacer::Pending LabelPlacer::AroundMark(std::string text, palette::Colour colour,
                                             LabelKind kind, PixelPoint at, double radius,
                                             bool small) const {
    const double size = small ? SmallPixelSize(pixelSize_) : pixelSize_;
    // Measured at the size the label is drawn at, and before `text` is moved into the Pending
    // below.
    const double w = LabelWidth(text, size);
    const double h = LabelHeight(size);
    Pending label{std::move(text), colour, kind, small, at, radius, {}, 0, -1};
    for (const double extra : kRings) {
        // Set once, when the first ring with extra distance begins. The ring beside the mark has
        // eight places, so firstAway becomes 8 of the 48.
        if (extra > 0 && label.firstAway == 0) label.firstAway = label.places.size();
        // Measured from the centre, so a larger mark pushes its places out. With radius 4 the
        // rings lie 6, 16, 28 and more pixels away.
        const double gap = radius + 2 + extra;
        // The corners first, upper right first, then the sides.
        for (const PixelPoint& topLeft :
             {PixelPoint{at.x + gap, at.y - gap - h}, PixelPoint{at.x + gap, at.y + gap},
              PixelPoint{at.x - gap - w, at.y - gap - h}, PixelPoint{at.x - gap - w, at.y + gap},
              PixelPoint{at.x + gap, at.y - h / 2}, PixelPoint{at.x - gap - w, at.y - h / 2},
              PixelPoint{at.x - w / 2, at.y - gap - h}, PixelPoint{at.x - w / 2, at.y + gap}})
            label.places.push_back({topLeft.x, topLeft.y, w, h});
    }
    return label;
}

LabelPlacer::Pending LabelPlacer::OnLine(std::string text, palette::Colour colour, LabelKind kind,
                                         PixelPoint from, PixelPoint to) const {
    const double w = LabelWidth(text, pixelSize_);
    const double h = LabelHeight(pixelSize_);
    // A line's label has no mark, so its point is the line's middle and its radius is 0.
    const PixelPoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    Pending label{std::move(text), colour, kind, false, middle, 0, {}, 0, -1};
    for (const double t : kLineFractions) {
        const PixelPoint at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        label.places.push_back({at.x - w / 2, at.y - h / 2, w, h});
    }
    // Adds 76 places after the 19 on the line, so they are tried later. With h = 16 the shifts are
    // 10 and 22, which leave 2 and 14 pixels between the box and the height of the line at the
    // box's centre.
    if (kind == LabelKind::kValueLine) {
        // The best plan's star lies on the value line, and often a mark or
        // two near it: the equation may stand just above or below its line.
        for (const double shift : {h / 2 + 2, h + 6}) {
            for (const double t : kLineFractions) {
                const PixelPoint at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
                label.places.push_back({at.x - w / 2, at.y - shift - h / 2, w, h});
                label.places.push_back({at.x - w / 2, at.y + shift - h / 2, w, h});
            }
        }
    }
    // One past the last place, so none of them counts as standing away.
    label.firstAway = label.places.size();
    return label;
}

void LabelPlacer::ForMark(std::string text, palette::Colour colour, PixelPoint at, double radius) {
    labels_.push_back(AroundMark(std::move(text), colour, LabelKind::kMarkName, at, radius, false));
}

void LabelPlacer::ForPoint(std::string text, palette::Colour colour, PixelPoint at, double radius) {
    labels_.push_back(AroundMark(std::move(text), colour, LabelKind::kPoint, at, radius, true));
}

void LabelPlacer::AlongLine(std::string text, palette::Colour colour, PixelPoint from,
                            PixelPoint to) {
    Pending label = OnLine(std::move(text), colour, LabelKind::kLine, from, to);
    // Read before the line is appended, so it is the index the line is about to get. Place
    // reorders labels_ but leaves lines_ alone, which keeps the index valid.
    label.line = static_cast<int>(lines_.size());
    lines_.emplace_back(from, to);
    labels_.push_back(std::move(label));
}

void LabelPlacer::ForValueLine(std::string text, palette::Colour colour, PixelPoint from,
                               PixelPoint to) {
    // The line is not added to lines_, so department names are not steered off it. `line` stays
    // -1, which matches no index, so the equation itself treats every stored line as foreign.
    labels_.push_back(OnLine(std::move(text), colour, LabelKind::kValueLine, from, to));
}

// Returns an index into label.places, earlier places being preferred. `labels` holds the boxes
// placed so far and `points` the points of all names and point labels. An empty result is possible
// for line labels alone.
std::optional<std::size_t> LabelPlacer::Choose(const Pending& label,
                                               const std::vector<PixelRect>& labels,
                                               const std::vector<PixelPoint>& points) const {
    // Free: a pixel apart from every label placed, and off the ring and the
    // star.
    const auto free = [&](const PixelRect& place) {
        // The place is grown by a pixel on each side for the test against labels, but not against
        // the blocked rooms, which it may touch.
        return !Covers(place.Adjusted(-1, -1, 1, 1), labels) && !Covers(place, blocked_);
    };
    // Conditions no mark overlap can buy off. The nearness test is waived from firstAway on,
    // because a leader line then shows which point is meant.
    const auto allowed = [&](std::size_t i) {
        const PixelRect& place = label.places[i];
        return area_.Contains(place) && free(place) &&
               (!StandsBy(label.kind) || i >= label.firstAway ||
                NearestItsOwn(place, label.point, points));
    };
    // TakeForGood also adds its room to taken_, so the ring and the star are part of this sum.
    const auto covered = [&](std::size_t i) { return Overlap(label.places[i], taken_); };
    if (!StandsBy(label.kind)) {
        // A line's label: clear of the marks and off the other
        // departments' lines where it can be; a department's name rather
        // over the least of the marks than left out, the value line's
        // equation only where it touches nothing.
        std::optional<std::size_t> first;
        std::optional<std::size_t> leastCovering;
        // Meaningful once leastCovering is set; until then the first overlapping place is taken
        // whatever its area.
        double least = 0;
        for (std::size_t i = 0; i < label.places.size(); ++i) {
            if (!allowed(i)) continue;
            if (const double overlap = covered(i); overlap != 0) {
                if (!leastCovering || overlap < least) {
                    leastCovering = i;
                    least = overlap;
                }
                continue;
            }
            // The label's own line is skipped, since it is centred on that line and would
            // otherwise always cross it.
            bool crosses = false;
            for (std::size_t j = 0; j < lines_.size(); ++j)
                crosses = crosses || (static_cast<int>(j) != label.line &&
                                      Crosses(label.places[i], lines_[j].first, lines_[j].second));
            // Clear of marks and of other lines: nothing later in the list can be better. A place
            // that merely crosses a line is kept as `first` while the search goes on.
            if (!crosses) return i;
            if (!first) first = i;
        }
        // The equation ends here even with no place, so it is dropped rather than put over a mark.
        // A kLine label gets this far when it has no clear place and takes the least covering one,
        // if there is one.
        if (first || label.kind != LabelKind::kLine) return first;
        return leastCovering;
    }
    // A name or a point's label: the first place clear of everything, else
    // the one over the least of the marks.
    std::optional<std::size_t> chosen;
    double least = 0;
    // All rings are searched before an overlap is accepted, so a clear place far out with a leader
    // beats one beside the point that touches a mark. The strict comparison keeps the earlier,
    // nearer place on equal overlap.
    for (std::size_t i = 0; i < label.places.size(); ++i) {
        if (!allowed(i)) continue;
        const double overlap = covered(i);
        if (overlap == 0) return i;
        if (!chosen || overlap < least) {
            chosen = i;
            least = overlap;
        }
    }
    if (chosen) return chosen;
    // Where every place is over a label, the ring or the star: the one over
    // the least of everything, labels counting a hundred times the marks.
    double cheapest = 0;
    // `chosen` is still empty here, so the first place seeds the search and a result is certain.
    // Covering 3 square pixels of a label costs 300, more than 40 over small marks. A pixel of the
    // ring or the star costs 101, as it lies in both taken_ and blocked_.
    for (std::size_t i = 0; i < label.places.size(); ++i) {
        const PixelRect& place = label.places[i];
        const double cost = covered(i) + 100 * (Overlap(place, labels) + Overlap(place, blocked_));
        if (!chosen || cost < cheapest) {
            chosen = i;
            cheapest = cost;
        }
    }
    return chosen;
}

std::vector<PlacedLabel> LabelPlacer::Place() {
    // The order of LabelKind is the priority: names get the first pick and the value line's
    // equation the last. A stable sort keeps the queueing order within a kind, so the result
    // depends on the order of the calls.
    std::stable_sort(labels_.begin(), labels_.end(),
                     [](const Pending& a, const Pending& b) { return a.kind < b.kind; });
    std::vector<PlacedLabel> placed;
    // Gathered before anything is placed, because each nearness test needs the points of labels
    // still waiting as well.
    std::vector<PixelPoint> points;
    for (const Pending& label : labels_)
        if (StandsBy(label.kind)) points.push_back(label.point);
    std::vector<PixelRect> boxes;
    for (Pending& label : labels_) {
        // A point's label and a name are always placed: where every place
        // lies outside the plot (a point at its edge), the places are moved
        // inside it.
        if (StandsBy(label.kind) &&
            std::none_of(label.places.begin(), label.places.end(),
                         [this](const PixelRect& p) { return area_.Contains(p); })) {
            for (PixelRect& place : label.places) place = Inside(place, area_);
        }
        const std::optional<std::size_t> chosen = Choose(label, boxes, points);
        // Only line labels can come back empty, and they are then left out of the result and of
        // `boxes`.
        if (!chosen) continue;
        const PixelRect& rect = label.places[*chosen];
        // From here on, later labels must keep clear of this box.
        boxes.push_back(rect);
        PlacedLabel out{label.text,  rect,         label.point,  label.kind,
                        label.small, label.colour, std::nullopt, std::nullopt};
        // A leader is also due for a place beside the mark that lies nearer to another point,
        // which the last resort in Choose can pick.
        if (StandsBy(label.kind) &&
            (*chosen >= label.firstAway || !NearestItsOwn(rect, label.point, points))) {
            // The leader stops at the mark's edge: it never crosses the mark.
            const PixelPoint from = NearestOnRect(rect, label.point);
            const double dx = label.point.x - from.x;
            const double dy = label.point.y - from.y;
            const double length = std::hypot(dx, dy);
            // Less than about a pixel of line would show otherwise. The check also keeps a zero
            // length out of the divisions below.
            if (length > label.radius + 1) {
                out.leaderFrom = from;
                // Moves back from the centre by the radius along the leader. From (0, 0) to a mark
                // at (30, 40) with radius 10 the length is 50, so the leader ends at (24, 32).
                out.leaderTo = PixelPoint{label.point.x - dx * (label.radius / length),
                                          label.point.y - dy * (label.radius / length)};
            }
        }
        placed.push_back(std::move(out));
    }
    return placed;
}

std::vector<PlacedLabel> ChartLabels(const ChartModel& chart, const PixelRect& plot,
                                     double pixelSize) {
    const PixelTransform transform(plot, chart.view);
    const auto map = [&transform](WorldPoint p) { return transform.ToPixel(p); };
    LabelPlacer placer(plot, pixelSize);
    // Queued first but placed last, since Place sorts by kind. Only the order within one kind
    // matters in this function.
    if (chart.valueLine)
        placer.ForValueLine(chart.valueLineLabel, palette::kValueLineLabel,
                            map(chart.valueLine->from), map(chart.valueLine->to));
    for (const LimitLine& line : chart.lines) {
        if (!line.visible) continue;
        placer.AlongLine(std::string(words::DepartmentName(line.department)),
                         palette::Department(line.department), map(line.visible->from),
                         map(line.visible->to));
    }
    // Bound lines share the departments' kind and list: they come after the department names,
    // their labels follow the same rules, and names avoid crossing them.
    for (const BoundLine& line : chart.boundLines) {
        if (!line.visible) continue;
        placer.AlongLine(line.label, palette::kBoundLine, map(line.visible->from),
                         map(line.visible->to));
    }
    // A mark outside the view is an arrow at its edge, where its point's
    // label stands too.
    for (const CandidateMarks& marks : chart.candidates) {
        if (marks.corner) {
            const PixelPoint at = map(marks.corner->at);
            placer.Take(Around(at, kMarkRoom));
            // A corner whose truncation failed has no plan to carry its number.
            if (!marks.whole)
                placer.ForPoint(std::to_string(marks.k), palette::kMuted, at, kMarkRadius);
        }
        // Candidates sharing a whole plan each add its room again, which makes covering that mark
        // dearer.
        if (marks.whole) placer.Take(Around(map(marks.whole->at), kMarkRoom));
    }
    // Each whole plan once, by its own point, with the candidates the table
    // lists for it; under the ring or the star, beside that mark.
    for (const PlanPoint& plan : chart.plans) {
        // The places must start outside the largest mark drawn here. Under the ring the radius is
        // 11, so they begin 11 + 2 = 13 pixels out, past the 12 the ring blocks. With both marks
        // on the plan the larger radius wins.
        double radius = kMarkRadius;
        if (chart.answer && chart.answer->at == plan.at.at) radius = kAnswerRadius + 1;
        if (chart.best && chart.best->at == plan.at.at) radius = std::max(radius, kBestRadius + 1);
        placer.ForPoint(plan.label, palette::kMuted, map(plan.at.at), radius);
    }
    // The ring's name and room share one centre, as do the star's below. Both rooms are blocked
    // even when the two marks coincide.
    if (chart.answer) {
        const PixelPoint at = map(chart.answer->at);
        placer.TakeForGood(Around(at, kAnswerBlocked));
        placer.ForMark(
            std::string(chart.answerIsBest ? words::kAnswerIsBestMark : words::kAnswerMark),
            palette::kAnswer, at, kAnswerRadius);
    }
    if (chart.best) {
        const PixelPoint at = map(chart.best->at);
        placer.TakeForGood(Around(at, kBestBlocked));
        // When the answer is the best plan, its own label already says so, and a second name on
        // the same point would be redundant.
        if (!chart.answerIsBest)
            placer.ForMark(std::string(words::kBestMark), palette::kBestLabel, at, kBestRadius);
    }
    if (chart.fractional && chart.fractional->inside)
        placer.Take(Around(map(chart.fractional->at), kFractionalRoom));
    // Has to be last: Place reads the rooms and lines gathered above.
    return placer.Place();
}

// --- The curve -------------------------------------------------------------

int TickCount(double pixels, double spacing) {
    // Written as negations so that a NaN also ends up here instead of reaching the cast to int.
    if (!(pixels > 0) || !(spacing > 0)) return 1;
    // The cast drops the fraction: 350 pixels at a spacing of 80 give 4, and 50 pixels give 0,
    // raised to 1.
    return std::max(1, static_cast<int>(pixels / spacing));
}

// While fewer than two ticks come out, the requested count is doubled from count + 1: for a count
// of 4 it tries 5, 10, 20 and 40. The limit of 64 ends the search for spans that never yield two.
std::vector<Tick> AxisTicks(double low, double high, int count, const Format& format) {
    std::vector<Tick> ticks =
        TicksBetween(low, high, ChooseTickStep(high - low, std::max(1, count)), format);
    // A single label names no scale: a finer step where the span has room
    // for a second.
    for (int more = std::max(2, count + 1); ticks.size() < 2 && more <= 64; more *= 2)
        ticks = TicksBetween(low, high, ChooseTickStep(high - low, more), format);
    return ticks;
}

double ChartValueTickSpacing(double pixelSize) {
    // With a line height of 15 this is 41.6 pixels, so a plot 300 high asks for 7 ticks.
    return (LineHeight(pixelSize) + 1) * 2.6;
}

double CurveValueTickSpacing(double pixelSize) {
    // Denser than the chart's axis: a line height of 15 gives 33 pixels, and a plot 300 high asks
    // for 9 ticks.
    return LineHeight(pixelSize) * 2.2;
}

namespace {

// The pixel rows the curve's two lines take between columns `x0` and `x1`:
// each value holding from its sample's place to the next one's, or, on a
// joined curve, running straight to it; empty when neither line passes there.
std::optional<std::pair<double, double>> RowsTaken(const CurveModel& curve, const PixelTransform& t,
                                                   double x0, double x1) {
    // Starts as an inverted range, so low > high at the end means nothing was taken.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    const auto take = [&](double value) {
        // Only y is used, so the x passed in does not matter. Values outside the view count at its
        // border.
        const double y = t.ToPixel({0, value}).y;
        low = std::min(low, y);
        high = std::max(high, y);
    };
    // Samples are expected in ascending order of `at`, as each one reaches to the next and the
    // last to the view's right edge.
    const std::vector<CurveSample>& samples = curve.samples;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const bool last = i + 1 == samples.size();
        const double from = t.ToPixel({samples[i].at, 0}).x;
        const double to =
            last ? t.ToPixel({curve.view.right, 0}).x : t.ToPixel({samples[i + 1].at, 0}).x;
        // Pieces touching the columns at an edge still count, so at a step both levels are taken
        // and the riser between them is covered too.
        if (to < x0 || from > x1) continue;
        using Value = std::optional<double> CurveSample::*;
        for (const Value value :
             {Value{&CurveSample::answerValue}, Value{&CurveSample::bestValue}}) {
            const std::optional<double>& v = samples[i].*value;
            if (!v) continue;
            const std::optional<double>& w = last ? v : samples[i + 1].*value;
            // The value is held flat when the curve is not joined, when the next sample has no
            // value, or when both fall on one column, where the slope would divide by zero.
            // Otherwise the two cut ends suffice, as a straight piece has its extremes there: from
            // 10 at x = 100 to 20 at x = 200, columns from 150 on give 15 and 20.
            if (!curve.joined || !w || to <= from) {
                take(*v);
                continue;
            }
            // A straight line: its values where the columns cut it.
            for (const double x : {std::max(from, x0), std::min(to, x1)})
                take(*v + (*w - *v) * (x - from) / (to - from));
        }
    }
    if (low > high) return std::nullopt;
    // One range for both lines, so any rows between them count as taken as well.
    return std::make_pair(low, high);
}

}  // namespace

CurveLabels PlaceCurveLabels(const CurveModel& curve, const PixelRect& plot, double pixelSize) {
    CurveLabels out;
    if (curve.samples.empty()) return out;
    const PixelTransform t(plot, curve.view);
    const double lineHeight = LineHeight(pixelSize);
    // The boxes of the stretch names, which the current value's label has to avoid further down.
    std::vector<PixelRect> named;
    for (const CurveGap& gap : curve.gaps) {
        GapLabel label;
        label.text = gap.name;
        const double left = t.ToPixel({gap.from, curve.view.bottom}).x;
        const double right = t.ToPixel({gap.to, curve.view.bottom}).x;
        // At least 2 pixels wide, so a very short stretch, or one clamped to the view's border,
        // still has a band.
        label.band = {left, plot.top, std::max(right, left + 2) - left, plot.height};
        const double width = TextWidth(gap.name, pixelSize) + 4;
        label.named = width <= label.band.width;
        if (label.named) {
            label.box = {label.band.Centre().x - width / 2, plot.top + 4, width, lineHeight};
        } else {
            // Too narrow for its name: beside its dotted edge, right of the
            // band where the plot has room, else left of it.
            label.box = {label.band.Right() + 2, plot.top + 4, width, lineHeight};
            if (label.box.Right() > plot.Right()) label.box.left = label.band.left - 2 - width;
        }
        named.push_back(label.box);
        out.gaps.push_back(std::move(label));
    }

    const double entry = curve.currentAt;
    // The negated form also turns away a NaN. The gap labels are already in `out` and are
    // returned, with currentX left empty.
    if (!(entry >= curve.view.left && entry <= curve.view.right)) return out;
    const double x = t.ToPixel({entry, curve.view.bottom}).x;
    out.currentX = x;
    const double w = LabelWidth(curve.currentLabel, pixelSize);
    const double h = LabelHeight(pixelSize);
    // Beside the dashed line, right of it first; as low as it is clear, the
    // bottom first (where it stands when nothing is in the way).
    std::vector<double> sides;
    for (const double left : {x + 3, x - 3 - w})
        if (left >= plot.left && left + w <= plot.Right()) sides.push_back(left);
    // Neither side fits, so the box is shifted into the plot, across the dashed line if need be.
    // If it is wider than the plot, the left edge wins.
    if (sides.empty()) sides.push_back(std::max(plot.left, std::min(plot.Right() - w, x + 3)));
    const double pad = 3;  // half the wider line's stroke, and a little room
    std::vector<std::optional<std::pair<double, double>>> rows;
    rows.reserve(sides.size());
    // The rows depend on the columns alone, so they are worked out once per side and reused for
    // every height tried.
    for (const double left : sides) rows.push_back(RowsTaken(curve, t, left - pad, left + w + pad));
    const double lowest = plot.Bottom() - 2 - h;
    // Height comes before side: both sides are tried at one height before moving 2 pixels up, so a
    // lower place on the left beats a higher one on the right.
    for (double y = lowest; y >= plot.top + 2; y -= 2) {
        for (std::size_t i = 0; i < sides.size(); ++i) {
            const PixelRect box{sides[i], y, w, h};
            // Skips boxes that meet the taken rows widened by `pad`. With rows 100 to 120 and h =
            // 16, y = 124 is clear below them, y = 122 is not, and above them y must be under 81.
            if (rows[i] && rows[i]->second >= y - pad && rows[i]->first <= y + h + pad) continue;
            if (Covers(box, named)) continue;
            out.current = box;
            out.clear = true;
            return out;
        }
    }
    // Where the lines fill the column beside the dashed line (a short
    // plot, as on paper), a place farther along, nearest first.
    for (double away = 8; away <= plot.width; away += 8) {
        bool any = false;
        for (const double left : {x + 3 + away, x - 3 - w - away}) {
            if (left < plot.left || left + w > plot.Right()) continue;
            any = true;
            const auto taken = RowsTaken(curve, t, left - pad, left + w + pad);
            for (double y = lowest; y >= plot.top + 2; y -= 2) {
                const PixelRect box{left, y, w, h};
                if (taken && taken->second >= y - pad && taken->first <= y + h + pad) continue;
                if (Covers(box, named)) continue;
                out.current = box;
                out.clear = true;
                return out;
            }
        }
        // Both candidates only move outwards, so once neither fits the plot no greater distance
        // will.
        if (!any) break;
    }
    // Nothing was clear: the preferred side at the bottom is used and `clear` stays false.
    out.current = {sides.front(), lowest, w, h};
    return out;
}

// --- The page's layout ---------------------------------------------------------

namespace {

// Zero when there are no ticks; the callers' minimum margin covers that case.
double WidestLabel(const std::vector<Tick>& ticks, double pixelSize) {
    double widest = 0;
    for (const Tick& tick : ticks) widest = std::max(widest, TextWidth(tick.label, pixelSize));
    return widest;
}

}  // namespace

ChartPicture ChartFrame(const WorldRect& view, double width, double height, double pixelSize,
                        const Format& format) {
    ChartPicture out;
    const double line = LineHeight(pixelSize) + 1;
    const double top = line + 10;
    // What is left after the top margin, two text lines and 14 pixels below. With height 300 and a
    // line of 16 the top is 26 and the plot 228 high. The minimum of 40 can make the plot taller
    // than a very small picture allows.
    const double plotHeight = std::max(40.0, height - top - 2 * line - 14);
    out.yTicks = AxisTicks(view.bottom, view.top,
                           TickCount(plotHeight, ChartValueTickSpacing(pixelSize)), format);
    // The value ticks have to exist by now, since their widest label sets the left margin, which
    // in turn sets the plot's width and the number of entry ticks. A widest label of 31 gives 41,
    // and a picture 400 wide keeps 347 for the plot, enough for 4 ticks.
    const double left = std::max(24.0, WidestLabel(out.yTicks, pixelSize)) + 10;
    out.plot = {left, top, std::max(40.0, width - left - 12), plotHeight};
    out.xTicks =
        AxisTicks(view.left, view.right, TickCount(out.plot.width, kChartEntryTickSpacing), format);
    return out;
}

ChartPicture LayOutChart(const ChartModel& chart, double width, double height, double pixelSize,
                         const Format& format) {
    ChartPicture out = ChartFrame(chart.view, width, height, pixelSize, format);
    // Labels are placed against the final plot rectangle, so the frame has to be complete first.
    out.labels = ChartLabels(chart, out.plot, pixelSize);
    return out;
}

CurvePicture LayOutCurve(const CurveModel& curve, double width, double height, double pixelSize,
                         const Format& format) {
    CurvePicture out;
    const double line = LineHeight(pixelSize) + 1;
    const double top = line + 8;
    // The same scheme as ChartFrame with slightly smaller margins: height 300 and a line of 16
    // give a top of 24 and a plot 232 high.
    const double plotHeight = std::max(40.0, height - top - 2 * line - 12);
    out.yTicks = AxisTicks(curve.view.bottom, curve.view.top,
                           TickCount(plotHeight, CurveValueTickSpacing(pixelSize)), format);
    // Depends on yTicks, and the plot and xTicks below depend on it, so these steps cannot be
    // reordered.
    const double left = std::max(24.0, WidestLabel(out.yTicks, pixelSize)) + 10;
    out.plot = {left, top, std::max(40.0, width - left - 12), plotHeight};
    out.xTicks = AxisTicks(curve.view.left, curve.view.right,
                           TickCount(out.plot.width, kCurveEntryTickSpacing), format);
    out.labels = PlaceCurveLabels(curve, out.plot, pixelSize);
    return out;
}

}  // namespace analysis
