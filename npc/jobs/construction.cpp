// A villager's construction job: fell the listed trees, walk to the site and
// place the blocks from the back of the list.
#include <cmath>

#include "edit/world_edit.h"
#include "npc/jobs/felling.h"
#include "npc/jobs/path_search.h"
#include "npc/jobs/villager_life.h"
#include "npc/npc_manager.h"
#include "world/world.h"

namespace {
// orderHouse starts a job by writing 1 or 3 into phase as plain numbers, so these values must stay
// in step with it.
enum Phase : uint8_t { NoJob = 0, ToTree = 1, Felling = 2, ToSite = 3, Placing = 4, Finishing = 5 };
constexpr int WOOD_PER_TREE = 7;
}  // namespace

// Each call runs one phase, and a phase change takes effect on the next call. The timer counts
// down in every phase, but only Felling and Placing wait for it, so each step that leads to a wait
// sets it anew.
void runConstruction(NPCManager&, NPC& npc, float dt, World& world, const glm::vec3&) {
    NPC::BuildTask& job = npc.buildTask;
    const PathSearch search(world);
    const MobDesc& desc = mobDesc(npc.kind);
    // True means the villager has arrived, which is what moves the walking phases on.
    auto follow = [&](glm::vec3 target) { return followPath(npc, job, search, desc, dt, world, target); };
    job.timer -= dt;
    switch (job.phase) {
        case ToTree: {
            if (job.trees.empty()) {
                job.walkTarget = job.site;
                job.phase = ToSite;
                break;
            }
            // Only looked at here; the column leaves the list once its tree is felled, so an
            // unfinished walk keeps its goal.
            const NPC::BuildTask::Column tree = job.trees.back();
            // The column's centre: its corner is out of reach from some sides
            // (a body beside the trunk on the -x side is more than 1.2 from it).
            job.walkTarget = glm::vec3(tree.x + 0.5f, npc.pos.y, tree.z + 0.5f);
            if (!follow(job.walkTarget)) break;
            job.treePos[0] = tree.x;
            // A column holds only x and z, so the felling height is taken from the villager's feet
            // on arrival.
            job.treePos[1] = static_cast<int32_t>(std::floor(npc.pos.y));
            job.treePos[2] = tree.z;
            job.timer = 1.8f;
            job.phase = Felling;
            break;
        }
        case Felling: {
            npc.animPhase += 8.0f * dt;
            if (job.timer > 0.0f) break;
            fellTree(world, job.treePos[0], job.treePos[1], job.treePos[2], job.giver);
            // Wood is counted as 7 per tree, whatever fellTree really removed. A need of 60 would
            // take nine trees (8 x 7 = 56), so a list of eight from orderHouse ends the felling by
            // running empty, and the building starts all the same.
            const int before = job.woodGathered;
            job.woodGathered += WOOD_PER_TREE;
            if (!job.trees.empty()) job.trees.pop_back();
            if (before + WOOD_PER_TREE >= job.woodNeeded || job.trees.empty()) {
                job.walkTarget = job.site;
                job.phase = ToSite;
            } else {
                job.phase = ToTree;
            }
            break;
        }
        case ToSite:
            if (follow(job.walkTarget)) {
                job.phase = Placing;
                job.timer = 0.28f;
            }
            break;
        case Placing: {
            // Tested before the timer, so the job moves on without waiting after its last block.
            if (job.placements.empty()) {
                job.phase = Finishing;
                break;
            }
            if (job.timer > 0.0f) break;
            const NPC::BuildTask::PlaceOp p = job.placements.back();
            // Taken off before the attempt: a block that is refused or finds its cell filled is
            // not tried again and cannot hold up the rest.
            job.placements.pop_back();
            // Only into Air; a cell filled meanwhile, or protected, is skipped.
            if (world.getBlock(p.x, p.y, p.z) == B_AIR) {
                EditRequest req;
                req.actor = job.giver;
                applyEdits(world, req, {CellEdit{{p.x, p.y, p.z}, static_cast<BlockType>(p.block)}});
            }
            // The pause also follows a skipped cell, so every entry costs at least 0.22 s.
            job.timer = 0.22f;
            job.walkTarget = glm::vec3(p.x + 0.5f, npc.pos.y, p.z + 0.5f);
            follow(job.walkTarget);
            break;
        }
        case Finishing:
            // With NoJob, later calls fall through to the default case and do nothing.
            job.phase = NoJob;
            npc.state = Wander;
            npc.dialogueLines.insert(npc.dialogueLines.begin(), "[Construction complete!]");
            break;
        default: break;
    }
}
