#include "story/book_shelf.h"

#include "input/panel_state.h"
#include "story/ollama_ai.h"

std::unordered_map<uint64_t, LoreBook> g_bookCache;
LoreBook g_activeBook;
int32_t g_bookPage = 0;
glm::ivec3 g_bookShelfPos{0};

std::string lorePagePrompt(const std::string& title) {
    return "Write one short paragraph of fantasy world lore about: " + title +
           ". Be vivid, concise, and end with a surprising detail. Max 80 words.";
}

void openLoreBook(OllamaAI& ai, glm::ivec3 shelf, uint32_t seed) {
    const uint64_t key = bookShelfKey(shelf);
    auto it = g_bookCache.find(key);
    if (it == g_bookCache.end()) it = g_bookCache.emplace(key, generateLoreBook(shelf, seed)).first;
    g_activeBook = it->second;
    g_bookPage = 0;
    g_bookShelfPos = shelf;
    g_bookOpen = true;
    if (ai.available.load() && !it->second.read)
        ai.requestAsync(lorePagePrompt(it->second.title), [key](const std::string& reply) { applyLorePage(key, reply); });
}

void applyLorePage(uint64_t key, const std::string& reply) {
    if (reply.empty()) return;
    // The cache may have been emptied by another world since the request left.
    auto it = g_bookCache.find(key);
    if (it != g_bookCache.end()) {
        if (it->second.pages.empty())
            it->second.pages.push_back(reply);
        else
            it->second.pages[0] = reply;
    }
    // Whatever book is open on its first page takes the page: the reader
    // shows the newest lore the model wrote.
    if (g_bookOpen && g_bookPage == 0) {
        if (g_activeBook.pages.empty())
            g_activeBook.pages.push_back(reply);
        else
            g_activeBook.pages[0] = reply;
    }
}

void clearBookCache() { g_bookCache.clear(); }
