// Typed-character routing of the running game.
#include "input/text_entry.h"

#include <cerrno>
#include <cstdlib>
#include <climits>
#include <string>

#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "core/screen_stack.h"
#include "input/panel_state.h"
#include "edit/interact_hooks.h"
#include "items/exchange/ge_typing.h"
#include "items/inventory.h"
#include "items/player_inventory.h"
#include "items/shop/shop_rules.h"
#include "npc/npc_file_format.h"

namespace {

// Appends when the field is below its cap (0 = no cap).
void appendTyped(std::string& field, char c, size_t cap = 0) {
    if (cap == 0 || field.size() < cap) field.push_back(c);
}

bool isTypedDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the bank's amount, with `c` appended, stays within its bound.
bool bankFieldTakes(const std::string& field, char c) {
    long long v = 0;
    for (char d : field + c) {
        v = v * 10 + (d - '0');
        if (v > BANK_AMOUNT_MAX) return false;
    }
    return true;
}

bool g_dropOpeningChar = false;

// Reads a base-10 int; the number keeps its value when the text is no number
// or out of range.
void reparse(const std::string& text, int& number) {
    if (text.empty()) return;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE || v < INT_MIN || v > INT_MAX) return;
    number = static_cast<int>(v);
}

bool bagShowsExchange() { return g_playerInv && g_playerInv->open && g_playerInv->exchangeOpen; }
bool bagEditsShopPrice() {
    return g_playerInv && g_playerInv->open && !g_playerInv->exchangeOpen && g_playerInv->focusedField == 2;
}

// The fields below the chat line, in their order.
void routeLower(char c) {
    const InputHooks& h = g_inputHooks;
    if (bagShowsExchange()) {
        PlayerInventory& inv = *g_playerInv;
        if (inv.focusedField == 1) {
            if (geSearchTakes(PlayerInventory::geSearchStr, c)) appendTyped(PlayerInventory::geSearchStr, c);
        } else if (inv.focusedField == 2) {
            if (gePriceTakes(inv.priceText, c)) appendTyped(inv.priceText, c);
        } else if (inv.focusedField == 3) {
            if (geQtyTakes(inv.geQtyText, c)) {
                appendTyped(inv.geQtyText, c);
                reparse(inv.geQtyText, inv.geDraftQty);
            }
        }
        return;
    }
    if (bagEditsShopPrice()) {
        if (shopPriceTakes(g_playerInv->priceText, c)) appendTyped(g_playerInv->priceText, c);
        return;
    }
    if (g_bankOpen) {
        // A digit that would take the amount past the bound is refused, so
        // the field never holds a number the vault's count cannot.
        if (isTypedDigit(c) && bankFieldTakes(g_bankAmountStr, c)) {
            appendTyped(g_bankAmountStr, c);
            reparse(g_bankAmountStr, g_bankAmount);
        }
        return;
    }
    if (g_oracleOpen && !g_oracleWaiting) {
        appendTyped(g_oracleInput, c, 120);
        return;
    }
    if (screenStack().isOpen(ScreenId::BlueprintEditor)) {
        std::string* name = h.blueprintName();
        if (name && c != '/') appendTyped(*name, c);
        return;
    }
    if (screenStack().isOpen(ScreenId::ScriptEditor)) {
        if (std::string* line = h.scriptEditLine()) appendTyped(*line, c);
        return;
    }
    if (screenStack().isOpen(ScreenId::Terminal)) {
        // A typed line goes to every other player; it stays a line.
        if (std::string* line = h.terminalInput()) appendTyped(*line, c, 1024);
        return;
    }
    if (g_inventory && g_inventory->creativeOpen) {
        g_interactHooks.creativeInput(CreativeEvent::typedChar(c), *g_inventory);
    }
}

}  // namespace

bool typingFieldOpen() {
    return g_consoleOpen || g_billboardOpen || g_actionBlockOpen || g_dioramaOpen ||
           (g_nbtOpen && (g_nbtEditing || g_questEditing)) || (g_dialogueOpen && g_dialogueEditing) ||
           (g_inventory && g_inventory->creativeOpen) || (g_guildCreateOpen && g_guildCreateEditing) ||
           g_renameCompanionOpen || g_oracleOpen || g_bankOpen || bagShowsExchange() || bagEditsShopPrice() ||
           screenStack().isOpen(ScreenId::BlueprintEditor) || screenStack().isOpen(ScreenId::ScriptEditor) ||
           screenStack().isOpen(ScreenId::Terminal);
}

void dropCharOfOpeningKey() { g_dropOpeningChar = true; }
void keyEventForTyping() { g_dropOpeningChar = false; }

void charCallback(GLFWwindow*, unsigned int codepoint) {
    if (g_dropOpeningChar) {
        g_dropOpeningChar = false;
        return;
    }
    if (codepoint < 32 || codepoint > 126) return;
    const char c = static_cast<char>(codepoint);

    if (g_renameCompanionOpen) return appendTyped(g_renameCompanionBuf, c, 24);
    if (g_billboardOpen && g_billboardIsOwner) return appendTyped(g_billboardEditBuf, c, 256);
    if (g_dioramaOpen && g_dioramaIsOwner) return appendTyped(g_dioramaCaptionBuf, c, 120);
    if (g_actionBlockOpen) return appendTyped(g_actionBlockBuf, c, 512);
    if (g_guildCreateOpen && g_guildCreateEditing) return appendTyped(g_guildCreateName, c, 40);
    // The NPC editor's values go into the NPC file, whose reader skips a
    // longer text.
    if (g_nbtOpen && (g_nbtEditing || g_questEditing))
        return appendTyped(g_nbtEditing ? g_nbtInput : g_questInput, c, npcfile::MAX_STRING);
    if (g_dialogueOpen && g_dialogueEditing) return appendTyped(g_dialogueInput, c, 128);
    if (g_consoleOpen) return appendTyped(g_consoleLine, c);
    if (g_chatOpen) return appendTyped(g_chatLine, c, 200);

    // An open bag screen without a typing field, and an oracle waiting for
    // its answer, let characters on to the fields below them.
    routeLower(c);
}
