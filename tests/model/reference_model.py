#!/usr/bin/env python3
"""An independent model of the kitchenplan calculation in exact rational arithmetic.

It shares no code with the program: every extended-precision and double
rounding is done explicitly on Fractions (round to nearest, ties to even, with
a 64- or 53-bit significand), so its answers are worked out from the rules,
not from the compiler. Reads cases like kitchenplan-batch (eight TAB-separated
texts a line, LF or CR LF line ends, a byte-order mark at the start skipped)
and prints the answer lines the batch tool must print.
"""

import re
import sys
from fractions import Fraction

BAD_ENTRY = "Введены не корректные\r\nначальные данные."
ZERO_DIVIDE = "Floating point division by zero"
INVALID_OP = "Invalid floating point operation"


class MathError(Exception):
    pass


def round_to(q, bits):
    """q rounded to the nearest number with a `bits`-bit significand, ties to even."""
    if q == 0:
        return Fraction(0)
    sign = -1 if q < 0 else 1
    a = abs(q)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if Fraction(2) ** e > a:
        e -= 1
    scale = Fraction(2) ** (bits - 1 - e)
    m = a * scale
    n = m.numerator // m.denominator
    rest = m - n
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and n % 2 == 1):
        n += 1
    return sign * Fraction(n) / scale


def ext(q):  # an intermediate held in the x87 register
    return round_to(q, 64)


def dbl(q):  # a value stored in memory
    return round_to(q, 53)


def div(a, b):
    if b == 0:
        raise MathError(INVALID_OP if a == 0 else ZERO_DIVIDE)
    return ext(Fraction(a) / b)


def str_to_int(text):
    m = re.fullmatch(r" *([+-]?)(?:(\$|0x|0X|x|X)([0-9A-Fa-f]+)|([0-9]+))", text)
    if not m:
        return None
    sign, _, hexdigits, decimal = m.groups()
    if hexdigits is not None:
        bits = int(hexdigits, 16)
        if bits >= 2**32:
            return None
        if sign == "-":
            bits = (-bits) % 2**32
        return bits - 2**32 if bits >= 2**31 else bits
    value = -int(decimal) if sign == "-" else int(decimal)
    return value if -(2**31) <= value < 2**31 else None


def general_format(v):
    """Whole numbers >= 0: 15 significant digits, halves up, scientific from 1e15."""
    assert v >= 0 and v.denominator == 1
    digits = str(v.numerator)
    if len(digits) <= 15:
        return digits
    exponent = len(digits) - 1
    head = int(digits[:15]) + (1 if digits[15] >= "5" else 0)
    head = str(head)
    if len(head) > 15:
        exponent += 1
    head = head[:15].rstrip("0") or "0"
    return head[0] + ("." + head[1:] if len(head) > 1 else "") + "E" + str(exponent)


def corner(ai, bi, aj, bj):
    if ai != 0 and bi != 0 and aj != 0 and bj != 0:
        q3 = ext(ext(1 - div(ai, aj)) * 100)
        r3 = ext(bi - div(ext(ai * bj), aj))
        y = dbl(div(q3, r3))
        x = dbl(div(ext(100 - ext(bi * y)), ai))
        return x, y
    if ai == 0 and bj == 0:
        x = dbl(div(100, aj))
        return x, dbl(div(100, bi))
    if bi == 0 and aj == 0:
        x = dbl(div(100, ai))
        return x, dbl(div(100, bj))
    if ai == 0:
        y = dbl(div(100, bi))
        return dbl(div(ext(100 - ext(bj * y)), aj)), y
    if bi == 0:
        x = dbl(div(100, ai))
        return x, dbl(div(ext(100 - ext(aj * x)), bj))
    if aj == 0:
        y = dbl(div(100, bj))
        return dbl(div(ext(100 - ext(bi * y)), ai)), y
    x = dbl(div(100, aj))
    return x, dbl(div(ext(100 - ext(ai * x)), bi))


def trunc(v):
    t = Fraction(int(v))  # int() cuts toward zero
    if not -(2**63) <= t < 2**63:
        raise MathError(INVALID_OP)
    return t


def run(texts):
    entries = [str_to_int(t) for t in texts]
    if None in entries:
        return "message", BAD_ENTRY
    coef = [dbl(div(100, n)) if n != 0 else Fraction(0) for n in entries]
    a, b = coef[:4], coef[4:]
    try:
        points = []
        for i in range(4):
            for j in range(i + 1, 4):
                points.append(corner(a[i], b[i], a[j], b[j]))
        points = [(trunc(x), trunc(y)) for x, y in points]
        kept = []
        for x, y in points:
            if x < 0 or y < 0 or any(ext(ext(a[d] * x) + ext(b[d] * y)) > 100 for d in range(4)):
                x, y = Fraction(0), Fraction(0)
            kept.append((x, y))
        best, chosen = Fraction(0), (Fraction(0), Fraction(0))
        for x, y in kept:
            v = ext(ext(15 * x) + ext(Fraction(25, 2) * y))
            if v > best:
                best, chosen = dbl(v), (x, y)
    except MathError as error:
        return "error", str(error) + "."
    return "message", general_format(chosen[0]) + "  " + general_format(chosen[1])


def escape(text):
    return text.replace("\\", "\\\\").replace("\r", "\\r").replace("\n", "\\n")


def main():
    status = 0
    raw = sys.stdin.buffer.read()
    # Files saved on Windows: a byte-order mark at the very start is not
    # text, and one CR before a line's LF (or before the end of the input)
    # belongs to the line end. Any other CR or mark is part of a cell.
    if raw.startswith(b"\xef\xbb\xbf"):
        raw = raw[3:]
    data = raw.decode("utf-8", "surrogateescape")
    lines = data.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    out = []
    for number, line in enumerate(lines, 1):
        if line.endswith("\r"):
            line = line[:-1]
        fields = line.split("\t")
        if len(fields) != 8:
            print(f"line {number}: not eight fields", file=sys.stderr)
            status = 2
            continue
        kind, text = run(fields)
        out.append(kind + "\t" + escape(text) + "\n")
    sys.stdout.buffer.write("".join(out).encode("utf-8", "surrogateescape"))
    return status


if __name__ == "__main__":
    sys.exit(main())
