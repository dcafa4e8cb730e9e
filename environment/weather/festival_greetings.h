#pragma once

class NPCManager;
struct FestivalInfo;

// A festival begins: its description and title as notices, and every living
// human cheered up, waving and wishing a happy festival.
void celebrateFestival(NPCManager& npcs, const FestivalInfo& f);
// The same among the running game's NPCs (g_npcs; none before play begins):
// what the calendar does when a festival day dawns.
void celebrateFestivalInGame(const FestivalInfo& f);
