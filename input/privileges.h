#pragma once

// Role values (0 banned, 1 player, 2 member, 3 moderator, 4 admin, 5 owner).
constexpr int ROLE_PLAYER = 1;
constexpr int ROLE_MEMBER = 2;
constexpr int ROLE_MODERATOR = 3;

// The local player's role (ROLE_PLAYER until roles are known).
int localRole();

// What moderator keys and commands need: a single-player game, this game
// hosting, or a local role above member.
bool privileged();
