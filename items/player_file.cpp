// The ".player" file beside a world file: the player's vitals, counters,
// skills, achievements, skill tree, vault coins, homes, hotbar, bag,
// equipment, attributes and alignment, as whitespace-separated text.
#include "items/player_file.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>

#include "body/camera.h"
#include "items/equipment.h"
#include "items/held_item.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "world/whole_file.h"

namespace {

constexpr const char* EXTRAS_TAG = "EXTRAS";
constexpr int EXTRAS_VERSION = 1;
constexpr const char* COUNTERS_TAG = "COUNTERS";
constexpr int COUNTERS_VERSION = 1;
constexpr const char* QUESTS_TAG = "QUESTS";
constexpr int QUESTS_VERSION = 1;
constexpr const char* QUEST_COUNTS_TAG = "QUEST-COUNTS";
constexpr int QUEST_COUNTS_VERSION = 1;
// The way the player looks, last: yaw and pitch in degrees.
constexpr const char* VIEW_TAG = "VIEW";
constexpr int VIEW_VERSION = 1;
constexpr long long MAX_ROW_VALUES = 1 << 16;
constexpr size_t MAX_KEY_LENGTH = 64;
constexpr const char* HAND_TAG = "HAND";
// The skill-tree tiers past the third, after the counters. The tag is no
// counter key (it holds a '-'), so a reader that knows only the counters
// stops in front of it.
constexpr const char* TIERS_TAG = "TREE-TIERS";
constexpr int TIERS_VERSION = 1;
constexpr int CLASSIC_TREE_NODES = 3;  // the tiers row 8 holds
constexpr size_t PLAYER_FILE_MAX_BYTES = 4u << 20;
// Bounds on what a damaged file may claim; values past the slots we keep are
// read and dropped so the rows after them stay aligned.
constexpr long long MAX_LISTED_SLOTS = 1024;
constexpr long long MAX_LISTED_ENCHANTS = 64;
constexpr long long MAX_HOMES = 100000;
constexpr int PLAYER_MAX_UPGRADE = 1000;

// Owner and group names take a whole line: a line break inside would shift
// every value after it.
std::string oneLine(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c == '\n' || c == '\r') c = ' ';
    return r;
}

std::string spellLine(const char* name) {
    std::string line(1, ':');
    line.append(oneLine(std::string(name, strnlen(name, SPELL_NAME_LEN - 1))));
    return line;
}

void writeStackExtras(std::ostream& o, const ItemStack& s) {
    o << s.data << ' ' << int(s.badge) << ' ' << s.upgradeLevel << ' ' << s.imbueBits << ' ' << s.gemCount;
    for (uint8_t g : s.gems) o << ' ' << int(g);
    for (const Enchant& e : s.enchants) o << ' ' << int(e.type) << ' ' << e.level;
    o << '\n' << spellLine(s.spellName) << '\n';
}

void writeInstanceExtras(std::ostream& o, const ItemInstance& s) {
    o << s.gemCount;
    for (uint8_t g : s.gems) o << ' ' << int(g);
    o << '\n' << spellLine(s.spellName) << '\n';
}

// The counter rows of the classic part, in file order, shaped as the file
// holds them whatever the table says: the kill and harvest counters, the
// lifetime stats and ores (rows 3-5), the achievements (row 7), the vault (row 9).
const CounterTable& classicCounters() {
    static const CounterTable rows = {
        carriedRow("totalKills"),
        carriedRow("fishCaught"),
        carriedRow("cropHarvests"),
        carriedRow("cookCount"),
        carriedRow("rangedKills"),
        carriedRow("magicKills"),
        carriedRow("stepsTaken", 1, INT64_MAX),
        carriedRow("blocksPlaced", 1, INT64_MAX),
        carriedRow("blocksBroken", 1, INT64_MAX),
        carriedRow("chunksTraversed", 1, INT64_MAX),
        carriedRow("oresMined", 7),
        carriedRow("achievements", ACHIEVEMENT_COUNT, 1, true),
        carriedRow("vaultCoins"),
    };
    return rows;
}
constexpr size_t CLASSIC_ACHIEVEMENTS = 11;  // rows before it: 3, 4 and 5
constexpr size_t CLASSIC_VAULT = 12;

