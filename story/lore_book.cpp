/*
 * Derives a whole book from a shelf's position and a seed, so nothing has to be stored to show the
 * same book again. The position is hashed, the hash is mixed with the seed, and the result starts
 * a small generator whose successive draws choose entries from fixed tables. Both the order of the
 * draws and the order of the table entries are therefore part of the result: changing either gives
 * existing shelves other books.
 */
#include "story/lore_book.h"

// Chosen by index, the draw modulo LORE_TITLE_COUNT. Adding a title changes the divisor too, so
// even shelves that never reach the new entry may change title.
const char* const LORE_TITLES[LORE_TITLE_COUNT] = {
    "A History of the First Builders",
    "On the Nature of Chaos Gems",
    "The Wandering Smith's Codex",
    "Deep Sea Observations, Vol. III",
    "A Merchant's Guide to Surviving",
    "Geology of the Stony Wastes",
    "The Guild Accord Annotated",
    "Meditations on the Spell Forge",
    "Tales from the Weird Zones",
    "The Oracle and Its Discontents",
    "Notes on Bioluminescence",
    "A Field Guide to Pressure Plates",
    "The Art of the Wand",
    "Architectural Folly of the Ages",
    "What the Market Remembers",
};

const char* const LORE_AUTHORS[LORE_AUTHOR_COUNT] = {
    "Elder Maro",      "Anonymous",        "Guild Archivist Solin", "Prof. T. Wren", "Unknown Traveller",
    "Asha of the Deep", "The Wandering Smith", "High Enchanter Vell", "Sage Orinyx",
};

// The count has to stay at eight, because generateLoreBook picks the index with a three-bit mask
// and not with LORE_SKILL_COUNT.
const SkillID LORE_SKILLS[LORE_SKILL_COUNT] = {COMBAT,  MAGIC,   MINING,      CRAFTING,
                                               TRADING, FISHING, WOODCUTTING, HORTICULTURE};

const char* const LORE_PAGES[LORE_PAGE_COUNT] = {
    "The First Builders arrived when the world was still stone and silence. They carved the mountains hollow and "
    "raised towers that scraped the clouds. No one remembers their names; only their works remain.",
    "Before the Guild Wars, every village had a shrine to the Wandering Smith. He asked no gold \u2014 only a meal "
    "and a story. In return he would mend anything: tools, armour, even broken hearts, or so the elders claimed.",
    "The Battle of Ashfork lasted seven days. When the smoke cleared, neither side could remember why they had "
    "started fighting. They shared the last of their bread and went home. A monument was built, then promptly used "
    "as a fence post.",
    "A wand is not a weapon. It is a conversation with the world, asking politely that fire, ice, or lightning do "
    "as you need. The world usually agrees, provided you asked with sufficient conviction.",
    "The Chaos gem was first found by a shepherd who thought it was a pretty rock. By the time the mages arrived, "
    "she had accidentally transmuted her entire flock into a herd of goldfish. She considered this an improvement.",
    "The Spell Forge does not create magic \u2014 it focuses intent. A forge built in anger produces volatile "
    "enchantments. One built during a harvest festival tends to produce spells that smell faintly of bread.",
    "Stony dirt at the forest edge holds memories of glaciers. Press your ear to it on a cold morning and you may "
    "hear them retreating \u2014 a low grinding moan that travellers sometimes mistake for their own hunger.",
    "The bioluminescent coral does not glow to attract prey. According to the deep-sea scholars, it glows out of "
    "sheer enthusiasm. No one has yet disproved this theory and several have been bitten trying.",
    "The Market remembers everything. Buy copper wire at dawn and sell it at dusk and the price will have moved. "
    "The old merchants say the market breathes, and its breath smells of iron and opportunity.",
    "Guild Chests are bound by the Accord of 1147: no guild may claim ownership of another's chest contents, "
    "whether by war, treaty, or very convincing argument. The Accord is mostly honoured. Mostly.",
    "A block placed is a promise to the world: I was here, and I built something. A block broken is a question: "
    "what was here before, and why? A true builder must be fluent in both.",
    "The oracle does not lie. It simply answers questions you did not know you were asking. Ask it where to find "
    "iron, and it may tell you instead where to find courage. It is unclear if this is wisdom or a hardware fault.",
};

// Kept out of LORE_PAGES so that a random draw can't put it into an ordinary book.
const char* const LORE_MAP_PAGE =
    "On the final page, a hand-drawn map fragment slips from between the leaves. It shows a coastline you do not "
    "recognise, with an X marked in faded red ink. Combine four such fragments on a crafting table \u2014 they say "
    "the complete map reveals a buried chest.";

uint64_t bookShelfKey(glm::ivec3 shelf) {
    // Unsigned products wrap modulo 2^64 exactly as the signed ones would,
    // without the overflow being undefined.
    const uint64_t x = static_cast<uint64_t>(static_cast<int64_t>(shelf.x));
    // The step through int64_t extends the sign, so -1 becomes 2^64 - 1 and the product below
    // wraps to 2^64 minus the multiplier.
    const uint64_t y = static_cast<uint64_t>(static_cast<int64_t>(shelf.y));
    const uint64_t z = static_cast<uint64_t>(static_cast<int64_t>(shelf.z));
    // A different multiplier for each axis keeps swapped coordinates apart: (1,0,0) gives 73856093
    // and (0,1,0) gives 19349663.
    return (x * 73856093ull) ^ (y * 19349663ull) ^ (z * 83492791ull);
}

namespace {

// The generator's xorshift state; every field of the book draws once.
struct LoreDraws {
    uint64_t h;
    // Advances the state and returns it whole, so each draw depends on all the draws before it.
    uint64_t next() {
        h ^= h << 13;
        h ^= h >> 7;
        h ^= h << 17;
        return h;
    }
    // Keeps the lower 32 bits, which makes the remainders below 32-bit arithmetic.
    uint32_t low() { return static_cast<uint32_t>(next()); }
};

}  // namespace

// Draws run in a fixed order: title, author, skill, value, rarity, page count, then one for each
// page. A draw inserted among them shifts everything after it, so a new field is best drawn last.
LoreBook generateLoreBook(glm::ivec3 shelf, uint32_t seed) {
    // The seed enters only here, not in the shelf key, so one position has the same key in every
    // world but starts from another state.
    LoreDraws d{bookShelfKey(shelf) ^ static_cast<uint64_t>(seed)};
    LoreBook b;
    b.title = LORE_TITLES[d.low() % LORE_TITLE_COUNT];
    b.author = LORE_AUTHORS[d.low() % LORE_AUTHOR_COUNT];
    // The mask keeps the lowest three bits, an index from 0 to 7.
    b.skill = LORE_SKILLS[d.next() & 7u];
    // The remainder is 0..69, so the value is 30..99; a draw of 145 leaves 5 and gives 35.
    b.value = static_cast<int32_t>(d.low() % 70u) + 30;
    // True when the draw divides by 20: 40 makes a rare book, 41 does not.
    b.rare = d.low() % 20u == 0;
    // Gives three to five pages, the map page not counted.
    const uint32_t pages = d.low() % 3u + 3u;
    // Pages are drawn independently, so the same page can occur twice in one book.
    for (uint32_t i = 0; i < pages; ++i) b.pages.emplace_back(LORE_PAGES[d.low() % LORE_PAGE_COUNT]);
    // Takes no draw and comes after the loop, so the map is the last page and a rare book has four
    // to six pages.
    if (b.rare) b.pages.emplace_back(LORE_MAP_PAGE);
    b.read = false;
    return b;
}
