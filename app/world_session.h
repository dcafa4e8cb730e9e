#pragma once

// What the play of one world leaves in the process: the exchange offers, the
// player's lifetime counters and what the player file carried, the homes,
// the easter-egg finds and the fishing line with its contest. All of it goes
// back to a fresh process's values before a world is entered, so a second
// world in one run starts as clean as the first.
void clearPreviousWorld();

struct GameObjects;

// The way back to the title screens: what the running game's objects carry
// of the world just left goes back to a fresh start's values (the player
// record, hotbar, bag, equipment and carried hand; the camera; the NPCs with
// their companions and clocks; the other players and the connection's id;
// the server files with the guild, permission and reputation tables; the
// calendar, the sky and the weather; the quest log, the chat lines and
// notices, the gossip clock, the circuitry's records: computers, shops,
// cameras, portals, the chain), and clearPreviousWorld besides. The
// next world then reads its own side files as the first world of a run does.
// No GL call.
void forgetPlayedWorld(GameObjects& game);
