#pragma once

namespace core {

struct StaffState {};

}  // namespace core
