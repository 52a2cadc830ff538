#pragma once

// Whether this build runs under the address or undefined-behaviour sanitizer
// (the asan preset, unoptimised): the tests that draw millions of operands
// draw fewer there.

#if defined(__SANITIZE_ADDRESS__)
#define KITCHENPLAN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define KITCHENPLAN_SANITIZED 1
#endif
#endif

namespace testing_support {

#ifdef KITCHENPLAN_SANITIZED
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace testing_support
