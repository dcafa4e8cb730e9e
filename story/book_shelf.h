#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "story/lore_book.h"

class OllamaAI;

// The books generated so far in this world, by shelf key (bookShelfKey).
// Never saved: a new run offers every book unread again.
extern std::unordered_map<uint64_t, LoreBook> g_bookCache;
// The reader's copy of the open book, the page shown (from 0) and its shelf.
extern LoreBook g_activeBook;
extern int32_t g_bookPage;
extern glm::ivec3 g_bookShelfPos;

// The free prompt that asks the model for a book's first page.
std::string lorePagePrompt(const std::string& title);

// A press on a bookshelf: the shelf's book (generated and cached on first
// use) opens in the reader on page 0. An unread book also asks the model for
// a new first page when the client is available.
void openLoreBook(OllamaAI& ai, glm::ivec3 shelf, uint32_t seed);
// A model page for the book cached under `key`: it replaces that book's first
// page, and the open copy's first page while the reader shows page 0. An
// empty reply changes nothing.
void applyLorePage(uint64_t key, const std::string& reply);

// Another world is entered: its shelves must not show this world's books
// (the key holds no seed). Closes nothing; the reader is closed by then.
void clearBookCache();
