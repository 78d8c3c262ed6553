/*
 * Replaces a damaged file in a fixed order: the name for the kept copy is worked out first, since
 * the question shows it, and only a Yes lets KeepAsideAndReplace run with the caller's save. An
 * empty name ends the attempt before anything is asked.
 */
#include "screenkit/DamagedFileChoice.h"

#include "core/DamagedCopy.h"
#include "core/FileTexts.h"
#include "core/ListRules.h"
#include "platform/ui/Dialogs.h"
#include "screenkit/FormKit.h"

namespace platform {

DamagedSave OfferToReplaceDamaged(const std::filesystem::path& path,
                                  const std::function<core::FileResult(const std::filesystem::path&)>& save) {
  const std::string file = path.filename().string();
  const std::filesystem::path keptAs = core::DamagedCopyPath(path);
  if (keptAs.empty()) {
    Tell(core::NotKeptAsideText(file));
    return DamagedSave::Failed;
  }
  if (MsgBox(Shown(core::ReplaceDamagedQuestion(file, keptAs.filename().string())), Buttons::YesNo,
             Icon::Exclamation, {}, DefaultButton::Second) != Answer::Yes)
    return DamagedSave::Declined;
  const core::ReplaceResult r = core::KeepAsideAndReplace(path, keptAs, save);
  switch (r.Outcome) {
    case core::Replacement::Replaced:
      return DamagedSave::Replaced;
    case core::Replacement::NotKeptAside:
      Tell(core::NotKeptAsideText(file));
      return DamagedSave::Failed;
    case core::Replacement::NotWritten:
      Tell(core::SaveFailureText(r.Written));
      return DamagedSave::Failed;
  }
  // Reached only if Outcome holds none of the three values above; that counts as a failure,
  // without a message.
  return DamagedSave::Failed;
}

}  // namespace platform
