/*
 * Darkens top faces under nearby leaves and gives each thread one lazily created context to reuse.
 */
#include "world/mesh/mesh_context.h"

#include <memory>

float MeshContext::leafShade(int lx, int y, int lz) const {
    float sum = 0.0f;
    for (int d = 1; d <= 4 && y + 1 + d < CHUNK_H; ++d) {
        const int layer = y + 1 + d;
        static constexpr int BITS3[8] = {0, 1, 1, 2, 1, 2, 2, 3};
        int count = 0;
        // Mask indices are padded by one, so px covers columns lx - 1 to lx + 1.
        for (int px = lx; px <= lx + 2; ++px) count += BITS3[(leaf[px][layer] >> lz) & 7u];
        const float add = 0.18f / static_cast<float>(d);
        for (int i = 0; i < count; ++i) sum += add;
    }
    // Three leaves at d = 1 already sum to 0.54, capped here to 0.42.
    return 1.0f - (sum < 0.42f ? sum : 0.42f);
}

MeshContext& threadMeshContext() {
    thread_local std::unique_ptr<MeshContext> ctx;
    if (!ctx) ctx = std::make_unique<MeshContext>();
    return *ctx;
}
