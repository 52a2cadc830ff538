#pragma once

// The departments' table and the curve's points as CSV files for a
// spreadsheet: UTF-8 with a byte-order mark (without one, some spreadsheets
// read the Cyrillic as a legacy code page), lines ended by CR LF, and the
// field separator a spreadsheet of the same locale expects: ';' where the
// decimal separator is a comma, ',' otherwise. A field holding the
// separator, a quote or a line break is quoted, its quotes doubled.

#include <string>
#include <string_view>
#include <vector>

#include "analysis/curve_model.h"
#include "analysis/departments.h"
#include "analysis/numbers.h"

namespace analysis {

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

char CsvSeparator(const Format& format);
std::string CsvField(std::string_view text, char separator);
// One record, CR LF ended.
std::string CsvRecord(const std::vector<std::string>& fields, char separator);

// The table as shown: its headers, then a record a department; without
// rows, one record saying why.
std::string DepartmentsCsv(const DepartmentsTable& table, const Format& format);
// One record a point of the curve: the entry, the program's answer and its
// value, the best whole plan and its value; numbers without grouping so
// that a spreadsheet reads them as numbers.
std::string CurveCsv(const Curve& curve, const Format& format);

}  // namespace analysis
