#!/usr/bin/env python3
"""Deterministic random grids for kitchenplan-batch, one case a line.

usage: generate_cases.py COUNT [SEED] [--mix all|ordinary|wide]

--mix all (the default) is for correctness checks (the reference model, the
Windows check): ordinary entries, zeros (idle products), negative entries,
huge entries, nearly parallel departments (the source of huge and
out-of-range coordinates) and texts in every accepted or rejected spelling,
control characters and non-ASCII digits included.

--mix ordinary is what a regression run of real grids looks like, for timing:
entries 1..120 or 0, and now and then a bad entry.

--mix wide: every entry anywhere in the 32-bit range, now and then 0.

The same COUNT, SEED and mix always give the same bytes.
"""

import argparse
import random
import sys

INT_MIN, INT_MAX = -(2**31), 2**31 - 1


def clamp(v):
    return max(INT_MIN, min(INT_MAX, v))


def entry(rng):
    kind = rng.random()
    if kind < 0.45:
        return rng.randint(1, 120)
    if kind < 0.65:
        return 0
    if kind < 0.75:
        return -rng.randint(1, 120)
    if kind < 0.85:
        return rng.randint(INT_MIN, INT_MAX)
    # Entries whose percentage comes back below, at or above themselves, and
    # the ends of the range.
    return rng.choice([1, 3, 7, 11, 22, 29, 31, 44, 83, 88, 91, INT_MAX, INT_MIN, INT_MIN + 1, -1])


BAD_TEXTS = ["", " ", "2.5", "1e3", "++5", "+-1", "0x", "$", "-$", "0x-1", "$G", "5,0", "1 000",
             "\v", "\x1a", "\r", "\x00", "٣", "ⅷ", "2147483648", "-2147483649", "$100000000"]


def spelling(rng, n):
    kind = rng.random()
    if kind < 0.94:
        return str(n)
    if kind < 0.96:
        return " " * rng.randint(1, 4) + ("+" if n >= 0 and rng.random() < 0.5 else "") + str(n)
    if kind < 0.98:
        prefix = rng.choice(["$", "x", "X", "0x", "0X"])
        if n < 0 and rng.random() < 0.5:
            return "-" + prefix + format(-n % 2**32, "X")
        return prefix + format(n % 2**32, rng.choice(["x", "X", "08x"]))
    if kind < 0.985:
        return "0" * rng.randint(1, 30) + str(abs(n))
    return rng.choice(BAD_TEXTS + [str(n) + " ", str(n) + "\x00"])


def nearly_parallel(rng):
    # Two departments whose entries are nearly proportional: r3 is tiny.
    m = rng.randint(1, 3000)
    k = rng.choice([rng.randint(2, 1000), rng.randint(1000, 700000)])
    e = rng.choice([-1, 0, 1])
    first = (m, clamp(m * k + e))
    second = (m + rng.choice([0, 1]), clamp((m + rng.choice([0, 1])) * k))
    if rng.random() < 0.3:
        first, second = (-first[0], -first[1]), (-second[0], -second[1])
    return first, second


def huge_plan(rng):
    # Two nearly parallel lines a*x - b*y = 100 cross far out in the quadrant;
    # with only negative entries elsewhere the corner can be admissible, and
    # the result is shown in scientific form.
    m = rng.randint(1, 5000)
    k = rng.randint(1, 1000000)
    a = [m, m + 1, -rng.randint(1, 100), -rng.randint(1, 100)]
    b = [-(m * k + rng.choice([-1, 1])), -((m + 1) * k), -rng.randint(1, 100), -rng.randint(1, 100)]
    return [str(clamp(v)) for v in a + b]


def mixed_grid(rng):
    if rng.random() < 0.1:
        return huge_plan(rng)
    a = [entry(rng) for _ in range(4)]
    b = [entry(rng) for _ in range(4)]
    if rng.random() < 0.25:
        i, j = rng.sample(range(4), 2)
        (a[i], b[i]), (a[j], b[j]) = nearly_parallel(rng)
    if rng.random() < 0.1:
        # One product idle in some departments: the axis-parallel corners.
        for d in rng.sample(range(4), rng.randint(1, 3)):
            (a if rng.random() < 0.5 else b)[d] = 0
    return [spelling(rng, n) for n in a + b]


def ordinary_grid(rng):
    cells = []
    for _ in range(8):
        r = rng.random()
        cells.append("0" if r < 0.15 else "2.5" if r > 0.995 else str(rng.randint(1, 120)))
    return cells


def wide_grid(rng):
    return [str(0 if rng.random() < 0.05 else rng.randint(INT_MIN, INT_MAX)) for _ in range(8)]


GRIDS = {"all": mixed_grid, "ordinary": ordinary_grid, "wide": wide_grid}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("count", type=int)
    parser.add_argument("seed", type=int, nargs="?", default=2026)
    parser.add_argument("--mix", choices=sorted(GRIDS), default="all")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    grid = GRIDS[args.mix]
    lines = ("\t".join(grid(rng)) + "\n" for _ in range(args.count))
    sys.stdout.buffer.write("".join(lines).encode("utf-8"))


if __name__ == "__main__":
    main()
