#pragma once
// The oracle: how strongly a terminal hears it (the computing machinery built
// around it), and how a weak signal scrambles its answers. The request
// itself is OllamaAI::oracleQueryAsync (story/oracle.cpp).
#include <array>
#include <functional>
#include <string>

// The five prophecies the oracle gives without a model, in draw order.
extern const std::array<const char*, 5> ORACLE_FALLBACKS;
// The characters a weak signal puts in place of an answer's bytes.
extern const char* const ORACLE_NOISE;
// What the model is told before the player's question (its opening quote included).
extern const char* const ORACLE_PROMPT_HEAD;
// The answer when the exchange with the model brings nothing back.
extern const char* const ORACLE_FAILURE_TEXT;

// Signal strength at a terminal: Server Racks count 1 and Satellite Uplinks
// 3 in the 25 x 13 x 25 cells around it; 0.4 + 0.1 per point, 1.0 from 6
// points on; 0.5 when no world is loaded.
float computeOracleSignal(int x, int y, int z);

// The answer as a signal of this strength delivers it: below 0.9 some bytes
// (never spaces or newlines) become noise, below 0.3 the text is also cut.
std::string garbleText(const std::string& text, float signal);

// The oracle's draws (noise and the offline prophecy) come from one source,
// std::rand unless a test scripts it. Setting it is not thread-safe: set it
// while no oracle request is under way.
using OracleRandom = std::function<int()>;
int oracleStdRand();  // the game's own source: std::rand
void setOracleRandom(OracleRandom source);  // setOracleRandom(oracleStdRand) restores the game's
int oracleRand();
