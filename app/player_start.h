#pragma once

class Player;

// A new run's player: 20 of 20 health, 10 of 10 mana, every skill at level 1
// without experience (total level 15), stats rebuilt, and the ability list
// filled from the built-in table.
void setStartingPlayer(Player& p);

constexpr int STARTING_ABILITY_COUNT = 38;
