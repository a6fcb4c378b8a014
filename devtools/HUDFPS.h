#pragma once
// A frame-rate label: on the object's text, every measuring interval, the average of the
// per-frame rates in it ("59.87 FPS"), red below 10, yellow below 30, green from 30 up.
// Frames of zero length (the time scale at 0) are skipped: they carry no rate.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Text.h"

class HUDFPS : public eng::Component {
 public:
  float updateInterval = 0.5f;
  // The label: the text of the last instance that started.
  static inline eng::Ref<eng::Text> textObject;
  eng::Color textColor;

  void Start() override;
  void Update() override;

  // The label's colour for a rate.
  static eng::Color ColorFor(double rate);

 private:
  double accum = 0;
  int frames = 0;
  double timeleft = 0;
  bool off_ = false;
};
