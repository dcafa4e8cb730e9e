// The contact sheets of dm_render_snapshot: every tile shows its creature.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <filesystem>

#include <GL/glew.h>

#include "render/creatures/box_batch.h"
#include "render/creatures/character_programs.h"
#include "kit/shader_build.h"
#include "render_snapshot/creature_sheet.h"
#include "support/gl_test_context.h"

namespace {

// Share of a tile's pixels that differ from the plain background.
float coverage(const CreatureSheet& s, const CreatureSheet::Tile& t) {
    // The count starts at zero for each tile, so the result is this tile's own share: in a tile of
    // 100 by 100 pixels, 300 drawn ones give 0.03.
    int drawn = 0;
    for (int y = t.y; y < t.y + s.tileH; ++y)
        for (int x = t.x; x < t.x + s.tileW; ++x) {
            // Pixels lie row by row over the whole sheet, four bytes each, so the step from row to
            // row is the sheet's width and not the tile's. The cast makes the product size_t
            // before it can outgrow an int.
            const uint8_t* p = &s.rgba[(static_cast<size_t>(y) * s.width + x) * 4];
            int diff = 0;
            for (int c = 0; c < 3; ++c) diff += std::abs(p[c] - SHEET_BACKGROUND[c]);
            // The differences of red, green and blue are summed and alpha is left out. A pixel off
            // by 4 in each channel sums to 12 and still counts as background; one more step in any
            // channel makes it drawn.
            if (diff > 12) ++drawn;
        }
    return static_cast<float>(drawn) / static_cast<float>(s.tileW * s.tileH);
}

// Renders each sheet in memory and measures every tile, then has the whole set written to disk and
// looks at the files.
TEST(CreatureSheet, EverySheetDrawsEveryCreatureAndIsWritten) {
    const std::string why = missingDisplay();
    if (!why.empty()) DM_GL_UNAVAILABLE(why);
    for (const NamedSheet& named : creatureSheets()) {
        const auto rows = named.rows();
        CreatureSheet sheet;
        std::string error;
        ASSERT_TRUE(renderCreatureSheet(rows, sheet, error)) << error;
        size_t cells = 0;
        for (const auto& r : rows) cells += r.size();
        // One tile is expected for each creature in the rows. Rows may differ in length, so the
        // cells are summed row by row.
        ASSERT_EQ(sheet.tiles.size(), cells) << named.file;
        for (size_t i = 0; i < sheet.tiles.size(); ++i) {
            const float c = coverage(sheet, sheet.tiles[i]);
            // Framed by its own camera, even a small dark bird with floating accents covers some of its tile.
            EXPECT_GT(c, 0.03f) << named.file << " tile " << i;
            // The upper bound catches a creature that fills its tile: some background has to stay
            // visible around it.
            EXPECT_LT(c, 0.95f) << named.file << " tile " << i;
        }
    }
    // A folder of this run's own: two runs side by side must not wipe each other's sheets.
    char tmpl[] = "/tmp/dm_creature_sheets_XXXXXX";
    // mkdtemp creates the folder and writes its name over the six X's, so the template has to be a
    // writable array, and the path is copied only after the call.
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    std::string error;
    ASSERT_TRUE(writeCreatureSheets(dir, error)) << error;
    for (const NamedSheet& named : creatureSheets()) {
        const auto path = std::filesystem::path(dir) / named.file;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        // The size floor tells a real picture from an empty or barely started file, which
        // existence alone would not.
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    }
    std::filesystem::remove_all(dir);
}

// The boxes drawn the way they were before the GPU built them from records:
// every box expanded to its 36 shaded vertices on the CPU, drawn as plain
// triangles through the same fragment stage, lights and state.
const char* TRIANGLE_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aColor;
uniform mat4 uMVP;
out vec3 vColor;
out vec3 vWorld;
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
    vColor = aColor;
    vWorld = aPos;
}
)";

