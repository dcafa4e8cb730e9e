#pragma once

// Closing the book reader: with CLOSE the reading reward, without it nothing.

// The reading reward of CLOSE (once per book: the read flag goes on the open
// copy and the cached book), then the reader closes.
void finishLoreBook();
// Closes the reader without any reward.
void closeBookReader();
