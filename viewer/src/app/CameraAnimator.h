#pragma once
// Holds the camera that frames are drawn with and walks it to new targets in
// equal steps, one every 20 ms, driven by one periodic timer. Input that
// comes faster than the steps (a drag, a spinning wheel) only moves the
// target of the walk in progress, so the camera keeps stepping after it.

#include <atomic>
#include <mutex>

#include "render/Vector3.h"
#include "platform/TimerService.h"

class PlatformWindow;

class CameraAnimator {
 public:
  static constexpr int kStepMs = 20;

  // owner's display() is called by start (may be null). timers runs the walk.
  explicit CameraAnimator(PlatformWindow* owner, Timers& timers = systemTimers());

  // Walks towards the given targets (a null target keeps that vector) within
  // durationMs, in durationMs / 20 steps. A walk in progress is retargeted:
  // its steps and count are replaced, and its timer keeps running, so the
  // next step comes at the timer's next tick, never sooner and never later.
  // A duration below one step moves the camera to the targets at once.
  void start(const Vector3* translation, const Vector3* rotation, const Vector3* scale, int durationMs);

  // One step of the walk; called on the timer thread with the timer's id.
  // The tick after the last step stops the timer; a timer that is not the
  // walk's own (one that halt gave up) stops without stepping.
  void step(TimerId id);

  Vector3 currentTranslation() const;
  Vector3 currentRotation() const;
  Vector3 currentScale() const;
  int remainingSteps() const;

  // Stops the walk's timer (the camera stays where it is).
  void halt();

 private:
  mutable std::mutex lock_;
  Vector3 translation_, rotation_, scale_;
  Vector3 translationStep_, rotationStep_, scaleStep_;
  // The walk's end points: the last step lands on them exactly, free of the
  // rounding that adding the steps up leaves.
  Vector3 translationTarget_, rotationTarget_, scaleTarget_;
  int remaining_ = 0;
  TimerId timer_ = 0;  // the walk's running timer, 0 while none runs
  PlatformWindow* owner_;
  Timers& timers_;
};

// The window's animator, used by the timer callback. Atomic: the timer thread
// reads it while the main thread may install another.
extern std::atomic<CameraAnimator*> currentAnimator;

// Timer callback of the walk: currentAnimator->step(id).
void animatorTimerCallback(TimerId id);
