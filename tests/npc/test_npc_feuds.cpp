/*
 * The tests call updateNpcVsNpcCombat and breedAndGrow directly with chosen time steps, and only
 * one goes through the manager's full update with a world. A feud is a feudTarget id on each side,
 * and feudCooldown holds back the blows; births depend on pregnant, gestation and mateCooldown.
 * Setting these fields by hand lets a test start in the middle of a feud or a pregnancy. NPCs are
 * mostly looked up again by id after an update, since links between them are ids too.
 */
#include "npc/society/society.h"
#include "npc_fixture.h"
#include "support/npc_steps.h"
#include "world/world.h"

// Feuds, companion-animal duels and births on the manager alone.
struct Feuds : NpcGame {
    // Health 20 and damage 3 are the same for every kind, which keeps the sums in the tests
    // independent of the kind's own values.
    NPC& add(MobKind k, glm::vec3 pos) {
        NPC n;
        n.kind = k;
        n.pos = pos;
        n.hp = n.maxHp = 20.0f;
        n.damage = 3.0f;
        return *m.find(m.admit(n));
    }
    // Two NPCs in a feud with each other.
    void feud(NPC& a, NPC& b) {
        a.feudTarget = b.id;
        b.feudTarget = a.id;
    }
    // A pairing turn a minute.
    void turn() { m.updateNpcVsNpcCombat(60.0f); }
};

TEST_F(Feuds, PairingTurnsCountOnlyDifferentKindsWithinTwelve) {
    // The first turn comes a minute in, even with nobody about.
    m.updateNpcVsNpcCombat(59.9f);
    // The timer gathers time up to 60 seconds and then starts again from zero.
    EXPECT_NEAR(m.feudTimer, 59.9f, 1e-4f);
    m.updateNpcVsNpcCombat(0.1f);
    EXPECT_EQ(m.feudTimer, 0.0f);

    struct Case {
        MobKind a, b;
        float apart;
        bool pairs;
    };
    for (const Case& c : {Case{MobKind::Human, MobKind::Goblin, 11.0f, true},
                          Case{MobKind::Human, MobKind::Goblin, 13.0f, false},
                          Case{MobKind::Human, MobKind::Human, 5.0f, false},
                          Case{MobKind::Goblin, MobKind::Sheep, 5.0f, false}}) {
        NPCManager fresh;
        NPC a, b;
        a.kind = c.a;
        b.kind = c.b;
        b.pos.x = c.apart;
        const NpcId aId = fresh.admit(a), bId = fresh.admit(b);
        int paired = 0;
        // A chance near 2 percent a turn gives about 100 pairings in 5000 turns; the limits of 65
        // and 135 leave room for chance.
        const int turns = 5000;
        for (int t = 0; t < turns; ++t) {
            fresh.feudTimer = 60.0f;  // a pairing turn, with no time for the pair to move
            fresh.updateNpcVsNpcCombat(0.0f);
            if (fresh.find(aId)->feudTarget == bId) {
                ++paired;
                // Pairing is mutual: one turn sets the target on both sides.
                EXPECT_EQ(fresh.find(bId)->feudTarget, aId);
            }
            // Parts the pair and puts both back, so that every turn starts from the same distance
            // with nobody engaged.
            fresh.find(aId)->feudTarget = fresh.find(bId)->feudTarget = NO_NPC;
            fresh.find(aId)->pos = glm::vec3(0.0f);
            fresh.find(bId)->pos = glm::vec3(c.apart, 0.0f, 0.0f);
        }
        if (c.pairs) {
            EXPECT_GT(paired, turns * 0.013) << static_cast<int>(c.b);
            EXPECT_LT(paired, turns * 0.027) << static_cast<int>(c.b);
        } else {
            EXPECT_EQ(paired, 0) << static_cast<int>(c.b) << " at " << c.apart;
        }
    }
}

