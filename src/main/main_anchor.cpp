// Keeps the main library non-empty until its first procedure lands.
namespace main_anchor {
int anchor() { return 0; }
}  // namespace main_anchor
