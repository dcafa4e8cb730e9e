/*
 * Works out where a construct would be placed among a world file's chunks and compares its blocks
 * there with what the file holds. The saved chunks are first copied into a map by chunk position,
 * and each of them is then tried as the host of a placement under the file's own settings. A
 * construct can reach into neighbouring chunks, which is why the copies must all exist before the
 * first comparison.
 */
#include <cstdio>
#include <map>
#include <memory>

#include "gen_tool/gen_tool.h"
#include "world/constructs/construct_loader.h"
#include "world/gen/gen_noise.h"
#include "world/gen/structures/user_constructs.h"
#include "world/world.h"

int checkConstructs(const std::string& worldPath, const std::string& constructPath, int rarity, int biome) {
    World w;
    if (!loadWorldFile(w, worldPath)) return 2;
    ConstructDef def;
    if (!ConstructLoader::load(constructPath, def)) {
        std::fprintf(stderr, "dm_gentool: cannot read the construct file %s\n", constructPath.c_str());
        return 2;
    }
    WorldConfig::ConstructPlacement p;
    p.name = constructPath;  // the path string is the hash's input: pass it as the game listed it
    p.rarity = rarity;
    p.biome = biome;

    std::map<std::pair<int, int>, std::unique_ptr<Chunk>> file;
    forEachFileChunk(w, [&](const Chunk& c) {
        auto copy = std::make_unique<Chunk>(c.pos);
        // Only block ids are copied; the comparison below looks at nothing else.
        for (int i = 0; i < CHUNK_CELLS; ++i) copy->set(i, c.get(i));
        file[{c.pos.x, c.pos.z}] = std::move(copy);
    });
    GenNoise& n = GenNoise::forThisThread();
    int placements = 0, differing = 0;
    long checked = 0;
    for (const auto& [key, host] : file) {
        const ConstructSite s = constructSite(p, key.first, key.second, n, w.config);
        if (s.verdict != ConstructSite::Placed) continue;
        ++placements;
        // The site's x and z are local to the host chunk while its y is a world height. Taking the
        // anchor off gives the construct's lowest corner: host 2, rx 5 and anchorX 3 give x0 = 32
        // + 5 - 3 = 34.
        const int x0 = 16 * key.first + s.rx - def.anchorX, y0 = s.ry - def.anchorY;
        const int z0 = 16 * key.second + s.rz - def.anchorZ;
        std::map<std::pair<int, int>, int> spans;
        int inFile = 0, bad = 0;
        for (int z = 0; z < def.sizeZ; ++z)
            for (int y = 0; y < def.sizeY; ++y)
                for (int x = 0; x < def.sizeX; ++x) {
                    // Construct blocks run x first, then y, then z: in a 4 x 3 x 2 construct, (1,
                    // 2, 1) is at 1 + 4 * (2 + 3 * 1) = 21.
                    const BlockType want = def.blocks[x + def.sizeX * (y + def.sizeY * z)];
                    const int wx = x0 + x, wy = y0 + y, wz = z0 + z;
                    if (want == B_AIR || wy < 0 || wy >= CHUNK_H) continue;
                    int cx, cz, lx, lz;
                    worldToChunk(wx, wz, cx, cz, lx, lz);
                    auto it = file.find({cx, cz});
                    // A cell outside the saved chunks counts neither as checked nor as differing,
                    // so a placement at the edge of the file is judged by its saved part alone.
                    if (it == file.end()) continue;  // not saved
                    ++spans[{cx, cz}];
                    ++inFile;
                    if (it->second->get(cellIndex(lx, wy, lz)) != want) ++bad;
                }
        std::printf("placement %d %d %d host %d %d cells %d differing %d chunks %zu\n", x0 + def.anchorX, s.ry,
                    z0 + def.anchorZ, key.first, key.second, inFile, bad, spans.size());
        checked += inFile;
        differing += bad;
    }
    std::printf("placements %d cells %ld differing %d\n", placements, checked, differing);
    return differing ? 1 : 0;
}
