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
    // Whether frame deltas are exact steps (no clamping, no real sleeping).
    virtual bool IsManual() const { return false; }
};

// Monotonic wall time; sleeps to honour a target frame rate.
class RealClock final : public Clock {
public:
    RealClock();
    double Now() const override;
    double BeginFrame(double earliest) override;

private:
    double origin_;
};

// Advances by a fixed step per frame and never sleeps; `Advance` moves real time forward without a
// frame (a player leaving the app in the background, a slow server).
class ManualClock final : public Clock {
public:
    explicit ManualClock(double step = 1.0 / 30.0) : step_(step) {}
    double Now() const override { return now_; }
    double BeginFrame(double earliest) override;
    bool IsManual() const override { return true; }

    void Advance(double seconds) { now_ += seconds; }
    double Step() const { return step_; }
    void SetStep(double step) { step_ = step; }

private:
    double now_ = 0;
    double step_;
};

}  // namespace Engine
