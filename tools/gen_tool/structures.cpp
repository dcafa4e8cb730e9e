/*
 * Carries out the two structure commands: listing the structures near a point, and searching seeds
 * for one with a wanted structure near spawn. Both build a WorldConfig in the same order, first
 * the starting settings and then each flag on top, before handing it to the structure search. Flag
 * parsing shares an index that moves past a flag's value and a `bad` mark that the commands test
 * after each flag.
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "gen_tool/structure_commands.h"
#include "ui/frontend/menu.h"
#include "world/gen/structures/structure_list.h"
#include "world/world.h"

const char* const STRUCTURE_SETTINGS_USAGE =
    "[--screen] [--seed N] [--water-level N] [--biome-size F] [--pyramid-rarity N]\n"
    "        [--crater-chance N] [--spire-chance N]\n"
    "        [--black-rarity N] [--white-rarity N] [--sunken-rarity N] [--pirate-rarity N]\n"
    "        [--catacomb-rarity N] [--no-starter] [--no-dungeons]\n"
    "        [--tower-rarity N] [--keep-rarity N] [--lighthouse-rarity N]";

namespace {
// The whole text must be a number: an empty string fails on *s and trailing characters fail on
// *end, so "12x" is refused. Overflow needs no errno test, because strtol then returns a limit of
// long, which lies outside the accepted range. `out` is written only on success, which lets
// callers keep their defaults.
bool readInt(const char* s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < -100000000L || v > 100000000L) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

// A seed is any 32-bit int, as the create-world screen takes it: coordinates
// and counts keep readInt's narrower range, a seed needs the whole one.
bool readSeed(const char* s, int& out) {
    // strtoll sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good seed fail.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s, &end, 10);
    if (!*s || *end || errno == ERANGE || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(v);
    return true;
}

namespace {
// The settings to start from: with --screen anywhere among the arguments,
// those of the create-world screen with its controls untouched (its terrain
// scale and rarities are not the bare defaults), so a seed found here is one
// a player's world of that seed has; the other flags change them.
WorldConfig startingSettings(int argc, char** argv, int first) {
    // Looked for ahead of the other flags because it replaces the whole config: in "--seed 5
    // --screen", applying it in turn would wipe out the seed.
    for (int i = first; i < argc; ++i)
        if (std::string(argv[i]) == "--screen") return Menu().getWorldConfig();
    return WorldConfig();
}

// Reads the settings flag at argv[i] (and its value); false when it is none.
bool readSetting(int argc, char** argv, int& i, WorldConfig& cfg, bool& bad) {
    const std::string a = argv[i];
    // Already applied by startingSettings; accepted here so that it is not taken for an unknown
    // flag.
    if (a == "--screen") return true;
    // The comma operator makes the assignment first and then returns true.
    if (a == "--no-starter") return cfg.starterStructures = false, true;
    if (a == "--no-dungeons") return cfg.dungeonsAndRuins = false, true;
    if (a == "--biome-size") {
        char* end = nullptr;
        if (i + 1 < argc) cfg.biomeSize = std::strtof(argv[i + 1], &end);
        // The missing-value test comes first because `end` is still null then and must not be
        // read. Writing the range as a negated condition also refuses NaN, which fails every
        // comparison.
        if (i + 1 >= argc || end == argv[i + 1] || *end || !(cfg.biomeSize >= 0.0f && cfg.biomeSize <= 1.0f))
            bad = true;
        ++i;
        return true;
    }
    if (a == "--seed") {
        if (i + 1 >= argc || !readSeed(argv[i + 1], cfg.seed)) bad = true;
        ++i;
        return true;
    }
    // The remaining flags all take one integer, so the chain only picks the target field and a
    // single parse below serves them all.
    int* field = nullptr;
    if (a == "--water-level") field = &cfg.waterLevel;
    else if (a == "--crater-chance") field = &cfg.skyCraterChance;
    else if (a == "--spire-chance") field = &cfg.geodeSpireChance;
    else if (a == "--black-rarity") field = &cfg.blackSanctuaryRarity;
    else if (a == "--white-rarity") field = &cfg.whiteSanctuaryRarity;
    else if (a == "--sunken-rarity") field = &cfg.sunkenShipRarity;
    else if (a == "--pirate-rarity") field = &cfg.pirateShipRarity;
    else if (a == "--pyramid-rarity") field = &cfg.pyramidRarity;
    else if (a == "--catacomb-rarity") field = &cfg.catacombRarity;
    else if (a == "--tower-rarity") field = &cfg.guardTowerRarity;
    else if (a == "--keep-rarity") field = &cfg.rookKeepRarity;
    else if (a == "--lighthouse-rarity") field = &cfg.lighthouseRarity;
    else return false;
    if (i + 1 >= argc || !readInt(argv[i + 1], *field)) bad = true;
    ++i;
    return true;
}

void print(const StructureRecord& r) {
    std::printf("%s %d %d %d extent %d\n", r.kind.c_str(), r.x, r.y, r.z, r.extent);
}

// Exact, case-sensitive match against the generator's own list, so a misspelt kind is refused at
// once instead of costing a full search that finds nothing.
bool knownKind(const std::string& k) {
    for (const std::string& s : structureKinds())
        if (s == k) return true;
    return false;
}
}  // namespace

// Checks the three numbers before any option, then prints one line per structure found. An empty
// result is still success and returns 0, unlike the seed search.
int structuresCommand(int argc, char** argv) {
    int x = 0, z = 0, radius = 0;
    if (argc < 5 || !readInt(argv[2], x) || !readInt(argv[3], z) || !readInt(argv[4], radius) ||
        radius < 0 || radius > 100000) {
        std::fprintf(stderr, "dm_gentool structures: <x> <z> <radius 0..100000> expected\n");
        return 2;
    }
    auto w = std::make_unique<World>();
    // Options begin at argument 5, after x, z and radius. The config must be complete before
    // structuresNear reads the world.
    w->config = startingSettings(argc, argv, 5);
    bool bad = false;
    for (int i = 5; i < argc; ++i)
        if (!readSetting(argc, argv, i, w->config, bad) || bad) {
            std::fprintf(stderr, "dm_gentool structures: bad option %s\n", argv[i]);
            return 2;
        }
    for (const StructureRecord& r : structuresNear(*w, x, z, radius)) print(r);
    return 0;
}

// Unless --from and --tries say otherwise, the search starts at seed 1 and makes 1000 tries. The
// exit code tells a script the outcome: 0 for a seed found, 1 for none, 2 for bad arguments.
int seedsCommand(int argc, char** argv) {
    int distance = 0, from = 1, tries = 1000;
    if (argc < 4 || !knownKind(argv[2]) || !readInt(argv[3], distance) || distance < 0 || distance > 100000) {
        std::fprintf(stderr, "dm_gentool seeds: <kind> <distance 0..100000> expected; kinds:");
        for (const std::string& k : structureKinds()) std::fprintf(stderr, " \"%s\"", k.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    WorldConfig cfg = startingSettings(argc, argv, 4);
    bool bad = false;
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        // These two belong to the search and not to the world settings, so they are handled before
        // readSetting. Without a value they fall through to it, are unknown there and end as a bad
        // option.
        if ((a == "--from" || a == "--tries") && i + 1 < argc) {
            ++i;
            // A starting seed may be any 32-bit int, while the number of tries keeps the narrower
            // range of readInt.
            if (!(a == "--from" ? readSeed(argv[i], from) : readInt(argv[i], tries))) bad = true;
        } else if (!readSetting(argc, argv, i, cfg, bad)) {
            bad = true;
        }
        // Tested after every option, so the message names the one that failed; --tries 0 is
        // refused here too, as it would search nothing.
        if (bad || tries < 1) {
            std::fprintf(stderr, "dm_gentool seeds: bad option %s\n", a.c_str());
            return 2;
        }
    }
    StructureRecord found;
    const auto seed = findSeedWithStructure(cfg, argv[2], distance, from, tries, &found);
    // `found` is printed only past this point, once a seed is known to exist.
    if (!seed) {
        std::printf("no seed of %d from %d has a %s within %d of spawn\n", tries, from, argv[2], distance);
        return 1;
    }
    std::printf("seed %d: ", *seed);
    print(found);
    return 0;
}
