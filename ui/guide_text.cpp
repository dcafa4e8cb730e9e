// The guide's fixed text. Every key named here is the key the game binds,
// and the font has no dashes or bullets beyond ASCII, so none are used.
#include "ui/guide_panel.h"

namespace {

using S = GuideStyle;

// H, K, L, N and At fill a GuideRow by position: style, key, text, then depth. The first four stop
// after the text and leave the depth to GuideRow's own default. Key and text have the same type,
// so swapping those two members in the struct would still compile and put the words in the wrong
// place.
GuideRow H(const char* t) { return {S::Heading, nullptr, t}; }
// The one helper that fills the key member; the others pass nullptr there. The key is a free label
// rather than a binding: KEYS_RIGHT also passes mode names such as Survival through it.
GuideRow K(const char* k, const char* t) { return {S::Key, k, t}; }
// Same result as N with S::Line. The row keeps the pointer it is given, so the text has to outlive
// the row, which string literals do.
GuideRow L(const char* t) { return {S::Line, nullptr, t}; }
// For rows whose colour or emphasis the caller picks, as in N(S::Green, ...). Inside the col
// template below, N means the array length instead and hides this helper.
GuideRow N(S s, const char* t) { return {s, nullptr, t}; }
// Sets the fourth member, so the row carries its own vertical place. The two tutorial tables are
// built with this helper alone; the other tables don't use it.
GuideRow At(float depth, S s, const char* t) { return {s, nullptr, t, depth}; }

// Array order is the order in which guideColumn hands out the rows. A heading owns the rows after
// it by position only, so moving a row past a heading moves it to another section. RMB stands
// under two headings here, so the key text can't serve as a unique lookup.
const GuideRow KEYS_LEFT[] = {
    H("MOVEMENT"),
    K("W A S D", "Move / strafe"),
    K("Space", "Jump  |  Fly up"),
    K("L-Shift", "Air dash  |  Fly down"),
    K("Mouse", "Look / aim"),
    K("Scroll Wheel", "Cycle hotbar slot"),
    K("F", "Pickpocket a nearby NPC"),
    K("Tab", "Cycle: Survival/Creative/Navigator"),
    K("F5", "View: 1st / 3rd person / top"),
    H("INTERACTION"),
    K("LMB", "Break block / Attack"),
    K("RMB", "Place block / Use"),
    K("T", "Inventory"),
    K("E", "Interact / Talk / Eat / Dismount"),
    K("Q", "Quests / Skills / Stats"),
    K("I", "Creative menu"),
    K("G", "Alignment ability"),
    K("Z", "Emote wheel"),
    K("Enter", "Chat line"),
    H("HOTBAR & ITEMS"),
    K("1 - 9", "Select hotbar slot"),
    K("RMB", "Use held rod, wand or potion"),
};

// F6, F7 and F8 are each named twice here, under PANELS & HUD and under BUILDING KEYS, and again
// in BUILDING_LEFT. These are plain literals, not read from the bindings, so rebinding one of them
// means editing each of those places.
const GuideRow KEYS_RIGHT[] = {
    H("GAME MODES (Tab cycles)"),
    K("Survival", "Normal gravity + combat"),
    K("Creative", "Fly, no damage, build"),
    K("Navigator", "Navi-cam: float freely, interact with world"),
    H("PANELS & HUD"),
    K("F1", "Player roster"),
    K("F2", "Skin editor"),
    K("F3  or  /", "Admin console"),
    K("PgUp / PgDn", "Scroll the console"),
    K("F6", "Set cuboid corner A"),
    K("F7", "Set cuboid corner B"),
    K("F8", "Save cuboid to file"),
    K("F9", "This guide"),
    K("M", "Full-screen map"),
    K("Esc", "Close panel / pause"),
    H("COMBAT KEYS"),
    K("LMB", "Melee swing"),
    K("RMB", "Shield raise / cast wand"),
    K("Space", "Dodge jump"),
    H("BUILDING KEYS"),
    K("F6 / F7", "Mark cuboid corners"),
    K("F8", "Save marked region"),
    K("RMB", "Place block"),
    K("Scroll", "Change block / slot"),
};

// Names are padded with spaces to 17 characters before the hyphen: "Desert" takes 11 spaces,
// "Tundra Catacombs" takes one. The hyphens line up only if glyphs are equally wide, and a name of
// 17 characters or more would push its own hyphen out of line.
const GuideRow WORLD_LEFT[] = {
    H("BIOMES"),
    L("Plains / Forest  - gentle terrain, wolves, farms"),
    L("Desert           - scorpions, crabs, pyramid dungeons"),
    L("Tundra           - snow, bears, penguins, catacombs"),
    L("Jungle           - raptors, giant bees, dense trees"),
    L("Ocean            - fish, sharks, sea serpent boss"),
    L("Swamp            - beavers, crabs, slow terrain"),
    L("Mesa / Canyon    - scorpions, goats, coloured rock"),
    L("Skyland          - floating islands, dragon nests"),
    L("Underground      - stone, lava, crystal caves"),
    H("DUNGEONS"),
    L("Desert Pyramid   - 3-5 floors, arrow traps, boss chest"),
    L("Tundra Catacombs - BSP-random rooms + L-hallways, lava boss"),
    L("Sky Fortress     - floating citadel, elite guards"),
    N(S::Green, "Difficulty scales with distance from spawn (8x max at 4000 blk)"),
    N(S::Cyan, "Leaderboard: /lb to view"),
    N(S::Cyan, "Fish & explorer records tracked globally"),
    H("WEATHER"),
    L("Clear / Cloudy / Rain / Storm / Snow"),
    L("Blizzard (tundra), Sandstorm (desert), Tornado (plains)"),
    N(S::Green, "Disaster warnings appear as HUD notifications"),
};

// The boss names are padded to 16 characters, one less than the names in WORLD_LEFT, because
// "Ancient Treant" is the longest at 14. Padding is counted per section, so a longer name means
// padding its neighbours again.
const GuideRow WORLD_RIGHT[] = {
    H("MAP & NAVIGATION"),
    L("Press M for the full-screen world map"),
    L("Minimap shows weather, time, and waypoints"),
    L("Place Waypoint blocks to mark locations"),
    H("WORLD BOSSES"),
    L("Sand Colossus   - desert biome"),
    L("Ancient Treant  - forest biome"),
    L("Kraken          - ocean biome (needs water)"),
    L("Frost Wyrm      - tundra biome"),
    L("Sea Serpent     - deep ocean / trenches"),
    N(S::Green, "Bosses only spawn while you're moving through a biome."),
    N(S::Green, "Kill drops unique boss materials."),
    H("COLONY & FRONTIER"),
    L("NPCs emerge from houses, dungeons, ships"),
    L("Pioneer NPCs push 220 blocks outward to expand the colony"),
    N(S::Amber, "Colony encounters harder mobs the farther it spreads"),
};

// The rank ladder is broken over two rows by hand, since a row holds a single string. The second
// row starts with eight spaces, the length of "Peasant " with its blank, which puts its first <
// under the one above.
const GuideRow COMBAT_LEFT[] = {
    H("COMBAT BASICS"),
    L("LMB  - swing the weapon you hold"),
    L("RMB  - cast a held wand or use a potion; E eats food"),
    L("Dodge roll: take a hit while moving - 25% chance auto-roll"),
    L("Companion (wolf/pet): attacks enemies near you automatically"),
    H("NPC RANKS"),
    L("Peasant < Guard < Soldier < Knight < Captain"),
    L("        < Champion < Guardian"),
    N(S::Green, "Higher ranks have more HP and deal more damage"),
    H("SKILLS (XP based)"),
    L("Attack / Strength / Defence / Magic / Ranged"),
    L("Fishing / Mining / Woodcutting / Crafting"),
    L("XP gained from kills, gathering, and quest completion"),
    N(S::Green, "Total level unlocks Mentor tips and guild ranks"),
    H("SPELLS"),
    L("Hold a wand and press RMB to cast"),
    L("Fire Orb - ignites blocks, spawns lava craters"),
    L("Ice Shard - freezes water surface, slows enemies"),
    L("Arcane Bolt - hits multiple targets, leaves rune glow"),
};

// Two paddings are used: 15 characters for the potions and 17 for the traps. The Trap Lever row
// keeps the trap padding although it is built with N, because the style changes the look of a row
// and not its text.
const GuideRow COMBAT_RIGHT[] = {
    H("POTIONS & CONSUMABLES"),
    L("Health Potion  - restore HP"),
    L("Mana Potion    - restore mana"),
    L("Strength / Speed / Regen / Reflect"),
    N(S::Green, "Brew custom potions at a Cauldron block"),
    H("REPUTATION & NOTORIETY"),
    L("Kill NPCs, steal, or pickpocket to raise notoriety"),
    L("High notoriety: Guards attack on sight"),
    L("Score < -400: town entry banned"),
    N(S::Orange, "Bounty Hunter NPCs pursue infamous players"),
    H("ALIGNMENT"),
    L("Light / Dark / Order / Chaos - shifts with actions"),
    L("At +/-90 on an axis, G fires that axis's ability"),
    H("DUNGEON TRAPS"),
    L("Arrow Dispensers - fire periodically from walls"),
    L("Swinging Blades  - oscillate across hallways"),
    L("Poison Vents     - gas cloud on floor"),
    L("Spike Pits       - step triggers fall damage"),
    L("Lava Drains      - floor floods with lava"),
    N(S::Green, "Trap Lever       - pull to disable floor traps"),
};

// Helpers can be mixed within a section, since each row carries its own style: the numbered steps
// are L rows and the same three keys follow as K rows. The folder and the .vcs ending are
// literals, so they have to be edited by hand if the save location or file type changes.
const GuideRow BUILDING_LEFT[] = {
    H("BLOCK PLACEMENT"),
    L("RMB - place the selected hotbar block"),
    L("LMB - break block (hold to mine)"),
    L("Scroll - cycle hotbar slot"),
    N(S::Amber, "Creative mode (Tab): unlimited blocks, no mining delay"),
    H("CUBOID CONSTRUCT TOOL"),
    L("1. Stand at one corner - press F6 (Corner A)"),
    L("2. Walk to opposite corner - press F7 (Corner B)"),
    L("3. Press F8 to save selection as a .vcs file"),
    L("Files saved to ~/.config/Brackenhold/constructs"),
    N(S::Green, "Appear automatically in world-creation screen"),
    K("F6", "Mark Corner A"),
    K("F7", "Mark Corner B"),
    K("F8", "Save to .vcs file"),
    H("CRAFTING"),
    L("Open inventory (T) and use the crafting grid"),
    L("Place a Crafting Table for 3x3 recipes"),
    L("Anvil - repair and upgrade equipment"),
    L("Furnace - smelt ores into ingots and coal lumps"),
    L("Cauldron - brew potions from herbs and fish"),
    L("SpellForge - combine gems into enchantments"),
};

// The title ladder takes two green rows, the second indented by two spaces to read as a
// continuation. Words in angle brackets are placeholders shown to the player exactly as written;
// nothing here fills them in.
const GuideRow BUILDING_RIGHT[] = {
    H("HOME DEED & HOUSING"),
    L("Place a Home Deed block to claim a region"),
    L("Enclosed volume auto-scanned - up to 3000 blocks"),
    L("Press E on the deed to view region info"),
    L("/home         - teleport home"),
    L("/home invite <player>  - grant access"),
    L("/home lock    - eject non-guests"),
    N(S::Green, "Home title upgrades with decor score:"),
    N(S::Green, "  Shack < Cabin < Cottage < Manor < Estate"),
    H("TRADE POST (Guild)"),
    L("Place a Trade Post block inside your guild territory"),
    L("/trade link <guildA> <guildB>  - create supply route"),
    L("/trade blockade <A> <B>        - tax the route"),
    L("/trade list                    - show all routes"),
    N(S::Amber, "Blockade tax is paid to your coin bag each colony tick"),
};

// The commands /guild create, /guild invite and /war declare appear again in TUTORIAL_RIGHT, the
// last with other placeholder words. A change to their syntax therefore touches both tables.
const GuideRow SOCIAL_LEFT[] = {
    H("GUILDS"),
    L("/guild create <name>  - found a guild"),
    L("/guild invite <player>       - invite player"),
    L("/guild kick   <player>       - remove member"),
    L("/guild promote <player>      - raise rank"),
    L("/guild info                  - colony stats"),
    N(S::Green, "Colony simulates food/wealth/housing each 2 minutes"),
    N(S::Green, "Guild level rises with influence; max level = 10"),
    H("GUILD WARS"),
    L("/war declare <attackerID> <defenderID>"),
    L("/war list  - show active wars and scores"),
    L("War score: +1 per enemy guard killed"),
    N(S::Orange, "War reroutes merchant caravans around conflict zones"),
    H("QUESTS & NPCS"),
    L("Press E on an NPC to open its menu and talk"),
    L("NPCs offer quests - accept to track progress"),
    L("Quest types: Kill / Collect / Deliver / Explore"),
    N(S::Green, "Rewards: Coins, XP, items"),
    N(S::Green, "Mentor NPC follows during quests with contextual tips"),
};

// Intervals such as 10 and 5 minutes and the ladder of roles are typed in as text. Changing those
// values in the game does not change this table, so the two have to be edited together.
const GuideRow SOCIAL_RIGHT[] = {
    H("CARAVANS & TRADE"),
    L("Merchant caravans spawn every ~10 minutes"),
    L("Come from houses, dungeons, or open roads"),
    L("Press E on a merchant to trade with them"),
    N(S::Amber, "Stock rotates every 5 minutes - buy early!"),
    L("Guards turn hostile if the caravan is ambushed"),
    H("PERMISSIONS & GROUPS"),
    L("/group create <name>  - create a player group"),
    L("/group add <player>   - add member"),
    L("/region allow <group> - let group build in region"),
    N(S::Green, "Roles: Owner > Admin > Moderator > Member > Player > Banned"),
    H("MULTIPLAYER"),
    L("Host: launch server from main menu"),
    L("Join: enter server IP from main menu"),
    L("F1 shows player roster when connected"),
    L("Proximity chat (speech bubbles above NPCs/players)"),
};

// Depths are set by hand in a fixed rhythm: 20 from a heading to its first line, 18 between lines,
// 28 from the last line to the next heading. So 56, 76, 94, then 122 for STEP 1. A line added in
// the middle means raising the depths after it by 18, or two rows share a place.
const GuideRow TUTORIAL_LEFT[] = {
    At(56, S::Heading, "WELCOME TO BRACKENHOLD"),
    At(76, S::White, "You spawn in a small starter village."),
    At(94, S::LightGreen, "Goal: survive, build, push the colony frontier outward."),
    At(122, S::Heading, "STEP 1 - FIRST MINUTES"),
    At(142, S::Line, "Look around with the mouse. Move with W A S D."),
    At(160, S::Line, "T = open inventory.  1-9 = hotbar slots."),
    At(178, S::Line, "Hold LMB on a block to mine it."),
    At(196, S::Line, "RMB = place selected block."),
    At(214, S::Amber, "Ladders: W or Space = climb up.  S = climb down."),
    At(242, S::Heading, "STEP 2 - GATHER & CRAFT"),
    At(262, S::Line, "Mine trees (Wood) and stone (Cobblestone)."),
    At(280, S::Line, "Open inventory (T) and drag materials to craft."),
    At(298, S::Line, "Place a Crafting Table for bigger recipes."),
    At(316, S::Line, "Furnace: smelt ores into ingots and coal lumps."),
    At(334, S::Line, "Craft Iron Sword + Armour for combat."),
    At(362, S::Heading, "STEP 3 - EXPLORE & FIGHT"),
    At(382, S::Line, "Walk away from spawn - the world is infinite."),
    At(400, S::Line, "E on an NPC = talk and receive quests."),
    At(418, S::Line, "Combat: LMB attack.  RMB = use potion."),
    At(436, S::Gold, "Find Pirate Ships on the ocean - board and loot."),
    At(454, S::Orange, "Die? Respawn at home with 30s invincibility."),
};

// Keeps the same steps of 20, 18 and 28 as TUTORIAL_LEFT, though its headings fall at other
// depths. Both tables start at 56 and end at 454, so the two columns finish level; lengthening one
// breaks that.
const GuideRow TUTORIAL_RIGHT[] = {
    At(56, S::Heading, "STEP 4 - DUNGEONS & LOOT"),
    At(76, S::Line, "Find a Tundra Catacomb (stone arch on snow)."),
    At(94, S::Line, "Descend - multiple randomly generated floors."),
    At(112, S::Orange, "Traps! Find the Trap Lever to disable them."),
    At(130, S::Line, "Loot chests in side rooms. Boss on deepest floor."),
    At(148, S::Amber, "Kill the boss for legendary gear."),
    At(176, S::Heading, "STEP 5 - BUILD A HOME"),
    At(196, S::Line, "Enclose walls + floor + ceiling."),
    At(214, S::Line, "Place a Home Deed block inside to claim it."),
    At(232, S::Line, "Add decor (fireplace, lamps) to upgrade title."),
    At(250, S::Orange, "/home lock  to keep visitors out."),
    At(278, S::Heading, "STEP 6 - GUILD & TRADE"),
    At(298, S::Line, "/guild create <name>  to found a guild."),
    At(316, S::Line, "/guild invite <player>  to recruit."),
    At(334, S::Line, "Place Trade Posts, link guilds for resource flow."),
    At(352, S::Orange, "/war declare <you> <them>  to wage war."),
    At(380, S::Heading, "STEP 7 - PUSH THE FRONTIER"),
    At(400, S::Line, "Pioneer NPCs explore outward automatically."),
    At(418, S::Orange, "Mobs get harder the farther from spawn."),
    At(436, S::Orange, "World Bosses guard each biome."),
    At(454, S::LightGreen, "Defeat them all - conquer the wilderness!"),
};

// Taking the array by reference lets the compiler deduce its length, so the count follows the
// table when rows are added: WORLD_RIGHT gives 16. A plain pointer would not compile here. The
// result points into the table, which lives as long as the program.
template <size_t N> GuideColumn col(const GuideRow (&rows)[N]) { return {rows, static_cast<int>(N)}; }

}  // namespace