TEST_F(Feuds, AFeudEndsPastTwelveBlocksAndWithAGoneOrSelfTarget) {
    NPC& g = add(MobKind::Goblin, {0, 0, 0});
    // Half a block beyond the limit of 12, which must end the feud for both.
    NPC& h = add(MobKind::Human, {12.5f, 0, 0});
    feud(g, h);
    // The long cooldowns rule out blows, so only the distance can end this feud.
    g.feudCooldown = h.feudCooldown = 100.0f;
    m.updateNpcVsNpcCombat(0.01f);
    EXPECT_EQ(m.find(g.id)->feudTarget, NO_NPC);
    EXPECT_EQ(m.find(h.id)->feudTarget, NO_NPC);

    NPC& self = add(MobKind::Skeleton, {0, 0, 3});
    // An NPC aiming at itself would otherwise be its own enemy; such a target is dropped just like
    // one whose id finds nobody.
    self.feudTarget = self.id;
    NPC& orphan = add(MobKind::Goblin, {0, 0, 5});
    orphan.feudTarget = 987654;  // nobody
    const NpcId selfId = self.id, orphanId = orphan.id;
    m.updateNpcVsNpcCombat(0.01f);
    EXPECT_EQ(m.find(selfId)->feudTarget, NO_NPC);
    EXPECT_EQ(m.find(orphanId)->feudTarget, NO_NPC);
}

TEST_F(Feuds, ABlowGoesThroughTheDefenceGeneAndAWinnerBreedsANewGenome) {
    NPC& a = add(MobKind::Goblin, {0, 0, 0});
    NPC& b = add(MobKind::Human, {1.5f, 0, 0});
    feud(a, b);
    a.damage = 10.0f;
    b.hp = 100.0f;
    b.genome.genes[6] = 1.0f;
    // Keeps the human from striking back, so the goblin's blow is the only change.
    b.feudCooldown = 100.0f;
    const NpcId aId = a.id, bId = b.id;
    m.updateNpcVsNpcCombat(0.01f);
    EXPECT_FLOAT_EQ(m.find(bId)->hp, 94.0f);  // 60 % of 10
    // The wait after a blow varies between 1.4 and 2.6 seconds.
    EXPECT_GE(m.find(aId)->feudCooldown, 1.4f);
    EXPECT_LE(m.find(aId)->feudCooldown, 2.6f);
    EXPECT_EQ(m.find(aId)->xp, 3.0f);

    // The last blow.
    m.find(bId)->hp = 1.0f;
    m.find(aId)->feudCooldown = 0.0f;
    // Set by hand to show that winning a feud ends the winner's grief.
    m.find(aId)->grieving = true;
    // Copied after the first blow, so its fitness already holds that blow, and only the second one
    // is added in the sum below.
    const CombatGenome before = m.find(aId)->genome;
    m.updateNpcVsNpcCombat(0.01f);
    const NPC& w = *m.find(aId);
    EXPECT_TRUE(m.find(bId)->dead);
    EXPECT_EQ(w.feudTarget, NO_NPC);
    EXPECT_FALSE(w.grieving);
    EXPECT_FALSE(std::equal(std::begin(before.genes), std::end(before.genes), std::begin(w.genome.genes)));
    // The old genome went to the goblins' pool with its earned fitness.
    bool recorded = false;
    // Genes and fitness must match in the same entry, which shows that the old genome was stored
    // after its last gains and before the new one replaced it.
    for (const CombatGenome& g : m.genePool(MobKind::Goblin).members)
        recorded |= std::equal(std::begin(before.genes), std::end(before.genes), std::begin(g.genes)) &&
                    g.fitness == before.fitness + 0.5f + 3.0f + 1.0f;  // the blow, the win, its level
    EXPECT_TRUE(recorded);
    // The loser's genome went to its own pool.
    EXPECT_FALSE(m.genePool(MobKind::Human).empty());
}

TEST_F(Feuds, APetLostInAFeudLeavesItsOwnerGrievingAndFeudingWithTheKiller) {
    NPC& a = add(MobKind::Skeleton, {0, 0, 0});
    NPC& b = add(MobKind::Human, {1.0f, 0, 0});
    a.feudTarget = b.id;  // b has not taken it up
    // Enough health to outlive every blow of the loop, while the pet, at half a point, falls to
    // the first that reaches it.
    b.hp = 1e6f;
    b.hasPet = true;
    b.petHp = b.petMaxHp = 0.5f;
    const NpcId aId = a.id, bId = b.id;
    // A blow need not fall on the pet, so the fight goes on until one does, for at most 2000
    // updates.
    for (int i = 0; i < 2000 && m.find(bId)->hasPet; ++i) {
        m.find(aId)->feudCooldown = 0.0f;
        m.updateNpcVsNpcCombat(0.01f);
    }
    const NPC& owner = *m.find(bId);
    EXPECT_FALSE(owner.hasPet);
    EXPECT_TRUE(owner.grieving);
    // The owner had no target before; losing the pet is what makes it turn on the killer.
    EXPECT_EQ(owner.feudTarget, aId);
}