bool isClassic(const std::string& key) { return findRow(classicCounters(), key) != nullptr; }

// The row that keeps a counter: the table's, else the bare shape (carried).
const CounterRow& counterRowFor(const PlayerFileTargets& t, const CounterRow& shape) {
    const CounterRow* row = t.counters ? findRow(*t.counters, shape.key) : nullptr;
    return row ? *row : shape;
}

void writeClassic(std::ostream& o, const PlayerFileTargets& t, size_t from, size_t to) {
    for (size_t c = from; c < to; ++c) {
        const CounterRow& shape = classicCounters()[c];
        const CounterRow& row = counterRowFor(t, shape);
        for (int i = 0; i < shape.size; ++i) o << rowValue(&row, t.carried, shape.key, i) << '\n';
    }
}

size_t carriedSize(const PlayerFileTargets& t, const std::string& key) {
    if (!t.carried) return 0;
    const auto it = t.carried->find(key);
    return it == t.carried->end() ? 0 : it->second.size();
}

void writeCounterLine(std::ostream& o, const PlayerFileTargets& t, const CounterRow* row, const std::string& key) {
    const size_t n = std::max(row ? static_cast<size_t>(row->size) : 0, carriedSize(t, key));
    o << key << ' ' << n;
    for (size_t i = 0; i < n; ++i) o << ' ' << rowValue(row, t.carried, key, static_cast<int>(i));
    o << '\n';
}

// Every row without a place among the classic ones: the table's in table
// order, then the carried rows this build does not know, in key order.
void writeCounters(std::ostream& o, const PlayerFileTargets& t) {
    o << COUNTERS_TAG << ' ' << COUNTERS_VERSION << '\n';
    if (t.counters)
        for (const CounterRow& row : *t.counters)
            if (!isClassic(row.key)) writeCounterLine(o, t, &row, row.key);
    if (t.carried)
        for (const auto& [key, values] : *t.carried)
            if (!isClassic(key) && !(t.counters && findRow(*t.counters, key))) writeCounterLine(o, t, nullptr, key);
}

// ---- reading

int clampToInt(long long v, long long lo, long long hi) { return static_cast<int>(std::clamp(v, lo, hi)); }

BlockType validBlock(long long b) {
    const long long known = BUILTIN_BLOCK_COUNT + static_cast<long long>(g_dynBlockNames.size());
    return b > 0 && b < known && b <= 0xFFFF ? static_cast<BlockType>(b) : B_AIR;
}

ItemType validItem(long long v) {
    if (v <= 0 || v >= ITEM_TYPE_COUNT || !itemDef(static_cast<int>(v)).name) return IT_NONE;
    return static_cast<ItemType>(v);
}

// A slot of the hotbar or the bag from block, item and count.
ItemStack stackFrom(long long block, long long item, long long count) {
    ItemStack s;
    s.block = validBlock(block);
    s.item = s.block != B_AIR ? IT_NONE : validItem(item);
    if (s.block == B_AIR && s.item == IT_NONE) return ItemStack{};
    s.count = clampToInt(count, 0, s.cap());
    if (s.count < 1) return ItemStack{};
    return s;
}

Enchant enchantFrom(long long type, long long level) {
    Enchant e;
    if (type <= 0 || type >= ENCHANT_TYPE_COUNT) return e;
    e.type = static_cast<uint8_t>(type);
    e.level = clampToInt(level, 0, PLAYER_MAX_UPGRADE);
    return e;
}

class PlayerFileReader {
public:
    explicit PlayerFileReader(const std::string& text) : in_(text) {}
    bool ok() const { return static_cast<bool>(in_); }
    template <class T> bool get(T& v) {
        T x{};
        if (!(in_ >> x)) return false;
        v = x;
        return true;
    }
    bool skipLine() {
        in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        return ok();
    }
    bool line(std::string& s) { return static_cast<bool>(std::getline(in_, s)); }
    // The next word, left unread.
    bool peek(std::string& w) {
        const auto at = in_.tellg();
        const bool got = static_cast<bool>(in_ >> w);
        in_.clear();
        in_.seekg(at);
        return got;
    }
    // A line after the rest of the current one, for the tagged spell lines.
    bool spell(char (&out)[SPELL_NAME_LEN]) {
        std::string s;
        in_ >> std::ws;
        if (!std::getline(in_, s) || s.empty() || s[0] != ':') return false;
        setSpellName(out, s.c_str() + 1);
        return true;
    }

private:
    std::istringstream in_;
};

