#!/usr/bin/env python3
"""kitchenplan-batch --explain on the real binary: every line one JSON object
with the required fields, the explained steps of known grids, the exact best
whole plan, and the same answers as the plain mode on generated grids.

usage: explain_check.py PATH/TO/kitchenplan-batch
"""

import json
import os
import random
import subprocess
import sys
from decimal import Decimal
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
BAD_ENTRY = "Введены не корректные\r\nначальные данные."
failures = []


def check(name, condition, detail=""):
    if not condition:
        failures.append(f"{name}: {detail}")


def run(batch, cases, *options):
    text = "".join("\t".join(cells) + "\n" for cells in cases)
    result = subprocess.run([batch, *options], input=text.encode(), capture_output=True,
                            env={**os.environ, "LC_ALL": "C"}, timeout=120)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def explain(batch, cases, *options):
    status, out, err = run(batch, cases, "--explain", *options)
    lines = out.split("\n")
    check("lines_end_in_lf", lines[-1] == "", repr(out[-80:]))
    return status, [json.loads(line) for line in lines[:-1]], err


def first_members(obj, count):
    return dict(list(obj.items())[:count])


def known_grids(batch):
    worked = ["61", "85", "32", "0", "60", "51", "0", "37"]
    idle_pair = ["22", "0", "0", "0", "0", "10", "0", "0"]
    bad = ["61", "85", "3.2", "0", "6O", "51", "0", "37"]
    rounding = ["20", "40", "30", "25", "30", "20", "45", "50"]
    unbounded_b = ["10", "0", "0", "0", "0", "0", "0", "0"]
    negative = ["61", "85", "32", "-1", "60", "51", "0", "37"]
    status, objects, err = explain(batch, [worked, idle_pair, bad, rounding, unbounded_b, negative])
    check("status", status == 0 and err == "", f"{status} {err}")
    w, idle, b, r, u, n = objects

    required = ["answer", "best_whole_plan", "candidates"]
    for name, o in zip(["worked", "idle", "bad", "rounding", "unbounded", "negative"], objects):
        check(f"{name}_has_required_fields", all(k in o for k in required), list(o))

    check("worked_answer", w["answer"] == {"kind": "message", "text": "32  28"}, w["answer"])
    check("worked_best", first_members(w["best_whole_plan"], 4) == {
        "status": "optimal", "x": 32, "y": 28, "value": 830}, w["best_whole_plan"])
    check("worked_six_candidates", len(w["candidates"]) == 6, w["candidates"])
    pairs = [c["departments"] for c in w["candidates"]]
    check("worked_pairs", pairs == [[1, 2], [1, 3], [1, 4], [2, 3], [2, 4], [3, 4]], pairs)
    c2, c4 = w["candidates"][1], w["candidates"][3]
    check("worked_candidate_2", c2["whole"] == [32, 28]
          and c2["verdict"] == {"kind": "admissible"} and c2["value"] == "830", c2)
    check("worked_candidate_4_overloads_stamping",
          c4["verdict"]["kind"] == "overloaded" and c4["verdict"]["department"] == 1
          and abs(Decimal(c4["verdict"]["load"]) - Decimal("104.1257")) < Decimal("0.0001")
          and c4["value"] == "0", c4)
    check("worked_corner_is_the_stored_double", c2["corner"][0] == 32.0
          and abs(c2["corner"][1] - 28.5246) < 5e-5, c2["corner"])
    check("worked_chosen", w["chosen"] == 2, w["chosen"])
    check("worked_entries", w["entries"] == [[61, 85, 32, 0], [60, 51, 0, 37]], w["entries"])

    # Two idle departments end the run at candidate 2 (stamping with the idle
    # assembly A); the best whole plan exists all the same.
    check("idle_answer", idle["answer"] == {"kind": "error",
                                            "text": "Floating point division by zero."},
          idle["answer"])
    check("idle_best", first_members(idle["best_whole_plan"], 4) == {
        "status": "optimal", "x": 22, "y": 10, "value": 455}, idle["best_whole_plan"])
    first, second = idle["candidates"][:2]
    check("idle_first_corner_as_stored", first["corner"] == [21.999999999999996, 10]
          and first["whole"] is None and first["error"] is None, first)
    check("idle_error_named", second["error"] == "Floating point division by zero"
          and second["corner"] is None, second)
    check("idle_later_not_reached", all(c["corner"] is None and c["error"] is None
                                        for c in idle["candidates"][2:]), idle["candidates"])
    check("idle_nothing_chosen", idle["chosen"] is None)

    check("bad_answer_unescaped", b["answer"] == {"kind": "message", "text": BAD_ENTRY}, b["answer"])
    check("bad_no_best", b["best_whole_plan"] is None)
    check("bad_no_candidates", b["candidates"] == [])
    check("bad_cell_first_in_reading_order", b["bad_cell"] == {"column": 1, "row": 3},
          b["bad_cell"])

    # The exact optimum (10, 15) needs a little over 100 percent of stamping
    # in extended precision: a string keeps the digits a double would lose.
    load = r["candidates"][0]["verdict"]["load"]
    check("rounding_load_above_100", isinstance(load, str) and Decimal(load) > 100, load)
    check("rounding_answer", r["answer"]["text"] == "0  0")
    check("rounding_best", r["best_whole_plan"]["status"] == "optimal"
          and r["best_whole_plan"]["value"] > 0, r["best_whole_plan"])

    check("unbounded_b", u["best_whole_plan"] == {"status": "unbounded", "products": ["B"]},
          u["best_whole_plan"])
    check("negative_not_applicable", n["best_whole_plan"]["status"] == "not-applicable"
          and n["best_whole_plan"]["reason"], n["best_whole_plan"])