// Stands in for the box backend: each draw expands its records on the CPU, uploads the vertices
// and draws them. The GL objects are made once and used again by later draws of the same instance.
struct TriangleBoxes {
    GLuint program = 0, vao = 0, vbo = 0;  // built in the sheet's own context, on its first draw
    // Kept between draws so that a later batch can reuse the memory already allocated.
    std::vector<float> vertices;
    void draw(const BoxDraw& d) {
        if (!program) {
            program = linkProgram(TRIANGLE_VS, litFragmentShader(), "triangle boxes");
            glGenVertexArrays(1, &vao);
            glGenBuffers(1, &vbo);
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            // A vertex is six floats, position then colour: the stride is 24 bytes and the colour
            // starts at byte 12, after three floats of 4 bytes.
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(12));
            glEnableVertexAttribArray(1);
        }
        // A failed ASSERT here leaves only this method, not the test that called it, so the test
        // checks the program again after rendering.
        ASSERT_NE(program, 0u);
        // The draw gives its length in floats, not boxes. Box b is read from b * BOX_FLOATS and
        // its triangles are written from b * BOX_TRIANGLE_FLOATS, so boxes keep their order.
        const size_t boxes = d.floats / BOX_FLOATS;
        vertices.resize(boxes * BOX_TRIANGLE_FLOATS);
        for (size_t b = 0; b < boxes; ++b) expandBoxTriangles(d.data + b * BOX_FLOATS, &vertices[b * BOX_TRIANGLE_FLOATS]);
        glUseProgram(program);
        glBindVertexArray(vao);
        // The vertex array remembers the attribute layout but not the GL_ARRAY_BUFFER binding,
        // which the upload below writes through; hence both are bound on each draw.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STREAM_DRAW);
        const BoxLighting& l = d.lighting;
        glUniformMatrix4fv(glGetUniformLocation(program, "uMVP"), 1, GL_FALSE, &d.mvp[0][0]);
        glUniform3f(glGetUniformLocation(program, "uSunDir"), l.sunDir.x, l.sunDir.y, l.sunDir.z);
        glUniform3f(glGetUniformLocation(program, "uSunColor"), l.sunColor.x, l.sunColor.y, l.sunColor.z);
        glUniform1f(glGetUniformLocation(program, "uAmbient"), l.ambient);
        // Lantern data is not passed on by this reference, so a draw with lanterns could not be
        // compared and stops here.
        ASSERT_EQ(l.numLanterns, 0) << "the sheets are lit by the sun alone";
        glUniform1i(glGetUniformLocation(program, "uNumLights"), 0);
        // With culling off, no triangle is dropped for its winding. Culling is on after the draw,
        // whatever it was before.
        glDisable(GL_CULL_FACE);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(boxes * BOX_VERTICES));
        glEnable(GL_CULL_FACE);
        glBindVertexArray(0);
    }
};

// Every sheet drawn from box records on the GPU against the same sheet drawn
// from CPU-built triangles: the same pixels, to the value.
TEST(CreatureSheet, BoxRecordsDrawTheSamePicturesAsTheirTriangles) {
    const std::string why = missingDisplay();
    if (!why.empty()) DM_GL_UNAVAILABLE(why);
    // The backend is a global shared with the other tests, so a copy is kept to put back.
    const BoxDrawBackend saved = g_boxDrawBackend;
    for (const NamedSheet& named : creatureSheets()) {
        const auto rows = named.rows();
        CreatureSheet instanced, triangles;
        std::string error;
        ASSERT_TRUE(renderCreatureSheet(rows, instanced, error)) << error;
        // A new instance for each sheet starts with program 0 and so builds its objects again,
        // rather than using names from an earlier sheet's context.
        TriangleBoxes reference;
        g_boxDrawBackend = [&](const BoxDraw& d) { reference.draw(d); };
        const bool ok = renderCreatureSheet(rows, triangles, error);
        // Restored before any ASSERT can leave the test: the lambda holds a reference to a local
        // object and must not stay installed once that is gone.
        g_boxDrawBackend = saved;
        ASSERT_TRUE(ok) << error;
        ASSERT_NE(reference.program, 0u) << named.file << ": the reference drew nothing";
        ASSERT_EQ(instanced.rgba.size(), triangles.rgba.size()) << named.file;
        size_t differ = 0, firstAt = 0;
        int worst = 0;
        // The index moves by one RGBA pixel at a time; only the three colour channels are
        // compared, and d is the largest difference among them.
        for (size_t i = 0; i < instanced.rgba.size(); i += 4) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(instanced.rgba[i + c] - triangles.rgba[i + c]));
            // The counter rises only for differing pixels, and its old value is 0 just once, so
            // firstAt keeps the first. With a width of 800, pixel 1605 is reported as x 5, y 2.
            if (d > 0 && differ++ == 0) firstAt = i / 4;
            worst = std::max(worst, d);
        }
        EXPECT_EQ(differ, 0u) << named.file << ": " << differ << " pixels differ, by up to " << worst
                              << "; the first at x " << firstAt % instanced.width << ", y " << firstAt / instanced.width;
    }
}

// The rows of one named sheet: kinds in order, the top row at stage 0, the bottom at stage 2.
void expectStagesZeroAndTwo(const char* file, const std::vector<MobKind>& kinds) {
    const auto& sheets = creatureSheets();
    const auto it =
        std::find_if(sheets.begin(), sheets.end(), [&](const NamedSheet& s) { return std::string(s.file) == file; });
    // Guards the dereference below. The failure returns from this helper only, and the calling
    // test is still marked as failed.
    ASSERT_NE(it, sheets.end()) << file;
    const auto rows = it->rows();
    ASSERT_EQ(rows.size(), 2u);
    for (int r = 0; r < 2; ++r) {
        // Equal lengths are required first, as the loop indexes both lists with the same i.
        ASSERT_EQ(rows[r].size(), kinds.size());
        for (size_t i = 0; i < kinds.size(); ++i) {
            EXPECT_EQ(rows[r][i].kind, kinds[i]) << file;
            EXPECT_EQ(rows[r][i].evolutionStage, r == 0 ? 0 : 2) << file;
        }
    }
}

