// The compute mesher's program: one invocation per block column emits every
// visible cube face with corner ambient occlusion.
#include "render/compute_mesher.h"

const char* const meshComputeSrc = R"(#version 430 core
layout(local_size_x = 1, local_size_y = 1, local_size_z = 1) in;
layout(std430, binding = 0) readonly buffer BlockData { uint blocks[]; };
layout(std430, binding = 1) buffer FaceOut { uint faceCount; float verts[]; };
layout(std430, binding = 2) readonly buffer TileTable { vec4 tileUVs[]; };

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

void putVertex(uint base, int v, vec3 p, vec2 t, float ao, float n) {
    uint o = base + uint(v) * 7u;
    verts[o + 0u] = p.x;
    verts[o + 1u] = p.y;
    verts[o + 2u] = p.z;
    verts[o + 3u] = t.x;
    verts[o + 4u] = t.y;
    verts[o + 5u] = ao;
    verts[o + 6u] = n;
}

void emitFace(vec3 p0, vec3 p1, vec3 p2, vec3 p3, vec2 t0, vec2 t1, vec2 t2, vec2 t3,
              vec4 ao, float n) {
    uint i = atomicAdd(faceCount, 1u);
    if (i >= MAX_FACES) return;
    uint base = i * 28u;
    putVertex(base, 0, p0, t0, ao.x, n);
    putVertex(base, 1, p1, t1, ao.y, n);
    putVertex(base, 2, p2, t2, ao.z, n);
    putVertex(base, 3, p3, t3, ao.w, n);
}

// Texture corners as the CPU meshers lay them (so a chunk looks the same
// whichever mesher built it): r = (u0, v0, u1, v1); on the top u follows +x
// and v +z, on the bottom u +x and v -z, on the sides v0 is the block's lower
// edge and u runs counter-clockwise seen from outside.
void main() {
    int lx = int(gl_GlobalInvocationID.x), lz = int(gl_GlobalInvocationID.y);
    if (lx >= CW || lz >= CD) return;
    for (int y = 0; y < CH; ++y) {
        uint kind = getBlock(lx, y, lz);
        if (!isSolid(kind)) continue;
        uint t = min(kind, 511u);
        vec4 side = tileUVs[t * 3u], top = tileUVs[t * 3u + 1u], bot = tileUVs[t * 3u + 2u];
        ivec3 b = ivec3(lx, y, lz);
        float x0 = float(lx), x1 = float(lx + 1), y0 = float(y), y1 = float(y + 1), z0 = float(lz), z1 = float(lz + 1);
        if (!isSolid(getBlock(lx, y + 1, lz))) {
            vec4 r = top;
            vec4 ao = vec4(calcAO(b, ivec3(1, 1, 0), ivec3(0, 1, -1), ivec3(1, 1, -1)),
                           calcAO(b, ivec3(-1, 1, 0), ivec3(0, 1, -1), ivec3(-1, 1, -1)),
                           calcAO(b, ivec3(-1, 1, 0), ivec3(0, 1, 1), ivec3(-1, 1, 1)),
                           calcAO(b, ivec3(1, 1, 0), ivec3(0, 1, 1), ivec3(1, 1, 1)));
            emitFace(vec3(x1, y1, z0), vec3(x0, y1, z0), vec3(x0, y1, z1), vec3(x1, y1, z1),
                     r.zy, r.xy, r.xw, r.zw, ao, 0.0);
        }
        if (!isSolid(getBlock(lx, y - 1, lz))) {
            vec4 r = bot;
            emitFace(vec3(x0, y0, z0), vec3(x1, y0, z0), vec3(x1, y0, z1), vec3(x0, y0, z1),
                     r.xw, r.zw, r.zy, r.xy, vec4(1.0), 1.0);
        }
        if (!isSolid(getBlock(lx + 1, y, lz))) {
            vec4 r = side;
            vec4 ao = vec4(calcAO(b, ivec3(1, 0, -1), ivec3(1, -1, 0), ivec3(1, -1, -1)),
                           calcAO(b, ivec3(1, 0, -1), ivec3(1, 1, 0), ivec3(1, 1, -1)),
                           calcAO(b, ivec3(1, 0, 1), ivec3(1, 1, 0), ivec3(1, 1, 1)),
                           calcAO(b, ivec3(1, 0, 1), ivec3(1, -1, 0), ivec3(1, -1, 1)));
            emitFace(vec3(x1, y0, z0), vec3(x1, y1, z0), vec3(x1, y1, z1), vec3(x1, y0, z1),
                     r.xy, r.xw, r.zw, r.zy, ao, 2.0);
        }
        if (!isSolid(getBlock(lx - 1, y, lz))) {
            vec4 r = side;
            vec4 ao = vec4(calcAO(b, ivec3(-1, 0, 1), ivec3(-1, -1, 0), ivec3(-1, -1, 1)),
                           calcAO(b, ivec3(-1, 0, 1), ivec3(-1, 1, 0), ivec3(-1, 1, 1)),
                           calcAO(b, ivec3(-1, 0, -1), ivec3(-1, 1, 0), ivec3(-1, 1, -1)),
                           calcAO(b, ivec3(-1, 0, -1), ivec3(-1, -1, 0), ivec3(-1, -1, -1)));
            emitFace(vec3(x0, y0, z1), vec3(x0, y1, z1), vec3(x0, y1, z0), vec3(x0, y0, z0),
                     r.xy, r.xw, r.zw, r.zy, ao, 3.0);
        }
        if (!isSolid(getBlock(lx, y, lz - 1))) {
            vec4 r = side;
            vec4 ao = vec4(calcAO(b, ivec3(-1, 0, -1), ivec3(0, -1, -1), ivec3(-1, -1, -1)),
                           calcAO(b, ivec3(-1, 0, -1), ivec3(0, 1, -1), ivec3(-1, 1, -1)),
                           calcAO(b, ivec3(1, 0, -1), ivec3(0, 1, -1), ivec3(1, 1, -1)),
                           calcAO(b, ivec3(1, 0, -1), ivec3(0, -1, -1), ivec3(1, -1, -1)));
            emitFace(vec3(x0, y0, z0), vec3(x0, y1, z0), vec3(x1, y1, z0), vec3(x1, y0, z0),
                     r.xy, r.xw, r.zw, r.zy, ao, 4.0);
        }
        if (!isSolid(getBlock(lx, y, lz + 1))) {
            vec4 r = side;
            vec4 ao = vec4(calcAO(b, ivec3(1, 0, 1), ivec3(0, -1, 1), ivec3(1, -1, 1)),
                           calcAO(b, ivec3(1, 0, 1), ivec3(0, 1, 1), ivec3(1, 1, 1)),
                           calcAO(b, ivec3(-1, 0, 1), ivec3(0, 1, 1), ivec3(-1, 1, 1)),
                           calcAO(b, ivec3(-1, 0, 1), ivec3(0, -1, 1), ivec3(-1, -1, 1)));
            emitFace(vec3(x1, y0, z1), vec3(x1, y1, z1), vec3(x0, y1, z1), vec3(x0, y0, z1),
                     r.xy, r.xw, r.zw, r.zy, ao, 5.0);
        }
    }
}
)";
