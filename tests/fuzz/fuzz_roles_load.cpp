// Any bytes as the roles file and as the identities file: reading never
// crashes, keeps only the six roles and well-formed bindings, and what it
// keeps is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "guilds/permissions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Permissions& p = Permissions::get();
    std::string why;
    if (!Permissions::readRoles(text, p.roles, why)) {
        if (!p.roles.empty() || why.empty()) std::abort();  // a refused file gives no roles, and a reason
    } else {
        for (const auto& [name, role] : p.roles)
            if (name.empty() || static_cast<int>(role) > 5) std::abort();
        const auto first = p.roles;
        if (!Permissions::readRoles(p.rolesText(), p.roles, why) || p.roles != first) std::abort();
    }

    p.identities.clear();
    p.readIdentities(text);
    for (const auto& [name, digest] : p.identities)
        if (name.empty() || name.size() > 24 || digest.size() != 64) std::abort();
    const auto bound = p.identities;
    const std::string written = p.identitiesText();  // before the map is emptied for the read back
    p.identities.clear();
    if (p.readIdentities(written) != 0 || p.identities != bound) std::abort();
    return 0;
}