BEST_KEYS = ["status", "x", "y", "value", "value_text", "price_range_a", "price_range_b",
             "fractional_optimum", "integer_hull", "expansion", "loads", "capacity_ranges"]
TOP_KEYS = ["answer", "best_whole_plan", "bad_cell", "entries", "percentages", "candidates",
            "chosen", "prices", "expand_percent", "orders"]
NO_ORDERS = {"min_a": None, "max_a": None, "min_b": None, "max_b": None}


def fraction(text):
    """A fraction as written: "n" or "n/d" in lowest terms, d > 1."""
    numerator, _, denominator = text.partition("/")
    value = Fraction(text)
    if denominator:
        assert value.denominator == int(denominator) > 1, text
    assert f"{value.numerator}" == numerator or denominator, text
    return value


def money(text):
    """An exact decimal in currency units: at most two digits after a point, none trailing 0."""
    whole, _, cents = text.partition(".")
    assert whole.lstrip("-").isdigit() and len(cents) <= 2 and not cents.endswith("0"), text
    return Fraction(text)


def load_of(entries, d, px, py):
    """Department d's load in percent at (px, py), from the entries."""
    n_a, n_b = entries[0][d], entries[1][d]
    return (Fraction(100 * px, n_a) if n_a else 0) + (Fraction(100 * py, n_b) if n_b else 0)


SMALL = 4_000