bool readStackExtras(PlayerFileReader& r, ItemStack* s) {
    long long v[15];
    for (long long& x : v)
        if (!r.get(x)) return false;
    char spell[SPELL_NAME_LEN] = {};
    if (!r.spell(spell)) return false;
    if (!s || s->empty() || s->block != B_AIR) return true;  // extras belong to items only
    s->data = clampToInt(v[0], 0, 1000000);
    s->badge = static_cast<uint8_t>(clampToInt(v[1], 0, 15));
    s->upgradeLevel = clampToInt(v[2], 0, PLAYER_MAX_UPGRADE);
    s->imbueBits = static_cast<uint32_t>(std::clamp(v[3], 0LL, 0xFFFFFLL));
    s->gemCount = clampToInt(v[4], 0, MAX_GEMS);
    for (int i = 0; i < MAX_GEMS; ++i) s->gems[i] = static_cast<uint8_t>(validItem(v[5 + i]));
    for (int i = 0; i < MAX_ENCHANTS; ++i) s->enchants[i] = enchantFrom(v[9 + 2 * i], v[10 + 2 * i]);
    setSpellName(s->spellName, spell);
    return true;
}

bool readInstanceExtras(PlayerFileReader& r, ItemInstance* s) {
    long long v[5];
    for (long long& x : v)
        if (!r.get(x)) return false;
    char spell[SPELL_NAME_LEN] = {};
    if (!r.spell(spell)) return false;
    if (!s || !s->filled()) return true;
    s->gemCount = clampToInt(v[0], 0, MAX_GEMS);
    for (int i = 0; i < MAX_GEMS; ++i) s->gems[i] = static_cast<uint8_t>(validItem(v[1 + i]));
    setSpellName(s->spellName, spell);
    return true;
}

// An item the character screen's hand kept because neither its slot nor
// the bag had room: it goes back into the hand.
void readHand(PlayerFileReader& r, const PlayerFileTargets& t) {
    std::string tag;
    if (!r.peek(tag) || tag != HAND_TAG) return;  // most files hold no hand
    long long block = 0, item = 0, count = 0;
    if (!r.get(tag) || !r.get(block) || !r.get(item) || !r.get(count)) return;
    ItemStack s = stackFrom(block, item, count);
    if (!readStackExtras(r, &s)) return;
    if (t.hand && !s.empty()) *t.hand = s;
}

bool readPlayerExtras(PlayerFileReader& r, const PlayerFileTargets& t) {
    std::string tag;
    int version = 0;
    if (!r.get(tag) || tag != EXTRAS_TAG || !r.get(version) || version != EXTRAS_VERSION) return false;
    for (int i = 0; i < Inventory::SLOTS; ++i)
        if (!readStackExtras(r, t.hotbar ? &t.hotbar->slots[i] : nullptr)) return false;
    for (int i = 0; i < PlayerInventory::BAG_SLOTS; ++i)
        if (!readStackExtras(r, t.bag ? &t.bag->bag[i] : nullptr)) return false;
    for (int i = 0; i < EQUIP_SLOT_COUNT; ++i)
        if (!readInstanceExtras(r, t.equipment ? &t.equipment->slots[i] : nullptr)) return false;
    readHand(r, t);
    return true;
}

void readClassic(PlayerFileReader& r, const PlayerFileTargets& t, size_t from, size_t to) {
    for (size_t c = from; c < to; ++c) {
        const CounterRow& shape = classicCounters()[c];
        const CounterRow& row = counterRowFor(t, shape);
        long long v = 0;
        for (int i = 0; i < shape.size; ++i)
            if (r.get(v)) storeRowValue(&row, t.carried, shape.key, i, v);
    }
}

