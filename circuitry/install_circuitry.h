#pragma once

// Fills the slots through which the lower floors reach the circuitry: block
// edits, the use keys, the edit road's record test, the station step and
// the world pointers, the exchange's wallet on the published bag. Called
// once at start-up, after the game objects are published.
void installCircuitry();

// The player shops' slots (shop screen, shop command, the ".shops" and
// ".circuits" files, the state text the host sends); part of installCircuitry.
void installPlayerShops();

// The cameras', handycams' and televisions' slots (records, tick steps,
// commands, the E key and left press on a handycam, a new camera's aim); part
// of installCircuitry.
void installCameraDevices();

// The slots of portals, warp portals, gateways and satellites (placement and
// removal rules, tick steps, the sat command, the traveller slots of the
// teleport scan, NPCs and tornados); part of installCircuitry.
void installPortalsAndSatellites();
