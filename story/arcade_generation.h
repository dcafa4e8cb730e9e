#pragma once
// Arcade programs written by the language model from a player's description,
// and the two built-in games that stand in for it.
#include <string>

// The request is head + description + tail.
extern const char* const ARCADE_PROMPT_HEAD;
extern const char* const ARCADE_PROMPT_TAIL;
// The built-in games, in the script language the terminals and cabinets run:
// keys through natives 10..14 (left, right, up, down, fire), pixels through
// native 20 (x, y, r, g, b), the score printed once a frame.
extern const char* const ARCADE_DODGE;
extern const char* const ARCADE_SNAKE;

// The built-in game for a description: dodge when it says "dodge", "avoid"
// or "falling" (exactly so cased), else snake.
const char* builtInArcadeGame(const std::string& description);

// What a reply becomes as a program: the text inside Markdown code fences
// when it is wrapped in them, and the snake game when that text is empty or
// does not compile.
std::string arcadeProgramFromReply(const std::string& reply);
