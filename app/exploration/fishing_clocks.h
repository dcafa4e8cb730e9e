#pragma once

struct FishingLineView;

// The frame's clocks for fishing and exploring: the exploration record
// against the leaderboard, the tournament's end, the local contest and the
// bite on a waiting bobber. Each takes the frame time in seconds.
void checkExplorationRecord(float dt);
void updateTournament(float dt);
void updateFishContest(float dt);
void updateFishBite(float dt);

// Frame step 10: exploration and tournament, the territory rules, then the
// contest and the bite.
void stepExplorationAndTerritoryRules(float dt);
// The fishing line for the creatures pass: the bobber while it flies or
// waits (false when there is no line out).
bool fishingLineView(FishingLineView& f);

// Puts the exploration check's timer back to its process-start value.
void resetExplorationClock();
