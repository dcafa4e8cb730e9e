// The compute mesher's program: one invocation per block column emits every
// visible cube face with corner ambient occlusion.
#include "render/compute_mesher.h"

// The block buffer is a 18 x 256 x 18 grid, one block wider than the chunk on each horizontal
// side, so faces and corner shade at the chunk's edge can look at the neighbours. Two 16-bit ids
// share a word: block (0, 0, 0) has index 256 * 18 + 1 = 4609, the high half of word 2304. Heights
// outside 0 to 255 read as 0, so the chunk's top and bottom faces are emitted. Horizontal
// positions are not range checked and must stay within -1 to 16. Ids 0, 4 and 80 emit no faces and
// hide none.
const char* const meshComputeSrc = R"(#version 430 core
layout(local_size_x = 1, local_size_y = 1, local_size_z = 1) in;
layout(std430, binding = 0) readonly buffer BlockData { uint blocks[]; };
layout(std430, binding = 1) buffer FaceOut { uint faceCount; uint words[]; };
layout(std430, binding = 2) readonly buffer TileTable { uint tileCells[]; };

const int CW = 16;
const int CH = 256;
const int CD = 16;
const uint MAX_FACES = 131072u;

uint getBlock(int x, int y, int z) {
    if (y < 0 || y >= CH) return 0u;
    int idx = ((x + 1) * CH + y) * (CD + 2) + (z + 1);
    uint w = blocks[idx >> 1];
    return (idx & 1) == 0 ? (w & 0xFFFFu) : (w >> 16);
}

bool isSolid(uint k) { return k != 0u && k != 4u && k != 80u; }

float solidAt(ivec3 p) { return isSolid(getBlock(p.x, p.y, p.z)) ? 1.0 : 0.0; }

// Two solid edge neighbours close the corner whatever the diagonal holds.
float calcAO(ivec3 b, ivec3 s1, ivec3 s2, ivec3 c) {
    float a = solidAt(b + s1), e = solidAt(b + s2), d = solidAt(b + c);
    if (a > 0.5 && e > 0.5) return 0.0;
    return 1.0 - (a + e + d) / 3.0;
}

// Tile corners as uv bits (u far edge, v far edge).
const uvec2 U0V0 = uvec2(0u, 0u), U0V1 = uvec2(0u, 1u), U1V1 = uvec2(1u, 1u), U1V0 = uvec2(1u, 0u);

// A chunk vertex (world/chunk_vertex.h): chunk-local corner, uv corner bits,
// normal id, tile cell and shade. Compute-meshed faces keep the whole atlas
// as their tile bounds, so they draw as the float records they replace.
void putVertex(uint base, int v, vec3 p, uvec2 t, float ao, uint n, uint tile) {
    uint o = base + uint(v) * 3u;
    words[o + 0u] = uint(p.x) | (uint(p.z) << 5u) | (n << 10u) | (t.x << 13u) | (t.y << 14u) | (1u << 15u) |
                    (tile << 17u);
    words[o + 1u] = uint(p.y);
    words[o + 2u] = floatBitsToUint(ao);
}

void emitFace(vec3 p0, vec3 p1, vec3 p2, vec3 p3, uvec2 t0, uvec2 t1, uvec2 t2, uvec2 t3,
              vec4 ao, uint n, uint tile) {
    uint i = atomicAdd(faceCount, 1u);
    if (i >= MAX_FACES) return;
    uint base = i * 12u;
    putVertex(base, 0, p0, t0, ao.x, n, tile);
    putVertex(base, 1, p1, t1, ao.y, n, tile);
    putVertex(base, 2, p2, t2, ao.z, n, tile);
    putVertex(base, 3, p3, t3, ao.w, n, tile);
}

