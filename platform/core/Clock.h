#pragma once

namespace Engine {

// Where frames get their time. The program runs on the real clock; tests run on a manual one so
// that every frame is exactly one fixed step long.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds on a monotonic scale.
    virtual double Now() const = 0;
    // Starts the next frame: waits (or advances) until `earliest` when pacing asks for it, and
    // returns the frame's start time.
    virtual double BeginFrame(double earliest) = 0;
    // Whether frames are stepped by hand (no real sleeping).
    virtual bool IsManual() const { return false; }
    // The fixed length of a frame, seconds; 0 when frames last as long as they take. The bound on a
    // frame's delta (Time::maximumDeltaTime) never cuts a frame below it.
    virtual double Step() const { return 0; }
};

// Monotonic wall time; sleeps to honour a target frame rate.
class RealClock final : public Clock {
public:
    RealClock();
    double Now() const override;
    double BeginFrame(double earliest) override;

    // Seconds spent asleep in BeginFrame to hold the frame rate, since the clock was made: the
    // time that pacing, not work, took.
    double PacingSleepSeconds() const { return pacingSleep_; }

private:
    double origin_;
    double pacingSleep_ = 0;
};

// Advances by a fixed step per frame and never sleeps; `Advance` moves real time forward without a
// frame (a player leaving the app in the background, a slow server): the next frame's start moves
// by the whole gap, its delta by Time::maximumDeltaTime at most, as on the real clock.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double step = 1.0 / 30.0) : step_(step) {}
    double Now() const override { return now_; }
    double BeginFrame(double earliest) override;
    bool IsManual() const override { return true; }

    void Advance(double seconds) { now_ += seconds; }
    double Step() const override { return step_; }
    void SetStep(double step) { step_ = step; }

private:
    double now_ = 0;
    double step_;
};

}  // namespace Engine
