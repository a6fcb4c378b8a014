// The colour sequence of a level and the shot counts at which special glomps come.
#include <algorithm>

#include "board/GameBoard.h"
#include "foundation/RandomGenerator.h"

namespace {
// Mean spacing in shots of special glomps, by the frequency setting 0..4.
constexpr int kMagicSpacing[5] = {0, 400, 100, 20, 5};

bool IsBoardKind(int kind) { return kind >= GLOMP_TOBB && kind <= GLOMP_SKULL; }
}  // namespace

void GameBoard::SetupGlompSequence() {
  for (auto& entry : GlompSequence) entry = static_cast<GlompType>(RandomGenerator::NewRand() % 7);
  const int frequency = std::clamp(MagicFrequency(), 0, 4);
  if (frequency > 0) {
    const float twoT = 2.0f * static_cast<float>(kMagicSpacing[frequency]);
    float point = 0;
    for (int k = 0; k < kMagicPoints; ++k) {
      const int a = RandomGenerator::NewRand();
      const int b = RandomGenerator::NewRand();
      const float step = static_cast<float>((a % 51) + (b % 51)) / 100.0f * twoT;
      point = static_cast<float>(static_cast<int>(k == 0 ? step : point + step));
      MagicGlompPoint[k] = static_cast<int>(point);
    }
  }
  SequenceStep = 0;
  MagicStep = 0;
  MagicWrap = 0;
}

GlompType GameBoard::NextGlomp() {
  if (MagicFrequency() > 0) {
    const int step = std::clamp(MagicStep, 0, kMagicPoints - 1);
    if (GlompsUsed >= MagicGlompPoint[step] + MagicWrap) {
      MagicStep = step + 1;
      if (MagicStep > kMagicPoints - 1) {
        MagicStep = 0;
        MagicWrap = GlompsUsed;
      }
      return static_cast<GlompType>(GLOMP_ROWBUILDER + RandomGenerator::NewRand() % 3);
    }
  }
  // A restored record may carry any step; reading always stays inside the table.
  SequenceStep = ((SequenceStep % kSequenceLength) + kSequenceLength) % kSequenceLength;
  GlompType result = GLOMP_TOBB;
  for (int read = 0; read < kSequenceLength; ++read) {
    const GlompType entry = GlompSequence[SequenceStep];
    SequenceStep = (SequenceStep + 1) % kSequenceLength;
    if (read == kSequenceLength - 1) break;  // nothing usable in 999 reads: colour 0
    if (IsBoardKind(entry) && GlompCount[entry] == 0) continue;
    result = entry;
    break;
  }
  if (IsBoardKind(result)) GlompCount[result] += 1;
  return result;
}
