#pragma once

class Navi;

// Fills the guide-and-coin step (the guide's update from the player's eye
// among it).
void installGuildVillages(Navi& navi);

// The frame's guild steps over the running game: the blockade tax and colony
// economy, expansion (every 30 s), the village check (every 60 s), builders
// to queued sites (every 30 s), the founding work of every frame, the wars.
void guildEconomyStep(float dt);
void guildExpansionStep();
void guildVillagesStep();
void assignBuildersStep();
void villageWorkStep(float dt);
void guildWarsStep(float dt);
