/*
 * Turns a codeplan image into a byte stream of tagged little-endian values and rebuilds an image
 * from one. Writer appends to a buffer it owns; Reader walks a borrowed span with a cursor,
 * yielding one TypedValue per call, and the take() overloads copy a value into an image array once
 * its shape matches. Values carry no names, so position alone tells which array a record belongs
 * to, and writeDataFile and readDataFile must list the arrays in the same order. Reading works on
 * a copy of the base image and falls back to that base on failure.
 */
#include "image/data_file.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vandrel {

namespace {

// ---- writing ----

class Writer {
public:
    void u16(std::uint16_t v)
    {
        // Low byte first: the array tag 0x2011 goes out as 0x11, 0x20.
        m_out.push_back(static_cast<Byte>(v & 0xFF));
        m_out.push_back(static_cast<Byte>(v >> 8));
    }
    void i32(std::int32_t v)
    {
        // Shifting an unsigned copy keeps the bit pattern of a negative value; 16 goes out as 16,
        // 0, 0, 0.
        const auto u = static_cast<std::uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8)
            m_out.push_back(static_cast<Byte>((u >> shift) & 0xFF));
    }
    void text(std::string_view s)
    {
        u16(kTagText);
        // The length field has 16 bits, so a text must stay below 65536 bytes; the 47-byte header
        // takes 51 bytes with tag and length.
        u16(static_cast<std::uint16_t>(s.size()));
        m_out.insert(m_out.end(), s.begin(), s.end());
    }
    void integer(std::int16_t v)
    {
        u16(kTagInteger);
        u16(static_cast<std::uint16_t>(v));
    }
    template <std::size_t N>
    void array(const std::array<Byte, N>& a)
    {
        // The descriptor is 12 bytes: tag, dimension count, element count and lower bound 0. An
        // 8-byte array therefore takes 20 bytes in the file.
        u16(kTagByteArray);
        u16(1);
        i32(static_cast<std::int32_t>(N));
        i32(0);
        m_out.insert(m_out.end(), a.begin(), a.end());
    }
    // Dimension entries are written first dimension first.
    template <std::size_t N1, std::size_t N2>
    void array(const ByteTable<N1, N2>& t)
    {
        // The second dimension entry makes this descriptor 20 bytes, so the 16 x 16 channel table
        // takes 276. The elements are copied in storage order, first subscript fastest.
        u16(kTagByteArray);
        u16(2);
        i32(static_cast<std::int32_t>(N1));
        i32(0);
        i32(static_cast<std::int32_t>(N2));
        i32(0);
        m_out.insert(m_out.end(), t.bytes.begin(), t.bytes.end());
    }
    // Moves the buffer out, so call it last, when the Writer is no longer needed.
    std::vector<Byte> take() { return std::move(m_out); }

private:
    std::vector<Byte> m_out;
};

// ---- reading ----

struct Dimension {
    std::int32_t count = 0;
    std::int32_t lowerBound = 0;
};

// One decoded value; the tag tells which other member was filled. The text is a copy, but elements
// is a view into the bytes given to the Reader and is valid only as long as they are.
struct TypedValue {
    std::uint16_t tag = kTagEmpty;
    std::int16_t integer = 0;
    std::string text;
    std::vector<Dimension> dims;
    std::span<const Byte> elements;
};

class Reader {
public:
    explicit Reader(std::span<const Byte> bytes) : m_bytes(bytes) {}