TEST_F(Feuds, FeudingVillagersAnimalsDuelAndTheLosersOwnerGrieves) {
    NPC& x = add(MobKind::Human, {0, 0, 0});
    NPC& t = add(MobKind::Human, {6, 0, 0});  // a Human too: both sides strike in turn
    feud(x, t);
    x.feudCooldown = t.feudCooldown = 1e9f;   // the villagers themselves hold back
    NPC& wolf = add(MobKind::Wolf, {0, 0, 2});
    // The animals start 9 blocks apart, inside the duel's range of 10.
    NPC& dog = add(MobKind::Dingo, {9, 0, 2});
    // 8 damage against 0.5 leaves no doubt about which animal wins, whoever strikes first.
    wolf.damage = 8.0f;
    dog.damage = 0.5f;
    x.animalIndex = wolf.id;
    t.animalIndex = dog.id;
    const NpcId xId = x.id, tId = t.id, wolfId = wolf.id, dogId = dog.id;
    for (int i = 0; i < 15 * 60 && !m.find(dogId)->dead; ++i) m.updateNpcVsNpcCombat(NPCManager::TICK_SECONDS);
    EXPECT_TRUE(m.find(dogId)->dead);
    EXPECT_FALSE(m.find(wolfId)->dead);
    EXPECT_TRUE(m.find(tId)->grieving);
    EXPECT_EQ(m.find(tId)->animalIndex, NO_NPC);
    EXPECT_GT(m.find(wolfId)->companionXp, 0);
    // The duel settles nothing between the owners: their feud goes on after the dog's death.
    EXPECT_EQ(m.find(xId)->feudTarget, tId);

    // Animals more than 10 blocks apart do not duel.
    NPC& c = add(MobKind::Human, {0, 0, 40});
    NPC& d = add(MobKind::Human, {6, 0, 40});
    feud(c, d);
    c.feudCooldown = d.feudCooldown = 1e9f;
    // 11 blocks lie between these two animals, though their owners are only 6 apart. The exact
    // position check shows that they do not even approach each other.
    NPC& ca = add(MobKind::Wolf, {-3, 0, 40});
    NPC& da = add(MobKind::Wolf, {8, 0, 40});
    c.animalIndex = ca.id;
    d.animalIndex = da.id;
    const NpcId caId = ca.id, daId = da.id;
    const glm::vec3 caAt = ca.pos;
    m.updateNpcVsNpcCombat(NPCManager::TICK_SECONDS);
    EXPECT_EQ(m.find(caId)->pos, caAt);
    EXPECT_EQ(m.find(daId)->hp, 20.0f);
}

TEST_F(Feuds, RemovingAnEarlierNpcKeepsEveryFeudAndDuelOnTheSamePair) {
    // Admitted first, so that its removal shifts the place of everyone after it. Links kept as
    // list positions would then point at the wrong NPC, or at the owner itself.
    const NpcId first = add(MobKind::Sheep, {50, 0, 50}).id;
    NPC& x = add(MobKind::Human, {0, 0, 0});
    NPC& t = add(MobKind::Goblin, {1.5f, 0, 0});
    feud(x, t);
    NPC& wolf = add(MobKind::Wolf, {0, 0, 1});
    x.animalIndex = wolf.id;
    const NpcId xId = x.id, tId = t.id, wolfId = wolf.id;
    ASSERT_TRUE(m.remove(first));
    for (int i = 0; i < 20; ++i) m.updateNpcVsNpcCombat(NPCManager::TICK_SECONDS);
    for (const NPC& n : m.npcs) EXPECT_NE(n.feudTarget, n.id);
    EXPECT_EQ(m.find(xId)->feudTarget, tId);
    EXPECT_EQ(m.find(tId)->feudTarget, xId);
    EXPECT_EQ(m.find(xId)->animalIndex, wolfId);
    // Lost health shows that the feud was really fought after the removal and not just remembered.
    EXPECT_LT(m.find(tId)->hp, 20.0f);
}

