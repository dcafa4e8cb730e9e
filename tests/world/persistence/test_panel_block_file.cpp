// The ".panelblocks" side-car: billboards, action blocks and dioramas over a
// save and a load, a file cut short or damaged, and a write that fails.
#include <filesystem>

#include <gtest/gtest.h>

#include "edit/world_edit.h"
#include "temp_dir.h"
#include "world/panel_block_file.h"
#include "world/save_all.h"
#include "world/world.h"

namespace {

// SIGN and BROKEN are neighbours along x, so removing the record of one must not disturb the
// other.
const glm::ivec3 SIGN{3, 64, -7}, ACTION{-20, 70, 5}, EXHIBIT{100, 1, 100}, BROKEN{4, 64, -7};

// Leaves four records: two billboards, one action block and one diorama. The test that cuts the
// file short counts on four. The line break in the sign's text and the quotes in the diorama's
// owner have to be escaped in the file, or they would end a line or a string early.
void fill(World& w) {
    w.setBillboard(SIGN, "Ann", "HELLO\nline two");
    w.setBillboard(BROKEN, "Ann", "gone soon");
    World::ActionBlockData a;
    a.owner = "Bob";
    a.promptTemplate = "Tell {PLAYER} about {NPC}";
    a.cooldown = 12.0f;
    a.cooldownLeft = 3.0f;
    w.setActionBlock(ACTION, a);
    World::DioramaData d;
    d.owner = "Guild \"Oak\"";
    d.caption = "Our village";
    d.replayTime = 2.5f;
    d.ghosts.push_back({glm::vec3(1.0f, 0.5f, -2.0f), 1.5f, 3, 7});
    w.setDiorama(EXHIBIT, d);
}

TEST(PanelBlockFile, EveryRecordComesBackWithItsOwnerAndABrokenBlockLeavesNone) {
    TempDir dir;
    const std::string path = dir.file("w.vxl");
    World a(WorldThreads::None);
    fill(a);
    // Runs before the save, so the file never holds this record and the lookup after loading must
    // give null.
    removeCellRecords(a, BROKEN);  // as breaking the block does
    ASSERT_TRUE(saveEverything(path, a, glm::vec3(0.0f, 80.0f, 0.0f)));
    ASSERT_TRUE(std::filesystem::exists(path + ".panelblocks"));

    // A second World takes the load, so nothing left in the first one's memory can make the checks
    // pass.
    World b(WorldThreads::None);
    // A record from before the load, which must be gone afterwards: loading replaces the records
    // and does not merge them.
    b.setBillboard({9, 9, 9}, "old", "of another world");
    ASSERT_TRUE(b.loadPanelBlocks(path));
    EXPECT_EQ(b.getBillboard({9, 9, 9}), nullptr);
    EXPECT_EQ(b.getBillboard(BROKEN), nullptr);
    ASSERT_NE(b.getBillboard(SIGN), nullptr);
    EXPECT_EQ(b.getBillboard(SIGN)->owner, "Ann");
    EXPECT_EQ(b.getBillboard(SIGN)->text, "HELLO\nline two");
    ASSERT_NE(b.getActionBlock(ACTION), nullptr);
    EXPECT_EQ(b.getActionBlock(ACTION)->owner, "Bob");
    EXPECT_EQ(b.getActionBlock(ACTION)->promptTemplate, "Tell {PLAYER} about {NPC}");
    EXPECT_FLOAT_EQ(b.getActionBlock(ACTION)->cooldown, 12.0f);
    EXPECT_FLOAT_EQ(b.getActionBlock(ACTION)->cooldownLeft, 3.0f);
    ASSERT_NE(b.getDiorama(EXHIBIT), nullptr);
    // Refers to the record inside b, so it must not be used after the next load, which empties the
    // map.
    const World::DioramaData& d = *b.getDiorama(EXHIBIT);
    EXPECT_EQ(d.owner, "Guild \"Oak\"");
    EXPECT_EQ(d.caption, "Our village");
    EXPECT_FLOAT_EQ(d.replayTime, 2.5f);
    ASSERT_EQ(d.ghosts.size(), 1u);
    EXPECT_EQ(d.ghosts[0].offset, glm::vec3(1.0f, 0.5f, -2.0f));
    EXPECT_EQ(d.ghosts[0].kind, 3);
    EXPECT_EQ(d.ghosts[0].emote, 7);

    // A world without the file has none of these records.
    ASSERT_TRUE(b.loadPanelBlocks(dir.file("none.vxl")));
    // A missing file counts as a successful load of nothing, so the records loaded before it are
    // cleared too.
    EXPECT_TRUE(b.billboards.empty() && b.actionBlocks.empty() && b.dioramas.empty());
}

TEST(PanelBlockFile, AFileCutShortGivesBackTheWholeLinesBeforeTheCut) {
    World a(WorldThreads::None);
    fill(a);
    PanelBlockRecords r;
    // The formatter takes lists of cell and record pairs, not a World, so the three maps are
    // copied over first.
    for (const auto& kv : a.billboards) r.billboards.emplace_back(kv.first, kv.second);
    for (const auto& kv : a.actionBlocks) r.actionBlocks.emplace_back(kv.first, kv.second);
    for (const auto& kv : a.dioramas) r.dioramas.emplace_back(kv.first, kv.second);
    const std::string text = formatPanelBlocks(r);
    size_t lines = 0;
    // Tries every prefix, from no bytes up to and including the whole text.
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        // Counts the newlines inside the prefix; text[cut - 1] is its last byte. With the cut in
        // the middle of the second line, lines is 1 and one record comes back. With only that
        // line's newline missing, lines is still 1 but two records come back, hence the upper
        // bound of lines + 1.
        if (cut > 0 && text[cut - 1] == '\n') ++lines;
        const PanelBlockRecords back = parsePanelBlocks(text.substr(0, cut));
        const size_t n = back.billboards.size() + back.actionBlocks.size() + back.dioramas.size();
        // A line cut before its closing brace is no record; one cut only of its newline still is.
        EXPECT_GE(n, lines) << cut;
        EXPECT_LE(n, lines + 1) << cut;
    }
    // One line for each record of fill(): the line break in the sign's text is escaped and adds
    // none.
    EXPECT_EQ(lines, 4u);
}

