// Signals: the walk through conducting blocks and everything it powers, the
// switch-off walks, relays and wireless links. Every walk is iterative; one
// top-level signal shares one queue, one visited set and one budget of
// 4,096 positions with every walk and nested activation it sets off, so no
// circuit (a transmitter beside its own receiver, a relay wired back to its
// transmitter, a long line of tubes) can recurse or run without end.
#include <cstdlib>
#include <deque>
#include <optional>

#include "circuitry/circuitry.h"
#include "world/world.h"

namespace {
constexpr int kWalkBudget = 4096;
const glm::ivec3 kSignalNeighbours[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

int signalManhattan(glm::ivec3 a, glm::ivec3 b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
}
}  // namespace

struct Circuitry::SignalRun {
    PosSet visited;
    std::deque<Step> queue;
    PosSet broadcasting;  // transmitters that already sent within this signal
    int taken = 0;
};

namespace {
// Runs `seed` inside the current signal, or opens a new one (with its
// batched world writes) and works its queue off.
template <class Run, class F>
void withRun(Run*& slot, World* world, F&& seed, const std::function<void(Run&)>& drain) {
    if (slot) {
        seed();
        return;
    }
    std::optional<World::RemeshBatch> batch;
    if (world) batch.emplace(*world);
    Run run;
    slot = &run;
    seed();
    drain(run);
    slot = nullptr;
}
}  // namespace

void Circuitry::runSignal(glm::ivec3, const std::shared_ptr<const std::string>&) {
    SignalRun& r = *run_;
    while (!r.queue.empty() && r.taken < kWalkBudget) {
        Step s = r.queue.front();
        r.queue.pop_front();
        if (s.kind == StepKind::Start) {
            seedWalk(s.pos, s.msg);
            continue;
        }
        ++r.taken;
        const BlockType k = kindAt(s.pos);
        if (!isConducting(k)) continue;
        if (s.kind == StepKind::Activate) {
            activate(s.pos, k, s.msg);
            continue;
        }
        auto t = activationTimers.find(s.pos);
        if (t == activationTimers.end())
            activationTimers.emplace(s.pos, s.timer);
        else if (t->second >= 0.0f)
            t->second = s.timer;
        activate(s.pos, k, s.msg);
        for (const glm::ivec3& d : kSignalNeighbours) {
            const glm::ivec3 n = s.pos + d;
            if (r.visited.insert(n).second) r.queue.push_back({n, StepKind::Walk, s.timer, s.msg});
        }
    }
}

void Circuitry::seedWalk(glm::ivec3 pos, const std::shared_ptr<const std::string>& msg) {
    SignalRun& r = *run_;
    if (r.visited.count(pos)) return;  // this signal has been here already
    const BlockType k = kindAt(pos);
    r.visited.insert(pos);
    if (isSignalSource(k)) {
        const float t = (k == B_TRIGGER_BLOCK || k == B_BUTTON_BLOCK) ? 2.0f : -1.0f;
        for (const glm::ivec3& d : kSignalNeighbours) {
            const glm::ivec3 n = pos + d;
            if (r.visited.insert(n).second) r.queue.push_back({n, StepKind::Walk, t, msg});
        }
    } else {
        r.queue.push_back({pos, StepKind::Walk, 2.0f, msg});
    }
}

void Circuitry::propagateSignal(glm::ivec3 pos, const std::string& msg) {
    auto m = std::make_shared<const std::string>(msg);
    if (run_) {
        // A walk started by a device inside a signal: queued, so it shares
        // that signal's budget and visited set.
        run_->queue.push_back({pos, StepKind::Start, 2.0f, m});
        return;
    }
    withRun<SignalRun>(
        run_, world, [&] { seedWalk(pos, m); }, [&](SignalRun&) { runSignal(pos, m); });
}

void Circuitry::activateBlock(glm::ivec3 pos, BlockType type, const std::string& msg) {
    auto m = std::make_shared<const std::string>(msg);
    withRun<SignalRun>(
        run_, world, [&] { activate(pos, type, m); }, [&](SignalRun&) { runSignal(pos, m); });
}

void Circuitry::activate(glm::ivec3 pos, BlockType type, const std::shared_ptr<const std::string>& msg) {
    SignalRun& r = *run_;
    // Neighbours that a tube, relay or receiver powers: queued on the walk.
    auto powerNeighbours = [&](float timer, bool onlyUntimed) {
        for (const glm::ivec3& d : kSignalNeighbours) {
            const glm::ivec3 n = pos + d;
            if (!isConducting(kindAt(n))) continue;
            auto t = activationTimers.find(n);
            if (t != activationTimers.end() && (onlyUntimed || t->second >= timer)) continue;
            activationTimers[n] = timer;
            r.queue.push_back({n, StepKind::Activate, timer, msg});
        }
    };
    switch (type) {
        case B_COPPER_WIRE:
            setKind(pos, B_COPPER_WIRE_LIT);
            break;
        case B_COPPER_LAMP:
            setKind(pos, B_COPPER_LAMP_LIT);
            break;
        case B_COMPUTER_BLOCK:
            if (!msg->empty()) {
                auto c = computers.find(pos);
                if (c != computers.end()) queueMail(c->second, *msg);
            }
            break;
        case B_VACUUM_TUBE:
            poweredTubes.insert(pos);
            activationTimers[pos] = 6.0f;
            powerNeighbours(4.0f, false);
            break;
        case B_MECHANICAL_RELAY:
        case B_MECHANICAL_RELAY_ON: {
            bool& on = relayStates[pos];
            on = !on;
            setKind(pos, on ? B_MECHANICAL_RELAY_ON : B_MECHANICAL_RELAY);
            if (on) powerNeighbours(2.0f, true);
            break;
        }
        case B_WIRELESS_TRANSMITTER:
            wirelessBroadcast(pos, msg->empty() ? std::string("wireless_signal") : *msg);
            break;
        case B_WIRELESS_RECEIVER:
            powerNeighbours(2.0f, true);
            break;
        default:
            break;
    }
}

void Circuitry::deactivateBlock(glm::ivec3 pos) {
    auto it = blockTypes.find(pos);
    if (it == blockTypes.end()) return;
    switch (it->second) {
        case B_COPPER_WIRE_LIT: setKind(pos, B_COPPER_WIRE); break;
        case B_COPPER_LAMP_LIT: setKind(pos, B_COPPER_LAMP); break;
        case B_LEVER_ACTIVE: setKind(pos, B_LEVER_BLOCK); break;
        case B_VACUUM_TUBE: poweredTubes.erase(pos); break;
        default: break;
    }
    activationTimers.erase(pos);
}

void Circuitry::deactivateNetwork(glm::ivec3 pos) {
    std::optional<World::RemeshBatch> batch;
    if (world) batch.emplace(*world);
    PosSet visited{pos};
    std::deque<glm::ivec3> queue;
    for (const glm::ivec3& d : kSignalNeighbours)
        if (visited.insert(pos + d).second) queue.push_back(pos + d);
    while (!queue.empty()) {
        const glm::ivec3 p = queue.front();
        queue.pop_front();
        const BlockType k = kindAt(p);
        if (k != B_COPPER_WIRE_LIT && k != B_COPPER_LAMP_LIT) continue;
        bool held = false;  // a torch or a lever still on keeps it lit
        for (const glm::ivec3& d : kSignalNeighbours) {
            const BlockType nk = kindAt(p + d);
            if (nk == B_COPPER_TORCH || nk == B_LEVER_ACTIVE) held = true;
        }
        if (held) continue;
        deactivateBlock(p);
        for (const glm::ivec3& d : kSignalNeighbours)
            if (visited.insert(p + d).second) queue.push_back(p + d);
    }
}

void Circuitry::toggleRelay(glm::ivec3 pos) {
    bool& on = relayStates[pos];
    on = !on;
    setKind(pos, on ? B_MECHANICAL_RELAY_ON : B_MECHANICAL_RELAY);
    if (!on) {
        deactivateBlock(pos);
        return;
    }
    // The relay sends from where it stands: walking into itself would flip
    // it straight back off.
    auto m = std::make_shared<const std::string>("relay_on");
    withRun<SignalRun>(
        run_, world,
        [&] {
            run_->visited.insert(pos);
            for (const glm::ivec3& d : kSignalNeighbours)
                if (run_->visited.insert(pos + d).second)
                    run_->queue.push_back({pos + d, StepKind::Walk, 2.0f, m});
        },
        [&](SignalRun&) { runSignal(pos, m); });
}

int32_t Circuitry::wirelessGetChannel(glm::ivec3 pos) const {
    auto it = wirelessChannels.find(pos);
    return it == wirelessChannels.end() ? 0 : it->second;
}

void Circuitry::wirelessCycleChannel(glm::ivec3 pos) {
    int32_t& c = wirelessChannels[pos];
    c = (c + 1) % 16;
}

void Circuitry::wirelessBroadcast(glm::ivec3 pos, const std::string& msg) {
    if (run_ && run_->broadcasting.count(pos)) return;
    auto m = std::make_shared<const std::string>(msg);
    withRun<SignalRun>(
        run_, world,
        [&] {
            run_->broadcasting.insert(pos);
            const int32_t channel = wirelessGetChannel(pos);
            bool reached = false;
            for (const glm::ivec3& r : wirelessReceivers) {
                if (r == pos || signalManhattan(r, pos) > 64 || wirelessGetChannel(r) != channel) continue;
                run_->queue.push_back({r, StepKind::Start, 2.0f, m});
                reached = true;
            }
            if (reached) return;
            // No receiver in reach: the nearest wire, lamp or relay hears it.
            const glm::ivec3* best = nullptr;
            int bestDist = 0;
            for (const auto& [p, k] : blockTypes) {
                if (p == pos) continue;
                if (k != B_COPPER_WIRE && k != B_COPPER_LAMP && k != B_MECHANICAL_RELAY && k != B_MECHANICAL_RELAY_ON)
                    continue;
                const int d = signalManhattan(p, pos);
                if (!best || d < bestDist) {
                    best = &p;
                    bestDist = d;
                }
            }
            if (best && bestDist <= 64) run_->queue.push_back({*best, StepKind::Start, 2.0f, m});
        },
        [&](SignalRun&) { runSignal(pos, m); });
}
