/*
 * Turns a player's description into the source of an arcade program, asking the language model
 * when it can be reached and using a built-in game otherwise. generateArcadeGame wraps the
 * description in the prompt's head and tail and hands the model's reply on raw.
 * arcadeProgramFromReply is a separate step: it strips Markdown fences, compiles what remains as a
 * test, and returns either that text or the snake game. Programs travel as source text throughout,
 * so one still has to be compiled before it can run.
 */
#include "story/arcade_generation.h"

#include "core/pending_callbacks.h"
#include "script/compiler.h"
#include "story/ollama_ai.h"

// Ends on an opening quote mark that the first character of the tail closes, so the description
// reaches the model in quotes. Edit head and tail as a pair.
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
// Fences are forbidden here, but a model may add them anyway, which is why insideFences still
// looks for them in the reply.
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

// The snake's host lends it no way to read a pixel back, so the program
// keeps its own body: cell numbers packed into a few integers, the tail
// read off one end and the new head added at the other.
const char* const ARCADE_SNAKE =
    "# Snake \xe2\x80\x94 fallback ROM\n"
    "# The screen is 16 cells a side; a cell is numbered y * 16 + x. The body\n"
    "# is a queue of cell numbers, the tail's first, seven to a variable (one\n"
    "# per 256) over q0 to q5, so the snake needs no list: it leaves at the\n"
    "# tail by dividing and joins at the head at place p of variable w.\n"
    "let score = 0\n"
    "let alive = 1\n"
    "let hx = 8\n"
    "let hy = 8\n"
    "let dx = 1\n"
    "let dy = 0\n"
    "let fx = 12\n"
    "let fy = 8\n"
    "let seed = 85\n"
    "let t6 = 256 * 256 * 256 * 256 * 256 * 256\n"
    "let q0 = 134 + 135 * 256 + 136 * 65536\n"
    "let q1 = 0\n"
    "let q2 = 0\n"
    "let q3 = 0\n"
    "let q4 = 0\n"
    "let q5 = 0\n"
    "let n = 3\n"
    "let w = 0\n"
    "let p = 256 * 65536\n"
    "call 20 6 8 0 150 0\n"
    "call 20 7 8 0 150 0\n"
    "call 20 8 8 0 255 0\n"
    "call 20 fx fy 255 0 0\n"
    "while alive == 1 do\n"
    "  ncall INPUT_RIGHT 11\n"
    "  ncall INPUT_LEFT 10\n"
    "  ncall INPUT_UP 12\n"
    "  ncall INPUT_DOWN 13\n"
    "  # A turn straight back into the neck is ignored.\n"
    "  if INPUT_RIGHT and dx == 0 then\n"
    "    let dx = 1\n"
    "    let dy = 0\n"
    "  end\n"
    "  if INPUT_LEFT and dx == 0 then\n"
    "    let dx = 0 - 1\n"
    "    let dy = 0\n"
    "  end\n"
    "  if INPUT_UP and dy == 0 then\n"
    "    let dx = 0\n"
    "    let dy = 1\n"
    "  end\n"
    "  if INPUT_DOWN and dy == 0 then\n"
    "    let dx = 0\n"
    "    let dy = 0 - 1\n"
    "  end\n"
    "  let ox = hx\n"
    "  let oy = hy\n"
    "  let hx = hx + dx\n"
    "  let hy = hy + dy\n"
    "  if hx < 0 then\n"
    "    let hx = 15\n"
    "  end\n"
    "  if hx > 15 then\n"
    "    let hx = 0\n"
    "  end\n"
    "  if hy < 0 then\n"
    "    let hy = 15\n"
    "  end\n"
    "  if hy > 15 then\n"
    "    let hy = 0\n"
    "  end\n"
    "  let eat = 0\n"
    "  if hx == fx and hy == fy then\n"
    "    let eat = 1\n"
    "  end\n"
    "  # The tail moves up unless the snake eats; a full queue (42 cells)\n"
    "  # still scores a meal but keeps its length.\n"
    "  let popped = 0\n"
    "  if eat == 0 or n == 42 then\n"
    "    let popped = 1\n"
    "    let tx = q0 % 256 % 16\n"
    "    let ty = q0 % 256 / 16\n"
    "    let q0 = q0 / 256 + q1 % 256 * t6\n"
    "    let q1 = q1 / 256 + q2 % 256 * t6\n"
    "    let q2 = q2 / 256 + q3 % 256 * t6\n"
    "    let q3 = q3 / 256 + q4 % 256 * t6\n"
    "    let q4 = q4 / 256 + q5 % 256 * t6\n"
    "    let q5 = q5 / 256\n"
    "    let n = n - 1\n"
    "    let p = p / 256\n"
    "    if p == 0 then\n"
    "      let p = t6\n"
    "      let w = w - 1\n"
    "    end\n"
    "  end\n"
    "  # One walk along the body tells whether a cell is on it: first the\n"
    "  # head's (running into the body ends the game), then after a meal the\n"
    "  # cells of a fixed shuffle of the screen until one is free for food.\n"
    "  let cell = hy * 16 + hx\n"
    "  let placing = 0\n"
    "  let looking = 1\n"
    "  while looking == 1 do\n"
    "    let hit = 0\n"
    "    let left = n\n"
    "    let k = 0\n"
    "    while left > 0 do\n"
    "      if k == 0 then\n"
    "        let v = q0\n"
    "      end\n"
    "      if k == 1 then\n"
    "        let v = q1\n"
    "      end\n"
    "      if k == 2 then\n"
    "        let v = q2\n"
    "      end\n"
    "      if k == 3 then\n"
    "        let v = q3\n"
    "      end\n"
    "      if k == 4 then\n"
    "        let v = q4\n"
    "      end\n"
    "      if k == 5 then\n"
    "        let v = q5\n"
    "      end\n"
    "      let j = 0\n"
    "      while j < 7 and left > 0 do\n"
    "        if v % 256 == cell then\n"
    "          let hit = 1\n"
    "        end\n"
    "        let v = v / 256\n"
    "        let j = j + 1\n"
    "        let left = left - 1\n"
    "      end\n"
    "      let k = k + 1\n"
    "    end\n"
    "    let looking = 0\n"
    "    if placing == 1 then\n"
    "      let looking = hit\n"
    "    else\n"
    "      if hit == 1 then\n"
    "        let alive = 0\n"
    "      else\n"
    "        if w == 0 then\n"
    "          let q0 = q0 + cell * p\n"
    "        end\n"
    "        if w == 1 then\n"
    "          let q1 = q1 + cell * p\n"
    "        end\n"
    "        if w == 2 then\n"
    "          let q2 = q2 + cell * p\n"
    "        end\n"
    "        if w == 3 then\n"
    "          let q3 = q3 + cell * p\n"
    "        end\n"
    "        if w == 4 then\n"
    "          let q4 = q4 + cell * p\n"
    "        end\n"
    "        if w == 5 then\n"
    "          let q5 = q5 + cell * p\n"
    "        end\n"
    "        let n = n + 1\n"
    "        let p = p * 256\n"
    "        if p > t6 then\n"
    "          let p = 1\n"
    "          let w = w + 1\n"
    "        end\n"
    "        if popped == 1 then\n"
    "          call 20 tx ty 0 0 0\n"
    "        end\n"
    "        call 20 ox oy 0 150 0\n"
    "        call 20 hx hy 0 255 0\n"
    "        if eat == 1 then\n"
    "          let score = score + 1\n"
    "          let placing = 1\n"
    "          let looking = 1\n"
    "        end\n"
    "      end\n"
    "    end\n"
    "    if looking == 1 then\n"
    "      let seed = (seed * 109 + 89) % 256\n"
    "      let cell = seed\n"
    "    end\n"
    "  end\n"
    "  if placing == 1 then\n"
    "    let fx = cell % 16\n"
    "    let fy = cell / 16\n"
    "    call 20 fx fy 255 0 0\n"
    "  end\n"
    "  print score\n"
    "end\n";

