/*
 * Builds CSV text in layers: CsvField quotes a value, CsvRecord joins fields into a line, and the
 * exporting functions put the records after a byte-order mark. CurveCsv takes both kinds of curve
 * and hands one over a price to PriceCurveCsv. Either way a curve record has seven fields: the
 * position, three for the program's answer and three for the best plan. Where a text replaces a
 * plan, two blank fields follow it, so that the later columns stay in place.
 */
#include "analysis/csv.h"

#include <cstdint>

#include "analysis/whatif_report.h"
#include "analysis/wording.h"

namespace analysis {

namespace {

// Cents as a spreadsheet reads a number: "830", "842,5", "-0,25"; no
// grouping, which would make it text.
std::string PlainMoney(std::int64_t cents, const Format& format) {
    const bool negative = cents < 0;
    // Unsigned, so that the most negative value has its magnitude.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 100);
    const std::uint64_t fraction = magnitude % 100;
    if (fraction != 0) {
        text += format.separator;
        // The tens digit is written even when it is zero, while a final zero is dropped: 84205
        // cents end in ",05" and 84250 in ",5" when the separator is a comma.
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

}  // namespace

char CsvSeparator(const Format& format) {
    // Keeps the field separator apart from the decimal one. With a comma for both, "842,5" would
    // need quotes to stay one field.
    return format.separator == "," ? ';' : ',';
}

std::string CsvField(std::string_view text, char separator) {
    // The braces build a set of four characters, and finding one of them forces quoting. Text
    // without them, the empty string included, is returned unchanged.
    if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        // The extra quote goes in before the character itself, so a"b comes out as "a""b" with its
        // outer quotes.
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string CsvRecord(const std::vector<std::string>& fields, char separator) {
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The separator goes in front of each field but the first. CsvField has already quoted a
        // separator inside a field, so the ones added here are the only unquoted ones.
        if (i > 0) record += separator;
        record += CsvField(fields[i], separator);
    }
    return record + "\r\n";
}

std::string DepartmentsCsv(const DepartmentsTable& table, const Format& format) {
    const char separator = CsvSeparator(format);
    std::string csv(kUtf8Bom);
    csv += CsvRecord({table.headers.begin(), table.headers.end()}, separator);
    for (const DepartmentRow& row : table.rows)
        csv += CsvRecord({row.cells.begin(), row.cells.end()}, separator);
    if (table.rows.empty()) csv += CsvRecord({table.unavailable}, separator);
    return csv;
}

namespace {

// Over a price: a row at each end of the range and at each price where the
// best plan changes (the best plan there is the one that starts there); a
// price or value that is no whole cent is given to six decimals.
std::string PriceCurveCsv(const Curve& curve, const Format& format) {
    const char separator = CsvSeparator(format);
    const PriceCurveRequest& request = curve.priceRequest;
    const PriceCurveData& data = curve.price;
    const std::array<std::string, 7> headers =
        words::CurveCsvHeaders(words::PriceCurveAxis(request.product));
    std::string csv(kUtf8Bom);
    csv += CsvRecord({headers.begin(), headers.end()}, separator);
    const auto decimal = [&format](const exact::Rational& value) {
        return value.ToDecimal(6, format.separator);
    };
    // Cents become exact fractions, 84250 being 842.5, so that a plan change at a price between
    // whole cents can be listed with the ends of the range without rounding.
    const exact::Rational from(exact::Integer(request.fromCents),
                               exact::Integer(std::int64_t{100}));
    const exact::Rational to(exact::Integer(request.toCents), exact::Integer(std::int64_t{100}));
    // The loop starts at piece 1 because the start of the range already stands for the first
    // piece. A range from 10 to 20 with a change at 15 gives rows for 10, 15 and 20. Equal ends
    // with a single piece give one row.
    std::vector<exact::Rational> prices{from};
    for (std::size_t i = 1; i < data.pieces.size(); ++i) prices.push_back(data.pieces[i].from);
    if (to != from) prices.push_back(to);
    for (const exact::Rational& price : prices) {
        std::vector<std::string> fields{decimal(price)};
        // The program's plan is the same in each row of a price curve; only its value is worked
        // out anew at each price.
        if (data.legacy == SweepPoint::Legacy::kMessage) {
            fields.push_back(std::to_string(data.legacyPlan.x));
            fields.push_back(std::to_string(data.legacyPlan.y));
            fields.push_back(decimal(ValueAt(request, price, data.legacyPlan)));
        } else {
            fields.insert(fields.end(), {data.legacyText, std::string(), std::string()});
        }
        if (const PricePiece* piece = PieceAt(data, price)) {
            fields.push_back(std::to_string(piece->plan.x));
            fields.push_back(std::to_string(piece->plan.y));
            fields.push_back(decimal(ValueAt(request, price, piece->plan)));
        } else {
            fields.insert(fields.end(), {std::string(NoBestPlanText(data.bestStatus)),
                                         std::string(), std::string()});
        }
        csv += CsvRecord(fields, separator);
    }
    return csv;
}

}  // namespace

std::string CurveCsv(const Curve& curve, const Format& format) {
    if (curve.over == CurveOver::kPrice) return PriceCurveCsv(curve, format);
    const char separator = CsvSeparator(format);
    const SweepRequest& request = curve.request;
    const std::array<std::string, 7> headers =
        words::CurveCsvHeaders(words::EntryName(request.product, request.department));
    std::string csv(kUtf8Bom);
    csv += CsvRecord({headers.begin(), headers.end()}, separator);
    for (const SweepPoint& point : curve.points) {
        std::vector<std::string> fields{std::to_string(point.entry)};
        // Despite its name, kMessage is the case that carries a plan; the other branch has just a
        // text to show.
        if (point.legacy == SweepPoint::Legacy::kMessage) {
            fields.push_back(std::to_string(point.legacyPlan.x));
            fields.push_back(std::to_string(point.legacyPlan.y));
            // A plan can come without a value. The field is then blank but still written, since
            // leaving it out would shift the best plan's columns to the left.
            fields.push_back(point.legacyValueCents ? PlainMoney(*point.legacyValueCents, format)
                                                    : std::string());
        } else {
            // The error report stands where the plan would.
            fields.push_back(point.legacyText);
            fields.push_back(std::string());
            fields.push_back(std::string());
        }
        if (point.bestStatus == exact::Status::kOptimal) {
            fields.push_back(std::to_string(point.bestPlan.x));
            fields.push_back(std::to_string(point.bestPlan.y));
            fields.push_back(PlainMoney(point.bestValueCents, format));
        } else {
            // Why there is none stands where the plan would.
            fields.push_back(std::string(NoBestPlanText(point.bestStatus)));
            fields.push_back(std::string());
            fields.push_back(std::string());
        }
        csv += CsvRecord(fields, separator);
    }
    return csv;
}

}  // namespace analysis
