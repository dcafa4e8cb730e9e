#pragma once
// How many cores this process may run on: the CPUs of its affinity mask
// (taskset, a container's cpuset), not every core the machine has. The
// worker pools are sized from it: a game held to two cores of eight that
// started a pool for eight would have its threads fight the frame loop for
// those two. At least 1.
unsigned usableCores();
