#pragma once
// The generation tool's commands. Each returns the process exit code:
// 0 done (and, for compare, every chunk equal), 1 differences found,
// 2 bad input or a file that cannot be read or written.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class World;
struct Chunk;

// Loads a world file into `w`; false (with a message) when it cannot.
bool loadWorldFile(World& w, const std::string& path);
// Calls fn for every chunk the loaded world holds, live or stored.
void forEachFileChunk(World& w, const std::function<void(const Chunk&)>& fn);

// With `creatures`, a cell that living creatures change while they clear
// their way (a block they break through gone to Air, a villager's climbing
// brick on Air) is counted apart and does not make its chunk differ.
int compareWithGeneration(const std::string& worldPath, int maxLines, bool creatures = false);
// Prints "x y z block" for each place, block -1 where no saved chunk holds it.
int printBlocks(const std::string& worldPath, const std::vector<glm::ivec3>& at);
// Prints "chest x y z block B stacks N saved|generated" for every chest record
// of the file: B from the saved chunk, or from the chunk generated again
// where the file holds none (it streamed out unchanged).
int printChests(const std::string& worldPath);
// Counts the cells below y belowY (all of them by default).
int blockCensus(const std::string& worldPath, int belowY = 256);
// Every placement the construct file gets among the file's chunks as hosts,
// with the construct's non-Air cells in saved chunks checked against the file.
int checkConstructs(const std::string& worldPath, const std::string& constructPath, int rarity, int biome);
struct MapRequest {
    int seed = 1337;
    int treeBias = 1;
    float erosion = 0.5f;
    std::string world;  // settings from this file when set
    int cx0 = -8, cz0 = -8, cx1 = 7, cz1 = 7;  // chunk range, inclusive
    std::string out;
};
int drawMap(const MapRequest& r);
