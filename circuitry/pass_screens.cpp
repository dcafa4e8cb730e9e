/*
 * Forwards each question or action of the 2D pass to the shared Circuitry instance, so that
 * callers need only plain types and not the Circuitry class.
 */
#include "circuitry/pass_screens.h"

#include "circuitry/circuitry.h"
#include "circuitry/preview_world_render.h"
#include "core/game_globals.h"
#include "items/player_inventory.h"
#include "render/world_renderer.h"

bool terminalScreenOpen() { return Circuitry::get().terminalOpen; }

bool televisionFeedsShown() { return Circuitry::get().televisionFeedShown(); }

void renderCameraPreview() {
    Circuitry& c = Circuitry::get();
    c.renderPreviewFBO(worldOnlyPreviewRender(c.world, g_worldRenderer));
}

bool thrownHandycamInFlight(glm::vec3& position, std::string& name) {
    const Circuitry& c = Circuitry::get();
    // Both flags must be set; on false, position and name are left as the caller had them.
    if (!c.handycamCarried || !c.handycamThrown) return false;
    position = c.handycamThrowPos;
    name = c.handycamCarriedName;
    return true;
}

void syncShopOwnerToggle() {
    if (!g_playerInv) return;
    // Copies one way, from the bag to the record whose open flag shopBuy checks.
    if (ShopChestData* s = Circuitry::get().getShopChest(g_playerInv->shopPos)) s->open = g_playerInv->shopTrading;
}

bool creditPlayerWallet(double amount) { return Circuitry::get().creditWallet(amount); }

bool scriptEditorScreenOpen() { return Circuitry::get().editorOpen; }

bool blueprintEditorScreenOpen() { return Circuitry::get().blueprintOpen; }
