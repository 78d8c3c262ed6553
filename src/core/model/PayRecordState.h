#pragma once

namespace core {

struct PayRecordState {};

}  // namespace core
