/*
 * Runs the GoogleTest tests under the FPU state set first.
 */
#include <gtest/gtest.h>

#include "platform/runtime/arithmetic.h"

int main(int argc, char** argv) {
    platform::SetFpuState();
    // Must precede RUN_ALL_TESTS, which obeys the flags parsed here.
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
