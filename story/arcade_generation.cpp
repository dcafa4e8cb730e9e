#include "story/arcade_generation.h"

#include "core/pending_callbacks.h"
#include "script/compiler.h"
#include "story/ollama_ai.h"

const char* const ARCADE_PROMPT_HEAD =
    "You are a game code generator for a voxel game's simple scripting language.\n"
    "The language supports ONLY these constructs:\n"
    "  let <var> = <expr>   (integer variables, + - * / == < > operators)\n"
    "  print <expr>         (prints a value to output)\n"
    "  if <expr> then ... end\n"
    "  while do ... end     (infinite loop; game loop)\n"
    "  INPUT_LEFT / INPUT_RIGHT / INPUT_UP / INPUT_DOWN / INPUT_FIRE  (reads 1 or 0)\n"
    "  DRAWPIXEL <x> <y> <r> <g> <b>  (draws one pixel on a 16x16 screen)\n"
    "Write a short playable arcade game based on this description: \"";
const char* const ARCADE_PROMPT_TAIL =
    "\".\nOutput ONLY the script code with # comments. No explanation, no markdown fences.";

// Our compiler reads "-1" as a name, an "if" always opens a block that needs
// its own "end" line, and a while needs a condition to run at all; so the
// keys are read into the names the games always used, and the round of
// dodge lasts while the player is not hit.
const char* const ARCADE_DODGE =
    "# Dodge \xe2\x80\x94 fallback ROM\n"
    "let px = 8\n"
    "let ax = 3\n"
    "let ay = 0\n"
    "let score = 0\n"
    "let alive = 1\n"
    "while alive == 1 do\n"
    "  ncall INPUT_LEFT 10\n"
    "  ncall INPUT_RIGHT 11\n"
    "  if INPUT_LEFT then\n"
    "    let px = px - 1\n"
    "  end\n"
    "  if INPUT_RIGHT then\n"
    "    let px = px + 1\n"
    "  end\n"
    "  if px < 0 then\n"
    "    let px = 0\n"
    "  end\n"
    "  if px > 15 then\n"
    "    let px = 15\n"
    "  end\n"
    "  let ay = ay + 1\n"
    "  if ay > 15 then\n"
    "    let ay = 0\n"
    "    let ax = 5\n"
    "    let score = score + 1\n"
    "  end\n"
    "  if ay == 1 and ax == px then\n"
    "    let alive = 0\n"
    "  end\n"
    "  call 20 px 1 0 200 255\n"
    "  call 20 ax ay 255 80 0\n"
    "  print score\n"
    "end\n";

const char* const ARCADE_SNAKE =
    "# Snake \xe2\x80\x94 fallback ROM\n"
    "let score = 0\n"
    "let px = 8\n"
    "let py = 8\n"
    "let dx = 1\n"
    "let dy = 0\n"
    "let fx = 4\n"
    "let fy = 4\n"
    "while 1 do\n"
    "  ncall INPUT_RIGHT 11\n"
    "  ncall INPUT_LEFT 10\n"
    "  ncall INPUT_UP 12\n"
    "  ncall INPUT_DOWN 13\n"
    "  if INPUT_RIGHT then\n"
    "    let dx = 1\n"
    "    let dy = 0\n"
    "  end\n"
    "  if INPUT_LEFT then\n"
    "    let dx = 0 - 1\n"
    "    let dy = 0\n"
    "  end\n"
    "  if INPUT_UP then\n"
    "    let dx = 0\n"
    "    let dy = 1\n"
    "  end\n"
    "  if INPUT_DOWN then\n"
    "    let dx = 0\n"
    "    let dy = 0 - 1\n"
    "  end\n"
    "  let px = px + dx\n"
    "  let py = py + dy\n"
    "  if px < 0 then\n"
    "    let px = 15\n"
    "  end\n"
    "  if px > 15 then\n"
    "    let px = 0\n"
    "  end\n"
    "  if py < 0 then\n"
    "    let py = 15\n"
    "  end\n"
    "  if py > 15 then\n"
    "    let py = 0\n"
    "  end\n"
    "  call 20 px py 0 255 0\n"
    "  call 20 fx fy 255 0 0\n"
    "  if px == fx then\n"
    "    if py == fy then\n"
    "      let score = score + 1\n"
    "      let fx = 2\n"
    "      let fy = 7\n"
    "    end\n"
    "  end\n"
    "  print score\n"
    "end\n";

const char* builtInArcadeGame(const std::string& description) {
    for (const char* word : {"dodge", "avoid", "falling"})
        if (description.find(word) != std::string::npos) return ARCADE_DODGE;
    return ARCADE_SNAKE;
}

namespace {

// The text between a first line that opens a fence ("```" with an optional
// language name) and the last line that closes one; the reply itself when it
// holds no such pair.
std::string insideFences(const std::string& reply) {
    const size_t open = reply.find("```");
    if (open == std::string::npos) return reply;
    const size_t bodyStart = reply.find('\n', open);
    if (bodyStart == std::string::npos) return reply;
    const size_t close = reply.rfind("```");
    if (close == std::string::npos || close <= bodyStart) return reply;
    // The closing fence starts its own line; the line break before it goes too.
    size_t bodyEnd = close;
    while (bodyEnd > bodyStart + 1 && (reply[bodyEnd - 1] == ' ' || reply[bodyEnd - 1] == '\t')) --bodyEnd;
    return reply.substr(bodyStart + 1, bodyEnd - (bodyStart + 1));
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

std::string arcadeProgramFromReply(const std::string& reply) {
    std::string program = insideFences(reply);
    if (blank(program)) return ARCADE_SNAKE;
    Script::Compiler compiler;
    if (!compiler.compile(program).error.empty()) return ARCADE_SNAKE;
    return program;
}

void OllamaAI::generateArcadeGame(const std::string& description, ReplyFn callback) {
    if (!initialized.load() || !available.load()) {
        queuePendingCallback(builtInArcadeGame(description), std::move(callback));
        return;
    }
    const std::string prompt = std::string(ARCADE_PROMPT_HEAD) + description + ARCADE_PROMPT_TAIL;
    // A failed exchange brings back nothing rather than a villager's stock
    // line, so the player gets a playable game instead of prose.
    runAsync(
        [this, prompt] {
            std::string reply;
            if (enabled && available.load()) reply = generate(framePrompt("AI", "Assistant", prompt, ""));
            return reply.empty() ? std::string(ARCADE_SNAKE) : reply;
        },
        std::move(callback));
}
