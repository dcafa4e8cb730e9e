#pragma once

class Navi;

// Fills the frame's guild slots (economy, expansion, villages and their
// builders, the founding work, the wars) and the guide-and-coin step (the
// guide's update from the player's eye among it).
void installGuildVillages(Navi& navi);
