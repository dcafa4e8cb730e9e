/*
 * Packs one log entry into a quest-sync message and sends it. The state is read from the log, so
 * callers must change the entry before calling.
 */
#include "story/quest_sync.h"

#include "net/block_packets.h"
#include "net/network.h"
#include "net/packets.h"
#include "story/quest_log.h"

void syncQuestState(const std::string& giver) {
    const auto it = g_playerQuestLog.find(giver);
    if (it == g_playerQuestLog.end()) return;
    const QuestDef& q = it->second;
    Network& net = Network::get();
    PktQuestSync p;
    // The host's own id is 0, whatever localId held before it started hosting.
    p.id = net.isHosting() ? 0 : net.localId;
    p.status = q.status;
    p.step = static_cast<uint8_t>(q.currentStep);
    p.giver = giver;
    p.progress.reserve(q.steps.size());
    // One count per step, whatever its kind, so positions match step indices.
    for (const QuestStep& s : q.steps) p.progress.push_back(static_cast<uint16_t>(s.killsDone));
    const Bytes out = encodeQuestSync(p);
    sendToOtherPlayers(out.data(), out.size());
}
