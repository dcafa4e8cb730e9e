#pragma once
#include <string>

#include <glm/glm.hpp>

// The generated game's reply for the terminal at `oraclePos`: the program
// goes into the first Script Terminal around it without a program of its
// own; the panel says whether there was one.
void oracleArcadeReply(glm::ivec3 oraclePos, const std::string& reply);
