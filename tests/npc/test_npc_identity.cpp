/*
 * Checks that an NpcId keeps naming the same creature, or nobody, while the manager's list shifts
 * beneath it. NPCs enter through admit or spawnMob, which refuse a full list and unusable values,
 * and leave through remove or removeIf, which close the gap and keep the order. Links between NPCs
 * and the targets of open panels are therefore held as ids and looked up with find when needed.
 * Spawn notices wait in the manager until deliverNotices hands them to the mod and script hooks,
 * this time with list indices.
 */
#include <unordered_set>

#include "core/game_globals.h"
#include "app/hud_pass.h"
#include "npc/npc_services.h"
#include "app/panel_targets.h"
#include "input/panel_state.h"
#include "npc_fixture.h"

namespace {

using NpcIdentity = NpcGame;

TEST_F(NpcIdentity, NoIdRepeatsOverManyAdmissionsAndRemovals) {
    std::unordered_set<NpcId> seen;
    for (int i = 0; i < 100000; ++i) {
        const NpcId id = admitKind(static_cast<MobKind>(i % MOB_KIND_COUNT));
        ASSERT_NE(id, NO_NPC);
        ASSERT_TRUE(seen.insert(id).second) << "id " << id << " came back";
        // Remove from the front, the middle and the back in turn.
        if (m.npcs.size() > 50) {
            // With 51 NPCs in the list this gives index 0, 25 or 50 as i % 3 is 0, 1 or 2. Each
            // removal brings the list back to 50, so the 100000 admissions never meet the limit.
            const size_t at = (i % 3) * (m.npcs.size() - 1) / 2;
            ASSERT_TRUE(m.remove(m.npcs[at].id));
        }
    }
    // The id table agrees with the list.
    for (size_t i = 0; i < m.npcs.size(); ++i) EXPECT_EQ(m.find(m.npcs[i].id), &m.npcs[i]);
}

TEST_F(NpcIdentity, LinksNameTheSameNpcAfterARemovalAndTheRemovedOneReadsNone) {
    const char* names[5] = {"first", "second", "third", "fourth", "fifth"};
    NpcId ids[5];
    for (int i = 0; i < 5; ++i) {
        NPC n;
        n.name = names[i];
        ids[i] = m.admit(n);
    }
    NPC& b = *m.find(ids[1]);
    // owner is not a plain id like the other links: it is written with ownerFromNpc and read back
    // with npcFromOwner.
    b.owner = ownerFromNpc(ids[3]);
    b.feudTarget = ids[0];
    b.animalIndex = ids[4];
    b.herdId = ids[2];
    b.playPartner = ids[3];
    b.groupPlayTarget = ids[0];
    b.groupPlayPeer = ids[4];

    // Removing the first NPC moves the others down one place, so a link kept as a list index would
    // now name a neighbour.
    ASSERT_TRUE(m.remove(ids[0]));
    EXPECT_FALSE(m.remove(ids[0]));
    ASSERT_EQ(m.npcs.size(), 4u);
    EXPECT_EQ(m.npcs[0].name, "second");  // the rest keep their order

    // Looked up afresh, because b refers to a place in the list and that place now holds the third
    // NPC.
    const NPC& after = *m.find(ids[1]);
    struct Link {
        const char* what;
        NpcId id;
        const char* names;  // null: reads none
    };
    const Link links[] = {
        {"owner", npcFromOwner(after.owner), "fourth"}, {"feudTarget", after.feudTarget, nullptr},
        {"animalIndex", after.animalIndex, "fifth"},    {"herdId", after.herdId, "third"},
        {"playPartner", after.playPartner, "fourth"},   {"groupPlayTarget", after.groupPlayTarget, nullptr},
        {"groupPlayPeer", after.groupPlayPeer, "fifth"},
    };
    for (const Link& l : links) {
        const NPC* n = m.find(l.id);
        if (!l.names) {
            EXPECT_EQ(n, nullptr) << l.what;
        } else {
            ASSERT_NE(n, nullptr) << l.what;
            EXPECT_EQ(n->name, l.names) << l.what;
        }
    }
    EXPECT_EQ(m.find(NO_NPC), nullptr);
}

TEST_F(NpcIdentity, RemovingSeveralKeepsTheOrderOfTheRest) {
    for (int i = 0; i < 10; ++i) {
        NPC n;
        n.level = i;
        n.hordeMember = i % 3 == 0;
        m.admit(n);
    }
    // The levels 0, 3, 6 and 9 are marked, hence four removals.
    EXPECT_EQ(m.removeIf([](const NPC& n) { return n.hordeMember; }), 4u);
    std::vector<int> levels;
    for (const NPC& n : m.npcs) levels.push_back(n.level);
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 4, 5, 7, 8}));
    // Several NPCs moved by different distances, and each id must still lead to its NPC's new
    // place.
    for (size_t i = 0; i < m.npcs.size(); ++i) EXPECT_EQ(m.find(m.npcs[i].id), &m.npcs[i]);
}

