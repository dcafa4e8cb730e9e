// Writing the ".npcs" file: the persistent NPCs and the stored companions.
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "npc/npc_file_format.h"
#include "npc/npc_manager.h"
#include "world/save_buf.h"
#include "world/whole_file.h"

namespace {

// At most MAX_STRING bytes, never ending inside a UTF-8 character, so the
// reader never has to skip a string and a cut never leaves half a letter.
void putString(SaveBuf& b, const std::string& s) {
    size_t n = s.size();
    if (n > npcfile::MAX_STRING) {
        // s[n] is the first byte left out. While it is a continuation byte the cut moves back, so
        // a three-byte character at bytes 4095 to 4097 is dropped whole and n becomes 4095.
        n = npcfile::MAX_STRING;
        while (n > 0 && (static_cast<uint8_t>(s[n]) & 0xC0) == 0x80) --n;
    }
    b.w32(static_cast<uint32_t>(n));
    b.wbytes(s.data(), n);
}

// `first` must not exceed the list's size, because the subtraction is unsigned and would wrap to a
// huge count.
void putList(SaveBuf& b, const std::vector<std::string>& v, size_t first = 0) {
    b.w32(static_cast<uint32_t>(v.size() - first));
    for (size_t i = first; i < v.size(); ++i) putString(b, v[i]);
}

// Block and item are widened to 32 bits, which makes the 12 bytes of npcfile::SLOT that the reader
// uses to bound its counts.
void putSlot(SaveBuf& b, const ShopSlot& s) {
    b.w32(s.block);
    b.w32(s.item);
    b.wi32(s.count);
}

void putVec(SaveBuf& b, const glm::vec3& v) {
    b.wf32(v.x);
    b.wf32(v.y);
    b.wf32(v.z);
}

void putFlag(SaveBuf& b, bool v) { b.w8(v ? 1 : 0); }

// A companion holds at most six powers; the older reader takes six and no more.
void putPowers(SaveBuf& b, const std::vector<PetPower>& powers) {
    // The count written is the cut one, so it matches the bytes that follow it.
    const size_t n = std::min(powers.size(), static_cast<size_t>(MAX_PET_POWERS));
    b.w32(static_cast<uint32_t>(n));
    for (size_t i = 0; i < n; ++i) b.w8(powers[i]);
}

// Same order and widths as readStep. With both strings empty this gives 47 bytes,
// npcfile::MIN_STEP; if that constant were larger than a real step, the reader could refuse a good
// file.
void putStep(SaveBuf& b, const QuestStep& s) {
    putString(b, s.description);
    b.w8(s.kind);
    b.w32(s.item);
    b.w32(s.block);
    b.wi32(s.requiredCount);
    b.wf32(s.target.x);
    b.wf32(s.target.y);
    b.wf32(s.target.z);
    putString(b, s.targetName);
    b.w8(s.mob);
    b.wi32(s.killCount);
    b.wi32(s.killsDone);
    b.w8(s.skill);
    b.wi32(s.targetLevel);
}

// `owner` is the NPC's owner as it goes into the file (see putOwners).
void putRecord(SaveBuf& b, const NPC& n, int32_t owner) {
    // Fields carry no tags or lengths of their own, so order and widths must match readRecord
    // exactly: one field out of place shifts everything after it. The persistent flag is not
    // written, since the reader sets it on every record.
    b.w8(static_cast<uint8_t>(n.kind));
    putVec(b, n.pos);
    b.wf32(n.yaw);
    for (float c : n.tint) b.wf32(c);
    putString(b, n.customName);
    putString(b, n.name);
    b.w8(n.rank);
    b.w8(static_cast<uint8_t>(n.tier));
    b.wf32(n.hp);
    b.wf32(n.maxHp);
    b.wi32(n.level);
    b.wf32(n.damage);
    putFlag(b, n.hasShop);
    putFlag(b, n.statue);
    putFlag(b, n.immortal);
    putFlag(b, n.colonist);
    putVec(b, n.home);
    putList(b, n.dialogueLines);
    for (const ShopSlot& s : n.inventory) putSlot(b, s);
    // The flag written above tells the reader whether the shop's slots and prices follow here.
    if (n.hasShop) {
        for (const ShopSlot& s : n.shop) putSlot(b, s);
        for (int32_t p : n.shopPrices) b.wi32(p);
    }
    const QuestDef& q = n.quest;
    putString(b, q.title);
    b.w8(q.status);
    b.wi32(q.rewardCoins);
    b.wi32(q.rewardXp);
    b.w32(q.rewardItem);
    b.wi32(q.rewardItemCount);
    b.wi32(q.currentStep);
    b.w32(static_cast<uint32_t>(q.steps.size()));
    for (const QuestStep& s : q.steps) putStep(b, s);

    // From here on come the fields the reader takes only from version 2 up.
    b.w8(n.gender);
    b.w8(n.role);
    putString(b, n.groupTag);
    putString(b, n.factionTag);
    b.wi32(n.age);
    b.wi32(n.coins);
    for (uint16_t a : n.armorBlocks) b.w32(a);
    b.w32(n.armorSpare);
    for (int i = 0; i < 15; ++i) {
        b.wf32(n.skillXp[i]);
        b.wi32(n.skillLevel[i]);
    }
    b.w8(n.trait);
    // With 25 memories, kept is 20 and the list starts at index 5, so entries 5 to 24 go out,
    // oldest first.
    const size_t kept = std::min(n.memories.size(), static_cast<size_t>(npcfile::MAX_MEMORIES));
    putList(b, n.memories, n.memories.size() - kept);  // the newest
    putFlag(b, n.isCompanion);
    b.wf32(n.bond);
    b.wi32(owner);
    b.wi32(n.companionXp);
    b.wi32(n.companionLevel);
    putPowers(b, n.powers);
    b.wbytes(n.schedule, 24);
    b.w8(n.mood);
    b.wf32(n.moodTimer);
    putFlag(b, n.downed);
    b.wf32(n.downedTimer);
    putVec(b, n.downedPos);
    b.w32(n.gem);
    b.wi32(n.evolutionStage);
    for (float c : n.gemColor) b.wf32(c);
}

// Mirrors readCompanion field by field, including the order of the six floats in the braces.
void putCompanion(SaveBuf& b, const NPCManager::StoredCompanion& c) {
    b.w8(static_cast<uint8_t>(c.kind));
    putString(b, c.name);
    for (float v : {c.r, c.g, c.b, c.hp, c.maxHp, c.damage}) b.wf32(v);
    b.wi32(c.level);
    b.w8(c.rank);
    b.wf32(c.bond);
    b.wi32(c.companionXp);
    b.wi32(c.companionLevel);
    putPowers(b, c.powers);
    b.w32(c.gem);
    b.wi32(c.evolutionStage);
    for (float v : c.gemColor) b.wf32(v);
    for (const ShopSlot& s : c.storage) putSlot(b, s);
    putFlag(b, c.saddled);
}

}  // namespace