// Matches substrings, so "unavoidable" picks dodge through its "avoid". The pointer returned
// refers to a string literal: it stays valid for the whole run and must not be freed.
const char* builtInArcadeGame(const std::string& description) {
    for (const char* word : {"dodge", "avoid", "falling"})
        if (description.find(word) != std::string::npos) return ARCADE_DODGE;
    // Also the answer to an empty description. Snake needs wide script integers: it packs seven
    // cells into one variable, and its place value p reaches 256^7, which is 2^56, just before it
    // wraps to 1. Its search for a food cell ends because seed * 109 + 89 modulo 256 (85 gives
    // 138) visits all 256 cells before repeating, while the body covers at most 42.
    return ARCADE_SNAKE;
}

namespace {

// The text between a first line that opens a fence ("```" with an optional
// language name) and the last line that closes one; the reply itself when it
// holds no such pair.
std::string insideFences(const std::string& reply) {
    // Take "```basic", a line break, "let x = 1", a line break and "```": open is 0, bodyStart 8
    // and close 19, so the body is the ten characters from 9 to 18, its own line break included.
    const size_t open = reply.find("```");
    if (open == std::string::npos) return reply;
    // Whatever follows the opening fence on its line, such as a language name, is skipped with it.
    // A reply without a line break after the fence has no body to cut out and is returned whole.
    const size_t bodyStart = reply.find('\n', open);
    if (bodyStart == std::string::npos) return reply;
    // Searching from the end means that a reply with several fenced blocks yields everything from
    // the first block to the last, with the fences and prose between them left in for the compile
    // test to judge.
    const size_t close = reply.rfind("```");
    // With a single fence in the reply, rfind finds the opening one again, which lies before
    // bodyStart, so an unclosed block comes back whole.
    if (close == std::string::npos || close <= bodyStart) return reply;
    // The closing fence starts its own line; the line break before it goes too.
    size_t bodyEnd = close;
    while (bodyEnd > bodyStart + 1 && (reply[bodyEnd - 1] == ' ' || reply[bodyEnd - 1] == '\t')) --bodyEnd;
    // The length may be zero: a closing fence directly below the opening one gives an empty
    // string, which the caller replaces with snake.
    return reply.substr(bodyStart + 1, bodyEnd - (bodyStart + 1));
}

// True for an empty string too, since find_first_not_of then finds nothing.
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

std::string arcadeProgramFromReply(const std::string& reply) {
    std::string program = insideFences(reply);
    // Tested apart from the compile, so a reply without any code becomes a playable game whatever
    // the compiler makes of blank text.
    if (blank(program)) return ARCADE_SNAKE;
    Script::Compiler compiler;
    // Only the error text matters; the compiled result is dropped. This catches what the compiler
    // rejects, not a program that compiles and then fails while running.
    if (!compiler.compile(program).error.empty()) return ARCADE_SNAKE;
    return program;
}

// The callback receives program text on both paths, but the fallbacks differ: for "dodge the
// rocks" an offline client gives the dodge game, while a request that was started and brought back
// nothing gives snake.
void OllamaAI::generateArcadeGame(const std::string& description, ReplyFn callback) {
    if (!initialized.load() || !available.load()) {
        // Queued rather than called here, so the caller's callback does not run inside this call.
        queuePendingCallback(builtInArcadeGame(description), std::move(callback));
        return;
    }
    // Built before the task starts and captured by copy, so the task never touches the caller's
    // description. It does capture this, so the client must outlive it.
    const std::string prompt = std::string(ARCADE_PROMPT_HEAD) + description + ARCADE_PROMPT_TAIL;
    // A failed exchange brings back nothing rather than a villager's stock
    // line, so the player gets a playable game instead of prose.
    runAsync(
        [this, prompt] {
            std::string reply;
            // Availability is read again because it may have changed since the check above. The
            // enabled flag is read only here, so a disabled client also ends in snake, by way of
            // the task.
            if (enabled && available.load()) reply = generate(framePrompt("AI", "Assistant", prompt, ""));
            // Only a completely empty reply is replaced. One made of spaces or prose passes
            // through and is left to arcadeProgramFromReply.
            return reply.empty() ? std::string(ARCADE_SNAKE) : reply;
        },
        std::move(callback));
}