TEST_F(Feuds, TheTickRunsFeudsAndBirthsFromTheirSteps) {
    // All steps go off before the society steps come back on, so the pregnancy and the moving feud
    // timer can only come from those.
    switchOffNpcSteps();
    societyStepsOn();
    World world{WorldThreads::None};
    NPC& ewe = add(MobKind::Sheep, {0, 0, 0});
    ewe.gender = 1;
    ewe.persistent = true;
    NPC& ram = add(MobKind::Sheep, {2, 0, 0});
    ram.gender = 0;
    ram.persistent = true;
    const NpcId eweId = ewe.id;
    m.update(NPCManager::TICK_SECONDS, world, glm::vec3(0.0f), glm::vec3(0, 0, 1));
    EXPECT_TRUE(m.find(eweId)->pregnant);
    EXPECT_GT(m.feudTimer, 0.0f);
    // The step switches outlive this manager, so they are put back for the tests that follow. The
    // checks above are EXPECTs, which do not return early and skip this line.
    restoreNpcSteps();
}

// ---- births

struct Births : Feuds {
    // Gender 1 is the female that bears the young, 0 the male.
    NPC& sheep(float x, NPCGender gender) {
        NPC& n = add(MobKind::Sheep, {x, 0, 0});
        n.gender = gender;
        return n;
    }
    void tick(float dt = NPCManager::TICK_SECONDS) { breedAndGrow(m, dt); }
    size_t lambs() const {
        size_t n = 0;
        // isChild adds as 0 or 1, so this counts the young of every kind, not only sheep.
        for (const NPC& c : m.npcs) n += c.isChild;
        return n;
    }
};

TEST_F(Births, EweAndRamMateBearYoungAndTheYoungGrowUp) {
    NPC& ewe = sheep(0.0f, 1);
    ewe.baseTint[0] = 0.7f;
    ewe.baseTint[2] = 1.2f;
    NPC& ram = sheep(2.9f, 0);
    const NpcId eweId = ewe.id, ramId = ram.id;
    tick();
    ASSERT_TRUE(m.find(eweId)->pregnant);
    EXPECT_EQ(m.find(eweId)->gestation, 60.0f);
    EXPECT_NEAR(m.find(ramId)->mateCooldown, 120.0f, NPCManager::TICK_SECONDS);  // its own turn came after
    const int litter = m.find(eweId)->litterSize;
    EXPECT_TRUE(litter == 1 || litter == 2);
    // 59.9 seconds stop just short of the 60 of gestation, and the next 0.2 cross it.
    tick(59.9f);
    EXPECT_EQ(lambs(), 0u);
    tick(0.2f);
    ASSERT_EQ(lambs(), static_cast<size_t>(litter));
    EXPECT_FALSE(m.find(eweId)->pregnant);
    EXPECT_EQ(m.find(eweId)->mateCooldown, 120.0f);
    // No more matings while the young grow: the ram leaves, the young are all ewes.
    m.find(ramId)->pos.x = 100.0f;
    for (NPC& c : m.npcs)
        if (c.isChild) c.gender = 1;
    const MobDesc& d = mobDesc(MobKind::Sheep);
    for (const NPC& c : m.npcs) {
        if (!c.isChild) continue;
        EXPECT_EQ(c.growthScale, 0.4f);
        // The young take the ewe's tint unmixed, 0.7 and 1.2 as set above; the visible tint is the
        // kind's colour multiplied by it.
        EXPECT_EQ(c.baseTint[0], 0.7f);
        EXPECT_EQ(c.baseTint[2], 1.2f);
        EXPECT_FLOAT_EQ(c.tint[0], d.r * 0.7f);
        EXPECT_EQ(c.hp, 10.0f);
        EXPECT_EQ(c.damage, 1.0f);
        EXPECT_EQ(c.mateCooldown, 240.0f);
        EXPECT_LE(std::abs(c.pos.x - m.find(eweId)->pos.x), 1.0f);
        EXPECT_FALSE(c.persistent);
        EXPECT_FALSE(c.name.empty());
    }
    // Full size 300 s after birth.
    for (int s = 0; s < 299; ++s) tick(1.0f);
    EXPECT_EQ(lambs(), static_cast<size_t>(litter));
    tick(1.0f);
    EXPECT_EQ(lambs(), 0u);
    for (const NPC& c : m.npcs) EXPECT_EQ(c.growthScale, 1.0f);
}

