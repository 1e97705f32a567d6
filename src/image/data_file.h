#pragma once
// The codeplan data file (".QDA" / ".QDB"): a header text, a version field
// and eleven records, each a typed value (16-bit tag, then its payload).
//
// Writing and reading work on the file's bytes; the platform layer moves
// them to and from disk (on save replacing the file whole where it can,
// else rewriting it in place).

#include "image/codeplan_image.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel {

inline constexpr std::string_view kDataFileHeader = "Data file of RQ7101 Radio Series, Merisand VEK.";
inline constexpr std::string_view kOldDataFileHeader = "Data file of RQ7100 Radio Series, Merisand VEK.";
// A header of this family that is neither of the two above comes from a later program.
inline constexpr std::string_view kLaterHeaderPrefix = "Data file of RQ710";

inline constexpr std::size_t kDataFileSize = 713;
inline constexpr std::size_t kOldDataFileSize = 693;

// Type tags of the typed values.
inline constexpr std::uint16_t kTagEmpty = 0;
inline constexpr std::uint16_t kTagInteger = 2;
inline constexpr std::uint16_t kTagText = 8;
inline constexpr std::uint16_t kTagByteArray = 0x2011;

// Texts and titles of the File commands' messages.
inline constexpr std::string_view kMsgFileDamaged = "File has been damaged!";
inline constexpr std::string_view kTitleOpenFileError = "Open File Error";
inline constexpr std::string_view kMsgLaterVersion = "Later Version of this File!";
inline constexpr std::string_view kMsgErrorVersion = "Error Version of this File!";
inline constexpr std::string_view kTitleVersionError = "Error";
inline constexpr std::string_view kMsgNewVersion =
    "This software version isn't applied to the radio, please use new software.";
inline constexpr std::string_view kTitleNewVersion = "New Version File";
inline constexpr std::string_view kMsgSaveTryAgain = "File hasn't been saved. Please try again!";
inline constexpr std::string_view kMsgSaveRedo = "File hasn't been saved. Please redo!";
inline constexpr std::string_view kTitleSaveFileError = "Save File Error";

// The whole file, 713 bytes, as every save writes it.
std::vector<Byte> writeDataFile(const CodeplanImage& image);

enum class DataFileStatus {
    Ok,           // result.image holds the opened codeplan
    LaterVersion, // "Later Version of this File!"
    ErrorVersion, // "Error Version of this File!"
    Damaged,      // "File has been damaged!"
};

enum class DataFileFormat { Current, Old };

struct DataFileReadResult {
    DataFileStatus status = DataFileStatus::Damaged;
    // The version field was neither empty nor 0: show the "New Version File"
    // warning before whatever status says (reading went on).
    bool versionWarning = false;
    DataFileFormat format = DataFileFormat::Current;
    // When Ok: the base image with every stored array and m_FiveToneStandard
    // replaced from the file (old format: Emergency ANI cleared). Otherwise
    // a copy of the base image, untouched.
    CodeplanImage image;
    std::string detail; // why the file was refused, for logs and tests

    bool ok() const { return status == DataFileStatus::Ok; }
};

// Decodes the file into a copy of base; base itself is never touched, so the
// caller swaps the result in only when it is Ok. An array record whose
// dimensions, element counts or lower bounds differ from the image array's,
// a record of another type and a file cut short are Damaged. Bytes after
// the last record are ignored.
DataFileReadResult readDataFile(std::span<const Byte> bytes, const CodeplanImage& base);

} // namespace vandrel
