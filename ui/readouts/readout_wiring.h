#pragma once

// Plugs the companion roster's rows (and its rename box) into the click list.
void installCompanionRoster();