    // Empty optional: the value runs past the end of the file, or its tag is
    // not one this format uses.
    std::optional<TypedValue> next(std::string& why)
    {
        TypedValue v;
        const auto tag = u16();
        if (!tag) return fail(why, "file ends before a type tag");
        v.tag = *tag;
        switch (v.tag) {
        case kTagEmpty:
            return v;
        case kTagInteger: {
            const auto x = u16();
            if (!x) return fail(why, "file ends inside an integer");
            v.integer = static_cast<std::int16_t>(*x);
            return v;
        }
        case kTagText: {
            const auto n = u16();
            // The length is checked against what remains after the length field itself, before the
            // bytes are touched.
            if (!n || remaining() < *n) return fail(why, "file ends inside a text");
            v.text.assign(reinterpret_cast<const char*>(m_bytes.data() + m_pos), *n);
            m_pos += *n;
            return v;
        }
        case kTagByteArray: {
            const auto d = u16();
            if (!d) return fail(why, "file ends inside an array descriptor");
            // Also bounds the loop below, and with it the product of the counts: two non-negative
            // 32-bit counts cannot overflow the 64-bit total.
            if (*d < 1 || *d > 2) return fail(why, "array of an unexpected dimension count");
            std::uint64_t total = 1;
            for (int i = 0; i < *d; ++i) {
                const auto count = i32();
                const auto lower = i32();
                if (!count || !lower) return fail(why, "file ends inside an array descriptor");
                if (*count < 0) return fail(why, "array with a negative element count");
                v.dims.push_back({*count, *lower});
                total *= static_cast<std::uint64_t>(*count);
            }
            if (remaining() < total) return fail(why, "file ends inside an array");
            // The view has exactly as many bytes as the product of the counts, which lets take()
            // check the counts alone before copying.
            v.elements = m_bytes.subspan(m_pos, static_cast<std::size_t>(total));
            m_pos += static_cast<std::size_t>(total);
            return v;
        }
        default:
            return fail(why, "unknown type tag " + std::to_string(v.tag));
        }
    }

private:
    // Cannot wrap below zero, because the cursor only advances after a check that enough bytes
    // remain.
    std::size_t remaining() const { return m_bytes.size() - m_pos; }
    std::optional<std::uint16_t> u16()
    {
        if (remaining() < 2) return std::nullopt;
        const auto v = static_cast<std::uint16_t>(m_bytes[m_pos] | (m_bytes[m_pos + 1] << 8));
        m_pos += 2;
        return v;
    }
    std::optional<std::int32_t> i32()
    {
        if (remaining() < 4) return std::nullopt;
        // Starts at the highest byte and shifts up, undoing the low-byte-first order; 16, 0, 0, 0
        // gives 16 again.
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | m_bytes[m_pos + i];
        m_pos += 4;
        return static_cast<std::int32_t>(v);
    }
    static std::optional<TypedValue> fail(std::string& why, std::string text)
    {
        why = std::move(text);
        return std::nullopt;
    }

    std::span<const Byte> m_bytes;
    std::size_t m_pos = 0;
};

bool boundsAreZero(const TypedValue& v)
{
    return std::all_of(v.dims.begin(), v.dims.end(), [](const Dimension& d) { return d.lowerBound == 0; });
}

// A record must have exactly the shape of the image array it fills.
template <std::size_t N>
bool take(const TypedValue& v, std::array<Byte, N>& out)
{
    // The tag is tested first and the dimension count before dims[0], since other values have an
    // empty dims. A refused value leaves out unchanged.
    if (v.tag != kTagByteArray || v.dims.size() != 1 || !boundsAreZero(v)
        || v.dims[0].count != static_cast<std::int32_t>(N))
        return false;
    std::copy(v.elements.begin(), v.elements.end(), out.begin());
    return true;
}

// The order of the two dimension entries is not fixed by the format; both
// are accepted. The elements run first subscript fastest either way.
template <std::size_t N1, std::size_t N2>
bool take(const TypedValue& v, ByteTable<N1, N2>& out)
{
    if (v.tag != kTagByteArray || v.dims.size() != 2 || !boundsAreZero(v))
        return false;
    const auto a = static_cast<std::size_t>(v.dims[0].count);
    const auto b = static_cast<std::size_t>(v.dims[1].count);
    // For the 8 x 16 5-tone table both (8, 16) and (16, 8) pass. The swapped form is not
    // transposed, as only the descriptor differs.
    if (!((a == N1 && b == N2) || (a == N2 && b == N1)))
        return false;
    std::copy(v.elements.begin(), v.elements.end(), out.bytes.begin());
    return true;
}

// Lets a header of another type be compared as text: an integer becomes its digits and an empty
// value an empty text. Neither matches a known header, so the file ends as ErrorVersion rather
// than Damaged.
std::string headerText(const TypedValue& v)
{
    switch (v.tag) {
    case kTagText: return v.text;
    case kTagInteger: return std::to_string(v.integer);
    default: return {};
    }
}

} // namespace