bool validKey(const std::string& key) {
    if (key.empty() || key.size() > MAX_KEY_LENGTH) return false;
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// The COUNTERS section, to the end of the file. A line that does not parse
// whole ends it; the rows before it are kept.
void readCounters(PlayerFileReader& r, const PlayerFileTargets& t) {
    std::string tag;
    int version = 0;
    if (!r.get(tag) || tag != COUNTERS_TAG || !r.get(version) || version != COUNTERS_VERSION) return;
    std::string key;
    while (r.peek(key) && key != TIERS_TAG && r.get(key)) {
        long long n = 0;
        if (!validKey(key) || !r.get(n) || n < 0 || n > MAX_ROW_VALUES) return;
        std::vector<long long> values(static_cast<size_t>(n));
        for (long long& v : values)
            if (!r.get(v)) return;
        if (isClassic(key)) continue;  // those have their place above
        const CounterRow* row = t.counters ? findRow(*t.counters, key) : nullptr;
        if (t.carried) t.carried->erase(key);
        for (size_t i = 0; i < values.size(); ++i) storeRowValue(row, t.carried, key, static_cast<int>(i), values[i]);
        if (t.carried && values.empty() && !(row && row->owned())) (*t.carried)[key];
    }
}

// The tiers past the third, all rows or none: a file without the section
// (older saves) keeps them as they were.
bool readTiers(PlayerFileReader& r, Player& pl) {
    std::string tag;
    int version = 0;
    if (!r.get(tag) || tag != TIERS_TAG || !r.get(version) || version != TIERS_VERSION) return false;
    constexpr int PER_SKILL = SKILL_TREE_NODES - CLASSIC_TREE_NODES;
    long long flags[SKILL_COUNT * PER_SKILL];
    for (long long& f : flags)
        if (!r.get(f)) return false;
    for (int s = 0; s < SKILL_COUNT; ++s)
        for (int k = 0; k < PER_SKILL; ++k)
            pl.nodes[s * SKILL_TREE_NODES + CLASSIC_TREE_NODES + k] = flags[s * PER_SKILL + k] != 0;
    return true;
}

// A one-line section of the quest code (QUESTS, QUEST-COUNTS): its tag and
// version, then one line handed whole to the quest code, which checks it;
// "" when the section is missing. Another tag is left unread.
std::string readQuestLine(PlayerFileReader& r, const char* wantTag, int wantVersion) {
    std::string tag, line;
    int version = 0;
    if (!r.peek(tag) || tag != wantTag) return {};
    if (!r.get(tag) || !r.get(version) || version != wantVersion) return {};
    r.skipLine();
    if (!r.line(line)) return {};
    return line;
}

void writeQuestLine(std::ostream& o, const std::function<std::string()>& write, const char* tag, int version) {
    if (!write) return;
    const std::string line = write();
    // One line: a line feed inside would cut the section short.
    if (line.find('\n') == std::string::npos) o << tag << ' ' << version << '\n' << line << '\n';
}

// The VIEW section: the camera turns to the saved yaw and pitch. Without it
// (older files) the view stays as it was.
void readView(PlayerFileReader& r, Camera* view) {
    std::string tag;
    int version = 0;
    float yaw = 0.0f, pitch = 0.0f;
    if (!r.get(tag) || tag != VIEW_TAG || !r.get(version) || version != VIEW_VERSION) return;
    if (!r.get(yaw) || !r.get(pitch)) return;
    if (view) view->setLook(yaw, pitch);
}

}  // namespace

PlayerFileHooks g_playerFileHooks;

