// Reading the ".npcs" file. Every size is checked against what remains before
// it is trusted, a record that ends early is dropped, and every value that
// indexes a table is brought into range, so a damaged file never crashes the
// game, never loads garbage and is never reported as read.
#include <algorithm>
#include <cmath>

#include "npc/npc_file_format.h"
#include "npc/npc_manager.h"
#include "world/save_buf.h"
#include "world/whole_file.h"

namespace {

using npcfile::MIN_STRING;

struct Reader {
    ByteCursor c;
    bool broken = false;  // a size or count did not fit in what remains

    Reader(const uint8_t* p, size_t n) : c(p, n) {}
    bool ok() const { return !broken && !c.shortRead; }
    void fail() { broken = true; }

    uint8_t u8() { return c.r8(); }
    uint32_t u32() { return c.r32(); }
    int32_t i32() { return c.ri32(); }
    bool flag() { return c.r8() != 0; }
    // A non-finite value keeps the member's default.
    float f32(float def) {
        const float v = c.rf32();
        return std::isfinite(v) ? v : def;
    }
    glm::vec3 vec(const glm::vec3& def) {
        glm::vec3 v;
        v.x = f32(def.x);
        v.y = f32(def.y);
        v.z = f32(def.z);
        return v;
    }
    // A string of more than MAX_STRING bytes (never written by us) is skipped
    // whole and read as empty; one longer than the rest of the file ends it.
    std::string str() {
        if (!ok()) return {};
        const uint32_t n = c.r32();
        if (!ok() || n == 0) return {};
        if (n > c.left()) {
            fail();
            return {};
        }
        if (n > npcfile::MAX_STRING) {
            c.skip(n);
            return {};
        }
        std::string s(reinterpret_cast<const char*>(c.p + c.pos), n);
        c.skip(n);
        return s;
    }
    // A count of elements of at least `minSize` bytes each that must fit in
    // what remains; 0 once anything has failed.
    uint32_t count(size_t minSize) {
        if (!ok()) return 0;
        const uint32_t n = c.r32();
        if (!ok()) return 0;
        if (n > c.left() / minSize) {
            fail();
            return 0;
        }
        return n;
    }
    ShopSlot slot() {
        ShopSlot s;
        s.block = static_cast<uint16_t>(u32());
        s.item = static_cast<uint8_t>(u32());
        s.count = i32();
        return s;
    }
    // At most six powers, each 1..18; the others are read and skipped.
    void powers(std::vector<PetPower>& out) {
        const uint32_t n = count(1);
        for (uint32_t i = 0; i < n && ok(); ++i) {
            const uint8_t p = u8();
            if (p >= 1 && p <= PET_POWER_MAX && out.size() < static_cast<size_t>(MAX_PET_POWERS)) out.push_back(p);
        }
    }
};

uint8_t below(uint8_t v, int limit) { return v < limit ? v : 0; }
// A companion level past the bound every raise stops at (or below zero) is
// not one the game wrote: it is held to the bound.
int32_t companionLevelIn(int32_t v) { return std::clamp<int32_t>(v, 0, MAX_COMPANION_LEVEL); }

QuestStep readStep(Reader& r) {
    QuestStep s;
    s.description = r.str();
    s.kind = below(r.u8(), 7);  // go to .. find
    s.item = static_cast<uint8_t>(r.u32());
    s.block = static_cast<uint16_t>(r.u32());
    s.requiredCount = r.i32();
    s.target.x = r.f32(s.target.x);
    s.target.y = r.f32(s.target.y);
    s.target.z = r.f32(s.target.z);
    s.targetName = r.str();
    s.mob = below(r.u8(), MOB_KIND_COUNT);
    s.killCount = r.i32();
    s.killsDone = r.i32();
    s.skill = below(r.u8(), 15);
    s.targetLevel = r.i32();
    return s;
}

// One record into a default NPC; the caller keeps it only when r.ok() after.
void readRecord(Reader& r, uint32_t version, NPC& n, int& kind) {
    kind = r.u8();
    n.pos = r.vec(n.pos);
    n.yaw = r.f32(n.yaw);
    for (float& t : n.tint) t = r.f32(t);
    n.customName = r.str();
    n.name = r.str();
    n.rank = r.u8();
    n.tier = r.u8();
    n.hp = r.f32(n.hp);
    n.maxHp = r.f32(n.maxHp);
    n.level = r.i32();
    n.damage = r.f32(n.damage);
    n.hasShop = r.flag();
    n.statue = r.flag();
    n.immortal = r.flag();
    n.colonist = r.flag();
    n.home = r.vec(n.home);
    n.persistent = true;
    const uint32_t lines = r.count(MIN_STRING);
    for (uint32_t i = 0; i < lines && r.ok(); ++i) n.dialogueLines.push_back(r.str());
    for (ShopSlot& s : n.inventory) s = r.slot();
    if (n.hasShop) {
        for (ShopSlot& s : n.shop) s = r.slot();
        for (int32_t& p : n.shopPrices) p = r.i32();
    }
    QuestDef& q = n.quest;
    q.title = r.str();
    q.status = below(r.u8(), 5);  // none .. complete
    q.rewardCoins = r.i32();
    q.rewardXp = r.i32();
    q.rewardItem = static_cast<uint8_t>(r.u32());
    q.rewardItemCount = r.i32();
    q.currentStep = r.i32();
    const uint32_t steps = r.count(npcfile::MIN_STEP);
    for (uint32_t i = 0; i < steps && r.ok(); ++i) q.steps.push_back(readStep(r));
    if (version < 2) return;

    n.gender = below(r.u8(), 2);
    n.role = r.u8();
    n.groupTag = r.str();
    n.factionTag = r.str();
    n.age = r.i32();
    n.coins = r.i32();
    for (uint16_t& a : n.armorBlocks) a = static_cast<uint16_t>(r.u32());
    n.armorSpare = static_cast<uint16_t>(r.u32());
    for (int i = 0; i < 15; ++i) {
        n.skillXp[i] = std::max(r.f32(0.0f), 0.0f);
        n.skillLevel[i] = std::max(r.i32(), 0);
    }
    n.trait = r.u8();
    // The newest lines are kept, oldest first.
    const uint32_t memories = r.count(MIN_STRING);
    for (uint32_t i = 0; i < memories && r.ok(); ++i) {
        std::string line = r.str();
        if (memories - i <= static_cast<uint32_t>(npcfile::MAX_MEMORIES)) n.memories.push_back(std::move(line));
    }
    n.isCompanion = r.flag();
    n.bond = r.f32(n.bond);
    n.owner = r.i32();
    n.companionXp = r.i32();
    n.companionLevel = companionLevelIn(r.i32());
    r.powers(n.powers);
    for (uint8_t& h : n.schedule) h = r.u8();
    n.mood = below(r.u8(), 5);
    n.moodTimer = r.f32(0.0f);
    n.downed = r.flag();
    n.downedTimer = r.f32(0.0f);
    n.downedPos = r.vec(n.downedPos);
    n.gem = static_cast<uint8_t>(r.u32());
    n.evolutionStage = r.i32();
    for (float& g : n.gemColor) g = r.f32(g);
}

void readCompanion(Reader& r, NPCManager::StoredCompanion& c, int& kind) {
    kind = r.u8();
    c.name = r.str();
    c.r = r.f32(c.r);
    c.g = r.f32(c.g);
    c.b = r.f32(c.b);
    c.hp = r.f32(c.hp);
    c.maxHp = r.f32(c.maxHp);
    c.damage = r.f32(c.damage);
    c.level = r.i32();
    c.rank = r.u8();
    c.bond = r.f32(c.bond);
    c.companionXp = r.i32();
    c.companionLevel = companionLevelIn(r.i32());
    r.powers(c.powers);
    c.gem = static_cast<uint8_t>(r.u32());
    c.evolutionStage = r.i32();
    for (float& g : c.gemColor) g = r.f32(g);
    for (ShopSlot& s : c.storage) s = r.slot();
    c.saddled = r.flag();
    // The ranges the NPC list keeps, for the companion that is recalled from it.
    c.maxHp = std::max(c.maxHp, 1.0f);
    c.hp = std::clamp(c.hp, 0.0f, c.maxHp);
    if (c.gem != 0 && (c.gem < 97 || c.gem > 102)) c.gem = 0;
    c.evolutionStage = std::clamp(c.evolutionStage, 0, 3);
    c.rank = std::min(c.rank, NPC_RANK_MAX);
    for (ShopSlot& s : c.storage) keepKnownContents(s);
}

// An owner read from the file: a player stays, an NPC's place among the
// records becomes that NPC's new id, anything else is no owner.
int32_t ownerFromFile(int32_t owner, const std::vector<NpcId>& idsByPlace) {
    if (owner >= 0) return owner;
    if (owner > -100) return OWNER_NONE;
    const int64_t place = -static_cast<int64_t>(owner) - 100;
    if (place >= static_cast<int64_t>(idsByPlace.size()) || idsByPlace[place] == NO_NPC) return OWNER_NONE;
    return ownerFromNpc(idsByPlace[place]);
}

}  // namespace

