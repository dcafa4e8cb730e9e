#pragma once
#include <cstdint>

// One imbue effect the anvil can put on an item; the bit of row r is 1 << r.
struct ImbueRow {
    uint32_t bit;
    const char* name;
    const char* description;
    uint8_t category;  // the kind of item it is meant for: 1 weapon, 9 chest armour, 11 boots, 0 any
    uint8_t gem;       // the gem item it takes
};

constexpr int IMBUE_COUNT = 20;
extern const ImbueRow IMBUE_TABLE[IMBUE_COUNT];
