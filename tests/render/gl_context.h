#pragma once
// The GL test context now lives with the other shared test helpers.
#include "support/gl_test_context.h"
