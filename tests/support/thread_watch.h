#pragma once
// How many threads this test binary has started from its own code so far
// (see thread_watch.cpp); libraries' own threads are not counted.
int ownThreadsStarted();
