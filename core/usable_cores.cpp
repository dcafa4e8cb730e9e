/*
 * Takes the smaller of the hardware thread count and the affinity mask's CPU count.
 */
#include "core/usable_cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

unsigned usableCores() {
    // hardware_concurrency may return 0 when the count is unknown; max keeps the result at least
    // 1.
    const unsigned machine = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return machine;
    const int allowed = CPU_COUNT(&set);
    return allowed > 0 ? std::min(machine, static_cast<unsigned>(allowed)) : machine;
}