// Texture corners as the CPU meshers lay them (so a chunk looks the same
// whichever mesher built it); on the top u follows +x
// and v +z, on the bottom u +x and v -z, on the sides v0 is the block's lower
// edge and u runs counter-clockwise seen from outside.
void main() {
    int lx = int(gl_GlobalInvocationID.x), lz = int(gl_GlobalInvocationID.y);
    if (lx >= CW || lz >= CD) return;
    for (int y = 0; y < CH; ++y) {
        uint kind = getBlock(lx, y, lz);
        if (!isSolid(kind)) continue;
        uint t = min(kind, 511u);
        uint side = tileCells[t * 3u], top = tileCells[t * 3u + 1u], bot = tileCells[t * 3u + 2u];
        ivec3 b = ivec3(lx, y, lz);
        float x0 = float(lx), x1 = float(lx + 1), y0 = float(y), y1 = float(y + 1), z0 = float(lz), z1 = float(lz + 1);
        if (!isSolid(getBlock(lx, y + 1, lz))) {
            uint r = top;
            vec4 ao = vec4(calcAO(b, ivec3(1, 1, 0), ivec3(0, 1, -1), ivec3(1, 1, -1)),
                           calcAO(b, ivec3(-1, 1, 0), ivec3(0, 1, -1), ivec3(-1, 1, -1)),
                           calcAO(b, ivec3(-1, 1, 0), ivec3(0, 1, 1), ivec3(-1, 1, 1)),
                           calcAO(b, ivec3(1, 1, 0), ivec3(0, 1, 1), ivec3(1, 1, 1)));
            emitFace(vec3(x1, y1, z0), vec3(x0, y1, z0), vec3(x0, y1, z1), vec3(x1, y1, z1),
                     U1V0, U0V0, U0V1, U1V1, ao, 0u, r);
        }
        if (!isSolid(getBlock(lx, y - 1, lz))) {
            uint r = bot;
            emitFace(vec3(x0, y0, z0), vec3(x1, y0, z0), vec3(x1, y0, z1), vec3(x0, y0, z1),
                     U0V1, U1V1, U1V0, U0V0, vec4(1.0), 1u, r);
        }
        if (!isSolid(getBlock(lx + 1, y, lz))) {
            uint r = side;
            vec4 ao = vec4(calcAO(b, ivec3(1, 0, -1), ivec3(1, -1, 0), ivec3(1, -1, -1)),
                           calcAO(b, ivec3(1, 0, -1), ivec3(1, 1, 0), ivec3(1, 1, -1)),
                           calcAO(b, ivec3(1, 0, 1), ivec3(1, 1, 0), ivec3(1, 1, 1)),
                           calcAO(b, ivec3(1, 0, 1), ivec3(1, -1, 0), ivec3(1, -1, 1)));
            emitFace(vec3(x1, y0, z0), vec3(x1, y1, z0), vec3(x1, y1, z1), vec3(x1, y0, z1),
                     U0V0, U0V1, U1V1, U1V0, ao, 2u, r);
        }
        if (!isSolid(getBlock(lx - 1, y, lz))) {
            uint r = side;
            vec4 ao = vec4(calcAO(b, ivec3(-1, 0, 1), ivec3(-1, -1, 0), ivec3(-1, -1, 1)),
                           calcAO(b, ivec3(-1, 0, 1), ivec3(-1, 1, 0), ivec3(-1, 1, 1)),
                           calcAO(b, ivec3(-1, 0, -1), ivec3(-1, 1, 0), ivec3(-1, 1, -1)),
                           calcAO(b, ivec3(-1, 0, -1), ivec3(-1, -1, 0), ivec3(-1, -1, -1)));
            emitFace(vec3(x0, y0, z1), vec3(x0, y1, z1), vec3(x0, y1, z0), vec3(x0, y0, z0),
                     U0V0, U0V1, U1V1, U1V0, ao, 3u, r);
        }
        if (!isSolid(getBlock(lx, y, lz - 1))) {
            uint r = side;
            vec4 ao = vec4(calcAO(b, ivec3(-1, 0, -1), ivec3(0, -1, -1), ivec3(-1, -1, -1)),
                           calcAO(b, ivec3(-1, 0, -1), ivec3(0, 1, -1), ivec3(-1, 1, -1)),
                           calcAO(b, ivec3(1, 0, -1), ivec3(0, 1, -1), ivec3(1, 1, -1)),
                           calcAO(b, ivec3(1, 0, -1), ivec3(0, -1, -1), ivec3(1, -1, -1)));
            emitFace(vec3(x0, y0, z0), vec3(x0, y1, z0), vec3(x1, y1, z0), vec3(x1, y0, z0),
                     U0V0, U0V1, U1V1, U1V0, ao, 4u, r);
        }
        if (!isSolid(getBlock(lx, y, lz + 1))) {
            uint r = side;
            vec4 ao = vec4(calcAO(b, ivec3(1, 0, 1), ivec3(0, -1, 1), ivec3(1, -1, 1)),
                           calcAO(b, ivec3(1, 0, 1), ivec3(0, 1, 1), ivec3(1, 1, 1)),
                           calcAO(b, ivec3(-1, 0, 1), ivec3(0, 1, 1), ivec3(-1, 1, 1)),
                           calcAO(b, ivec3(-1, 0, 1), ivec3(0, -1, 1), ivec3(-1, -1, 1)));
            emitFace(vec3(x1, y0, z1), vec3(x1, y1, z1), vec3(x0, y1, z1), vec3(x0, y0, z1),
                     U0V0, U0V1, U1V1, U1V0, ao, 5u, r);
        }
    }
}
)";
