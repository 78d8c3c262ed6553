#pragma once

namespace core {

struct SettingsScreenState {};

}  // namespace core
