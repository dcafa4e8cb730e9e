// Any bytes through every packet reader of the catalogue: nothing crashes,
// and whatever a reader takes, its writer writes back to bytes the reader
// takes again as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tests/net/packet_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (packet_round_trip::firstBroken(ByteSpan(data, size))) std::abort();
    return 0;
}
