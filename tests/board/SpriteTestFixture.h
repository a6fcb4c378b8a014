#pragma once
// The rules fixture with the sprites' singletons fresh for every test and the gun of an
// eight-column board at its laid-out place.
#include "board/GlobalMembers.h"
#include "board/KaboomSprite.h"
#include "board/Robot.h"
#include "tests/board/RulesTest.h"

class SpriteFixture : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    KaboomSprite::setAsNull();
    Robot::setAsNull();
    GlobalMembers::ShotGoneBad = false;
    Geometry().CenterX = 3.75f;
    Geometry().CenterY = 10.75f;
    Timing::Instance().timefactor = 1;
    Robot::Instance().Init();
  }
  void TearDown() override {
    KaboomSprite::setAsNull();
    Robot::setAsNull();
    GlobalMembers::ShotGoneBad = false;
    RulesFixture::TearDown();
  }
  static void Aim(float ax, float ay) {
    Geometry().AngleX = ax;
    Geometry().AngleY = ay;
  }
};
