#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The console's output history, oldest first, at most CONSOLE_HISTORY_MAX
// lines. Console answers and chat lines land here. Main thread only.
extern std::vector<std::string> g_consoleHistory;
constexpr size_t CONSOLE_HISTORY_MAX = 200;

// Appends one line, dropping the oldest beyond the limit. A history scrolled
// back stays on the lines being read. While g_consoleCapture is set the line
// goes there instead (the answers to a line another player typed).
void consoleLog(const std::string& line);
extern std::vector<std::string>* g_consoleCapture;

// The window shows CONSOLE_ROWS rows of CONSOLE_ROW_CHARS characters; a
// history line longer than a row wraps onto the rows below it.
// g_consoleScroll is how many rows it is scrolled back from the newest (0:
// the newest line's last row is the lowest shown). Running a line returns to
// the newest.
constexpr int CONSOLE_ROWS = 14;
constexpr size_t CONSOLE_ROW_CHARS = 73;
extern int g_consoleScroll;
// A history line as the window's rows: wrapped at a blank where it can (the
// blank at the break dropped, every other blank kept), else cut at the
// row's width; an empty line is one empty row.
std::vector<std::string> consoleLineRows(const std::string& line);
// The most g_consoleScroll may be: the history's rows beyond one window.
int maxConsoleScroll();
// Scrolls back (positive) or forward (negative) by rows, kept within the
// history.
void scrollConsole(int rows);

// The console's own keys while it is open (press or repeat): Escape closes
// it, Enter runs a non-empty line and empties it, Backspace deletes, Page Up
// and Page Down scroll the history by a window less one line.
// Every key is claimed.
void consoleKey(int key, int action);

// Opens or closes the console; an opened console starts with an empty line.
void toggleConsole();
