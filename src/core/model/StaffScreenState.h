#pragma once

namespace core {

struct StaffScreenState {};

}  // namespace core
