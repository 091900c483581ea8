#include "design/side_thread.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Started beside the caller or left to be done when asked, the work is done
// once and its result kept.
TEST(SideThread, DoesTheWorkOnceAndKeepsItsResult) {
    for (const bool started : {true, false}) {
        std::atomic<int> calls{0};
        SideThread side;
        const auto work = [&] { return ++calls + 6; };
        if (started) {
            StartBeside(&side, work);
        } else {
            side.work = work;
        }
        EXPECT_EQ(ResultOf(&side), 7) << started;
        EXPECT_EQ(ResultOf(&side), 7) << started;
        EXPECT_EQ(calls, 1) << started;
    }
}

}  // namespace
