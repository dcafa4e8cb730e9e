#pragma once
#include <string>

// The five programs a cabinet plays, in the script language. Each run
// starts with fresh variables, so a program keeps what it must remember in
// the cabinet's 32 integers (natives 22 and 23) and sets itself up while its
// frame-count integer reads 0.
extern const char* const ROM_SNAKE;
extern const char* const ROM_PONG;
extern const char* const ROM_BREAKOUT;
extern const char* const ROM_DODGE;
extern const char* const ROM_ORACLE;

// The program for a cartridge name; every name outside the table, "snake"
// and "Snake" among them, plays snake.
const char* cartridgeSource(const std::string& name);
