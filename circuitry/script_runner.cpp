// A Script Terminal's RUN and SAVE: "/on" ... "/end" blocks become event
// subscriptions, "/unsubscribe" lines remove them, and the rest of the text
// is compiled and run at once on a fresh machine.
#include <exception>
#include <sstream>

#include "circuitry/circuitry.h"
#include "circuitry/circuitry_hooks.h"
#include "circuitry/circuitry_rules.h"
#include "circuitry/script_natives.h"
#include "script/compiler.h"
#include "script/vm.h"

namespace {

// Strips spaces and tabs on the left only, so directives may be indented.
std::string trimLeft(const std::string& s) {
    size_t p = 0;
    while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
    return s.substr(p);
}

// The first two whitespace-separated words of a text (missing ones empty).
void twoWords(const std::string& text, std::string& first, std::string& second) {
    // The clearing below matters: reading from a stream with nothing left keeps a string's old
    // value, which would carry a previous block's name over.
    std::istringstream in(text);
    first.clear();
    second.clear();
    in >> first >> second;
}

bool onlyBlank(const std::string& s) {
    return s.find_first_not_of(" \t\n\r") == std::string::npos;
}

}  // namespace

// Returns an empty string on success, otherwise the refusal to show.
std::string Circuitry::subscribeScript(ScriptSubscriptionMap& table, ScriptSubscription sub) {
    std::vector<ScriptSubscription>& list = table[sub.event];
    // The same block of the same terminal run again takes its old place.
    for (ScriptSubscription& old : list) {
        if (old.terminal != sub.terminal) continue;
        // An unnamed block is matched by its order among the event's unnamed blocks, a named one
        // by name among the named. So a block the user named "sub_0" never replaces an unnamed
        // one.
        const bool same = sub.unnamedOrder >= 0 ? old.unnamedOrder == sub.unnamedOrder
                                                : old.unnamedOrder < 0 && old.name == sub.name;
        if (!same) continue;
        // Keeps the generated name, so an "/unsubscribe" line using it still works after a rerun.
        if (sub.unnamedOrder >= 0) sub.name = old.name;
        old = std::move(sub);
        return {};
    }
    // Checked after the search above, so a full event still lets a terminal replace its own
    // blocks.
    if (list.size() >= MAX_SUBSCRIPTIONS_PER_EVENT)
        return "Error: " + sub.event + " already has " + std::to_string(MAX_SUBSCRIPTIONS_PER_EVENT) +
               " subscriptions";
    if (sub.unnamedOrder >= 0) sub.name = "sub_" + std::to_string(list.size());
    list.push_back(std::move(sub));
    return {};
}

void Circuitry::saveScript() {
    // The picked line is edited in editorLineText, so it must be put back into editorLines before
    // the text is joined.
    if (editorCursorLine >= 0 && static_cast<size_t>(editorCursorLine) < editorLines.size())
        editorLines[static_cast<size_t>(editorCursorLine)] = editorLineText;
    std::string text;
    for (const std::string& line : editorLines) text += line + "\n";
    scriptSources[editorPos] = std::move(text);
}

