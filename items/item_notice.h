#pragma once
#include <string>

// How item code tells the player something (a refused craft, a full bag): the
// newest on-screen notice.
void itemNotice(const std::string& text, float seconds = 3.0f, float r = 1.0f, float g = 0.4f, float b = 0.3f);
