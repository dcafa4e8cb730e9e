#include "guilds/guild_registry.h"

bool Guild::hasMember(const std::string& who) const {
    for (const GuildMember& m : members)
        if (m.name == who) return true;
    return false;
}

GuildManager& GuildManager::get() {
    static GuildManager* instance = new GuildManager();  // never destroyed: read until the process ends
    return *instance;
}

Guild* GuildManager::findByMember(const std::string& name) {
    for (Guild& g : guilds)
        if (g.hasMember(name)) return &g;
    return nullptr;
}

Guild* GuildManager::findById(const std::string& id) {
    for (Guild& g : guilds)
        if (g.id == id) return &g;
    return nullptr;
}
