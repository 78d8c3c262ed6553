#pragma once
// A print sink that takes the finished document as the printer would and
// counts its pages, for the benchmarks of prints.
#include "platform/ui/PrintJob.h"

namespace bench {

class CountingSink : public platform::PrintSink {
 public:
  bool Receive(const platform::PrintDocument& doc) override {
    pages = doc.pages.size();
    return true;
  }
  size_t pages = 0;
};

}  // namespace bench
