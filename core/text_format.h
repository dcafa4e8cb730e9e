#pragma once
#include <cstdarg>
#include <string>

// printf into a string of whatever length the text needs: the console's
// answers and the quest panels' lines are built from format strings, and a
// fixed buffer would cut a long name or step text short.
std::string formatText(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string formatTextV(const char* fmt, va_list ap);