def plans_at(o, d=None, capacity=100):
    """Every whole plan that fits at today's capacities, department d at
    `capacity`; None where the grid is too large to enumerate or unbounded."""
    entries = o["entries"]
    if entries is None or any(n < 0 for row in entries for n in row):
        return None
    caps = [capacity if j == d else 100 for j in range(4)]
    # A plan fits only where each product's limit allows: x <= n_A cap / 100.
    xs = [n * caps[j] // 100 for j, n in enumerate(entries[0]) if n > 0]
    ys = [n * caps[j] // 100 for j, n in enumerate(entries[1]) if n > 0]
    if not xs or not ys or (min(xs) + 1) * (min(ys) + 1) > SMALL:
        return None
    return [(px, py) for px in range(min(xs) + 1) for py in range(min(ys) + 1)
            if all(load_of(entries, j, px, py) <= caps[j] for j in range(4))]


def small_grid(o):
    return plans_at(o)


def check_what_if(name, o, price_a, price_b, percent, orders=None):
    """The what-if members of one line: there, in order, and consistent."""
    orders = orders or NO_ORDERS
    check(f"{name}_top_keys", list(o) == TOP_KEYS, list(o))
    # The prices are given here as FormatCents writes them.
    check(f"{name}_prices", o["prices"] == {"a": price_a, "b": price_b}
          and o["expand_percent"] == percent and o["orders"] == orders,
          (o["prices"], o["expand_percent"], o["orders"]))
    best = o["best_whole_plan"]
    min_a, max_a = orders["min_a"] or 0, orders["max_a"]
    min_b, max_b = orders["min_b"] or 0, orders["max_b"]

    def within(px, py):
        return (min_a <= px and (max_a is None or px <= max_a)
                and min_b <= py and (max_b is None or py <= max_b))

    plans = small_grid(o)
    if not best or best["status"] != "optimal":
        check(f"{name}_no_what_if_without_optimum", not best or len(best) == 2, best)
        if best and best["status"] == "infeasible" and plans is not None:
            check(f"{name}_infeasible_by_enumeration",
                  not any(within(px, py) for px, py in plans) and best["reason"], best)
        return
    pa, pb = Fraction(price_a), Fraction(price_b)
    try:
        check(f"{name}_best_keys", list(best) == BEST_KEYS, list(best))
        x, y = best["x"], best["y"]
        value = money(best["value_text"])
        check(f"{name}_value_text", value == pa * x + pb * y, (best["value_text"], x, y))
        check(f"{name}_best_within_bounds", within(x, y), (x, y, orders))
        if plans is not None:
            kept = [(pa * px + pb * py, px, py) for px, py in plans if within(px, py)]
            check(f"{name}_best_by_enumeration", kept and max(kept)[1:] == (x, y),
                  (x, y, max(kept) if kept else None))
        check(f"{name}_value_near_value_text", abs(Fraction(best["value"]) - value) <= value / 2**52,
              best["value"])
        for key, own in (("price_range_a", pa), ("price_range_b", pb)):
            r = best[key]
            low = fraction(r["low"])
            high = None if r["high"] is None else fraction(r["high"])
            check(f"{name}_{key}_holds_the_price", list(r) == ["low", "high"] and 0 <= low <= own
                  and (high is None or own <= high), r)
        f = best["fractional_optimum"]
        fx, fy, fv = fraction(f["x"]), fraction(f["y"]), fraction(f["value"])
        check(f"{name}_fractional", list(f) == ["x", "y", "value"] and fv == pa * fx + pb * fy
              and fv >= value, f)
        hull = best["integer_hull"]
        check(f"{name}_hull_from_least_plan_holds_best", hull[0] == [min_a, min_b] and [x, y] in hull,
              hull)
        turns = [(b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
                 for a, b, c in zip(hull, hull[1:] + hull[:1], hull[2:] + hull[:2])]
        check(f"{name}_hull_counter_clockwise", len(hull) < 3 or all(t > 0 for t in turns), hull)
        check(f"{name}_hull_best_has_most_value",
              all(pa * hx + pb * hy <= value for hx, hy in hull), hull)
        expansion = best["expansion"]
        check(f"{name}_expansion_four", len(expansion) == 4, expansion)
        for d, e in enumerate(expansion):
            idle = o["entries"][0][d] == 0 and o["entries"][1][d] == 0
            if idle or e is None:
                check(f"{name}_expansion_null_where_idle", idle and e is None, (d, e))
                continue
            keys = ["department", "percent", "x", "y", "value_text", "gain_text"]
            if e["x"] is None:
                # After a loss no plan meets the orders: only a loss can do that.
                check(f"{name}_expansion_{d + 1}_infeasible", list(e) == keys and percent < 0
                      and e["y"] is None and e["gain_text"] is None, e)
                continue
            gained = money(e["value_text"])
            gain = money(e["gain_text"])
            check(f"{name}_expansion_{d + 1}", list(e) == keys
                  and e["department"] == d + 1 and e["percent"] == percent
                  and gained == pa * e["x"] + pb * e["y"] and within(e["x"], e["y"])
                  and gain == gained - value and (gain >= 0 if percent > 0 else gain <= 0), e)
            changed = plans_at(o, d, 100 + percent)
            if changed is not None:
                # The best plan with the department at 100 + E % of its capacity.
                grown = [(pa * px + pb * py, px, py) for px, py in changed if within(px, py)]
                check(f"{name}_expansion_{d + 1}_by_enumeration",
                      grown and max(grown)[1:] == (e["x"], e["y"]), (e, max(grown) if grown else None))
        entries = o["entries"]

        def load(d, px, py):
            """Department d's load in percent at (px, py), from the entries."""
            n_a, n_b = entries[0][d], entries[1][d]
            return (Fraction(100 * px, n_a) if n_a else 0) + (Fraction(100 * py, n_b) if n_b else 0)

        def fits(d, px, py, capacity):
            return all(load(j, px, py) <= (capacity if j == d else 100) for j in range(4))

        loads, ranges = best["loads"], best["capacity_ranges"]
        check(f"{name}_loads_four", len(loads) == 4 and len(ranges) == 4, (loads, ranges))
        for d in range(4):
            idle = entries[0][d] == 0 and entries[1][d] == 0
            if idle or loads[d] is None or ranges[d] is None:
                check(f"{name}_loads_null_where_idle",
                      idle and loads[d] is None and ranges[d] is None, (d, loads, ranges))
                continue
            r = ranges[d]
            low = fraction(r["low"])
            check(f"{name}_load_{d + 1}", fraction(loads[d]) == low == load(d, x, y)
                  and list(r) == ["low", "high", "next", "below"], (loads[d], r))
            below = r["below"]
            if below is not None:
                bv = money(below["value_text"])
                check(f"{name}_below_{d + 1}", list(below) == ["x", "y", "value_text"]
                      and bv == pa * below["x"] + pb * below["y"] and bv <= value
                      and load(d, below["x"], below["y"]) < low
                      and fits(d, below["x"], below["y"], 100) and within(below["x"], below["y"]),
                      below)
            if plans is not None:
                # Just below low: the plans whose load there is under it.
                under = [(pa * px + pb * py, px, py) for px, py in plans
                         if within(px, py) and load(d, px, py) < low]
                want = None if not under else max(under)[1:]
                check(f"{name}_below_{d + 1}_by_enumeration",
                      (below is None and want is None)
                      or (below is not None and (below["x"], below["y"]) == want), (below, want))
            if r["high"] is None:
                check(f"{name}_no_high_no_next", r["next"] is None, r)
                continue
            high, nxt = fraction(r["high"]), r["next"]
            nv = money(nxt["value_text"])
            check(f"{name}_range_{d + 1}", high > low and list(nxt) == ["x", "y", "value_text"]
                  and nv == pa * nxt["x"] + pb * nxt["y"]
                  and (nv > value or (nv == value and nxt["x"] > x))
                  and fits(d, nxt["x"], nxt["y"], high) and load(d, nxt["x"], nxt["y"]) == high, r)
    except (AssertionError, KeyError, TypeError, ValueError, ZeroDivisionError) as error:
        check(f"{name}_what_if_shape", False, f"{error!r} in {best}")


def what_if(batch):
    worked = ["61", "85", "32", "0", "60", "51", "0", "37"]
    # Worked out by hand: at 15 and 12.5 the plan (23, 37) ties (32, 28) when
    # A falls to 12.5 or B rises to 15; 10 % more stamping lets finishing
    # bind at y = 31, 10 % more assembly A gives (35, 25).
    status, (w,), err = explain(batch, [worked])
    best = w["best_whole_plan"]
    check("what_if_worked_status", status == 0 and err == "", err)
    check("what_if_worked_by_hand", best["value_text"] == "830"
          and best["price_range_a"] == {"low": "25/2", "high": None}
          and best["price_range_b"] == {"low": "0", "high": "15"}
          and best["fractional_optimum"] == {"x": "32", "y": "1740/61", "value": "51030/61"}
          and [32, 28] in best["integer_hull"] and [23, 37] in best["integer_hull"], best)
    e1, e2, e3, e4 = best["expansion"]
    check("what_if_worked_expansion", (e1["x"], e1["y"], e1["value_text"], e1["gain_text"])
          == (32, 31, "867.5", "37.5") and e2["gain_text"] == "0"
          and (e3["x"], e3["y"], e3["gain_text"]) == (35, 25, "7.5"), best["expansion"])
    # Stamping: 32/61 + 28/60 of it now; 32  29 (842.5) needs 32/61 + 29/60.
    # Assembly A is full; 33  27 fits at 33/32. The others' more capacity
    # alone never brings a better plan.
    r1, r2, r3, r4 = best["capacity_ranges"]
    check("what_if_worked_ranges", best["loads"] == ["18140/183", "4720/51", "100", "2800/37"]
          and r1 == {"low": "18140/183", "high": "18445/183",
                     "next": {"x": 32, "y": 29, "value_text": "842.5"},
                     "below": {"x": 32, "y": 27, "value_text": "817.5"}}
          and r2["high"] is None and r4["high"] is None
          and r3 == {"low": "100", "high": "825/8",
                     "next": {"x": 33, "y": 27, "value_text": "832.5"},
                     "below": {"x": 31, "y": 29, "value_text": "827.5"}}, best["capacity_ranges"])

    # Stamping 20 % down: 32/61 + y/60 <= 4/5 caps y at 16 with 32 A; the
    # best plan then is the one enumeration finds. Committed orders of 40 A
    # overload assembly A (40/32 = 125 %): no plan meets them.
    status, (loss,), err = explain(batch, [worked], "--expand", "-20")
    e1 = loss["best_whole_plan"]["expansion"][0]
    check("what_if_worked_loss", status == 0 and e1["percent"] == -20
          and money(e1["gain_text"]) < 0, (err, e1))
    status, (late,), err = explain(batch, [worked], "--min-a", "40", "--max-b", "10")
    check("what_if_worked_infeasible", status == 0 and late["best_whole_plan"] == {
        "status": "infeasible",
        "reason": "«Сборка А» не вместит заказанные 40  0: загрузка 125 % мощности, на 25 % больше"}
          and late["orders"] == {"min_a": 40, "max_a": None, "min_b": None, "max_b": 10},
          late["best_whole_plan"])

    # Other prices: the worked example at 20 and 10.50 keeps (32, 28), now
    # worth 934, and (23, 37) ties it when A falls to 10.5.
    status, (p,), err = explain(batch, [worked], "--price-a=20", "--price-b", "10,50",
                                "--expand", "25")
    best = p["best_whole_plan"]
    check("what_if_prices_given", status == 0 and (best["x"], best["y"], best["value"],
                                                   best["value_text"]) == (32, 28, 934, "934")
          and best["price_range_a"]["low"] == "21/2", best)

    # Generated grids at three sets of prices, small whole ones (ties are
    # common) and extreme ones included; every line consistent.
    cases_text = subprocess.run([sys.executable, os.path.join(HERE, "model", "generate_cases.py"),
                                 "400", "5"], capture_output=True, check=True).stdout
    cases = [line.split("\t") for line in cases_text.decode("utf-8", "replace").split("\n")[:-1]]
    cases = [worked, ["22", "0", "0", "0", "0", "10", "0", "0"]] + cases
    for price_a, price_b, percent in (("15", "12.5", 10), ("2", "3", 1), ("0.01", "999999.99", 1000)):
        status, objects, _ = explain(batch, cases, "--price-a", price_a, "--price-b", price_b,
                                     "--expand", str(percent))
        check("what_if_generated_status", status == 0, status)
        check("what_if_generated_count", len(objects) == len(cases), len(objects))
        for number, o in enumerate(objects, 1):
            check_what_if(f"generated_{price_a}_{number}", o, price_a, price_b, percent)

    # Bounds at random, bounds that cut the region to a line or a point, a
    # least quantity nothing meets; losses down to -99 %. Held against
    # enumeration wherever the grid is small.
    rng = random.Random(28)
    bound_sets = [(None, None, None, None), (5, 40, 0, None), (3, 3, None, None), (2, 2, 7, 7),
                  (None, 10, None, 0), (1000, None, None, None), (0, 0, 0, 0)]
    for _ in range(6):
        a, b = sorted(rng.randrange(0, 40) for _ in range(2))
        c, e = sorted(rng.randrange(0, 40) for _ in range(2))
        bound_sets.append((rng.choice([None, a]), rng.choice([None, b]), rng.choice([None, c]),
                           rng.choice([None, e])))
    for number_set, (lo_a, hi_a, lo_b, hi_b) in enumerate(bound_sets):
        percent = [-20, -99, 10, -1, 50, 1000, -50][number_set % 7]
        options = ["--expand", str(percent)]
        for option, bound in (("--min-a", lo_a), ("--max-a", hi_a), ("--min-b", lo_b),
                              ("--max-b", hi_b)):
            if bound is not None:
                options += [option, str(bound)]
        orders = {"min_a": lo_a, "max_a": hi_a, "min_b": lo_b, "max_b": hi_b}
        status, objects, err = explain(batch, cases[:100], "--price-a", "2", "--price-b", "3",
                                       *options)
        check(f"bounded_{number_set}_status", status == 0 and len(objects) == 100, err)
        for number, o in enumerate(objects, 1):
            check_what_if(f"bounded_{number_set}_{number}", o, "2", "3", percent, orders)


def unescape(text):
    """The plain mode's TEXT back to the box's text: \\\\, \\r and \\n."""
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append({"r": "\r", "n": "\n"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def agrees_with_plain_mode(batch):
    cases_text = subprocess.run([sys.executable, os.path.join(HERE, "model", "generate_cases.py"),
                                 "3000", "77"], capture_output=True, check=True).stdout
    cases = [line.split(b"\t") for line in cases_text.split(b"\n")[:-1]]
    cases = [[c.decode("utf-8", "surrogateescape") for c in cells] for cells in cases]
    # Refused lines too: a line of two fields and an empty one.
    cases[5:5] = [["1", "2"], [""]]
    raw = "".join("\t".join(cells) + "\n" for cells in cases).encode("utf-8", "surrogateescape")
    plain = subprocess.run([batch], input=raw, capture_output=True, env={**os.environ, "LC_ALL": "C"})
    explained = subprocess.run([batch, "--explain"], input=raw, capture_output=True,
                               env={**os.environ, "LC_ALL": "C"})
    check("same_status", plain.returncode == explained.returncode == 2,
          f"{plain.returncode} {explained.returncode}")
    check("same_refusals", plain.stderr == explained.stderr, explained.stderr[:200])
    plain_lines = plain.stdout.decode("utf-8").split("\n")[:-1]
    explained_lines = explained.stdout.decode("utf-8").split("\n")[:-1]
    check("same_count", len(plain_lines) == len(explained_lines) == len(cases) - 2,
          f"{len(plain_lines)} {len(explained_lines)}")
    for number, (p, e) in enumerate(zip(plain_lines, explained_lines), 1):
        answer = json.loads(e)["answer"]
        kind, text = p.split("\t", 1)
        text = unescape(text)
        if (answer["kind"], answer["text"]) != (kind, text):
            check("same_answer", False, f"answer {number}: plain {p!r}, explained {answer!r}")
            break


def main():
    batch = sys.argv[1]
    known_grids(batch)
    what_if(batch)
    agrees_with_plain_mode(batch)
    if failures:
        print("explain check: FAILED\n  " + "\n  ".join(failures))
        return 1
    print("explain check: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
