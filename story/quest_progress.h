#pragma once
#include "core/mob_kind.h"

struct QuestDef;
struct QuestStep;

// The frame's quest step: arrival triggers of the NPCs, then the current step
// of every active quest whose giver lives is judged and advanced, with the
// waypoints and notices the player sees. Nothing without g_npcs.
void advancePlayerQuests(float dt);

// A creature of this kind killed by the local player: every active kill step
// for that kind counts it (never past its kill count), tells the others and
// the narrator.
void countQuestKill(MobKind kind);

// How many of the item the player holds: bag and hotbar together.
int countHeldItem(int item);

// The step's marker on the maps, named by its target (the quest's title when
// it has none), in the step's colour; the step remembers it has one.
void addStepWaypoint(const QuestDef& q, QuestStep& s);
