#include "plan/plan_data.h"

namespace plan {

OneBased<OneBased<double, kDepartments>, kProducts> Coef;
OneBased<double, kCandidates> PointX;
OneBased<double, kCandidates> PointY;

}  // namespace plan