TEST_F(NpcIdentity, TheThousandAndFirstIsRefusedAndNothingMoves) {
    fill(NPCManager::MAX_NPCS);
    // A refused admission must not make the vector grow: a reallocation would leave pointers and
    // references into the list dangling.
    const NPC* storage = m.npcs.data();
    const NpcId last = m.npcs.back().id;
    EXPECT_EQ(admitKind(MobKind::Sheep), NO_NPC);
    EXPECT_EQ(m.spawnMob(glm::vec3(0.0f), MobKind::Bear, 1, 1, 1), NO_NPC);
    EXPECT_EQ(m.npcs.size(), NPCManager::MAX_NPCS);
    EXPECT_EQ(m.npcs.data(), storage);
    EXPECT_EQ(m.npcs.back().id, last);
    // The refusal has to come before spawnMob's side effects: no genome in the Bear pool and no
    // notice waiting.
    EXPECT_TRUE(m.genePool(MobKind::Bear).empty());
    EXPECT_EQ(m.pendingNotices(), 0u);
    // Room again after a removal.
    m.remove(last);
    EXPECT_NE(m.spawnMob(glm::vec3(0.0f), MobKind::Bear, 1, 1, 1), NO_NPC);
}

TEST_F(NpcIdentity, AdmissionSanitisesWhatOthersIndexOrDivideBy) {
    NPC n;
    // Values that are merely out of range are corrected and the NPC is still admitted. A maxHp of
    // 0 becomes 1, and hp is then cut from 5 to that maximum.
    n.maxHp = 0.0f;
    n.hp = 5.0f;
    n.role = 200;
    n.trait = 9;
    n.tier = 7;
    // 0 and 19 are no valid powers and drop out; of the seven left, the first six stay.
    n.powers = {0, 1, 19, 2, 3, 4, 5, 6, 7};
    n.gem = 96;
    n.evolutionStage = 5;
    const NPC& a = *m.find(m.admit(n));
    EXPECT_EQ(a.maxHp, 1.0f);
    EXPECT_EQ(a.hp, 1.0f);
    EXPECT_EQ(a.role, 28);
    EXPECT_EQ(a.trait, 6);
    EXPECT_EQ(a.tier, 4);
    EXPECT_EQ(a.powers, (std::vector<PetPower>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(a.gem, 0);
    EXPECT_EQ(a.evolutionStage, 3);

    struct Case {
        const char* what;
        // Each case spoils one field of an otherwise default NPC, so the refusal can only come
        // from that field. These values are refused, not corrected.
        void (*spoil)(NPC&);
    };
    const Case refused[] = {
        {"position", [](NPC& x) { x.pos.y = std::nanf(""); }},
        {"tint", [](NPC& x) { x.tint[1] = INFINITY; }},
        {"base tint", [](NPC& x) { x.baseTint[2] = -INFINITY; }},
        {"hp", [](NPC& x) { x.hp = std::nanf(""); }},
        {"damage", [](NPC& x) { x.damage = INFINITY; }},
        {"kind", [](NPC& x) { x.kind = static_cast<MobKind>(55); }},
    };
    for (const Case& c : refused) {
        NPC bad;
        c.spoil(bad);
        EXPECT_EQ(m.admit(bad), NO_NPC) << c.what;
    }
    EXPECT_EQ(m.npcs.size(), 1u);
    EXPECT_EQ(m.spawnMob(glm::vec3(std::nanf(""), 0, 0), MobKind::Sheep, 1, 1, 1), NO_NPC);
    EXPECT_EQ(m.spawnMob(glm::vec3(0.0f), MobKind::Sheep, 1, INFINITY, 1), NO_NPC);
    EXPECT_EQ(m.npcs.size(), 1u);
}

TEST_F(NpcIdentity, AModThatSpawnsFromItsHookHearsAfterTheCallerFinished) {
    std::vector<NpcId> heard;
    std::vector<int32_t> heardIndex;
    std::vector<std::string> scriptIndex, scriptX;
    NpcId modsOwn = NO_NPC;
    g_npcHooks.modSpawned = [&](const NpcNotice& n) {
        heard.push_back(n.id);
        heardIndex.push_back(n.index);
        // Only the first notice spawns, or each delivery would cause another without end. The
        // spawn happens while deliverNotices is running, and its own notice still goes out in that
        // same call.
        if (heard.size() == 1) modsOwn = m.spawnMob(glm::vec3(3.0f, 64.0f, 3.0f), MobKind::Pig, 1, 1, 1);
    };
    g_npcHooks.scriptEvent = [&](const std::string& event, const std::unordered_map<std::string, std::string>& v) {
        EXPECT_EQ(event, "npcSpawn");
        scriptIndex.push_back(v.at("ev_index"));
        scriptX.push_back(v.at("ev_x"));
    };
    const NpcId mine = m.spawnMob(glm::vec3(1.5f, 64.0f, 2.0f), MobKind::Sheep, 1, 1, 1);
    EXPECT_TRUE(heard.empty());  // nothing reaches the mods inside the spawn
    // Written between the spawn and the delivery, to show that the hook's spawn does not disturb
    // what the caller set on its own NPC.
    m.find(mine)->name = "Caller's sheep";
    m.find(mine)->persistent = true;
    m.deliverNotices();

    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], mine);
    EXPECT_EQ(heard[1], modsOwn);
    EXPECT_NE(modsOwn, mine);
    EXPECT_EQ(m.find(mine)->name, "Caller's sheep");
    EXPECT_EQ(m.find(mine)->kind, MobKind::Sheep);
    EXPECT_EQ(m.find(modsOwn)->kind, MobKind::Pig);
    // The mods and the scripts hear list indices, taken at delivery.
    const int32_t mineAt = static_cast<int32_t>(m.find(mine) - m.npcs.data());
    const int32_t ownAt = static_cast<int32_t>(m.find(modsOwn) - m.npcs.data());
    EXPECT_EQ(heardIndex, (std::vector<int32_t>{mineAt, ownAt}));
    EXPECT_EQ(scriptIndex, (std::vector<std::string>{std::to_string(mineAt), std::to_string(ownAt)}));
    // Scripts get numbers as text with six decimals, as std::to_string writes them.
    EXPECT_EQ(scriptX[0], "1.500000");
    EXPECT_EQ(m.pendingNotices(), 0u);
}

