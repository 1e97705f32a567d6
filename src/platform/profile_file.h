#pragma once
// The settings file "Vandrel.ini" in the Windows profile (INI) format:
// "[Section]" lines followed by "key=value" lines. Reads and writes follow
// the platform's profile functions: names matched without letter case,
// blanks around names and values ignored, a value in matching quotes comes
// back without them, at most 254 characters come back, a write creates the
// file, the section or the key as needed and keeps every other line as it
// was. The file is UTF-8; a write replaces the file whole (temporary file
// renamed over it), so an interrupted write never leaves it damaged. Where
// that cannot be done (a program folder the user may not write to, the file
// made writable for them; a full disk), it is rewritten in place in a way
// that keeps the old file when the rewrite fails.

#include "image/profile_store.h"

#include <QString>

namespace vandrel {

class ProfileFile : public ProfileStore {
public:
    static constexpr int kMaxValueLength = 254;

    explicit ProfileFile(QString path);

    const QString& path() const { return m_path; }

    std::string readString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override;
    // False, with the file unchanged, when it cannot be read or written, or
    // when a name or the value holds a line break (or the key an "=", the
    // section a "]"), which would change other lines.
    bool writeString(const std::string& section, const std::string& key,
                     const std::string& value) override;

private:
    QString m_path;
};

} // namespace vandrel
