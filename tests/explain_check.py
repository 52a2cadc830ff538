#!/usr/bin/env python3
"""kitchenplan-batch --explain on the real binary: every line one JSON object
with the required fields, the explained steps of known grids, the exact best
whole plan, and the same answers as the plain mode on generated grids.

usage: explain_check.py PATH/TO/kitchenplan-batch
"""

import json
import os
import subprocess
import sys
from decimal import Decimal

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


def explain(batch, cases):
    status, out, err = run(batch, cases, "--explain")
    lines = out.split("\n")
    check("lines_end_in_lf", lines[-1] == "", repr(out[-80:]))
    return status, [json.loads(line) for line in lines[:-1]], err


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
    check("worked_best", w["best_whole_plan"] == {"status": "optimal", "x": 32, "y": 28,
                                                  "value": 830}, w["best_whole_plan"])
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
    check("idle_best", idle["best_whole_plan"] == {"status": "optimal", "x": 22, "y": 10,
                                                   "value": 455}, idle["best_whole_plan"])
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
    agrees_with_plain_mode(batch)
    if failures:
        print("explain check: FAILED\n  " + "\n  ".join(failures))
        return 1
    print("explain check: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
