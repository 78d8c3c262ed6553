#pragma once
// The progress of a long piece of work, as a window may show it.
namespace platform {

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void Begin() = 0;
  virtual void Step(float percent) = 0;  // 0 to 100
  virtual void End() = 0;
};

}  // namespace platform
