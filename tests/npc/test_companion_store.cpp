// Storing and recalling companions, the links that survive it, and the
// companions a saved world keeps.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "npc/companions/make_companion.h"
#include "npc/companions/pet_battle.h"
#include "npc/companions/pet_battle_state.h"
#include "npc_fixture.h"

namespace {

// Fixture for moving companions between the live list and the stored records. It builds them with
// telling values, so that a field lost on the way shows up as a default.
struct Store : NpcGame {
    void TearDown() override {
        // The battle's fighters and its mode are globals that outlive a test, so they are put back
        // before the next one starts.
        g_petBattlePlayer = g_petBattleEnemy = 0;
        g_battleUseAnimalNPCs = false;
        NpcGame::TearDown();
    }
    // A companion of the local player with every stored field away from its default.
    NpcId companion(MobKind kind, const std::string& name, float hp = 3.0f) {
        NPC n;
        n.kind = kind;
        n.pos = {4.0f, 70.0f, -2.0f};
        // This comes before the assignments below, so that nothing it sets can replace the test's
        // own values.
        makePlayerCompanion(n);
        n.customName = name;
        n.name = "Title of " + name;
        n.tint[0] = 0.25f, n.tint[1] = 0.5f, n.tint[2] = 0.75f;
        n.hp = hp;
        n.maxHp = 40.0f;
        n.damage = 6.5f;
        n.level = 9;
        n.rank = 3;
        n.bond = 87.5f;
        n.companionXp = 44;
        n.companionLevel = 12;
        n.powers = {8, 1, 6};
        n.gem = 99;
        n.evolutionStage = 2;
        n.gemColor[0] = 0.1f, n.gemColor[1] = 0.4f, n.gemColor[2] = 1.0f;
        // Slots 0, 3 and 9 cover both ends of the ten and one between. Each holds block, item and
        // count, so the last is block 17, item 97, 64 of them.
        n.storage[0] = {5, 0, 12};
        n.storage[3] = {0, 40, 1};
        n.storage[9] = {17, 97, 64};  // a block and an item at once
        n.saddled = true;
        // Not stored: these start afresh on recall.
        n.onDisk = true;
        n.state = Idle;
        n.coins = 999;
        n.groupPlayMode = 4;
        n.memories = {"a walk"};
        return m.admit(n);
    }
    // storeCompanion takes a position in the list, which shifts as NPCs leave, while tests hold
    // ids. An unknown id gives -1, an index that storeCompanion ignores.
    int indexOf(NpcId id) const {
        for (size_t i = 0; i < m.npcs.size(); ++i)
            if (m.npcs[i].id == id) return static_cast<int>(i);
        return -1;
    }
};

// Compares just the fields a record keeps, bit for bit. Position, title, state and coins are left
// out because recall sets them anew.
void expectSameStoredFields(const NPC& a, const NPC& b) {
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.customName, b.customName);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.tint[i], b.tint[i]);
        EXPECT_EQ(a.gemColor[i], b.gemColor[i]);
    }
    EXPECT_EQ(a.hp, b.hp);
    EXPECT_EQ(a.maxHp, b.maxHp);
    EXPECT_EQ(a.damage, b.damage);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.rank, b.rank);
    EXPECT_EQ(a.bond, b.bond);
    EXPECT_EQ(a.companionXp, b.companionXp);
    EXPECT_EQ(a.companionLevel, b.companionLevel);
    EXPECT_EQ(a.powers, b.powers);
    EXPECT_EQ(a.gem, b.gem);
    EXPECT_EQ(a.evolutionStage, b.evolutionStage);
    EXPECT_EQ(a.saddled, b.saddled);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("storage slot " + std::to_string(i));
        EXPECT_EQ(a.storage[i].block, b.storage[i].block);
        EXPECT_EQ(a.storage[i].item, b.storage[i].item);
        EXPECT_EQ(a.storage[i].count, b.storage[i].count);
    }
}

TEST_F(Store, StoreAndRecallCarryEveryStoredFieldAndResetTheRest) {
    // A sheep before and a pig after put the wolf in the middle of the list, so taking it out has
    // to leave neighbours on both sides.
    admitKind(MobKind::Sheep);
    const NpcId id = companion(MobKind::Wolf, "Fang");
    admitKind(MobKind::Pig);
    // A copy, because the NPC itself is gone from the list once it is stored.
    const NPC before = *m.find(id);

    m.storeCompanion(indexOf(id));
    EXPECT_EQ(m.find(id), nullptr);
    ASSERT_EQ(m.npcs.size(), 2u);
    ASSERT_EQ(m.storedCompanions.size(), 1u);
    // This refers into the stored list, so it is only read before the recall takes the record out.
    const NPCManager::StoredCompanion& c = m.storedCompanions[0];
    EXPECT_EQ(c.name, "Fang");
    EXPECT_EQ(c.rank, 3);
    EXPECT_EQ(c.storage[9].block, 17);
    EXPECT_EQ(c.storage[9].item, 97);

    const glm::vec3 at{1.5f, 64.0f, 2.5f};
    m.recallCompanion(0, at);
    EXPECT_TRUE(m.storedCompanions.empty());
    ASSERT_EQ(m.npcs.size(), 3u);
    const NPC& back = m.npcs[2];  // appended at the end
    expectSameStoredFields(back, before);
    EXPECT_EQ(back.pos, at);
    EXPECT_EQ(back.name, "");  // the title is not kept
    EXPECT_EQ(back.state, Follow);
    EXPECT_EQ(back.disposition, Neutral);
    EXPECT_TRUE(back.isCompanion);
    EXPECT_FALSE(back.onDisk);
    EXPECT_EQ(back.owner, 0);
    EXPECT_TRUE(back.persistent);
    // The companion went in with 999 coins, so the default value shows that they were not carried
    // over.
    EXPECT_EQ(back.coins, NPC{}.coins);
    EXPECT_EQ(back.groupPlayMode, 0);
    EXPECT_TRUE(back.memories.empty());
    // Recall admits a new NPC with a new id, so an id kept from before the storing does not find
    // it.
    EXPECT_NE(back.id, id);
}

