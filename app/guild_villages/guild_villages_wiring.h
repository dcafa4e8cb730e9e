#pragma once

class Navi;

// Fills the frame's guild slots (economy, expansion, villages and their
// builders, the founding work, the wars) and the guide-and-coin step, which
// takes the place of the guide's own update-only step.
void installGuildVillages(Navi& navi);