TEST_F(NpcIdentity, APanelWhoseNpcLeftClosesEvenWhenAnotherLiesWhereItLay) {
    installNpcServices(m);
    const NpcId a = admitKind(MobKind::Human);
    const NpcId b = admitKind(MobKind::Human);
    g_npcs = &m;
    g_npcInspectTarget = a;
    g_npcInspectOpen = true;
    g_dialogueNPC = b;
    g_dialogueOpen = true;

    // Both targets are present and alive, so nothing closes. The return value is the number of
    // panels closed.
    EXPECT_EQ(closePanelsWithoutTarget(), 0);
    ASSERT_TRUE(m.remove(a));
    EXPECT_EQ(m.npcs[0].id, b);  // b now lies where a lay
    EXPECT_EQ(closePanelsWithoutTarget(), 1);
    EXPECT_FALSE(g_npcInspectOpen);
    EXPECT_TRUE(g_dialogueOpen);

    // A dead creature closes the panels that need it alive.
    m.find(b)->dead = true;
    EXPECT_EQ(npcRecordIn(m, b), NpcRecord::Dead);
    EXPECT_EQ(closePanelsWithoutTarget(), 1);
    EXPECT_FALSE(g_dialogueOpen);

    // These globals point at the fixture's manager or name its NPCs, so they are cleared before it
    // goes away.
    g_npcs = nullptr;
    g_npcInspectTarget = g_dialogueNPC = 0;
    g_hudPassHooks = HudPassHooks{};
}

}  // namespace