TEST(PanelBlockFile, DamagedLinesAreSkippedAndTheRestRead) {
    const std::string good = R"({"kind":"billboard","at":[1,2,3],"owner":"Ann","text":"ok"})";
    // One character over the limit: a string that is too long costs the whole record and is not
    // shortened to fit.
    const std::string longText(PANEL_BLOCK_STRING_MAX + 1, 'x');
    // Each entry breaks one rule: a cell needs three whole numbers that fit an int, with y from 0
    // to 255; values must have the expected JSON type; a ghost needs six numbers within their
    // ranges; the kind must be known; and the line must be a JSON object.
    const std::string lines[] = {
        "not json at all",
        R"({"kind":"billboard","at":[1,2],"owner":"a","text":"b"})",
        R"({"kind":"billboard","at":[1,256,3],"owner":"a","text":"b"})",
        R"({"kind":"billboard","at":[1,-1,3],"owner":"a","text":"b"})",
        R"({"kind":"billboard","at":[1,2,99999999999],"owner":"a","text":"b"})",
        R"({"kind":"billboard","at":[1.5,2,3],"owner":"a","text":"b"})",
        R"({"kind":"billboard","at":[1,2,3],"owner":7,"text":"b"})",
        R"({"kind":"billboard","at":[1,2,3],"owner":"a","text":")" + longText + "\"}",
        R"({"kind":"action","at":[1,2,3],"owner":"a","cooldown":"soon"})",
        R"({"kind":"action","at":[1,2,3],"owner":"a","enabled":1})",
        R"({"kind":"diorama","at":[1,2,3],"owner":"a","ghosts":[[1,2,3,4,5]]})",
        R"({"kind":"diorama","at":[1,2,3],"owner":"a","ghosts":[[1,2,3,4,-5,0]]})",
        R"({"kind":"diorama","at":[1,2,3],"owner":"a","ghosts":[[1,2,3,4,256,0]]})",
        R"({"kind":"diorama","at":[1,2,3],"owner":"a","ghosts":[[1e30,2,3,4,5,0]]})",
        R"({"kind":"statue","at":[1,2,3]})",
        R"([1,2,3])",
        "\xff\xfe{",
    };
    std::string text;
    // A good line follows each bad one, so a parser that stopped or lost its place after damage
    // would return too few billboards.
    for (const std::string& l : lines) text += l + "\n" + good + "\n";
    const PanelBlockRecords r = parsePanelBlocks(text);
    // All the good lines name the same cell, yet each one counts: the parser returns a list and
    // does not merge records that share a cell.
    EXPECT_EQ(r.billboards.size(), std::size(lines));
    EXPECT_TRUE(r.actionBlocks.empty());
    EXPECT_TRUE(r.dioramas.empty());
    for (const auto& [p, d] : r.billboards) {
        EXPECT_EQ(p, glm::ivec3(1, 2, 3));
        EXPECT_EQ(d.text, "ok");
    }
    // Out-of-range numbers are brought within their bounds.
    const PanelBlockRecords clamped = parsePanelBlocks(
        R"({"kind":"action","at":[0,0,0],"owner":"a","cooldown":1e9,"cooldownLeft":-5})" "\n"
        R"({"kind":"diorama","at":[0,0,0],"owner":"a","replay":-3})");
    ASSERT_EQ(clamped.actionBlocks.size(), 1u);
    // The cooldown of 1e9 comes down to 3600 and the negative times come up to 0. Unlike a bad
    // cell or ghost, a time out of range does not cost the record.
    EXPECT_FLOAT_EQ(clamped.actionBlocks[0].second.cooldown, 3600.0f);
    EXPECT_FLOAT_EQ(clamped.actionBlocks[0].second.cooldownLeft, 0.0f);
    ASSERT_EQ(clamped.dioramas.size(), 1u);
    EXPECT_FLOAT_EQ(clamped.dioramas[0].second.replayTime, 0.0f);
}

TEST(PanelBlockFile, AFailedWriteLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir.file("w.vxl");
    World a(WorldThreads::None);
    fill(a);
    ASSERT_TRUE(a.savePanelBlocks(path));
    const std::string before = readFile(path + ".panelblocks");
    // readFile gives an empty string for a file it cannot open, so without this check the final
    // comparison could pass with no file at all.
    ASSERT_FALSE(before.empty());

    // Makes the new contents differ from the saved ones, so a write that reached the real file
    // would show in the comparison.
    a.setBillboard(SIGN, "Ann", "changed");
    std::filesystem::create_directory(path + ".panelblocks.tmp");  // where the new bytes would go
    // Keeps what the failing save prints out of the test output; the text itself is not checked.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(a.savePanelBlocks(path));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(path + ".panelblocks"), before);
}

TEST(PanelBlockFile, AJoinedGameWritesNothing) {
    World a(WorldThreads::None);
    fill(a);
    EXPECT_FALSE(a.savePanelBlocks(""));
    // The name has no folder, so this looks in the working directory: the refusal must show in the
    // return value and also leave no stray file there.
    EXPECT_FALSE(std::filesystem::exists(".panelblocks"));
}

}  // namespace
