/*
 * Feeds arbitrary bytes to the data-file reader over a marked base image, then checks that a
 * refusal hands that image back as it was and that an accepted file survives a write and a second
 * read.
 */
#include "fuzz_targets.h"

#include "image/data_file.h"

#include <span>

namespace vandrel::fuzz {

std::string dataFileOneInput(const std::uint8_t* data, std::size_t size)
{
    CodeplanImage base;
    // Recognisable contents, so that an array wrongly cleared or overwritten shows up in the
    // comparisons below.
    base.m_ChannelTable(3, 4) = 0x5A;
    base.m_EmbeddedInfo = {'x', 0};
    base.m_RadioID.fill('I');
    const CodeplanImage untouched = base;

    const DataFileReadResult r = readDataFile(std::span<const Byte>(data, size), base);
    if (!(base == untouched))
        return "the reader changed its base image";
    if (!r.ok()) {
        if (!(r.image == base))
            return "a refused file changed the image";
        return {};
    }
    // What the file does not hold stays as it was.
    if (r.image.m_EmbeddedInfo != base.m_EmbeddedInfo || r.image.m_RadioID != base.m_RadioID
        || r.image.m_RadioVersion != base.m_RadioVersion || r.image.gLastProgrammingTime != base.gLastProgrammingTime
        || r.image.m_PatrolRegister != base.m_PatrolRegister)
        return "an accepted file changed an array it does not hold";

    const std::vector<Byte> again = writeDataFile(r.image);
    if (again.size() != kDataFileSize)
        return "a written file is not 713 bytes";
    // Read onto a blank image, so the stored values compared below must have come from the file
    // and not from the first base.
    const DataFileReadResult back = readDataFile(again, CodeplanImage{});
    if (!back.ok())
        return "a written file does not read back";
    CodeplanImage expect = r.image;
    // Only the stored arrays travel through the file.
    expect.m_EmbeddedInfo = back.image.m_EmbeddedInfo;
    expect.m_RadioID = back.image.m_RadioID;
    if (!(back.image == expect))
        return "an accepted file does not survive writing and reading back";
    return {};
}

} // namespace vandrel::fuzz
