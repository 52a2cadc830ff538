#pragma once

// A scenario: the grid's eight texts as typed, with the what-if settings, a
// name and a note, kept in a small UTF-8 JSON file (".kitchenplan") that the
// window, the page and the batch all open:
//
//   {"kitchenplan": 1,
//    "name": "Март", "note": "пресс в ремонте",          optional
//    "cells": ["61", "85", "32", "0", "60", "51", "0", "37"],
//                      column "Кухни А" rows 1..4, then column "Кухни В"
//    "prices": {"a": "18", "b": "11,40"},                optional, as typed
//    "expand": 25,                                       optional, 1..1000
//    "curve": {"product": "a", "department": 1,          optional; from and
//              "from": 30, "to": 122,                    to both or neither
//              "over": "price", "price": "b",            over a price: optional,
//              "price_from": "6.25", "price_to": "25"}}  its ends both or neither
//
// The cells keep what was typed, bad entries included: a scenario keeps the
// texts, not what a run made of them. Members this version does not know are
// ignored, so that a later version's file opens. Reading refuses anything
// else with a message that names the file and what is wrong, and gives
// nothing: a refused file changes nothing. Qt-free.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/curve_model.h"
#include "plan/plan_data.h"

namespace analysis {

inline constexpr int kScenarioVersion = 1;
// A larger file is refused; a reader need not read past this and one byte.
inline constexpr std::size_t kScenarioMaxBytes = std::size_t{1} << 20;
inline constexpr std::string_view kScenarioExtension = ".kitchenplan";
inline constexpr std::string_view kScenarioMimeType = "application/x-kitchenplan";

struct Scenario {
    std::string name;
    std::string note;
    // Column "Кухни А" rows 1..4, then column "Кухни В" rows 1..4: the order
    // the run reads them in.
    std::array<std::string, plan::kEntries> cells;
    // The price fields' texts; a file without prices opens at the
    // program's own.
    std::string priceA = "15";
    std::string priceB = "12,5";
    std::int32_t expandPercent = exact::kDefaultExpandPercent;
    // The entry or price the curve runs over and its range (empty ends: the
    // default range). `points` is not kept.
    CurveChoice curve;
};

// What reading a scenario's text gives: the scenario, or the refusal.
struct ScenarioRead {
    std::optional<Scenario> scenario;
    // Empty when read; else one sentence naming the file and what is wrong:
    // "Файл «март.kitchenplan» не открыт: цена Кухни А «1,234» — не больше
    // двух знаков после запятой."
    std::string refusal;
};

// Reads the text of the file `fileName` (the name is used only in the
// refusal; a front end passes what the user knows the file by).
ScenarioRead ReadScenario(std::string_view text, std::string_view fileName);

// The canonical file of a scenario: the members in the order above, two
// spaces of indent, texts in UTF-8 as they are (only what JSON must escape
// escaped), a line feed at the end. Reading it gives the scenario back.
// A text that is not valid UTF-8 (none typed into the window or the page
// is) has its invalid bytes replaced by U+FFFD rather than losing the file.
std::string WriteScenario(const Scenario& scenario);

// The refusal of a file that could not be read at all (the system's reason).
std::string ScenarioUnreadable(std::string_view fileName, std::string_view reason);

}  // namespace analysis
