#pragma once
#include <functional>

// Runs the save-everything routine; true when the world was written.
using SaveRoutine = std::function<bool()>;