TEST_F(Store, IndicesOutsideTheListsAndOrderOfTheRest) {
    const NpcId a = companion(MobKind::Wolf, "A"), b = companion(MobKind::Cat, "B"), c = companion(MobKind::Bunny, "C");
    // With three NPCs, 3 is the first index past the end. The stored list is still empty, so for
    // the recall all of these lie outside.
    for (int bad : {3, -1, 1000}) {
        m.storeCompanion(bad);
        m.recallCompanion(bad, glm::vec3(0.0f));
    }
    m.recallCompanion(0, glm::vec3(0.0f));  // nothing stored yet
    EXPECT_EQ(m.npcs.size(), 3u);
    EXPECT_TRUE(m.storedCompanions.empty());

    m.storeCompanion(0);  // the first of three: the others keep their order
    ASSERT_EQ(m.npcs.size(), 2u);
    EXPECT_EQ(m.npcs[0].id, b);
    EXPECT_EQ(m.npcs[1].id, c);
    EXPECT_EQ(m.find(a), nullptr);
    // The list closes up after each removal, so index 0 is now B and then C, and the records end
    // up in the order A, B, C.
    m.storeCompanion(0);
    m.storeCompanion(0);
    ASSERT_EQ(m.storedCompanions.size(), 3u);
    // Three records are stored by now, so 3 is again one past the end, this time for the recall.
    for (int bad : {3, -1}) m.recallCompanion(bad, glm::vec3(0.0f));
    EXPECT_EQ(m.storedCompanions.size(), 3u);

    m.recallCompanion(0, glm::vec3(0.0f));  // records 1 and 2 become 0 and 1
    ASSERT_EQ(m.storedCompanions.size(), 2u);
    EXPECT_EQ(m.storedCompanions[0].name, "B");
    EXPECT_EQ(m.storedCompanions[1].name, "C");
    ASSERT_EQ(m.npcs.size(), 1u);
    EXPECT_EQ(m.npcs[0].customName, "A");
}

