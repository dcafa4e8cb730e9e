// The screens of the gallery and their full-length fixtures.
#include "screen_gallery.h"

#include "gallery_paint.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include "app/hud_pass.h"
#include "app/hud_strip.h"
#include "ui/hud/hud_elements.h"
#include "ui/hud/quest_notices.h"
#include "app/player_start.h"
#include "body/camera.h"
#include "ui/circuitry/bank_panel.h"
#include "ui/circuitry/blueprint_editor_screen.h"
#include "ui/circuitry/circuitry_screen_state.h"
#include "circuitry/circuitry.h"
#include "ui/circuitry/diorama_panel.h"
#include "ui/circuitry/oracle_panel.h"
#include "ui/circuitry/script_editor_screen.h"
#include "core/chat_log.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "core/player_name.h"
#include "input/console.h"
#include "ui/console_window.h"
#include "input/panel_state.h"
#include "input/party/party.h"
#include "input/use/use_state.h"
#include "ui/items/bag_layout.h"
#include "items/damage_cause.h"
#include "items/equipment.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/item_stack.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "ui/items/bag_screen.h"
#include "items/skills.h"
#include "items/vault_coins.h"
#include "net/network.h"
#include "net/trade/trade_state.h"
#include "net/text_limits.h"
#include "npc/npc.h"
#include "npc/bosses/world_bosses.h"
#include "npc/companions/pet_power.h"
#include "npc/mob_desc.h"
#include "npc/npc_manager.h"
#include "npc/npc_names.h"
#include "render/fx/popups.h"
#include "ui/items/creative_layout.h"
#include "ui/items/creative_screen.h"
#include "ui/items/hotbar_parts.h"
#include "ui/story/book_reader.h"
#include "story/lore_book.h"
#include "ui/story/quest_panel.h"
#include "ui/pause/graphics_panel.h"
#include "ui/guide_panel.h"
#include "ui/hud/chat_view.h"
#include "ui/hud/player_hud.h"
#include "ui/maps/full_map.h"
#include "ui/maps/minimap.h"
#include "ui/panels/action_block_panel.h"
#include "ui/panels/billboard_panel.h"
#include "ui/panels/builder_panel.h"
#include "ui/panels/companion_panel.h"
#include "ui/panels/companion_picker.h"
#include "ui/panels/guild_create_panel.h"
#include "ui/panels/guild_hq_panel.h"
#include "ui/panels/trade_panel.h"
#include "ui/panels/npc_editor.h"
#include "ui/panels/pet_battle_screen.h"
#include "ui/panels/npc_inspect_panel.h"
#include "ui/frontend/menu.h"
#include "ui/panels/npc_context_menu.h"
#include "ui/panels/player_roster.h"
#include "ui/panels/npc_dialogue_panel.h"
#include "ui/pause/pause_menu.h"
#include "ui/readouts/activity_readouts.h"
#include "ui/readouts/arcade_readout.h"
#include "ui/readouts/boss_bar.h"
#include "ui/readouts/companion_roster.h"
#include "ui/readouts/emote_wheel.h"
#include "ui/readouts/status_pills.h"
#include "ui/readouts/party_panel.h"
#include "ui/pause/perf_panel.h"
#include "ui/pause/sound_panel.h"
#include "ui/pause/stats_panel.h"
#include "guilds/guild_registry.h"
#include "world/world.h"
#include "world/world_config.h"

