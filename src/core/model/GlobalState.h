#pragma once

namespace core {

struct GlobalState {};

}  // namespace core