// The order of the list matters: each kind is compared with the tile at the same place in both
// rows.
TEST(CreatureSheet, TheMeadowSheetHoldsEveryMeadowKindAtStagesZeroAndTwo) {
    expectStagesZeroAndTwo("sheet_meadow.png", {MobKind::Horse, MobKind::Sheep, MobKind::Bunny, MobKind::Wolf,
                                                MobKind::Pig, MobKind::Squirrel, MobKind::Chipmunk, MobKind::Cat,
                                                MobKind::Bird, MobKind::Crow});
}

TEST(CreatureSheet, TheWildSheetHoldsEveryKindOfIceSandAndForestFloor) {
    expectStagesZeroAndTwo("sheet_wild.png", {MobKind::Seal, MobKind::Penguin, MobKind::Goat, MobKind::BearCub,
                                              MobKind::Bear, MobKind::Dingo, MobKind::Scorpion, MobKind::Crab,
                                              MobKind::Bee, MobKind::Ant});
}

TEST(CreatureSheet, TheSeaSheetHoldsEveryKindOfSeaShoreAndJungle) {
    expectStagesZeroAndTwo("sheet_sea.png",
                           {MobKind::Sunfish, MobKind::Starfish, MobKind::Snail, MobKind::Stingray, MobKind::MantaRay,
                            MobKind::Goldfish, MobKind::Fish, MobKind::Clownfish, MobKind::Beaver, MobKind::Kangaroo,
                            MobKind::Velociraptor, MobKind::TRex, MobKind::Giraffe, MobKind::GiantBee});
}

TEST(CreatureSheet, TheGiantsSheetHoldsEveryGiantAndBoss) {
    expectStagesZeroAndTwo("sheet_giants.png",
                           {MobKind::Snowman, MobKind::StoneGolem, MobKind::SandColossus, MobKind::AncientTreant,
                            MobKind::Shark, MobKind::Kraken, MobKind::SeaSerpent, MobKind::Dragon, MobKind::FrostWyrm,
                            MobKind::FireGolem});
}

// Both rows hold the same kinds in the same order; what sets them apart is inWater, false in the
// top row and true in the bottom one.
TEST(CreatureSheet, TheNightSheetShowsEightBuildersOnLandAndInWater) {
    const auto& sheets = creatureSheets();
    const auto it = std::find_if(sheets.begin(), sheets.end(),
                                 [](const NamedSheet& s) { return std::string(s.file) == "sheet_night.png"; });
    ASSERT_NE(it, sheets.end());
    const auto rows = it->rows();
    ASSERT_EQ(rows.size(), 2u);
    const MobKind kinds[] = {MobKind::Goblin,    MobKind::Skeleton,  MobKind::Elf,      MobKind::Ranger,
                             MobKind::MadWizard, MobKind::WaterBlob, MobKind::LavaBlob, MobKind::CaveBat};
    for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(rows[r].size(), std::size(kinds));
        for (size_t i = 0; i < std::size(kinds); ++i) {
            EXPECT_EQ(rows[r][i].kind, kinds[i]);
            EXPECT_EQ(rows[r][i].inWater, r == 1);
        }
    }
}

// All 55 kinds in kind order, eleven to a band: a row at stage 0 over the
// same kinds at stage 2.
TEST(CreatureSheet, TheBestiarySheetHoldsAllFiftyFiveKindsAtStagesZeroAndTwo) {
    const auto& sheets = creatureSheets();
    const auto it = std::find_if(sheets.begin(), sheets.end(),
                                 [](const NamedSheet& s) { return std::string(s.file) == "sheet_bestiary.png"; });
    ASSERT_NE(it, sheets.end());
    const auto rows = it->rows();
    // Five bands of two rows: 5 times 11 kinds makes 55.
    ASSERT_EQ(rows.size(), 10u);
    int next = 0;
    for (size_t r = 0; r < rows.size(); r += 2) {
        ASSERT_EQ(rows[r].size(), 11u);
        ASSERT_EQ(rows[r + 1].size(), 11u);
        // next runs on across the bands while i starts again, so the band at r = 4 begins with
        // kind 22 and its tile i = 3 must be kind 25.
        for (size_t i = 0; i < rows[r].size(); ++i, ++next) {
            EXPECT_EQ(kindIndex(rows[r][i].kind), next);
            EXPECT_EQ(rows[r + 1][i].kind, rows[r][i].kind);
            EXPECT_EQ(rows[r][i].evolutionStage, 0);
            EXPECT_EQ(rows[r + 1][i].evolutionStage, 2);
        }
    }
    // Ending at the kind count shows that no kind is left out at the end; a newly added kind fails
    // here until the sheet holds it.
    EXPECT_EQ(next, MOB_KIND_COUNT);
}

}  // namespace
