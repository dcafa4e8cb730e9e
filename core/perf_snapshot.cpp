/*
 * Holds the one set of performance figures, all zero until first refreshed.
 */
#include "core/perf_snapshot.h"

PerfSnapshot g_perfSnap;
