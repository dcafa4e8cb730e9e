#pragma once

class NPCManager;
struct FestivalInfo;

// A festival begins: its description and title as notices, and every living
// human cheered up, waving and wishing a happy festival.
void celebrateFestival(NPCManager& npcs, const FestivalInfo& f);
