#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/player_name.h"
#include "net/packets.h"

// How much text and how long a list each packet a player writes may carry
// once it is through the door: what the game itself ever writes there, with
// room to spare, and no more. A text past its limit is cut (a notice, a quest
// giver, a mod name) or the packet refused (a name that must match a table);
// it happens before anything is stored, drawn or passed on. Chat and host
// commands are read up to their read maximum below and cut by their own
// handlers; the rest of the types a player writes are fixed records.

// One notice line of a game event (29) from a player, before the host puts
// the player's name in front: a level-up line with the longest skill names
// fits with room to spare.
constexpr size_t GAME_EVENT_NOTICE_MAX = 120;
// A mod message travels as "MOD:" channel ":" and two hex digits a byte of
// a payload no longer than a mod may send.
constexpr size_t MOD_CHANNEL_MAX = 64;
constexpr size_t MOD_PAYLOAD_MAX_BYTES = 256;
constexpr size_t MOD_EVENT_MAX = 4 + MOD_CHANNEL_MAX + 1 + 2 * MOD_PAYLOAD_MAX_BYTES + 1;
// A notice line as the host passes it on: a player's line with the player's
// name in front, the host's record announcements, its mods' lines.
constexpr size_t HOST_NOTICE_MAX = 256;
// A quest giver's name (35): an NPC's name or its kind's.
constexpr size_t QUEST_GIVER_MAX = 48;
// Progress values of a quest sync: one a step, and the count byte says 255.
constexpr size_t QUEST_PROGRESS_MAX = 255;
// A catch's species (36): the longest name of the species table fits.
constexpr size_t FISH_SPECIES_NAME_MAX = 24;
// A terminal command (14): the terminal's address, a tab and the typed line
// (the terminal takes at most 1024 bytes).
constexpr size_t CIRCUIT_COMMAND_MAX = 64 + 1024;
// A shop chest's wallet address (1).
constexpr size_t WALLET_TEXT_MAX = 64;
// A client's mod list (34): how many names, and how long one may be.
constexpr size_t MOD_LIST_MAX_NAMES = 64;
constexpr size_t MOD_NAME_MAX = 64;
// The bytes of a name list that are read at all: every name at its longest
// with its line feed, the type byte and the 0.
constexpr size_t NAME_LIST_MAX_BYTES = MOD_LIST_MAX_NAMES * (MOD_NAME_MAX + 1) + 2;

// The bytes of a chat packet (4) the host reads: the channel, a speaker, a
// party's names and a message fit with room to spare.
constexpr size_t CHAT_LINE_READ_MAX = 2048;
// A party line names at most this many members; the host reads no more.
constexpr size_t CHAT_PARTY_NAMES_MAX = 16;
// A chat line as a receiver keeps it: the speaker a player's name, the target
// a player's or a guild's name, the text a typed line or the host's longer
// console lines.
constexpr size_t CHAT_TARGET_MAX = PLAYER_NAME_MAX;
constexpr size_t CHAT_TEXT_MAX = 256;

// How many bytes of a packet of this type from a player the host reads at
// all: every packet an honest player writes, at the limits above, fits;
// past it lies only what would be cut or refused anyway, so it is never
// copied. SIZE_MAX for the fixed records (their readers stop where their
// fields end).
size_t playerPacketReadMax(uint8_t type);
// Whether a packet past its read maximum is refused whole rather than read
// up to it: a wallet, a terminal command or an inventory cut short would be
// another one.
bool refusedPastReadMax(uint8_t type);

// At most maxBytes of s, cut where no UTF-8 character is split, with every
// control character (below 32, and 127) left out.
std::string cutText(const std::string& s, size_t maxBytes);

// The receive path's limits, each on the record as decoded. A false answer
// refuses the packet whole; true means it may go on as it now stands.
// 29: a mod message of the exact form within its limits, or a notice line
// cut to GAME_EVENT_NOTICE_MAX (false when nothing printable is left).
bool limitGameEvent(std::string& text);
// 35: the giver cut, the progress list kept to its first values.
bool limitQuestSync(PktQuestSync& p);
// 36: the player's name and the detail within theirs (the host files a catch
// under the sender's own name anyway, and checks the species by name).
bool limitLeaderboardSubmit(PktLeaderboardSubmit& p);
// 1: a wallet past its limit is no address at all: refused.
bool limitBlockPlace(const PktBlockPlace& p);
// 4 as a client receives it: the speaker, target and text each cut (false
// when no text is left to show).
bool limitChat(PktChat& p);
// 33 and 34: the first names, each cut.
bool limitNameList(PktNameList& p);
