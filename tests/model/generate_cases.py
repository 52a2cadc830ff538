#!/usr/bin/env python3
"""Deterministic grids for comparing the program with the reference model.

usage: generate_cases.py COUNT [SEED]. Mixes ordinary entries, zeros (idle
products), negative entries, huge entries, nearly parallel departments (the
source of huge and out-of-range coordinates) and texts in every accepted or
rejected spelling.
"""

import random
import sys


def entry(rng):
    kind = rng.random()
    if kind < 0.45:
        return rng.randint(1, 120)
    if kind < 0.65:
        return 0
    if kind < 0.75:
        return -rng.randint(1, 120)
    if kind < 0.85:
        return rng.randint(-(2**31), 2**31 - 1)
    return rng.choice([1, 3, 7, 11, 22, 29, 31, 44, 83, 88, 91, 2**31 - 1, -(2**31)])


def spelling(rng, n):
    kind = rng.random()
    if kind < 0.97:
        return str(n)
    if kind < 0.98:
        return " " * rng.randint(1, 3) + ("+" if n >= 0 and rng.random() < 0.5 else "") + str(n)
    if kind < 0.99:
        prefix = rng.choice(["$", "x", "X", "0x", "0X"])
        bits = n % 2**32
        return prefix + format(bits, rng.choice(["x", "X"]))
    return rng.choice(["", " ", str(n) + " ", "2.5", "1e3", "++5", "0x", "$", "\v", "٣", "2147483648"])


def nearly_parallel(rng):
    # Two departments whose entries are nearly proportional: r3 is tiny.
    m = rng.randint(1, 3000)
    k = rng.randint(2, 700000)
    e = rng.choice([-1, 0, 1])
    return (m, m * k + e), (m + rng.choice([0, 1]), (m + 1) * k)


def huge_plan(rng):
    # Two nearly parallel lines a*x - b*y = 100 cross far out in the quadrant;
    # with only negative entries elsewhere the corner can be admissible, and
    # the result is shown in scientific form.
    m = rng.randint(1, 5000)
    k = rng.randint(1, 1000000)
    a = [m, m + 1, -rng.randint(1, 100), -rng.randint(1, 100)]
    b = [-(m * k + rng.choice([-1, 1])), -((m + 1) * k), -rng.randint(1, 100), -rng.randint(1, 100)]
    return [str(max(v, -(2**31))) for v in a + b]


def grid(rng):
    if rng.random() < 0.1:
        return huge_plan(rng)
    a = [entry(rng) for _ in range(4)]
    b = [entry(rng) for _ in range(4)]
    if rng.random() < 0.25:
        i, j = rng.sample(range(4), 2)
        (a[i], b[i]), (a[j], b[j]) = nearly_parallel(rng)
        a = [max(min(v, 2**31 - 1), -(2**31)) for v in a]
        b = [max(min(v, 2**31 - 1), -(2**31)) for v in b]
    return [spelling(rng, n) for n in a + b]


def main():
    count = int(sys.argv[1])
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 2026)
    out = sys.stdout
    for _ in range(count):
        out.write("\t".join(grid(rng)) + "\n")


if __name__ == "__main__":
    main()