std::string NPCManager::npcFileBytes() const {
    // Owner links name the owner's place among the written records, which
    // the reader turns back into the new owner's id.
    // The dead that will not get up are gone already, though the tick that
    // removes them may not have run since the kill.
    const auto kept = [](const NPC& n) { return n.persistent && !(n.dead && !n.downed); };
    // Maps each kept NPC's id to its place, counted from 0 in list order. Ids must be unique, or
    // the count would fall short of the records. Every loop below has to use the same filter and
    // order, because the tagged blocks match records by place alone.
    std::unordered_map<NpcId, int32_t> written;
    for (const NPC& n : npcs)
        if (kept(n)) written.emplace(n.id, static_cast<int32_t>(written.size()));

    SaveBuf b;
    b.w32(npcfile::MAGIC);
    b.w32(npcfile::VERSION);
    b.w32(static_cast<uint32_t>(written.size()));
    for (const NPC& n : npcs) {
        if (!kept(n)) continue;
        int32_t owner = n.owner;
        // An owner at place 2 is written as -102, and the reader gets back 102 - 100 = 2. An owner
        // that is not among the written records becomes OWNER_NONE; zero and above pass unchanged.
        if (owner < 0) {
            const auto it = written.find(npcFromOwner(owner));
            owner = it == written.end() ? OWNER_NONE : -100 - it->second;
        }
        putRecord(b, n, owner);
    }
    // Written even when it is zero, since the version 3 reader always expects this count.
    b.w32(static_cast<uint32_t>(storedCompanions.size()));
    for (const StoredCompanion& c : storedCompanions) putCompanion(b, c);
    // The reader tests the tags once each in this order: homes, storage, disk, temper. A block may
    // be left out, but one written out of turn would end the reading there.
    if (std::any_of(npcs.begin(), npcs.end(), [&](const NPC& n) { return kept(n) && n.hasHome; })) {
        b.w32(npcfile::HOMES_TAG);
        b.w32(static_cast<uint32_t>(written.size()));
        for (const NPC& n : npcs)
            if (kept(n)) putFlag(b, n.hasHome);
    }
    const auto carries = [](const NPC& n) {
        return std::any_of(std::begin(n.storage), std::end(n.storage), [](const ShopSlot& s) { return !s.empty(); });
    };
    // One filled slot is enough to write all ten slots of every record, 120 bytes each, empty ones
    // included.
    if (std::any_of(npcs.begin(), npcs.end(), [&](const NPC& n) { return kept(n) && carries(n); })) {
        b.w32(npcfile::STORAGE_TAG);
        b.w32(static_cast<uint32_t>(written.size()));
        for (const NPC& n : npcs)
            if (kept(n))
                for (const ShopSlot& s : n.storage) putSlot(b, s);
    }
    if (std::any_of(npcs.begin(), npcs.end(), [&](const NPC& n) { return kept(n) && n.onDisk; })) {
        b.w32(npcfile::DISK_TAG);
        // The count is of all records, not of those on disk: three records with only the second on
        // disk give 3, then the bytes 0, 1, 0.
        b.w32(static_cast<uint32_t>(written.size()));
        for (const NPC& n : npcs)
            if (kept(n)) putFlag(b, n.onDisk);
    }
    // A companion of a fierce kind made gentle, a provoked villager, a world
    // boss: each keeps its temper across a save.
    const auto tempered = [](const NPC& n) {
        // The reader clamps both timers to 3600 seconds, so a longer one comes back shortened.
        return n.disposition != Neutral || n.provokedTimer > 0.0f || n.calmTimer > 0.0f;
    };
    if (std::any_of(npcs.begin(), npcs.end(), [&](const NPC& n) { return kept(n) && tempered(n); })) {
        b.w32(npcfile::TEMPER_TAG);
        b.w32(static_cast<uint32_t>(written.size()));
        for (const NPC& n : npcs)
            if (kept(n)) {
                b.w8(n.disposition);
                b.wf32(n.provokedTimer);
                b.wf32(n.calmTimer);
            }
    }
    return std::string(b.data.begin(), b.data.end());
}

// The name is used as given, while loadNPCFile appends ".npcs" itself, so the caller passes the
// full file name. All bytes are built in memory before the file is touched.
bool NPCManager::saveNPCs(const std::string& file) const {
    const std::string bytes = npcFileBytes();
    const WholeFileResult r = writeWholeFile(file, {bytes});
    if (r.ok()) return true;
    std::fprintf(stderr, "NPC file %s not written (%s): %s\n", file.c_str(),
                 r.stage == WholeFileResult::OpenFailed    ? "open"
                 : r.stage == WholeFileResult::WriteFailed ? "write"
                                                           : "rename",
                 r.detail.c_str());
    return false;
}
