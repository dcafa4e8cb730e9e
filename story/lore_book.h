#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "items/skills.h"

// One book of world lore on a bookshelf. Nothing of it is stored: the shelf's
// position and the world's seed give the same book every time.
struct LoreBook {
    std::string title;
    std::string author;
    std::vector<std::string> pages;  // 3..5 lore pages, then the map page of a rare book
    uint8_t skill = COMBAT;          // the SkillID reading trains
    int32_t value = 30;              // experience reading grants, 30..99
    bool rare = false;               // holds the map page and gives a map fragment
    bool read = false;               // finished in the reader
};

inline constexpr int LORE_TITLE_COUNT = 15;
inline constexpr int LORE_AUTHOR_COUNT = 9;
inline constexpr int LORE_SKILL_COUNT = 8;
inline constexpr int LORE_PAGE_COUNT = 12;
extern const char* const LORE_TITLES[LORE_TITLE_COUNT];
extern const char* const LORE_AUTHORS[LORE_AUTHOR_COUNT];
extern const SkillID LORE_SKILLS[LORE_SKILL_COUNT];
extern const char* const LORE_PAGES[LORE_PAGE_COUNT];
// The last page of every rare book.
extern const char* const LORE_MAP_PAGE;

// The world seed books use when no world exists.
inline constexpr uint32_t LORE_SEED_WITHOUT_WORLD = 12345;

// The shelf's hash: the products of the sign-extended coordinates wrap in
// 64 bits. Shelves whose hashes meet share one cached book.
uint64_t bookShelfKey(glm::ivec3 shelf);

// The book of the shelf at `shelf` in a world of this seed. Pure.
LoreBook generateLoreBook(glm::ivec3 shelf, uint32_t seed);