TEST_F(Store, OnlyTheLocalPlayersLivingCompanionsAreStored) {
    struct Row {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*change)(NPC&);
    };
    const Row rows[] = {
        {"another player's", [](NPC& n) { n.owner = 1; }},
        {"an NPC's", [](NPC& n) { n.owner = ownerFromNpc(5); }},
        {"not a companion", [](NPC& n) { n.isCompanion = false; }},
        {"downed", [](NPC& n) { n.dead = n.downed = true, n.hp = 0.0f; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const NpcId id = companion(MobKind::Wolf, r.what);
        // The change is made after admission, so each row differs from a storable companion in
        // that one respect only.
        r.change(*m.find(id));
        const NPC before = *m.find(id);
        // Refused companions stay in the list from row to row, so the index is looked up afresh
        // each time.
        m.storeCompanion(indexOf(id));
        ASSERT_NE(m.find(id), nullptr);
        EXPECT_TRUE(m.storedCompanions.empty());
        expectSameStoredFields(*m.find(id), before);
        EXPECT_EQ(m.find(id)->dead, before.dead);
    }
    // A companion on the disk is stored, and comes back following.
    const NpcId parked = companion(MobKind::Cat, "Parked");
    m.storeCompanion(indexOf(parked));
    ASSERT_EQ(m.storedCompanions.size(), 1u);
    m.recallCompanion(0, glm::vec3(0.0f));
    EXPECT_FALSE(m.npcs.back().onDisk);
    EXPECT_EQ(m.npcs.back().state, Follow);
}

TEST_F(Store, AFullListKeepsTheRecordStored) {
    m.storeCompanion(indexOf(companion(MobKind::Wolf, "Waiting")));
    fill(NPCManager::MAX_NPCS);
    // A recall into a full list must change neither side: dropping the record here would lose the
    // companion for good.
    m.recallCompanion(0, glm::vec3(0.0f));
    EXPECT_EQ(m.npcs.size(), NPCManager::MAX_NPCS);
    ASSERT_EQ(m.storedCompanions.size(), 1u);
    EXPECT_EQ(m.storedCompanions[0].name, "Waiting");
    // Once there is room it comes back.
    m.remove(m.npcs[0].id);
    // The same index works again, because the refused recall left the record where it was.
    m.recallCompanion(0, glm::vec3(0.0f));
    EXPECT_TRUE(m.storedCompanions.empty());
    EXPECT_EQ(m.npcs.back().customName, "Waiting");
}

TEST_F(Store, RidesAndBattlesKeepTheirNpcsWhenAnEarlierOneIsStored) {
    // First in the list, so storing it moves the rider, the mount and the foe down by one. A link
    // kept as an index would then point at the wrong NPC.
    const NpcId stored = companion(MobKind::Wolf, "First");
    const NpcId rider = companion(MobKind::Cat, "Rider");
    const NpcId mount = companion(MobKind::Horse, "Mount");
    const NpcId foe = admitKind(MobKind::Bear);
    NPC& r = *m.find(rider);
    r.riding = mount;
    r.playTimer = 10.0f;
    r.groupPlayMode = 5;
    r.groupPlayTarget = mount;
    m.find(mount)->riddenBy = rider;
    // The rider was made at (4, 70, -2), so it can only match the mount's position below if the
    // step really carried it there.
    m.find(mount)->pos = {9.0f, 70.0f, 9.0f};
    g_battleUseAnimalNPCs = false;
    g_petBattlePlayer = mount;
    g_petBattleEnemy = foe;

    m.storeCompanion(indexOf(stored));
    ASSERT_EQ(m.storedCompanions.size(), 1u);
    // Runs the group-play step alone, without a full tick. 0.1 s of the ride's 10 s leaves it far
    // from its end.
    m.tickCompanionGroupPlay(0.1f);
    const NPC& rr = *m.find(rider);
    EXPECT_EQ(rr.riding, mount);
    EXPECT_EQ(m.find(mount)->riddenBy, rider);
    EXPECT_EQ(rr.pos, m.find(mount)->pos + glm::vec3(0.0f, 1.1f, 0.0f));
    // The fighters are looked up from the two ids when asked for. The result holds pointers to
    // them, so it is fetched again after the mount is removed.
    const BattleFighters f = battleFighters(&m);
    ASSERT_TRUE(f.ready());
    EXPECT_EQ(f.player->id, mount);
    EXPECT_EQ(f.foe->id, foe);

    // A ride whose mount has gone ends; a battle whose fighter has gone has no fighters.
    m.remove(mount);
    m.tickCompanionGroupPlay(0.1f);
    // The mount can no longer clear the link from its side, so the rider's own step has to notice
    // that it is gone.
    EXPECT_EQ(m.find(rider)->riding, NO_NPC);
    EXPECT_EQ(m.find(rider)->groupPlayMode, 0);
    EXPECT_FALSE(battleFighters(&m).ready());
}

TEST_F(Store, StoredAndLiveCompanionsSurviveASavedWorld) {
    namespace fs = std::filesystem;
    // The process id in the path keeps test runs at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("dm_companions_" + std::to_string(::getpid())) / "saves";
    fs::create_directories(dir);
    const std::string save = (dir / "world1").string();

    companion(MobKind::Wolf, "Stored1");
    companion(MobKind::Cat, "Stored2");
    NPC plain;  // made a companion the way every path does, never marked persistent by hand
    plain.kind = MobKind::Bunny;
    makePlayerCompanion(plain);
    plain.customName = "Live";
    ASSERT_NE(m.admit(plain), NO_NPC);
    // Index 0 twice: Stored1 goes first, then Stored2 has moved up into its place, which leaves
    // only Live in the list.
    m.storeCompanion(0);
    m.storeCompanion(0);
    ASSERT_EQ(m.storedCompanions.size(), 2u);
    ASSERT_TRUE(m.saveNPCs(save + ".npcs"));

    NPCManager loaded;
    loaded.clock = [] { return 0.0; };
    // Loading takes the world's path without the .npcs ending that saving was given.
    ASSERT_TRUE(loaded.loadNPCs(save));
    ASSERT_EQ(loaded.storedCompanions.size(), 2u);
    EXPECT_EQ(loaded.storedCompanions[0].name, "Stored1");
    EXPECT_EQ(loaded.storedCompanions[1].name, "Stored2");
    EXPECT_EQ(loaded.storedCompanions[0].storage[9].item, 97);
    ASSERT_EQ(loaded.npcs.size(), 1u);
    EXPECT_EQ(loaded.npcs[0].customName, "Live");
    EXPECT_TRUE(loaded.npcs[0].isCompanion);
    EXPECT_EQ(loaded.npcs[0].owner, 0);
    // makePlayerCompanion gave it this one power and nothing here changed it, so it must come back
    // from the file.
    EXPECT_EQ(loaded.npcs[0].powers, std::vector<PetPower>{1});
    // The parent is removed, as the directory named after the process was created along with
    // saves.
    fs::remove_all(dir.parent_path());
}

}  // namespace
