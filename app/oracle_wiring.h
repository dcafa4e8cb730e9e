#pragma once

// The oracle terminal: its panel's drawing, presses and keys, and the signal
// the Satellite Uplink reports.
void installOracle();
