#pragma once
// Small scenes for the effects tests: empty chunks, cells written directly,
// and a chunk meshed and handed over as the game does it.
#include <gtest/gtest.h>

#include "render/mesh_upload.h"
#include "support/world_fixture.h"

inline void meshAndUpload(World& w, int cx, int cz) {
    Chunk* c = addChunk(w, cx, cz);
    ASSERT_TRUE(c->tryClaim());
    w.buildMesh(*c);
    c->release();
    ASSERT_TRUE(uploadFullMesh(w, *c));
}
