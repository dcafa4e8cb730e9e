#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "kit/overlay.h"
#include "world/block_entities.h"
#include "world/ivec3_hash.h"

class World;
struct FishContest;

// Status displays of what the player is doing: the fishing line, an obelisk
// capture, a PvP zone, the fishing contest, the death overlay and the
// notoriety badge. Each builds its shapes and glyphs for a w x h window
// (origin bottom-left); `gameTime` drives the pulses.

// "!! FISH ON LINE - RIGHT CLICK !!" with a bite, else the wait in percent.
void buildFishingReadout(int w, int h, bool bite, float timer, float waitTime, std::vector<float>& rects,
                         std::vector<float>& glyphs);
// The channelling bar of an obelisk capture, `seconds` of 30.
void buildCaptureReadout(int w, int h, float seconds, float gameTime, std::vector<float>& rects,
                         std::vector<float>& glyphs);

using ObeliskMap = std::unordered_map<glm::ivec3, ObeliskData, IVec3Hash>;
// The owner guild id of the obelisk nearest to `from` in x and z that lies
// strictly within 80 blocks, or "" (none there, or the nearest is neutral).
std::string nearestObeliskOwner(const ObeliskMap& obelisks, glm::vec3 from);
// The same over the world's obelisks, read under its registration lock
// (generation threads add obelisks meanwhile).
std::string nearestObeliskOwner(World& world, glm::vec3 from);
// "PvP [" + the first 10 characters of the guild's name + "]", or "PvP ZONE"
// without a name.
std::string pvpLabel(const std::string& guildName);
// The guild name the PvP badge shows for an owner id: the guild's name, the
// id itself when no guild has it, "" for no id.
std::string pvpGuildName(const std::string& ownerId);
// The red badge at the top of the screen.
void buildPvpReadout(int w, int h, const std::string& label, float gameTime, std::vector<float>& rects,
                     std::vector<float>& glyphs);

// The contest's time bar, fish caught and best count.
void buildContestReadout(int w, int h, const FishContest& contest, std::vector<float>& rects,
                         std::vector<float>& glyphs);
// The red veil and "YOU DIED", `overlay` seconds before it ends, with what
// killed the player on the line below (none when `cause` is empty).
void buildDeathReadout(int w, int h, float overlay, const std::string& cause, std::vector<float>& rects,
                       std::vector<float>& glyphs);
// The notoriety label for a level: "INFAMOUS", "CRIMINAL", "OFFENDER" or "CLEAN".
const char* notorietyLabel(float level);
// The notoriety badge at the top right (shown for any level above 0).
void buildNotorietyReadout(int w, int h, float level, float gameTime, std::vector<float>& rects,
                           std::vector<float>& glyphs);

// Every activity read-out of the running game whose activity is on, in
// order: fishing, capture, PvP zone, contest, death, notoriety, emote wheel,
// siege engine, bow, combo, ward and the status pills; each flushed on its
// own. The emote wheel records the sector under the cursor as it draws.
void drawActivityReadouts(int w, int h, float gameTime, float clock, PmFlushFn flush = pm_flush);