// The order has to match the rows of cols in guideColumn, because a tab number indexes both. If
// GUIDE_TAB_COUNT grew without a new name, the extra entry would be a null pointer; if it shrank,
// the list would no longer compile.
const char* const GUIDE_TAB_NAMES[GUIDE_TAB_COUNT] = {"Keys", "World", "Combat", "Building", "Social", "Tutorial"};

// Looks up one column of one tab, with column 0 for left and 1 for right: tab 2, column 1 is
// COMBAT_RIGHT. It hands back a pointer and a count, so the rows themselves are never copied.
GuideColumn guideColumn(int tab, int column) {
    // Static, so the table is set up once and not on every call.
    static const GuideColumn cols[GUIDE_TAB_COUNT][2] = {
        {col(KEYS_LEFT), col(KEYS_RIGHT)},         {col(WORLD_LEFT), col(WORLD_RIGHT)},
        {col(COMBAT_LEFT), col(COMBAT_RIGHT)},     {col(BUILDING_LEFT), col(BUILDING_RIGHT)},
        {col(SOCIAL_LEFT), col(SOCIAL_RIGHT)},     {col(TUTORIAL_LEFT), col(TUTORIAL_RIGHT)},
    };
    // Checked before indexing, since either number out of range would read past cols. Tab 0 with
    // column 2, for example, gives a null pointer with a count of 0, and a loop over the count
    // then does nothing.
    if (tab < 0 || tab >= GUIDE_TAB_COUNT || column < 0 || column > 1) return {nullptr, 0};
    return cols[tab][column];
}
