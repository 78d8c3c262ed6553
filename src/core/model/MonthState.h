#pragma once

namespace core {

struct MonthState {};

}  // namespace core
