// Keeps the settings library non-empty until its first procedure lands.
namespace settings_anchor {
int anchor() { return 0; }
}  // namespace settings_anchor
