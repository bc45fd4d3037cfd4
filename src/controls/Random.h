#pragma once

namespace controls {

// What a number is drawn for; tests keep a separate queue for each.
enum class Draw { Die, Starter };

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A number from 1 to count, uniformly.
  virtual int draw(Draw purpose, int count) = 0;
};

// Reseeds from the high-resolution clock before every draw, as the game always has:
// no sequence carries over from one roll to the next.
class ClockSeededRandom : public RandomSource {
 public:
  int draw(Draw purpose, int count) override;
};

}  // namespace controls
