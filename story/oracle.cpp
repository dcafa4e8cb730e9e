/*
 * Answers a player's question with a prophecy whose legibility depends on a signal strength. The
 * strength is scored from blocks around a position, and garbleText turns it into noise in the
 * text. A query takes one of two ways, a stock prophecy queued at once or a model exchange on the
 * worker, and both results are garbled before they reach the callback.
 */
#include "story/oracle.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/pending_callbacks.h"
#include "story/ollama_ai.h"
#include "world/world.h"
#include "kit/text_layout.h"

const std::array<const char*, 5> ORACLE_FALLBACKS{
    "The stars align for one who seeks. Your path leads through shadow and flame.",
    "A great danger stirs beneath the mountains. Prepare thyself, wanderer.",
    "The guilds will fracture. One shall rise anew from the ashes of three.",
    "Seek the one who walks between worlds. They hold the answer you need.",
    "Your enemy grows stronger in the silence between actions.",
};
const char* const ORACLE_NOISE = "#@%!~*?";
const char* const ORACLE_PROMPT_HEAD =
    "You are an ancient oracle AI embedded in a voxel world. Speak in cryptic but evocative prophecy "
    "\xe2\x80\x94 1-3 sentences. The player asks: \"";
const char* const ORACLE_FAILURE_TEXT = "The signal fades before the oracle can answer.";

namespace {

OracleRandom& randomSource() {
    static OracleRandom source = oracleStdRand;
    return source;
}

}  // namespace

int oracleStdRand() { return std::rand(); }

void setOracleRandom(OracleRandom source) { randomSource() = std::move(source); }

int oracleRand() {
    return randomSource()();
}

float computeOracleSignal(int px, int py, int pz) {
    World* w = g_world;
    if (!w) return 0.5f;
    int score = 0;
    // Heights are held to 0..255, so near the bottom fewer layers are read: py = 3 gives 0 to 9,
    // ten layers instead of thirteen.
    const int yLo = py - 6 < 0 ? 0 : py - 6;
    const int yHi = py + 6 > 255 ? 255 : py + 6;
    for (int x = px - 12; x <= px + 12; ++x)
        for (int y = yLo; y <= yHi; ++y)
            for (int z = pz - 12; z <= pz + 12; ++z) {
                const BlockType b = w->getBlock(x, y, z);
                if (b == B_SERVER_RACK) score += 1;
                else if (b == B_SATELLITE_UPLINK) score += 3;
            }
    // One uplink and one rack score 4, which gives 0.8; two uplinks reach 6 and full strength.
    // With neither block around, the result is still 0.4.
    if (score >= 6) return 1.0f;
    // One rounding, as the strength table is written: 0.4 + 0.1 x score.
    return std::fma(0.1f, static_cast<float>(score), 0.4f);
}

std::string garbleText(const std::string& text, float signal) {
    if (signal >= 0.9f) return text;
    std::string out = text;
    // At signal 0.4 this is 0.6 x 0.35 = 0.21, so about 21 in 100 characters turn to noise.
    const float p = (1.0f - signal) * 0.35f;
    for (char& c : out) {
        if (c == ' ' || c == '\n') continue;
        const int r = oracleRand();
        if (p > static_cast<float>(r % 1000) * 0.001f) c = ORACLE_NOISE[oracleRand() % 7];
    }
    // Signal 0.2 on 100 bytes asks for a cut at 50. The lowest result of computeOracleSignal is
    // 0.4, so only a signal from elsewhere comes in here.
    if (!out.empty() && signal < 0.3f) {
        const size_t n = static_cast<size_t>(static_cast<float>(out.size()) * (0.3f + signal));
        out = cutWithMark(out, n, "...", MarkPlace::After);
    }
    return out;
}

void OllamaAI::oracleQueryAsync(const std::string& question, float signal, ReplyFn callback) {
    if (!initialized.load() || !available.load()) {
        const char* prophecy = ORACLE_FALLBACKS[static_cast<size_t>(oracleRand() % 5)];
        queuePendingCallback(garbleText(prophecy, signal), std::move(callback));
        return;
    }
    const std::string prompt = std::string(ORACLE_PROMPT_HEAD) + question + "\"";
    runAsync(
        [this, prompt, signal] {
            std::string reply;
            // Checked again on the worker: an exchange that failed while this job waited may have
            // cleared the flag.
            if (enabled && available.load()) reply = generate(framePrompt("Oracle", "Ancient Oracle", prompt, ""));
            // No stock villager line here: the oracle says its signal failed.
            return garbleText(reply.empty() ? std::string(ORACLE_FAILURE_TEXT) : reply, signal);
        },
        std::move(callback));
}
