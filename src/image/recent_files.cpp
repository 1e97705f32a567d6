/*
 * Keeps a most-recent-first list of paths in numbered keys of a ProfileStore. Adding and removing
 * both read all slots into a local copy with readRecentFiles, then write the affected slots one by
 * one from that copy, so a slot already overwritten cannot spoil a later move. Nothing is cached
 * between calls.
 */
#include "image/recent_files.h"

#include <algorithm>
#include <cctype>

namespace vandrel {

namespace {

const std::string kSection{kRecentFilesSection};

// Blanks only, as the list has always trimmed.
std::string trimBlanks(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// Sizes are compared first because std::equal reads as many characters of b as a has. The unsigned
// cast is needed since tolower is undefined for most negative values.
bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x))
                   == std::tolower(static_cast<unsigned char>(y));
           });
}

void writeSlot(ProfileStore& settings, int slot, const std::string& value)
{
    settings.writeString(kSection, recentFileKey(slot), value); // failures are skipped
}

} // namespace

std::string recentFileKey(int slot) { return std::string(kRecentFileKeyPrefix) + std::to_string(slot); }

RecentFileSlots readRecentFiles(const ProfileStore& settings)
{
    RecentFileSlots slots;
    for (int i = 1; i <= kRecentFileSlots; ++i) {
        std::string value = settings.readString(kSection, recentFileKey(i), std::string(kRecentFileDefault));
        // Only the first seven characters, the length of "No File", are compared, with letter
        // case. Slots emptied by RemoveRecentFile count as absent here.
        if (!value.empty() && std::string_view(value).substr(0, 7) != kRecentFileDefault)
            slots[i - 1] = std::move(value);
    }
    return slots;
}

void AddRecentFile(ProfileStore& settings, const std::string& path)
{
    const RecentFileSlots slots = readRecentFiles(settings);
    const std::string wanted = trimBlanks(path);

    int k = 0;
    // With A, B, C, D stored, adding C gives k = 3: B goes to slot 3, A to slot 2, C to slot 1,
    // and D stays.
    for (int i = kRecentFileSlots; i >= 1; --i) {
        if (slots[i - 1] && equalIgnoringCase(trimBlanks(*slots[i - 1]), wanted)) {
            k = i;
            break;
        }
    }
    // Shift the slots above k (all of them when the path is new) down by one;
    // an absent slot is not copied, so the slot below it keeps its value.
    const int from = (k == 0) ? kRecentFileSlots - 1 : k - 1;
    for (int i = from; i >= 1; --i)
        if (slots[i - 1])
            writeSlot(settings, i + 1, *slots[i - 1]);
    writeSlot(settings, 1, path);
}

void RemoveRecentFile(ProfileStore& settings, const std::string& path)
{
    const RecentFileSlots slots = readRecentFiles(settings);
    const std::string wanted = trimBlanks(path);

    int k = 0;
    for (int i = 1; i <= kRecentFileSlots; ++i) {
        if (slots[i - 1]
            && equalIgnoringCase(std::string_view(*slots[i - 1]).substr(0, path.size()), wanted)) {
            k = i;
            break;
        }
    }
    if (k == 0) return;

    // m is the last slot whose value moved up. Removing B from A, B, C, D writes C and D to slots
    // 2 and 3, then empties slot 4.
    int m = k;
    for (int i = k + 1; i <= kRecentFileSlots; ++i) {
        if (!slots[i - 1]) break;
        writeSlot(settings, i - 1, *slots[i - 1]);
        m = i;
    }
    for (int i = m; i <= kRecentFileSlots; ++i)
        writeSlot(settings, i, std::string());
}

std::string recentFileCaption(int slot, const std::string& path)
{
    return " " + std::to_string(slot) + " " + path;
}

std::string pathFromRecentFileCaption(const std::string& caption)
{
    // The prefix is three characters long because slot numbers 1 to 4 have one digit.
    return caption.size() > 3 ? caption.substr(3) : std::string();
}

} // namespace vandrel
