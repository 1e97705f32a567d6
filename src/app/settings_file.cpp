#include "app/settings_file.h"

namespace vandrel {

namespace {
// Stands in while no file reader is linked: every read gives its default,
// every write is refused, as with a missing, read-only file.
class NoSettingsFile final : public ProfileStore {
public:
    std::string readString(const std::string&, const std::string&, const std::string& defaultValue) const override
    {
        return defaultValue;
    }
    bool writeString(const std::string&, const std::string&, const std::string&) override { return false; }
};
} // namespace

std::unique_ptr<ProfileStore> makeSettingsFile(const QString&)
{
    return std::make_unique<NoSettingsFile>();
}

} // namespace vandrel
