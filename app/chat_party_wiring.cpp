/*
 * Passes received chat lines to the mods through the endpoint's hook, and fills the slots for
 * sending chat and for the party's size.
 */
#include "app/chat_party_wiring.h"

#include "core/input_hooks.h"
#include "input/party/party.h"
#include "input/use/use_hooks.h"
#include "mods/mod_loader.h"
#include "net/chat.h"
#include "net/network.h"

void installChatHandler(Network& net) {
    net.hooks.chatHandler = [](const PktChat& line) {
        receiveChatLine(line, [](const std::string& s, const std::string& t) {
            return ModLoader::get().dispatchChat(s.c_str(), t.c_str());
        });
    };
}

int partyMemberCount() { return static_cast<int>(g_party.size()); }

void installChatAndPartyWiring() {
    g_inputHooks.sendChat = [](int mode, const std::string& text, const std::string& target) {
        sendChatMessage(mode, text, target);
    };
    // This count comes from partyHeadCount, not from partyMemberCount above, which gives the size
    // of g_party.
    g_useHooks.partySize = partyHeadCount;
}
