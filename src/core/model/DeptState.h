#pragma once

namespace core {

struct DeptState {};

}  // namespace core
