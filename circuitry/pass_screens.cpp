#include "circuitry/pass_screens.h"

#include "body/camera.h"
#include "circuitry/circuitry.h"
#include "circuitry/preview_world_render.h"
#include "core/game_globals.h"
#include "input/construct_keys.h"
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
    if (!c.handycamCarried || !c.handycamThrown) return false;
    position = c.handycamThrowPos;
    name = c.handycamCarriedName;
    return true;
}

void syncShopOwnerToggle() {
    if (!g_playerInv) return;
    if (ShopChestData* s = Circuitry::get().getShopChest(g_playerInv->shopPos)) s->open = g_playerInv->shopTrading;
}

bool creditPlayerWallet(double amount) { return Circuitry::get().creditWallet(amount); }

bool scriptEditorScreenOpen() { return Circuitry::get().editorOpen; }

bool blueprintEditorScreenOpen() { return Circuitry::get().blueprintOpen; }

void drawBlueprintEditorScreen(int w, int h, float time) {
    Circuitry& c = Circuitry::get();
    // The player and the F6/F7 corners as they are this frame.
    if (g_camera) {
        c.blueprintPlayerPos[0] = g_camera->position.x;
        c.blueprintPlayerPos[1] = g_camera->position.y;
        c.blueprintPlayerPos[2] = g_camera->position.z;
    }
    c.blueprintCornerA = g_sel1;
    c.blueprintCornerB = g_sel2;
    c.blueprintCornerASet = g_sel1Set;
    c.blueprintCornerBSet = g_sel2Set;
    c.drawBlueprintEditor(w, h, time);
}
