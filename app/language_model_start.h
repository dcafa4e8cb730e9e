#pragma once

// Start-up of the language-model client: its settings, the availability probe
// (on its own thread) and the slots it fills.
void startLanguageModel();
// Shutdown's first step for the client: a running request aborts and nothing
// waiting is sent any more.
void stopLanguageModel();
