#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

#include "core/usable_cores.h"

namespace {

// The affinity mask is the calling thread's: it is set for the count and the
// test's own mask put back after, so the rest of the binary keeps its cores
// (and no thread is started for it).
unsigned usableCoresUnder(const cpu_set_t& mask) {
    cpu_set_t before;
    CPU_ZERO(&before);
    if (sched_getaffinity(0, sizeof(before), &before) != 0) return 0;
    unsigned got = 0;
    if (sched_setaffinity(0, sizeof(mask), &mask) == 0) got = usableCores();
    sched_setaffinity(0, sizeof(before), &before);
    return got;
}

TEST(UsableCores, CountsTheCoresOfTheAffinityMaskNotTheMachine) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
    const unsigned allowed = static_cast<unsigned>(CPU_COUNT(&all));
    EXPECT_EQ(usableCores(), std::min(allowed, std::max(1u, std::thread::hardware_concurrency())));

    // Held to the first allowed core, then to the first two.
    cpu_set_t one, two;
    CPU_ZERO(&one);
    CPU_ZERO(&two);
    int added = 0;
    for (int c = 0; c < CPU_SETSIZE && added < 2; ++c) {
        if (!CPU_ISSET(c, &all)) continue;
        if (added == 0) CPU_SET(c, &one);
        CPU_SET(c, &two);
        ++added;
    }
    EXPECT_EQ(usableCoresUnder(one), 1u);
    if (added == 2) EXPECT_EQ(usableCoresUnder(two), 2u);
}

}  // namespace