std::vector<Byte> writeDataFile(const CodeplanImage& image)
{
    Writer w;
    w.text(kDataFileHeader);
    // Read back, these two zero bytes are a kTagEmpty value without payload, which readDataFile
    // accepts as version zero.
    w.u16(0); // version field: a bare 0, no tag
    w.array(image.m_ChannelTable);
    w.array(image.m_GlobalSettings);
    w.array(image.m_PttIDs);
    w.array(image.m_KeyProgram);
    w.array(image.m_TwoToneTimes);
    w.array(image.m_AutoResetFiveTone);
    w.array(image.m_FiveToneCodes);
    w.array(image.m_ToneFrequencies);
    w.array(image.m_BandLimits);
    w.integer(image.m_FiveToneStandard);
    w.array(image.m_EmergencyANI);
    // Last on purpose: the old format ends before this 20-byte record, which is the difference
    // between 713 and 693 bytes.
    return w.take();
}

DataFileReadResult readDataFile(std::span<const Byte> bytes, const CodeplanImage& base)
{
    DataFileReadResult result;
    result.image = base;
    Reader reader(bytes);

    // Earlier records may already have been written into result.image when a later one fails, so
    // the base is copied back in.
    auto damaged = [&](std::string why) {
        result.status = DataFileStatus::Damaged;
        result.detail = std::move(why);
        result.image = base;
        return result;
    };

    std::string why;
    const auto header = reader.next(why);
    if (!header) return damaged("header: " + why);
    if (header->tag == kTagByteArray) return damaged("header is an array");
    const std::string text = headerText(*header);
    if (text == kDataFileHeader) {
        result.format = DataFileFormat::Current;
    } else if (text == kOldDataFileHeader) {
        result.format = DataFileFormat::Old;
    } else {
        // Tested only after both exact headers failed, because they begin with the same prefix.
        result.status = text.starts_with(kLaterHeaderPrefix) ? DataFileStatus::LaterVersion
                                                             : DataFileStatus::ErrorVersion;
        result.detail = "unknown header \"" + text + "\"";
        return result;
    }

    const auto version = reader.next(why);
    if (!version) return damaged("version field: " + why);
    const bool versionIsZero = version->tag == kTagEmpty
        || (version->tag == kTagInteger && version->integer == 0);
    // Another version only raises the warning. Reading continues, and the status still depends on
    // the records.
    result.versionWarning = !versionIsZero;

    // Decoded into a fresh copy; base stays whole whatever happens below.
    CodeplanImage& img = result.image;
    // Reads the next value whatever its index; the index only labels the message. The calls must
    // therefore run in file order.
    auto record = [&](int index, auto& target) {
        const auto v = reader.next(why);
        if (!v) {
            why = "record " + std::to_string(index) + ": " + why;
            return false;
        }
        if (!take(*v, target)) {
            why = "record " + std::to_string(index) + " does not have the shape of its array";
            return false;
        }
        return true;
    };

    // The || chain evaluates left to right and stops at the first failure, which keeps the file
    // order and leaves why describing that record.
    if (!record(0, img.m_ChannelTable) || !record(1, img.m_GlobalSettings)
        || !record(2, img.m_PttIDs) || !record(3, img.m_KeyProgram)
        || !record(4, img.m_TwoToneTimes) || !record(5, img.m_AutoResetFiveTone)
        || !record(6, img.m_FiveToneCodes) || !record(7, img.m_ToneFrequencies)
        || !record(8, img.m_BandLimits))
        return damaged(why);

    const auto standard = reader.next(why);
    if (!standard) return damaged("record 9: " + why);
    if (standard->tag != kTagInteger) return damaged("record 9 is not an integer");
    img.m_FiveToneStandard = standard->integer;

    if (result.format == DataFileFormat::Current) {
        if (!record(10, img.m_EmergencyANI))
            return damaged(why);
    } else {
        // Must follow record 1, which loads m_GlobalSettings. A loaded byte 14 of 165 becomes 160.
        img.m_EmergencyANI.fill(0);
        img.m_GlobalSettings[14] &= 224; // ANI digit count 0, bits 7..5 kept
    }

    result.status = DataFileStatus::Ok;
    return result;
}

} // namespace vandrel
