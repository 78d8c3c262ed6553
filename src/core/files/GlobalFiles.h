#pragma once
// Readers and writers of the installation's settings files in the data
// folder. A reader leaves its data unchanged when it reports a failure,
// except where a note says otherwise; a writer replaces its file atomically.
// A tail read "when present" may end after any value; a value there that
// cannot be read makes the file TailDamaged (read up to it).
#include <cstdint>
#include <filesystem>

#include "core/FileResult.h"
#include "core/records/GlobalRecords.h"

namespace core {

// abc.dat: the install date is required, the rest is read when present.
// The third value is written as 0 whatever it held.
FileResult LoadInstallInfo(const std::filesystem::path& path, InstallRecord& r);
FileResult SaveInstallInfo(const std::filesystem::path& path, const InstallRecord& r);

// ttid.dat: counters are read as far as the file goes; those it lacks keep
// their values. A file that exists but yields no counter at all is Damaged,
// so that the start-up warns before IDs already issued are issued again.
FileResult LoadIdCounters(const std::filesystem::path& path, IdCounters& c);
FileResult SaveIdCounters(const std::filesystem::path& path, const IdCounters& c);

// tcdt.dat: 20 table values (second index fastest), then RoundingMode; all required.
FileResult LoadTimecardSettings(const std::filesystem::path& path, TimecardSettings& t);
FileResult SaveTimecardSettings(const std::filesystem::path& path, const TimecardSettings& t);

// opt.dat: both values read when present; an empty file is Ok and changes nothing.
FileResult LoadOptions(const std::filesystem::path& path, OptionValues& o);
FileResult SaveOptions(const std::filesystem::path& path, const OptionValues& o);

// fcset.dat: both values required.
FileResult LoadExchangeSettings(const std::filesystem::path& path, ExchangeSettings& e);
FileResult SaveExchangeSettings(const std::filesystem::path& path, const ExchangeSettings& e);

// kore.dat (exchange disk): the index of the department the disk carries.
FileResult LoadExchangeDept(const std::filesystem::path& path, int32_t& deptIndex);
FileResult SaveExchangeDept(const std::filesystem::path& path, int32_t deptIndex);

}  // namespace core