NPCManager::NpcFileStatus NPCManager::loadNPCBytes(const uint8_t* data, size_t size) {
    Reader r(data, size);
    const uint32_t magic = r.u32();
    const uint32_t version = r.u32();
    if (!r.ok() || magic != npcfile::MAGIC || version < 1 || version > 3) return NpcFileStatus::Rejected;
    // The counts of records are not trusted for any allocation: the records
    // are read one by one while bytes remain, and those read whole are kept.
    const uint32_t count = r.u32();
    if (!r.ok()) return NpcFileStatus::Damaged;

    std::vector<NpcId> idsByPlace;  // the new id of each record read whole, NO_NPC if not kept
    idsByPlace.reserve(std::min<size_t>(count, r.c.left() / npcfile::minRecord(version)));
    std::vector<std::pair<NpcId, int32_t>> owned;  // NPCs whose owner is an NPC
    size_t dropped = 0, refused = 0;
    for (uint32_t i = 0; i < count && r.ok(); ++i) {
        NPC n;
        int kind = 0;
        readRecord(r, version, n, kind);
        if (!r.ok()) break;  // ended early: nothing of it is kept
        idsByPlace.push_back(NO_NPC);
        if (!validMobKind(kind)) {
            ++dropped;
            continue;
        }
        n.kind = static_cast<MobKind>(kind);
        const int32_t owner = n.owner;
        n.owner = OWNER_NONE;
        const NpcId id = admit(std::move(n));
        if (id == NO_NPC) {
            ++refused;
            continue;
        }
        idsByPlace.back() = id;
        if (owner != OWNER_NONE) owned.emplace_back(id, owner);
    }
    for (const auto& [id, owner] : owned)
        if (NPC* n = find(id)) n->owner = ownerFromFile(owner, idsByPlace);

    bool whole = r.ok();
    if (whole && version == 3) {
        const uint32_t m = r.u32();
        if (r.ok()) {
            storedCompanions.clear();
            for (uint32_t i = 0; i < m && r.ok(); ++i) {
                StoredCompanion c;
                int kind = 0;
                readCompanion(r, c, kind);
                if (!r.ok()) break;
                if (!validMobKind(kind)) {
                    ++dropped;
                    continue;
                }
                c.kind = static_cast<MobKind>(kind);
                storedCompanions.push_back(std::move(c));
            }
        }
        whole = r.ok();
        // The tagged blocks, each when the file has it: the home flags, the
        // companions' storage, then the on-disk flags. A file without one,
        // or with a list that does not match its records, keeps those fields
        // clear; an unknown tag ends the reading.
        uint32_t tag = whole && r.c.left() >= 8 ? r.u32() : 0;
        if (tag == npcfile::HOMES_TAG) {
            const uint32_t n = r.count(1);
            if (r.ok() && n == idsByPlace.size())
                for (uint32_t i = 0; i < n; ++i) {
                    const bool home = r.flag();
                    if (NPC* npc = find(idsByPlace[i])) npc->hasHome = home;
                }
            tag = r.ok() && r.c.left() >= 8 ? r.u32() : 0;
        }
        if (tag == npcfile::STORAGE_TAG) {
            const uint32_t n = r.count(10 * npcfile::SLOT);
            if (r.ok() && n == idsByPlace.size())
                for (uint32_t i = 0; i < n && r.ok(); ++i) {
                    ShopSlot slots[10];
                    for (ShopSlot& s : slots) {
                        s = r.slot();
                        keepKnownContents(s);
                    }
                    if (NPC* npc = find(idsByPlace[i]); npc && r.ok()) std::copy(slots, slots + 10, npc->storage);
                }
            tag = r.ok() && r.c.left() >= 8 ? r.u32() : 0;
        }
        if (tag == npcfile::DISK_TAG) {
            const uint32_t n = r.count(1);
            if (r.ok() && n == idsByPlace.size())
                for (uint32_t i = 0; i < n; ++i) {
                    const bool onDisk = r.flag();
                    if (NPC* npc = find(idsByPlace[i]); npc && r.ok()) npc->onDisk = onDisk;
                }
            tag = r.ok() && r.c.left() >= 8 ? r.u32() : 0;
        }
        if (tag == npcfile::TEMPER_TAG) {
            const uint32_t n = r.count(npcfile::TEMPER_RECORD);
            if (r.ok() && n == idsByPlace.size())
                for (uint32_t i = 0; i < n && r.ok(); ++i) {
                    const uint8_t disposition = r.u8();
                    // A timer runs out and hands the NPC back to its kind's temper;
                    // a bad one is no timer at all.
                    const float provoked = std::clamp(r.f32(0.0f), 0.0f, 3600.0f);
                    const float calm = std::clamp(r.f32(0.0f), 0.0f, 3600.0f);
                    if (NPC* npc = find(idsByPlace[i]); npc && r.ok()) {
                        npc->disposition = disposition <= Hostile ? disposition : Neutral;
                        npc->provokedTimer = provoked;
                        npc->calmTimer = calm;
                    }
                }
        }
    }
    if (dropped || refused)
        logRefusal("NPC file: " + std::to_string(dropped) + " records of unknown kind dropped, " +
                   std::to_string(refused) + " NPCs refused");
    return whole ? NpcFileStatus::Loaded : NpcFileStatus::Damaged;
}

NPCManager::NpcFileStatus NPCManager::loadNPCFile(const std::string& savePath) {
    std::string bytes;
    bool tooLarge = false;
    if (!readWholeFile(savePath + ".npcs", npcfile::MAX_FILE, bytes, &tooLarge))
        return tooLarge ? NpcFileStatus::Rejected : NpcFileStatus::Missing;
    return loadNPCBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool NPCManager::loadNPCs(const std::string& savePath) { return loadNPCFile(savePath) == NpcFileStatus::Loaded; }
