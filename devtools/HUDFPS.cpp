/*
 * Start finds the text component and arms a countdown; Update adds one rate per frame until the
 * countdown runs out, then shows their mean and begins the next interval.
 */
#include "devtools/HUDFPS.h"

#include "platform/core/Format.h"
#include "platform/engine/Time.h"

void HUDFPS::Start() {
  eng::Text* text = GetComponent<eng::Text>();
  if (text == nullptr) {
    // Nothing to show on: off for good.
    off_ = true;
    enabled(false);
    return;
  }
  textObject = text;
  textColor = text->color;
  timeleft = updateInterval;
}

void HUDFPS::Update() {
  if (off_) return;
  const double frame = eng::Time::deltaTime();
  if (frame <= 0) return;  // no time passed: no rate to add
  timeleft -= frame;
  // The frame length is in scaled time, so the scale cancels out: at scale 0.5, a frame of 1/120
  // gives 0.5 / (1/120) = 60.
  accum += eng::Time::timeScale() / frame;
  ++frames;
  if (timeleft > 0) return;
  const double rate = accum / frames;
  if (eng::Text* label = textObject.get()) {
    label->text(plat::Format("{0:F2} FPS", rate));
    label->color = ColorFor(rate);
  }
  accum = 0;
  frames = 0;
  timeleft = updateInterval;
}

eng::Color HUDFPS::ColorFor(double rate) {
  if (rate < 10) return {1, 0, 0, 1};
  if (rate < 30) return {1, 0.92156863f, 0.015686275f, 1};
  return {0, 1, 0, 1};
}
