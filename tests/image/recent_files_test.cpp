/*
 * Exercises the recent-file list against a settings store held in memory. The list tests seed
 * slots through setSlots or by direct writes, call AddRecentFile or RemoveRecentFile, and compare
 * what readRecentFiles returns by way of slots. Each test or table case that touches the list
 * builds its own store, so nothing carries over between them. The caption test works on strings
 * alone.
 */
#include "image/recent_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

using namespace vandrel;

namespace {

// A settings file in memory: names without letter case, as the real one.
class MemoryProfile : public ProfileStore {
public:
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override
    {
        const auto it = m_values.find(name(section, key));
        return it == m_values.end() ? defaultValue : it->second;
    }
    bool writeString(const std::string& section, const std::string& key, const std::string& value) override
    {
        // The refusal comes before the map is touched, so a failed write leaves the earlier value
        // readable.
        if (failWrites) return false;
        m_values[name(section, key)] = value;
        return true;
    }
    // True for a key stored with an empty value too, which slots() cannot tell from a key that was
    // never written.
    bool has(const std::string& key) const { return m_values.count(name("Recent Files", key)) != 0; }

    bool failWrites = false;

private:
    static std::string name(std::string section, std::string key)
    {
        auto lower = [](std::string s) {
            // The parameter is unsigned char because std::tolower is undefined for negative values
            // other than EOF, which a plain char above 127 could become.
            std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
            return s;
        };
        // The newline keeps the two parts distinct: "ab" + "c" and "a" + "bc" would otherwise
        // share one entry.
        return lower(section) + "\n" + lower(key);
    }
    std::map<std::string, std::string> m_values;
};

// "" stands for an absent slot.
std::vector<std::string> slots(const ProfileStore& s)
{
    std::vector<std::string> out;
    for (const auto& slot : readRecentFiles(s))
        out.push_back(slot.value_or(""));
    return out;
}

void setSlots(MemoryProfile& s, const std::vector<std::string>& values)
{
    // Keys count from 1, so values[0] goes to slot 1. Slots past the end of the list stay
    // unwritten, while "" is stored and reads back as absent.
    for (std::size_t i = 0; i < values.size(); ++i)
        s.writeString("Recent Files", recentFileKey(static_cast<int>(i) + 1), values[i]);
}

using List = std::vector<std::string>;

} // namespace

TEST(RecentFiles, SlotIsPresentUnlessEmptyOrNoFile)
{
    MemoryProfile s;
    EXPECT_EQ(slots(s), (List{"", "", "", ""})); // no settings file at all
    s.writeString("recent files", "RECENTFILE1", "/d/a.QDA");
    s.writeString("Recent Files", "RecentFile2", "");
    // Longer text starting with "No File" still marks the slot absent, but the same words further
    // along a path, as in slot 4, do not.
    s.writeString("Recent Files", "RecentFile3", "No Files here");
    s.writeString("Recent Files", "RecentFile4", "/d/No File.QDA");
    EXPECT_EQ(slots(s), (List{"/d/a.QDA", "", "", "/d/No File.QDA"}));
}

TEST(RecentFiles, AddMovesThePathToTheTop)
{
    struct Case { std::string name; List before; std::string add; List after; };
    // In the last case D falls off the end and C is copied to slot 4. Slot 2 is absent, so slot 3
    // keeps its old C. A then moves to slot 2 and E takes slot 1, which leaves C in the list
    // twice.
    const Case cases[] = {
        {"new path into an empty list", {}, "A", {"A", "", "", ""}},
        {"full list drops slot 4", {"D", "C", "B", "A"}, "E", {"E", "D", "C", "B"}},
        {"existing slot 3 moves up", {"A", "B", "C", "D"}, "C", {"C", "A", "B", "D"}},
        {"existing slot 1 stays", {"A", "B", "C", "D"}, "A", {"A", "B", "C", "D"}},
        {"existing slot 4 moves up", {"A", "B", "C", "D"}, "D", {"D", "A", "B", "C"}},
        {"letter case and blanks ignored", {"A", "/DATA/X.QDA", "C"}, " /data/x.qda ",
         {" /data/x.qda ", "A", "C", ""}},
        {"absent slot is not copied down", {"A", "", "C", "D"}, "E", {"E", "A", "C", "C"}},
    };
    for (const auto& c : cases) {
        MemoryProfile s;
        setSlots(s, c.before);
        AddRecentFile(s, c.add);
        EXPECT_EQ(slots(s), c.after) << c.name;
    }
}

TEST(RecentFiles, OpeningFiveFilesInTurnKeepsTheLastFour)
{
    MemoryProfile s;
    for (const char* p : {"A", "B", "C", "D", "E"})
        AddRecentFile(s, p);
    EXPECT_EQ(slots(s), (List{"E", "D", "C", "B"}));
    // C leaves slot 3, giving C, E, D, B. Adding E then lifts it from slot 2, and D and B keep
    // their places.
    AddRecentFile(s, "C");
    AddRecentFile(s, "E");
    EXPECT_EQ(slots(s), (List{"E", "C", "D", "B"}));
}

TEST(RecentFiles, RemoveClosesTheGapAndEmptiesTheFreedSlots)
{
    struct Case { std::string name; List before; std::string remove; List after; };
    // An absent slot ends the list. Removing A from {A, B, absent, D} moves B up, and D is emptied
    // along with the rest instead of closing the gap.
    const Case cases[] = {
        {"middle slot", {"A", "B", "C", "D"}, "B", {"A", "C", "D", ""}},
        {"last present slot", {"A", "B"}, "B", {"A", "", "", ""}},
        {"first slot", {"A", "B", "C", "D"}, "A", {"B", "C", "D", ""}},
        {"not in the list", {"A", "B", "C", "D"}, "X", {"A", "B", "C", "D"}},
        {"letter case ignored", {"A", "/D/B.QDA", "C"}, "/d/b.qda", {"A", "C", "", ""}},
        {"stops at an absent slot", {"A", "B", "", "D"}, "A", {"B", "", "", ""}},
    };
    for (const auto& c : cases) {
        MemoryProfile s;
        setSlots(s, c.before);
        RemoveRecentFile(s, c.remove);
        EXPECT_EQ(slots(s), c.after) << c.name;
    }
}

TEST(RecentFiles, RemovalWritesEmptyValuesThatReadBackEmpty)
{
    MemoryProfile s;
    setSlots(s, {"A", "B"});
    RemoveRecentFile(s, "B");
    EXPECT_TRUE(s.has("RecentFile2"));
    // Slot 4 was never set, so the removal itself must have written it.
    EXPECT_TRUE(s.has("RecentFile4"));
    // A missing key would return the default "No File", so the empty result proves that an empty
    // value is stored.
    EXPECT_EQ(s.readString("Recent Files", "RecentFile4", "No File"), "");
}

TEST(RecentFiles, FailedWritesAreSkippedQuietly)
{
    MemoryProfile s;
    setSlots(s, {"A", "B"});
    // Set only after seeding, since setSlots writes through the same store.
    s.failWrites = true;
    AddRecentFile(s, "C");
    RemoveRecentFile(s, "A");
    EXPECT_EQ(slots(s), (List{"A", "B", "", ""}));
}

TEST(RecentFiles, CaptionCarriesSlotNumberAndPathAndGivesThePathBack)
{
    const std::string caption = recentFileCaption(2, "/home/u/radio.QDA");
    EXPECT_EQ(caption, " 2 /home/u/radio.QDA");
    EXPECT_EQ(pathFromRecentFileCaption(caption), "/home/u/radio.QDA");
    EXPECT_EQ(pathFromRecentFileCaption(" 1"), "");
}
