#include "app/CameraAnimator.h"

#include "platform/PlatformWindow.h"

std::atomic<CameraAnimator*> currentAnimator{nullptr};

void animatorTimerCallback(TimerId id) {
  if (CameraAnimator* animator = currentAnimator.load()) animator->step(id);
}

CameraAnimator::CameraAnimator(PlatformWindow* owner, Timers& timers) : owner_(owner), timers_(timers) {}

void CameraAnimator::start(const Vector3* translation, const Vector3* rotation, const Vector3* scale,
                           int durationMs) {
  int n = durationMs / kStepMs;
  {
    std::lock_guard<std::mutex> guard(lock_);
    translationStep_.zero();
    rotationStep_.zero();
    scaleStep_.zero();
    if (n <= 0) {
      // A timer still running finds nothing left and stops at its next tick.
      if (translation) translation_ = *translation;
      if (rotation) rotation_ = *rotation;
      if (scale) scale_ = *scale;
      remaining_ = 0;
    } else {
      double steps = n;
      translationTarget_ = translation ? *translation : translation_;
      rotationTarget_ = rotation ? *rotation : rotation_;
      scaleTarget_ = scale ? *scale : scale_;
      if (translation) translationStep_ = (*translation - translation_) / steps;
      if (rotation) rotationStep_ = (*rotation - rotation_) / steps;
      if (scale) scaleStep_ = (*scale - scale_) / steps;
      remaining_ = n;
      // Started under the lock, so a step cannot end the walk in between;
      // the timer's callbacks never hold the service's own lock.
      if (timer_ == 0) timer_ = timers_.start(kStepMs, true, animatorTimerCallback);
    }
  }
  if (owner_) owner_->display();
}

void CameraAnimator::step(TimerId id) {
  std::unique_lock<std::mutex> guard(lock_);
  if (id != timer_ || remaining_ == 0) {
    if (id == timer_) timer_ = 0;
    guard.unlock();
    timers_.stop(id);
    return;
  }
  // The timer outlives the last step by one tick, so that input arriving
  // faster than the steps keeps one timer and an even 20 ms step rate.
  if (--remaining_ == 0) {
    translation_ = translationTarget_;
    rotation_ = rotationTarget_;
    scale_ = scaleTarget_;
  } else {
    translation_ = translation_ + translationStep_;
    rotation_ = rotation_ + rotationStep_;
    scale_ = scale_ + scaleStep_;
  }
}

Vector3 CameraAnimator::currentTranslation() const {
  std::lock_guard<std::mutex> guard(lock_);
  return translation_;
}

Vector3 CameraAnimator::currentRotation() const {
  std::lock_guard<std::mutex> guard(lock_);
  return rotation_;
}

Vector3 CameraAnimator::currentScale() const {
  std::lock_guard<std::mutex> guard(lock_);
  return scale_;
}

int CameraAnimator::remainingSteps() const {
  std::lock_guard<std::mutex> guard(lock_);
  return remaining_;
}

void CameraAnimator::halt() {
  TimerId running = 0;
  {
    std::lock_guard<std::mutex> guard(lock_);
    running = timer_;
    timer_ = 0;
  }
  // Stopped outside the lock: stop waits for a running step, which takes it.
  if (running != 0) timers_.stop(running);
}