namespace {

// Stands in for the open and close steps of a screen that needs none. galleryPlain puts it in both
// places, so a caller can run open, draw and close on any screen of the list without testing for
// an empty function.
void galleryNothing() {}

// Hands a screen's lists to the painter's hand-off, when one is set.
template <class F, class... A> void galleryHand(const F& f, A&&... args) {
    // Calling an empty std::function throws std::bad_function_call. The test lets a fixture run
    // with no painter set: its lists are still built, and only the hand-off is skipped.
    if (f) f(std::forward<A>(args)...);
}
// The hand-off most fixtures end in. It looks the painter up on each call, so a painter set after
// the gallery was built is still used. The lists go by reference and belong to the caller's stack,
// so a hand-off that wants them later has to copy them.
void galleryShow(const std::vector<float>& rects, const std::vector<float>& glyphs, int w, int h) {
    galleryHand(galleryPaint().overlay, rects, glyphs, w, h);
}
// A flush for the elements that take one.
void galleryFlush(const std::vector<float>& rects, const std::vector<float>& glyphs, int w, int h) {
    // Has the shape of the flush callback that drawRoster, drawGuildCreatePanel and
    // drawGuildHQPanel take. Those three draw through a callback instead of filling lists for the
    // fixture to show.
    galleryShow(rects, glyphs, w, h);
}
// Flushes the lists shown so far, so what comes next lies on top of them (as
// the game flushes element by element).
void galleryShowNext(std::vector<float>& rects, std::vector<float>& glyphs, int w, int h) {
    galleryShow(rects, glyphs, w, h);
    // Emptying both lists lets the caller go on using the same vectors. Without it the next flush
    // would hand over the earlier shapes a second time, on top of what was drawn since.
    rects.clear();
    glyphs.clear();
}

// The longest player name the game allows.
std::string galleryLongestPlayer() { return std::string(PLAYER_NAME_MAX, 'W'); }

// The longest name an NPC is given: a personal name with an epithet.
std::string galleryLongestNpcName() {
    // Compares lengths in bytes and keeps the first of equals, because only a strictly longer name
    // replaces the best so far. The count has to match the table it is given: the pointers carry
    // no end mark, so too big a number reads past the array.
    auto longest = [](const char* const* names, int n) {
        std::string best;
        for (int i = 0; i < n; ++i)
            if (std::strlen(names[i]) > best.size()) best = names[i];
        return best;
    };
    // The personal name and the epithet are picked apart from one another, so the joined name is
    // as long as any pair from these tables can be, with one space between. On a tie the male name
    // is taken.
    const std::string male = longest(NPC_MALE_NAMES, 26), female = longest(NPC_FEMALE_NAMES, 26);
    return (male.size() >= female.size() ? male : female) + " " + longest(NPC_EPITHETS, 12);
}

// A line of model text at the chat limit: words of every length, wide letters.
std::string galleryLongLine(size_t bytes) {
    // Adds words until the text has at least the wanted bytes, then cuts it to the exact size. For
    // 10 bytes: the first word gives 8, a space and "Mmmm" give 13, and the cut leaves "WWWWWWWW
    // M". For 0 bytes the loop does not run and the text is empty.
    std::string s;
    const char* words[] = {"WWWWWWWW", "Mmmm", "WWWWWWWWWWWW", "Www", "MMMMMM"};
    for (size_t i = 0; s.size() < bytes; ++i) {
        if (!s.empty()) s += ' ';
        s += words[i % 5];
    }
    // The loop ends at or above the wanted size, so this shortens the text or leaves it alone and
    // does not pad it with null bytes. The words are plain ASCII, so a cut at any byte leaves
    // whole characters.
    s.resize(bytes);
    return s;
}

// ---- front end ----------------------------------------------------------

void galleryFrontEnd(int screen, int tab, int w, int h) {
    // A Menu of its own, so the fields set here touch no menu the game holds. They are filled in
    // before buildFrame, which makes the batches from them, and the hand-off comes last while the
    // menu is still alive.
    Menu m;
    m.screen = screen;
    m.createTab = tab;
    m.worldName = std::string(40, 'W');
    // The text of the smallest signed 64-bit number, 20 characters with its sign. The address and
    // the port below are the widest of their kind too: four groups of three digits, and the
    // highest 16-bit port.
    m.seedText = "-9223372036854775808";
    m.ipText = "255.255.255.255";
    m.portText = "65535";
    // Three sorts of file name: a short one, one with a date and time in it, and one whose name
    // alone is 40 wide letters, so short and long rows stand in the same list.
    m.saveFiles = {"saves/Journey.vxl", "saves/world_20260101_120000.vxl", "saves/" + std::string(40, 'W') + ".vxl"};
    m.consentQueue = {{std::string(60, 'W'), "/mods/w"}, {"second", "/mods/second"}};
    m.consentAnswered = 98;
    m.mouseX = m.mouseY = -100;  // nothing hovered
    m.buildFrame(w, h, 0.0);
    galleryHand(galleryPaint().frontEnd, m);
}

// ---- pause menu and its panels ----------------------------------------

void galleryPauseMenu(int w, int h) {
    std::vector<float> rects, glyphs;
    buildPauseMenu(w, h, -1, -1, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}
void gallerySoundMenu(int w, int h) {
    std::vector<float> rects, glyphs;
    buildSoundMenu(w, h, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}
void galleryGraphicsMenu(int w, int h) {
    std::vector<float> rects, glyphs;
    buildGraphicsMenu(w, h, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}
void galleryStatsPanel(float scroll, int w, int h) {
    std::vector<float> rects, glyphs;
    // buildStatsPanel takes no scroll argument, so the offset travels through the global. It is
    // set before the build and put to 0 afterwards, which keeps the far offset of one screen out
    // of the next one drawn.
    g_statsScrollY = scroll;
    buildStatsPanel(w, h, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
    g_statsScrollY = 0;
}
void galleryPerfPanel(int w, int h) {
    std::vector<float> rects, glyphs;
    PerfSnapshot s;
    s.fpsAvg = 0.5f;
    // One value for the average, the worst and the best frame time makes the three figures equally
    // wide. The counts below are likewise picked for their number of digits and do not form a
    // frame that could be measured together.
    s.frameMsAvg = s.frameMsWorst = s.frameMsBest = 59999.99f;
    s.framesMeasured = 120;
    s.pendingMesh = s.pendingGen = 99999;
    s.chunksLoaded = 1500;
    s.trisTotal = 98765432;
    // A default configuration on the stack. Its address goes to buildPerfMenu, so it has to
    // outlive that call, which it does here.
    WorldConfig cfg;
    buildPerfMenu(w, h, s, &cfg, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

// ---- guide, console ----------------------------------------------------

void galleryGuide(int tab, int w, int h) {
    std::vector<float> rects, glyphs;
    // The tab is passed through the global, as the scroll is in galleryStatsPanel, and goes back
    // to 0 after the flush. galleryBuild makes one screen for each tab and hands its number in as
    // the argument.
    g_guideTab = tab;
    buildGuidePanel(w, h, -1, -1, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
    g_guideTab = 0;
}

// The console's own text while the gallery's stands in its place. There is room for one saved
// copy: a second open without a close between them would save the fixture's lines over the real
// ones. The other open and close pairs with s_ variables work the same way.
std::vector<std::string> s_galleryConsoleKept;
std::string s_galleryConsoleLineKept;
void galleryConsoleOpen() {
    s_galleryConsoleKept = g_consoleHistory;
    s_galleryConsoleLineKept = g_consoleLine;
    g_consoleHistory.clear();
    // Fills the history to CONSOLE_HISTORY_MAX entries, each as long as a chat text may be, so the
    // console is tested with as many lines as it keeps and with every one of them at full width.
    for (size_t i = 0; i < CONSOLE_HISTORY_MAX; ++i) g_consoleHistory.push_back(galleryLongLine(CHAT_TEXT_MAX));
    g_consoleLine = galleryLongLine(CHAT_TEXT_MAX);
    g_consoleScroll = 0;
}
void galleryConsoleDraw(int w, int h) {
    std::vector<float> rects, glyphs;
    buildAdminConsole(w, h, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}
void galleryConsoleClose() {
    g_consoleHistory = s_galleryConsoleKept;
    g_consoleLine = s_galleryConsoleLineKept;
}

// ---- bag and stations --------------------------------------------------

enum class GalleryStation { None, Chest, Furnace, CraftingTable, Anvil, Cauldron, Exchange };

// The exchange item (or block) with the longest name.
int galleryLongestExchangeItem() {
    // Starts from id 1 as the best so far and walks the ids below the sum of item types and
    // built-in blocks. Equal lengths keep the lower id, so the choice is the same on every run.
    // galleryExchangeOpen and galleryExchangeDraft both use it and so show the same item.
    int best = 1;
    for (int i = 1; i < ITEM_TYPE_COUNT + BUILTIN_BLOCK_COUNT; ++i)
        if (PlayerInventory::geOfferName(i).size() > PlayerInventory::geOfferName(best).size()) best = i;
    return best;
}

// The exchange's shared offers, selection, scroll and search, kept while the
// gallery shows its own.
std::vector<PlayerInventory::GEOffer> s_galleryOffersKept;
// Starting values only. galleryExchangeOpen writes the real selection, scroll and search here
// before galleryExchangeClose reads them, so a close has to follow an open.
int s_galleryOfferSelKept = 0, s_galleryOfferScrollKept = 0;
std::string s_galleryOfferSearchKept;
void galleryExchangeOpen() {
    s_galleryOffersKept = PlayerInventory::geOffers;
    s_galleryOfferSelKept = PlayerInventory::geSelectedSlot;
    s_galleryOfferScrollKept = PlayerInventory::geScrollRow;
    s_galleryOfferSearchKept = PlayerInventory::geSearchStr;
    // More offers than the list shows, each of the longest name, at the
    // biggest price and counts a player types.
    const int item = galleryLongestExchangeItem();
    PlayerInventory::geOffers.clear();
    // Two offers more than GE_LIST_ROWS, so the list has something to scroll to. Ids run from 1,
    // even rows are buys and odd rows are sells, which puts both kinds on screen next to each
    // other.
    for (int i = 0; i < PlayerInventory::GE_LIST_ROWS + 2; ++i) {
        PlayerInventory::GEOffer o;
        o.id = i + 1;
        o.itemIndex = item;
        o.qtyTotal = 999999;
        // One short of the total: both numbers have six digits, and the offer is still unfinished,
        // so the row shows a pair of counts at full width.
        o.qtyFilled = 999998;
        o.price = 99999.999;
        o.isBuy = i % 2 == 0;
        PlayerInventory::geOffers.push_back(o);
    }
    PlayerInventory::geSelectedSlot = 0;
    PlayerInventory::geScrollRow = 0;
    // The search names the offers' item, so they stay listed.
    PlayerInventory::geSearchStr = PlayerInventory::geOfferName(item);
}
void galleryExchangeClose() {
    PlayerInventory::geOffers = s_galleryOffersKept;
    PlayerInventory::geSelectedSlot = s_galleryOfferSelKept;
    PlayerInventory::geScrollRow = s_galleryOfferScrollKept;
    PlayerInventory::geSearchStr = s_galleryOfferSearchKept;
}
// A buy being drafted: the longest item, its quantity and price at their
// longest, the price typed into.
void galleryExchangeDraft(PlayerInventory& inv) {
    // Opening comes first and the draft fields after it, so nothing that openExchange sets can
    // replace them. The quantity is written twice, as typed text and as a number, and the two have
    // to agree.
    inv.openExchange();
    inv.geBuying = true;
    inv.geBuyItem = galleryLongestExchangeItem();
    inv.geQtyText = "999999";
    inv.geDraftQty = 999999;
    inv.priceText = "99999.9999";
    inv.focusedField = 2;
    inv.geStatus = "Draft buy: " + PlayerInventory::geOfferName(inv.geBuyItem);
}
// Builds the bag with one station open beside it. The bag, hotbar and station contents are locals,
// and the frame is handed over before they go out of scope. The exchange is the one station that
// also needs shared state, which galleryExchangeOpen has to set up first.
void galleryBag(GalleryStation st, int w, int h) {
    PlayerInventory inv;
    Inventory hotbar;
    // The bag keeps a pointer to the hotbar. Both live on this stack frame and end together, so
    // the pointer holds for the whole build and hand-off.
    inv.hotbar = &hotbar;
    std::array<ChestSlot, 27> chest{};
    FurnaceContents furnace{};
    CauldronContents cauldron{};
    inv.open = true;
    // Chooses the station only. The chest, furnace and cauldron contents are passed to
    // buildBagFrame in each case, and the flags set here on the bag are what differ between the
    // screens.
    switch (st) {
        case GalleryStation::None: break;
        case GalleryStation::Chest: inv.chestOpen = true; break;
        case GalleryStation::Furnace: inv.openFurnace({0, 0, 0}); break;
        case GalleryStation::CraftingTable: inv.openCraftingTable(); break;
        case GalleryStation::Anvil: inv.openAnvil(); break;
        case GalleryStation::Cauldron: inv.openCauldron({0, 0, 0}); break;
        case GalleryStation::Exchange: galleryExchangeDraft(inv); break;
    }
    // Every slot holds a full stack: the widest counts.
    const ItemStack full{B_COBBLESTONE, stackCap(B_COBBLESTONE, IT_NONE)};
    // The bag and the hotbar take an ItemStack, the chest and furnace a ChestSlot, so the same
    // stack is written in two forms. The count comes from stackCap and follows it if the cap for
    // the block changes.
    for (BagSlot& b : inv.bag) b = full;
    for (HotbarSlot& b : hotbar.slots) b = full;
    const ChestSlot fullChest{B_COBBLESTONE, full.count, IT_NONE};
    chest.fill(fullChest);
    furnace.input = furnace.fuel = furnace.output = fullChest;
    furnace.progress = 9.9f;
    furnace.fuelLeft = 99999.0f;
    BagFrame f;
    // buildBagFrame has no pointer arguments, so the position is moved through the globals. The
    // real one is kept here and put back right after the build, before the hand-off runs.
    const double pointerX = g_mouseX, pointerY = g_mouseY;
    g_mouseX = g_mouseY = -100;  // nothing hovered
    buildBagFrame(inv, w, h, &chest, &furnace, &cauldron, 0.0, f);
    g_mouseX = pointerX;
    g_mouseY = pointerY;
    galleryHand(galleryPaint().bag, inv, f, w, h);
}

void galleryCreative(int tab, int w, int h) {
    Inventory inv;
    CreativeScreen screen;
    inv.creativeOpen = true;
    screen.tab = tab;
    // Both filters are rebuilt for each call because the screen object is new. The tab is set
    // before that, and the same code serves the block palette (tab 0) and the item palette (tab
    // 1).
    rebuildBlockFilter(screen);
    rebuildItemFilter(screen);
    HotbarFrame f;
    buildCreativePanel(screen, inv, w, h, f);
    galleryHand(galleryPaint().hotbar, inv, f, w, h);
}

// ---- character screen --------------------------------------------------

void galleryCharacter(int tab, int w, int h) {
    Player p;
    setStartingPlayer(p);
    // Every third skill gets five digits and the others two, so wide and narrow levels stand side
    // by side in the list. Skill 0 has 10000, skills 1 and 2 have 99, skill 3 has 10000 again.
    for (int s = 0; s < SKILL_COUNT; ++s) p.level[s] = s % 3 == 0 ? 10000 : 99;
    // The total fits fifteen skills: indexes 0, 3, 6, 9 and 12 at 10000 and the other ten at 99,
    // which makes 50990. It is written out by hand, so it has to change along with the number of
    // skills or the levels above.
    p.totalLevel = 10000 * 5 + 99 * 10;
    EquipmentManager equipment;
    PlayerHUD hud;
    hud.equipment = &equipment;
    hud.currentTab = tab;
    std::vector<float> frameShapes, frameGlyphs, tabShapes, tabGlyphs;
    // The frame and the tab's content are kept in separate lists and flushed one after the other.
    // In a single flush the glyphs would lie over all shapes, so the frame's titles would come out
    // above the tab's boxes.
    hud.buildPanelFrame(w, h, p, frameShapes, frameGlyphs);
    galleryHand(galleryPaint().hud, frameShapes, frameGlyphs, w, h);
    hud.buildTabContent(w, h, p, tabShapes, tabGlyphs);
    galleryHand(galleryPaint().hud, tabShapes, tabGlyphs, w, h);
}

// ---- NPC menu and dialogue ---------------------------------------------

NPC galleryNpc(MobKind kind) {
    // The common start of the NPC fixtures: a kind and the longest name, with the rest as a new
    // NPC has it. Callers then change what their own screen shows, as galleryScholarMenu does with
    // the name.
    NPC n;
    n.kind = kind;
    n.name = galleryLongestNpcName();
    return n;
}
void galleryNpcMenu(int w, int h) {
    // A tamed companion on the disk has the most rows.
    NPC n = galleryNpc(MobKind::Sheep);
    // Set together because the menu's rows depend on the NPC's state: an owned, bonded companion
    // that is also on the disk gives the tallest menu, and the height is what this screen tries
    // out.
    n.isCompanion = true, n.onDisk = true, n.owner = 1, n.bond = 100.0f;
    std::vector<float> rects, glyphs;
    buildNpcContextMenu(w, h, n, -1, -1, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}
// A scholar named in the NPC editor at the length the menu keeps (127
// bytes): its title, " [Scholar]" and all, is cut to the menu's width.
void galleryScholarMenu(int w, int h) {
    NPC n = galleryNpc(MobKind::Human);
    n.trait = 6;
    // Replaces the name from galleryNpc with one of exactly NPC_MENU_TITLE_MAX bytes. The trait
    // above adds to the title, so the full title is longer than the name alone and has to be
    // shortened to fit.
    n.name = galleryLongLine(NPC_MENU_TITLE_MAX);
    std::vector<float> rects, glyphs;
    buildNpcContextMenu(w, h, n, -1, -1, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}
void galleryDialogue(int w, int h) {
    NPC n = galleryNpc(MobKind::Human);
    for (int i = 0; i < 8; ++i) n.dialogueLines.push_back(galleryLongLine(CHAT_TEXT_MAX));
    // The typed line is global and the NPC is not, so only the input is saved and restored. That
    // happens inside this one function, which is why the dialogue needs no open and close steps in
    // galleryBuild.
    std::string kept = g_dialogueInput;
    g_dialogueInput = std::string(127, 'W');
    std::vector<float> rects, glyphs;
    buildNpcDialoguePanel(w, h, n, -1, -1, -1, 0.0, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
    g_dialogueInput = kept;
}

// ---- book, bank, map ---------------------------------------------------

void galleryBook(int page, int w, int h) {
    LoreBook b;
    // The same search as in galleryLongestNpcName: the first of the longest entries wins, and the
    // count passed in has to be the real length of the table.
    auto longest = [](const char* const* names, int n) {
        std::string best;
        for (int i = 0; i < n; ++i)
            if (std::strlen(names[i]) > best.size()) best = names[i];
        return best;
    };
    b.title = longest(LORE_TITLES, LORE_TITLE_COUNT);
    b.author = longest(LORE_AUTHORS, LORE_AUTHOR_COUNT);
    // The text pages come first and the map page is pushed after them, so the map page has index
    // LORE_PAGE_COUNT and is the last one in the book.
    for (int i = 0; i < LORE_PAGE_COUNT; ++i) b.pages.push_back(LORE_PAGES[i]);
    b.pages.push_back(LORE_MAP_PAGE);
    b.value = 99;
    b.rare = true;
    std::vector<float> rects, glyphs;
    // The page is held to the last index. galleryBuild asks for page 99 to get the map page: as
    // long as the book has no more than 100 pages, the minimum picks the last one, so the caller
    // needs no page count.
    buildBookReader(w, h, b, std::min<int>(page, static_cast<int>(b.pages.size()) - 1), rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

// The coins and the typed amount while the bank screen is up. galleryBankClose writes them back,
// so the player's balance is not left at the fixture's figure.
int s_galleryVaultKept = 0;
std::string s_galleryAmountKept;
void galleryBankOpen() {
    s_galleryVaultKept = g_vaultCoins;
    s_galleryAmountKept = g_bankAmountStr;
    // The largest signed 32-bit number, ten digits, for the widest balance. The typed amount has
    // nine digits and so stays inside the same range.
    g_vaultCoins = 2147483647;
    g_bankAmountStr = "999999999";
}
void galleryBankDraw(int w, int h) {
    std::vector<float> rects, glyphs;
    // The panel gets the shared Circuitry object as it stands. The fixture sets the balance and
    // the amount only, so anything else the panel reads from that object is whatever is there at
    // the time.
    buildBankUI(w, h, Circuitry::get(), -1, -1, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}
void galleryBankClose() {
    g_vaultCoins = s_galleryVaultKept;
    g_bankAmountStr = s_galleryAmountKept;
}

void galleryFullMap(int w, int h) {
    std::vector<float> rects, glyphs;
    // The backdrop adds shapes and no glyphs, and it is flushed alone so that the overlay's shapes
    // and names are painted above it.
    fm_buildBackdrop(w, h, rects);
    galleryShowNext(rects, glyphs, w, h);
    // Waypoints with the longest names a player or a mod may give, one in the
    // middle, one near the square's right edge and one near its bottom edge.
    std::vector<Waypoint> wps(3);
    // Each position is the map's centre plus an offset: (-40, +120), (+230, -90) and (-60, -250).
    // A float holds whole numbers exactly up to 16777216, so coordinates of this size keep their
    // offsets to the block.
    wps[0].x = -1234567.0f - 40.0f, wps[0].z = -7654321.0f + 120.0f;
    wps[1].x = -1234567.0f + 230.0f, wps[1].z = -7654321.0f - 90.0f;
    wps[2].x = -1234567.0f - 60.0f, wps[2].z = -7654321.0f - 250.0f;
    // Each name has a different wide letter, so a failure that quotes a text also tells which
    // waypoint it belongs to.
    wps[0].name = std::string(63, 'W');
    wps[1].name = std::string(63, 'M');
    wps[2].name = std::string(63, 'B');
    fm_buildOverlay(w, h, glm::vec3(-1234567.0f, 255.0f, -7654321.0f), glm::vec2(-1234567.0f, -7654321.0f), 1.0f,
                    wps, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

// ---- blocks' panels, party, player menu, tooltip -----------------------

std::string s_galleryBillboardKept;
// Puts the text at its limit for a reader of the billboard. The owner's screen has its own open
// and close pair, and both are drawn by galleryBillboardDraw, which only turns the current globals
// into lists.
void galleryBillboardOpen() {
    s_galleryBillboardKept = g_billboardText;
    g_billboardText = galleryLongLine(BILLBOARD_TEXT_MAX);
}
void galleryBillboardDraw(int w, int h) {
    std::vector<float> rects, glyphs;
    buildBillboardPanel(w, h, -1, -1, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}
void galleryBillboardClose() { g_billboardText = s_galleryBillboardKept; }

// The owner writing: the edit buffer at its limit and the mode line.
std::string s_galleryBillboardEditKept;
void galleryBillboardOwnerOpen() {
    s_galleryBillboardEditKept = g_billboardEditBuf;
    // Fills the edit buffer, not the shown text, and turns the owner flag on. The two together
    // select the writing view in the same panel builder that the reader's screen uses.
    g_billboardEditBuf = galleryLongLine(BILLBOARD_TEXT_MAX);
    g_billboardIsOwner = true;
}
void galleryBillboardOwnerClose() {
    g_billboardEditBuf = s_galleryBillboardEditKept;
    g_billboardIsOwner = false;
}

std::string s_galleryActionBufKept, s_galleryActionReplyKept;
void galleryActionBlockOpen() {
    s_galleryActionBufKept = g_actionBlockBuf;
    s_galleryActionReplyKept = g_actionBlockLastResponse;
    // The typed command and the reply are both at the chat limit, so the panel has to fit two long
    // texts at the same time. Each has its own saved copy for the close.
    g_actionBlockBuf = galleryLongLine(CHAT_TEXT_MAX);
    g_actionBlockLastResponse = galleryLongLine(CHAT_TEXT_MAX);
}
void galleryActionBlockDraw(int w, int h) {
    std::vector<float> rects, glyphs;
    buildActionBlockPanel(w, h, -1, -1, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}
void galleryActionBlockClose() {
    g_actionBlockBuf = s_galleryActionBufKept;
    g_actionBlockLastResponse = s_galleryActionReplyKept;
}

void galleryParty(int w, int h) {
    std::vector<PartyMember> members;
    // As many members as CHAT_PARTY_NAMES_MAX, with ids from 1. The value 1 + i % 3 goes 1, 2, 3,
    // 1 and so on, so the rows do not all look the same.
    for (uint32_t i = 0; i < CHAT_PARTY_NAMES_MAX; ++i)
        members.push_back({i + 1, galleryLongestPlayer(), static_cast<uint8_t>(1 + i % 3), 99999.0f, 99999.0f, 65535});
    std::vector<float> rects, glyphs;
    // buildPartyPanel takes the height and no width. The width goes only to the flush that
    // follows.
    buildPartyPanel(members, h, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

void galleryPlayerAction(int w, int h) {
    std::vector<float> rects, glyphs;
    // Anchored at the window's far corner: the menu keeps itself inside.
    buildPlayerActionMenu(w, galleryLongestPlayer(), static_cast<float>(w), static_cast<float>(h), rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

// ---- roster ------------------------------------------------------------

// As many players as the host takes (32), each heard from just now.
constexpr int GALLERY_HOST_PEERS = 32;
// A made-up clock. The players' last update and the time passed to drawRoster are both this value,
// so their age is zero and none can look out of date, however long the test has been running.
constexpr double GALLERY_NOW = 1000.0;
std::unordered_map<uint32_t, RemotePlayer> s_galleryPlayersKept;
std::string s_galleryUserKept;
void galleryRosterOpen() {
    Network& net = Network::get();
    // A full copy of the shared player table, taken before it is cleared. Until galleryRosterClose
    // puts it back, the network object holds the fixture's players, so nothing else should use
    // that table in between.
    s_galleryPlayersKept = net.remotePlayers;
    s_galleryUserKept = g_localUsername;
    g_localUsername = galleryLongestPlayer();
    net.remotePlayers.clear();
    for (uint32_t id = 1; id <= GALLERY_HOST_PEERS; ++id) {
        RemotePlayer& p = net.remotePlayers[id];
        p.id = id;
        p.name = galleryLongestPlayer();
        // Changes the last letter so that neighbours differ while the length stays the same. Id 1
        // ends in B, id 26 in A, id 27 in B again: ids 26 apart share a name, so the id is what
        // tells players apart.
        p.name.back() = static_cast<char>('A' + id % 26);
        p.lastUpdate = GALLERY_NOW;
        p.hp = p.maxHp = 99999;
        p.level = 65535;
        p.fishing = true;
    }
}
void galleryRosterDraw(int w, int h) {
    // drawRoster gets the flush as a callback and reads the players from the shared table, so
    // galleryRosterOpen has to run first for the list to be full.
    drawRoster(w, h, galleryFlush, GALLERY_NOW);
}
void galleryRosterClose() {
    Network::get().remotePlayers = s_galleryPlayersKept;
    g_localUsername = s_galleryUserKept;
}

// ---- HUD read-outs -----------------------------------------------------

// The notices of every kind the game stacks, each in its box.
void galleryNotices(int w, int h) {
    // The live notices are copied, the list is emptied, and the copy goes back after the flush.
    // Clearing first keeps a notice from an earlier test out of the picture.
    const auto kept = g_questNotifs;
    g_questNotifs.clear();
    for (const char* t : {"Game mode: NAVIGATOR  (Navi cam - float freely, interact)", "Game mode: CREATIVE",
                          "Game mode: SURVIVAL", "Saved.", "Nothing to save here."})
        notifyBack(t, 3.0f, 1, 1, 1);
    std::vector<float> rects, glyphs;
    // The layout is worked out from the shared list for this window, then drawn, so the notices
    // have to be in place before this line and may be dropped after it.
    buildQuestNotifs(layoutQuestNotifs(w, h), rects, glyphs);
    galleryShow(rects, glyphs, w, h);
    g_questNotifs = kept;
}

// The banners and read-outs of the HUD strip.
void galleryHudStrip(int w, int h) {
    std::vector<float> rects, glyphs;
    // Three read-outs that the game can show together, each flushed by itself. The vectors are
    // emptied after the first two, and the last needs no clearing because they end with the
    // function.
    buildNaviBanner(w, h, 1.0f, 12.0f, rects, glyphs);
    galleryShowNext(rects, glyphs, w, h);
    WeatherBannerState weather;
    weather.current = 1;
    weather.intensitySum = 1.0f;
    weather.description = "Rainy";
    buildWeatherBanner(w, h, weather, rects, glyphs);
    galleryShowNext(rects, glyphs, w, h);
    Camera cam;
    // The hat flag is set on a camera of this function's own, so the player's camera is left as it
    // is.
    cam.runnerHat = true;
    buildHatReadout(w, h, cam, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

// The minimap far from the origin, with the longest read-outs.
void galleryMinimap(int w, int h) {
    std::vector<float> rects, glyphs;
    MinimapReadouts r;
    r.weather = 6;
    r.weatherDescription = "Sandstorm";
    r.season = 3;
    r.day = 358;
    r.festival = 3;
    // The position is far out on both horizontal axes and negative, so the coordinates carry seven
    // digits and a sign. The biome is a plain text argument, so its length does not depend on any
    // world being loaded.
    mm_buildPanel(w, h, glm::vec3(-1234567.0f, 255.0f, -7654321.0f), "Frozen Peaks Highlands", r, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

// The bar of the world boss with the longest name, in its last phase.
void galleryBossBar(int w, int h) {
    NPC boss;
    // Walks the table of world bosses and keeps the kind together with the name. The comma keeps
    // both assignments under the one condition, so the bar cannot show one boss's name with
    // another's kind.
    for (const WorldBoss& b : g_worldBosses)
        if (std::strlen(mobDesc(b.kind).name) > boss.name.size()) boss.kind = b.kind, boss.name = mobDesc(b.kind).name;
    boss.hp = boss.maxHp = 1200.0f;
    std::vector<float> rects, glyphs;
    buildBossBar(w, h, boss, 3, 0.0f, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

// The hotbar's tooltip for the item with the longest name and value, near
// the window's far corner (it keeps itself inside).
void galleryTooltip(int w, int h) {
    std::string text;
    for (int item = 1; item < 256; ++item) {
        const char* name = itemName(item);
        if (!name) continue;
        // The whole line is measured, price included, so a shorter name with a much longer price
        // can win. Ids without a name are skipped above, because a std::string may not be made
        // from a null pointer.
        const std::string t = std::string(name) + "  [" + std::to_string(itemGoldValue(item)) + " coins ea]";
        if (t.size() > text.size()) text = t;
    }
    std::vector<float> rects, glyphs;
    buildTooltip(w, h, text, w - 2.0, 2.0, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

// ---- NPC sheets, wheel, arcade, death, diorama -------------------------

void galleryNpcInspect(int w, int h) {
    NPC n = galleryNpc(MobKind::Human);
    n.level = 65535;
    n.hp = n.maxHp = 99999.0f;
    n.affinity = 100, n.married = true;
    // An empty list of NPCs: the sheet is given no one else to look up, and what it shows has to
    // come from the NPC above.
    NpcList npcs;
    std::vector<float> rects, glyphs;
    buildNpcInspectPanel(w, h, n, npcs, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

void galleryBuilder(int w, int h) {
    NPC n = galleryNpc(MobKind::Human);
    std::vector<float> rects, glyphs;
    buildBuilderPanel(w, h, n, -1, -1, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

void galleryEmoteWheel(int w, int h) {
    std::vector<float> rects, glyphs;
    buildEmoteWheel(w, h, 3, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

void galleryArcade(int w, int h) {
    std::string longest;
    // Picks the longest cartridge name from the table the game uses, so a longer one added there
    // is tested without a change here. Both scores are the largest signed 32-bit number.
    for (const char* rom : Circuitry::CARTRIDGE_ROMS)
        if (std::strlen(rom) > longest.size()) longest = rom;
    std::vector<float> rects, glyphs, best;
    buildArcadeReadout(w, h, longest.c_str(), 2147483647, 2147483647, rects, glyphs, best);
    galleryShow(rects, glyphs, w, h);
    // The best score comes in a third list, of glyphs alone. It is flushed after the strip with an
    // empty list of shapes, so it lies on top of everything in the first flush.
    galleryShow({}, best, w, h);
}

// Slain by another player with the longest name.
void galleryDeath(int w, int h) {
    std::vector<float> rects, glyphs;
    // The cause text is made by deathCauseText from a damage source and a name, so the sentence
    // tested here changes with the game's own wording.
    buildDeathReadout(w, h, 3.0f, deathCauseText({DamageSource::OtherPlayer, galleryLongestPlayer()}), rects,
                      glyphs);
    galleryShow(rects, glyphs, w, h);
}

void galleryDiorama(int w, int h) {
    std::vector<float> rects, glyphs;
    // Serves both diorama screens. The plain one draws with the owner flag and caption as they
    // stand, and galleryDioramaOwnerOpen changes both before the owner's one is drawn.
    buildDioramaPanel(w, h, Circuitry::get(), -1, -1, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

// The owner typing the longest caption the field takes.
bool s_galleryDioramaOwnerKept = false;
std::string s_galleryDioramaCaptionKept;
void galleryDioramaOwnerOpen() {
    // The flag and the caption are both saved, and the close puts back what was there and does not
    // assume that the player was no owner.
    s_galleryDioramaOwnerKept = g_dioramaIsOwner;
    s_galleryDioramaCaptionKept = g_dioramaCaptionBuf;
    g_dioramaIsOwner = true;
    g_dioramaCaptionBuf = galleryLongLine(120);
}
void galleryDioramaOwnerClose() {
    g_dioramaIsOwner = s_galleryDioramaOwnerKept;
    g_dioramaCaptionBuf = s_galleryDioramaCaptionKept;
}

// ---- the HUD's activity badges ------------------------------------------

void galleryFishing(int w, int h) {
    std::vector<float> rects, glyphs;
    buildFishingReadout(w, h, true, 1.0f, 10.0f, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}
void galleryFishingWait(int w, int h) {
    std::vector<float> rects, glyphs;
    // The same builder as in galleryFishing, with the flag off: nothing has bitten yet, so the
    // read-out shows the wait.
    buildFishingReadout(w, h, false, 9.99f, 10.0f, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}
void galleryCapture(int w, int h) {
    std::vector<float> rects, glyphs;
    buildCaptureReadout(w, h, 29.9f, 0.0f, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}
void galleryPvp(int w, int h) {
    std::vector<float> rects, glyphs;
    // The badge's text goes through pvpLabel, with 24 wide letters as its input, so any words or
    // shortening that function adds are part of the width tested.
    buildPvpReadout(w, h, pvpLabel(std::string(24, 'W')), 0.0f, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}
void galleryNotoriety(int w, int h) {
    std::vector<float> rects, glyphs;
    buildNotorietyReadout(w, h, 100.0f, 0.0f, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}
// Every timed effect at once.
void galleryStatusPills(int w, int h) {
    StatusTimes t;
    // One assignment gives all five timers the same time, and the parry has its own flag and
    // timer. With every pill present the row is at its longest.
    t.burn = t.freeze = t.poison = t.stun = t.home = 9.0f;
    t.parryActive = true;
    t.parryTimer = 0.2f;
    std::vector<float> rects, glyphs;
    buildStatusPills(w, h, t, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

// ---- companion sheets, the NPC editor, the pet battle -------------------

NPC galleryCompanion() {
    // A tamed wolf with the widest level and health figures. The companion panel, the pet battle
    // and the companion roster start from it and change the fields they need.
    NPC n = galleryNpc(MobKind::Wolf);
    n.isCompanion = true, n.owner = 1, n.bond = 100.0f;
    n.level = 65535;
    n.hp = n.maxHp = 99999.0f;
    return n;
}
void galleryCompanionPanel(int w, int h) {
    NPC n = galleryCompanion();
    // The highest companion level, a point short of the next: the widest XP line.
    n.companionLevel = 50;
    // 50 * 30 is 1500, so this is 1499: four digits, and one point below the step. It is tied to
    // the level on the line above, and the two have to be changed together.
    n.companionXp = 50 * 30 - 1;
    n.companionReaction = 1;  // "waiting..." beside "EMOTES"
    // The last evolution and the six powers with the longest names.
    n.evolutionStage = 3;
    std::vector<PetPower> powers;
    // Both ends are included, so the list holds each power from PP_TACKLE to PP_SONICBOOM. A power
    // added after the last one would be missed until the bound is moved.
    for (int p = PP_TACKLE; p <= PP_SONICBOOM; ++p) powers.push_back(static_cast<PetPower>(p));
    // Longest names first. The sort is stable, so powers with names of equal length keep their
    // order in the enumeration and the choice does not change between runs.
    std::stable_sort(powers.begin(), powers.end(), [](PetPower a, PetPower b) {
        return std::strlen(petPowerName(a)) > std::strlen(petPowerName(b));
    });
    // Takes the first MAX_PET_POWERS of the sorted list. There have to be at least that many
    // powers in the range above, or the end iterator would lie past the vector.
    n.powers.assign(powers.begin(), powers.begin() + MAX_PET_POWERS);
    PlayerInventory bag;
    Inventory hotbar;
    CompanionPanelFrame f;
    buildCompanionPanel(w, h, n, &bag, &hotbar, -1, -1, 0.0f, f);
    galleryHand(galleryPaint().companionPanel, f, w, h);
}
void galleryNbt(int w, int h) {
    const NPC n = galleryNpc(MobKind::Human);
    // The name row typed into, one glyph past what the row holds with the
    // caret (the editor puts no cap on what is typed).
    const int tabKept = g_nbtTab, fieldKept = g_nbtField, scrollKept = g_nbtScrollOff;
    const bool editingKept = g_nbtEditing;
    const std::string inputKept = g_nbtInput;
    // The editor's tab, field, scroll, edit flag and typed text are all globals. They are kept in
    // locals and restored at the end of this function, so the screen can be listed through
    // galleryPlain.
    g_nbtTab = g_nbtField = g_nbtScrollOff = 0;
    g_nbtEditing = true;
    g_nbtInput = std::string(33, 'W');
    std::vector<float> rects, glyphs;
    buildNbtPanel(w, h, n, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
    g_nbtTab = tabKept;
    g_nbtField = fieldKept;
    g_nbtScrollOff = scrollKept;
    g_nbtEditing = editingKept;
    g_nbtInput = inputKept;
}
void galleryPetBattle(int w, int h) {
    const NPC foe = galleryCompanion();
    NPC mine = galleryCompanion();
    // The player's pet starts as the same companion and gets another kind, so the two sides differ
    // in kind while their names and figures stay equally wide.
    mine.kind = MobKind::Sheep;
    Inventory hotbar;
    PetBattleLists backdrop, overlay;
    buildPetBattleBackdrop(w, h, backdrop);
    // The backdrop goes out before the overlay is even built. Each has its own lists, so the order
    // of these two flushes alone decides what lies on top.
    galleryShow(backdrop.rects, backdrop.glyphs, w, h);
    buildPetBattleOverlay(w, h, foe, mine, -1, -1, &hotbar, overlay);
    galleryShow(overlay.rects, overlay.glyphs, w, h);
}


// ---- chat -----------------------------------------------------------------

// The lines the log shows, each a shout of the longest name at the chat
// limit, and the input line typed to its 200-character end.
std::vector<ChatLogEntry> galleryChatLog() {
    // CHAT_SHOWN_LINES entries, so the visible part of the log is full. The name in brackets comes
    // on top of CHAT_TEXT_MAX, which makes each line longer than the limit for the text alone.
    std::vector<ChatLogEntry> log;
    for (int i = 0; i < CHAT_SHOWN_LINES; ++i)
        log.push_back({"[" + galleryLongestPlayer() + "] " + galleryLongLine(CHAT_TEXT_MAX), 8.0f, 1, 1, 1});
    return log;
}
void galleryChatHistory(int w, int h) {
    std::vector<float> rects, glyphs;
    // The log without an input line: the flag is off and the typed text is empty. buildChat takes
    // no window size, so w and h are used only by the flush.
    buildChat(galleryChatLog(), false, 0, "", rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}
void galleryChatLine(int w, int h) {
    std::vector<float> rects, glyphs;
    // The same log with the input line open. The two chat screens differ in the arguments here, so
    // a fault in just one of them points to the input line or the scroll.
    buildChat(galleryChatLog(), true, 2, galleryLongLine(200), rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

// ---- quest panel -----------------------------------------------------------

// The endgame quest (its reward the longest the game hands out) with a long
// scholar's title and steps of every kind at their widest.
QuestDef galleryQuest(QuestStatus status) {
    QuestDef q;
    q.title = galleryLongLine(60);
    q.rewardCoins = 5000;
    q.rewardItem = IT_WINGS;
    q.rewardItemCount = 1;
    q.rewardXp = 10000;
    q.status = static_cast<uint8_t>(status);
    // Twelve steps for seven kinds: i % 7 runs 0 to 6 and then 0 to 4, so each kind comes up at
    // least once. Every step has all its fields filled, whichever of them its kind shows.
    for (int i = 0; i < 12; ++i) {
        QuestStep s;
        s.kind = static_cast<uint8_t>(i % 7);
        s.description = galleryLongLine(QUEST_PROGRESS_MAX);
        s.item = IT_WINGS;
        // The largest signed 32-bit number for the count needed and the count reached, so a line
        // with both has ten digits on either side.
        s.requiredCount = s.killCount = 2147483647;
        s.targetName = s.findName = galleryLongLine(QUEST_GIVER_MAX);
        s.targetLevel = 10000;
        s.timeLimit = 99999.0f;
        q.steps.push_back(s);
    }
    // A quest ready to turn in stands on its last step, index 11 of 12. The other states stand on
    // index 3, so the panel has steps before the current one and after it.
    q.currentStep = status == QuestStatus::ReadyToTurn ? 11 : 3;
    return q;
}
void galleryQuestPanel(QuestStatus status, int w, int h) {
    std::vector<float> rects, glyphs;
    // The quest is a temporary that lasts until the end of this call, which is long enough because
    // the lists are filled inside it.
    buildQuestPanel(w, h, galleryQuest(status), -1, -1, true, 0.0f, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

// ---- companion roster, picker ---------------------------------------------

// Four companions out in the world and four stored, every one named to the
// rename box's 24 characters at the highest level, and the rename box full.
void galleryCompanionRoster(int w, int h) {
    // A manager of its own, so the companions admitted and stored here are not added to the
    // world's. Half of ROSTER_ROWS goes to each group, which fills the roster when that number is
    // even.
    NPCManager npcs;
    const std::string name(24, 'W');
    for (int i = 0; i < ROSTER_ROWS / 2; ++i) {
        NPC n = galleryCompanion();
        n.owner = 0;
        n.customName = name;
        n.companionLevel = MAX_COMPANION_LEVEL;
        // One of the companions in the world is down, the second, so the row for a downed one is
        // drawn among rows for living ones.
        n.dead = i == 1;
        n.downedTimer = 90.0f;  // the longest a companion lies downed
        npcs.admit(n);
    }
    for (int i = 0; i < ROSTER_ROWS / 2; ++i) {
        NPCManager::StoredCompanion c;
        c.kind = MobKind::Wolf;
        c.name = name;
        c.hp = c.maxHp = 99999.0f;
        c.companionLevel = MAX_COMPANION_LEVEL;
        npcs.storedCompanions.push_back(c);
    }
    std::vector<float> rects, glyphs;
    buildCompanionRoster(w, h, npcs.npcs, npcs.storedCompanions, rects, glyphs);
    // The roster is flushed before the rename box is built, so the box and its text lie over the
    // rows.
    galleryShowNext(rects, glyphs, w, h);
    buildRenameBox(w, h, name, 0.0, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}

int s_galleryPickScrollKept = 0, s_galleryPickChosenKept = -1;
void galleryPickerOpen() {
    s_galleryPickScrollKept = g_companionPickScroll;
    s_galleryPickChosenKept = g_companionPickChosen;
}
void galleryPickerDraw(int scroll, int w, int h) {
    g_companionPickScroll = scroll;
    // Picks a card that goes with the scroll: scroll 0 chooses card 0 and scroll 1 chooses card 3.
    // The chosen card then moves along with the page.
    g_companionPickChosen = 3 * scroll;
    const CompanionPickerFrame f = buildCompanionPicker(w, h, -1, -1);
    // The head, each card and the confirm part go out as flushes of their own. A card's shapes are
    // followed by its own glyphs before the next card starts, so the order of the cards decides
    // which lies on top.
    galleryShow(f.head.rects, f.head.glyphs, w, h);
    for (const CompanionPickerFrame::Lists& card : f.cards) galleryShow(card.rects, card.glyphs, w, h);
    galleryShow(f.confirm.rects, f.confirm.glyphs, w, h);
}
void galleryPickerClose() {
    g_companionPickScroll = s_galleryPickScrollKept;
    g_companionPickChosen = s_galleryPickChosenKept;
}

// ---- oracle ----------------------------------------------------------------

std::string s_galleryOracleInputKept, s_galleryOracleReplyKept;
void galleryOracleOpen() {
    s_galleryOracleInputKept = g_oracleInput;
    s_galleryOracleReplyKept = g_oracleResponse;
    // A question at 120 bytes and a reply at 2000. The reply is there to fill more lines than a
    // short answer would, and galleryOracleClose restores both texts.
    g_oracleInput = galleryLongLine(120);
    g_oracleResponse = galleryLongLine(2000);
}
void galleryOracleDraw(int w, int h) {
    std::vector<float> rects, glyphs;
    buildOracleUI(w, h, 1.0f, -1, -1, rects, glyphs);
    galleryShow(rects, glyphs, w, h);
}
void galleryOracleClose() {
    g_oracleInput = s_galleryOracleInputKept;
    g_oracleResponse = s_galleryOracleReplyKept;
}

// ---- trade -----------------------------------------------------------------

// Both offers full of whole stacks, the partner of the longest name.
std::array<TradeSlot, 8> s_galleryMineKept, s_galleryTheirsKept;
// The bag index of each stack this player offers, saved along with the two sides. The three arrays
// belong together: an offered slot and its index have to be replaced and restored as one.
std::array<int32_t, 8> s_galleryBagIdxKept;
void galleryTradeOpen() {
    s_galleryMineKept = g_tradeMySlots;
    s_galleryTheirsKept = g_tradeTheirSlots;
    s_galleryBagIdxKept = g_tradeMyBagIdx;
    const TradeSlot full{B_COBBLESTONE, static_cast<uint16_t>(stackCap(B_COBBLESTONE, IT_NONE))};
    g_tradeMySlots.fill(full);
    g_tradeTheirSlots.fill(full);
    // Offer i points at bag slot i. galleryTradeDraw fills each slot of its bag with the same full
    // stack, so what is offered is also found in the bag at that index.
    for (int i = 0; i < 8; ++i) g_tradeMyBagIdx[i] = i;
}
void galleryTradeDraw(int w, int h) {
    PlayerInventory bag;
    Inventory hotbar;
    // The bag's pointer to its hotbar is set before buildTradeUI is given the bag, and both are
    // locals that last until the frame has been handed over.
    bag.hotbar = &hotbar;
    const ItemStack full{B_COBBLESTONE, stackCap(B_COBBLESTONE, IT_NONE)};
    for (BagSlot& b : bag.bag) b = full;
    TradeFrame f;
    buildTradeUI(w, h, bag, galleryLongestPlayer(), f);
    galleryHand(galleryPaint().trade, f, w, h);
}
void galleryTradeClose() {
    g_tradeMySlots = s_galleryMineKept;
    g_tradeTheirSlots = s_galleryTheirsKept;
    g_tradeMyBagIdx = s_galleryBagIdxKept;
}
void galleryTradeAsk(int w, int h) {
    TradeFrame f;
    // The question that comes before a trade needs only the partner's name. It reads none of the
    // shared slots set here, so it is listed without open and close steps.
    buildTradeAsk(w, h, galleryLongestPlayer(), f);
    galleryHand(galleryPaint().trade, f, w, h);
}

// ---- guild founding ----------------------------------------------------------

std::string s_galleryGuildNameKept;
void galleryGuildCreateOpen() {
    s_galleryGuildNameKept = g_guildCreateName;
    // 40 wide letters in the name box. The draw step reads the name from the global, as the game
    // does, so the open has to come before it.
    g_guildCreateName = std::string(40, 'W');
}
void galleryGuildCreateDraw(int w, int h) { drawGuildCreatePanel(w, h, galleryFlush); }
void galleryGuildCreateClose() { g_guildCreateName = s_galleryGuildNameKept; }


// ---- guild headquarters ------------------------------------------------------

// A guild of the longest name at the top level, `members` members (players
// of the longest name and NPCs of the longest, in turn), its colony at the
// biggest figures, and four routes to guilds of the longest names, one
// blockaded. Drawn for the block's owner (PICK UP shown).
struct GalleryGuildHQ {
    // Set by galleryGuildHQ before open runs. The fields below it hold what open replaces, and the
    // world is made in open and freed in close, so between uses the object keeps no world alive.
    int members = 8;
    std::unique_ptr<World> world;
    World* worldKept = nullptr;
    std::vector<Guild> guildsKept;
    std::vector<TradeRoute> routesKept;
    glm::ivec3 posKept{0};
    bool ownerKept = false;

    // Swaps the guilds, the routes and the headquarters' globals for the fixture's. What was there
    // is copied first, before either list is cleared, and close needs those copies to undo all of
    // it.
    void open() {
        GuildManager& gm = GuildManager::get();
        guildsKept = gm.guilds, routesKept = gm.tradeRoutes;
        worldKept = g_world, posKept = g_guildHQPos, ownerKept = g_guildHQIsOwner;
        gm.guilds.clear();
        gm.tradeRoutes.clear();
        const std::string name(GUILD_NAME_MAX, 'W');
        for (int k = 0; k < 5; ++k) {
            Guild g;
            g.id = g.name = name;
            // The names differ in the last letter only, A to E, and keep the full length. Id and
            // name are the same text, so a route's ids can be matched to the guilds by eye.
            g.id.back() = g.name.back() = static_cast<char>('A' + k);
            gm.guilds.push_back(g);
        }
        // The reference is taken after the five guilds are in. Pushing another guild later could
        // move the vector's storage and leave it dangling.
        Guild& g = gm.guilds[0];
        g.level = 10;
        g.population = g.housing = g.populationCap = 55;
        g.wealth = g.food = 2147483647;
        g.influence = 99999.0f;
        for (int i = 0; i < members; ++i)
            g.members.push_back({i % 2 ? galleryLongestNpcName() : galleryLongestPlayer(), i % 2 == 1, i == 0 ? 3 : 0});
        // The routes alternate in direction: for k 1 and 3 this guild supplies the other, for k 2
        // and 4 it receives. The blockaded one is k 2, an incoming route.
        for (int k = 1; k < 5; ++k) {
            TradeRoute r;
            r.supplierId = k % 2 ? g.id : gm.guilds[k].id;
            r.receiverId = k % 2 ? gm.guilds[k].id : g.id;
            r.foodPerDay = r.coinPerDay = 2147483647;
            if (k == 2) r.status = TradeRouteStatus::BLOCKADED, r.blockader = galleryLongestPlayer();
            gm.tradeRoutes.push_back(r);
        }
        // A world is needed because the panel finds its guild through the block at g_guildHQPos.
        // The block is set at {0, 64, 0} and the position below has to name the same spot.
        world = std::make_unique<World>(WorldThreads::None);
        world->setGuildBlock({0, 64, 0}, {galleryLongestPlayer(), g.id, g.name});
        g_world = world.get();
        g_guildHQPos = {0, 64, 0};
        g_guildHQIsOwner = true;
    }
    void close() {
        GuildManager& gm = GuildManager::get();
        gm.guilds = guildsKept, gm.tradeRoutes = routesKept;
        // g_world goes back to the kept pointer before the fixture's world is freed on the next
        // line. The other way round it would point at a destroyed world for a moment.
        g_world = worldKept, g_guildHQPos = posKept, g_guildHQIsOwner = ownerKept;
        world.reset();
    }
};
GalleryScreen galleryGuildHQ(std::string name, int members) {
    // The open and close functions share one object through this pointer, and what open saves is
    // there for close. A std::function has to be copyable, and the object itself is not, since it
    // owns its world by unique_ptr.
    auto hq = std::make_shared<GalleryGuildHQ>();
    hq->members = members;
    return {std::move(name), [hq] { hq->open(); },
            [](int w, int h) { drawGuildHQPanel(w, h, galleryFlush); }, [hq] { hq->close(); }};
}


// ---- world labels -----------------------------------------------------------

// Labels over the scene at three points apart: the biggest damage number,
// the taming mark and the game's own longest label. With the identity as the
// view a point's x and y are where it lands, -1..1 across the window.
void galleryWorldLabels(int w, int h) {
    NPCManager npcs;
    // With the identity matrix x = -0.5 lands a quarter of the way across: (-0.5 + 1) / 2 = 0.25,
    // or pixel 320 of 1280. The second label stands at three quarters and the third in the middle
    // at another height, so they have room between them.
    npcs.spawnDmgNumber({-0.5f, 0.5f, 0.0f}, 99999.0f);
    npcs.spawnDmgNumber({0.5f, 0.5f, 0.0f}, TAMED_AMOUNT);
    npcs.spawnHologram({0.0f, -0.5f, 0.0f}, "Merchant Caravan approaching!", 1.0f, 0.85f, 0.3f);
    std::vector<float> out;
    buildPopupList(out, npcs, glm::mat4(1.0f), w, h);
    galleryHand(galleryPaint().worldLabels, out, w, h);
}

// ---- the circuitry's editors -------------------------------------------------

void galleryScriptEditor(int w, int h) {
    Circuitry& c = Circuitry::get();
    Circuitry::ScreenBatches out;
    // A copy, not a reference: the editor state belongs to the shared Circuitry object and is
    // overwritten below. Each field kept here has its matching line after the hand-off.
    const auto keptLines = c.editorLines;
    const std::string keptLine = c.editorLineText, keptOut = c.editorOutput, keptErr = c.editorError;
    const bool keptOpen = c.editorOpen;
    const int32_t keptCursor = c.editorCursorLine;
    c.editorOpen = true;
    c.editorLines.assign(999, galleryLongLine(200));
    // The last of the 999 lines, counted from 0. The line text below is set as well, since the
    // line being edited is held apart from the list.
    c.editorCursorLine = 998;
    c.editorLineText = galleryLongLine(200);
    c.editorOutput.clear();
    // Forty lines of 200 characters and a line break, 8040 bytes in all. The output is cleared
    // first, so nothing from an earlier script run is mixed in.
    for (int i = 0; i < 40; ++i) c.editorOutput += galleryLongLine(200) + "\n";
    c.editorError = galleryLongLine(200);
    layoutScriptIDE(c, w, h, 0.0f, out);
    galleryHand(galleryPaint().terminal, out, w, h);
    c.editorOpen = keptOpen;
    c.editorLines = keptLines;
    c.editorCursorLine = keptCursor;
    c.editorLineText = keptLine;
    c.editorOutput = keptOut;
    c.editorError = keptErr;
}

void galleryBlueprintEditor(int w, int h) {
    Circuitry& c = Circuitry::get();
    Circuitry::ScreenBatches out;
    const auto keptFiles = c.blueprintFiles;
    const std::string keptName = c.blueprintName, keptStatus = c.blueprintStatus;
    // The editor's state is in two places: most of it in Circuitry, the name box's focus and the
    // list's scroll in g_circuitryScreenState. Both have to be kept and restored.
    const bool keptOpen = c.blueprintOpen, keptFocus = g_circuitryScreenState.blueprintNameFocus;
    const bool keptA = c.blueprintCornerASet, keptB = c.blueprintCornerBSet;
    const glm::ivec3 keptCA = c.blueprintCornerA, keptCB = c.blueprintCornerB;
    const int32_t keptSel = c.blueprintSelected, keptScroll = g_circuitryScreenState.blueprintScroll;
    c.blueprintOpen = true;
    c.blueprintFiles.clear();
    // Each path is 11 + 120 + 4 = 135 characters, and 200 of them are far more rows than a window
    // holds. No row is selected and the scroll is 0, so the list is shown from its start.
    for (int i = 0; i < 200; ++i) c.blueprintFiles.push_back("constructs/" + galleryLongLine(120) + ".vcs");
    c.blueprintSelected = -1;
    g_circuitryScreenState.blueprintScroll = 0;
    c.blueprintName = galleryLongLine(120);
    g_circuitryScreenState.blueprintNameFocus = true;
    c.blueprintStatus = galleryLongLine(200);
    c.blueprintCornerASet = c.blueprintCornerBSet = true;
    // Opposite corners with eight digits and a sign on two axes. Between them lie 60000000 blocks
    // along x and z and 383 in height, which makes any line about the marked area very long.
    c.blueprintCornerA = glm::ivec3(-30000000, -64, -30000000);
    c.blueprintCornerB = glm::ivec3(30000000, 319, 30000000);
    World* keptWorld = c.world;
    World world(WorldThreads::None);
    c.world = &world;
    layoutBlueprintEditor(c, w, h, 0.0f, out);
    galleryHand(galleryPaint().terminal, out, w, h);
    // The shared object points at a world on this stack frame. The old pointer has to be back
    // before the function returns, or it would be left pointing at a world that has ended.
    c.world = keptWorld;
    c.blueprintOpen = keptOpen;
    c.blueprintFiles = keptFiles;
    c.blueprintSelected = keptSel;
    g_circuitryScreenState.blueprintScroll = keptScroll;
    c.blueprintName = keptName;
    g_circuitryScreenState.blueprintNameFocus = keptFocus;
    c.blueprintStatus = keptStatus;
    c.blueprintCornerASet = keptA, c.blueprintCornerBSet = keptB;
    c.blueprintCornerA = keptCA, c.blueprintCornerB = keptCB;
}

GalleryScreen galleryPlain(std::string name, std::function<void(int, int)> draw) {
    // For draw functions that need nothing set up beforehand, either because their state is local
    // or because they put the globals they use back themselves.
    return {std::move(name), galleryNothing, std::move(draw), galleryNothing};
}

// Lists the screens in the order they are added. Nothing is drawn here: each entry holds a name
// and its functions, and a fixture's globals change only when its open or draw is called. Screens
// made in loops get the index in their name, so names stay apart and a failure can be traced to
// one tab.
std::vector<GalleryScreen> galleryBuild() {
    using namespace std::placeholders;
    std::vector<GalleryScreen> g;
    g.push_back(galleryPlain("pause menu", galleryPauseMenu));
    g.push_back(galleryPlain("pause menu, sound", gallerySoundMenu));
    g.push_back(galleryPlain("pause menu, graphics", galleryGraphicsMenu));
    g.push_back(galleryPlain("pause menu, statistics at the top", [](int w, int h) { galleryStatsPanel(0, w, h); }));
    // 1e6 is meant to lie far past the content, so this view relies on buildStatsPanel holding the
    // scroll at its end.
    g.push_back(
        galleryPlain("pause menu, statistics at the bottom", [](int w, int h) { galleryStatsPanel(1e6f, w, h); }));
    g.push_back(galleryPlain("pause menu, benchmark", galleryPerfPanel));
    g.push_back(galleryPlain("title", [](int w, int h) { galleryFrontEnd(Menu::TITLE, 0, w, h); }));
    g.push_back(galleryPlain("create world, terrain", [](int w, int h) { galleryFrontEnd(Menu::CREATE, 0, w, h); }));
    g.push_back(galleryPlain("create world, dungeons", [](int w, int h) { galleryFrontEnd(Menu::CREATE, 1, w, h); }));
    g.push_back(
        galleryPlain("create world, structures", [](int w, int h) { galleryFrontEnd(Menu::CREATE, 2, w, h); }));
    g.push_back(galleryPlain("load world", [](int w, int h) { galleryFrontEnd(Menu::LOAD, 0, w, h); }));
    g.push_back(galleryPlain("multiplayer", [](int w, int h) { galleryFrontEnd(Menu::MULTIPLAYER, 0, w, h); }));
    g.push_back(galleryPlain("host server", [](int w, int h) { galleryFrontEnd(Menu::HOST, 0, w, h); }));
    g.push_back(galleryPlain("settings", [](int w, int h) { galleryFrontEnd(Menu::SETTINGS, 0, w, h); }));
    g.push_back(galleryPlain("mod consent", [](int w, int h) { galleryFrontEnd(Menu::CONSENT, 0, w, h); }));
    // The lambda takes t by value. A reference would outlive the loop variable, since the screen
    // is drawn long after the loop has ended.
    for (int t = 0; t < GUIDE_TAB_COUNT; ++t)
        g.push_back(galleryPlain("guide, tab " + std::to_string(t), [t](int w, int h) { galleryGuide(t, w, h); }));
    g.push_back(galleryPlain("bag", [](int w, int h) { galleryBag(GalleryStation::None, w, h); }));
    g.push_back(galleryPlain("bag with a chest", [](int w, int h) { galleryBag(GalleryStation::Chest, w, h); }));
    g.push_back(galleryPlain("bag with a furnace", [](int w, int h) { galleryBag(GalleryStation::Furnace, w, h); }));
    g.push_back(galleryPlain("bag with a crafting table",
                             [](int w, int h) { galleryBag(GalleryStation::CraftingTable, w, h); }));
    g.push_back(galleryPlain("bag with an anvil", [](int w, int h) { galleryBag(GalleryStation::Anvil, w, h); }));
    g.push_back(
        galleryPlain("bag with a cauldron", [](int w, int h) { galleryBag(GalleryStation::Cauldron, w, h); }));
    g.push_back({"bag with the exchange", galleryExchangeOpen,
                 [](int w, int h) { galleryBag(GalleryStation::Exchange, w, h); }, galleryExchangeClose});
    g.push_back(galleryPlain("creative palette, blocks", [](int w, int h) { galleryCreative(0, w, h); }));
    g.push_back(galleryPlain("creative palette, items", [](int w, int h) { galleryCreative(1, w, h); }));
    for (int t = 0; t < PlayerHUD::TAB_COUNT; ++t)
        g.push_back(galleryPlain("character screen, tab " + std::to_string(t),
                                 [t](int w, int h) { galleryCharacter(t, w, h); }));
    g.push_back(galleryPlain("NPC context menu", galleryNpcMenu));
    g.push_back(galleryPlain("NPC context menu, a scholar's long title", galleryScholarMenu));
    g.push_back(galleryPlain("dialogue", galleryDialogue));
    g.push_back({"bank", galleryBankOpen, galleryBankDraw, galleryBankClose});
    g.push_back(galleryPlain("book reader, first page", [](int w, int h) { galleryBook(0, w, h); }));
    g.push_back(galleryPlain("book reader, map page", [](int w, int h) { galleryBook(99, w, h); }));
    g.push_back({"billboard", galleryBillboardOpen, galleryBillboardDraw, galleryBillboardClose});
    g.push_back({"billboard, owner", galleryBillboardOwnerOpen, galleryBillboardDraw, galleryBillboardOwnerClose});
    g.push_back({"action block", galleryActionBlockOpen, galleryActionBlockDraw, galleryActionBlockClose});
    g.push_back(galleryPlain("party", galleryParty));
    g.push_back({"roster", galleryRosterOpen, galleryRosterDraw, galleryRosterClose});
    g.push_back(galleryPlain("player action menu", galleryPlayerAction));
    g.push_back(galleryPlain("notices", galleryNotices));
    g.push_back(galleryPlain("HUD strip", galleryHudStrip));
    g.push_back(galleryPlain("minimap far out", galleryMinimap));
    g.push_back(galleryPlain("world boss bar", galleryBossBar));
    g.push_back(galleryPlain("full map", galleryFullMap));
    g.push_back(galleryPlain("hotbar tooltip", galleryTooltip));
    g.push_back(galleryPlain("NPC inspect sheet", galleryNpcInspect));
    g.push_back(galleryPlain("pet battle", galleryPetBattle));
    g.push_back(galleryPlain("builder panel", galleryBuilder));
    g.push_back(galleryPlain("companion panel", galleryCompanionPanel));
    g.push_back(galleryPlain("emote wheel", galleryEmoteWheel));
    g.push_back(galleryPlain("arcade strip", galleryArcade));
    g.push_back(galleryPlain("death screen", galleryDeath));
    g.push_back(galleryPlain("diorama", galleryDiorama));
    g.push_back({"diorama, owner", galleryDioramaOwnerOpen, galleryDiorama, galleryDioramaOwnerClose});
    g.push_back(galleryPlain("fish on the line", galleryFishing));
    g.push_back(galleryPlain("fishing, waiting", galleryFishingWait));
    g.push_back(galleryPlain("obelisk capture", galleryCapture));
    g.push_back(galleryPlain("PvP badge", galleryPvp));
    g.push_back(galleryPlain("notoriety badge", galleryNotoriety));
    g.push_back(galleryPlain("status pills", galleryStatusPills));
    g.push_back(galleryPlain("NPC editor", galleryNbt));
    g.push_back(galleryPlain("quest panel, offer", [](int w, int h) { galleryQuestPanel(QuestStatus::Offered, w, h); }));
    g.push_back(
        galleryPlain("quest panel, in progress", [](int w, int h) { galleryQuestPanel(QuestStatus::Active, w, h); }));
    g.push_back(
        galleryPlain("quest panel, turn-in", [](int w, int h) { galleryQuestPanel(QuestStatus::ReadyToTurn, w, h); }));
    g.push_back({"companion picker, first page", galleryPickerOpen,
                 [](int w, int h) { galleryPickerDraw(0, w, h); }, galleryPickerClose});
    // Pages count from 0, so the last one is COMPANION_PICK_PAGES - 1. Both picker screens use the
    // same open and close, and the draw step sets the scroll itself.
    g.push_back({"companion picker, last page", galleryPickerOpen,
                 [](int w, int h) { galleryPickerDraw(COMPANION_PICK_PAGES - 1, w, h); }, galleryPickerClose});
    g.push_back({"oracle", galleryOracleOpen, galleryOracleDraw, galleryOracleClose});
    g.push_back(galleryPlain("script editor", galleryScriptEditor));
    g.push_back({"trade window", galleryTradeOpen, galleryTradeDraw, galleryTradeClose});
    g.push_back(galleryPlain("trade question", galleryTradeAsk));
    g.push_back({"guild creation", galleryGuildCreateOpen, galleryGuildCreateDraw, galleryGuildCreateClose});
    g.push_back(galleryPlain("world labels", galleryWorldLabels));
    g.push_back(galleryPlain("chat history", galleryChatHistory));
    g.push_back(galleryPlain("chat line", galleryChatLine));
    g.push_back(galleryPlain("companion roster", galleryCompanionRoster));
    g.push_back(galleryPlain("blueprint editor", galleryBlueprintEditor));
    g.push_back(galleryGuildHQ("guild headquarters", 8));
    // The same fixture with 60 members in place of 8, each call with an object of its own, so the
    // two screens do not share saved state.
    g.push_back(galleryGuildHQ("guild headquarters, a long member list", 60));
    g.push_back({"console", galleryConsoleOpen, galleryConsoleDraw, galleryConsoleClose});
    return g;
}


// Screens with a layout fault found by the test, left out of it until the
// fault is mended; each says what the checker finds.
std::vector<GalleryScreen> galleryLeftOut() {
    // Empty at present, so screenGalleryLeftOut returns a list with no screens. An entry put here
    // has to be taken out of galleryBuild as well, as the two lists are built separately.
    std::vector<GalleryScreen> g;
    return g;
}

}  // namespace

const std::vector<GalleryScreen>& screenGallery() {
    // Built on the first call and kept until the program ends, so the reference stays good and
    // later calls return the same screens. That also keeps the state shared by an open and close
    // pair in one place.
    static const std::vector<GalleryScreen> g = galleryBuild();
    return g;
}

const std::vector<GalleryScreen>& screenGalleryLeftOut() {
    static const std::vector<GalleryScreen> g = galleryLeftOut();
    return g;
}

GalleryPaint& galleryPaint() {
    // One object for the whole program, returned as a reference that can be written to. A tool
    // sets its functions through it, and the fixtures find them there at the next hand-off.
    static GalleryPaint paint;
    return paint;
}
