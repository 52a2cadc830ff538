/*
 * Holds the calculation's shared arrays, constant-initialized to zero before any code runs.
 */
#include "plan/plan_data.h"

namespace plan {

Coefficients Coef;
OneBased<double, kCandidates> PointX;
OneBased<double, kCandidates> PointY;

}  // namespace plan
