// Keeps the formats library non-empty while its codecs are added one file each.
namespace platform::formats {
const char* FormatsLibraryName() { return "platform_formats"; }
}  // namespace platform::formats