void Circuitry::runScript() {
    saveScript();
    editorOutput.clear();
    editorError.clear();
    const std::string source = scriptSources[editorPos];
    // May be null: each block is then refused with an error, while the rest of the program can
    // still run.
    ScriptSubscriptionMap* table = g_circuitryHooks.scriptSubscriptions();

    std::string event, name, body, rest;
    bool inside = false;
    // Counts "/on" and "/unsubscribe" lines; 0 means the source can be compiled exactly as
    // written.
    int directives = 0;
    // Unnamed blocks of each event met so far in this text.
    std::unordered_map<std::string, int32_t> unnamedSeen;
    size_t start = 0;
    while (start < source.size()) {
        size_t nl = source.find('\n', start);
        if (nl == std::string::npos) nl = source.size();
        const std::string line = source.substr(start, nl - start);
        start = nl + 1;
        const std::string t = trimLeft(line);
        if (inside) {
            // Inside a block each line up to "/end" belongs to the body, even one that looks like
            // a directive, and keeps its indentation.
            if (t != "/end") {
                body += line + "\n";
                continue;
            }
            inside = false;
            ScriptSubscription sub{event, body, name, editorPos, -1};
            // Numbered per event in text order: two unnamed "blockPlace" blocks get 0 and 1, a
            // "levelUp" block after them gets 0. This is what lets a rerun find them again.
            if (name.empty()) sub.unnamedOrder = unnamedSeen[event]++;
            std::string refused = table ? subscribeScript(*table, std::move(sub))
                                        : std::string("Error: script events are not available");
            if (!refused.empty()) {
                editorOutput += refused + "\n";
                // The output lists each refusal, the error field keeps the first.
                if (editorError.empty()) editorError = refused;
            } else {
                editorOutput += "Subscribed to event: " + event;
                if (!name.empty()) editorOutput += " [" + name + "]";
                editorOutput += "\n";
            }
            event.clear();
            name.clear();
            body.clear();
        } else if (t.compare(0, 3, "/on") == 0) {
            // "/on blockPlace door" gives event "blockPlace" and name "door"; without a second
            // word the block is unnamed.
            twoWords(t.substr(3), event, name);
            body.clear();
            ++directives;
            inside = true;
        } else if (t.compare(0, 13, "/unsubscribe ") == 0) {
            std::string ev, nm;
            twoWords(t.substr(13), ev, nm);
            if (table) {
                auto it = table->find(ev);
                if (it != table->end())
                    std::erase_if(it->second, [&](const ScriptSubscription& s) { return nm.empty() || s.name == nm; });
            }
            editorOutput += "Unsubscribed from: " + ev;
            if (!nm.empty()) editorOutput += " [" + nm + "]";
            editorOutput += "\n";
            ++directives;
        } else {
            rest += line + "\n";
        }
    }

    // Blocks closed earlier in the text stay subscribed, but nothing is compiled and the saved
    // source keeps its directives.
    if (inside) {
        editorError = "Error: /on block not closed with /end";
        return;
    }
    std::string program;
    if (directives == 0) {
        program = source;
    } else if (!onlyBlank(rest)) {
        // The saved source shrinks to the plain program. editorLines still has the directives, so
        // saving from those lines again brings them back.
        scriptSources[editorPos] = rest;
        program = rest;
    } else {
        // Only directives: there is nothing to compile, so their replies are the whole output.
        if (!editorOutput.empty()) g_circuitryRules.tvBroadcast(*this, editorPos, editorOutput);
        return;
    }

    Script::CompileResult compiled;
    try {
        Script::Compiler compiler;
        compiled = compiler.compile(program);
    } catch (const std::exception& e) {
        // The compiler reports its own errors; anything else still ends here.
        compiled.error = e.what();
        if (compiled.error.empty()) compiled.error = "the program could not be compiled";
    }
    if (!compiled.error.empty()) {
        editorError = "Compile error: " + compiled.error;
        return;
    }
    Script::VM vm;
    installTerminalNatives(vm);
    const bool ok = vm.run(compiled.code);
    // Replaces the subscription replies collected above, whether or not the run succeeded. An
    // earlier refusal stays in editorError unless a runtime error overwrites it.
    editorOutput = vm.output;
    if (!ok) editorError = "Runtime error: " + vm.error;
    if (!editorOutput.empty()) g_circuitryRules.tvBroadcast(*this, editorPos, editorOutput);
}

namespace {

// Keeps the newest bytes, cut at a line start when one is near.
void appendCapped(std::string& out, const std::string& text, size_t cap) {
    out += text;
    if (out.size() <= cap) return;
    // With a cap of 10 and lines of 5 and 8 bytes, the cut starts at 3, moves past the newline at
    // 4 to 5, and the 8-byte line remains whole.
    size_t cut = out.size() - cap;
    const size_t nl = out.find('\n', cut);
    // A newline that is the very last byte is no use as a cut, since nothing would be left; the
    // plain byte cut stands then.
    if (nl != std::string::npos && nl + 1 < out.size()) cut = nl + 1;
    out.erase(0, cut);
}

}  // namespace

// Goes straight to the editor if it is open on this terminal, otherwise waits in
// pendingEventOutput under its position. Both are capped, so a busy event cannot grow them without
// end.
void Circuitry::scriptEventOutput(glm::ivec3 terminal, const std::string& text) {
    if (text.empty()) return;
    if (editorPos == terminal && editorOpen) {
        appendCapped(editorOutput, text, EVENT_OUTPUT_BYTES);
        return;
    }
    appendCapped(pendingEventOutput[terminal], text, EVENT_OUTPUT_BYTES);
}