std::string formatPlayerFile(const PlayerFileTargets& t) {
    std::ostringstream o;
    o << std::setprecision(9);
    const Player* p = t.player;
    const Player fresh;
    const Player& pl = p ? *p : fresh;
    // What the pointer, the grid and the anvil hold is saved in the bag, where
    // closing the screen would put it, so quitting with them held keeps them.
    std::optional<PlayerInventory> held;
    if (t.bag) {
        // Assigned, not copied: the bag's open state is its place on the
        // screen stack, which a copy only views.
        held.emplace();
        *held = *t.bag;
        held->returnHeldToBag();
    }
    // Likewise the character screen's hand, on copies: the open screen keeps it.
    ItemInstance worn[EQUIP_SLOT_COUNT];
    if (t.equipment) std::copy(t.equipment->slots, t.equipment->slots + EQUIP_SLOT_COUNT, worn);
    ItemStack hand;
    if (t.hand) {
        hand = *t.hand;
        putHandBack(hand, t.equipment ? worn : nullptr, held ? &*held : nullptr);
    }

    o << pl.hp << '\n' << pl.maxHp << '\n' << pl.mana << '\n' << pl.maxMana << '\n';
    o << pl.totalLevel << '\n';
    writeClassic(o, t, 0, CLASSIC_ACHIEVEMENTS);
    for (int s = 0; s < SKILL_COUNT; ++s) o << pl.xp[s] << ' ' << pl.level[s] << '\n';
    writeClassic(o, t, CLASSIC_ACHIEVEMENTS, CLASSIC_VAULT);
    for (int s = 0; s < SKILL_COUNT; ++s) {
        o << int(pl.branch[s]) << '\n';
        for (int k = 0; k < CLASSIC_TREE_NODES; ++k) o << int(pl.nodes[s * SKILL_TREE_NODES + k]) << ' ';
        o << '\n';
    }
    writeClassic(o, t, CLASSIC_VAULT, CLASSIC_VAULT + 1);
    const size_t homeCount = t.homes ? t.homes->size() : 0;
    o << homeCount << '\n';
    if (t.homes)
        for (const auto& [owner, h] : *t.homes) {
            o << oneLine(owner) << '\n';
            o << h.deedPos.x << ' ' << h.deedPos.y << ' ' << h.deedPos.z << '\n';
            o << h.regionMin.x << ' ' << h.regionMin.y << ' ' << h.regionMin.z << '\n';
            o << h.regionMax.x << ' ' << h.regionMax.y << ' ' << h.regionMax.z << '\n';
            o << h.returnPos.x << ' ' << h.returnPos.y << ' ' << h.returnPos.z << '\n';
            o << oneLine(h.guestGroup) << '\n';
            o << h.regionIndex << '\n';
            o << (h.locked ? 1 : 0) << '\n';
        }
    for (int i = 0; i < Inventory::SLOTS; ++i) {
        if (!t.hotbar) {
            o << "0 0 0\n";
            continue;
        }
        const HotbarSlot& s = t.hotbar->slots[i];
        o << s.block << ' ' << int(s.item) << ' ' << s.count << '\n';
    }
    if (held) {
        o << PlayerInventory::BAG_SLOTS << '\n';
        for (const BagSlot& s : held->bag) o << s.block << ' ' << int(s.item) << ' ' << s.count << '\n';
    } else {
        o << "0\n";
    }
    if (t.equipment) {
        o << EQUIP_SLOT_COUNT << '\n';
        for (const ItemInstance& s : worn) {
            o << int(s.item) << ' ' << s.count << ' ' << s.upgradeLevel << ' ' << s.imbueBits << '\n';
            o << MAX_ENCHANTS << '\n';
            for (const Enchant& e : s.enchants) o << int(e.type) << ' ' << e.level << '\n';
        }
    } else {
        o << "0\n";
    }
    o << pl.strength << ' ' << pl.agility << ' ' << pl.endurance << ' ' << pl.intellect << ' ' << pl.luck << ' '
      << pl.attributePoints << ' ' << pl.lastPointMilestone << ' ' << pl.orderAxis << ' ' << pl.lightAxis << '\n';

    o << EXTRAS_TAG << ' ' << EXTRAS_VERSION << '\n';
    const ItemStack none;
    for (int i = 0; i < Inventory::SLOTS; ++i) writeStackExtras(o, t.hotbar ? t.hotbar->slots[i] : none);
    for (int i = 0; i < PlayerInventory::BAG_SLOTS; ++i) writeStackExtras(o, held ? held->bag[i] : none);
    const ItemInstance noInst;
    for (int i = 0; i < EQUIP_SLOT_COUNT; ++i) writeInstanceExtras(o, t.equipment ? worn[i] : noInst);
    // What neither the slot nor the bag could take is kept as the hand.
    if (!hand.empty()) {
        o << HAND_TAG << ' ' << hand.block << ' ' << int(hand.item) << ' ' << hand.count << '\n';
        writeStackExtras(o, hand);
    }
    writeCounters(o, t);
    o << TIERS_TAG << ' ' << TIERS_VERSION << '\n';
    for (int s = 0; s < SKILL_COUNT; ++s) {
        for (int k = CLASSIC_TREE_NODES; k < SKILL_TREE_NODES; ++k) o << int(pl.nodes[s * SKILL_TREE_NODES + k]) << ' ';
        o << '\n';
    }
    writeQuestLine(o, t.writeQuests, QUESTS_TAG, QUESTS_VERSION);
    writeQuestLine(o, t.writeQuestCounts, QUEST_COUNTS_TAG, QUEST_COUNTS_VERSION);
    if (t.view) o << VIEW_TAG << ' ' << VIEW_VERSION << '\n' << t.view->yaw << ' ' << t.view->pitch << '\n';
    return o.str();
}

