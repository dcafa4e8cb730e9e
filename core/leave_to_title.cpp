/*
 * Latches one request to end the running game together with its reason, until taking the reason
 * re-arms the latch.
 */
#include "core/leave_to_title.h"

namespace {
bool s_requested = false;
std::string s_reason;
}  // namespace

void requestLeaveToTitle(const std::string& reason) {
    if (s_requested) return;
    s_requested = true;
    s_reason = reason;
}

bool leaveToTitleRequested() { return s_requested; }

std::string takeLeaveToTitleReason() {
    std::string r = std::move(s_reason);
    s_requested = false;
    // A moved-from string has an unspecified value, so only this makes it surely empty.
    s_reason.clear();
    return r;
}
