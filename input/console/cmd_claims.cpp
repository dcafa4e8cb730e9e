/*
 * Runs the console commands for permission groups, cuboid regions and the player's home. cmdPerm
 * and cmdHome check the shape of a line first and then hand it to runHostOwned with permHere or
 * homeHere, which do the work. Those two must therefore tell a remote sender from the player at
 * this machine, through c.remote and c.actor. Home guests are members of an ordinary permission
 * group, so inviting and kicking use the same group calls and the same save step as /perm.
 */
#include "core/game_globals.h"
#include "core/notices.h"
#include "guilds/admin_link.h"
#include "guilds/group_perms.h"
#include "guilds/home_data.h"
#include "guilds/home_rules.h"
#include "guilds/permissions.h"
#include "guilds/server_files.h"
#include "body/camera.h"
#include "input/console.h"
#include "input/console/commands.h"
#include "input/construct_keys.h"
#include "world/world.h"

namespace {
const char* const PLAYER_GROUP_USAGE = "Usage: /perm <player> group add|del <group>";
const char* const HOME_USAGE =
    "Usage: /home | /home invite <player> | /home kick <player> | /home info | /home lock | /home unlock";

// Every change is written at once by a game that holds the server files;
// elsewhere the answer says that the change lives in this game only.
void logAndSave(const std::string& answer) {
    // The save comes after the change, because the answer passed in was made by the call that
    // changed the groups. A false result covers both files not held here and a failed write.
    if (GroupPerms::get().saveIfLoaded()) {
        consoleLog(answer);
        return;
    }
    // An empty reason means the files are held, which leaves the failed write as the explanation.
    const std::string why = serverFilesNotHeldReason();
    consoleLog(answer + " (not saved: " + (why.empty() ? "the files could not be written" : why) + ")");
}

void regionCommand(const CommandLine& c) {
    GroupPerms& gp = GroupPerms::get();
    if (c.count() < 3) {
        consoleLog("Usage: /perm region set <group> [label]  OR  /perm region list");
        return;
    }
    const std::string sub = lowerAscii(c.word(2));
    if (sub == "list") {
        // The regions of this world (and of every world), by the indices
        // that removing one takes.
        bool any = false;
        for (size_t i = 0; i < gp.regions.size(); ++i) {
            const CuboidRegion& r = gp.regions[i];
            // Skipped regions keep their numbers: if only regions 0 and 2 apply here, the list
            // shows [0] and [2]. Renumbering would make a shown index point at another region.
            if (!gp.appliesHere(r)) continue;
            any = true;
            answerf("[%zu] '%s' group='%s' (%d,%d,%d)-(%d,%d,%d)", i, r.name.c_str(), r.group.c_str(), r.min.x,
                    r.min.y, r.min.z, r.max.x, r.max.y, r.max.z);
        }
        if (!any) consoleLog("No cuboid regions defined.");
    } else if (sub == "set") {
        if (c.count() < 4) {
            consoleLog("Usage: /perm region set <group> [label]");
            return;
        }
        if (c.remote) {
            // F6 and F7 mark the corners on this machine, not the sender's.
            consoleLog("Set regions on the host: the corners are marked there");
            return;
        }
        // Both corners must be marked, since addRegion below takes the pair and an unmarked one
        // would give a box nobody chose.
        if (!g_sel1Set || !g_sel2Set) {
            consoleLog("Please set both corners first: F6 (corner A), F7 (corner B)");
            return;
        }
        // The label is the rest of the line from word 4, so it may hold blanks; without one the
        // group's name serves as the label.
        const std::string label = c.count() >= 5 ? c.rest(4) : c.word(3);
        logAndSave(gp.addRegion(c.word(3), g_sel1, g_sel2, label));
    } else {
        consoleLog("Unknown subcommand. Use: /perm region set|list");
    }
}

// Matches the fixed words create, del and region first and takes any other first word as a
// player's name.
void permHere(const CommandLine& c) {
    GroupPerms& gp = GroupPerms::get();
    const std::string sub = lowerAscii(c.word(1));
    if (sub == "create") {
        if (c.count() < 3) consoleLog("Usage: /perm create <group>");
        else logAndSave(gp.createGroup(c.word(2)));
    } else if (sub == "del") {
        if (c.count() < 3) consoleLog("Usage: /perm del <group>");
        else logAndSave(gp.deleteGroup(c.word(2)));
    } else if (sub == "region") {
        regionCommand(c);
    } else {
        // The player form needs five words: the command, the player, group, add or del, and the
        // group's name. This check must stay ahead of the reads of words 3 and 4.
        if (c.count() < 5 || c.word(2) != "group") {
            consoleLog(PLAYER_GROUP_USAGE);
            return;
        }
        const std::string op = lowerAscii(c.word(3));
        if (op == "add") logAndSave(gp.addPlayerToGroup(c.word(1), c.word(4)));
        else if (op == "del" || op == "remove") logAndSave(gp.removePlayerFromGroup(c.word(1), c.word(4)));
        else consoleLog(PLAYER_GROUP_USAGE);
    }
}

// Returns a pointer to the stored entry, not a copy, so what homeHere changes through it changes
// the home itself. Null means that this owner has no home.
HomeData* homeOf(const std::string& owner) {
    auto it = g_homes.find(owner);
    return it == g_homes.end() ? nullptr : &it->second;
}

// Notices are for the one at this screen, not for a player the host serves.
void noticeFor(const CommandLine& c, std::string text, float seconds, float r, float g, float b) {
    if (!c.remote) notifyFront(std::move(text), seconds, r, g, b);
}

// The home of whoever typed the line: the host acts for a joined player's name.
void homeHere(const CommandLine& c) {
    const std::string& sub = c.word(1);
    // On the host a joined player's line must find the sender's home; the local name would open
    // the host's own.
    const std::string owner = c.remote ? c.actor.name : g_localUsername;
    HomeData* home = homeOf(owner);
    // The bare command goes home. It comes before the general check for a missing home because it
    // has its own answer, which tells how to claim one.
    if (c.count() < 2) {
        if (!home) consoleLog("You have no home set. Place a HomeDeed block to claim one.");
        else if (c.remote) {
            // The joined player's own body moves: the host sends it there.
            const Permissions::OnlinePlayer* who = Permissions::get().findOnline(owner);
            const glm::vec3 to = home->returnPos;
            // Two things end in the same refusal: the sender is not in the online list, or the
            // teleport hook reports failure. The list is asked first because it supplies the peer
            // id.
            if (who && g_adminLinkHooks.teleport(who->peerId, to.x, to.y, to.z))
                consoleLog("Teleported home.");
            else
                consoleLog("Not sent: you are not connected to this host.");
        } else if (!g_camera) consoleLog("No camera.");
        else {
            g_camera->position = home->returnPos;
            // Clears the falling speed so that the player does not arrive still dropping.
            g_camera->verticalVelocity = 0.0f;
            consoleLog("Teleported home.");
            notifyFront("Welcome home!", 3.0f, 0.5f, 1.0f, 0.5f);
        }
        return;
    }
    // Every branch below reads through home, so this return must stay ahead of them.
    if (!home) {
        consoleLog(sub == "setscore" || sub == "score" ? "No home." : "You have no home claimed.");
        return;
    }
    if (sub == "invite") {
        logAndSave(GroupPerms::get().addPlayerToGroup(c.word(2), home->guestGroup));
        noticeFor(c, c.word(2) + " can now build in your home.", 3.5f, 0.5f, 1.0f, 0.5f);
    } else if (sub == "kick") {
        logAndSave(GroupPerms::get().removePlayerFromGroup(c.word(2), home->guestGroup));
        noticeFor(c, c.word(2) + " removed from home guest list.", 3.0f, 1.0f, 0.5f, 0.3f);
    } else if (sub == "lock") {
        home->locked = true;
        consoleLog("Your home is now LOCKED. Non-guests will be ejected on entry.");
        noticeFor(c, "Home locked - non-guests will be ejected.", 3.5f, 1.0f, 0.6f, 0.2f);
    } else if (sub == "unlock") {
        home->locked = false;
        consoleLog("Your home is now UNLOCKED. Anyone can enter.");
        noticeFor(c, "Home unlocked - open to all visitors.", 3.5f, 0.5f, 1.0f, 0.5f);
    } else if (sub == "info") {
        // The score is worked out from the home's region each time it is asked for, so it follows
        // what stands there now.
        const int score = calcDecorScore(g_world, home->regionMin, home->regionMax);
        const glm::ivec3 a = home->regionMin, b = home->regionMax;
        answerf("Home: %s  |  Type: %s  |  Decor score: %d/16  |  Region: (%d,%d,%d)->(%d,%d,%d)", owner.c_str(),
                homeTitle(score), score, a.x, a.y, a.z, b.x, b.y, b.z);
        std::string guests = "Guests: ";
        for (const std::string& m : GroupPerms::get().groupMembers(home->guestGroup)) guests += m + " ";
        consoleLog(guests);
    } else {
        // Reached by score and setscore, the only words cmdHome lets through that have no branch
        // above. Both show the computed score.
        const int score = calcDecorScore(g_world, home->regionMin, home->regionMax);
        answerf("Decor score: %d -> %s", score, homeTitle(score));
    }
}
}  // namespace