void parsePlayerFile(const std::string& text, const PlayerFileTargets& t) {
    PlayerFileReader r(text);
    Player scratch;
    Player& pl = t.player ? *t.player : scratch;

    // Rows 1-7: vitals, total level, counters, skills, achievements.
    float vit[4] = {pl.hp, pl.maxHp, pl.mana, pl.maxMana};
    for (float& v : vit) r.get(v);
    if (r.ok()) {
        pl.maxHp = std::max(vit[1], 1.0f);
        pl.hp = std::clamp(vit[0], 0.0f, pl.maxHp);
        pl.maxMana = std::max(vit[3], 0.0f);
        pl.mana = std::clamp(vit[2], 0.0f, pl.maxMana);
    }
    long long v = 0;
    if (r.get(v)) pl.totalLevel = clampToInt(v, SKILL_COUNT, static_cast<long long>(SKILL_COUNT) * MAX_SKILL_LEVEL);
    readClassic(r, t, 0, CLASSIC_ACHIEVEMENTS);
    for (int s = 0; s < SKILL_COUNT; ++s) {
        float x = 0;
        if (!r.get(x) || !r.get(v)) break;
        pl.xp[s] = std::max(x, 0.0f);
        pl.level[s] = clampToInt(v, 1, MAX_SKILL_LEVEL);
    }
    readClassic(r, t, CLASSIC_ACHIEVEMENTS, CLASSIC_VAULT);
    pl.recomputeStats();

    // Row 8: branch and the first three node flags per skill.
    for (int s = 0; s < SKILL_COUNT; ++s) {
        long long b = 0, n[CLASSIC_TREE_NODES] = {};
        if (!r.get(b) || !r.get(n[0]) || !r.get(n[1]) || !r.get(n[2])) break;
        pl.branch[s] = static_cast<uint8_t>(b == 1 || b == 2 ? b : 0);
        for (int k = 0; k < CLASSIC_TREE_NODES; ++k) pl.nodes[s * SKILL_TREE_NODES + k] = n[k] != 0;
    }

    // Rows 9-11: vault coins and homes.
    if (r.get(v)) {
        const CounterRow& vault = classicCounters()[CLASSIC_VAULT];
        storeRowValue(&counterRowFor(t, vault), t.carried, vault.key, 0, v);
        long long homes = 0;
        if (r.get(homes)) {
            r.skipLine();
            for (long long h = 0; h < std::min(homes, MAX_HOMES) && r.ok(); ++h) {
                std::string owner, group;
                HomeData d;
                int iv[9];
                float fv[3];
                if (!r.line(owner)) break;
                bool ok = true;
                for (int& x : iv) ok = ok && r.get(x);
                for (float& x : fv) ok = ok && r.get(x);
                if (!ok) break;
                r.skipLine();
                if (!r.line(group)) break;
                long long region = -1, locked = 0;
                if (r.get(region)) r.get(locked);
                r.skipLine();
                d.deedPos = {iv[0], iv[1], iv[2]};
                d.regionMin = {iv[3], iv[4], iv[5]};
                d.regionMax = {iv[6], iv[7], iv[8]};
                d.returnPos = {fv[0], fv[1], fv[2]};
                d.guestGroup = group;
                d.regionIndex = clampToInt(region, -1, INT_MAX);
                d.locked = locked != 0;
                if (!owner.empty() && t.homes) (*t.homes)[owner] = d;
                if (!r.ok()) break;
            }
        }
    }

    // Row 12: the hotbar.
    for (int i = 0; i < Inventory::SLOTS; ++i) {
        long long b, it, c;
        if (!r.get(b) || !r.get(it) || !r.get(c)) break;
        if (t.hotbar) t.hotbar->slots[i] = stackFrom(b, it, c);
    }

    // Row 13: the bag.
    long long n = 0;
    if (r.get(n) && n > 0 && n <= MAX_LISTED_SLOTS) {
        for (long long i = 0; i < n; ++i) {
            long long b, it, c;
            if (!r.get(b) || !r.get(it) || !r.get(c)) break;
            if (t.bag && i < PlayerInventory::BAG_SLOTS) t.bag->bag[i] = stackFrom(b, it, c);
        }
    }

    // Row 14: the equipment.
    if (r.get(n) && n > 0 && n <= MAX_LISTED_SLOTS) {
        for (long long i = 0; i < n; ++i) {
            long long item, count, upgrade, imbue, ne;
            if (!r.get(item) || !r.get(count) || !r.get(upgrade) || !r.get(imbue) || !r.get(ne)) break;
            if (ne < 0 || ne > MAX_LISTED_ENCHANTS) break;
            ItemInstance inst;
            inst.item = validItem(item);
            inst.count = inst.item != IT_NONE ? clampToInt(count, 0, 1) : 0;
            inst.upgradeLevel = clampToInt(upgrade, 0, PLAYER_MAX_UPGRADE);
            inst.imbueBits = static_cast<uint32_t>(std::clamp(imbue, 0LL, 0xFFFFFLL));
            bool ok = true;
            for (long long e = 0; e < ne && ok; ++e) {
                long long type, level;
                ok = r.get(type) && r.get(level);
                if (ok && e < MAX_ENCHANTS) inst.enchants[e] = enchantFrom(type, level);
            }
            if (!ok) break;
            if (!inst.filled()) inst = ItemInstance{};
            if (t.equipment && i < EQUIP_SLOT_COUNT) t.equipment->slots[i] = inst;
        }
    }

    // Row 15: attributes, points and milestone (all seven or none), alignment.
    long long a[7];
    bool all = true;
    for (long long& x : a) all = all && r.get(x);
    if (all) {
        pl.strength = clampToInt(a[0], 0, 1000000);
        pl.agility = clampToInt(a[1], 0, 1000000);
        pl.endurance = clampToInt(a[2], 0, 1000000);
        pl.intellect = clampToInt(a[3], 0, 1000000);
        pl.luck = clampToInt(a[4], 0, 1000000);
        pl.attributePoints = clampToInt(a[5], 0, 1000000);
        pl.lastPointMilestone = clampToInt(a[6], 0, static_cast<long long>(SKILL_COUNT) * MAX_SKILL_LEVEL);
        pl.recomputeStats();
        float order = 0, light = 0;
        if (r.get(order) && r.get(light)) {
            pl.orderAxis = std::clamp(order, -100.0f, 100.0f);
            pl.lightAxis = std::clamp(light, -100.0f, 100.0f);
        }
    }
    // The saved maximum mana includes the MAGIC node bonus; keep the base apart.
    pl.baseMaxMana = pl.maxMana - (pl.node(MAGIC, 1) ? 20.0f : 0.0f);
    pl.recomputeStats();
    std::string quests, questCounts;
    if (all && readPlayerExtras(r, t)) {
        readCounters(r, t);
        if (readTiers(r, pl)) {
            quests = readQuestLine(r, QUESTS_TAG, QUESTS_VERSION);
            questCounts = readQuestLine(r, QUEST_COUNTS_TAG, QUEST_COUNTS_VERSION);
            readView(r, t.view);
        }
        pl.recomputeStats();
    }
    t.readQuests(quests);
    t.readQuestCounts(questCounts);
}

bool savePlayerFile(const std::string& path, const PlayerFileTargets& t) {
    const std::string text = formatPlayerFile(t);
    const WholeFileResult res = writeWholeFile(path, {text});
    if (!res.ok()) {
        std::fprintf(stderr, "Could not write %s: %s\n", path.c_str(), res.detail.c_str());
        return false;
    }
    return true;
}

bool loadPlayerFile(const std::string& savePath, const PlayerFileTargets& t) {
    if (savePath.empty()) return false;
    std::string text;
    if (!readWholeFile(savePath + ".player", PLAYER_FILE_MAX_BYTES, text)) return false;
    parsePlayerFile(text, t);
    return true;
}
