#pragma once

// Homes in the running game: the lock step reads the guests of a home from
// the build groups.
void installHomes();
