#pragma once
// A GL suite whose tests draw with the overlay toolkit: the toolkit's
// program, vertex array and font texture are made once the suite's context
// is open, and deleted before it closes.
#include "kit/overlay.h"

template <class Suite>
class WithOverlayGL : public Suite {
protected:
    static void SetUpTestSuite() {
        Suite::SetUpTestSuite();
        if (Suite::ok) pm_initGL();
    }
    static void TearDownTestSuite() {
        if (Suite::ok) pm_cleanupGL();
        Suite::TearDownTestSuite();
    }
};
