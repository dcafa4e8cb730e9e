#pragma once

// Fills the right press's block slot.
void installUseKeys();
