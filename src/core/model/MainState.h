#pragma once

namespace core {

struct MainState {};

}  // namespace core