void cmdPerm(const CommandLine& c) {
    // The bare command is answered here with the usage and never goes to runHostOwned.
    if (c.count() < 2) {
        for (const char* l : {"Usage:", "  /perm create <group>", "  /perm del <group>",
                              "  /perm <player> group add <group>", "  /perm <player> group del <group>",
                              "  /perm region set <group> [label]", "  /perm region list"})
            consoleLog(l);
        return;
    }
    runHostOwned(c, permHere);
}

void cmdHome(const CommandLine& c) {
    const std::string& sub = c.word(1);
    if (c.count() >= 2) {
        // Keep this list in step with the branches of homeHere: a word added only here would end
        // in its last branch and print the decor score.
        static const char* const SUBS[] = {"invite", "kick", "lock", "unlock", "info", "score", "setscore"};
        bool known = false;
        for (const char* s : SUBS) known = known || sub == s;
        if (!known) {
            consoleLog(HOME_USAGE);
            return;
        }
        // homeHere reads word 2 for these two without counting, so the name has to be required
        // here.
        if ((sub == "invite" || sub == "kick") && c.count() < 3) {
            consoleLog(sub == "invite" ? "Usage: /home invite <player>" : "Usage: /home kick <player>");
            return;
        }
    }
    runHostOwned(c, homeHere);
}
