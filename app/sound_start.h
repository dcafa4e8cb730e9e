#pragma once

// Start-up of the sound: the engine's slots, its shutdown step, and the
// device with every synthesised buffer (silent when no device opens).
void startSound();
