#pragma once

class Navi;

// Gives the guide-and-coin step its guide, and the guild registry the
// villages' reactions to a level-up and a war.
void installGuildVillages(Navi& navi);
// The guide's update from the player's eye and the coin price; nothing
// before installGuildVillages gave it a guide.
void naviAndCoinStep(float dt);

// The frame's guild steps over the running game: the blockade tax and colony
// economy, expansion (every 30 s), the village check (every 60 s), builders
// to queued sites (every 30 s), the founding work of every frame, the wars.
void guildEconomyStep(float dt);
void guildExpansionStep();
void guildVillagesStep();
void assignBuildersStep();
void villageWorkStep(float dt);
void guildWarsStep(float dt);
