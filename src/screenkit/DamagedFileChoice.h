#pragma once
// The save of a settings screen whose file was found damaged: nothing is
// written over it as it stands. The user is asked, the file named, whether
// to keep the damaged file beside it under a name that says so and write what
// the screen shows in its place (core/DamagedCopy.h).
#include <filesystem>
#include <functional>

#include "core/FileResult.h"

namespace platform {

enum class DamagedSave {
  Replaced,  // the damaged file is kept aside; the file holds the screen's data
  Declined,  // the user said no: nothing written (the question said so)
  Failed,    // it could not be done (told): nothing changed
};

// Asks (Yes/No, No the default) and, on Yes, keeps the damaged file at `path`
// aside and writes it with `save`; a failure is told.
DamagedSave OfferToReplaceDamaged(const std::filesystem::path& path,
                                  const std::function<core::FileResult(const std::filesystem::path&)>& save);

}  // namespace platform
