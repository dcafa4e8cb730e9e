#pragma once

// A yes-or-no slot of a hook table before the subsystem that owns the answer
// has filled it (a test, a tool, a game without that screen): no.
inline bool answerNo() { return false; }
