#pragma once

// F: tries to pickpocket the nearest living NPC closer than 2.5.
void pickpocketNearest();
