// Who owns a billboard, an exhibit diorama or an action block: the player
// who placed it, claimed once at placement, whoever opens it first after;
// and the break click takes the record with the block.
#include "block_panels_fixture.h"

namespace {

struct Owners : BlockPanelGame {
    // Places the held block against the near face of the cell below the target.
    void placeAs(const std::string& name, BlockType b) {
        g_localUsername = name;
        hold(b);
        lookAtCell({CELL.x, CELL.y - 1, CELL.z});  // the floor's top: the block goes into CELL
        rightClick();
        ASSERT_EQ(at(CELL.x, CELL.y, CELL.z), b);
    }
    bool openedAsOwner(BlockType b) {
        openOn(b);
        bool owner = false;
        switch (b) {
            case B_BILLBOARD: owner = g_billboardOpen && g_billboardIsOwner; break;
            case B_EXHIBIT_DIORAMA: owner = g_dioramaOpen && g_dioramaIsOwner; break;
            default: owner = g_actionBlockOpen; break;  // only its owner gets the editor
        }
        g_billboardOpen = g_dioramaOpen = g_actionBlockOpen = false;
        return owner;
    }
    std::string ownerOf(BlockType b) {
        switch (b) {
            case B_BILLBOARD: return world.getBillboard(CELL) ? world.getBillboard(CELL)->owner : "";
            case B_EXHIBIT_DIORAMA: return world.getDiorama(CELL) ? world.getDiorama(CELL)->owner : "";
            default: return world.getActionBlock(CELL) ? world.getActionBlock(CELL)->owner : "";
        }
    }
};

TEST_F(Owners, ThePlacerOwnsTheBlockNotTheFirstToOpenIt) {
    for (BlockType b : {B_BILLBOARD, B_EXHIBIT_DIORAMA, B_ACTION_BLOCK}) {
        SCOPED_TRACE(static_cast<int>(b));
        world.setBlock(CELL.x, CELL.y, CELL.z, B_AIR);
        claims.clear();
        placeAs("Ann", b);
        EXPECT_EQ(ownerOf(b), "Ann");
        EXPECT_EQ(claims, std::vector<glm::ivec3>{CELL}) << "claimed once, at placement";

        g_localUsername = "Bob";
        EXPECT_FALSE(openedAsOwner(b));
        EXPECT_EQ(ownerOf(b), "Ann");
        g_localUsername = "Ann";
        EXPECT_TRUE(openedAsOwner(b));
        EXPECT_EQ(claims.size(), 1u) << "opening an owned block claims nothing";
        if (b == B_ACTION_BLOCK)
            EXPECT_EQ(world.getActionBlock(CELL)->promptTemplate,
                      "Describe what is happening near {PLAYER} in the world in 1 sentence.");

        // The break click takes the record with the block.
        lookAtCell(CELL, {0.5f, 0.5f, 0.01f});
        leftClick();
        ASSERT_EQ(at(CELL.x, CELL.y, CELL.z), B_AIR);
        EXPECT_EQ(ownerOf(b), "");
    }
}

TEST_F(Owners, ABlockWithoutARecordGoesToItsFirstOpener) {
    // A block from a world saved before blocks had records at placement.
    put(CELL, B_BILLBOARD);
    g_localUsername = "Bob";
    EXPECT_TRUE(openedAsOwner(B_BILLBOARD));
    EXPECT_EQ(ownerOf(B_BILLBOARD), "Bob");
    EXPECT_EQ(claims, std::vector<glm::ivec3>{CELL});
}

}  // namespace
