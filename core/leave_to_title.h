#pragma once
#include <string>

// A running game that must end at the title screens instead of playing on:
// the player was kicked or refused, or the join failed before the host's
// world arrived. The first reason stands; the frame loop ends at the end of
// the frame and the title screens show it. Main thread only.
void requestLeaveToTitle(const std::string& reason);
bool leaveToTitleRequested();
// The reason, and the request cleared for the next world.
std::string takeLeaveToTitleReason();
