#pragma once
// The four recent-file slots of the settings file, section "Recent Files",
// keys "RecentFile1" (most recent) to "RecentFile4".

#include "image/profile_store.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vandrel {

inline constexpr std::string_view kRecentFilesSection = "Recent Files";
inline constexpr std::string_view kRecentFileKeyPrefix = "RecentFile";
inline constexpr std::string_view kRecentFileDefault = "No File";
inline constexpr int kRecentFileSlots = 4;

std::string recentFileKey(int slot); // "RecentFile" + slot

// The value of slot 1..4 when it is present: not empty and not beginning
// with "No File". Slot i of the result is slot i + 1 of the list.
using RecentFileSlots = std::array<std::optional<std::string>, kRecentFileSlots>;
RecentFileSlots readRecentFiles(const ProfileStore& settings);

// Puts path in slot 1; an entry equal to it (blanks around and letter case
// ignored) moves up instead of being duplicated. A failed write is skipped.
void AddRecentFile(ProfileStore& settings, const std::string& path);

// Takes the first slot beginning with path (letter case ignored) out of the
// list, moving the slots below it up; the freed slots get an empty value.
void RemoveRecentFile(ProfileStore& settings, const std::string& path);

// Menu item caption of a slot: a blank, the slot number, a blank, the path.
std::string recentFileCaption(int slot, const std::string& path);
// The path back from a caption: from its fourth character on.
std::string pathFromRecentFileCaption(const std::string& caption);

} // namespace vandrel
