#pragma once
#include "app/creature_steps/steps_fixture.h"
#include "guilds/guild_registry.h"

// The step world with an empty guild registry, put back afterwards.
struct VillageWorld : StepsWorld {
    void SetUp() override {
        StepsWorld::SetUp();
        resetGuilds();
    }
    void TearDown() override {
        resetGuilds();
        StepsWorld::TearDown();
    }
    static void resetGuilds() {
        GuildManager& gm = GuildManager::get();
        gm.guilds.clear();
        gm.wars.clear();
        gm.tradeRoutes.clear();
        gm.tradePosts.clear();
        gm.tradeTimer = 0.0f;
        gm.playerSide.clear();
        gm.onWarEvent = GuildManager{}.onWarEvent;
        gm.onGuildLevelUp = GuildManager{}.onGuildLevelUp;
        gm.random = guildRand;
    }
    // A guild of the named NPC members; the first is its leader.
    static Guild& addGuild(const std::string& id, std::vector<std::string> members) {
        Guild g;
        g.id = id;
        g.name = id;
        g.leader = members.empty() ? std::string() : members.front();
        for (const std::string& name : members) g.members.push_back(GuildMember{name, true, 0});
        GuildManager::get().guilds.push_back(g);
        return GuildManager::get().guilds.back();
    }
    NpcId human(const std::string& name, glm::vec3 pos) {
        NPC n;
        n.kind = MobKind::Human;
        n.name = name;
        n.pos = pos;
        return m.admit(n);
    }
    // Ground of `b` with its top at h(x, z) over the square |x|, |z| <= r.
    template <class Height>
    void land(int r, Height h, BlockType top = B_GRASS) {
        for (int x = -r; x <= r; ++x)
            for (int z = -r; z <= r; ++z) {
                const int y = h(x, z);
                for (int k = 1; k < y; ++k) poke(world, x, k, z, B_STONE);
                poke(world, x, y, z, top);
            }
    }
};
