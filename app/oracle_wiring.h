#pragma once

// The oracle terminal: its panel's presses and keys, and the signal
// the Satellite Uplink reports.
void installOracle();