TEST_F(Births, HostilePairsNeedBondAndTheirYoungAreBornNeutral) {
    NPC& she = add(MobKind::Wolf, {0, 0, 0});
    she.gender = 1;
    she.bond = 30.0f;
    NPC& he = add(MobKind::Wolf, {1, 0, 0});
    he.gender = 0;
    // One partner just below 30 is enough to prevent the mating; both need the bond.
    he.bond = 29.0f;
    const NpcId sheId = she.id, heId = he.id;
    tick();
    EXPECT_FALSE(m.find(sheId)->pregnant);
    m.find(heId)->bond = 30.0f;
    tick();
    ASSERT_TRUE(m.find(sheId)->pregnant);
    tick(61.0f);
    // Guards against an empty loop: with no young born, the checks inside it would pass without
    // testing anything.
    bool any = false;
    for (const NPC& c : m.npcs) {
        if (!c.isChild) continue;
        any = true;
        EXPECT_EQ(c.disposition, Neutral);
        EXPECT_EQ(c.hp, 20.0f);
        EXPECT_EQ(c.maxHp, 20.0f);
        EXPECT_EQ(c.damage, 3.0f);
        // The young start with 24, which is 0.8 of the 30 both parents have.
        EXPECT_FLOAT_EQ(c.bond, 24.0f);
    }
    EXPECT_TRUE(any);
}

TEST_F(Births, FightingFemalesWaitAndChasingMalesArePassedOver) {
    NPC& ewe = sheep(0.0f, 1);
    ewe.state = Fight;
    NPC& chaser = sheep(1.0f, 0);
    chaser.state = Chase;
    const NpcId eweId = ewe.id, chaserId = chaser.id;
    tick();
    EXPECT_FALSE(m.find(eweId)->pregnant);
    m.find(eweId)->state = Idle;
    tick();
    EXPECT_FALSE(m.find(eweId)->pregnant);  // the only male is chasing
    // Farther away than the chaser, yet chosen, so a male that is busy does not block the search
    // for another.
    const NpcId calm = sheep(2.0f, 0).id;
    tick();
    EXPECT_TRUE(m.find(eweId)->pregnant);
    EXPECT_NEAR(m.find(calm)->mateCooldown, 120.0f, NPCManager::TICK_SECONDS);
    EXPECT_EQ(m.find(chaserId)->mateCooldown, 0.0f);
}

TEST_F(Births, NoBirthTakesThePopulationPastSeventy) {
    // With a litter of two, 69 leaves room for one lamb and 70 for none. Either way the total ends
    // at 70 and the pregnancy is over, so a litter without room is not held back for later.
    for (size_t start : {69u, 70u}) {
        NPCManager fresh;
        NPC ewe;
        ewe.kind = MobKind::Sheep;
        ewe.gender = 1;
        ewe.pregnant = true;
        ewe.gestation = 0.01f;
        ewe.litterSize = 2;
        fresh.admit(ewe);
        while (fresh.npcs.size() < start) {
            NPC filler;
            filler.kind = MobKind::Bunny;
            // Far from the ewe, so the fillers only add to the population.
            filler.pos.x = 100.0f;
            fresh.admit(filler);
        }
        breedAndGrow(fresh, 0.1f);
        EXPECT_EQ(fresh.npcs.size(), 70u) << start;
        EXPECT_FALSE(fresh.npcs[0].pregnant);
    }
}

TEST_F(Births, AYoungFemaleMatesAtTwoHundredAndFortySeconds) {
    NPC& ewe = sheep(0.0f, 1);
    ewe.pregnant = true;
    ewe.gestation = 0.01f;
    ewe.litterSize = 1;
    const NpcId eweId = ewe.id;
    scriptNpcRand([] { return 1; });  // gender rand() & 1: a female
    tick();
    // Ends the scripted numbers right after the birth, so that the rest of the test runs on
    // ordinary ones.
    scriptNpcRand(nullptr);
    NpcId youngId = NO_NPC;
    for (const NPC& c : m.npcs)
        if (c.isChild) youngId = c.id;
    ASSERT_NE(youngId, NO_NPC);
    ASSERT_EQ(m.find(youngId)->gender, 1);
    m.find(eweId)->pos.x = 50.0f;  // out of the way
    const NpcId ram = sheep(1.0f, 0).id;
    // The ram goes beside the young one; with the mother 50 blocks away it is the only female near
    // him.
    m.find(ram)->pos = m.find(youngId)->pos + glm::vec3(1, 0, 0);
    for (int s = 0; s < 239; ++s) tick(1.0f);
    EXPECT_FALSE(m.find(youngId)->pregnant);
    tick(1.0f);
    // The 240th second only brings the cooldown to its end; this short extra tick gives the female
    // a turn in which she can mate.
    tick(0.01f);
    EXPECT_TRUE(m.find(youngId)->pregnant);
    EXPECT_TRUE(m.find(youngId)->isChild);  // still growing
}
