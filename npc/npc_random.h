#pragma once
#include <cstdint>
#include <functional>
#include <random>

// The NPC code's two random sources, both repeatable for tests.

// The process-wide Mersenne Twister: gene pools, particles and frand01. It is
// seeded from the random device on first use unless reseeded.
std::mt19937& rng();
void reseedRng(uint32_t seed);

// A uniform float in [0, 1) from rng(): the largest draw gives the float
// just below 1, never 1 itself.
float frand01();
// The float frand01 makes of one 32-bit draw.
float unitFloat(uint32_t draw);

// The roll source of spawning, names, tiers, roles and stock lines (safe to
// call from any thread): 0..NPC_RAND_MAX, a
// fixed sequence from the start of every run (like an unseeded rand()).
constexpr int NPC_RAND_MAX = 0x7FFFFFFF;
int npcRand();
void seedNpcRand(uint32_t seed);
// Tests may script the rolls; an empty function returns to the generator.
void scriptNpcRand(std::function<int()> source);
