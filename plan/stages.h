#pragma once

// The three calculation stages. They take no arguments and return nothing:
// each works on the plan data of plan_data.h, in this order.

namespace plan {

// Writes the six corner points, candidate k at the crossing of the limit
// lines of the departments kCandidatePairs[k], into PointX/PointY. Reads the
// converted Coef. May throw EZeroDivide or EInvalidOp (parallel or
// coinciding lines, an idle department); the candidates before the failing
// one then hold their new values.
void NahTo4ek();

// Truncates all twelve coordinates to whole units (EInvalidOp for one outside
// the 64-bit integer range), then sets every candidate that is negative or
// needs more than 100 percent of some department to (0, 0).
void Dopusk();

// Shows the most valuable candidate (15 per unit of A, 12.5 per unit of B;
// the lowest-numbered of equals) as "X  Y" in the plain message box; "0  0"
// when nothing has a positive value.
void Maximum();

}  // namespace plan
