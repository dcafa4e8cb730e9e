#pragma once

#include <functional>

struct GLFWwindow;

// The title screens and the workshop screen show a picture that hardly
// changes, yet a loop that draws as fast as it can kept a whole core busy
// behind them (a display that does not hold the buffer swap for its refresh,
// a virtual one above all, lets it run free; a software renderer spends tens
// of milliseconds on each full-window picture). They draw at most at the
// display's own rate and wait for input in between: a key, a click or a move
// of the pointer ends the wait at once, so a screen still answers on the
// very next frame. A screen left alone for a while (nobody at the keys)
// may also slow to a few pictures a second, enough for a blinking caret and
// for what other threads bring (a list read, a server's answer).

// Frames a second the front end draws at most: the display's refresh rate
// when it reports a plausible one, else 60.
inline constexpr int FRONT_END_FALLBACK_RATE = 60;
inline constexpr int FRONT_END_LOWEST_RATE = 30;
inline constexpr int FRONT_END_HIGHEST_RATE = 240;
int frontEndFrameRate(int displayRefreshHz);

// The refresh rate of the monitor the window is on (the primary one for a
// window that is not full screen); 0 when GLFW does not know it.
int displayRefreshRate(GLFWwindow* window);

// How long after the last input a screen that slows when left alone keeps
// the full rate (its highlights, typing and page changes drawn smoothly), and
// its pace once left alone.
inline constexpr double FRONT_END_LIVELY_SECONDS = 1.0;
inline constexpr double FRONT_END_IDLE_FRAME_SECONDS = 0.25;

// Spaces the front end's frames: a frame begins (beginFrame) and, once drawn
// and swapped, the rest of its share of time goes waiting for input.
class FrontEndPacer {
public:
    // `slowWhenIdle`: the screen's picture changes with nothing but input
    // and a caret, so it may draw at the idle pace once left alone.
    explicit FrontEndPacer(int framesPerSecond, bool slowWhenIdle = false);
    // A frame begins at `now`. The first one counts as input: a screen just
    // opened draws at the full rate for its first moments.
    void beginFrame(double now);
    // Seconds still to wait after a frame that began at beginFrame's time,
    // now `now`: the frame's share (the idle one when left alone) less the
    // time the frame took, never below 0 (a slow frame goes on at once) nor
    // above the share (a clock set back never holds the screen still).
    double waitAfterFrame(double now) const;
    // Asks `waitForInput` to wait that long; it returns the clock when the
    // wait ended. One that ended early was ended by input: the full rate
    // again. A frame that took its whole share asks nothing.
    void pace(double now, const std::function<double(double seconds)>& waitForInput);
    bool idle(double now) const;
    // A screen whose picture starts or stops moving by itself says so.
    void setSlowWhenIdle(bool slow) { slowWhenIdle_ = slow; }
    double frameSeconds() const { return share_; }

private:
    double share_;
    bool slowWhenIdle_;
    bool started_ = false;
    double began_ = 0.0;
    double lastInput_ = 0.0;
};
